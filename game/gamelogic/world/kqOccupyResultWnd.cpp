/*
 * Shows the outcome of a fight for a player's city, as a win side or a lose side, each with its
 * own return button. create() builds the nodes once through init(); refresh() then reads the
 * battle result, picks the side and closes the combat behind it. The return button therefore only
 * has to hide this window.
 */
#include "game/gamelogic/world/kqOccupyResultWnd.hpp"

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;

engine::RefPtr<kqOccupyResultWnd> kqOccupyResultWnd::create() {
    auto wnd = engine::make<kqOccupyResultWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Only a missing root or panel makes create() return null; an absent picture or button is skipped.
bool kqOccupyResultWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    if (!panel) return false;
    m_glow = child<engine::Sprite>(panel, kTagGlow);
    if (auto* back = child<engine::Sprite>(panel, kTagTitleBack)) {
        if (auto mask = engine::Director::getInstance()->getTextureCache()->addImage(kTitleMask))
            back->setMaskTexture(mask.get());
    }
    m_picture = child<engine::Sprite>(panel, kTagPicture);
    m_win = panel->getChildByTag(kTagWin);
    m_lose = panel->getChildByTag(kTagLose);
    // Both sides use the same tag for their button, so each is looked up under its own side.
    m_btnWinReturn = child<engine::ControlButton>(m_win, kTagReturn);
    m_btnLoseReturn = child<engine::ControlButton>(m_lose, kTagReturn);
    for (engine::ControlButton* button : {m_btnWinReturn, m_btnLoseReturn}) {
        if (!button) continue;
        ui::setButtonStroke(button, engine::Color3B::white(), std::nullopt, BTN_YELLOW_STOKE_COLOR);
        onClick(button, [this] { onReturn(); });
    }
    // The glow turns from the start, shown or not.
    if (m_glow) m_glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(kGlowTurnSeconds, 360)).get());
    return true;
}

// Both sides are hidden first, so an earlier result can't stay up beside the new one. Null data
// stops there: no event is sent and the combat is not finished.
void kqOccupyResultWnd::refresh(const Json* data) {
    setShown(m_win, false);
    setShown(m_lose, false);
    if (!data) return;
    m_data = *data;
    // A missing Result defaults to fail, so it shows as a loss; any value but fail is a win.
    const bool won = kqRecord::number(m_data, "Result", EBattleResult::EBattleResult_fail) != EBattleResult::EBattleResult_fail;
    setShown(m_glow, won);
    if (m_picture) m_picture->setTexture(won ? kWinPicture : kLosePicture);
    setShown(won ? m_win : m_lose, true);
    // The map marks the city the lord's.
    if (won && g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_World_OccupyPlayerCityAck);
    // Runs after a win and a loss alike.
    if (g_CombatSystem) g_CombatSystem->finish();
    onWndStack([](kqWndStack& stack) {
        if (kqBaseWnd* screen = stack.getWnd(kqWnd::Combat); screen && screen->isShow()) screen->hide();
    });
}

void kqOccupyResultWnd::onReturn() { hide(); }
