// The where-to-obtain windows: the detail panel, the list of sources and the jumps to them.
#include <gtest/gtest.h>
#include "game/gamecore/data/kqSharedTables.hpp"

#include <nlohmann/json.hpp>

#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqFateTable.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayItem.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayNewHeroWnd.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnd.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/widgets/getway/kqHeroSkillCard.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengWnds.hpp"
#include "tests/game/gamecore/PlayerTestSupport.hpp"
#include "game/gamecore/bag/kqGetWayHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "engine/Font.hpp"
#include "engine/FileUtils.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"

using namespace engine;
using namespace EItemGetWayType;

namespace {

using playertest::Json;

using gametest::RecordingBubble;

// Reports a running guide whatever the state, so a test that installs it sees the refusal meant
// for guided players.
class GuidingGuide : public kqGuide {
public:
    bool isGuiding() const override { return true; }
};

// A hero-trial opening that waits for the server, and an expedition closed for the hour: both
// leave nothing on screen.
class WaitingSources : public kqGetWaySources {
public:
    // Counts the request and opens nothing, so the jump finds no window on screen after the call
    // returns.
    void openHeroTrial() override { ++deferred; }
    void openYuanzheng() override { ++deferred; }
    int deferred = 0;
};

// Template ids of the records the fixture makes. Way lists, bag counts and fate conditions are
// keyed by them, so a test adding ways for another id gets a panel without lines for these.
constexpr int kSwordItem = 201, kGem = 202, kHero = 1001;

// Gives a test a level 30 player who has reached level 20006 of force 2 in normal mode, one
// weapon, one gem and one hero. A test adds ways, opens the window through its real opener, and
// then reads or taps the lines that are on screen.
class GetWayWndTest : public playertest::PlayerTest {
protected:
    GetWayWndTest() {
        // The string table is global and survives from one test to the next, so it is loaded only
        // when no earlier test has done so.
        if (!isStringTableLoaded()) loadStringTable();
        director()->runWithScene(scene.get());
        h.stepFrames(1);
        auto* bubble = new RecordingBubble();
        RefPtr<kqBubble> hold(bubble);
        bubble->initBase();
        bubble->init();
        // Published once both init calls are done. bubbles() casts this global back to
        // RecordingBubble, so no other kind of bubble may be put here while a test runs.
        g_Bubble = bubble;
        config->put<kqGetWayItemTable>();
        config->put<kqFateTable>();
        config->put<kqSkillTable>();
        // Level 30 is above each gate tested below, the highest being 28, so a level gate stops a
        // line only where a test lowers the level.
        setLevel(30);
        progress(ELevelMode::ELevelMode_Normal, 2, 20006);
        rvItemRecord& sword = item(kSwordItem, EItemType::EItemType_Equip, EEquipType::EEquipType_Weapon, 3);
        sword.name = "Kiếm";
        sword.mainPropType = 1;
        // Both values are exact in binary, so 10.25 + 2.25 gives exactly 12.5 and the rounding
        // test meets a true half.
        sword.mainPropValue = 10.25;
        sword.mainPropGrouth = 2.25;
        // The gem gets a share instead of a flat value: 0.05 reads as +5% on the panel. It is
        // given no name here, so the helper's own item202 shows up in the fate text.
        item(kGem, EItemType::EItemType_Gem, 1, 2).mainPropRelaBasePer = 0.05;
        hero(kHero, 1).name = "Lưu Bị";
    }
    ~GetWayWndTest() override {
        // Drops the sources a test may have installed, since the current one is static and would
        // otherwise serve the next test too.
        kqGetWaySources::setCurrent(nullptr);
        kqBubble::releaseBubble(g_Bubble);
    }

