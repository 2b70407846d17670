/*
 * Keeps a fixed table of layouts and, built from it on first use, a store with one mutable JSON
 * record per template name. A caller fills a record in place through msgTemplate or msgTemplateOf
 * and passes it to encodeRequest, which copies it into the shared envelope and returns the text. A
 * value set for one request stays in the record until it is overwritten, erased or reset. Nothing
 * here takes a lock, so the records must not be used from two threads at once.
 */
#include "game/gamebase/net/kqMsgTemplates.hpp"

#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "protocol/MsgIds.hpp"

using Json = nlohmann::ordered_json;

namespace {

constexpr bool C = true;  // a container member

// A field written as {"IdListLen"} leaves container false and has no place in the starting record,
// while {"IdList", C} puts an empty object there: IdListInfo starts as {"IdList":{}}. Msg in
// NodMsg is unmarked, so a reset envelope has no Msg until a body is given.
std::vector<kqTemplateLayout> makeLayouts() {
    return {
        // --- the envelope ----------------------------------------------------------------
        {"PacketHeader", {{"MsgID"}}},
        {"NodMsg", {{"Header", C}, {"Msg"}}},
        {"ServPacketHeader", {{"MsgID"}, {"ProtoVersion"}, {"NoticeEventList"}}},
        // --- the data change ---------------------------------------------------------------
        {"DataChange", {{"Hero", C}, {"Bag", C}, {"HeroFrag", C}, {"EquipFrag", C}}},
        {"HeroChange", {{"New", C}, {"Del", C}, {"Change", C}}},
        {"BagChange", {{"New", C}, {"Del", C}, {"Change", C}}},
        {"HeroFragChange", {{"New", C}, {"Del", C}, {"Change", C}}},
        {"EquipFragChange", {{"New", C}, {"Del", C}, {"Change", C}}},
        {"IdListInfo", {{"IdListLen"}, {"IdList", C}}},
        {"IdInfo", {{"Id"}}},
        // --- items, fragments, buildings -----------------------------------------------------
        {"EquipAttribute", {{"AttrType"}, {"AttrColor"}, {"AttrValue"}}},
        {"GemAttribute", {{"HoleShape"}, {"TemplateId"}, {"AttrType"}, {"AttrColor"}, {"AttrValue"}}},
        {"EquipBaseData",
         {{"ItemId"},
          {"TemplateId"},
          {"ItemType"},
          {"ItemSubType"},
          {"Count"},
          {"Bind"},
          {"Level"},
          {"Quality"},
          {"MainAttribute"},
          {"MainAttributeValue"},
          {"MainAttributePercent"},
          {"SubAttributeLen"},
          {"SubAttribute", C},
          {"ExtraAttributeLen"},
          {"ExtraAttribute", C},
          {"ExtraAttributeTempLen"},
          {"ExtraAttributeTemp", C},
          {"BackExtraAttributeLen"},
          {"BackExtraAttribute", C},
          {"GemListLen"},
          {"GemList", C}}},
        {"EquipsData", {{"EquipCount"}, {"EquipDatas", C}}},
        {"BagItemInfo", {{"BagEquipListLen"}, {"BagEquipList", C}}},
        {"EquipFragData", {{"TemplateId"}, {"Count"}}},
        {"EquipFragInfo", {{"EquipFragListLen"}, {"EquipFragList", C}}},
        {"HeroFragData", {{"TemplateId"}, {"Count"}}},
        {"HeroFragInfo", {{"HeroFragListLen"}, {"HeroFragList", C}}},
        {"BagsData", {{"BagItemInfo", C}, {"EquipFragInfo", C}, {"HeroFragInfo", C}}},
        {"BuildingInfo", {{"BuildingId"}, {"BuildingLevel"}, {"UpdateTime"}, {"LeftTime"}}},
        {"BuildingInfoList", {{"BuildingLen"}, {"BuildingList", C}}},
        // --- heroes --------------------------------------------------------------------------
        {"HeroExtraData",
         {{"NewForceEx"}, {"NewForceCo"}, {"NewTiliEx"}, {"NewTiliCo"}, {"NewIntelligenceEx"},
          {"NewIntelligenceCo"}, {"BestForceEx"}, {"BestForceCo"}, {"BestTiliEx"}, {"BestTiliCo"},
          {"BestIntelligenceEx"}, {"BestIntelligenceCo"}, {"RefreshMaxCount"}, {"RefreshCount"}}},
        {"HeroData",
         {{"TemplateId"}, {"Level"}, {"Exp"}, {"FightValue"},
          {"Skill0Id"}, {"Skill0Level"}, {"Skill1Id"}, {"Skill1Level"}, {"Skill2Id"}, {"Skill2Level"},
          {"Skill3Id"}, {"Skill3Level"}, {"Skill4Id"}, {"Skill4Level"}, {"Skill5Id"}, {"Skill5Level"},
          {"SkillSequence"}, {"SkillMaxPoint"}, {"SkillPoint"},
          {"Star"}, {"Quality"},
          {"Force"}, {"ForceGrowth"}, {"Intelligence"}, {"IntelligenceGrowth"}, {"Tili"}, {"TiliGrowth"},
          {"HP"}, {"PhysicAttack"}, {"PhysicDefend"}, {"MagicAttack"}, {"MagicDefend"}, {"Violent"},
          {"Tough"}, {"Hit"}, {"Dodge"}, {"Resist"}, {"ResistPercent"}, {"MagicResistPercent"},
          {"ExceptResist"}, {"Reback"}, {"RebackHurt"}, {"EnergyBack"}, {"PierceDamage"}, {"Block"},
          {"ViolentPercent"}, {"Courage"}, {"Knowledge"}, {"MagicResist"},
          {"HeroForce"}, {"HeroIntelligence"}, {"HeroTili"},
          {"ForceEx"}, {"ForceCo"}, {"IntelligenceEx"}, {"IntelligenceCo"}, {"TiliEx"}, {"TiliCo"},
          {"ExtraAttrData", C}, {"EquipData", C}}},
        // --- equipment -----------------------------------------------------------------------
        // Where a piece of equipment lies: worn (a hero's template id) or in the bag (-1).
        {"ItemSlot", {{"BagType"}, {"BagParam"}, {"ItemId"}}},
        // --- message bodies ------------------------------------------------------------------
        {"ErrorCodeAck", {{"RetCode"}}},
        {"PlayerBaseInfoReq", {{"PlayerId"}}},
        {"PlayerNameChangeReq", {{"NewPlayerName"}}},
        {"PlayerNameChangeAck", {{"PlayerName"}, {"Wealth", C}}},
        {"PlayerHeadChangeReq", {{"NewHeadId"}}},
        {"PlayerHeadChangeAck", {{"HeadId"}}},
        {"WS_LoginInReq", {{"PlayerId"}, {"Ticket"}}},
        // heroes
        {"RefreshHeroAttrReq", {{"TemplateId"}, {"RefreshHeroAttrType"}}},
        {"ReplaceHeroAttrReq", {{"TemplateId"}}},
        {"KeepHeroOldAttrReq", {{"TemplateId"}}},
        {"EatExpReq", {{"TemplateId"}, {"ItemId"}, {"ItemTemplateId"}, {"Count"}}},
        {"UpgradeHeroStarReq", {{"TemplateId"}}},
        {"HeroExchangeSoalReq", {{"HeroTids", C}, {"FragTids", C}}},
        {"HeroResetReq", {{"TemplateId"}, {"ResetType"}}},
        {"SwapHeroAllEquipReq", {{"SrcHero"}, {"DstHero"}}},
        // buildings and science
        {"UpgradeBuildingReq", {{"BuildingId"}}},
        {"UpgradeBuildingCompleteReq", {{"BuildingId"}}},
        {"WealthIncomeReq", {{"MoneyType"}}},
        {"UpgradeScienceReq", {{"ScienceType"}}},
        // equipment, gems and god equipment
        {"SwapEquipReq", {{"SrcSlot", C}, {"DstSlot", C}}},
        {"UpgradeEquipReq", {{"EquipSlot", C}, {"OptType"}}},
        // bag and fragments
        {"SaleItemReq", {{"SaleItemListInfo", C}}},
        {"UseBagItemReq", {{"ItemId"}, {"TemplateId"}, {"Count"}}},
        {"EquipFragComposeReq", {{"TemplateId"}}},
        // shops, tavern and gold touch
        {"GetShopItemsReq", {{"ShopType"}}},
        {"BuyShopItemReq", {{"ShopType"}, {"ShopItemIndex"}, {"TemplateId"}}},
        {"RefreshShopItemsReq", {{"ShopType"}}},
        {"GoldTouchReq", {{"Type"}}},
        {"CreateOrderReq", {{"GoodsId"}, {"GoodsType"}, {"Sign"}, {"ExtraStr"}}},
        // the campaign, the tower and the hero trials
        {"ForceStarAwardObtainReq", {{"LevelMode"}, {"ForceMapId"}, {"StarCount"}}},
        {"SaoDangReq", {{"LevelMode"}, {"ForceMapId"}, {"ForceLevelId"}, {"Count"}}},
        {"ResetEliteLevelReq", {{"ForceMapId"}, {"ForceLevelId"}, {"LevelMode"}}},
        {"PataFightReq", {{"CurLevel"}, {"LevelIndex"}, {"FormationId"}, {"LayOut"}, {"GodEquipId"}}},
        {"PataFightResultReq",
         {{"CurLevel"}, {"LevelIndex"}, {"FormationId"}, {"LayOut"}, {"GodEquipId"}, {"RandomSeed"}, {"BattleResult", C}}},
        {"PataSaoDangReq", {{"CurLevel"}, {"LevelIndex"}}},
        // the arena
        {"SaveArenaFormationReq", {{"FormationId"}, {"LayOut"}, {"GodEquipId"}}},
        {"ArenaFightReq", {{"FormationId"}, {"LayOut"}, {"PlayerId"}, {"GodEquipId"}}},
        {"ArenaFightResultSynReq",
         {{"FormationId"}, {"LayOut"}, {"PlayerId"}, {"RandomSeed"}, {"GodEquipId"}, {"BattleResult", C}}},
        {"FightReportListReq", {{"FightType"}}},
        {"FightReportInfoReq", {{"Id"}}},
        {"HeroTrialFightResultReq",
         {{"HeroTrialType"}, {"Level"}, {"FormationId"}, {"LayOut"}, {"GodEquipId"}, {"RandomSeed"}, {"BattleResult", C}}},
    };
}

// Follows one layout only: a container starts as a bare {} even where a layout for its contents
// exists, so DataChange gives {"Hero":{},"Bag":{},"HeroFrag":{},"EquipFrag":{}} without the New,
// Del and Change of HeroChange. A null layout gives {}, which is what a catalogue message without
// a listed layout gets.
Json startRecord(const kqTemplateLayout* layout) {
    Json record = Json::object();
    if (!layout) return record;
    for (const auto& f : layout->fields)
        if (f.container) record[std::string(f.name)] = Json::object();
    return record;
}

struct Store {
    // The pointers lead into the static vector of msgTemplateLayouts, which is const and, being
    // finished before this store's constructor ends, is destroyed after it. std::less<> lets a
    // string_view be looked up without building a string.
    std::map<std::string, const kqTemplateLayout*, std::less<>> layouts;
    // Names are added only in the constructor, and map nodes do not move, so a reference handed
    // out by msgTemplate stays good until exit.
    std::map<std::string, Json, std::less<>> records;

