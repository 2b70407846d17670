// The mail box and a mail over the shipped layouts and texts: the empty-box text that waits
// for the first answer, the count against 100, newest first, the row's icon, take-all with
// nothing to take, a mail's pages and reward cells, and a take that closes the mail and
// brings the box back without it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqMailHandler.hpp"
#include "game/gamelogic/mail/kqMailContentWnd.hpp"
#include "game/gamelogic/mail/kqMailWnd.hpp"
#include "game/gamelogic/mail/kqMailWnds.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Noon UTC of 2026-01-03: the same day on every device from UTC-11 to UTC+11.
constexpr double kNoon = 1767441600;

// Builds a mail record as the server sends it. The type follows from the attachments: none makes
// it a system mail, one or more an award mail, and the length field is kept in step with the list.
Json mail(const std::string& id, double sendTime, Json awards = Json::array(), const std::string& body = "Nội dung") {
    return Json{{"MailID", id},
                {"MailType", awards.empty() ? EMailType::EMailType_System : EMailType::EMailType_Award},
                {"Title", "Thư " + id},
                {"MsgInfo", body},
                {"SenderName", "Hệ thống"},
                {"SendTime", sendTime},
                {"ExtraAwardListLen", awards.size()},
                {"ExtraAwardList", awards}};
}

Json gold(int count) { return Json{{"AwardType", 1}, {"AwardId", -1}, {"AwardCount", count}}; }

// Tests open the box, which sends the list request, then feed the answer with listAnswer, which
// fills the box already open. The recording bubble keeps the short messages so that tests can read
// them.
class MailWndTest : public roletest::RoleTest {
protected:
    MailWndTest() {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 20;
    }
    // The bubble is a global, so it is released here rather than carried over into the next test.
    ~MailWndTest() override { kqBubble::releaseBubble(g_Bubble); }
    kqMailHandler& mails() { return *g_Self->kMailHandler; }
    // The check is an EXPECT because gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns one. Tests keep the reference over later answers, as the box
    // refills the same window.
    kqMailWnd& openBox() {
        mails().openMailBox();
        auto* wnd = scene->getWnd<kqMailWnd>(kqWnd::Mail);
        EXPECT_NE(wnd, nullptr);
        return *wnd;
    }
    void listAnswer(const Json& list) { answer(MSG_ID::MailList_Ack, Json{{"RetData", {{"MailList", list}}}}); }
    // May be null as long as no mail has been opened, so tests check it before use.
    kqMailContentWnd* content() { return scene->getWnd<kqMailContentWnd>(kqWnd::MailContent); }
    // A missing label turns into a readable mismatch instead of a crash; picture does the same for
    // a sprite without a texture.
    static std::string text(const engine::Label* l) { return l ? l->getString() : "<none>"; }
    static std::string picture(const engine::Sprite* s) {
        return s && s->getTexture() ? s->getTexture()->getKey() : "<none>";
    }
    gametest::RecordingBubble* bubble = nullptr;
};

// Before the first answer an empty box cannot be told from one not yet loaded, so the text shows
// only once an empty list has really come.
TEST_F(MailWndTest, TheEmptyBoxTextWaitsForTheFirstAnswerAndTheCountIsShownAsItIs) {
    kqMailWnd& box = openBox();
    EXPECT_EQ(sentIds().back(), MSG_ID::MailList_Req);
    EXPECT_TRUE(box.isShow());
    ASSERT_TRUE(box.spriteNoMail() && box.lbMailCount());
    EXPECT_FALSE(box.spriteNoMail()->isVisible()) << "the answer may not have come yet";
    listAnswer(Json::array());
    EXPECT_TRUE(box.spriteNoMail()->isVisible());
    EXPECT_EQ(text(box.lbMailCount()), "0/100");

    Json many = Json::array();
    // The send times rise with the id, so the newest mail, 100, stands last in the answer. Finding
    // it in row 0 proves that the box sorts by time and does not keep the order received.
    for (int i = 0; i < 101; ++i) many.push_back(mail(std::to_string(i), kNoon + i));
    listAnswer(many);
    EXPECT_EQ(text(box.lbMailCount()), "101/100") << "nothing is refused at 100";
    EXPECT_FALSE(box.spriteNoMail()->isVisible());
    ASSERT_EQ(box.items().size(), 101u);
    EXPECT_EQ(box.items()[0]->mailInfo()["MailID"], "100") << "newest first";
}