    // Writes straight into the player's JSON, so the new level is there at once and a test can
    // change it between two openings.
    void setLevel(int level) { data()["BaseInfo"]["Level"] = level; }
    // Moves one mode's progress and makes forces 1 to force visible: progress(mode, 2, 20006)
    // shows forces 1 and 2. A later call with a lower force hides nothing again.
    void progress(int mode, int force, int level) {
        kqLevelMode* m = g_Self->kWarPathHandler->mode(mode);
        m->setCurForceId(force);
        m->setCurLevelId(level);
        // The force map opens only on a force the mode shows.
        for (int f = 1; f <= force; ++f) m->setForceVisible(f);
    }
    // Gives the live table, so ways added or cleared here show from the next openItem on.
    kqGetWayItemTable& ways() { return config->edit<kqGetWayItemTable>(); }
    std::vector<std::string>& bubbles() { return static_cast<RecordingBubble*>(g_Bubble)->infos; }

    // Opens by the same call the game uses. A second call refills the window already there, which
    // is why tests may keep a reference to its panel across several openings.
    kqGetWayWnd* openItem(int templateId) {
        kqWnd::showItemGetWay(*scene, templateId);
        return scene->getWnd<kqGetWayWnd>(kqWnd::FragGetWay);
    }
    // Filters the kept rows down to those on screen. Rows outlive the template they were made for,
    // so the size of items() says nothing about what shows: after three ways and then one, items()
    // still holds three rows and this returns one. The check on the grandparent drops rows whose
    // container is itself detached.
    static std::vector<kqGetWayItem*> shown(kqGetWay_Sub& panel) {
        std::vector<kqGetWayItem*> list;
        for (auto& item : panel.items())
            if (item->isVisible() && item->getParent() && item->getParent()->getParent()) list.push_back(item.get());
        return list;
    }
    // The line's touch button tapped on screen, the list first scrolled so that the line is in
    // view (the list clips its rows, for touches too).
    void tapLine(kqGetWayItem* line) {
        Node* b = line->btnTouch();
        // A failed ASSERT leaves only this helper. The test is marked as failed, but its body goes
        // on after the call.
        ASSERT_TRUE(b && line->parentWnd() && line->parentWnd()->tableView());
        ScrollView* view = line->parentWnd()->tableView();
        // The row's lower edge in the view's own space, where 0 is the bottom of the visible part
        // and the view's height is its top.
        const float bottom = view->convertToNodeSpace(line->convertToWorldSpace({0, 0})).y;
        const float top = bottom + kqGetWayItem::GetWayItem_Height;
        Vec2 offset = view->getContentOffset();
        // Shifts the content by just the missing distance. With bottom at -30 the offset grows by
        // 30 and the row's lower edge lands on 0; with a view 200 high and top at 260 it drops by
        // 60 and the upper edge lands on 200. A row already in view leaves the offset alone.
        if (bottom < 0) offset.y -= bottom;
        if (top > view->getViewSize().height) offset.y -= top - view->getViewSize().height;
        view->setContentOffset(offset);
        // The button's centre is converted only after the scroll, since the scroll moves the
        // button on screen.
        h.tap(b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2}));
    }
};

TEST_F(GetWayWndTest, ACampaignLineBeyondTheProgressIsGreyAndItsTapOnlyBubbles) {
    // The unreached level is added first, so finding 20006 at index 0 below shows that the list
    // does not keep the order of insertion.
    ways().addItemNewWays(kSwordItem, GetWay_WarPath, 1, 2, 20009, EAwardType_Item);  // beyond 20006
    ways().addItemNewWays(kSwordItem, GetWay_WarPath, 1, 2, 20006, EAwardType_Item);
    kqGetWayWnd* wnd = openItem(kSwordItem);
    ASSERT_TRUE(wnd);
    auto lines = shown(*wnd->wayDetail());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->way().levelId, 20006);
    EXPECT_TRUE(lines[0]->passed());
    EXPECT_FALSE(lines[0]->grey());
    EXPECT_FALSE(lines[1]->passed());
    EXPECT_TRUE(lines[1]->grey());
    // The tag depends on the way's mode: mode 1 gives text 400321 here, mode 2 gives 400319 in the
    // next test.
    EXPECT_EQ(lines[0]->lbTagJing()->getString(), getStringTable(400321));

    tapLine(lines[1]);
    // Comparing the whole list also proves that the tap raised one bubble and no second one.
    EXPECT_EQ(bubbles(), std::vector<std::string>{getStringTable(500105)});
    // A null pointer means the chapter window was never made, which says more than that it is not
    // shown.
    EXPECT_EQ(scene->getWnd(kqWnd::WarForce), nullptr);
    EXPECT_TRUE(wnd->isShow());
    EXPECT_TRUE(wnd->isVisible());
}

