// The star-award guides of chapter 1 over the shipped force map and award window, run by the
// manager: the three boxes claimed in turn, each from its box to the claim button; a taken award
// ends its guide unseen; the level floors and the ceiling; the map that must show chapter 1; the
// box points on a 960 x 640 frame; a map without its box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamelogic/campaign/kqForceAwardWnd.hpp"
#include "game/gamelogic/campaign/kqWarForceWnd.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuidePassLevelAward.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "protocol/MsgIds.hpp"
#include "tests/game/gamecore/campaign/CampaignRecordsSupport.hpp"
#include "tests/game/gamelogic/guide/GuideCityTestSupport.hpp"

namespace {

using guidetest::Json;
using namespace ELevelMode;

// Some tests let the manager run the guides, others make a guide and drive it directly. Either way
// the order is the same: win stages, take the campaign afresh, open the map, then start.
class GuidePassLevelAwardTest : public guidetest::GuideCityTest {
protected:
    GuidePassLevelAwardTest() {
        // Palace and farm upgraded: their harvest lessons stay out of the way.
        (*g_GameData)["BuildingInfo"] = Json{{"BuildingList", Json::array({{{"BuildingId", 1}, {"BuildingLevel", 10}},
                                                                            {{"BuildingId", 2}, {"BuildingLevel", 8}}})}};
        (*g_GameData)["GameLevelInfo"] = Json::object();
        // Level 9: the sequential lesson of its level waits for its function.
        setLevel(9);
        // The city is entered last, with the buildings, the campaign data and the level already in
        // place.
        enterCity();
    }
    // A guide still running is stopped while the manager and the base fixture are alive. g_Layout
    // is a bare pointer to what layout owns, so it is cleared here, before the members are
    // destroyed, and cannot be left dangling.
    ~GuidePassLevelAwardTest() override {
        if (manager && manager->isGuiding()) manager->getGuideStep(manager->curGuideId())->stop();
        g_Layout = nullptr;
    }
    // Stages 1 to n of chapter 1 won with three stars (the stars count on stages 3, 6, 9, 12, 15).
    void wonStages(int n) {
        // Three stars on each counting stage give the totals: wonStages(6) counts stages 3 and 6
        // and makes 6 stars, wonStages(12) makes 12 and wonStages(15) makes 15. Stage n has the id
        // 10000 + n.
        for (int stage = 1; stage <= n; ++stage)
            campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 1, 10000 + stage, 3);
    }
    // The campaign's progress taken afresh from the game data.
    void reenterCampaign() {
        // Call this after the stages are written and before the map is opened. It also drops
        // awards marked as taken earlier, which the tests that loop over cases rely on.
        g_Self->kWarPathHandler->init();
        g_Self->kWarPathHandler->onAfterEnterGame();
    }
    void openMap(int force) {
        onWndStack([force](kqWndStack& stack) { kqWnd::showWarForce(stack, ELevelMode_Normal, force); });
        h.stepFrames(1);
    }
    kqWarForceWnd* map() const { return scene->getWnd<kqWarForceWnd>(kqWnd::WarForce); }
    void startManager() {
        // Any earlier manager is replaced, so each call starts with fresh guides and an empty
        // history.
        manager = std::make_unique<kqGuide>();
        manager->init();
        manager->update(0);
    }
    void managerTick() {
        // The manager is updated by hand after the frames, so guides start and change step only
        // where a test calls this.
        h.stepFrames(7);
        manager->update(1.0 / 30);
    }
    // The box's point as the finger should find it: item x + box x, box y, taken into the design
    // space with the box's size.
    engine::Vec2 boxPoint(int stars) const {
        // The map must be open and the box must have its button, as neither pointer is checked
        // here.
        const kqWarForceStarItem* item = map()->starBox(stars);
        const engine::ControlButton* box = item->btnBox();
        const engine::Size size = box->getContentSize();
        const double x = kqGuideHelper::toDesignX(item->getPosition().x + box->getPosition().x, 240 + size.width / 2);
        return {static_cast<float>(x), box->getPosition().y + size.height / 2};
    }
    // The answer repeats the mode, chapter and star count of the claim, and the frame after it
    // lets the award window close.
    void answerClaim(int stars) {
        answerOk(MSG_ID::ForceStarAwardObtain_Ack, {{"LevelMode", ELevelMode_Normal}, {"ForceMapId", 1}, {"StarCount", stars}});
        h.stepFrames(1);
    }
    // Goes through everything sent since the last clearSent() and keeps the claims in the order
    // they were sent. Clear first to count the claims of a single tap.
    std::vector<Json> claims() const {
        std::vector<Json> out;
        for (size_t i = 0; i < transport->sent.size(); ++i)
            if (transport->msgIdOf(i) == MSG_ID::ForceStarAwardObtain_Req) out.push_back(transport->envelope(i)["Msg"]);
        return out;
    }