// Mail 2 is a minute younger, so it takes row 0 although it comes second in the answer.
TEST_F(MailWndTest, ARowShowsItsSenderTitleDateAndTheFirstAttachmentsIconOrTheTextMailPicture) {
    kqMailWnd& box = openBox();
    listAnswer(Json::array({mail("1", kNoon), mail("2", kNoon + 60, Json::array({gold(500)}))}));
    ASSERT_EQ(box.items().size(), 2u);
    const kqMail_List_Item& award = *box.items()[0];
    EXPECT_EQ(text(award.lbSender()), getStringTable(400594) + "Hệ thống");
    EXPECT_EQ(text(award.lbTitle()), getStringTable(400595) + "Thư 2");
    EXPECT_EQ(text(award.lbDate()), getStringTable(400596) + "2026-01-03");
    EXPECT_NE(picture(award.icon()), picture(box.items()[1]->icon()));
    // The texture's key is searched for a part of the name only, so the check does not depend on
    // the full path.
    EXPECT_NE(picture(award.icon()).find("gold"), std::string::npos) << picture(award.icon());
    EXPECT_EQ(picture(box.items()[1]->icon()), kqMail_List_Item::kTextMailIcon);
    EXPECT_EQ(box.haveAwardMail(), 1);
}

TEST_F(MailWndTest, TakeAllWithNothingToTakeBubblesAndTheAnswersListIsWhatShows) {
    kqMailWnd& box = openBox();
    listAnswer(Json::array({mail("1", kNoon)}));
    // Counted before the tap, so that an equal count afterwards shows that no request went out.
    const size_t sent = sentIds().size();
    h.tapNode(box.btnGetAll());
    EXPECT_EQ(sentIds().size(), sent);
    ASSERT_EQ(bubble->infos.size(), 1u);
    EXPECT_EQ(bubble->infos[0], getStringTable(500201));

    listAnswer(Json::array({mail("1", kNoon), mail("2", kNoon, Json::array({gold(5)})),
                            mail("3", kNoon + 5, Json::array({gold(7)}))}));
    h.tapNode(box.btnGetAll());
    ASSERT_EQ(sentIds().back(), MSG_ID::ObtainAllMailAward_Req);
    // Mail 9 was never listed before. Its row shows that the box takes over the answered list as
    // it is and does not just strike out the mails it asked for.
    answer(MSG_ID::ObtainAllMailAward_Ack,
           Json{{"RetData", {{"MailList", Json::array({mail("1", kNoon), mail("9", kNoon + 9)})}}}});
    // The count is taken from mailCount and not from items().size(), which may still include a
    // spare row.
    ASSERT_EQ(box.mailCount(), 2) << "the row made for a third mail is kept for later, off the list";
    EXPECT_EQ(box.items()[0]->mailInfo()["MailID"], "9");
    EXPECT_EQ(box.items()[1]->mailInfo()["MailID"], "1");
    EXPECT_EQ(box.haveAwardMail(), 0);
}

// Follows one mail from its row to the taking: the box hides, the award page shows with the take
// button in place of OK, and the answer closes the mail and brings the box back one mail shorter.
TEST_F(MailWndTest, AMailOfFiveAttachmentsShowsThreeCellsAndTakingItClosesItAndTheBoxShowsWithoutIt) {
    kqMailWnd& box = openBox();
    Json five = Json::array();
    for (int i = 1; i <= 5; ++i) five.push_back(gold(i * 100));
    listAnswer(Json::array({mail("1", kNoon), mail("5", kNoon + 1, five)}));
    h.tapNode(box.items()[0]->btnDetail());
    kqMailContentWnd* wnd = content();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->isShow());
    EXPECT_FALSE(box.isVisible()) << "the box hides behind the mail";
    ASSERT_TRUE(wnd->layerAward() && wnd->layerSystem());
    EXPECT_TRUE(wnd->layerAward()->layerContent()->isVisible());
    EXPECT_FALSE(wnd->layerSystem()->layerContent()->isVisible());
    EXPECT_TRUE(wnd->btnGet()->isVisible());
    EXPECT_FALSE(wnd->btnOk()->isVisible());
    ASSERT_EQ(wnd->layerAward()->mailItems().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(wnd->layerAward()->mailItems()[i]->isVisible());
        // The cells follow the order of the attachments, so they hold 100, 200 and 300; the golds
        // of 400 and 500 have no cell.
        EXPECT_EQ(wnd->layerAward()->mailItems()[i]->awardNum(), (i + 1) * 100);
    }

    h.tapNode(wnd->btnGet());
    ASSERT_EQ(sentIds().back(), MSG_ID::ObtainMailAward_Req);
    EXPECT_EQ(lastSentMsg(), Json({{"MailID", "5"}})) << "the request names the mail only";
    // The answer carries no mail list, so the box has to drop mail 5 by the id answered.
    answer(MSG_ID::ObtainMailAward_Ack,
           Json{{"RetData", {{"MailID", "5"}, {"Wealth", {{"MoneyGold", 1500}}}}}});
    EXPECT_FALSE(wnd->isShow());
    EXPECT_TRUE(box.isVisible());
    ASSERT_EQ(box.mailCount(), 1);
    EXPECT_EQ(box.items()[0]->mailInfo()["MailID"], "1");
    const kqBaseWnd* gains = scene->getWnd(kqWnd::CommonAwardShow);
    EXPECT_TRUE(gains && gains->isShow()) << "the common award window lists the gold gained";
}

