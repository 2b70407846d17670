// The stage dialog over the shipped campaign tables: what each kind of stage shows in each mode,
// the refusals of attack and sweeps in their order, the batch sweep's level gates and counts, the
// purchase of tries and its price, the award cells and the gold's double-drop mark.
#include <gtest/gtest.h>

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/net/kqMissingMembers.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/data/kqForceTables.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamecore/campaign/CampaignRecordsSupport.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;
using namespace ELevelMode;

// Fixture for the stage dialog. A test writes records with held or played, calls enter so the
// handler takes them in, and opens the dialog on a stage. Role values such as level, VIP, stamina
// and tokens can be changed afterwards without another enter.
class LevelWndTest : public roletest::RoleTest {
protected:
    // Starts from a role at level 30 with VIP 0, 60 stamina and no stage records. VIP 0 closes the
    // batch sweep, so tests that need it raise the VIP level themselves.
    LevelWndTest() {
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 10}}})}};
        base()["Level"] = 30;
        base()["VipLevel"] = 0;
        setStamina(60);
        // Stamina orders left to buy today, so that a shortfall opens their purchase.
        base()["GoldTouch"]["JunlingCount"] = 1;
        (*g_GameData)["GameLevelInfo"] = Json::object();
        enter();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    Json& base() { return (*g_GameData)["BaseInfo"]; }
    // Stamina is stored at 360 units a point, so setStamina(60) writes 21600. Tests can then speak
    // in the points the dialog shows.
    void setStamina(int n) { base()["Wealth"]["Junling"] = n * 360; }
    // Replaces the whole equipment list of the bag with one stack of sweep tokens. A count of 0
    // keeps the entry with nothing in it.
    void giveTokens(int count) {
        (*g_GameData)["BagInfo"]["BagItemInfo"]["BagEquipList"] =
            Json::array({{{"Id", 77}, {"TemplateId", EResIconType::SaoDang}, {"Count", count}}});
    }
    // Must follow changes to the stage records; the tests call it after held or played and before
    // opening the dialog.
    void enter() { g_Self->kWarPathHandler->onAfterEnterGame(); }
    // Writes a stage record with its stars and returns it, so that a caller can add further
    // fields. The force id comes from the level: 10015 / 10000 is 1.
    Json& held(int mode, int level, int stars) {
        return campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], mode, level / 10000, level, stars);
    }
    // A mode's record with the day's counts.
    void played(int mode, int level, int stars, int count, int refreshCount = 0) {
        // Builds on the star record and adds the three counts that decide tries and purchases.
        // Count is tries used, not tries left: 1 of 3 shows as 2/3. The daily maximum is 3 for
        // elite and 1 for other modes.
        Json& r = held(mode, level, stars);
        r["Count"] = count;
        r["MaxCount"] = mode == ELevelMode_Elite ? 3 : 1;
        r["RefreshCount"] = refreshCount;
    }
    // Opens the dialog through the same helper the game uses. Calling it again with the dialog
    // open or hidden sets it to the new stage, and tests do so whenever a change has to be read
    // afresh.
    kqLevelWnd* open(int mode, int level) {
        kqWnd::showLevelDialog(*scene, mode, level / 10000, level);
        auto* wnd = scene->getWnd<kqLevelWnd>(kqWnd::Level);
        EXPECT_TRUE(wnd && wnd->isShow());
        return wnd;
    }
    // A window that was never created counts as not shown, so tests can ask about windows such as
    // the VIP popup before anything has opened them.
    bool shown(kqWndId id) const {
        const kqBaseWnd* w = scene->getWnd(id);
        return w && w->isShow();
    }
    static bool visible(const engine::Node* node) { return node && node->isVisible(); }
    // Gives the key of the sprite's texture, or an empty string when there is no sprite or no
    // texture, so a missing picture fails a comparison without a crash.
    static std::string picture(const engine::Sprite* sprite) {
        return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
    }
    void clearBubble() { g_Bubble->clearLastBubbleText(); }
    // What a sweep or a purchase sent: nothing, or the one request.
    std::vector<int> sentAfter(const std::function<void()>& act) {
        // Requests and bubble are both cleared before the action, so what a test reads afterwards,
        // from the returned ids or from lastBubble, belongs to this action alone.
        transport->sent.clear();
        clearBubble();
        act();
        return sentIds();
    }
    static std::string tries(int left, int max) {
        return "Lượt khiêu chiến: " + std::to_string(left) + "/" + std::to_string(max);
    }
};

