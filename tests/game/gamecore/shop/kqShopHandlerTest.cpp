// The shop handler's lists and refresh rules, the VIP gift lookup and the player-info popup.
#include <gtest/gtest.h>
#include "game/gamecore/data/kqSharedTables.hpp"

#include <string>
#include <utility>

#include "game/gamecore/social/kqPlayerBaseInfoHandler.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/shop/kqShopHandler.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "game/gamecore/shop/kqVIPHandler.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"

namespace {

using playertest::Json;

using gametest::dayTime;
// Shop lists are handed to the handler as answers, which it keeps by kind together with the server
// time of their arrival; the refresh tests compare that time with the daily times in the config.
// The clock must therefore be set before a list is received and again before asking whether it is
// due. The remaining tests cover lookups in stored lists, VIP gifts, and a popup that joins a
// remembered touch position with a later answer.
constexpr int kShopDay = 20400;
// These match the keys "1" and "2" of the config below. Kind 5, used in some tests, has no entry
// there.
constexpr int kNormal = 1, kArena = 2;

class ShopHandlerTest : public playertest::PlayerTest {
protected:
    ShopHandlerTest() {
        config->put(kqCommonCfg{std::make_shared<const Json>(Json::parse(R"({"shops": {
            "1": {"dailyRefreshTime": ["09:00:00", "12:00:00", "21:00:00"], "refreshMaxCount": 10},
            "2": {"dailyRefreshTime": ["24:00:00"]}}})"))});
        // Watching starts in the constructor, ahead of any list, so that sent() counts from the
        // first one.
        watch({"Event_UpdateShopList"});
    }
    kqShopHandler& shop() { return *g_Self->kShopHandler; }
    void clock(double t) { g_Self->kSeasonHandler->setServerTime(t); }
    // Acts as the server's answer for one kind, stored at whatever time clock() last set. Both
    // kinds get the same two items, so a lookup in the wrong kind's list would find something.
    void receive(int kind) {
        Json list = Json::parse(R"({"ShopItemList": [{"ShopIndex": 1, "TemplateId": 3001, "SaleState": 0},
                                                     {"ShopIndex": 2, "TemplateId": 3002, "SaleState": 1}],
                                    "ShopItemListLen": 2, "ShopFlushCount": 0})");
        list["ShopType"] = kind;
        shop().updateShopList(list);
    }
};

TEST_F(ShopHandlerTest, AShopListIsDueUntilStoredAndAgainOnceARefreshTimeFallsAfterIt) {
    struct Case {
        const char* name;
        double stored;
        double now;
        bool due;
    };
    // A list is due when a refresh time lies after its arrival and not after now. Stored at
    // 11:59:59 it is due at 12:00:00, but one stored at 12:00:00 already belongs to that refresh.
    // Stored at 22:00, it lasts past midnight until 09:00.
    const Case cases[] = {
        {"stored a second before noon", dayTime(kShopDay, 11, 59, 59), dayTime(kShopDay, 12, 0), true},
        {"stored at noon", dayTime(kShopDay, 12, 0), dayTime(kShopDay, 12, 0), false},
        {"stored at noon, evening", dayTime(kShopDay, 12, 0), dayTime(kShopDay, 20, 59, 59), false},
        {"stored late, next morning", dayTime(kShopDay, 22, 0), dayTime(kShopDay + 1, 9, 0), true},
        {"stored late, early next morning", dayTime(kShopDay, 22, 0), dayTime(kShopDay + 1, 8, 59, 59), false},
    };
    for (const Case& c : cases) {
        // Forgets the list of the previous row, without which the check on the next line would
        // fail from the second row on.
        shop().init();
        EXPECT_TRUE(shop().needRefreshShop(kNormal)) << "nothing stored in this login";
        clock(c.stored);
        receive(kNormal);
        clock(c.now);
        EXPECT_EQ(shop().needRefreshShop(kNormal), c.due) << c.name;
    }
    // A refresh at "24:00:00" falls at midnight.
    clock(dayTime(kShopDay, 23, 0));
    receive(kArena);
    // One second past midnight is already the next day, so "24:00:00" must be taken as the end of
    // the day on which the list was stored.
    clock(dayTime(kShopDay + 1, 0, 0, 1));
    EXPECT_TRUE(shop().needRefreshShop(kArena));
    EXPECT_TRUE(shop().needRefreshShop(5)) << "a kind never received";
}

TEST_F(ShopHandlerTest, TheCountDownRunsToTheNextRefreshTime) {
    struct Case {
        double now;
        int kind;
        const char* time;
        double seconds;
    };
    // From 12:30 to 21:00 is 8.5 hours, or 30600 seconds. At 22:00 every time of the day has
    // passed, so the first one of tomorrow is taken: 2 hours to midnight plus 9 make 39600. The
    // time is returned as written in the config, "24:00:00" included.
    const Case cases[] = {
        {dayTime(kShopDay, 12, 30), kNormal, "21:00:00", 30600},
        {dayTime(kShopDay, 22, 0), kNormal, "09:00:00", 39600},
        {dayTime(kShopDay, 8, 0), kNormal, "09:00:00", 3600},
        {dayTime(kShopDay, 23, 0), kArena, "24:00:00", 3600},
        {dayTime(kShopDay, 23, 0), 5, "", 0},  // no refresh times configured
    };
    for (const Case& c : cases) {
        clock(c.now);
        EXPECT_EQ(shop().getNextRefreshTime(c.kind), (std::pair<std::string, double>{c.time, c.seconds}))
            << kqUtil::SprintfHHMMSS(c.now) << " kind " << c.kind;
    }
}

