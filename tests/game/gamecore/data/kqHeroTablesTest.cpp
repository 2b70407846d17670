// The fighter templates, avatars, sounds, tavern lists and fight values: small modules for the
// rules, the shipped data for the values the game relies on.
#include "game/gamecore/data/kqHeroTables.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "game/gamebase/kqRandomUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

using datatest::kBom;

namespace {

// A hero row of the 80 columns with the cells that matter here filled in.
std::string heroRow(const std::string& id, int avatar, int heroType, int country, int height, int arms, int quality,
                    const std::string& ability, const std::string& sequence, int preShow) {
    // The row starts as 80 cells of "0" and the lines below overwrite the ones a test reads, so a
    // column left alone holds a zero and not an empty cell. Cells are filled by position: if a
    // column is added to the module, the indexes behind it have to move with it.
    std::vector<std::string> c(80, "0");
    c[0] = id;
    c[1] = "名";
    // An empty text is still looked up and logged as untranslated. These three cells therefore
    // give three log lines for a row that is kept, and the line count in ReadInPartsAsOnOneThread
    // depends on that number.
    c[2] = c[3] = c[4] = "";
    c[5] = std::to_string(avatar);
    c[6] = std::to_string(heroType);
    c[7] = "1";
    c[8] = std::to_string(country);
    c[9] = "2";
    c[10] = std::to_string(height);
    c[11] = std::to_string(arms);
    c[12] = ability;
    c[13] = "2";
    c[14] = "5";
    c[15] = std::to_string(quality);
    // The numbers differ from star to star so that a lookup one step off shows up. Star 2 needs 10
    // * 2 = 20 fragments here, and the next loop gives it the rate 0.5 + 0.25 * 1 = 0.75.
    for (int k = 0; k < 5; ++k) c[16 + k] = std::to_string(10 * (k + 1));  // upStarFrag1..5
    for (int k = 0; k < 5; ++k) c[21 + k] = std::to_string(0.5 + 0.25 * k);  // attrStar1..5
    // Hero 1001 gets the skills 10010000 to 10010005. The id must be a plain number, as std::stoi
    // throws on text, and no larger than 214748, or the product leaves the range of an int.
    for (int s = 0; s < 6; ++s) c[27 + s] = std::to_string(std::stoi(id) * 10000 + s);
    c[33] = sequence;
    for (int q = 0; q < 6; ++q) c[35 + q] = std::to_string(q + 1);  // force growth by quality
    c[77] = std::to_string(preShow);
    c[79] = "a remark";
    std::string line;
    for (size_t i = 0; i < c.size(); ++i) {
        // Without the quotes "[1015,1002]" would fill two columns and push the rest of the row one
        // cell to the right. Quotes inside a cell are not doubled, so callers must not pass any.
        bool quote = c[i].find(',') != std::string::npos;
        line += (i ? "," : "") + (quote ? "\"" + c[i] + "\"" : c[i]);
    }
    return line + "\n";
}

// Fixture for tests that read the shipped modules. GoogleTest builds a new fixture for every test,
// so each one starts with its own translation table.
class HeroTablesTest : public datatest::DataTest {
protected:
    HeroTablesTest() {
        loadStringTable();
        translation.load("config/traslation_yn");
    }
    kqTranslationTable translation;
};

// Fixture for tests that write their modules themselves. The root is switched before the first
// write, so the file and the load that follows meet in the same place. The one entry turns 名 into
// Tên; a name with other characters has no translation here.
class OwnHeroTablesTest : public datatest::DataTest {
protected:
    OwnHeroTablesTest() {
        useOwnRoot();
        write("config/tr.json", R"([{"ch": "名", "yn": "Tên"}])");
        translation.load("config/tr");
    }
    kqTranslationTable translation;
};

// ---- Shipped data -----------------------------------------------------------------------------

// Loads the module into `heroes` on one thread, then on several (records name their table, so
// both loads fill the same one): the same records, preview list and log lines in order. Gives
// the one thread's lines.
std::vector<std::string> expectSameOnThreads(datatest::DataTest& test, kqHeroTable& heroes, const char* module,
                                             const kqTranslationTable& translation) {
    const auto oneLog = test.linesLoggedBy([&] { heroes.load(module, translation); });
    // This has to be a copy. The loop clears and refills the same table, and a reference would
    // follow those changes and compare the table with itself.
    const auto oneRecords = heroes.records;
    const auto oneShown = heroes.needShowHero;
    for (unsigned threads : {2u, 4u, 8u}) {
        // Both containers are emptied before each reload; otherwise a load that adds nothing would
        // still pass on the results of the run before it.
        heroes.records.clear();
        heroes.needShowHero.clear();
        const auto log = test.linesLoggedBy([&] { heroes.load(module, translation, threads); });
        EXPECT_TRUE(heroes.records == oneRecords) << threads;
        EXPECT_EQ(heroes.needShowHero, oneShown) << threads;
        EXPECT_EQ(log, oneLog) << threads;
    }
    return oneLog;
}

TEST_F(HeroTablesTest, ReadInPartsAsOnOneThread) {
    kqHeroTable heroes;
    expectSameOnThreads(*this, heroes, "config/hero", translation);
    // The comparison alone would also hold for two loads that read nothing, so the table must be
    // shown to have content.
    EXPECT_GT(heroes.records.size(), 60u);
}

TEST_F(HeroTablesTest, ExperienceNeededByLevel) {
    kqCsvRecords exp = LoadCsvData("config.heroexp");
    ASSERT_EQ(exp.size(), 101u);
    kqHeroTable heroes;
    // The arguments are the avatars, the experience curve and the tags, in this order. A null
    // leaves that part unlinked, and this test needs the curve alone.
    heroes.link(nullptr, &exp, nullptr);
    // Levels outside the curve are clamped: below 1 the need is 1, and past the last row it stays
    // at that row's 35200.
    EXPECT_EQ(heroes.getHeroUpgradeNeedExp(-3), 1);
    EXPECT_EQ(heroes.getHeroUpgradeNeedExp(0), 1);
    EXPECT_EQ(heroes.getHeroUpgradeNeedExp(1), 10);
    EXPECT_EQ(heroes.getHeroUpgradeNeedExp(100), 35200);
    EXPECT_EQ(heroes.getHeroUpgradeNeedExp(101), 35200);
    EXPECT_EQ(heroes.getHeroUpgradeNeedExp(150), 35200);
    // Telling rows of the curve: the row of level N is the step into N.
    EXPECT_EQ(heroes.getHeroUpgradeNeedExp(9), 40);
    EXPECT_EQ(heroes.getHeroUpgradeNeedExp(19), 130);
    EXPECT_EQ(heroes.getHeroUpgradeNeedExp(49), 2310);
    EXPECT_EQ(heroes.getHeroUpgradeNeedExp(91), 34210);
    EXPECT_EQ(heroes.getHeroUpgradeNeedExp(92), 34320);
    for (int lv = 2; lv < 100; ++lv)
        EXPECT_GE(heroes.getHeroUpgradeNeedExp(lv), heroes.getHeroUpgradeNeedExp(lv - 1)) << lv;
    // Without a curve every level needs 1.
    kqHeroTable unlinked;
    EXPECT_EQ(unlinked.getHeroUpgradeNeedExp(5), 1);
}

TEST_F(HeroTablesTest, TheLevelWalkStopsAtTheCapWithAFullBar) {
    kqCsvRecords exp = LoadCsvData("config.heroexp");
    kqHeroTable heroes;
    heroes.link(nullptr, &exp, nullptr);
    // Level 1 needs 10 points, so 5 + 5 fills the bar exactly: the hero moves to level 2 with
    // nothing left over. With 5 + 3 the next case stays at level 1 with 8 of 10.
    EXPECT_EQ(heroes.getLevelExpAfterAddExp(1, 5, 5, 100), (kqLevelExp{2, 0, heroes.getHeroUpgradeNeedExp(2)}));
    EXPECT_EQ(heroes.getLevelExpAfterAddExp(1, 5, 3, 100), (kqLevelExp{1, 8, 10}));   // still short
    // A sum far beyond the need must not run past the maximum given as the last argument. At the
    // cap the surplus is dropped and the experience equals the need of that level, which shows as
    // a full bar.
    EXPECT_EQ(heroes.getLevelExpAfterAddExp(1, 0, 1e9, 20).level, 20);
    EXPECT_EQ(heroes.getLevelExpAfterAddExp(1, 0, 1e9, 20).exp, heroes.getHeroUpgradeNeedExp(20));
    // The curve has 101 rows, so a maximum of 200 can't be reached and the walk ends at 101.
    EXPECT_EQ(heroes.getLevelExpAfterAddExp(1, 0, 1e9, 200), (kqLevelExp{101, 35200, 35200}));  // past the curve
    EXPECT_EQ(heroes.getLevelExpAfterAddExp(100, 0, 10, 200), (kqLevelExp{101, 35200, 35200}));
}

TEST_F(HeroTablesTest, AnUnknownAvatarGivesAvatar36WithAWarning) {
    kqAvatarTable avatars;
    avatars.load("config/avatar");
    const kqAvatarRecord* fallback = avatars.getRecord(987654);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->templateID, 36);
    EXPECT_TRUE(h.logged("-----warning-----: can not find avatarRecrod: 987654"));
    // getRecord hides an unknown id behind the fallback, so a result that isn't null doesn't prove
    // that the avatar exists. Code that must know has to ask isValidAvatar, which does not fall
    // back.
    EXPECT_FALSE(avatars.isValidAvatar(987654));
    EXPECT_TRUE(avatars.isValidAvatar(36));

