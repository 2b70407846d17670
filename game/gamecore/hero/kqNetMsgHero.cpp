/*
 * Builds the hero requests and applies their answers to the hero handler, the bag and currencies,
 * and the game data. The answer functions store what came before they raise events, so that
 * windows refreshing on them find the new values. Some requests leave state for their answer or
 * for a later call: the reset type waits in a memo, the skill level and the new hero's id in the
 * hero handler, and the swap's source hero in its message template.
 */
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/net/kqRequestMemo.hpp"
#include "game/gamecore/bag/kqBagScreens.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEffectUIHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"

using kqRecord::Json;

namespace kqNetMsgHero {

using kqNetMsgFamily::record;
using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

// The player's eight training rooms, the three training modes.
constexpr int kHeroTrainRooms = 8, kTrainModes = 3;

// The reset type of each reset request in flight.
kqRequestMemo<int> s_resetTypes;

kqHeroHandler* heroes() { return g_Self ? g_Self->kHeroHandler.get() : nullptr; }

void playEffect(int effectId) {
    if (g_Self && g_Self->kEffectUIHandler) g_Self->kEffectUIHandler->playUIEffect(effectId);
}

// The reset cool-down of the common settings (heroReset.needHour), in seconds.
std::optional<double> resetCoolDown() {
    // No value when the settings are not loaded or needHour is not a number; HeroReset_Ack then
    // leaves the remaining time as it is. A needHour of 2 gives 7200.
    if (!kqTables::json<kqCommonCfg>()) return std::nullopt;
    const Json& hours = kqRecord::at(*kqTables::json<kqCommonCfg>(), {"heroReset", "needHour"});
    if (!hours.is_number()) return std::nullopt;
    return hours.get<double>() * 3600;
}

void GetHeroData_Ack(const Json& msg) {
    echoInfo("GetHeroData_Ack");
    const Json& data = retData(msg);
    // Here the answer itself is the hero record, not a HeroData member of it, so its own shape is
    // tested before it is stored.
    if (!data.is_object()) {
        echoInfo("GetHeroData_Ack: the answer holds no hero record");
        return;
    }
    if (auto* h = heroes()) h->setHeroData(data);
}

void RefreshHeroAttr_Ack(const Json& msg) {
    echoInfo("RefreshHeroAttr_Ack");
    const Json& data = retData(msg);
    const Json* hero = record(data, "HeroData", "RefreshHeroAttr_Ack");
    // The wealth is applied even when no hero record came, but the result window needs the record
    // and opens only with one.
    if (hero)
        if (auto* h = heroes()) h->setHeroData(*hero);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    if (hero) kqScreens::show(kqShowHeroDeatilXilianResult{*hero});
}

void ReplaceHeroAttr_Ack(const Json& msg) {
    echoInfo("ReplaceHeroAttr_Ack");
    // The event below goes out even without a record, so the result window is not left waiting.
    // For a kept attribute set the request raises the same event itself, on sending.
    if (const Json* hero = record(retData(msg), "HeroData", "ReplaceHeroAttr_Ack"))
        if (auto* h = heroes()) h->setHeroData(*hero);
    sendEvent(kqGameEvent::Event_HeroXilianResult);
}

void KeepHeroOldAttr_Ack(const Json& msg) {
    echoInfo("KeepHeroOldAttr_Ack");
    if (const Json* hero = record(retData(msg), "HeroData", "KeepHeroOldAttr_Ack"))
        if (auto* h = heroes()) h->setHeroData(*hero);
}

void UpgradeSkill_Ack(const Json& msg) {
    echoInfo("UpgradeSkill_Ack");
    kqAwardGet::updateDataChangePlain(kqRecord::at(retData(msg), "DataChange"));
    if (auto* h = heroes()) {
        // The skill window sets this level before the request: 1 plays the rise effect, 0 the
        // activation effect, and -1 none.
        const int level = h->getOpSkillLevel();
        if (level > 0)
            playEffect(UI_EFFECT_LEVEL_UP_SUC);
        else if (level == 0)
            playEffect(UI_EFFECT_ACTIVE_SUC);
        // Back to -1, so that an answer with no level set for it plays no effect.
        h->setOpSkillLevel(-1);
    }
    sendEvent(kqGameEvent::Event_HeroAddSkillLevelUp);
}

void EatExp_Ack(const Json& msg) {
    echoInfo("EatExp_Ack");
    kqAwardGet::updateDataChangePlain(kqRecord::at(retData(msg), "DataChange"));
    sendEvent(kqGameEvent::Event_HeroAddExp);
    sendEvent(kqGameEvent::Event_ItemUse_Ack);
}

void UpgradeHeroStar_Ack(const Json& msg) {
    echoInfo("UpgradeHeroStar_Ack");
    const Json& data = retData(msg);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    kqAwardGet::updateDataChangePlain(kqRecord::at(data, "DataChange"));
    sendEvent(kqGameEvent::Event_Update_NewHero);
    if (auto* h = heroes()) {
        // A new hero id other than 0 marks a compose, which raises no star event. Clearing it
        // afterwards makes the next answer count as a star rise unless an id is set again.
        if (h->getNewHeroTemplateId() == 0) sendEvent(kqGameEvent::Event_HeroStarUp);
        h->setNewHeroTemplateId(0);
    }
}

void HeroExchangeSoal_Ack(const Json& msg) {
    echoInfo("HeroExchangeSoal_Ack");
    const Json& data = retData(msg);
    // Applied before the bracket opens and without collecting, so that the heroes and fragments
    // given up do not appear among the gains; only the wealth is gathered.
    kqAwardGet::updateDataChangePlain(kqRecord::at(data, "DataChange"));
    // Left open: the decomposition window closes it when its effect ends.
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    sendEvent(kqGameEvent::Event_HeroDecompose_Ack);
}

void HeroReset_Ack(const Json& msg) {
    echoInfo("HeroReset_Ack");
    const Json& data = retData(msg);
    // Without a remembered type this is -1, which never matches type 0 below, so the cool-down
    // stays as it is.
    const int resetType = s_resetTypes.take().value_or(-1);
    // The gains of this answer alone: the rebirth window shows them later, and no earlier
    // answer's entries may mix in.
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    kqAwardGet::collectDataChange(kqRecord::at(data, "DataChange"));
    // Only type 0 starts the cool-down. The game data must be an object because indexing a list or
    // a number by name throws; a missing CommonInfo is created by the index.
    if (resetType == 0 && g_GameData && g_GameData->is_object())
        if (std::optional<double> coolDown = resetCoolDown())
            kqRecord::setNumber((*g_GameData)["CommonInfo"], "HeroResetLeftTm", *coolDown);
    sendEvent(kqGameEvent::Event_HeroReset_Ack);
}

void OpenTrainRoom_Ack(const Json& msg) {
    echoInfo("OpenTrainRoom_Ack");
    const Json& data = retData(msg);
    // The room number and the room records go in only when there is a hero handler; the wealth and
    // both events follow in any case.
    if (auto* h = heroes()) {
        const Json& index = kqRecord::at(data, "Index");
        if (index.is_number()) h->updateOpenIndex(kqRecord::whole(index));
        if (const Json* rooms = record(data, "TrainRoomInfo", "OpenTrainRoom_Ack")) h->updateHeroTrainData(*rooms);
    }
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    sendEvent(kqGameEvent::Event_HeroTrainChange);
    sendEvent(kqGameEvent::Event_HeroTrainOpen);
}

void HeroTrain_Ack(const Json& msg) {
    echoInfo("HeroTrain_Ack");
    const Json& data = retData(msg);
    if (const Json* rooms = record(data, "TrainRoomInfo", "HeroTrain_Ack"))
        if (auto* h = heroes()) h->updateHeroTrainData(*rooms);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    sendEvent(kqGameEvent::Event_HeroTrainChange);
    sendEvent(kqGameEvent::Event_HeroTrainStart);
}

void HeroCompleteTrain_Ack(const Json& msg) {
    echoInfo("HeroCompleteTrain_Ack");
    const Json& data = retData(msg);
    if (const Json* rooms = record(data, "TrainRoomInfo", "HeroCompleteTrain_Ack"))
        if (auto* h = heroes()) h->updateHeroTrainData(*rooms);
    kqAwardGet::updateDataChangePlain(kqRecord::at(data, "DataChange"));
    sendEvent(kqGameEvent::Event_HeroTrainGet);
    sendEvent(kqGameEvent::Event_HeroTrainChange);
}

void HeroUpgrade_Ack(const Json& msg) {
    echoInfo("HeroUpgrade_Ack");
    kqAwardGet::updateDataChangePlain(kqRecord::at(retData(msg), "DataChange"));
    sendEvent(kqGameEvent::Event_Update_Hero);
    sendEvent(kqGameEvent::Event_HeroAddExp);
    playEffect(UI_EFFECT_LEVEL_UP_SUC);
    // The item and count come from the bag handler, not from this answer, so it must still hold
    // those of the use being answered.
    if (g_Self && g_Self->kBagHandler)
        kqScreens::show(kqShowUseItemResult{E_EATITEM_TYPE::E_EXP_POINT, g_Self->kBagHandler->useItemId(),
                                 g_Self->kBagHandler->useItemCount(), 0.8});
}

void SwapHeroAllEquip_Ack(const Json& msg) {
    echoInfo("SwapHeroAllEquip_Ack");
    kqAwardGet::updateDataChangePlain(kqRecord::at(retData(msg), "DataChange"));
    sendEvent(kqGameEvent::Event_Update_Hero);
}

}  // namespace

