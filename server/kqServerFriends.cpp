// The stand-in's friends: the friend list with intimacy, the applications, the players to
// find and recommend (the fixture's "Players"), friendly actions, and the duel against a
// friend's lineup, whose result ticket is checked.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "protocol/EErrorCode.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

Json& friendList(Json& friends) { return listPart(part(friends, "FriendsListInfo"), "FriendsList"); }
Json& applyList(Json& friends) { return listPart(part(friends, "FriendsApplyListInfo"), "FriendsApplyList"); }

// The index of the entry of that player in a friend or application list.
std::optional<size_t> indexOf(const Json& list, long long playerId) {
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        if (entry.is_object() && entry.contains("PlayerInfo") && intField(entry["PlayerInfo"], "PlayerId") == playerId)
            return i;
    }
    return std::nullopt;
}

// The intimacy each friendship level needs to rise (friendsLevel of config/game_common.json),
// by level; the top level rises no more.
const std::map<long long, long long>& friendlyNeeds() {
    static const std::map<long long, long long> needs = [] {
        std::map<long long, long long> read;
        for (const Json& row : gameCommon().value("friendsConfig", Json::object()).value("friendsLevel", Json::array()))
            if (const std::optional<long long> level = intField(row, "level")) read[*level] = intField(row, "friendly").value_or(0);
        return read;
    }();
    return needs;
}

// A friendship's intimacy within its level: what reaches the level's need raises it (the
// client shows CurFriendly against the need of its Level).
void settleFriendship(Json& data) {
    if (!data.is_object()) data = Json::object();
    long long level = intField(data, "Level").value_or(0), points = intField(data, "CurFriendly").value_or(0);
    const long long top = friendlyNeeds().empty() ? 0 : friendlyNeeds().rbegin()->first;
    for (auto need = friendlyNeeds().find(level); level < top && need != friendlyNeeds().end() && need->second > 0 &&
                                                  points >= need->second;
         need = friendlyNeeds().find(level)) {
        points -= need->second;
        ++level;
    }
    data["Level"] = level;
    data["CurFriendly"] = points;
}

// A stage cannot know the clock it is served at: an offline friend's "OfflineFor" and an
// application's "AppliedFor" (seconds before the first answer) become LastUpdateTm and ApplyTm
// as the client compares them (the server clock less TIME_DELT), once; an online friend was
// active now. A friend whose record names no legion is in the one that holds him, if any.
void settleFriendStamps(const Json& fixture, Json& friends) {
    const long long now = secondsNow() - kTimeDelt;
    for (Json& entry : friendList(friends)) {
        if (!entry.is_object()) continue;
        Json& info = entry["PlayerInfo"];
        if (!info.is_object()) info = Json::object();
        // A friend shows the legion that holds him.
        if (!info.contains("LegionName")) info["LegionName"] = legionNameOf(fixture, intField(info, "PlayerId").value_or(0));
        if (info.contains("OfflineFor")) {
            info["LastUpdateTm"] = now - intField(info, "OfflineFor").value_or(0);
            info.erase("OfflineFor");
        }
        if (intField(info, "Online").value_or(0) == 1 || !info.contains("LastUpdateTm")) info["LastUpdateTm"] = now;
        settleFriendship(entry["FriendsData"]);
    }
    for (Json& entry : applyList(friends))
        if (entry.is_object() && entry.contains("AppliedFor")) {
            entry["ApplyTm"] = now - intField(entry, "AppliedFor").value_or(0);
            entry.erase("AppliedFor");
        }
}

Json* profile(Json& fixture, long long playerId) {
    Json& players = fixture["Players"];
    if (!players.is_object()) return nullptr;
    auto it = players.find(std::to_string(playerId));
    return it == players.end() || !it->is_object() ? nullptr : &*it;
}