// Covers places 1 and 2 as soldier stages and 3, 12 and 15 as general stages, the last with a mark
// of its own. The sweeps column also serves as the expected isGeneral.
TEST_F(LevelWndTest, EachKindOfStageShowsItsMarkAndOnlyGeneralStagesOfferSweeps) {
    // Every place of the first force is held with three stars, so the kind of stage is the one
    // thing that can hide the sweeps.
    for (int place = 1; place <= 15; ++place) held(ELevelMode_Normal, 10000 + place, 3);
    enter();
    struct Case {
        int place;
        const char* mark;  // "" for none
        bool sweeps;
    };
    for (Case c : {Case{1, "", false}, Case{2, "", false}, Case{3, "enemyType1.png", true}, Case{12, "enemyType1.png", true},
                   Case{15, "enemyType2.png", true}}) {
        SCOPED_TRACE(c.place);
        kqLevelWnd* wnd = open(ELevelMode_Normal, 10000 + c.place);
        EXPECT_EQ(wnd->isGeneral(), c.sweeps);
        // A first character of zero means an empty string, that is, no mark expected.
        EXPECT_EQ(visible(wnd->kindMark()), *c.mark != 0);
        if (*c.mark) { EXPECT_EQ(picture(wnd->kindMark()), std::string("image/warpath/") + c.mark); }
        EXPECT_EQ(visible(wnd->btnSweep()), c.sweeps);
        EXPECT_EQ(visible(wnd->btnBatchSweep()), c.sweeps);
        EXPECT_FALSE(visible(wnd->lbTries()));
        EXPECT_TRUE(visible(wnd->btnAttack()));
        // Both positions are read after opening because the dialog moves the attack button by the
        // kind of stage. The two must coincide exactly when there are no sweeps.
        const engine::Vec2 attack = wnd->btnAttack()->getPosition(), batch = wnd->btnBatchSweep()->getPosition();
        EXPECT_EQ(attack.x == batch.x && attack.y == batch.y, !c.sweeps) << "a soldier stage attacks from the batch place";
        EXPECT_EQ(wnd->lbTili()->getString(), "6");
        int stars = 0;
        for (auto* s : wnd->stars()) stars += visible(s);
        EXPECT_EQ(stars, 3);
    }
}

// A normal stage won in this session is recorded with its stars alone, as normal mode counts
// no tries: its dialog reads no count of tries from the record.
TEST_F(LevelWndTest, ANormalStageWonHereIsShownWithoutReadingACountItsRecordLacks) {
    // The records are made through the handler, not with held, so that they have just the members
    // the game itself writes on a win. Place 15 gets two stars, place 12 three, and place 3 has no
    // record at all.
    for (int place : {12, 15}) g_Self->kWarPathHandler->mode(ELevelMode_Normal)->updateLevelStar(1, 10000 + place, place == 15 ? 2 : 3);
    // Reads of absent members are collected between start and stop, so the stages are won before
    // it and the entries are fetched before stop is called.
    kqMissingMembers::start();
    for (int place : {3, 12, 15}) {
        kqLevelWnd* wnd = open(ELevelMode_Normal, 10000 + place);
        EXPECT_TRUE(visible(wnd->btnAttack())) << place;
        EXPECT_FALSE(visible(wnd->lbTries())) << place;
        wnd->hide();
    }
    const std::vector<kqMissingMembers::Entry> read = kqMissingMembers::entries();
    kqMissingMembers::stop();
    // Other absent members may be read without failing the test; what is barred is a path that
    // passes through the list of stage records.
    for (const kqMissingMembers::Entry& e : read) EXPECT_EQ(e.path.find("ForceLevelList"), std::string::npos) << e.path;
}