    // The rows the data gives.
    const kqAvatarRecord* one = avatars.getRecord(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->skeleton, "animation/hero/character_daodunbing/character_daodunbing.json");
    EXPECT_EQ(one->texture, "animation/hero/character_daodunbing/character_daodunbing.atlas");
    EXPECT_EQ(one->headIcon, "image/icon/hero/hero_1.jpg");
    EXPECT_EQ(one->lordheadmask, "image/icon/headicon/head_1_mask.jpg");
    EXPECT_EQ(one->hudOffset.y, 130);
    EXPECT_EQ(one->phyAttackFrame, 6);
    EXPECT_EQ(avatars.getRecord(2)->skillFrame[0], 23);
    EXPECT_EQ(avatars.getRecord(6)->hudOffset.y, 150);
    EXPECT_EQ(avatars.getRecord(6)->enterSpeed, 1.1);
}

TEST_F(HeroTablesTest, SoundsByAnimation) {
    kqAvatarSoundTable sounds;
    sounds.load("config/avatarsound");
    EXPECT_EQ(sounds.getSound(1, "run"), "sound/action/ani_footsteps.mp3");
    EXPECT_EQ(sounds.getSound(1, "behit"), "sound/voice/vioce_male_hurt01.mp3");
    EXPECT_EQ(sounds.getSound(4, "behit"), "sound/voice/vioce_female_hurt01.mp3");
    EXPECT_EQ(sounds.getSound(36, "skill2"), "");  // both cells empty
    EXPECT_EQ(sounds.getSound(1, "win"), "");
    EXPECT_EQ(sounds.getSound(424242, "run"), "");
    // Both death voices come up, and nothing else.
    kqUtil::randomSeed(7);
    std::set<std::string> heard;
    // The set drops repeats, so 64 draws shrink to the distinct sounds. The seed set just before
    // keeps the draws the same from run to run.
    for (int i = 0; i < 64; ++i) heard.insert(sounds.getSound(1, "die"));
    EXPECT_EQ(heard, (std::set<std::string>{"sound/voice/vioce_male_death01.mp3",
                                            "sound/voice/vioce_male_death02.mp3"}));
}

