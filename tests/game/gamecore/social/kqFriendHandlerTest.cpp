// The friend handler: when the friends record is asked for again, accepting and refusing
// applications, actions on friends and former friends, online states, and the look-ups in
// the friend configuration.
#include "game/gamecore/social/kqFriendHandler.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"

#include <gtest/gtest.h>

#include "engine/Director.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "tests/game/gamecore/SocialTestSupport.hpp"

namespace {

using socialtest::Json;

// A double, so that products with it are doubles like the clock times the handler takes.
constexpr double kSecondsADay = 86400;
// A server-clock moment of day 20000 at a time of day.
double atHour(int hours, int minutes = 0, int seconds = 0) {
    // Day 20000 begins at 1728000000, so atHour(5, 0, 5) is 1728000000 + 18000 + 5 = 1728018005.
    return 20000 * kSecondsADay + hours * 3600 + minutes * 60 + seconds;
}

// Player 7 is a friend and player 8 only an applicant. The tests lean on that split, and on 99 and
// 9 being in neither list.
Json friendsRecord(double lastUpdateTm) {
    Json r = Json::parse(R"({
        "FriendsBaseInfo": {"ActionCount": 1},
        "FriendsListInfo": {"FriendsList": [
            {"PlayerInfo": {"PlayerId": 7, "RoleName": "Quan Vũ", "Online": 0}, "FriendsData": {"Level": 2, "CurFriendly": 150}}]},
        "FriendsApplyListInfo": {"FriendsApplyList": [{"PlayerInfo": {"PlayerId": 8, "RoleName": "Trương Phi"}}]}
    })");
    // Set after parsing, because the raw text above cannot take in the argument.
    r["FriendsBaseInfo"]["LastUpdateTm"] = lastUpdateTm;
    return r;
}

