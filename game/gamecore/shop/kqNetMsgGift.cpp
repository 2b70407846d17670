/*
 * Sends the requests for gifts, sign-ins, wheels and the lucky cat, and applies their answers to
 * the player object and g_GameData. A typical award answer opens an award bracket, stores its new
 * record through kqGiftHandler, raises its event and then closes the bracket, after a hero reveal
 * if heroes were held. Those heroes come from the handler, not from the answer, so they must be
 * set there before the answer arrives. The wheel answers leave their bracket open.
 * registerHandlers ties the answers to their message ids.
 */
#include "game/gamecore/shop/kqNetMsgGift.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;

namespace kqNetMsgGift {

using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;
using kqNetMsgFamily::setGameData;

// Ends an open award bracket. With heroes to show, the end is handed to the reveal window as its
// callback, so the award popup waits for the reveal; the return keeps the bracket from being ended
// a second time. An empty list, or a value that is no array, ends it at once.
void heroClose(const Json& heroList) {
    if (heroList.is_array() && !heroList.empty()) {
        kqScreens::show(kqShowHeroNewShowWnd{heroList, [] { kqAwardGet::endAwardGet(); }});
        return;
    }
    kqAwardGet::endAwardGet();
}

namespace {

// Null while there is no player object, so callers test it before storing anything.
kqGiftHandler* gifts() { return g_Self ? g_Self->kGiftHandler.get() : nullptr; }

const Json& rememberedHeroes() {
    // The function returns a reference, so the fallback has to outlive the call; a static empty
    // array does, and heroClose treats it as no heroes.
    static const Json none = Json::array();
    return gifts() ? gifts()->lastReqAwardHeroList() : none;
}

// The caller must have checked that g_GameData is set. A missing or wrongly typed VipInfo is
// replaced by an empty object, while an existing one keeps its other members. Use the returned
// reference at once.
Json& vipInfo() {
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    Json& vip = (*g_GameData)["VipInfo"];
    if (!vip.is_object()) vip = Json::object();
    return vip;
}

// Begin, the wealth and the data change collected: the bracket left open.
void openBracket(const Json& data) {
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    kqAwardGet::collectDataChange(kqRecord::at(data, "DataChange"));
}

void checkNewHeroes(const Json& data) {
    if (g_Self) g_Self->checkNewGetHeroList(kqRecord::at(data, "DataChange"));
}

// The new count is stored before the event is raised, so a listener that reads SignDaysInfo
// already finds today signed. The bracket is closed last, by heroClose.
void EveryDaySign_Ack(const Json& msg) {
    const Json& data = retData(msg);
    openBracket(data);
    checkNewHeroes(data);
    if (auto* g = gifts()) g->updateSignDayCount(kqRecord::at(data, "SignDayCount"));
    sendEvent(kqGameEvent::Event_EveryDaySign_Ack);
    heroClose(rememberedHeroes());
}

void VipSign_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // Only this member of VipInfo is replaced, and an answer without it leaves the old one.
    // hasVipSignGift reads it, so it is written before the event.
    if (const Json& sign = kqRecord::at(data, "VipSignDaysInfo"); !sign.is_null() && g_GameData)
        vipInfo()["VipSignDaysInfo"] = sign;
    kqAwardGet::showAwardGet(data);
    sendEvent(kqGameEvent::Event_VipSign_Ack);
}

void LoginAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    openBracket(data);
    checkNewHeroes(data);
    // Stored before the event, so the accumulated-login tests already see the new list when
    // listeners run.
    if (auto* g = gifts()) g->updateLoginAwardInfo(kqRecord::at(data, "LoginAwardInfo"));
    sendEvent(kqGameEvent::Event_LoginAward_Ack);
    heroClose(rememberedHeroes());
}

// The base info is applied inside the bracket: it writes the wealth again without listing it,
// and a VIP level that rose shows its window before this answer's popup.
void LoginWeekAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // Stored ahead of the bracket: hasWeekLoginGift goes by the new AwardState from here on,
    // whatever windows open below.
    setGameData("LoginWeekInfo", kqRecord::at(data, "LoginWeekInfo"));
    openBracket(data);
    if (g_Self) {
        g_Self->updateBaseInfo(kqRecord::at(data, "BaseInfo"));
        g_Self->updateBaseVipInfo(kqRecord::at(data, "VipBaseInfo"));
    }
    kqAwardGet::endAwardGet();
    // Within this statement the local name gifts hides the function gifts(). The VIP gift list is
    // written after the popup call but before the event, so listeners find it in place.
    if (const Json& gifts = kqRecord::at(data, "VipGiftListInfo"); !gifts.is_null() && g_GameData)
        vipInfo()["VipGiftListInfo"] = gifts;
    sendEvent(kqGameEvent::Event_LoginWeekAward_Ack);
}

