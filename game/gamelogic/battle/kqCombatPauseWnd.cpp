/*
 * Pauses the battle when refreshed and offers two ways on, continue or exit. Both buttons hide the
 * window, and the hide callback set in init is what resumes the battle, so neither handler resumes
 * it directly. Exit then hands over to leaveBattle through the window stack.
 */
#include "game/gamelogic/battle/kqCombatPauseWnd.hpp"

#include "engine/ControlButton.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {
// The panel and the continue button can share tag 1 because one is looked up in the root and the
// other inside the panel.
constexpr int kPausePanelTag = 1, kContinueTag = 1, kExitTag = 2;
}  // namespace

engine::RefPtr<kqCombatPauseWnd> kqCombatPauseWnd::create() {
    auto wnd = engine::make<kqCombatPauseWnd>();
    // The base window is set up first, as init then sets its back key and hide callback.
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqCombatPauseWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* panel = layout.root->getChildByTag(kPausePanelTag);
    m_btnContinue = panel ? dynamic_cast<engine::ControlButton*>(panel->getChildByTag(kContinueTag)) : nullptr;
    m_btnExit = panel ? dynamic_cast<engine::ControlButton*>(panel->getChildByTag(kExitTag)) : nullptr;
    // Without both buttons the window could not be left as intended, so creation fails.
    if (!m_btnContinue || !m_btnExit) return false;
    const auto up = engine::eventMask(engine::ControlEvent::TouchUpInside);
    m_btnContinue->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onContinue(); });
    m_btnExit->addHandler(up, [this](engine::Control*, engine::ControlEvent) { onExitBattle(); });
    // Escape goes back to the fight, never out of it.
    setBackKeyButton(m_btnContinue);
    addChild(layout.root.get());
    // However the window goes (a button, or its owner), the battle does not stay paused.
    setHideCallback([] { kqCombatCalls::resume(); });
    return true;
}

void kqCombatPauseWnd::refresh() { kqCombatCalls::pause(); }

void kqCombatPauseWnd::onContinue() { hide(); }

void kqCombatPauseWnd::onExitBattle() {
    // Hiding may drop the last other reference to this window; this one keeps it alive until the
    // handler returns.
    engine::RefPtr<kqCombatPauseWnd> hold(this);
    hide();
    onWndStack([](kqWndStack& stack) { kqWnd::leaveBattle(stack); });
}
