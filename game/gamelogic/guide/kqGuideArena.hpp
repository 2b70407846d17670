#pragma once
// The arena guide (1025, at level 13): the arena's banner, its building, the arena window, the
// defence lineup emptied and refilled with the one-key lineup (three heroes at least, or every
// hero of a player who owns fewer), then the challenge of the last challenger shown. It stores
// its progress as the challenge starts; the battle runs without it.
//
// The arena-shop guide (10011) has no creator: despite its name it leads to the daily
// activeness, and it has no end.
#include <optional>

#include "game/gamelogic/guide/kqGuideBase.hpp"

class kqGuideBuildingArena : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepActive();
    void showGuideBuilding();
    void showGuideArena();
    void showArenaFormation();
    // The lineup editor's close hook: false keeps the editor open.
    std::optional<bool> closeGuideFormation();
    void showGuideChallengPlayer();

    int rankIndex() const { return m_rankIndex; }

protected:
    void initMy() override;

private:
    void finish();
    bool m_bshowBuilding = false, m_bshowArena = false, m_bshowFormation = false, m_bshowChallenge = false;
    int m_rankIndex = 1;
};

class kqGuideArenaShop : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepActive();
    void showGuideDayTaskInfo();
    void showGuideInfo();

protected:
    void initMy() override;

private:
    bool m_bshowBuilding = false, m_showInfo = false;
};
