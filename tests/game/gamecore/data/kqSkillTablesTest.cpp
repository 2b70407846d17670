// Skills, skill upgrade costs, buffs and effects.
#include "engine/Log.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/DataTestSupport.hpp"

using datatest::kBom;

namespace {

// A skill row of 47 columns: id, name, note, base text, ten level texts, icon, then numbers.
std::string skillRow(const std::string& id, const std::string& icon, int defaultOpen) {
    // The cells add up to 47: four leading ones, ten level texts, the icon, three numbers, ten
    // hero levels, ten point costs and nine closing cells. A cell added or dropped here shifts
    // what the fields after it read.
    std::string row = id + ",名,设计说明,基础";
    for (int n = 1; n <= 10; ++n) row += ",级" + std::to_string(n);
    // The 10 behind the open flag is the highest level, the one at which the cost checks below
    // expect no further cost.
    row += "," + icon + "," + std::to_string(defaultOpen) + ",10,1";
    // Level n asks for hero level 2n and 10n skill points and sits at index n - 1, so index 9
    // holds 20 and 100.
    for (int n = 1; n <= 10; ++n) row += "," + std::to_string(n * 2);   // hero levels
    for (int n = 1; n <= 10; ++n) row += "," + std::to_string(n * 10);  // skill points
    // The closing cells start with damage type 2. Further on come rise effect 5001, rise attack
    // effect 0 and fly effect 3001, and the row ends with skill type 4 and skill class 1.
    return row + ",2,2001,5001,0,3001,1002,0,4,1\n";
}

// Gives each case its own file root and a translation table that knows only 名, 基础 and 级1 to 级10.
// Any other text, such as 无, therefore has no translation, and looking it up leaves a log line.
class OwnSkillTablesTest : public datatest::DataTest {
protected:
    OwnSkillTablesTest() {
        useOwnRoot();
        // The array stays open here so that the loop can append its ten entries; the closing
        // bracket is added when the file is written.
        std::string pairs = R"([{"ch": "名", "yn": "Tên"}, {"ch": "基础", "yn": "Cơ bản"})";
        for (int n = 1; n <= 10; ++n)
            pairs += R"(, {"ch": "级)" + std::to_string(n) + R"(", "yn": "Cấp )" + std::to_string(n) + "\"}";
        write("config/tr.json", pairs + "]");
        translation.load("config/tr");
    }
    kqTranslationTable translation;
};

TEST_F(OwnSkillTablesTest, SkillRowsBlankIconsAndTheCommonRecord) {
    engine::setLogDebug(true);  // the lines it looks for are tracing, written at the debug level
    write("config/skill.csv", kBom + "c\nn\n" + skillRow("20000", "image/icon/skill/a.jpg", 1) +
                                  skillRow("20001", "   ", 0) + skillRow("20002", "", 0));
    kqSkillTable skills;
    skills.load("config/skill", translation);
    const kqSkillRecord& r = skills.getRecord(20000);
    EXPECT_EQ(r.id, 20000);
    EXPECT_EQ(r.name, "Tên");
    EXPECT_EQ(r.descBase, "Cơ bản");  // column 4: the designers' note of column 3 is not kept
    EXPECT_EQ(r.getDescriptionLevel(0), "Cấp 1");
    EXPECT_EQ(r.getDescriptionLevel(3), "Cấp 3");
    EXPECT_EQ(r.getDescriptionLevel(10), "Cấp 10");
    EXPECT_EQ(r.icon, "image/icon/skill/a.jpg");
    EXPECT_EQ(r.upNeedHeroLvl[9], 20);
    EXPECT_EQ(r.damageType, 2);
    EXPECT_EQ(r.riseEffectId, 5001);
    EXPECT_EQ(r.riseAttackEffectId, 0);
    EXPECT_EQ(r.flyEffectId, 3001);
    EXPECT_EQ(r.skillType, 4);
    EXPECT_EQ(r.skillClass, 1);
    EXPECT_EQ(skills.getRecord(20001).icon, kDefaultSkillIcon);  // only blanks
    EXPECT_EQ(skills.getRecord(20002).icon, kDefaultSkillIcon);

    // An unknown id does not give null, as it does for buffs and effects, but a filled stand-by
    // record and a warning in the log. Its id of -1 tells it apart from the rows of the data.
    const kqSkillRecord& unknown = skills.getRecord(777);
    EXPECT_TRUE(h.logged("warning invalid skillId: 777"));
    EXPECT_EQ(unknown.id, -1);
    EXPECT_EQ(unknown.name, "common record");
    EXPECT_EQ(unknown.icon, "image/icon/item/item_1.jpg");
    EXPECT_EQ(unknown.maxLevel, 100);
    EXPECT_EQ(unknown.upNeedSkillPoint[0], 100);
    EXPECT_EQ(unknown.upNeedSkillPoint[1], 1000);
    EXPECT_EQ(unknown.upNeedSkillPoint[9], 10000);
    EXPECT_EQ(unknown.damageType, 1);
    EXPECT_EQ(unknown.hitEffectId, -1);
    EXPECT_EQ(unknown.skillClass, 1);
    EXPECT_EQ(unknown.getDescriptionLevel(1), "");
}

