// The role window and the three windows it leads to: what it shows, how the child windows
// hide it and bring it back, closing on a tap outside, the logout; the rename window; the
// head-icon chooser's rows, marks and refusals; the settings rows and what they store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EditBox.hpp"
#include "engine/Label.hpp"
#include "engine/Texture.hpp"
#include "game/gamecore/city/kqCityTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqNicknameWnd.hpp"
#include "game/gamelogic/city/kqRoleHeadIconWnd.hpp"
#include "game/gamelogic/city/kqRoleWnd.hpp"
#include "game/gamelogic/city/kqSettingWnd.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "native/kqGameCore.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// A state that counts its entries.
using gametest::CountingState;

class RoleWndTest : public roletest::RoleTest {
protected:
    // The name, experience, VIP level, icon and account are set before the city is shown. The
    // level is not set here and comes from the base fixture.
    RoleWndTest() {
        g_Self->setName("Lưu Bị");
        Json& base = (*g_GameData)["BaseInfo"];
        base["Exp"] = 340;
        base["VipLevel"] = 3;
        base["HeadIconId"] = 112212;
        login->useAccount("zhaoyun", "");
        g_Audio = createAudioSystem();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    // Only the logout test makes a state machine; elsewhere the pointer is expected to be null,
    // and deleting null does nothing.
    ~RoleWndTest() override {
        delete g_Audio;
        g_Audio = nullptr;
        delete g_GameStateMachine;
        g_GameStateMachine = nullptr;
    }

    // Opens the window the way the game does and remembers it in role, which the tests use later
    // to open child windows and to look at the role window behind them.
    kqRoleWnd& openRole() {
        kqWnd::showRoleDetail(*scene);
        role = scene->getWnd<kqRoleWnd>(kqWnd::RoleDetail);
        EXPECT_NE(role, nullptr);
        return *role;
    }
    // The player's heroes: template ids with their stars and quality.
    struct Hero {
        int templateId, star, quality;
    };
    void setHeroes(const std::vector<Hero>& heroes) {
        Json list = Json::array();
        // Within this loop h is a hero and hides the fixture's member of the same name.
        for (const Hero& h : heroes)
            list.push_back({{"TemplateId", h.templateId}, {"Star", h.star}, {"Quality", h.quality}, {"Level", 1}});
        g_Self->kHeroHandler->setHeroList(Json{{"HeroDataList", list}});
    }
    static std::string textOf(engine::Label* label) { return label ? label->getString() : "<none>"; }
    // Each of the three child windows has its own btnClose(), so the type is tried one after the
    // other. Another child window needs a line here; without it the result is null and the
    // caller's check fails.
    static engine::Node* closeButtonOf(kqBaseWnd* wnd) {
        if (auto* w = dynamic_cast<kqNicknameWnd*>(wnd)) return w->btnClose();
        if (auto* w = dynamic_cast<kqRoleHeadIconWnd*>(wnd)) return w->btnClose();
        if (auto* w = dynamic_cast<kqSettingWnd*>(wnd)) return w->btnClose();
        return nullptr;
    }
    // A touch outside every panel.
    void tapOutside() { h.tap({10, 10}); }

    // Stays usable while a child is open, because the role window is then only hidden.
    kqRoleWnd* role = nullptr;
};

// ---- the role window -------------------------------------------------------------------------

TEST_F(RoleWndTest, TheRoleWindowShowsWhoThePlayerIs) {
    kqRoleWnd& wnd = openRole();
    EXPECT_TRUE(wnd.isShow());
    EXPECT_EQ(textOf(wnd.lbName()), "Lưu Bị");
    EXPECT_EQ(textOf(wnd.lbLevel()), "12");
    // The expected need is taken from the table, so the test does not depend on the number the
    // data holds for level 12.
    const double need = config->edit<kqRoleLevelTable>().getExpNeed(12);
    EXPECT_GT(need, 0);
    // The cast to a whole number matters: std::to_string of a double would add six decimals to the
    // text.
    EXPECT_EQ(textOf(wnd.lbExp()), "340/" + std::to_string(static_cast<long long>(need)));
    EXPECT_EQ(textOf(wnd.lbVip()), "3");
    EXPECT_EQ(textOf(wnd.lbPlayerId()), "100001");
    EXPECT_EQ(textOf(wnd.lbAccount()), "zhaoyun");
    ASSERT_TRUE(wnd.spriteHead() && wnd.spriteHead()->getTexture());
    // The role window uses the record's lordhead picture, and the texture's key tells which file
    // was loaded.
    EXPECT_EQ(wnd.spriteHead()->getTexture()->getKey(), config->edit<kqAvatarTable>().getRecord(112212)->lordhead);
    // It darkens the city and keeps the head panel and the money bar.
    EXPECT_TRUE(wnd.layerBackGround() && wnd.layerBackGroundShowHead() && wnd.layerBackGroundShowRes());

    // A rename's answer refreshes it.
    answer(MSG_ID::PlayerNameChange_Ack, nettest::retMsg(0, Json{{"PlayerName", "Lưu Huyền Đức"}}));
    // The label changes on the window that is already open; it is not opened again in between.
    EXPECT_EQ(textOf(wnd.lbName()), "Lưu Huyền Đức");
}

TEST_F(RoleWndTest, EachChildHidesTheRoleWindowAndBringsItBackWhenItCloses) {
    // The member pointer lets one loop drive the three openers. Rename comes twice, once for each
    // way of closing, and the second time it opens a window that was closed before.
    struct Case {
        const char* what;
        void (kqRoleWnd::*open)();
        kqWndId child;
        bool byTapOutside;
    } const cases[] = {
        {"rename, its close button", &kqRoleWnd::onRename, kqWnd::Nickname, false},
        {"head icon, a tap outside", &kqRoleWnd::onModifyHeadIcon, kqWnd::RoleHeadIcon, true},
        {"settings, its close button", &kqRoleWnd::onSetting, kqWnd::Setting, false},
        {"rename, a tap outside", &kqRoleWnd::onRename, kqWnd::Nickname, true},
    };
    kqRoleWnd& wnd = openRole();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (wnd.*c.open)();
        kqBaseWnd* child = scene->getWnd(c.child);
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(child->isShow());
        // Hidden here differs from closed: the role window steps aside for its child and has to
        // come back without being opened anew.
        EXPECT_FALSE(wnd.visibleState());
        EXPECT_FALSE(onScreen(&wnd));
        if (c.byTapOutside) {
            tapOutside();
        } else {
            engine::Node* close = closeButtonOf(child);
            ASSERT_NE(close, nullptr);
            h.tapNode(close);
        }
        EXPECT_FALSE(child->isShow());
        // The tap that closes the child must not reach the role window behind it, which would
        // close on a tap outside as well.
        EXPECT_TRUE(wnd.isShow());
        EXPECT_TRUE(wnd.visibleState());
        EXPECT_TRUE(onScreen(&wnd));
    }
    // A tap outside its panel closes the role window itself.
    tapOutside();
    // With no child open any more, the same tap now reaches the role window.
    EXPECT_FALSE(wnd.isShow());
}

