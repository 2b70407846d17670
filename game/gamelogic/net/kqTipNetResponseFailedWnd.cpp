/*
 * Builds the prompt from its layout and, when its close button is pressed, clears away a battle
 * whose result is still pending. create() hands the window back even if the layout fails to load.
 * The close path first ends the battle through the global combat system, then goes by the battle's
 * type to pick the screen to return to.
 */
#include "game/gamelogic/net/kqTipNetResponseFailedWnd.hpp"

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamebase/GlobalVars.hpp"

engine::RefPtr<kqTipNetResponseFailedWnd> kqTipNetResponseFailedWnd::create() {
    auto wnd = engine::make<kqTipNetResponseFailedWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqTipNetResponseFailedWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (!layout) return;
    addChild(layout.root.get());
    engine::Node* panel = layout.root->getChildByTag(kTagPanel);
    if (!panel) return;
    if (auto* title = dynamic_cast<engine::Label*>(panel->getChildByTag(kTagTitle))) ui::setTTFStroke(title);
    // Stays null when the layout has no such button, so callers of closeButton() must expect null.
    m_close = dynamic_cast<engine::ControlButton*>(panel->getChildByTag(kTagClose));
    if (m_close) {
        ui::setButtonStroke(m_close);
        m_close->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                            [this](engine::Control*, engine::ControlEvent) { doHide(); });
    }
    useBackground();
}

void kqTipNetResponseFailedWnd::doHide() {
    // Keeps the window alive to the end of this method, in case hide() drops the last other
    // reference to it.
    engine::RefPtr<kqTipNetResponseFailedWnd> hold(this);
    hide();
    kqCombatSystem* combat = g_CombatSystem;
    // With no battle, or one whose breqCombatResult is not set, closing only hides the window.
    if (!combat || !combat->combatResult || !combat->combatResult->breqCombatResult) return;

    // The result never reached the server: the battle is given up and the player goes back
    // to the screen the battle was started from.
    combat->combatResult->settle();
    combat->resume();
    combat->finish();
    kqWndStack* stack = kqWndStack::running();
    if (kqBaseWnd* battleScreen = stack ? stack->getWnd(kqWnd::Combat) : nullptr) battleScreen->hide();

    const int kind = combat->combatType;
    if (kind == COMBAT_TYPE_OCCUPY_CITY) {
        if (g_Self && g_Self->kWorldHandler) g_Self->kWorldHandler->openWorld();
        return;
    }
    if (kind == COMBAT_TYPE_LEGIONBATTLE) {
        if (kqLegionHandler::inLegion()) {
            kqLegionHandler::requestLegionInfo();
        } else if (stack) {
            stack->showLegionNoJoinWnd();
        }
        return;
    }
    // Other battles step back from the lineup window, if there is one; an arena record leaves that
    // window as it is.
    if (kqBaseWnd* embattle = stack ? stack->getWnd(kqWnd::Embattle) : nullptr; embattle && kind != COMBAT_TYPE_ARENARECORD)
        embattle->gotoPrevWnd();
}
