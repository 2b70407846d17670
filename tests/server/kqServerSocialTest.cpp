// The stand-in's duel against a friend: its start ticket over the seed, and the result it
// takes only with the ticket signed by the session's login ticket, for the duel it started.
#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/EErrorCode.hpp"
#include "protocol/ERequestTypes.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqGameServer.hpp"
#include "server/kqLoginService.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerAnswers.hpp"
#include "server/kqServerStage.hpp"

namespace {

using kqserver::Json;

std::string resultTicket(long long result, long long energy, long long seed, long long playerId, const std::string& ticket) {
    return kqserver::md5HexUpper("Result:" + std::to_string(result) + ";Energy:" + std::to_string(energy) +
                                 ";RandomSeed:" + std::to_string(seed) + ";LevelId:0;PlayerId:" +
                                 std::to_string(playerId) + ";Ticket:" + ticket);
}

class ServerDuel : public ::testing::Test {
protected:
    ServerDuel() : state(kqserver::loadFixture(kqserver::defaultFixturePath())) {
        state.noteLoginTicket(Json{{"Ticket", "LT-1"}});
    }
    Json ask(int msgId, const Json& msg) { return state.answerHttp(msgId, msg, {}); }
    kqserver::PlayerState state;
    const Json layOut = Json::parse("[1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]");
};

TEST_F(ServerDuel, TheResultIsTakenOnlyWithItsTicketForTheDuelStarted) {
    const Json ready = ask(MSG_ID::FriendPlayFight_Req, {{"FormationId", 1}, {"LayOut", layOut}, {"PlayerId", 100002}});
    ASSERT_EQ(ready["Header"]["MsgID"], MSG_ID::FriendPlayFight_Ack);
    const Json& info = ready["Msg"]["RetData"]["BattleInfo"];
    const long long seed = info["RandomSeed"].get<long long>();
    EXPECT_EQ(info["Ticket"], kqserver::startTicket(info, "LT-1"));
    EXPECT_EQ(info["EnemyHeroList"]["FightSideList"][0]["BattleHeroListLen"], 2) << "the friend's defence";
    EXPECT_EQ(info["EnemyRoleId"], 100002);

    struct Case {
        const char* name;
        Json layOut;
        long long seed;
        std::string ticket;
        bool taken;
    };
    const Case cases[] = {
        {"signed with another login ticket", layOut, seed, resultTicket(3, 0, seed, 100002, "LT-2"), false},
        {"another lineup than the duel's", Json::parse("[1002,0,0,0,0,0,0,0,0,0,0,0]"), seed,
         resultTicket(3, 0, seed, 100002, "LT-1"), false},
        {"another seed", layOut, seed + 1, resultTicket(3, 0, seed + 1, 100002, "LT-1"), false},
        {"the duel's own", layOut, seed, resultTicket(3, 0, seed, 100002, "LT-1"), true},
        {"a second time", layOut, seed, resultTicket(3, 0, seed, 100002, "LT-1"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer = ask(MSG_ID::FriendPlayFightResultSyn_Req,
                                {{"FormationId", 1}, {"LayOut", c.layOut}, {"PlayerId", 100002}, {"RandomSeed", c.seed},
                                 {"BattleResult", {{"Result", 3}, {"Energy", 0}, {"Ticket", c.ticket}}}});
        if (c.taken) {
            EXPECT_EQ(answer["Header"]["MsgID"], MSG_ID::FriendPlayFightResultSyn_Ack);
            EXPECT_EQ(answer["Msg"]["RetData"]["Result"], 3);
        } else {
            EXPECT_EQ(answer["Msg"]["RetCode"], EErrorCode_InvalidRequest);
        }
    }
}

TEST_F(ServerDuel, OnlyAFriendIsDuelled) {
    for (long long id : {100003LL, 100004LL, 1LL}) {
        const Json answer = ask(MSG_ID::FriendPlayFight_Req, {{"FormationId", 1}, {"LayOut", layOut}, {"PlayerId", id}});
        EXPECT_EQ(answer["Msg"]["RetCode"], EErrorCode_InvalidRequest) << id;
    }
}

TEST(ServerLegionDuel, AMemberOfThePlayersLegionIsDuelledWithTheTeamOfHisPlayerRecord) {
    kqserver::PlayerState state(kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "leader"));
    state.noteLoginTicket(Json{{"Ticket", "LT-1"}});
    const Json layOut = Json::parse("[1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]");
    const auto duel = [&](long long id) {
        return state.answerHttp(MSG_ID::FriendPlayFight_Req, {{"FormationId", 1}, {"LayOut", layOut}, {"PlayerId", id}}, {});
    };
    const Json ready = duel(100005);
    ASSERT_EQ(ready["Header"]["MsgID"], MSG_ID::FriendPlayFight_Ack) << ready.dump();
    const Json& info = ready["Msg"]["RetData"]["BattleInfo"];
    EXPECT_EQ(info["EnemyHeroList"]["FightSideList"][0]["BattleHeroListLen"], 3) << "his battle cells; the support slot stays out";
    EXPECT_EQ(info["EnemyRoleId"], 100005);
    const long long seed = info["RandomSeed"].get<long long>();
    const Json result = state.answerHttp(MSG_ID::FriendPlayFightResultSyn_Req,
                                         {{"FormationId", 1}, {"LayOut", layOut}, {"PlayerId", 100005}, {"RandomSeed", seed},
                                          {"BattleResult", {{"Result", 3}, {"Energy", 0}, {"Ticket", resultTicket(3, 0, seed, 100005, "LT-1")}}}},
                                         {});
    EXPECT_EQ(result["Header"]["MsgID"], MSG_ID::FriendPlayFightResultSyn_Ack) << result.dump();
    // An applicant is no member yet.
    EXPECT_EQ(duel(100008)["Msg"]["RetCode"], EErrorCode_InvalidRequest);
}

// Every player a window shows can be looked at, duelled where he may be, and set as a city's
// guard: the stand-in answers for a player its records keep no player-information record of
// (a friend met at the mid stage, the player himself, a ranking's hero) rather than refusing.
TEST(ServerPlayerRecords, APlayerTheFixtureNamesHasARecordATeamAndAHeroOfTheRanking) {
    kqserver::PlayerState state(kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), "mid"));
    state.noteLoginTicket(Json{{"Ticket", "LT-1"}});
    const auto ask = [&](int msgId, const Json& msg) { return state.answerHttp(msgId, msg, {}); };
    const long long self = state.fixture()["EnterGame"]["BaseInfo"]["PlayerId"].get<long long>();
    struct Case {
        long long id;
        const char* name;  // "" for an id nobody holds
    };
    for (const Case& c : {Case{100003, "Tôn Quyền"}, Case{100004, "Quan Vũ"}, Case{100006, "Trương Phi"}, Case{self, ""},
                          Case{987654, nullptr}}) {
        SCOPED_TRACE(c.id);
        const Json info = ask(MSG_ID::PlayerArenaInfo_Req, {{"PlayerId", c.id}});
        if (!c.name) {
            EXPECT_EQ(info["Msg"]["RetCode"], EErrorCode_InvalidRequest);
            continue;
        }
        ASSERT_EQ(info["Header"]["MsgID"], MSG_ID::PlayerArenaInfo_Ack) << info.dump();
        const Json& base = info["Msg"]["RetData"]["ArenaBaseInfo"];
        EXPECT_EQ(base["PlayerId"], c.id);
        if (*c.name) EXPECT_EQ(base["RoleName"], c.name);
        EXPECT_FALSE(info["Msg"]["RetData"]["FormationHeroInfo"]["HeroList"].empty());
    }
    // A friend the friends' records keep no lineup of is duelled with his record's team, and
    // guards a city with it.
    const Json layOut = Json::parse("[1001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]");
    const Json duel = ask(MSG_ID::FriendPlayFight_Req, {{"FormationId", 1}, {"LayOut", layOut}, {"PlayerId", 100004}});
    ASSERT_EQ(duel["Header"]["MsgID"], MSG_ID::FriendPlayFight_Ack) << duel.dump();
    EXPECT_GT(duel["Msg"]["RetData"]["BattleInfo"]["EnemyHeroList"]["FightSideList"][0]["BattleHeroListLen"], 0);
    // Asking a friend to be a friend is turned down by the rules, not as a request unread.
    EXPECT_EQ(ask(MSG_ID::FriendsApply_Req, {{"PlayerId", 100004}})["Msg"]["RetCode"], EErrorCode_OperationFailed);
    EXPECT_EQ(ask(MSG_ID::FriendsApply_Req, {{"PlayerId", self}})["Msg"]["RetCode"], EErrorCode_InvalidRequest);
    // A hero of the hero ranking with no record of its own is made from its row.
    const Json hero = ask(MSG_ID::HeroRankData_Req, {{"RoleId", 100002}, {"TemplateId", 1003}});
    ASSERT_EQ(hero["Header"]["MsgID"], MSG_ID::HeroRankData_Ack) << hero.dump();
    EXPECT_EQ(hero["Msg"]["RetData"]["HeroData"]["Level"], 28);
    EXPECT_GT(hero["Msg"]["RetData"]["HeroData"]["PhysicAttack"].get<double>(), 0);
    EXPECT_EQ(ask(MSG_ID::HeroRankData_Req, {{"RoleId", 100002}, {"TemplateId", 1004}})["Msg"]["RetCode"], EErrorCode_InvalidRequest);
}