// The game's friend actions (friendsAction of config/game_common.json): each type's price in
// diamonds.
const std::map<long long, long long>& actionPrices() {
    static const std::map<long long, long long> prices = [] {
        std::map<long long, long long> read;
        const Json config = gameCommon().value("friendsConfig", Json::object());
        for (const Json& row : config.value("friendsAction", Json::array()))
            if (const std::optional<long long> type = intField(row, "actionType"))
                read[*type] = intField(row, "needDiamond").value_or(0);
        return read;
    }();
    return prices;
}

// The actions a VIP level may make a day (friendsActionNum of config/vip.csv); 0 for a level
// the table lacks.
long long actionsAllowed(long long vipLevel) {
    static const TableRows vip = readTable("config/vip.csv");
    return static_cast<long long>(cell(vip, vipLevel, "friendsActionNum"));
}

Json playerInfo(const Json& profile) {
    Json info = Json::object();
    for (const char* key : {"PlayerId", "RoleName", "Level", "VipLevel", "HeadIconId", "FightValue", "LastUpdateTm"})
        if (profile.contains(key)) info[key] = profile[key];
    info["Online"] = 0;
    return info;
}

// The first record of the fixture, at any depth, that names the player of that id by PlayerId
// and RoleName (a profile, a member, an applicant, a ranking row's PlayerInfo).
const Json* namingRecord(const Json& node, long long playerId) {
    if (node.is_object()) {
        if (node.contains("RoleName") && intField(node, "PlayerId") == playerId) return &node;
        for (const auto& [key, value] : node.items())
            if (const Json* found = namingRecord(value, playerId)) return found;
    } else if (node.is_array()) {
        for (const Json& value : node)
            if (const Json* found = namingRecord(value, playerId)) return found;
    }
    return nullptr;
}

// A team of three for a player the fixture holds no lineup of: heroes every stage fields, the
// first chosen by the player's id, at his level, their fight values sharing his.
Json madeTeam(long long playerId, long long level, long long fightValue) {
    static constexpr long long kHeroes[] = {1003, 1004, 1005, 1006, 1007, 1014, 1016, 1021};
    static constexpr long long kCells[] = {2, 5, 8};
    constexpr size_t n = std::size(kHeroes);
    Json team = Json::array();
    for (size_t i = 0; i < 3; ++i) {
        Json hero = Json::object();
        hero["FormationIndex"] = kCells[i];
        hero["TemplateId"] = kHeroes[(static_cast<size_t>(playerId) + i * 3) % n];
        hero["Level"] = std::max(1LL, level);
        hero["FightValue"] = fightValue / 3;
        hero["Star"] = 1 + std::min(4LL, level / 20);
        hero["Quality"] = 1 + std::min(5LL, level / 10);
        team.push_back(std::move(hero));
    }
    return team;
}

// The lineup of a player-information record's team (each hero at its FormationIndex) as
// {FormationId, LayOut, Heroes}, the form a duel fights.
Json lineupOfRecord(const Json& record) {
    Json layOut = Json::array(), heroes = Json::array();
    for (int i = 0; i < 12; ++i) layOut.push_back(0);
    const Json list = record.value("FormationHeroInfo", Json::object()).value("HeroList", Json::array());
    for (const Json& hero : list.is_array() ? list : Json::array()) {
        const std::optional<long long> cell = intField(hero, "FormationIndex"), id = intField(hero, "TemplateId");
        if (!cell || !id || *cell < 1 || *cell > 12) continue;
        layOut[static_cast<size_t>(*cell - 1)] = *id;
        heroes.push_back(hero);
    }
    return Json{{"FormationId", 0}, {"LayOut", std::move(layOut)}, {"Heroes", std::move(heroes)}};
}

// Whether the player of that id is a member of the player's legion.
bool inMyLegion(const Json& fixture, long long playerId) {
    const Json mine = fixture.value("Legion", Json::object()).value("Mine", Json());
    const Json members = mine.is_object() ? mine.value("MemberList", Json::array()) : Json::array();
    return members.is_array() && std::any_of(members.begin(), members.end(), [&](const Json& m) {
               return m.is_object() && intField(m, "PlayerId") == playerId;
           });
}

