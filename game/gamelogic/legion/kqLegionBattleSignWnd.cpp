/*
 * Switches the sign-up window between its sign-up part and its signed part, and counts down to the
 * fights. refresh copies the handler's state into m_state and picks the part from State and
 * SelfApplyState; showSigned starts the count-down, which onFrameUpdate steps by the clock. Both
 * can end in fightsOpen, which marks the state as 2, closes the windows and asks the handler for
 * the fight window. onSign reads the same copy, so refresh has to run before the sign button does
 * anything.
 */
#include "game/gamelogic/legion/kqLegionBattleSignWnd.hpp"

#include <algorithm>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionWnds.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBattle.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
namespace looks = kqLegionBattleLooks;

namespace {

constexpr int kStrSignUp = 600483, kStrChangeTeams = 600484;
constexpr int kStrSignedFrom = 400676, kStrSignedAt = 400677;
constexpr int kStrSlotLevel = 600195;

// Sets the same title for the three states, so that a press or a disabled button does not bring
// back the title of the other part.
void setSignTitle(engine::ControlButton* button, const std::string& title) {
    if (!button) return;
    for (auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled})
        button->setTitleForState(title, state);
}

}  // namespace

engine::RefPtr<kqLegionBattle_Sign> kqLegionBattle_Sign::create() {
    auto wnd = engine::make<kqLegionBattle_Sign>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionBattle_Sign::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    m_btnLastWeek = child<engine::ControlButton>(panel, kTagLastWeek);
    m_btnRule = child<engine::ControlButton>(panel, kTagRule);
    m_btnSign = child<engine::ControlButton>(panel, kTagSign);
    m_lbDesc = child<engine::Label>(panel, kTagDesc);
    m_signUpPart = panel->getChildByTag(kTagSignUpPart);
    m_signedPart = panel->getChildByTag(kTagSignedPart);
    // Tags are unique only under one parent: 4 is the rule button in the panel but the no-ranking
    // label in the sign-up part. Each lookup therefore has to start from the right node.
    m_noRanking = m_signUpPart ? m_signUpPart->getChildByTag(kTagNoRanking) : nullptr;
    m_lbCountDown = child<engine::Label>(m_signedPart, kTagCountDown);
    for (int i = 0; i < kSlots; ++i) {
        Slot& s = m_slots[static_cast<size_t>(i)];
        s.node = m_signUpPart ? m_signUpPart->getChildByTag(kTagFirstSlot + i) : nullptr;
        s.emblem = child<engine::Sprite>(s.node, kTagEmblem);
        s.name = child<engine::Label>(s.node, kTagName);
        s.level = child<engine::Label>(s.node, kTagLevel);
    }
    onClick(m_btnClose, [this] { hide(); });
    // This only sends the request; the handler opens no window itself.
    onClick(m_btnLastWeek, [] { kqNetMsgLegionBattle::LegionFightLegionList_Req(); });
    onClick(m_btnRule, [this] { onRule(); });
    onClick(m_btnSign, [this] { onSign(); });
    useBackground(false, false);
    // Signed up from the set-team window: the signed part.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_LegionBattleApply);
    return true;
}

void kqLegionBattle_Sign::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionBattleApply);
}

// Slot 1 is m_slots[0]. Numbers outside 1 to 3 get a shared empty Slot, whose null members the
// getters pass on.
const kqLegionBattle_Sign::Slot& kqLegionBattle_Sign::at(int n) const {
    static const Slot none;
    if (n < 1 || n > kSlots) return none;
    return m_slots[static_cast<size_t>(n - 1)];
}

void kqLegionBattle_Sign::refresh() {
    const kqLegionBattleHandler* h = looks::handler();
    // Without a state object the window keeps what it last drew.
    if (!h || !h->legionFightStateInfo().is_object()) return;
    // A copy of the window's own, which fightsOpen can change and onFrameUpdate can read between
    // refreshes.
    m_state = h->legionFightStateInfo();
    const int state = kqRecord::intNumber(m_state, "State");
    const int applied = kqRecord::intNumber(looks::selfPart(m_state), "SelfApplyState");
    // Having signed up decides alone for the signed part, whatever State says, while the sign-up
    // part needs both values at 0. With State 1 and SelfApplyState 0 both parts are hidden, and
    // the button title and description stay as they were.
    setShown(m_signedPart, applied == 1);
    setShown(m_signUpPart, state == 0 && applied == 0);
    if (state == 0 && applied == 0) {
        showSignUp();
    } else if (applied == 1) {
        showSigned();
    }
}