// A campaign jump hides the window instead of closing it: isShow stays true while isVisible turns
// false, and closing the chapter window makes it visible again.
TEST_F(GetWayWndTest, AReachedCampaignLineHidesTheWindowsUntilTheChapterWindowCloses) {
    ways().addItemNewWays(kSwordItem, GetWay_WarPath, 2, 1, 10003, EAwardType_Item);
    // Elite opens with normal 20015 starred, and shows force 1 with its normal boss stage won.
    g_Self->kWarPathHandler->updateLevelStar(ELevelMode::ELevelMode_Normal, 1, 10015, 1);
    g_Self->kWarPathHandler->updateLevelStar(ELevelMode::ELevelMode_Normal, 2, 20015, 1);
    // Elite progress stands at 10005, past the way's 10003, so the line counts as reached.
    progress(ELevelMode::ELevelMode_Elite, 1, 10005);
    kqGetWayWnd* wnd = openItem(kSwordItem);
    auto lines = shown(*wnd->wayDetail());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->lbTagJing()->getString(), getStringTable(400319));
    tapLine(lines[0]);
    EXPECT_TRUE(bubbles().empty());
    kqBaseWnd* force = scene->getWnd(kqWnd::WarForce);
    ASSERT_TRUE(force && force->isShow());
    ASSERT_TRUE(g_Self && g_Self->kGetWayHandler);
    // The jump leaves the line's mode, force and level with the handler, in that order.
    EXPECT_EQ(g_Self->kGetWayHandler->followedCampaignLevel(), (kqCampaignLevel{2, 1, 10003}));
    EXPECT_TRUE(wnd->isShow());
    EXPECT_FALSE(wnd->isVisible());
    force->hide();
    EXPECT_TRUE(wnd->isVisible());
    // The list is static and shared between windows, so nothing may stay in it once the hidden
    // ones are back.
    EXPECT_TRUE(kqMainScene::visibleWndList().empty());
}

// The guide is asked before any source: seven kinds of source and one reached campaign level all
// give the same text, 500104, and none of them opens or hides a window.
TEST_F(GetWayWndTest, WhileGuidingEveryLineOnlyBubbles) {
    for (int type : {GetWay_ShopNormal, GetWay_Pub, GetWay_Yuanzheng, GetWay_Trial, GetWay_Pata, GetWay_WorldTask,
                     GetWay_VipGift})
        ways().addItemNewWaysShop(kSwordItem, type, EAwardType_Item);
    // Level 10003 lies in force 1, behind the player's progress, so progress is no reason to
    // refuse this line.
    ways().addItemNewWays(kSwordItem, GetWay_WarPath, 1, 1, 10003, EAwardType_Item);
    g_Guide = new GuidingGuide();
    kqGetWayWnd* wnd = openItem(kSwordItem);
    auto lines = shown(*wnd->wayDetail());
    ASSERT_EQ(lines.size(), 8u);
    // Taken after the where-to-obtain window is open, so only a window added by one of the taps
    // could change the count.
    const size_t listed = scene->watchWndList().size();
    for (kqGetWayItem* line : lines) tapLine(line);
    EXPECT_EQ(bubbles(), std::vector<std::string>(8, getStringTable(500104)));
    EXPECT_EQ(scene->watchWndList().size(), listed);
    EXPECT_TRUE(wnd->isShow() && wnd->isVisible());
    EXPECT_EQ(scene->getWnd(kqWnd::Pata), nullptr);
}

