// The Detail tab of the hero detail window and the attribute explanation page, with the shipped
// tables: the attack line by the template's attack kind, the values fed from the attribute
// table, the main-value lines with their bonus, one rich label per line however often the tab
// refreshes, the tag tip while a finger is held, and the explanation page's opening, scroll and
// closing.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/hero/kqAttrExplainWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Detail.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/widgets/tip/kqTipHeroTagWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using Sub = kqHeroDetailWnd_Detail_Sub;

constexpr int kPhysical = 1001, kMagic = 21;  // attack kinds 1 and 2 in the hero table

class HeroDetailTabTest : public roletest::RoleTest {
protected:
    HeroDetailTabTest() {
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
        (*g_GameData)["HeroList"]["HeroDataList"] = Json::array({hero(kPhysical), hero(kMagic)});
    }
    // Every value distinct, so a value fed from the wrong key shows.
    static Json hero(int id) {
        return {{"TemplateId", id},     {"Level", 12},          {"Star", 2},
                {"Quality", 3},         {"FightValue", 900},    {"Exp", 0},
                {"Force", 68},          {"ForceEx", 0},         {"HeroForce", 68},
                {"Intelligence", 52},   {"IntelligenceEx", 0},  {"HeroIntelligence", 52},
                {"Tili", 40},           {"TiliEx", 0},          {"HeroTili", 40},
                {"ForceGrowth", 1.6},   {"IntelligenceGrowth", 0.96}, {"TiliGrowth", 1.25},
                {"PhysicAttack", 136.4}, {"MagicAttack", 77},   {"PhysicDefend", 68},
                {"MagicDefend", 61},    {"HP", 1360.6},         {"PierceDamage", 0.05},
                {"Block", 12},          {"MagicResistPercent", 0.12}, {"ResistPercent", 0.15},
                {"Violent", 30},        {"Tough", 1000},        {"Hit", 1001},
                {"Dodge", 40},          {"MagicResist", 55},    {"Resist", 45},
                {"ViolentPercent", 1.5}, {"EquipData", {{"EquipCount", 0}, {"EquipDatas", Json::array()}}}};
    }
    // The full record the window asked for, as the server answers it: touches wait for it.
    void answerHeroData() {
        const int id = lastSentMsg().value("TemplateId", 0);
        answer(MSG_ID::GetHeroData_Ack, {{"RetData", *g_Self->kHeroHandler->getHeroByTemplateId(id)}});
        h.stepFrames(1);
    }
    kqHeroDetailWnd* detail() { return scene->getWnd<kqHeroDetailWnd>(kqWnd::HeroDetail); }
    kqHeroDetailWnd_Detail* tab() {
        return dynamic_cast<kqHeroDetailWnd_Detail*>(detail()->panel(EHeroDetailTab::Detail));
    }
    Sub& content() { return *tab()->content(); }
    std::string valueText(int n) { return content().value(n)->getString(); }
    int richLabels() {
        int n = 0;
        for (const auto& c : tab()->scrollView()->getContainer()->getChildren())
            n += dynamic_cast<RichLabelTTF*>(c.get()) != nullptr;
        return n;
    }
};

TEST_F(HeroDetailTabTest, TheAttackLineShowsTheAttackOfTheTemplatesKind) {
    struct Case { int id; int name; const char* value; };
    const Case cases[] = {{kPhysical, 400469, "136"}, {kMagic, 400468, "77"}};
    for (const Case& c : cases) {
        kqWnd::showHeroDetail(*scene, c.id);
        ASSERT_NE(tab(), nullptr);
        EXPECT_EQ(content().attackName()->getString(), getStringTable(c.name)) << c.id;
        EXPECT_EQ(valueText(1), c.value) << c.id;
    }
    EXPECT_NE(getStringTable(400468), getStringTable(400469));
}

TEST_F(HeroDetailTabTest, ValuesTwoToFifteenComeFromTheirAttributesInThePlainNumberForm) {
    kqWnd::showHeroDetail(*scene, kPhysical);
    // Rounded where the attribute table rounds, rates as they are; MagicResist and
    // ViolentPercent show here though no float text ever names them.
    const char* expected[] = {"68", "61", "1361", "0.05", "12", "0.12", "0.15", "30", "1000", "1001", "40", "55", "45",
                              "1.5"};
    for (int n = 2; n <= 15; ++n) EXPECT_EQ(valueText(n), expected[n - 2]) << "value " << n;
    EXPECT_EQ(content().value(16), nullptr);
}

