// Equipment decomposition over its shipped layouts and texts, with items and decomposition rows
// of its own: the preview's sums (the worked example) and the request, a decomposition worth
// nothing sent at once, the auto add's rule by the lord's level, the picker's count picker that
// adds (and marks) only on confirm, a piece and its fragments picked apart, the marks across
// tabs, the limit of five, a removed cell left a gap, and the success's flight, effect and
// gains.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/growth/kqDecomposeAward.hpp"
#include "game/gamelogic/growth/kqDecomposeCountSelectWnd.hpp"
#include "game/gamelogic/growth/kqEquipDecomposeSelectWnd.hpp"
#include "game/gamelogic/growth/kqEquipDecomposeWnd.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Pieces of their own qualities: white, green, blue, purple; a god part.
constexpr int kWhite = 1901001, kGreen = 1901002, kBlue = 1901003, kPurple = 1901004, kGodPart = 5901001;

// Runs the whole way from bag to request on prices small enough to add up by hand. SetUp writes
// item, upgrade and decomposition rows into the config and empties the bag; a test then fills the
// bag, opens the window, chooses through the picker or the auto add, and reads the preview or the
// message sent. The picker keeps its own selection, which reaches the window's list through the OK
// button. The count picker and the preview are looked up in the scene by id, so their getters give
// null while no such window exists.
class EquipDecomposeWndTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 30;
        item(kWhite, 1, 10);
        item(kGreen, 2, 100);
        item(kBlue, 3, 250);
        item(kPurple, 4, 1000);
        // item() returns the record itself, so the class it set to equipment can be replaced here.
        // The quality stays 2, the same as the green piece, which leaves the class to tell the two
        // apart.
        rvItemRecord& god = item(kGodPart, 2, 40);
        god.itemClass = EItemType::EItemType_GodEquipPart;
        // Row 1 is the step from level 1 to 2 and row 2 the step from 2 to 3, so a green piece at
        // level 3 has 20 + 30 = 50 gold put into it.
        for (int level = 1; level <= 2; ++level) {
            rvItemUpgradeRecord& up = config->edit<kqItemUpgradeTable>().records[level];
            up.curLevel = level;
            up.costValue[1] = level == 1 ? 20 : 30;  // green
        }
        // Green and blue get their rows here. The test that decomposes white fragments adds a row
        // for quality 1 itself, and the purple pieces are picked but never decomposed.
        decomposeRow(2, 5, 0, 10);
        decomposeRow(3, 7, 1.5, 20);
        setBag({}, {});
    }
    rvItemRecord& item(int templateId, int quality, double sellPrice) {
        rvItemRecord& r = config->edit<kqItemTable>().records[templateId];
        r.templateId = templateId;
        r.itemClass = EItemType::EItemType_Equip;
        r.subClass = 1;
        r.quality = quality;
        r.sellPrice = sellPrice;
        r.name = "item" + std::to_string(templateId);
        return r;
    }
    // A piece yields pieceMoney and each fragment fragMoney. The need turns the whole piece's
    // price into a fragment's: a blue one is worth 250 / 20 = 12.5 gold.
    void decomposeRow(int quality, double pieceMoney, double fragMoney, double need) {
        rvEquipDecomposeRecord& d = config->edit<kqEquipDecomposeTable>().records[quality];
        d.curQuality = quality;
        d.equipDecomposeGet = pieceMoney;
        d.equipFragDecomposeGet = fragMoney;
        d.composeNeedNum = need;
    }
    // Passing {} gives a null Json, which is stored as an empty array, so both lists always exist
    // as arrays. Each call replaces both lists; nothing of the former bag is kept.
    void setBag(const Json& pieces, const Json& frags) {
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = pieces.is_array() ? pieces : Json::array();
        (*g_GameData)["BagInfo"]["EquipFragInfo"]["EquipFragList"] = frags.is_array() ? frags : Json::array();
    }
    static Json piece(int itemId, int templateId, int quality, int level = 1, int count = 1) {
        return {{"ItemId", itemId}, {"TemplateId", templateId}, {"ItemType", 1}, {"ItemSubType", 1},
                {"Quality", quality}, {"Count", count}, {"Level", level}};
    }
    kqEquipDecomposeWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showEquipDecompose(stack); });
        h.stepFrames(1);
        auto* w = scene->getWnd<kqEquipDecomposeWnd>(kqWnd::EquipDecompose);
        EXPECT_TRUE(w && w->isShow());
        return *w;
    }
    // Goes through the cell's plus button, so the cell has to be free: a filled one hides that
    // button.
    kqEquipDecomposeSelectWnd& openPicker(kqEquipDecomposeWnd& w, int cell = 1) {
        tap(w.cell(cell)->addButton());
        auto* p = scene->getWnd<kqEquipDecomposeSelectWnd>(kqWnd::EquipDecomposeSelect);
        EXPECT_TRUE(p && p->isShow());
        return *p;
    }
    // A piece and its fragments share a template id, so isFrag is part of the match. With several
    // pieces of one template the first visible card is returned; a test that wants another one
    // looks it up by ItemId. A miss is recorded as a failure, and card 0 is returned because the
    // function has to give a reference.
    kqEquipDecomposeCard& cardOf(kqEquipDecomposeSelectWnd& p, int tab, int templateId, bool frag) {
        const kqEquipDecomposeList& list = p.list(tab);
        for (size_t k = 0; k < list.cardCount(); ++k) {
            kqEquipDecomposeCard* c = list.card(k);
            if (c->visible() && c->pick() && c->pick()->templateId() == templateId && c->pick()->isFrag == frag) return *c;
        }
        ADD_FAILURE() << "no card of " << templateId << (frag ? " (fragments)" : "") << " on tab " << tab;
        return *list.card(0);
    }
    kqDecomposeCountSelectWnd* countPicker() const {
        return scene->getWnd<kqDecomposeCountSelectWnd>(kqWnd::DecomposeCountSelect);
    }
    kqDecomposeAward* preview() const { return scene->getWnd<kqDecomposeAward>(kqWnd::DecomposeAward); }
    void tap(engine::Node* n) {
        h.tapNode(n);
        h.stepFrames(1);
    }
    // Three things must agree: the cell holds a pick, its slot is drawn and its plus button is
    // gone. A cell that has its pick but is not drawn yet counts as not filled, which is why tests
    // step a second of frames before asking.
    bool filled(kqEquipDecomposeWnd& w, int k) const {
        return w.cell(k)->pick() && w.cell(k)->slot()->node()->isVisible() && !w.cell(k)->addButton()->isVisible();
    }
    gametest::RecordingBubble* bubble = nullptr;
};

