/*
 * Runs the legion battle's fight window: what it shows, its countdown and the checks before a
 * fight is requested. refresh copies the handler's state into m_state and takes the opponents from
 * the answer into m_legions; the buttons later decide from these copies. onFrameUpdate lowers the
 * time left between refreshes. onFight sends the matching request at once while free fights
 * remain, and otherwise goes through the purchase limit, the VIP level and a yes/no box. The
 * window hides when the fight event arrives, for which init registers and doDestroy unregisters.
 */
#include "game/gamelogic/legion/kqLegionBattleFightWnd.hpp"

#include <algorithm>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionBattleHandler.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionWnds.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBattle.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
namespace looks = kqLegionBattleLooks;

namespace {

constexpr int kStrFightLevel = 400669;
constexpr int kStrFightAllBought = 500241, kStrFightTimes = 400233;
constexpr int kStrFightVipNeeded = 400670, kStrFightVipRaise = 400405;
constexpr int kStrFightBuyTitle = 400671, kStrFightBuyText = 400454, kStrFightBuyDiamonds = 400673;
constexpr float kFightGradeScale = 0.5f;

void fightBubble(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

// Reads the diamonds held at the moment of the call, and gives 0 while no game data is loaded.
double fightDiamonds() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
}

}  // namespace

engine::RefPtr<kqLegionBattle_Fight> kqLegionBattle_Fight::create() {
    auto wnd = engine::make<kqLegionBattle_Fight>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionBattle_Fight::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    m_btnMemberRank = child<engine::ControlButton>(panel, kTagMemberRank);
    m_btnRule = child<engine::ControlButton>(panel, kTagRule);
    m_btnLog = child<engine::ControlButton>(panel, kTagLog);
    m_btnSetTeam = child<engine::ControlButton>(panel, kTagSetTeam);
    m_lbLegionRank = child<engine::Label>(panel, kTagLegionRank);
    m_lbLegionScore = child<engine::Label>(panel, kTagLegionScore);
    m_lbTimeLeft = child<engine::Label>(panel, kTagTimeLeft);
    m_freeGroup = panel->getChildByTag(kTagFreeGroup);
    m_lbFree = child<engine::Label>(m_freeGroup, kTagFree);
    m_extraGroup = panel->getChildByTag(kTagExtraGroup);
    m_lbPrice = child<engine::Label>(m_extraGroup, kTagPrice);
    m_lbNoOpponents = panel->getChildByTag(kTagNoOpponents);
    for (int i = 0; i < kOpponents; ++i) {
        Opponent& o = m_opponents[static_cast<size_t>(i)];
        o.panel = panel->getChildByTag(kTagFirstOpponent + i);
        o.emblem = child<engine::Sprite>(o.panel, kTagEmblem);
        o.name = child<engine::Label>(o.panel, kTagName);
        o.level = child<engine::Label>(o.panel, kTagLevel);
        o.rank = child<engine::Label>(o.panel, kTagRank);
        o.winGrade = child<engine::Label>(o.panel, kTagWinGrade);
        o.grade = looks::digitsInPlace(child<engine::Label>(o.panel, kTagGrade), kFightGradeScale);
        o.fight = child<engine::ControlButton>(o.panel, kTagFight);
        // i is copied into the callback, so each button keeps its own number. onFight counts
        // opponents from 1, hence i + 1.
        onClick(o.fight, [this, i] { onFight(i + 1); });
        // The panels stay hidden until refreshFightLegionList has a legion to put in them.
        setShown(o.panel, false);
    }
    onClick(m_btnClose, [this] { hide(); });
    onClick(m_btnMemberRank, [] { kqNetMsgLegionBattle::LegionFightMemberRank_Req(); });
    onClick(m_btnLog, [] { kqNetMsgLegionBattle::LegionFightLogInfo_Req(); });
    onClick(m_btnRule, [this] { onRule(); });
    onClick(m_btnSetTeam, [this] { onSetTeam(); });
    useBackground(false, false);
    // The battle starts: the window makes way for it.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_Legionbattle_Fight_Ack);
    return true;
}

// The registered callback holds this, so it has to be removed before the window goes away.
void kqLegionBattle_Fight::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Legionbattle_Fight_Ack);
}

