// The layout check every lineup save of the stand-in passes (the arena defence's and a city's
// defence lineups): twelve whole numbers, each 0 or a hero the player owns, none twice.
#include <algorithm>
#include <cmath>
#include <set>

#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

// Looked up without adding a member: the callers hold references into the record.
std::set<long long> ownedHeroes(const Json& game) {
    std::set<long long> owned;
    const auto heroes = game.is_object() ? game.find("HeroList") : game.end();
    if (heroes == game.end() || !heroes->is_object()) return owned;
    const Json list = heroes->value("HeroDataList", Json::array());
    for (const Json& h : list.is_array() ? list : Json::array())
        if (std::optional<long long> id = intField(h, "TemplateId")) owned.insert(*id);
    return owned;
}

}  // namespace

std::optional<Json> savedLayoutHeroes(const Json& game, const Json& msg) {
    const auto it = msg.is_object() ? msg.find("LayOut") : msg.end();
    if (it == msg.end() || !it->is_array() || it->size() != kLayoutSlots) return std::nullopt;
    const std::set<long long> owned = ownedHeroes(game);
    std::set<long long> placed;
    Json heroes = Json::array();
    for (size_t i = 0; i < kLayoutSlots; ++i) {
        const Json& v = (*it)[i];
        // A whole number sent with a fraction part is still an id; one beyond any id is not
        // converted at all, since that conversion has no defined result.
        const bool whole = v.is_number_integer() ||
                           (v.is_number_float() && std::abs(v.get<double>()) < 1e18 && v.get<double>() == std::trunc(v.get<double>()));
        if (!whole) return std::nullopt;
        const long long id = v.is_number_integer() ? v.get<long long>() : static_cast<long long>(v.get<double>());
        if (id == 0) continue;
        if (id < 0 || !owned.count(id) || !placed.insert(id).second) return std::nullopt;
        heroes.push_back({{"TemplateId", id}, {"FormationIndex", static_cast<long long>(i + 1)}});
    }
    return heroes;
}

}  // namespace kqserver
