// Role creation: the opening, the two figures and their selection, the random name and its
// button, the checks before anything is sent, the request, and the answer that completes the
// role and leads into the city (at once without the tutorial, through its step with it).
#include <gtest/gtest.h>

#include <string>

#include "engine/Scale9Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamecore/city/kqCityTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqNameTables.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/login/kqRoleCreateWnd.hpp"
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"
#include "protocol/EErrorCode.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// Tests call open() and then confirm(); the answer is delivered by hand, so each can look at the
// state between request and reply.
class RoleCreateWndTest : public roletest::RoleTest {
protected:
    // Starts without a name, so a name found on g_Self later can only have come through the answer
    // to the request.
    RoleCreateWndTest() { (*g_GameData)["BaseInfo"]["RoleName"] = ""; }
    // Handlers are registered with this fixture as owner and may refer to locals of a test, so
    // they are removed with it.
    ~RoleCreateWndTest() override { kqGameEventMgr::unregisterAllEvents(this); }

    // The window as the story's end opens it, with its opening played.
    kqRoleCreateWnd& open() {
        kqWnd::showRoleCreate(*scene);
        wnd = scene->getWnd<kqRoleCreateWnd>(kqWnd::RoleCreate);
        EXPECT_NE(wnd, nullptr);
        // 90 frames are 3 seconds at 30 a second, a little past the opening, which ends between
        // frames 83 and 85. The buttons are not on screen before that, so a tap would have nothing
        // to hit.
        h.stepFrames(90);
        return *wnd;
    }
    // Chooses the role, types the name and confirms it.
    void confirm(int role, const std::string& name) {
        // Tapping the role already chosen would play its show instead of changing the choice, so
        // that tap is left out.
        if (role != wnd->selectIndex()) h.tapNode(wnd->avatarBtn(role));
        // Has to follow the tap on the figure: a change of role draws a new random name and would
        // overwrite the one typed.
        wnd->inputName()->setText(name);
        // For a name that passes the checks this brings up a question first, which answerYes then
        // accepts.
        h.tapNode(wnd->btnCreate());
        answerYes();
    }
    static std::string pictureOf(engine::ControlButton* button) {
        // An unexpected kind of background or a missing texture gives an empty key, so the
        // comparison fails with a message instead of crashing.
        auto* background = dynamic_cast<engine::Scale9Sprite*>(button->getBackground());
        return background && background->getTexture() ? background->getTexture()->getKey() : "";
    }
    // Reads the tint from the skeleton without a null check; callers make sure the part and its
    // skeleton exist.
    static engine::Color3B colourOf(const kqUIAnimation2* part) { return part->skeleton->getColor(); }

    // Set by open(), so confirm() may not run before it. After an acceptance without the tutorial
    // the window is gone and this pointer must not be used.
    kqRoleCreateWnd* wnd = nullptr;
};

