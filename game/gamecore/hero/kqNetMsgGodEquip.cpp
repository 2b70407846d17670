/*
 * Sends the requests of the decomposition window and of god equipment, and applies their answers.
 * A decomposition selection is first turned into rows, while levelling and part fitting pass on
 * the caller's record. Each answer updates the shared player state (bag, currencies, god-equipment
 * handler) and then raises an event for the windows. A missing GodEquipInfo skips only the steps
 * that need it: the other changes are still applied and the event still goes out.
 */
#include "game/gamecore/hero/kqNetMsgGodEquip.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"

using kqRecord::Json;

namespace kqNetMsgGodEquip {

using kqNetMsgFamily::record;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

// Null before the player's role exists or while it has no such handler, so callers test it on each
// use.
kqGodEquipHandler* godEquips() { return g_Self ? g_Self->kGodEquipHandler.get() : nullptr; }

// The row of one selected entry, or null when the entry does not give its numbers.
Json decomposeRow(const Json& entry) {
    const Json& equip = kqRecord::at(entry, "equip");
    const Json& templateId = kqRecord::at(equip, "TemplateId");
    const Json& count = kqRecord::at(entry, "count");
    // Anything but a boolean true, a missing flag included, makes the entry a whole piece, which
    // then needs an ItemId below.
    const bool isFrag = kqRecord::at(entry, "isFrag").is_boolean() && kqRecord::at(entry, "isFrag").get<bool>();
    const Json& itemId = kqRecord::at(equip, "ItemId");
    // The type tests come before the count is read, since reading a number out of another json
    // type throws. The null returned becomes a JSON null, which EquipDecompose_Req tests for.
    if (!kqNetMsgFamily::isWholeNumber(templateId) || !kqNetMsgFamily::isWholeNumber(count) || count.get<double>() < 1) return nullptr;
    if (!isFrag && !kqNetMsgFamily::isWholeNumber(itemId)) return nullptr;
    // A fragment of template 501 with count 3 gives [EAwardType_ItemFrag, -1, 501, 3]; a piece
    // with ItemId 9001 and count 1 gives [EAwardType_Item, 9001, 501, 1].
    return Json::array({isFrag ? EAwardType_ItemFrag : EAwardType_Item, isFrag ? Json(-1) : itemId, templateId, count});
}

void EquipDecompose_Ack(const Json& msg) {
    echoInfo("EquipDecompose_Ack");
    const Json& data = retData(msg);
    if (g_Self && g_Self->kBagHandler) g_Self->kBagHandler->holdEquipDecomposeAnswer(data);
    // The pieces given up are not gains: only the currencies are collected, and the window
    // closes the bracket after its animation.
    kqAwardGet::updateDataChangePlain(kqRecord::at(data, "DataChange"));
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    sendEvent(kqGameEvent::Event_EquipDecomposeSuccess);
}

void UpGodEquipLevel_Ack(const Json& msg) {
    echoInfo("UpGodEquipLevel_Ack");
    const Json& data = retData(msg);
    kqAwardGet::updateDataChangePlain(kqRecord::at(data, "DataChange"));
    const Json* info = record(data, "GodEquipInfo", "UpGodEquipLevel_Ack");
    if (info)
        if (auto* g = godEquips()) g->updateGodEquipInfo(*info);
    // The item and count shown are those the bag handler holds, not values of this answer, so this
    // window opens even when GodEquipInfo is missing.
    if (g_Self && g_Self->kBagHandler)
        kqScreens::show(kqShowUseItemResult{E_EATITEM_TYPE::E_SHENBINGSHI, g_Self->kBagHandler->useItemId(),
                                 g_Self->kBagHandler->useItemCount(), 0.8});
    if (info) kqScreens::show(kqGodEquipLevelupAck{*info});
    sendEvent(kqGameEvent::Event_GodEquip_refresh);
}

void UpGodEquipQuality_Ack(const Json& msg) {
    echoInfo("UpGodEquipQuality_Ack");
    const Json& data = retData(msg);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    const Json* info = record(data, "GodEquipInfo", "UpGodEquipQuality_Ack");
    if (auto* g = godEquips()) {
        if (info) g->updateGodEquipInfo(*info);
        // Outside the record test, so it runs after the wealth change even when no record came.
        g->updateNotify();
    }
    sendEvent(kqGameEvent::Event_GodEquip_refresh);
    if (info) kqScreens::show(kqShowGodequipUpgrade{*info});
}

void AddGodEquipParts_Ack(const Json& msg) {
    echoInfo("AddGodEquipParts_Ack");
    const Json& data = retData(msg);
    // The handler and the bag are both brought up to date before Event_GodEquip_PartListChanged,
    // so a list rebuilt on that event reads the new state.
    if (const Json* info = record(data, "GodEquipInfo", "AddGodEquipParts_Ack"))
        if (auto* g = godEquips()) g->updateGodEquipInfo(*info);
    kqAwardGet::updateDataChangePlain(kqRecord::at(data, "DataChange"));
    sendEvent(kqGameEvent::Event_GodEquip_PartListChanged);
}

}  // namespace

void EquipDecompose_Req(const Json& selection) {
    Json body = Json::object();
    body["EquipList"] = Json::array();
    kqRecord::forEach(selection, [&](const Json& entry) {
        Json row = decomposeRow(entry);
        if (row.is_null())
            echoInfo("EquipDecompose_Req: left out a selection entry without its numbers: " + entry.dump());
        else
            body["EquipList"].push_back(std::move(row));
    });
    // Reached by an empty selection and by one whose entries were all left out; a selection with
    // one good entry of three still sends that one row.
    if (body["EquipList"].empty()) {
        echoInfo("EquipDecompose_Req: nothing to decompose; nothing sent");
        return;
    }
    send(&body, MSG_ID::EquipDecompose_Req, "EquipDecompose_Req");
}

void UpGodEquipLevel_Req(const Json& body) { send(&body, MSG_ID::UpGodEquipLevel_Req, "UpGodEquipLevel_Req"); }

void UpGodEquipQuality_Req(int templateId) {
    Json body = Json::object();
    body["TemplateId"] = templateId;
    send(&body, MSG_ID::UpGodEquipQuality_Req, "UpGodEquipQuality_Req");
}

void AddGodEquipParts_Req(const Json& body) { send(&body, MSG_ID::AddGodEquipParts_Req, "AddGodEquipParts_Req"); }

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::EquipDecompose_Ack, EquipDecompose_Ack);
    net.registerAck(MSG_ID::UpGodEquipLevel_Ack, UpGodEquipLevel_Ack);
    net.registerAck(MSG_ID::UpGodEquipQuality_Ack, UpGodEquipQuality_Ack);
    net.registerAck(MSG_ID::AddGodEquipParts_Ack, AddGodEquipParts_Ack);
}

}  // namespace kqNetMsgGodEquip
