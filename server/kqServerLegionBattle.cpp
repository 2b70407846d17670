// The stand-in's legion battle, from the fixture's "Legion" part: "FightState" (the state
// record the client holds: State, the three instants, LegionFightSelf), "Teams" (the three
// teams signed up, as the member-state answer gives them) and "Battle":
//
// {"Matched": [<an opposing legion as the matched-legions answer lists it, with "Member": the
//   member fought, {PlayerId, RoleName, Heroes: [<hero>], Teams: [<LayOut> x 3]}>],
//  "LastWeek": [<last week's legions, best first: LegionRank, LegionName, LegionLvl,
//   LegionGrade, LegionIconId>],
//  "Log": [<fight log entries, newest first; "Ago" (seconds before now) in place of LogTm>], "Members": [<the other members' scores:
//   RoleName, Level, VipLevel, HeadIconId, Grade, Fight>]}
//
// The state the answers report can be set for the whole run (setLegionBattlePhase): "sign-up"
// (sign-up open for two more days), "signed" (signed up, the fights opening at the next weekday
// and hour the legion battle's table names, as the signed window says),
// "fights" (signed up, the fights open for ten more hours) or "over" (the fights closed an
// hour ago); without a phase the fixture's FightState is reported as it is. Times are the
// server clock less TIME_DELT, as the client compares them.
//
// A fight is fought with all three teams against the matched member's three, one wave a team.
// Three fights a day are free; from VIP 6 seven more may be bought, at the legion battle's
// prices; the fight counts when it starts. A result pays the legion battle's win or lose award
// and moves the member's score up by what the rival legion's card promises a win (WinGetGrade,
// 10 where it promises nothing) or 5 down (never below 0), and his legion's score by as much.
#include <algorithm>
#include <array>
#include <mutex>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

// Named, not anonymous: the unity build puts the legion's other answers beside it.
namespace legionbattle {

// The legion battle's rules as the game's table gives them.
constexpr long long kFreeFights = 3;
constexpr long long kBoughtFightsMax = 7;
constexpr std::array<long long, kBoughtFightsMax> kFightPrices = {50, 100, 100, 500, 500, 500, 1000};
constexpr long long kBuyVipLevel = 6;
constexpr long long kWinGrade = 10, kLossGrade = 5;
constexpr int kCombatTypeLegionBattle = 16;
constexpr const char* kBattleKey = "LegionBattle";

const FeatureAnswer kBad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);

std::mutex g_phaseLock;
std::string g_phase;

bool inLegion(const Json& legion) { return legion.contains("Mine") && legion["Mine"].is_object(); }

// The parts the answers read, made before any reference into them is taken.
Json& legionOf(Json& fixture) {
    Json& legion = part(fixture, "Legion");
    part(legion, "Teams");
    Json& fight = part(legion, "FightState");
    part(fight, "LegionFightSelf");
    Json& battle = part(legion, "Battle");
    for (const char* key : {"Matched", "LastWeek", "Log", "Members"}) listPart(battle, key);
    part(part(fixture, "Session"), "WorldBattles");
    return legion;
}

Json& selfOf(Json& legion) { return legion["FightState"]["LegionFightSelf"]; }

long long vipLevel(Json& fixture) { return intField(part(fixture["EnterGame"], "BaseInfo"), "VipLevel").value_or(0); }

// The legion battle's table as the game ships it.
const Json& battleTable() {
    static const Json table =
        kqParseJson(readSourceFile("config/legion/legionfight_base.json")).value_or(Json::object());
    return table;
}

// The first moment after `now` (a record time: the game's clock less its time zone) that falls,
// on the game's clock, on the fights' opening weekday and hour of the legion battle's table: its
// weekday 1 is Monday and 7 Sunday.
long long nextFightStart(long long now) {
    const Json& table = battleTable();
    const long long weekday = intField(table, "fightStartweek").value_or(4);
    const long long hour = intField(table, "fightStarttime").value_or(12);
    const long long game = now + kTimeDelt;
    const long long today = game / kDaySeconds;
    // The epoch's first day was a Thursday, day 4 of the table's week.
    const long long todayWeekday = (today + 3) % 7 + 1;
    long long start = (today + (weekday - todayWeekday + 7) % 7) * kDaySeconds + hour * 3600;
    if (start <= game) start += 7 * kDaySeconds;
    return start - kTimeDelt;
}

