// The first city lessons against the stand-in's new player, entered as a player enters: the
// reveal of the first hero and the city's turn (guide 1004), then the tavern's first advanced
// draw under the adviser's finger (guide 1005); and the draws that go wrong, which end the tavern
// lesson rather than leave the overlay over the tavern with nothing to tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideBuildingBar.hpp"
#include "game/gamelogic/guide/kqGuideBuildingMainCity1.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/hero/kqHeroNewShowWnd.hpp"
#include "game/gamelogic/pub/kqPubWnd.hpp"
#include "game/gamelogic/widgets/money/kqMoneyItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerAnswers.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class FirstCityGuidesTest : public e2etest::ClientServerTest {
protected:
    explicit FirstCityGuidesTest(kqserver::GameServer::Options options) : ClientServerTest(std::move(options)) {}
    FirstCityGuidesTest() : FirstCityGuidesTest(newPlayer()) {}

    // The stand-in's new player, who has made the role already.
    static kqserver::GameServer::Options newPlayer() {
        kqserver::GameServer::Options options = defaultOptions();
        options.stage = "new";
        options.roleName = "Triệu Vân";
        return options;
    }
    static kqGuideWnd* overlay() { return g_MainScene ? g_MainScene->getWnd<kqGuideWnd>(kqWnd::Guide) : nullptr; }
    static kqHeroNewShowWnd* reveal() {
        return g_MainScene ? g_MainScene->getWnd<kqHeroNewShowWnd>(kqWnd::HeroNewShow) : nullptr;
    }
    static kqPubWnd* tavern() { return g_MainScene ? g_MainScene->getWnd<kqPubWnd>(kqWnd::Pub) : nullptr; }
    static bool overlayShows() { return overlay() && overlay()->isShow(); }
    static bool fingerShows() { return overlayShows() && onScreen(overlay()->spriteFinger()); }
    static std::string said() {
        kqGuideWnd* o = overlay();
        return o && onScreen(o->layerDlg(o->leftShow())) ? o->lbDlgContent(o->leftShow())->getString() : "";
    }
    // What a player reads of the tavern before its lesson goes on: its panels' titles, its
    // close button and each counter of its money bar.
    static std::vector<std::pair<std::string, const engine::Node*>> tavernHeadings() {
        std::vector<std::pair<std::string, const engine::Node*>> shown;
        std::function<void(const engine::Node*)> titles = [&](const engine::Node* n) {
            if (!n->isVisible()) return;
            if (auto* label = dynamic_cast<const engine::Label*>(n); label && n->getName().rfind("title", 0) == 0)
                shown.push_back({"the title \"" + label->getString() + "\"", n});
            for (const auto& c : n->getChildren()) titles(c.get());
        };
        titles(tavern());
        shown.push_back({"the close button", kqWnd::pubCloseButton(*kqWndStack::running())});
        if (const kqMoneyPanel* bar = tavern()->moneyPanel())
            for (const auto& item : bar->moneyItemList())
                if (item && item->node() && item->node()->isVisible())
                    for (const engine::Node* n : {static_cast<const engine::Node*>(item->moneyIcon()),
                                                  static_cast<const engine::Node*>(item->lbmoneyNum()),
                                                  static_cast<const engine::Node*>(item->moneyAddBtn())})
                        if (n && n->isVisible()) shown.push_back({"the money bar", n});
        return shown;
    }
    static int running() { return g_Guide ? g_Guide->curGuideId() : 0; }
    static float landAngle() {
        kqMainWnd* city = g_MainScene ? g_MainScene->mainWnd() : nullptr;
        return city && city->mainScene() ? city->mainScene()->landAngle() : -1000;
    }
    static std::string stored(const char* section) {
        return kqGameCore::Instance().getConfigValue(kqGuideBase::getPrefixSectionKey() + section).value_or("");
    }
    // The first hero's reveal, dismissed by a tap once it takes one.
    bool dismissReveal() {
        if (!pumpUntil([] { return reveal() && reveal()->isShow() && reveal()->canClick(); })) return false;
        h.tapNode(reveal()->touchButton());
        return pumpUntil([] { return !reveal()->isShow(); });
    }
    // Into the tavern lesson: the city entered, the first hero's reveal (when owned) dismissed,
    // the adviser at the tavern with the finger shown.
    void untilTheTavernIsPointedAt(bool ownsTheFirstHero) {
        ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay(true));
        if (ownsTheFirstHero) {
            ASSERT_TRUE(pumpUntil([] { return running() == GUIDE_STEP_MAINCITY1; }));
            ASSERT_TRUE(dismissReveal());
        }
        ASSERT_TRUE(pumpUntil([] { return running() == GUIDE_STEP_BUILDING_BAR && fingerShows(); })) << said();
    }
};