// The member `key` of a record, or nullptr where it has none.
const Json* memberOf(const Json& record, const char* key) {
    if (!record.is_object()) return nullptr;
    const auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

// A number of a record as it stands, whole or not; 0 where it holds none.
double figureOf(const Json& record, const char* key) {
    const Json* value = memberOf(record, key);
    return value && value->is_number() ? value->get<double>() : 0;
}

// A hero the role holds, by template id, or nullptr.
const Json* heldHero(const Json& game, long long templateId) {
    const Json* heroes = memberOf(game, "HeroList");
    const Json* list = heroes ? memberOf(*heroes, "HeroDataList") : nullptr;
    if (!list || !list->is_array()) return nullptr;
    for (const Json& hero : *list)
        if (intField(hero, "TemplateId") == templateId) return &hero;
    return nullptr;
}

// The power of the role's defence as his arena shows it, where his details name it too: the
// battle heroes among the first five of its list at their records' values; each support's value
// times its partner science's factor (the science's base and growth by its level) times the
// heroes counted; then, beside a power above nothing, the science's and the god equipment's.
long long defencePower(const Json& game, const Json& heroList) {
    // The supports' slots from 10, and the partner sciences of their places from 4001.
    constexpr long long kFirstSupport = 10, kShownHeroes = 5, kPartnerScience = 4001;
    static const TableRows sciences = readTable("config/tech.csv");
    // The defence as the arena holds it: each entry at its hero's record, and one of a hero the
    // role no longer has gone from it.
    std::vector<std::pair<long long, const Json*>> defence;  // (its slot, the hero's record)
    for (const Json& entry : heroList.is_array() ? heroList : Json::array())
        if (const Json* held = heldHero(game, intField(entry, "TemplateId").value_or(0)))
            defence.push_back({intField(entry, "FormationIndex").value_or(0), held});
    double power = 0;
    long long shown = 0;
    std::vector<std::pair<long long, const Json*>> supports;
    for (size_t i = 0; i < defence.size(); ++i) {
        if (defence[i].first >= kFirstSupport) supports.push_back(defence[i]);
        if (static_cast<long long>(i) >= kShownHeroes || defence[i].first >= kFirstSupport) continue;
        ++shown;
        power += figureOf(*defence[i].second, "FightValue");
    }
    const Json* science = memberOf(game, "ScienceInfo");
    const Json* learnt = science ? memberOf(*science, "ScienceInfoList") : nullptr;
    auto levelOf = [&](long long id) {
        if (learnt && learnt->is_array())
            for (const Json& s : *learnt)
                if (intField(s, "ScienceId") == id) return figureOf(s, "Level");
        return 0.0;
    };
    if (shown > 0)
        for (const auto& [slot, hero] : supports) {
            const long long id = kPartnerScience + slot - kFirstSupport;
            if (!sciences.contains(id)) continue;
            const double factor = cell(sciences, id, "attrBase1") + levelOf(id) * cell(sciences, id, "attrGrowth1");
            power += std::ceil(figureOf(*hero, "FightValue") * factor * static_cast<double>(shown));
        }
    if (power == 0) return 0;
    if (science) power += figureOf(*science, "FightValue");
    // The god equipment the role has chosen, else the last he holds, as his client takes it.
    const Json* godEquips = memberOf(game, "GodEquipsInfo");
    const Json* owned = godEquips ? memberOf(*godEquips, "GodEquipList") : nullptr;
    const long long chosen = godEquips ? intField(*godEquips, "TemplateId").value_or(0) : 0;
    const Json* worn = nullptr;
    if (owned && owned->is_array())
        for (const Json& g : *owned)
            if (g.is_object() && (chosen == 0 || intField(g, "TemplateId") == chosen)) worn = &g;
    if (worn) power += figureOf(*worn, "FightValue");
    return std::llround(power);
}

}  // namespace

std::optional<Json> duelLineup(const Json& fixture, long long playerId) {
    const Json kept = fixture.value("Friends", Json::object()).value("Lineups", Json::object()).value(std::to_string(playerId), Json());
    if (kept.is_object()) return kept;
    const Json record = playerInfoRecord(fixture, playerId);
    if (!record.is_object()) return std::nullopt;
    return lineupOfRecord(record);
}

