/*
 * Sends the activity requests and applies their answers to g_GameData. Requests go out through
 * sendTemplate and sendKey, or with no body; registerHandlers binds each answer's id to its
 * handler. A handler writes the new data first, then shows gains or a window, and raises its event
 * last, so listeners read the updated record. The award answers that differ only in record, part
 * and event are rows of kAwardLines and share one lambda; the others have functions of their own.
 */
#include "game/gamecore/activity/kqNetMsgActivity.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;

namespace kqNetMsgActivity {

using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;
using kqNetMsgFamily::setGameData;

namespace {

constexpr int kFundBoughtText = 500025;
constexpr int kInviteTakenText = 500026;

constexpr const char* kOpenServ = "OpenServActiveDataAckData";
constexpr const char* kCommon = "CommonActivityInfoAckData";

// Null while there is no player object; the ranking handlers test for it and still raise their
// events.
kqGiftHandler* gifts() { return g_Self ? g_Self->kGiftHandler.get() : nullptr; }

// The activity record's part `key` replaced by the answer's; the other parts stay.
void replacePart(const char* record, const char* key, const Json& data) {
    // An answer that lacks the part leaves the stored one as it was, so an answer carrying only
    // gains does not wipe the activity's state.
    const Json& part = kqRecord::at(data, key);
    if (!g_GameData || part.is_null()) return;
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    Json& r = (*g_GameData)[record];
    // A record not fetched yet is created here, holding just this part until the full fetch
    // replaces it.
    if (!r.is_object()) r = Json::object();
    r[key] = part;
}

// An award line: its part replaced, the gains shown, its event.
struct AwardLine {
    int ack;
    const char* record;
    const char* part;
    std::string_view event;
};
// Each row becomes one registered handler. For OpenServStarAward_Ack, "OSStarAwardInfo" of the
// answer replaces the same key in the open-server record, and the other open-server parts stay.
// The part name must match both the answer's key and the record's, since replacePart uses it for
// both.
constexpr AwardLine kAwardLines[] = {
    {MSG_ID::OpenServBuyPacks_Ack, kOpenServ, "OSDiscountPacksInfo", kqGameEvent::Event_OpenServBuyPacks_Ack},
    {MSG_ID::OpenServLevelAward_Ack, kOpenServ, "OSLevelAwardInfo", kqGameEvent::Event_OpenServLevelAward_Ack},
    {MSG_ID::OpenServRechargeAward_Ack, kOpenServ, "OSRechargeInfo", kqGameEvent::Event_OpenServRechargeAward_Ack},
    {MSG_ID::OpenServStarAward_Ack, kOpenServ, "OSStarAwardInfo", kqGameEvent::Event_OpenServStarAward_Ack},
    {MSG_ID::OpenServPataAward_Ack, kOpenServ, "OSPataAwardInfo", kqGameEvent::Event_OpenServPataAward_Ack},
    {MSG_ID::GetAllPlayerAward_Ack, kCommon, "AllPlayerAwardInfo", kqGameEvent::Event_GetAllPlayerAward_Ack},
    {MSG_ID::LimitTimeHeroRand_Ack, kCommon, "LimitTimeHeroInfo", kqGameEvent::Event_LimitTimeHeroRand_Ack},
    {MSG_ID::ConsumeDiamondAward_Ack, kCommon, "ConsumeDiamondInfo", kqGameEvent::Event_ConsumeDiamondAward_Ack},
    {MSG_ID::SerialDaysAward_Ack, kCommon, "SerialDaysAwardInfo", kqGameEvent::Event_SerialDaysAward_Ack},
    {MSG_ID::SingleBuyAward_Ack, kCommon, "SingleBuyAwardInfo", kqGameEvent::Event_SingleBuyAward_Ack},
    {MSG_ID::LimitTimePacksBuy_Ack, kCommon, "LimitTimePacksInfo", kqGameEvent::Event_LimitTimePacksBuy_Ack},
    {MSG_ID::ExchangeItem_Ack, kCommon, "ExchangeItemInfo", kqGameEvent::Event_ExchangeItem_Ack},
};

// The whole record is replaced and the window shown on every such answer, so the request cannot
// serve as a silent update.
void OpenServActiveData_Ack(const Json& msg) {
    setGameData(kOpenServ, retData(msg));
    kqScreens::show(kqShowActSeven{});
}

// Works as OpenServActiveData_Ack does, for the common record and its own window.
void CommonActivityInfo_Ack(const Json& msg) {
    setGameData(kCommon, retData(msg));
    kqScreens::show(kqShowActivityComm{});
}

// The ranking goes to the gift handler and not into g_GameData from here; the event is raised even
// when there is no handler to take it.
void OpenServiceLevelRank_Ack(const Json& msg) {
    if (auto* g = gifts()) g->updateLevelRank(retData(msg));
    sendEvent(kqGameEvent::Event_OpenServiceLevelRank_Ack);
}

void OpenServiceFightRank_Ack(const Json& msg) {
    if (auto* g = gifts()) g->updateFightRank(retData(msg));
    sendEvent(kqGameEvent::Event_OpenServiceFightRank_Ack);
}

// The purchase's wealth is applied plainly: the bubble is its only feedback, and no gain
// joins whatever award list an earlier answer left.
void OpenServFundBuy_Ack(const Json& msg) {
    const Json& data = retData(msg);
    replacePart(kCommon, "OSFundInfo", data);
    // One purchase changes two parts, the fund and the all-player award, and so raises the events
    // of both at the end. A part missing from the answer is skipped by replacePart.
    replacePart(kCommon, "AllPlayerAwardInfo", data);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    kqScreens::show(kqBubbleInfo{getStringTable(kFundBoughtText)});
    sendEvent(kqGameEvent::Event_OpenServFundBuy_Ack);
    sendEvent(kqGameEvent::Event_GetAllPlayerAward_Ack);
}

void OpenServFundAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    replacePart(kCommon, "OSFundInfo", data);
    // The begin and end calls bracket a fresh award list, so the popup holds this answer's wealth
    // and nothing collected earlier. Unlike showAwardGet in the other handlers, just the "Wealth"
    // part is passed on here.
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    kqAwardGet::endAwardGet();
    // Claiming shares the purchase's event, so a listener to it must expect both cases and read
    // the fund's state from the record.
    sendEvent(kqGameEvent::Event_OpenServFundBuy_Ack);
}

void LimitTimeHeroScoreAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // Replaces the score alone inside LimitTimeHeroInfo. replacePart would not do, as it swaps a
    // whole part and would drop the other members of the hero record.
    if (const Json& score = kqRecord::at(data, "LimitTimeHeroScore"); !score.is_null() && g_GameData) {
        if (!g_GameData->is_object()) *g_GameData = Json::object();
        Json& common = (*g_GameData)[kCommon];
        if (!common.is_object()) common = Json::object();
        // On an absent key, operator[] inserts null, which is not an object, so one test covers
        // both a missing and a malformed part.
        if (!common["LimitTimeHeroInfo"].is_object()) common["LimitTimeHeroInfo"] = Json::object();
        common["LimitTimeHeroInfo"]["LimitTimeHeroScore"] = score;
    }
    kqAwardGet::showAwardGet(data);
    // Shares the event of the hero draw, as both change LimitTimeHeroInfo.
    sendEvent(kqGameEvent::Event_LimitTimeHeroRand_Ack);
}

