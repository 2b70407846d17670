// The timed activities window against the stand-in, reached as the README's input scripts reach
// it (run onReward: the city's reward shortcut): the stand-in's activities listed with their
// notices and double drops, a free draw of the limited hero earning score, the fund refused
// below its VIP level, a lucky cat spin ending on the stand-in's win, and a limited pack bought.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/activity/kqActivityCommPages.hpp"
#include "game/gamelogic/activity/kqActivityCommShops.hpp"
#include "game/gamelogic/activity/kqActivityCommWnd.hpp"
#include "game/gamelogic/activity/kqActivityCommWnds.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

namespace T = EActivityCommonType;

class ActivityCommWindowTest : public e2etest::ClientServerTest {
protected:
    kqActivityCommWnd* wnd() const { return g_MainScene ? g_MainScene->getWnd<kqActivityCommWnd>(kqWnd::ActivityComm) : nullptr; }
    static double diamonds() { return kqRecord::number((*g_GameData)["BaseInfo"]["Wealth"], "MoneyDiamond"); }
    static const nlohmann::ordered_json& common() { return (*g_GameData)["CommonActivityInfoAckData"]; }
    // A slow drag of `by` points up the tab list from (x, y), in `steps` moves a frame apart,
    // held still for ten frames before the finger lifts, so the list does not glide on.
    void slowDrag(float x, float y, float by, int steps) {
        h.touchDown({x, y});
        for (int s = 1; s <= steps; ++s) {
            h.touchMove({x, y + by * static_cast<float>(s) / static_cast<float>(steps)});
            h.stepFrames(1);
        }
        for (int i = 0; i < 10; ++i) {
            h.touchMove({x, y + by});
            h.stepFrames(1);
        }
        h.touchUp({x, y + by});
        h.stepFrames(30);
    }
    // 280 points up: the tabs from the seventh on come into the list's view.
    void dragTabsUp() { slowDrag(145, 120, 280, 14); }
    // Drags the tab list, slowly and held still before the finger lifts, until the tab's
    // button stands whole in the list's view.
    bool bringIntoView(int tab) {
        engine::Node* area = wnd()->layerOf(kqActivityCommWnd::kTagTabArea);
        kqActivityCommBtn* cell = wnd()->tabCell(tab);
        if (!area || !cell || !cell->btnFrame()) return false;
        const engine::Size size = area->getContentSize();
        const float x = area->convertToWorldSpace({size.width / 2, 0}).x;
        const float low = area->convertToWorldSpace({0, 0}).y + kqActivityCommWnd::kTabHeight / 2;
        const float high = area->convertToWorldSpace({0, size.height}).y - kqActivityCommWnd::kTabHeight / 2;
        for (int tries = 0; tries < 10; ++tries) {
            engine::Node* b = cell->btnFrame();
            const float y = b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2}).y;
            if (y >= low && y <= high) return true;
            const float by = std::clamp(y < low ? low + 60 - y : high - 60 - y, -200.f, 200.f);
            slowDrag(x, (low + high - by) / 2, by, 10);
        }
        return false;
    }
    // A tab tapped as a player would: once the award popup of the last act, which takes the
    // touches while it shows, has gone.
    bool selectTab(int tab) {
        kqActivityCommBtn* cell = wnd() ? wnd()->tabCell(tab) : nullptr;
        auto awardShown = [] {
            kqBaseWnd* award = g_MainScene ? g_MainScene->getWnd(kqWnd::CommonAwardShow) : nullptr;
            return award && award->isShow();
        };
        return pumpUntil([&] { return !awardShown(); }) && tapWhenShown([cell]() -> engine::Node* { return cell ? cell->btnFrame() : nullptr; }) &&
               pumpUntil([&] { return wnd()->currTab() == tab; });
    }
};

