#pragma once
// The expedition's lesson (1035), for a player who has just reached level 28 and whose function
// has opened (the manager's flag 1): the function's banner, the drill ground's expedition entry
// and the expedition itself, where the adviser's closing line ends it. It stores 1 as the
// expedition opens, so leaving before the last tap does not bring it back; it hears no event.
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"

class kqGuideYuanZheng : public kqGuideBase {
public:
    bool isCanExec() override;
    void start() override;
    void update(double dt) override;

    void stepActive();
    void showGuideYanwuchang();
    void showGuideYuanzheng();

protected:
    void initMy() override;

private:
    bool m_bshowYanwuchang = false, m_bshowYuanzheng = false;
    kqGuideCallbacks m_callbacks;
};
