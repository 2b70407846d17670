// The shop window, its chooser, the purchase confirmation and the auto-sale window over the
// shipped layouts and tables: the arrows' cycle by the player's level, the paid refresh's
// limit, price and box, the grid's columns by the list's size, sold-out goods, a purchase
// refused for its currency, sent, and answered into a sold-out good, and the bag's auto-sale
// items shown, summed and sold three at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/hero/kqHeroScreens.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqShopHandler.hpp"
#include "game/gamelogic/shop/kqShopAutoSaleWnd.hpp"
#include "game/gamelogic/shop/kqShopBuyConfirmWnd.hpp"
#include "game/gamelogic/shop/kqShopHelper.hpp"
#include "game/gamelogic/shop/kqShopWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/GameTestSupport.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace EShopType;

// Drives the shop windows through taps and stored answers, with no server behind them. hold and
// offer write a list into g_Self->kShopHandler, open shows the window over it, and what the code
// under test does is read back from the cells, the sent messages and the recorded bubbles. Level,
// wealth, bag and heroes are set straight in g_GameData, so a test must set them before the step
// that reads them. A window is looked up after a frame has been stepped, and the same object
// serves each later opening.
class ShopWndTest : public roletest::RoleTest {
protected:
    // The defaults are picked for the tests below: level 12 is one short of the battle shop's 13,
    // 1000 gold cannot pay the first good's 5000, and 500 diamonds cover the 100 asked for each of
    // the others.
    ShopWndTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 12;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 500;
        (*g_GameData)["BaseInfo"]["Wealth"]["MoneyGold"] = 1000;
        // Each kind holds a list before a window opens, so the cells can be drawn without waiting
        // for an answer.
        for (int type : {EShopType_Normal, EShopType_Battle, EShopType_Legion, EShopType_YuanZheng, EShopType_Mystery})
            hold(type, 5);
    }
    // The recorder was put in place by the constructor, so it is released here through g_Bubble
    // and the raw pointer in bubble is not used afterwards.
    ~ShopWndTest() override { kqBubble::releaseBubble(g_Bubble); }
    // A list of `goods` goods (the third sold out) for a kind, as its answer stores it.
    void hold(int type, int goods, int flushCount = 0, int listLen = -1) {
        // Odd places carry item 4001001 (type 1), even ones 1005 (type 4). ShopIndex counts from 1
        // while the window's items() count from 0, so items()[0] is the good for 5000 gold,
        // items()[2] the sold-out one and items()[4] item 4001001 for 100 diamonds.
        Json list = Json::array();
        for (int k = 1; k <= goods; ++k)
            list.push_back({{"ShopIndex", k}, {"TemplateId", k % 2 ? 4001001 : 1005}, {"ItemType", k % 2 ? 1 : 4},
                            {"MoneyType", k == 1 ? 1 : 2}, {"DiscountPrice", k == 1 ? 5000 : 100}, {"Count", k},
                            {"SaleState", k == 3 ? EShopItemState::EShopItemState_Saleout : 0}});
        // A negative listLen sends the true number of goods; any other value, zero included, goes
        // out as given, so a test can make the length disagree with the list.
        g_Self->kShopHandler->updateShopList({{"ShopType", type}, {"ShopItemList", list},
                                              {"ShopItemListLen", listLen < 0 ? goods : listLen},
                                              {"ShopFlushCount", flushCount}});
    }
    // itemType goes out unchanged as ItemType, 1 for an item and 3 for a hero in the tests below;
    // price is in diamonds because offer fixes MoneyType at 2.
    struct Good {
        int templateId, itemType, price;
    };
    // The normal shop's list: these goods, on sale for diamonds.
    void offer(const std::vector<Good>& goods) {
        // Replaces the normal shop's whole list. Nothing in it is sold out, and good k of the
        // vector gets ShopIndex k + 1 and shows in items()[k].
        Json list = Json::array();
        for (size_t k = 0; k < goods.size(); ++k)
            list.push_back({{"ShopIndex", k + 1}, {"TemplateId", goods[k].templateId}, {"ItemType", goods[k].itemType},
                            {"MoneyType", 2}, {"DiscountPrice", goods[k].price}, {"Count", 1}, {"SaleState", 0}});
        g_Self->kShopHandler->updateShopList({{"ShopType", EShopType_Normal}, {"ShopItemList", list},
                                              {"ShopItemListLen", goods.size()}, {"ShopFlushCount", 0}});
    }
    // Also used while the window is already shown, to switch it to another kind. Tests go on using
    // the reference of an earlier call, which relies on the scene keeping one shop window for the
    // id.
    kqShopWnd& open(int type) {
        kqWnd::showShop(*scene, type);
        h.stepFrames(1);
        wnd = scene->getWnd<kqShopWnd>(kqWnd::Shop);
        EXPECT_TRUE(wnd && wnd->isShow());
        return *wnd;
    }
    // A window that was never opened gives null here, so "not created yet" and "hidden" both count
    // as not shown.
    bool shown(kqWndId id) const {
        kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    // Adds one for each equal id, the comparison counting as 0 or 1. The result is a total over
    // all of sentIds(), not the number since the last tap.
    size_t sent(int msgId) const {
        size_t n = 0;
        for (int id : sentIds()) n += id == msgId;
        return n;
    }
    std::string lastBubble() const { return bubble->infos.empty() ? "<none>" : bubble->infos.back(); }
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }

    gametest::RecordingBubble* bubble = nullptr;
    // Null until open() has run; tests that start from the chooser or the auto-sale look their
    // windows up in the scene instead.
    kqShopWnd* wnd = nullptr;
};