// A number outside 1 to kOpponents gives a shared opponent whose pointers are all null. The public
// getters therefore return nullptr for it instead of reading past the array.
const kqLegionBattle_Fight::Opponent& kqLegionBattle_Fight::at(int opponent) const {
    static const Opponent none;
    if (opponent < 1 || opponent > kOpponents) return none;
    return m_opponents[static_cast<size_t>(opponent - 1)];
}

void kqLegionBattle_Fight::refresh(const Json& answer) {
    // The countdown restarts from this moment, because m_secondsLeft is worked out anew below. An
    // older step time would take the time since then off twice.
    m_lastStep = os_timenow();
    const kqLegionBattleHandler* h = looks::handler();
    if (!h || !h->legionFightStateInfo().is_object()) return;
    m_state = h->legionFightStateInfo();
    const Json& mine = looks::selfPart(m_state);
    const int made = kqRecord::intNumber(mine, "SelfCount");
    const int free = looks::rule("dayfightcount");
    const bool freeLeft = made < free;
    setShown(m_freeGroup, freeLeft);
    setShown(m_extraGroup, !freeLeft);
    // Cleared first, so that a price from an earlier refresh is not kept once free fights are
    // available again.
    m_price.reset();
    if (freeLeft) {
        // Shows the fights left over the daily number: with 5 free and 3 made, the label reads
        // 2/5.
        setText(m_lbFree, std::to_string(free - made) + "/" + std::to_string(free));
    } else {
        // n is the number of the next bought fight. With 5 free fights, n is 1 after 5 made and 3
        // after 7. It is capped at the purchase limit, so the price shown after the last purchase
        // stays that of the last one allowed.
        const int n = std::min(made - free + 1, looks::rule("buyfightcountmax"));
        m_price = looks::boughtFightPrice(n);
        setText(m_lbPrice, std::to_string(*m_price));
    }
    // An end time already past gives 0, which greys the fight buttons through showTimeLeft.
    m_secondsLeft = std::max(0.0, kqRecord::number(m_state, "EndFightTime") - currentServerTime() + TIME_DELT);
    showTimeLeft();
    const Json& legion = kqRecord::at(mine, "SelfLegionData");
    setText(m_lbLegionRank, looks::text(kqRecord::at(legion, "LegionRank")));
    setText(m_lbLegionScore, looks::text(kqRecord::at(legion, "LegionGrade")));
    // The opponents come from the answer, while the rest of the window comes from the handler's
    // state. The handler must hold that state before refresh is called, or the method returns
    // without reaching this line.
    refreshFightLegionList(kqRecord::at(answer, "LegionList"));
}

// Sets the label and the buttons together. The grey flag is passed both ways, so a refresh with
// time left also clears the grey of an ended period.
void kqLegionBattle_Fight::showTimeLeft() {
    setText(m_lbTimeLeft, kqUtil::SprintfHHMMSSNo24(m_secondsLeft));
    for (const Opponent& o : m_opponents) looks::greyButton(o.fight, m_secondsLeft <= 0);
}

void kqLegionBattle_Fight::refreshFightLegionList(const Json& list) {
    // The whole list is kept, even past the three panels; anything but an array becomes an empty
    // list and shows the no-opponents label.
    m_legions = list.is_array() ? list : Json::array();
    setShown(m_lbNoOpponents, m_legions.empty());
    // Hiding every panel first keeps opponents of a longer, earlier list from staying visible:
    // going from 3 legions to 1 leaves panels 2 and 3 hidden.
    for (const Opponent& o : m_opponents) setShown(o.panel, false);
    for (size_t i = 0; i < m_legions.size() && i < m_opponents.size(); ++i) {
        const Json& legion = m_legions[i];
        const Opponent& o = m_opponents[i];
        setShown(o.panel, true);
        looks::setEmblem(o.emblem, kqRecord::at(legion, "LegionIconId"));
        setText(o.name, looks::text(kqRecord::at(legion, "LegionName")));
        setText(o.level, "(" + looks::text(kqRecord::at(legion, "LegionLvl")) + getStringTable(kStrFightLevel));
        setText(o.rank, looks::text(kqRecord::at(legion, "LegionRank")));
        setText(o.winGrade, looks::text(kqRecord::at(legion, "WinGetGrade")));
        if (o.grade) o.grade->setString(looks::text(kqRecord::at(legion, "LegionGrade")));
    }
}

