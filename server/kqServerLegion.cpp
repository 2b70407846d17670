// The stand-in's legion answers, from the fixture's "Legion" part:
//
// {"Mine": <the player's legion record, or null outside one>, "List": [<LegionInfo>],
//  "Members": {<legion id>: [<member record>]} (who a legion holds besides the player when the
//  player joins it), "Applications": [<join application {PlayerId, RoleName, Level, ...}>] (who
//  asks to join the legion the player is in; a stage gives members "OfflineFor", applications
//  "AppliedFor" and log entries "Ago" in seconds before the first answer, made stamps then), "Applied": [<ids of the legions the player asked
//  to join>], "Boss", "FightState", "Dinner", "Treasure" (the answers' records), and the
//  stand-in's own prices and gains: "QuitCd" (seconds before another legion
//  may be joined)}; the
//  bosses' rankings: "BossHurtRank" ([{HpValue, PlayerInfo}], the other members' damage to each
//  boss, joined by the player's own from his fights, "BossDamage": {<boss id>: damage}) and
//  "BossPassRank" ([{LegionIconId, LegionName, PassTm}], the legions that killed a boss, for a
//  boss the legion has killed).
//
// A legion is created for createprice of config/legion/legion_base.json. A killed boss's award is its passAward of config/legion/legion_boss.csv, taken once; a
// blessing is priced and lasts as config/legion/legion_bless_buff.json says, a donation as
// config/legion/legion_contribution.json says, erasing the quit cooldown costs
// quite_cd_erasecost of config/legion/legion_base.json, and the treasure game, the party and
// the daily award follow config/legion/legion_game.json and legion_daily_award.csv (below).
//
// Times the client reads are written as it compares them: QuitTime as the server clock less
// TIME_DELT, the party's times 28800 s behind it; the server keeps its own ends beside them in real
// seconds ("QuitCdEnd", "DinnerEndsAt", "TrainEnds": {<room>: end}). QuitTime is the end of the
// cooldown in that form, so that the client's test (QuitTime + TIME_DELT later than its clock)
// holds exactly while the server refuses a join.
#include <algorithm>
#include <array>
#include <map>
#include <random>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerRole.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

constexpr long long kOfficeNone = 0, kOfficeStrategist = 1, kOfficeLeader = 2;
constexpr long long kReels = 5, kHeadFace = 7;
constexpr long long kDinnerGoing = 1, kDinnerEnd = 2;
constexpr long long kSelfNotJoined = 0, kSelfJoined = 1, kSelfGotAward = 2;
// The legion list's pages: far more than any server's legions fill, small enough that no row
// number of theirs leaves the range.
constexpr long long kMaxLegionPage = 1000000, kMaxLegionPageSize = 100;

const FeatureAnswer kBad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);

// Every member the answers take references into, made once.
Json& legionPart(Json& fixture) {
    Json& legion = part(fixture, "Legion");
    for (const char* key : {"List", "Applications", "Applied"}) listPart(legion, key);
    for (const char* key : {"Members", "Boss", "FightState", "Dinner", "Treasure", "Teams", "TrainEnds"}) part(legion, key);
    if (!legion.contains("Mine")) legion["Mine"] = nullptr;
    for (const char* key : {"QuitCdEnd", "QuitTime", "DinnerEndsAt", "TreasureRolls"})
        if (!legion[key].is_number_integer()) legion[key] = 0;
    return legion;
}

bool inLegion(const Json& legion) { return legion.contains("Mine") && legion["Mine"].is_object(); }

Json& myInfo(Json& legion) { return legion["Mine"]["MyMemberInfo"]; }
long long myId(Json& game) { return numberIn(game["BaseInfo"], "PlayerId"); }
long long myOffice(Json& legion) { return inLegion(legion) ? numberIn(myInfo(legion), "LegionOffice") : -1; }
long long mineId(Json& legion) { return numberIn(legion["Mine"]["LegionInfo"], "LegionId"); }

// The player's legion's LegionInfo written back into the list, which the pages and the search
// answer from.
void syncList(Json& legion) {
    if (!inLegion(legion)) return;
    if (Json* listed = entryWith(legion["List"], "LegionId", mineId(legion))) *listed = legion["Mine"]["LegionInfo"];
}

// A legion's place in the legion ranking (the fixture's "Ranks": {"Legion"}), 0 for one it does
// not rank, where its record tells none.
void putLegionRank(const Json& fixture, Json& info) {
    if (!info.is_object() || info.contains("LegionRank")) return;
    long long rank = 0;
    const Json* ranking = fixture.contains("Ranks") && fixture["Ranks"].is_object() && fixture["Ranks"].contains("Legion")
                              ? &fixture["Ranks"]["Legion"]
                              : nullptr;
    if (ranking && ranking->is_array())
        for (const Json& row : *ranking)
            if (row.is_object() && intField(row, "LegionId") == intField(info, "LegionId"))
                rank = intField(row, "LegionRank").value_or(0);
    info["LegionRank"] = rank;
}

// The member list and its count kept true, the player's own entry following MyMemberInfo.
void recountMembers(Json& legion) {
    Json& mine = legion["Mine"];
    Json& members = mine["MemberList"];
    const Json& me = mine["MyMemberInfo"];
    if (Json* self = entryWith(members, "PlayerId", numberIn(me, "PlayerId")))
        for (const char* key : {"LegionOffice", "Contribution"}) (*self)[key] = me[key];
    mine["MemberListLen"] = members.size();
    mine["LegionInfo"]["MemberCount"] = members.size();
    syncList(legion);
}

// The log's kinds (OpType), as the client words them (2, a member leaving, never happens here:
// the only member who acts is the player, whose leaving takes the legion's log from him).
constexpr long long kLogJoin = 1, kLogKick = 3, kLogBeLeader = 4, kLogBeStrategist = 5, kLogDonation = 6,
                    kLogDinnerStart = 7;
// Log and party stamps are written this far behind the server clock, which the client adds back.
constexpr long long kLogStampBehind = 28800;
// The longest notice a legion keeps, in characters.
constexpr size_t kSignatureChars = 100;