// At level 12 the normal shop is the only one in the arrows' cycle, so either arrow has nowhere to
// go and answers with a bubble. At 24 the cycle is normal, battle, mystery.
TEST_F(ShopWndTest, TheArrowsCycleThroughTheShopsOpenAtThePlayersLevel) {
    kqShopWnd& w = open(EShopType_Normal);
    h.tapNode(w.btnLeft());
    EXPECT_EQ(lastBubble(), getStringTable(500120));
    h.tapNode(w.btnRight());
    EXPECT_EQ(lastBubble(), getStringTable(500120));
    EXPECT_EQ(w.shopType(), EShopType_Normal) << "below 13 the normal shop stays";

    (*g_GameData)["BaseInfo"]["Level"] = 24;
    // The shop is still shown from above, and w stays the window that now holds the battle shop.
    open(EShopType_Battle);
    h.tapNode(w.btnRight());
    EXPECT_EQ(w.shopType(), EShopType_Mystery) << "the expedition shop (28) skipped";
    // Mystery is the last open shop, so right wraps round to normal, and the left tap after it
    // wraps back the other way.
    h.tapNode(w.btnRight());
    EXPECT_EQ(w.shopType(), EShopType_Normal);
    h.tapNode(w.btnLeft());
    EXPECT_EQ(w.shopType(), EShopType_Mystery);

    // The legion shop is not part of the cycle: its arrows are hidden, and curIndex still holds
    // the 4 that the mystery shop left there.
    open(EShopType_Legion);
    EXPECT_FALSE(w.btnLeft()->isVisible());
    EXPECT_FALSE(w.btnRight()->isVisible());
    EXPECT_EQ(w.curIndex(), 4) << "the legion shop leaves the cycle's place";
    open(EShopType_Normal);
    EXPECT_TRUE(w.btnRight()->isVisible());
}

TEST_F(ShopWndTest, FiveGoodsMakeThreeColumnsTheListsSizeDecidingAndTwoMakeOne) {
    // Five goods at two to a column need three columns, the last half full. Were the sent length
    // of 2 used, there would be one column and three goods would be missing.
    hold(EShopType_Normal, 5, 0, 2);  // a length that says fewer than the goods sent
    kqShopWnd& w = open(EShopType_Normal);
    EXPECT_EQ(w.columnsShown(), 3u);
    // Cells come in whole columns, so five goods have six cells. They run down a column before
    // going to the next, which makes index 5 the bottom of the third.
    ASSERT_EQ(w.items().size(), 6u);
    for (size_t k = 0; k < 5; ++k) EXPECT_TRUE(w.items()[k]->isVisible()) << k;
    EXPECT_FALSE(w.items()[5]->isVisible()) << "the third column's bottom";
    EXPECT_EQ(text(w.items()[1]->lbPrice()), "100");

    // No second open here: storing the list is enough to make the shown window redraw. Two goods
    // fill one column, and the cells beyond it are hidden, not destroyed, so a longer list can use
    // them again.
    hold(EShopType_Normal, 2);
    EXPECT_EQ(w.columnsShown(), 1u) << "the answer's event redraws";
    EXPECT_EQ(w.items().size(), 6u) << "cells made once and kept";
    EXPECT_FALSE(w.items()[2]->isVisible());
}

