#pragma once
// Where the lesson's finger has its tip once it has stopped moving (the city turning under it, a
// window sliding in): a player taps there, not at a finger on its way.
#include <functional>
#include <optional>

#include "engine/Director.hpp"
#include "engine/testing/Harness.hpp"

#include "game/gamelogic/guide/kqGuideWnd.hpp"

namespace e2etest {

// Asked once a frame while the finger is down: the tip once it has stood still for `frames`
// frames running, none before. `restart` after a tap, so that the next step's finger is
// waited for afresh.
class FingerWatch {
public:
    std::optional<engine::Vec2> settled(const kqGuideWnd& o, int frames = 20) {
        const engine::Vec2 tip = o.layer()->convertToWorldSpace(o.layerFinger()->getPosition());
        if (tip.distance(m_last) > 0.5f) {
            m_last = tip;
            m_still = 0;
            return std::nullopt;
        }
        if (++m_still < frames) return std::nullopt;
        return tip;
    }
    void restart() {
        m_last = {-1, -1};
        m_still = 0;
    }

private:
    engine::Vec2 m_last{-1, -1};
    int m_still = 0;
};

// Where a tap that names nothing moves a page of talk on: low on the right of the overlay while
// it shows (clear of the adviser's bubble), else the middle of the screen (a story, a reveal).
inline engine::Vec2 pastTheTalk(const kqGuideWnd* o) {
    if (o && o->isShow()) return o->layer()->convertToWorldSpace({1100, 600});
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return {win.width / 2, win.height / 2};
}

// The drag a lesson's second finger shows (a hero carried to a cell; the overlay's finger
// animation has an end), made as a player makes it: pressed at the finger's point, moved in ten
// steps to where the shown drag ends with `frame` run before each, and lifted there.
inline void dragAsShown(engine::testing::Harness& h, const kqGuideWnd& o, const std::function<void()>& frame) {
    if (!o.fingerAnimationEnd()) return;
    const engine::Vec2 from = o.layer()->convertToWorldSpace(o.layerFinger()->getPosition());
    const engine::Vec2 to = o.layer()->convertToWorldSpace(*o.fingerAnimationEnd());
    h.touchDown(from);
    for (int k = 1; k <= 10; ++k) {
        frame();
        h.touchMove(from + (to - from) * (k / 10.0f));
    }
    h.touchUp(to);
}

}  // namespace e2etest
