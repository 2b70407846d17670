// The stand-in's campaign requests besides the level battle (sweeps, star awards, a new round
// of attempts), the tower, the hero trials and the expedition, from the fixture's "Levels",
// "Campaign", "Pata", "HeroTrials" and "YuanZheng".
//
// Campaign progress ("Campaign"."Progress", by mode then level id) holds each cleared level's
// {LevelId, ObtainStar, Count, MaxCount, RefreshCount}; won level battles write it too.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/EYuanzhengBattleResult.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerData.hpp"

namespace kqserver {

namespace {

constexpr long long kModeNormal = 1, kModeLast = 3;
constexpr long long kMaxSweeps = 10;
constexpr long long kSweepJunlingNormal = 6, kSweepJunlingElite = 12;  // stamina per round, by mode
constexpr long long kSweepToken = 9000001;  // one a round
constexpr long long kEliteResetDiamonds = 50;    // diamonds per new round of attempts
constexpr int kCombatTypePata = 7;          // COMBAT_TYPE_PATA
constexpr long long kPataLeft = 1, kPataRight = 2;
constexpr long long kCards = 3;
constexpr int kCombatTypeHeroTrial = 12;  // COMBAT_TYPE_HERO_TRIAL
constexpr int kCombatTypeYuanZheng = 3;   // COMBAT_TYPE_YUANZHENG

// The star thresholds of a force's awards in a mode.
bool isStarThreshold(long long mode, long long stars) {
    static constexpr long long kNormal[] = {5, 10, 15}, kNightmare[] = {1, 4, 6};
    const auto& list = mode == 3 ? kNightmare : kNormal;
    return std::find(std::begin(list), std::end(list), stars) != std::end(list);
}

// The member of a mode's record, made of its kind (and the record a record) when it is not.
Json& objectMember(Json& record, const std::string& key) {
    if (!record.is_object()) record = Json::object();
    Json& v = record[key];
    if (!v.is_object()) v = Json::object();
    return v;
}

Json& arrayMember(Json& record, const std::string& key) {
    if (!record.is_object()) record = Json::object();
    Json& v = record[key];
    if (!v.is_array()) v = Json::array();
    return v;
}

// The awards of a star box as the client's table lists them (config/force/forceaward_1.json,
// which the client reads for every force), by mode and threshold, as award records; an empty
// list when the table has none.
Json shippedStarAwards(long long mode, long long stars) {
    static const Json table = kqParseJson(readSourceFile("config/force/forceaward_1.json")).value_or(Json::object());
    static constexpr const char* kModes[] = {"normal", "elite", "hard"};
    Json awards = Json::array();
    if (!table.is_object() || mode < 1 || mode > 3) return awards;
    for (const Json& box : table.value(kModes[mode - 1], Json::array())) {
        if (!box.is_object() || intField(box, "starcount") != stars) continue;
        for (const Json& award : box.value("award", Json::array())) {
            if (!award.is_object()) continue;
            awards.push_back({{"AwardType", award.value("awardType", Json())},
                              {"AwardId", award.value("awardId", Json())},
                              {"AwardCount", award.value("awardCount", Json())}});
        }
    }
    return awards;
}

// Gives every award of a list; the awards given, as records.
Json grantAll(Json& game, const Json& awards, DataChange& change) {
    Json given = Json::array();
    if (!awards.is_array()) return given;
    for (const Json& record : awards) {
        const std::optional<Award> a = awardOf(record);
        if (!a) continue;
        grantAward(game, a->type, a->id, a->count, change);
        given.push_back(awardRecord(*a));
    }
    return given;
}

// A score award: `score` must be a threshold of `awards` the total has reached and not taken.
FeatureAnswer scoreAward(Json& game, Json& scoreInfo, const Json& awards, const Json& msg) {
    const auto score = intField(msg, "Score");
    if (!score || !awards.is_object() || !awards.contains(std::to_string(*score)))
        return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& taken = arrayMember(scoreInfo, "ScoreAwardList");
    if (intField(scoreInfo, "TotalScore").value_or(0) < *score ||
        std::find(taken.begin(), taken.end(), Json(*score)) != taken.end())
        return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    taken.push_back(*score);
    DataChange change;
    grantAll(game, awards[std::to_string(*score)], change);
    FeatureAnswer a;
    a.retData["Wealth"] = wealthOf(game);
    a.retData["DataChange"] = change.json();
    a.retData["ScoreInfo"] = scoreInfo;
    return a;
}

// A score ranking: the fixture's entries ({PlayerId, RoleName, Level, VipLevel, HeadIconId,
// TotalScore, TopLevel}) and the player's own once it has a score, best first, the first ten
// listed (RankList) and the player's own place (SelfRankInfo, RankValue -1 outside the list).
FeatureAnswer scoreRank(Json list, const Json& base, long long ownScore, long long ownTopLevel) {
    constexpr size_t kListed = 10;
    if (!list.is_array()) list = Json::array();
    const Json ownId = base.value("PlayerId", Json(0));
    if (ownScore > 0)
        list.push_back({{"PlayerId", ownId}, {"RoleName", base.value("RoleName", Json(""))},
                        {"Level", base.value("Level", Json(1))}, {"VipLevel", base.value("VipLevel", Json(0))},
                        {"HeadIconId", base.value("HeadIconId", Json(0))}, {"TotalScore", ownScore},
                        {"TopLevel", ownTopLevel}});
    std::stable_sort(list.begin(), list.end(), [](const Json& a, const Json& b) {
        return intField(a, "TotalScore").value_or(0) > intField(b, "TotalScore").value_or(0);
    });
    Json ranked = Json::array();
    Json self = {{"Rank", 0}, {"RankValue", -1}};
    for (size_t i = 0; i < list.size() && i < kListed; ++i) {
        const Json& e = list[i];
        const long long rank = static_cast<long long>(i) + 1;
        ranked.push_back({{"Rank", rank},
                          {"RankValue", e.value("TotalScore", Json(0))},
                          {"Level", e.value("TopLevel", Json(0))},
                          {"PlayerInfo",
                           {{"PlayerId", e.value("PlayerId", Json(0))}, {"HeadIconId", e.value("HeadIconId", Json(0))},
                            {"RoleName", e.value("RoleName", Json(""))}, {"VipLevel", e.value("VipLevel", Json(0))},
                            {"Level", e.value("Level", Json(1))}}}});
        if (e.value("PlayerId", Json(0)) == ownId) self = {{"Rank", rank}, {"RankValue", ownScore}};
    }
    FeatureAnswer a;
    a.retData["SelfRankInfo"] = self;
    a.retData["RankList"] = ranked;
    return a;
}

}  // namespace

Json& BattleDesk::levelProgress(Json& fixture, long long levelMode) {
    return objectMember(objectMember(objectMember(fixture, "Campaign"), "Progress"), std::to_string(levelMode));
}

// ---- campaign ---------------------------------------------------------------------------------

FeatureAnswer BattleDesk::sweep(Json& fixture, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const auto mode = intField(msg, "LevelMode"), force = intField(msg, "ForceMapId"),
               levelId = intField(msg, "ForceLevelId"), count = intField(msg, "Count");
    if (!mode || !force || !levelId || !count || *count < 1 || *count > kMaxSweeps || *mode < 1 || *mode > 3)
        return bad;
    const Json level = campaignLevel(fixture, *levelId, *mode);
    if (!level.is_object()) return bad;
    Json& progress = levelProgress(fixture, *mode);
    Json& info = progress[std::to_string(*levelId)];
    // Only a level won with three stars is swept.
    if (!info.is_object() || intField(info, "ObtainStar").value_or(0) < 3) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    const bool counted = *mode != kModeNormal;
    if (counted && intField(info, "Count").value_or(0) + *count > intField(info, "MaxCount").value_or(0))
        return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    Json& game = fixture["EnterGame"];
    // Each round costs its stamina (held in seconds of regrowth) and a sweep token.
    const long long stamina = (*mode == kModeNormal ? kSweepJunlingNormal : kSweepJunlingElite) * *count * kStaminaSeconds;
    const Json* token = bagItemOfTemplate(game, kSweepToken);
    if (!token || intField(*token, "Count").value_or(0) < *count || currency(game, "Junling") < stamina)
        return FeatureAnswer::refuse(EErrorCode_ResourceNotEnough);
    DataChange change;
    spend(game, "Junling", stamina);
    takeFromBag(game, intField(*token, "ItemId").value_or(0), *count, change);
    if (counted) info["Count"] = intField(info, "Count").value_or(0) + *count;

    // One row a round: its gold apart, the other awards (and the role's experience) as items.
    // A sweep has no fighters: its heroes' experience and skill points are a fight's alone.
    Json rounds = Json::array();
    const WinPay pay = stagePay(*levelId, *mode);
    for (long long i = 0; i < *count; ++i) {
        Json items = Json::array();
        long long gold = 0;
        for (const Json& given : payWin(game, pay, Json(), change)) {
            if (intField(given, "AwardType") == kAwardGold) gold += intField(given, "AwardCount").value_or(0);
            else items.push_back(given);
        }
        rounds.push_back({{"ItemList", std::move(items)}, {"AwardGold", gold}});
    }
    // The fixture's awards every sweep gives once besides its rounds.
    const Json extra = grantAll(game, fixture["Campaign"].value("SweepExtra", Json::array()), change);
    Json rewards = {{"RewardList", std::move(rounds)}, {"ExtraRewardList", extra}};
    FeatureAnswer a;
    a.retData["LevelMode"] = *mode;
    a.retData["ForceMapId"] = *force;
    a.retData["ForceLevelId"] = *levelId;
    a.retData["LevelInfo"] = info;
    a.retData["BaseInfo"] = game["BaseInfo"];
    a.retData["DataChange"] = change.json();
    a.retData["RewardData"] = rewards;
    return a;
}

FeatureAnswer BattleDesk::starAward(Json& fixture, const Json& msg) {
    const auto mode = intFieldIn(msg, "LevelMode", kModeNormal, kModeLast), force = intField(msg, "ForceMapId"),
               stars = intField(msg, "StarCount");
    if (!mode || !force || !stars || !isStarThreshold(*mode, *stars)) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    // The force's stars in the mode: the sum over its general and boss stages, the places 3, 6,
    // 9, 12 and 15 (level id / 10000 is the force, the rest the place); its soldier stages count
    // none.
    long long held = 0;
    for (const auto& [id, info] : levelProgress(fixture, *mode).items()) {
        const long long levelId = info.is_object() ? intField(info, "LevelId").value_or(0) : 0;
        if (levelId / 10000 == *force && levelId % 10000 % 3 == 0) held += intField(info, "ObtainStar").value_or(0);
    }
    if (held < *stars) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    Json& taken = arrayMember(objectMember(objectMember(fixture, "Campaign"), "StarAwardsTaken"),
                          std::to_string(*mode) + ":" + std::to_string(*force));
    if (std::find(taken.begin(), taken.end(), Json(*stars)) != taken.end()) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    taken.push_back(*stars);
    Json& game = fixture["EnterGame"];
    DataChange change;
    grantAll(game, shippedStarAwards(*mode, *stars), change);
    FeatureAnswer a;
    a.retData["LevelMode"] = *mode;
    a.retData["ForceMapId"] = *force;
    a.retData["StarCount"] = *stars;
    a.retData["DataChange"] = change.json();
    a.retData["Wealth"] = wealthOf(game);
    return a;
}

FeatureAnswer BattleDesk::resetElite(Json& fixture, const Json& msg) {
    const auto mode = intFieldIn(msg, "LevelMode", kModeNormal + 1, kModeLast), force = intField(msg, "ForceMapId"),
               levelId = intField(msg, "ForceLevelId");
    if (!mode || !force || !levelId) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& progress = levelProgress(fixture, *mode);
    const auto held = progress.find(std::to_string(*levelId));
    if (held == progress.end() || !held->is_object()) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& info = *held;
    // A new round only when this one is used up.
    if (intField(info, "Count").value_or(0) < intField(info, "MaxCount").value_or(0))
        return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& game = fixture["EnterGame"];
    const long long price = kEliteResetDiamonds * (intField(info, "RefreshCount").value_or(0) + 1);
    if (!spend(game, "MoneyDiamond", price)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
    info["Count"] = 0;
    info["RefreshCount"] = intField(info, "RefreshCount").value_or(0) + 1;
    FeatureAnswer a;
    a.retData["Wealth"] = wealthOf(game);
    a.retData["LevelMode"] = *mode;
    a.retData["ForceId"] = *force;
    a.retData["LevelInfo"] = info;
    return a;
}

// ---- the tower ----------------------------------------------------------------------------------

namespace {

// A door's enemies in the shipped tower table (config/pataNpc.json): the lineup of its door type
// that its EnemyIndex names, as the lineup window shows it, at the floor's level and weight
// (npcHeroGrowthAttr, a row a floor); null when the table has none.
Json shippedPataWaves(const Json& door, long long floor) {
    static const Json table = kqParseJson(readSourceFile("config/pataNpc.json")).value_or(Json::object());
    if (!table.is_object() || !door.is_object()) return Json();
    const Json npcInfo = table.value("npcInfo", Json::object());
    const Json growth = npcInfo.value("npcHeroGrowthAttr", Json::array());
    if (!growth.is_array() || floor < 1 || floor > static_cast<long long>(growth.size())) return Json();
    const Json& row = growth[static_cast<size_t>(floor - 1)];
    const long long type = intField(door, "LevelType").value_or(0), index = intField(door, "EnemyIndex").value_or(0);
    for (const Json& kind : npcInfo.value("npcType", Json::array())) {
        if (intField(kind, "pataType") != type) continue;
        const Json lineups = kind.value("npcList", Json::array());
        if (!lineups.is_array() || index < 1 || index > static_cast<long long>(lineups.size())) return Json();
        Json wave = Json::array();
        for (const Json& npc : lineups[static_cast<size_t>(index - 1)])
            wave.push_back(standInEnemy(intField(npc, "templateId").value_or(0), intField(row, "level").value_or(1),
                                        intField(npc, "formationIndex").value_or(0), row.value("difficult", 1.0)));
        return Json::array({std::move(wave)});
    }
    return Json();
}

}  // namespace

Json& BattleDesk::pataInfo(Json& fixture) {
    Json& info = objectMember(objectMember(fixture, "Pata"), "Info");
    // A record that never told its best floor has climbed no higher than it stands now, and a
    // day's score starts at none.
    if (!info.contains("HistoryMaxLevel")) info["HistoryMaxLevel"] = intField(info, "MaxLevel").value_or(0);
    if (Json& score = objectMember(info, "PataScoreInfo"); !score.contains("TodayScore")) score["TodayScore"] = 0;
    // The current floor's doors carry that floor's awards, as its fights and sweeps grant them.
    const auto floor = intField(info, "CurLevel");
    const Json levels = fixture["Pata"].value("Floors", Json::object())
                            .value(floor ? std::to_string(*floor) : std::string(), Json::object())
                            .value("Levels", Json());
    if (!levels.is_array()) return info;
    Json& doors = objectMember(info, "CurLevelInfo")["LevelList"];
    if (!doors.is_array()) doors = Json::array();
    for (size_t k = 0; k < levels.size(); ++k) {
        if (!levels[k].is_object()) continue;
        if (doors.size() <= k) doors.push_back({{"LevelType", levels[k].value("LevelType", 1)}, {"EnemyIndex", 1}});
        doors[k]["AwardItemList"] = levels[k].value("Awards", Json::array());
    }
    return info;
}

FeatureAnswer BattleDesk::pataFight(Json& fixture, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const auto floor = intField(msg, "CurLevel"), side = intField(msg, "LevelIndex");
    Json& info = pataInfo(fixture);
    if (!floor || !side || (*side != kPataLeft && *side != kPataRight) || *floor != intField(info, "CurLevel"))
        return bad;
    if (intField(info, "FailedCount").value_or(0) >= intField(info, "FailedMaxCount").value_or(0))
        return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    const Json doors = objectMember(info, "CurLevelInfo").value("LevelList", Json::array());
    if (!doors.is_array() || static_cast<long long>(doors.size()) < *side) return bad;
    // The door's lineup of the shipped table, the one its pre-fight page shows.
    const Json waves = shippedPataWaves(doors[*side - 1], *floor);
    std::optional<Json> battle = battleInfo(fixture, waves, msg);
    if (!battle) return bad;
    m_pata = PataStarted{*battle, *floor, *side, msg.value("LayOut", Json())};
    FeatureAnswer a;
    a.retData["BattleInfo"] = *battle;
    a.retData["CurLevel"] = *floor;
    a.retData["LevelIndex"] = *side;
    return a;
}

FeatureAnswer BattleDesk::pataResult(Json& fixture, const Json& msg) {
    const auto wrong = FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    if (!m_pata || intField(msg, "CurLevel") != m_pata->floor || intField(msg, "LevelIndex") != m_pata->levelIndex)
        return wrong;
    const long long floor = m_pata->floor, side = m_pata->levelIndex;
    long long stars = 0;
    if (std::optional<FeatureAnswer> refused = checkReport(m_pata->battleInfo, kCombatTypePata, msg, side, 0, stars, m_pata->layOut))
        return *refused;
    m_pata.reset();

    Json& game = fixture["EnterGame"];
    Json& info = pataInfo(fixture);
    const Json levels =
        fixture["Pata"].value("Floors", Json::object()).value(std::to_string(floor), Json::object()).value("Levels", Json());
    const Json level = levels.is_array() && static_cast<long long>(levels.size()) >= side && levels[side - 1].is_object()
                           ? levels[side - 1]
                           : Json::object();
    DataChange change;
    Json rewards = Json::array();
    if (stars > 0) {
        rewards = grantAll(game, level.value("Awards", Json::array()), change);
        Json& score = objectMember(info, "PataScoreInfo");
        score["TotalScore"] = intField(score, "TotalScore").value_or(0) + intField(level, "Score").value_or(0);
        info["HistoryMaxLevel"] = std::max(intField(info, "HistoryMaxLevel").value_or(0), floor);
        info["SaoDangLevel"] = std::max(intField(info, "SaoDangLevel").value_or(0), floor);
        info["CurLevel"] = floor + 1;
        dealPataCards();
    } else {
        info["FailedCount"] = intField(info, "FailedCount").value_or(0) + 1;
    }
    FeatureAnswer a;
    a.retData["Result"] = stars;
    a.retData["Wealth"] = wealthOf(game);
    a.retData["PataInfo"] = pataInfo(fixture);
    a.retData["DataChange"] = change.json();
    a.retData["RewardData"] = rewards;
    return a;
}

FeatureAnswer BattleDesk::pataSweep(Json& fixture, const Json& msg) {
    const auto floor = intField(msg, "CurLevel"), side = intField(msg, "LevelIndex");
    Json& info = pataInfo(fixture);
    if (!floor || !side || (*side != kPataLeft && *side != kPataRight) || *floor != intField(info, "CurLevel"))
        return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const long long last = intField(info, "SaoDangLevel").value_or(0);
    if (*floor > last) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    // Every floor from the current one up to the highest swept floor, on the side chosen.
    Json& game = fixture["EnterGame"];
    DataChange change;
    Json rewards = Json::array();
    Json& score = objectMember(info, "PataScoreInfo");
    const Json floors = fixture["Pata"].value("Floors", Json::object());
    for (long long f = *floor; f <= last; ++f) {
        const Json levels = floors.value(std::to_string(f), Json::object()).value("Levels", Json());
        if (!levels.is_array() || static_cast<long long>(levels.size()) < *side) continue;
        const Json& level = levels[*side - 1];
        for (const Json& r : grantAll(game, level.value("Awards", Json::array()), change)) rewards.push_back(r);
        score["TotalScore"] = intField(score, "TotalScore").value_or(0) + intField(level, "Score").value_or(0);
    }
    info["CurLevel"] = last + 1;
    dealPataCards();
    FeatureAnswer a;
    a.retData["Wealth"] = wealthOf(game);
    a.retData["PataInfo"] = pataInfo(fixture);
    a.retData["DataChange"] = change.json();
    a.retData["RewardData"] = rewards;
    a.retData["FromLevel"] = *floor;
    a.retData["ToLevel"] = last;
    return a;
}

namespace {

// The tower's score awards of the shipped table (config/pataScoreAward.csv: score, awardList of
// [type, id, count]), as records by threshold.
const Json& shippedPataScoreAwards() {
    static const Json awards = [] {
        Json byScore = Json::object();
        forEachCsvRow(readSourceFile("config/pataScoreAward.csv"),
                      [&](const std::vector<std::string>&, const std::vector<std::string>& cells) {
                          if (cells.size() < 2 || cells[0].empty()) return;
                          const Json list = kqParseJson(cells[1]).value_or(Json::array());
                          Json records = Json::array();
                          for (const Json& a : list)
                              if (a.is_array() && a.size() >= 3)
                                  records.push_back({{"AwardType", a[0]}, {"AwardId", a[1]}, {"AwardCount", a[2]}});
                          byScore[cells[0]] = std::move(records);
                      });
        return byScore;
    }();
    return awards;
}

}  // namespace

FeatureAnswer BattleDesk::pataScoreAward(Json& fixture, const Json& msg) {
    // The lookups first: each may add a member, which moves the others. The fixture's own
    // thresholds stand in for the shipped ones where it gives them.
    const Json awards = objectMember(fixture, "Pata").value("ScoreAwards", shippedPataScoreAwards());
    Json& scoreInfo = objectMember(pataInfo(fixture), "PataScoreInfo");
    return scoreAward(fixture["EnterGame"], scoreInfo, awards, msg);
}

void BattleDesk::dealPataCards() {
    m_pataCardDue = true;
    m_pataCardsTaken.clear();
}

FeatureAnswer BattleDesk::pataCard(Json& fixture, const Json& msg) {
    const auto index = intField(msg, "AwardIndex");
    if (!index || *index < 1 || *index > kCards) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    // Three cards for each won or swept floor, each turned once.
    if (!m_pataCardDue || std::find(m_pataCardsTaken.begin(), m_pataCardsTaken.end(), *index) != m_pataCardsTaken.end())
        return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    const Json cards = fixture["Pata"].value("Cards", Json::array());
    if (!cards.is_array() || cards.empty()) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    // The first card is free; each further one costs its price in diamonds.
    const Json prices = fixture["Pata"].value("CardPrices", Json::array({0, 10, 20}));
    const size_t taken = m_pataCardsTaken.size();
    const long long price =
        prices.is_array() && taken < prices.size() && prices[taken].is_number_integer() ? prices[taken].get<long long>() : 0;
    Json& game = fixture["EnterGame"];
    if (price > 0 && !spend(game, "MoneyDiamond", price)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
    m_pataCardsTaken.push_back(*index);
    if (static_cast<long long>(m_pataCardsTaken.size()) >= kCards) m_pataCardDue = false;
    DataChange change;
    // The stand-in deals the cards in turn, the next of the deal under the card turned.
    const Json& card = cards[static_cast<size_t>(m_pataDeals++ % static_cast<long long>(cards.size()))];
    const Json given = grantAll(game, Json::array({card}), change);
    FeatureAnswer a;
    a.retData["AwardIndex"] = *index;
    a.retData["Wealth"] = wealthOf(game);
    a.retData["DataChange"] = change.json();
    a.retData["RewardData"] = given;
    return a;
}

FeatureAnswer BattleDesk::pataRank(Json& fixture) {
    const long long own = intField(objectMember(pataInfo(fixture), "PataScoreInfo"), "TotalScore").value_or(0);
    const long long best = intField(pataInfo(fixture), "HistoryMaxLevel").value_or(0);
    return scoreRank(fixture["Pata"].value("Rank", Json::array()), fixture["EnterGame"]["BaseInfo"], own, best);
}

// ---- hero trials ----------------------------------------------------------------------------

Json& BattleDesk::trialInfo(Json& fixture) { return objectMember(objectMember(fixture, "HeroTrials"), "Info"); }

namespace {

// The shipped trial table (config/heroTrial.json): a list of the four types in order.
const Json& shippedTrials() {
    static const Json trials = kqParseJson(readSourceFile("config/heroTrial.json")).value_or(Json::array());
    return trials;
}

const Json* shippedTrial(long long type) {
    const Json& trials = shippedTrials();
    if (!trials.is_array() || type < 1 || type > static_cast<long long>(trials.size())) return nullptr;
    return &trials[static_cast<size_t>(type - 1)];
}

// A shipped difficulty as the stand-in fights it: the lineup of its `npcInfo` that EnemyIndex
// names (the one the lineup window shows).
Json shippedTrialLevel(long long type, long long number, long long enemyIndex) {
    const Json* trial = shippedTrial(type);
    if (!trial) return Json();
    const Json levels = trial->value("trialLevelInfo", Json::array());
    if (!levels.is_array() || number < 1 || number > static_cast<long long>(levels.size())) return Json();
    const Json& level = levels[static_cast<size_t>(number - 1)];
    const Json lineups = level.value("npcInfo", Json::array());
    if (!lineups.is_array() || lineups.empty()) return Json();
    const size_t pick = enemyIndex >= 1 && enemyIndex <= static_cast<long long>(lineups.size()) ? static_cast<size_t>(enemyIndex - 1) : 0;
    Json wave = Json::array();
    for (const Json& npc : lineups[pick].value("npcList", Json::array()))
        wave.push_back(standInEnemy(intField(npc, "templateId").value_or(0), intField(npc, "level").value_or(1),
                                    intField(npc, "formationIndex").value_or(0)));
    return {{"Waves", Json::array({std::move(wave)})}};
}

}  // namespace

BattleDesk::WinPay BattleDesk::trialPay(long long type, long long number) {
    WinPay pay;
    const Json* trial = shippedTrial(type);
    if (!trial) return pay;
    const Json levels = trial->value("trialLevelInfo", Json::array());
    if (!levels.is_array() || number < 1 || number > static_cast<long long>(levels.size())) return pay;
    for (const Json& a : levels[static_cast<size_t>(number - 1)].value("awardInfo", Json::array()))
        if (a.is_object())
            pay.awards.push_back({{"AwardType", a.value("awardType", Json(0))}, {"AwardId", a.value("awardId", Json(-1))},
                                  {"AwardCount", a.value("awardCount", Json(0))}});
    pay.roleExp = intField(*trial, "winRoleExp").value_or(0);
    pay.heroExp = intField(*trial, "winHeroExp").value_or(0);
    pay.skillPoints = intField(*trial, "winSkillPoint").value_or(0);
    return pay;
}

Json* BattleDesk::trialOf(Json& fixture, const Json& msg, Json& level) {
    const auto type = intField(msg, "HeroTrialType"), number = intField(msg, "Level");
    if (!type || !number) return nullptr;
    Json* today = nullptr;
    for (Json& trial : arrayMember(trialInfo(fixture), "HeroTrialList"))
        if (trial.is_object() && intField(trial, "HeroTrialType") == type) today = &trial;
    if (!today) return nullptr;
    long long enemyIndex = 1;
    for (const Json& l : today->value("HeroTrialLevelList", Json::array()))
        if (l.is_object() && intField(l, "Level") == number) enemyIndex = intField(l, "EnemyIndex").value_or(1);
    level = shippedTrialLevel(*type, *number, enemyIndex);
    return level.is_object() ? today : nullptr;
}

namespace {

// The trial's level entry, made when missing.
Json& trialLevel(Json& trial, long long number) {
    for (Json& l : arrayMember(trial, "HeroTrialLevelList"))
        if (l.is_object() && intField(l, "Level") == number) return l;
    Json& list = arrayMember(trial, "HeroTrialLevelList");
    list.push_back({{"Level", number}, {"StartCount", 0}, {"EnemyIndex", 1}});
    return list.back();
}

// The entries a day of the role's VIP level (`heroTrialnNum` of config/vip.csv).
bool trialCountLeft(Json& fixture, const Json& trial) {
    static const TableRows vip = readTable("config/vip.csv");
    const long long level = intField(fixture["EnterGame"]["BaseInfo"], "VipLevel").value_or(0);
    return intField(trial, "CombatCount").value_or(0) < static_cast<long long>(cell(vip, level, "heroTrialnNum"));
}

// The stamina a trial's fight or sweep takes: its entering and its winning (config/heroTrial.json).
long long trialCost(long long type) {
    const Json* t = shippedTrial(type);
    if (!t) return 0;
    return intField(*t, "loginUseJunLing").value_or(0) + intField(*t, "winUseJunLing").value_or(0);
}

}  // namespace

FeatureAnswer BattleDesk::trialFight(Json& fixture, const Json& msg) {
    Json level;
    Json* trial = trialOf(fixture, msg, level);
    if (!trial) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    if (!trialCountLeft(fixture, *trial)) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    const long long number = *intField(msg, "Level");
    // A level opens once the one before it is won.
    if (number > 1 && intField(trialLevel(*trial, number - 1), "StartCount").value_or(0) == 0)
        return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    std::optional<Json> battle = battleInfo(fixture, level.value("Waves", Json()), msg);
    if (!battle) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    m_trial = PataStarted{*battle, *intField(msg, "HeroTrialType"), number, msg.value("LayOut", Json())};
    FeatureAnswer a;
    a.retData["BattleInfo"] = *battle;
    a.retData["Wealth"] = wealthOf(fixture["EnterGame"]);
    a.retData["HeroTrialType"] = m_trial->floor;
    a.retData["Level"] = number;
    return a;
}

FeatureAnswer BattleDesk::trialGain(Json& fixture, Json& trial, const WinPay& pay, const Json& layOut, long long stars,
                                    FeatureAnswer a) {
    Json& game = fixture["EnterGame"];
    DataChange change;
    Json rewards = Json::array();
    if (stars > 0) {
        // The win window reads the battle's rewards as [type, id, count].
        for (const Json& given : payWin(game, pay, layOut, change))
            rewards.push_back(Json::array({given["AwardType"], given["AwardId"], given["AwardCount"]}));
        trial["CombatCount"] = intField(trial, "CombatCount").value_or(0) + 1;
    }
    a.retData["BaseInfo"] = game["BaseInfo"];
    a.retData["DataChange"] = change.json();
    a.retData["HeroTrial"] = trial;
    a.retData["RewardData"] = rewards;
    return a;
}

FeatureAnswer BattleDesk::trialResult(Json& fixture, const Json& msg) {
    const auto wrong = FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    if (!m_trial || intField(msg, "HeroTrialType") != m_trial->floor || intField(msg, "Level") != m_trial->levelIndex)
        return wrong;
    const long long number = m_trial->levelIndex;
    const Json layOut = m_trial->layOut;
    long long stars = 0;
    if (std::optional<FeatureAnswer> refused = checkReport(m_trial->battleInfo, kCombatTypeHeroTrial, msg, number, 0, stars,
                                                                   m_trial->layOut))
        return *refused;
    m_trial.reset();
    Json level;
    Json* trial = trialOf(fixture, msg, level);
    if (!trial) return wrong;
    Json& entry = trialLevel(*trial, number);
    entry["StartCount"] = std::max(intField(entry, "StartCount").value_or(0), stars);
    FeatureAnswer a;
    a.retData["Result"] = stars;
    return trialGain(fixture, *trial, trialPay(*intField(msg, "HeroTrialType"), number), layOut, stars, std::move(a));
}

FeatureAnswer BattleDesk::trialSweep(Json& fixture, const Json& msg) {
    Json level;
    Json* trial = trialOf(fixture, msg, level);
    if (!trial) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const long long type = *intField(msg, "HeroTrialType"), number = *intField(msg, "Level");
    // Only a level won with three stars is swept, on a count left.
    if (intField(trialLevel(*trial, number), "StartCount").value_or(0) < 3 || !trialCountLeft(fixture, *trial))
        return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    // A sweep takes the trial's stamina (held in seconds of regrowth) and a sweep token.
    Json& game = fixture["EnterGame"];
    const long long stamina = trialCost(type) * kStaminaSeconds;
    const Json* token = bagItemOfTemplate(game, kSweepToken);
    if (!token || intField(*token, "Count").value_or(0) < 1 || currency(game, "Junling") < stamina)
        return FeatureAnswer::refuse(EErrorCode_ResourceNotEnough);
    DataChange change;
    spend(game, "Junling", stamina);
    takeFromBag(game, intField(*token, "ItemId").value_or(0), 1, change);
    // One round: its gold apart, the other awards (and the role's experience) as items; no
    // fighters, whose experience and skill points are a fight's alone.
    Json items = Json::array();
    long long gold = 0;
    for (const Json& given : payWin(game, trialPay(type, number), Json(), change)) {
        if (intField(given, "AwardType") == kAwardGold) gold += intField(given, "AwardCount").value_or(0);
        else items.push_back(given);
    }
    trial->operator[]("CombatCount") = intField(*trial, "CombatCount").value_or(0) + 1;
    // The fixture's awards every sweep gives once besides its rounds.
    const Json extra = grantAll(game, fixture["HeroTrials"].value("SweepExtra", Json::array()), change);
    FeatureAnswer a;
    a.retData["HeroTrialType"] = type;
    a.retData["Level"] = number;
    a.retData["BaseInfo"] = game["BaseInfo"];
    a.retData["DataChange"] = change.json();
    a.retData["HeroTrial"] = *trial;
    a.retData["RewardData"] = {{"RewardList", Json::array({{{"ItemList", std::move(items)}, {"AwardGold", gold}}})},
                               {"ExtraRewardList", extra}};
    return a;
}

// ---- the expedition ---------------------------------------------------------------------------
//
// Eight floors ("Floors", in order: RightGate, Score, Box), eight gates a floor, each gate held
// by a rival of "Rivals" (in turn over the floors' gates). LevelStateList has one entry a floor:
// the gate that passed it (BaseIndex) and PassLevel 0 (not passed), 1 (passed, chest waiting)
// or -1 (chest claimed). LevelIndexList lists the gates a won fight showed wrong on the current
// floor. A rival's states after a lost fight are kept by floor and gate ("RivalStates").

Json& BattleDesk::expeditionInfo(Json& fixture) { return objectMember(objectMember(fixture, "YuanZheng"), "Info"); }

namespace {

constexpr long long kExpeditionFloors = 8, kExpeditionGates = 8;

// The floor's state entries, one a floor, made when the list is shorter.
Json& floorStates(Json& info) {
    Json& list = arrayMember(objectMember(info, "LevelListInfo"), "LevelStateList");
    while (list.size() < static_cast<size_t>(kExpeditionFloors)) list.push_back({{"BaseIndex", 0}, {"PassLevel", 0}});
    return list;
}

// The floor being climbed: 1 plus the floors whose chest is claimed, 0 once all eight are.
long long currentFloor(Json& info) {
    long long floor = 1;
    for (const Json& s : floorStates(info)) {
        if (intField(s, "PassLevel").value_or(0) != -1) return floor;
        ++floor;
    }
    return 0;
}

const Json& floorOf(const Json& fixture, long long floor) {
    static const Json none = Json::object();
    const Json& floors = fixture.value("YuanZheng", Json::object()).contains("Floors") ? fixture["YuanZheng"]["Floors"] : none;
    if (!floors.is_array() || floor < 1 || floor > static_cast<long long>(floors.size())) return none;
    return floors[static_cast<size_t>(floor - 1)];
}

// The awards a won fight of a floor brings, as the client's expedition table lists them in the
// rival window (config/yuanzheng.json, levelList's levelAwawd: [type, id, count]), as records.
Json shippedFloorAwards(long long floor) {
    static const Json table = kqParseJson(readSourceFile("config/yuanzheng.json")).value_or(Json::object());
    Json awards = Json::array();
    const Json levels = table.is_object() ? table.value("levelList", Json::array()) : Json::array();
    for (const Json& level : levels) {
        if (!level.is_object() || intField(level, "level") != floor) continue;
        for (const Json& triple : level.value("levelAwawd", Json::array())) {
            if (!triple.is_array() || triple.size() != 3) continue;
            const std::optional<long long> type = wholeOf(triple[0]), id = wholeOf(triple[1]), count = wholeOf(triple[2]);
            if (type && id && count) awards.push_back(awardRecord({*type, *id, *count}));
        }
    }
    return awards;
}

// The rival at a gate of a floor, or null.
const Json* rivalAt(const Json& fixture, long long floor, long long gate) {
    const auto y = fixture.find("YuanZheng");
    if (y == fixture.end() || !y->is_object()) return nullptr;
    const auto rivals = y->find("Rivals");
    if (rivals == y->end() || !rivals->is_array() || rivals->empty()) return nullptr;
    const size_t at = static_cast<size_t>((floor - 1) * kExpeditionGates + gate - 1) % rivals->size();
    return (*rivals)[at].is_object() ? &(*rivals)[at] : nullptr;
}

std::string gateKey(long long floor, long long gate) { return std::to_string(floor) + ":" + std::to_string(gate); }

long long rivalIdOf(const Json& rival) {
    return intField(rival.value("PlayerInfo", Json::object()).value("ArenaBaseInfo", Json::object()), "PlayerId").value_or(0);
}

bool gateClosed(Json& info, long long gate) {
    for (const Json& g : arrayMember(objectMember(info, "LevelIndexInfo"), "LevelIndexList"))
        if (intField(g, "BaseIndex") == gate) return true;
    return false;
}

// A gate of the current floor that can be fought now: in 1 to 8, not closed, and the floor's
// chest not waiting.
std::optional<long long> openGate(Json& info, const Json& msg) {
    const auto gate = intField(msg, "BaseIndex");
    const long long floor = currentFloor(info);
    if (!gate || *gate < 1 || *gate > kExpeditionGates || floor == 0 || gateClosed(info, *gate)) return std::nullopt;
    if (intField(floorStates(info)[static_cast<size_t>(floor - 1)], "PassLevel").value_or(0) != 0) return std::nullopt;
    return gate;
}

// The chest of the floor being climbed (the last floor's once all are claimed), as the window
// shows it before it is claimed.
Json chestOf(const Json& fixture, long long floor) {
    return {{"AwardItemList", floorOf(fixture, floor == 0 ? kExpeditionFloors : floor).value("Box", Json::array())}};
}

// A state list of the result request ([template, HP %, MP %] entries) as answer entries, each
// percent held to 0 to 100; nothing for a list that is not one.
std::optional<Json> heroStates(const Json& list) {
    if (!list.is_array()) return std::nullopt;
    Json out = Json::array();
    for (const Json& e : list) {
        if (!e.is_array() || e.size() != 3 || !e[0].is_number() || !e[1].is_number() || !e[2].is_number())
            return std::nullopt;
        // Held to 0 to 100 before it is made whole: a number from the request may be far
        // outside any integer.
        const auto percent = [](const Json& v) { return static_cast<long long>(std::clamp(v.get<double>(), 0.0, 100.0)); };
        const std::optional<long long> templateId = wholeOf(e[0]);
        if (!templateId) return std::nullopt;
        out.push_back({{"HeroTemplateId", *templateId}, {"CurHp", percent(e[1])}, {"CurMp", percent(e[2])}});
    }
    return out;
}

}  // namespace

Json BattleDesk::expeditionView(Json& fixture) {
    Json& info = expeditionInfo(fixture);
    floorStates(info);
    arrayMember(objectMember(info, "LevelIndexInfo"), "LevelIndexList");
    info["RewardBoxData"] = chestOf(fixture, currentFloor(info));
    return info;
}

FeatureAnswer BattleDesk::expeditionRival(Json& fixture, const Json& msg) {
    Json& info = expeditionInfo(fixture);
    const long long floor = currentFloor(info);
    const std::optional<long long> gate = openGate(info, msg);
    const Json* rival = gate && intField(msg, "Level") == floor ? rivalAt(fixture, floor, *gate) : nullptr;
    if (!rival) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    FeatureAnswer a;
    a.retData["BaseIndex"] = *gate;
    a.retData["PlayerInfo"] = rival->value("PlayerInfo", Json::object());
    a.retData["PlayerHeroStateListInfo"] = {
        {"HeroStateList", objectMember(fixture["YuanZheng"], "RivalStates").value(gateKey(floor, *gate), Json::array())}};
    return a;
}

FeatureAnswer BattleDesk::expeditionFight(Json& fixture, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    Json& info = expeditionInfo(fixture);
    const long long floor = currentFloor(info);
    const std::optional<long long> gate = openGate(info, msg);
    const Json* rivalRecord = gate ? rivalAt(fixture, floor, *gate) : nullptr;
    if (!rivalRecord) return bad;
    const Json rival = *rivalRecord;
    if (intField(msg, "RivalId") != rivalIdOf(rival)) return bad;
    std::optional<Json> battle = battleInfo(fixture, rival.value("Waves", Json()), msg);
    if (!battle) return bad;
    (*battle)["EnemyRoleId"] = rivalIdOf(rival);
    (*battle)["Ticket"] = startTicket(*battle, m_loginTicket);
    Json own = objectMember(expeditionInfo(fixture), "HeroStateListInfo");
    if (!own.contains("HeroStateList")) own["HeroStateList"] = Json::array();
    const Json other = {
        {"HeroStateList", objectMember(fixture["YuanZheng"], "RivalStates").value(gateKey(floor, *gate), Json::array())}};
    m_expedition = PataStarted{*battle, *gate, rivalIdOf(rival)};
    m_expeditionFloor = floor;
    m_expeditionStates = {{"HeroStateListInfo", own}, {"PlayerHeroStateListInfo", other}};
    FeatureAnswer a;
    a.retData["BaseIndex"] = *gate;
    a.retData["BattleInfo"] = *battle;
    a.retData["HeroStateListInfo"] = own;
    a.retData["PlayerHeroStateListInfo"] = other;
    return a;
}

FeatureAnswer BattleDesk::expeditionResult(Json& fixture, const Json& msg) {
    const auto wrong = FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    if (!m_expedition || intField(msg, "BaseIndex") != m_expedition->floor ||
        intField(msg, "PlayerId") != m_expedition->levelIndex)
        return wrong;
    const std::optional<Json> own = heroStates(msg.value("HpMpState", Json()));
    const std::optional<Json> other = heroStates(msg.value("PlayerHpMpState", Json()));
    if (!own || !other) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const long long gate = m_expedition->floor, floor = m_expeditionFloor;
    long long stars = 0;
    // The server's own run starts from the same carried states.
    std::optional<FeatureAnswer> refused = checkReport(m_expedition->battleInfo, kCombatTypeYuanZheng, msg, gate,
                                                       m_expedition->levelIndex, stars, Json(), m_expeditionStates);
    if (refused) return *refused;
    m_expedition.reset();

    Json& info = expeditionInfo(fixture);
    Json& game = fixture["EnterGame"];
    const Json floorRecord = floorOf(fixture, floor);
    info["HeroStateListInfo"] = {{"HeroStateList", *own}};
    long long verdict = 0;
    if (stars > 0 && intField(floorRecord, "RightGate") == gate) {
        floorStates(info)[static_cast<size_t>(floor - 1)] = {{"BaseIndex", gate}, {"PassLevel", 1}};
        // Each won floor adds its score by the win's stars: a half, three quarters or all of it.
        const double rate = stars >= 3 ? 1.0 : stars == 2 ? 0.75 : 0.5;
        const long long gained = std::llround(static_cast<double>(intField(floorRecord, "Score").value_or(0)) * rate);
        Json& score = objectMember(info, "ScoreInfo");
        score["TodayScore"] = intField(score, "TodayScore").value_or(0) + gained;
        score["TotalScore"] = intField(score, "TotalScore").value_or(0) + gained;
        verdict = floor == kExpeditionFloors ? EYuanzhengBattleResult::EYuanzhengBattleResult_rightAndOver
                                              : EYuanzhengBattleResult::EYuanzhengBattleResult_winAndRight;
    } else if (stars > 0) {
        arrayMember(objectMember(info, "LevelIndexInfo"), "LevelIndexList").push_back({{"BaseIndex", gate}});
        verdict = EYuanzhengBattleResult::EYuanzhengBattleResult_winButWrong;
    } else {
        objectMember(fixture["YuanZheng"], "RivalStates")[gateKey(floor, gate)] = *other;
    }
    // A won fight pays the floor's awards, the ones the rival window showed.
    DataChange change;
    const Json given = stars > 0 ? grantAll(game, shippedFloorAwards(floor), change) : Json::array();
    FeatureAnswer a;
    a.retData["Result"] = stars;
    a.retData["RewardData"] = given;
    a.retData["DataChange"] = change.json();
    if (verdict) a.retData["YuanZhengResult"] = verdict;
    a.retData["LevelListInfo"] = info["LevelListInfo"];
    a.retData["LevelIndexInfo"] = info["LevelIndexInfo"];
    a.retData["HeroStateListInfo"] = info["HeroStateListInfo"];
    a.retData["ScoreInfo"] = info["ScoreInfo"];
    a.retData["Wealth"] = wealthOf(game);
    return a;
}

FeatureAnswer BattleDesk::expeditionBox(Json& fixture, const Json& msg) {
    Json& info = expeditionInfo(fixture);
    const long long floor = currentFloor(info);
    // A chest opens once, for the floor climbed, at the gate that passed it.
    if (floor == 0 || intField(msg, "Level") != floor) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    Json& state = floorStates(info)[static_cast<size_t>(floor - 1)];
    if (intField(state, "PassLevel").value_or(0) != 1 || intField(state, "BaseIndex") != intField(msg, "BaseIndex"))
        return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    state["PassLevel"] = -1;
    objectMember(info, "LevelIndexInfo")["LevelIndexList"] = Json::array();
    Json& game = fixture["EnterGame"];
    DataChange change;
    grantAll(game, floorOf(fixture, floor).value("Box", Json::array()), change);
    expeditionView(fixture);
    FeatureAnswer a;
    a.retData["LevelListInfo"] = info["LevelListInfo"];
    a.retData["LevelIndexInfo"] = info["LevelIndexInfo"];
    a.retData["RewardBoxData"] = info["RewardBoxData"];
    a.retData["Wealth"] = wealthOf(game);
    a.retData["DataChange"] = change.json();
    return a;
}

FeatureAnswer BattleDesk::expeditionScoreAward(Json& fixture, const Json& msg) {
    // The lookups first: each may add a member, which moves the others.
    const Json awards = objectMember(fixture, "YuanZheng").value("ScoreAwards", Json::object());
    Json& scoreInfo = objectMember(expeditionInfo(fixture), "ScoreInfo");
    return scoreAward(fixture["EnterGame"], scoreInfo, awards, msg);
}

FeatureAnswer BattleDesk::expeditionReset(Json& fixture) {
    Json& info = expeditionInfo(fixture);
    Json& baseInfo = objectMember(info, "YuanZhengBaseInfo");
    // The VIP table's resets a day for the player's VIP level.
    static const TableRows vip = readTable("config/vip.csv");
    const long long allowed =
        std::llround(cell(vip, intField(fixture["EnterGame"]["BaseInfo"], "VipLevel").value_or(0), "bgzReset"));
    if (intField(baseInfo, "ResetCount").value_or(0) >= allowed) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    baseInfo["ResetCount"] = intField(baseInfo, "ResetCount").value_or(0) + 1;
    objectMember(info, "LevelListInfo")["LevelStateList"] = Json::array();
    objectMember(info, "LevelIndexInfo")["LevelIndexList"] = Json::array();
    info["HeroStateListInfo"] = {{"HeroStateList", Json::array()}};
    objectMember(fixture, "YuanZheng")["RivalStates"] = Json::object();
    m_expedition.reset();
    FeatureAnswer a;
    a.retData = expeditionView(fixture);
    return a;
}

FeatureAnswer BattleDesk::expeditionRank(Json& fixture) {
    const long long own = intField(objectMember(expeditionInfo(fixture), "ScoreInfo"), "TotalScore").value_or(0);
    // The floor reached: 1 plus the floors passed, at most the eighth.
    long long passed = 0;
    for (const Json& st : floorStates(expeditionInfo(fixture)))
        if (intField(st, "PassLevel").value_or(0) != 0) ++passed;
    return scoreRank(fixture["YuanZheng"].value("Rank", Json::array()), fixture["EnterGame"]["BaseInfo"], own,
                     std::min(passed + 1, kExpeditionFloors));
}

}  // namespace kqserver