// Fixture for the friend tests: it puts a small friend configuration in place, records five kinds
// of events in the order they are sent, and offers helpers that move the server clock together
// with the record's age.
class FriendHandlerTest : public socialtest::SocialTest {
protected:
    FriendHandlerTest() {
        // Only levels 1 and 2 and actions 1 and 2 exist, so level 6 and action 5 serve as the
        // unknown ones. Action 1 costs 0 diamonds, which must stay distinct from an action that is
        // not configured.
        config->put(kqCommonCfg{std::make_shared<const Json>(Json::parse(R"({"friendsConfig": {
            "friendsLevel": [{"level": 1, "friendly": 100}, {"level": 2, "friendly": 300}],
            "friendsAction": [{"actionType": 1, "action_des": "Chúc rượu", "needDiamond": 0},
                              {"actionType": 2, "action_des": "Tặng quà", "needDiamond": 10}]}})"))});
        // Events outside this list are not recorded, so an empty events means that none of these
        // five was sent.
        watch({kqGameEvent::Event_Friend_Apply, kqGameEvent::Event_Friend_ActionAck, kqGameEvent::Event_Update_Wealth,
               kqGameEvent::Event_Friend_StateRefresh, kqGameEvent::Event_Friend_Del});
    }
    kqFriendHandler& friends() { return *g_Self->kFriendHandler; }
    void setClock(double serverTime) { g_Self->kSeasonHandler->setServerTime(serverTime); }
    // Fetched at a server-clock moment (its LastUpdateTm is the plain epoch time).
    void fetchedAt(double serverTime) {
        setClock(serverTime);
        // The record carries the epoch time and the clock the server time, TIME_DELT apart. The
        // handler has to bring both to one base before comparing, or each boundary in the table
        // below would shift by that amount.
        friends().updateFriendsInfo(friendsRecord(serverTime - TIME_DELT));
        // Forgets whatever the arriving record opened, so that later checks see only the windows
        // of their own call.
        ui.opened.clear();
    }
    // Whether the opening shows the window (it asks the server instead otherwise).
    bool opensAt(double serverTime) {
        setClock(serverTime);
        // Cleared first, so the result speaks of this opening alone and not of an earlier one.
        ui.opened.clear();
        friends().openFriend();
        return !ui.opened.empty();
    }
};

TEST_F(FriendHandlerTest, ARecordIsStaleOnceADailyResetLiesBetweenItAndNow) {
    struct Case {
        const char* name;
        double fetched, opened;
        bool fresh;
    };
    // The daily boundary lies at 05:00:05 and belongs to the new day. From 10:00 it is 14 hours to
    // midnight (50400 s) plus 18005 s, which makes 68405: an opening after 68404 s still finds the
    // record fresh, one second later it is stale. Likewise a record dated 05:00:05 is stale at
    // that very second, while one dated 05:00:06 is fresh.
    const Case cases[] = {
        {"04:30, a minute later", atHour(4, 30), atHour(4, 31), false},
        {"05:00:05, at once", atHour(5, 0, 5), atHour(5, 0, 5), false},
        {"05:00:06, at once", atHour(5, 0, 6), atHour(5, 0, 6), true},
        {"10:00, 90000 s later (11:00 the next day)", atHour(10), atHour(10) + 90000, false},
        {"00:00:00, at once", atHour(0), atHour(0), false},
        // A daily reset between the record and now makes its day's interaction count yesterday's.
        {"12:00:00, at 14:00", atHour(12), atHour(14), true},
        {"10:00, at 05:00:04 the next day", atHour(10), atHour(10) + 68404, true},
        {"10:00, at 05:00:05 the next day", atHour(10), atHour(10) + 68405, false},
        {"04:59:59, at 06:00", atHour(4, 59, 59), atHour(6), false},
        {"23:00, at 06:00 the next day", atHour(23), atHour(23) + 7 * 3600, false},
        {"23:00, at 04:00 the next day", atHour(23), atHour(23) + 5 * 3600, true},
        {"25 hours old", atHour(12), atHour(12) + 25 * 3600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fetchedAt(c.fetched);
        // fetchedAt() leaves the clock at the moment of fetching. It has to move on before
        // timeIsOlder() is asked, since that call takes no time of its own.
        setClock(c.opened);
        EXPECT_EQ(friends().timeIsOlder(), !c.fresh);
        // The window opens straight away exactly for the rows marked fresh; with a stale record
        // openFriend() leaves the list of opened windows empty.
        EXPECT_EQ(opensAt(c.opened), c.fresh);
    }
}

TEST_F(FriendHandlerTest, ANoticeOrEnteringTheGameMakesTheNextOpeningAsk) {
    fetchedAt(atHour(10));
    // The control for what follows: at 11:00 a record from 10:00 opens the window, so the refusals
    // below come from the notices and not from the record's age.
    EXPECT_TRUE(opensAt(atHour(11)));
    using Notice = kqFriendHandler::Notice;
    // Each kind goes through the same round: its flag is raised, the opening asks despite the
    // fresh record, and a new record takes the flag down again. That last step also readies the
    // next round, because hasNewNotify() answers for all three kinds.
    for (Notice notice : {Notice::Apply, Notice::Action, Notice::Friends}) {
        friends().raiseNotice(notice);
        EXPECT_TRUE(friends().hasNotice(notice));
        EXPECT_TRUE(friends().hasNewNotify());
        EXPECT_FALSE(opensAt(atHour(11)));
        fetchedAt(atHour(10));
        EXPECT_FALSE(friends().hasNewNotify()) << "what the flag announced came with the record";
    }
    friends().onAfterEnterGame();
    // Entering the game drops the held record altogether, so the next opening has nothing to show
    // even though no notice was raised.
    EXPECT_TRUE(friends().friendsInfo().is_null());
    EXPECT_FALSE(opensAt(atHour(11)));
    // A friends answer without data changes nothing and opens nothing.
    friends().updateFriendsInfo(nullptr);
    EXPECT_TRUE(friends().friendsInfo().is_null());
    EXPECT_TRUE(ui.opened.empty());
}

TEST_F(FriendHandlerTest, AcceptingAddsTheFriendAndOnlyAListedApplicationRaisesItsEvent) {
    fetchedAt(atHour(10));
    struct Case {
        long long id;
        int applyEvents;
    };
    // The same player is accepted twice. The first round finds application 8 and removes it,
    // raising one event; the second finds none and raises none, though the bubble and the
    // friendship are the same in both.
    for (const Case& c : {Case{8, 1}, Case{8, 0}}) {
        SCOPED_TRACE(c.id);
        // sent() counts what has gathered since the last clear, so without this the second round
        // would still see the first round's event.
        events.clear();
        ui.bubbles.clear();
        friends().friendApply_agree(
            Json{{"FriendsInfo", Json{{"PlayerInfo", Json{{"PlayerId", c.id}, {"RoleName", "Trương Phi"}}}}}});
        // The bubble joins two texts of the string table around the name, which is taken from the
        // answer, so it appears even when no application was listed.
        EXPECT_EQ(ui.bubbles, std::vector<std::string>{getStringTable(400101) + "Trương Phi" + getStringTable(400102)});
        EXPECT_TRUE(friends().isFriend(Json(c.id)));
        EXPECT_EQ(sent(kqGameEvent::Event_Friend_Apply), c.applyEvents);
    }
    // Accepting the last application leaves an empty list in the record, not a missing one, so
    // applications() still gives something to dereference.
    EXPECT_TRUE(friends().applications()->empty());
    events.clear();
    // Application 8 has just been accepted and 99 was never a friend, so both calls search in
    // vain.
    friends().friendApply_refuse(Json(8));
    friends().delFriend(Json(99));
    EXPECT_TRUE(events.empty()) << "nothing found, nothing sent";
    // The record holds the number 7 and the call passes the text "7". The ids are matched by what
    // they say and not by their JSON type.
    friends().delFriend(Json("7"));
    EXPECT_EQ(sent(kqGameEvent::Event_Friend_Del), 1) << "an id as text finds the same player";
    EXPECT_FALSE(friends().isFriend(Json(7)));
}

TEST_F(FriendHandlerTest, AnActionOnAFormerFriendChangesOnlyTheBaseInfo) {
    fetchedAt(atHour(10));
    // The balance is seeded with 500 so that an answer bringing 490 shows plainly whether its
    // wealth was taken over.
    data()["BaseInfo"]["Wealth"] = {{"MoneyDiamond", 500}};
    const Json wealth = {{"MoneyDiamond", 490}};
    // Player 99 is not in the friends list. The action count goes from 1 to 2, but the wealth in
    // the same answer is not applied: the balance stays at 500 and no watched event is sent.
    friends().action_ack({{"FriendsBaseInfo", {{"ActionCount", 2}}},
                          {"FriendsInfo", {{"PlayerInfo", {{"PlayerId", 99}}}, {"FriendsData", {{"CurFriendly", 1}}}}},
                          {"Wealth", wealth}});
    EXPECT_EQ(friends().friendsInfo().at("FriendsBaseInfo").at("ActionCount"), 2);
    EXPECT_EQ(data()["BaseInfo"]["Wealth"]["MoneyDiamond"], 500);
    EXPECT_TRUE(events.empty());

    // Friend 7 is in the list, so now the friendship data goes from 150 to 160 and the balance
    // from 500 to 490.
    friends().action_ack({{"FriendsBaseInfo", {{"ActionCount", 3}}},
                          {"FriendsInfo", {{"PlayerInfo", {{"PlayerId", 7}, {"Online", 1}}}, {"FriendsData", {{"Level", 2}, {"CurFriendly", 160}}}}},
                          {"Wealth", wealth}});
    EXPECT_EQ(friends().getIntimacyInfoByPlayerid(Json(7))->at("CurFriendly"), 160);
    EXPECT_EQ(data()["BaseInfo"]["Wealth"]["MoneyDiamond"], 490);
    // The whole list is compared, which also fixes the order: the wealth event goes out before the
    // action's own event.
    EXPECT_EQ(events, (std::vector<std::string>{kqGameEvent::Event_Update_Wealth, kqGameEvent::Event_Friend_ActionAck}));
}

TEST_F(FriendHandlerTest, LookUpsAnswerNoneForStrangersAndUnknownConfiguration) {
    EXPECT_EQ(friends().getFriendOnlineState(Json(7)), 0) << "no record held";
    fetchedAt(atHour(10));
    // The state list also names player 9, who is no friend. That entry is passed over and does not
    // add anyone, so 9 still reads as 0 afterwards.
    friends().friendsState_refresh(Json::parse(R"({"OnlineStateList": [{"PlayerId": 7, "Online": 1}, {"PlayerId": 9, "Online": 1}]})"));
    EXPECT_EQ(sent(kqGameEvent::Event_Friend_StateRefresh), 1);
    EXPECT_EQ(friends().getFriendOnlineState(Json(7)), 1);
    EXPECT_EQ(friends().getFriendOnlineState(Json(9)), 0);
    EXPECT_EQ(friends().getPlayerInfoByPlayerid(Json(7))->at("RoleName"), "Quan Vũ");
    // Player 8 is in the record, but only among the applications, which this look-up does not
    // search.
    EXPECT_EQ(friends().getPlayerInfoByPlayerid(Json(8)), nullptr) << "an applicant is no friend";
    EXPECT_EQ(friends().getIntimacyInfoByPlayerid(Json(9)), nullptr);

    EXPECT_EQ(friends().getMaxIntimacyByLv(2), 300);
    // A missing level gives no value at all, so a caller has to check before using the limit.
    EXPECT_EQ(friends().getMaxIntimacyByLv(6), std::nullopt);
    EXPECT_EQ(friends().getActionDesbyActionType(2), "Tặng quà");
    EXPECT_EQ(friends().getActionDesbyActionType(5), "");
    // Zero is a real price, a free action, while nullopt on the next line means the action is not
    // configured. Reading the two alike would make unknown actions free.
    EXPECT_EQ(friends().getDiamondByAction(1), 0);
    EXPECT_EQ(friends().getDiamondByAction(5), std::nullopt);
    // Puts an empty configuration in place of the filled one; the look-ups then answer none or
    // empty text, as they do for unknown entries.
    config->put<kqCommonCfg>();
    EXPECT_EQ(friends().getMaxIntimacyByLv(2), std::nullopt);
    EXPECT_EQ(friends().getActionDesbyActionType(2), "");

    // A missing intimacy picture leaves the sprite as it was.
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create();
    // The pointer itself is kept, since the check is that the sprite still has the very same frame
    // and not merely a similar one.
    engine::SpriteFrame* before = sprite->getSpriteFrame();
    kqFriendHandler::setIntimacyTexture(sprite.get(), 42);
    EXPECT_EQ(sprite->getSpriteFrame(), before);
    // The shipped sheet has a picture per friendship level.
    kqFriendHandler::setIntimacyTexture(sprite.get(), 3);
    // Needed before the comparison: if the picture were missing, both sides could be null and the
    // check would pass without showing anything.
    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(),
              engine::Director::getInstance()->getSpriteFrameCache()->getSpriteFrameByName("friends3.png"));
}

}  // namespace