// Level texts that repeat the base text or one another read as their own lookups would: the
// same translation, and a text without one logged at every cell.
TEST_F(OwnSkillTablesTest, RepeatedLevelTextsTranslateAsTheirOwnLookups) {
    // The row stops after its ten level texts, so the icon and all the numbers behind them are
    // absent; the record must still be made.
    write("config/skill.csv", kBom + "c\nn\n7,名,note,基础,基础,级2,级2,无,无,基础,级1,,级1,无\n");
    kqSkillTable skills;
    const auto log = linesLoggedBy([&] { skills.load("config/skill", translation); });
    const std::array<std::string, 10> expected = {"Cơ bản", "Cấp 2", "Cấp 2", "", "", "Cơ bản", "Cấp 1", "", "Cấp 1", ""};
    EXPECT_EQ(skills.getRecord(7).descriptionLevel, expected);
    // 无 stands at levels 4, 5 and 10 and level 8 is empty, which makes three lines for the one and
    // one line for the other. Reusing the result of an earlier cell must not swallow the repeated
    // log lines.
    EXPECT_EQ(std::count(log.begin(), log.end(), "not find yuenan id = 无"), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "not find yuenan id = "), 1);
}

// Rows read in parts on several threads make the records one thread makes, with the log lines
// in the same order: untranslated texts and a bad key in later parts, and a key met again in
// another part, whose later row wins.
TEST_F(OwnSkillTablesTest, ReadInPartsAsOnOneThread) {
    std::string rows = kBom + "c\nn\n";
    for (int i = 0; i < 800; ++i) {
        std::string row = skillRow(std::to_string(1000 + i), "i" + std::to_string(i) + ".jpg", i % 2);
        // This hits i = 50, 147, 244, 341, 438, 535, 632 and 729. The name becomes 无名, which has
        // no translation, so these eight rows log one line each.
        if (i % 97 == 50) row.insert(row.find("名"), "无");
        rows += row;
        // A key that is no number makes no record but does log, which brings the expected log to
        // nine lines.
        if (i == 600) rows += "x600,bad key\n";
    }
    // Key 1005 was already written for i = 5, near the start of the file. This last row must win,
    // also when another thread reads it and finishes first.
    write("config/skill.csv", rows + skillRow("1005", "later.jpg", 1));
    kqSkillTable one;
    const auto oneLog = linesLoggedBy([&] { one.load("config/skill", translation); });
    EXPECT_EQ(one.getRecord(1005).icon, "later.jpg");
    EXPECT_EQ(oneLog.size(), 9u);
    // The log is compared as a sequence, not as a set, so lines from later parts may not slip in
    // front of earlier ones, however the threads happen to run.
    for (unsigned threads : {2u, 4u, 8u}) {
        kqSkillTable many;
        const auto log = linesLoggedBy([&] { many.load("config/skill", translation, threads); });
        EXPECT_TRUE(many.records == one.records) << threads;
        EXPECT_EQ(log, oneLog) << threads;
    }
}

