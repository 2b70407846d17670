// The stand-in's city lineup saves: the second and third defence lineups of an occupied city
// (SetCityFormation_Req, kept in "World": {"CityFormations": {<node id>: [<FormationList
// entries>]}}, which the occupied-city answers then carry), and the layout check that every
// lineup save (the arena defence's too) passes.
//
// A layout is refused unless it is twelve whole numbers, each 0 or a hero the player owns,
// none twice; a city lineup also needs a city the player holds and the type 2 or 3.
#include <algorithm>
#include <set>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

constexpr size_t kSlots = 12;

std::set<long long> ownedHeroes(Json& game) {
    std::set<long long> owned;
    const Json& list = part(game, "HeroList").value("HeroDataList", Json::array());
    for (const Json& h : list.is_array() ? list : Json::array())
        if (std::optional<long long> id = intField(h, "TemplateId")) owned.insert(*id);
    return owned;
}

}  // namespace

std::optional<Json> savedLayoutHeroes(Json& game, const Json& msg) {
    const auto it = msg.is_object() ? msg.find("LayOut") : msg.end();
    if (it == msg.end() || !it->is_array() || it->size() != kSlots) return std::nullopt;
    const std::set<long long> owned = ownedHeroes(game);
    std::set<long long> placed;
    Json heroes = Json::array();
    for (size_t i = 0; i < kSlots; ++i) {
        const Json& v = (*it)[i];
        const bool whole = v.is_number_integer() || (v.is_number_float() && v.get<double>() == static_cast<long long>(v.get<double>()));
        if (!whole) return std::nullopt;
        const long long id = v.is_number_integer() ? v.get<long long>() : static_cast<long long>(v.get<double>());
        if (id == 0) continue;
        if (id < 0 || !owned.count(id) || !placed.insert(id).second) return std::nullopt;
        heroes.push_back({{"TemplateId", id}, {"FormationIndex", static_cast<long long>(i + 1)}});
    }
    return heroes;
}

namespace {

std::optional<FeatureAnswer> saveCity(Json& fixture, const Json& msg) {
    const std::optional<long long> node = intField(msg, "NodeId"), type = intField(msg, "FormationType");
    std::optional<Json> heroes = savedLayoutHeroes(fixture["EnterGame"], msg);
    if (!node || !type || (*type != 2 && *type != 3) || !heroes) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    // Every member made before a reference into the record is taken: adding one moves the rest.
    Json& world = part(fixture, "World");
    Json& list = listPart(part(world, "CityFormations"), std::to_string(*node).c_str());
    Json* city = entryWith(listPart(part(part(world, "Map"), "OccupyCityInfo"), "OccupyCityList"), "NodeId", *node);
    if (!city) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json entry = {{"FormationType", *type},
                  {"FormationId", intField(msg, "FormationId").value_or(0)},
                  {"FormationHeroInfo", {{"HeroList", *heroes}}}};
    if (Json* held = entryWith(list, "FormationType", *type))
        *held = std::move(entry);
    else
        list.push_back(std::move(entry));
    FeatureAnswer a;
    a.retData["OccupyCityBaseInfo"] = *city;
    a.retData["CityFormationInfo"] = {{"FormationList", list}};
    return a;
}

}  // namespace

Json cityFormationList(Json& fixture, long long nodeId) {
    return listPart(part(part(fixture, "World"), "CityFormations"), std::to_string(nodeId).c_str());
}

std::optional<FeatureAnswer> answerFormationRequest(Json& fixture, int msgId, const Json& msg) {
    switch (msgId) {
    case MSG_ID::SetCityFormation_Req: return saveCity(fixture, msg);
    default: return std::nullopt;
    }
}

}  // namespace kqserver
