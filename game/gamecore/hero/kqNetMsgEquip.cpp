/*
 * Sends the player's equipment and gem requests and applies the server's answers to them. Each
 * request names its piece by a slot, or by the hero's template when all of a hero's pieces are
 * meant, and goes out through send under its message id. Answers arrive through the functions that
 * registerHandlers hands to the net handler: they take the return data, merge it into the player's
 * data, then play feedback, open screens or send events. Nothing is kept here between a request
 * and its answer, so an answer works only from its own message and the global player object.
 */
#include "game/gamecore/hero/kqNetMsgEquip.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqEffectUIHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "protocol/ERequestTypes.hpp"

using kqRecord::Json;

// The presence of the template decides the bag, not its value: of(2007, 55) gives the hero's
// equipment with BagParam 2007, while of(nullopt, 55) gives the normal bag with BagParam -1.
kqItemSlot kqItemSlot::of(std::optional<int> heroTemplateId, long long itemId) {
    if (heroTemplateId) return {EBagType::EBagType_HeroEquip, *heroTemplateId, itemId};
    return {EBagType::EBagType_NormalBag, -1, itemId};
}

// A place without an item is written as ItemId -1, so freePlace(nullopt) carries -1 in both
// BagParam and ItemId.
kqItemSlot kqItemSlot::freePlace(std::optional<int> heroTemplateId) { return of(heroTemplateId, -1); }

// Starts from the message template, so a field it has beyond these three goes out with its
// template value. The result is a separate object, which lets one request hold two slots.
Json kqItemSlot::toJson() const {
    Json slot = freshMsgTemplate("ItemSlot");
    slot["BagType"] = bagType;
    slot["BagParam"] = bagParam;
    slot["ItemId"] = itemId;
    return slot;
}

namespace kqNetMsgEquip {

using kqNetMsgFamily::record;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

// Without a player or effect handler the effect is skipped and the rest of the answer still runs.
// An empty crit is passed on as empty, not as 0.
void effect(int effectId, std::optional<double> crit = std::nullopt) {
    if (g_Self && g_Self->kEffectUIHandler) g_Self->kEffectUIHandler->playUIEffect(effectId, crit);
}

void sound(const char* name) {
    if (g_Audio) g_Audio->playSound(name);
}

void refreshHero() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshHero();
}

void refreshBag() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshBag();
}

// Both helpers expect the return data, not the whole message.
void wealth(const Json& data) { kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth")); }
void changes(const Json& data) { kqAwardGet::updateDataChangePlain(kqRecord::at(data, "DataChange")); }

void SwapEquip_Ack(const Json& msg) {
    echoInfo("SwapEquip_Ack");
    const Json& data = retData(msg);
    changes(data);
    // The full hero record comes after the data change, so it has the last word on that hero:
    // setHeroData replaces the held record or appends it. Without a record this step is skipped,
    // but the event below still goes out.
    if (const Json* hero = record(data, "HeroData", "SwapEquip_Ack"))
        if (g_Self && g_Self->kHeroHandler) g_Self->kHeroHandler->setHeroData(*hero);
    sendEvent(kqGameEvent::Event_SwapEquip_Ack);
}

void UpgradeEquip_Ack(const Json& msg) {
    echoInfo("UpgradeEquip_Ack");
    const Json& data = retData(msg);
    wealth(data);
    changes(data);
    // The refreshes follow both merges, so whatever they trigger reads the upgraded piece and the
    // new wealth.
    refreshHero();
    refreshBag();
    // Crit is optional in the answer: a number such as 2 reaches the effect as 2.0, anything else
    // plays it without a crit value.
    const Json& crit = kqRecord::at(data, "Crit");
    effect(UI_EFFECT_EQUIP_UPGRADE_SUC, crit.is_number() ? std::optional<double>(crit.get<double>()) : std::nullopt);
    sound(AudioDefine::UI_EQUIP_UPGRADE);
    kqScreens::show(kqShowFightPower{});
    sendEvent(kqGameEvent::Event_EequipUpgrade);
    sendEvent(kqGameEvent::Event_Gem_Notify);
}

// Reads no Crit and sends no event itself, unlike the upgrade of a single piece.
void UpgradeHeroAllEquip_Ack(const Json& msg) {
    echoInfo("UpgradeHeroAllEquip_Ack");
    const Json& data = retData(msg);
    wealth(data);
    changes(data);
    refreshHero();
    refreshBag();
    effect(UI_EFFECT_EQUIP_UPGRADE_SUC);
    sound(AudioDefine::UI_EQUIP_UPGRADE);
    kqScreens::show(kqShowFightPower{});
}

void EquipOpenHole_Ack(const Json& msg) {
    echoInfo("EquipOpenHole_Ack");
    refreshBag();
    changes(retData(msg));
    effect(UI_EFFECT_EQUIP_OPEN_HOLE_SUC);
    sound(AudioDefine::UI_EQUIP_OPEN_HOLE);
    sendEvent(kqGameEvent::Event_Gem_Notify);
}

void EquipGemInsert_Ack(const Json& msg) {
    echoInfo("EquipGemInsert_Ack");
    changes(retData(msg));
    // Sent after the merge, so its listeners already find the changed data.
    sendEvent(kqGameEvent::Event_GemInsert_Ack);
    refreshBag();
    effect(UI_EFFECT_EQUIP_GEM_INSERT_SUC);
    sound(AudioDefine::UI_EQUIP_GEM_INSERT);
    kqScreens::show(kqShowFightPower{});
    sendEvent(kqGameEvent::Event_Gem_Notify);
}

void EquipGemChange_Ack(const Json& msg) {
    echoInfo("EquipGemChange_Ack");
    const Json& data = retData(msg);
    wealth(data);
    changes(data);
    sound(AudioDefine::UI_EQUIP_OPEN_ATTR);
    kqScreens::show(kqBubbleInfo{getStringTable(kStrGemChanged)});
}

void EquipGemRemove_Ack(const Json& msg) {
    echoInfo("EquipGemRemove_Ack");
    const Json& data = retData(msg);
    wealth(data);
    changes(data);
    sound(AudioDefine::UI_EQUIP_GEM_REMOVE);
    refreshBag();
    kqScreens::show(kqBubbleInfo{getStringTable(kStrGemRemoved)});
    sendEvent(kqGameEvent::Event_Gem_Notify);
}

void EquipGemHoleRefresh_Ack(const Json& msg) {
    echoInfo("EquipGemHoleRefresh_Ack");
    const Json& data = retData(msg);
    wealth(data);
    changes(data);
    sound(AudioDefine::UI_EQUIP_OPEN_ATTR);
    refreshBag();
    sendEvent(kqGameEvent::Event_Gem_Notify);
}

// A body naming one piece and, for the hole and gem requests, a hole and a gem.
Json slotBody(const kqItemSlot& equipSlot) {
    // Returned by value, so the hole and gem fields a request adds never reach another request's
    // body.
    Json body = Json::object();
    body["EquipSlot"] = equipSlot.toJson();
    return body;
}

}  // namespace

