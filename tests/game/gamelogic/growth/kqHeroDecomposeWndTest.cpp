// The soul exchange over its shipped layouts, texts and configuration: the fragment picker's
// list (lowest quality first), choosing by one tap or through the count picker, the limit of
// five kinds; the slots filled in the order chosen, a removed slot left a gap, the preview's
// total and the request of what is left; an exchange with nothing chosen, also during the
// answer's sweep; the auto-fill, the picker's scroll bar and the shop's round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Scale9Sprite.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/growth/kqDecomposeAward.hpp"
#include "game/gamelogic/growth/kqDecomposeCountSelectWnd.hpp"
#include "game/gamelogic/growth/kqHeroDecomposeHeroSelectWnd.hpp"
#include "game/gamelogic/growth/kqHeroDecomposeWnd.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamelogic/RecordingBubble.hpp"
#include "tests/game/gamelogic/city/RoleTestSupport.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "engine/Director.hpp"
#include "game/gamecore/data/kqTables.hpp"

namespace {

using roletest::Json;

// Heroes of quality 1 (white), 3 (blue), 4 (purple) and 5.
constexpr int kSoulWhite = 100, kSoulBlue = 1009, kSoulPurple = 1006, kSoulOrange = 1003;

class HeroDecomposeWndTest : public roletest::RoleTest {
protected:
    void SetUp() override {
        bubble = gametest::RecordingBubble::install();
        (*g_GameData)["BaseInfo"]["Level"] = 30;
    }
    void setFrags(const std::vector<std::pair<int, int>>& list) {
        Json frags = Json::array();
        for (auto [id, count] : list) frags.push_back({{"TemplateId", id}, {"Count", count}});
        (*g_GameData)["BagInfo"]["HeroFragInfo"] = {{"HeroFragListLen", frags.size()}, {"HeroFragList", frags}};
    }
    kqHeroDecomposeWnd& open() {
        onWndStack([](kqWndStack& stack) { kqWnd::showHeroDecompose(stack); });
        h.stepFrames(1);
        auto* w = scene->getWnd<kqHeroDecomposeWnd>(kqWnd::HeroDecompose);
        EXPECT_TRUE(w && w->isShow());
        return *w;
    }
    kqHeroDecomposeHeroSelectWnd& openPicker(kqHeroDecomposeWnd& w) {
        tap(w.addButton(1));
        auto* p = scene->getWnd<kqHeroDecomposeHeroSelectWnd>(kqWnd::HeroDecomposeHeroSelect);
        EXPECT_TRUE(p && p->isShow());
        return *p;
    }
    kqHeroDecomposeHeroCard& cardOf(kqHeroDecomposeHeroSelectWnd& p, int templateId) {
        for (size_t k = 0; k < p.cardCount(); ++k)
            if (p.card(k)->visible() && p.card(k)->data()->templateId == templateId) return *p.card(k);
        ADD_FAILURE() << "no card of " << templateId << " among " << p.cardCount() << " rows " << p.rowCount();
        static kqHeroDecomposeHeroCard none;
        return p.card(0) ? *p.card(0) : none;
    }
    kqDecomposeCountSelectWnd* countPicker() const {
        return scene->getWnd<kqDecomposeCountSelectWnd>(kqWnd::DecomposeHeroCountSelect);
    }
    // Chooses the kind; with more than one owned, through the count picker at `count`.
    void choose(kqHeroDecomposeHeroSelectWnd& p, int templateId, int count) {
        tap(cardOf(p, templateId).button());
        if (kqDecomposeCountSelectWnd* c = countPicker(); c && c->isShow()) {
            for (int i = 1; i < count; ++i) tap(c->addButton());
            tap(c->sureButton());
        }
    }
    void tap(engine::Node* n) {
        h.tapNode(n);
        h.stepFrames(1);
    }
    bool shown(const engine::Node* n) const { return n && n->isVisible(); }
    gametest::RecordingBubble* bubble = nullptr;
};

TEST_F(HeroDecomposeWndTest, ThePickerListsTheLowestQualityFirstAndChoosesOneFragmentByATap) {
    setFrags({{kSoulPurple, 3}, {kSoulWhite, 1}, {kSoulBlue, 2}});
    kqHeroDecomposeWnd& w = open();
    kqHeroDecomposeHeroSelectWnd& p = openPicker(w);
    ASSERT_EQ(p.kinds().size(), 3u);
    EXPECT_EQ(p.kinds().front().first, kSoulWhite);
    EXPECT_EQ(p.kinds().back().first, kSoulPurple);
    EXPECT_FALSE(w.isVisible()) << "the window steps aside for the picker";
    EXPECT_EQ(cardOf(p, kSoulBlue).soulLabel()->getString(), " 20");

    // One owned: chosen at once with count 1, no count picker.
    tap(cardOf(p, kSoulWhite).button());
    EXPECT_TRUE(cardOf(p, kSoulWhite).marked());
    EXPECT_FALSE(countPicker() && countPicker()->isShow());
    EXPECT_EQ(p.selectNumLabel()->getString(), "(1/5)");
    // Two owned: the count picker; a tap outside it adds nothing.
    tap(cardOf(p, kSoulBlue).button());
    ASSERT_TRUE(countPicker() && countPicker()->isShow());
    h.tap({5, 5});
    h.stepFrames(1);
    EXPECT_FALSE(cardOf(p, kSoulBlue).marked());
    EXPECT_EQ(p.selection().size(), 1u);
    // Its close button confirms the count shown.
    tap(cardOf(p, kSoulBlue).button());
    tap(countPicker()->addButton());
    tap(countPicker()->closeButton());
    EXPECT_TRUE(cardOf(p, kSoulBlue).marked());
    ASSERT_EQ(p.selection().size(), 2u);
    EXPECT_EQ(p.selection()[1]->count, 2);
    // A marked card lets its kind go.
    tap(cardOf(p, kSoulWhite).button());
    EXPECT_FALSE(cardOf(p, kSoulWhite).marked());
    EXPECT_EQ(p.selection().size(), 1u);
    // The close button leaves the window's slots as they were: none.
    tap(p.closeButton());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.picks().empty());
}

