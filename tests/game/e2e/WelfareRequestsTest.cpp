// Welfare awards, games of chance and timed activities against the stand-in server's fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/activity/kqNetMsgActivity.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/e2e/FeatureRequestsSupport.hpp"

namespace {

using standin::Json;

bool lists(const kqAwardGetList& list, kqAwardGetEntry entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

class WelfareRequestsTest : public standin::FeatureTest {
public:
    WelfareRequestsTest() { begin(); }
    // Puts heroes into the gift handler ahead of a request, so that its answer finds them and
    // opens the reveal before the award popup.
    void remember(Json heroes) { g_Self->kGiftHandler->holdAwardHeroes(std::move(heroes)); }
};

// One table serves three outcomes, told apart by the fields of a case: an event named means an
// award that can be taken once; no event, no check and an empty entry mean a refusal; no event but
// a listed entry means a popup alone.
TEST_F(WelfareRequestsTest, AwardsAreTakenOnceAndStoreTheirRecords) {
    struct Case {
        const char* name;
        std::function<void()> send;
        const char* event;  // nullptr: the answer raises none of its own
        kqAwardGetEntry listed;
        // May be null; it is called only for a case that names an event, so a check given without
        // one would not run.
        std::function<void(WelfareRequestsTest&)> check;
    };
    const Case cases[] = {
        {"daily sign-in", kqNetMsgGift::EveryDaySign_Req, "Event_EveryDaySign_Ack", {EAwardType_Diamond, -1, {20}},
         [](WelfareRequestsTest& t) {
             EXPECT_EQ(t.game()["SignDaysInfo"]["SignDayCount"], 1);
             EXPECT_EQ(t.game()["SignDaysInfo"]["SignedToday"], 1);
         }},
        {"luxury sign-in", kqNetMsgGift::VipSign_Req, "Event_VipSign_Ack", {EAwardType_Diamond, -1, {50}},
         [](WelfareRequestsTest& t) { EXPECT_EQ(t.game()["VipInfo"]["VipSignDaysInfo"]["SignedToday"], 1); }},
        {"accumulated login", [] { kqNetMsgGift::LoginAward_Req(1); }, "Event_LoginAward_Ack",
         {EAwardType_Diamond, -1, {50}},  // the login table's first day
         [](WelfareRequestsTest& t) { EXPECT_EQ(t.game()["LoginAwardInfo"]["LoginAwardList"][0]["ObtainState"], 1); }},
        {"weekly login", kqNetMsgGift::LoginWeekAward_Req, "Event_LoginWeekAward_Ack", {EAwardType_Diamond, -1, {30}},  // day 3
         [](WelfareRequestsTest& t) {
             EXPECT_EQ(t.game()["LoginWeekInfo"]["AwardState"], 1);
             // The answer carries the role's base info as well; a second entry here would mean
             // that its wealth had been counted as one more award.
             EXPECT_EQ(t.ui.popups[0].size(), 1u) << "the base info's wealth is not listed again";
             EXPECT_TRUE(t.game()["VipInfo"].contains("VipGiftListInfo"));
         }},
        {"gift code", [] { kqNetMsgGift::ActivationCode_Req("KQ-TANTHU-2026"); }, nullptr, {EAwardType_Item, 9000001, {2}},
         nullptr},
        {"seven-day level line", [] { kqNetMsgActivity::OpenServLevelAward_Req(10); }, "Event_OpenServLevelAward_Ack",
         {EAwardType_Diamond, -1, {50}},
         [](WelfareRequestsTest& t) {
             EXPECT_EQ(t.game()["OpenServActiveDataAckData"]["OSLevelAwardInfo"]["OSLevelAwardList"][0]["State"], 1);
         }},
        {"all-player award", [] { kqNetMsgActivity::GetAllPlayerAward_Req(10); }, nullptr, {}, nullptr},
        {"item exchange", [] { kqNetMsgActivity::ExchangeItem_Req(2); }, "Event_ExchangeItem_Ack",
         {EAwardType_Diamond, -1, {30}}, nullptr},
        {"VIP card without its daily award", [] { kqNetMsgActivity::VipCardDailyGian_Req(1); }, nullptr, {}, nullptr},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh session, since claims and popups of the case before would
        // upset both the count of one popup and the refusal of the second claim.
        SCOPED_TRACE(c.name);
        // The item the exchange takes.
        restart([](Json& f) {
            // All cases get this bag, though only the exchange needs it.
            f["EnterGame"]["BagInfo"]["BagItemInfo"]["BagEquipList"] =
                Json::parse(R"([{"ItemId": 4, "TemplateId": 9000001, "Count": 2}])");
        });
        c.send();
        flush();
        if (c.event) {
            EXPECT_TRUE(saw(c.event));
            ASSERT_EQ(ui.popups.size(), 1u);
            EXPECT_TRUE(lists(ui.popups[0], c.listed));
            if (c.check) c.check(*this);
            // Once only.
            c.send();
            flush();
            // The repeat goes out in the same session, with no restart between, so the server
            // still knows of the first claim.
            EXPECT_TRUE(refusedWith(1046));
        } else if (c.check == nullptr && c.listed.awardType == 0) {
            // The same code 1046 answers a claim made too early and one made twice; here nothing
            // was taken before, so it can only be the former.
            EXPECT_TRUE(refusedWith(1046)) << "not reached";
            EXPECT_TRUE(ui.popups.empty());
        } else {
            ASSERT_EQ(ui.popups.size(), 1u);
            EXPECT_TRUE(lists(ui.popups[0], c.listed));
        }
    }
}

TEST_F(WelfareRequestsTest, SignInWithARememberedHeroRevealsItBeforeThePopup) {
    // One day is signed already, so this request claims the second day.
    serverGame()["SignDaysInfo"]["SignDayCount"] = 1;
    remember(Json::parse(R"([{"TemplateId": 1005, "Star": 1}])"));
    kqNetMsgGift::EveryDaySign_Req();
    flush();
    // Only the reveal is open at this point. The popup is held back until closePending() closes
    // the reveal, and the two must follow in that order.
    EXPECT_EQ(ui.order, std::vector<std::string>{"reveal"});
    EXPECT_TRUE(saw("Event_EveryDaySign_Ack")) << "the event comes before either";
    ASSERT_EQ(ui.reveals.size(), 1u);
    EXPECT_EQ(ui.reveals[0][0]["TemplateId"], 1005);
    EXPECT_TRUE(ui.popups.empty());
    ui.closePending();
    EXPECT_EQ(ui.order, (std::vector<std::string>{"reveal", "popup"}));
    EXPECT_TRUE(lists(ui.popups.at(0), {EAwardType_Diamond, -1, {20}}));
    // The remembered heroes survive the answer, so a later answer that reads them would find the
    // same list until another replaces it.
    EXPECT_FALSE(g_Self->kGiftHandler->lastReqAwardHeroList().empty()) << "read, never cleared";
}

TEST_F(WelfareRequestsTest, LevelPrizeShowsTheCommonOrTheUpgradePopupByItsRank) {
    // Level 45 lies between the prizes asked for: 10 and 40 are reached, 50 is not.
    restart([](Json& f) { f["EnterGame"]["BaseInfo"]["Level"] = 45; });
    kqNetMsgGift::LevelPrize_Req(10);  // not doubled: rank -1
    flush();
    EXPECT_EQ(ui.popups.size(), 1u);
    EXPECT_TRUE(ui.upgradePopups.empty());
    kqNetMsgGift::LevelPrize_Req(40);  // doubled for the first hundred: the claimer's rank
    flush();
    // Still the one popup of the level 10 prize: a ranked prize goes to the upgrade popup instead
    // of the common one, not to both.
    EXPECT_EQ(ui.popups.size(), 1u);
    ASSERT_EQ(ui.upgradePopups.size(), 1u);
    EXPECT_TRUE(lists(ui.upgradePopups[0], {EAwardType_Diamond, -1, {400}}));
    EXPECT_TRUE(saw("Event_LevelUpGift_Ack"));
    kqNetMsgGift::LevelPrize_Req(50);
    flush();
    EXPECT_TRUE(refusedWith(1017)) << "above the player's level";
}

TEST_F(WelfareRequestsTest, MealListsSixtyStaminaAndItsCritRate) {
    const double before = wealth("Junling");
    kqNetMsgGift::MeiShi_Req();
    flush();
    // The model rises by 45 * 360 = 16200 while the popup lists 60, so the listed amount is not
    // the plain difference between the old and the new wealth.
    EXPECT_EQ(wealth("Junling"), before + 45 * 360) << "the real gain is held";
    ASSERT_EQ(ui.popups.size(), 1u);
    EXPECT_EQ(ui.popups[0], (kqAwardGetList{{EAwardType_Junling, -1, {60}}}));
    EXPECT_EQ(ui.crits[0], 2);
    EXPECT_TRUE(saw("Event_MeiShi_Ack"));

    // Built by hand to bring a rate of 1. The rate is handed on unchanged even then; leaving out
    // the badge is up to the popup.
    net().HandlerMsg(nettest::answerText(
        MSG_ID::MeiShi_Ack, nettest::retMsg(0, Json::parse(R"({"Wealth": {"Junling": 999999}, "CritRate": 1})"))));
    ASSERT_EQ(ui.crits.size(), 2u);
    EXPECT_EQ(ui.crits[1], 1) << "the popup shows a badge only above 1";
}

TEST_F(WelfareRequestsTest, GamesOfChanceLeaveTheirPopupToThePage) {
    // Enough for a one-turn (50), a ten-turn (450) and the cat's stake (100).
    serverPart("EnterGame")["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1000;
    // Spending is measured from the amount set on the server above, which is where the answer's
    // new wealth comes from.
    const double diamonds = 1000;
    kqNetMsgGift::SlotMachineRun_Req(1);
    flush();
    EXPECT_TRUE(ui.popups.empty());
    EXPECT_EQ(wealth("MoneyDiamond"), diamonds - 50) << "the money bar already shows the new wealth";
    EXPECT_TRUE(saw("Event_Update_Wealth"));
    EXPECT_TRUE(saw("Event_WishTurn_Ack"));
    EXPECT_EQ(game()["SlotMachineRun"]["SlotAwardList"].size(), 1u);
    EXPECT_EQ(game()["WishTurnRankListInfo"]["SlotMachineRankList"].size(), 4u) << "the player joins the three";

    // The argument picks the kind of run, not the number of turns: 1 gives a single award, 2 gives
    // ten.
    kqNetMsgGift::SlotMachineRun_Req(2);
    flush();
    EXPECT_EQ(game()["SlotMachineRun"]["SlotAwardList"].size(), 10u);
    kqNetMsgGift::SlotMachineRank_Req();
    flush();
    EXPECT_EQ(game()["WishTurnRankListInfo"].size(), 1u) << "the rank answer leaves a record of the same form";

    // Taken after both runs, so that the cat's stake and win are compared with what is left at
    // this moment.
    const double held = wealth("MoneyDiamond");
    kqNetMsgGift::LuckyCatRun_Req();
    flush();
    EXPECT_EQ(wealth("MoneyDiamond"), held) << "the page applies it when the reels stop";
    EXPECT_EQ(game()["LuckyCatDiamond"], 150);
    // The answer's wealth is kept aside with stake and win already in it: 100 paid and 150 won
    // leave 50 more than before. The model itself must not move yet, or the money bar would give
    // the result away while the reels turn.
    EXPECT_EQ(game()["RetData"]["Wealth"]["MoneyDiamond"], held - 100 + 150);
    EXPECT_TRUE(ui.popups.empty());
    EXPECT_TRUE(saw("Event_LuckyCatRun_Ack"));
}

TEST_F(WelfareRequestsTest, FundPurchaseShowsItsBubbleOnly) {
    // The fund is sold for 1000 diamonds from VIP 4.
    serverPart("EnterGame")["BaseInfo"]["VipLevel"] = 4;
    // Covers the price of 1000 and leaves 200.
    serverPart("EnterGame")["BaseInfo"]["Wealth"]["MoneyDiamond"] = 1200;
    kqNetMsgActivity::CommonActivityInfo_Req();
    flush();
    EXPECT_EQ(ui.opened, std::vector<std::string>{"ActivityComm"});
    kqNetMsgActivity::OpenServFundBuy_Req();
    flush();
    // The purchase grants nothing by itself; its awards are claimed line by line afterwards.
    EXPECT_TRUE(ui.popups.empty());
    EXPECT_EQ(ui.bubbles.back(), "Mua quỹ trưởng thành thành công");
    const Json& common = game()["CommonActivityInfoAckData"];
    EXPECT_EQ(common["AllPlayerAwardInfo"]["BuyCount"], 10);
    EXPECT_TRUE(saw("Event_OpenServFundBuy_Ack"));
    EXPECT_TRUE(saw("Event_GetAllPlayerAward_Ack"));

    // A fund line replaces the fund part only.
    (*g_GameData)["BaseInfo"]["Level"] = 12;
    // A copy, not a reference: the next answer changes the record it is taken from, and a
    // reference would compare the record with itself.
    const Json allPlayers = game()["CommonActivityInfoAckData"]["AllPlayerAwardInfo"];
    kqNetMsgActivity::OpenServFundAward_Req(10);
    flush();
    EXPECT_EQ(game()["CommonActivityInfoAckData"]["OSFundInfo"]["OSFundAwardList"][0]["State"], 1);
    EXPECT_EQ(game()["CommonActivityInfoAckData"]["AllPlayerAwardInfo"], allPlayers);
    ASSERT_EQ(ui.popups.size(), 1u);
    EXPECT_TRUE(lists(ui.popups[0], {EAwardType_Diamond, -1, {400}}));

    // Even a wealth that grew joins no list: the one the last bracket left stays as it was.
    const kqAwardGetList left = g_Self->awardListGet();
    // Sent by hand with a wealth far above the present one. The model must take it over, yet the
    // rise must not be mistaken for an award: no entry is added and the popup count stays at the
    // fund line's one.
    net().HandlerMsg(nettest::answerText(
        MSG_ID::OpenServFundBuy_Ack, nettest::retMsg(0, Json::parse(R"({"Wealth": {"MoneyDiamond": 99999}})"))));
    EXPECT_EQ(g_Self->awardListGet(), left);
    EXPECT_EQ(wealth("MoneyDiamond"), 99999);
    EXPECT_EQ(ui.popups.size(), 1u);
}

TEST_F(WelfareRequestsTest, InviteTiersAreClaimedOnceFromTheirCountAndTheRecordKeepsTheClientsForm) {
    kqNetMsgActivity::InviteData_Req();
    flush();
    EXPECT_TRUE(saw("Event_InviteCode_Ack"));
    // Ten players are invited and tiers 1 and 5 are taken, which leaves tier 10 as the one to
    // claim below.
    EXPECT_EQ(game()["InviteData"], Json::parse(R"({"InviteNum": 10, "InviteAwardState": [1, 5], "AwardState": 1})"));

    kqNetMsgActivity::InviteCodeAward_Req(10);
    flush();
    ASSERT_EQ(ui.popups.size(), 1u);
    EXPECT_TRUE(lists(ui.popups[0], {EAwardType_HeroFrag, 1005, {3}}));
    EXPECT_TRUE(lists(ui.popups[0], {EAwardType_Item, 4009001, {15}}));
    // The claimed tier is added to the list of those taken, written as its count and not as a
    // position.
    EXPECT_EQ(game()["InviteData"]["InviteAwardState"], Json::parse("[1, 5, 10]"));
    struct Case {
        int count;
        int code;
    };
    // Again, beyond the players invited, and a count that is no tier.
    for (const Case c : {Case{10, 1046}, Case{15, 1046}, Case{7, 1003}}) {
        // The successful claim above left its popup here, and without clearing it the check for
        // none would fail at once.
        ui.popups.clear();
        kqNetMsgActivity::InviteCodeAward_Req(c.count);
        flush();
        EXPECT_TRUE(ui.popups.empty()) << c.count;
        EXPECT_TRUE(refusedWith(c.code)) << c.count << ": " << lastBubble();
    }
    // Three refusals later the list is the same, with no second 10 and no 15.
    EXPECT_EQ(game()["InviteData"]["InviteAwardState"], Json::parse("[1, 5, 10]"));
}

TEST_F(WelfareRequestsTest, AGiftCodeUsedAlreadyIsRefusedWithItsOwnText) {
    kqNetMsgGift::ActivationCode_Req("KQ-TANTHU-2026");
    flush();
    ASSERT_EQ(ui.popups.size(), 1u);
    kqNetMsgGift::ActivationCode_Req("KQ-TANTHU-2026");
    flush();
    EXPECT_EQ(ui.popups.size(), 1u) << "nothing paid twice";
    EXPECT_TRUE(refusedWith(EErrorCode_GiftCodeUsed)) << lastBubble();
    // Looks for the sentence inside the bubble, so text around it may change without breaking the
    // test.
    EXPECT_NE(lastBubble().find("Mã quà tặng này đã được sử dụng"), std::string::npos) << lastBubble();
}

TEST_F(WelfareRequestsTest, EdgesOfTheGiftAnswers) {
    // A gift code that grants nothing: no popup, no event.
    const size_t first = ui.events.size();
    kqNetMsgGift::ActivationCode_Req("KQ-RONG");
    flush();
    EXPECT_TRUE(ui.popups.empty());
    // Looks only at events raised since the request, and only for names with "Ack" in them; other
    // events may still be raised.
    for (const std::string& e : events(first)) EXPECT_EQ(e.find("Ack"), std::string::npos) << e;

    // The first-recharge gift raises no event of its own and replaces the VIP record whole.
    serverPart("Welfare")["FirstRecharge"]["Paid"] = true;
    (*g_GameData)["VipInfo"] = Json::parse(R"({"Stale": 1})");
    // With a hero remembered, this gift too must open the reveal first, and its popup appears only
    // once that is closed.
    remember(Json::parse(R"([{"TemplateId": 1008, "Star": 1, "IsFrag": false}])"));
    kqNetMsgGift::FirstConsumeGift_Req();
    flush();
    EXPECT_FALSE(game()["VipInfo"].contains("Stale"));
    EXPECT_TRUE(game()["VipInfo"].contains("MonthCardInfo"));
    EXPECT_EQ(ui.order, std::vector<std::string>{"reveal"});
    ui.closePending();
    EXPECT_TRUE(lists(ui.popups.at(0), {EAwardType_Gold, -1, {100000}})) << "the VIP goods table's gift";

    // The invite bubble only for a change from a state not 0 to 0.
    (*g_GameData)["InviteData"] = Json{{"AwardState", 0}};
    // From 0 to 0 nothing was claimed just now, so no bubble; the whole list is searched, as other
    // bubbles may be in it.
    net().HandlerMsg(nettest::answerText(MSG_ID::InviteCode_Ack, nettest::retMsg(0, Json{{"AwardState", 0}})));
    EXPECT_TRUE(std::find(ui.bubbles.begin(), ui.bubbles.end(), "Đã nhận thưởng mời bạn") == ui.bubbles.end());
    (*g_GameData)["InviteData"] = Json{{"AwardState", 1}};
    // The same answer against a stored 1 is the moment of claiming. The old state must therefore
    // be read before the answer overwrites it.
    net().HandlerMsg(nettest::answerText(MSG_ID::InviteCode_Ack, nettest::retMsg(0, Json{{"AwardState", 0}})));
    EXPECT_EQ(ui.bubbles.back(), "Đã nhận thưởng mời bạn");

    // A common activity answer without the exchange leaves that part absent.
    net().HandlerMsg(nettest::answerText(MSG_ID::CommonActivityInfo_Ack, nettest::retMsg(0, Json{{"OSFundInfo", Json::object()}})));
    // The record keeps the shape of the answer: a missing part is not filled in with an empty one,
    // so a reader has to test for it first.
    EXPECT_FALSE(game()["CommonActivityInfoAckData"].contains("ExchangeItemInfo"));
}

}  // namespace