// Here the answer's data is itself the invite record; in the award answers handled by inviteAward
// it is nested under "InviteData".
void InviteData_Ack(const Json& msg) {
    setGameData("InviteData", retData(msg));
    sendEvent(kqGameEvent::Event_InviteCode_Ack);
}

// Only a change from a state not 0 to 0 is news to the player.
void InviteCode_Ack(const Json& msg) {
    // Must be read before setGameData overwrites the record, or the old and new states would be
    // the same. Without game data it counts as 0, which shows no bubble.
    const double before = g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, "InviteData"), "AwardState") : 0;
    const Json& data = retData(msg);
    setGameData("InviteData", data);
    // Going from 1 to 0 shows the bubble; 0 to 0 and 1 to 2 do not. The hasNumber test keeps an
    // answer without AwardState from passing as a change to 0.
    if (before != 0 && kqRecord::hasNumber(data, "AwardState") && kqRecord::number(data, "AwardState") == 0)
        kqScreens::show(kqBubbleInfo{getStringTable(kInviteTakenText)});
    sendEvent(kqGameEvent::Event_InviteCode_Ack);
}

// Serves both invite awards, the one for being invited and the one for a count of invitations:
// their answers have the same shape and raise the same event.
void inviteAward(const Json& msg) {
    const Json& data = retData(msg);
    setGameData("InviteData", kqRecord::at(data, "InviteData"));
    kqAwardGet::showAwardGet(data);
    sendEvent(kqGameEvent::Event_InviteCode_Ack);
}

