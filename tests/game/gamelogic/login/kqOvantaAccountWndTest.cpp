// The publisher's account window on the publisher's channel: the typed login, the guest in one
// touch, the binding reminder and the hand-over of the service's token to the login server.
#include "game/gamelogic/login/kqOvantaAccountWnd.hpp"

#include <gtest/gtest.h>

#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/login/kqOvantaBangdingWnd.hpp"
#include "protocol/EErrorCode.hpp"
#include "tests/game/gamelogic/login/OvantaWndTestSupport.hpp"

namespace {

using ovantatest::Json;
namespace kit = kqOvantaWndKit;

// Plays both the player and the account service on the publisher's channel. A touch in the window
// posts to the service, the test answers that post, and the token from the answer goes to the
// login server in a login request. Values stored before start() stand for what an earlier run left
// behind, so they must be set first. The tests then follow three things: what was posted, what was
// stored and what was handed over.
class kqOvantaAccountWndTest : public ovantatest::OvantaSceneTest {
protected:
    kqOvantaAccountWnd& account() { return *scene().wndOvantaAccount(); }
    // Sets the texts exactly as given, so spaces around them reach the window and test its
    // trimming.
    void typeIn(const std::string& name, const std::string& pwd) {
        account().inputName()->setText(name);
        account().inputPwd()->setText(pwd);
    }
    // The guest answers: a new guest's token, then its name.
    void answerNewGuest(const std::string& token, const std::string& name) {
        answerPost(withToken(token));
        Json d = Json::object();
        d["passport"] = name;
        // This answers the GetInfo request, which goes out only once the first answer has brought
        // the token. The two answers can't change places.
        answerPost(ok(d));
    }
};

TEST_F(kqOvantaAccountWndTest, TheLoginSceneOpensTheAccountWindowWithoutTheLoginButtonAndServerBox) {
    start();
    ASSERT_TRUE(scene().wndOvantaAccount());
    EXPECT_TRUE(account().isShow());
    ASSERT_TRUE(account().inputName() && account().inputPwd());
    EXPECT_EQ(account().inputName()->getPlaceHolder(), text(400566));
    EXPECT_EQ(account().inputName()->getMaxLength(), 40);
    EXPECT_EQ(account().inputPwd()->getInputFlag(), engine::EditBoxInputFlag::Password);
    ASSERT_TRUE(scene().wndLogin() && scene().wndLogin()->btnLogin() && scene().wndLogin()->serverRoot());
    // The account window covers the login entry, so the enter button and the server box stay
    // hidden until a token is handed over.
    EXPECT_FALSE(scene().wndLogin()->btnLogin()->isVisible());
    EXPECT_FALSE(scene().wndLogin()->serverRoot()->isVisible());
    // The login state speaks the channel's token type.
    EXPECT_EQ(g_Login->tokenType(), ETokenType::Android100000);
}

TEST_F(kqOvantaAccountWndTest, AShortNameShowsItsBubbleAndSendsNothingElseTheModeFollowsTheName) {
    start();
    typeIn("  abcd  ", "x");
    account().onLogin();
    EXPECT_EQ(lastBubble(), text(400570));
    // The name is checked before anything is posted. The loop below therefore starts from an empty
    // record, and post 0 is its first login.
    EXPECT_EQ(posts(), 0u);
    struct Case {
        const char* name;
        const char* mode;
    };
    // These names mark the border between the modes. Ten digits give mode 1 and eleven give mode
    // 2. An underscore as the eleventh character still gives 2, but a hyphen there gives 1, so
    // length alone does not decide.
    const Case cases[] = {{"0123456789", "1"}, {"01234567890", "2"}, {"0123456789_", "2"}, {"0123456789-", "1"}};
    for (const Case& c : cases) {
        typeIn(c.name, " mat khau ");
        account().onLogin();
        EXPECT_EQ(lastOperation(), "Logon") << c.name;
        // The record grows with each row, so the last post is the one this row made.
        EXPECT_EQ(postField(posts() - 1, "mode"), c.mode) << c.name;
        EXPECT_EQ(postField(posts() - 1, "passport"), c.name);
        // Trimmed, then encoded.
        EXPECT_EQ(postField(posts() - 1, "pwd"), "mat%20khau");
        EXPECT_EQ(g_NetMsgHandler->lastPostMsgType(), E_OVANTAGAME_MSG_LOGIN);
    }
    EXPECT_EQ(postUrl(0), std::string(ovantatest::kService) + "/OAuth1/User/Logon");
}

TEST_F(kqOvantaAccountWndTest, ANewGuestIsMadeNamedAndHandedOverWithoutTheReminder) {
    start();
    account().onFastlogin();
    ASSERT_EQ(posts(), 1u);
    EXPECT_EQ(lastOperation(), "TouristRegist");
    // No guest is stored yet, and the empty passport asks the service to make a new one. A known
    // guest uses the same operation with its name, so only the message type tells the two apart on
    // the client.
    EXPECT_EQ(postField(0, "passport"), "");
    EXPECT_EQ(g_NetMsgHandler->lastPostMsgType(), E_OVANTAGAME_MSG_TOURISTREGIST);
    // This answer brings a token but no name, so the client asks for the name with that token
    // before it hands anything over.
    answerPost(withToken("tok1"));
    ASSERT_EQ(posts(), 2u);
    EXPECT_EQ(lastOperation(), "GetInfo");
    EXPECT_EQ(postField(1, "token"), "tok1");
    EXPECT_EQ(g_NetMsgHandler->lastPostMsgType(), E_OVANTAGAME_MSG_GETINFOTOURIST);
    Json d = Json::object();
    d["passport"] = "khach000001";
    answerPost(ok(d));
    EXPECT_EQ(stored(kit::kGuestKey), "khach000001");
    // The name must reach the disk and not just memory, or the next start would not know this
    // guest.
    EXPECT_TRUE(onDisk(kit::kGuestKey));
    const auto logins = loginRequests();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["TokenType"], ETokenType::Android100000);
    // The login server gets the device id and the service's token in one text, joined by a
    // semicolon.
    EXPECT_EQ(logins[0]["Token"], std::string(ovantatest::kDevice) + ";tok1");
    EXPECT_TRUE(platform->loginMarked);
    // Only a guest that was stored before is reminded to bind. One made just now goes straight
    // into the login.
    EXPECT_FALSE(reminderShown());
    EXPECT_FALSE(account().isShow());
    EXPECT_TRUE(scene().wndLogin()->btnLogin()->isVisible());
    // A guest is no account of the account box.
    EXPECT_EQ(stored(kit::kAccountKey), "");
}