TEST_F(HeroDecomposeWndTest, WithFiveKindsChosenASixthBubblesWhileAMarkedCardStillLetsGo) {
    setFrags({{1001, 1}, {1002, 1}, {1003, 1}, {1005, 1}, {1014, 1}, {1015, 1}});
    kqHeroDecomposeWnd& w = open();
    kqHeroDecomposeHeroSelectWnd& p = openPicker(w);
    ASSERT_EQ(p.kinds().size(), 6u);
    EXPECT_EQ(p.rowCount(), 2u);
    for (int id : {1001, 1002, 1003, 1005, 1014}) choose(p, id, 1);
    EXPECT_EQ(p.selection().size(), 5u);
    tap(cardOf(p, 1015).button());
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500151)});
    EXPECT_FALSE(cardOf(p, 1015).marked());
    tap(cardOf(p, 1003).button());
    EXPECT_EQ(p.selection().size(), 4u);
}

TEST_F(HeroDecomposeWndTest, SlotsFillInTheOrderChosenARemovedSlotLeavesAGapAndThePreviewSumsTheSoul) {
    setFrags({{kSoulOrange, 9}, {kSoulWhite, 1}, {kSoulPurple, 8}});
    kqHeroDecomposeWnd& w = open();
    kqHeroDecomposeHeroSelectWnd& p = openPicker(w);
    choose(p, kSoulOrange, 2);
    choose(p, kSoulWhite, 1);
    choose(p, kSoulPurple, 5);
    tap(p.okButton());
    h.stepSeconds(1);
    ASSERT_EQ(w.picks().size(), 3u);
    for (int k : {1, 2, 3}) {
        EXPECT_TRUE(shown(w.slot(k))) << k;
        EXPECT_FALSE(shown(w.addButton(k))) << k;
    }
    EXPECT_FALSE(shown(w.slot(4)));
    EXPECT_EQ(w.slotCount(1)->getString(), "2");
    EXPECT_EQ(w.slotCount(3)->getString(), "5");
    EXPECT_TRUE(w.cleanButton()->isEnabled());

    // The preview: 2 × 120 + 1 × 1 + 5 × 50.
    tap(w.exchangeButton());
    auto* preview = scene->getWnd<kqDecomposeAward>(kqWnd::DecomposeAward);
    ASSERT_TRUE(preview && preview->isShow());
    EXPECT_EQ(preview->cells()[0]->awardNum(), 491);
    EXPECT_EQ(preview->descLabel()->getString(), getStringTable(600473));
    tap(preview->closeButton());
    EXPECT_TRUE(sentIds().empty()) << "closing the preview sends nothing";

    // Slot 2 goes: a gap between slots 1 and 3, which keep their places.
    tap(w.slotButton(2));
    EXPECT_FALSE(shown(w.slot(2)));
    EXPECT_TRUE(shown(w.addButton(2)));
    EXPECT_TRUE(shown(w.slot(3)));
    EXPECT_EQ(w.slot(3)->getPosition().x, w.slotPos(3).x);
    // A held press on slot 3 shows its tip and keeps the fragment.
    const engine::Vec2 at = engine::testing::Harness::centerOf(w.slotButton(3));
    h.touchDown(at);
    h.stepSeconds(0.4);
    EXPECT_TRUE(w.tipShown());
    h.touchUp(at);
    h.stepFrames(1);
    EXPECT_TRUE(shown(w.slot(3)));
    EXPECT_EQ(w.picks().size(), 2u);

    tap(w.exchangeButton());
    ASSERT_TRUE(preview->isShow());
    EXPECT_EQ(preview->cells()[0]->awardNum(), 490);
    tap(preview->sureButton());
    ASSERT_EQ(sentIds(), std::vector<int>{MSG_ID::HeroExchangeSoal_Req});
    EXPECT_EQ(lastSentMsg()["FragTids"], Json::parse("[[1003, 2], [1006, 5]]"));
    EXPECT_EQ(lastSentMsg()["HeroTids"], Json::array());

    // The answer empties the picks at once: an exchange during the sweep has nothing to send.
    answer(MSG_ID::HeroExchangeSoal_Ack, nettest::retMsg(0, {{"Wealth", {{"Soal", 490}}}}));
    bubble->infos.clear();
    tap(w.exchangeButton());
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500143)});
    h.stepSeconds(2);
    EXPECT_FALSE(shown(w.slot(1)) || shown(w.slot(3)));
    EXPECT_TRUE(shown(w.addButton(1)));
    EXPECT_FALSE(w.cleanButton()->isEnabled());
    EXPECT_TRUE(shown(w.effect()));
}

