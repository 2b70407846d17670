// The VIP level-up window over the shipped layout and tables: opened by a rise of the VIP level
// in a base info, once for the highest level of the rise, with that level's gift and privilege
// lines; its buy button greyed by the gift's answer only while it shows and enabled again by
// the next rise; its view button leading to the VIP window's privileges at the level browsed
// there last.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/shop/kqVipLevelUpWnd.hpp"
#include "game/gamelogic/shop/kqVipRechargeWnd.hpp"
#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

class VipLevelUpWndTest : public roletest::RoleTest {
protected:
    VipLevelUpWndTest() {
        (*g_GameData)["BaseInfo"]["VipLevel"] = 2;
        Json gifts = Json::array();
        for (int l = 1; l <= 15; ++l) {
            Json awards = Json::array({{{"AwardType", 1}, {"AwardId", -1}, {"AwardCount", 1000 * l}}});
            if (l != 5) awards.push_back({{"AwardType", 2}, {"AwardId", -1}, {"AwardCount", 10 * l}});
            gifts.push_back({{"VipLevel", l}, {"AwardItemList", awards}, {"InitPrice", 1000 + l}, {"Price", 100 + l}, {"State", 0}});
        }
        (*g_GameData)["VipInfo"]["VipBaseInfo"] = {{"VipLevel", 2}, {"CurVipTotalValue", 150}, {"NextVipTotalValue", 300}};
        (*g_GameData)["VipInfo"]["VipGiftListInfo"]["VipGiftList"] = gifts;
    }
    // A base info of a server answer at that VIP level.
    void riseTo(int level) {
        Json base = (*g_GameData)["BaseInfo"];
        base["VipLevel"] = level;
        g_Self->updateBaseInfo(base);
        h.stepFrames(1);
    }
    kqVipLevelUpWnd* wnd() const { return scene->getWnd<kqVipLevelUpWnd>(kqWnd::VipLevelUp); }
    void giftAnswer() {
        answer(MSG_ID::VipGift_Ack, Json{{"Ret", 0},
                                         {"RetData",
                                          {{"Wealth", (*g_GameData)["BaseInfo"]["Wealth"]},
                                           {"VipBaseInfo", (*g_GameData)["VipInfo"]["VipBaseInfo"]},
                                           {"VipGiftListInfo", (*g_GameData)["VipInfo"]["VipGiftListInfo"]}}}});
    }
};

TEST_F(VipLevelUpWndTest, ARiseOverTwoLevelsOpensOneWindowForTheHighestWithItsGiftAndPrivileges) {
    riseTo(4);
    kqVipLevelUpWnd* w = wnd();
    ASSERT_TRUE(w && w->isShow());
    EXPECT_EQ(w->level(), 4);
    EXPECT_EQ(w->vipLvRep()->getString(), "4");
    EXPECT_EQ(w->vipGetLvRep()->getString(), "4");
    EXPECT_EQ(w->lblGiftOldPrice()->getString(), "1004");
    EXPECT_EQ(w->lblGiftNewPrice()->getString(), "104");
    EXPECT_FLOAT_EQ(w->giftCells().cell(0)->getPositionY(), -75) << "two awards lowered to the row";
    EXPECT_FALSE(w->giftCells().cell(2)->isVisible());
    const std::vector<std::string> lines = w->privileges().shownTexts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines, kqTables::get<kqVipLevelDescTable>().getVipLevelDesc(4));

    // The same level again opens nothing more; a further rise redraws the window shown.
    riseTo(4);
    EXPECT_EQ(w->level(), 4);
    riseTo(5);
    EXPECT_EQ(wnd(), w);
    EXPECT_EQ(w->level(), 5);
    EXPECT_EQ(w->giftCells().cell(0)->getPosition(), engine::Vec2(-45, -75)) << "one award in the middle";
}

TEST_F(VipLevelUpWndTest, TheGiftsAnswerGreysTheBuyButtonOnlyWhileItShowsAndTheNextRiseEnablesIt) {
    riseTo(3);
    kqVipLevelUpWnd* w = wnd();
    ASSERT_TRUE(w && w->isShow());
    h.tapNode(w->btnBuy());
    EXPECT_EQ(lastSentMsg()["VipLevel"], 3) << "sent untested: the server decides";
    giftAnswer();
    EXPECT_FALSE(w->btnBuy()->isEnabled());
    EXPECT_TRUE(kqNodeKit::isGray(w->btnBuy()));
    h.tapNode(w->btnSure());
    EXPECT_FALSE(w->isShow());

    riseTo(4);
    ASSERT_TRUE(w->isShow());
    EXPECT_TRUE(w->btnBuy()->isEnabled());
    w->hide();
    giftAnswer();
    EXPECT_TRUE(w->btnBuy()->isEnabled()) << "an answer while hidden leaves it";
}

TEST_F(VipLevelUpWndTest, TheViewButtonOpensThePrivilegesAtTheLevelBrowsedThereLast) {
    riseTo(6);
    kqVipLevelUpWnd* w = wnd();
    ASSERT_TRUE(w && w->isShow());
    h.tapNode(w->btnView());
    h.stepFrames(1);
    EXPECT_FALSE(w->isShow());
    auto* vip = scene->getWnd<kqVipRechargeWnd>(kqWnd::VipRecharge);
    ASSERT_TRUE(vip && vip->isShow());
    EXPECT_TRUE(vip->vipSpecialShown());
    EXPECT_EQ(vip->nodeVipDesc().levelVip(), 1) << "not the new level";
}

// Each level's window as a payment brings it, with the shipped table's gift of that level (four
// awards) and its privilege lines: no text cut or beyond its panel, no cell or button off the
// screen or under another.
TEST_F(VipLevelUpWndTest, EveryLevelWithItsShippedGiftStandsInsideTheScreen) {
    Json gifts = Json::array();
    size_t fourAwards = 0;
    for (const auto& [level, record] : kqTables::get<kqVipLevelDescTable>().records) {
        Json awards = Json::array();
        for (const Json& a : Json::parse(record.vipGift))
            awards.push_back({{"AwardType", a.at(0)}, {"AwardId", a.at(1)}, {"AwardCount", a.at(2)}});
        fourAwards += awards.size() == 4;
        gifts.push_back({{"VipLevel", level},
                         {"AwardItemList", awards},
                         {"InitPrice", record.vipGiftInitDiamond.value_or(0)},
                         {"Price", record.vipGiftDiamond.value_or(0)},
                         {"State", 1}});
    }
    EXPECT_GT(fourAwards, 0u) << "no shipped gift fills the row";
    (*g_GameData)["VipInfo"]["VipGiftListInfo"]["VipGiftList"] = gifts;
    (*g_GameData)["BaseInfo"]["VipLevel"] = 0;
    const engine::Size frame = engine::Director::getInstance()->getWinSize();
    for (int level = 1; level <= 15; ++level) {
        riseTo(level);
        kqVipLevelUpWnd* w = wnd();
        ASSERT_TRUE(w && w->isShow()) << level;
        h.stepFrames(1);
        std::vector<std::string> faults = e2etest::layoutFaults(h.draw(), w, frame);
        e2etest::buttonFaults(w, frame, faults);
        for (const std::string& fault : faults) ADD_FAILURE() << "VIP " << level << ": " << fault;
    }
}

}  // namespace
