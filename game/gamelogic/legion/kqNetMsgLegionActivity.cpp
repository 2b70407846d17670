/*
 * Sends the requests for the activities inside a legion (donation, lucky cat, training, party,
 * blessing, daily award) and applies their answers. An answer puts its state into the legion
 * handler or the game data, books what was gained or spent through kqAwardGet, and then sends a
 * game event, so listeners find the new values. The state answers of the lucky cat and the party
 * also open their windows. The party's answers share a few helpers, since they all carry the same
 * LegionDinnerState part.
 */
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/legion/kqLegionLuckyCatWnd.hpp"
#include "game/gamelogic/legion/kqLegion_Party.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace kqNetMsgLegionActivity {

namespace {

// Null without a player model or its legion handler, so callers test it before use.
kqLegionHandler* legion() { return g_Self ? g_Self->kLegionHandler.get() : nullptr; }

// For requests without fields: the body is an empty JSON object, not null. It is a local, so the
// pointer given to send is good only until this function returns.
void sendEmpty(int msgId, const char* name) {
    const Json body = Json::object();
    send(&body, msgId, name);
}

void LegionDonation_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // Without a held legion only the wealth changes: the record parts have nowhere to go.
    if (auto* h = legion(); h && h->hasLegion()) {
        h->updateLegionDetailData(kqRecord::at(data, "LegionInfo"));
        h->updateMyMemberInfo(kqRecord::at(data, "MyMemberInfo"));
        const Json& mine = kqRecord::at(data, "MyMemberInfo");
        // The player also stands in the member list, so the new contribution is copied there too,
        // or the list would keep the old one. The id is read as a number and rounded to the
        // integer that getMemberInfo takes. A player not found in the list is skipped.
        if (mine.is_object())
            if (Json* member = h->getMemberInfo(std::llround(kqRecord::number(mine, "PlayerId"))))
                (*member)["Contribution"] = kqRecord::at(mine, "Contribution");
    }
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    sendEvent(kqGameEvent::Event_LegionContributeAck);
    kqScreens::show(kqBubbleInfo{getStringTable(500034)});
}

// Here the whole answer is the state; the start and end answers carry it in a TreasureState part.
void LegionJumpTreasureState_Ack(const Json& msg) {
    if (auto* h = legion()) h->setLegionJumpTreasureState(retData(msg));
    onWndStack([](kqWndStack& stack) { kqWnd::showLegionLuckyCatWnd(stack); });
}

void LegionJumpTreasureStart_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* h = legion()) h->setLegionJumpTreasureState(kqRecord::at(data, "TreasureState"));
    // Collected into the award-get list, shown by the end answer's popup.
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    sendEvent(kqGameEvent::Event_LegionLuckCat);
}

void LegionJumpTreasureEnd_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* h = legion()) h->setLegionJumpTreasureState(kqRecord::at(data, "TreasureState"));
    kqAwardGet::showAwardGet(data);
    sendEvent(kqGameEvent::Event_LegionLuckCatEnd);
}

// The room data and the wealth are both in place before the two events go out. The first is shared
// with the end of a training, the second belongs to the start alone.
void LegionTrainingStart_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* h = legion()) h->updateHeroTrainData(kqRecord::at(data, "TrainRoomInfo"));
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    sendEvent(kqGameEvent::Event_LegionTrainChange);
    sendEvent(kqGameEvent::Event_LegionTrainStart);
}

void LegionTrainingEnd_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* h = legion()) h->updateHeroTrainData(kqRecord::at(data, "TrainRoomInfo"));
    // The end of a training brings a DataChange part, where the start brings Wealth.
    kqAwardGet::updateDataChangePlain(kqRecord::at(data, "DataChange"));
    sendEvent(kqGameEvent::Event_LegionTrainGet);
    sendEvent(kqGameEvent::Event_LegionTrainChange);
}

// Stores the party state and sends no event, so that callers can finish their own updates first.
void dinnerState(const Json& data) {
    if (auto* h = legion()) h->updateLegionDinnerState(kqRecord::at(data, "LegionDinnerState"));
}

