// The stand-in's hero answers.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerFeatures.hpp"

namespace kqserver {

namespace {

// The stand-in's own rules.
constexpr long long kExpPerItem = 100;         // an experience item without its contains
constexpr long long kFragsPerStar = 10;        // fragments of a hero the hero table lacks
constexpr long long kSoalPerHero = 100;        // soul of a hero given up
constexpr long long kRebirthStone = 9000013;      // a reset of type 1, a rebirth, takes one
constexpr long long kExpItemFirst = 4004000, kExpItemLast = 4004004;
constexpr long long kResetCoolDown = 72 * 3600;
constexpr long long kResetExpItem = 4001001;   // what a reset gives back, per level
constexpr long long kHeroTrainRooms = 8;
constexpr int kSkillSlots = 6;
constexpr long long kBookItem = 4009001, kPointsPerBook = 5;  // a skill book stands for five points

long long heroLevel(const Json& hero) { return intField(hero, "Level").value_or(1); }

// Refinement (config/heroRefreshAttr.json): the ordinary kind a few times, each roll a share
// of the most that the hero's quality and stage allow, the share's band drawn by the bands'
// chances of the kind (gold or diamonds), then the share within the band.
constexpr int kTopRefineStage = 9;
const Json& refineConfig() {
    static const Json config = [] {
        std::optional<Json> parsed = kqParseJson(readSourceFile("config/heroRefreshAttr.json"));
        return parsed && parsed->is_object() ? *parsed : Json::object();
    }();
    return config;
}
double refineMost(long long templateId, long long level) {
    static const TableRows heroes = readTable("config/hero.csv");
    const long long quality = static_cast<long long>(cell(heroes, templateId, "quality"));
    const long long stage = std::min<long long>(std::max<long long>((level + 1 + 9) / 10, 1), kTopRefineStage);
    for (const Json& entry : refineConfig().value("heroQualitys", Json::array())) {
        if (entry.value("heroQuality", 0LL) != quality) continue;
        const Json levels = entry.value("levels", Json::array());
        if (stage - 1 < static_cast<long long>(levels.size())) return levels[stage - 1].value("tiliMax", 0.0);
    }
    return 0;
}
// The same hero's rolls come again in the same order every run, so a test can name them.
long long refineRoll(std::minstd_rand& generator, double most, bool diamonds) {
    const Json bands = refineConfig().value("randRange", Json::object()).value(diamonds ? "diamondRange" : "glodRange", Json::array());
    std::uniform_real_distribution<double> unit(0, 1);
    double draw = unit(generator);
    Json band = bands.empty() ? Json::object() : bands.back();
    for (const Json& b : bands) {
        draw -= b.value("percent", 0.0);
        if (draw < 0) {
            band = b;
            break;
        }
    }
    const double low = band.value("min", 0.0), high = band.value("max", 0.0);
    return std::llround(most * (low + (high - low) * unit(generator)));
}

// A star step to `star` (1 to 5) of a hero, from the shipped tables: the hero's fragments of
// that star (config/hero.csv) and the gold of that star (config/herostar.csv).
struct StarStep {
    long long frags = kFragsPerStar, gold = 0;
};
StarStep starStep(long long templateId, long long star) {
    static const TableRows heroes = readTable("config/hero.csv");
    static const TableRows stars = readTable("config/herostar.csv");
    StarStep step;
    const std::string column = "upStarFrag" + std::to_string(star);
    if (heroes.contains(templateId) && star >= 1 && star <= 5)
        step.frags = static_cast<long long>(cell(heroes, templateId, column.c_str()));
    step.gold = static_cast<long long>(cell(stars, star, "needGold"));
    return step;
}
// The highest star of a hero (config/hero.csv), 5 for one the table lacks.
long long starMax(long long templateId) {
    static const TableRows heroes = readTable("config/hero.csv");
    const double max = cell(heroes, templateId, "starMax");
    return max > 0 ? static_cast<long long>(max) : 5;
}

// A hero raised to `star`: its values, fight value among them, become those of the new star.
void applyStar(Json& hero, long long star) {
    hero["Star"] = star;
    settleHeroValues(hero);
}

// A skill's next step from config/skill.csv: the hero level and points it needs (column
// up<L+1>...), or done at its maxLevel or the tenth level. A skill the table lacks takes one
// point at any hero level.
struct SkillStep {
    long long heroLevel = 0, points = 1;
    bool maxed = false;
};
SkillStep skillStep(long long skillId, long long level) {
    static const TableRows skills = readTable("config/skill.csv");
    auto row = skills.find(skillId);
    SkillStep step;
    if (row == skills.end()) return step;
    const double maxLevel = cell(skills, skillId, "maxLevel");
    if (level >= 10 || level >= maxLevel) {
        step.maxed = true;
        return step;
    }
    const std::string n = std::to_string(level + 1);
    step.heroLevel = static_cast<long long>(cell(skills, skillId, ("up" + n + "NeedHeroLvl").c_str()));
    step.points = static_cast<long long>(cell(skills, skillId, ("up" + n + "NeedSkillPoint").c_str()));
    return step;
}

// The experience one item gives: its `contains` in config/item.csv.
long long expOfItem(long long templateId) {
    static const TableRows items = readTable("config/item.csv");
    const long long contains = static_cast<long long>(cell(items, templateId, "contains"));
    return contains > 0 ? contains : kExpPerItem;
}


// The soul one fragment of a hero gives, by the hero's quality (heroExchangeSoal of
// config/game_common.json); 0 for a quality the list lacks.
long long soalPerFrag(long long templateId) {
    static const TableRows heroes = readTable("config/hero.csv");
    static const Json qualities = [] {
        const Json soal = gameCommon().value("heroExchangeSoal", Json::object());
        return soal.is_object() ? soal.value("qualityList", Json::array()) : Json::array();
    }();
    const long long quality = static_cast<long long>(cell(heroes, templateId, "quality"));
    for (const Json& entry : qualities)
        if (entry.is_object() && entry.value("quality", 0LL) == quality) return entry.value("soalNum", 0LL);
    return 0;
}

// The training rooms and modes of the game's configuration (skillTrain of
// config/game_common.json): a room's lord level and opening price, a mode's hours, price and
// skill points.
const Json& skillTrain() {
    static const Json config = [] {
        std::optional<Json> common = kqParseJson(readSourceFile("config/game_common.json"));
        return common && common->is_object() ? common->value("skillTrain", Json::object()) : Json::object();
    }();
    return config;
}
const Json* skillTrainRow(const char* list, long long number) {
    const auto found = skillTrain().find(list);
    if (found == skillTrain().end()) return nullptr;
    const Json& rows = *found;
    if (!rows.is_array() || number < 1 || number > static_cast<long long>(rows.size())) return nullptr;
    return rows[number - 1].is_object() ? &rows[number - 1] : nullptr;
}
// Money types are award types: 1 gold, 2 diamonds.
bool spendMoney(Json& game, long long moneyType, long long amount) {
    if (moneyType == 1) return spend(game, "MoneyGold", amount);
    if (moneyType == 2) return spend(game, "MoneyDiamond", amount);
    return false;
}
int shortOf(long long moneyType) { return moneyType == 1 ? EErrorCode_GoldNotEnough : EErrorCode_DiamondNotEnough; }

// The rooms as the client reads them: FreeRoomInfo (open and empty), TrainingRoomInfo's list
// (one entry a hero). A training's end is kept as the clock's second (EndTm), so LeftTm runs
// down between answers; a fixture's entry gets it when the stand-in takes the fixture.
Json& roomInfo(Json& game) {
    Json& info = game["TrainRoomInfo"];
    if (!info.is_object()) info = Json::object();
    if (!info["FreeRoomInfo"].is_array()) info["FreeRoomInfo"] = Json::array();
    Json& training = info["TrainingRoomInfo"];
    if (!training.is_object()) training = Json::object();
    if (!training["TrainingRoomList"].is_array()) training["TrainingRoomList"] = Json::array();
    return info;
}
Json& freeRooms(Json& game) { return roomInfo(game)["FreeRoomInfo"]; }
Json& rooms(Json& game) { return roomInfo(game)["TrainingRoomInfo"]["TrainingRoomList"]; }
bool isFree(Json& game, long long index) {
    for (const Json& n : freeRooms(game))
        if (n.is_number_integer() && n.get<long long>() == index) return true;
    return false;
}

Json* room(Json& game, long long index) {
    for (Json& r : rooms(game))
        if (intField(r, "Index") == index) return &r;
    return nullptr;
}

bool training(Json& game, long long templateId) {
    for (Json& r : rooms(game))
        if (intField(r, "TemplateId") == templateId) return true;
    return false;
}

// Brings every entry's LeftTm to the clock and answers the rooms' record without EndTm.
Json roomsNow(Json& game) {
    const long long now = ServerClock::shared().utcNow();
    for (Json& r : rooms(game))
        if (const std::optional<long long> end = intField(r, "EndTm")) r["LeftTm"] = std::max<long long>(*end - now, 0);
    Json wire = roomInfo(game);
    for (Json& r : wire["TrainingRoomInfo"]["TrainingRoomList"])
        if (r.is_object()) r.erase("EndTm");
    return wire;
}

// Rebirth for one rebirth stone: the hero goes back to level 1, its starting stars and its
// skills' free levels, and gets back, as the client's preview computes it, its skill points
// (unspent and spent above each skill's free level) as skill books of five points, its
// star-ups' fragments as its own fragments, and its experience (the current level's and every
// level reached) as experience items from the largest down.
FeatureAnswer rebirth(Json& game, long long templateId) {
    static const TableRows heroes = readTable("config/hero.csv");
    static const TableRows skills = readTable("config/skill.csv");
    static const TableRows curve = readTable("config/heroexp.csv");
    Json* stone = nullptr;
    for (Json& e : bagList(game))
        if (intField(e, "TemplateId") == kRebirthStone && intField(e, "Count").value_or(0) >= 1) stone = &e;
    if (!stone) return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
    DataChange change;
    takeFromBag(game, intField(*stone, "ItemId").value_or(0), 1, change);
    Json* hero = heroOf(game, templateId);
    if (!hero) return FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    long long points = intField(*hero, "SkillPoint").value_or(0);
    for (int i = 0; i < kSkillSlots; ++i) {
        const std::string idKey = "Skill" + std::to_string(i) + "Id", levelKey = "Skill" + std::to_string(i) + "Level";
        const long long id = intField(*hero, idKey).value_or(0), level = intField(*hero, levelKey).value_or(0);
        if (id <= 0 || skills.find(id) == skills.end()) continue;
        const long long open = static_cast<long long>(cell(skills, id, "defaultOpen"));
        if ((open != 0 && open != 1) || level <= open) continue;
        for (long long n = open == 1 ? 2 : 1; n <= level && n <= 10; ++n)
            points += static_cast<long long>(cell(skills, id, ("up" + std::to_string(n) + "NeedSkillPoint").c_str()));
        (*hero)[levelKey] = open;
    }
    const long long startStar = static_cast<long long>(cell(heroes, templateId, "starNum"));
    long long frags = 0;
    for (long long star = startStar + 1; star <= intField(*hero, "Star").value_or(0) && star <= 5; ++star)
        frags += static_cast<long long>(cell(heroes, templateId, ("upStarFrag" + std::to_string(star)).c_str()));
    long long exp = intField(*hero, "Exp").value_or(0);
    const long long level = heroLevel(*hero);
    if (level > 1)
        for (long long k = 1; k <= level; ++k) exp += static_cast<long long>(cell(curve, k, "exp"));
    (*hero)["Level"] = 1;
    (*hero)["Exp"] = 0;
    (*hero)["Star"] = std::min<long long>(intField(*hero, "Star").value_or(0), std::max<long long>(startStar, 1));
    (*hero)["SkillPoint"] = 0;
    // A level-1 hero may wear only what level 1 allows, so everything worn goes back to the
    // bag (each piece keeps its item id), and the values are the starting ones again.
    if (hero->contains("EquipData") && (*hero)["EquipData"].is_object()) {
        Json& worn = (*hero)["EquipData"];
        for (const Json& piece : worn.value("EquipDatas", Json::array())) {
            bagList(game).push_back(piece);
            change.bagNew(piece);
        }
        worn["EquipDatas"] = Json::array();
        worn["EquipCount"] = 0;
    }
    settleHeroValues(*hero);  // the refinement it keeps: refining is not given back
    change.heroChanged(*hero);
    if (points / kPointsPerBook > 0) addToBag(game, kBookItem, points / kPointsPerBook, change);
    if (frags > 0) changeFrag(game, heroFragList(game), templateId, frags, change, true);
    for (long long item = kExpItemLast; item >= kExpItemFirst && exp > 0; --item) {
        const long long value = expOfItem(item);
        if (value > 0 && exp / value > 0) addToBag(game, item, exp / value, change);
        if (value > 0) exp %= value;
    }
    recount(game);
    FeatureAnswer a;
    a.retData["Wealth"] = wealthOf(game);
    a.retData["DataChange"] = change.json();
    return a;
}

FeatureAnswer withHero(const Json& hero) {
    FeatureAnswer a;
    a.retData["HeroData"] = hero;
    return a;
}

}  // namespace

void settleTrainRooms(Json& game) {
    if (!game.is_object() || !game.contains("TrainRoomInfo")) return;
    const long long now = ServerClock::shared().utcNow();
    for (Json& r : rooms(game))
        if (r.is_object() && !r.contains("EndTm")) r["EndTm"] = now + std::max(intField(r, "LeftTm").value_or(0), 0LL);
    roomsNow(game);
}

std::optional<FeatureAnswer> answerHeroRequest(Json& game, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const std::optional<long long> templateId = intField(msg, "TemplateId");
    Json* hero = templateId ? heroOf(game, *templateId) : nullptr;
    DataChange change;
    FeatureAnswer a;

    switch (msgId) {
        case MSG_ID::GetHeroData_Req:
            if (!hero) return bad;
            a.retData = *hero;
            return a;

        case MSG_ID::RefreshHeroAttr_Req: {
            const std::optional<long long> type = intField(msg, "RefreshHeroAttrType");
            if (!hero || !type || (*type != 1 && *type != 2)) return bad;
            Json& extra = (*hero)["ExtraAttrData"];
            if (!extra.is_object()) extra = Json::object();
            const long long used = intField(extra, "RefreshCount").value_or(0);
            if (*type == 1 && used >= kOrdinaryRefinements) return bad;
            // Gold refinement (type 1) or diamonds, by tens of hero levels.
            const long long tens = (heroLevel(*hero) + 1 + 9) / 10;
            if (*type == 1 ? !spend(game, "MoneyGold", tens * 1000) : !spend(game, "MoneyDiamond", tens * 10))
                return FeatureAnswer::refuse(*type == 1 ? EErrorCode_GoldNotEnough : EErrorCode_DiamondNotEnough);
            if (*type == 1) extra["RefreshCount"] = used + 1;
            const long long rolls = intField(extra, "Rolls").value_or(0);
            extra["Rolls"] = rolls + 1;
            std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(*templateId * 131 + rolls + 1));
            const double most = refineMost(*templateId, heroLevel(*hero));
            for (const char* key : {"Force", "Tili", "Intelligence"})
                extra[std::string("New") + key + "Ex"] = refineRoll(generator, most, *type == 2);
            a = withHero(*hero);
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::ReplaceHeroAttr_Req:
        case MSG_ID::KeepHeroOldAttr_Req: {
            if (!hero) return bad;
            Json& extra = (*hero)["ExtraAttrData"];
            if (!extra.is_object() || !extra.contains("NewForceEx")) return bad;  // nothing refined
            for (const char* key : {"Force", "Tili", "Intelligence"}) {
                const std::string proposal = std::string("New") + key + "Ex";
                if (msgId == MSG_ID::ReplaceHeroAttr_Req) {
                    const std::string exKey = std::string(key) + "Ex";
                    const long long before = intField(*hero, exKey).value_or(0);
                    const long long after = intField(extra, proposal).value_or(0);
                    (*hero)[key] = intField(*hero, key).value_or(0) - before + after;
                    (*hero)[exKey] = after;
                }
                extra.erase(proposal);
            }
            settleHeroValues(*hero);
            return withHero(*hero);
        }
        case MSG_ID::UpgradeSkill_Req: {
            const std::optional<long long> index = intField(msg, "Index"), skillId = intField(msg, "SkillId");
            if (!hero || !index || *index < 0 || *index >= kSkillSlots || !skillId) return bad;
            const std::string levelKey = "Skill" + std::to_string(*index) + "Level";
            const long long level = intField(*hero, levelKey).value_or(0);
            const SkillStep step = skillStep(*skillId, level);
            if (step.maxed || heroLevel(*hero) < step.heroLevel) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            // Skill books make up what the points lack.
            const long long points = intField(*hero, "SkillPoint").value_or(0);
            const long long books = points >= step.points ? 0 : (step.points - points + kPointsPerBook - 1) / kPointsPerBook;
            if (books > 0) {
                Json* held = nullptr;
                for (Json& e : bagList(game))
                    if (intField(e, "TemplateId") == kBookItem) held = &e;
                if (!held || intField(*held, "Count").value_or(0) < books)
                    return FeatureAnswer::refuse(EErrorCode_SkillPointNotEnough);
                takeFromBag(game, intField(*held, "ItemId").value_or(0), books, change);
                hero = heroOf(game, *templateId);
            }
            (*hero)[levelKey] = level + 1;
            (*hero)["SkillPoint"] = points + books * kPointsPerBook - step.points;
            change.heroChanged(*hero);
            break;
        }
        case MSG_ID::EatExp_Req: {
            const std::optional<long long> itemId = intField(msg, "ItemId"), count = intField(msg, "Count");
            Json* item = itemId ? bagItem(game, *itemId) : nullptr;
            if (!hero || !item || !count || *count < 1 || intField(*item, "TemplateId") != intField(msg, "ItemTemplateId"))
                return bad;
            if (heroLevel(*hero) >= playerLevel(game)) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            const long long exp = expOfItem(intField(*item, "TemplateId").value_or(0)) * *count;
            if (!takeFromBag(game, *itemId, *count, change)) return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            hero = heroOf(game, *templateId);
            addHeroExp(game, *hero, exp);
            change.heroChanged(*hero);
            break;
        }
        case MSG_ID::UpgradeHeroStar_Req: {
            if (!templateId) return bad;
            Json& frags = heroFragList(game);
            const long long star = hero ? intField(*hero, "Star").value_or(1) : 0;
            if (hero && star >= starMax(*templateId)) return bad;
            // A star-up takes the next star's fragments and gold, a compose the start star's
            // (the client shows that price before either).
            const StarStep step = starStep(*templateId, hero ? star + 1 : heroStartStar(*templateId));
            const long long need = step.frags;
            const Json* held = fragOf(frags, *templateId);
            if (!held || intField(*held, "Count").value_or(0) < need)
                return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            if (!spend(game, "MoneyGold", step.gold)) return FeatureAnswer::refuse(EErrorCode_GoldNotEnough);
            changeFrag(game, heroFragList(game), *templateId, -need, change, true);
            if (hero) {
                hero = heroOf(game, *templateId);
                applyStar(*hero, star + 1);
                change.heroChanged(*hero);
            } else {
                // The fragments taken were those of the hero's start star, which it is born with.
                addHero(game, *templateId, change, heroStartStar(*templateId));
            }
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::HeroExchangeSoal_Req: {
            const Json heroes = msg.is_object() ? msg.value("HeroTids", Json::array()) : Json::array();
            const Json frags = msg.is_object() ? msg.value("FragTids", Json::array()) : Json::array();
            if ((!heroes.is_array() && !heroes.is_object()) || (!frags.is_array() && !frags.is_object())) return bad;
            if (heroes.empty() && frags.empty()) return bad;
            // Every entry is checked before anything is given up.
            for (const Json& tid : heroes) {
                if (!tid.is_number_integer() || !heroOf(game, tid.get<long long>())) return bad;
                if (training(game, tid.get<long long>())) return bad;
            }
            if (heroes.size() >= heroList(game).size()) return bad;  // the last hero stays
            for (const Json& pair : frags) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_integer() || !pair[1].is_number_integer() ||
                    pair[1].get<long long>() < 1)
                    return bad;
                const Json* held = fragOf(heroFragList(game), pair[0].get<long long>());
                if (!held || intField(*held, "Count").value_or(0) < pair[1].get<long long>())
                    return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            }
            long long soal = 0;
            for (const Json& tid : heroes) {
                Json& list = heroList(game);
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [&](const Json& h) { return intField(h, "TemplateId") == tid.get<long long>(); }),
                           list.end());
                change.heroDeleted(tid.get<long long>());
                soal += kSoalPerHero;
            }
            for (const Json& pair : frags) {
                changeFrag(game, heroFragList(game), pair[0].get<long long>(), -pair[1].get<long long>(), change, true);
                soal += soalPerFrag(pair[0].get<long long>()) * pair[1].get<long long>();
            }
            recount(game);
            earn(game, "Soal", soal);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::HeroReset_Req: {
            const std::optional<long long> type = intField(msg, "ResetType");
            if (!hero || !type || (*type != 0 && *type != 1) || (*type == 0 && heroLevel(*hero) <= 1)) return bad;
            Json& common = game["CommonInfo"];
            if (!common.is_object()) common = Json::object();
            if (*type == 0 && intField(common, "HeroResetLeftTm").value_or(0) > 0) return bad;  // cooling down
            if (*type == 1) return rebirth(game, *templateId);
            const long long back = heroLevel(*hero) - 1;
            if (*type == 0) common["HeroResetLeftTm"] = kResetCoolDown;
            hero = heroOf(game, *templateId);
            (*hero)["Level"] = 1;
            (*hero)["Exp"] = 0;
            settleHeroValues(*hero);
            Json copy = *hero;
            addToBag(game, kResetExpItem, back * (kHeroExpPerLevel / kExpPerItem), change);
            change.heroChanged(copy);
            a.retData["Wealth"] = wealthOf(game);
            break;
        }
        case MSG_ID::OpenTrainRoom_Req: {
            const std::optional<long long> index = intField(msg, "Index");
            if (!index || *index < 1 || *index > kHeroTrainRooms) return bad;
            const Json* row = skillTrainRow("trainRoom", *index);
            if (!row || isFree(game, *index) || room(game, *index)) return bad;
            if (playerLevel(game) < row->value("needSchoolLevel", 0LL)) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            const long long type = row->value("openMoneyType", 1LL);
            if (!spendMoney(game, type, row->value("openNeedMoney", 0LL))) return FeatureAnswer::refuse(shortOf(type));
            freeRooms(game).push_back(*index);
            a.retData["Index"] = *index;
            a.retData["TrainRoomInfo"] = roomsNow(game);
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::HeroTrain_Req: {
            const std::optional<long long> index = intField(msg, "Index"), mode = intField(msg, "TrainMode");
            const Json* row = mode ? skillTrainRow("trainMode", *mode) : nullptr;
            if (!hero || !index || !row || !isFree(game, *index) || training(game, *templateId)) return bad;
            const long long type = row->value("needMoneyType", 1LL);
            if (!spendMoney(game, type, row->value("needMoney", 0LL))) return FeatureAnswer::refuse(shortOf(type));
            Json& free = freeRooms(game);
            free.erase(std::remove(free.begin(), free.end(), Json(*index)), free.end());
            const long long seconds = row->value("needHour", 0LL) * 3600;
            rooms(game).push_back({{"Index", *index}, {"TemplateId", *templateId}, {"TrainMode", *mode}, {"LeftTm", seconds},
                                   {"EndTm", ServerClock::shared().utcNow() + seconds}});
            a.retData["TrainRoomInfo"] = roomsNow(game);
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::HeroCompleteTrain_Req: {
            const std::optional<long long> index = intField(msg, "Index");
            roomsNow(game);
            Json* r = index ? room(game, *index) : nullptr;
            if (!r || intField(*r, "LeftTm").value_or(0) > 0) return bad;  // nothing there, or still training
            const Json* row = skillTrainRow("trainMode", intField(*r, "TrainMode").value_or(0));
            const long long trained = intField(*r, "TemplateId").value_or(0);
            Json& list = rooms(game);
            list.erase(std::remove_if(list.begin(), list.end(), [&](const Json& e) { return intField(e, "Index") == index; }),
                       list.end());
            freeRooms(game).push_back(*index);
            if (Json* h = heroOf(game, trained); h && row) {
                (*h)["SkillPoint"] = intField(*h, "SkillPoint").value_or(0) + row->value("skillPoint", 0LL);
                change.heroChanged(*h);
            }
            a.retData["TrainRoomInfo"] = roomsNow(game);
            break;
        }
        case MSG_ID::HeroUpgrade_Req: {
            if (!hero) return bad;
            if (heroLevel(*hero) >= playerLevel(game)) return FeatureAnswer::refuse(EErrorCode_LevelLimit);
            const Json* item = nullptr;
            for (const Json& e : bagList(game))
                if (intField(e, "TemplateId").value_or(0) / 1000 == 4001) item = &e;
            if (!item) return FeatureAnswer::refuse(EErrorCode_MaterialNotEnough);
            takeFromBag(game, intField(*item, "ItemId").value_or(0), 1, change);
            hero = heroOf(game, *templateId);
            // One level exactly.
            addHeroExp(game, *hero, std::max(0LL, heroExpToRise(heroLevel(*hero)) - intField(*hero, "Exp").value_or(0)));
            change.heroChanged(*hero);
            break;
        }
        case MSG_ID::SwapHeroAllEquip_Req: {
            const std::optional<long long> src = intField(msg, "SrcHero"), dst = intField(msg, "DstHero");
            if (!src || !dst || *src == *dst || !heroOf(game, *src) || !heroOf(game, *dst)) return bad;
            Json& from = *heroOf(game, *src);
            Json& to = *heroOf(game, *dst);
            std::swap(from["EquipData"], to["EquipData"]);
            settleHeroValues(from);
            settleHeroValues(to);
            change.heroChanged(from);
            change.heroChanged(to);
            break;
        }
        default:
            return std::nullopt;
    }
    a.retData["DataChange"] = change.json();
    return a;
}

}  // namespace kqserver