TEST_F(ShopWndTest, ASoldOutGoodIsGreyWithItsMarkAndATapOnlyBubbles) {
    kqShopWnd& w = open(EShopType_Normal);
    // The third good, which hold marks sold out. Its button still takes the touch, which is how
    // the player gets the bubble instead of silence.
    kqShopItem* soldOut = w.items()[2].get();
    EXPECT_TRUE(soldOut->saleOutMark()->isVisible());
    h.tapNode(soldOut->btnTouch());
    h.stepFrames(1);
    EXPECT_EQ(lastBubble(), getStringTable(500119));
    EXPECT_FALSE(shown(kqWnd::ShopBuyConfirm));

    // The good beside it is on sale and its tap does open the confirmation, which shows that the
    // window stayed away above because of the sale state.
    h.tapNode(w.items()[1]->btnTouch());
    h.stepFrames(1);
    EXPECT_TRUE(shown(kqWnd::ShopBuyConfirm));
}

TEST_F(ShopWndTest, TheRefreshIsOfferedUpToItsMaximumAndAskedFirstWithItsPrice) {
    // The limit is exceeded only above the maximum: with 11 refreshes against 10 the button just
    // bubbles, while a count of exactly 10 further down still gets the box.
    hold(EShopType_Normal, 5, 11);  // refreshMaxCount 10
    kqShopWnd& w = open(EShopType_Normal);
    h.tapNode(w.btnRefresh());
    h.stepFrames(1);
    EXPECT_EQ(lastBubble(), getStringTable(400375));
    EXPECT_FALSE(boxShown());

    hold(EShopType_Normal, 5, 10);
    // The label shows what is left of the maximum, 10 - 10 = 0, even though the refresh can still
    // be asked for.
    EXPECT_EQ(text(w.lbRefreshCount()), "0/10");
    h.tapNode(w.btnRefresh());
    h.stepFrames(1);
    ASSERT_TRUE(boxShown()) << "at the maximum the refresh is still offered";
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._txt->getString(),
              getStringTable(400376) + "10" + getStringTable(400378) + "100" + getStringTable(400041)) << "the list's last price";
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 99;
    // The diamonds fell to 99 after the box had opened, one short of the 100 it names. So the
    // wealth has to be tested when Yes is answered: the diamond prompt opens and no request
    // leaves.
    answerYes();
    EXPECT_TRUE(shown(kqWnd::TipBuyDiamondWnd));
    EXPECT_EQ(sent(MSG_ID::RefreshShopItems_Req), 0u);
    // The prompt is put away before the shop's own button is tapped again.
    scene->getWnd(kqWnd::TipBuyDiamondWnd)->hide();

    // With one refresh used and 500 diamonds held, the same path gets through to the request,
    // which carries the kind of the shop shown.
    hold(EShopType_Normal, 5, 1);
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 500;
    h.tapNode(w.btnRefresh());
    h.stepFrames(1);
    answerYes();
    ASSERT_EQ(sent(MSG_ID::RefreshShopItems_Req), 1u);
    EXPECT_EQ(lastSentMsg()["ShopType"], EShopType_Normal);
}

