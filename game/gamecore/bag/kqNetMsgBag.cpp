/*
 * Sends the bag's sell, use and fragment-compose requests and applies their answers. Each answer
 * updates the player's data and award list first and sends its event last, so listeners find the
 * new state. A use request also leaves a stamina figure in s_staminaPoints, which the matching
 * answer takes back. Answers reach this code only after registerHandlers has run.
 */
#include <cmath>
#include "game/gamecore/bag/kqNetMsgBag.hpp"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/net/kqRequestMemo.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"

using kqRecord::Json;

namespace kqNetMsgBag {

using kqNetMsgFamily::record;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

// The stamina points one use request's items give (0 for an item that is no stamina item),
// per request in flight.
kqRequestMemo<int> s_staminaPoints;

// The array and size tests come first, so indexing stays in range. A count below 1 is refused:
// [12, 300, 0] fails, [12, 300, 1] passes.
bool saleEntry(const Json& entry) {
    return entry.is_array() && entry.size() == 3 && kqNetMsgFamily::isWholeNumber(entry[0]) && kqNetMsgFamily::isWholeNumber(entry[1]) &&
           kqNetMsgFamily::isWholeNumber(entry[2]) && entry[2].get<double>() >= 1;
}

// Yields 0 when the table, the record or its number is absent, or the sub class differs. The cast
// drops any fraction.
int staminaPointsOf(int templateId) {
    if (!kqTables::find<kqItemTable>()) return 0;
    const rvItemRecord* item = kqTables::get<kqItemTable>().getRecord(templateId);
    if (!item || item->subClass.value_or(0) != EResType::EResType_Junling) return 0;
    return static_cast<int>(item->containsNumber().value_or(0));
}

void SaleItem_Ack(const Json& msg) {
    echoInfo("SaleItem_Ack");
    const Json& data = retData(msg);
    // Applied ahead of beginAwardGet, so between begin and end only the Wealth part is collected.
    kqAwardGet::updateDataChangePlain(kqRecord::at(data, "DataChange"));
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    kqAwardGet::endAwardGet();
    sendEvent(kqGameEvent::Event_SaleItem_Ack);
}

void UseBagItem_Ack(const Json& msg) {
    echoInfo("UseBagItem_Ack");
    const Json& data = retData(msg);
    // Taken before BaseInfo is checked, so an answer without that record still uses up its
    // remembered figure and leaves none behind for a later answer.
    const int stamina = s_staminaPoints.take().value_or(0);
    const Json* baseInfo = record(data, "BaseInfo", "UseBagItem_Ack");
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectDataChange(kqRecord::at(data, "DataChange"));
    if (baseInfo) kqAwardGet::collectWealth(kqRecord::at(*baseInfo, "Wealth"), stamina);
    kqAwardGet::endAwardGet();
    if (g_Self) {
        if (baseInfo) g_Self->updateBaseInfo(*baseInfo);
        if (const Json* vip = record(data, "VipBaseInfo", "UseBagItem_Ack")) g_Self->updateBaseVipInfo(*vip);
    }
    sendEvent(kqGameEvent::Event_ItemUse_Ack);
}

void EquipFragCompose_Ack(const Json& msg) {
    echoInfo("EquipFragCompose_Ack");
    const Json& data = retData(msg);
    kqAwardGet::beginAwardGet();
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    kqAwardGet::collectDataChange(kqRecord::at(data, "DataChange"));
    kqAwardGet::endAwardGet();
    // When takeComposeReq reports true, two events go out, the god-equipment one first; the
    // general one is sent in either case.
    if (g_Self && g_Self->kGodEquipHandler && g_Self->kGodEquipHandler->takeComposeReq()) {
        sendEvent(kqGameEvent::Event_GodEquipFragCompose_Ack);
    }
    sendEvent(kqGameEvent::Event_EquipFragCompose_Ack);
}

}  // namespace

void SaleItem_Req(const Json& saleList) {
    std::vector<Json> entries;
    // A malformed entry is logged and dropped while the rest of the sale still goes out.
    kqRecord::forEach(saleList, [&](const Json& entry) {
        // Sent as whole numbers, as the server reads them, whatever form the bag's record holds.
        if (saleEntry(entry))
            entries.push_back(Json::array({std::llround(entry[0].get<double>()), std::llround(entry[1].get<double>()),
                                           std::llround(entry[2].get<double>())}));
        else
            echoInfo("SaleItem_Req: left out a sale entry that is not [item id, template id, count]: " + entry.dump());
    });
    if (entries.empty()) {
        echoInfo("SaleItem_Req: nothing to sell; nothing sent");
        return;
    }
    // Orders by item id, highest first: ids 5, 9, 7 go out as 9, 7, 5. Entries sharing an id keep
    // the caller's order, and the caller's own list is not reordered.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Json& a, const Json& b) { return a[0].get<double>() > b[0].get<double>(); });
    Json& body = msgTemplate("SaleItemReq");
    body["SaleItemListInfo"] = Json(entries);
    send(&body, MSG_ID::SaleItem_Req, "SaleItem_Req");
}

void UseBagItem_Req(long long itemId, int templateId, int count) {
    Json& body = msgTemplate("UseBagItemReq");
    body["ItemId"] = itemId;
    body["TemplateId"] = templateId;
    body["Count"] = count;
    send(&body, MSG_ID::UseBagItem_Req, "UseBagItem_Req");
    // Ordinary items are remembered too, with 0, so that every use request has a figure for its
    // answer to take.
    if (g_NetMsgHandler) s_staminaPoints.remember(staminaPointsOf(templateId));
}

// Nothing is remembered here; whether the compose concerned god equipment is asked of
// kGodEquipHandler when the answer arrives.
void EquipFragCompose_Req(int templateId) {
    Json& body = msgTemplate("EquipFragComposeReq");
    body["TemplateId"] = templateId;
    send(&body, MSG_ID::EquipFragCompose_Req, "EquipFragCompose_Req");
}

// The answer functions have internal linkage, so this is how the network handler gets to them.
void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::SaleItem_Ack, SaleItem_Ack);
    net.registerAck(MSG_ID::UseBagItem_Ack, UseBagItem_Ack);
    net.registerAck(MSG_ID::EquipFragCompose_Ack, EquipFragCompose_Ack);
}

}  // namespace kqNetMsgBag
