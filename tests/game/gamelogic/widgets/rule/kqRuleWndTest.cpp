// The rule text windows: the common one with its thirteen texts and the two legion ones.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/widgets/rule/kqRuleCommonWnd.hpp"
#include "game/gamelogic/widgets/rule/kqRuleLegionBossWnd.hpp"
#include "game/gamelogic/widgets/rule/kqRuleLegionWnd.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

using namespace engine;

namespace {

using playertest::Json;

// Each test starts with the string table loaded and the fixture's scene running for one frame, so
// the openers have a live scene to put their windows on. The tests then read the windows back from
// that scene by id.
class RuleWndTest : public playertest::PlayerTest {
protected:
    RuleWndTest() {
        // Loads the table only if no earlier test in the process has left it loaded.
        if (!isStringTableLoaded()) loadStringTable();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
    }
    // Goes through the opener and then looks the window up by its id, so a type that shows no text
    // still returns the window. The scene keeps a hidden window, so a pointer from one call stays
    // usable after hide() and a second call.
    kqRuleCommonWnd* openCommon(int type) {
        kqWnd::showRuleWnd(*scene, type);
        return scene->getWnd<kqRuleCommonWnd>(kqWnd::RuleCommon);
    }
};

// The order has no meaning, but an entry may stand here once only: the first test compares the
// number of entries with the number of different texts.
const std::vector<int> kCommonTypes = {
    RuleType_Arena,          RuleType_World,          RuleType_Yuanzheng,     RuleType_Reward,
    RuleType_DailyFuben_Pata, RuleType_EquipDecompose, RuleType_HeroDecompose, RuleType_GemsDecompose,
    RuleType_HeroTrain,      RuleType_LegionGame,     RuleType_LegionParty,   RuleType_LegionTrain,
    RuleType_HeroBack,
};

TEST_F(RuleWndTest, ThirteenTypesHaveTheirOwnTextAndTheOthersNone) {
    std::set<std::string> texts;
    for (int type : kCommonTypes) {
        const auto text = kqRuleCommonWnd::ruleText(type);
        ASSERT_TRUE(text) << type;
        EXPECT_NE(text->find("1."), std::string::npos) << type;
        // A set drops equal strings, so two types sharing one text would leave the set smaller
        // than kCommonTypes and fail the size check below.
        texts.insert(*text);
    }
    EXPECT_EQ(texts.size(), kCommonTypes.size());
    // The legion battle and boss types have windows of their own, and 0 and 18 lie outside the
    // types listed above. For all of these ruleText gives an empty result, which a caller has to
    // test before dereferencing.
    for (int type : {RuleType_Tech, 6, RuleType_LegionBattle, RuleType_LegionBoss, 0, 18})
        EXPECT_FALSE(kqRuleCommonWnd::ruleText(type)) << type;
    // The texts that begin directly with their first point; the others with a line of spaces.
    const std::set<int> direct = {RuleType_DailyFuben_Pata, RuleType_EquipDecompose, RuleType_HeroDecompose,
                                  RuleType_GemsDecompose, RuleType_HeroTrain};
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins with"
    // and anything else gives npos.
    for (int type : kCommonTypes)
        EXPECT_EQ(kqRuleCommonWnd::ruleText(type)->rfind(direct.contains(type) ? "1." : "    \n", 0), 0u) << type;
    // The two activity sections of the arena and the expedition texts.
    for (int type : {RuleType_Arena, RuleType_Yuanzheng}) {
        EXPECT_NE(kqRuleCommonWnd::ruleText(type)->find("Thưởng hoạt động:"), std::string::npos);
        EXPECT_NE(kqRuleCommonWnd::ruleText(type)->find("Quy tắc hoạt động:"), std::string::npos);
    }
}

TEST_F(RuleWndTest, TheTextWrapsByPlatformAndTheViewStartsAtItsFirstLine) {
    for (const char* platform : {"win32", "android"}) {
        kqGlobalUtil::Instance().setTargetPlatform(platform);
        kqRuleCommonWnd* wnd = openCommon(RuleType_HeroBack);
        ASSERT_TRUE(wnd);
        // The wrap width depends on the target platform: 580 on android and 620 elsewhere. The
        // platform is set before the window opens, because the text is laid out during opening.
        const float wrap = std::string(platform) == "android" ? 580 : 620;
        // The expected size comes from the label itself, so the test does not depend on the
        // metrics of the font in use.
        const Size bound = wnd->lbText()->getTxtBound(wrap, 0);
        EXPECT_EQ(wnd->lbText()->getDimensions(), bound) << platform;
        EXPECT_LE(bound.width, wrap);
        EXPECT_EQ(wnd->layerDetail()->getContentSize(), Size(630, bound.height));
        // The offset is the container's lower edge, so the text's top lands at y 410 whatever its
        // length: a text 1000 high needs -590, and -590 + 1000 = 410.
        EXPECT_EQ(wnd->scrollView()->getContentOffset().y, 410 - bound.height);
        wnd->hide();
    }
    EXPECT_GT(kqGlobalUtil::Instance().getTargetPlatform().size(), 0u);
}

TEST_F(RuleWndTest, ATypeWithoutTextLogsAndKeepsThePreviousText) {
    kqRuleCommonWnd* wnd = openCommon(RuleType_GemsDecompose);
    const std::string before = wnd->lbText()->getString();
    EXPECT_EQ(before, *kqRuleCommonWnd::ruleText(RuleType_GemsDecompose));
    wnd->hide();
    openCommon(RuleType_LegionBattle);
    // Reads through the pointer from the first opening. This works because the second opening
    // reuses the same window, and it shows that the failed lookup did not clear the label.
    EXPECT_EQ(wnd->lbText()->getString(), before);
    EXPECT_EQ(countLogs(getStringTable(400696)), 1);
}

TEST_F(RuleWndTest, ATouchStartingOutsideThePanelClosesTheCommonWindow) {
    kqRuleCommonWnd* wnd = openCommon(RuleType_World);
    const Size panel = wnd->layerPanel()->getContentSize();
    // The panel's centre is converted to world space because taps are given in world coordinates.
    // This tap must leave the window open before the one near the screen's corner closes it.
    h.tap(wnd->layerPanel()->convertToWorldSpace({panel.width / 2, panel.height / 2}));
    EXPECT_TRUE(wnd->isShow());
    h.tap({5, 5});
    EXPECT_FALSE(wnd->isShow());
}

// The legion windows' panel carries a touch area over the whole of it: the close button, on
// the panel, still takes the tap.
TEST_F(RuleWndTest, TheLegionWindowsCloseByTheirCloseButton) {
    // Both openers have the same signature, so a window id paired with a function pointer lets one
    // body check the two windows.
    const std::vector<std::pair<kqWndId, void (*)(kqWndStack&, int)>> windows = {
        {kqWnd::RuleLegion, kqWnd::showRuleLegionWnd}, {kqWnd::RuleLegionBoss, kqWnd::showRuleLegionBossWnd}};
    for (const auto& [id, show] : windows) {
        SCOPED_TRACE(std::string(id.name()));
        show(*scene, id == kqWnd::RuleLegion ? RuleType_LegionBattle : RuleType_LegionBoss);
        // The boss window is fetched as a kqRuleLegionWnd too, so this test relies on it being a
        // kind of that class.
        auto* wnd = scene->getWnd<kqRuleLegionWnd>(id);
        ASSERT_TRUE(wnd && wnd->isShow() && wnd->btnClose());
        h.stepFrames(2);
        h.tapNode(wnd->btnClose());
        EXPECT_FALSE(wnd->isShow());
    }
}

// The schedule reads as a Vietnamese reader says it: Monday is "thứ Hai", Wednesday "thứ Tư",
// the seventh day "Chủ Nhật", registration and fight days alike.
TEST_F(RuleWndTest, TheLegionScheduleNamesItsDaysAsTheLanguageDoes) {
    // The first half uses the configuration file's own schedule, the second a made-up one that
    // reaches days the file's schedule does not name.
    config->put(kqLegionBattleCfg{loadStructuredModule("config.legion/legionfight_base")});
    EXPECT_EQ(kqRuleLegionWnd::buildScheduleText(),
              "Đăng ký: từ thứ Hai 8 giờ đến thứ Tư 24:00, Giao chiến: từ thứ Năm 12 giờ đến Chủ Nhật 22:00.");
    // Days run from 1 for Monday to 7 for Sunday, and day 7 has a name without a number. Hour 0
    // must still be printed. Start hours read "0 giờ" while end hours read "12:00", so the two
    // kinds are formatted differently.
    config->put(kqLegionBattleCfg{std::make_shared<const Json>(Json::parse(R"({
        "applyStartweek": 6, "applyStarttime": 0, "applyEndweek": 7, "applyEndTime": 12,
        "fightStartweek": 1, "fightStarttime": 9, "fightEndweek": 2, "fightEndTime": 10})"))});
    EXPECT_EQ(kqRuleLegionWnd::buildScheduleText(),
              "Đăng ký: từ thứ Bảy 0 giờ đến Chủ Nhật 12:00, Giao chiến: từ thứ Hai 9 giờ đến thứ Ba 10:00.");
}

TEST_F(RuleWndTest, TheLegionBattleWindowFillsItsAwardTables) {
    // Every count tells where it came from: 1000 * (t + 1) + 10 * i + k, all zero-based. The third
    // award of the eighth bracket in the last list is 3000 + 70 + 2 = 3072, so a mixed-up table,
    // row or column shows at once.
    Json cfg = Json::object();
    const char* lists[] = {"LegionLeaderAward", "legionRankAward", "memberRankAward"};
    for (int t = 0; t < 3; ++t) {
        Json brackets = Json::array();
        for (int i = 0; i < 8; ++i) {  // the ninth bracket is missing
            Json award = Json::array();
            for (int k = 0; k < 3; ++k)
                award.push_back({{"awardType", 16}, {"awardId", -1}, {"awardCount", 1000 * (t + 1) + 10 * i + k}});
            brackets.push_back({{"rankmin", i + 1}, {"rankmax", i + 1}, {"award", award}});
        }
        cfg[lists[t]] = brackets;
    }
    config->put(kqLegionBattleCfg{std::make_shared<const Json>(cfg)});
    kqWnd::showRuleLegionWnd(*scene, RuleType_LegionBattle);
    auto* wnd = scene->getWnd<kqRuleLegionWnd>(kqWnd::RuleLegion);
    ASSERT_TRUE(wnd);
    // Walks the layout by tags: 10 + table for the award table, row * 100 for the row, k for the
    // count label. Table is zero-based while row and k start at 1, so count(1, 3, 2) reads t = 1,
    // i = 2, k = 1, which is 2021.
    auto count = [&](int table, int row, int k) {
        return dynamic_cast<Label*>(wnd->layerDetail()->getChildByTag(10 + table)->getChildByTag(row * 100)->getChildByTag(k))
            ->getString();
    };
    EXPECT_EQ(count(0, 1, 1), "1000");
    EXPECT_EQ(count(1, 3, 2), "2021");
    EXPECT_EQ(count(2, 8, 3), "3072");
    EXPECT_EQ(count(2, 9, 3), "0");  // the layout's text
    EXPECT_EQ(wnd->lbText()->getString(), kqRuleLegionWnd::scheduleText());
    // The same rule as in the common window, with the content's top at y 420.
    EXPECT_EQ(wnd->scrollView()->getContentOffset().y, 420 - wnd->layerDetail()->getContentSize().height);
}

TEST_F(RuleWndTest, TheLegionBossWindowShowsTheAwardsOfRanksOneToFive) {
    // Rank 2 is added ahead of rank 1, so the window has to find its rows by their rank and not by
    // their position in the table.
    for (int rank : {2, 1, 1}) {
        kqCsvRecord row;
        row.set("rank", static_cast<double>(rank));
        row.set("awardList", kqAwardList{{15, -1, 50.0 * rank}, {1, -1, 7.0}, {2, -1, 9.0}});
        config->edit<kqLegionBossAwardCfg>().rows.push_back(row);
    }
    kqWnd::showRuleLegionBossWnd(*scene, RuleType_LegionBoss);
    auto* wnd = scene->getWnd<kqRuleLegionBossWnd>(kqWnd::RuleLegionBoss);
    ASSERT_TRUE(wnd);
    Node* awards = wnd->layerDetail()->getChildByTag(10);
    // The count of award k sits at tag 2 * k, so the third award of rank 2 is read at tag 6 of the
    // node tagged 200.
    auto countOf = [&](int rank, int k) {
        return dynamic_cast<Label*>(awards->getChildByTag(rank * 100)->getChildByTag(2 * k))->getString();
    };
    EXPECT_EQ(countOf(1, 1), "50");  // the first row of rank 1
    EXPECT_EQ(countOf(2, 1), "100");
    EXPECT_EQ(countOf(2, 3), "9");
    EXPECT_EQ(countOf(3, 1), "0");  // no row: the layout's text
    // A type other than RuleType_LegionBoss is reported in the log, once for this one call.
    kqWnd::showRuleLegionBossWnd(*scene, RuleType_Arena);
    EXPECT_EQ(countLogs("kqRuleLegionBossWnd"), 1);
}

}  // namespace