    // Stays null in the tests that drive a guide themselves, which is why the destructor checks
    // it.
    std::unique_ptr<kqGuide> manager;
    // Set only by the test of the frame sizes; g_Layout points into it for as long as that test
    // runs.
    std::unique_ptr<kqLayout> layout;
};

TEST_F(GuidePassLevelAwardTest, FifteenStarsOnChapterOnesMapAreClaimedBoxByBoxFromEachBoxToTheClaimButton) {
    // Fifteen stars are enough for all three boxes from the start, so the turn-taking below comes
    // from the guides' order and not from stars won on the way.
    wonStages(15);
    reenterCampaign();
    openMap(1);
    startManager();
    struct Step {
        int id, stars, text;
    };
    for (const Step& step : {Step{10001, 5, 400188}, Step{10002, 10, 400189}, Step{10003, 15, 400190}}) {
        SCOPED_TRACE(step.id);
        // Starts the next guide: the first one after the manager's start, later ones once the
        // guide before is over.
        managerTick();
        ASSERT_EQ(manager->curGuideId(), step.id);
        ASSERT_TRUE(overlayShows());
        EXPECT_TRUE(near(finger(), boxPoint(step.stars)));
        // The touch area tells the two steps apart as well: 100 wide on the box, 150 on the claim
        // button.
        EXPECT_EQ(overlay()->btnTouchFunc()->getContentSize().width, 100);
        EXPECT_EQ(said(), getStringTable(step.text));
        EXPECT_FALSE(said().empty());

        tapTarget();
        managerTick();
        auto* award = scene->getWnd<kqForceAwardWnd>(kqWnd::ForceAward);
        ASSERT_TRUE(award && award->isShow()) << "the box's award window";
        EXPECT_TRUE(near(finger(), {568, 255}));
        EXPECT_EQ(overlay()->btnTouchFunc()->getContentSize().width, 150);
        EXPECT_EQ(said(), "");

        // Emptied before the claim tap, so that exactly one claim in each round is a real check.
        clearSent();
        tapTarget();
        const std::vector<Json> sent = claims();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["StarCount"], step.stars);
        EXPECT_EQ(sent[0]["ForceMapId"], 1);
        EXPECT_TRUE(manager->getGuideStep(step.id)->isOver()) << "over before the answer";
        // The guide is already over, but the award window still covers the map. The answer has to
        // close it before the next round points at a box.
        answerClaim(step.stars);
        EXPECT_FALSE(award->isShow()) << "the answer closes the award window";
    }
    managerTick();
    // Nothing else starts either, because the lesson that belongs to level 9 is still waiting.
    EXPECT_FALSE(manager->isGuiding());
    EXPECT_FALSE(overlayShows());
}

