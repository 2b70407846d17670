// The binding, registration, recovery-chooser and reset windows of the publisher's account:
// their checks in order, the posts they make, and what a success stores and opens.
#include <gtest/gtest.h>

#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/login/kqOvantaBangdingWnd.hpp"
#include "game/gamelogic/login/kqOvantaFindPwdWnd.hpp"
#include "game/gamelogic/login/kqOvantaForgetPwdWnd.hpp"
#include "game/gamelogic/login/kqOvantaRegisterWnd.hpp"
#include "tests/game/gamelogic/login/OvantaWndTestSupport.hpp"

namespace {

using ovantatest::Json;
namespace kit = kqOvantaWndKit;

// Overwrites all three inputs of the page, so a table row starts with none of the texts of the row
// before it.
void fill(const kit::Page& page, const std::string& name, const std::string& code, const std::string& pwd) {
    page.name->setText(name);
    page.code->setText(code);
    page.pwd->setText(pwd);
}

// The constructor hides the account window once the scene has started. The later checks that this
// window is shown depend on it: they pass when a success or a return button brought the window
// back, not because it was open from the start.
class kqOvantaFormWndTest : public ovantatest::OvantaSceneTest {
protected:
    kqOvantaFormWndTest() {
        start();
        // The player left the account window for one of these.
        scene().wndOvantaAccount()->hide();
    }
    // Opens the window on first use and then hands back the one the scene holds, even when it is
    // hidden. That is why a test can ask reg().isShow() after a success and get false instead of a
    // freshly opened window.
    kqOvantaRegisterWnd& reg() {
        if (!scene().wndOvantaRegister()) scene().showOvantaRegister();
        return *scene().wndOvantaRegister();
    }
    // The first call opens the window on type 1, the phone page; a test that wants the mail page
    // calls refresh(2) on the result. A hidden window is not shown again by this.
    kqOvantaBangdingWnd& bind() {
        if (!scene().wndOvantaBangding()) scene().showOvantaBangding(1);
        return *scene().wndOvantaBangding();
    }
    // Unlike the two accessors above, this runs the show function on every call. Tests that type
    // through one reset(1) and press through the next therefore also rely on the text surviving a
    // repeated show of the same type.
    kqOvantaFindPwdWnd& reset(int type) {
        scene().showOvantaFindPwd(type);
        return *scene().wndOvantaFindPwd();
    }
    // Runs the action and gives the bubble it showed ("" for none) and whether it posted.
    std::pair<std::string, bool> outcome(const std::function<void()>& action) {
        // Without this a bubble left by an earlier action would be taken for this one's.
        clearBubble();
        // Posting is judged by the count growing during the action, so posts made earlier in the
        // same test do not matter.
        const size_t before = posts();
        action();
        return {lastBubble(), posts() > before};
    }
};

// --- registration --------------------------------------------------------------------------

TEST_F(kqOvantaFormWndTest, RegistrationChecksRunInOrderAndThePhoneAndMailTabsDifferInWhatTheyAccept) {
    struct Case {
        const char* what;
        int tab;
        const char* name;
        const char* code;
        const char* pwd;
        int bubble;  // 0: posted
    };
    // Each failing row breaks one rule and keeps the other two fields valid, so the bubble points
    // at that rule. The bounds come in pairs: a code of 3 is refused and one of 4 passes, a phone
    // password of 5 bytes is refused and one of 6 passes. On the mail tab a single byte is enough,
    // but a lone space counts as empty, as do the two spaces typed as a phone number.
    const Case cases[] = {
        {"phone empty", 1, "  ", "1234", "secret", 400571},
        {"phone short", 1, "12345", "1234", "secret", 400577},
        {"code short", 1, "12345678", "123", "secret", 400579},
        {"phone password of 5 bytes", 1, "12345678", "1234", "12345", 400563},
        {"eight digits pass the confirm", 1, "12345678", "1234", "123456", 0},
        {"mail empty", 2, "", "1234", "x", 400576},
        {"mail short", 2, "a@b.c", "1234", "x", 400577},
        {"mail code short", 2, "an@b.vn", "123", "x", 400572},
        {"mail password empty", 2, "an@b.vn", "1234", " ", 400563},
        {"mail password of one byte", 2, "an@b.vn", "1234", "x", 0},
    };
    for (const Case& c : cases) {
        // Picks the tab that onSure reads; the fill below must go to the page of the same tab.
        reg().setRegisterType(c.tab);
        fill(c.tab == 1 ? reg().mobile() : reg().mail(), c.name, c.code, c.pwd);
        auto [bubble, posted] = outcome([&] { reg().onSure(); });
        EXPECT_EQ(bubble, c.bubble ? text(c.bubble) : "") << c.what;
        EXPECT_EQ(posted, c.bubble == 0) << c.what;
        // A refused row has no post of its own to inspect: posts() - 1 would be an earlier row's
        // post, or would wrap around if there were none yet.
        if (!posted) continue;
        EXPECT_EQ(lastOperation(), "Regist") << c.what;
        // The mode runs against the tab numbers: tab 1, the phone, posts mode 2, and tab 2, the
        // mail, posts mode 1.
        EXPECT_EQ(postField(posts() - 1, "mode"), c.tab == 1 ? "2" : "1") << c.what;
        EXPECT_EQ(postField(posts() - 1, "code"), "1234") << c.what;
        EXPECT_EQ(g_NetMsgHandler->lastPostMsgType(), E_OVANTAGAME_MSG_REGIST);
    }
}

TEST_F(kqOvantaFormWndTest, TheCodeRequestsOfEachWindowCheckTheirOwnLengths) {
    struct Case {
        const char* what;
        // Kept as a function so that building the table opens no window and posts nothing; the
        // typing and the press happen when the loop runs the row.
        std::function<void()> action;
        int bubble;  // 0: posted
        const char* operation;
    };
    // A phone number must have eleven digits here: 10, 12 and 20 are refused, and so are eleven
    // characters with a letter among them. This is stricter than registration's confirm, which
    // lets 12345678 through. The windows also answer the same mistake with different texts, 400580
    // in registration and 400911 in binding and reset.
    const Case cases[] = {
        {"registration: eight digits", [&] { reg().mobile().name->setText("12345678"); reg().onGetCode(); }, 400580, ""},
        {"registration: eleven digits", [&] { reg().mobile().name->setText("01234567890"); reg().onGetCode(); }, 0,
         "MobileCode"},
        {"registration: no mail", [&] { reg().mail().name->setText(""); reg().onGetCodeMail(); }, 400581, ""},
        {"registration: short mail", [&] { reg().mail().name->setText("a@b.c"); reg().onGetCodeMail(); }, 400582, ""},
        {"registration: mail", [&] { reg().mail().name->setText("an@b.vn"); reg().onGetCodeMail(); }, 0, "EmailCode"},
        {"registration: ten digits", [&] { reg().mobile().name->setText("0123456789"); reg().onGetCode(); }, 400580, ""},
        {"registration: twenty digits", [&] { reg().mobile().name->setText("01234567890123456789"); reg().onGetCode(); },
         400580, ""},
        {"registration: eleven with a letter", [&] { reg().mobile().name->setText("0123456789a"); reg().onGetCode(); },
         400580, ""},
        {"binding: twelve digits", [&] { bind().mobile().name->setText("012345678901"); bind().onGetCode(); }, 400911, ""},
        {"binding: eleven digits", [&] { bind().mobile().name->setText("01234567890"); bind().onGetCode(); }, 0,
         "MobileCode"},
        {"binding: ten digits", [&] { bind().mobile().name->setText("0123456789"); bind().onGetCode(); }, 400911, ""},
        {"binding: no phone", [&] { bind().mobile().name->setText(""); bind().onGetCode(); }, 400907, ""},
        {"reset: twelve digits", [&] { reset(1).mobile().name->setText("012345678901"); reset(1).onGetCode(); }, 400911,
         ""},
        {"reset: eleven digits", [&] { reset(1).mobile().name->setText("01234567890"); reset(1).onGetCode(); }, 0,
         "MobileCode"},
        {"reset: no mail", [&] { reset(2).mail().name->setText(""); reset(2).onGetCodeMail(); }, 400912, ""},
    };
    for (const Case& c : cases) {
        auto [bubble, posted] = outcome(c.action);
        EXPECT_EQ(bubble, c.bubble ? text(c.bubble) : "") << c.what;
        EXPECT_EQ(posted, c.bubble == 0) << c.what;
        if (posted) {
            // Compared after a post only, since for a refused row this would still name the
            // operation of an earlier one.
            EXPECT_EQ(lastOperation(), c.operation) << c.what;
        }
    }
    // A sent code is confirmed by the service's answer, and only by a bubble.
    answerPost(ok());
    // The last row that posted was the reset window's phone request, so this is the text for a
    // code sent to a phone; the mail request below ends in 400216 instead.
    EXPECT_EQ(lastBubble(), text(400215));
    reg().mail().name->setText("an@b.vn");
    reg().onGetCodeMail();
    // postField returns the value as it stands in the body, still encoded, so the @ reads %40. An
    // expected value with reserved bytes has to be written in that form.
    EXPECT_EQ(postField(posts() - 1, "email"), "an%40b.vn");
    answerPost(ok());
    EXPECT_EQ(lastBubble(), text(400216));
}

TEST_F(kqOvantaFormWndTest, ARegistrationThatSucceedsIsStoredAtOnceAndOfferedWithoutALogin) {
    reg().setRegisterType(1);
    fill(reg().mobile(), "01234567890", "123456", "mat-khau-1");
    reg().onSure();
    // Taken after the registration's own post and before the answer, so the comparison at the end
    // shows that the answer set off no further post.
    const size_t sent = posts();
    answerPost(ok());
    EXPECT_EQ(lastBubble(), text(400214));
    EXPECT_EQ(stored(kit::kAccountKey), "01234567890");
    EXPECT_EQ(stored(kit::kPwdKey), "mat-khau-1");
    // Asked apart from the value: the success itself has to write both keys out, without waiting
    // for a later save.
    EXPECT_TRUE(onDisk(kit::kAccountKey));
    EXPECT_TRUE(onDisk(kit::kPwdKey));
    EXPECT_FALSE(reg().isShow());
    ASSERT_TRUE(scene().wndOvantaAccount()->isShow());
    EXPECT_EQ(scene().wndOvantaAccount()->inputName()->getText(), "01234567890");
    EXPECT_EQ(scene().wndOvantaAccount()->inputPwd()->getText(), "mat-khau-1");
    // The name and password are put into the account window's boxes and nothing more. Neither a
    // post nor a login request may follow from the success.
    EXPECT_EQ(posts(), sent);
    EXPECT_TRUE(loginRequests().empty());
}

TEST_F(kqOvantaFormWndTest, ARefusedRegistrationShowsTheServicesMessageAndKeepsTheTexts) {
    reg().setRegisterType(2);
    // The code is long enough to pass the window's own check, so the refusal can come from the
    // service alone.
    fill(reg().mail(), "an@b.vn", "999999", "x");
    reg().onSure();
    answerPost(refused(4, "Mã xác nhận không đúng hoặc đã hết hạn"));
    EXPECT_EQ(lastBubble(), "Mã xác nhận không đúng hoặc đã hết hạn");
    EXPECT_TRUE(reg().isShow());
    EXPECT_EQ(reg().mail().code->getText(), "999999");
    // Nothing may be stored before the service accepts, or a refused name would turn up as the
    // remembered account.
    EXPECT_EQ(stored(kit::kAccountKey), "");
    // A refusal without a message shows nothing at all.
    Json bare = Json::object();
    bare["state"] = 3;
    // Posts again from the texts the refusal left in place, without a new fill.
    reg().onSure();
    // Cleared between the press and the answer; otherwise the message of the first refusal would
    // still be there and hide what the bare answer does.
    clearBubble();
    answerPost(bare);
    EXPECT_EQ(lastBubble(), "");
}

// --- binding -------------------------------------------------------------------------------

TEST_F(kqOvantaFormWndTest, BindingChecksRunInOrder) {
    struct Case {
        const char* what;
        int tab;
        const char* name;
        const char* code;
        const char* pwd;
        int bubble;
    };
    // The same steps as in registration, with texts of their own: a short name gives 400908 on
    // both pages, while an empty name or a short code has one text for the phone and another for
    // the mail. Ten digits pass this confirm, although the code request of the same window refuses
    // them with 400911.
    const Case cases[] = {
        {"phone empty", 1, "", "1234", "secret", 400907},
        {"phone short", 1, "12345", "1234", "secret", 400908},
        {"sms code of 3 bytes", 1, "0123456789", "123", "secret", 400909},
        {"phone password of 5 bytes", 1, "0123456789", "1234", "12345", 400906},
        {"phone", 1, "0123456789", "1234", "123456", 0},
        {"mail empty", 2, "", "1234", "x", 400910},
        {"mail short", 2, "a@b.c", "1234", "x", 400908},
        {"mail code short", 2, "an@b.vn", "12", "x", 400905},
        {"mail password empty", 2, "an@b.vn", "1234", "", 400906},
        {"mail password of one byte", 2, "an@b.vn", "1234", "x", 0},
    };
    // Set before the first row because a binding post carries the guest's token, which the passing
    // rows look for.
    g_Login->setTokenOvanta("khach-tok");
    for (const Case& c : cases) {
        bind().refresh(c.tab);
        fill(c.tab == 1 ? bind().mobile() : bind().mail(), c.name, c.code, c.pwd);
        auto [bubble, posted] = outcome([&] { bind().onSure(); });
        EXPECT_EQ(bubble, c.bubble ? text(c.bubble) : "") << c.what;
        EXPECT_EQ(posted, c.bubble == 0) << c.what;
        if (!posted) continue;
        EXPECT_EQ(lastOperation(), "TouristToUser") << c.what;
        EXPECT_EQ(postField(posts() - 1, "token"), "khach-tok");
        // The type stays 1 on both pages; the mode alone tells phone from mail.
        EXPECT_EQ(postField(posts() - 1, "type"), "1");
        EXPECT_EQ(postField(posts() - 1, "mode"), c.tab == 1 ? "2" : "1");
    }
}

TEST_F(kqOvantaFormWndTest, ABindingThatSucceedsIsRememberedAndTheReturnButtonHandsTheGuestOver) {
    bind().refresh(2);
    fill(bind().mail(), "an@b.vn", "123456", "mk");
    bind().onSure();
    answerPost(withToken("tok-bound"));
    EXPECT_EQ(stored(kit::kAccountKey), "an@b.vn");
    EXPECT_EQ(stored(kit::kPwdKey), "mk");
    // A binding leaves this mark besides the name and password, which are the two keys a
    // registration is checked for.
    EXPECT_EQ(stored(kit::kBoundKey), "1");
    EXPECT_TRUE(onDisk(kit::kBoundKey));
    EXPECT_EQ(lastBubble(), text(400914));
    EXPECT_FALSE(bind().isShow());
    EXPECT_TRUE(scene().wndOvantaAccount()->isShow());
    EXPECT_EQ(scene().wndOvantaAccount()->inputName()->getText(), "an@b.vn");
    // As after a registration, the account window is filled but no login starts.
    EXPECT_TRUE(loginRequests().empty());

    // Puts the guest's token back for the second half, so that it does not depend on what the
    // success left there.
    g_Login->setTokenOvanta("khach-tok");
    // The success hid the window, and bind() alone would return it still hidden.
    scene().showOvantaBangding(1);
    bind().onReturn();
    ASSERT_EQ(loginRequests().size(), 1u);
    // Leaving by the return button does log in, as the guest: the token goes out behind the device
    // id, with a semicolon between them.
    EXPECT_EQ(loginRequests()[0]["Token"], std::string(ovantatest::kDevice) + ";khach-tok");
}

// --- recovery --------------------------------------------------------------------------------

TEST_F(kqOvantaFormWndTest, TheChooserLeadsToTheResetPagesAndItsCustomerServicePage) {
    scene().showOvantaForgetPwd();
    // This reference is used again after onMailTap has hidden the chooser, so hiding the window
    // must not destroy it.
    kqOvantaForgetPwdWnd& chooser = *scene().wndOvantaForgetPwd();
    ASSERT_TRUE(chooser.typeLayer() && chooser.kefuLayer());
    EXPECT_TRUE(chooser.typeLayer()->isVisible());
    EXPECT_FALSE(chooser.kefuLayer()->isVisible());
    // Swaps the two layers inside the same window; onReturn below swaps them back and does not
    // leave the chooser.
    chooser.onKefuTap();
    EXPECT_FALSE(chooser.typeLayer()->isVisible());
    EXPECT_TRUE(chooser.kefuLayer()->isVisible());
    chooser.onAddFriend();
    EXPECT_EQ(posts(), 0u);
    chooser.onReturn();
    EXPECT_TRUE(chooser.typeLayer()->isVisible());
    chooser.onMailTap();
    EXPECT_FALSE(chooser.isShow());
    ASSERT_TRUE(scene().wndOvantaFindPwd() && scene().wndOvantaFindPwd()->isShow());
    EXPECT_EQ(scene().wndOvantaFindPwd()->bindtype(), 2);
    EXPECT_FALSE(scene().wndOvantaFindPwd()->mobile().layer->isVisible());
    EXPECT_TRUE(scene().wndOvantaFindPwd()->mail().layer->isVisible());
    // The reset window returns to the chooser it was opened from, not to the account window; that
    // step belongs to the chooser's onReturnAccount.
    scene().wndOvantaFindPwd()->onReturn();
    EXPECT_TRUE(chooser.isShow());
    chooser.onReturnAccount();
    EXPECT_TRUE(scene().wndOvantaAccount()->isShow());
}

TEST_F(kqOvantaFormWndTest, AResetChecksTheAddressOnlyAndPostsTheCodeAndPasswordAsTyped) {
    // A code of "1" and a password of "2" would both be refused by registration's phone page. Here
    // the bubble is about the twelve-digit number, and nothing is posted.
    auto [bubble, posted] = outcome([&] {
        fill(reset(1).mobile(), "012345678901", "1", "2");
        reset(1).onConfirmEnterGame();
    });
    EXPECT_EQ(bubble, text(400911));
    EXPECT_FALSE(posted);
    // Assigns to the two names bound above, since a second structured binding would declare them
    // again.
    std::tie(bubble, posted) = outcome([&] {
        fill(reset(2).mail(), "", "1", "2");
        reset(2).onConfirmEnterGame();
    });
    EXPECT_EQ(bubble, text(400912));
    fill(reset(1).mobile(), "01234567890", "", "");
    reset(1).onConfirmEnterGame();
    EXPECT_EQ(lastOperation(), "ResetPwd");
    EXPECT_EQ(postField(posts() - 1, "bind"), "01234567890");
    // An empty code is still sent as a field with an empty value, as is the password; judging them
    // is left to the service.
    EXPECT_EQ(postField(posts() - 1, "code"), "");
    EXPECT_EQ(postField(posts() - 1, "pwd"), "");
    EXPECT_EQ(postField(posts() - 1, "mode"), "2");
    EXPECT_EQ(g_NetMsgHandler->lastPostMsgType(), E_OVANTAGAME_MSG_GETNEWPWD);
}

TEST_F(kqOvantaFormWndTest, AResetSuccessShowsItsBubbleBeforeTheTokenIsStoredAndTheEventSent) {
    fill(reset(2).mail(), "an@b.vn", "123456", "moi-1");
    reset(2).onConfirmEnterGame();
    std::string bubbleAtEvent, tokenAtEvent;
    int owner = 0;
    // The handler copies the bubble and the token at the moment the event is sent. Read after
    // answerPost, they would show the final state but not that both were in place before the
    // event.
    g_GameEventMgr->registerEvent(&owner, [&] {
        bubbleAtEvent = lastBubble();
        tokenAtEvent = g_Login->tokenOvanta();
    }, kqGameEvent::Event_OvantaGame_NewPwdOk);
    answerPost(withToken("tok-new"));
    // The handler holds references to locals of this test, so it has to go before they do; the
    // address of owner is the key for both calls.
    g_GameEventMgr->unregisterEvent(&owner, kqGameEvent::Event_OvantaGame_NewPwdOk);
    EXPECT_EQ(bubbleAtEvent, text(400217));
    EXPECT_EQ(tokenAtEvent, "tok-new");
    EXPECT_EQ(stored(kit::kAccountKey), "an@b.vn");
    EXPECT_EQ(stored(kit::kPwdKey), "moi-1");
    EXPECT_TRUE(scene().wndOvantaAccount()->isShow());
    EXPECT_EQ(scene().wndOvantaAccount()->inputPwd()->getText(), "moi-1");
}

}  // namespace