TEST_F(HeroTablesTest, FightValuesFollowTheirRule) {
    kqHeroFightvalueTable values;
    values.load("config/heroFightValue");  // a GBK module
    EXPECT_EQ(values.records.size(), 100u);
    EXPECT_EQ(values.getFightValue(1, 1), 45);
    EXPECT_EQ(values.getFightValue(2, 2), 80);
    EXPECT_EQ(values.getFightValue(37, 4), 1265);
    EXPECT_EQ(values.getFightValue(100, 6), 6120);
    EXPECT_EQ(values.getFightValue(50, 3), 1265);
    // Outside the table the result is empty and not 0, so a caller can tell a missing value from a
    // real one and must check before using it.
    EXPECT_FALSE(values.getFightValue(0, 1));
    EXPECT_FALSE(values.getFightValue(101, 1));  // the preview then keeps the current value
    EXPECT_FALSE(values.getFightValue(10, 7));
    kqNpcFightvalueTable npc;
    npc.load("config/npcFightValue");
    EXPECT_EQ(npc.getFightValue(1, 6), 8910);
    EXPECT_EQ(npc.getFightValue(100, 6), 265680);
}

// ---- Rules on small modules ---------------------------------------------------------------------

TEST_F(OwnHeroTablesTest, RecordsLookupsAndThePreviewList) {
    // Four rows for four cases: 1001 is complete and marked for preview, 7 has an empty ability
    // and a sequence that is no list, the third has no key, and 0 has a key that getRecord
    // refuses.
    write("config/hero.csv", kBom + "c\nn\n" + heroRow("1001", 1001, 2, 2, 1, 11, 5, "[1015,1002]", "{0,1,0,2}", 1) +
                                 heroRow("7", 7, 1, 4, 2, 2, 2, "", "x", 0) + ",ghost\n" +
                                 heroRow("0", 0, 1, 1, 1, 1, 1, "", "", 1));
    kqHeroTable heroes;
    heroes.load("config/hero", translation);
    const rvHeroRecord* h1 = heroes.getRecord(1001);
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ(h1->name, "Tên");
    EXPECT_EQ(h1->ability, (std::vector<double>{1015, 1002}));
    // The size is asserted first because the next line reads index 3, which would be out of bounds
    // in a shorter list.
    ASSERT_EQ(h1->skillSequence.size(), 4u);
    EXPECT_EQ(h1->skillSequence[3], 2);
    EXPECT_FALSE(h1->note);  // a text remark read as a number
    EXPECT_TRUE(heroes.getRecord(7)->ability.empty());
    EXPECT_TRUE(heroes.getRecord(7)->skillSequence.empty());  // not a brace list
    EXPECT_EQ(heroes.getRecord(0), nullptr);  // even with a row
    EXPECT_EQ(heroes.getRecord(-1), nullptr);
    EXPECT_EQ(heroes.records.size(), 3u);     // the blank row is skipped

    // Hero 7 has preShow 0 and stays out. Row 0 is listed although getRecord(0) gives null, so
    // code that walks this list can't count on a record behind every key.
    EXPECT_EQ(heroes.getNeedShowList(), (std::map<int, int>{{0, 1}, {1001, 2}}));

    // Skill positions count from 1: position 1 reads the first skill cell, 10010000. The row fills
    // six such cells, but position 6 already gives 0, just like position 0.
    EXPECT_EQ(heroes.getHeroSkillId(1001, 1), 10010000);
    EXPECT_EQ(heroes.getHeroSkillId(1001, 5), 10010004);
    EXPECT_EQ(heroes.getHeroSkillId(1001, 0), 0);
    EXPECT_EQ(heroes.getHeroSkillId(1001, 6), 0);
    EXPECT_EQ(heroes.getHeroStarRate(1001, 2), 0.75);
    EXPECT_EQ(heroes.getHeroStarRate(1001, 0), 0);
    EXPECT_EQ(heroes.getHeroStarUpNeedFrag(1001, 2), 20);
    EXPECT_EQ(heroes.getHeroStarUpNeedFrag(1001, 6), 0);
    EXPECT_EQ(heroes.getHeroStarUpNeedFrag(55, 2), 0);
    // The two misses differ: a quality without a column gives an empty result, an unknown hero
    // gives 0.
    EXPECT_EQ(heroes.getWuliGrowthByQuality(1001, 6), 6);
    EXPECT_FALSE(heroes.getWuliGrowthByQuality(1001, 7));
    EXPECT_EQ(heroes.getWuliGrowthByQuality(55, 3), 0);
    EXPECT_EQ(heroes.getSex(1001), ESex::ESex_Male);
    EXPECT_EQ(heroes.getSex(55), ESex::ESex_None);
}

