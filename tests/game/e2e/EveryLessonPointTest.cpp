// Every lesson the guide manager can make, met as a player meets it against the stand-in (its
// role at the lesson's level, the campaign as far as the lesson needs it), at the design frame
// and at 4:3: at each step whose finger shows, the fingertip and the centre of the tap ring under
// it lie on one control drawn there (the control the overlay lets the tap through to), and the
// player's tap lands on the fingertip and nowhere else. The steps are the guides' own, read off
// the overlay as each step puts its finger down, not a list of points kept here. The lessons met
// inside a battle are held to more, at the 800x600 frame as well: the finger and its ring stand on
// the very button the adviser names (not its neighbour), and the tap there presses it. The lessons
// whose finger a frame's aspect once moved are met on the frames of other displays as well.
//
// A lesson whose finger still stands beside its control is on the list below, with why; the list
// only shrinks: a listed lesson whose every step now stands on its control fails the test until
// its line goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/world/kqNetMsgWorld.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqGameCore.hpp"
#include "server/kqServerClock.hpp"
#include "server/kqServerStage.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"
#include "tests/game/e2e/LessonFinger.hpp"
#include "tests/game/tour/TourJudgements.hpp"

namespace {

namespace fs = std::filesystem;
using kqserver::Json;

// How a player meets a lesson: the stand-in's stage and the role's level there, and how many of
// force 1's stages he has won (none: as the stage has them).
struct Meeting {
    int guideId;
    const char* name;
    const char* stage;
    int level;
    std::optional<int> stagesWon;
    // A lesson of talk alone, whose own finger never shows (the world map may point with its own).
    bool talkOnly = false;
    // Why the lesson hands the lineup editor to the player, who closes it himself once his lineup
    // suits him, with no finger on the close (none: a finger leads every tap).
    const char* playerClosesEditor = nullptr;
    // The window the player has open when the lesson starts, for a lesson that starts over it
    // (none: the city).
    void (*opens)(kqWndStack&) = nullptr;
};

// The windows a player opens before a lesson that waits for them: the chapter list, force 1's
// map, and over force 2's map the dialog of its third stage, a hero stage won with three stars.
void openChapterList(kqWndStack& s) { kqWnd::showWarPath(s, ELevelMode::ELevelMode_Normal); }
void openForceOne(kqWndStack& s) { kqWnd::showWarForce(s, ELevelMode::ELevelMode_Normal, 1); }
void openThreeStarStage(kqWndStack& s) {
    kqWnd::showWarForce(s, ELevelMode::ELevelMode_Normal, 2);
    kqWnd::showLevelDialog(s, ELevelMode::ELevelMode_Normal, 2, 20003);
}

constexpr const char* kStageEditorClose =
    "once the lesson has filled the stage's lineup, the player closes the editor with its own button, which asks the "
    "lesson first; no finger stands on it";

// The world map, as its building opens it: asked for, and shown with the answer.
void openWorld(kqWndStack&) { kqNetMsgWorld::WorldMap_Req(); }

const Meeting kMeetings[] = {
    {GUIDE_STEP_MAINCITY1, "the first hero and the city's turn", "new", 1, 0, true},
    {GUIDE_STEP_BUILDING_BAR, "the tavern's first draw", "new", 1, 0},
    {GUIDE_STEP_WARPATH_1, "stage 1", "new", 1, 0},
    {GUIDE_STEP_WARPATH_2, "stage 2", "new", 2, 1, false, kStageEditorClose},
    {GUIDE_STEP_EQUIP, "the iron sword", "new", 3, 2},
    {GUIDE_STEP_WARPATH_3, "stage 3", "new", 3, 2, false, kStageEditorClose},
    {GUIDE_STEP_WARPATH_4, "stage 4", "new", 4, 3, false, kStageEditorClose},
    {GUIDE_STEP_NEWHERO_YISHI, "the hero of stage 4", "new", 4, 4},
    {GUIDE_STEP_WARPATH_5, "stage 5", "new", 4, 4, false, kStageEditorClose},
    {GUIDE_STEP_WARPATH_6, "stage 6", "new", 5, 5, false, kStageEditorClose},
    {GUIDE_STEP_TASKOPEN, "the first main task", "new", 5, 5},
    {GUIDE_STEP_BUILDING_SCHOOL, "the academy", "new", 6, 6},
    {GUIDE_STEP_TASKOPEN_DAY, "the daily tasks", "early", 8, std::nullopt},
    {GUIDE_STEP_018_ARENA, "the arena", "early", 13, std::nullopt, false,
     "after the quick lineup the player may change the defence before he closes the editor, and the lesson "
     "waits on that close (it keeps the editor open under three heroes) before its finger goes to a challenger"},
    {GUIDE_STEP_WORLDRESNODE, "the world's resource node", "early", 15, std::nullopt},
    {GUIDE_STEP_OPEN_HEROTRAIN, "the training rooms", "new", 16, std::nullopt},
    {GUIDE_STEP_015_BUILDING_BATTLEDRILL, "the tower", "early", 18, std::nullopt},
    {GUIDE_STEP_EQUIP_DECOMPOSE, "equipment decomposition", "early", 21, std::nullopt},
    {GUIDE_STEP_BAOSHI_DECOMPOSE, "gem composition", "early", 22, std::nullopt},
    {GUIDE_STEP_SOAL_DECOMPOSE, "the soul exchange", "early", 23, std::nullopt},
    {GUIDE_STEP_OPEN_HERORESET, "rebirth", "new", 26, std::nullopt},
    {GUIDE_STEP_HEROTRIAL, "the trials", "early", 27, std::nullopt},
    {GUIDE_STEP_025_YUANZHENG, "the expedition", "early", 28, std::nullopt},
    {GUIDE_STEP_WARPATH_LEVELAWARD_5, "chapter 1's 5-star box", "chapter3", 9, std::nullopt, false, nullptr, openForceOne},
    {GUIDE_STEP_WARPATH_LEVELAWARD_10, "chapter 1's 10-star box", "chapter3", 9, std::nullopt, false, nullptr, openForceOne},
    {GUIDE_STEP_WARPATH_LEVELAWARD_15, "chapter 1's 15-star box", "chapter3", 9, std::nullopt, false, nullptr, openForceOne},
    {GUIDE_STEP_FORMATIONTEC, "the formation technology", "early", 12, std::nullopt},
    // The sweep's lines come with no finger (its point only keeps the overlay's target).
    {GUIDE_STEP_WARPATH_SAODANG, "the sweep", "chapter3", 9, std::nullopt, true, nullptr, openThreeStarStage},
    {GUIDE_STEP_WARPATH_JINGYING, "the elite mode", "chapter3", 12, std::nullopt, false, nullptr, openChapterList},
    {GUIDE_STEP_BUILDING_MainCityUp, "the palace's upgrade", "new", 5, 5},
    {GUIDE_STEP_BUILDING_FARM, "the farm's harvest", "new", 5, 5},
    {GUIDE_STEP_FRIEND, "friends", "early", 15, std::nullopt, true, nullptr, [](kqWndStack& s) { s.showChat(); }},
    {GUIDE_STEP_HERO_SKILLUP, "the skill upgrade", "new", 17, std::nullopt, false, nullptr, [](kqWndStack& s) { kqWnd::showHero(s); }},
    {GUIDE_STEP_WORLDPLAYERNODE, "the world's player city", "new", 20, std::nullopt, true, nullptr, openWorld},
    {GUIDE_STEP_WORLDTASKNODE, "the world's task node", "new", 20, std::nullopt, false, nullptr, openWorld},
    {GUIDE_STEP_CHANGE_GOD, "the lineup's treasure", "chapter3", 15, std::nullopt, false, nullptr,
     [](kqWndStack& s) { kqWnd::showEmbattleLevel(s, ELevelMode::ELevelMode_Normal, 3, 30001); }},
};

// Lessons met before the city, over the opening's own screens and the first battle, which their
// own tests lead through: they are not walked here.
const std::map<int, const char*> kNotWalkedHere = {
    {GUIDE_STEP_001_1_INITCARTOON, "the narration: no finger"},
    {GUIDE_STEP_001_1_FIRSTCOMBAT, "the first battle: its pointers stand on the battle's fighters and buttons"},
    {GUIDE_STEP_001_1_ROLECREATE, "role creation: the role must still lack its name"},
};

// Lessons with a step whose finger still stands beside what it names, or that do not yet reach
// their end under taps at the fingertip, with the frame they fail at (none: both) and why. The
// list only shrinks.
struct Listed {
    const char* frame;
    const char* why;
    // The design points of the only steps still beside their controls (within a few points, at
    // either frame), the lesson reaching its end all the same; none: the whole lesson is listed.
    std::vector<engine::Vec2> onlyAt = {};
};
const std::map<int, Listed> kNotYetOnTheirControls = {
};

// Lessons switched off by design: their start stores them as given and ends them, and they never
// show the overlay. Each is held to exactly that, with why.
const std::map<int, const char*> kShowNothing = {
    {GUIDE_STEP_FORMATIONTEC, "the formation technology's lesson is switched off: its start records it as given and ends at once"},
};

// The taps of one lesson and where its finger stood.
struct Step {
    engine::Vec2 point;
    bool tipOnControl = false;
    bool ringOnControl = false;
    std::string control;
};

std::string describe(const std::vector<Step>& steps) {
    std::ostringstream out;
    for (const Step& s : steps)
        out << "  (" << s.point.x << ", " << s.point.y << ")" << (s.tipOnControl ? "" : " tip on no control")
            << (s.tipOnControl && !s.ringOnControl ? " ring centre beside " : s.tipOnControl ? " on " : "") << s.control << "\n";
    return out.str();
}

kqserver::GameServer::Options meetingOptions(const Meeting& m, const fs::path& dir) {
    Json fixture = kqserver::stagedFixture(kqserver::loadFixture(kqserver::defaultFixturePath()), m.stage, m.level);
    if (std::string(m.stage) == "new") fixture["EnterGame"]["BaseInfo"]["RoleName"] = "Triệu Vân";
    if (m.stagesWon) {
        Json won = Json::object();
        for (int stage = 10001; stage <= 10000 + *m.stagesWon; ++stage)
            won[std::to_string(stage)] = {{"LevelId", stage}, {"ObtainStar", 3}, {"Count", 0}, {"MaxCount", 0}, {"RefreshCount", 0}};
        fixture["Campaign"]["Progress"] = {{"1", won}};
    }
    fs::create_directories(dir);
    const fs::path file = dir / "player.json";
    std::ofstream(file) << fixture.dump();
    kqserver::GameServer::Options options = e2etest::ClientServerTest::defaultOptions();
    options.lifetime = std::chrono::seconds(180);
    options.fixturePath = file.string();
    // Noon: the tower and the expedition are open.
    options.clockAt = *kqserver::ServerClock::parseGameTime("2027-01-05 12:00:00");
    return options;
}

fs::path freshDir() {
    std::random_device rd;
    return fs::temp_directory_path() / ("kq-lesson-" + std::to_string(rd()));
}

using Param = std::tuple<Meeting, engine::Size>;

std::string frameName(engine::Size s) {
    return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

class EveryLessonPointTest : public e2etest::ClientServerTest, public testing::WithParamInterface<Param> {
protected:
    EveryLessonPointTest() : EveryLessonPointTest(freshDir()) {}
    explicit EveryLessonPointTest(fs::path d)
        : ClientServerTest(meetingOptions(std::get<0>(GetParam()), d), std::get<1>(GetParam())), dir(std::move(d)) {}
    ~EveryLessonPointTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    static kqGuideWnd* overlay() { return kqWndStack::runningWnd<kqGuideWnd>(kqWnd::Guide); }
    static bool awaiting() { return g_NetMsgHandler && g_NetMsgHandler->awaitsAnswers(); }
    void frame() {
        h.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    bool lessonRuns(int id) const {
        kqGuideBase* g = g_Guide ? g_Guide->getGuideStep(id) : nullptr;
        return g && !g->isOver() && g_Guide->curGuideId() == id;
    }

    // The picture of the new function's banner drawn on top under a point, when it shows.
    static const engine::Node* bannerPictureAt(engine::Vec2 at) {
        const kqBaseWnd* banner = kqWndStack::runningWnd(kqWnd::NewFuncOpen);
        if (!banner || !banner->isShow()) return nullptr;
        const engine::Node* found = nullptr;
        std::function<void(const engine::Node*)> visit = [&](const engine::Node* node) {
            if (!node->isVisible()) return;
            if ((dynamic_cast<const engine::Sprite*>(node) || dynamic_cast<const engine::Scale9Sprite*>(node)) &&
                node->getWorldBoundingBox().containsPoint(at))
                found = node;
            for (const auto& c : node->getChildren()) visit(c.get());
        };
        visit(banner);
        return found;
    }

    // Leads the lesson to its end with taps at its fingertip, and the steps its finger stood at.
    std::vector<Step> walk(const Meeting& m, std::string& how) {
        const int id = m.guideId;
        std::vector<Step> steps;
        // Started as its function's opening starts it, once the way in has settled: whatever the
        // manager started first is taken as behind the player.
        for (int i = 0; i < 400 && awaiting(); ++i) frame();
        if (!lessonRuns(id)) {
            kqGuideBase* g = g_Guide->getGuideStep(id);
            if (!g) {
                how = "no such lesson";
                return steps;
            }
            // Another lesson the role is due first ends, and its windows close, as if it were behind him
            // (but the window the lesson starts over).
            if (const int other = g_Guide->curGuideId()) g_Guide->setGuideStepPassed(other);
            if (!m.opens) kqGuideSteps::hideAll();
            for (int i = 0; i < 30; ++i) frame();
            if (m.opens) {
                // He opens the window the lesson waits for, where the manager's own poll finds it.
                if (kqWndStack* stack = kqWndStack::running()) m.opens(*stack);
                for (int i = 0; i < 400 && !lessonRuns(id) && (awaiting() || i < 60); ++i) frame();
            }
            if (!lessonRuns(id)) {
                if (const int other = g_Guide->curGuideId(); other && other != id) g_Guide->setGuideStepPassed(other);
                g->isCanExec();
                g_Guide->doGuideTest(id);
            }
        }
        e2etest::LessonFollower follower(h, [&] { frame(); });
        for (int frames = 0; frames < 9000 && steps.size() < 40; ++frames) {
            frame();
            if (kqGuideWnd* o = overlay(); o && o->isShow() && lessonRuns(id)) {
                overlayShown = true;
                for (bool left : {true, false})
                    if (o->layerDlg(left)->isVisible() && !o->lbDlgContent(left)->getString().empty()) spoke = true;
            }
            if (!lessonRuns(id)) {
                how = "over";
                return steps;
            }
            if (awaiting()) continue;
            // A page of talk, a story window, a reveal: a tap where nothing is named moves it on.
            // A lineup editor the lesson left to the player he closes himself.
            auto moveOn = [&] {
                const auto* editor = kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation);
                if (m.playerClosesEditor && editor && editor->isShow() && editor->btnClose() && editor->btnClose()->isVisibleInTree()) {
                    const engine::Rect close = editor->btnClose()->getWorldBoundingBox();
                    h.tap({close.midX(), close.midY()});
                    return;
                }
                h.tap(e2etest::pastTheTalk(overlay()));
            };
            follower.step(moveOn, [&](kqGuideWnd& o, engine::Vec2 tip) {
                Step s;
                s.point = o.layerFinger()->getPosition();
                const engine::ControlButton* control = o.controlUnderFinger();
                s.tipOnControl = control != nullptr;
                s.ringOnControl = control && control->isTouchInside(o.ringCentre());
                if (!control) {
                    // The new function's banner names itself: the finger stands on its picture.
                    if (const engine::Node* banner = bannerPictureAt(tip)) {
                        s.tipOnControl = true;
                        s.ringOnControl = banner->getWorldBoundingBox().containsPoint(o.ringCentre());
                        s.control = "the new function's banner";
                    }
                } else {
                    const engine::Rect r = control->getWorldBoundingBox();
                    std::ostringstream c;
                    c << "a control at [" << r.minX() << ".." << r.maxX() << "] x [" << r.minY() << ".." << r.maxY() << "]";
                    s.control = c.str();
                }
                steps.push_back(s);
            });
        }
        how = "still running after its last step";
        return steps;
    }

    fs::path dir;
    // The adviser said something while the lesson ran.
    bool spoke = false;
    // The overlay showed while the lesson ran.
    bool overlayShown = false;
};

TEST_P(EveryLessonPointTest, EveryFingerStandsOnTheControlItNamesAndTheLessonReachesItsEnd) {
    const Meeting& m = std::get<0>(GetParam());
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay(true));
    std::string how;
    const std::vector<Step> steps = walk(m, how);
    const bool allOn = std::all_of(steps.begin(), steps.end(), [](const Step& s) { return s.tipOnControl && s.ringOnControl; });
    const bool passes = allOn && (m.talkOnly || !steps.empty()) && how == "over";
    if (const auto off = kShowNothing.find(m.guideId); off != kShowNothing.end()) {
        // It ends having stored its key as done (the device's store is fresh: nothing else wrote
        // it), with no finger and no overlay.
        const kqGuideBase* g = g_Guide->getGuideStep(m.guideId);
        ASSERT_NE(g, nullptr);
        const std::optional<std::string> stored = kqGameCore::Instance().getConfigValue(kqGuideBase::getPrefixSectionKey() + g->guideSection());
        EXPECT_EQ(how, "over") << m.name << " (" << off->second << ")";
        EXPECT_TRUE(steps.empty()) << m.name << " (" << off->second << "):\n" << describe(steps);
        EXPECT_FALSE(overlayShown) << m.name << " (" << off->second << ")";
        EXPECT_EQ(stored.value_or("nothing"), "1") << m.name << " (" << off->second << ")";
        return;
    }
    const auto listed = kNotYetOnTheirControls.find(m.guideId);
    if (listed != kNotYetOnTheirControls.end() &&
        (!listed->second.frame || listed->second.frame == frameName(std::get<1>(GetParam()))) && !listed->second.onlyAt.empty()) {
        // Only the listed steps stand beside their controls, each of them still does, and the
        // lesson reaches its end.
        const std::vector<engine::Vec2>& beside = listed->second.onlyAt;
        auto isListed = [&](engine::Vec2 p) {
            return std::any_of(beside.begin(), beside.end(), [&](engine::Vec2 b) { return p.distance(b) < 6; });
        };
        for (const Step& s : steps)
            EXPECT_TRUE(isListed(s.point) || (s.tipOnControl && s.ringOnControl)) << m.name << ":\n" << describe(steps);
        for (engine::Vec2 b : beside) {
            const bool met = std::any_of(steps.begin(), steps.end(), [&](const Step& s) { return s.point.distance(b) < 6; });
            const bool stillBeside = std::any_of(steps.begin(), steps.end(), [&](const Step& s) {
                return s.point.distance(b) < 6 && !(s.tipOnControl && s.ringOnControl);
            });
            EXPECT_TRUE(!met || stillBeside) << m.name << ": the step at (" << b.x << ", " << b.y
                                             << ") now stands on its control: take it off the list (" << listed->second.why << ")";
        }
        EXPECT_FALSE(steps.empty()) << m.name << ": no finger showed (" << how << ")";
        EXPECT_EQ(how, "over") << m.name << ":\n" << describe(steps);
        return;
    }
    if (listed != kNotYetOnTheirControls.end() &&
        (!listed->second.frame || listed->second.frame == frameName(std::get<1>(GetParam())))) {
        EXPECT_FALSE(passes) << m.name << " now stands on its controls and reaches its end at this frame: take it off the list ("
                             << listed->second.why << ")\n"
                             << describe(steps);
        return;
    }
    if (!m.talkOnly) EXPECT_FALSE(steps.empty()) << m.name << ": no finger showed (" << how << ")";
    if (m.talkOnly) EXPECT_TRUE(spoke) << m.name << ": the lesson ended before its adviser said anything";
    EXPECT_TRUE(allOn) << m.name << ":\n" << describe(steps);
    EXPECT_EQ(how, "over") << m.name << ":\n" << describe(steps);
}

// The lessons met inside a battle the player fights from its stage's lineup window: the battle
// pauses under the finger, whose tap presses the button the adviser's words name.
struct BattleMeeting {
    const char* name;
    const char* stage;
    int level;
    std::optional<int> stagesWon;
    int force;
    int levelId;
    // The lesson of the guide manager; none: the stage's own battle script points.
    std::optional<int> guideId;
    // The button the finger must stand on, and what its tap did.
    engine::ControlButton* (*button)(const kqCombatWnd&);
    bool (*pressed)(const kqCombatWnd&);
};

const BattleMeeting kBattleMeetings[] = {
    {"the automatic battle at chapter 2's first stage", "force2", 12, std::nullopt, 2, 20001, std::nullopt,
     [](const kqCombatWnd& w) { return w.btnAuto(); }, [](const kqCombatWnd&) { return kqCombatCalls::isAutoCombat(); }},
    {"the battle speed", "new", 6, 6, 1, 10007, GUIDE_STEP_FIGHT_SPEED, [](const kqCombatWnd& w) { return w.btnSpeed(); },
     [](const kqCombatWnd& w) { return w.speed() > 1; }},
};

using BattleParam = std::tuple<BattleMeeting, engine::Size>;

kqserver::GameServer::Options battleOptions(const BattleMeeting& b, const fs::path& dir) {
    return meetingOptions(Meeting{b.guideId.value_or(0), b.name, b.stage, b.level, b.stagesWon}, dir);
}

class BattleLessonPointTest : public e2etest::ClientServerTest, public testing::WithParamInterface<BattleParam> {
protected:
    BattleLessonPointTest() : BattleLessonPointTest(freshDir()) {}
    explicit BattleLessonPointTest(fs::path d)
        : ClientServerTest(battleOptions(std::get<0>(GetParam()), d), std::get<1>(GetParam())), dir(std::move(d)) {}
    ~BattleLessonPointTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void frame() {
        h.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    fs::path dir;
};

TEST_P(BattleLessonPointTest, TheFingerStandsOnTheButtonItsWordsNameAndItsTapPressesIt) {
    const BattleMeeting& m = std::get<0>(GetParam());
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay(true));
    auto awaiting = [] { return g_NetMsgHandler && g_NetMsgHandler->awaitsAnswers(); };
    for (int i = 0; i < 400 && awaiting(); ++i) frame();
    // The lessons of the city the role is due are behind him.
    if (const int other = g_Guide->curGuideId()) g_Guide->setGuideStepPassed(other);
    kqGuideSteps::hideAll();
    for (int i = 0; i < 30; ++i) frame();
    kqWndStack* stack = kqWndStack::running();
    ASSERT_TRUE(stack);
    kqEmbattleWnd* lineup = kqWnd::showEmbattleLevel(*stack, ELevelMode::ELevelMode_Normal, m.force, m.levelId);
    ASSERT_TRUE(lineup);
    ASSERT_TRUE(pumpUntil([&] { return lineup->isShow() && onScreen(lineup->btnFight()); }));
    for (int i = 0; i < 30; ++i) frame();
    // The stand-in's role has no lineup for the campaign yet: the quick lineup fills it.
    h.tapNode(lineup->btnAutoFormation());
    for (int i = 0; i < 30; ++i) frame();
    h.tapNode(lineup->btnFight());
    auto screen = [] { return kqWndStack::runningWnd<kqCombatWnd>(kqWnd::Combat); };
    ASSERT_TRUE(pumpUntil([&] { return screen() && screen()->isShow(); })) << lastBubble();
    auto overlay = [] { return kqWndStack::runningWnd<kqGuideWnd>(kqWnd::Guide); };
    auto fingerDown = [&] {
        kqGuideWnd* o = overlay();
        return o && o->isShow() && onScreen(o->spriteFinger()) && o->btnTouchFunc()->isVisibleInTree();
    };
    e2etest::FingerWatch finger;
    std::optional<engine::Vec2> tip;
    for (int i = 0; i < 30 * 120 && !tip; ++i) {
        frame();
        // A city lesson the manager starts meanwhile is behind him too.
        if (const int other = g_Guide->curGuideId(); other && other != m.guideId.value_or(-1)) g_Guide->setGuideStepPassed(other);
        if (!fingerDown()) {
            finger.restart();
            // The stage's talk: a tap moves it on.
            const auto* talk = kqWndStack::runningWnd<kqCombatTalkWnd>(kqWnd::CombatTalk);
            if (talk && talk->isShow() && talk->talking() != kqCombatTalkWnd::Talk::None && i % 30 == 0)
                h.tap(e2etest::pastTheTalk(nullptr));
            continue;
        }
        tip = finger.settled(*overlay());
    }
    ASSERT_TRUE(tip) << m.name << ": no finger showed in the battle";
    kqCombatWnd& w = *screen();
    const engine::ControlButton* named = m.button(w);
    kqGuideWnd& o = *overlay();
    const engine::Rect box = named->getWorldBoundingBox();
    std::ostringstream where;
    where << "the finger at (" << tip->x << ", " << tip->y << "), its ring at (" << o.ringCentre().x << ", " << o.ringCentre().y
          << "), the button at [" << box.minX() << ".." << box.maxX() << "] x [" << box.minY() << ".." << box.maxY() << "]";
    const engine::Size frameSize = std::get<1>(GetParam());
    EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= frameSize.width && box.minY() >= 0 && box.maxY() <= frameSize.height)
        << m.name << ": the button lies off the screen: " << where.str();
    EXPECT_EQ(o.controlUnderFinger(), named) << m.name << ": " << where.str();
    EXPECT_TRUE(named->isTouchInside(o.ringCentre())) << m.name << ": " << where.str();
    // The adviser's words name that button, by the lessons' table the tour judges with, and
    // promise what its tap does.
    tour::LessonStep step;
    for (bool left : {true, false})
        if (o.layerDlg(left)->isVisible() && !o.lbDlgContent(left)->getString().empty()) step.words = o.lbDlgContent(left)->getString();
    auto titleOf = [](const engine::ControlButton* b) { return b ? "\"" + b->getTitleForState(engine::ControlState::Normal) + "\"" : ""; };
    step.underTip = titleOf(o.controlUnderFinger());
    step.underRing = o.controlUnderFinger() && o.controlUnderFinger()->isTouchInside(o.ringCentre()) ? step.underTip : "";
    const bool wasAuto = kqCombatCalls::isAutoCombat();
    const double wasSpeed = w.speed();
    EXPECT_FALSE(tour::lessonTapPromise(step.words).empty()) << m.name << ": the lessons' table does not know its words \"" << step.words << "\"";
    h.tap(*tip);
    for (int i = 0; i < 20; ++i) frame();
    step.tapDid = !wasAuto && kqCombatCalls::isAutoCombat() ? "the battle plays itself" : w.speed() > wasSpeed ? "the battle runs faster" : "";
    for (const std::string& f : tour::lessonStepFaults(step)) ADD_FAILURE() << m.name << ": " << f;
    EXPECT_TRUE(m.pressed(w)) << m.name << ": the tap at the finger did not press its button";
    EXPECT_FALSE(kqCombatCalls::isPaused()) << m.name << ": the battle stays paused";
    if (m.guideId) EXPECT_TRUE(g_Guide->getGuideStep(*m.guideId)->isOver()) << m.name;
}

