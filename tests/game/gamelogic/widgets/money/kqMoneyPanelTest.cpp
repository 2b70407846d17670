/*
 * Checks the rules behind the money counters, first as plain values and then on a label. The value
 * tests cover which kinds have a plus, how an amount is written, which figures a rise passes
 * through and what a tap on a kind leads to. The MoneyChangeTest fixture then lets showChange()
 * play those figures over time in a running scene. countUpSteps() links the two halves: an empty
 * result means the new amount is written at once, otherwise its entries are shown one after the
 * other.
 */
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/widgets/money/kqMoneyEmitter.hpp"
#include "protocol/ERequestTypes.hpp"

namespace {

// The last case, kind 0, is the empty position of a bar, which has no plus either.
TEST(MoneyRulesTest, AddButtonOnlyForKindsThatCanBeToppedUp) {
    struct Case { int kind; bool add; };
    const Case cases[] = {
        {EResIconType::Gold, true},          {EResIconType::Diamond, true},     {EResIconType::Food, true},
        {EResIconType::Rank, false},         {EResIconType::Yuanzheng, false},  {EResIconType::Soal, true},
        {EResIconType::Tili, true},          {EResIconType::Nightmare, false},  {EResIconType::EquipMoney, true},
        {EResIconType::LegionMoney, false},  {EResIconType::SaoDang, false},    {EResIconType::jingang, false},
        {EResIconType::shenbingshi3, false}, {EResIconType::zhandouxinde, true}, {0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(kqMoneyRules::hasAddButton(c.kind), c.add) << c.kind;
}

TEST(MoneyRulesTest, BagKindsAreItemTemplates) {
    EXPECT_TRUE(kqMoneyRules::isBagKind(EResIconType::SaoDang));
    EXPECT_TRUE(kqMoneyRules::isBagKind(EResIconType::shenbingshi3));
    EXPECT_TRUE(kqMoneyRules::isBagKind(EResIconType::zhandouxinde));
    EXPECT_FALSE(kqMoneyRules::isBagKind(EResIconType::LegionMoney));
    EXPECT_FALSE(kqMoneyRules::isBagKind(EResIconType::chongshengshi));  // not a bar kind
}

// The third argument is the maximum and matters for stamina, which is written without grouping:
// 1200 stays "1200", while gold gets its commas.
TEST(MoneyRulesTest, StaminaShowsCurrentOverMaximumOthersGrouped) {
    EXPECT_EQ(kqMoneyRules::amountText(EResIconType::Tili, 1200, 1500), "1200/1500");
    EXPECT_EQ(kqMoneyRules::amountText(EResIconType::Gold, 1000000), "1,000,000");
    EXPECT_EQ(kqMoneyRules::amountText(EResIconType::Diamond, 999), "999");
}

// The result holds 20 steps and then the exact amount. With a step of 1 the twentieth step already
// reaches 120, so 120 stands there twice.
TEST(MoneyRulesTest, RiseOfExactlyTwentyCountsUpInStepsOfOne) {
    const auto steps = kqMoneyRules::countUpSteps(100, 120);
    ASSERT_EQ(steps.size(), 21u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(steps[i], 101 + i);
    EXPECT_EQ(steps.back(), 120);
}

TEST(MoneyRulesTest, RoundedStepEndsOnExactAmount) {
    // diff 41 -> ceil(41/20) = 3 per step; the 20th step overshoots (60) and the exact 41 follows.
    const auto steps = kqMoneyRules::countUpSteps(0, 41);
    ASSERT_EQ(steps.size(), 21u);
    EXPECT_EQ(steps[0], 3);
    EXPECT_EQ(steps[19], 60);
    EXPECT_EQ(steps[20], 41);
}

// From bottom to top the difference itself doesn't fit into a long long, and near the top the
// rounded steps would run past the range: a rise of 25 has steps of 2, and twenty of them make 40.
// Such steps have to be held within the range.
TEST(MoneyRulesTest, ARiseAcrossTheWholeRangeCountsUpWithinItAndEndsOnTheNewAmount) {
    constexpr long long top = std::numeric_limits<long long>::max(), bottom = std::numeric_limits<long long>::lowest();
    for (auto [from, to] : {std::pair{bottom, top}, std::pair{top - 25, top}, std::pair{bottom, bottom + 20}}) {
        const auto steps = kqMoneyRules::countUpSteps(from, to);
        ASSERT_EQ(steps.size(), 21u) << from << "->" << to;
        // The last entry is left out because it may be lower than the one before, as 41 after 60
        // is. Equal neighbours are allowed, since steps held at the top of the range repeat.
        for (size_t i = 1; i < steps.size() - 1; ++i) EXPECT_GE(steps[i], steps[i - 1]) << i << ": " << from << "->" << to;
        EXPECT_EQ(steps.back(), to);
    }
}

TEST(MoneyRulesTest, SmallRiseOrAnyFallIsWrittenAtOnce) {
    EXPECT_TRUE(kqMoneyRules::countUpSteps(100, 119).empty());
    EXPECT_TRUE(kqMoneyRules::countUpSteps(100, 100).empty());
    EXPECT_TRUE(kqMoneyRules::countUpSteps(5000, 0).empty());
}

}  // namespace

namespace {

// The number of exchanges left decides: 0 gives the VIP hint, 3 gives the kind to exchange. In
// both cases open stays null, so a caller has to look at vipHint and goldTouchKind as well.
TEST(MoneyRulesTest, ExchangeKindsOpenTheExchangeOrTheVipLimitPopup) {
    struct Case { int kind; const char* field; E_VipHint hint; int touch; };
    const Case cases[] = {
        {EResIconType::Gold, "GoldCount", E_VipHint::E_Gold, EGoldTouchType::Gold},
        {EResIconType::Food, "FoodCount", E_VipHint::E_Food, EGoldTouchType::Food},
        {EResIconType::zhandouxinde, "SkillBookCount", E_VipHint::E_SkillPoint, EGoldTouchType::SkillBook},
        {EResIconType::Tili, "JunlingCount", E_VipHint::E_Junling, EGoldTouchType::Junling},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kqMoneyRules::goldTouchCountField(c.kind), c.field);
        const auto none = kqMoneyRules::addMoneyAction(c.kind, 0, 80);
        EXPECT_EQ(none.open, nullptr) << c.kind;
        EXPECT_EQ(none.vipHint, c.hint);
        const auto some = kqMoneyRules::addMoneyAction(c.kind, 3, 80);
        EXPECT_EQ(some.open, nullptr) << c.kind;
        EXPECT_EQ(some.goldTouchKind, c.kind);
        EXPECT_EQ(kqMoneyRules::goldTouchTypeOf(c.kind), c.touch);
    }
    // Diamonds go straight to the recharge window, even at level 1 with a count of 0.
    EXPECT_EQ(kqMoneyRules::addMoneyAction(EResIconType::Diamond, 0, 1).open, &kqWnd::showVipRecharge);
}

// The emitter names are shifted against the kinds: GOLD flies to diamonds and SILVER to gold. A
// number that is no emitter kind gives 0, the empty position.
TEST(MoneyRulesTest, EmitterKindsFlyToTheirCurrency) {
    EXPECT_EQ(kqMoneyRules::kindForEmitter(EMIT_MONEY_GOLD), EResIconType::Diamond);
    EXPECT_EQ(kqMoneyRules::kindForEmitter(EMIT_MONEY_SILVER), EResIconType::Gold);
    EXPECT_EQ(kqMoneyRules::kindForEmitter(EMIT_MONEY_FOOD), EResIconType::Food);
    EXPECT_EQ(kqMoneyRules::kindForEmitter(4), 0);
}

// The needed level itself is enough: Soal is refused at 22 and opens at 23, EquipMoney at 20 and
// 21. A refusal carries the level and the text for the message instead of a function to open.
TEST(MoneyRulesTest, DecomposeKindsNeedTheirLevel) {
    const auto low = kqMoneyRules::addMoneyAction(EResIconType::Soal, 0, 22);
    EXPECT_EQ(low.open, nullptr);
    EXPECT_EQ(low.refusedLevel, 23);
    EXPECT_EQ(low.refusedStringId, 500204);
    const auto ok = kqMoneyRules::addMoneyAction(EResIconType::Soal, 0, 23);
    EXPECT_EQ(ok.open, &kqWnd::showHeroDecompose);
    EXPECT_TRUE(ok.hideShop);
    EXPECT_EQ(kqMoneyRules::addMoneyAction(EResIconType::EquipMoney, 0, 20).refusedStringId, 500205);
    EXPECT_EQ(kqMoneyRules::addMoneyAction(EResIconType::EquipMoney, 0, 21).open, &kqWnd::showEquipDecompose);
}

// Level 99 and 5 exchanges would satisfy the other kinds, so the kind alone decides here.
TEST(MoneyRulesTest, KindsWithoutPlusDoNothing) {
    for (int kind : {EResIconType::Rank, EResIconType::Nightmare, EResIconType::LegionMoney, EResIconType::SaoDang}) {
        const auto a = kqMoneyRules::addMoneyAction(kind, 5, 99);
        EXPECT_EQ(a.open, nullptr) << kind;
        EXPECT_EQ(a.refusedLevel, 0);
    }
}

}  // namespace

#include "engine/Label.hpp"
#include "engine/Scene.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace {

using namespace engine;

// The label hangs under the slot node in a running scene, so that stepping the frames moves a
// count-up or a pulse on.
class MoneyChangeTest : public gametest::GameTest {
protected:
    MoneyChangeTest() {
        scene = Scene::create();
        director()->runWithScene(scene.get());
        slot = Node::create();
        label = Label::create("", "Arial", 18);
        slot->addChild(label.get());
        scene->addChild(slot.get());
        h.stepFrames(1);
    }
    RefPtr<Scene> scene;
    RefPtr<Node> slot;
    RefPtr<Label> label;
};

TEST_F(MoneyChangeTest, BigRiseCountsUpAndEndsOnTheExactAmount) {
    kqMoneyRules::showChange(slot.get(), label.get(), EResIconType::Gold, 1000, 1041);
    EXPECT_EQ(label->getString(), "1,000");
    // The first step is due by now and the second is not. The later 1.1 s cover the rest,
    // including the overshoot to 1,060 before the exact amount.
    h.stepSeconds(0.22f);
    EXPECT_EQ(label->getString(), "1,003");  // first step: ceil(41/20)
    EXPECT_EQ(label->getScale(), 1.0f);       // no pulse with a count-up
    h.stepSeconds(1.1f);
    EXPECT_EQ(label->getString(), "1,041");
}

TEST_F(MoneyChangeTest, SmallRiseOrFallIsWrittenAtOnceAndPulsed) {
    for (auto [from, to] : {std::pair{100LL, 119LL}, std::pair{5000LL, 10LL}}) {
        kqMoneyRules::showChange(slot.get(), label.get(), EResIconType::Diamond, from, to);
        EXPECT_EQ(label->getString(), kqMoneyRules::amountText(EResIconType::Diamond, to));
        h.stepSeconds(0.2f);
        EXPECT_GT(label->getScale(), 1.2f) << from << "->" << to;
        // Lets the pulse run out, so that the next round measures its own.
        h.stepSeconds(0.5f);
    }
}

TEST_F(MoneyChangeTest, StaminaNeverCountsUp) {
    kqMoneyRules::showChange(slot.get(), label.get(), EResIconType::Tili, 10, 100, 120);
    EXPECT_EQ(label->getString(), "100/120");
    h.stepSeconds(1.5f);
    EXPECT_EQ(label->getString(), "100/120");
}

// The first change counts in steps of 50. If it went on after the second, its later figures would
// overwrite 1,005, and the wait is long enough for that to show.
TEST_F(MoneyChangeTest, NewChangeReplacesRunningCountUp) {
    kqMoneyRules::showChange(slot.get(), label.get(), EResIconType::Gold, 0, 1000);
    h.stepSeconds(0.5f);
    kqMoneyRules::showChange(slot.get(), label.get(), EResIconType::Gold, 1000, 1005);
    EXPECT_EQ(label->getString(), "1,005");
    h.stepSeconds(1.5f);
    EXPECT_EQ(label->getString(), "1,005");
}

}  // namespace
