// The forge over the shipped layouts, tables and texts: stepping through a slot's pieces (worn
// first, then the bag's, whose requests name the bag), the gem tab's dot, the critical mark of
// an upgrade answer; the detail page's attribute lines and blocks; the upgrade page's costs
// and checks; the pages' head frames, which take no touch; and the upgrade-all total.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetailWnd.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetail_Detail.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetail_Gem.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetail_Upgrade.hpp"
#include "game/gamelogic/widgets/cell/kqEmboitementItem.hpp"
#include "game/gamelogic/widgets/effect/kqEffectUIPlayWnd.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/equip/EquipPieceSupport.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Drives the forge window and its detail, gem and upgrade pages, plus the upgrade-all window, on
// role data set by hand. The fixture writes the lord's level and gold, the worn pieces and the
// bag; a test opens or refreshes the window for an item id and a hero, where hero 0 stands for a
// piece in the bag. What the pages do is read from their labels, from the requests sent and from
// the texts caught by the recording bubble, while server answers are fed in with answer(). Changed
// data reaches the labels at a refresh, but the gold check of an upgrade reads the value held at
// the moment of the tap.
constexpr int kForgeHero = 1001;

// Takes the main value as a parameter because the detail and upgrade pages print it.
Json forgePiece(long long itemId, int templateId, int level, double mainValue = 30, Json gems = Json::array()) {
    return equiptest::piece(itemId, templateId, level, mainValue, std::move(gems));
}

