#pragma once
// The friends lesson (10012): once friends open (level 15) and the farm's lesson is behind the
// player, the first time the chat window shows, the adviser explains friends over it in one line.
// It counts as learnt, stored 1, the moment that line shows, so a player who leaves before the
// tap never meets it again; a tap anywhere then hides the overlay.
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqGuideFriend : public kqGuideBase {
public:
    static constexpr int kText = 600108;

    bool isCanExec() override;
    void start() override;

    void showGuideChat();

protected:
    void initMy() override;

private:
    kqGuideCallbacks m_callbacks;
};