// An act of the legion joins its log: who, and for a donation the amount and the currency (1
// gold, 2 diamonds), for a party its type.
void logAct(Json& legion, long long kind, const Json& roleName, const Json& opValue = 0, const Json& expDesc = 0) {
    if (!inLegion(legion)) return;
    Json& log = legion["Mine"]["LogList"];
    if (!log.is_array()) log = Json::array();
    log.push_back({{"OpType", kind},
                   {"RoleName", roleName.is_string() ? roleName : Json("")},
                   {"OpValue", opValue},
                   {"ExpDesc", expDesc},
                   {"LogTm", secondsNow() - kLogStampBehind}});
    legion["Mine"]["LogListLen"] = log.size();
}

// A stage cannot know the clock it is served at, so it gives its stamps as the time before the
// first answer: a member's "OfflineFor", an application's "AppliedFor" and a log entry's "Ago"
// (seconds) become OnLineState, JoinPassTime and LogTm, once, and the legion's "QuitCdLeft" its
// quit cool-down's end.
void settleStamps(Json& legion) {
    const auto settle = [](Json& list, const char* ago, const char* stamp, long long behind) {
        if (!list.is_array()) return;
        for (Json& entry : list)
            if (entry.is_object() && entry.contains(ago)) {
                const long long seconds = numberIn(entry, ago);
                entry.erase(ago);
                entry[stamp] = secondsNow() - behind - seconds;
            }
    };
    // A member the stage gives no time away is online.
    const auto online = [](Json& members) {
        if (!members.is_array()) return;
        for (Json& member : members)
            if (member.is_object() && !member.contains("OnLineState")) member["OnLineState"] = 0;
    };
    if (inLegion(legion)) {
        settle(legion["Mine"]["MemberList"], "OfflineFor", "OnLineState", kTimeDelt);
        online(legion["Mine"]["MemberList"]);
        settle(legion["Mine"]["LogList"], "Ago", "LogTm", kLogStampBehind);
    }
    for (auto& [id, members] : legion["Members"].items()) {
        settle(members, "OfflineFor", "OnLineState", kTimeDelt);
        online(members);
    }
    settle(legion["Applications"], "AppliedFor", "JoinPassTime", kTimeDelt);
    // A role that has just left a legion: its cool-down's "QuitCdLeft" (seconds) runs from now.
    if (legion.contains("QuitCdLeft")) {
        const long long left = numberIn(legion, "QuitCdLeft");
        legion.erase("QuitCdLeft");
        if (left > 0) {
            legion["QuitCdEnd"] = secondsNow() + left;
            legion["QuitTime"] = numberIn(legion, "QuitCdEnd") - kTimeDelt;
        }
    }
    // An application the stage gives no time was made now.
    if (legion["Applications"].is_array())
        for (Json& application : legion["Applications"])
            if (application.is_object() && !application.contains("JoinPassTime"))
                application["JoinPassTime"] = secondsNow() - kTimeDelt;
}

size_t characters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// The training ground of config/legion/legion_game.json: its rooms (trainRoomList, each open
// from its openNeedLegionLevel) and its modes (trainMode, by mode number).
const Json& legionGame() {
    static const Json game = kqParseJson(readSourceFile("config/legion/legion_game.json")).value_or(Json::object());
    return game;
}

// A list of the training ground, empty when the file lacks it.
const Json& legionGameList(const char* key) {
    static const Json none = Json::array();
    const auto found = legionGame().find(key);
    return found != legionGame().end() && found->is_array() ? *found : none;
}

const Json* trainMode(long long mode) {
    const Json& modes = legionGameList("trainMode");
    if (mode < 1 || mode > static_cast<long long>(modes.size())) return nullptr;
    return modes[mode - 1].is_object() ? &modes[mode - 1] : nullptr;
}

Json trainRoomsFresh() {
    return {{"FreeRoomInfo", Json::array()}, {"TrainingRoomInfo", {{"TrainingRoomList", Json::array()}}}};
}

// The rooms as of now: free, every room the legion's level opens that holds no hero (so a
// legion that rises opens its next rooms); the busy rooms' LeftTm by the clock.
Json& trainRooms(Json& legion) {
    Json& rooms = legion["Mine"]["TrainRoomInfo"];
    if (!rooms.is_object()) rooms = trainRoomsFresh();
    Json& busy = rooms["TrainingRoomInfo"]["TrainingRoomList"];
    if (!busy.is_array()) busy = Json::array();
    for (Json& room : busy) {
        const Json& end = legion["TrainEnds"][std::to_string(numberIn(room, "Index"))];
        room["LeftTm"] = std::max<long long>(0, (end.is_number_integer() ? end.get<long long>() : 0) - secondsNow());
    }
    const long long level = numberIn(legion["Mine"]["LegionInfo"], "LegionLvl", 1);
    Json free = Json::array();
    for (const Json& row : legionGameList("trainRoomList")) {
        const long long index = numberIn(row, "roomIndex");
        if (index > 0 && numberIn(row, "openNeedLegionLevel") <= level && !entryWith(busy, "Index", index)) free.push_back(index);
    }
    rooms["FreeRoomInfo"] = std::move(free);
    return rooms;
}

// The player's member record, as MyMemberInfo and as a member list entry.
Json memberOf(Json& game, long long office) {
    const Json& base = game["BaseInfo"];
    Json me = Json::object();
    me["PlayerId"] = base.value("PlayerId", Json(0));
    me["RoleName"] = base.value("RoleName", Json(""));
    me["Level"] = base.value("Level", Json(1));
    me["HeadIconId"] = base.value("HeadIconId", Json(0));
    me["VipLevel"] = base.value("VipLevel", Json(0));
    me["OnLineState"] = 0;
    me["LegionOffice"] = office;
    me["Contribution"] = 0;
    me["DonationTimes"] = 0;
    me["DailyAwardState"] = -1;  // not taken: no office
    return me;
}

// The player becomes a member of the legion `info`, with the fixture's members of that legion.
void enter(Json& legion, Json& game, const Json& info, long long office) {
    const long long id = numberIn(info, "LegionId");
    Json mine = Json::object();
    mine["LegionInfo"] = info;
    mine["MyMemberInfo"] = memberOf(game, office);
    Json members = legion["Members"].value(std::to_string(id), Json::array());
    if (!members.is_array()) members = Json::array();
    members.push_back(mine["MyMemberInfo"]);
    mine["MemberList"] = std::move(members);
    mine["MemberListLen"] = 0;
    mine["LogList"] = Json::array();
    mine["LogListLen"] = 0;
    mine["TrainRoomInfo"] = trainRoomsFresh();
    legion["Mine"] = std::move(mine);
    trainRooms(legion);
    recountMembers(legion);
    game["LegionId"] = id;
}

