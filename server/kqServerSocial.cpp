// What the social and welfare families of the stand-in share, and their turn order.
#include "server/kqServerSocial.hpp"

#include <chrono>

#include "protocol/kqJsonLimit.hpp"

namespace kqserver {

// Each level is looked up with find because the record is const and must not gain a member; a
// missing or wrongly typed one gives "".
std::string loginTicket(const Json& fixture) {
    const auto session = fixture.find("Session");
    if (session == fixture.end() || !session->is_object()) return std::string();
    const auto ticket = session->find("LoginTicket");
    return ticket != session->end() && ticket->is_string() ? ticket->get<std::string>() : std::string();
}

// Text that does not parse, or is not an array, gives an empty list rather than an error.
// "[[6,3004001,1],[1,2]]" gives one record, as the pair is skipped.
Json awardsOfText(const std::string& text) {
    Json list = Json::array();
    const std::optional<Json> parsed = kqParseJson(text);
    if (!parsed || !parsed->is_array()) return list;
    for (const Json& t : *parsed)
        if (t.is_array() && t.size() == 3 && t[0].is_number() && t[1].is_number() && t[2].is_number())
            list.push_back({{"AwardType", t[0].get<long long>()}, {"AwardId", t[1].get<long long>()},
                            {"AwardCount", t[2].get<long long>()}});
    return list;
}

// Gains add up in `change` across the list, and an entry that awardOf cannot read is passed over
// without undoing the earlier ones.
void grantAwards(Json& game, const Json& awards, DataChange& change) {
    if (!awards.is_array()) return;
    for (const Json& record : awards)
        if (const std::optional<Award> award = awardOf(record))
            grantAward(game, award->type, award->id, award->count, change);
}

// A value of another type is replaced, so its content is lost. The reference points into `parent`;
// members added there later may move it.
Json& part(Json& parent, const char* key) {
    Json& p = parent[key];
    if (!p.is_object()) p = Json::object();
    return p;
}

Json& listPart(Json& parent, const char* key) {
    Json& l = parent[key];
    if (!l.is_array()) l = Json::array();
    return l;
}

// The first match wins. The pointer goes into the list, so adding or erasing entries can
// invalidate it.
Json* entryWith(Json& list, const char* key, long long value) {
    if (!list.is_array()) return nullptr;
    for (Json& e : list) {
        if (!e.is_object()) continue;
        if (intField(e, key) == value) return &e;
        // Text must match the plain decimal form: 7 finds "7" but not "07".
        const auto it = e.find(key);
        if (it != e.end() && it->is_string() && it->get<std::string>() == std::to_string(value)) return &e;
    }
    return nullptr;
}

// Call it after the last grant or payment, since both members are taken from the state at this
// moment.
void putGains(FeatureAnswer& a, Json& game, const DataChange& change) {
    a.retData["Wealth"] = wealthOf(game);
    a.retData["DataChange"] = change.json();
}

FeatureAnswer answerWith(Json retData) {
    FeatureAnswer a;
    a.retData = std::move(retData);
    return a;
}

long long numberIn(const Json& record, const char* key, long long fallback) {
    return intField(record, key).value_or(fallback);
}

// Entries are matched by address, not content, so an equal twin stays.
void eraseEntry(Json& list, const Json* entry) {
    if (!list.is_array()) return;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (&*it == entry) {
            // Erasing invalidates the iterator, hence the immediate return; `entry` must not be
            // used afterwards.
            list.erase(it);
            return;
        }
}

std::optional<FeatureAnswer> answerSocialRequest(Json& fixture, int msgId, const Json& msg) {
    if (!fixture.is_object() || !fixture["EnterGame"].is_object()) return std::nullopt;
    // The parts and lists made once, so that no later lookup adds a member while a family
    // holds a reference into the record.
    for (const char* key : {"Players", "Session", "Friends", "Ranks", "Mails", "Welfare", "Activities", "Tasks", "Vip",
                            "World", "Legion"})
        part(fixture, key);
    recount(fixture["EnterGame"]);
    // The first family to return an answer ends the search, refusals included; only nullopt passes
    // the request on.
    for (auto* family : {answerFriendRequest, answerRankMailRequest, answerWelfareRequest, answerActivityRequest,
                         answerTaskRequest, answerVipRequest, answerWorldLegionRequest})
        if (std::optional<FeatureAnswer> answer = family(fixture, msgId, msg)) return answer;
    return std::nullopt;
}

}  // namespace kqserver
