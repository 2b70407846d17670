#pragma once
// The legion battle's set-team window (the main scene's wndLegionBattleSetteam, made by
// createLegionBattleSetTeamWnd): the member's three teams, each with its fight power and up to
// five heroes of its battle cells, each edited in the lineup editor; its fight button hands the
// three in, which signs the member up (or changes the teams signed up). It has no close
// control: it closes when the server has taken the teams, and a refused hand-in keeps it open.
#include <array>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
}  // namespace engine
class kqArenaHeroItem;

class kqLegionBattleSetTeamWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "legionbattle_setteam";
    static constexpr int kTeams = 3, kCards = 5;
    static constexpr int kTagPanel = 1, kTagClose = 2, kTagFight = 3, kTagFirstTeam = 11;
    // In a team's panel: its fight power, its five card places, its empty label, its set button.
    static constexpr int kTagPower = 1, kTagFirstCard = 2, kTagEmpty = 7, kTagSet = 8;
    static constexpr float kCardScale = 0.7f, kPowerScale = 0.5f;

    static engine::RefPtr<kqLegionBattleSetTeamWnd> create();
    const char* kindName() const override { return "kqLegionBattleSetTeamWnd"; }

    // Teams 1, 2 and 3 in turn.
    void refresh();
    // Team 1 to 3: its power and battle-cell heroes, or its empty label.
    void refreshFormation(int team);
    // Opens the lineup editor on team 1 to 3.
    void setFormation(int team);
    // Hands the three teams in (none with a hero on a battle cell: a bubble, nothing sent).
    void onFight();
    void doDestroy() override;

    // --- what the window shows -----------------------------------------------------------
    engine::LabelAtlas* power(int team) const { return at(team).power; }
    engine::Node* emptyLabel(int team) const { return at(team).empty; }
    kqArenaHeroItem* card(int team, int k) const;
    engine::ControlButton* btnSet(int team) const { return at(team).set; }
    engine::ControlButton* btnFight() const { return m_btnFight; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    struct Team {
        engine::LabelAtlas* power = nullptr;
        engine::Node* empty = nullptr;
        engine::ControlButton* set = nullptr;
        std::vector<engine::RefPtr<kqArenaHeroItem>> cards;
    };

    bool init();
    const Team& at(int team) const;

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<Team, kTeams> m_teams;
    engine::ControlButton* m_btnFight = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};

// Builds the set-team window; nothing when its layout cannot be read.
engine::RefPtr<kqBaseWnd> createLegionBattleSetTeamWnd();