void leave(Json& legion, Json& game) {
    legion["Mine"] = nullptr;
    legion["TrainEnds"] = Json::object();
    game["LegionId"] = 0;
}

// A shipped JSON table of config/legion.
Json legionTable(const char* name) {
    return kqParseJson(readSourceFile(std::string("config/legion/") + name)).value_or(Json::object());
}

// The members a legion of `level` takes (membercount of config/legion/legion_base.json's
// legionupgrade), 30 for a level the table lacks.
long long memberCap(long long level) {
    static const Json steps = legionTable("legion_base.json").value("legionupgrade", Json::array());
    for (const Json& step : steps)
        if (numberIn(step, "level") == level && numberIn(step, "membercount") > 0) return numberIn(step, "membercount");
    return 30;
}

bool coolingDown(Json& legion) { return numberIn(legion, "QuitCdEnd") > secondsNow(); }

// A join of the listed legion: at once where it takes anyone, else an application (RetData
// not a record, as the client reads a join that did not happen).
FeatureAnswer join(Json& legion, Json& game, const std::optional<long long>& id) {
    if (inLegion(legion) || coolingDown(legion)) return kBad;
    Json* info = id ? entryWith(legion["List"], "LegionId", *id) : nullptr;
    if (!info) return kBad;
    if (numberIn(game["BaseInfo"], "Level", 1) < numberIn(*info, "LimitedLevel"))
        return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    if (numberIn(*info, "MemberCount") >= numberIn(*info, "MaxMemberCount", 30)) return kBad;
    if (numberIn(*info, "NeedConfirm") != 0) {
        Json& applied = legion["Applied"];
        if (std::find(applied.begin(), applied.end(), Json(*id)) == applied.end()) applied.push_back(*id);
        return answerWith(Json(0));
    }
    const Json copy = *info;
    enter(legion, game, copy, kOfficeNone);
    logAct(legion, kLogJoin, game["BaseInfo"].value("RoleName", Json("")));
    return answerWith(legion["Mine"]);
}

FeatureAnswer create(Json& legion, Json& game, const Json& msg) {
    if (inLegion(legion) || !msg.is_object()) return kBad;
    const std::optional<long long> icon = intField(msg, "LegionIcon");
    const Json name = msg.value("LegionName", Json()), signature = msg.value("LegionSignature", Json(""));
    if (!icon || *icon <= 0 || !name.is_string() || !signature.is_string()) return kBad;
    const std::string text = name.get<std::string>();
    if (!acceptableName(text)) return FeatureAnswer::refuse(EErrorCode_NameLength);
    if (RoleRules::shipped().holdsListedWord(text)) return FeatureAnswer::refuse(EErrorCode_NameHoldsBannedWord);
    long long highest = 0;
    for (const Json& info : legion["List"]) {
        if (info.value("LegionName", Json()) == name) return FeatureAnswer::refuse(EErrorCode_LS_NameTaken);
        highest = std::max(highest, numberIn(info, "LegionId"));
    }
    if (!spend(game, "MoneyDiamond", numberIn(legionTable("legion_base.json"), "createprice", 1000)))
        return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
    Json info = Json::object();
    info["LegionId"] = highest + 1;
    info["LegionName"] = name;
    info["LegionSignature"] = signature;
    info["LegionIconId"] = *icon;
    info["LegionLvl"] = 1;
    info["LegionExp"] = 0;
    info["MemberCount"] = 1;
    info["MaxMemberCount"] = memberCap(1);
    info["NeedConfirm"] = 0;
    info["LimitedLevel"] = 1;
    legion["List"].push_back(info);
    legion["Applied"] = Json::array();
    enter(legion, game, info, kOfficeLeader);
    Json data = Json::object();
    data["LegionData"] = legion["Mine"];
    data["Wealth"] = wealthOf(game);
    return answerWith(std::move(data));
}

// Only the leader gives offices; handing over leaves the player without one.
FeatureAnswer officeSetting(Json& legion, Json& game, const Json& msg) {
    const std::optional<long long> player = intField(msg, "PlayerId"), office = intField(msg, "OfficeLevel");
    if (myOffice(legion) != kOfficeLeader || !player || *player == myId(game) || !office || *office < kOfficeNone ||
        *office > kOfficeLeader)
        return kBad;
    Json* member = entryWith(legion["Mine"]["MemberList"], "PlayerId", *player);
    if (!member) return kBad;
    (*member)["LegionOffice"] = *office;
    if (*office == kOfficeLeader) myInfo(legion)["LegionOffice"] = kOfficeNone;
    if (*office == kOfficeLeader || *office == kOfficeStrategist)
        logAct(legion, *office == kOfficeLeader ? kLogBeLeader : kLogBeStrategist, member->value("RoleName", Json("")));
    recountMembers(legion);
    return answerWith(Json::object());
}

// An application to the player's legion, taken in or refused by its officers.
FeatureAnswer processJoin(Json& legion, const Json& msg) {
    const std::optional<long long> player = intField(msg, "PlayerId"), accept = intField(msg, "Accept");
    if (myOffice(legion) < kOfficeStrategist || !player || !accept || (*accept != 0 && *accept != 1)) return kBad;
    Json& applications = legion["Applications"];
    Json* application = entryWith(applications, "PlayerId", *player);
    if (!application) return kBad;
    Json& mine = legion["Mine"];
    if (*accept == 1) {
        if (mine["MemberList"].size() >= static_cast<size_t>(numberIn(mine["LegionInfo"], "MaxMemberCount", 30))) return kBad;
        Json member = *application;
        member["LegionOffice"] = kOfficeNone;
        member["Contribution"] = 0;
        logAct(legion, kLogJoin, member.value("RoleName", Json("")));
        mine["MemberList"].push_back(std::move(member));
    }
    eraseEntry(applications, application);
    recountMembers(legion);
    return answerWith(Json::object());
}

// The treasure game of config/legion/legion_game.json: five reels of faces 1 to 7 (7 the
// treasure hero's head), treasureOpenTimes games a day, a re-roll's price the entry of
// treasureCostDiamond by the re-rolls made (its last entry beyond), the award the
// treasureLevelAward row of the heads showing at the end. The stand-in's own rolling: reel i
// shows the head at treasureLevelRate[i] percent, another face evenly otherwise; a re-roll keeps
// the heads showing. StartState is 1 while no game is under way, 2 while one is.
constexpr long long kTreasureIdle = 1, kTreasurePlaying = 2;

