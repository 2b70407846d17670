// The legion blessing window over the shipped layouts, table and texts: five attribute cells in
// the order attack, defence, magic attack, magic defence, HP, each named by its row with the
// growth of the legion's level; a running blessing counts down once a second and gives way to
// the purchase at its end; a purchase needs its diamonds and its answer's bubble quotes the
// growth the button was pressed with.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/legion/kqLegionBlessWnd.hpp"
#include "game/gamelogic/legion/kqLegionHelper.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

constexpr double kBlessNow = 1800000000;

class LegionBlessWndTest : public roletest::RoleTest {
protected:
    LegionBlessWndTest() {
        bubble = gametest::RecordingBubble::install();
        g_Self->kSeasonHandler->setServerTime(kBlessNow);
        setLegionLevel(12);
        setDiamonds(1000);
    }
    void setLegionLevel(int level) {
        g_Self->kLegionHandler->updateLegionReqData(Json{{"LegionInfo", {{"LegionId", 7}, {"LegionLvl", level}}}});
    }
    void setDiamonds(double n) { (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = n; }
    // A blessing of the attribute with `left` seconds to run.
    static Json blessing(int attr, double left) {
        return Json{{"AttrType", attr}, {"Level", 12}, {"LeftTm", kBlessNow + left - TIME_DELT}};
    }
    void holdBlessings(Json list) { (*g_GameData)["LegionBlessInfo"] = Json{{"BlessBuffList", std::move(list)}}; }
    kqLegionBless& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showLegionBlessWnd(stack); });
        h.stepFrames(1);
        kqLegionBless* wnd = scene->getWnd<kqLegionBless>(kqWnd::LegionBless);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // Frames of the clock, each with the main scene's frame update of its windows.
    void pass(int frames) {
        for (int k = 0; k < frames; ++k) {
            h.stepFrames(1);
            scene->updateWnds(1.0 / 30);
        }
    }
    size_t sentCount(int id) const {
        size_t n = 0;
        for (int sent : sentIds()) n += sent == id;
        return n;
    }
    static std::string text(const engine::Label* label) { return label ? label->getString() : "?"; }
    static bool shown(const engine::Node* node) { return node && node->isVisible(); }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(LegionBlessWndTest, FiveCellsInTheirOrderNamedByTheirRowsWithTheLegionLevelsGrowth) {
    holdBlessings(Json::array());
    kqLegionBless& w = open();
    ASSERT_EQ(w.cellCount(), 5u);
    const int order[] = {5, 6, 7, 8, 4};
    const char* names[] = {"Công", "Thủ", "Công phép", "Thủ phép", "HP"};
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        kqLegionBlessItem* cell = w.cell(k);
        EXPECT_EQ(cell->attrType(), order[k]);
        EXPECT_EQ(text(cell->desc()), std::string(names[k]) + " +12%");
        EXPECT_EQ(text(cell->price()), "360");
        EXPECT_TRUE(shown(cell->buyPanel()));
        EXPECT_FALSE(shown(cell->activePanel()));
        ASSERT_TRUE(cell->image() && cell->image()->getTexture());
        EXPECT_NE(cell->image()->getTexture()->getKey().find(kqLegionBlessItem::picture(order[k])), std::string::npos);
    }
}

TEST_F(LegionBlessWndTest, ARunningBlessingCountsDownOnceASecondAndGivesWayToThePurchase) {
    holdBlessings(Json::array({blessing(5, 3725), blessing(6, 25 * 3600), blessing(7, 2), blessing(8, -10)}));
    kqLegionBless& w = open();
    EXPECT_EQ(text(w.cell(0)->time()), "01:02:05");
    EXPECT_EQ(text(w.cell(1)->time()), "25:00:00") << "hours not wrapped at 24";
    EXPECT_TRUE(shown(w.cell(0)->activePanel()));
    EXPECT_FALSE(shown(w.cell(0)->buyPanel()));
    EXPECT_TRUE(shown(w.cell(3)->buyPanel())) << "a blessing that ended before the opening";

    // Two seconds pass, in frames of the clock: the count-down steps, never more than once a second.
    pass(31);
    EXPECT_EQ(text(w.cell(0)->time()), "01:02:04");
    EXPECT_EQ(text(w.cell(2)->time()), "00:00:01");
    pass(31);
    EXPECT_EQ(text(w.cell(0)->time()), "01:02:03");
    // At the step where 1 s or less is left the cell offers the purchase again, its hidden time
    // left as it was.
    EXPECT_TRUE(shown(w.cell(2)->buyPanel()));
    EXPECT_FALSE(shown(w.cell(2)->activePanel()));
    EXPECT_EQ(text(w.cell(2)->time()), "00:00:01");
}