// VIP 4 and level 18 are just enough for the batch sweep, so in this test the tries and the record
// decide what is offered. An unplayed stage shows a text in place of counts and can only be
// attacked, and a stage with no tries left offers only the purchase.
TEST_F(LevelWndTest, TheTriesOfEliteAndNightmareStagesDecideAttackSweepAndPurchase) {
    base()["VipLevel"] = 4;
    base()["Level"] = 18;
    played(ELevelMode_Elite, 10006, 2, 3);
    played(ELevelMode_Elite, 10009, 3, 3, 1);
    played(ELevelMode_Elite, 10012, 3, 1);
    played(ELevelMode_Nightmare, 10015, 3, 0);
    enter();
    struct Case {
        int mode, level;
        std::string triesText;
        bool attack, sweep, batch, reset, resetLeft;
    };
    // Elite 10012 has used 1 of 3, reads 2/3 and offers everything but the purchase. Nightmare
    // 10015 has its single try left, so it can be swept once but offers no batch. Of the two
    // used-up elite stages, 10009 has one purchase behind it and shows how many are left.
    for (const Case& c : {Case{ELevelMode_Elite, 10003, getStringTable(600191), true, false, false, false, false},
                          Case{ELevelMode_Nightmare, 10009, getStringTable(600192), true, false, false, false, false},
                          Case{ELevelMode_Elite, 10006, tries(0, 3), false, false, false, true, false},
                          Case{ELevelMode_Elite, 10009, tries(0, 3), false, false, false, true, true},
                          Case{ELevelMode_Elite, 10012, tries(2, 3), true, true, true, false, false},
                          Case{ELevelMode_Nightmare, 10015, tries(1, 1), true, true, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.mode) + ":" + std::to_string(c.level));
        kqLevelWnd* wnd = open(c.mode, c.level);
        EXPECT_TRUE(visible(wnd->lbTries()));
        EXPECT_EQ(wnd->lbTries()->getString(), c.triesText);
        EXPECT_EQ(visible(wnd->btnAttack()), c.attack);
        EXPECT_EQ(visible(wnd->btnSweep()), c.sweep);
        EXPECT_EQ(visible(wnd->btnBatchSweep()), c.batch);
        EXPECT_EQ(visible(wnd->btnReset()), c.reset);
        EXPECT_EQ(visible(wnd->lbResetLeft()), c.resetLeft);
        // Elite and nightmare stages cost 12 stamina, twice the 6 of a normal one.
        EXPECT_EQ(wnd->lbTili()->getString(), "12");
    }
    // VIP 4 buys two rounds of elite tries a day; one is bought.
    kqLevelWnd* wnd = open(ELevelMode_Elite, 10009);
    // Two purchases allowed less the one recorded in RefreshCount leaves 1.
    EXPECT_EQ(wnd->lbResetLeft()->getString(), "Còn 1 lần mua lượt hôm nay");
    wnd = open(ELevelMode_Elite, 10012);
    // Elite batches run for the tries left, here 3 - 1 = 2, and the button names that number.
    EXPECT_EQ(wnd->btnBatchSweep()->getTitleForState(engine::ControlState::Normal), "Quét liên tục 2 lần");
}

// Checks the batch title at both ends of its range: 10012 has used 2 of 3 and has one try left,
// 10006 has used none and has three.
TEST_F(LevelWndTest, TheBatchSweepSaysItIsOneWithOneTryLeftAndFitsItsButton) {
    // With one try left the two buttons both read "Quét 1 lần" once.
    base()["VipLevel"] = 4;
    base()["Level"] = 18;
    played(ELevelMode_Elite, 10012, 3, 2);
    played(ELevelMode_Elite, 10006, 3, 0);
    enter();
    for (int level : {10012, 10006}) {
        SCOPED_TRACE(level);
        kqLevelWnd* wnd = open(ELevelMode_Elite, level);
        ASSERT_TRUE(visible(wnd->btnSweep()) && visible(wnd->btnBatchSweep()));
        const std::string single = wnd->btnSweep()->getTitleForState(engine::ControlState::Normal);
        const std::string batch = wnd->btnBatchSweep()->getTitleForState(engine::ControlState::Normal);
        // With one try left both buttons would sweep once, so the titles must differ by more than
        // the number. The words searched for below are what sets the batch title apart.
        EXPECT_NE(single, batch);
        EXPECT_NE(batch.find("liên tục"), std::string::npos) << batch;
        const engine::Label* title = wnd->btnBatchSweep()->getTitleLabelForState(engine::ControlState::Normal);
        ASSERT_TRUE(title);
        // The label's measured width is compared with the button's preferred width, so a longer
        // translation or a larger font shows up here.
        EXPECT_LE(title->getContentSize().width, wnd->btnBatchSweep()->getPreferredSize().width) << batch << " runs out of its button";
    }
}