bool treasurePlaying(Json& legion) { return numberIn(legion["Treasure"], "StartState", kTreasureIdle) != kTreasureIdle; }

void rollReels(Json& legion, bool keepHeads) {
    const long long rolls = numberIn(legion, "TreasureRolls");
    legion["TreasureRolls"] = rolls + 1;
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(rolls + 1));
    const Json& rates = legionGameList("treasureLevelRate");
    const Json old = legion["Treasure"].value("State", Json::array());
    Json state = Json::array();
    for (long long i = 0; i < kReels; ++i) {
        const bool head = i < static_cast<long long>(old.size()) && old[i] == Json(kHeadFace);
        const long long rate = i < static_cast<long long>(rates.size()) && rates[i].is_number_integer() ? rates[i].get<long long>() : 0;
        const long long draw = static_cast<long long>(generator() % 100), other = static_cast<long long>(generator() % (kHeadFace - 1)) + 1;
        state.push_back(keepHeads && head ? kHeadFace : draw < rate ? kHeadFace : other);
    }
    legion["Treasure"]["State"] = std::move(state);
}

FeatureAnswer treasureStart(Json& legion, Json& game) {
    if (!inLegion(legion)) return kBad;
    Json& treasure = legion["Treasure"];
    if (treasurePlaying(legion)) {
        const Json& costs = legionGameList("treasureCostDiamond");
        const long long refreshes = numberIn(treasure, "RefreshCount");
        long long cost = 0;
        if (!costs.empty()) {
            const Json& entry = costs[static_cast<size_t>(std::min<long long>(refreshes, static_cast<long long>(costs.size()) - 1))];
            cost = entry.is_number_integer() ? entry.get<long long>() : 0;
        }
        if (!spend(game, "MoneyDiamond", std::max<long long>(0, cost))) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
        treasure["RefreshCount"] = refreshes + 1;
        rollReels(legion, true);
    } else {
        if (numberIn(treasure, "OpenCount") >= numberIn(legionGame(), "treasureOpenTimes")) return kBad;
        treasure["OpenCount"] = numberIn(treasure, "OpenCount") + 1;
        treasure["RefreshCount"] = 0;
        treasure["StartState"] = kTreasurePlaying;
        rollReels(legion, false);
    }
    Json data = Json::object();
    data["TreasureState"] = legion["Treasure"];
    data["Wealth"] = wealthOf(game);
    return answerWith(std::move(data));
}

FeatureAnswer treasureEnd(Json& legion, Json& game) {
    if (!inLegion(legion) || !treasurePlaying(legion)) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    Json& treasure = legion["Treasure"];
    treasure["StartState"] = kTreasureIdle;
    long long heads = 0;
    for (const Json& reel : treasure.value("State", Json::array())) heads += reel == Json(kHeadFace) ? 1 : 0;
    Json awards = Json::array();
    for (const Json& row : legionGameList("treasureLevelAward"))
        if (row.is_object() && numberIn(row, "herohead", -1) == heads)
            for (const Json& a : row.value("award", Json::array()))
                if (a.is_object())
                    awards.push_back({{"AwardType", a.value("awardType", Json(0))}, {"AwardId", a.value("awardId", Json(0))},
                                      {"AwardCount", a.value("awardCount", Json(0))}});
    DataChange change;
    grantAwards(game, awards, change);
    FeatureAnswer a;
    a.retData["TreasureState"] = treasure;
    putGains(a, game, change);
    return a;
}

// Legion training rooms: a hero below the player's level trains for the mode's price and
// hours, and is collected for the mode's experience.
FeatureAnswer trainStart(Json& legion, Json& game, const Json& msg) {
    const std::optional<long long> index = intField(msg, "Index"), hero = intField(msg, "TemplateId"),
                                   mode = intField(msg, "TrainMode");
    if (!inLegion(legion) || !index || !hero || !mode) return kBad;
    const Json* rule = trainMode(*mode);
    Json& rooms = trainRooms(legion);
    Json& free = rooms["FreeRoomInfo"];
    Json& busy = rooms["TrainingRoomInfo"]["TrainingRoomList"];
    const auto room = std::find(free.begin(), free.end(), Json(*index));
    const Json* held = heroOf(game, *hero);
    if (!rule || room == free.end() || !held || entryWith(busy, "TemplateId", *hero)) return kBad;
    if (numberIn(*held, "Level", 1) >= numberIn(game["BaseInfo"], "Level", 1)) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
    // Money types are award types: 1 gold, 2 diamonds.
    const long long moneyType = numberIn(*rule, "needMoneyType", 1);
    const std::string currencyName = moneyType == 2 ? "MoneyDiamond" : moneyType == 1 ? "MoneyGold" : "";
    if (currencyName.empty()) return kBad;
    if (!spend(game, currencyName, numberIn(*rule, "needMoney")))
        return FeatureAnswer::refuse(currencyName == "MoneyDiamond" ? EErrorCode_DiamondNotEnough
                                     : currencyName == "MoneyGold"  ? EErrorCode_GoldNotEnough
                                                                    : EErrorCode_ResourceNotEnough);
    free.erase(room);
    legion["TrainEnds"][std::to_string(*index)] = secondsNow() + numberIn(*rule, "needHour") * 3600;
    busy.push_back({{"Index", *index}, {"TemplateId", *hero}, {"TrainMode", *mode}, {"LeftTm", 0}});
    Json data = Json::object();
    data["TrainRoomInfo"] = trainRooms(legion);
    data["Wealth"] = wealthOf(game);
    return answerWith(std::move(data));
}