TEST_F(kqOvantaAccountWndTest, TheStoredGuestTypedIntoTheAccountBoxLogsInAsGuestWithoutTheReminder) {
    kit::storeValue(kit::kGuestKey, "khach000007");
    start();
    // The typed name, once trimmed, equals the stored guest, so the login takes the guest's way
    // and no password is needed.
    typeIn(" khach000007 ", "");
    account().onLogin();
    EXPECT_EQ(lastOperation(), "TouristRegist");
    EXPECT_EQ(postField(0, "passport"), "khach000007");
    EXPECT_EQ(g_NetMsgHandler->lastPostMsgType(), E_OVANTAGAME_MSG_TOURISTLOGIN);
    // One answer is enough here: the guest's name is known, so no GetInfo follows the token.
    answerPost(withToken("tok9"));
    EXPECT_FALSE(reminderShown());
    ASSERT_EQ(loginRequests().size(), 1u);
    EXPECT_EQ(loginRequests()[0]["Token"], std::string(ovantatest::kDevice) + ";tok9");
}

TEST_F(kqOvantaAccountWndTest, AKeptGuestTheServiceNoLongerKnowsShowsWhyAndOffersANewOne) {
    kit::storeValue(kit::kGuestKey, "khach000007");
    start();
    account().onFastlogin();
    EXPECT_EQ(postField(0, "passport"), "khach000007");
    answerPost(refused(3, "Tài khoản khách không tồn tại trên máy này"));
    EXPECT_EQ(lastBubble(), "Tài khoản khách không tồn tại trên máy này");
    EXPECT_EQ(stored(kit::kGuestKey), "") << "the guest the service lost is forgotten";
    EXPECT_TRUE(account().isShow());
    ASSERT_TRUE(g_MessageBox->m_yesnoMsgBox && g_MessageBox->m_yesnoMsgBox->_yesBtnHandle);
    // The box offering a new guest comes in addition to the bubble with the service's own reason.
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), text(400918));
    // Yes: a new guest is asked for.
    g_MessageBox->m_yesnoMsgBox->_yesBtnHandle();
    EXPECT_EQ(lastOperation(), "TouristRegist");
    // The lost guest was forgotten before the question was asked, so the new request carries no
    // name and has the type of a new guest.
    EXPECT_EQ(postField(posts() - 1, "passport"), "");
    EXPECT_EQ(g_NetMsgHandler->lastPostMsgType(), E_OVANTAGAME_MSG_TOURISTREGIST);
}