// Keeps the bubble recorder and the role data setters used by the forge tests.
class EquipForgeTest : public roletest::RoleTest {
protected:
    // Level 30 and 100000 gold let a low piece be upgraded, and tests that want a refusal for gold
    // lower it themselves. The bag list is not reset here, so a test that depends on the bag's
    // pieces has to call setBag.
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        setLord(30, 100000);
        wear(Json::array());
    }
    // Writes straight into the game data and refreshes nothing, so cost labels and their colours
    // stay as they were until the window is refreshed.
    void setLord(int level, double gold) {
        (*g_GameData)["BaseInfo"]["Level"] = level;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = gold;
    }
    // Replaces the hero's worn pieces as a whole, with the count taken from the array.
    void wear(Json worn) {
        g_Self->kHeroHandler->setHeroData({{"TemplateId", kForgeHero}, {"Level", 30}, {"Star", 1}, {"Quality", 2},
                                           {"EquipData", {{"EquipCount", worn.size()}, {"EquipDatas", worn}}}});
    }
    void setBag(Json bag) { (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = std::move(bag); }
    // Pass hero 0 for a piece lying in the bag; a worn piece needs its wearer's template id.
    kqEquipForgeDetailWnd& open(long long itemId, int hero) {
        kqEquipForgeDetailWnd* wnd = nullptr;
        onWndStack([&](kqWndStack& stack) {
            wnd = dynamic_cast<kqEquipForgeDetailWnd*>(kqWnd::showEquipForgeDetail(stack, itemId, hero));
        });
        h.stepFrames(1);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    kqEquipForgeDetail_Upgrade& upgrade(kqEquipForgeDetailWnd& wnd) {
        return *dynamic_cast<kqEquipForgeDetail_Upgrade*>(wnd.page(EEquipForgeTab::Upgrade));
    }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(EquipForgeTest, TheArrowsStepWornPiecesThenTheBagsAndAPieceAloneHasNone) {
    // Worn: a purple sword; in the bag a blue and a white one, and a lone cloak.
    wear(Json::array({forgePiece(11, 1001013, 20)}));
    // The white sword precedes the blue one in the data, so stepping to the blue one first shows
    // the sorting. The cloak belongs to another slot and must not turn up between the swords.
    setBag(Json::array({forgePiece(21, 1001001, 5), forgePiece(22, 1001009, 5), forgePiece(23, 1004001, 1)}));
    kqEquipForgeDetailWnd& wnd = open(11, kForgeHero);
    EXPECT_FALSE(wnd.leftArrow()->isVisible()) << "the first piece of the slot";
    EXPECT_TRUE(wnd.rightArrow()->isVisible());
    // Leaves the default upgrade tab first, so that a kept tab can be told from a reset one.
    wnd.selectTab(EEquipForgeTab::Gem);
    wnd.onRight();
    EXPECT_EQ(wnd.itemId(), 22) << "the first bag piece, the better quality first";
    // Stepping from the worn piece into the bag clears the wearer, which is what makes later
    // requests name the bag.
    EXPECT_EQ(wnd.heroTemplateId(), 0);
    EXPECT_EQ(wnd.currTab(), EEquipForgeTab::Gem) << "stepping keeps the tab";
    wnd.onRight();
    EXPECT_EQ(wnd.itemId(), 21);
    EXPECT_FALSE(wnd.rightArrow()->isVisible()) << "the last piece";
    EXPECT_TRUE(wnd.leftArrow()->isVisible());
    // The pages treat it as lying in the bag.
    wnd.selectTab(EEquipForgeTab::Upgrade);
    upgrade(wnd).onUpgrade();
    ASSERT_EQ(sentIds().back(), MSG_ID::UpgradeEquip_Req);
    // Without a wearer the slot names the normal bag with a BagParam of -1, and ItemId is that of
    // the piece stepped to, not of the one the window was opened with.
    EXPECT_EQ(lastSentMsg()["EquipSlot"],
              Json({{"BagType", EBagType::EBagType_NormalBag}, {"BagParam", -1}, {"ItemId", 21}}));
    EXPECT_EQ(lastSentMsg()["OptType"], EEquipUpgradeType::Once);

    // Moves off the upgrade tab again, so that finding it selected after the next opening is the
    // opening's doing.
    wnd.selectTab(EEquipForgeTab::Gem);
    kqEquipForgeDetailWnd& cloak = open(23, 0);
    EXPECT_EQ(cloak.currTab(), EEquipForgeTab::Upgrade) << "an opening without a tab selects the upgrade tab";
    EXPECT_FALSE(cloak.leftArrow()->isVisible());
    EXPECT_FALSE(cloak.rightArrow()->isVisible());
}

TEST_F(EquipForgeTest, TheGemTabsDotNeedsAGemOfAnOpenEmptyHolesShapeOrNone) {
    // One open hole of shape 2; a TemplateId of 0 means that no gem sits in it.
    const Json holes = Json::array({{{"HoleShape", 2}, {"TemplateId", 0}}});
    wear(Json::array({forgePiece(11, 1001013, 5, 30, holes)}));
    setBag(Json::array({{{"ItemId", 91}, {"TemplateId", 3005001}, {"Count", 1}, {"Level", 1}}}));
    // Checks in the shipped table that the gem fits the hole's shape, on which the dot depends.
    ASSERT_EQ(static_cast<int>(kqModelTables::item(3005001)->gemShape.value_or(0)), 2);
    kqEquipForgeDetailWnd& wnd = open(11, kForgeHero);
    EXPECT_TRUE(wnd.gemDot()->isVisible());
    setBag(Json::array());
    // Reads the bag afresh: the hole is still empty, but with no gem left the call returns false
    // and hides the dot too.
    EXPECT_FALSE(wnd.refreshNotify()) << "no gem at all";
    EXPECT_FALSE(wnd.gemDot()->isVisible());
}

TEST_F(EquipForgeTest, AnUpgradeAnswersCriticalValueShowsOnTheEffectAndZeroShowsNone) {
    wear(Json::array({forgePiece(11, 1001013, 5)}));
    open(11, kForgeHero);
    Json raised = forgePiece(11, 1001013, 6);
    Json hero = *g_Self->kHeroHandler->getHeroByTemplateId(kForgeHero);
    hero["EquipData"]["EquipDatas"] = Json::array({raised});
    // The answer is fed in without a request before it, and it hands back the current wealth, so
    // the gold does not change.
    answer(MSG_ID::UpgradeEquip_Ack, {{"RetData", {{"Crit", 3}, {"Wealth", (*g_GameData)["BaseInfo"]["Wealth"]}}}});
    h.stepFrames(1);
    auto* effect = scene->getWnd<kqEffectUIPlayWnd>(kqWnd::EffectUIPlay);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->nodeBaoji()->isVisible());
    EXPECT_EQ(effect->lbValue()->getString(), "3");
    // Puts 200 frames between the two plays. The same effect window is read again afterwards, so
    // the mark from the first answer must be cleared by the second.
    h.stepFrames(200);
    answer(MSG_ID::UpgradeEquip_Ack, {{"RetData", {{"Crit", 0}, {"Wealth", (*g_GameData)["BaseInfo"]["Wealth"]}}}});
    h.stepFrames(1);
    EXPECT_FALSE(effect->nodeBaoji()->isVisible());
}

TEST_F(EquipForgeTest, TheDetailReadsAMountsShareARoundedValueTheGemLinesAndLiftsTheSetBlock) {
    // The mount 1003001 (base 0.01, growth 0.0016) at level 10; a sword of 77.5.
    setBag(Json::array({forgePiece(31, 1003001, 10, 0), forgePiece(32, 1001013, 5, 77.5)}));
    kqEquipForgeDetailWnd& wnd = open(31, 0);
    kqEquipForgeDetail_Detail& detail = *wnd.detailPanel();
    const int mountAttr = static_cast<int>(kqModelTables::item(1003001)->mainPropType.value_or(0));
    // 0.01 + 10 * 0.0016 = 0.026, printed as 2.6%. The fixture gave this piece a main value of 0,
    // so the figure can only come from the table's base and growth, with the growth counted for
    // all ten levels.
    EXPECT_EQ(text(detail.lbMain()), getItemPropStr(mountAttr) + "+2.6%");
    EXPECT_EQ(text(detail.lbWearer()), getStringTable(400065)) << "a piece in the bag";
    EXPECT_EQ(detail.lbLevel()->getString(), "10");
    wnd.refresh(32, 0);
    // This attribute is printed as a whole number without a percent sign, and 77.5 rounds up to
    // 78.
    EXPECT_EQ(text(detail.lbMain()), getItemPropStr(5) + "+78");

    // Three filled holes and two empty: three lines; a piece of a set.
    const Json gems = Json::array({{{"HoleShape", 1}, {"TemplateId", 3004001}},
                                   {{"HoleShape", 2}, {"TemplateId", 3005002}},
                                   {{"HoleShape", 3}, {"TemplateId", 3006003}},
                                   {{"HoleShape", 4}, {"TemplateId", 0}},
                                   {{"HoleShape", 5}, {"TemplateId", 0}}});
    wear(Json::array({forgePiece(41, 1120001, 3, 54, gems)}));
    wnd.refresh(41, kForgeHero);
    EXPECT_TRUE(detail.gemLine(2)->isVisible());
    // Lines are given to filled holes only, so the fourth hole, open but empty, gets none.
    EXPECT_FALSE(detail.gemLine(3)->isVisible());
    EXPECT_FALSE(text(detail.lbSub()).empty()) << "the armour has a sub attribute";
    ASSERT_TRUE(detail.setBlock()->isVisible());
    // With three gem lines in use the block stands 90 below gemHomeY, from -115 + 25.
    EXPECT_FLOAT_EQ(detail.setBlock()->getPositionY(), detail.gemHomeY() - 115 + 25);
    // The two trailing spaces are part of the label's text, so the comparison needs them.
    EXPECT_EQ(text(detail.setLine(0)), getItemPropStr(9) + "+110  ") << "set 1002 for two pieces";
    ASSERT_NE(detail.setPiece(0), nullptr);
    EXPECT_EQ(detail.setPiece(0)->templateId(), 1120001);
    EXPECT_EQ(text(detail.lbWearer()), kqModelTables::hero(kForgeHero)->name);
    // The info block scrolls in its area, hinted at, and starts again at each piece.
    ASSERT_NE(detail.scroll(), nullptr);
    // The block is not a direct child of the scroll container but of the container's first child,
    // and so it moves with the scrolled content.
    EXPECT_EQ(detail.setBlock()->getParent(), detail.scroll()->getContainer()->getChildren()[0].get());
    EXPECT_TRUE(detail.hintUp()->isVisible());
    EXPECT_TRUE(detail.hintDown()->isVisible());
    EXPECT_GT(detail.hintDown()->getNumberOfRunningActions(), 0u) << "the hints pulse";
    // Moves the view away from its start, otherwise the return to (0, -80) at the next piece would
    // prove nothing.
    detail.scroll()->setContentOffset({0, 0});
    wnd.refresh(31, 0);
    EXPECT_EQ(detail.scroll()->getContentOffset(), engine::Vec2(0, -80));
    EXPECT_FALSE(detail.setBlock()->isVisible()) << "the mount belongs to no set";
    EXPECT_FALSE(detail.hintUp()->isVisible());
    EXPECT_FALSE(detail.hintDown()->isVisible());
}

// The head of each forge page frames the piece's picture and does nothing when tapped: it takes
// no touch, drawn in the piece's quality frame as before, so it does not look like a button.
TEST_F(EquipForgeTest, EachPagesHeadFrameTakesNoTouchAndKeepsItsQualityFrame) {
    wear(Json::array({forgePiece(11, 1001013, 20)}));
    kqEquipForgeDetailWnd& wnd = open(11, kForgeHero);
    // Pairs a tab with the tag its page gives the head frame, so both pages go through the same
    // checks.
    struct Case {
        int tab, frameTag;
    } cases[] = {{EEquipForgeTab::Upgrade, kqEquipForgeDetail_Upgrade::kTagFrame},
                 {EEquipForgeTab::Gem, kqEquipForgeDetail_Gem::kTagFrame}};
    // The expected texture is worked out from the item's quality in the table, not written out as
    // a path.
    const std::string quality = kqColor::getEquipFrameTex(static_cast<int>(kqModelTables::item(1001013)->quality.value_or(0)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        wnd.selectTab(c.tab);
        h.stepFrames(1);
        // The layer is reached through the concrete page type, which differs between the two tabs.
        engine::Node* layer = c.tab == EEquipForgeTab::Upgrade ? upgrade(wnd).layer()
                                                               : dynamic_cast<kqEquipForgeDetail_Gem&>(*wnd.page(c.tab)).layer();
        auto* frame = dynamic_cast<engine::ControlButton*>(layer->getChildByTag(c.frameTag));
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->isVisible());
        EXPECT_FALSE(frame->isEnabled());
        bool framed = false;
        // Looks at what the button really draws: a disabled button may switch to another look, so
        // its state alone would not show that the quality frame is kept.
        for (const engine::DrawCommand& d : engine::testing::drawOf(frame)) framed = framed || d.texturePath == quality;
        EXPECT_TRUE(framed) << "the disabled frame still draws " << quality;
        // Counted before the tap, so requests sent earlier do not matter and only a new one would
        // fail the check.
        const size_t sent = sentIds().size();
        h.tapNode(frame);
        h.stepFrames(2);
        EXPECT_EQ(sentIds().size(), sent);
        EXPECT_TRUE(wnd.isShow());
    }
}

TEST_F(EquipForgeTest, UpgradeCostsAndChecks) {
    // The three pieces cover three cases: 51 stands at the lord's level of 30, 52 is far above it,
    // and 53 has room to grow.
    setBag(Json::array({forgePiece(51, 1001013, 30), forgePiece(52, 1001013, 100), forgePiece(53, 1001001, 1)}));
    kqEquipForgeDetailWnd& wnd = open(51, 0);
    kqEquipForgeDetail_Upgrade& page = upgrade(wnd);
    const size_t sent = sentIds().size();
    // The piece and the lord are both at 30, so equal levels already refuse, for one level as well
    // as for ten.
    page.onUpgrade();
    page.onUpgradeSuper();
    ASSERT_EQ(bubble->infos.size(), 2u);
    EXPECT_EQ(bubble->infos[0], "Cấp trang bị không hơn cấp chủ công");
    EXPECT_EQ(bubble->infos[1], bubble->infos[0]);
    EXPECT_EQ(sentIds().size(), sent) << "nothing is sent at the lord's level";
    EXPECT_EQ(text(page.lbCost1()), "4550") << "the costs still show (purple, level 30)";
    EXPECT_EQ(text(page.lbNextValue()), "43") << "30 and the purple sword's growth of 13";

    wnd.refresh(52, 0);
    EXPECT_EQ(text(page.lbCost1()), "0");
    EXPECT_EQ(text(page.lbCost10()), "0");
    // The colour warns of a cost above the gold held; a cost of 0 cannot be above it, so the label
    // stays white.
    EXPECT_EQ(page.lbCost10()->getColor(), (engine::Color3B{255, 255, 255}));

    // A white piece at level 1, the lord at 20 with 1000 gold: ten levels cost more than that,
    // one level does not, so the ten-level request still goes.
    setLord(20, 1000);
    // The refresh picks up both the new piece and the lowered gold, which the colours below are
    // compared with.
    wnd.refresh(53, 0);
    EXPECT_EQ(text(page.lbCost10()), "1470");
    // 1470 is more than the 1000 gold held, so the label turns red, while the one-level cost stays
    // white because it is covered.
    EXPECT_EQ(page.lbCost10()->getColor(), (engine::Color3B{255, 60, 60}));
    EXPECT_EQ(page.lbCost1()->getColor(), (engine::Color3B{255, 255, 255}));
    page.onUpgradeSuper();
    ASSERT_EQ(sentIds().back(), MSG_ID::UpgradeEquip_Req);
    EXPECT_EQ(lastSentMsg()["OptType"], EEquipUpgradeType::TenTimes);
    setLord(20, 59);
    // There is no refresh after the gold drops to 59, so the refusal shows that the gold is read
    // at the tap and not taken from the labels.
    page.onUpgrade();
    EXPECT_EQ(bubble->infos.back(), getStringTable(400211));
}

TEST_F(EquipForgeTest, UpgradeAllTotalsTheShippedRowsToTheLordsLevelAndRefusesShortGold) {
    // The lord at 12: a green sword at 10 (rows 10 and 11) and a blue armour at 12 (nothing).
    setLord(12, 100);
    // With the lord at 12, the sword is raised through levels 10 and 11, while the armour already
    // stands at the target and adds nothing; the whole 590 belongs to the sword.
    wear(Json::array({forgePiece(61, 1001005, 10), forgePiece(62, 1002003, 12)}));
    const auto worn = g_Self->kHeroHandler->getHeroEquips(kForgeHero);
    EXPECT_EQ(kqAutoIntensifyWnd::getCostforForgeAllequip(worn, 12), 590);
    // Both pieces are above the target here; they count as 0 and do not lower the total.
    EXPECT_EQ(kqAutoIntensifyWnd::getCostforForgeAllequip(worn, 1), 0) << "the target is 1 at level 1";
    kqAutoIntensifyWnd* wnd = nullptr;
    // The window is fetched from the stack by its id after the opener has run, inside the same
    // callback.
    onWndStack([&](kqWndStack& stack) {
        kqWnd::showAutoIntensify(stack, kForgeHero);
        wnd = stack.getWnd<kqAutoIntensifyWnd>(kqWnd::AutoIntensify);
    });
    ASSERT_TRUE(wnd && wnd->isShow());
    EXPECT_EQ(text(wnd->lbTotal()), "590");
    const size_t sent = sentIds().size();
    // 100 gold against a total of 590: the tap shows the message, sends nothing and leaves the
    // window open for another try.
    wnd->onUse();
    EXPECT_EQ(bubble->infos.back(), getStringTable(400211));
    EXPECT_EQ(sentIds().size(), sent);
    EXPECT_TRUE(wnd->isShow());
    setLord(12, 590);
    // Exactly 590 gold is enough, as the check refuses only when the gold is below the total. The
    // window was not reopened, so the tap works with the new gold.
    wnd->onUse();
    ASSERT_EQ(sentIds().back(), MSG_ID::UpgradeHeroAllEquip_Req);
    // One request covers all the pieces: it names the hero and not the single items. The window
    // closes itself once the request is sent.
    EXPECT_EQ(lastSentMsg()["TemplateId"], kForgeHero);
    EXPECT_FALSE(wnd->isShow());
}

}  // namespace