// An award answer with amounts no purse holds: the money bar shows the ends of what it can show,
// counted up and down without overflowing, and the box goes on.
TEST_F(MailWndTest, AnAwardOfWildAmountsShowsTheBarAtTheEndsOfItsRange) {
    kqMailWnd& box = openBox();
    listAnswer(Json::array({mail("5", kNoon, Json::array({gold(1)}))}));
    engine::RefPtr<kqMoneyPanel> bar = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond});
    ASSERT_TRUE(bar);
    scene->addChild(bar->node().get());
    h.tapNode(box.items()[0]->btnDetail());
    ASSERT_NE(content(), nullptr);
    h.tapNode(content()->btnGet());
    answer(MSG_ID::ObtainMailAward_Ack,
           Json{{"RetData", {{"MailID", "5"}, {"Wealth", {{"MoneyDiamond", -1e300}, {"MoneyGold", 1e300}}}}}});
    // The bar counts towards its new amounts over time, so the clock is moved on before the texts
    // are read.
    h.stepSeconds(2);
    // 1e300 is far beyond a signed 64-bit number, so the bar stops at 2^63 - 1, and at -2^63 for
    // the negative amount.
    EXPECT_EQ(text(bar->moneyItemList()[0]->lbmoneyNum()), "9,223,372,036,854,775,807");
    EXPECT_EQ(text(bar->moneyItemList()[1]->lbmoneyNum()), "-9,223,372,036,854,775,808");
    EXPECT_FALSE(content()->isShow()) << "the mail taken closes as any does";
    // The node leaves the scene before the panel is freed, so that the scene is not left holding a
    // freed panel's node.
    scene->removeChild(bar->node().get(), true);
    bar->free();
}

TEST_F(MailWndTest, ATextMailShowsOkWhichClosesItAndAOneAttachmentMailOneCell) {
    kqMailWnd& box = openBox();
    std::string longBody;
    for (int i = 0; i < 40; ++i) longBody += "Một dòng thư rất dài để cuộn. ";
    // Mail 2 is five seconds older, which puts the text mail in row 0 and the award mail in row 1.
    listAnswer(Json::array({mail("1", kNoon, Json::array(), longBody), mail("2", kNoon - 5, Json::array({gold(9)}))}));
    h.tapNode(box.items()[0]->btnDetail());
    kqMailContentWnd* wnd = content();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->layerSystem()->layerContent()->isVisible());
    EXPECT_FALSE(wnd->btnGet()->isVisible());
    EXPECT_TRUE(wnd->btnOk()->isVisible());
    // A long body scrolls; the page opens at its title.
    engine::ScrollView* view = wnd->layerSystem()->scrollView();
    ASSERT_NE(view, nullptr);
    const float block = wnd->layerSystem()->detailLayer()->getContentSize().height;
    EXPECT_GT(block, kqMailWnd_System::kViewHeight);
    // Offsets count from the bottom, so the top of a tall page needs a negative one. With a view
    // of 300 and a block of 900 it would be 300 - 900 = -600.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, kqMailWnd_System::kViewHeight - block);
    const engine::Label* title = wnd->layerSystem()->lbText1();
    // The title's upper edge plus one gap must reach the block's full height, as y grows upwards.
    EXPECT_FLOAT_EQ(title->getBoundingBox().origin.y + title->getContentSize().height + kqMailPage::kGap, block)
        << "the title on top";
    h.tapNode(wnd->btnOk());
    EXPECT_FALSE(wnd->isShow());
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.mailCount(), 2) << "closing takes nothing";
    // The list request is still the last message sent, so neither opening nor closing a text mail
    // asks the server for anything.
    EXPECT_EQ(sentIds().back(), MSG_ID::MailList_Req);

    h.tapNode(box.items()[1]->btnDetail());
    // The window pointer from the first mail is used again: the content window is reused, not made
    // anew. Its three cells are kept too, and those without an attachment are hidden.
    const auto& cells = wnd->layerAward()->mailItems();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(cells[0]->isVisible());
    EXPECT_FALSE(cells[1]->isVisible());
    EXPECT_FALSE(cells[2]->isVisible());
}

// The touch goes down on a row's detail button but moves 80 before it is lifted, so it counts as
// scrolling and the button must not fire.
TEST_F(MailWndTest, DraggingTheListOverARowOpensNothing) {
    kqMailWnd& box = openBox();
    listAnswer(Json::array({mail("1", kNoon), mail("2", kNoon + 1)}));
    const engine::Vec2 at = engine::testing::Harness::centerOf(box.items()[0]->btnDetail());
    h.touchDown(at);
    h.touchMove({at.x, at.y - 80});
    h.touchUp({at.x, at.y - 80});
    // No window yet and a window not shown both mean that nothing was opened.
    EXPECT_TRUE(content() == nullptr || !content()->isShow());
}

}  // namespace