void GetHeroData_Req(int templateId) {
    Json body = Json::object();
    // Without a player role the field is still there, but goes out as a JSON null.
    body["RoleId"] = g_Self ? Json(g_Self->getPlayerId()) : Json();
    body["TemplateId"] = templateId;
    send(&body, MSG_ID::GetHeroData_Req, "GetHeroData_Req");
}

void RefreshHeroAttr_Req(int templateId, int refreshType) {
    // The template is a shared object reached by reference: what is written here is still there at
    // the next call, so both fields are set each time.
    Json& body = msgTemplate("RefreshHeroAttrReq");
    body["TemplateId"] = templateId;
    body["RefreshHeroAttrType"] = refreshType;
    send(&body, MSG_ID::RefreshHeroAttr_Req, "RefreshHeroAttr_Req");
}

void ReplaceHeroAttr_Req(int templateId) {
    Json& body = msgTemplate("ReplaceHeroAttrReq");
    body["TemplateId"] = templateId;
    send(&body, MSG_ID::ReplaceHeroAttr_Req, "ReplaceHeroAttr_Req");
}

void KeepHeroOldAttr_Req(int templateId) {
    Json& body = msgTemplate("KeepHeroOldAttrReq");
    body["TemplateId"] = templateId;
    send(&body, MSG_ID::KeepHeroOldAttr_Req, "KeepHeroOldAttr_Req");
    sendEvent(kqGameEvent::Event_HeroXilianResult);
}