// How long the fights stay open, from the table's opening weekday and hour to its closing ones.
long long fightSpan() {
    const Json& table = battleTable();
    auto at = [&](const char* week, const char* hour, long long fallbackWeek, long long fallbackHour) {
        return intField(table, week).value_or(fallbackWeek) * 24 * 3600 + intField(table, hour).value_or(fallbackHour) * 3600;
    };
    const long long span = at("fightEndweek", "fightEndTime", 7, 22) - at("fightStartweek", "fightStarttime", 4, 12);
    return span > 0 ? span : span + 7 * 24 * 3600;
}

// The state record as the answers report it, by the phase of the run.
Json reportedState(Json& legion) {
    Json state = legion["FightState"];
    state["LegionRankList"] = Json{{"LegionList", legion["Battle"]["LastWeek"]}};
    const std::string phase = legionBattlePhase();
    if (phase.empty()) return state;
    const long long now = secondsNow() - kTimeDelt;
    constexpr long long kHour = 3600, kDay = 24 * kHour;
    Json& self = state["LegionFightSelf"];
    if (phase == "sign-up") {
        state["State"] = 0;
        state["StartApplyTime"] = now - kHour;
        state["StartFightTime"] = now + 2 * kDay;
        state["EndFightTime"] = now + 5 * kDay;
    } else {
        // Every later phase is a member who signed up.
        self["SelfApplyState"] = 1;
        state["State"] = phase == "fights" ? 2 : 1;
        state["StartApplyTime"] = now - 3 * kDay;
        state["StartFightTime"] = phase == "signed" ? nextFightStart(now) : now - kDay;
        state["EndFightTime"] = phase == "over"     ? now - kHour
                                : phase == "fights" ? now + 10 * kHour
                                                    : nextFightStart(now) + fightSpan();
    }
    return state;
}

// The matched member's teams in the request's form.
Json memberTeams(const Json& member) {
    Json teams = Json::object();
    const Json list = member.value("Teams", Json::array());
    for (size_t t = 0; t < 3 && t < list.size(); ++t) teams["LayOut" + std::to_string(t + 1)] = list[t];
    return teams;
}

FeatureAnswer apply(Json& legion, Json& game, const Json& msg) {
    if (!teamWaves(heroList(game), msg)) return kBad;
    selfOf(legion)["SelfApplyState"] = 1;
    Json teams = Json::array();
    for (int t = 1; t <= 3; ++t)
        teams.push_back({{"FormationType", t}, {"LayOut", msg.value("LayOut" + std::to_string(t), Json::array())}});
    legion["Teams"]["FormationList"] = std::move(teams);
    return answerWith(Json::object());
}

FeatureAnswer matchedLegions(Json& legion) {
    Json list = Json::array();
    for (const Json& entry : legion["Battle"]["Matched"]) {
        Json shown = entry;
        shown.erase("Member");
        list.push_back(std::move(shown));
    }
    return answerWith(Json{{"LegionList", std::move(list)}});
}

FeatureAnswer fight(Json& fixture, Json& legion, const Json& msg, long long seed) {
    Json& game = fixture["EnterGame"];
    const std::optional<long long> target = intField(msg, "LegionId");
    Json* matched = target ? entryWith(legion["Battle"]["Matched"], "LegionId", *target) : nullptr;
    if (!matched || !(*matched).contains("Member")) return kBad;
    const Json& member = (*matched)["Member"];
    const std::optional<Json> own = teamWaves(heroList(game), msg);
    const std::optional<Json> enemy = teamWaves(member.value("Heroes", Json::array()), memberTeams(member));
    if (!own || !enemy) return kBad;
    // A fight beyond the free ones is bought, from VIP 6 on and at most seven a day.
    Json& self = selfOf(legion);
    const long long made = intField(self, "SelfCount").value_or(0);
    if (made >= kFreeFights) {
        const long long extra = made - kFreeFights + 1;
        if (extra > kBoughtFightsMax || vipLevel(fixture) < kBuyVipLevel) return kBad;
        if (!spend(game, "MoneyDiamond", kFightPrices[static_cast<size_t>(extra - 1)]))
            return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
    }
    self["SelfCount"] = made + 1;
    Json info = lineupBattleInfo((*own)[0], (*enemy)[0], intField(msg, "FormationId1").value_or(0), 0, loginTicket(fixture), seed);
    info["SelfHeroList"] = battleSide(*own);
    info["EnemyHeroList"] = battleSide(*enemy);
    info["Ticket"] = startTicket(info, loginTicket(fixture));
    const long long playerId = intField(member, "PlayerId").value_or(0);
    Json kept = Json::object();
    kept["Target"] = *target;
    kept["PlayerId"] = playerId;
    kept["RandomSeed"] = info["RandomSeed"];
    kept["BattleInfo"] = info;
    for (const char* key : {"LayOut1", "LayOut2", "LayOut3"}) kept[key] = msg.value(key, Json());
    fixture["Session"]["WorldBattles"][kBattleKey] = std::move(kept);
    FeatureAnswer a;
    a.retData["LegionId"] = *target;
    a.retData["PlayerId"] = playerId;
    a.retData["Wealth"] = wealthOf(game);
    a.retData["BattleInfo"] = std::move(info);
    return a;
}