TEST_F(RoleWndTest, LoggingOutSendsTheLogoutAndEntersTheLoginStateWithoutWaiting) {
    int loginEntered = 0;
    g_GameStateMachine = new kqGameStateMachine();
    g_GameStateMachine->RegisterState(GameState_Login, std::make_unique<CountingState>(&loginEntered));
    // The current state is written directly, so no Scene state has to be registered or entered.
    // Only Login is registered, and its entries are counted.
    g_GameStateMachine->m_eState = GameState_Scene;
    kqRoleWnd& wnd = openRole();
    h.tapNode(wnd.btnLogout());
    EXPECT_TRUE(boxShown());
    EXPECT_TRUE(transport->sent.empty()) << "nothing before the player confirms";
    answerYes();
    // No logout answer is delivered in this test. The state has changed right after the
    // confirmation, so the client does not wait for the server.
    EXPECT_EQ(sentIds(), std::vector<int>{MSG_ID::Login_Out_Req});
    EXPECT_EQ(g_GameStateMachine->getCurrStateId(), GameState_Login);
    EXPECT_EQ(loginEntered, 1);
}

// ---- the rename window -----------------------------------------------------------------------

TEST_F(RoleWndTest, TheRenameBoxHoldsTheNameAndTwelveCharactersNotBytes) {
    openRole().onRename();
    auto* wnd = scene->getWnd<kqNicknameWnd>(kqWnd::Nickname);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->editName()->getText(), "Lưu Bị");
    EXPECT_EQ(textOf(wnd->lbCost()), "150");
    // Emptied first, so that the inserted text alone is measured against the limit.
    wnd->editName()->setText("");
    // The tap makes this box the one being edited; insertText() and returnPressed() are static and
    // name no box.
    h.tapNode(wnd->editName().get());
    engine::EditBox::insertText("Lưu Huyền Đức Công");  // 18 characters, 25 bytes
    // The cut falls after the twelfth character, in the middle of "Đức". A limit of 12 bytes would
    // have ended at "Lưu Huyền", since ư takes two bytes and ề three.
    EXPECT_EQ(wnd->editName()->getText(), "Lưu Huyền Đứ");
    engine::EditBox::returnPressed();
    // Later openings keep what the box held.
    wnd->hide();
    role->onRename();
    // Opening again does not refill the box with the player's name, although the name was never
    // changed.
    EXPECT_EQ(wnd->editName()->getText(), "Lưu Huyền Đứ");
}