INSTANTIATE_TEST_SUITE_P(Lessons, BattleLessonPointTest,
                         testing::Combine(testing::ValuesIn(kBattleMeetings),
                                          testing::Values(engine::Size{1136, 640}, engine::Size{1024, 768}, engine::Size{800, 600})),
                         [](const testing::TestParamInfo<BattleParam>& info) {
                             return "stage" + std::to_string(std::get<0>(info.param).levelId) + "_" + frameName(std::get<1>(info.param));
                         });

// Every lesson the manager can make is met here or named as led elsewhere.
TEST(EveryLessonPointList, NamesEveryRegisteredLesson) {
    kqGuide manager;
    manager.init();
    std::set<int> met;
    for (const Meeting& m : kMeetings) met.insert(m.guideId);
    for (const BattleMeeting& m : kBattleMeetings)
        if (m.guideId) met.insert(*m.guideId);
    for (int id : manager.registeredIds()) {
        EXPECT_TRUE(met.contains(id) || kNotWalkedHere.contains(id)) << "lesson " << id << " is met nowhere";
    }
    for (const auto& [id, listed] : kNotYetOnTheirControls) EXPECT_TRUE(met.contains(id)) << id << ": " << listed.why;
    for (const auto& [id, why] : kShowNothing) EXPECT_TRUE(met.contains(id) && !kNotYetOnTheirControls.contains(id)) << id << ": " << why;
}

