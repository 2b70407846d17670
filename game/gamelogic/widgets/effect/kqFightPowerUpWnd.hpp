#pragma once
// The fight-power toast of the city: after an operation that may raise the player's fight
// power it drops in, counts the shown number up from the last shown value to the new fight
// power, then bounces away. Made once by the main scene, kept and reused; shown without a
// modal layer above everything, as a main layer (the city neither counts it nor hides it).
//
// The shown value is kept between showings, so each showing counts from what the player saw
// last; a new main scene (the next login) starts again from g_Self->initFightPower().
#include <cstdint>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class LabelAtlas;
}  // namespace engine

class kqFightPowerUpWnd : public kqBaseWnd {
public:
    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqFightPowerUpWnd> create();
    const char* kindName() const override { return "kqFightPowerUpWnd"; }

    // Starts a showing: stops any count, takes the fight power to count to and drops the
    // panel in; at the end of the drop-in (0.75 s) the count starts. A fight power not above
    // the shown value hides the window at once and is remembered as the shown value.
    void refresh();
    // The end of the drop-in: the count starts, in steps of 2.5 % of the gain (at least 1).
    void doShowPower();
    // One counting step per director frame, however often the frame calls it (the state
    // machine runs twice a frame in the city); the first step that finds the target reached
    // starts the exit (1.02 s), which hides the window.
    void onFrameUpdate(double dt) override;

    engine::Node* layerPower() const { return m_layerPower; }
    engine::Label* lbPower() const { return m_lbPower; }
    engine::LabelAtlas* lbPowerAtl() const { return m_lbPowerAtl; }
    const engine::Vec2& initPos() const { return m_initPos; }
    double maxPower() const { return m_maxPower; }
    double curPower() const { return m_curPower; }
    double step() const { return m_step; }
    bool gotoEnd() const { return m_gotoEnd; }

private:
    bool init();
    void showPower();
    engine::RefPtr<engine::LayoutReader> m_reader;
    // The director frame of the last counting step; a second call in that frame does nothing.
    std::uint64_t m_countedFrame = 0;
    bool m_counted = false;
    // The moving panel, the layout's hidden number label (it gives the place) and the shown
    // number over the number font.
    engine::Node* m_layerPower = nullptr;
    engine::Label* m_lbPower = nullptr;
    engine::LabelAtlas* m_lbPowerAtl = nullptr;
    engine::Vec2 m_initPos;
    double m_maxPower = 0;
    double m_curPower = 0;
    double m_step = 1;
    // True while not counting.
    bool m_gotoEnd = true;
};