// A refused level gate must leave the window both shown and visible, with one bubble naming the
// level that is needed.
TEST_F(GetWayWndTest, LevelGatesBubbleAndLeaveTheWindowsAsTheyWere) {
    struct Case {
        int wayType, level;
        std::string bubble;
    };
    // Each level is one below its gate, such as 17 for the 18 in the text, so a gate set one lower
    // would let the tap through. The sentence is put together from string table pieces around the
    // number, and the shops begin theirs with the shop's name.
    const std::vector<Case> cases = {
        {GetWay_Pata, 17, getStringTable(500106) + "18" + getStringTable(500109)},
        {GetWay_PataJiFen, 17, getStringTable(500106) + "18" + getStringTable(500109)},
        {GetWay_Yuanzheng, 27, getStringTable(500106) + "28" + getStringTable(500107)},
        {GetWay_Trial, 26, getStringTable(500106) + "27" + getStringTable(500108)},
        {GetWay_WorldNode, 14, getStringTable(400193) + "15" + getStringTable(500088)},
        {GetWay_ShopArena, 12, E_ShopName(EShopType::EShopType_Battle) + getStringTable(400336) + "13" +
                                   getStringTable(400337)},
        {GetWay_ShopShenMi, 20, E_ShopName(EShopType::EShopType_Mystery) + getStringTable(400336) + "21" +
                                    getStringTable(400337)},
    };
    for (const Case& c : cases) {
        // Without this the sources of the earlier cases would still be listed, and the check for a
        // single line would fail from the second case on.
        ways().itemWays.clear();
        ways().addItemNewWaysShop(kSwordItem, c.wayType, EAwardType_Item);
        setLevel(c.level);
        // The recorder keeps adding to its list, so it is emptied before the tap whose text is
        // compared.
        bubbles().clear();
        kqGetWayWnd* wnd = openItem(kSwordItem);
        auto lines = shown(*wnd->wayDetail());
        ASSERT_EQ(lines.size(), 1u);
        tapLine(lines[0]);
        EXPECT_EQ(bubbles(), std::vector<std::string>{c.bubble}) << c.wayType;
        EXPECT_TRUE(wnd->isShow() && wnd->isVisible()) << c.wayType;
        wnd->hide();
    }
}

// Unlike a campaign jump, the tower jump closes the window for good, whether the tower opens at
// once or has to wait for the server.
TEST_F(GetWayWndTest, TheTowerAtItsLevelClosesTheWindowsAndOpensThroughItsHandler) {
    ways().addItemNewWaysShop(kSwordItem, GetWay_Pata, EAwardType_ItemFrag);
    setLevel(18);
    // Without tower data the handler asks the server first (whose answer opens the tower).
    int asked = 0;
    const auto previous = kqFubenHandler::requestPataInfo;
    kqFubenHandler::requestPataInfo = [&] { ++asked; };
    kqGetWayWnd* wnd = openItem(kSwordItem);
    // at(0) throws if no line is shown, where plain indexing would read past the end.
    tapLine(shown(*wnd->wayDetail()).at(0));
    EXPECT_TRUE(bubbles().empty());
    EXPECT_FALSE(wnd->isShow());
    EXPECT_EQ(asked, 1);
    // The tower may be missing altogether or exist without being shown; both mean that it has not
    // opened yet.
    EXPECT_FALSE(scene->getWnd(kqWnd::Pata) && scene->getWnd(kqWnd::Pata)->isShow());

    // With today's data held it opens at once.
    g_Self->kSeasonHandler->setServerTime(12 * 3600);
    // The stamp is the server time of 43200 less TIME_DELT, which the handler takes as today's
    // data.
    g_Self->kFubenHandler->updatePataInfo(Json{{"LastTm", 12 * 3600 - TIME_DELT}});
    // Feeding in the data has opened the tower just as an answer would. It is closed here so that
    // finding it shown at the end can only come from the second tap.
    scene->getWnd(kqWnd::Pata)->hide();
    wnd = openItem(kSwordItem);
    tapLine(shown(*wnd->wayDetail()).at(0));
    kqFubenHandler::requestPataInfo = previous;
    // Still one: the second tap used the data held and asked for nothing.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(wnd->isShow());
    kqBaseWnd* tower = scene->getWnd(kqWnd::Pata);
    ASSERT_TRUE(tower);
    EXPECT_TRUE(tower->isShow());
}

