// The campaign's shipped content as a player meets it, force by force: every force of the force
// table has its fifteen stages with the modes their places offer, each mode's enemy lineup and
// award list, its star boxes, its map with a tag and icon for every place, its opening story;
// the stand-in fights each stage with the lineup the client shows, and every stage a role of
// the stand-in has played is one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/battle/kqTalkTables.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"
#include "game/gamecore/data/kqForceTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerStage.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

fs::path source(const std::string& relative) { return fs::path(KQ_SOURCE_ROOT) / relative; }

// The modes a place offers: soldier places normal only, general places elite too, places 9
// and 15 nightmare as well.
int modesOf(int place) { return place % 3 != 0 ? 1 : (place == 9 || place == 15) ? 3 : 2; }

// Whether a text holds a Chinese character (the translation table left it untranslated).
bool holdsChinese(const std::string& text) {
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // U+4E00..U+9FFF are E4 B8 80 to E9 BF BF in UTF-8.
        if (c >= 0xE4 && c <= 0xE9) return true;
    }
    return false;
}

class CampaignContentTest : public datatest::DataTest {
protected:
    CampaignContentTest() {
        loadStringTable();
        config.init();
    }
    kqDataConfig config;
};

TEST_F(CampaignContentTest, EveryForceHasItsStagesLineupsAwardsStarBoxesMapAndStory) {
    const kqForceTable& forces = config.get<kqForceTable>();
    const kqForceLevelDataTable& levels = config.get<kqForceLevelDataTable>();
    const kqHeroTable& heroes = config.get<kqHeroTable>();
    const kqItemTable& items = config.get<kqItemTable>();
    ASSERT_EQ(forces.records.size(), 18u);
    size_t stages = 0;
    for (const auto& [forceId, force] : forces.records) {
        SCOPED_TRACE("force " + std::to_string(forceId));
        EXPECT_FALSE(holdsChinese(force.name)) << force.name;
        for (int place = 1; place <= 15; ++place) {
            const int id = forceId * 10000 + place;
            SCOPED_TRACE("stage " + std::to_string(id));
            const rvForceLevelRecord* stage = levels.getRecord(id);
            ASSERT_NE(stage, nullptr);
            ++stages;
            EXPECT_EQ(stage->forceId, forceId);
            EXPECT_EQ(stage->levelMode, modesOf(place));
            EXPECT_FALSE(stage->name.empty());
            EXPECT_FALSE(holdsChinese(stage->name + stage->desc1 + stage->desc2)) << stage->name << " " << stage->desc1;
            for (int mode = 1; mode <= 3; ++mode) {
                SCOPED_TRACE("mode " + std::to_string(mode));
                const auto enemies = levels.getLevelHeroList(id, mode);
                const auto awards = levels.getLevelAwardItems(id, mode);
                ASSERT_TRUE(enemies && awards);
                if (mode > modesOf(place)) {
                    EXPECT_TRUE(enemies->empty());
                    EXPECT_TRUE(awards->items.empty());
                    continue;
                }
                ASSERT_FALSE(enemies->empty()) << "no lineup";
                std::set<double> cells;
                for (const kqForceHeroEntry& e : *enemies) {
                    const rvHeroRecord* hero = heroes.getRecord(static_cast<int>(e.templateId.value_or(0)));
                    ASSERT_NE(hero, nullptr) << "template " << e.templateId.value_or(0);
                    EXPECT_GT(hero->skillId[0].value_or(0), 0) << "template " << e.templateId.value_or(0) << " has no skill";
                    EXPECT_GE(e.level.value_or(0), 1);
                    EXPECT_LE(e.level.value_or(0), 100);
                    EXPECT_GT(e.difficult.value_or(0), 0);
                    EXPECT_TRUE(cells.insert(e.formationIndex.value_or(0)).second) << "two enemies in one cell";
                    EXPECT_GE(e.formationIndex.value_or(0), 1);
                    EXPECT_LE(e.formationIndex.value_or(0), 9);
                }
                EXPECT_GT(awards->gold.value_or(0), 0);
                EXPECT_GT(awards->exp.value_or(0), 0);
                ASSERT_FALSE(awards->items.empty()) << "no award list";
                for (const kqForceAwardEntry& a : awards->items) {
                    const int type = static_cast<int>(a.awardType.value_or(0));
                    if (type == EAwardType_Item || type == EAwardType_ItemFrag)
                        EXPECT_NE(items.getRecord(static_cast<int>(a.awardId.value_or(0))), nullptr) << "item " << a.awardId.value_or(0);
                    EXPECT_GT(a.awardCount.value_or(0), 0);
                }
            }
        }
        EXPECT_EQ(levels.getRecord(forceId * 10000 + 16), nullptr);
        // The star boxes of the forces a player may enter.
        for (int mode = 1; mode <= 3; ++mode)
            for (int box = 1; box <= 3; ++box)
                EXPECT_EQ(getForceStarAward(mode, forceId, box, config) != nullptr, forceId <= MAX_OPEN_FORCE)
                    << "mode " << mode << " box " << box;
        // The map: a placeholder for every place, an icon for every general place, its background
        // and its card.
        std::ifstream in(source("ui/warforce_" + std::to_string(forceId) + ".json"));
        const Json layout = Json::parse(in, nullptr, false);
        ASSERT_TRUE(layout.is_object()) << "no map layout";
        std::map<int, std::string> titles;
        for (const Json& node : layout["root"]["children"][0]["children"])
            if (node.value("kind", "") == "ControlButton") titles[node.value("tag", 0)] = node.value("title", "");
        for (int place = 1; place <= 15; ++place) {
            ASSERT_TRUE(titles.count(place)) << "no place " << place << " on the map";
            if (place % 3 == 0)
                EXPECT_TRUE(fs::exists(source("image/icon/leveltag/" + titles[place] + ".png"))) << titles[place];
        }
        char background[64];
        std::snprintf(background, sizeof background, "image/warpath/forcedetail/bg_%.3d.jpg", forceId);
        EXPECT_TRUE(fs::exists(source(background))) << background;
        EXPECT_TRUE(fs::exists(source("image/warpath/forcelist/forcetag_" + std::to_string(forceId) + ".jpg")));
        // The story of the first entry into a force past the first.
        if (forceId > 1) {
            const Json* story = getPlottitle(forceId + 1, &config);
            ASSERT_NE(story, nullptr) << "no opening story";
            ASSERT_TRUE(story->contains("talk"));
            for (const Json& line : (*story)["talk"]) EXPECT_FALSE(holdsChinese(line.value("desc", ""))) << line.dump();
        }
    }
    EXPECT_EQ(stages, levels.records.size()) << "a stage of no force";
}