// A friendly action costs its price in the game's action table and counts towards the day's
// actions, as many as the VIP level allows (10 at VIP 0, 15 at VIP 3).
TEST_F(ServerDuel, AnActionCostsTheTablesPriceAndTheDaysActionsStopAtTheVipLimit) {
    Json& game = const_cast<Json&>(state.fixture())["EnterGame"];
    const auto diamonds = [&] { return game["BaseInfo"]["Wealth"]["MoneyDiamond"].get<long long>(); };
    const auto act = [&](int type) { return ask(MSG_ID::FriendsAction_Req, {{"PlayerId", 100002}, {"ActionType", type}}); };
    const long long before = diamonds();
    const Json gold = act(EFriendsActionType::EAction10);
    ASSERT_EQ(gold["Msg"].value("Ret", 0), 0) << gold.dump();
    EXPECT_EQ(diamonds(), before - 50);
    EXPECT_EQ(gold["Msg"]["RetData"]["FriendsBaseInfo"]["ActionCount"], 1);
    EXPECT_EQ(act(3)["Msg"]["Ret"], EErrorCode_InvalidRequest) << "no such action";
    for (int i = 1; i < 10; ++i) ASSERT_EQ(act(EFriendsActionType::EAction4)["Msg"].value("Ret", 0), 0) << i;
    EXPECT_EQ(act(EFriendsActionType::EAction4)["Msg"]["Ret"], EErrorCode_LevelLimit) << "the eleventh at VIP 0";
    game["BaseInfo"]["VipLevel"] = 3;
    EXPECT_EQ(act(EFriendsActionType::EAction4)["Msg"].value("Ret", 0), 0);
}