void SwapEquip_Req(const kqItemSlot& srcSlot, const kqItemSlot& dstSlot) {
    // A reference to the template, not a copy, so both slots are written on every call instead of
    // relying on what it holds.
    Json& body = msgTemplate("SwapEquipReq");
    body["SrcSlot"] = srcSlot.toJson();
    body["DstSlot"] = dstSlot.toJson();
    send(&body, MSG_ID::SwapEquip_Req, "SwapEquip_Req");
}

void UpgradeEquip_Req(const kqItemSlot& equipSlot, int optType) {
    Json& body = msgTemplate("UpgradeEquipReq");
    body["EquipSlot"] = equipSlot.toJson();
    body["OptType"] = optType;
    send(&body, MSG_ID::UpgradeEquip_Req, "UpgradeEquip_Req");
}

void UpgradeHeroAllEquip_Req(int heroTemplateId) {
    Json body = Json::object();
    body["TemplateId"] = heroTemplateId;
    send(&body, MSG_ID::UpgradeHeroAllEquip_Req, "UpgradeHeroAllEquip_Req");
}

void EquipOpenHole_Req(const kqItemSlot& equipSlot, int holeIndex) {
    Json body = slotBody(equipSlot);
    body["HoleIndex"] = holeIndex;
    send(&body, MSG_ID::EquipOpenHole_Req, "EquipOpenHole_Req");
}

// GemSlot is the bare item id, while EquipSlot is a slot object: gem 901 for hole 2 gives GemSlot
// 901 and HoleIndex 2.
void EquipGemInsert_Req(const kqItemSlot& equipSlot, long long gemItemId, int holeIndex) {
    Json body = slotBody(equipSlot);
    body["GemSlot"] = gemItemId;
    body["HoleIndex"] = holeIndex;
    send(&body, MSG_ID::EquipGemInsert_Req, "EquipGemInsert_Req");
}

// The body has the same shape as for an insert; only the message id tells the two apart.
void EquipGemChange_Req(const kqItemSlot& equipSlot, long long gemItemId, int holeIndex) {
    Json body = slotBody(equipSlot);
    body["GemSlot"] = gemItemId;
    body["HoleIndex"] = holeIndex;
    send(&body, MSG_ID::EquipGemChange_Req, "EquipGemChange_Req");
}

// No gem is named: the piece and the hole index identify it.
void EquipGemRemove_Req(const kqItemSlot& equipSlot, int holeIndex) {
    Json body = slotBody(equipSlot);
    body["HoleIndex"] = holeIndex;
    send(&body, MSG_ID::EquipGemRemove_Req, "EquipGemRemove_Req");
}

void EquipGemHoleRefresh_Req(const kqItemSlot& equipSlot) {
    Json body = slotBody(equipSlot);
    send(&body, MSG_ID::EquipGemHoleRefresh_Req, "EquipGemHoleRefresh_Req");
}

// The answer functions are local to this source, so this is how they become reachable. A new
// answer needs its own line here.
void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::SwapEquip_Ack, SwapEquip_Ack);
    net.registerAck(MSG_ID::UpgradeEquip_Ack, UpgradeEquip_Ack);
    net.registerAck(MSG_ID::UpgradeHeroAllEquip_Ack, UpgradeHeroAllEquip_Ack);
    net.registerAck(MSG_ID::EquipOpenHole_Ack, EquipOpenHole_Ack);
    net.registerAck(MSG_ID::EquipGemInsert_Ack, EquipGemInsert_Ack);
    net.registerAck(MSG_ID::EquipGemChange_Ack, EquipGemChange_Ack);
    net.registerAck(MSG_ID::EquipGemRemove_Ack, EquipGemRemove_Ack);
    net.registerAck(MSG_ID::EquipGemHoleRefresh_Ack, EquipGemHoleRefresh_Ack);
}

}  // namespace kqNetMsgEquip