TEST_F(ActivityCommWindowTest, TheRewardShortcutOpensTheStandInsActivitiesWhosePagesDrawBuyAndSpin) {
    enterCityByQuickPlay();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(kqWnd::runOperation(*g_MainScene, "onReward"));
    ASSERT_TRUE(pumpUntil([&] { return wnd() && wnd()->isShow(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::CommonActivityInfo_Req), 1u);
    EXPECT_EQ(wnd()->listedTabs(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}))
        << "every activity of the stand-in runs now, then three notices and two double drops";
    EXPECT_EQ(wnd()->currTab(), T::LimitHero);

    // The free draw: no diamonds, ten points of score, the next one a day away.
    auto* hero = wnd()->pageAs<kqActivityCommWnd_Hero>(T::LimitHero);
    ASSERT_NE(hero, nullptr);
    const double held = diamonds();
    // With no score held, no score award is due: each claim is drawn grey.
    ASSERT_EQ(hero->lines().size(), 2u);
    for (const auto& line : hero->lines()) EXPECT_TRUE(kqNodeKit::isGray(line->btnGet())) << line->lbTitle()->getString();
    ASSERT_TRUE(tapWhenShown([&] { return hero->btnDraw(); }));
    ASSERT_TRUE(pumpUntil([&] { return hero->lbTotal()->getString() == "10"; })) << lastBubble();
    EXPECT_EQ(diamonds(), held);
    EXPECT_GT(kqRecord::number(common()["LimitTimeHeroInfo"], "FreeLeftTm"), 86000);
    // The draw shows what it brought: two fragments of the featured hero.
    auto* drawn = g_MainScene->getWnd<kqCommonAwardShowWnd>(kqWnd::CommonAwardShow);
    ASSERT_TRUE(drawn && drawn->isShow()) << "the draw showed nothing of what it brought";
    ASSERT_TRUE(drawn->cells()[0]->isVisible());
    EXPECT_EQ(drawn->cells()[0]->awardId(), 1009);
    EXPECT_EQ(drawn->cells()[0]->awardNum(), 2);
    for (const auto& line : hero->lines()) EXPECT_TRUE(kqNodeKit::isGray(line->btnGet())) << "10 points of 20 and 50";

    // The fund: its terms from the table, refused at VIP 0 without asking the stand-in.
    ASSERT_TRUE(selectTab(T::Jijin));
    auto* fund = wnd()->pageAs<kqActivityCommWnd_JiJin>(T::Jijin);
    ASSERT_NE(fund, nullptr);
    EXPECT_EQ(fund->lbPrice()->getString(), "1000");
    EXPECT_EQ(fund->lbIncome()->getString(), "10000");
    EXPECT_EQ(fund->lbVip()->getString(), "0");
    EXPECT_EQ(fund->lines().size(), 6u);
    ASSERT_TRUE(tapWhenShown([&] { return fund->btnBuy(); }));
    EXPECT_EQ(lastBubble(), getStringTable(500082) + "4" + getStringTable(600220));
    EXPECT_EQ(requestsOf(MSG_ID::OpenServFundBuy_Req), 0u);

    // The lucky cat: the stake taken as the reels start, the stand-in's 150 when they stop.
    ASSERT_TRUE(selectTab(T::Gather));
    auto* cat = wnd()->pageAs<kqActivityCommWnd_LuckyCat>(T::Gather);
    ASSERT_NE(cat, nullptr);
    // The winners' rows never tell the spin's result before its reels do.
    const std::string me = (*g_GameData)["BaseInfo"]["RoleName"].get<std::string>();
    auto rowsSay = [&](const std::string& name) {
        return cat->rowName(1)->getString() == name || cat->rowName(2)->getString() == name;
    };
    h.stepSeconds(3.2);
    EXPECT_FALSE(rowsSay(me)) << "the list named the player's win before he spun";
    ASSERT_TRUE(tapWhenShown([&] { return cat->btnStart(); }));
    ASSERT_TRUE(pumpUntil([&] { return cat->spinning(); })) << lastBubble();
    EXPECT_EQ(diamonds(), held - 100);
    h.stepSeconds(3.2);
    ASSERT_TRUE(cat->spinning());
    EXPECT_FALSE(rowsSay(me)) << "the list told the win while the reels turned";
    ASSERT_TRUE(pumpUntil([&] { return !cat->spinning(); }));
    EXPECT_EQ(diamonds(), held - 100 + 150);
    h.stepSeconds(3.2);
    EXPECT_EQ(cat->rowName(1)->getString(), me) << "the win the reels told heads the winners";
    EXPECT_EQ(cat->rowDiamond(1)->getString(), "150");
    EXPECT_FLOAT_EQ(cat->reelOffset(1), kqActivityCommWnd_LuckyCat::offsetOf(0)) << "150: 0 on the units reel";
    EXPECT_FLOAT_EQ(cat->reelOffset(2), kqActivityCommWnd_LuckyCat::offsetOf(5));
    EXPECT_FLOAT_EQ(cat->reelOffset(3), kqActivityCommWnd_LuckyCat::offsetOf(1));

    // A limited pack bought for its sale price, its tab dragged into view.
    if (kqBaseWnd* popup = g_MainScene->getWnd(kqWnd::CommonAwardShow)) popup->hide();
    dragTabsUp();
    ASSERT_TRUE(selectTab(T::LimitTime));
    auto* packs = wnd()->pageAs<kqActivityCommWnd_LimitTime>(T::LimitTime);
    ASSERT_NE(packs, nullptr);
    ASSERT_EQ(packs->lines().size(), 2u);
    EXPECT_EQ(packs->lines()[0]->lbCount()->getString(), "2/2");
    const double before = diamonds();
    ASSERT_TRUE(tapWhenShown([&] { return packs->lines()[0]->btnBuy(); }));
    ASSERT_TRUE(pumpUntil([&] { return packs->lines()[0]->lbCount()->getString() == "1/2"; })) << lastBubble();
    EXPECT_EQ(diamonds(), before - 60);
}

// Every tab tapped in turn, down the list, shows its own page: its layer, its own list and no
// other, and on the layer the list pages share, its own record's description.
TEST_F(ActivityCommWindowTest, EachTabTappedInTurnShowsItsOwnPage) {
    enterCityByQuickPlay();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(kqWnd::runOperation(*g_MainScene, "onReward"));
    ASSERT_TRUE(pumpUntil([&] { return wnd() && wnd()->isShow(); })) << lastBubble();
    const std::map<int, std::string> ownDesc = {{T::ConsumeDiamond, "ConsumeDiamondInfo"},
                                                {T::SingleBuy, "SingleBuyAwardInfo"},
                                                {T::LimitTime, "LimitTimePacksInfo"}};
    const std::vector<int> tabs = wnd()->listedTabs();
    ASSERT_EQ(tabs.size(), 15u);
    kqActivityComm::CommonLayer shared;
    shared.bind(wnd()->layerOf(kqActivityCommWnd::kTagLayerCommon));
    ASSERT_NE(shared.desc, nullptr);
    for (int tab : tabs) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        ASSERT_TRUE(bringIntoView(tab));
        ASSERT_TRUE(selectTab(tab)) << "the tap on the tab did not choose it; the tab shown is " << wnd()->currTab();
        ASSERT_NE(wnd()->page(tab), nullptr);
        using W = kqActivityCommWnd;
        const int layer = tab == T::LimitHero ? W::kTagLayerHero
                          : tab == T::Jijin ? W::kTagLayerFund
                          : tab == T::Gather ? W::kTagLayerCat
                          : tab == T::ExchangeItem ? W::kTagLayerExchange
                          : tab == T::HeroReset || tab >= wnd()->doubleBegin() ? W::kTagLayerDrop
                                                                                : W::kTagLayerCommon;
        EXPECT_TRUE(onScreen(wnd()->layerOf(layer)));
        for (int other : tabs) {
            kqActivityCommPage* p = wnd()->page(other);
            if (!p || !p->tableView()) continue;
            EXPECT_EQ(onScreen(p->tableView()), other == tab) << "the list of tab " << other;
        }
        if (auto it = ownDesc.find(tab); it != ownDesc.end())
            EXPECT_EQ(shared.desc->getString(), kqRecord::text(common()[it->second], "Desc"));
    }
}

}  // namespace