INSTANTIATE_TEST_SUITE_P(Lessons, EveryLessonPointTest,
                         testing::Combine(testing::ValuesIn(kMeetings), testing::Values(engine::Size{1136, 640}, engine::Size{1024, 768})),
                         [](const testing::TestParamInfo<Param>& info) {
                             return "guide" + std::to_string(std::get<0>(info.param).guideId) + "_" + frameName(std::get<1>(info.param));
                         });

// Lessons met on the frames of other displays too, 3:2 and 2.17:1 among them, where a finger
// placed by a design point moved with the frame's aspect stands beside a control the window keeps
// in place (the lineup's treasure finger stood past its button at 3:2, off the screen at 2.17:1).
Meeting meetingOf(int guideId) {
    for (const Meeting& m : kMeetings)
        if (m.guideId == guideId) return m;
    return Meeting{guideId, "a lesson met nowhere", "early", 1, std::nullopt};
}
const Meeting kOnEveryFrame[] = {meetingOf(GUIDE_STEP_CHANGE_GOD)};

INSTANTIATE_TEST_SUITE_P(OtherFrames, EveryLessonPointTest,
                         testing::Combine(testing::ValuesIn(kOnEveryFrame),
                                          testing::Values(engine::Size{800, 600}, engine::Size{960, 640}, engine::Size{1280, 720},
                                                          engine::Size{2436, 1125})),
                         [](const testing::TestParamInfo<Param>& info) {
                             return "guide" + std::to_string(std::get<0>(info.param).guideId) + "_" + frameName(std::get<1>(info.param));
                         });

}  // namespace
