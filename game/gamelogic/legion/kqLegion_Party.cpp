/*
 * Runs the legion party's window, where an officer opens a party, members join it, and a member
 * ends his stay early for diamonds or collects the stamina at the end. The buttons only send
 * requests; the picture changes when Event_LegionDinner runs refresh, which redraws everything
 * from the state kept by the legion handler. While the player is in a party, onFrameUpdate keeps
 * the price of leaving current and asks for a new state once the time is up. Refresh must run
 * before prices are reckoned, as it sets the m_dinnerType that finishPrice reads.
 */
#include "game/gamelogic/legion/kqLegion_Party.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/ui/kqTimeLabel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using namespace ELegionDinnerState;
using namespace ELegionDinnerSelfState;

namespace {

constexpr int kPartyNotOpen = 400521, kPartyRate = 400522, kPartyCap = 400523, kPartyStamina = 400524, kPartySoFar = 400525,
              kPartyTaken = 400526, kPartyEnded = 400527, kPartyStayed = 400528, kPartyGot = 400529, kPartyCollect = 400530,
              kPartyCost = 400531, kPartyOpenFor = 400532, kPartyFinishFor = 400533, kPartyNightHours = 500191,
              kPartyOfficersOnly = 500192, kPartyOpenTitle = 600172, kPartyFinishTitle = 600173;
// The state request at the end of the count repeats this often while the party still goes on.
constexpr double kPartyFreshSeconds = 1;

// A number as the texts print it: whole when whole, else at most 14 significant digits.
std::string partyNumberText(double value) {
    // The longest result has 21 characters, such as a negative number with a three-digit exponent,
    // so 32 is enough. 30.0 prints as "30" and 2.5 as "2.5".
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", value);
    return text;
}

double partyServerClock() { return g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->getServerTime() : 0; }

double partyDiamondsHeld() {
    // Without the game data the player counts as holding none, so a price above 0 is refused.
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
}

const Json& partyKindRow(int kind) {
    static const Json none;
    const Json* cfg = kqTables::json<kqLegionGameCfg>();
    const Json& rows = cfg ? kqRecord::at(*cfg, "dinnerTypeList") : none;
    // Kinds count from 1 and rows from 0: kind 2 is rows[1]. Kind 0, or one past the end, gives
    // the null row, and refresh tests for that with is_object.
    return rows.is_array() && kind >= 1 && kind <= static_cast<int>(rows.size()) ? rows[kind - 1] : none;
}

bool partyOfficer() {
    // The office is empty when there is none to tell, and an empty optional equals neither value,
    // so such a player is no officer.
    const std::optional<int> office = kqLegionHelper::myOffice();
    return office == ELegionOffice::ELegionOffice_Leader || office == ELegionOffice::ELegionOffice_Strategist;
}

}  // namespace