TEST_F(OwnSkillTablesTest, LevelCostsAndSpentPoints) {
    write("config/skill.csv", kBom + "c\nn\n" + skillRow("1", "i", 1) + skillRow("2", "i", 0));
    kqSkillTable skills;
    skills.load("config/skill", translation);
    const kqSkillRecord& open = skills.getRecord(1);
    // The cost of reaching level n is at index n - 1. A skill open from the start has level 1 for
    // free and pays 20 + 30 = 50 up to level 3; the closed one below also pays the first 10, which
    // makes 60.
    EXPECT_EQ(open.spentSkillPoints(3), 20 + 30);  // open from the start: levels 2 and 3
    EXPECT_EQ(skills.getRecord(2).spentSkillPoints(3), 10 + 20 + 30);
    EXPECT_EQ(open.nextLevelNeedSkillPoint(0), 10);
    // Going from level 4 to 5 reads index 4, which skillRow filled with 5 * 2 = 10.
    EXPECT_EQ(open.nextLevelNeedHeroLevel(4), 10);
    EXPECT_EQ(open.nextLevelNeedSkillPoint(10), 0);  // at its highest level
}

TEST_F(OwnSkillTablesTest, SkillUpgradeRecordsStopAtTheLastLevel) {
    // Level 3 is left out, so the third row belongs to level 4. A lookup by row position would
    // give 2000 for level 3, while the lookup by level finds nothing, just as it does past the
    // end.
    write("config/up.csv", "c\ncurLevel,needSilver\n1,500\n2,1000\n4,2000\n");
    kqSkillUpgradeTable up;
    up.load("config/up");
    ASSERT_NE(up.getSkillUpgradeRecord(2), nullptr);
    EXPECT_EQ(up.getSkillUpgradeRecord(2)->Cost, 1000);
    EXPECT_EQ(up.getSkillUpgradeRecord(3), nullptr);
    EXPECT_EQ(up.getSkillUpgradeRecord(5), nullptr);
}

TEST_F(OwnSkillTablesTest, BuffFlagsAndSharedRecords) {
    // The last five cells are replace or add, rounds, the dispel flag, one cell not checked here,
    // and boss immunity. An empty cell does not mean the same in both flags: for dispelling it
    // reads as true, for boss immunity as false.
    write("config/buff.csv", kBom + "c\nn\n"
                                    "1,名,基础,,1000,0,0,1,1,1,0,1\n"
                                    "2,名,基础,,2002,-0.1,0,1,3,,0,0\n"   // empty dispel cell: dispellable
                                    "3,名,基础,,2002,-0.1,0,2,3,0,0,\n"); // empty boss cell: works on bosses
    kqBuffTable buffs;
    buffs.load("config/buff", translation);
    ASSERT_NE(buffs.getRecord(1), nullptr);
    EXPECT_EQ(buffs.getRecord(1)->name, "Tên");
    EXPECT_TRUE(buffs.getRecord(1)->canClear);
    EXPECT_TRUE(buffs.getRecord(1)->bossImmune);
    EXPECT_TRUE(buffs.getRecord(2)->canClear);
    EXPECT_FALSE(buffs.getRecord(2)->bossImmune);
    EXPECT_FALSE(buffs.getRecord(3)->canClear);
    EXPECT_FALSE(buffs.getRecord(3)->bossImmune);
    EXPECT_EQ(buffs.getRecord(3)->replaceadd, BUFF_ADD);
    EXPECT_EQ(buffs.getRecord(4), nullptr);

    // A skill writes param1 around one creation and puts the data value back.
    kqBuffRecord* shared = buffs.getRecord(2);
    const double saved = *shared->param1;
    shared->param1 = -0.5;
    // The lookup hands out the stored record itself and not a copy, so the changed value shows in
    // each lookup until it is put back. Code that skips the restore changes the buff for whoever
    // asks next.
    EXPECT_EQ(static_cast<const kqBuffTable&>(buffs).getRecord(2)->param1, -0.5);
    shared->param1 = saved;
    EXPECT_EQ(buffs.getRecord(2)->param1, -0.1);
}