// Goes through the three outcomes in turn: refused before the question, refused after it, and
// sent. In the sent case only the server's answer closes the window, not the sending.
TEST_F(RoleWndTest, RenamingChecksTheNameSendsItAndTheAnswerClosesTheWindow) {
    openRole().onRename();
    auto* wnd = scene->getWnd<kqNicknameWnd>(kqWnd::Nickname);
    ASSERT_NE(wnd, nullptr);
    // A name of only blanks: toast 400608, no question.
    wnd->editName()->setText("   ");
    h.tapNode(wnd->btnChange());
    EXPECT_EQ(lastBubble(), getStringTable(400608));
    // The blank name is caught before the confirmation box, so nothing is left open that the next
    // step would have to dismiss.
    EXPECT_FALSE(boxShown());
    // A listed word: refused after the question, the box emptied.
    wnd->editName()->setText("Anhvcl");
    h.tapNode(wnd->btnChange());
    answerYes();
    // The word check runs only after the player has said yes. It sends nothing, and the emptied
    // box makes the player type a new name.
    EXPECT_EQ(lastBubble(), getStringTable(500206));
    EXPECT_EQ(wnd->editName()->getText(), "");
    EXPECT_TRUE(transport->sent.empty());
    // A good name goes out; a refusal keeps the window open.
    wnd->editName()->setText(" Triệu Vân ");
    h.tapNode(wnd->btnChange());
    answerYes();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::PlayerNameChange_Req});
    // The blanks at both ends are cut off before sending, while the one between the two words
    // stays.
    EXPECT_EQ(lastSentMsg()["NewPlayerName"], "Triệu Vân");
    answer(MSG_ID::ErrorCode_Ack, Json{{"RetCode", 1005}});
    // The box is not filled again before the next attempt; the window stays as the player left it
    // and the button is simply pressed once more.
    EXPECT_TRUE(wnd->isShow());
    // The answer: the window goes and the role window is back with the new name.
    h.tapNode(wnd->btnChange());
    answerYes();
    answer(MSG_ID::PlayerNameChange_Ack, nettest::retMsg(0, Json{{"PlayerName", "Triệu Vân"}}));
    EXPECT_FALSE(wnd->isShow());
    // Closing through the answer brings the role window back just as the close button does.
    EXPECT_TRUE(role->visibleState());
    EXPECT_EQ(textOf(role->lbName()), "Triệu Vân");
}