FeatureAnswer trainEnd(Json& legion, Json& game, const Json& msg) {
    const std::optional<long long> index = intField(msg, "Index");
    if (!inLegion(legion) || !index) return kBad;
    Json& rooms = trainRooms(legion);
    Json& busy = rooms["TrainingRoomInfo"]["TrainingRoomList"];
    Json* room = entryWith(busy, "Index", *index);
    if (!room) return kBad;
    if (numberIn(*room, "LeftTm") > 0) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    const Json* rule = trainMode(numberIn(*room, "TrainMode"));
    DataChange change;
    if (Json* hero = heroOf(game, numberIn(*room, "TemplateId"))) {
        (*hero)["Exp"] = numberIn(*hero, "Exp") + (rule ? numberIn(*rule, "expPoint") : 0);
        change.heroChanged(*hero);
    }
    eraseEntry(busy, room);
    legion["TrainEnds"].erase(std::to_string(*index));
    Json data = Json::object();
    data["TrainRoomInfo"] = trainRooms(legion);
    data["DataChange"] = change.json();
    return answerWith(std::move(data));
}

// The party of config/legion/legion_game.json's dinnerTypeList (by DinnerType 1, 2): opened by
// an officer for its needMoney in diamonds, lasting its needHours; a member's stamina is
// addTiliRate a whole minute from joining to the end, 30 minutes at most, and finishing early
// costs justEndCostDiamond / 60 for every started minute left. Its times are written as the
// log's stamps are, kLogStampBehind behind the server clock, as the client reads them.
constexpr long long kStaminaUnits = 360;  // stamina is held in seconds of regeneration

const Json* dinnerType(long long type) {
    for (const Json& row : legionGameList("dinnerTypeList"))
        if (row.is_object() && numberIn(row, "dinnerType") == type) return &row;
    return nullptr;
}

// The party, ended for everyone once its time is up.
Json& dinner(Json& legion) {
    Json& state = legion["Dinner"];
    const long long end = numberIn(legion, "DinnerEndsAt");
    if (end > 0 && numberIn(state, "DinnerState") == kDinnerGoing && secondsNow() >= end) state["DinnerState"] = kDinnerEnd;
    return state;
}

long long dinnerStamina(Json& legion) {
    const Json& party = legion["Dinner"];
    const Json* kind = dinnerType(numberIn(party, "DinnerType"));
    if (!kind) return 0;
    const long long minutes = std::clamp<long long>((numberIn(party, "DinnerEndTime") - numberIn(party, "SelfJoinTime")) / 60, 0, 30);
    return minutes * numberIn(*kind, "addTiliRate");
}

long long justGetPrice(Json& legion) {
    const Json* kind = dinnerType(numberIn(legion["Dinner"], "DinnerType"));
    if (!kind) return 0;
    const long long left = std::clamp<long long>(numberIn(legion, "DinnerEndsAt") - secondsNow(), 0, 3599);
    return numberIn(*kind, "justEndCostDiamond") * (left / 60 + 1) / 60;
}

FeatureAnswer dinnerAward(Json& legion, Json& game, long long state, long long price) {
    Json& party = dinner(legion);
    if (!inLegion(legion) || numberIn(party, "DinnerState") != state || numberIn(party, "SelfJoinState") != kSelfJoined)
        return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    if (!spend(game, "MoneyDiamond", price)) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
    party["SelfJoinState"] = kSelfGotAward;
    earn(game, "Junling", dinnerStamina(legion) * kStaminaUnits);
    Json data = Json::object();
    data["LegionDinnerState"] = party;
    data["Wealth"] = wealthOf(game);
    data["CritRate"] = 1;
    return answerWith(std::move(data));
}

FeatureAnswer dinnerStart(Json& legion, Json& game, const Json& msg) {
    const std::optional<long long> type = intField(msg, "DinnerType");
    Json& party = dinner(legion);
    const Json* kind = type ? dinnerType(*type) : nullptr;
    if (myOffice(legion) < kOfficeStrategist || !kind || numberIn(party, "DinnerState") == kDinnerGoing) return kBad;
    if (!spend(game, "MoneyDiamond", numberIn(*kind, "needMoney"))) return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
    const long long seconds = numberIn(*kind, "needHours", 1) * 3600, start = secondsNow();
    legion["DinnerEndsAt"] = start + seconds;
    party["DinnerType"] = *type;
    party["DinnerState"] = kDinnerGoing;
    party["DinnerStartTime"] = start - kLogStampBehind;
    party["DinnerEndTime"] = start + seconds - kLogStampBehind;
    party["SelfJoinState"] = kSelfNotJoined;
    party["SelfJoinTime"] = 0;
    logAct(legion, kLogDinnerStart, game["BaseInfo"].value("RoleName", Json("")), *type);
    Json data = Json::object();
    data["LegionDinnerState"] = party;
    data["Wealth"] = wealthOf(game);
    return answerWith(std::move(data));
}

// The daily award of config/legion/legion_daily_award.csv: the row of the legion's level, the
// column of the member's office (dailyAward1 the leader, 2 the strategist, 3 a member), as
// {AwardType, AwardId, AwardCount} records; none for a level without a row.
Json dailyAwards(long long level, long long office) {
    static const std::map<long long, std::array<Json, 3>> rows = [] {
        std::map<long long, std::array<Json, 3>> out;
        forEachCsvRow(readSourceFile("config/legion/legion_daily_award.csv"),
                      [&](const std::vector<std::string>& names, const std::vector<std::string>& cells) {
                          if (cells.empty() || names.empty()) return;
                          const std::optional<Json> id = kqParseJson(cells[0]);
                          if (!id || !id->is_number_integer()) return;
                          std::array<Json, 3>& row = out[id->get<long long>()];
                          for (size_t i = 1; i < names.size() && i < cells.size(); ++i)
                              for (int k = 1; k <= 3; ++k) {
                                  if (names[i] != "dailyAward" + std::to_string(k)) continue;
                                  Json list = Json::array();
                                  for (const Json& entry : kqParseJson(cells[i]).value_or(Json::array()))
                                      if (entry.is_array() && entry.size() == 3)
                                          list.push_back({{"AwardType", entry[0]}, {"AwardId", entry[1]}, {"AwardCount", entry[2]}});
                                  row[k - 1] = std::move(list);
                              }
                      });
        return out;
    }();
    const auto row = rows.find(level);
    const int column = office == kOfficeLeader ? 0 : office == kOfficeStrategist ? 1 : 2;
    return row == rows.end() || !row->second[column].is_array() ? Json::array() : row->second[column];
}

// DailyAwardState: the office the day's award was taken under, kDailyNotTaken before.
constexpr long long kDailyNotTaken = -1;

bool isOffice(long long value) { return value == kOfficeNone || value == kOfficeStrategist || value == kOfficeLeader; }