TEST_F(ShopHandlerTest, ListsAreKeptPerKindAndLookedUpByIndexOrTemplate) {
    EXPECT_EQ(shop().getShopData(kNormal), nullptr);
    // A missing list comes back as an empty array, so callers can loop over it, while getShopData
    // and the item lookups give null.
    EXPECT_EQ(shop().getShopListItem(kNormal), Json::array());
    EXPECT_EQ(shop().getShopItemByShopIndex(kNormal, 1), nullptr);
    clock(dayTime(kShopDay, 10, 15));
    receive(kNormal);
    EXPECT_EQ(sent("Event_UpdateShopList"), 1);
    EXPECT_EQ(data()["ShopInfo"]["ShopType"], kNormal);
    EXPECT_EQ(shop().shopLastRefreshTime(kNormal), "10:15:00");
    EXPECT_EQ(shop().getShopListItem(kNormal).size(), 2u);
    // Stops on null before the dereference below. Index 2 belongs to template 3002, and the lookup
    // by template 3001 leads back to index 1.
    ASSERT_NE(shop().getShopItemByShopIndex(kNormal, 2), nullptr);
    EXPECT_EQ((*shop().getShopItemByShopIndex(kNormal, 2))["TemplateId"], 3002);
    ASSERT_NE(shop().getShopItemByTemplateId(kNormal, 3001), nullptr);
    EXPECT_EQ((*shop().getShopItemByTemplateId(kNormal, 3001))["ShopIndex"], 1);
    // Index 2 exists in the normal list, so null here shows that the kinds are kept apart.
    EXPECT_EQ(shop().getShopItemByShopIndex(kArena, 2), nullptr) << "another kind's list";
    // An answer that is no record must be dropped without an event, so the count stays at 1.
    shop().updateShopList(Json("not a list"));
    EXPECT_EQ(sent("Event_UpdateShopList"), 1);
    // Gives init() a hero list to clear, as the emptiness check below would prove nothing
    // otherwise.
    shop().setHeroList(Json::parse(R"([{"TemplateId": 1010, "Star": 1}])"));
    shop().init();
    EXPECT_EQ(shop().getShopData(kNormal), nullptr);
    EXPECT_TRUE(shop().heroList().empty());
}

TEST_F(ShopHandlerTest, AVipGiftIsFoundByItsLevel) {
    kqVIPHandler& vip = *g_Self->kVIPHandler;
    EXPECT_EQ(vip.getVipLevelGift(1), nullptr) << "no gift list";
    vip.updateVipGiftListInfo(Json::parse(R"({"VipGiftList": [{"VipLevel": 1, "AwardItemList": []},
                                                            {"VipLevel": 2, "AwardItemList": [[2, -1, 50]]}]})"));
    // Level 2 has an entry and level 3 has none, which gives null just as a missing gift list
    // does.
    ASSERT_NE(vip.getVipLevelGift(2), nullptr);
    EXPECT_EQ((*vip.getVipLevelGift(2))["AwardItemList"][0][2], 50);
    EXPECT_EQ(vip.getVipLevelGift(3), nullptr);
}

// Records the player-info popup.
struct PopupScreens {
    // Nothing else shows.
    kqScreens::Quiet quiet;
    engine::Vec2 at;
    nlohmann::ordered_json shown;
    // The callback writes through this, so the object must not be moved while it is in use. Being
    // declared last, the member is built after the two fields it fills and destroyed before them.
    kqScreens::Scoped<kqShowChatpalyerTouchPopTip> popup{[this](const kqShowChatpalyerTouchPopTip& r) {
        at = r.touchPos;
        shown = r.baseInfo;
    }};
};

TEST_F(ShopHandlerTest, ThePlayerInfoAnswerOpensThePopupWhereTheNameWasTouched) {
    PopupScreens screens;
    kqPlayerBaseInfoHandler& info = *g_Self->kPlayerBaseInfoHandler;
    // The answer carries no position, so the handler has to keep this one until the answer
    // arrives.
    info.openTipChatPlayer(100002, {300, 200});
    const Json answer = Json::parse(R"({"PlayerId": 100002, "RoleName": "Tào Tháo"})");
    info.updatePlayerBaseInfo(answer);
    // The popup is given the whole answer unchanged, including the name with its non-ASCII
    // letters.
    EXPECT_EQ(screens.shown, answer);
    EXPECT_EQ(screens.at.x, 300);
    EXPECT_EQ(screens.at.y, 200);
}

}  // namespace