// The whole road: the reveal of hero 2015, the adviser while the city turns from the smithy to
// the tavern, stored as done; the tavern pointed at in the turned city, opened, its free draw
// pressed, Trương Phi revealed, the close button pointed at and the tavern closed; the campaign's
// first lesson is next.
TEST_F(FirstCityGuidesTest, TheNewPlayerSeesTheFirstHeroThenTakesTheTavernsFirstDrawUnderTheFinger) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay(true));
    ASSERT_TRUE(pumpUntil([] { return running() == GUIDE_STEP_MAINCITY1 && reveal() && reveal()->isShow(); }));
    ASSERT_TRUE(pumpUntil([] { return reveal()->canClick(); }));
    EXPECT_EQ(reveal()->avatarHero(), kqGuideBuildingMainCity1::kHeroId);
    EXPECT_FALSE(reveal()->isFrag());
    EXPECT_FALSE(overlayShows()) << "no overlay over the reveal";
    ASSERT_TRUE(dismissReveal());

    // The adviser speaks over the city turned to the smithy, the finger hidden; the turn to the
    // tavern follows and the lesson is stored done.
    ASSERT_TRUE(pumpUntil([] { return said() == getStringTable(kqGuideBuildingMainCity1::kTalkText); }));
    EXPECT_FALSE(fingerShows());
    EXPECT_FLOAT_EQ(landAngle(), -32);
    EXPECT_EQ(stored("main"), "");
    ASSERT_TRUE(pumpUntil([] { return running() != GUIDE_STEP_MAINCITY1; }));
    EXPECT_EQ(stored("main"), "1");

    // The tavern lesson: the turned city, the finger on the tavern, the adviser's text.
    ASSERT_TRUE(pumpUntil([] { return running() == GUIDE_STEP_BUILDING_BAR && fingerShows(); }));
    EXPECT_FLOAT_EQ(landAngle(), 34);
    EXPECT_EQ(overlay()->layerFinger()->getPosition(), kqGuideBuildingBar::kTavernPoint);
    EXPECT_EQ(overlay()->btnTouchFunc()->getContentSize(), (engine::Size{230, 100}));
    EXPECT_EQ(said(), getStringTable(kqGuideBuildingBar::kTavernText));

    h.tapNode(overlay()->btnTouchFunc());
    ASSERT_TRUE(pumpUntil([] { return tavern() && tavern()->isShow() && overlayShows(); }));
    EXPECT_EQ(overlay()->layerFinger()->getPosition(), kqGuideBuildingBar::kDrawPoint);
    EXPECT_EQ(said(), getStringTable(kqGuideBuildingBar::kDrawText));
    EXPECT_EQ(requestsOf(MSG_ID::BarGame_Req), 0u);
    // Once the finger shows on "Chiêu 1 lần", the adviser's bubble hides neither.
    ASSERT_TRUE(pumpUntil(fingerShows));
    h.stepFrames(30);
    {
        const engine::ControlButton* draw = overlay()->controlUnderFinger();
        ASSERT_TRUE(draw) << "no control under the finger";
        EXPECT_EQ(draw->getTitleForState(engine::ControlState::Normal), "Chiêu 1 lần");
        const bool left = overlay()->leftShow();
        for (const engine::Node* shown : {overlay()->layerDlg(left), overlay()->layerNpc(left)}) {
            ASSERT_TRUE(shown->isVisible() && shown->getChildByTag(0));
            const engine::Rect box = shown->getChildByTag(0)->getWorldBoundingBox();
            const char* what = shown == overlay()->layerDlg(left) ? "bubble" : "figure";
            EXPECT_FALSE(box.intersects(draw->getWorldBoundingBox())) << "the adviser's " << what << " covers the button";
            EXPECT_FALSE(box.intersects(overlay()->fingerArea())) << "the adviser's " << what << " covers the finger";
        }
        // Nor the tavern's titles, its close or its money bar, read before the draw.
        const engine::Rect bubble = overlay()->layerDlg(left)->getChildByTag(0)->getWorldBoundingBox();
        for (const auto& [what, node] : tavernHeadings())
            EXPECT_FALSE(bubble.intersects(node->getWorldBoundingBox())) << "the adviser's bubble covers " << what;
        shoot("tavern-lesson");
    }

    h.tapNode(overlay()->btnTouchFunc());
    ASSERT_TRUE(pumpUntil([] { return reveal() && reveal()->isShow() && reveal()->canClick(); })) << lastBubble();
    EXPECT_EQ(requestsOf(MSG_ID::BarGame_Req), 1u);
    EXPECT_EQ(reveal()->avatarHero(), 1002) << "the first draw's hero";
    EXPECT_FALSE(fingerShows()) << "the finger waits for the reveal's end ";
    ASSERT_TRUE(dismissReveal());

    ASSERT_TRUE(pumpUntil(fingerShows));
    EXPECT_EQ(said(), getStringTable(kqGuideBuildingBar::kCloseText));
    const engine::Node* close = kqWnd::pubCloseButton(*kqWndStack::running());
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(overlay()->layerFinger()->getPosition(),
              kqGuideBuildingBar::closeButtonPoint(close->getPosition(), close->getContentSize()));
    h.tapNode(overlay()->btnTouchFunc());
    // The tavern closed, the lesson over; the campaign's first lesson takes the overlay next.
    ASSERT_TRUE(pumpUntil([] { return !tavern()->isShow(); }));
    EXPECT_TRUE(g_Guide->getGuideStep(GUIDE_STEP_BUILDING_BAR)->isOver());
    ASSERT_TRUE(pumpUntil([] { return running() == GUIDE_STEP_WARPATH_1; })) << "the chain goes on to the campaign";
    EXPECT_EQ(g_Guide->stepsPerform().count(GUIDE_STEP_BUILDING_BAR), 0u);
}