// Equipment money: the green piece gives 5 and three blue fragments 3 × 1.5 = 4.5, together 9.5,
// shown as 9. Gold: the piece's price 100, its upgrades 20 + 30, and the fragments 3 × 250 / 20 =
// 37.5, together 187.5, shown as 187. Both sums lose their fraction instead of being rounded up.
TEST_F(EquipDecomposeWndTest, TheWorkedExamplePreviewsNineEquipmentMoneyAnd187GoldAndSendsOnlyOnConfirm) {
    setBag(Json::array({piece(11, kGreen, 2, 3)}), Json::parse(R"([{"TemplateId": 1901003, "Count": 3}])"));
    kqEquipDecomposeWnd& w = open();
    kqEquipDecomposeSelectWnd& p = openPicker(w);
    EXPECT_FALSE(w.isVisible()) << "the window steps aside for the picker";
    EXPECT_EQ(p.currTab(), 2) << "the picker opens on the equipment tab";
    tap(cardOf(p, 2, kGreen, false).button());
    tap(cardOf(p, 2, kBlue, true).button());
    ASSERT_TRUE(countPicker() && countPicker()->isShow());
    // The count starts at 1, so two taps on plus make 3.
    tap(countPicker()->addButton());
    tap(countPicker()->addButton());
    tap(countPicker()->sureButton());
    // The label counts picks, not units: one piece and a stack of three fragments make 2.
    EXPECT_EQ(p.selectNumLabel()->getString(), "(2/5)");
    tap(p.okButton());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(w.selectedList().size(), 2u);
    h.stepSeconds(1);
    EXPECT_TRUE(filled(w, 1) && filled(w, 2));
    EXPECT_EQ(w.cell(1)->slot()->levelLabel()->getString(), "3");
    EXPECT_EQ(w.cell(2)->slot()->countLabel()->getString(), "3");
    EXPECT_FALSE(w.cell(2)->slot()->levelLabel()->isVisible()) << "fragments show no level";

    tap(w.decomposeButton());
    ASSERT_TRUE(preview() && preview()->isShow());
    EXPECT_EQ(preview()->cells()[0]->awardNum(), 9);
    EXPECT_EQ(preview()->cells()[1]->awardNum(), 187);
    EXPECT_EQ(preview()->descLabel()->getString(), getStringTable(600472));
    tap(preview()->closeButton());
    EXPECT_TRUE(sentIds().empty()) << "closing the preview sends nothing";
    // Closing the preview left the list untouched, so the same two picks can be previewed again
    // and sent.
    tap(w.decomposeButton());
    tap(preview()->sureButton());
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::EquipDecompose_Req});
    // Each entry holds a kind, an ItemId, a template id and a count. The piece goes out as kind 6
    // with its own ItemId; fragments go out as kind 5 with -1, since they are known by template
    // alone.
    EXPECT_EQ(lastSentMsg()["EquipList"], Json::parse("[[6, 11, 1901002, 1], [5, -1, 1901003, 3]]"));
}