// Untranslated texts and a bad key in later parts, and a key met again in another part: its
// later row wins, and the preview list keeps what the earlier row put there, as on one thread.
TEST_F(OwnHeroTablesTest, ReadInPartsAsOnOneThread) {
    std::string rows = kBom + "c\nn\n";
    for (int i = 0; i < 480; ++i) {
        std::string row = heroRow(std::to_string(1000 + i), 1 + i % 40, 1 + i % 3, 1 + i % 4, 1 + i % 2, 1 + i % 11,
                                  1 + i % 6, "[1015,1002]", "{0,1,0,2}", i % 5 == 0);
        // The extra character makes the name 无名, which the translation table doesn't hold. It hits
        // i = 35, 106, 177, 248, 319, 390 and 461, so the seven log lines come from places spread
        // over the whole module and their order can be compared.
        if (i % 71 == 35) row.insert(row.find("名"), "无");
        rows += row;
        // The bad key comes after 401 of the 480 rows, well into the second half, so a reader with
        // several threads meets it in a later part.
        if (i == 400) rows += "key?,名\n";
    }
    // Key 1005 was first written for i = 5, near the top, and returns here as the last row, so the
    // two rows fall into different parts.
    write("config/hero.csv", rows + heroRow("1005", 7, 2, 1, 1, 1, 6, "", "", 0));
    kqHeroTable heroes;
    const auto log = expectSameOnThreads(*this, heroes, "config/hero", translation);
    // 7 names, the 3 empty texts of every row kept (the replaced row's are never looked up),
    // the bad key.
    EXPECT_EQ(log.size(), 7 + 480 * 3 + 1u);
    EXPECT_EQ(heroes.getRecord(1005)->quality, 6);
    // The first row 1005 had preShow 1, as 5 % 5 is 0, and the last one has 0. Replacing the
    // record doesn't take the key out of the list.
    EXPECT_EQ(heroes.needShowHero.count(1005), 1u);
}