TEST_F(GuidePassLevelAwardTest, ATakenAwardEndsItsGuideUnseenAndLetsTheNextRunWhileAnAwardNotTakenStillRuns) {
    struct Case {
        const char* what;
        std::vector<int> taken;
        std::vector<int> ran;  // the guides that start, in order, each ended once it shows
    };
    // The third case has a gap on purpose: with only the 10-star award taken, the guides for 5 and
    // 15 must still run. Each guide therefore looks at its own award, not at the highest one
    // taken.
    const std::vector<Case> cases = {
        {"none taken", {}, {10001, 10002, 10003}},
        {"5 taken", {5}, {10002, 10003}},
        {"10 taken, not 5", {10}, {10001, 10003}},
        {"all taken", {5, 10, 15}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (*g_GameData)["GameLevelInfo"] = Json::object();
        wonStages(15);
        reenterCampaign();
        // The awards are marked after reenterCampaign(), which would wipe them, and before the
        // manager starts and asks the guides.
        for (int stars : c.taken) g_Self->kWarPathHandler->setForceAwardObtained(ELevelMode_Normal, 1, stars);
        openMap(1);
        startManager();
        std::vector<int> ran;
        // Five ticks for at most three guides: the spare ones show that nothing starts a second
        // time. Ticks without a guide are skipped.
        for (int n = 0; n < 5; ++n) {
            managerTick();
            if (!manager->isGuiding()) continue;
            ran.push_back(manager->curGuideId());
            EXPECT_TRUE(overlayShows());
            // Ended by hand with no claim sent, so the award stays untaken, and the next guide
            // runs all the same.
            manager->getGuideStep(manager->curGuideId())->markOver();
        }
        EXPECT_EQ(ran, c.ran);
        // Guides of taken awards must be over although they never showed: with all three taken,
        // ran is empty and all three are over.
        for (int id : {10001, 10002, 10003}) EXPECT_TRUE(manager->getGuideStep(id)->isOver()) << id;
        // The map is closed so that the next case opens it with its own stars.
        kqGuideSteps::hideWnd(kqWnd::WarForce);
    }
}

TEST_F(GuidePassLevelAwardTest, EachGuideWaitsForItsLevelFloorAndItsStarsAndIsOverPastLevelTwenty) {
    struct Case {
        int level, stagesWon;
        bool five, ten, fifteen;  // may start
        bool over;                // all three over unseen
    };
    // With 15 stars the level decides: none at 4, the first guide at 5, the second at 6, all three
    // at 8 and still at 20. At level 8 the stars decide: 6 or 9 allow only the first guide and 12
    // allow two. At 21 all three are over although the stars are there.
    const std::vector<Case> cases = {
        {4, 15, false, false, false, false}, {5, 15, true, false, false, false}, {6, 15, true, true, false, false},
        {8, 15, true, true, true, false},    {20, 15, true, true, true, false},  {8, 6, true, false, false, false},
        {8, 9, true, false, false, false},   {8, 12, true, true, false, false},  {21, 15, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", stages won " + std::to_string(c.stagesWon));
        (*g_GameData)["GameLevelInfo"] = Json::object();
        wonStages(c.stagesWon);
        setLevel(c.level);
        reenterCampaign();
        openMap(1);
        // Without a manager the order of the guides plays no part, so each one answers for its own
        // level and stars, and all three can be ready at once.
        auto five = kqGuideBase::create<kqGuidePassLevelAward>();
        auto ten = kqGuideBase::create<kqGuidePassLevelAward10>();
        auto fifteen = kqGuideBase::create<kqGuidePassLevelAward15>();
        std::vector<kqGuideBase*> guides = {five.get(), ten.get(), fifteen.get()};
        const std::vector<bool> expected = {c.five, c.ten, c.fifteen};
        for (size_t i = 0; i < guides.size(); ++i) {
            EXPECT_EQ(guides[i]->isCanExec(), expected[i]) << i;
            EXPECT_EQ(guides[i]->isOver(), c.over) << i;
        }
        // The order is held as a chain of ids: 0 means no guide comes before, then 10002 waits for
        // 10001 and 10003 for 10002.
        EXPECT_EQ(five->preStepId(), 0);
        EXPECT_EQ(ten->preStepId(), 10001);
        EXPECT_EQ(fifteen->preStepId(), 10002);
        kqGuideSteps::hideWnd(kqWnd::WarForce);
    }
}

TEST_F(GuidePassLevelAwardTest, OnlyAVisibleMapOfChapterOneStartsThem) {
    wonStages(15);
    campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 2, 20001, 3);
    // Chapter 2 won to its end: the elite mode open, chapter 1's elite map with it.
    campaigntest::holdLevel((*g_GameData)["GameLevelInfo"], ELevelMode_Normal, 2, 20015, 3);
    reenterCampaign();
    // One guide is asked through all the changes of the map. That it says yes after several
    // refusals shows that a refusal is not final.
    auto made = kqGuideBase::create<kqGuidePassLevelAward>();
    kqGuideBase& five = *made;
    EXPECT_FALSE(five.isCanExec()) << "no map";
    openMap(2);
    // The map's state is asserted before the guide is asked, so a map that failed to change cannot
    // pass for a correct refusal.
    ASSERT_EQ(map()->forceId(), 2);
    EXPECT_FALSE(five.isCanExec()) << "chapter 2's map";
    // Chapter 1's elite map: its boxes count the elite stars (none), which the lesson's normal
    // claim would not name.
    map()->gotoForce(ELevelMode_Elite, 1, 1);
    ASSERT_EQ(map()->levelMode(), ELevelMode_Elite);
    ASSERT_EQ(map()->forceId(), 1);
    EXPECT_FALSE(five.isCanExec()) << "chapter 1's elite map";
    map()->gotoForce(ELevelMode_Normal, 1, 1);
    // Only the mode has changed since the last refusal, so it was the mode that held the guide
    // back.
    EXPECT_TRUE(five.isCanExec());
    // A window over the map leaves it visible.
    map()->starBox(5)->onTouchBox();
    ASSERT_TRUE(shows(kqWnd::ForceAward));
    EXPECT_TRUE(five.isCanExec());
    kqGuideSteps::hideWnd(kqWnd::ForceAward);
    kqGuideSteps::hideWnd(kqWnd::WarForce);
    EXPECT_FALSE(five.isCanExec()) << "closed";
    // A closed map only puts the guide off; it may still start when the map is opened again.
    EXPECT_FALSE(five.isOver());
}