// When nothing has come on screen after the source was asked, there is no window whose closing
// could bring the hidden ones back, so the jump has to restore them itself.
TEST_F(GetWayWndTest, ASourceThatDefersOrRefusesGivesTheHiddenWindowsBackAtOnce) {
    ways().addItemNewWaysShop(kSwordItem, GetWay_Trial, EAwardType_ItemFrag);
    ways().addItemNewWaysShop(kSwordItem, GetWay_YuanzhengJiFen, EAwardType_ItemFrag);
    auto sources = std::make_unique<WaitingSources>();
    // The pointer is taken before the move hands over ownership. It stays good until setCurrent is
    // called again, which first happens in the destructor.
    WaitingSources* waiting = sources.get();
    kqGetWaySources::setCurrent(std::move(sources));
    // The expedition window exists from an earlier visit but does not come on screen.
    kqWnd::showYuanZheng(*scene);
    // Leaves a window that exists but is not shown, so the jump cannot take its mere existence as
    // a sign that the source opened.
    scene->getWnd(kqWnd::YuanZheng)->hide();
    // The where-to-obtain window was opened from another window, which the jump hides too.
    kqBaseWnd* under = scene->openWnd(kqWnd::Hero);
    kqGetWayWnd* wnd = openItem(kSwordItem);
    for (kqGetWayItem* line : shown(*wnd->wayDetail())) {
        tapLine(line);
        EXPECT_TRUE(wnd->isShow() && wnd->isVisible()) << line->way().wayType;
        // The window underneath has to come back as well, not only the one that was tapped.
        EXPECT_TRUE(under->isShow() && under->isVisible()) << line->way().wayType;
        EXPECT_TRUE(kqMainScene::visibleWndList().empty());
    }
    // One call for each line: the expedition's points line goes through the same opening as the
    // expedition.
    EXPECT_EQ(waiting->deferred, 2);
}

// The jump waits for the tavern's closing to give the windows back, but the tavern may already
// have a hide callback. Both have to run, and the jump's part must run a single time.
TEST_F(GetWayWndTest, AHidingJumpKeepsTheSourcesOwnHideCallback) {
    ways().addItemNewWaysShop(kSwordItem, GetWay_Pub, EAwardType_Hero);
    int ownHides = 0;
    kqWnd::showPub(*scene);
    scene->getWnd(kqWnd::Pub)->setHideCallback([&] { ++ownHides; });
    scene->getWnd(kqWnd::Pub)->hide();
    // Closing the tavern just now ran the callback, so the count starts afresh for the jump.
    ownHides = 0;
    kqGetWayWnd* wnd = openItem(kSwordItem);
    tapLine(shown(*wnd->wayDetail()).at(0));
    EXPECT_FALSE(wnd->isVisible());
    scene->getWnd(kqWnd::Pub)->hide();
    // One closing runs the tavern's own callback once and also restores the windows.
    EXPECT_EQ(ownHides, 1);
    EXPECT_TRUE(wnd->isVisible());
    // Once only: a later opening and closing of the tavern leaves the windows alone.
    kqWnd::showPub(*scene);
    // Hidden by hand, so a restore left over from the jump would show itself by making the window
    // visible.
    wnd->setVisible(false);
    scene->getWnd(kqWnd::Pub)->hide();
    EXPECT_EQ(ownHides, 2);
    EXPECT_FALSE(wnd->isVisible());
}