TEST_F(RoleCreateWndTest, AfterTheOpeningBothFiguresStandRoleOneChosenAndARandomNameInGreen) {
    // Opened by hand, since open() would run past the opening whose last frames are examined here.
    kqWnd::showRoleCreate(*scene);
    wnd = scene->getWnd<kqRoleCreateWnd>(kqWnd::RoleCreate);
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->isShow());
    h.stepFrames(83);  // 2.77 s: the eye is still opening
    EXPECT_TRUE(onScreen(wnd->spriteEye()));
    EXPECT_FALSE(onScreen(wnd->btnCreate()) || onScreen(wnd->btnRandom()) || onScreen(wnd->inputName().get()));
    // Frame 85, about 2.83 s: within these two frames the covers go and the controls appear.
    h.stepFrames(2);
    EXPECT_FALSE(onScreen(wnd->spriteEye()) || onScreen(wnd->layerDim()) || onScreen(wnd->blackCovers(0)));
    EXPECT_TRUE(onScreen(wnd->btnCreate()) && onScreen(wnd->btnRandom()) && onScreen(wnd->inputName().get()));

    for (int role : {1, 2}) {
        SCOPED_TRACE(role);
        kqRoleCreateItem* item = wnd->avatarItems(role).get();
        // Asserted, because the lines below go through all of these pointers.
        ASSERT_TRUE(item && item->pingTai() && item->pingTai()->skeleton && item->avatar() && item->avatar()->skeleton);
        // The choice shows in two ways: the chosen figure is scaled to 1.1 and untinted, the other
        // stays at 1.0 with its body and platform darkened to 120.
        const bool chosen = role == 1;
        EXPECT_FLOAT_EQ(item->getScale(), chosen ? 1.1f : 1.0f);
        const engine::Color3B colour = chosen ? engine::Color3B(255, 255, 255) : engine::Color3B(120, 120, 120);
        EXPECT_EQ(colourOf(item->avatar().get()), colour);
        EXPECT_EQ(colourOf(item->pingTai().get()), colour);
        EXPECT_EQ(item->avatar()->skeleton->getCurrent()->getAnimationName(), "idle");
    }
    // A family name of the table's first column followed directly by a given name of its second.
    const std::string name = wnd->inputName()->getText();
    const kqRandomNameTable& names = randomNameTable();
    // The name is drawn at random, so it is held against every pair of the table instead of one
    // expected value.
    bool fromTheTable = false;
    for (const std::string& first : names.firstName)
        for (const std::string& last : names.lastName) fromTheTable = fromTheTable || name == first + last;
    EXPECT_TRUE(fromTheTable) << name;
    EXPECT_EQ(wnd->inputName()->getFontColor(), FONT_COLOR_GREEN);
    EXPECT_EQ(wnd->inputName()->getMaxLength(), 12);
    // The hint in the empty box has to state the same limit as the box enforces.
    EXPECT_NE(wnd->inputName()->getPlaceHolder().find("12"), std::string::npos) << wnd->inputName()->getPlaceHolder();
}

TEST_F(RoleCreateWndTest, ConfirmingSendsTheNameTheRoleAndItsFiguresHeadIcon) {
    struct Case {
        int role;
        // Role 2 comes first because role 1 is chosen at the start; this way both rows tap a
        // figure and go through a change of choice. The icon numbers run opposite to the roles.
        int headIcon;
    } const cases[] = {{2, 112211}, {1, 112212}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        const size_t before = transport->sent.size();
        confirm(c.role, "  Triệu Vân ");
        ASSERT_EQ(transport->sent.size(), before + 1);
        EXPECT_EQ(transport->msgIdOf(before), MSG_ID::FirstRoleInfoSet_Req);
        const Json msg = lastSentMsg();
        // Spaces around the name are cut off before sending, the one inside it stays.
        EXPECT_EQ(msg["NewPlayerName"], "Triệu Vân");
        EXPECT_EQ(msg["AvatarId"], c.role);
        EXPECT_EQ(msg["HeadIconId"], c.headIcon);
        // A refusal ends the request; the window stays for the next try.
        answer(MSG_ID::ErrorCode_Ack, Json{{"RetCode", EErrorCode_NameHoldsBannedWord}});
    }
}

TEST_F(RoleCreateWndTest, ABlankNameOrAListedWordGetsItsBubbleAndSendsNothing) {
    struct Case {
        const char* name;
        int bubble;
        // A blank name is left in the box as typed, spaces and tab included, while a listed word
        // empties it.
        const char* boxAfter;
    } const cases[] = {
        {"", 400693, ""},
        {"  \t ", 400693, "  \t "},
        {"vcl", 500206, ""},
        {"Anhvclxyz", 500206, ""},  // the word inside a longer name
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share their texts, so a bubble left from the row before would otherwise pass for
        // this one's.
        g_Bubble->clearLastBubbleText();
        wnd->inputName()->setText(c.name);
        h.tapNode(wnd->btnCreate());
        EXPECT_EQ(lastBubble(), getStringTable(c.bubble));
        EXPECT_EQ(wnd->inputName()->getText(), c.boxAfter);
        // The checks come before the question: a refused name does not get as far as the box.
        EXPECT_FALSE(boxShown());
    }
    // Checked once after the loop, which covers all four rows.
    EXPECT_TRUE(transport->sent.empty());
}

