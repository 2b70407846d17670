#include "game/gamecore/kqSelfRole.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqChatHandler.hpp"
#include "game/gamecore/kqFriendHandler.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqPlayerBaseInfoHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamecore/kqWorldHandler.hpp"
#include "game/gamemain/GlobalVars.hpp"

using Json = nlohmann::ordered_json;

namespace {

// A list member of the game data as an array: an empty list travels as "{}".
Json& listAt(Json& record, const char* name) {
    Json& list = record[name];
    if (!list.is_array()) {
        Json items = Json::array();
        if (list.is_object())
            for (auto& v : list) items.push_back(v);
        list = std::move(items);
    }
    return list;
}

const Json* listIn(const Json& record, const char* a, const char* b) {
    if (!record.is_object() || !record.contains(a) || !record[a].is_object()) return nullptr;
    const Json& inner = record[a];
    if (!inner.contains(b)) return nullptr;
    return &inner[b];
}

long long countOf(const Json& entry) {
    return entry.is_object() && entry.contains("Count") && entry["Count"].is_number() ? entry["Count"].get<long long>() : 0;
}

long long templateOf(const Json& entry) {
    return entry.is_object() && entry.contains("TemplateId") && entry["TemplateId"].is_number()
               ? entry["TemplateId"].get<long long>()
               : 0;
}

// Applies one part of a data change to the held list; returns whether anything changed.
// `records` names the list inside New and Change, `key` the field entries are matched by.
bool applyPart(const Json& part, Json& held, const char* records, const char* key, int awardType, bool collect,
               std::vector<kqAwardGetEntry>& gains) {
    if (!part.is_object()) return false;
    bool changed = false;
    auto entries = [&](const char* section) {
        std::vector<Json> out;
        if (const Json* list = listIn(part, section, records))
            for (const auto& e : *list) out.push_back(e);
        return out;
    };
    for (const Json& e : entries("New")) {
        held.push_back(e);
        changed = true;
        if (collect && awardType) gains.push_back({awardType, templateOf(e), countOf(e)});
    }
    for (const Json& e : entries("Change")) {
        if (!e.is_object() || !e.contains(key)) continue;
        for (auto& h : held) {
            if (!h.is_object() || !h.contains(key) || h[key] != e[key]) continue;
            const long long growth = countOf(e) - countOf(h);
            h = e;
            changed = true;
            if (collect && awardType && growth > 0) gains.push_back({awardType, templateOf(e), growth});
            break;
        }
    }
    if (const Json* ids = listIn(part, "Del", "IdList")) {
        for (const auto& id : *ids) {
            if (!id.is_object() || !id.contains("Id")) continue;
            const size_t before = held.size();
            Json kept = Json::array();
            for (auto& h : held)
                if (!(h.is_object() && h.contains(key) && h[key] == id["Id"])) kept.push_back(h);
            held = std::move(kept);
            changed = changed || held.size() != before;
        }
    }
    return changed;
}

void sendEvent(const char* name) {
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(name);
}

}  // namespace

void kqSelfRole::makeHandlers() {
    kNotifyHandler = std::make_shared<kqNotifyHandler>();
    kWealthHandler = std::make_shared<kqWealthHandler>();
    kPlayerBaseInfoHandler = std::make_shared<kqPlayerBaseInfoHandler>();
    kWorldHandler = std::make_shared<kqWorldHandler>();
    kChatHandler = std::make_shared<kqChatHandler>();
    kFriendHandler = std::make_shared<kqFriendHandler>();
    kSeasonHandler = std::make_shared<kqSeasonHandler>();
}

int kqSelfRole::getLevel() const {
    if (!g_GameData || !g_GameData->is_object()) return 0;
    const Json& data = *g_GameData;
    if (!data.contains("BaseInfo") || !data["BaseInfo"].is_object()) return 0;
    const Json& level = data["BaseInfo"].contains("Level") ? data["BaseInfo"]["Level"] : Json();
    return level.is_number() ? level.get<int>() : 0;
}

void kqSelfRole::beginShowAwardGetList() { awardListGet.clear(); }

void kqSelfRole::endShowAwardGetList(double) {
    // The common award popup draws the list; until it exists the list waits here for it.
}

void kqSelfRole::updateBagAndHeroData(const Json& dataChange, bool collect) {
    if (!dataChange.is_object() || !g_GameData || !g_GameData->is_object()) return;
    Json& data = *g_GameData;
    Json& bag = data["BagInfo"];
    if (!bag.is_object()) bag = Json::object();
    auto part = [&](const char* name) -> const Json& {
        static const Json none;
        return dataChange.contains(name) ? dataChange[name] : none;
    };
    auto sub = [](Json& record, const char* name) -> Json& {
        Json& r = record[name];
        if (!r.is_object()) r = Json::object();
        return r;
    };
    std::vector<kqAwardGetEntry>& gains = awardListGet;

    Json& heroFrags = listAt(sub(bag, "HeroFragInfo"), "HeroFragList");
    if (applyPart(part("HeroFrag"), heroFrags, "HeroFragList", "TemplateId", EAwardType_HeroFrag, collect, gains)) {
        bag["HeroFragInfo"]["HeroFragListLen"] = heroFrags.size();
        sendEvent("Event_Update_HeroFragInfo");
    }
    Json& equipFrags = listAt(sub(bag, "EquipFragInfo"), "EquipFragList");
    if (applyPart(part("EquipFrag"), equipFrags, "EquipFragList", "TemplateId", EAwardType_ItemFrag, collect, gains)) {
        bag["EquipFragInfo"]["EquipFragListLen"] = equipFrags.size();
        sendEvent("Event_Update_EquipFragInfo");
    }
    Json& items = listAt(sub(bag, "BagItemInfo"), "BagEquipList");
    if (applyPart(part("Bag"), items, "BagEquipList", "ItemId", EAwardType_Item, collect, gains)) {
        bag["BagItemInfo"]["BagEquipListLen"] = items.size();
        sendEvent("Event_Update_Bag");
    }
    Json& heroes = listAt(sub(data, "HeroList"), "HeroDataList");
    if (applyPart(part("Hero"), heroes, "HeroDataList", "TemplateId", 0, false, gains)) sendEvent("Event_Update_Hero");

    if (kNotifyHandler) {
        kNotifyHandler->refreshFrag();
        kNotifyHandler->refreshBag();
        kNotifyHandler->refreshHero();
    }
}

kqSelfRole* createSelfRole() {
    auto* self = new kqSelfRole();
    self->init();
    return self;
}