TEST_F(HeroDetailTabTest, AMainValueShowsItsBonusOnlyWhenItIsAboveItsBase) {
    Json strong = hero(kPhysical);
    strong["Force"] = 80;  // 68 of its own, 5 from refinement, 7 from elsewhere
    strong["ForceEx"] = 5;
    strong["Intelligence"] = 50;  // below its base: no bonus
    g_Self->kHeroHandler->setHeroData(strong);
    kqWnd::showHeroDetail(*scene, kPhysical);
    EXPECT_EQ(content().lineText(3), getStringTable(400489) + "68 +12");
    EXPECT_EQ(content().lineText(4), getStringTable(400491) + "52");
    EXPECT_EQ(content().lineText(5), getStringTable(400490) + "40");
    EXPECT_EQ(content().lineText(0), getStringTable(400753) + "1.6");
    EXPECT_EQ(content().lineText(1), getStringTable(400755) + "0.96");
    EXPECT_EQ(content().lineText(2), getStringTable(400754) + "1.25");
}

TEST_F(HeroDetailTabTest, EachRefreshReplacesTheRichLabelsOfItsSixLines) {
    kqWnd::showHeroDetail(*scene, kPhysical);
    EXPECT_EQ(richLabels(), 6);
    tab()->refresh(&detail()->hero());
    detail()->onRight();
    detail()->onRight();
    EXPECT_EQ(richLabels(), 6);
    for (int line = 0; line < 6; ++line) EXPECT_NE(content().richLine(line), nullptr) << line;
}

TEST_F(HeroDetailTabTest, AHeroWithoutTemplateRecordLeavesTheTabAsItWas) {
    kqWnd::showHeroDetail(*scene, kMagic);
    Json unknown = hero(kMagic);
    unknown["TemplateId"] = 999999;
    unknown["PhysicDefend"] = 5;
    tab()->refresh(&unknown);
    EXPECT_EQ(valueText(2), "68");
    EXPECT_EQ(content().attackName()->getString(), getStringTable(400468));
    EXPECT_EQ(richLabels(), 6);
    // No hero at all only forgets the hero.
    tab()->refresh(nullptr);
    EXPECT_FALSE(content().hero().is_object());
    EXPECT_EQ(valueText(2), "68");
}

TEST_F(HeroDetailTabTest, TheContentScrollsVerticallyFromItsTopWithoutBounce) {
    kqWnd::showHeroDetail(*scene, kPhysical);
    engine::ScrollView* view = tab()->scrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDirection(), engine::ScrollDirection::Vertical);
    EXPECT_FALSE(view->isBounceable());
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -100);
    EXPECT_EQ(view->getViewSize().height, view->getParent()->getContentSize().height);
    // The content is the layout's detail layer, 100 taller than the view: its top shows.
    EXPECT_FLOAT_EQ(view->getContainer()->getContentSize().height - view->getViewSize().height, 100);
}

TEST_F(HeroDetailTabTest, HoldingTheTagButtonShowsTheHerosTagsUntilTheFingerLifts) {
    kqWnd::showHeroDetail(*scene, kPhysical);
    answerHeroData();
    const size_t tags = kqTables::get<kqHeroTable>().getHeroTagIconDescList(kPhysical, true).size();
    ASSERT_GT(tags, 0u);
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(content().tagIcon(k)->isVisible(), k < tags) << k;
    const engine::Vec2 at = engine::testing::Harness::centerOf(content().btnTag());
    h.touchDown(at);
    auto* tip = scene->getWnd<kqTipHeroTagWnd>(kqWnd::HeroTagTip);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isShow());
    EXPECT_GE(tip->container()->getChildrenCount(), tags) << "a row for each tag";
    h.touchUp(at);
    EXPECT_EQ(tip->container()->getChildrenCount(), 0u);
    EXPECT_FALSE(tip->isVisible() && tip->isShow());
}

TEST_F(HeroDetailTabTest, TheExplanationOpensAtItsTopAndClosesOnItsButtonOrBesideItsPanel) {
    kqWnd::showHeroDetail(*scene, kPhysical);
    answerHeroData();
    h.tapNode(content().btnExplain());
    h.stepFrames(1);
    auto* page = scene->getWnd<kqAttrExplainWnd>(kqWnd::AttrExplain);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isShow());
    engine::ScrollView* view = page->scrollView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isBounceable());
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 390 - view->getContainer()->getContentSize().height);
    EXPECT_LT(view->getContentOffset().y, 0) << "the text is longer than the page";

    // A tap on the panel keeps it; one beside it, or the close button, hides it.
    page->onTouchTest(engine::testing::Harness::centerOf(page->panel()));
    EXPECT_TRUE(page->isShow());
    h.tap({20, 20});
    h.stepFrames(1);
    EXPECT_FALSE(page->isShow());
    kqWnd::showAttrExplainWnd(*scene);
    ASSERT_TRUE(page->isShow());
    h.tapNode(page->btnClose());
    h.stepFrames(1);
    EXPECT_FALSE(page->isShow());
    EXPECT_TRUE(detail()->isShow());
}

}  // namespace