Json playerRecordOf(const Json& fixture, long long playerId) {
    const std::string key = std::to_string(playerId);
    const Json profile = fixture.value("Players", Json::object()).value(key, Json());
    if (profile.is_object()) return profile;
    const Json kept = fixture.value("Ranks", Json::object()).value("ArenaPlayers", Json::object()).value(key, Json());
    if (kept.is_object()) return kept.value("ArenaBaseInfo", Json());
    for (const Json& rival : fixture.value("Arena", Json::object()).value("Opponents", Json::array()))
        if (const Json card = rival.is_object() ? rival.value("ArenaBaseInfo", Json()) : Json(); intField(card, "PlayerId") == playerId)
            return card;
    const Json* named = namingRecord(fixture, playerId);
    return named ? *named : Json();
}

Json playerInfoRecord(const Json& fixture, long long playerId) {
    Json kept = fixture.value("Ranks", Json::object()).value("ArenaPlayers", Json::object()).value(std::to_string(playerId), Json());
    if (kept.is_object()) {
        // His level, VIP level and power are his profile's, as every other answer names him.
        const Json profile = fixture.value("Players", Json::object()).value(std::to_string(playerId), Json());
        if (profile.is_object() && kept["ArenaBaseInfo"].is_object())
            for (const char* key : {"Level", "VipLevel", "FightValue"})
                if (profile.contains(key)) kept["ArenaBaseInfo"][key] = profile[key];
        return kept;
    }
    const Json game = fixture.value("EnterGame", Json::object());
    const Json base = game.value("BaseInfo", Json::object());
    Json info = Json::object();
    Json heroes = Json::array();
    if (intField(base, "PlayerId") == playerId) {
        // The player's own: his role, his arena place and the defence he set.
        const Json arena = fixture.value("Arena", Json::object()).value("Info", Json::object());
        for (const char* key : {"PlayerId", "RoleName", "Level", "HeadIconId", "VipLevel"})
            if (base.contains(key)) info[key] = base[key];
        info["Rank"] = arena.value("ArenaBaseInfo", Json::object()).value("Rank", Json(0));
        heroes = arena.value("FormationInfo", Json::object()).value("FormationHeroInfo", Json::object()).value("HeroList", Json::array());
        info["FightValue"] = defencePower(game, heroes);
    } else {
        const Json* profile = fixture.contains("Players") ? namingRecord(fixture["Players"], playerId) : nullptr;
        // An arena rival without a profile of his own reads as his card in the arena shows him,
        // with the defence he is fought as.
        if (!profile)
            for (const Json& rival : fixture.value("Arena", Json::object()).value("Opponents", Json::array())) {
                const Json card = rival.is_object() ? rival.value("ArenaBaseInfo", Json::object()) : Json::object();
                if (!card.is_object() || intField(card, "PlayerId") != playerId) continue;
                Json shown = card;
                if (!shown.contains("VipLevel")) shown["VipLevel"] = 0;
                const Json team =
                    rival.value("FormationInfo", Json::object()).value("FormationHeroInfo", Json::object()).value("HeroList", Json::array());
                return Json{{"ArenaBaseInfo", std::move(shown)}, {"FormationHeroInfo", {{"HeroList", team}}}};
            }
        const Json* named = namingRecord(fixture, playerId);
        if (!named) return Json();
        const Json& from = profile ? *profile : *named;
        info["PlayerId"] = playerId;
        info["RoleName"] = from.value("RoleName", Json(""));
        info["Level"] = from.value("Level", Json(1));
        info["HeadIconId"] = from.value("HeadIconId", Json(1001));
        info["Rank"] = 0;
        info["FightValue"] = from.value("FightValue", Json(0));
        info["VipLevel"] = from.value("VipLevel", Json(0));
        heroes = madeTeam(playerId, intField(info, "Level").value_or(1), intField(info, "FightValue").value_or(0));
    }
    return Json{{"ArenaBaseInfo", std::move(info)}, {"FormationHeroInfo", {{"HeroList", std::move(heroes)}}}};
}