// A named player at level 1 whose draw goes wrong: the tavern's own refusal (no free draw and too
// few diamonds: the diamond prompt and no request), the server's (an empty pool) or a draw of no
// hero (the pool's first award is an item). Each ends the lesson with the overlay gone and the
// tavern left to the player; nothing of it is stored.
struct DrawCase {
    const char* what;
    Json patch;
    size_t requests;
};

class FirstCityGuidesDrawTest : public FirstCityGuidesTest, public ::testing::WithParamInterface<DrawCase> {
protected:
    FirstCityGuidesDrawTest() : FirstCityGuidesTest(withFixture(GetParam().patch)) {}
    ~FirstCityGuidesDrawTest() override {
        std::error_code ec;
        fs::remove(fixturePath(), ec);
    }
    static fs::path fixturePath() {
        static const fs::path path = fs::temp_directory_path() / ("kq-first-city-" + std::to_string(std::random_device{}()) + ".json");
        return path;
    }
    // The shipped fixture's role (not owning hero 2015) at level 1, with the case's change.
    static kqserver::GameServer::Options withFixture(const Json& patch) {
        Json fixture = kqserver::loadFixture(kqserver::defaultFixturePath());
        fixture.merge_patch(patch);
        std::ofstream(fixturePath()) << fixture.dump();
        kqserver::GameServer::Options options = defaultOptions();
        options.fixturePath = fixturePath().string();
        options.roleLevel = 1;
        return options;
    }
};

TEST_P(FirstCityGuidesDrawTest, ADrawThatBringsNoHeroEndsTheTavernLessonAndLeavesTheTavernOpen) {
    ASSERT_NO_FATAL_FAILURE(untilTheTavernIsPointedAt(false));
    EXPECT_EQ(stored("main"), "1") << "no hero 2015: the city turns at once";
    h.tapNode(overlay()->btnTouchFunc());
    ASSERT_TRUE(pumpUntil([] { return tavern() && tavern()->isShow() && fingerShows(); }));
    h.tapNode(overlay()->btnTouchFunc());
    ASSERT_TRUE(pumpUntil([] { return running() != GUIDE_STEP_BUILDING_BAR; })) << said();
    EXPECT_EQ(requestsOf(MSG_ID::BarGame_Req), GetParam().requests);
    EXPECT_TRUE(g_Guide->getGuideStep(GUIDE_STEP_BUILDING_BAR)->isOver());
    EXPECT_FALSE(overlayShows());
    EXPECT_TRUE(tavern()->isShow());
    EXPECT_EQ(stored("bar"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Draws, FirstCityGuidesDrawTest,
    ::testing::Values(
        DrawCase{"refused by the tavern",
                 Json::parse(R"({"EnterGame": {"BaseInfo": {"Wealth": {"MoneyDiamond": 0}},
                                                "BarInfo": {"Advance": {"FreeCountdown": 600}}}})"),
                 0},
        DrawCase{"refused by the server", Json::parse(R"({"EnterGame": {"BarPool": {"2": []}}})"), 1},
        DrawCase{"no hero drawn", Json::object(), 1}),
    [](const ::testing::TestParamInfo<DrawCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// Taken already: a player whose first advanced draw is behind him passes the tavern lesson
// without seeing it; the campaign's first lesson follows.
TEST_F(FirstCityGuidesTest, APlayerWhoseFirstDrawIsTakenPassesTheTavernLessonUnseen) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay(true));
    ASSERT_TRUE(pumpUntil([] { return running() == GUIDE_STEP_MAINCITY1; }));
    (*g_GameData)["BarInfo"]["Advance"]["IsFirstGame"] = 0;
    ASSERT_TRUE(dismissReveal());
    ASSERT_TRUE(pumpUntil([] { return running() == GUIDE_STEP_WARPATH_1; }));
    EXPECT_TRUE(g_Guide->getGuideStep(GUIDE_STEP_BUILDING_BAR)->isOver());
    EXPECT_FALSE(tavern() && tavern()->isShow());
    EXPECT_EQ(requestsOf(MSG_ID::BarGame_Req), 0u);
}

}  // namespace