void kqLegionBattle_Sign::showSignUp() {
    setSignTitle(m_btnSign, getStringTable(kStrSignUp));
    setText(m_lbDesc, kqLegionBattleHandler::applyPeriodText());
    // The slots are hidden first because an earlier refresh may have filled more of them than this
    // list does.
    for (const Slot& s : m_slots) setShown(s.node, false);
    const Json& list = kqRecord::at(kqRecord::at(m_state, "LegionRankList"), "LegionList");
    // Anything but an array counts as an empty ranking and brings up the no-ranking label.
    const size_t count = list.is_array() ? list.size() : 0;
    setShown(m_noRanking, count == 0);
    // The list's own order is kept, with entry 0 in slot 1. Entries past the third are ignored,
    // and slots past the end of the list stay hidden.
    for (size_t i = 0; i < count && i < m_slots.size(); ++i) {
        const Json& legion = list[i];
        const Slot& s = m_slots[i];
        setShown(s.node, true);
        setText(s.name, looks::text(kqRecord::at(legion, "LegionName")));
        setText(s.level, looks::text(kqRecord::at(legion, "LegionLvl")) + getStringTable(kStrSlotLevel));
        looks::setEmblem(s.emblem, kqRecord::at(legion, "LegionIconId"));
    }
}

void kqLegionBattle_Sign::showSigned() {
    setSignTitle(m_btnSign, getStringTable(kStrChangeTeams));
    // The first step must measure from this moment. An older reading would take time off that the
    // new m_secondsLeft already accounts for.
    m_lastStep = os_timenow();
    setText(m_lbDesc, getStringTable(kStrSignedFrom) + kqUtil::getWeekdayName(looks::rule("fightStartweek")) + " " +
                          std::to_string(looks::rule("fightStarttime")) + getStringTable(kStrSignedAt));
    // The remaining time comes from the server's clock, not from the frame clock that steps it
    // later. With a start time 60 seconds ahead it is 60 plus TIME_DELT; a start already past is
    // held at 0.
    m_secondsLeft = std::max(0.0, kqRecord::number(m_state, "StartFightTime") - currentServerTime() + TIME_DELT);
    m_counting = true;
    // The fights may have begun before the window was drawn, in which case no count-down is shown
    // and the fight window is asked for at once.
    if (m_secondsLeft <= 0) {
        fightsOpen();
        return;
    }
    setText(m_lbCountDown, kqUtil::SprintfHHMMSSNo24(m_secondsLeft));
}

void kqLegionBattle_Sign::fightsOpen() {
    m_secondsLeft = 0;
    // State 2 in the window's copy stops onFrameUpdate from coming here again. The handler is
    // given the same value, since the next refresh replaces this copy with the handler's.
    m_state["State"] = 2;
    kqLegionBattleHandler* h = looks::handler();
    if (h) h->setLegionFightStateInfoState(2);
    setText(m_lbCountDown, kqUtil::SprintfHHMMSSNo24(0));
    hide();
    if (kqWndStack* stack = kqWndStack::running()) {
        // Windows opened from this one are closed too, but only if they exist and are showing. The
        // fight window is asked for last, after these have gone.
        for (kqWndId opened : {kqWnd::RuleLegion, kqWnd::LegionBattleLastweekRank})
            if (kqBaseWnd* w = stack->getWnd(opened); w && w->isShow()) w->hide();
    }
    if (h) h->openLegionBattleFight();
}

// Works from the clock and ignores the frame time. While the window is hidden m_lastStep stands
// still, so the first step after it shows again takes off the whole hidden time at once.
void kqLegionBattle_Sign::onFrameUpdate(double) {
    if (!isShow()) return;
    const double now = os_timenow();
    if (now - m_lastStep < 1) return;
    if (!m_state.is_object() || kqRecord::intNumber(looks::selfPart(m_state), "SelfApplyState") != 1 ||
        kqRecord::intNumber(m_state, "State") == 2 || !m_counting)
        return;
    // Takes off the time that really passed, not a flat second: if 1.4 seconds went by between
    // steps, 1.4 are subtracted, and slow frames do not make the count-down lag.
    m_secondsLeft -= now - m_lastStep;
    if (m_secondsLeft <= 0) {
        fightsOpen();
        return;
    }
    setText(m_lbCountDown, kqUtil::SprintfHHMMSSNo24(m_secondsLeft));
    m_lastStep = now;
}

void kqLegionBattle_Sign::onSign() {
    kqLegionBattleHandler* h = looks::handler();
    if (!h || !m_state.is_object()) return;
    // A member who has not signed up goes straight to the set-team window. Otherwise the server is
    // first asked for the member's state, and no window is opened here.
    if (kqRecord::intNumber(looks::selfPart(m_state), "SelfApplyState") == 0) {
        looks::openOver(*this, kqWnd::LegionBattleSetteam, kqWnd::showLegionBattleSetteamWnd);
        return;
    }
    // Noted before the request goes out, so that the handler already has it when the answer
    // arrives.
    h->note(kqLegionBattleHandler::Note::Sign);
    kqNetMsgLegionBattle::LegionFightMemberState_Req(g_Self ? g_Self->getPlayerId() : 0,
                                                     g_GameData ? kqRecord::id(*g_GameData, "LegionId") : 0);
}

void kqLegionBattle_Sign::onRule() {
    looks::openRule(*this);
}