TEST_F(RoleCreateWndTest, TheRandomButtonShowsItsOtherPictureAfterEachSpin) {
    open();
    EXPECT_EQ(pictureOf(wnd->btnRandom()), "image/rolecreate/random1.png");
    const std::string before = wnd->inputName()->getText();
    h.tapNode(wnd->btnRandom());
    h.stepFrames(6);  // 0.2 s: still spinning
    EXPECT_EQ(pictureOf(wnd->btnRandom()), "image/rolecreate/random1.png");
    // 14 frames after the tap, about 0.47 s, the spin is over; the picture changes at its end, not
    // at the tap.
    h.stepFrames(8);
    EXPECT_EQ(pictureOf(wnd->btnRandom()), "image/rolecreate/random2.png");
    // The picture follows this count: odd shows random2, even shows random1, so the second spin
    // returns to the first picture.
    EXPECT_EQ(wnd->randomCount(), 1);
    h.tapNode(wnd->btnRandom());
    h.stepFrames(14);
    EXPECT_EQ(pictureOf(wnd->btnRandom()), "image/rolecreate/random1.png");
    EXPECT_EQ(wnd->randomCount(), 2);
    EXPECT_NE(wnd->inputName()->getText(), before);
}

TEST_F(RoleCreateWndTest, TheChosenRolesButtonPlaysItsShowTheOtherChangesTheChoiceAndTheName) {
    open();
    const std::string name = wnd->inputName()->getText();
    // Role 1 is already chosen, so this tap neither changes the choice nor draws a new name.
    h.tapNode(wnd->avatarBtn(1));
    EXPECT_EQ(wnd->selectIndex(), 1);
    EXPECT_EQ(wnd->avatarItems(1)->avatar()->skeleton->getCurrent()->getAnimationName(), "show");
    EXPECT_EQ(wnd->inputName()->getText(), name);
    h.stepFrames(60);  // the show ends: back to idle
    EXPECT_EQ(wnd->avatarItems(1)->avatar()->skeleton->getCurrent()->getAnimationName(), "idle");

    h.tapNode(wnd->avatarBtn(2));
    EXPECT_EQ(wnd->selectIndex(), 2);
    EXPECT_FLOAT_EQ(wnd->avatarItems(2)->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(wnd->avatarItems(1)->getScale(), 1.0f);
    EXPECT_EQ(colourOf(wnd->avatarItems(1)->avatar().get()), engine::Color3B(120, 120, 120));
    EXPECT_NE(wnd->inputName()->getText(), name);
}

TEST_F(RoleCreateWndTest, TheAcceptedAnswerCompletesTheRoleWithTheNameSentAndOpensTheCity) {
    int renamed = 0;
    g_GameEventMgr->registerEvent(this, [&] { ++renamed; }, kqGameEvent::Event_PlayerNameChange_Ack);
    open();
    confirm(2, "Triệu Vân");
    // What the box holds when the answer comes is not what was sent.
    wnd->inputName()->setText("Tào Tháo");
    // The answer carries an empty DataChange and no name, so the client has to complete the role
    // from what it kept of its own request. That is why the box was changed in between.
    answer(MSG_ID::FirstRoleInfoSet_Ack, nettest::retMsg(0, Json{{"DataChange", Json::object()}}));
    EXPECT_EQ(g_Self->name(), "Triệu Vân");
    EXPECT_EQ(g_Self->baseAvatarId(), 2);
    // The player object and the raw game data are both brought up to date, the head icon along
    // with the avatar.
    EXPECT_EQ((*g_GameData)["BaseInfo"]["AvatarId"], 2);
    EXPECT_EQ((*g_GameData)["BaseInfo"]["HeadIconId"], 112211);
    EXPECT_EQ(renamed, 1);
    // Without the tutorial the city opens and role creation goes.
    ASSERT_NE(scene->mainWnd(), nullptr);
    EXPECT_TRUE(scene->mainWnd()->isShow());
    // Asked of the scene and not through wnd, since the window has been removed by now.
    EXPECT_EQ(scene->getWnd(kqWnd::RoleCreate), nullptr);
}

// With the tutorial on, its opening (story 1 and the world intro) leads into the city.
TEST_F(RoleCreateWndTest, WithTheTutorialOnTheWindowLeavesTheWayIntoTheCityToTheTutorial) {
    g_Guide->setPowerOn();
    open();
    confirm(1, "Quan Vũ");
    answer(MSG_ID::FirstRoleInfoSet_Ack, nettest::retMsg(0, Json{{"DataChange", Json::object()}}));
    EXPECT_EQ(g_Self->name(), "Quan Vũ");
    // Here the window is hidden but still exists, so wnd may be used, unlike in the case without
    // the tutorial.
    EXPECT_FALSE(wnd->isShow());
    // Gives the tutorial manager a tick in which it could act, so the check below covers it as
    // well as the window.
    g_Guide->update(0.2);
    EXPECT_EQ(scene->mainWnd(), nullptr) << "neither the window nor the manager opens the city";
}

TEST_F(RoleCreateWndTest, AnAnswerThatIsNoAcceptanceLeavesTheWindowOpenWithTheName) {
    struct Case {
        const char* what;
        int msgId;
        Json msg;
    };
    // Three ways of not being accepted: the general error message, the proper answer with a Ret
    // other than 0, and an empty answer. The last matters because a missing Ret must not be read
    // as 0.
    const Case cases[] = {
        {"the game server's refusal", MSG_ID::ErrorCode_Ack, Json{{"RetCode", EErrorCode_NameHoldsBannedWord}}},
        {"a refusal in the answer's own form", MSG_ID::FirstRoleInfoSet_Ack, Json{{"Ret", 1021}}},
        {"an answer without Ret or RetData", MSG_ID::FirstRoleInfoSet_Ack, Json::object()},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = transport->sent.size();
        // From the second row on role 2 is already chosen, so this only types the name and
        // confirms; a request that the previous answer had not ended would show up as a missing
        // send.
        confirm(2, "Triệu Vân");
        ASSERT_EQ(transport->sent.size(), before + 1);
        answer(c.msgId, c.msg);
        EXPECT_EQ(g_Self->name(), "");
        EXPECT_TRUE(wnd->isShow());
        EXPECT_EQ(wnd->inputName()->getText(), "Triệu Vân");
        EXPECT_EQ(scene->mainWnd(), nullptr);
    }
    // And the player tries again.
    confirm(2, "Triệu Tử Long");
    answer(MSG_ID::FirstRoleInfoSet_Ack, nettest::retMsg(0));
    EXPECT_EQ(g_Self->name(), "Triệu Tử Long");
}

TEST_F(RoleCreateWndTest, AMissingRoleOrAvatarRecordLogsItsLineAndDrawsNoFigure) {
    // With the fallback record gone as well, an unknown avatar id has nothing left to be drawn
    // from.
    config->edit<kqAvatarTable>().records.erase(kFallbackAvatarId);
    // Role 1 keeps its record but points to an avatar that has none, while role 3 of the table
    // below has no role record at all.
    config->edit<kqRoleTable>().records[1].avatarId = 424242;
    struct Case {
        int role;
        const char* line;
    } const cases[] = {{3, "warning: can not find roleId: 3"}, {1, "warning: can not find avatarId: 424242"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        // The item is created even when its records are missing; it just has no children.
        auto item = kqRoleCreateItem::create(c.role);
        EXPECT_TRUE(h.logged(c.line));
        EXPECT_EQ(item->avatar(), nullptr);
        EXPECT_EQ(item->pingTai(), nullptr);
        EXPECT_EQ(item->getChildrenCount(), 0u);
        // These two calls have no check of their own: they pass by returning although there is no
        // figure to animate or tint.
        item->onTouch();
        item->setSelect(true);
    }
}

}  // namespace