TEST_F(GuidePassLevelAwardTest, OnA960By640FrameTheTenAndFifteenStarFingersStandFurtherRight) {
    layout.reset(createLayout());
    // The layout is in place before the map opens. The global does not own it; the fixture does,
    // and its destructor clears the pointer.
    g_Layout = layout.get();
    wonStages(15);
    reenterCampaign();
    openMap(1);
    // The shifts follow the order of the guides, for 5, 10 and 15 stars. At 1136 x 640 all are 0;
    // at 960 x 640 the third finger stands at the box's x plus 35.
    for (const auto& [frame, shifts] : std::vector<std::pair<engine::Size, std::vector<float>>>{
             {{1136, 640}, {0, 0, 0}}, {{960, 640}, {0, 15, 35}}}) {
        // Only the frame's numbers change. The map stays open from before and is not built again.
        layout->FRAME_WIDTH = frame.width;
        layout->FRAME_HEIGHT = frame.height;
        std::vector<std::unique_ptr<kqGuideBase>> guides;
        guides.push_back(kqGuideBase::create<kqGuidePassLevelAward>());
        guides.push_back(kqGuideBase::create<kqGuidePassLevelAward10>());
        guides.push_back(kqGuideBase::create<kqGuidePassLevelAward15>());
        const int stars[] = {5, 10, 15};
        for (size_t i = 0; i < guides.size(); ++i) {
            SCOPED_TRACE(std::to_string(frame.width) + " wide, box " + std::to_string(stars[i]));
            ASSERT_TRUE(guides[i]->isCanExec());
            guides[i]->start();
            ASSERT_TRUE(overlayShows());
            // Worked out anew for each frame size, so the shift is measured against the box's
            // point under the current frame.
            const engine::Vec2 at = boxPoint(stars[i]);
            EXPECT_TRUE(near(finger(), {at.x + shifts[i], at.y}));
            // No manager ends these guides, so each is stopped before the next one starts and
            // places the finger.
            guides[i]->stop();
        }
    }
}

TEST_F(GuidePassLevelAwardTest, AMapWhoseBoxesLackTheirButtonKeepsTheGuidesFromStartingWithALogLine) {
    // The star box's layout without its box button, in a root looked up before the shipped one.
    engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
    // Kept so that the shipped roots can be put back once the guide has been asked.
    const std::vector<std::string> roots = files->getResourceRoots();
    const std::string root = h.writableFolder() + "/nobox";
    std::filesystem::create_directories(root + "/ui");
    std::ofstream(root + "/ui/tb_forcestar.json") << R"({"root": {"kind": "Node", "size": [100, 100], "children": []}})";
    // The new root goes in front, so its star box wins, and the shipped roots follow, so every
    // other file is still found.
    std::vector<std::string> first = {root};
    first.insert(first.end(), roots.begin(), roots.end());
    files->setResourceRoots(first);
    wonStages(15);
    reenterCampaign();
    openMap(1);
    // The box must exist and lack only its button; otherwise the refusal below would have another
    // cause.
    ASSERT_TRUE(map()->starBox(5));
    ASSERT_EQ(map()->starBox(5)->btnBox(), nullptr);
    auto made = kqGuideBase::create<kqGuidePassLevelAward>();
    kqGuideBase& five = *made;
    std::vector<std::string> lines;
    {
        engine::LogCapture capture(lines);
        // Asked twice, because the manager may ask again and again while the guide waits and the
        // log must not fill up with the same line.
        EXPECT_FALSE(five.isCanExec());
        EXPECT_FALSE(five.isCanExec());
    }
    // The shipped roots are restored before the remaining checks.
    files->setResourceRoots(roots);
    EXPECT_FALSE(five.isOver()) << "it waits";
    size_t said = 0;
    // Each line adds 0 or 1, so said is the number of lines that name the missing box.
    for (const std::string& line : lines) said += line.find("no box of 5 stars") != std::string::npos;
    EXPECT_EQ(said, 1u) << "said once";
    EXPECT_FALSE(overlayShows());
}

TEST_F(GuidePassLevelAwardTest, AClaimTapWithTheAwardWindowClosedSendsNothingAndEndsTheGuide) {
    wonStages(15);
    reenterCampaign();
    openMap(1);
    // Made without a manager, so the 15-star guide can start although the two before it never ran.
    kqGuidePassLevelAward15& fifteen = make<kqGuidePassLevelAward15>();
    ASSERT_TRUE(fifteen.isCanExec());
    fifteen.start();
    tapTarget();
    tick();
    ASSERT_TRUE(shows(kqWnd::ForceAward));
    // The window goes away between the two steps while the finger still stands at the claim
    // button, so the tap finds no window to claim from.
    scene->getWnd(kqWnd::ForceAward)->hide();
    clearSent();
    tapTarget();
    EXPECT_TRUE(claims().empty());
    // The guide ends here and does not wait for the window to come back.
    EXPECT_TRUE(fifteen.isOver());
}

}  // namespace