namespace {

// The search, recommended and duel answers become the players and result the add-friend and
// duel windows read; fields missing read none, the next answer replaces the last, a new player
// object holds none.
TEST_F(FriendHandlerTest, TheLastSearchRecommendationAndDuelAnswersAreHeldTyped) {
    // Each field has a value other than its default, so a field that is not read shows up as a
    // failure.
    const Json full = {{"PlayerId", 100004}, {"RoleName", "Tào Tháo"}, {"Level", 31}, {"VipLevel", 2},
                       {"HeadIconId", 7},    {"FightValue", 12345.5},  {"Online", 1}};
    struct Case {
        const char* name;
        Json answer;
        size_t found, recommended;
    };
    // The order matters. The first row fills both lists and nothing is reset between rows, so the
    // zeros in the later rows also show that an answer without lists replaces what was held.
    const Case cases[] = {
        {"both lists",
         {{"SearchFriendsList", Json::array({full})}, {"PlayerInfoList", Json::array({full, Json{{"PlayerId", 100005}}})}},
         1,
         2},
        {"no lists", Json::object(), 0, 0},
        {"no answer", Json(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same answer is given to both calls, and each takes just its own list:
        // SearchFriendsList has one player here and PlayerInfoList two.
        friends().holdSearchAnswer(c.answer);
        friends().holdRecommendedAnswer(c.answer);
        EXPECT_EQ(friends().searchFound().size(), c.found);
        // An answer is held even when it found no one, which the add-friend panel bubbles.
        ASSERT_NE(friends().searchList(), nullptr);
        ASSERT_NE(friends().recommendedList(), nullptr);
        ASSERT_EQ(friends().recommended().size(), c.recommended);
        // With no candidates there is no first one to read, and indexing into the empty list would
        // be undefined.
        if (c.recommended == 0) continue;
        const kqFriendHandler::Candidate p = friends().recommended()[0];
        EXPECT_EQ(p.playerId, 100004);
        EXPECT_EQ(p.roleName, "Tào Tháo");
        EXPECT_EQ(p.level, 31);
        EXPECT_EQ(p.vipLevel, 2);
        EXPECT_EQ(p.headIconId, 7);
        EXPECT_DOUBLE_EQ(p.fightValue, 12345.5);
        EXPECT_EQ(p.online, 1);
    }
    // This player has an id and nothing else, so the name reads as empty text and the level as 0.
    // Neither is left over from Tào Tháo, who stood first in the list before.
    friends().holdRecommendedAnswer({{"PlayerInfoList", Json::array({Json{{"PlayerId", 9}}})}});
    EXPECT_EQ(friends().recommended()[0].roleName, "");
    EXPECT_EQ(friends().recommended()[0].level, 0);

    friends().holdDuelResult({{"Result", 3}, {"EnemyRoleId", 100002}});
    EXPECT_EQ(friends().lastDuelResult().result, 3);
    EXPECT_EQ(friends().lastDuelResult().enemyRoleId, 100002);
    // With this, all three kinds of answers are held when init() runs, so the nulls and zeros
    // below come from init().
    friends().holdSearchAnswer({{"SearchFriendsList", Json::array({full})}});
    friends().init();
    EXPECT_EQ(friends().searchList(), nullptr);
    EXPECT_EQ(friends().recommendedList(), nullptr);
    EXPECT_EQ(friends().lastDuelResult().result, 0);
    EXPECT_EQ(friends().lastDuelResult().enemyRoleId, 0);
}

}  // namespace