// Serves both card answers. VipInfo is stored just when it is an object, so an answer without it
// keeps the present card state.
void cardAward(const Json& msg) {
    const Json& data = retData(msg);
    if (const Json& vip = kqRecord::at(data, "VipInfo"); vip.is_object()) setGameData("VipInfo", vip);
    kqAwardGet::showAwardGet(data);
    sendEvent(kqGameEvent::Event_VipCardDailyGian_Ack);
}

// For requests without an argument: the template goes out as msgTemplate gives it.
void sendTemplate(const char* name, int msgId, const char* log) { send(&msgTemplate(name), msgId, log); }

// The value is written into the object that msgTemplate returns by reference, not into a copy made
// here. Every caller therefore has to set its key before each send, and the key must be spelled as
// the template has it, since a different spelling would add a second member.
void sendKey(const char* name, const char* key, int value, int msgId, const char* log) {
    Json& body = msgTemplate(name);
    body[key] = value;
    send(&body, msgId, log);
}

}  // namespace

// The requests that pass nullptr have no template and no argument; the message id alone says what
// is wanted.
void OpenServActiveData_Req() { send(nullptr, MSG_ID::OpenServActiveData_Req, "OpenServActiveData_Req"); }
void OpenServBuyPacks_Req(int day) {
    sendKey("OpenServBuyPacksReq", "Day", day, MSG_ID::OpenServBuyPacks_Req, "OpenServBuyPacks_Req");
}
void OpenServLevelAward_Req(int level) {
    sendKey("OpenServLevelAwardReq", "Level", level, MSG_ID::OpenServLevelAward_Req, "OpenServLevelAward_Req");
}
void OpenServRechargeAward_Req(int diamond) {
    sendKey("OpenServRechargeAwardReq", "Diamond", diamond, MSG_ID::OpenServRechargeAward_Req, "OpenServRechargeAward_Req");
}
void OpenServStarAward_Req(int star) {
    sendKey("OpenServStarAwardReq", "Star", star, MSG_ID::OpenServStarAward_Req, "OpenServStarAward_Req");
}
// The key is "Level" here as in the level award and the fund award; the template name and the
// message id tell the three apart.
void OpenServPataAward_Req(int level) {
    sendKey("OpenServPataAwardReq", "Level", level, MSG_ID::OpenServPataAward_Req, "OpenServPataAward_Req");
}
void OpenServiceLevelRank_Req() { send(nullptr, MSG_ID::OpenServiceLevelRank_Req, "OpenServiceLevelRank_Req"); }
void OpenServiceFightRank_Req() { send(nullptr, MSG_ID::OpenServiceFightRank_Req, "OpenServiceFightRank_Req"); }
// The answer opens the common activity window, so call this when the player should see it.
void CommonActivityInfo_Req() {
    sendTemplate("CommonActivityInfoReq", MSG_ID::CommonActivityInfo_Req, "CommonActivityInfo_Req");
}
void OpenServFundBuy_Req() { sendTemplate("OpenServFundBuyReq", MSG_ID::OpenServFundBuy_Req, "OpenServFundBuy_Req"); }
void OpenServFundAward_Req(int level) {
    sendKey("OpenServFundAwardReq", "Level", level, MSG_ID::OpenServFundAward_Req, "OpenServFundAward_Req");
}
void GetAllPlayerAward_Req(int count) {
    sendKey("GetAllPlayerAwardReq", "Count", count, MSG_ID::GetAllPlayerAward_Req, "GetAllPlayerAward_Req");
}
void LimitTimeHeroRand_Req() {
    sendTemplate("LimitTimeHeroRandReq", MSG_ID::LimitTimeHeroRand_Req, "LimitTimeHeroRand_Req");
}
// "Socre" is the member's name on the wire.
void LimitTimeHeroScoreAward_Req(int score) {
    sendKey("LimitTimeHeroScoreAwardReq", "Socre", score, MSG_ID::LimitTimeHeroScoreAward_Req, "LimitTimeHeroScoreAward_Req");
}
void ConsumeDiamondAward_Req(int consume) {
    sendKey("ConsumeDiamondAwardReq", "Consume", consume, MSG_ID::ConsumeDiamondAward_Req, "ConsumeDiamondAward_Req");
}
void SerialDaysAward_Req(int day) {
    sendKey("SerialDaysAwardReq", "Day", day, MSG_ID::SerialDaysAward_Req, "SerialDaysAward_Req");
}
void SingleBuyAward_Req(int money) {
    sendKey("SingleBuyAwardReq", "Money", money, MSG_ID::SingleBuyAward_Req, "SingleBuyAward_Req");
}
void LimitTimePacksBuy_Req(int goodsId) {
    sendKey("LimitTimePacksBuyReq", "GoodsId", goodsId, MSG_ID::LimitTimePacksBuy_Req, "LimitTimePacksBuy_Req");
}
void ExchangeItem_Req(int num) { sendKey("ExchangeItemReq", "Num", num, MSG_ID::ExchangeItem_Req, "ExchangeItem_Req"); }
void InviteData_Req() { sendTemplate("InviteDataReq", MSG_ID::InviteData_Req, "InviteData_Req"); }
// Fills the template itself because sendKey takes an int and the code is text.
void InviteCode_Req(const std::string& code) {
    Json& body = msgTemplate("InviteCodeReq");
    body["InviteCode"] = code;
    send(&body, MSG_ID::InviteCode_Req, "InviteCode_Req");
}
void BeInvitedCodeAward_Req() {
    sendTemplate("BeInvitedCodeAwardReq", MSG_ID::BeInvitedCodeAward_Req, "BeInvitedCodeAward_Req");
}
void InviteCodeAward_Req(int count) {
    sendKey("InviteCodeAwardReq", "Count", count, MSG_ID::InviteCodeAward_Req, "InviteCodeAward_Req");
}
void VipCardDailyGian_Req(int goodsType) {
    sendKey("VipCardDailyGianReq", "GoodsType", goodsType, MSG_ID::VipCardDailyGian_Req, "VipCardDailyGian_Req");
}
void TwoCardDailyGian_Req() { sendTemplate("TwoCardDailyGianReq", MSG_ID::TwoCardDailyGian_Req, "TwoCardDailyGian_Req"); }