void UpgradeSkill_Req(int index, int templateId, int skillId) {
    Json body = Json::object();
    body["Index"] = index;
    body["SkillId"] = skillId;
    body["TemplateId"] = templateId;
    send(&body, MSG_ID::UpgradeSkill_Req, "UpgradeSkill_Req");
}

void EatExp_Req(int templateId, long long itemId, int itemTemplateId, int count) {
    Json& body = msgTemplate("EatExpReq");
    body["TemplateId"] = templateId;
    body["ItemId"] = itemId;
    body["ItemTemplateId"] = itemTemplateId;
    body["Count"] = count;
    send(&body, MSG_ID::EatExp_Req, "EatExp_Req");
}

void UpgradeHeroStar_Req(int templateId) {
    Json& body = msgTemplate("UpgradeHeroStarReq");
    body["TemplateId"] = templateId;
    send(&body, MSG_ID::UpgradeHeroStar_Req, "UpgradeHeroStar_Req");
}

void HeroExchangeSoal_Req(const std::vector<int>& heroTids, const std::vector<std::pair<int, int>>& fragTids) {
    Json& body = msgTemplate("HeroExchangeSoalReq");
    // Both lists are replaced by new empty ones, as the template still holds those of the last
    // exchange and push_back would add to them.
    body["HeroTids"] = Json::array();
    for (int tid : heroTids) body["HeroTids"].push_back(tid);
    body["FragTids"] = Json::array();
    // Fragment 301 with a count of 20 becomes the two-number list [301, 20].
    for (auto [tid, count] : fragTids) body["FragTids"].push_back(Json::array({tid, count}));
    send(&body, MSG_ID::HeroExchangeSoal_Req, "HeroExchangeSoal_Req");
}

void HeroReset_Req(int templateId, int resetType) {
    Json& body = msgTemplate("HeroResetReq");
    body["TemplateId"] = templateId;
    body["ResetType"] = resetType;
    send(&body, MSG_ID::HeroReset_Req, "HeroReset_Req");
    // Kept for HeroReset_Ack, which has to know whether to start the cool-down; nothing is kept
    // without a net handler.
    if (g_NetMsgHandler) s_resetTypes.remember(resetType);
}