TEST_F(OwnSkillTablesTest, EffectFlags) {
    // Row 7 has 1 in its flag cells, while row 8 has a 2 in two of them. A flag read as "not zero"
    // would pass the first row and fail the second.
    write("config/effect.csv", kBom + "c\nn\n"
                                      "7,n,s.mp3,effect/spine/x/x,1,20000,fxdummy_behit,10,-5,1,1,1,animation,1,0.5\n"
                                      "8,n,,fxccbi/y.ccbi,0,0.4,fxdummy_behit,0,0,2,0,0,animation,2,1\n");
    kqEffectTable effects;
    effects.load("config/effect");
    const kqEffectRecord* e = effects.getRecord(7);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ccbi, "effect/spine/x/x");
    EXPECT_EQ(e->durationTime, 20000);
    EXPECT_EQ(e->attackEffectPosY, -5);
    EXPECT_TRUE(e->rotateY);
    EXPECT_TRUE(e->heroBehide);
    EXPECT_TRUE(e->isTimeScale);
    EXPECT_EQ(e->scale, 0.5);
    const kqEffectRecord* f = effects.getRecord(8);
    EXPECT_FALSE(f->rotateY);  // only 1 counts
    EXPECT_FALSE(f->isTimeScale);
    EXPECT_EQ(effects.getRecord(0), nullptr);
}

// ---- Shipped data -----------------------------------------------------------------------------

class ShippedSkillTablesTest : public datatest::DataTest {
protected:
    ShippedSkillTablesTest() { translation.load("config/traslation_yn"); }
    kqTranslationTable translation;
};

TEST_F(ShippedSkillTablesTest, ReadInPartsAsOnOneThread) {
    kqSkillTable one, many;
    // The same comparison as on the made-up rows, now on the real data: the default call against
    // four threads, with equal records and equal log lines in equal order.
    const auto oneLog = linesLoggedBy([&] { one.load("config/skill", translation); });
    const auto log = linesLoggedBy([&] { many.load("config/skill", translation, 4); });
    EXPECT_GT(one.records.size(), 300u);
    EXPECT_TRUE(many.records == one.records);
    EXPECT_EQ(log, oneLog);
}