// Checks the gates first, then the cost of ten normal rounds, then an elite batch whose size
// follows the tries left. Stamina and tokens are set right at their limits, so a comparison off by
// one fails.
TEST_F(LevelWndTest, TheBatchSweepWaitsForLevel18AndVip4AndSendsItsRounds) {
    held(ELevelMode_Normal, 10003, 3);
    // One elite try of three is used, which leaves the two rounds swept at the end of the test.
    played(ELevelMode_Elite, 10003, 3, 1);
    enter();
    giveTokens(10);
    struct Gate {
        int level, vip;
    };
    // Each pair misses one gate by a single step while meeting the other, so passing one of the
    // two must not be enough.
    for (Gate g : {Gate{17, 4}, Gate{18, 3}}) {
        SCOPED_TRACE(g.level * 100 + g.vip);
        base()["Level"] = g.level;
        base()["VipLevel"] = g.vip;
        kqLevelWnd* wnd = open(ELevelMode_Normal, 10003);
        EXPECT_TRUE(wnd->batchSweepGreyed());
        EXPECT_TRUE(visible(wnd->lbVipTip()));
        EXPECT_EQ(wnd->lbVipTip()->getString(), getStringTable(400641));
        // A greyed button is still visible, and tapping it must do nothing at all: no request and
        // no bubble either. The tip beside it is the only explanation.
        EXPECT_TRUE(sentAfter([&] { h.tapNode(wnd->btnBatchSweep()); }).empty());
        EXPECT_EQ(lastBubble(), "");
    }
    base()["Level"] = 18;
    base()["VipLevel"] = 4;
    // Opened again because the gates are read when the dialog is filled.
    kqLevelWnd* wnd = open(ELevelMode_Normal, 10003);
    EXPECT_FALSE(wnd->batchSweepGreyed());
    EXPECT_FALSE(visible(wnd->lbVipTip()));
    EXPECT_EQ(wnd->btnBatchSweep()->getTitleForState(engine::ControlState::Normal), getStringTable(400642));
    // Ten rounds at 6 stamina and one token each need 60 and 10, exactly what the role holds from
    // the constructor and giveTokens.
    ASSERT_EQ(sentAfter([&] { h.tapNode(wnd->btnBatchSweep()); }), std::vector<int>{MSG_ID::SaoDang_Req});
    EXPECT_EQ(lastSentMsg()["Count"], 10);
    EXPECT_EQ(lastSentMsg()["ForceLevelId"], 10003);
    EXPECT_EQ(lastSentMsg()["LevelMode"], ELevelMode_Normal);
    // Stamina is checked before the tokens.
    giveTokens(9);
    // Stamina is still 60, so the ninth token being the last is the one shortfall and the token
    // bubble appears.
    EXPECT_TRUE(sentAfter([&] { wnd->onBatchSweep(); }).empty());
    EXPECT_EQ(lastBubble(), getStringTable(500216));
    // Now both are short, 59 of 60 stamina and 9 of 10 tokens, and the stamina bubble must win.
    // That is what proves the order of the two checks.
    setStamina(59);
    EXPECT_TRUE(sentAfter([&] { wnd->onBatchSweep(); }).empty());
    EXPECT_EQ(lastBubble(), getStringTable(500215));
    EXPECT_TRUE(shown(kqWnd::GoldenTouch)) << "the stamina purchase opens with the bubble";
    scene->getWnd(kqWnd::GoldenTouch)->hide();

    // Elite with two tries left: 24 stamina and two tokens, a count of 2.
    giveTokens(2);
    setStamina(23);
    // Two rounds at 12 stamina need 24, so 23 is refused by one point, and the same dialog sends
    // its request once the stamina is raised.
    wnd = open(ELevelMode_Elite, 10003);
    EXPECT_TRUE(sentAfter([&] { wnd->onBatchSweep(); }).empty());
    EXPECT_EQ(lastBubble(), getStringTable(500215));
    setStamina(24);
    ASSERT_EQ(sentAfter([&] { wnd->onBatchSweep(); }), std::vector<int>{MSG_ID::SaoDang_Req});
    EXPECT_EQ(lastSentMsg()["Count"], 2);
    EXPECT_EQ(lastSentMsg()["LevelMode"], ELevelMode_Elite);
}