TEST_F(OwnHeroTablesTest, TagIconsInTheirOrderAndTheIconThroughTheAvatar) {
    // Hero 1001 has type 2, country 2, height 2 and arms 5. Hero 1002 names avatar 999, which the
    // avatar module below doesn't have, and country 9, beyond the four country tags.
    write("config/hero.csv", kBom + "c\nn\n" + heroRow("1001", 1001, 2, 2, 2, 5, 5, "", "{0}", 0) +
                                 heroRow("1002", 999, 1, 9, 1, 1, 5, "", "{0}", 0));
    write("config/avatar.csv", kBom + "c\nn\n1001,a,hero_1001.jpg,,,3,,,1,\"{0, 140}\",0,0,0,0,0,0\n"
                                      "36,b,hero_36.jpg,,,3,,,1,\"{0, 130}\",0,0,0,0,0,0\n");
    kqHeroTable heroes;
    heroes.load("config/hero", translation);
    kqAvatarTable avatars;
    avatars.load("config/avatar");
    nlohmann::ordered_json tags = nlohmann::ordered_json::parse(R"({
      "HeroTagIcon": {"EHeroTagType_EHeroType": ["li", "zhi", "ti"],
                      "EHeroTagType_ECountryType": ["wei", "shu", "wu", "qun"],
                      "EHeroTagType_EFloorHeightType": ["floor", "sky"],
                      "EHeroTagType_EArmsType": ["a1", "a2", "a3", "a4", "a5"]},
      "HeroTagDesc": {"EHeroTagType_EHeroType": ["Võ", "Trí", "Lực"],
                      "EHeroTagType_ECountryType": ["Ngụy", "Thục", "Ngô", "Quần"],
                      "EHeroTagType_EFloorHeightType": ["Mặt đất", "Trên trồi"],
                      "EHeroTagType_EArmsType": ["b1", "b2", "b3", "b4", "Người Máy"]}})");
    heroes.link(&avatars, nullptr, &tags);

    // Values count from 1 into the tag arrays: country 2 is "shu", height 2 "sky", arms 5 "a5".
    // The flag puts the hero type in front, so with true the other icons move back by one.
    EXPECT_EQ(heroes.getHeroTagIconList(1001, false), (std::vector<std::string>{"shu", "sky", "a5"}));
    EXPECT_EQ(heroes.getHeroTagIconList(1001, true), (std::vector<std::string>{"zhi", "shu", "sky", "a5"}));
    // Country 9 has no tag: the later icons move up; the text list keeps an empty entry.
    EXPECT_EQ(heroes.getHeroTagIconList(1002, false), (std::vector<std::string>{"floor", "a1"}));
    auto descs = heroes.getHeroTagIconDescList(1001, true);
    ASSERT_EQ(descs.size(), 4u);
    EXPECT_EQ(descs[2].desc, "Trên trồi");
    EXPECT_EQ(descs[3].desc, "Người Máy");
    auto missing = heroes.getHeroTagIconDescList(1002, false);
    // Unlike the icon list, the text list keeps its positions: the missing country stays as entry
    // 0 without an icon, so callers must check an entry's icon before using it.
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_FALSE(missing[0].icon);
    EXPECT_TRUE(heroes.getHeroTagIconList(4242, true).empty());

    EXPECT_EQ(heroes.getRecord(1001)->getIconPath(), "hero_1001.jpg");
    EXPECT_EQ(heroes.getRecord(1002)->getIconPath(), "hero_36.jpg");  // the fallback avatar's
    EXPECT_EQ(kqAvatarTable::parseContainsHpHud("{0, 140}").y, 140);
}

