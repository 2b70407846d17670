/*
 * Builds and drives the cooldown popup from two sources: the legion table gives the price, and the
 * legion handler gives the quit time. Nothing is counted down locally, since each frame works the
 * remaining time out again from that quit time. Confirming only sends the request, and the window
 * closes when the erase event arrives.
 */
#include "game/gamelogic/legion/kqLegionClearCdWnd.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setText;

// Runs initBase before init, and returns null when the layout's panel can't be loaded.
engine::RefPtr<kqLegionClearCdWnd> kqLegionClearCdWnd::create() {
    auto wnd = engine::make<kqLegionClearCdWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionClearCdWnd::init() {
    engine::Node* panel = kqLegionBattleLooks::loadPopup(*this, kLayout, m_reader, m_btnClose);
    if (!panel) return false;
    m_time = child<engine::Label>(panel, kTagTime);
    m_price = child<engine::Label>(panel, kTagPrice);
    m_btnConfirm = child<engine::ControlButton>(panel, kTagConfirm);
    onClick(m_btnConfirm, [this] { doConfirmClearCd(); });
    // The callback captures a plain this, so the registration has to end in doDestroy, before the
    // window is gone.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_LegionQuitCd_Erase);
    return true;
}

void kqLegionClearCdWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionQuitCd_Erase);
}

// A missing role or handler and a quit time of 0 all count as no cooldown and give 0.
double kqLegionClearCdWnd::secondsLeft() {
    const double quit = g_Self && g_Self->kLegionHandler ? g_Self->kLegionHandler->quitTime() : 0;
    return quit > 0 ? kqLegionHelper::secondsUntil(quit) : 0;
}

void kqLegionClearCdWnd::refresh() {
    const Json* base = kqTables::json<kqLegionBaseCfg>();
    setText(m_price, kqLegionBattleLooks::text(base ? kqRecord::at(*base, "quite_cd_erasecost") : Json()));
    // Draws the time at once, so a reopened window doesn't show its old text until the next frame.
    onFrameUpdate(0);
}

void kqLegionClearCdWnd::onFrameUpdate(double) {
    // The window stays when the cooldown runs out; only its time goes.
    const double left = secondsLeft();
    setText(m_time, left > 0 ? kqUtil::SprintfHHMMSS(left) : std::string());
}

// The server decides whether the diamonds suffice.
void kqLegionClearCdWnd::doConfirmClearCd() { kqNetMsgLegion::LegionEraseCdTime_Req(); }

namespace kqWnd {

void registerLegionClearCdWnds(kqWndTable& table) {
    table.add({{LegionClearCd, "kqLegionClearCdWnd", kqMadeBy<kqLegionClearCdWnd>, {.update = 32}}});
}

void showLegionClearCdWnd(kqWndStack& stack) {
    // Both holds last until the end of the call, so neither the stack's holder nor the window can
    // be freed while the window opens and refreshes.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionClearCdWnd>(LegionClearCd)) {
        engine::RefPtr<kqLegionClearCdWnd> keep(wnd);
        keep->refresh();
    }
}

}  // namespace kqWnd
