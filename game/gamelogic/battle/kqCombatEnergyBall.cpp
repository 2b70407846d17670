/*
 * Draws one energy ball and turns taps and time into calls on its rule object, m_state, which
 * decides when the energy is given. The screen's updateBall moves the rule on, and the event it
 * returns picks the next animation: pulse on arrival, fade when the energy is given, hidden at the
 * end. A tap only starts the gathering; the fade follows from a later update. gatherImmediate
 * skips that wait and starts the fade itself.
 */
#include "game/gamelogic/battle/kqCombatEnergyBall.hpp"

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamecore/battleview/kqViewPlace.hpp"

namespace {
// Marks the endless pulse so that playVanish can stop it without touching the ball's other
// actions.
constexpr int kLoopActionTag = 1;
// The loop's gentle pulse.
constexpr float kPulseSeconds = 0.5f, kPulseScale = 1.1f;
}  // namespace

engine::RefPtr<kqCombatEnergyBall> kqCombatEnergyBall::create(int side, engine::Vec2 position, double energy) {
    auto ball = engine::make<kqCombatEnergyBall>(side, energy);
    if (!ball->init(position)) return nullptr;
    return ball;
}

bool kqCombatEnergyBall::init(engine::Vec2 position) {
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::create(kImage);
    if (!picture) return false;
    auto button = engine::ControlButton::create(picture.get());
    button->setZoomOnTouchDown(false);
    button->setPreferredSize(picture->getContentSize());
    button->setAnchorPoint({0.5f, 0.5f});
    m_btnBall = button.get();
    // The button is a child of this ball, so the ball outlives its handler.
    m_btnBall->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                        [this](engine::Control*, engine::ControlEvent) { onTouch(); });
    addChild(m_btnBall);
    // The fade runs on the ball, but the picture is in the child button; without cascading opacity
    // the button would not fade with it.
    setCascadeOpacityEnabled(true);
    setPosition(position);
    // The arrival: the ball swells into place.
    setScale(0);
    // The length comes from the rule's own constant, so the swelling and the arriving phase share
    // one duration.
    runAction(engine::ScaleTo::create(static_cast<float>(kqEnergyBallState::kArriveSeconds), 1).get());
    return true;
}

void kqCombatEnergyBall::updateBall(double dt) {
    switch (m_state.update(dt)) {
    case kqEnergyBallState::Event::Arrived: playLoop(); break;
    case kqEnergyBallState::Event::Gave: playVanish(); break;
    // The ball only hides here; it stays in the tree until its owner sees isEnded and removes it.
    case kqEnergyBallState::Event::Ended: setVisible(false); break;
    case kqEnergyBallState::Event::None: break;
    }
}

void kqCombatEnergyBall::onTouch() {
    if (m_state.isGathering()) return;
    if (kqCombatCalls::guidePanelShown()) kqCombatCalls::guideHideGodEquipBallGuide();
    gather();
}

void kqCombatEnergyBall::gatherImmediate() {
    // The fade starts only when the rule reports that the energy was given by this call, so a
    // refused call shows no second bubble.
    if (m_state.gatherImmediate()) playVanish();
}

// One pulse takes a second: 0.5 s up to 1.1, then 0.5 s back to 1, where the next begins without a
// jump.
void kqCombatEnergyBall::playLoop() {
    auto pulse = engine::Sequence::create({engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                           engine::ScaleTo::create(kPulseSeconds, 1)});
    auto loop = engine::RepeatForever::create(pulse);
    loop->setTag(kLoopActionTag);
    runAction(loop.get());
}

void kqCombatEnergyBall::playVanish() {
    // The pulse would otherwise go on scaling the ball while it fades.
    stopActionByTag(kLoopActionTag);
    if (m_btnBall) m_btnBall->setEnabled(false);
    runAction(engine::FadeOut::create(static_cast<float>(kqEnergyBallState::kVanishSeconds)).get());
    if (g_CombatBubble) g_CombatBubble->showEnergyBubble(toModel(getPosition()), m_state.energy(), 0);
}