// Each step leaves a chosen set of things short and checks which refusal is named. For a sweep the
// order is stamina, token, tries; for an attack it is stamina, then tries.
TEST_F(LevelWndTest, AttackAndSingleSweepRefuseInTheirOrderAndAttackHandsOverToTheLineup) {
    held(ELevelMode_Normal, 10003, 3);
    played(ELevelMode_Elite, 10003, 3, 3);
    enter();
    // A normal attack closes the dialog and opens the lineup on the stage.
    setStamina(6);
    kqLevelWnd* wnd = open(ELevelMode_Normal, 10003);
    // Six stamina is the exact price of a normal attack, so it must pass.
    h.tapNode(wnd->btnAttack());
    EXPECT_FALSE(wnd->isShow());
    EXPECT_TRUE(shown(kqWnd::Embattle));
    scene->getWnd(kqWnd::Embattle)->hide();
    // The attack hid the dialog, so it has to be opened again before the sweep checks.
    wnd = open(ELevelMode_Normal, 10003);
    setStamina(5);
    giveTokens(0);
    // Stamina and tokens are both short at this point, and the bubble names the stamina. The next
    // step tops up stamina alone, which leaves the token as the reason.
    EXPECT_TRUE(sentAfter([&] { wnd->onSweep(); }).empty());
    EXPECT_EQ(lastBubble(), getStringTable(500215)) << "stamina first";
    ASSERT_TRUE(shown(kqWnd::GoldenTouch));
    scene->getWnd(kqWnd::GoldenTouch)->hide();
    setStamina(6);
    EXPECT_TRUE(sentAfter([&] { wnd->onSweep(); }).empty());
    EXPECT_EQ(lastBubble(), getStringTable(500216)) << "then the token";
    giveTokens(1);
    ASSERT_EQ(sentAfter([&] { h.tapNode(wnd->btnSweep()); }), std::vector<int>{MSG_ID::SaoDang_Req});
    EXPECT_EQ(lastSentMsg()["Count"], 1);
    // Elite with the day's tries used: the tries are checked last.
    setStamina(12);
    // Twelve stamina and the one token cover an elite sweep, so the used-up tries are the only
    // reason left to refuse.
    wnd = open(ELevelMode_Elite, 10003);
    EXPECT_TRUE(sentAfter([&] { wnd->onSweep(); }).empty());
    EXPECT_EQ(lastBubble(), getStringTable(500227));
    clearBubble();
    // Called directly because the attack button is hidden once the tries are used, so there is
    // nothing to tap. The handler has to refuse by itself and keep the dialog open.
    wnd->onAttack();
    EXPECT_EQ(lastBubble(), getStringTable(500227));
    EXPECT_TRUE(wnd->isShow());
    // One point short with the tries used up as well: the stamina bubble shows that it is checked
    // before the tries.
    setStamina(11);
    wnd->onAttack();
    EXPECT_EQ(lastBubble(), getStringTable(500215));
    ASSERT_TRUE(shown(kqWnd::GoldenTouch));
    scene->getWnd(kqWnd::GoldenTouch)->hide();
}