TEST(ServerPayment, AQueuedPaymentNoticeRidesTheNextAnswerAndTheConfirmationCreditsThePayment) {
    kqserver::PlayerState state(kqserver::loadFixture(kqserver::defaultFixturePath()));
    Json& vip = const_cast<Json&>(state.fixture())["Vip"];
    vip["PendingPayments"] = Json::parse(R"([{"Diamond": 3280, "Price": 328}])");
    const Json notice = state.answerHttp(MSG_ID::GetNotice_Req, Json(), {20});
    // The stand-in's poll also tells of its new mail; the queued payment notice rides along.
    const Json& list = notice["Header"]["NoticeEventList"];
    EXPECT_NE(std::find(list.begin(), list.end(), Json(20)), list.end()) << list.dump();
    const Json paid = state.answerHttp(MSG_ID::PaySuccess_Req, Json::object(), {});
    const Json& data = paid["Msg"]["RetData"];
    EXPECT_EQ(data["BaseInfo"]["Wealth"]["MoneyDiamond"], 500 + 3280);
    // The VIP table's growth: 300 for VIP 3, 500 for VIP 4.
    EXPECT_EQ(data["VipInfo"]["VipBaseInfo"]["VipLevel"], 3);
    EXPECT_EQ(data["BaseInfo"]["VipLevel"], 3);
    EXPECT_EQ(data["VipInfo"]["VipBaseInfo"]["CurVipTotalValue"], 328);
    EXPECT_EQ(data["VipInfo"]["VipBaseInfo"]["NextVipTotalValue"], 500);
    EXPECT_TRUE(state.fixture()["Vip"]["PendingPayments"].empty()) << "credited once";
}

}  // namespace