TEST_F(ShopWndTest, APurchaseShortOfItsCurrencyBubblesAndItsAnswerMarksTheGoodSoldOut) {
    kqShopWnd& w = open(EShopType_Normal);
    h.tapNode(w.items()[0]->btnTouch());  // 5000 gold, 1000 held
    h.stepFrames(1);
    // The pointer is kept for the second purchase below, since the confirmation is hidden and
    // shown again, not rebuilt.
    auto* confirm = scene->getWnd<kqShopBuyConfirmWnd>(kqWnd::ShopBuyConfirm);
    ASSERT_TRUE(confirm && confirm->isShow());
    h.tapNode(confirm->btnBuy());
    EXPECT_EQ(lastBubble(), getStringTable(400043) + getStringTable(400251));
    EXPECT_EQ(sent(MSG_ID::BuyShopItem_Req), 0u);
    // A refusal for want of currency leaves the confirmation open, so the test has to close it
    // before another good can be tapped.
    EXPECT_TRUE(confirm->isShow());
    confirm->hide();

    h.tapNode(w.items()[1]->btnTouch());
    h.stepFrames(1);
    h.tapNode(confirm->btnBuy());
    ASSERT_EQ(sent(MSG_ID::BuyShopItem_Req), 1u);
    // The good is named by its ShopIndex, which counts from 1, so items()[1] goes out as 2.
    EXPECT_EQ(lastSentMsg()["ShopItemIndex"], 2);
    EXPECT_TRUE(confirm->isShow()) << "open until the answer";
    // The answer brings only the wealth and an empty DataChange and names no good. The sold-out
    // state must therefore come from what the client remembers of its own request.
    answer(MSG_ID::BuyShopItem_Ack, Json{{"Ret", 0}, {"RetData", {{"Wealth", (*g_GameData)["BaseInfo"]["Wealth"]}, {"DataChange", Json::object()}}}});
    h.stepFrames(1);
    EXPECT_FALSE(confirm->isShow());
    EXPECT_TRUE(w.items()[1]->soldOut());
    EXPECT_TRUE(w.items()[1]->saleOutMark()->isVisible()) << "grey at once, without fetching the list";
    EXPECT_EQ(w.said(), getStringTable(600144));
}