void MeiShi_Ack(const Json& msg) {
    const Json& data = retData(msg);
    kqAwardGet::beginAwardGet();
    // The meal passes kMealStaminaPoints along with the wealth and CritRate to the closing call.
    // It uses no held heroes, so the bracket is closed directly here.
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"), kMealStaminaPoints);
    kqAwardGet::endAwardGet(kqRecord::number(data, "CritRate"));
    if (auto* g = gifts()) g->updateMeiShiInfo(kqRecord::at(data, "MeiShiInfo"));
    sendEvent(kqGameEvent::Event_MeiShi_Ack);
}

// A hero reveal wins over the upgrade popup; a ranked level prize shows the upgrade popup.
void LevelPrize_Ack(const Json& msg) {
    const Json& data = retData(msg);
    openBracket(data);
    checkNewHeroes(data);
    if (auto* g = gifts()) g->updateLevelPrizeInfo(kqRecord::at(data, "LevelPrizeInfo"));
    sendEvent(kqGameEvent::Event_LevelUpGift_Ack);
    // Exactly one of three endings is chosen. Held heroes go to heroClose. With none held, a
    // LevelRank of 3 goes to endShowUpgradeGetList, while -1 or a missing LevelRank, which also
    // reads as -1, gets the plain popup.
    const Json& heroes = rememberedHeroes();
    if (heroes.is_array() && !heroes.empty()) {
        heroClose(heroes);
    } else if (kqRecord::number(data, "LevelRank", -1) != -1) {
        if (g_Self) g_Self->endShowUpgradeGetList();
    } else {
        kqAwardGet::endAwardGet();
    }
}

void ActivationCode_Ack(const Json& msg) { kqAwardGet::showAwardGet(retData(msg)); }

void FirstConsumeGift_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // The whole VipInfo is replaced, not merged, so this happens only when the answer brings an
    // object; otherwise the held record stays.
    if (const Json& vip = kqRecord::at(data, "VipInfo"); vip.is_object()) setGameData("VipInfo", vip);
    openBracket(data);
    heroClose(rememberedHeroes());
}

void WishTurnTableRun_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // The bracket is still open when the event goes out: unlike the sign-in answers, this one does
    // not call heroClose.
    openBracket(data);
    if (auto* g = gifts()) g->updateTurnReward(kqRecord::at(data, "WishTurnTable"));
    sendEvent(kqGameEvent::Event_WishTurn_Ack);
}

void WishTurnTableRefresh_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // A refresh collects its wealth without opening a bracket and raises no event; the new table
    // is just stored.
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    if (auto* g = gifts()) g->updateTurnReward(kqRecord::at(data, "WishTurnTable"));
}

// The wish page shows the collected list when its wheel stops.
void SlotMachineRun_Ack(const Json& msg) {
    const Json& data = retData(msg);
    openBracket(data);
    if (auto* g = gifts()) {
        g->updateWishTurnRank(kqRecord::at(data, "SlotMachineRankListInfo"));
        // This raises the run counter, so it has to come before the event: a listener comparing
        // slotMachineRuns can then tell this result from the last one, even with equal slots.
        g->updateSlotMachineRun(data);
    }
    sendEvent(kqGameEvent::Event_WishTurn_Ack);
}

void SlotMachineRank_Ack(const Json& msg) {
    // Here the whole answer is the rank record, while a run answer carries it under
    // SlotMachineRankListInfo; both end up under the same key.
    if (auto* g = gifts()) g->updateWishTurnRank(retData(msg));
    sendEvent(kqGameEvent::Event_SlotMachineRank_Ack);
}

// The lucky-cat page lowers the diamonds by the stake when its reels start and applies the
// answer's wealth when they stop: the answer itself changes no currency.
void LuckyCatRun_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (!g_GameData) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    Json& common = (*g_GameData)["CommonActivityInfoAckData"];
    if (!common.is_object()) common = Json::object();
    // common must not be used after this line. ordered_json keeps its members in a vector, so
    // adding LuckyCatDiamond or RetData below can move the others and leave the reference
    // dangling.
    if (const Json& cat = kqRecord::at(data, "LuckyCatInfo"); !cat.is_null()) common["LuckyCatInfo"] = cat;
    (*g_GameData)["LuckyCatDiamond"] = kqRecord::number(data, "Diamond");
    (*g_GameData)["RetData"] = data;
    sendEvent(kqGameEvent::Event_LuckyCatRun_Ack);
}