namespace {

// A recharge on the desktop, as the stand-in's store and channel would pay it: the goods of the
// VIP shop table, its first-purchase bonus once, its common bonus after, the notice with the
// order's answer, and the VIP level of the growth paid at the confirmation.
TEST_F(ServerDuel, ADesktopOrderPaysTheGoodsWithItsBonusOnceAndItsConfirmationRaisesTheVipLevel) {
    Json& game = const_cast<Json&>(state.fixture())["EnterGame"];
    const auto order = [&](int goodsId) {
        const std::string sign = kqserver::md5HexUpper(std::to_string(goodsId) + "2" + "LT-1");
        return ask(MSG_ID::CreateOrder_Req, {{"GoodsId", goodsId}, {"GoodsType", 2}, {"Sign", sign}, {"ExtraStr", ""}});
    };
    const Json first = order(328);
    ASSERT_EQ(first["Msg"].value("Ret", 0), 0) << first.dump();
    EXPECT_EQ(first["Msg"]["RetData"]["Price"], 328) << "the table's price";
    const Json& notices = first["Header"]["NoticeEventList"];
    EXPECT_NE(std::find(notices.begin(), notices.end(), Json(20)), notices.end()) << notices.dump();
    ASSERT_EQ(order(328)["Msg"].value("Ret", 0), 0);
    const Json& pending = state.fixture()["Vip"]["PendingPayments"];
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0]["Diamond"], 3280 + 3280) << "the first purchase doubles";
    EXPECT_EQ(pending[1]["Diamond"], 3280 + 588);

    const Json paid = ask(MSG_ID::PaySuccess_Req, Json::object());
    const Json& data = paid["Msg"]["RetData"];
    EXPECT_EQ(data["BaseInfo"]["Wealth"]["MoneyDiamond"], 500 + 6560 + 3868);
    EXPECT_EQ(data["VipInfo"]["VipBaseInfo"]["VipLevel"], 4) << "656 of growth: 500 for VIP 4, 1000 for VIP 5";
    EXPECT_EQ(data["VipInfo"]["VipBaseInfo"]["NextVipTotalValue"], 1000);
    EXPECT_EQ(game["BaseInfo"]["VipLevel"], 4);
    EXPECT_EQ(data["VipInfo"]["VipGiftListInfo"]["VipGiftList"][3]["State"], 1) << "level 4's gift on sale";
    EXPECT_EQ(data["VipInfo"]["VipGiftListInfo"]["VipGiftList"][4]["State"], 0);
}

// A VIP gift costs the table's sale price, once.
TEST_F(ServerDuel, AVipGiftCostsItsSalePriceAndIsBoughtOnce) {
    Json& fixture = const_cast<Json&>(state.fixture());
    // A VIP 3 role: the role's own level, which the VIP record follows.
    fixture["EnterGame"]["BaseInfo"]["VipLevel"] = 3;
    const long long before = fixture["EnterGame"]["BaseInfo"]["Wealth"]["MoneyDiamond"].get<long long>();
    EXPECT_EQ(ask(MSG_ID::VipGift_Req, {{"VipLevel", 4}})["Msg"]["Ret"], EErrorCode_LevelLimit);
    const Json bought = ask(MSG_ID::VipGift_Req, {{"VipLevel", 3}});
    ASSERT_EQ(bought["Msg"].value("Ret", 0), 0) << bought.dump();
    EXPECT_EQ(bought["Msg"]["RetData"]["Wealth"]["MoneyDiamond"], before - 80);
    EXPECT_EQ(bought["Msg"]["RetData"]["VipGiftListInfo"]["VipGiftList"][2]["State"], 2);
    EXPECT_EQ(ask(MSG_ID::VipGift_Req, {{"VipLevel", 3}})["Msg"]["Ret"], EErrorCode_AwardNotDue);
}

}  // namespace
