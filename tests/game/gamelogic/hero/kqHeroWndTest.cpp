// The hero roster: its grid of slots (recruitable fragments, owned heroes, the separator row,
// the other fragments), the five-rows-at-a-time load rule, the cards' counts, bars, marks and
// greying, and what a tap on a card opens, with the shipped hero table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/city/kqMainMenu.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/hero/kqFragComposeWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"

namespace {

using roletest::Json;

// ---- the grid's slots ------------------------------------------------------------------------

Json frag(int id, double count) { return {{"TemplateId", id}, {"Count", count}}; }
// Carries the id and the level, the two fields the checks read back. The roster tests further down
// use the fuller hero() record instead.
Json owned(int id, int level) { return {{"TemplateId", id}, {"Level", level}}; }

// One letter a slot: h an owned hero, r a fragment that recruits, f one that does not, S the
// separator, s its companions, . a filler.
std::string shape(const std::vector<kqHeroDesc>& list) {
    std::string s;
    // The separator flags are tested before isEmpty and isFrag, so a separator slot gets its own
    // letter whatever its other flags hold. The 10 has to match the need returned by the lambdas
    // in the test below; with another need there, r and f would no longer tell recruitable
    // fragments from the rest.
    for (const kqHeroDesc& d : list)
        s += d.isSpeartor ? 'S' : d.isSpeartor2 ? 's' : d.isEmpty ? '.' : !d.isFrag ? 'h' : d.fragCount >= 10 ? 'r' : 'f';
    return s;
}

// The grid is a flat list read three slots to a row. The group before the separator and the group
// after it are both padded to whole rows, so the separator starts at a multiple of three: one
// recruit and two heroes fill slots 0 to 2, and the separator takes 3 to 5.
TEST(HeroDescListTest, RecruitableFragmentsOpenTheGridAndTheRestFollowTheSeparator) {
    struct Case {
        const char* name;
        std::vector<Json> frags, heroes;
        std::string shape;
        // Counted from 1, unlike the slots. Seven recruits and two fillers make three rows, so the
        // separator is row 4 and starts at slot (4 - 1) * 3 = 9.
        int separatorRow;
    };
    // The counts lie at the need of 10 and above it, so a count equal to the need must already
    // recruit.
    const std::vector<Json> sevenRecruits = {frag(1, 10), frag(2, 10), frag(3, 12), frag(4, 10),
                                             frag(5, 10), frag(6, 30), frag(7, 10)};
    const Case cases[] = {
        {"nothing at all", {}, {}, "Sss", 1},
        {"only zero-count cards", {frag(1001, 0), frag(1002, 0), frag(1003, 0), frag(1005, 0)}, {}, "Sssffff..", 1},
        {"seven recruitable, nothing owned", sevenRecruits, {}, "rrrrrrr..Sss", 4},
        {"recruitable before owned", {frag(1, 3), frag(2, 10)}, {owned(5, 9), owned(6, 3)}, "rhhSssf..", 2},
        {"three owned fill a row", {}, {owned(5, 9), owned(6, 3), owned(7, 1)}, "hhhSss", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at 0, which no case expects, so a builder that left the row unwritten would fail
        // here.
        int separatorRow = 0;
        const auto list = buildHeroDescList(c.frags, c.heroes, [](int) { return 10.0; }, &separatorRow);
        EXPECT_EQ(shape(list), c.shape);
        EXPECT_EQ(separatorRow, c.separatorRow);
    }
    // The fragment slots keep their order and counts, the owned ones their levels.
    const auto list = buildHeroDescList({frag(1, 3), frag(2, 10)}, {owned(5, 9)}, [](int) { return 10.0; });
    // Fragment 2 has 10 of 10 and moves ahead of fragment 1, though it was given second. Hero 5
    // follows in slot 1, slot 2 is filler, slots 3 to 5 are the separator row, and fragment 1 with
    // 3 of 10 lands in slot 6.
    EXPECT_EQ(list[0].heroTemplateId, 2);
    EXPECT_EQ(list[1].heroTemplateId, 5);
    EXPECT_EQ(list[1].heroLevel, 9);
    EXPECT_EQ(list[6].heroTemplateId, 1);
    EXPECT_EQ(list[6].fragCount, 3);
}

TEST(HeroDescListTest, RowsLoadFiveAtATimeAndARebuildKeepsOrCutsTheCount) {
    struct Step {
        int rows;
        // True keeps the loaded count, limited to the rows there are, with five for a first build.
        // False is a pull, which adds five rows up to the same limit.
        bool rebuild;
        int loaded;
        bool changed;
    };
    // Forty rows: the first build, three pulls, a rebuild, the list shrinking, then growing.
    const Step steps[] = {
        {40, true, 5, true},   {40, false, 10, true}, {40, false, 15, true}, {40, true, 15, false},
        {12, true, 12, true},  {12, false, 12, false}, {3, false, 3, true},   {9, false, 8, true},
    };
    // Carried from step to step, so the order of the steps matters. The count runs 0, 5, 10, 15,
    // stays at 15 on the rebuild, is cut to 12 and then to 3, and the last pull gives 3 + 5 = 8 of
    // 9 rows.
    int loaded = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.rows) + (s.rebuild ? " rebuild" : " pull"));
        // The rule updates loaded in place and returns whether it changed, so this call has to
        // come before the check of the count.
        EXPECT_EQ(heroListLoadRule(loaded, s.rows, s.rebuild), s.changed);
        EXPECT_EQ(loaded, s.loaded);
    }
}