// Walks through the purchase of tries: the price asked, the request after a yes, the refreshed
// buttons, then an empty price list and the VIP limit.
TEST_F(LevelWndTest, BuyingTriesAsksThePriceOfThisPurchaseAndRespectsTheVipAllowance) {
    base()["VipLevel"] = 9;  // four elite purchases a day
    // All three tries are used and two purchases are already made, so the next one is the third of
    // the four allowed.
    played(ELevelMode_Elite, 10003, 3, 3, 2);
    enter();
    // A reference into the loaded table itself, with its const cast away. Each later assignment to
    // prices therefore changes what the dialog reads on its next purchase, without reloading
    // anything.
    auto& prices = const_cast<Json&>(*kqTables::json<kqCommonCfg>())["gameLevels"]["refreshNeedDiamond"];
    prices = Json::array({20, 50});
    kqLevelWnd* wnd = open(ELevelMode_Elite, 10003);
    ASSERT_TRUE(visible(wnd->btnReset()));
    transport->sent.clear();
    h.tapNode(wnd->btnReset());
    // The request must wait for the player's yes, so the box is checked first. Its members are
    // read below, which is why this is an ASSERT.
    ASSERT_TRUE(boxShown());
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._title->getString(), getStringTable(400636));
    EXPECT_EQ(g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._txt->getString(),
              getStringTable(400632) + "50" + getStringTable(400633) + "2" + getStringTable(400635))
        << "the third purchase costs the last entry of a list of two";
    answerYes();
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::ResetEliteLevel_Req});
    EXPECT_EQ(lastSentMsg()["ForceLevelId"], 10003);
    EXPECT_EQ(lastSentMsg()["LevelMode"], ELevelMode_Elite);
    // The answer's new counts bring attack and sweep back.
    g_Self->kWarPathHandler->ResetEliteLevel(1, {{"LevelId", 10003}, {"ObtainStar", 3}, {"Count", 0}, {"MaxCount", 3}, {"RefreshCount", 3}},
                                             ELevelMode_Elite);
    // The record is changed first and the event sent after it, so the open dialog refreshes from
    // the new counts. It is not opened again here.
    g_GameEventMgr->sendEvent(kqGameEvent::Event_ResetEliteLevel_Ack);
    EXPECT_TRUE(visible(wnd->btnAttack()));
    EXPECT_TRUE(visible(wnd->btnSweep()));
    EXPECT_FALSE(visible(wnd->btnReset()));

    // An empty price list asks nothing and sends nothing.
    played(ELevelMode_Elite, 10006, 3, 3, 0);
    enter();
    prices = Json::array();
    wnd = open(ELevelMode_Elite, 10006);
    // Drops the box left by the first purchase, so boxShown speaks about the next call only.
    kqMessageBox::instance().free();
    EXPECT_TRUE(sentAfter([&] { wnd->onResetEliteLevel(); }).empty());
    EXPECT_FALSE(boxShown());
    // VIP 0 buys one round a day: the first is asked, the second opens the VIP-limit popup.
    base()["VipLevel"] = 0;
    prices = Json::array({20});
    // The dialog is still the one opened on 10006, with no purchase made. Its VIP level and prices
    // are read at the call, so the changes just above take effect without reopening it.
    wnd->onResetEliteLevel();
    EXPECT_TRUE(boxShown());
    EXPECT_FALSE(shown(kqWnd::LimitVipPop));
    kqMessageBox::instance().free();
    // One purchase is already recorded, which is the whole allowance of VIP 0. The limit has to be
    // met before the price question, so no box may appear.
    played(ELevelMode_Elite, 10009, 3, 3, 1);
    enter();
    wnd = open(ELevelMode_Elite, 10009);
    EXPECT_TRUE(sentAfter([&] { wnd->onResetEliteLevel(); }).empty());
    EXPECT_TRUE(shown(kqWnd::LimitVipPop));
    EXPECT_FALSE(boxShown());
}