engine::RefPtr<kqLegion_Party> kqLegion_Party::create() {
    auto wnd = engine::make<kqLegion_Party>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The registered event holds a plain pointer to this window, so it must not outlive it.
kqLegion_Party::~kqLegion_Party() { kqGameEventMgr::unregisterAllEvents(this); }

// Rounds to whole seconds, then takes the minutes within the hour: 1499.6 becomes 1500 and gives
// 25. The capped form stops at 30 and tests the full hour separately, because 3700 seconds would
// otherwise wrap round to 1 minute. The uncapped form gives the bare minutes past the hour, 0 to
// 59.
int kqLegion_Party::getMinute(double seconds, bool uncapped) {
    const double s = std::floor(seconds + 0.5);
    const double withinHour = s - 3600 * std::floor(s / 3600);
    int m = static_cast<int>(std::floor(withinHour / 60));
    if (!uncapped && (m > 30 || s >= 3600)) m = 30;
    return m;
}

// The row's price is for an hour, and the minute under way is charged in full. At 60 diamonds with
// 125 seconds left, getMinute gives 2, and 60 / 60 * (2 + 1) makes 3. Even with nothing left one
// minute is charged.
double kqLegion_Party::finishPrice(double secondsLeft) const {
    // Past the end nothing is left to pay for: a negative time left would count as 59 minutes.
    return kqRecord::number(m_dinnerType, "justEndCostDiamond") / 60 * (getMinute(std::max(0.0, secondsLeft), true) + 1);
}

// Rounded up to a whole second, so the count that refresh starts from it is whole if the end time
// is; the price and the end check use the unrounded clock.
double kqLegion_Party::getServerTime() { return std::ceil(partyServerClock()); }

// Gives a null value when there is no role or handler, so callers may read fields from it, and
// refresh hides the window.
const Json& kqLegion_Party::party() const {
    static const Json none;
    return g_Self && g_Self->kLegionHandler ? g_Self->kLegionHandler->legionDinnerState() : none;
}

bool kqLegion_Party::init() {
    // The one step that can fail the window: without the panel create returns null. Children are
    // looked up below and tested where they are used directly.
    engine::Node* panel = kqLegionBattleLooks::loadPopup(*this, kLayout, m_reader, m_btnClose);
    if (!panel) return false;
    m_spriteBg = child<engine::Sprite>(panel, kTagBg);
    m_lbPartyUnOpen = child<engine::Label>(panel, kTagUnOpen);
    m_lbPartyHint = child<engine::Label>(panel, kTagHint);
    m_nodePartyType = panel->getChildByTag(kTagPartyType);
    m_spritePartyType = child<engine::Sprite>(m_nodePartyType, kTagTypePicture);
    m_lbPartyTime = child<engine::Label>(m_nodePartyType, kTagTime);
    m_btnOpenNormal = child<engine::ControlButton>(panel, kTagOpenNormal);
    m_btnOpenLuxury = child<engine::ControlButton>(panel, kTagOpenLuxury);
    m_btnJoin = child<engine::ControlButton>(panel, kTagJoin);
    m_btnFinish = child<engine::ControlButton>(panel, kTagFinish);
    m_btnGet = child<engine::ControlButton>(panel, kTagGet);
    for (int k = 0; k < 3; ++k) {
        // The first two money nodes hold the prices of opening a party of kind 1 and 2, the third
        // the price of finishing early.
        m_nodeMoney[k] = panel->getChildByTag(kTagMoneyBase + k + 1);
        m_spriteMoney[k] = child<engine::Sprite>(m_nodeMoney[k], kTagMoneyIcon);
        m_lbMoneyCount[k] = child<engine::Label>(m_nodeMoney[k], kTagMoneyCount);
    }
    for (engine::ControlButton* b : {m_btnOpenNormal, m_btnOpenLuxury, m_btnJoin, m_btnFinish, m_btnGet}) ui::setButtonStroke(b);
    for (engine::Label* l : {m_lbPartyUnOpen, m_lbPartyHint, m_lbPartyTime, m_lbMoneyCount[0], m_lbMoneyCount[1]})
        if (l) ui::setTTFStroke(l);
    if (m_lbPartyTime) m_timeLabelHelper = kqTimeLabel::create(m_lbPartyTime, "", std::string(), true);
    onClick(m_btnOpenNormal, [this] { onPartyOpenNormal(); });
    onClick(m_btnOpenLuxury, [this] { onPartyOpenLuxury(); });
    onClick(m_btnJoin, [this] { onPartyJoin(); });
    onClick(m_btnFinish, [this] { onPartyFinish(); });
    onClick(m_btnGet, [this] { onPartyGet(); });
    // Registered last, when the children that refresh draws on have been looked up. doDestroy and
    // the destructor take it back.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_LegionDinner);
    return true;
}

void kqLegion_Party::showPartyType(int kind) {
    if (m_spritePartyType) m_spritePartyType->setTexture("image/legion/party/partyType" + std::to_string(kind) + ".png");
    setShown(m_nodePartyType, true);
}

void kqLegion_Party::refresh() {
    const Json& state = party();
    if (!state.is_object()) {
        hide();
        return;
    }
    const int kind = kqRecord::intNumber(state, "DinnerType");
    // Kept in the window because onFrameUpdate and onPartyFinish reckon their prices from it
    // between refreshes.
    m_dinnerType = partyKindRow(kind);
    // Before the start a missing kind is normal, so only a party that has begun is reported.
    if (!m_dinnerType.is_object() && kqRecord::intNumber(state, "DinnerState") != ELegionDinnerState_NotStart)
        echo("kqLegion_Party: no party kind " + std::to_string(kind));
    const int dinnerState = kqRecord::intNumber(state, "DinnerState");
    const int self = kqRecord::intNumber(state, "SelfJoinState");
    const double start = kqRecord::number(state, "DinnerStartTime"), end = kqRecord::number(state, "DinnerEndTime");
    const double joined = kqRecord::number(state, "SelfJoinTime");
    const std::string rate = partyNumberText(kqRecord::number(m_dinnerType, "addTiliRate"));
    // Everything is hidden and the count cleared first, so a branch below needs to show only its
    // own parts and nothing of the former state remains.
    for (engine::ControlButton* b : {m_btnOpenNormal, m_btnOpenLuxury, m_btnJoin, m_btnFinish, m_btnGet}) setShown(b, false);
    for (engine::Node* n : m_nodeMoney) setShown(n, false);
    setShown(m_lbPartyUnOpen, false);
    setShown(m_lbPartyHint, false);
    setShown(m_nodePartyType, false);
    if (m_timeLabelHelper) m_timeLabelHelper->clear();

    if (dinnerState == ELegionDinnerState_NotStart) {
        const bool officer = partyOfficer();
        for (engine::ControlButton* b : {m_btnOpenNormal, m_btnOpenLuxury}) {
            setShown(b, true);
            // Grey only: the press still answers, with the officers-only bubble.
            kqNodeKit::setGray(b, !officer);
        }
        for (int k = 0; k < 2; ++k) {
            setShown(m_nodeMoney[k], true);
            const Json& row = partyKindRow(k + 1);
            const auto tex = kqAwardHelper::getPayMonetyTex(kqRecord::intNumber(row, "needMoneyType"));
            // A money type without an icon leaves the sprite's picture as it is.
            if (m_spriteMoney[k] && !tex.icon.empty()) m_spriteMoney[k]->setTexture(tex.icon);
            setText(m_lbMoneyCount[k], partyNumberText(kqRecord::number(row, "needMoney")));
        }
        if (m_spriteBg) m_spriteBg->setGray(true);
        setShown(m_lbPartyUnOpen, true);
        setText(m_lbPartyUnOpen, getStringTable(kPartyNotOpen));
    } else if (dinnerState == ELegionDinnerState_Going) {
        showPartyType(kind);
        setShown(m_lbPartyHint, true);
        if (m_spriteBg) m_spriteBg->setGray(false);
        if (self == ELegionDinnerSelf_NotJoin) {
            setShown(m_btnJoin, true);
            if (m_timeLabelHelper)
                m_timeLabelHelper->setSpecialString(kqUtil::SprintfHHMM(start + kTimeShift) + " - " + kqUtil::SprintfHHMM(end + kTimeShift));
            setText(m_lbPartyHint, getStringTable(kPartyRate) + rate + getStringTable(kPartyCap) +
                                       partyNumberText(kqRecord::number(m_dinnerType, "maxTili")) + getStringTable(kPartyStamina));
        } else if (self == ELegionDinnerSelf_Join) {
            setShown(m_btnFinish, true);
            setShown(m_nodeMoney[2], true);
            // Starts a running count, unlike the fixed texts that setSpecialString puts in the
            // same label for the other states.
            if (m_timeLabelHelper) m_timeLabelHelper->start(end - getServerTime() + kTimeShift - 1);
            // Reckoned from joining to the party's end, not to the present moment, so the number
            // doesn't grow while the window is open. Joining 1500 seconds before the end at a rate
            // of 2 gives 25 * 2 = 50.
            setText(m_lbPartyHint, getStringTable(kPartySoFar) +
                                       partyNumberText(getMinute(end - joined, false) * kqRecord::number(m_dinnerType, "addTiliRate")) +
                                       getStringTable(kPartyStamina));
        } else {
            // Any other state of the player during the party means that his award is taken: no
            // button is shown and the hint goes.
            if (m_timeLabelHelper) m_timeLabelHelper->setSpecialString(getStringTable(kPartyTaken));
            setShown(m_lbPartyHint, false);
        }
    } else {
        if (m_spriteBg) m_spriteBg->setGray(true);
        setShown(m_lbPartyUnOpen, true);
        setText(m_lbPartyUnOpen, getStringTable(kPartyEnded));
        // Still counted as joined after the end, the player has an award to collect, so the ended
        // text set just above gives way to the party's picture and the button.
        if (self == ELegionDinnerSelf_Join) {
            setShown(m_btnGet, true);
            if (m_spriteBg) m_spriteBg->setGray(false);
            setShown(m_lbPartyUnOpen, false);
            showPartyType(kind);
            setShown(m_lbPartyHint, true);
            // The text prints the whole stay, while the award counts 30 minutes at most: 2400
            // seconds at a rate of 2 still give 60.
            const double stayed = end - joined;
            setText(m_lbPartyHint, getStringTable(kPartyStayed) + kqUtil::SprintfMMSSHave60(stayed) + getStringTable(kPartyGot) +
                                       partyNumberText(getMinute(stayed, false) * kqRecord::number(m_dinnerType, "addTiliRate")) +
                                       getStringTable(kPartyStamina));
            if (m_timeLabelHelper) m_timeLabelHelper->setSpecialString(getStringTable(kPartyCollect));
        }
    }
}

// Works only for a shown window and a player inside a running party. m_freshTime is -1 while time
// is left, and otherwise the seconds since the last request for the state.
void kqLegion_Party::onFrameUpdate(double dt) {
    if (!isShow()) return;
    const Json& state = party();
    if (kqRecord::intNumber(state, "DinnerState") != ELegionDinnerState_Going ||
        kqRecord::intNumber(state, "SelfJoinState") != ELegionDinnerSelf_Join)
        return;
    // The time is up here when the server's clock reaches DinnerEndTime + kTimeShift - 2.
    const double left = kqRecord::number(state, "DinnerEndTime") - partyServerClock() + kTimeShift - 2;
    // Set every frame, since the price falls as each minute passes.
    setText(m_lbMoneyCount[2], partyNumberText(finishPrice(left)));
    if (left > 0) {
        // Back to -1, so that the first frame after the time is up asks at once instead of waiting
        // a second.
        m_freshTime = -1;
        return;
    }
    // The count is over: ask for the party's state, and again once a second while the answer
    // still shows it going, so that a late end on the server is not waited for for ever.
    if (m_freshTime >= 0 && m_freshTime < kPartyFreshSeconds) {
        m_freshTime += dt;
        return;
    }
    // Hidden again with each request, because a refresh that still finds the party going shows the
    // price and restarts the count.
    setShown(m_nodeMoney[2], false);
    if (m_timeLabelHelper) m_timeLabelHelper->setSpecialString("");
    m_freshTime = 0;
    kqNetMsgLegionActivity::LegionDinnerState_Req();
}

void kqLegion_Party::onPartyOpen(int kind) {
    const std::string clock = kqUtil::SprintfHHMMSS(partyServerClock());
    // The times are compared as text, which orders them rightly because each field has two digits.
    // Both ends, 00:00:00 and 06:00:00, belong to the night hours.
    if (clock >= "00:00:00" && clock <= "06:00:00") showToast(kPartyNightHours);
    if (!partyOfficer()) {
        showToast(kPartyOfficersOnly);
        return;
    }
    const double price = kqRecord::number(partyKindRow(kind), "needMoney");
    // Holding exactly the price is enough; with less, the player is led to buying diamonds and no
    // request is sent.
    if (price > partyDiamondsHeld()) {
        onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
        return;
    }
    if (!g_MessageBox) return;
    // The request goes out only on yes. The kind is copied into the callback and the window isn't
    // captured, so the answer may come after the window has closed.
    g_MessageBox->showYesNo(getStringTable(kPartyOpenTitle), getStringTable(kPartyCost) + partyNumberText(price) + getStringTable(kPartyOpenFor),
                            [kind] { kqNetMsgLegionActivity::LegionDinnerStart_Req(kind); });
}

void kqLegion_Party::onPartyFinish() {
    // Reckoned anew at the press, so the question names the price of that moment. It isn't updated
    // while the question stands, and the request itself carries no price.
    const double price = finishPrice(kqRecord::number(party(), "DinnerEndTime") - partyServerClock() + kTimeShift - 1);
    if (partyDiamondsHeld() < price) {
        onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
        return;
    }
    if (!g_MessageBox) return;
    g_MessageBox->showYesNo(getStringTable(kPartyFinishTitle), getStringTable(kPartyCost) + partyNumberText(price) + getStringTable(kPartyFinishFor),
                            [] { kqNetMsgLegionActivity::LegionDinnerJustGet_Req(); });
}

void kqLegion_Party::onPartyJoin() { kqNetMsgLegionActivity::LegionDinnerJoin_Req(); }

// Like joining, this changes nothing in the window by itself; the button stays until a refresh
// finds a new state.
void kqLegion_Party::onPartyGet() { kqNetMsgLegionActivity::LegionDinnerGetAward_Req(); }

void kqLegion_Party::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionDinner);
}

namespace kqWnd {

// This row gives an update number and, unlike the legion battle's windows, no heavy number.
void registerLegionPartyWnds(kqWndTable& table) {
    table.add({{LegionParty, "kqLegion_Party", kqMadeBy<kqLegion_Party>, {.update = 16}}});
}

void showLegionPartyWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegion_Party>(LegionParty)) {
        // Needed because refresh hides the window at once when there is no party state, and the
        // window must last until that call returns.
        engine::RefPtr<kqLegion_Party> keep(wnd);
        keep->refresh();
    }
}

}  // namespace kqWnd