    Store() {
        for (const auto& l : msgTemplateLayouts()) layouts[std::string(l.name)] = &l;
        // A name may come from both the catalogue and the layouts; try_emplace leaves one already
        // present alone, so each name has one record. The values are null until reset() below
        // turns them into objects.
        for (const auto& e : kMessageCatalogue) records.try_emplace(std::string(e.templateName));
        for (const auto& l : msgTemplateLayouts()) records.try_emplace(std::string(l.name));
        reset();
    }

    const kqTemplateLayout* layoutOf(std::string_view name) const {
        auto it = layouts.find(name);
        return it == layouts.end() ? nullptr : it->second;
    }

    // Assigns into the existing nodes instead of rebuilding the map, so references to whole
    // records survive a reset. A reference to a member inside a record does not, as the old
    // content is destroyed.
    void reset() {
        for (auto& [name, record] : records) record = startRecord(layoutOf(name));
    }
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

const std::vector<kqTemplateLayout>& msgTemplateLayouts() {
    static const std::vector<kqTemplateLayout> layouts = makeLayouts();
    return layouts;
}

// Returns the live record: a write through the reference changes what the next user of this
// template finds. freshMsgTemplate gives a separate record instead.
Json& msgTemplate(std::string_view name) {
    auto& records = store().records;
    auto it = records.find(name);
    if (it == records.end()) throw std::out_of_range("no message template named " + std::string(name));
    return it->second;
}

// Goes from number to template name to record, so messages with the same template name get the
// same record. An unknown number throws before any name is looked up.
Json& msgTemplateOf(int msgId) {
    const kqMessageEntry* e = findMessage(msgId);
    if (!e) throw std::out_of_range("no message numbered " + std::to_string(msgId));
    return msgTemplate(e->templateName);
}

bool hasMsgTemplate(std::string_view name) { return store().records.count(name) > 0; }

// The name is checked against the records, not the layouts, because layoutOf returns null both for
// an unknown name and for a catalogue message without a layout. The shared record is neither read
// nor changed.
Json freshMsgTemplate(std::string_view name) {
    if (!hasMsgTemplate(name)) throw std::out_of_range("no message template named " + std::string(name));
    return startRecord(store().layoutOf(name));
}

void resetMsgTemplates() { store().reset(); }

// For example, msgId 7 with a null msg gives {"Header":{"MsgID":7}}, and with msg {"Id":3} it
// gives {"Header":{"MsgID":7},"Msg":{"Id":3}}. The number is not checked against the catalogue
// here.
std::string encodeRequest(const Json* msg, int msgId) {
    Json& header = msgTemplate("PacketHeader");
    Json& envelope = msgTemplate("NodMsg");
    header["MsgID"] = msgId;
    // Assignment copies, so the header must have its number before this line; set afterwards, the
    // envelope would carry the previous request's.
    envelope["Header"] = header;
    // The envelope still holds the Msg of the request before, so a request without a body must
    // erase it, or the old body would go out again under the new number.
    if (msg) envelope["Msg"] = *msg;
    else envelope.erase("Msg");
    // -1 leaves out line breaks and indentation, and false keeps non-ASCII text as UTF-8 instead
    // of escaping it.
    return envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
}