// The cells are filled in order from the stage's award list, and the stage's own gold takes the
// next free one. With six cells, five list entries still leave room for it.
TEST_F(LevelWndTest, TheAwardCellsHoldTheItemsThenTheGoldWithItsDoubleDropMark) {
    kqLevelWnd* wnd = open(ELevelMode_Normal, 10003);
    ASSERT_EQ(wnd->awardItems().size(), 6u);
    // Stage 10003's list: gold 50, item 1001003, type 8; then the stage's own gold, 130.
    EXPECT_TRUE(visible(wnd->awardItems()[0]));
    EXPECT_EQ(wnd->awardItems()[1]->awardId(), 1001003);
    EXPECT_TRUE(visible(wnd->awardItems()[3]));
    // The list fills cells 0 to 2, so the gold lands in cell 3. Type 1 marks it as gold, and the
    // cell after it must stay hidden.
    EXPECT_EQ(wnd->awardItems()[3]->awardType(), 1);
    EXPECT_EQ(wnd->awardItems()[3]->lbNum()->getString(), "130");
    EXPECT_FALSE(visible(wnd->awardItems()[3]->spriteDouble()));
    EXPECT_FALSE(visible(wnd->awardItems()[4]));
    EXPECT_EQ(wnd->lbHeroExp()->getString(), "+23");
    EXPECT_EQ(wnd->lbRoleExp()->getString(), "+10");
    EXPECT_EQ(wnd->lbSkillPoint()->getString(), "+1");

    // A double drop of gold in normal mode marks the gold cell.
    (*g_GameData)["DoubleDropInfo"] = {
        {"DoubleDropList", Json::array({{{"StartTime", "0"}, {"EndTime", "9"},
                                         {"FubenList", Json::array({{{"FubenType", 1}, {"DropTypeInfo", {1}}}})}}})}};
    // The double-drop data is written after the first opening, so the dialog is opened again to
    // fill its cells anew.
    wnd = open(ELevelMode_Normal, 10003);
    EXPECT_TRUE(visible(wnd->awardItems()[3]->spriteDouble()));

    // No items: the gold in the first cell; five: the gold in the sixth.
    auto& awards = const_cast<kqForceLevelAwardTable&>(*kqTables::find<kqForceLevelAwardTable>());
    awards.records[10103].awardList.clear();
    wnd = open(ELevelMode_Normal, 10003);
    EXPECT_EQ(wnd->awardItems()[0]->awardType(), 1);
    EXPECT_EQ(wnd->awardItems()[0]->lbNum()->getString(), "130");
    // The cells filled by the earlier openings must be hidden again, not left showing old awards.
    EXPECT_FALSE(visible(wnd->awardItems()[1]));
    // Five copies fill cells 0 to 4 and push the gold to index 5, the last cell there is.
    awards.records[10103].awardList.assign(5, kqForceAwardEntry{6, 1001003, 1, 1});
    wnd = open(ELevelMode_Normal, 10003);
    EXPECT_TRUE(visible(wnd->awardItems()[4]));
    EXPECT_EQ(wnd->awardItems()[5]->awardType(), 1);
    EXPECT_TRUE(visible(wnd->awardItems()[5]));
}

// Reads the tables directly for the first three forces, then opens one of the stages to see that
// the data reaches the dialog.
TEST_F(LevelWndTest, TheNightmareStagesOfTheFirstForcesOfferTheirAwardsAndEnemies) {
    const auto& stages = kqTables::get<kqForceLevelDataTable>();
    for (int level : {10009, 10015, 20009, 20015, 30009, 30015}) {
        SCOPED_TRACE(level);
        const std::optional<kqLevelAwardItems> awards = stages.getLevelAwardItems(level, ELevelMode_Nightmare);
        // The lookup returns an optional, so it is asserted before the next line looks inside it.
        ASSERT_TRUE(awards);
        EXPECT_FALSE(awards->items.empty());
        // A missing hero list is turned into an empty one, so absence and emptiness both fail the
        // same check.
        EXPECT_FALSE(stages.getLevelHeroList(level, ELevelMode_Nightmare).value_or(std::vector<kqForceHeroEntry>{}).empty());
    }
    // Place 12 has a result whose item list is empty, which differs from having no result.
    EXPECT_TRUE(stages.getLevelAwardItems(10012, ELevelMode_Nightmare)->items.empty()) << "only places 9 and 15";
    kqLevelWnd* wnd = open(ELevelMode_Nightmare, 10009);
    EXPECT_TRUE(visible(wnd->awardItems()[0]));
    EXPECT_EQ(wnd->lbHeroExp()->getString(), "+69");
    EXPECT_EQ(wnd->lbRoleExp()->getString(), "+20");
}

// Three separate ways to close: the button, a tap beside the panel, and a screen request with no
// touch at all. The dialog is opened again before each, so one cannot pass on the strength of
// another.
TEST_F(LevelWndTest, ATapOutsideThePanelOrTheCloseButtonClosesAndASweepAnswerHidesIt) {
    kqLevelWnd* wnd = open(ELevelMode_Normal, 10001);
    h.tapNode(wnd->btnClose());
    EXPECT_FALSE(wnd->isShow());
    wnd = open(ELevelMode_Normal, 10001);
    h.stepFrames(2);
    h.tap({20, 20});
    EXPECT_FALSE(wnd->isShow());
    wnd = open(ELevelMode_Normal, 10001);
    // This request hides the dialog from outside, without the sender needing to know the window.
    kqScreens::show(kqHideWarPathLevel{});
    EXPECT_FALSE(wnd->isShow());
}

}  // namespace