TEST_F(HeroDecomposeWndTest, TheAutoFillTakesOneOfEachOfTheFirstFiveKindsUpToBlueAndItsButtonStaysHidden) {
    // Orange and purple kinds, two blue, three green and two white: seven kinds at blue or
    // lower, of which the first five in the fragment list's order (the highest quality first)
    // are taken.
    setFrags({{kSoulOrange, 4}, {kSoulPurple, 6}, {kSoulBlue, 3}, {1022, 2}, {1, 5}, {2, 1}, {3, 7}, {kSoulWhite, 2}, {101, 9}});
    kqHeroDecomposeWnd& w = open();
    EXPECT_FALSE(shown(w.autoButton())) << "nothing reaches the auto-fill";
    std::vector<int> expected;
    for (const Json& entry : g_Self->kFragHandler->getSortedHeroFragsByType2(EHeroType::EHeroType_All)) {
        const int id = entry["TemplateId"].get<int>();
        if (id != kSoulOrange && id != kSoulPurple && expected.size() < 5) expected.push_back(id);
    }
    w.btnAutoAddMatCallback();
    h.stepSeconds(1);
    std::vector<int> taken;
    for (const auto& pick : w.picks()) {
        taken.push_back(pick->templateId);
        EXPECT_EQ(pick->count, 1) << pick->templateId;
        EXPECT_TRUE(pick->isFrag);
    }
    EXPECT_EQ(taken, expected);
    for (int id : {kSoulBlue, 1022}) EXPECT_NE(std::find(taken.begin(), taken.end(), id), taken.end()) << id;
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(shown(w.slot(k))) << k;
        EXPECT_EQ(w.slotCount(k)->getString(), "1") << k;
    }
    EXPECT_TRUE(w.cleanButton()->isEnabled());

    // Only kinds above blue: a bubble, and the picks held keep the clean button as it is.
    setFrags({{kSoulOrange, 4}, {kSoulPurple, 6}});
    w.btnAutoAddMatCallback();
    EXPECT_EQ(bubble->infos, std::vector<std::string>{getStringTable(500152)});
    EXPECT_EQ(w.picks().size(), 5u);
    EXPECT_TRUE(w.cleanButton()->isEnabled());
    w.cleanAllMat();
    w.btnAutoAddMatCallback();
    EXPECT_TRUE(w.picks().empty());
    EXPECT_FALSE(w.cleanButton()->isEnabled());
}