TEST_F(CampaignContentTest, TheStandInFightsEveryStageWithTheLineupTheClientShows) {
    const kqForceLevelDataTable& levels = config.get<kqForceLevelDataTable>();
    for (const auto& [id, stage] : levels.records) {
        for (int mode = 1; mode <= static_cast<int>(stage.levelMode.value_or(0)); ++mode) {
            SCOPED_TRACE("stage " + std::to_string(id) + " mode " + std::to_string(mode));
            const Json fought = kqserver::BattleDesk::campaignLevel(Json::object(), id, mode);
            ASSERT_TRUE(fought.is_object()) << "the stand-in cannot fight it";
            const Json& wave = fought["Waves"][0];
            const auto shown = levels.getLevelHeroList(id, mode);
            ASSERT_EQ(wave.size(), shown->size());
            for (size_t k = 0; k < wave.size(); ++k) {
                EXPECT_EQ(wave[k]["TemplateId"], (*shown)[k].templateId.value_or(0));
                EXPECT_EQ(wave[k]["Level"], (*shown)[k].level.value_or(0));
                EXPECT_EQ(wave[k]["FormationIndex"], (*shown)[k].formationIndex.value_or(0));
            }
            // A win pays what the stage dialog shows: the stage's hero experience to each
            // fighter, its cells, and the force's role experience and skill points.
            const kqserver::BattleDesk::WinPay pay = kqserver::BattleDesk::stagePay(id, mode);
            const auto shownAwards = levels.getLevelAwardItems(id, mode);
            EXPECT_EQ(pay.heroExp, shownAwards->exp.value_or(0));
            // Its cells: the items in the list's order (those with a count), then its gold.
            Json cells = Json::array();
            for (const kqForceAwardEntry& item : shownAwards->items)
                if (item.awardCount.value_or(0) > 0)
                    cells.push_back({{"AwardType", item.awardType.value_or(0)}, {"AwardId", item.awardId.value_or(0)},
                                     {"AwardCount", item.awardCount.value_or(0)}});
            if (shownAwards->gold.value_or(0) > 0)
                cells.push_back({{"AwardType", 1}, {"AwardId", -1}, {"AwardCount", shownAwards->gold.value_or(0)}});
            EXPECT_EQ(pay.awards, cells);
            const rvForceRecord* force = config.get<kqForceTable>().getRecord(static_cast<int>(stage.forceId.value_or(0)));
            ASSERT_NE(force, nullptr);
            EXPECT_EQ(pay.roleExp, (mode == 1 ? force->winNormalLevelRoleExp : mode == 2 ? force->winEliteLevelRoleExp
                                                                                      : force->winNightmareLevelRoleExp)
                                       .value_or(-1));
            EXPECT_EQ(pay.skillPoints, (mode == 1 ? force->winNormalLevelSkillPoint : mode == 2 ? force->winEliteLevelSkillPoint
                                                                                            : force->winNightmareLevelSkillPoint)
                                           .value_or(-1));
        }
    }
}

TEST_F(CampaignContentTest, EveryStageARolePlayedIsAStageInAModeItOffers) {
    const kqForceLevelDataTable& levels = config.get<kqForceLevelDataTable>();
    std::map<std::string, int> forcesPlayed;
    for (const std::string& name : kqserver::stageNames()) {
        const Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), name);
        const Json progress = fixture.value("Campaign", Json::object()).value("Progress", Json::object());
        for (const auto& [mode, played] : progress.items())
            for (const auto& [key, record] : played.items()) {
                ASSERT_TRUE(record.is_object()) << name << ": " << mode << " " << key << " " << record.dump();
                const int id = record.value("LevelId", 0);
                SCOPED_TRACE(name + ": stage " + key + " in mode " + mode);
                EXPECT_EQ(std::to_string(id), key);
                const rvForceLevelRecord* stage = levels.getRecord(id);
                ASSERT_NE(stage, nullptr);
                EXPECT_LE(std::stoi(mode), stage->levelMode.value_or(0));
                if (mode == "1") forcesPlayed[name] = std::max(forcesPlayed[name], id / 10000);
            }
    }
    // The late role has fought its way past the first three forces, to the force its level opens.
    EXPECT_GE(forcesPlayed["late"], 10);
}

}  // namespace
