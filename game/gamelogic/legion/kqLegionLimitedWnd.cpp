/*
 * Lets the player step through a legion's join type and lowest level and send the choice. The pair
 * m_type and m_level is the working copy: refresh fills it from the held legion record, the step
 * buttons change it through setType and setLevel, and confirm sends it. Nothing is written to the
 * legion record here; the window hides when the modify event arrives.
 */
#include "game/gamelogic/legion/kqLegionLimitedWnd.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setText;

engine::RefPtr<kqLegionLimitedWnd> kqLegionLimitedWnd::create() {
    auto wnd = engine::make<kqLegionLimitedWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event handler holds a plain pointer to this window, so no registration may outlive it.
kqLegionLimitedWnd::~kqLegionLimitedWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqLegionLimitedWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_typeLabel = child<engine::Label>(root, kTagType);
    m_levelLabel = child<engine::Label>(root, kTagLevel);
    onClick(child<engine::ControlButton>(root, kTagPreType), [this] { doPreType(); });
    onClick(child<engine::ControlButton>(root, kTagNextType), [this] { doNextType(); });
    onClick(child<engine::ControlButton>(root, kTagPreLevel), [this] { doPreLevel(); });
    onClick(child<engine::ControlButton>(root, kTagNextLevel), [this] { doNextLevel(); });
    onClick(child<engine::ControlButton>(root, kTagConfirm), [this] { doConfirmLimited(); });
    onClick(child<engine::ControlButton>(root, kTagClose), [this] {
        // Keeps the window alive until hide() returns, should hiding drop the last other
        // reference.
        engine::RefPtr<kqLegionLimitedWnd> hold(this);
        hide();
    });
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_LegionLimited_Modify);
    return true;
}

void kqLegionLimitedWnd::refresh() {
    // Without a legion the earlier values and labels stay as they are.
    if (!g_Self || !g_Self->kLegionHandler || !g_Self->kLegionHandler->hasLegion()) return;
    const Json& info = kqRecord::at(g_Self->kLegionHandler->legionData(), "LegionInfo");
    const Json& confirm = kqRecord::at(info, "NeedConfirm");
    // NeedConfirm may be a number or a text. 0 in either form is type 1, free joining; anything
    // else is type 2.
    const bool free = confirm == Json(0) || confirm == Json("0");
    setType(free ? 1 : 2);
    setLevel(kqRecord::intNumber(info, "LimitedLevel"));
}

// Stores the bounded value, not the one passed, so a step past the end leaves m_type at 1 or 2 and
// the next step back takes effect at once.
void kqLegionLimitedWnd::setType(int type) {
    const auto [label, kept] = kqLegionHelper::getLimitedType(type);
    m_type = kept;
    setText(m_typeLabel, label);
}

// Works as setType does: a step up from 60 changes the label but keeps 60, and a step down then
// gives 59.
void kqLegionLimitedWnd::setLevel(int level) {
    const auto [label, kept] = kqLegionHelper::getLimitedLevel(level);
    m_level = kept;
    setText(m_levelLabel, label);
}

// The window counts types from 1 and the request from 0, so free joining goes out as 0, in line
// with NeedConfirm. "No limit" goes out as level 19.
void kqLegionLimitedWnd::doConfirmLimited() { kqNetMsgLegion::LegionJoinLimited_Req(m_level, m_type - 1); }

void kqLegionLimitedWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionLimited_Modify);
}

namespace kqWnd {

void registerLegionLimitedWnds(kqWndTable& table) {
    table.add({{LegionLimited, "kqLegionLimitedWnd", kqMadeBy<kqLegionLimitedWnd>, {}}});
}

void showLegionLimitedWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionLimitedWnd>(LegionLimited)) {
        engine::RefPtr<kqLegionLimitedWnd> keep(wnd);
        // Reloading at each opening discards steps that were made earlier but not confirmed.
        keep->refresh();
    }
}

}  // namespace kqWnd
