#pragma once
// Where the lesson's finger has its tip once it has stopped moving (the city turning under it, a
// window sliding in): a player taps there, not at a finger on its way.
#include <functional>
#include <optional>

#include "engine/Director.hpp"
#include "engine/testing/Harness.hpp"

#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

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

// The lesson's overlay, and whether its finger is down waiting for the player's tap (not in
// the middle of a drag it shows).
inline kqGuideWnd* lessonOverlay() { return kqWndStack::runningWnd<kqGuideWnd>(kqWnd::Guide); }
inline bool lessonFingerDown() {
    const kqGuideWnd* o = lessonOverlay();
    return o && o->isShow() && ClientServerTest::onScreen(o->spriteFinger()) && o->btnTouchFunc()->isVisibleInTree() &&
           !o->isTouchDownDrag();
}

// Follows the lessons as a player does, asked once a frame: the drag the second finger shows,
// a tap at the fingertip once it stands still (then twenty frames for the step to take it), and
// while no finger is down, every three seconds, what the player does to move on (`moveOn`: a tap
// beside the talk, his own close of an editor, the back key).
class LessonFollower {
public:
    LessonFollower(engine::testing::Harness& h, std::function<void()> frame) : m_h(h), m_frame(std::move(frame)) {}

    // True when this call tapped the fingertip; `atTip` sees the overlay and the tip just before.
    bool step(const std::function<void()>& moveOn, const std::function<void(kqGuideWnd&, engine::Vec2)>& atTip = {}) {
        kqGuideWnd* o = lessonOverlay();
        if (o && o->isShow() && o->fingerAnimationEnd() && ClientServerTest::onScreen(o->animFinger())) {
            if (++m_idle % 30 == 0) dragAsShown(m_h, *o, m_frame);
            return false;
        }
        if (!lessonFingerDown()) {
            m_finger.restart();
            if (++m_idle % 90 == 0) moveOn();
            return false;
        }
        m_idle = 0;
        const std::optional<engine::Vec2> tip = m_finger.settled(*o);
        if (!tip) return false;
        if (atTip) atTip(*o, *tip);
        m_h.tap(*tip);
        m_finger.restart();
        // The step's tap takes the finger away or moves it; a finger that stays put took no tap.
        for (int i = 0; i < 20; ++i) m_frame();
        return true;
    }

private:
    engine::testing::Harness& m_h;
    std::function<void()> m_frame;
    FingerWatch m_finger;
    int m_idle = 0;
};

}  // namespace e2etest
