// Every fighter the stand-in fields, in the client's battle: the player's heroes of every stage,
// and every hero or troop a shipped lineup or a stage's opponent names, at the levels they are
// fought at, carry each skill their level opens, and the client's skill registry makes each of
// them; and a battle of each kind the stand-in issues plays with no turn lost to a missing skill.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerStage.hpp"
#include "tests/game/gamecore/battle/BattleSystemTestSupport.hpp"

namespace {

using namespace battletest;

constexpr int kMissingSkillText = 400028;

Json stageFixture(const std::string& stage) {
    return kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), stage);
}

Json shippedJson(const char* path) {
    return Json::parse(kqserver::readSourceFile(path), nullptr, false);
}

// Every number a record names under `key`, at any depth.
void collect(const Json& v, const char* key, std::set<long long>& into) {
    if (v.is_object()) {
        const auto it = v.find(key);
        if (it != v.end() && it->is_number_integer()) into.insert(it->get<long long>());
        for (const auto& [name, member] : v.items()) collect(member, key, into);
    } else if (v.is_array()) {
        for (const Json& e : v) collect(e, key, into);
    }
}

// The templates the stand-in can field as enemies: the shipped lineups of the campaign, the
// tower, the trials, the world's guards and the clue event's tasks, the legion's bosses, and
// every hero a stage's opponents (arena, world, legion, expedition, friends) hold.
std::set<long long> fieldedTemplates() {
    std::set<long long> ids;
    for (const char* table : {"config/force/force_hero.csv", "config/legion/legion_boss.csv"})
        for (const auto& [key, row] : kqserver::readTable(table))
            for (const auto& [column, value] : row)
                if (column.rfind("templateId", 0) == 0 && value > 0) ids.insert(static_cast<long long>(value));
    for (const char* table : {"config/pataNpc.json", "config/heroTrial.json", "config/world_node_npc.json"})
        collect(shippedJson(table), "templateId", ids);
    // Of the world's events the stand-in fights the clue event's tasks (its first event).
    collect(shippedJson("config/world_node_event.json")[0], "templateId", ids);
    for (const std::string& stage : kqserver::stageNames()) {
        const Json fixture = stageFixture(stage);
        for (const auto& [part, record] : fixture.items())
            if (part != "EnterGame") collect(record, "TemplateId", ids);
    }
    std::set<long long> fielded;
    for (long long id : ids)
        if (kqTables::get<kqHeroTable>().getRecord(static_cast<int>(id))) fielded.insert(id);
    return fielded;
}

class StandInFightersTest : public BattleSystemTest {
protected:
    // Fields `fighters` (the stand-in's, five at most) on both sides of a battle and checks each:
    // every slot with a skill the hero table names carries it at a level when the fighter's
    // level opens it (`opens`: an enemy's, whose levels come from its own level), and every
    // slot with a level, every slot of its turn order and its big skill are made.
    void checkFighters(const Json& fighters, bool opens, const std::string& where) {
        const Json info = battleInfo(side({wave(fighters)}), side({wave(fighters)}));
        ASSERT_TRUE(g_CombatSystem->startBattle(COMBAT_TYPE_LOCALTEST, Json{{"BattleInfo", info}})) << where;
        for (kqHero* hero : g_CombatSystem->getHeros(ForceType::Right)) {
            const Json* fighter = nullptr;
            for (const Json& f : fighters)
                if (f["HeroBaseInfo"]["FormationIndex"] == hero->getFormationIndex()) fighter = &f;
            ASSERT_TRUE(fighter) << where;
            const Json& main = (*fighter)["HeroMainAttrInfo"];
            const int level = hero->getLevel();
            const std::string who = where + ": " + std::to_string(hero->getTemplateId()) + " of level " + std::to_string(level);
            std::vector<int> slots = hero->mySkillSequence;
            slots.push_back(1);
            for (int slot = 0; slot < 6; ++slot) {
                const int id = hero->getSkillIdBySequence(slot);
                if (id <= 0) continue;
                const int skillLevel = main["Skill" + std::to_string(slot) + "Level"].get<int>();
                EXPECT_EQ(main["Skill" + std::to_string(slot) + "Id"], id) << who << " slot " << slot;
                const kqSkillRecord& record = kqTables::get<kqSkillTable>().getRecord(id);
                const bool open = record.defaultOpen == 1.0 || record.upNeedHeroLvl[0].value_or(1e9) <= level;
                if (opens) EXPECT_EQ(skillLevel > 0, open) << who << " slot " << slot;
                if (skillLevel > 0) {
                    EXPECT_EQ(record.id, id) << who << " slot " << slot << ": the skill table has no row";
                    slots.push_back(slot);
                }
            }
            for (int slot : slots)
                EXPECT_NE(hero->getSkillById(hero->getSkillIdBySequence(slot)), nullptr) << who << " slot " << slot;
        }
        g_CombatSystem->finish();
    }