void LegionDinnerState_Ack(const Json& msg) {
    dinnerState(retData(msg));
    sendEvent(kqGameEvent::Event_LegionDinner);
    onWndStack([](kqWndStack& stack) {
        kqBaseWnd* party = stack.getWnd(kqWnd::LegionParty);
        // The window may be up already, for it asks for the state itself when its count-down ends.
        // Then the event above is enough, and showing it again is skipped.
        if (!party || !party->isShow()) kqWnd::showLegionPartyWnd(stack);
    });
}

void LegionDinnerStart_Ack(const Json& msg) {
    const Json& data = retData(msg);
    dinnerState(data);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    sendEvent(kqGameEvent::Event_LegionDinner);
}

// For answers that change nothing but the party state: joining and the log.
void dinnerStateOnly(const Json& msg) {
    dinnerState(retData(msg));
    sendEvent(kqGameEvent::Event_LegionDinner);
}

// The party's stamina award. An answer without Wealth changes only the party state: there is
// no gain to read then, and nothing to show.
void dinnerAward(const Json& msg) {
    const Json& data = retData(msg);
    dinnerState(data);
    const Json& wealth = kqRecord::at(data, "Wealth");
    if (wealth.is_object()) {
        // The answer gives the new total, not the gain, so the gain is the total less what the
        // game data holds. It must be read before the wealth is collected below, which could
        // change the held amount. Without game data it counts as zero.
        const double held = g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "Junling") : 0;
        kqAwardGet::beginAwardGet();
        // Collecting must stand between begin and end. The gain is passed in whole stamina points,
        // not in the units of Junling.
        kqAwardGet::collectWealth(wealth, staminaPointsOf(kqRecord::number(wealth, "Junling") - held));
        kqAwardGet::endAwardGet(kqRecord::number(data, "CritRate"));
    }
    sendEvent(kqGameEvent::Event_LegionDinner);
}

// The wealth and the bless info are both stored before the event, so a listener never sees one
// without the other.
void LegionBlessBuy_Ack(const Json& msg) {
    const Json& data = retData(msg);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    kqNetMsgFamily::setGameData("LegionBlessInfo", kqRecord::at(data, "LegionBlessInfo"));
    sendEvent(kqGameEvent::Event_LegionBlessBuyAck);
}

void LegionDailyAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* h = legion()) h->updateMyMemberInfo(kqRecord::at(data, "MyMemberInfo"));
    kqAwardGet::showAwardGet(data);
    sendEvent(kqGameEvent::Event_LegionDailyAwardAck);
}

}  // namespace

// Turns Junling units into whole stamina points, dropping the remainder: a gain of 2.5 times
// ONE_JUNLING_TIME gives 2. Less than one point, a negative gain or NaN fails the comparison and
// gives 0, so the result is never below zero.
int staminaPointsOf(double gainedUnits) {
    return gainedUnits >= ONE_JUNLING_TIME ? static_cast<int>(std::floor(gainedUnits / ONE_JUNLING_TIME)) : 0;
}

void LegionDonation_Req(int donationType) {
    Json& body = msgTemplate("LegionDonationReq");
    body["DonationType"] = donationType;
    send(&body, MSG_ID::LegionDonation_Req, "LegionDonation_Req");
}

void LegionJumpTreasureState_Req() {
    send(&msgTemplate("LegionJumpTreasureStateReq"), MSG_ID::LegionJumpTreasureState_Req, "LegionJumpTreasureState_Req");
}

void LegionJumpTreasureStart_Req() {
    send(&msgTemplate("LegionJumpTreasureStartReq"), MSG_ID::LegionJumpTreasureStart_Req, "LegionJumpTreasureStart_Req");
}

void LegionJumpTreasureEnd_Req() {
    send(&msgTemplate("LegionJumpTreasureEndReq"), MSG_ID::LegionJumpTreasureEnd_Req, "LegionJumpTreasureEnd_Req");
}