// Diêu Thuyền (1005) starts with two stars; a hero bought is revealed as she joins, an item
// reveals nothing.
TEST_F(ShopWndTest, AHeroBoughtIsRevealedWithHerStartingStarsAndAnItemRevealsNothing) {
    (*g_GameData)["BaseInfo"]["Wealth"]["MoneyDiamond"] = 5000;
    // The hero costs 1000 diamonds, more than the fixture's 500, hence the 5000 set above;
    // otherwise the purchase would be refused before any request.
    offer({{1005, 3, 1000}, {4001001, 1, 100}});
    std::vector<Json> reveals;
    // Stands in for the reveal window as long as reveal lives and stores each heroList. It is
    // declared after reveals because the lambda holds a reference to that vector, and locals are
    // destroyed in reverse order.
    kqScreens::Scoped<kqShowHeroNewShowWnd> reveal{[&](const kqShowHeroNewShowWnd& r) { reveals.push_back(r.heroList); }};
    kqShopWnd& w = open(EShopType_Normal);
    // Both cases get this same answer, which mentions neither hero nor item. What is revealed can
    // thus only follow from the good bought, and the star from the client's own data.
    const Json bought{{"Ret", 0}, {"RetData", {{"Wealth", (*g_GameData)["BaseInfo"]["Wealth"]}, {"DataChange", Json::object()}}}};
    // A null revealed means that no reveal may happen at all, which is not the same as a reveal
    // with an empty list.
    struct Case {
        const char* name;
        size_t good;
        Json revealed;
    };
    const Case cases[] = {
        {"the hero", 0, Json::parse(R"([{"TemplateId": 1005, "Star": 2}])")},
        {"the item", 1, Json()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the hero's reveal from the first case would still be in the vector when the
        // item's case expects it empty.
        reveals.clear();
        h.tapNode(w.items()[c.good]->btnTouch());
        h.stepFrames(1);
        auto* confirm = scene->getWnd<kqShopBuyConfirmWnd>(kqWnd::ShopBuyConfirm);
        ASSERT_TRUE(confirm && confirm->isShow());
        h.tapNode(confirm->btnBuy());
        answer(MSG_ID::BuyShopItem_Ack, bought);
        h.stepFrames(1);
        if (c.revealed.is_null()) {
            EXPECT_TRUE(reveals.empty());
        } else {
            ASSERT_EQ(reveals.size(), 1u);
            EXPECT_EQ(reveals[0], c.revealed);
        }
    }
}

TEST_F(ShopWndTest, TheChooserRefusesAShopAboveThePlayersLevelAndOpensAnOpenOne) {
    kqWnd::showShoplist(*scene);
    h.stepFrames(1);
    auto* list = scene->getWnd<kqShopListWnd>(kqWnd::ShopList);
    ASSERT_TRUE(list && list->isShow());
    // The fixture's level 12 is below the 13 this shop asks for. The bubble is built from the
    // shop's name and that level, and the chooser stays open for another choice.
    h.tapNode(list->shopButton(EShopType_Battle));
    EXPECT_EQ(lastBubble(), E_ShopName(EShopType_Battle) + getStringTable(400336) + "13" + getStringTable(400337));
    EXPECT_TRUE(list->isShow());
    h.tapNode(list->shopButton(EShopType_Normal));
    h.stepFrames(1);
    // An accepted choice closes the chooser and opens the shop in its place, on the kind whose
    // button was tapped.
    EXPECT_FALSE(list->isShow());
    ASSERT_TRUE(shown(kqWnd::Shop));
    EXPECT_EQ(scene->getWnd<kqShopWnd>(kqWnd::Shop)->shopType(), EShopType_Normal);
}

TEST_F(ShopWndTest, TheChooserHasACloseButtonThatClosesIt) {
    kqWnd::showShoplist(*scene);
    h.stepFrames(1);
    auto* list = scene->getWnd<kqShopListWnd>(kqWnd::ShopList);
    ASSERT_TRUE(list && list->isShow());
    engine::ControlButton* close = list->btnClose();
    ASSERT_TRUE(close && close->isVisible()) << "the chooser shows no close button";
    // The button must also pass the base window's own test for close buttons, not merely exist in
    // the layout.
    EXPECT_TRUE(kqBaseWnd::isCloseButton(*close));
    h.tapNode(close);
    h.stepFrames(1);
    EXPECT_FALSE(list->isShow());
    // No shop has been opened in this test, so one shown now would mean that the tap had reached a
    // shop's button instead.
    EXPECT_FALSE(shown(kqWnd::Shop)) << "the close opened a shop";
}

TEST_F(ShopWndTest, ATapOnAGoodAfterARefreshTimeAsksForTheListAndOpensNothing) {
    // The clock is set first and the list stored again after it, so that the list counts as
    // received at 10:00 and not at whatever time the constructor ran.
    g_Self->kSeasonHandler->setServerTime(gametest::dayTime(20400, 10, 0));
    hold(EShopType_Normal, 5);
    kqShopWnd& w = open(EShopType_Normal);
    EXPECT_EQ(sent(MSG_ID::GetShopItems_Req), 0u) << "the list arrived after the morning's refresh";
    // One second past noon the list from 10:00 is out of date. The tap then asks for a new one
    // instead of offering a good that the refresh may have replaced.
    g_Self->kSeasonHandler->setServerTime(gametest::dayTime(20400, 12, 0, 1));
    h.tapNode(w.items()[1]->btnTouch());
    h.stepFrames(1);
    EXPECT_EQ(sent(MSG_ID::GetShopItems_Req), 1u) << "noon's refresh has come";
    EXPECT_FALSE(shown(kqWnd::ShopBuyConfirm));
}

TEST_F(ShopWndTest, TheConfirmationRefusesAGoodHeldInFullAndTellsAFragmentsNeedByOwnership) {
    kqShopWnd& w = open(EShopType_Normal);
    (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] = Json::parse(R"([{"ItemId": 1, "TemplateId": 4001001, "Count": 9999}])");
    h.tapNode(w.items()[4]->btnTouch());  // 4001001 for 100 diamonds
    h.stepFrames(1);
    auto* confirm = scene->getWnd<kqShopBuyConfirmWnd>(kqWnd::ShopBuyConfirm);
    ASSERT_TRUE(confirm && confirm->isShow());
    EXPECT_EQ(text(confirm->lbHave()), "9999");
    // The 500 diamonds would pay for this good, so the refusal can only come from the 9999 already
    // held.
    h.tapNode(confirm->btnBuy());
    EXPECT_EQ(lastBubble(), kqShopHelper::getShopItemName(EShopItemType::Item, 4001001) + getStringTable(400366));
    EXPECT_EQ(sent(MSG_ID::BuyShopItem_Req), 0u);
    confirm->hide();

    // The fragments of hero 1005: to compose him while he is not held, for his next star once he is.
    (*g_GameData)["HeroList"]["HeroDataList"] = Json::array();
    // With the hero list emptied the need is worded by text 400365. After hero 1005 is added, a
    // new tap on the same good gives 400364, so the title is worked out at each opening.
    h.tapNode(w.items()[1]->btnTouch());
    h.stepFrames(1);
    ASSERT_TRUE(confirm->isShow());
    EXPECT_TRUE(confirm->lbNeedTitle()->isVisible());
    EXPECT_EQ(text(confirm->lbNeedTitle()), getStringTable(400365));
    confirm->hide();
    (*g_GameData)["HeroList"]["HeroDataList"].push_back({{"TemplateId", 1005}, {"Level", 10}, {"Star", 1}, {"Quality", 3}});
    h.tapNode(w.items()[1]->btnTouch());
    h.stepFrames(1);
    EXPECT_EQ(text(confirm->lbNeedTitle()), getStringTable(400364));
}

// The shipped auto-sale items 9100001 (20 gold) and 9100002 (100 gold), and the copper key
// 9000011 (50 gold).
TEST_F(ShopWndTest, TheAutoSaleShowsTheFirstThreeWithTheirTotalAndSellsThemHighestItemFirst) {
    // The first three entries make 1 x 100 + 5 x 20 + 2 x 50 = 300 gold; counting the fourth would
    // give 320.
    const Json list = Json::parse(R"([{"ItemId": 5, "TemplateId": 9100002, "Count": 1},
        {"ItemId": 9, "TemplateId": 9100001, "Count": 5}, {"ItemId": 7, "TemplateId": 9000011, "Count": 2},
        {"ItemId": 3, "TemplateId": 9100001, "Count": 1}])");
    kqWnd::showShopAutoSale(*scene, list);
    h.stepFrames(1);
    auto* w = scene->getWnd<kqShopAutoSaleWnd>(kqWnd::ShopAutoSale);
    ASSERT_TRUE(w && w->isShow());
    const auto& cells = w->saleItems();
    for (const auto& cell : cells) ASSERT_TRUE(cell && cell->isVisible());
    EXPECT_EQ(text(w->lbTotal()), "300") << "the fourth is neither shown nor counted";
    EXPECT_FALSE(cells[0]->lbCount()->isVisible()) << "a count of 1 shows none";
    EXPECT_EQ(text(cells[1]->lbCount()), "5");
    EXPECT_EQ(text(cells[2]->lbCount()), "2");
    const float width = cells[0]->getContentSize().width;
    // The second cell stands on the centre line, with the first and third one cell width to either
    // side, hence two widths between the outer ones.
    EXPECT_FLOAT_EQ(cells[1]->getPositionX(), w->centerPositionX());
    EXPECT_FLOAT_EQ(cells[2]->getPositionX() - cells[0]->getPositionX(), 2 * width);
    EXPECT_FLOAT_EQ(cells[0]->getScale(), 0.9f);

    h.tapNode(w->btnSale());
    ASSERT_EQ(sent(MSG_ID::SaleItem_Req), 1u);
    // Each entry is [ItemId, TemplateId, Count]. They are ordered by ItemId from the highest, 9,
    // 7, 5, whereas the cells keep the order of the list, 5, 9, 7. Item 3, the fourth, is not
    // sold.
    EXPECT_EQ(lastSentMsg()["SaleItemListInfo"], Json::parse("[[9, 9100001, 5], [7, 9000011, 2], [5, 9100002, 1]]"));
    EXPECT_FALSE(w->isShow()) << "hidden before the answer";

    // The same window and cells are used again with one entry: the two spare cells are hidden, and
    // the first moves from the left to the centre.
    kqWnd::showShopAutoSale(*scene, Json::parse(R"([{"ItemId": 3, "TemplateId": 9100001, "Count": 1}])"));
    EXPECT_TRUE(cells[0]->isVisible());
    EXPECT_FALSE(cells[1]->isVisible());
    EXPECT_FALSE(cells[2]->isVisible());
    EXPECT_FLOAT_EQ(cells[0]->getPositionX(), w->centerPositionX()) << "one cell in the middle";
    EXPECT_EQ(text(w->lbTotal()), "20");
}