TEST_F(ShippedSkillTablesTest, TheQuotedRowsOfTheData) {
    kqSkillTable skills;
    skills.load("config/skill", translation);
    const kqSkillRecord& cut = skills.getRecord(360000);
    EXPECT_EQ(cut.icon, "image/icon/skill/ddb_kanji.jpg");
    EXPECT_EQ(cut.defaultOpen, 1);
    EXPECT_EQ(cut.maxLevel, 10);
    EXPECT_EQ(cut.activeHeroStar, 1);
    EXPECT_EQ(cut.upNeedHeroLvl[6], 1);
    EXPECT_EQ(cut.upNeedSkillPoint[0], 20);
    EXPECT_EQ(cut.upNeedSkillPoint[9], 1000);
    EXPECT_EQ(cut.commonEffectId, 2001);
    EXPECT_EQ(cut.hitEffectId, 1001);
    EXPECT_EQ(cut.flyEffectId, 0);
    EXPECT_EQ(cut.skillClass, 2);
    EXPECT_EQ(cut.skillType, 0);
    // The percentage differs from level to level, so finding 90, 98 and 100 shows that each level
    // reads its own column and that level 10 is not cut off.
    EXPECT_NE(cut.getDescriptionLevel(1).find("90%"), std::string::npos);
    EXPECT_NE(cut.getDescriptionLevel(9).find("98%"), std::string::npos);
    EXPECT_NE(cut.getDescriptionLevel(10).find("100%"), std::string::npos);
    // Caocao's slot 3 is the id the battle formula tests for his YiTian.
    EXPECT_EQ(skills.getRecord(10160003).skillClass, 4);

    kqBuffTable buffs;
    buffs.load("config/buff", translation);
    // One expected row of the buff data, in the order id, kind, two parameters, replace or add,
    // rounds, dispellable, immune on bosses.
    struct Quoted {
        int id, kind;
        double p1, p2;
        int replace, rounds;
        bool clear, boss;
    };
    for (const Quoted& q : {Quoted{1, 1000, 0, 0, 1, 1, true, true}, Quoted{2, 1001, 0, 0, 1, 0, false, true},
                            Quoted{5, 1004, 0, 0, 1, 2, true, true}, Quoted{6, 2002, -0.1, 0, 1, 3, true, false},
                            Quoted{7, 2007, -0.1, -0.1, 1, 3, true, false},
                            Quoted{9, 2008, -0.05, -0.05, 1, 5, true, false},
                            Quoted{11, 3003, 0, 0, 1, 1, false, false},
                            Quoted{12, -1, 0, 0, 1, 30, false, false}}) {
        const kqBuffRecord* b = buffs.getRecord(q.id);
        // Stops before the null record would be read; the id in the message tells which of the
        // quoted rows is gone.
        ASSERT_NE(b, nullptr) << q.id;
        EXPECT_EQ(b->buffType, q.kind) << q.id;
        // Comparing doubles exactly works here because -0.1 in the data and -0.1 in the code are
        // both read as the same nearest double. A value that had been calculated would need a
        // tolerance.
        EXPECT_EQ(b->param1, q.p1) << q.id;
        EXPECT_EQ(b->param2, q.p2) << q.id;
        EXPECT_EQ(b->replaceadd, q.replace) << q.id;
        EXPECT_EQ(b->round, q.rounds) << q.id;
        EXPECT_EQ(b->canClear, q.clear) << q.id;
        EXPECT_EQ(b->bossImmune, q.boss) << q.id;
    }
    EXPECT_EQ(buffs.getRecord(54)->buffType, 3004);  // the fixed physical reduction a kit relies on
    EXPECT_EQ(buffs.getRecord(201)->buffType, 4002);  // treasure shields take their size from param1
    EXPECT_FALSE(buffs.getRecord(202)->canClear);

    kqEffectTable effects;
    effects.load("config/effect");
    const kqEffectRecord* metal = effects.getRecord(1001);
    ASSERT_NE(metal, nullptr);
    EXPECT_EQ(metal->sound, "sound/se_fight_attack_blood.mp3");
    EXPECT_NE(metal->ccbi.find("behit_metal"), std::string::npos);
    EXPECT_NE(metal->ccbi.find("ccbi"), std::string::npos);
    EXPECT_EQ(metal->durationTime, 0.27);
    EXPECT_EQ(metal->dummy, "fxdummy_behit");
    EXPECT_TRUE(metal->rotateY);
    EXPECT_FALSE(metal->heroBehide);
    EXPECT_EQ(effects.getRecord(2003)->attackEffectPosX, 10);
    EXPECT_EQ(effects.getRecord(2001)->attackEffectPosX, 50);
    EXPECT_NE(effects.getRecord(101500012)->ccbi.find("spine"), std::string::npos);
    // Zhang Jiao's fall plays an effect of his own; without its row the fight logs it as unknown.
    EXPECT_NE(effects.getRecord(10040004), nullptr);
}

TEST_F(ShippedSkillTablesTest, SkillUpgradeCostsFollowTheirRule) {
    kqSkillUpgradeTable up;
    up.load("config/skill_upgrade");  // a GBK module
    EXPECT_EQ(up.records.size(), 120u);
    // The cost is 500 per level up to level 40, where it reaches 20000, and 1000 per level from
    // there: level 41 costs 21000 and level 120 costs 20000 + 80 * 1000 = 100000.
    EXPECT_EQ(up.getSkillUpgradeRecord(1)->Cost, 500);
    EXPECT_EQ(up.getSkillUpgradeRecord(40)->Cost, 20000);
    EXPECT_EQ(up.getSkillUpgradeRecord(41)->Cost, 21000);
    EXPECT_EQ(up.getSkillUpgradeRecord(120)->Cost, 100000);
    EXPECT_EQ(up.getSkillUpgradeRecord(121), nullptr);
}

}  // namespace
