#include "server/kqServerStage.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <set>

#include "protocol/kqJsonLimit.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerHoldings.hpp"

namespace kqserver {

namespace {

namespace fs = std::filesystem;

const char* const kStagesFolder = "server/fixtures/stages";
const char* const kNewStage = "new";
// The level after the training rooms' lesson (16), the first past the new role's opening and
// the lessons of the functions it opens, which meet its heroes as they came.
constexpr int kNewRoleTrained = 17;
constexpr long long kTrainedHero = 1021;
constexpr const char* kModeRecords[] = {"ForceRecord", "EliteForceRecord", "NightmareForceRecord"};
// The star counts of a force's boxes in each mode, as the campaign answers them.
const std::vector<long long> kStarBoxes[] = {{5, 10, 15}, {5, 10, 15}, {1, 4, 6}};

// The first column of a shipped table, as whole numbers.
std::set<long long> tableIds(const std::string& table) {
    std::set<long long> ids;
    forEachCsvRow(readSourceFile(table), [&](const std::vector<std::string>&, const std::vector<std::string>& cells) {
        if (cells.empty() || cells[0].empty()) return;
        try {
            size_t used = 0;
            const long long id = std::stoll(cells[0], &used);
            if (used == cells[0].size()) ids.insert(id);
        } catch (...) {
        }
    });
    return ids;
}

const Json& at(const Json& record, std::initializer_list<const char*> path) {
    static const Json none;
    const Json* v = &record;
    for (const char* key : path) {
        if (!v->is_object()) return none;
        auto it = v->find(key);
        if (it == v->end()) return none;
        v = &*it;
    }
    return *v;
}

// The member at `path`, without making any on the way.
Json* find(Json& record, std::initializer_list<const char*> path) {
    Json* v = &record;
    for (const char* key : path) {
        if (!v->is_object()) return nullptr;
        auto it = v->find(key);
        if (it == v->end()) return nullptr;
        v = &*it;
    }
    return v;
}

template <class F>
void forEachIn(const Json& list, F f) {
    if (list.is_array() || list.is_object())
        for (const Json& e : list) f(e);
}

// What a stage names must be a row of the shipped table: the first that is not is refused.
class TableCheck {
public:
    TableCheck(std::string stage) : m_stage(std::move(stage)) {}
    void need(const Json& id, const std::string& what, const std::string& table) {
        if (!id.is_number_integer()) return;
        auto [it, made] = m_tables.try_emplace(table);
        if (made) it->second = tableIds(table);
        if (!it->second.count(id.get<long long>()))
            throw StageRefusal("kq-server: the stage \"" + m_stage + "\" names " + what + " " + id.dump() +
                               ", which config/" + table.substr(table.find('/') + 1) + " does not hold");
    }

private:
    std::string m_stage;
    std::map<std::string, std::set<long long>> m_tables;
};

void checkTables(const Json& fixture, const std::string& stage) {
    TableCheck check(stage);
    const Json& game = at(fixture, {"EnterGame"});
    forEachIn(at(game, {"HeroList", "HeroDataList"}), [&](const Json& hero) {
        check.need(at(hero, {"TemplateId"}), "the hero template", "config/hero.csv");
        forEachIn(at(hero, {"EquipData", "EquipDatas"}), [&](const Json& piece) {
            check.need(at(piece, {"TemplateId"}), "the item", "config/item.csv");
        });
    });
    forEachIn(at(game, {"BagInfo", "BagItemInfo", "BagEquipList"}),
              [&](const Json& e) { check.need(at(e, {"TemplateId"}), "the item", "config/item.csv"); });
    forEachIn(at(game, {"BagInfo", "EquipFragInfo", "EquipFragList"}),
              [&](const Json& e) { check.need(at(e, {"TemplateId"}), "the item", "config/item.csv"); });
    forEachIn(at(game, {"BagInfo", "HeroFragInfo", "HeroFragList"}),
              [&](const Json& e) { check.need(at(e, {"TemplateId"}), "the hero template", "config/hero.csv"); });
    forEachIn(at(fixture, {"Campaign", "Progress"}), [&](const Json& mode) {
        forEachIn(mode, [&](const Json& level) {
            check.need(at(level, {"LevelId"}), "the campaign level", "config/force/force_set.csv");
        });
    });
}

void checkRoleLevel(const Json& level, const std::string& stage) {
    const int top = maxRoleLevel();
    if (!level.is_number_integer() || level.get<long long>() < 1 || level.get<long long>() > top)
        throw StageRefusal("kq-server: the stage \"" + stage + "\" holds the role level " + level.dump() +
                           ", which config/roleLevel.csv does not hold (1 to " + std::to_string(top) + ")");
}

// The skill points of the training rooms' one-hour mode (config/game_common.json's skillTrain).
long long oneHoursTraining() {
    static const long long points = [] {
        const std::optional<Json> common = kqParseJson(readSourceFile("config/game_common.json"));
        long long found = 0;
        if (common) forEachIn(at(*common, {"skillTrain", "trainMode"}), [&](const Json& mode) {
            if (mode.is_object() && mode.value("needHour", 0LL) == 1) found = mode.value("skillPoint", 0LL);
        });
        return found;
    }();
    return points;
}

// The new role's first heroes at a level past the training rooms' lesson: they have come along
// with their lord to his level, their skills as they learnt them (none raised: the settled record
// holds each slot's level and keeps it), and Trieu Van, whom that lesson puts in room 1, holds the
// points of one training there, an hour's, which the skill lesson waits for.
void bringAlong(Json& hero, int roleLevel) {
    hero["Level"] = roleLevel;
    hero["Exp"] = 0;
    if (hero.value("TemplateId", 0LL) == kTrainedHero)
        hero["SkillPoint"] = hero.value("SkillPoint", 0LL) + oneHoursTraining();
    settleHeroValues(hero);
}

}  // namespace

std::vector<std::string> stageNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(KQ_SOURCE_ROOT) / kStagesFolder, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

int maxRoleLevel() {
    static const int top = [] {
        const std::set<long long> levels = tableIds("config/roleLevel.csv");
        return levels.empty() ? 1 : static_cast<int>(*levels.rbegin());
    }();
    return top;
}

Json stagedFixture(Json base, const std::string& stage, std::optional<int> roleLevel) {
    const std::vector<std::string> names = stageNames();
    if (std::find(names.begin(), names.end(), stage) == names.end()) {
        std::string known;
        for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
        throw StageRefusal("kq-server: no stage \"" + stage + "\" (the stages are " + known + ")");
    }
    const std::string file = std::string(kStagesFolder) + "/" + stage + ".json";
    kqJsonError error = kqJsonError::None;
    const std::optional<Json> overlay = kqParseJson(readSourceFile(file), &error);
    if (!overlay || !overlay->is_object())
        throw StageRefusal("kq-server: the stage file " + file + " is " +
                           (overlay ? std::string("no record") : kqJsonErrorText(error)));
    base.merge_patch(*overlay);

    if (roleLevel) {
        checkRoleLevel(Json(*roleLevel), stage);
        Json* found = find(base, {"EnterGame", "BaseInfo"});
        if (!found || !found->is_object()) throw StageRefusal("kq-server: the stage \"" + stage + "\" holds no role");
        (*found)["Level"] = *roleLevel;
        (*found)["Exp"] = 0;
        // No hero is above its lord.
        if (Json* heroes = find(base, {"EnterGame", "HeroList", "HeroDataList"}); heroes && heroes->is_array())
            for (Json& hero : *heroes)
                if (hero.is_object() && hero.value("Level", 0LL) > *roleLevel) hero["Level"] = *roleLevel;
        // The arena's and the legion's copies of the role.
        for (std::initializer_list<const char*> path : {std::initializer_list<const char*>{"Arena", "Info", "ArenaBaseInfo"},
                                                        std::initializer_list<const char*>{"Legion", "Mine", "MyMemberInfo"}})
            if (Json* copy = find(base, path); copy && copy->is_object()) (*copy)["Level"] = *roleLevel;
    }
    // A fixture of a test may hold no level at all; a level it holds is one of the table's.
    const Json& level = at(base, {"EnterGame", "BaseInfo", "Level"});
    if (!level.is_null()) checkRoleLevel(level, stage);
    checkTables(base, stage);
    // A stage writes its heroes' levels, stars and qualities; their values are the table's.
    Json* heroes = find(base, {"EnterGame", "HeroList", "HeroDataList"});
    if (heroes && heroes->is_array())
        for (Json& hero : *heroes)
            if (hero.is_object()) settleHeroValues(hero);
    if (stage == kNewStage && roleLevel && *roleLevel >= kNewRoleTrained && heroes && heroes->is_array())
        for (Json& hero : *heroes)
            if (hero.is_object()) bringAlong(hero, *roleLevel);
    return base;
}

Json gameLevelInfo(const Json& fixture) {
    // Per force, then per mode: the levels played.
    std::map<long long, std::array<Json, 3>> forces;
    const Json& progress = at(fixture, {"Campaign", "Progress"});
    for (int mode = 1; mode <= 3; ++mode)
        forEachIn(at(progress, {std::to_string(mode).c_str()}), [&](const Json& level) {
            const Json& id = at(level, {"LevelId"});
            if (!id.is_number_integer()) return;
            Json& record = forces[id.get<long long>() / 10000][mode - 1];
            if (!record.is_object()) record = {{"ForceLevelList", Json::array()}, {"StarAwardList", Json::array()}};
            record["ForceLevelList"].push_back(level);
        });
    const Json& taken = at(fixture, {"Campaign", "StarAwardsTaken"});
    Json list = Json::array();
    for (auto& [forceId, modes] : forces) {
        Json force = Json::object();
        force["ForceId"] = forceId;
        for (int mode = 1; mode <= 3; ++mode) {
            Json& record = modes[mode - 1];
            if (!record.is_object()) continue;
            const Json& took = at(taken, {(std::to_string(mode) + ":" + std::to_string(forceId)).c_str()});
            for (long long stars : kStarBoxes[mode - 1]) {
                const bool obtained = took.is_array() && std::find(took.begin(), took.end(), Json(stars)) != took.end();
                record["StarAwardList"].push_back({{"StarCount", stars}, {"ObtainFlag", obtained ? 1 : 0}});
            }
            record["ForceLevelListLen"] = record["ForceLevelList"].size();
            force[kModeRecords[mode - 1]] = std::move(record);
        }
        list.push_back(std::move(force));
    }
    Json info = Json::object();
    info["ForceRecordListLen"] = list.size();
    info["ForceRecordList"] = std::move(list);
    return info;
}

}  // namespace kqserver