// A donation of the kind's row of config/legion/legion_contribution.json (1 gold, 2 diamonds),
// dayCount a day: its price, the member's contribution and, while the legion has donations of
// the day left (MaxDonationTimes), its experience, the legion rising a level at each maxexp of
// config/legion/legion_base.json's legionupgrade.
FeatureAnswer donate(Json& legion, Json& game, const Json& msg) {
    static const Json table = legionTable("legion_contribution.json");
    static const Json base = legionTable("legion_base.json");
    const std::optional<long long> kind = intField(msg, "DonationType");
    const Json rows = table.value("dayContribution", Json::array());
    if (!inLegion(legion) || !kind || *kind < 1 || *kind > static_cast<long long>(rows.size())) return kBad;
    const Json& row = rows[*kind - 1];
    Json& me = myInfo(legion);
    if (numberIn(me, "DonationTimes") >= numberIn(table, "dayCount", 3)) return kBad;
    if (!spend(game, *kind == 2 ? "MoneyDiamond" : "MoneyGold", numberIn(row, "costValue")))
        return FeatureAnswer::refuse(*kind == 2 ? EErrorCode_DiamondNotEnough : EErrorCode_GoldNotEnough);
    // What a donation gives the member is legion coin as much as contribution: the legion's
    // money bar counts it and the legion shop takes it.
    me["Contribution"] = numberIn(me, "Contribution") + numberIn(row, "getContribution");
    earn(game, "LegionMoney", numberIn(row, "getContribution"));
    me["DonationTimes"] = numberIn(me, "DonationTimes") + 1;
    logAct(legion, kLogDonation, game["BaseInfo"].value("RoleName", Json("")), numberIn(row, "costValue"), *kind == 2 ? 2 : 1);
    Json& info = legion["Mine"]["LegionInfo"];
    const bool capped = info.contains("MaxDonationTimes") && numberIn(info, "DonationTimes") >= numberIn(info, "MaxDonationTimes");
    info["DonationTimes"] = numberIn(info, "DonationTimes") + 1;
    if (!capped) {
        long long level = numberIn(info, "LegionLvl", 1), exp = numberIn(info, "LegionExp") + numberIn(row, "getExp");
        // The last level has no next one to rise to.
        const Json steps = base.value("legionupgrade", Json::array());
        for (size_t k = 0; k + 1 < steps.size(); ++k)
            if (numberIn(steps[k], "level") == level && numberIn(steps[k], "maxexp") > 0 && exp >= numberIn(steps[k], "maxexp")) {
                exp -= numberIn(steps[k], "maxexp");
                ++level;
            }
        info["LegionLvl"] = level;
        info["LegionExp"] = exp;
        info["MaxMemberCount"] = memberCap(level);
    }
    recountMembers(legion);
    syncList(legion);
    Json data = Json::object();
    data["LegionInfo"] = info;
    data["MyMemberInfo"] = me;
    data["Wealth"] = wealthOf(game);
    return answerWith(std::move(data));
}

// config/legion/legion_bless_buff.json as shipped (attrList, needDiamond, expiresHours).
const Json& blessTable() {
    static const Json table = kqParseJson(readSourceFile("config/legion/legion_bless_buff.json")).value_or(Json::object());
    return table;
}

// A blessing of one of the table's attributes, for its diamonds, while that attribute has none
// running: {AttrType, Level (the legion's), LeftTm (its end, in the client's form)} joins the
// player's BlessBuffList, whose ended entries go.
FeatureAnswer blessBuy(Json& legion, Json& game, const Json& msg) {
    const std::optional<long long> attr = intField(msg, "AttrType");
    bool offered = false;
    for (const Json& row : blessTable().value("attrList", Json::array()))
        offered = offered || (attr && intField(row, "attrType") == attr);
    if (!inLegion(legion) || !offered) return kBad;
    Json& record = part(game, "LegionBlessInfo");
    Json kept = Json::array();
    for (const Json& entry : listPart(record, "BlessBuffList")) {
        if (numberIn(entry, "LeftTm") + kTimeDelt <= secondsNow()) continue;
        if (intField(entry, "AttrType") == attr) return kBad;
        kept.push_back(entry);
    }
    if (!spend(game, "MoneyDiamond", numberIn(blessTable(), "needDiamond", 360)))
        return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
    kept.push_back({{"AttrType", *attr},
                    {"Level", numberIn(legion["Mine"]["LegionInfo"], "LegionLvl", 1)},
                    {"LeftTm", secondsNow() + numberIn(blessTable(), "expiresHours", 24) * 3600 - kTimeDelt}});
    record["BlessBuffList"] = std::move(kept);
    Json data = Json::object();
    data["Wealth"] = wealthOf(game);
    data["LegionBlessInfo"] = record;
    return answerWith(std::move(data));
}

// The damage ranking of a boss: the others' rows and the player's own damage, most first.
Json hurtRank(Json& legion, Json& game, long long bossId) {
    std::vector<Json> rows;
    for (const Json& row : listPart(legion, "BossHurtRank")) rows.push_back(row);
    const long long own = numberIn(part(legion, "BossDamage"), std::to_string(bossId).c_str());
    if (own > 0) {
        Json me = {{"PlayerId", myId(game)}};
        const Json& base = part(game, "BaseInfo");
        for (const char* key : {"RoleName", "Level", "VipLevel", "HeadIconId"}) me[key] = base.value(key, Json(0));
        rows.push_back(Json{{"HpValue", own}, {"PlayerInfo", me}});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Json& a, const Json& b) { return numberIn(a, "HpValue") > numberIn(b, "HpValue"); });
    Json list = Json::array();
    for (Json& row : rows) {
        row["Rank"] = static_cast<long long>(list.size()) + 1;
        list.push_back(std::move(row));
    }
    return Json{{"BossId", bossId}, {"LegionBossHurtRankList", std::move(list)}};
}

// The clear ranking of a boss: the legions that killed it, once the player's legion has.
Json passRank(Json& legion, const Json& boss) {
    Json list = Json::array();
    const long long state = numberIn(boss, "State");
    if (state == 1 || state == 2)
        for (Json row : listPart(legion, "BossPassRank")) {
            row["Rank"] = static_cast<long long>(list.size()) + 1;
            list.push_back(std::move(row));
        }
    return Json{{"BossId", boss.value("BossId", Json(0))}, {"LegionBossPassRankList", std::move(list)}};
}

}  // namespace