TEST_F(LegionBlessWndTest, APurchaseNeedsItsDiamondsAndItsBubbleQuotesTheGrowthWhenPressed) {
    holdBlessings(Json::array());
    kqLegionBless& w = open();
    setDiamonds(359);
    h.tapNode(w.cell(0)->btnBless());
    h.stepFrames(1);
    EXPECT_EQ(sentCount(MSG_ID::LegionBlessBuy_Req), 0u);
    ASSERT_NE(scene->getWnd(kqWnd::TipBuyDiamondWnd), nullptr);
    EXPECT_TRUE(scene->getWnd(kqWnd::TipBuyDiamondWnd)->isShow());
    scene->getWnd(kqWnd::TipBuyDiamondWnd)->hide();

    setDiamonds(360);
    h.tapNode(w.cell(0)->btnBless());
    h.stepFrames(1);
    ASSERT_EQ(sentCount(MSG_ID::LegionBlessBuy_Req), 1u);
    EXPECT_EQ(lastSentMsg()["AttrType"], 5);
    // The legion rises before the answer: the bubble quotes the growth of the press.
    setLegionLevel(13);
    answer(MSG_ID::LegionBlessBuy_Ack,
           nettest::retMsg(0, Json{{"Wealth", {{"MoneyDiamond", 0}}}, {"LegionBlessInfo", {{"BlessBuffList", Json::array({blessing(5, 86400)})}}}}));
    h.stepFrames(1);
    ASSERT_FALSE(bubble->infos.empty());
    EXPECT_EQ(bubble->infos.back(), getStringTable(600503) + "Công" + getStringTable(600504) + "12 %," + getStringTable(600505));
    EXPECT_TRUE(shown(w.cell(0)->activePanel())) << "the answer refreshes the cells";
    EXPECT_FALSE(shown(w.cell(0)->buyPanel())) << "and its bless button goes with the purchase panel";
    EXPECT_EQ(text(w.cell(0)->time()), "24:00:00");
    EXPECT_EQ(text(w.cell(1)->desc()), "Thủ +13%");
    // The cells are drawn in a new list, and the list before goes from the area.
    engine::Node* list = w.cell(0)->getParent() ? w.cell(0)->getParent()->getParent() : nullptr;
    ASSERT_TRUE(list && list->getParent());
    size_t lists = 0;
    for (const auto& child : list->getParent()->getChildren()) lists += dynamic_cast<engine::ScrollView*>(child.get()) != nullptr;
    EXPECT_EQ(lists, 1u);
}

TEST_F(LegionBlessWndTest, TheGrowthIsTheLevelsRowAndNothingWithoutABlessingRecord) {
    EXPECT_FALSE(kqLegionHelper::getBlessGrowth()) << "no blessing record held";
    EXPECT_EQ(kqLegionHelper::getOffLineBlessGrowth(5), 5);
    EXPECT_FALSE(kqLegionHelper::getOffLineBlessGrowth(21));
    holdBlessings(Json::array({blessing(6, 100)}));
    EXPECT_EQ(kqLegionHelper::getBlessGrowth(), 12);
    ASSERT_TRUE(kqLegionHelper::getBlessInfo(6));
    EXPECT_FALSE(kqLegionHelper::getBlessInfo(5));
    // Without a record the cells read the level's growth all the same.
    g_GameData->erase("LegionBlessInfo");
    kqLegionBless& w = open();
    EXPECT_EQ(text(w.cell(1)->desc()), "Thủ +12%");
}

}  // namespace