// Rows are kept and refilled when the template changes, and surplus ones leave the screen without
// being destroyed.
TEST_F(GetWayWndTest, NoWaysShowsTheEmptyTextAndASecondTemplateReusesTheRows) {
    kqGetWayWnd* wnd = openItem(kGem);
    // The reference is taken once and read after each later opening, which works because the
    // window and its panel are reused.
    kqGetWay_Sub& panel = *wnd->wayDetail();
    ASSERT_TRUE(panel.lbEmpty());
    EXPECT_TRUE(panel.lbEmpty()->isVisible());
    EXPECT_TRUE(shown(panel).empty());

    for (int type : {GetWay_ShopNormal, GetWay_Pub, GetWay_VipGift})
        ways().addItemNewWaysShop(kSwordItem, type, EAwardType_Item);
    ways().addItemNewWaysShop(kGem, GetWay_Pub, EAwardType_Item);
    wnd = openItem(kSwordItem);
    EXPECT_FALSE(panel.lbEmpty()->isVisible());
    ASSERT_EQ(shown(panel).size(), 3u);
    EXPECT_EQ(shown(panel)[2]->bmForceName()->getString(), getStringTable(400333));
    // Holding a reference keeps the row alive, so the equality below cannot come from a new row
    // placed at a freed address.
    const RefPtr<kqGetWayItem> first = panel.items()[0];
    wnd = openItem(kGem);
    // Three rows are kept for the gem's single way, and the first of them is the very object that
    // served the sword.
    EXPECT_EQ(panel.items().size(), 3u);
    EXPECT_EQ(panel.items()[0], first);
    ASSERT_EQ(shown(panel).size(), 1u);
    EXPECT_EQ(shown(panel)[0]->bmForceName()->getString(), getStringTable(400326));
}

TEST_F(GetWayWndTest, TheItemPanelShowsAttributesAndTheFragmentCountOnlyForFragmentWays) {
    // The sword is held as 4 fragments and the gem as 2 whole items in another bag list. The
    // different counts show which list the panel has read.
    data()["BagInfo"]["EquipFragInfo"]["EquipFragList"] = Json::parse(R"([{"TemplateId": 201, "Count": 4}])");
    data()["BagInfo"]["BagItemInfo"]["BagEquipList"] = Json::parse(R"([{"TemplateId": 202, "Count": 2}])");
    ways().addItemNewWaysShop(kSwordItem, GetWay_Pata, EAwardType_ItemFrag);
    ways().addItemNewWaysShop(kGem, GetWay_ShopNormal, EAwardType_Item);
    kqGetWayWnd* wnd = openItem(kSwordItem);
    kqGetWay_Sub& panel = *wnd->wayDetail();
    EXPECT_EQ(panel.lbItemName()->getString(), "Kiếm");
    // 10.25 + 2.25 = 12.5 rounds half up.
    EXPECT_EQ(panel.lbZhu()->getString(), getItemPropStr(1) + "+13");
    EXPECT_TRUE(panel.lbNum()->isVisible());
    // Only the held count is compared, since the number after the slash is not set by this test.
    EXPECT_EQ(panel.lbNum()->getString().substr(0, 3), "(4/");
    // The icon takes the award type of the ways, so the sword appears as a fragment here although
    // its record is a weapon.
    EXPECT_EQ(panel.detailItem()->awardType(), EAwardType_ItemFrag);

    openItem(kGem);
    EXPECT_EQ(panel.lbZhu()->getString(), getItemPropStr(0) + "+5%");
    // The label is hidden yet still filled with the count of 2, so its text alone does not tell
    // whether the player sees it.
    EXPECT_FALSE(panel.lbNum()->isVisible());
    EXPECT_EQ(panel.lbNum()->getString().substr(0, 3), "(2/");
    EXPECT_EQ(panel.detailItem()->awardType(), EAwardType_Item);

    // A template without a record keeps what the panel showed.
    openItem(999);
    EXPECT_EQ(panel.lbZhu()->getString(), getItemPropStr(0) + "+5%");
}