FeatureAnswer fightResult(Json& fixture, Json& legion, const Json& msg, BattleDesk& desk) {
    Json& battles = fixture["Session"]["WorldBattles"];
    if (!battles.contains(kBattleKey) || !battles[kBattleKey].is_object()) return FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    const Json kept = battles[kBattleKey];
    const Json battle = msg.value("BattleResult", Json::object());
    const std::string expected = resultTicket(battle.value("Result", Json(0)), battle.value("Energy", Json(0)),
                                              msg.value("RandomSeed", Json(0)), Json(0), kept["PlayerId"], loginTicket(fixture));
    bool same = intField(msg, "LegionId") == intField(kept, "Target") && intField(msg, "RandomSeed") == intField(kept, "RandomSeed");
    // The teams the fight was matched with; a team the request leaves out is an empty one.
    for (const char* key : {"LayOut1", "LayOut2", "LayOut3"})
        same = same && (msg.value(key, Json()) == kept[key] || (kept[key].is_null() && !msg.contains(key)));
    const Json ticket = battle.value("Ticket", Json());
    if (!same || !ticket.is_string() || !sameBytes(ticket.get<std::string>(), expected))
        return FeatureAnswer::refuse(EErrorCode_BattleTicketWrong);
    if (std::optional<FeatureAnswer> refused = desk.confirmRun(kept["BattleInfo"], kCombatTypeLegionBattle, battle)) return *refused;
    battles.erase(kBattleKey);
    const long long outcome = intField(battle, "Result").value_or(0);
    const bool won = outcome > 0;
    Json& game = fixture["EnterGame"];
    const Json* opponent = entryWith(legion["Battle"]["Matched"], "LegionId", *intField(kept, "Target"));
    const Json rival = opponent ? *opponent : Json::object();
    Json& self = selfOf(legion);
    const long long before = intField(self, "SelfGrade").value_or(0);
    // A win brings what the rival legion's card promised for it.
    const long long winGrade = intField(rival, "WinGetGrade").value_or(kWinGrade);
    const long long after = std::max<long long>(0, before + (won ? winGrade : -kLossGrade));
    self["SelfGrade"] = after;
    // The legion's score is its members' together: it moves by what the member's did, so the
    // fight window, which shows it, reads the new score when the member comes back to it.
    Json& ownLegion = part(self, "SelfLegionData");
    ownLegion["LegionGrade"] = std::max<long long>(0, intField(ownLegion, "LegionGrade").value_or(0) + after - before);
    // The legion battle's award of a won or a lost fight.
    earn(game, "MoneyNightmare", won ? 200 : 100);
    earn(game, "MoneyGold", won ? 10000 : 5000);
    // The fight goes at the head of the member's log.
    const Json member = rival.value("Member", Json::object());
    Json entry = Json::object();
    entry["SelfPlayerId"] = std::to_string(numberIn(game["BaseInfo"], "PlayerId"));
    entry["SelfPlayerName"] = game["BaseInfo"].value("RoleName", Json(""));
    entry["OpType"] = "2";
    entry["ChangeGrade"] = after - before;
    entry["OutPlayerId"] = std::to_string(numberIn(member, "PlayerId"));
    entry["OutPlayerName"] = member.value("RoleName", Json(""));
    entry["OutLegionName"] = rival.value("LegionName", Json(""));
    entry["LogTm"] = secondsNow() - kTimeDelt;
    Json& log = legion["Battle"]["Log"];
    log.insert(log.begin(), std::move(entry));
    FeatureAnswer a;
    a.retData["Result"] = outcome;
    a.retData["LegionId"] = kept["Target"];
    a.retData["selfLegionInfo"] = self;
    a.retData["Wealth"] = wealthOf(game);
    return a;
}