// The fragment is worth 10 / 20 = 0.5 gold and 0.5 money. Both drop to 0, so there would be
// nothing to show in a preview.
TEST_F(EquipDecomposeWndTest, ADecompositionWorthNothingGoesOutAtOnceAndNothingChosenBubbles) {
    // One fragment of a piece worth less than the fragments it needs, at 0.5 money each.
    decomposeRow(1, 0, 0.5, 20);
    setBag({}, Json::parse(R"([{"TemplateId": 1901001, "Count": 1}])"));
    kqEquipDecomposeWnd& w = open();
    tap(w.decomposeButton());
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500143)});
    kqEquipDecomposeSelectWnd& p = openPicker(w);
    tap(cardOf(p, 2, kWhite, true).button());
    EXPECT_FALSE(countPicker() && countPicker()->isShow()) << "one held: picked at once";
    tap(p.okButton());
    tap(w.decomposeButton());
    EXPECT_FALSE(preview() && preview()->isShow());
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::EquipDecompose_Req});
    EXPECT_EQ(lastSentMsg()["EquipList"], Json::parse("[[5, -1, 1901001, 1]]"));
}

// One run of the auto add: the lord's level and the pieces it must take, in order.
struct AutoAddCase {
    int lordLevel;
    std::vector<int> taken;  // ItemIds, lowest quality first
};

// Adds the parameter to the fixture, so SetUp's rows and level 30 are in place first and the test
// body then overwrites the level before it opens the window.
class EquipDecomposeAutoAddTest : public EquipDecomposeWndTest, public ::testing::WithParamInterface<AutoAddCase> {};

TEST_P(EquipDecomposeAutoAddTest, GreenAlwaysWhiteAndBlueOnlyAboveLevelThirtyNeverFragmentsOrPurple) {
    (*g_GameData)["BaseInfo"]["Level"] = GetParam().lordLevel;
    // The bag lists the pieces from the highest quality down, so the ascending result shows that
    // the auto add sorts them and does not follow bag order. The green fragments have the one
    // quality that is taken at both levels, so their absence is due to being fragments.
    setBag(Json::array({piece(14, kPurple, 4), piece(13, kBlue, 3), piece(12, kGreen, 2), piece(11, kWhite, 1)}),
           Json::parse(R"([{"TemplateId": 1901002, "Count": 4}])"));
    kqEquipDecomposeWnd& w = open();
    tap(w.autoButton());
    std::vector<int> taken;
    for (const auto& pick : w.selectedList()) {
        EXPECT_FALSE(pick->isFrag);
        EXPECT_EQ(pick->count, 1);
        taken.push_back(kqRecord::intNumber(pick->equip, "ItemId"));
    }
    EXPECT_EQ(taken, GetParam().taken);
    h.stepSeconds(1);
    for (size_t k = 1; k <= taken.size(); ++k) EXPECT_TRUE(filled(w, static_cast<int>(k))) << k;
    EXPECT_TRUE(w.cleanButton()->isEnabled());
}

// 30 and 31 stand on both sides of the limit: at 30 the green piece alone is taken, one level
// later white and blue join it.
INSTANTIATE_TEST_SUITE_P(ByLordLevel, EquipDecomposeAutoAddTest,
                         ::testing::Values(AutoAddCase{30, {12}}, AutoAddCase{31, {11, 12, 13}}));