// Adds the hero window to the same player and tables. Its lines come from the same way table,
// keyed by the hero's id.
class GetWayHeroWndTest : public GetWayWndTest {
protected:
    kqGetWayNewHeroWnd* openHero(int templateId) {
        kqWnd::showHeroGetWay(*scene, templateId);
        return scene->getWnd<kqGetWayNewHeroWnd>(kqWnd::NewHeroGetWay);
    }
    // Appends one fate to the hero's list, so repeated calls add up. The condition holds hero ids
    // or item ids depending on the type, and the growth of 0.1 is what the title shows as +10%.
    void addFate(int heroId, int type, std::vector<double> condition, const std::string& name) {
        kqFateRecord fate;
        fate.templateId = heroId;
        fate.fateType = type;
        fate.fateName = name;
        fate.fateCondition = std::move(condition);
        fate.fateAttr = EFateAttrType::EFateAttrType_Attack;
        fate.growthPercent = 0.1;
        config->edit<kqFateTable>().records[heroId].push_back(fate);
    }
    // Counts the lines on screen, since fateLines also holds hidden ones and possibly ones without
    // a node.
    static int shownLines(const kqGetWayNewHeroWnd& wnd) {
        int n = 0;
        for (const auto& line : wnd.fateLines()) n += line.node && line.node->isVisible();
        return n;
    }
};

// Eleven fates are given and nine fit. A hero without fates gets the hint and a background of
// fixed size instead.
TEST_F(GetWayHeroWndTest, TheFatePanelListsAtMostNineFatesAndSizesItsBackground) {
    hero(1002, 1).name = "Quan Vũ";
    for (int k = 0; k < 11; ++k)
        addFate(kHero, EFateType::EFateAttr_Hero, {1002, 4040}, std::string(1, static_cast<char>('a' + k)));
    kqGetWayNewHeroWnd* wnd = openHero(kHero);
    ASSERT_TRUE(wnd);
    // Fills the panel directly, with no need to hold the button.
    wnd->freshFate(kHero);
    EXPECT_EQ(shownLines(*wnd), 9);
    EXPECT_FALSE(wnd->lbHint()->isVisible());
    // The first line takes 70 and each further one 35, so nine lines give 70 + 280 = 350.
    EXPECT_EQ(wnd->spriteBg()->getContentSize(), Size(450, 70 + 35 * 8));
    // The template without a hero record is left out of the names.
    EXPECT_EQ(wnd->fateLines()[0].fateText, "Quan Vũ");
    EXPECT_EQ(wnd->fateLines()[0].fateTitle->getString(), EFateAttrTypeName(EFateAttrType::EFateAttrType_Attack) + "+10%");
    ASSERT_TRUE(wnd->fateLines()[0].fateHeroRich);

    // Hero 1002 has no fates, so the nine lines filled before must all be hidden again.
    wnd->freshFate(1002);
    EXPECT_EQ(shownLines(*wnd), 0);
    EXPECT_TRUE(wnd->lbHint()->isVisible());
    EXPECT_EQ(wnd->spriteBg()->getContentSize(), Size(450, 200));
}

// The panel follows the finger: it appears on touch down, without waiting for a tap to finish, and
// goes on touch up.
TEST_F(GetWayHeroWndTest, HoldingTheFateButtonShowsThePanelUntilTheTouchEnds) {
    addFate(kHero, EFateType::EFateAttr_Equip, {kSwordItem, kGem}, "x");
    kqGetWayNewHeroWnd* wnd = openHero(kHero);
    ASSERT_TRUE(wnd->btnFate() && wnd->layerFate());
    EXPECT_FALSE(wnd->layerFate()->isVisible());
    Node* b = wnd->btnFate();
    const Vec2 at = b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2});
    h.touchDown(at);
    EXPECT_TRUE(wnd->layerFate()->isVisible());
    // An equipment fate lists item names joined by commas, in the order of its condition.
    EXPECT_EQ(wnd->fateLines()[0].fateText, "Kiếm,item202");
    h.touchUp(at);
    EXPECT_FALSE(wnd->layerFate()->isVisible());
}