TEST_F(kqOvantaAccountWndTest, TheGuestButtonRemindsToBindUntilABindingSucceeded) {
    kit::storeValue(kit::kGuestKey, "khach000007");
    start();
    account().onFastlogin();
    EXPECT_EQ(g_NetMsgHandler->lastPostMsgType(), E_OVANTAGAME_MSG_TOURISTLOGIN);
    answerPost(withToken("tok9"));
    ASSERT_TRUE(reminderShown());
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), text(400569));
    // The token waits for the answer to the reminder. Nothing goes to the login server while the
    // box is open.
    EXPECT_TRUE(loginRequests().empty());
    // Yes: the binding window on its phone page; nothing is handed over yet.
    g_MessageBox->m_yesnoMsgBox->_yesBtnHandle();
    ASSERT_TRUE(scene().wndOvantaBangding());
    EXPECT_TRUE(scene().wndOvantaBangding()->isShow());
    EXPECT_EQ(scene().wndOvantaBangding()->regisertType(), 1);
    EXPECT_TRUE(loginRequests().empty());

    // Again, and No: the guest goes into the game.
    scene().showOvantaAccount();
    // Opening the binding window is not yet a binding, so the same guest is reminded a second
    // time.
    account().onFastlogin();
    answerPost(withToken("tok10"));
    ASSERT_TRUE(g_MessageBox->m_yesnoMsgBox && g_MessageBox->m_yesnoMsgBox->_noBtnHandle);
    g_MessageBox->m_yesnoMsgBox->_noBtnHandle();
    // One request in all: tok9 was never handed over, because Yes led to the binding window. Only
    // tok10, answered with No, goes to the login server.
    ASSERT_EQ(loginRequests().size(), 1u);
    EXPECT_EQ(loginRequests()[0]["Token"], std::string(ovantatest::kDevice) + ";tok10");
}

TEST_F(kqOvantaAccountWndTest, OnceABindingSucceededNoGuestIsReminded) {
    kit::storeValue(kit::kGuestKey, "khach000008");
    // The mark is a plain "1" under its own key and does not hold the name of a guest.
    kit::storeValue(kit::kBoundKey, "1");
    start();
    account().onFastlogin();
    answerPost(withToken("tok"));
    EXPECT_FALSE(reminderShown());
    EXPECT_EQ(loginRequests().size(), 1u);
}

TEST_F(kqOvantaAccountWndTest, AnAccountLoginIsStoredAndARefusalKeepsTheWindowAsItWas) {
    start();
    typeIn("0912345678", "bi-mat");
    account().onLogin();
    answerPost(refused(3, "Sai tài khoản hoặc mật khẩu"));
    EXPECT_EQ(lastBubble(), "Sai tài khoản hoặc mật khẩu");
    EXPECT_TRUE(account().isShow());
    EXPECT_EQ(account().inputName()->getText(), "0912345678");
    // The name is stored only after the service has accepted it, so a refused login leaves the
    // store as it was.
    EXPECT_EQ(stored(kit::kAccountKey), "");
    EXPECT_TRUE(loginRequests().empty());

    // Nothing is typed again: the second try uses the texts that the refused one left in the
    // boxes.
    account().onLogin();
    answerPost(withToken("tokA"));
    EXPECT_EQ(stored(kit::kAccountKey), "0912345678");
    EXPECT_EQ(stored(kit::kPwdKey), "bi-mat");
    EXPECT_FALSE(account().isShow());
    ASSERT_EQ(loginRequests().size(), 1u);
    EXPECT_EQ(loginRequests()[0]["Token"], std::string(ovantatest::kDevice) + ";tokA");
    // The next showing offers the stored pair.
    scene().showOvantaAccount();
    EXPECT_EQ(account().inputName()->getText(), "0912345678");
    EXPECT_EQ(account().inputPwd()->getText(), "bi-mat");
}

TEST_F(kqOvantaAccountWndTest, TheLoginServerRefusingTheTokenOpensTheAccountWindowAgain) {
    start();
    account().onFastlogin();
    answerNewGuest("tok1", "khach000001");
    // Checked first, so that the window seen at the end must have been opened by the refusal.
    EXPECT_FALSE(account().isShow());
    Json refusal = Json::object();
    refusal["Ret"] = 1;
    refusal["RetCode"] = EErrorCode_LS_TokenError;
    // The refusal comes from the login server as a normal message, not as an answer to a post. The
    // service had already accepted the guest, and only the hand-over failed.
    g_NetMsgHandler->HandlerMsg(nettest::answerText(MSG_ID::LS_ErrorCode_Ack, refusal));
    EXPECT_TRUE(account().isShow());
}

TEST_F(kqOvantaAccountWndTest, NothingIsPostedWithoutTheServiceAddressOrOverPlainHttpElsewhere) {
    // Set before start(), so the scene opens with an address that uses plain http. The other two
    // addresses are given to the running login object, and each applies to the next touch.
    kqGameCore::Instance().setConfigValue(kqLogin::kPublisherAccountServiceKey, "http://account.example.com");
    start();
    account().onFastlogin();
    EXPECT_EQ(posts(), 0u);
    g_Login->usePublisherService("");
    account().onFastlogin();
    EXPECT_EQ(posts(), 0u);
    g_Login->usePublisherService("https://account.example.com/");
    account().onFastlogin();
    // The two touches before left no post behind, so this is the first one.
    ASSERT_EQ(posts(), 1u);
    // The address was given with a slash at its end, and the path is joined to it without doubling
    // that slash.
    EXPECT_EQ(postUrl(0), "https://account.example.com/OAuth1/User/TouristRegist");
}

}  // namespace