TEST_F(EquipDecomposeWndTest, AutoAddFillsTheFreePlacesWithTheLowestCandidatesNotYetInTheListAndBubblesWhenItCannot) {
    (*g_GameData)["BaseInfo"]["Level"] = 40;
    // Opened on the empty bag first, to see the bubble for no candidate. The bag is filled
    // afterwards under the open window, and the picker and the auto add work from the new content.
    kqEquipDecomposeWnd& w = open();
    tap(w.autoButton());
    EXPECT_EQ(bubble->infos, std::vector<std::string>{"Không có trang bị nào để tự động thêm"}) << "no candidate";
    setBag(Json::array({piece(21, kPurple, 4), piece(22, kPurple, 4), piece(23, kPurple, 4), piece(11, kWhite, 1),
                        piece(12, kGreen, 2), piece(13, kBlue, 3)}),
           {});
    kqEquipDecomposeSelectWnd& p = openPicker(w);
    // Three purple cards share one template and cardOf() gives the first, so the second has to be
    // found by its ItemId below.
    for (int tid : {kPurple, kWhite}) tap(cardOf(p, 2, tid, false).button());
    // The second purple card (ItemId 22).
    for (size_t k = 0; k < p.list(2).cardCount(); ++k)
        if (auto* c = p.list(2).card(k); c->visible() && kqRecord::intNumber(c->pick()->equip, "ItemId") == 22) tap(c->button());
    tap(p.okButton());
    ASSERT_EQ(w.selectedList().size(), 3u);
    // Two places are free. The candidates from the lowest quality are 11, 12 and 13; 11 was picked
    // by hand, so 12 and 13 are appended behind the three picks. The purple piece 23 is left out,
    // being no candidate.
    tap(w.autoButton());
    ASSERT_EQ(w.selectedList().size(), 5u);
    EXPECT_EQ(kqRecord::intNumber(w.selectedList()[3]->equip, "ItemId"), 12) << "the white one is in already";
    EXPECT_EQ(kqRecord::intNumber(w.selectedList()[4]->equip, "ItemId"), 13);
    bubble->infos.clear();
    tap(w.autoButton());
    // No candidate is left at this point either, so the test also pins which bubble wins: the one
    // for the full list.
    EXPECT_EQ(bubble->infos, std::vector<std::string>{"Đã đủ 5 vật liệu phân giải"});
}

TEST_F(EquipDecomposeWndTest, AStackOpensTheCountPickerWhichMarksAndAddsOnlyOnConfirm) {
    setBag({}, Json::parse(R"([{"TemplateId": 1901003, "Count": 10}])"));
    kqEquipDecomposeWnd& w = open();
    kqEquipDecomposeSelectWnd& p = openPicker(w);
    tap(cardOf(p, 2, kBlue, true).button());
    ASSERT_TRUE(countPicker() && countPicker()->isShow());
    // Dismissed by a tap outside its panel: nothing added, and the card does not look chosen.
    h.tap({5, 5});
    h.stepFrames(1);
    EXPECT_FALSE(countPicker()->isShow());
    // The card is looked up again after the count picker closes, so the mark is read from the card
    // now showing the stack.
    EXPECT_FALSE(cardOf(p, 2, kBlue, true).marked());
    EXPECT_TRUE(p.selection().empty());
    // Chosen at 4: one pick of count 4.
    tap(cardOf(p, 2, kBlue, true).button());
    // Three taps on plus take the count from 1 to 4.
    for (int i = 1; i < 4; ++i) tap(countPicker()->addButton());
    tap(countPicker()->sureButton());
    EXPECT_TRUE(cardOf(p, 2, kBlue, true).marked());
    ASSERT_EQ(p.selection().size(), 1u);
    // The stack is a single pick carrying its count, so it takes one of the five places whatever
    // the number chosen.
    EXPECT_EQ(p.selection()[0]->count, 4);
    EXPECT_EQ(p.selectedSlot(0)->countLabel()->getString(), "4");
    tap(p.okButton());
    // Four blue fragments are worth 4 × 1.5 = 6 money and 4 × 250 / 20 = 50 gold, so the preview
    // comes up and has to be confirmed.
    tap(w.decomposeButton());
    tap(preview()->sureButton());
    EXPECT_EQ(lastSentMsg()["EquipList"], Json::parse("[[5, -1, 1901003, 4]]"));
}