    // A battle the stand-in issued, played headless as the stand-in's own run plays it: the
    // missing-skill turns it logs.
    int missingSkillTurns(const Json& battleInfo, int combatType, const Json& extra = Json::object()) {
        Json input = {{"BattleInfo", battleInfo}, {"combatType", combatType}, {"auto", true}};
        for (const auto& [key, value] : extra.items()) input[key] = value;
        std::vector<std::string> lines;
        Json outcome;
        {
            engine::LogCapture capture(lines);
            outcome = play(input);
        }
        EXPECT_TRUE(outcome.contains("result")) << outcome.dump();
        int missing = 0;
        for (const std::string& line : lines)
            if (line.find(getStringTable(kMissingSkillText)) != std::string::npos) ++missing;
        return missing;
    }
};

TEST_F(StandInFightersTest, EveryHeroOfEveryStageFightsWithEachSkillItsLevelsMake) {
    for (const std::string& stage : kqserver::stageNames()) {
        const Json heroes = stageFixture(stage)["EnterGame"]["HeroList"]["HeroDataList"];
        // Five at a time in cells 1 to 5.
        for (size_t first = 0; first < heroes.size(); first += 5) {
            Json layOut = Json::array();
            for (size_t k = first; k < heroes.size() && k < first + 5; ++k) layOut.push_back(heroes[k]["TemplateId"]);
            const std::optional<Json> fighters = kqserver::lineupFighters(heroes, layOut);
            ASSERT_TRUE(fighters) << stage << " " << layOut.dump();
            ASSERT_NO_FATAL_FAILURE(checkFighters(*fighters, false, stage));
        }
    }
}

TEST_F(StandInFightersTest, EveryEnemyTheStandInFieldsHasEachSkillItsLevelOpensMade) {
    const std::set<long long> templates = fieldedTemplates();
    // The campaign's soldiers, its heroes, the world's event fighters and the legion's bosses.
    for (long long id : {1LL, 24LL, 1001LL, 103LL, 501LL}) EXPECT_TRUE(templates.count(id)) << id;
    // Below and at each level a slot opens at, and the top of the tables.
    for (long long level : {1, 9, 10, 20, 30, 40, 60, 100}) {
        std::vector<long long> ids(templates.begin(), templates.end());
        for (size_t first = 0; first < ids.size(); first += 5) {
            Json wave = Json::array();
            for (size_t k = first; k < ids.size() && k < first + 5; ++k)
                wave.push_back(kqserver::standInEnemy(ids[k], level, static_cast<long long>(k - first + 1)));
            const std::optional<Json> fighters = kqserver::waveFighters(Json::array({wave}));
            ASSERT_TRUE(fighters);
            ASSERT_NO_FATAL_FAILURE(checkFighters((*fighters)[0], true, "level " + std::to_string(level)));
        }
    }
}

// The requests of each kind of battle, answered by the stand-in at a stage.
struct KindCase {
    const char* what;
    const char* stage;
    std::vector<std::pair<int, Json>> before;  // requests that set the fight up
    int msgId;
    Json msg;
    int combatType;
};