TEST_F(GetWayHeroWndTest, TheHeroPanelShowsFragmentsAndTheSkillCardsOfItsSlots) {
    rvHeroRecord& liuBei = hero(kHero, 1);
    liuBei.name = "Lưu Bị";
    liuBei.description = "Nhân đức";
    liuBei.startNum = 1;
    // With a starting star of 1 the first entry is the need, which together with the 3 fragments
    // held gives (3/10) below.
    liuBei.starNeedFrag = {10, 20, 30, 40, 50};
    // Six ids meet five cards, so the last entry has no card to show it. The 0 at index 2 and the
    // -1 at index 4 cover both ways of marking a slot as empty.
    liuBei.skillId = {10010000, 10010001, 0, 10010003, -1, 0};
    data()["BagInfo"]["HeroFragInfo"]["HeroFragList"] = Json::parse(R"([{"TemplateId": 1001, "Count": 3}])");
    ways().addItemNewWaysShop(kHero, GetWay_Pub, EAwardType_HeroFrag);
    kqGetWayNewHeroWnd* wnd = openHero(kHero);
    kqGetWay_Sub& panel = *wnd->wayDetail();
    EXPECT_EQ(panel.lbItemName()->getString(), "Lưu Bị");
    EXPECT_EQ(panel.lbDesc()->getString(), "Nhân đức");
    EXPECT_EQ(panel.lbNum()->getString(), "(3/10)");
    EXPECT_EQ(panel.detailItem()->awardType(), EAwardType_HeroFrag);
    std::vector<bool> visible;
    // A missing card counts as hidden, so the vector keeps one entry for each slot.
    for (auto& card : wnd->skillItems()) visible.push_back(card && card->layout()->isVisible());
    // Slot n shows the hero's n-th skill; slots without one (0 or -1) hide.
    EXPECT_EQ(visible, (std::vector<bool>{true, true, false, true, false}));
}

// The shipped hero whose name is widest at the name label's designed size.
std::string widestShippedHeroName(const Label& label) {
    Director::getInstance()->getFileUtils()->addSearchPath("config");
    kqTranslationTable translation;
    translation.load("config/traslation_yn");
    kqHeroTable shipped;
    shipped.load("config/hero", translation);
    std::string widest;
    float width = 0;
    for (const auto& [id, record] : shipped.records) {
        // Measured with the label's current font size, so the caller has to ask before a long name
        // has made the label shrink.
        const float w = font::measureText(record.name, label.getFontName(), label.getFontSize()).size.width;
        // Strictly greater keeps the first of equally wide names. The comma puts both assignments
        // under the one condition.
        if (w > width) width = w, widest = record.name;
    }
    return widest;
}

TEST_F(GetWayHeroWndTest, TheLongestShippedHeroNameKeepsToItsLineBeforeTheFateButton) {
    kqGetWayNewHeroWnd* wnd = openHero(kHero);
    ASSERT_TRUE(wnd && wnd->btnFate());
    Label* name = wnd->wayDetail()->lbItemName();
    ASSERT_TRUE(name);
    // Read while the fixture's short name is shown, so it is the size before any shrinking.
    const float designed = name->getFontSize();
    const std::string longest = widestShippedHeroName(*name);
    // Guards the test itself: if the widest name fitted between the label's left edge and the
    // button, nothing would have to shrink and the checks below would prove little.
    ASSERT_GT(font::measureText(longest, name->getFontName(), designed).size.width,
              wnd->btnFate()->getWorldBoundingBox().minX() - name->getWorldBoundingBox().minX())
        << "the widest name, " << longest << ", would fit at its designed size";
    // The short name between the two long ones shows that the size returns to the designed one,
    // and the last case that it can shrink again after that.
    struct Case {
        std::string name;
        bool shrinks;
    } cases[] = {{longest, true}, {"Lưu Bị", false}, {longest, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero(kHero, 1).name = c.name;
        // The record was changed behind the window's back, so the panel has to be filled again to
        // read the new name.
        wnd->refreshHeroWay(kHero);
        ASSERT_EQ(name->getString(), c.name);
        EXPECT_EQ(name->getFontSize() < designed, c.shrinks);
        // As the tour judges the window: the name neither meets the button nor its title.
        for (const std::string& fault : e2etest::layoutFaults(h.draw(), wnd, director()->getWinSize()))
            EXPECT_EQ(fault.find(c.name), std::string::npos) << fault;
        // Uses the width of the drawn text from the label's left edge, so the text itself must end
        // before the button begins.
        EXPECT_LT(name->getWorldBoundingBox().minX() + name->getTxtBound(0).width, wnd->btnFate()->getWorldBoundingBox().minX());
    }
}

}  // namespace