TEST_F(RoleWndTest, TheRenameRandomButtonAlternatesItsPictures) {
    openRole().onRename();
    auto* wnd = scene->getWnd<kqNicknameWnd>(kqWnd::Nickname);
    ASSERT_NE(wnd, nullptr);
    // The state a newly made window starts in. Each press switches to the other picture.
    EXPECT_STREQ(wnd->randomImage(), "image/rolecreate/random2.png");
    h.tapNode(wnd->btnRandom());
    EXPECT_STREQ(wnd->randomImage(), "image/rolecreate/random1.png");
    // The press also puts another name into the box; only the difference from the player's own
    // name is checked, as the name is random.
    EXPECT_NE(wnd->editName()->getText(), "Lưu Bị");
    h.tapNode(wnd->btnRandom());
    EXPECT_STREQ(wnd->randomImage(), "image/rolecreate/random2.png");

    // The window keeps its picture between openings: closed after one more press and opened
    // again, it goes on from where it was, not from the picture of its making.
    h.tapNode(wnd->btnRandom());
    h.tapNode(wnd->btnClose());
    ASSERT_FALSE(wnd->isShow());
    role->onRename();
    // The same object is shown again, not a new one, which is why the picture can carry over.
    EXPECT_EQ(scene->getWnd<kqNicknameWnd>(kqWnd::Nickname), wnd);
    EXPECT_TRUE(wnd->isShow());
    // The presses so far give random2, random1, random2, random1, so the window was closed on
    // random1 and has to show it again. A rebuilt window would begin with random2.
    EXPECT_STREQ(wnd->randomImage(), "image/rolecreate/random1.png");
    h.tapNode(wnd->btnRandom());
    EXPECT_STREQ(wnd->randomImage(), "image/rolecreate/random2.png");
}

// ---- the head-icon chooser -------------------------------------------------------------------

TEST_F(RoleWndTest, TheChooserHasALordRowThenFourHeroesARow) {
    // Two lord icons come first, then the heroes, four cells to a row, with the rest of the last
    // row hidden. Three heroes make 2 + 3 = 5 cells, so two rows with three hidden cells; six
    // heroes make 8 and fill two rows.
    struct Case {
        int heroes;
        int rows;
        std::vector<bool> visible;  // cell by cell, row after row
    } const cases[] = {
        {0, 1, {true, true, false, false}},
        {3, 2, {true, true, true, true, true, false, false, false}},
        {6, 2, {true, true, true, true, true, true, true, true}},
    };
    // As many templates as the largest case needs; a case takes the first ones.
    const int templates[] = {1001, 1003, 1005, 1006, 1007, 1009};
    openRole();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroes);
        std::vector<Hero> heroes;
        // Equal stars and quality throughout, since order does not matter in this test.
        for (int i = 0; i < c.heroes; ++i) heroes.push_back({templates[i], 3, 2});
        setHeroes(heroes);
        role->onModifyHeadIcon();
        auto* chooser = scene->getWnd<kqRoleHeadIconWnd>(kqWnd::RoleHeadIcon);
        ASSERT_NE(chooser, nullptr);
        ASSERT_NE(chooser->listView(), nullptr);
        EXPECT_EQ(chooser->listView()->getContainer()->getChildrenCount(), static_cast<size_t>(c.rows));
        // Each row is 138 high, so the list measures 138 for one row and 276 for two. It has to
        // shrink and grow with the content.
        EXPECT_FLOAT_EQ(chooser->listView()->getContentSize().height, 138.0f * c.rows);
        std::vector<bool> visible;
        // Reads row by row and, within a row, from the first cell to the fourth, the order in
        // which the expected flags are written.
        for (int r = 0; r < c.rows; ++r)
            for (int k = 0; k < 4; ++k) visible.push_back(chooser->items()[r]->items(k)->isVisible());
        EXPECT_EQ(visible, c.visible);
        // The lord icons keep the first two places whatever heroes the player has.
        EXPECT_EQ(chooser->items()[0]->items(0)->HeadIconId(), 112211);
        EXPECT_EQ(chooser->items()[0]->items(1)->HeadIconId(), 112212);
        // The chooser is closed so that the next case opens it with its own heroes.
        chooser->hide();
    }
}

