// The lessons a player meets as their conditions come true while he plays, not only as he enters
// the city with them true: the stage-5 drag lesson once stage 4 is won and he is back from its
// battle, the main-task lesson once a win lifts him to level 5 (in stage 5's battle, while the
// next stage's lesson is still to come). Played against the stand-in's new player at level 3 as
// a player plays, from the equipment lesson through the stages' lessons to stage 7.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/Backend.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/battle/kqBalanceLoseWnd.hpp"
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/battle/kqLevelBattleEntry.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqNewFuncOpenWnd.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"
#include "tests/game/e2e/LessonFinger.hpp"
#include "tests/game/e2e/LessonRoles.hpp"
#include "tests/game/tour/TourJudgements.hpp"

namespace {

namespace fs = std::filesystem;

fs::path freshDir() {
    std::random_device rd;
    return fs::temp_directory_path() / ("kq-lesson-way-" + std::to_string(rd()));
}

struct Way {
    const char* name;
    int level, exp, won;
    int untilStage;
    // The won battle's window left by its next button (to the force map) rather than its return.
    bool next = false;
};

class LessonsOnTheWayTest : public e2etest::ClientServerTest, public testing::WithParamInterface<Way> {
protected:
    LessonsOnTheWayTest() : LessonsOnTheWayTest(freshDir()) {}
    explicit LessonsOnTheWayTest(fs::path d)
        : ClientServerTest(e2etest::namedNewPlayer(GetParam().level, GetParam().exp, GetParam().won, d)), dir(std::move(d)) {}
    ~LessonsOnTheWayTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void frame() {
        h.stepFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // The won or lost battle's window, when it shows.
    static kqBaseWnd* resultWnd() {
        kqBaseWnd* won = kqWndStack::runningWnd(kqWnd::BalanceWin);
        kqBaseWnd* lost = kqWndStack::runningWnd(kqWnd::BalanceLose);
        return won && won->isShow() ? won : lost && lost->isShow() ? lost : nullptr;
    }
    static bool onTheScreen() {
        const kqBaseWnd* screen = kqWndStack::runningWnd(kqWnd::Combat);
        return screen && screen->isShow();
    }
    fs::path dir;
};

// The player follows every lesson as it comes, with each tap at the fingertip (a drag where the
// finger shows one), a tap beside the talk to move it on, his own close of a lineup editor a
// lesson leaves to him or of a level's card, the back key for what a lesson left open, and the
// return or next button of each won battle; the battles play themselves. Each time the city has
// stood free of windows and lessons for three seconds, the lessons due then must have come.
TEST_P(LessonsOnTheWayTest, EachLessonAppearsWhenItsConditionIsMetInPlay) {
    ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay(true));
    auto awaiting = [] { return g_NetMsgHandler && g_NetMsgHandler->awaitsAnswers(); };
    auto currentStage = [] {
        const kqLevelMode* normal = g_Self->kWarPathHandler->mode(ELevelMode::ELevelMode_Normal);
        return normal ? normal->curLevelId() : 0;
    };
    std::set<int> appeared;
    std::string met;  // the lessons as they came, for the failure's message
    std::vector<std::string> faults;
    e2etest::LessonFollower follower(h, [&] { frame(); });
    int idle = 0, freeFrames = 0;
    for (int i = 0; i < 30 * 900; ++i) {
        frame();
        if (const int id = g_Guide->curGuideId()) {
            if (appeared.insert(id).second)
                met += " " + std::to_string(id) + " (level " + std::to_string(g_Self->getLevel()) + ", stage " + std::to_string(currentStage()) + ")";
        }
        if (awaiting()) continue;
        // The battle's talk, line by line as the player reads it.
        if (auto* talk = kqWndStack::runningWnd<kqCombatTalkWnd>(kqWnd::CombatTalk); talk && talk->talking() != kqCombatTalkWnd::Talk::None)
            talk->onTouch();
        if (kqBaseWnd* result = resultWnd()) {
            if (auto* won = dynamic_cast<kqBalanceWinWnd*>(result); won && ++idle % 60 == 0) {
                engine::ControlButton* leave = GetParam().next && onScreen(won->btnNext()) ? won->btnNext() : won->btnReturn();
                if (onScreen(leave)) h.tapNode(leave);
            }
            continue;
        }
        kqWndStack* stack = kqWndStack::running();
        // The level-up card, or a new function's, closed by its button once read.
        if (!e2etest::lessonFingerDown() && stack) {
            kqNewFuncBanner* card = nullptr;
            for (kqBaseWnd* w : stack->watchWndList())
                if (auto* b = dynamic_cast<kqNewFuncBanner*>(w); b && b->isShow() && b->btnClose() && onScreen(b->btnClose())) card = b;
            if (card) {
                if (++idle % 60 == 0) h.tapNode(card->btnClose());
                continue;
            }
        }
        const bool free = stack && stack->isShowMain() && !g_Guide->isGuiding() && !onTheScreen();
        freeFrames = free ? freeFrames + 1 : 0;
        if (freeFrames == 90) {
            for (const std::string& f : tour::lessonDueFaults(g_Self->getLevel(), currentStage(), appeared))
                if (std::find(faults.begin(), faults.end(), f) == faults.end()) faults.push_back(f);
            if (currentStage() >= GetParam().untilStage) break;
        }
        follower.step([&] {
            const auto* editor = kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation);
            if (editor && editor->isShow() && editor->btnClose() && editor->btnClose()->isVisibleInTree())
                h.tapNode(editor->btnClose());
            else if (g_Guide->isGuiding())
                h.tap(e2etest::pastTheTalk(e2etest::lessonOverlay()));
            else if (!free && !onTheScreen())
                engine::dispatchKey(engine::Key::Escape);  // what a lesson left open, closed as the player does
        });
    }
    EXPECT_GE(currentStage(), GetParam().untilStage) << "the player did not get through his stages under the lessons:" << met;
    for (const std::string& f : faults) ADD_FAILURE() << f << "; the lessons met:" << met;
}

INSTANTIATE_TEST_SUITE_P(Ways, LessonsOnTheWayTest,
                         testing::Values(Way{"back", 3, 10, 3, 10007}, Way{"next", 3, 10, 3, 10007, true}),
                         [](const testing::TestParamInfo<Way>& info) { return std::string(info.param.name); });

}  // namespace