Json legionBossAwards(long long bossId, const char* column) {
    static const std::map<long long, std::map<std::string, Json>> awards = [] {
        std::map<long long, std::map<std::string, Json>> out;
        forEachCsvRow(readSourceFile("config/legion/legion_boss.csv"),
                      [&](const std::vector<std::string>& names, const std::vector<std::string>& cells) {
                          if (cells.empty() || names.empty()) return;
                          const std::optional<Json> id = kqParseJson(cells[0]);
                          if (!id || !id->is_number_integer()) return;
                          for (size_t i = 1; i < names.size() && i < cells.size(); ++i) {
                              if (names[i] != "combatAward" && names[i] != "passAward") continue;
                              Json list = Json::array();
                              for (const Json& entry : kqParseJson(cells[i]).value_or(Json::array()))
                                  if (entry.is_array() && entry.size() == 3)
                                      list.push_back({{"AwardType", entry[0]}, {"AwardId", entry[1]}, {"AwardCount", entry[2]}});
                              out[id->get<long long>()][names[i]] = std::move(list);
                          }
                      });
        return out;
    }();
    const auto row = awards.find(bossId);
    if (row == awards.end() || !row->second.count(column)) return Json::array();
    return row->second.at(column);
}

std::string legionNameOf(const Json& fixture, long long playerId) {
    const Json legion = fixture.value("Legion", Json::object());
    const auto holds = [playerId](const Json& members) {
        return members.is_array() && std::any_of(members.begin(), members.end(), [playerId](const Json& m) {
                   return m.is_object() && intField(m, "PlayerId") == playerId;
               });
    };
    const Json mine = legion.value("Mine", Json());
    if (mine.is_object() && holds(mine.value("MemberList", Json())))
        return mine.value("LegionInfo", Json::object()).value("LegionName", std::string());
    const Json members = legion.value("Members", Json::object());
    if (!members.is_object()) return "";
    for (const Json& listed : legion.value("List", Json::array())) {
        const std::string id = listed.is_object() ? listed.value("LegionId", Json()).dump() : "";
        if (members.contains(id) && holds(members[id])) return listed.value("LegionName", std::string());
    }
    return "";
}