TEST_F(OwnHeroTablesTest, SoundRowsAndAvatarRowsKeepEveryRowWithAKey) {
    write("config/sound.csv", kBom + "c\nn\n9,run,a.mp3,\n9,run,b.mp3,\n9,die,,d2.mp3\n");
    kqAvatarSoundTable sounds;
    sounds.load("config/sound");
    EXPECT_EQ(sounds.getSound(9, "run"), "b.mp3");  // the later row replaces the earlier
    // Just the second sound cell of "die" is filled. Eight calls in a row give it, so an empty
    // cell is not among the choices.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sounds.getSound(9, "die"), "d2.mp3");
}

TEST_F(OwnHeroTablesTest, TavernPreviewListsAndTheirWays) {
    write("config/hero.csv", kBom + "c\nn\n" + heroRow("1001", 1001, 1, 1, 1, 1, 3, "", "{0}", 0) +
                                 heroRow("1002", 1002, 1, 1, 1, 1, 4, "", "{0}", 0));
    write("config/bar.csv", kBom + "c\nn\n"
                                   "1,4,1001,1,100,1,,,\n"
                                   "1,4,1001,1,100,1,,,\n"   // listed once
                                   "2,4,1002,1,100,1,,,\n"
                                   "2,4,1003,1,100,1,,,\n"   // no such hero: no preview
                                   "1,9,1002,5,100,1,,,\n"   // a fragment: a way, no preview
                                   "1,4,1002,1,100,0,,,\n");
    kqHeroTable heroes;
    heroes.load("config/hero", translation);
    kqGetWayItemTable ways;
    kqHeroPreviewListTable bar;
    // The heroes have to be loaded before this call, because a tavern row gets a preview only if
    // its hero has a record. The same pass registers the ways in the table given last.
    bar.load("config/bar", heroes, ways);
    // The first cell picks the list: 1 is the common one, 2 the advanced one. Hero 1002 stays out
    // of the common list because one of its rows there is a fragment and the other has 0 in the
    // sixth cell.
    EXPECT_EQ(bar.commonList, (std::vector<int>{1001}));
    EXPECT_EQ(bar.advanceList, (std::vector<int>{1002}));
    EXPECT_TRUE(kqHeroPreviewListTable::contains(bar.advanceList, 1002));
    auto w = ways.getWays(1002);
    // Three rows lead to 1002, all through the tavern, so they fold into one way. The hero row
    // comes before the fragment row, and the way has the hero type.
    ASSERT_EQ(w.ways.size(), 1u);  // one way per kind
    EXPECT_EQ(w.ways[0].wayType, EItemGetWayType::GetWay_Pub);
    EXPECT_EQ(w.ways[0].itemType, EAwardType_Hero);
    EXPECT_EQ(ways.getWays(1003).ways.size(), 1u);
}

TEST_F(OwnHeroTablesTest, StarRowsShowUpToTheCount) {
    auto stars = engine::make<engine::Node>();
    for (int tag = 1; tag <= 5; ++tag) {
        auto star = engine::make<engine::Node>();
        star->setTag(tag);
        stars->addChild(star.get());
    }
    // Stars are found by tag, so the row needs children tagged 1 to 5; those up to the count are
    // shown and the rest hidden.
    RefreshHeroStar(stars.get(), 3);
    EXPECT_TRUE(stars->getChildByTag(3)->isVisible());
    EXPECT_FALSE(stars->getChildByTag(4)->isVisible());
    nlohmann::ordered_json hero = {{"Star", 5}};
    RefreshHeroStarLevel(stars.get(), &hero);
    EXPECT_TRUE(stars->getChildByTag(5)->isVisible());
    // Without a hero the count is 0. The five stars shown just before must go dark again, so a
    // reused row keeps nothing of the last hero.
    RefreshHeroStarLevel(stars.get(), nullptr);
    EXPECT_FALSE(stars->getChildByTag(1)->isVisible());
}

}  // namespace