TEST_F(RoleWndTest, HeroesGoByStarsThenQualityAndTheCurrentIconIsMarkedAndDisabled) {
    // Hero 2017 and template 21 share avatar 21.
    setHeroes({{1001, 1, 5}, {2017, 3, 2}, {1003, 3, 4}, {21, 5, 1}});
    (*g_GameData)["BaseInfo"]["HeadIconId"] = 21;
    openRole().onModifyHeadIcon();
    auto* chooser = scene->getWnd<kqRoleHeadIconWnd>(kqWnd::RoleHeadIcon);
    ASSERT_NE(chooser, nullptr);
    std::vector<int> order;
    // Stars decide first: 21 has five and 1001 only one, so the latter is last despite the highest
    // quality, 5. Between the two with three stars, 1003 with quality 4 precedes 2017 with quality
    // 2.
    for (const Json& hero : chooser->heros()) order.push_back(hero["TemplateId"].get<int>());
    EXPECT_EQ(order, (std::vector<int>{21, 1003, 2017, 1001}));
    // Row 1: two lords, heroes 21 and 1003; row 2: heroes 2017 and 1001.
    kqRoleHeadIconItem* cells[] = {chooser->items()[0]->items(0).get(), chooser->items()[0]->items(1).get(),
                                   chooser->items()[0]->items(2).get(), chooser->items()[0]->items(3).get(),
                                   chooser->items()[1]->items(0).get(), chooser->items()[1]->items(1).get()};
    // The mark follows the avatar and not the hero: cell 2 (template 21) and cell 4 (hero 2017)
    // both carry avatar 21, so both are marked.
    const bool marked[] = {false, false, true, false, true, false};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->selectMark()->isVisible(), marked[i]);
        // A marked icon cannot be pressed, so the icon already in use is not sent again.
        EXPECT_EQ(cells[i]->button()->isEnabled(), !marked[i]);
    }
    EXPECT_EQ(cells[2]->HeadIconId(), 21);
    EXPECT_EQ(cells[4]->HeadIconId(), 21);
    // Stars under a hero, none under a lord.
    EXPECT_TRUE(cells[2]->stars()->getChildByTag(5)->isVisible());
    // The star pictures are tagged from 1 upwards. Template 21 has five stars, so tag 5 shows;
    // hero 1001 has one, so tag 2 is hidden; a lord does not even show tag 1.
    EXPECT_FALSE(cells[5]->stars()->getChildByTag(2)->isVisible());
    EXPECT_FALSE(cells[0]->stars()->getChildByTag(1)->isVisible());
}

TEST_F(RoleWndTest, AHeroBelowThreeStarsIsRefusedAnotherIconIsSentAndTheChooserGoes) {
    setHeroes({{1003, 3, 2}, {1001, 2, 2}});
    openRole().onModifyHeadIcon();
    auto* chooser = scene->getWnd<kqRoleHeadIconWnd>(kqWnd::RoleHeadIcon);
    ASSERT_NE(chooser, nullptr);
    // Cells 0 and 1 are the lords and cell 2 is hero 1003 with three stars, which leaves cell 3
    // for 1001 with two.
    kqRoleHeadIconItem* weak = chooser->items()[0]->items(3).get();
    ASSERT_EQ(weak->hero()->at("TemplateId"), 1001);
    h.tapNode(weak->button());
    EXPECT_EQ(lastBubble(), getStringTable(500207));
    EXPECT_TRUE(transport->sent.empty());
    // A refusal leaves the chooser open, so the player can pick another icon straight away.
    EXPECT_TRUE(chooser->isShow());

    struct Case {
        int cell;
        int headIcon;
    } const cases[] = {{2, 1003}, {0, 112211}};  // a hero of 3 stars; a lord icon has no star rule
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        role->onModifyHeadIcon();
        kqRoleHeadIconItem* cell = chooser->items()[0]->items(c.cell).get();
        h.tapNode(cell->button());
        // The id sent is the avatar's, the same number that the server's answer brings back as
        // HeadId.
        EXPECT_EQ(lastSentMsg()["NewHeadId"], c.headIcon);
        // The chooser closes on sending, before the answer, unlike the rename window, which waits
        // for it.
        EXPECT_FALSE(chooser->isShow());
        EXPECT_TRUE(role->visibleState());
        answer(MSG_ID::PlayerHeadIconChange_Ack, nettest::retMsg(0, Json{{"HeadId", c.headIcon}}));
        // The picture on the role window is checked after the answer has been handled.
        EXPECT_EQ(role->spriteHead()->getTexture()->getKey(), config->edit<kqAvatarTable>().getRecord(c.headIcon)->lordhead);
    }
}