void registerHandlers(kqNetMsgHandler& net) {
    // The lambda captures its row by value, so each handler keeps its own record, part and event
    // after the loop has moved on.
    for (const AwardLine& line : kAwardLines)
        net.registerAck(line.ack, [line](const Json& msg) {
            const Json& data = retData(msg);
            replacePart(line.record, line.part, data);
            kqAwardGet::showAwardGet(data);
            sendEvent(line.event);
        });
    net.registerAck(MSG_ID::OpenServActiveData_Ack, OpenServActiveData_Ack);
    net.registerAck(MSG_ID::CommonActivityInfo_Ack, CommonActivityInfo_Ack);
    net.registerAck(MSG_ID::OpenServiceLevelRank_Ack, OpenServiceLevelRank_Ack);
    net.registerAck(MSG_ID::OpenServiceFightRank_Ack, OpenServiceFightRank_Ack);
    net.registerAck(MSG_ID::OpenServFundBuy_Ack, OpenServFundBuy_Ack);
    net.registerAck(MSG_ID::OpenServFundAward_Ack, OpenServFundAward_Ack);
    net.registerAck(MSG_ID::LimitTimeHeroScoreAward_Ack, LimitTimeHeroScoreAward_Ack);
    net.registerAck(MSG_ID::InviteData_Ack, InviteData_Ack);
    net.registerAck(MSG_ID::InviteCode_Ack, InviteCode_Ack);
    // Both invite awards go to inviteAward, and both card awards below to cardAward; a change to
    // either function affects two answers.
    net.registerAck(MSG_ID::BeInvitedCodeAward_Ack, inviteAward);
    net.registerAck(MSG_ID::InviteCodeAward_Ack, inviteAward);
    net.registerAck(MSG_ID::VipCardDailyGian_Ack, cardAward);
    net.registerAck(MSG_ID::TwoCardDailyGian_Ack, cardAward);
}

}  // namespace kqNetMsgActivity