std::optional<FeatureAnswer> answerFriendRequest(Json& fixture, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& game = fixture["EnterGame"];
    Json& friends = part(fixture, "Friends");
    // The members of the part made before any reference into it is held.
    for (const char* key : {"ActionIntimacy", "FriendsBaseInfo", "Lineups"}) part(friends, key);
    friendList(friends);
    applyList(friends);
    settleFriendStamps(fixture, friends);
    FeatureAnswer a;
    const std::optional<long long> playerId = intField(msg, "PlayerId");
    switch (msgId) {
        case MSG_ID::FriendsInfo_Req: {
            a.retData = Json::object();
            for (const char* key : {"FriendsBaseInfo", "FriendsListInfo", "FriendsApplyListInfo", "FriendsActionListInfo"})
                a.retData[key] = friends.contains(key) ? friends[key] : Json::object();
            // The data is of now.
            a.retData["FriendsBaseInfo"]["LastUpdateTm"] = secondsNow() - kTimeDelt;
            return a;
        }
        case MSG_ID::FriendsDel_Req: {
            Json& list = friendList(friends);
            const std::optional<size_t> at = playerId ? indexOf(list, *playerId) : std::nullopt;
            if (!at) return bad;
            list.erase(list.begin() + static_cast<long>(*at));
            a.retData = *playerId;
            return a;
        }
        case MSG_ID::FriendsApply_Req: {
            // A known player who is no friend yet, and not the player.
            if (!playerId || *playerId == intField(game["BaseInfo"], "PlayerId") || !playerInfoRecord(fixture, *playerId).is_object())
                return bad;
            if (indexOf(friendList(friends), *playerId)) return FeatureAnswer::refuse(EErrorCode_OperationFailed);
            return a;
        }
        case MSG_ID::FriendsApplyAdd_Req: {
            Json& applies = applyList(friends);
            const std::optional<size_t> at = playerId ? indexOf(applies, *playerId) : std::nullopt;
            if (!at) return bad;
            Json entry = applies[*at];
            applies.erase(applies.begin() + static_cast<long>(*at));
            entry["FriendsData"] = Json{{"Level", 0}, {"CurFriendly", 0}};
            friendList(friends).push_back(entry);
            a.retData["FriendsInfo"] = entry;
            return a;
        }
        case MSG_ID::FriendsApplyDel_Req: {
            Json& applies = applyList(friends);
            const std::optional<size_t> at = playerId ? indexOf(applies, *playerId) : std::nullopt;
            if (!at) return bad;
            applies.erase(applies.begin() + static_cast<long>(*at));
            a.retData = *playerId;
            return a;
        }
        case MSG_ID::FriendsApplyDelAll_Req:
            applyList(friends) = Json::array();
            return a;
        case MSG_ID::FriendsAction_Req: {
            const std::optional<long long> type = intField(msg, "ActionType");
            Json& list = friendList(friends);
            const std::optional<size_t> at = playerId ? indexOf(list, *playerId) : std::nullopt;
            const std::string key = type ? std::to_string(*type) : "";
            const auto price = type ? actionPrices().find(*type) : actionPrices().end();
            if (!at || price == actionPrices().end()) return bad;
            // The day's actions over all friends, as many as the VIP level allows.
            if (intField(friends["FriendsBaseInfo"], "ActionCount").value_or(0) >=
                actionsAllowed(intField(part(game, "BaseInfo"), "VipLevel").value_or(0)))
                return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            if (!spend(game, "MoneyDiamond", price->second)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            Json& entry = list[*at];
            if (!entry["FriendsData"].is_object()) entry["FriendsData"] = Json::object();
            entry["FriendsData"]["CurFriendly"] = intField(entry["FriendsData"], "CurFriendly").value_or(0) +
                                               intField(friends["ActionIntimacy"], key).value_or(0);
            settleFriendship(entry["FriendsData"]);
            friends["FriendsBaseInfo"]["ActionCount"] = intField(friends["FriendsBaseInfo"], "ActionCount").value_or(0) + 1;
            a.retData["FriendsBaseInfo"] = friends["FriendsBaseInfo"];
            a.retData["FriendsInfo"] = entry;
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::SearchFriends_Req: {
            const auto it = msg.is_object() ? msg.find("RoleName") : msg.end();
            if (!msg.is_object() || it == msg.end() || !it->is_string()) return bad;
            // An empty name finds no one.
            Json found = Json::array();
            for (const Json& p : fixture["Players"])
                if (p.is_object() && !it->get<std::string>().empty() && p.value("RoleName", std::string()) == it->get<std::string>())
                    found.push_back(playerInfo(p));
            a.retData["SearchFriendsList"] = std::move(found);
            return a;
        }
        case MSG_ID::FriendSelectList_Req: {
            Json& list = friendList(friends);
            Json offered = Json::array();
            for (const Json& p : fixture["Players"]) {
                const std::optional<long long> id = p.is_object() ? intField(p, "PlayerId") : std::nullopt;
                if (id && !indexOf(list, *id)) offered.push_back(playerInfo(p));
            }
            a.retData["PlayerInfoList"] = std::move(offered);
            return a;
        }
        case MSG_ID::FriendPlayFight_Req: {
            if (!playerId || !msg.is_object() || !msg.contains("LayOut")) return bad;
            // Both sides from their lineups: the player's own heroes, and the friend's defence or
            // the team of a member of the player's legion (the legion's duel).
            if (!indexOf(friendList(friends), *playerId) && !inMyLegion(fixture, *playerId)) return bad;
            const std::optional<Json> kept = duelLineup(fixture, *playerId);
            if (!kept) return bad;
            const Json lineup = *kept;
            const std::optional<Json> own = lineupFighters(heroList(game), msg["LayOut"]);
            const std::optional<Json> enemy =
                lineupFighters(lineup.value("Heroes", Json::array()), lineup.value("LayOut", Json::array()));
            if (!own || !enemy) return bad;
            Json info = lineupBattleInfo(*own, *enemy, intField(msg, "FormationId").value_or(0),
                                         intField(lineup, "FormationId").value_or(0), loginTicket(fixture));
            info["EnemyRoleId"] = *playerId;
            Json duel = Json::object();
            duel["PlayerId"] = *playerId;
            duel["RandomSeed"] = info["RandomSeed"];
            duel["FormationId"] = msg.value("FormationId", Json(0));
            duel["LayOut"] = msg["LayOut"];
            part(fixture, "Session")["Duel"] = std::move(duel);
            a.retData["BattleInfo"] = std::move(info);
            return a;
        }
        case MSG_ID::FriendPlayFightResultSyn_Req: {
            Json& session = part(fixture, "Session");
            if (!session["Duel"].is_object() || !msg.is_object()) return bad;
            const Json duel = session["Duel"];
            const Json& result = msg.contains("BattleResult") && msg["BattleResult"].is_object() ? msg["BattleResult"] : Json();
            // The client's result ticket of a duel: level id 0, the friend's player id.
            const std::string expected =
                resultTicket(result.value("Result", Json(0)), result.value("Energy", Json(0)), msg.value("RandomSeed", Json(0)),
                             Json(0), duel["PlayerId"], loginTicket(fixture));
            const bool sameDuel = playerId == intField(duel, "PlayerId") && intField(msg, "RandomSeed") == intField(duel, "RandomSeed") &&
                                  msg.value("LayOut", Json()) == duel["LayOut"];
            if (!sameDuel || !result.contains("Ticket") || !result["Ticket"].is_string() ||
                !sameBytes(result["Ticket"].get<std::string>(), expected))
                return bad;
            session.erase("Duel");
            a.retData["Result"] = result.value("Result", Json(0));
            a.retData["EnemyRoleId"] = *playerId;
            return a;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace kqserver
