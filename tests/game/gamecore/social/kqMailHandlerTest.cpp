// The mail handler: numbering and removal, the order by type, when the box is asked for
// again, and the mail red dot by level.
#include "game/gamecore/social/kqMailHandler.hpp"

#include <gtest/gtest.h>

#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "tests/game/gamecore/SocialTestSupport.hpp"

namespace {

using socialtest::Json;

// The ids mix text and numbers, the times are out of order (100, 300, 200), and 501 and 502 hold
// awards while 503 holds none. The tests below rely on each of these differences.
Json threeMails() {
    return Json::parse(R"([
        {"MailID": "501", "MailType": 2, "SendTime": 100, "ExtraAwardListLen": 1},
        {"MailID": "502", "MailType": 2, "SendTime": 300, "ExtraAwardListLen": 2},
        {"MailID": 503, "MailType": 1, "SendTime": 200, "ExtraAwardListLen": 0}])");
}

class MailHandlerTest : public socialtest::SocialTest {
protected:
    MailHandlerTest() {
        watch({kqGameEvent::Event_Mail_DeleteSystem, kqGameEvent::Event_Mail_DeleteAward});
        // The red dot needs level four, so the default level lies above that.
        level(10);
    }
    kqMailHandler& mail() { return *g_Self->kMailHandler; }
    void level(int l) { data()["BaseInfo"]["Level"] = l; }
    std::vector<std::string> idsByType(int type) {
        std::vector<std::string> ids;
        // dump() keeps the quotes of a text id, so "501" as text and 501 as a number stay
        // distinguishable in the expected lists.
        for (const Json* m : mail().getMailListByType(type)) ids.push_back((*m)["MailID"].dump());
        return ids;
    }
    // Asks the notify handler and not the mail handler, so the tests also cover the passing on of
    // the state to the red dot.
    bool redDot() { return g_Self->kNotifyHandler->getEvent(ENoticeEvent::MailNew); }
};

TEST_F(MailHandlerTest, ATakenMailLeavesItsNumberEmptyAndTheRestComeNewestFirst) {
    mail().addMailList(threeMails());
    // Numbers are given from 1 in the order of the answer, so 502 gets number 2, which is also
    // stored in the mail as MailIndex.
    EXPECT_EQ(mail().mailIndex(), 3);
    EXPECT_EQ(mail().mailList().at(2).at("MailIndex"), 2);
    mail().setMailAwardGeted(Json(502));  // sent as a number, held as text
    EXPECT_EQ(mail().mailList().count(2), 0u);
    // The mails keep their numbers 1 and 3. Closing the gap would make a number already handed out
    // point to a different mail.
    EXPECT_EQ(mail().mailList().count(1) + mail().mailList().count(3), 2u);
    EXPECT_EQ(sent(kqGameEvent::Event_Mail_DeleteAward), 1);
    // Type -1 stands for all types. 503 was sent at 200 and 501 at 100, so the newer one comes
    // first, although the answer listed them the other way round.
    EXPECT_EQ(idsByType(-1), (std::vector<std::string>{"503", "\"501\""}));
    EXPECT_EQ(idsByType(2), std::vector<std::string>{"\"501\""});
    EXPECT_TRUE(idsByType(7).empty());
}

TEST_F(MailHandlerTest, DeletingSendsTheEventOfItsTypeAndUnknownIdsChangeNothing) {
    Json mails = threeMails();
    // A fourth mail of type 3, with neither a send time nor an award count, shows that deleting
    // does not depend on those fields.
    mails.push_back({{"MailID", "504"}, {"MailType", 3}});
    mail().addMailList(mails);
    struct Case {
        Json id;
        int system, award;
        size_t left;
    };
    // The event counts run on from row to row. 503 is of type 1 and sends the system event, 501 of
    // type 2 the award event, and 504 of type 3 neither, though it is removed too. "503" and 504
    // are passed in the other JSON type than the one held.
    const Case cases[] = {{Json("999"), 0, 0, 4}, {Json("503"), 1, 0, 3}, {Json("501"), 1, 1, 2}, {Json(504), 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.dump());
        mail().deleteEmail(c.id);
        EXPECT_EQ(sent(kqGameEvent::Event_Mail_DeleteSystem), c.system);
        EXPECT_EQ(sent(kqGameEvent::Event_Mail_DeleteAward), c.award);
        EXPECT_EQ(mail().mailList().size(), c.left);
    }
    // An unknown id must neither fail nor add an entry. 502 is the one mail left by the rows
    // above, still under number 2.
    mail().setMailReaded(Json("999"));
    mail().setMailReaded(Json("502"));
    EXPECT_EQ(mail().mailList().at(2).at("ReadFlag"), 1);
}

TEST_F(MailHandlerTest, TheRedDotLightsFromLevelFourWhileSomeMailHoldsAwards) {
    struct Case {
        int level;
        bool dot;
    };
    for (const Case& c : {Case{3, false}, Case{4, true}, Case{30, true}}) {
        SCOPED_TRACE(c.level);
        level(c.level);
        // The same mails are added in each round without piling up: after the loop, taking 501
        // once and 502 once is enough to put the dot out.
        mail().addMailList(threeMails());
        EXPECT_EQ(mail().hasNewOrUnreadMail(), c.dot);
        EXPECT_EQ(redDot(), c.dot);
    }
    // Taking the awards of both award mails leaves only the system mail: the dot goes out.
    mail().setMailAwardGeted(Json("501"));
    // 502 still holds awards, so taking one of the two must not put the dot out yet.
    EXPECT_TRUE(redDot());
    mail().setMailAwardGeted(Json("502"));
    EXPECT_FALSE(redDot());
    mail().setMailAwardGeted(Json("999"));
    EXPECT_FALSE(redDot());
}

TEST_F(MailHandlerTest, TheBoxIsAskedForOnTheFirstOpeningAndAfterANewMailNotice) {
    EXPECT_TRUE(mail().isFirstOpen());
    mail().openMailBox();
    EXPECT_FALSE(mail().isFirstOpen());
    // The box is no longer in its first opening, so from here on it is the notice alone that calls
    // for a new list, and the next opening uses it up.
    mail().newMailNotity();
    EXPECT_TRUE(mail().hasNewMailNotify());
    mail().openMailBox();
    EXPECT_FALSE(mail().hasNewMailNotify());
    EXPECT_EQ(ui.opened, (std::vector<std::string>{"Mail", "Mail"})) << "opened at once each time";
    mail().init();
    EXPECT_TRUE(mail().isFirstOpen());
    EXPECT_TRUE(mail().mailList().empty());
}

}  // namespace