void LegionTrainingStart_Req(int index, int templateId, int trainMode) {
    // The legion's ten rooms, its three modes.
    if (index < 1 || index > 10 || trainMode < 1 || trainMode > 3) {
        // A wrong room or mode, such as room 0 or mode 4, is logged and nothing is sent, so no
        // answer or event follows. The template id is not checked.
        echo("LegionTrainingStart_Req: no room " + std::to_string(index) + " or mode " + std::to_string(trainMode));
        return;
    }
    const Json body = {{"Index", index}, {"TemplateId", templateId}, {"TrainMode", trainMode}};
    send(&body, MSG_ID::LegionTrainingStart_Req, "LegionTrainingStart_Req");
}

void LegionTrainingEnd_Req(int index) {
    // nlohmann turns a list of pairs that start with a string into an object, so room 3 gives
    // {"Index": 3} and not a nested array. The index goes out as given, without the range check of
    // the start.
    const Json body = {{"Index", index}};
    send(&body, MSG_ID::LegionTrainingEnd_Req, "LegionTrainingEnd_Req");
}

void LegionDinnerState_Req() { sendEmpty(MSG_ID::LegionDinnerState_Req, "LegionDinnerState_Req"); }

void LegionDinnerStart_Req(int dinnerType) {
    const Json body = {{"DinnerType", dinnerType}};
    send(&body, MSG_ID::LegionDinnerStart_Req, "LegionDinnerStart_Req");
}

void LegionDinnerJoin_Req() { sendEmpty(MSG_ID::LegionDinnerJoin_Req, "LegionDinnerJoin_Req"); }
// Finishing early and collecting after the end are separate requests, but both answers go to
// dinnerAward.
void LegionDinnerJustGet_Req() { sendEmpty(MSG_ID::LegionDinnerJustGet_Req, "LegionDinnerJustGet_Req"); }
void LegionDinnerGetAward_Req() { sendEmpty(MSG_ID::LegionDinnerGetAward_Req, "LegionDinnerGetAward_Req"); }
void LegionDinnerLogInfo_Req() { sendEmpty(MSG_ID::LegionDinnerLogInfo_Req, "LegionDinnerLogInfo_Req"); }

void LegionBlessBuy_Req(int attrType) {
    const Json body = {{"AttrType", attrType}};
    send(&body, MSG_ID::LegionBlessBuy_Req, "LegionBlessBuy_Req");
}

void LegionDailyAward_Req() { sendEmpty(MSG_ID::LegionDailyAward_Req, "LegionDailyAward_Req"); }

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::LegionDonation_Ack, LegionDonation_Ack);
    net.registerAck(MSG_ID::LegionJumpTreasureState_Ack, LegionJumpTreasureState_Ack);
    net.registerAck(MSG_ID::LegionJumpTreasureStart_Ack, LegionJumpTreasureStart_Ack);
    net.registerAck(MSG_ID::LegionJumpTreasureEnd_Ack, LegionJumpTreasureEnd_Ack);
    net.registerAck(MSG_ID::LegionTrainingStart_Ack, LegionTrainingStart_Ack);
    net.registerAck(MSG_ID::LegionTrainingEnd_Ack, LegionTrainingEnd_Ack);
    net.registerAck(MSG_ID::LegionDinnerState_Ack, LegionDinnerState_Ack);
    net.registerAck(MSG_ID::LegionDinnerStart_Ack, LegionDinnerStart_Ack);
    net.registerAck(MSG_ID::LegionDinnerJoin_Ack, dinnerStateOnly);
    // Both answers may carry Wealth, so both need the award path; with dinnerStateOnly the stamina
    // gained would be neither booked nor shown.
    net.registerAck(MSG_ID::LegionDinnerJustGet_Ack, dinnerAward);
    net.registerAck(MSG_ID::LegionDinnerGetAward_Ack, dinnerAward);
    net.registerAck(MSG_ID::LegionDinnerLogInfo_Ack, dinnerStateOnly);
    net.registerAck(MSG_ID::LegionBlessBuy_Ack, LegionBlessBuy_Ack);
    net.registerAck(MSG_ID::LegionDailyAward_Ack, LegionDailyAward_Ack);
}

}  // namespace kqNetMsgLegionActivity