TEST(HeroDescListTest, TheFragmentBarNeverDividesByAMissingNeed) {
    struct Case { double count, need, percent; };
    // A part percent rounds up: 1 of 3 is 33.3 and gives 34. A surplus such as 25 of 10 stops at
    // 100, and a need of 0 gives an empty bar even with 5 fragments in hand.
    const Case cases[] = {{0, 10, 0}, {3, 10, 30}, {1, 3, 34}, {10, 10, 100}, {25, 10, 100}, {5, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(heroFragBarPercent(c.count, c.need), c.percent) << c.count << "/" << c.need;
}

// ---- the roster in the city ------------------------------------------------------------------

class HeroWndTest : public roletest::RoleTest {
protected:
    HeroWndTest() {
        (*g_GameData)["BaseInfo"]["Level"] = 12;
        // The level is already in the game data at this point, so both the role's start and the
        // city screen opened after it work with level 12.
        g_Self->onAfterEnterGame();
        scene->showMain();
        answerNoticePoll();
        h.stepFrames(1);
    }
    // Writes straight into the game data and sends no event. A test therefore sets its heroes
    // before it shows the roster, or sends Event_Update_Hero itself afterwards; the same holds for
    // setFrags.
    void setHeroes(const Json& list) { (*g_GameData)["HeroList"]["HeroDataList"] = list; }
    void setFrags(const Json& list) { (*g_GameData)["BagInfo"]["HeroFragInfo"]["HeroFragList"] = list; }
    static Json hero(int id, int level, int star, int quality, double fight) {
        return {{"TemplateId", id}, {"Level", level}, {"Star", star}, {"Quality", quality}, {"FightValue", fight},
                {"Exp", 0}, {"EquipData", Json::array()}, {"SkillData", Json::array()}};
    }
    kqHeroWnd* roster() { return scene->getWnd<kqHeroWnd>(kqWnd::Hero); }
    // The cards of the current tab drawn with a hero, in grid order.
    std::vector<kqHeroCard*> shownCards() {
        std::vector<kqHeroCard*> cards;
        kqHeroList* list = roster()->list(roster()->currTab());
        // The walk stops after the loaded rows, three cards to a row, and also at the end of
        // items(), so a row count larger than the cards present cannot run past the vector.
        for (int k = 0; k < list->haveLoadTaskNum() * 3 && k < static_cast<int>(list->items().size()); ++k) {
            kqHeroCard* card = list->items()[k].get();
            // Fillers and separator slots have no positive hero id, which is what keeps them out
            // of the result.
            if (card->isVisible() && card->heroDesc().heroTemplateId > 0) cards.push_back(card);
        }
        return cards;
    }
    // Gives null for a hero that is in heroDescList but lies beyond the loaded rows, so a test has
    // to pick heroes that land near the top or load more rows first.
    kqHeroCard* cardOf(int templateId) {
        for (kqHeroCard* c : shownCards())
            if (c->heroDesc().heroTemplateId == templateId) return c;
        return nullptr;
    }
    // A failed ASSERT leaves this helper but not the test that called it, which is why the caller
    // checks roster() for null itself.
    void tapHeroButton() {
        kqMainWnd* city = scene->mainWnd();
        ASSERT_TRUE(city && city->mainMenu() && city->mainMenu()->menuHero());
        h.tapNode(city->mainMenu()->menuHero().get());
        h.stepFrames(1);
    }
};

TEST_F(HeroWndTest, TheHeroButtonOpensTheRosterOnTheAllTabWithOwnedHeroesBeforeTheSeparator) {
    // Given out of order on purpose of the sort check: 1001 and 1002 share quality 5, so level 12
    // beats level 10, while 2007 comes last on quality 3 in spite of its level 20.
    setHeroes(Json::array({hero(1002, 10, 2, 5, 900), hero(1001, 12, 3, 5, 1500), hero(2007, 20, 1, 3, 400)}));
    setFrags(Json::array({frag(1003, 20), frag(1006, 4)}));
    tapHeroButton();
    ASSERT_NE(roster(), nullptr);
    EXPECT_TRUE(roster()->isShow());
    EXPECT_TRUE(roster()->isAllHeroPanelShow());
    kqHeroList* all = roster()->list(EHeroTab::All);
    // 1003 recruits (20 of the 20 its starting second star needs), then the owned heroes by quality, level, fight; padding; the bar.
    ASSERT_GE(all->heroDescList().size(), 9u);
    EXPECT_EQ(all->heroDescList()[0].heroTemplateId, 1003);
    EXPECT_EQ(all->heroDescList()[1].heroTemplateId, 1001);
    EXPECT_EQ(all->heroDescList()[2].heroTemplateId, 1002);
    EXPECT_EQ(all->heroDescList()[3].heroTemplateId, 2007);
    // One recruit and three heroes take four slots and two fillers complete the second row, so the
    // bar is row 3 and begins at slot 6.
    EXPECT_EQ(all->lineSperatorIndex(), 3);
    EXPECT_TRUE(all->heroDescList()[6].isSpeartor);
    EXPECT_EQ(all->haveLoadTaskNum(), 5) << "the 31 collectable heroes make more than five rows";

    kqHeroCard* owned = cardOf(1001);
    ASSERT_NE(owned, nullptr);
    EXPECT_TRUE(owned->level()->isVisible());
    EXPECT_EQ(owned->level()->getString(), "12");
    EXPECT_TRUE(owned->fightPlate()->isVisible());
    EXPECT_FALSE(owned->fragIcon()->isVisible());

    kqHeroCard* short4 = cardOf(1006);
    ASSERT_NE(short4, nullptr);
    EXPECT_EQ(short4->fragCount()->getString(), "4/20");
    // 4 of 20 fragments is 20 percent; the equal figures are a coincidence of the need being 20.
    EXPECT_FLOAT_EQ(short4->fragBar()->getPercentage(), 20);
    EXPECT_TRUE(short4->background()->isGray());
    EXPECT_FALSE(short4->tip()->isVisible());
    EXPECT_FALSE(short4->redDot()->isVisible()) << "a fragment card never shows the red dot";

    kqHeroCard* recruit = cardOf(1003);
    ASSERT_NE(recruit, nullptr);
    EXPECT_EQ(recruit->fragCount()->getString(), "20/20");
    EXPECT_FALSE(recruit->background()->isGray());
    EXPECT_TRUE(recruit->tip()->isVisible());
    EXPECT_EQ(recruit->tip()->getNumberOfRunningActions(), 1u) << "the recruit tip blinks";
}

TEST_F(HeroWndTest, TheKindTabsFilterAndAHeroUpdateWhileClosedRebuildsOnTheNextShow) {
    setHeroes(Json::array({hero(1001, 12, 3, 5, 1500), hero(1003, 5, 2, 5, 300)}));
    setFrags(Json::array());
    kqWnd::showHero(*scene);
    roster()->selectTab(EHeroTab::Strategy);
    h.stepFrames(1);
    std::vector<int> ids;
    for (const kqHeroDesc& d : roster()->list(EHeroTab::Strategy)->heroDescList())
        if (!d.isFrag && d.heroTemplateId > 0) ids.push_back(d.heroTemplateId);
    EXPECT_EQ(ids, (std::vector<int>{1003}));
    // This loop does not skip fragments, unlike the one above, so it also proves that the cards of
    // heroes not owned are filtered by kind.
    for (const kqHeroDesc& d : roster()->list(EHeroTab::Strategy)->heroDescList())
        if (d.heroTemplateId > 0) { EXPECT_EQ(g_Self->kHeroHandler->getHeroType(d.heroTemplateId), EHeroType::EHeroType_Intelligence); }

    roster()->hide();
    setHeroes(Json::array({hero(1001, 12, 3, 5, 1500), hero(1003, 5, 2, 5, 300), hero(1014, 1, 2, 5, 10)}));
    sendGameEvent(kqGameEvent::Event_Update_Hero);
    // While the roster is hidden the event marks its four tabs as stale. The rebuild itself is
    // left to the next show, as the card of 1014 proves below.
    EXPECT_EQ(roster()->refreshTag(), (std::array<bool, 4>{true, true, true, true}));
    kqWnd::showHero(*scene);
    EXPECT_EQ(roster()->currTab(), EHeroTab::All) << "every show returns to the All tab";
    EXPECT_NE(cardOf(1014), nullptr);
    // An owned card rather than a fragment one, so the list was built from the new HeroDataList
    // and not kept from the first show.
    EXPECT_FALSE(cardOf(1014)->heroDesc().isFrag);
}

TEST_F(HeroWndTest, AnOwnedHeroWithFragmentsForTheNextStarShowsTheStarTipAndNoRedDot) {
    // Enough fragments (50 for star 2 to 3): the star tip, and no red dot whatever else holds.
    setHeroes(Json::array({hero(1002, 12, 2, 5, 900)}));
    setFrags(Json::array({frag(1002, 55)}));
    kqWnd::showHero(*scene);
    kqHeroCard* card = cardOf(1002);
    ASSERT_NE(card, nullptr);
    // The star tip is drawn by the same tip() node that marks a recruitable fragment card, so a
    // change to one use can affect the other.
    EXPECT_TRUE(card->tip()->isVisible());
    EXPECT_FALSE(card->redDot()->isVisible());
}

// The card's state picks the window: an owned hero opens the detail, a fragment with enough pieces
// (20 of 20) the compose window, and one that is short (4 of 20) the ways to obtain it.
TEST_F(HeroWndTest, ACardTapOpensTheDetailTheComposeOrWhereToObtain) {
    setHeroes(Json::array({hero(1001, 12, 3, 5, 1500)}));
    setFrags(Json::array({frag(1003, 20), frag(1006, 4)}));
    kqWnd::showHero(*scene);
    kqHeroWnd* list = roster();

    h.tapNode(cardOf(1001)->button());
    h.stepFrames(1);
    auto* detail = scene->getWnd<kqHeroDetailWnd>(kqWnd::HeroDetail);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isShow());
    EXPECT_EQ(detail->hero().value("TemplateId", 0), 1001);
    // Touches wait for the full record the detail window asked for.
    answer(MSG_ID::GetHeroData_Ack, {{"RetData", detail->hero()}});
    // The two states differ here: isShow() stays true because the roster was not closed, while
    // visibleState() is false as long as the detail window covers it.
    EXPECT_FALSE(list->visibleState()) << "the roster stays open under the detail window";
    EXPECT_TRUE(list->isShow());
    detail->hide();
    h.stepFrames(1);
    EXPECT_TRUE(list->visibleState()) << "hiding the detail window gives the roster back";

    h.tapNode(cardOf(1003)->button());
    h.stepFrames(1);
    auto* compose = scene->getWnd<kqFragHeroComposeWnd>(kqWnd::FragHeroCompose);
    ASSERT_NE(compose, nullptr);
    EXPECT_TRUE(compose->isShow());
    EXPECT_EQ(compose->heroTemplateId(), 1003);
    // Closed before the next tap so that the roster is the window in front again when card 1006 is
    // touched.
    compose->hide();
    h.stepFrames(1);

    h.tapNode(cardOf(1006)->button());
    h.stepFrames(1);
    const kqBaseWnd* getWay = scene->getWnd(kqWnd::NewHeroGetWay);
    ASSERT_NE(getWay, nullptr);
    EXPECT_TRUE(getWay->isShow());
}

TEST_F(HeroWndTest, PullingPastTheEndLoadsFiveMoreRowsAndARebuildKeepsThem) {
    setHeroes(Json::array());
    setFrags(Json::array());
    kqWnd::showHero(*scene);
    kqHeroList* all = roster()->list(EHeroTab::All);
    // The separator row and the 50 collectable heroes of the shipped table: 18 rows.
    EXPECT_EQ(all->lineSperatorIndex(), 1);
    // Three separator slots, 50 heroes and one filler make 54, which is 18 rows of three.
    EXPECT_EQ(all->heroDescList().size(), 54u);
    const auto& descs = all->heroDescList();
    EXPECT_EQ(std::count_if(descs.begin(), descs.end(), [](const kqHeroDesc& d) { return d.heroTemplateId > 0; }), 50);
    EXPECT_TRUE(std::any_of(descs.begin(), descs.end(), [](const kqHeroDesc& d) { return d.heroTemplateId == 1059; }));
    EXPECT_EQ(all->haveLoadTaskNum(), 5);
    // Called directly in place of a drag past the end of the list; each of the two calls adds five
    // rows.
    all->loadViewItems();
    EXPECT_EQ(all->haveLoadTaskNum(), 10);
    EXPECT_EQ(all->lines().size(), 10u);
    all->loadViewItems();
    EXPECT_EQ(all->haveLoadTaskNum(), 15);
    // Sent while the roster is showing, so the rebuild meets 15 loaded rows and must keep them
    // rather than fall back to the first five.
    sendGameEvent(kqGameEvent::Event_Update_Hero);
    EXPECT_EQ(all->haveLoadTaskNum(), 15);
    EXPECT_EQ(all->lines().size(), 15u) << "a rebuild reuses the rows";
    // A zero-count card: "0/N", grey, an empty bar.
    kqHeroCard* first = all->items()[3].get();
    // The first is of the best quality (red) with three stars at birth: 50 fragments.
    EXPECT_EQ(kqTables::get<kqHeroTable>().getRecord(first->heroDesc().heroTemplateId)->quality, 6);
    EXPECT_EQ(first->fragCount()->getString(), "0/50");
    EXPECT_FLOAT_EQ(first->fragBar()->getPercentage(), 0);
    EXPECT_TRUE(first->background()->isGray());
}

}  // namespace
