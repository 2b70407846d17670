/*
 * Sends the building requests and merges their answers into BuildingInfo of the game data. The
 * handlers run once registerHandlers has bound them to their message ids. Those that carry
 * buildings replace the whole list, renew the completion notices and send their events last, so a
 * listener already reads the new state. The upgrade request is tested against the same list before
 * it goes out, and the finish and sync answers share takeBuildings, which also raises the tip.
 */
#include "game/gamecore/city/kqNetMsgBuilding.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"

using kqRecord::Json;

int g_LastUpgradeReqBuildingType = 0;

namespace kqNetMsgBuilding {

using kqNetMsgFamily::record;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

const Json& heldBuildings() {
    // A static null value, so that the returned reference stays valid when there is no game data.
    static const Json none;
    return g_GameData ? kqRecord::at(*g_GameData, "BuildingInfo") : none;
}

// The device's building-completion notices follow every new building list.
void rescheduleBuildingNotices() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refresBuildingLevelNoticeData();
}

// Replaces the building list with the answer's; false (nothing changed) when it has none.
bool takeBuildings(const Json& data, const char* answer) {
    const Json* info = record(data, "BuildingInfo", answer);
    if (!info || !g_GameData) return false;
    // The tip must be judged before the list is replaced: heldBuildings looks into g_GameData, so
    // afterwards the old and the new list would be equal and no level could show as risen.
    if (g_Self && g_Self->kBuildingHandler) g_Self->kBuildingHandler->popupTipEvent(heldBuildings(), *info);
    // Indexing by a string key throws in nlohmann::json on an array, a string or a number, so
    // anything but an object is replaced first.
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    (*g_GameData)["BuildingInfo"] = *info;
    rescheduleBuildingNotices();
    return true;
}

void UpgradeBuilding_Ack(const Json& msg) {
    echoInfo("UpgradeBuilding_Ack");
    const Json& data = retData(msg);
    // A start raises no level: no tip, only the new count-downs.
    if (const Json* info = record(data, "BuildingInfo", "UpgradeBuilding_Ack"); info && g_GameData) {
        if (!g_GameData->is_object()) *g_GameData = Json::object();
        (*g_GameData)["BuildingInfo"] = *info;
        rescheduleBuildingNotices();
    }
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    sendEvent(kqGameEvent::Event_UpgradeBuildingAck);
    sendEvent(kqGameEvent::Event_BuildingLevelUpAnim);
}

void UpgradeBuildingComplete_Ack(const Json& msg) {
    echoInfo("UpgradeBuildingComplete_Ack");
    const Json& data = retData(msg);
    // The result is not needed: wealth, resources and the event are handled even when the answer
    // has no list.
    takeBuildings(data, "UpgradeBuildingComplete_Ack");
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    if (const Json* res = record(data, "BaseResInfo", "UpgradeBuildingComplete_Ack"))
        if (g_Self) g_Self->updateBaseResInfo(*res);
    sendEvent(kqGameEvent::Event_BuildingLevelUp);
}

void BuildingInfoSyn_Ack(const Json& msg) {
    echoInfo("BuildingInfoSyn_Ack");
    const Json& data = retData(msg);
    takeBuildings(data, "BuildingInfoSyn_Ack");
    if (const Json* res = record(data, "BaseResInfo", "BuildingInfoSyn_Ack"))
        if (g_Self) g_Self->updateBaseResInfo(*res);
    sendEvent(kqGameEvent::Event_BuildingUpdate);
    sendEvent(kqGameEvent::Event_BuildingLevelUp);
}

void WealthIncome_Ack(const Json& msg) {
    echoInfo("WealthIncome_Ack");
    // The collected wealth goes through the award bracket of begin, collect and end, not through
    // updateWealthPlain as in the upgrade answers.
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(retData(msg), "Wealth"));
    kqAwardGet::endAwardGet();
    sendEvent(kqGameEvent::Event_WealthIncome_Ack);
}

}  // namespace

void UpgradeBuilding_Req(int buildingId) {
    // An unlisted building counts as level 0. At player level 10 a building of level 9 passes, and
    // one of level 10 gets the bubble.
    const double level = kqBuildingHandler::levelIn(heldBuildings(), buildingId).value_or(0);
    if (!g_Self || level >= g_Self->getLevel()) {
        kqScreens::show(kqBubbleInfo{getStringTable(kStrBuildingAtLordLevel)});
        return;
    }
    // body is a reference, so the id is written into the template itself and stays there until the
    // next request overwrites it.
    Json& body = msgTemplate("UpgradeBuildingReq");
    body["BuildingId"] = buildingId;
    send(&body, MSG_ID::UpgradeBuilding_Req, "UpgradeBuilding_Req");
    g_LastUpgradeReqBuildingType = buildingId;
}

void UpgradeBuildingComplete_Req(int buildingId) {
    Json& body = msgTemplate("UpgradeBuildingCompleteReq");
    body["BuildingId"] = buildingId;
    send(&body, MSG_ID::UpgradeBuildingComplete_Req, "UpgradeBuildingComplete_Req");
}

void BuildingInfoSyn_Req() { send(nullptr, MSG_ID::BuildingInfoSyn_Req, "BuildingInfoSyn_Req"); }

void WealthIncome_Req(int moneyType) {
    Json& body = msgTemplate("WealthIncomeReq");
    body["MoneyType"] = moneyType;
    send(&body, MSG_ID::WealthIncome_Req, "WealthIncome_Req");
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::UpgradeBuilding_Ack, UpgradeBuilding_Ack);
    net.registerAck(MSG_ID::UpgradeBuildingComplete_Ack, UpgradeBuildingComplete_Ack);
    net.registerAck(MSG_ID::BuildingInfoSyn_Ack, BuildingInfoSyn_Ack);
    net.registerAck(MSG_ID::WealthIncome_Ack, WealthIncome_Ack);
}

}  // namespace kqNetMsgBuilding