TEST_F(HeroDecomposeWndTest, ThePickersScrollBarShowsForMoreRowsThanTheListHoldsAndFollowsTheList) {
    setFrags({{1001, 1}, {1002, 1}, {1003, 1}, {1005, 1}, {1014, 1}, {1015, 1}, {1016, 1}, {1018, 1}, {1020, 1},
              {1021, 1}, {1025, 1}});
    kqHeroDecomposeWnd& w = open();
    kqHeroDecomposeHeroSelectWnd& p = openPicker(w);
    ASSERT_EQ(p.rowCount(), 3u);
    Scrollbar* bar = p.scrollBar();
    ASSERT_TRUE(bar && bar->nodeBar && bar->sliderSprite);
    EXPECT_TRUE(bar->nodeBar->isVisible()) << "three rows of 150 in a list 310 high";
    const float top = bar->sliderSprite->getPositionY();
    // The list scrolled to its end: the slider follows at the next frame's update.
    engine::ScrollView* list = p.listView();
    ASSERT_NE(list, nullptr);
    list->setContentOffset({0, 0});
    scene->updateWnds(1.0 / 30);  // the main state's frame update
    EXPECT_LT(bar->sliderSprite->getPositionY(), top);
    EXPECT_NEAR(bar->sliderSprite->getPositionY(), 0, 1);

    // Two kinds need one row: the bar hides at the next opening.
    tap(p.closeButton());
    setFrags({{1001, 1}, {1002, 1}});
    g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_HeroFragInfo);
    openPicker(w);
    scene->updateWnds(1.0 / 30);
    EXPECT_EQ(p.rowCount(), 1u);
    EXPECT_FALSE(bar->nodeBar->isVisible());
}

TEST_F(HeroDecomposeWndTest, TheShopButtonOpensTheMysteryShopOverTheWindowWhichComesBackWithItsPicks) {
    setFrags({{kSoulWhite, 1}});
    kqHeroDecomposeWnd& w = open();
    kqHeroDecomposeHeroSelectWnd& p = openPicker(w);
    choose(p, kSoulWhite, 1);
    tap(p.okButton());
    h.stepSeconds(1);
    ASSERT_EQ(w.picks().size(), 1u);
    tap(w.shopButton());
    kqBaseWnd* shop = scene->getWnd(kqWnd::Shop);
    ASSERT_TRUE(shop && shop->isShow());
    EXPECT_FALSE(w.isVisible()) << "the window steps aside with its background";
    EXPECT_EQ(shop->prevWnd(), &w);
    shop->hide();
    h.stepFrames(1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.picks().size(), 1u) << "its picks stay";
    EXPECT_TRUE(shown(w.slot(1)));
}

}  // namespace

namespace {

// As the tour judges the picker: hero fragments with a count of three figures, five of them
// chosen, at every scroll position of the list, keep their names and soul counts inside their
// cards, clear of each other and of the chosen slots; as many as the list holds without
// scrolling keep their lowest row's soul counts inside it.
TEST_F(HeroDecomposeWndTest, EveryShippedHerosFragmentsKeepTheirTextsClearAtEveryScrollPosition) {
    std::vector<std::pair<int, int>> all;
    for (const auto& [id, record] : kqTables::get<kqHeroTable>().records) all.push_back({id, 999});
    struct Case {
        const char* what;
        size_t kinds;
    } cases[] = {{"every shipped hero", all.size()}, {"two rows, as many as the list holds", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setFrags({all.begin(), all.begin() + static_cast<long>(c.kinds)});
        g_GameEventMgr->sendEvent(kqGameEvent::Event_Update_HeroFragInfo);
        kqHeroDecomposeWnd& w = open();
        kqHeroDecomposeHeroSelectWnd& p = openPicker(w);
        ASSERT_EQ(p.kinds().size(), c.kinds);
        for (size_t k = 0; k < 5; ++k) choose(p, p.kinds()[k].first, 1);
        ASSERT_EQ(p.selection().size(), 5u);
        engine::ScrollView* view = p.listView();
        ASSERT_TRUE(view);
        const float bottom = view->minContainerOffset().y, top = view->maxContainerOffset().y;
        for (float y = bottom; y <= top + 0.5f; y += kqHeroDecomposeHeroSelectWnd::kRowHeight / 3) {
            view->setContentOffset({0, y});
            h.stepFrames(1);
            for (const std::string& fault : e2etest::layoutFaults(h.draw(), &p, engine::Director::getInstance()->getWinSize()))
                ADD_FAILURE() << "at " << y << ": " << fault;
        }
        tap(p.closeButton());
        w.hide();
    }
}

}  // namespace