// ---- the settings ----------------------------------------------------------------------------

TEST_F(RoleWndTest, OpeningTheSettingsForcesFourRemindersOffAndOnlyTheFifthSwitches) {
    // The five reminders are stored as on beforehand, so that a "0" found later was written by
    // opening the window and was not there already.
    kqGameCore& store = kqGameCore::Instance();
    for (const char* key : {"tiLi11Flag", "tiLi17Flag", "tiLi21Flag", "jianZhuFlag", "heroTrainFlag"})
        store.setConfigValue(key, "1");
    openRole().onSetting();
    auto* wnd = scene->getWnd<kqSettingWnd>(kqWnd::Setting);
    ASSERT_NE(wnd, nullptr);
    // Row 4 is left out, being the one reminder that keeps its stored value and can be switched.
    for (int row : {3, 5, 6, 7}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(wnd->rowTick(row)->isVisible());
        EXPECT_FALSE(wnd->rowButton(row)->isEnabled());
        // The "off" is also written to the store and not only shown, so a stored "1" does not
        // outlast the opening of the window.
        EXPECT_EQ(store.getConfigValue(kqSettingWnd::reminderKey(row)), "0");
    }
    EXPECT_TRUE(wnd->rowTick(4)->isVisible());
    EXPECT_TRUE(wnd->rowButton(4)->isEnabled());
    h.tapNode(wnd->rowButton(4));
    EXPECT_FALSE(wnd->rowTick(4)->isVisible());
    // Off is shown in two ways, by the missing tick and by the button's colour.
    EXPECT_EQ(wnd->rowButton(4)->getColor(), kqSettingWnd::kOffColor);
    EXPECT_EQ(store.getConfigValue("tiLi17Flag"), "0");
    h.tapNode(wnd->rowButton(4));
    EXPECT_TRUE(wnd->rowTick(4)->isVisible());
    // The second tap brings back both the tick and the stored "1", so the row works in both
    // directions.
    EXPECT_EQ(store.getConfigValue("tiLi17Flag"), "1");
    // A disabled row does not switch.
    h.tapNode(wnd->rowButton(3));
    // Row 3 belongs to tiLi11Flag, which opening the window had set to "0"; the tap must leave it
    // there.
    EXPECT_EQ(store.getConfigValue("tiLi11Flag"), "0");
}

TEST_F(RoleWndTest, MusicAndSoundSwitchThroughTheAudioSystemAndAreStoredAtOnce) {
    struct Case {
        int row;
        const char* key;
        // A pointer to the getter lets the same steps check music and sound, each against its own
        // mute state.
        bool (kqAudioSystem::*muted)() const;
    } const cases[] = {
        {kqSettingWnd::kRowMusic, "setting_musicmute", &kqAudioSystem::isMusicMute},
        {kqSettingWnd::kRowSound, "setting_soundmute", &kqAudioSystem::isSoundMute},
    };
    openRole().onSetting();
    auto* wnd = scene->getWnd<kqSettingWnd>(kqWnd::Setting);
    ASSERT_NE(wnd, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The tick means that the sound is on, while the store holds the mute. The two are
        // opposite: switching off removes the tick and writes "1".
        EXPECT_TRUE(wnd->rowTick(c.row)->isVisible());
        h.tapNode(wnd->rowButton(c.row));
        EXPECT_TRUE((g_Audio->*c.muted)());
        EXPECT_FALSE(wnd->rowTick(c.row)->isVisible());
        // Read right after the tap, with the settings window still open, so the value does not
        // wait for the window to close.
        EXPECT_EQ(kqGameCore::Instance().getConfigValue(c.key), "1");
    }
    // The next start begins muted.
    std::unique_ptr<kqAudioSystem> next(createAudioSystem());
    // A second audio system, made while the first still exists, takes its mute states from the
    // store. It shows that both values were written and are read again at creation.
    EXPECT_TRUE(next->isMusicMute());
    EXPECT_TRUE(next->isSoundMute());
}

}  // namespace