void kqLegionBattle_Fight::onFrameUpdate(double) {
    if (!isShow()) return;
    const double now = os_timenow();
    if (now - m_lastStep < 1) return;
    // The real time since the last step is taken off, not a fixed second or the frame's dt. With
    // the last step at 100.0, a frame at 100.4 does nothing and one at 101.2 takes off 1.2. Time
    // spent hidden is taken off in the same way on the first frame after the window is shown.
    m_secondsLeft -= now - m_lastStep;
    if (m_secondsLeft <= 0) {
        m_secondsLeft = 0;
        showTimeLeft();
        return;
    }
    // While time remains only the label changes; the buttons need no update until the count
    // reaches 0.
    setText(m_lbTimeLeft, kqUtil::SprintfHHMMSSNo24(m_secondsLeft));
    m_lastStep = now;
}

void kqLegionBattle_Fight::onFight(int opponent) {
    kqLegionBattleHandler* h = looks::handler();
    if (!h) return;
    // The teams are checked before anything else, so a player without them sees this bubble
    // whichever opponent is chosen.
    if (!looks::anyTeamFields()) return fightBubble(getStringTable(looks::kStrNoTeams));
    // Buttons are numbered by panel and the list may be shorter than the panels, so the number is
    // checked against the list before it is used as an index.
    if (opponent < 1 || opponent > static_cast<int>(m_legions.size())) return;
    const long long legionId = kqRecord::id(m_legions[static_cast<size_t>(opponent - 1)], "LegionId");
    const int made = kqRecord::intNumber(looks::selfPart(m_state), "SelfCount");
    const int free = looks::rule("dayfightcount");
    if (made < free) return sendFight(legionId);
    const int most = looks::rule("buyfightcountmax");
    // made - free + 1 is the number of the purchase about to happen. With 5 free and at most 3
    // bought, the 3rd purchase (7 made) passes and the 4th (8 made) is refused.
    if (made - free + 1 > most)
        return fightBubble(getStringTable(kStrFightAllBought) + std::to_string(most) + getStringTable(kStrFightTimes));
    const int vip = looks::rule("buyfightcountVipLevel");
    if (!g_Self || g_Self->getVipLevel() < vip)
        return fightBubble(getStringTable(kStrFightVipNeeded) + std::to_string(vip) + getStringTable(kStrFightVipRaise));
    if (!g_MessageBox) return;
    const int price = m_price.value_or(0);
    // The callback holds copies of the price and the legion id and not the window, so it works
    // even if the window is gone or refreshed when the player answers. The diamonds are read at
    // that moment too, since they may have changed while the box was open.
    g_MessageBox->showYesNo(getStringTable(kStrFightBuyTitle),
                            getStringTable(kStrFightBuyText) + std::to_string(price) + getStringTable(kStrFightBuyDiamonds),
                            [price, legionId] {
                                if (fightDiamonds() < price) {
                                    onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
                                    return;
                                }
                                kqNetMsgLegionBattle::LegionFightMatchingMember_Req(legionId);
                            });
}

void kqLegionBattle_Fight::sendFight(long long legionId) { kqNetMsgLegionBattle::LegionFightMatchingMember_Req(legionId); }

void kqLegionBattle_Fight::onRule() {
    looks::openRule(*this);
}

void kqLegionBattle_Fight::onSetTeam() {
    kqLegionBattleHandler* h = looks::handler();
    if (!h) return;
    h->note(kqLegionBattleHandler::Note::SetTeam);
    // State 0 opens the set-team window straight away. With another value the member state is
    // requested for the player's own id and legion, and the second note is set before that request
    // goes out.
    if (kqRecord::intNumber(looks::selfPart(m_state), "SelfApplyState") == 0) {
        looks::openOver(*this, kqWnd::LegionBattleSetteam, kqWnd::showLegionBattleSetteamWnd);
        return;
    }
    h->note(kqLegionBattleHandler::Note::Fight);
    kqNetMsgLegionBattle::LegionFightMemberState_Req(g_Self ? g_Self->getPlayerId() : 0,
                                                     g_GameData ? kqRecord::id(*g_GameData, "LegionId") : 0);
}