TEST_F(StandInFightersTest, ABattleOfEachKindLosesNoTurnToAMissingSkill) {
    // The strongest five of the mid stage, and the base role's Guan Yu.
    const Json five = Json::array({1001, 1015, 1002, 1021, 1005});
    const Json guanYu = Json::array({0, 1001});
    const KindCase cases[] = {
        {"campaign stage 10008, the strategist in its lineup", "mid", {}, MSG_ID::LevelBattleReady_Req,
         Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10008}, {"FormationId", 0}, {"LayOut", five}},
         COMBAT_TYPE_LEVEL},
        {"the tower's current floor", "mid", {}, MSG_ID::PataFight_Req,
         Json{{"CurLevel", 5}, {"LevelIndex", 1}, {"FormationId", 0}, {"LayOut", five}, {"GodEquipId", 0}}, COMBAT_TYPE_PATA},
        {"an arena duel", "mid", {{MSG_ID::ArenaInfo_Req, Json::object()}}, MSG_ID::ArenaFight_Req,
         Json{{"FormationId", 0}, {"LayOut", five}, {"PlayerId", 100002}, {"GodEquipId", 0}}, COMBAT_TYPE_ARENA},
        {"a hero trial", "early", {}, MSG_ID::HeroTrialFight_Req,
         Json{{"HeroTrialType", 1}, {"Level", 1}, {"FormationId", 0}, {"LayOut", guanYu}}, COMBAT_TYPE_HERO_TRIAL},
        {"an expedition gate", "early", {{MSG_ID::YuanZhengLevelRival_Req, Json{{"Level", 1}, {"BaseIndex", 3}}}},
         MSG_ID::YuanZhengLevelFight_Req, Json{{"BaseIndex", 3}, {"FormationId", 0}, {"RivalId", 200003}, {"LayOut", guanYu}},
         COMBAT_TYPE_YUANZHENG},
        {"a world resource's guards", "early", {}, MSG_ID::NpcResourceFight_Req,
         Json{{"NodeId", 2011}, {"FormationId", 0}, {"LayOut", guanYu}}, COMBAT_TYPE_OCCUPY_RES},
        {"a clue task of the world's event", "early", {}, MSG_ID::BgzTaskFight_Req,
         Json{{"TaskId", 1}, {"EnemyIndex", 2}, {"FormationId", 0}, {"LayOut", guanYu}}, COMBAT_TYPE_YUANZHENG_TASK},
        {"a legion boss", "early", {{MSG_ID::LegionJoin_Req, Json{{"LegionId", 7}}}}, MSG_ID::LegionBossFight_Req,
         Json{{"BossId", 1}, {"FormationId", 0}, {"LayOut", Json::array({1001})}}, COMBAT_TYPE_LEGIONBOSS},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        kqserver::PlayerState state(stageFixture(c.stage));
        state.noteLoginTicket(Json{{"Ticket", "LT-1"}});
        for (const auto& [id, msg] : c.before) ASSERT_EQ(state.answerHttp(id, msg, {})["Msg"]["Ret"], 0);
        const Json answer = state.answerHttp(c.msgId, c.msg, {})["Msg"];
        ASSERT_EQ(answer["Ret"], 0) << answer.dump();
        const Json& info = answer["RetData"]["BattleInfo"];
        Json extra = Json::object();
        for (const char* key : {"HeroStateListInfo", "PlayerHeroStateListInfo"})
            if (answer["RetData"].contains(key)) extra[key] = answer["RetData"][key];
        EXPECT_EQ(missingSkillTurns(info, c.combatType, extra), 0);
    }
}

TEST_F(StandInFightersTest, EveryStagesStrongestFiveFightACampaignStageWithNoTurnLost) {
    for (const std::string& stage : kqserver::stageNames()) {
        SCOPED_TRACE(stage);
        Json heroes = stageFixture(stage)["EnterGame"]["HeroList"]["HeroDataList"];
        std::stable_sort(heroes.begin(), heroes.end(),
                         [](const Json& a, const Json& b) { return a.value("Level", 0) > b.value("Level", 0); });
        Json layOut = Json::array();
        for (size_t k = 0; k < heroes.size() && k < 5; ++k) layOut.push_back(heroes[k]["TemplateId"]);
        kqserver::PlayerState state(stageFixture(stage));
        const Json answer = state.answerHttp(MSG_ID::LevelBattleReady_Req,
                                             Json{{"LevelMode", 1}, {"ForceMapId", 1}, {"ForceLevelId", 10008},
                                                  {"FormationId", 0}, {"LayOut", layOut}},
                                             {})["Msg"];
        ASSERT_EQ(answer["Ret"], 0) << answer.dump();
        EXPECT_EQ(missingSkillTurns(answer["RetData"]["BattleInfo"], COMBAT_TYPE_LEVEL), 0);
    }
}

}  // namespace