std::optional<FeatureAnswer> answerLegionRequest(Json& fixture, int msgId, const Json& msg) {
    Json& game = fixture["EnterGame"];
    Json& legion = legionPart(fixture);
    settleStamps(legion);
    switch (msgId) {
        case MSG_ID::LegionInfo_Req:
            if (!inLegion(legion)) return kBad;
            trainRooms(legion);
            // The player's own records show the role's VIP level.
            for (Json* me : {&myInfo(legion), entryWith(legion["Mine"]["MemberList"], "PlayerId", myId(game))})
                if (me && me->is_object()) (*me)["VipLevel"] = game["BaseInfo"].value("VipLevel", Json(0));
            putLegionRank(fixture, legion["Mine"]["LegionInfo"]);
            return answerWith(legion["Mine"]);
        case MSG_ID::LegionList_Req: {
            // Pages and their sizes held to their ranges before the first row is reckoned: a page
            // past the last (however far) is empty.
            const long long page = intFieldHeld(msg, "PageIndex", 1, kMaxLegionPage).value_or(1);
            const long long size = intFieldHeld(msg, "PageSize", 1, kMaxLegionPageSize).value_or(20);
            const Json& all = legion["List"];
            Json list = Json::array();
            for (long long i = (page - 1) * size; i < static_cast<long long>(all.size()) && i < page * size; ++i) {
                list.push_back(all[static_cast<size_t>(i)]);
                putLegionRank(fixture, list.back());
            }
            Json data = Json::object();
            data["PageIndex"] = page - 1;
            data["QuitTime"] = numberIn(legion, "QuitTime");
            data["MaxLegionCount"] = all.size();
            data["LegionList"] = std::move(list);
            return answerWith(std::move(data));
        }
        case MSG_ID::LegionJoin_Req:
            return join(legion, game, intField(msg, "LegionId"));
        case MSG_ID::LegionJoinQuick_Req: {
            // The first legion that takes anyone at once and the player may join.
            for (const Json& info : legion["List"])
                if (numberIn(info, "NeedConfirm", 1) == 0 &&
                    numberIn(game["BaseInfo"], "Level", 1) >= numberIn(info, "LimitedLevel") &&
                    numberIn(info, "MemberCount") < numberIn(info, "MaxMemberCount", 30))
                    return join(legion, game, intField(info, "LegionId"));
            return kBad;
        }
        case MSG_ID::LegionCreate_Req:
            return create(legion, game, msg);
        case MSG_ID::LegionQuit_Req:
            if (!inLegion(legion) || myOffice(legion) == kOfficeLeader) return kBad;
            if (Json* listed = entryWith(legion["List"], "LegionId", mineId(legion)))
                (*listed)["MemberCount"] = std::max<long long>(0, numberIn(*listed, "MemberCount") - 1);
            leave(legion, game);
            legion["QuitCdEnd"] = secondsNow() + numberIn(legion, "QuitCd", 3600);
            legion["QuitTime"] = numberIn(legion, "QuitCdEnd") - kTimeDelt;
            return answerWith(Json::object());
        case MSG_ID::LegionDismiss_Req:
            if (myOffice(legion) != kOfficeLeader) return kBad;
            if (Json* listed = entryWith(legion["List"], "LegionId", mineId(legion))) eraseEntry(legion["List"], listed);
            leave(legion, game);
            return answerWith(Json::object());
        case MSG_ID::LegionEraseCdTime_Req:
            if (inLegion(legion) || !coolingDown(legion)) return kBad;
            if (!spend(game, "MoneyDiamond", numberIn(legionTable("legion_base.json"), "quite_cd_erasecost", 300)))
                return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
            legion["QuitCdEnd"] = 0;
            legion["QuitTime"] = 0;
            return answerWith(Json{{"Wealth", wealthOf(game)}});
        case MSG_ID::LegionDonation_Req:
            return donate(legion, game, msg);
        case MSG_ID::LegionDailyAward_Req: {
            if (!inLegion(legion)) return kBad;
            Json& me = myInfo(legion);
            if (isOffice(numberIn(me, "DailyAwardState", kDailyNotTaken))) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            const Json awards = dailyAwards(numberIn(legion["Mine"]["LegionInfo"], "LegionLvl", 1), myOffice(legion));
            if (awards.empty()) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            me["DailyAwardState"] = myOffice(legion);
            DataChange change;
            grantAwards(game, awards, change);
            FeatureAnswer a;
            a.retData["MyMemberInfo"] = me;
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::LegionMemberList_Req: {
            if (!inLegion(legion)) return kBad;
            Json data = Json::object();
            data["MemberList"] = legion["Mine"]["MemberList"];
            data["MemberListLen"] = data["MemberList"].size();
            return answerWith(std::move(data));
        }
        case MSG_ID::LegionOfficeSetting_Req:
            return officeSetting(legion, game, msg);
        case MSG_ID::LegionKickOut_Req: {
            const std::optional<long long> player = intField(msg, "PlayerId");
            if (!inLegion(legion) || !player || *player == myId(game)) return kBad;
            Json& members = legion["Mine"]["MemberList"];
            Json* member = entryWith(members, "PlayerId", *player);
            // An officer puts out only those below them.
            if (!member || numberIn(*member, "LegionOffice") >= myOffice(legion)) return kBad;
            logAct(legion, kLogKick, member->value("RoleName", Json("")));
            eraseEntry(members, member);
            recountMembers(legion);
            return answerWith(Json::object());
        }
        case MSG_ID::LegionJoinPlayerList_Req:
            if (myOffice(legion) < kOfficeStrategist) return kBad;
            return answerWith(Json{{"JoinList", legion["Applications"]}});
        case MSG_ID::ProcessLegionJoin_Req:
            return processJoin(legion, msg);
        case MSG_ID::LegionRefuseAll_Req:
            if (myOffice(legion) < kOfficeStrategist) return kBad;
            legion["Applications"] = Json::array();
            return answerWith(Json::object());
        case MSG_ID::LegionJoinLimited_Req: {
            // A level a role can reach; 0 takes every level.
            const std::optional<long long> level = intFieldIn(msg, "LimitedLevel", 0, topRoleLevel()),
                                           confirm = intFieldIn(msg, "NeedConfirm", 0, 1);
            if (myOffice(legion) < kOfficeStrategist || !level || !confirm) return kBad;
            Json& info = legion["Mine"]["LegionInfo"];
            info["LimitedLevel"] = *level;
            info["NeedConfirm"] = *confirm;
            syncList(legion);
            return answerWith(info);
        }
        case MSG_ID::LegionModifySignature_Req:
            if (myOffice(legion) < kOfficeStrategist || !msg.contains("Signature") || !msg["Signature"].is_string() ||
                characters(msg["Signature"].get<std::string>()) > kSignatureChars)
                return kBad;
            legion["Mine"]["LegionInfo"]["LegionSignature"] = msg["Signature"];
            syncList(legion);
            return answerWith(Json::object());
        case MSG_ID::LegionBaseInfo_Req: {
            const std::string name = msg.is_object() && msg.contains("LegionName") && msg["LegionName"].is_string()
                                         ? msg["LegionName"].get<std::string>()
                                         : std::string();
            for (const Json& info : legion["List"])
                if (info.value("LegionName", std::string()) == name) return answerWith(Json{{"LegionInfo", info}});
            return kBad;
        }
        case MSG_ID::LegionJumpTreasureState_Req:
            if (!inLegion(legion)) return kBad;
            return answerWith(legion["Treasure"]);
        case MSG_ID::LegionJumpTreasureStart_Req:
            return treasureStart(legion, game);
        case MSG_ID::LegionJumpTreasureEnd_Req:
            return treasureEnd(legion, game);
        case MSG_ID::LegionTrainingStart_Req:
            return trainStart(legion, game, msg);
        case MSG_ID::LegionTrainingEnd_Req:
            return trainEnd(legion, game, msg);
        case MSG_ID::LegionDinnerState_Req:
        case MSG_ID::LegionDinnerLogInfo_Req:
            return answerWith(Json{{"LegionDinnerState", dinner(legion)}});
        case MSG_ID::LegionDinnerStart_Req:
            return dinnerStart(legion, game, msg);
        case MSG_ID::LegionDinnerJoin_Req: {
            Json& party = dinner(legion);
            if (!inLegion(legion) || numberIn(party, "DinnerState") != kDinnerGoing ||
                numberIn(party, "SelfJoinState") != kSelfNotJoined)
                return kBad;
            party["SelfJoinState"] = kSelfJoined;
            party["SelfJoinTime"] = secondsNow() - kLogStampBehind;
            return answerWith(Json{{"LegionDinnerState", party}});
        }
        case MSG_ID::LegionDinnerJustGet_Req:
            return dinnerAward(legion, game, kDinnerGoing, justGetPrice(legion));
        case MSG_ID::LegionDinnerGetAward_Req:
            return dinnerAward(legion, game, kDinnerEnd, 0);
        case MSG_ID::LegionBlessBuy_Req:
            return blessBuy(legion, game, msg);
        case MSG_ID::LegionBossList_Req:
            if (!inLegion(legion)) return kBad;
            return answerWith(legion["Boss"]);
        case MSG_ID::LegionBossPassAward_Req: {
            const std::optional<long long> id = intField(msg, "BossId");
            Json& bossInfo = legion["Boss"];
            Json* boss = id && inLegion(legion) ? entryWith(listPart(bossInfo, "LegionBossList"), "BossId", *id) : nullptr;
            if (!boss || intField(*boss, "State") != 1) return FeatureAnswer::refuse(EErrorCode_AwardNotDue);
            (*boss)["State"] = 2;
            DataChange change;
            grantAwards(game, legionBossAwards(*id, "passAward"), change);
            FeatureAnswer a;
            a.retData["LegionBossListData"] = bossInfo;
            putGains(a, game, change);
            return a;
        }
        case MSG_ID::LegionBossHurtRank_Req:
        case MSG_ID::LegionBossPassRank_Req: {
            const std::optional<long long> id = intField(msg, "BossId");
            Json* boss = id && inLegion(legion) ? entryWith(listPart(legion["Boss"], "LegionBossList"), "BossId", *id) : nullptr;
            if (!boss) return kBad;
            return answerWith(msgId == MSG_ID::LegionBossHurtRank_Req ? hurtRank(legion, game, *id) : passRank(legion, *boss));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace kqserver