// The log; an entry the fixture dates by how long ago it was ("Ago", seconds) is dated from now.
FeatureAnswer fightLog(Json& legion) {
    Json log = legion["Battle"]["Log"];
    for (Json& entry : log) {
        if (!entry.is_object() || !entry.contains("Ago")) continue;
        entry["LogTm"] = secondsNow() - kTimeDelt - numberIn(entry, "Ago");
        entry.erase("Ago");
    }
    return answerWith(Json{{"LegionFightLogList", std::move(log)}});
}

// The legion's members by score, the player among them with his own.
FeatureAnswer memberRank(Json& fixture, Json& legion) {
    Json& game = fixture["EnterGame"];
    Json rows = legion["Battle"]["Members"];
    const Json& base = game["BaseInfo"];
    Json mine = Json::object();
    mine["RoleName"] = base.value("RoleName", Json(""));
    mine["Level"] = base.value("Level", Json(1));
    mine["VipLevel"] = vipLevel(fixture);
    mine["HeadIconId"] = base.value("HeadIconId", Json(0));
    mine["Grade"] = intField(selfOf(legion), "SelfGrade").value_or(0);
    mine["Fight"] = base.value("FightValue", Json(0));
    rows.push_back(std::move(mine));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Json& a, const Json& b) { return numberIn(a, "Grade") > numberIn(b, "Grade"); });
    for (size_t i = 0; i < rows.size(); ++i) rows[i]["Rank"] = static_cast<long long>(i + 1);
    return answerWith(Json{{"LegionFightMemberList", std::move(rows)}});
}

}  // namespace legionbattle

void setLegionBattlePhase(const std::string& phase) {
    std::lock_guard<std::mutex> lock(legionbattle::g_phaseLock);
    legionbattle::g_phase = phase;
}

std::string legionBattlePhase() {
    std::lock_guard<std::mutex> lock(legionbattle::g_phaseLock);
    return legionbattle::g_phase;
}

bool isLegionBattlePhase(const std::string& phase) {
    return phase.empty() || phase == "sign-up" || phase == "signed" || phase == "fights" || phase == "over";
}

std::optional<FeatureAnswer> answerLegionBattle(Json& fixture, int msgId, const Json& msg, BattleDesk& desk) {
    switch (msgId) {
        case MSG_ID::LegionFightStateInfo_Req:
        case MSG_ID::LegionFightApply_Req:
        case MSG_ID::LegionFightMatchingLegion_Req:
        case MSG_ID::LegionFightMemberState_Req:
        case MSG_ID::LegionFightMatchingMember_Req:
        case MSG_ID::LegionFightMatchingMemberFightSys_Req:
        case MSG_ID::LegionFightLogInfo_Req:
        case MSG_ID::LegionFightMemberRank_Req:
        case MSG_ID::LegionFightLegionList_Req:
            break;
        default:
            return std::nullopt;
    }
    if (!fixture.is_object() || !fixture["EnterGame"].is_object()) return std::nullopt;
    Json& legion = legionbattle::legionOf(fixture);
    if (!legionbattle::inLegion(legion)) return legionbattle::kBad;
    Json& game = fixture["EnterGame"];
    switch (msgId) {
        case MSG_ID::LegionFightStateInfo_Req:
            return answerWith(legionbattle::reportedState(legion));
        case MSG_ID::LegionFightApply_Req:
            return legionbattle::apply(legion, game, msg);
        case MSG_ID::LegionFightMatchingLegion_Req:
            return legionbattle::matchedLegions(legion);
        case MSG_ID::LegionFightMemberState_Req: {
            // A member who saved no team yet has none.
            Json teams = legion["Teams"].is_object() ? legion["Teams"] : Json::object();
            if (!teams.contains("FormationList")) teams["FormationList"] = Json::array();
            return answerWith(Json{{"LegionFormation", std::move(teams)}});
        }
        case MSG_ID::LegionFightMatchingMember_Req:
            return legionbattle::fight(fixture, legion, msg, desk.nextSeed());
        case MSG_ID::LegionFightMatchingMemberFightSys_Req:
            return legionbattle::fightResult(fixture, legion, msg, desk);
        case MSG_ID::LegionFightLogInfo_Req:
            return legionbattle::fightLog(legion);
        case MSG_ID::LegionFightMemberRank_Req:
            return legionbattle::memberRank(fixture, legion);
        default:
            return answerWith(Json{{"LegionList", legion["Battle"]["LastWeek"]}});
    }
}

}  // namespace kqserver