TEST_F(ShopWndTest, TheShopOpensTheAutoSaleOnlyWithAutoSaleItemsInTheBagAndATapBesideItSellsNothing) {
    // A reference into the live data, so the push_back further down changes the very bag that the
    // next opening reads.
    Json& bag = (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"];
    // The auto-sale window can show copper keys when handed them, as in the test before, but keys
    // alone in the bag do not make the shop open it.
    bag = Json::parse(R"([{"ItemId": 1, "TemplateId": 9000011, "Count": 2}])");
    open(EShopType_Normal);
    EXPECT_FALSE(shown(kqWnd::ShopAutoSale));
    wnd->hide();

    bag.push_back({{"ItemId", 2}, {"TemplateId", 9100001}, {"Count", 4}});
    open(EShopType_Battle);
    auto* sale = scene->getWnd<kqShopAutoSaleWnd>(kqWnd::ShopAutoSale);
    ASSERT_TRUE(sale && sale->isShow()) << "over the shop";
    EXPECT_TRUE(wnd->isShow());
    // Four items at 20 gold each. The two keys in the bag would add 100 if they were taken along.
    EXPECT_EQ(text(sale->lbTotal()), "80");
    h.stepFrames(2);
    // A point near the screen's corner, outside the auto-sale window. The tap closes that window
    // alone: the shop below stays and nothing is sold.
    h.tap({20, 20});
    EXPECT_FALSE(sale->isShow());
    EXPECT_TRUE(wnd->isShow());
    EXPECT_EQ(sent(MSG_ID::SaleItem_Req), 0u);
}

// A gem good wears the frame of its shape and quality and its icon is cut to the shape's mark,
// where every other item good keeps the common frame of its quality.
TEST_F(ShopWndTest, AGemGoodWearsItsShapesFrameAndMark) {
    offer({{3005004, 1, 100}, {4001001, 1, 100}});
    kqShopWnd& w = open(EShopType_Normal);
    ASSERT_GE(w.items().size(), 2u);
    auto frameOf = [](const kqShopItem& cell) {
        auto* bg = dynamic_cast<engine::Scale9Sprite*>(cell.btnFrame()->getBackground());
        return bg && bg->getTexture() ? bg->getTexture()->getKey() : std::string("<none>");
    };
    auto maskOf = [](const kqShopItem& cell) {
        engine::Texture* mask = cell.icon() ? cell.icon()->getMaskTexture() : nullptr;
        return mask ? mask->getKey() : std::string("<none>");
    };
    const kqShopItem& gem = *w.items()[0];  // shape 2, quality 4
    // In the path, 04 is the gem's quality and faGong belongs to its shape; the same shape name
    // returns in the mark that cuts the icon.
    EXPECT_EQ(frameOf(gem), "image/icon/gemstone/frame/faGongFrame04.png");
    EXPECT_EQ(maskOf(gem), "image/icon/gemstone/faGongMark.jpg");
    const kqShopItem& pill = *w.items()[1];
    EXPECT_EQ(frameOf(pill).find("gemstone"), std::string::npos) << frameOf(pill);
    EXPECT_EQ(maskOf(pill).find("gemstone"), std::string::npos) << maskOf(pill);
}

// The confirmation writes a mount's or a book's main value as its share in percent, to the
// hundredth where it has one, and a weapon's as the whole number it adds.
TEST_F(ShopWndTest, TheConfirmationWritesAMountsMainValueAsItsPercentAndAWeaponsWhole) {
    struct Case {
        int templateId;
        const char* value;
    };
    // A percentage is written without trailing zeros: 0.0116 x 100 gives 1.16 and 0.017 x 100
    // gives 1.7, not 1.70.
    const Case cases[] = {
        {1003001, "+1.16%"},  // a mount: (0.01 + 0.0016) x 100
        {1003005, "+1.7%"},   // (0.015 + 0.002) x 100
        {1001001, "+24"},     // a sword: 20 + 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        offer({{c.templateId, 1, 100}});
        kqShopWnd& w = open(EShopType_Normal);
        ASSERT_FALSE(w.items().empty());
        h.tapNode(w.items()[0]->btnTouch());
        h.stepFrames(1);
        auto* confirm = scene->getWnd<kqShopBuyConfirmWnd>(kqWnd::ShopBuyConfirm);
        ASSERT_TRUE(confirm && confirm->isShow());
        const std::string attr = text(confirm->lbAttr1());
        // The sizes are unsigned, so a label shorter than the value would wrap the subtraction
        // below to a huge position and substr would throw. Only the end is compared because the
        // label may hold text before the value.
        ASSERT_GE(attr.size(), std::string(c.value).size()) << attr;
        EXPECT_EQ(attr.substr(attr.size() - std::string(c.value).size()), c.value) << attr;
        // Both windows are closed and a frame is run, so that the next template starts from a new
        // opening and not from this one's confirmation.
        confirm->hide();
        w.hide();
        h.stepFrames(1);
    }
}

}  // namespace