void sendTemplate(const char* name, int msgId, const char* log) { send(&msgTemplate(name), msgId, log); }

}  // namespace

void DaySignInfo_Req() { sendTemplate("DaySignInfoReq", MSG_ID::DaySignInfo_Req, "DaySignInfo_Req"); }
void EveryDaySign_Req() { sendTemplate("EveryDaySignReq", MSG_ID::EveryDaySign_Req, "EveryDaySign_Req"); }
void VipSign_Req() { sendTemplate("VipSignReq", MSG_ID::VipSign_Req, "VipSign_Req"); }

void LoginAward_Req(int awardDays) {
    // body is a reference to what msgTemplate hands out, not a copy, so the field is set again
    // before each send. The same goes for the other requests that take an argument.
    Json& body = msgTemplate("LoginAwardReq");
    body["AwardDays"] = awardDays;
    send(&body, MSG_ID::LoginAward_Req, "LoginAward_Req");
}

// Requests without a template pass a null body.
void LoginWeekAward_Req() { send(nullptr, MSG_ID::LoginWeekAward_Req, "LoginWeekAward_Req"); }
void MeiShi_Req() { sendTemplate("MeiShiReq", MSG_ID::MeiShi_Req, "MeiShi_Req"); }

void LevelPrize_Req(int level) {
    Json& body = msgTemplate("LevelPrizeReq");
    body["Level"] = level;
    send(&body, MSG_ID::LevelPrize_Req, "LevelPrize_Req");
}

void ActivationCode_Req(const std::string& code) {
    Json& body = msgTemplate("ActivationCodeReq");
    body["Code"] = code;
    send(&body, MSG_ID::ActivationCode_Req, "ActivationCode_Req");
}

void FirstConsumeGift_Req() { send(nullptr, MSG_ID::FirstConsumeGift_Req, "FirstConsumeGift_Req"); }
void WishTurnTableRun_Req() { send(nullptr, MSG_ID::WishTurnTableRun_Req, "WishTurnTableRun_Req"); }
void WishTurnTableRefresh_Req() { send(nullptr, MSG_ID::WishTurnTableRefresh_Req, "WishTurnTableRefresh_Req"); }

void SlotMachineRun_Req(int times) {
    Json& body = msgTemplate("SlotMachineRunReq");
    body["Times"] = times;
    send(&body, MSG_ID::SlotMachineRun_Req, "SlotMachineRun_Req");
}

void SlotMachineRank_Req() { send(nullptr, MSG_ID::SlotMachineRank_Req, "SlotMachineRank_Req"); }
void LuckyCatRun_Req() { sendTemplate("LuckyCatRunReq", MSG_ID::LuckyCatRun_Req, "LuckyCatRun_Req"); }

void registerHandlers(kqNetMsgHandler& net) {
    // The answer has a handler, but nothing is done with its content.
    net.registerAck(MSG_ID::DaySignInfo_Ack, [](const Json&) {});
    // The Ack functions have internal linkage, so these lines are the one place that connects them
    // to their ids; a new answer needs its own line here.
    net.registerAck(MSG_ID::EveryDaySign_Ack, EveryDaySign_Ack);
    net.registerAck(MSG_ID::VipSign_Ack, VipSign_Ack);
    net.registerAck(MSG_ID::LoginAward_Ack, LoginAward_Ack);
    net.registerAck(MSG_ID::LoginWeekAward_Ack, LoginWeekAward_Ack);
    net.registerAck(MSG_ID::MeiShi_Ack, MeiShi_Ack);
    net.registerAck(MSG_ID::LevelPrize_Ack, LevelPrize_Ack);
    net.registerAck(MSG_ID::ActivationCode_Ack, ActivationCode_Ack);
    net.registerAck(MSG_ID::FirstConsumeGift_Ack, FirstConsumeGift_Ack);
    net.registerAck(MSG_ID::WishTurnTableRun_Ack, WishTurnTableRun_Ack);
    net.registerAck(MSG_ID::WishTurnTableRefresh_Ack, WishTurnTableRefresh_Ack);
    net.registerAck(MSG_ID::SlotMachineRun_Ack, SlotMachineRun_Ack);
    net.registerAck(MSG_ID::SlotMachineRank_Ack, SlotMachineRank_Ack);
    net.registerAck(MSG_ID::LuckyCatRun_Ack, LuckyCatRun_Ack);
}

}  // namespace kqNetMsgGift