void OpenTrainRoom_Req(int index) {
    Json body = Json::object();
    body["Index"] = index;
    send(&body, MSG_ID::OpenTrainRoom_Req, "OpenTrainRoom_Req");
}

void HeroTrain_Req(int index, int templateId, int trainMode) {
    // Rooms and modes count from 1, so 0 and 9 are refused as rooms, and 0 and 4 as modes.
    if (index < 1 || index > kHeroTrainRooms || trainMode < 1 || trainMode > kTrainModes) {
        echo("HeroTrain_Req: no room " + std::to_string(index) + " or mode " + std::to_string(trainMode));
        return;
    }
    // Each inner pair starts with a string, so the json library builds an object with three
    // members and not a list of lists.
    const Json body = {{"Index", index}, {"TemplateId", templateId}, {"TrainMode", trainMode}};
    send(&body, MSG_ID::HeroTrain_Req, "HeroTrain_Req");
}

void HeroCompleteTrain_Req(int index) {
    Json body = Json::object();
    body["Index"] = index;
    send(&body, MSG_ID::HeroCompleteTrain_Req, "HeroCompleteTrain_Req");
}

void HeroUpgrade_Req(int templateId) {
    Json body = Json::object();
    body["TemplateId"] = templateId;
    send(&body, MSG_ID::HeroUpgrade_Req, "HeroUpgrade_Req");
}

// Writes into the template that SwapHeroAllEquip_Req later sends; a second call before the swap
// replaces the first choice.
void setSwapSourceHero(int templateId) { msgTemplate("SwapHeroAllEquipReq")["SrcHero"] = templateId; }

std::optional<int> swapSourceHero() {
    const Json& body = msgTemplate("SwapHeroAllEquipReq");
    // The body is const here, and indexing a const json object by a missing name is undefined, so
    // contains must come first.
    if (!body.contains("SrcHero") || !body["SrcHero"].is_number()) return std::nullopt;
    return kqRecord::whole(body["SrcHero"]);
}

void SwapHeroAllEquip_Req(int dstHero) {
    Json& body = msgTemplate("SwapHeroAllEquipReq");
    // After setSwapSourceHero(11), a call with 12 sends SrcHero 11 and DstHero 12; a second call
    // straight after it finds no SrcHero and stops here.
    if (!body.contains("SrcHero")) {
        echoInfo("SwapHeroAllEquip_Req: no source hero was chosen for this swap; nothing sent");
        return;
    }
    body["DstHero"] = dstHero;
    send(&body, MSG_ID::SwapHeroAllEquip_Req, "SwapHeroAllEquip_Req");
    // A later swap names its own source; it never inherits this one.
    body.erase("SrcHero");
}

// An answer reaches its function through its entry here, so a new answer type needs a line of its
// own.
void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::GetHeroData_Ack, GetHeroData_Ack);
    net.registerAck(MSG_ID::RefreshHeroAttr_Ack, RefreshHeroAttr_Ack);
    net.registerAck(MSG_ID::ReplaceHeroAttr_Ack, ReplaceHeroAttr_Ack);
    net.registerAck(MSG_ID::KeepHeroOldAttr_Ack, KeepHeroOldAttr_Ack);
    net.registerAck(MSG_ID::UpgradeSkill_Ack, UpgradeSkill_Ack);
    net.registerAck(MSG_ID::EatExp_Ack, EatExp_Ack);
    net.registerAck(MSG_ID::UpgradeHeroStar_Ack, UpgradeHeroStar_Ack);
    net.registerAck(MSG_ID::HeroExchangeSoal_Ack, HeroExchangeSoal_Ack);
    net.registerAck(MSG_ID::HeroReset_Ack, HeroReset_Ack);
    net.registerAck(MSG_ID::OpenTrainRoom_Ack, OpenTrainRoom_Ack);
    net.registerAck(MSG_ID::HeroTrain_Ack, HeroTrain_Ack);
    net.registerAck(MSG_ID::HeroCompleteTrain_Ack, HeroCompleteTrain_Ack);
    net.registerAck(MSG_ID::HeroUpgrade_Ack, HeroUpgrade_Ack);
    net.registerAck(MSG_ID::SwapHeroAllEquip_Ack, SwapHeroAllEquip_Ack);
}

}  // namespace kqNetMsgHero