TEST_F(EquipDecomposeWndTest, APieceAndItsFragmentsArePickedApartMarksHoldAcrossTabsAndASixthBubbles) {
    // Both fragment stacks hold one, so a tap on them picks at once and the count picker stays out
    // of this test.
    setBag(Json::array({piece(11, kGreen, 2), piece(12, kWhite, 1), piece(13, kBlue, 3), piece(14, kPurple, 4)}),
           Json::parse(R"([{"TemplateId": 1901002, "Count": 1}, {"TemplateId": 5901001, "Count": 1}])"));
    (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"].push_back(
        {{"ItemId", 31}, {"TemplateId", kGodPart}, {"ItemType", 6}, {"Quality", 2}, {"Count", 1}, {"Level", 1}});
    kqEquipDecomposeWnd& w = open();
    kqEquipDecomposeSelectWnd& p = openPicker(w);
    tap(cardOf(p, 2, kGreen, false).button());
    tap(cardOf(p, 2, kGreen, true).button());
    EXPECT_TRUE(cardOf(p, 2, kGreen, false).marked());
    EXPECT_TRUE(cardOf(p, 2, kGreen, true).marked());
    // A second tap on a marked card takes its pick back. The pick has to be found by template and
    // kind together; by template alone the piece could go instead of its fragments.
    tap(cardOf(p, 2, kGreen, true).button());
    EXPECT_TRUE(cardOf(p, 2, kGreen, false).marked()) << "letting the fragments go keeps the piece";
    EXPECT_FALSE(cardOf(p, 2, kGreen, true).marked());
    ASSERT_EQ(p.selection().size(), 1u);
    EXPECT_FALSE(p.selection()[0]->isFrag);

    // The god-part tab lists the part, then its fragments; the marks survive the round trip.
    p.selectTab(1);
    h.stepFrames(1);
    // Piece and fragments of the god part are picked on tab 1 while the green piece stays chosen
    // on tab 2: both tabs share one selection and one limit.
    tap(cardOf(p, 1, kGodPart, false).button());
    tap(cardOf(p, 1, kGodPart, true).button());
    p.selectTab(2);
    h.stepFrames(1);
    EXPECT_TRUE(cardOf(p, 2, kGreen, false).marked());
    EXPECT_FALSE(cardOf(p, 2, kWhite, false).marked());
    tap(cardOf(p, 2, kWhite, false).button());
    tap(cardOf(p, 2, kBlue, false).button());
    // The five are the green piece, the god part, its fragments, the white piece and the blue one.
    EXPECT_EQ(p.selectNumLabel()->getString(), "(5/5)");
    tap(cardOf(p, 2, kPurple, false).button());
    // The refused tap must leave no trace on the card: a mark there would show a pick that the
    // selection does not hold.
    EXPECT_EQ(bubble->infos, std::vector<std::string>{"Chỉ chọn được tối đa 5 vật liệu phân giải"});
    EXPECT_FALSE(cardOf(p, 2, kPurple, false).marked());
    // The close button leaves the window's list as it was.
    tap(p.closeButton());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.selectedList().empty());
}

TEST_F(EquipDecomposeWndTest, RemovingCellTwoOfThreeLeavesAGapUntilTheNextLayOut) {
    setBag(Json::array({piece(11, kGreen, 2), piece(12, kGreen, 2), piece(13, kGreen, 2), piece(14, kGreen, 2)}), {});
    kqEquipDecomposeWnd& w = open();
    kqEquipDecomposeSelectWnd& p = openPicker(w);
    for (size_t k = 0; k < 3; ++k) tap(p.list(2).card(k)->button());
    tap(p.okButton());
    h.stepSeconds(1);
    // A tap on a filled cell's frame takes its pick out of the list.
    tap(w.cell(2)->slot()->frame());
    EXPECT_EQ(w.selectedList().size(), 2u);
    EXPECT_TRUE(filled(w, 1));
    EXPECT_FALSE(filled(w, 2));
    EXPECT_TRUE(w.cell(2)->addButton()->isVisible());
    // From here cell numbers and list positions differ: cell 3 shows the second pick of the list.
    // Code that removes a pick must go by what the cell holds, not by the cell's number.
    EXPECT_TRUE(filled(w, 3)) << "the others keep their places";
    // A held press shows the tip and keeps the pick.
    const engine::Vec2 at = engine::testing::Harness::centerOf(w.cell(3)->slot()->frame());
    // Held for 0.4 s, the press becomes a tip, and its release must not count as the tap that
    // would remove the pick.
    h.touchDown(at);
    h.stepSeconds(0.4);
    EXPECT_TRUE(w.cell(3)->slot()->tipShown());
    h.touchUp(at);
    h.stepFrames(1);
    EXPECT_EQ(w.selectedList().size(), 2u);
    // The next auto add lays the list out from cell 1 again.
    tap(w.autoButton());
    h.stepSeconds(1);
    // Two picks were left, and the auto add brings in the two green pieces outside the list, among
    // them the one just removed.
    ASSERT_EQ(w.selectedList().size(), 4u);
    for (int k : {1, 2, 3, 4}) EXPECT_TRUE(filled(w, k)) << k;
    EXPECT_FALSE(filled(w, 5));
}

// Counted from the answer, the checks fall at 0.5 s, inside the 0.8 s flight; at 0.9 s, with the
// effect playing and no gains yet; and at 1.8 s, after the gains are due at 1.6 s. A change to
// either pause has to keep these moments between the same steps.
TEST_F(EquipDecomposeWndTest, TheAnswerFliesTheCellsThenPlaysTheEffectAndShowsTheGainsAfterTheSecondPause) {
    setBag(Json::array({piece(11, kGreen, 2), piece(12, kGreen, 2), piece(13, kGreen, 2), piece(14, kGreen, 2)}), {});
    kqEquipDecomposeWnd& w = open();
    tap(w.autoButton());
    h.stepSeconds(1);
    ASSERT_EQ(w.selectedList().size(), 4u);
    tap(w.decomposeButton());
    tap(preview()->sureButton());
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::EquipDecompose_Req});
    answer(MSG_ID::EquipDecompose_Ack, nettest::retMsg(0, {{"Wealth", {{"MoneyGold", 99999999}, {"EquipMoney", 99999}}}}));
    // The picks are dropped before the animation starts, so the flying cells no longer stand for
    // anything in the list.
    EXPECT_TRUE(w.selectedList().empty()) << "the list empties at once";
    h.stepSeconds(0.5);
    EXPECT_LT(w.cell(4)->node()->getScale(), 1.0f) << "the cells fly while shrinking";
    EXPECT_FALSE(w.effect()->isVisible());
    h.stepSeconds(0.4);
    EXPECT_TRUE(w.effect()->isVisible()) << "the fourth cell carries the effect";
    auto* gains = scene->getWnd<kqCommonAwardShowWnd>(kqWnd::CommonAwardShow);
    EXPECT_FALSE(gains && gains->isShow());
    h.stepSeconds(0.9);
    // Fetched again, because the window may not have existed at the first look and the pointer
    // would still be null.
    gains = scene->getWnd<kqCommonAwardShowWnd>(kqWnd::CommonAwardShow);
    EXPECT_TRUE(gains && gains->isShow()) << "the gains after 0.8 s of flight and 0.8 s more";
    // The flight moved and shrank the cells, so each must be back at its own place and full size,
    // the unused fifth included; otherwise the next choice would be laid out on displaced cells.
    for (int k = 1; k <= kqEquipDecomposeWnd::kCells; ++k) {
        EXPECT_FALSE(filled(w, k)) << k;
        EXPECT_FLOAT_EQ(w.cell(k)->node()->getScale(), 1.0f) << k;
        EXPECT_EQ(w.cell(k)->node()->getPosition().x, w.cellPos(k).x) << k;
    }
    EXPECT_FALSE(w.cleanButton()->isEnabled());
}

TEST_F(EquipDecomposeWndTest, TheShopButtonStepsAsideForTheMysteryShopAndTheListSurvivesTheTrip) {
    setBag(Json::array({piece(11, kGreen, 2)}), {});
    kqEquipDecomposeWnd& w = open();
    tap(w.autoButton());
    ASSERT_EQ(w.selectedList().size(), 1u);
    // The list was filled by the auto add and never sent, so it lives in this window alone while
    // the shop is in front.
    tap(w.shopButton());
    kqBaseWnd* shop = scene->getWnd(kqWnd::Shop);
    ASSERT_TRUE(shop && shop->isShow());
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.isShow()) << "stepped aside, not closed";
    // Hiding the shop is enough to bring the window back; the test does not open it again.
    shop->hide();
    h.stepFrames(1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.selectedList().size(), 1u) << "the show callback did not run again";
}

}  // namespace
