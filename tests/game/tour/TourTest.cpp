// A scripted player tours the game at each stage of the stand-in: it enters the city and taps
// every entry the city shows (the head panel, the money bar, the menu, the shortcut bar, the
// quick links, the chat, the online award and every building, turning the city to bring each
// into view), and in each window it reaches checks what a player would see: its texts and
// buttons in place, no error in the log, every request answered, no frame slow, and its close
// button closing it. A fault not on the list of those still known (known-faults.txt, beside
// this file) fails the stage, and so does a listed one the tour no longer meets.
//
// Each stage writes what it reached, and the path of taps to each, under tour/STAGE/ in the
// working folder (the build folder under ctest; KQ_TOUR_OUT names another).
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/Backend.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Renderer.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Touch.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "engine/Log.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/arena/kqArenaFightWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnd.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/arena/kqRankListWnd.hpp"
#include "game/gamelogic/battle/kqBalanceLoseWnd.hpp"
#include "game/gamelogic/battle/kqBalanceWinWnd.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqDamageStatWnd.hpp"
#include "game/gamelogic/battle/kqCombatPauseWnd.hpp"
#include "game/gamelogic/battle/kqCombatTalkWnd.hpp"
#include "game/gamelogic/battle/kqCombatEnergyBall.hpp"
#include "game/gamelogic/battle/kqCombatHeroUI.hpp"
#include "game/gamelogic/battle/kqCombatCalls.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamelogic/bag/kqGodEquipNewWnd.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuidePlotWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/guide/kqGuideWorldWnd.hpp"
#include "game/gamelogic/login/kqRoleCreateWnd.hpp"
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/battle/kqFormationListPanel.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/battle/kqLevelBattleEntry.hpp"
#include "game/gamelogic/bag/kqGodEquipDetailWnd.hpp"
#include "game/gamelogic/campaign/kqCampaignLooks.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/campaign/kqLevelSweepWnd.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/equip/kqEquipForgeDetail_Upgrade.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Avatar.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/campaign/kqWarForceWnd.hpp"
#include "game/gamelogic/city/kqBuilding.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "game/gamelogic/city/kqMainWnd_Info.hpp"
#include "game/gamelogic/city/kqNewFuncOpenWnd.hpp"
#include "game/gamelogic/city/kqRoleWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/activity/kqActivityCommPages.hpp"
#include "game/gamelogic/activity/kqActivityCommWnd.hpp"
#include "game/gamelogic/activity/kqActivityWnd.hpp"
#include "game/gamelogic/activity/kqActivityWnd_Vip.hpp"
#include "game/gamelogic/battle/kqHeroListPanel.hpp"
#include "game/gamelogic/hero/kqHeroList_Formation.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengEnemyWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Detail.hpp"
#include "game/gamelogic/legion/kqLegionBattleSetTeamWnd.hpp"
#include "game/gamelogic/legion/kqLegionMemberInfoWnd.hpp"
#include "game/gamelogic/legion/kqLegionNoWnd.hpp"
#include "game/gamelogic/legion/kqLegionSceneWnd.hpp"
#include "game/gamelogic/pata/kqPataBalanceWinWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/shop/kqVipLevelUpWnd.hpp"
#include "game/gamelogic/shop/kqVipRechargeWnd.hpp"
#include "game/gamelogic/widgets/story/kqSpecialSubjectWnd.hpp"
#include "game/gamelogic/world/kqWorldCityWnds.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "game/gamecore/shop/kqVIPHandler.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/award/kqCommonAwardShowWnd.hpp"
#include "game/gamelogic/widgets/award/kqUpgradeAwardShowWnd.hpp"
#include "game/gamelogic/widgets/cell/kqForceAwardItem.hpp"
#include "game/gamelogic/widgets/effect/kqEffectUIPlayWnd.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"
#include "game/gamelogic/widgets/effect/kqFightPowerUpWnd.hpp"
#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"
#include "game/gamelogic/widgets/money/kqMoneyItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "game/gamelogic/world/kqWorldTaskDetailWnd.hpp"
#include "game/gamelogic/world/kqWorldTaskHeroItem.hpp"
#include "protocol/EErrorCode.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerClock.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"
#include "tests/game/e2e/LessonFinger.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/tour/TourFaults.hpp"
#include "tests/game/tour/TourJudgements.hpp"
#include "tests/support/HeldServerClock.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"
#include "game/gamebase/net/kqMissingMembers.hpp"
#include "native/kqCircleScrollView.hpp"
#include "native/kqHostHooks.hpp"
// Each member an answer lacks that the client reads is a fault of the tour, listed in its
// output by stage.
#define KQ_TOUR_MISSING_MEMBERS 1

namespace tour {

// A frame the player would wait for longer than this, in the client thread's own CPU time, is
// noted with where it was (notes.txt), never judged: a loaded machine stretches any frame, and
// what a frame costs is measured by bench_startup (BM_CityFrame, BM_BattleScreenFrame).
constexpr double kSlowFrameMs = 100;
// The longest a window's own animations are waited for before it is judged: 4 s of its clock.
constexpr int kRestFrames = 120;
// The buttons of one window the tour taps, at most: a long list's rows are alike.
constexpr size_t kButtonsPerWindow = 40;
// Of a list's alike rows, the first ones.
constexpr int kAlikeRows = 2;
// A question with one of these words is answered no: the tour's role stays what it is (in its
// legion, with its members and its office).
constexpr const char* kAnsweredNo[] = {"rời", "Rời", "giải tán", "Giải tán", "trục xuất", "Trục xuất", "thoát", "Thoát",
                                       "ra khỏi quân đoàn", "nhường chức"};
// The taps beside a window without a close button before it counts as one that does not close.
constexpr int kTapsToLeave = 12;
// How deep the tour goes from the city: the window an entry opens is at 1.
constexpr int kDepth = 4;
// A long press holds the finger down this many frames of the game's clock (2/3 s): past the
// wait of the cells that show their tip only to a finger held on them (0.3 s).
constexpr int kHoldFrames = 20;
// The one button the tour leaves alone: it leaves the game.
constexpr const char* kLogOut = "\"Đăng xuất\"";

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}


std::string baseName(const std::string& path) {
    std::string s = path.substr(path.find_last_of('/') + 1);
    return s.substr(0, s.find_last_of('.'));
}

bool within(const engine::Node* node, const engine::Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

// Figures of the texts under `root` that no game state gives (figureFaults of one text).
std::vector<std::string> figureFaults(const std::vector<engine::DrawCommand>& drawn, const engine::Node* root) {
    std::vector<std::string> faults;
    for (const engine::DrawCommand& c : drawn)
        if (c.kind == engine::DrawCommand::Kind::Text && within(c.node, root))
            for (std::string& f : figureFaults(c.text)) faults.push_back(std::move(f));
    return faults;
}

// The stand-in's clock is held from before the server is made and moves with the game's own
// clock (frame()), so that what it stamps and counts down reads the same on a loaded machine.
class TourTest : private kqtest::HeldServerClock,
                 public e2etest::ClientServerTest,
                 public ::testing::WithParamInterface<StageCase> {
protected:
    // The walk judges the members the answers lack among its own faults, by its list of those
    // still known, in place of the list the other client-and-server tests keep.
    void TearDown() override { kqMissingMembers::stop(); }

protected:
    TourTest() : ClientServerTest(optionsOf(GetParam())) {}
    ~TourTest() override {
        kqserver::setLegionBattlePhase("");
        kqserver::ServerClock::shared().reset();
    }

    static kqserver::GameServer::Options optionsOf(const StageCase& c) {
        kqserver::GameServer::Options options = defaultOptions();
        options.lifetime = std::chrono::seconds(0);  // the tour outlasts a test's minute
        options.stage = c.serverStage;
        // The new player who has just made the role: the city at level 1. The opening is the
        // same stage's before the role has its name.
        if (std::string(c.name) == "new") options.roleName = "Lữ Khách";
        // At noon of the game's day, whatever the hour the tour runs at: the tower closes from
        // 03:00 to 06:00 and parties are not opened before 06:00, so a tour at night met another
        // game than one by day.
        const kqserver::ServerClock& clock = kqserver::ServerClock::shared();
        options.clockAt = clock.gameNow() - clock.secondOfDay() + 12 * 3600;
        kqserver::setLegionBattlePhase(c.legionPhase);
        return options;
    }

    static kqMainScene& city() { return *g_MainScene; }
    engine::Size frameSize() const { return director()->getWinSize(); }

    // --- what the player waits through ----------------------------------------------------
    // A frame as the scripted host runs it: back to back, but at the game's own rate while a
    // request waits, so that its time-out is the server's time too. Between the other frames
    // the server gets a moment of real time, a fifth of a millisecond: a walk runs some fifty
    // thousand frames, and a whole millisecond each was most of its wall time.
    void frame() {
        const bool awaiting = g_NetMsgHandler && g_NetMsgHandler->awaitsAnswers();
        kqLevelBattleEntry::update();
        const double before = threadCpuMs();
        h.stepFrames(1);
        followGameClock();
        followAwardLists();
        const double spent = threadCpuMs() - before;
        if (spent > kSlowFrameMs && !m_slowSeen) {
            m_slowSeen = true;
            note("a frame took over 100 ms of CPU (" + std::to_string(static_cast<int>(spent)) + " ms)");
        }
        std::this_thread::sleep_for(awaiting ? std::chrono::microseconds(16000) : std::chrono::microseconds(200));
        lookAtAwardToast();
        lookAtPassingPopups();
    }
    // The stand-in's clock goes as the game's: a second of it every second of frames stepped.
    void followGameClock() {
        m_gameSecondsOwed += director()->getAnimationInterval();
        for (; m_gameSecondsOwed >= 1; m_gameSecondsOwed -= 1) kqserver::ServerClock::shared().moveBy(1);
    }
    bool pump(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static bool paymentDue() { return g_Self && g_Self->kVIPHandler && g_Self->kVIPHandler->needRefreshVip(); }
    // Until every request has its answer, then the window's own animations. A payment's notice
    // makes its confirmation due a second later, and what that shows is the payment's answer too.
    void settle(int after = 40) {
        // The request's own time-out: 15 s of the game's clock.
        if (!pump([] { return (!g_NetMsgHandler || !g_NetMsgHandler->awaitsAnswers()) && !paymentDue(); }, 15 * 60))
            fault("a request was left unanswered");
        frames(after);
    }
    // A request in flight shows the spinner, which takes no touch: a player taps once it is gone,
    // and so does the tour (the client's own notice poll can be in flight at any tap).
    void untilTouchable() {
        pump([] { return engine::Director::getInstance()->getTouchDispatcher()->isDispatchEvents(); }, 15 * 60);
    }
    // `pressed` runs while the finger is down and `lifted` as it leaves the screen, both before
    // any frame: what the press shows only while it lasts (a rule beside a "?"), and what the tap
    // set playing, which may have ended once the frames have run.
    void tapAt(engine::Vec2 p, bool held = false, const std::function<void()>& pressed = {}, const std::function<void()>& lifted = {}) {
        untilTouchable();
        // An award list begun and not yet shown (a wheel still spinning) keeps the wealth held
        // before its answer: its popup comes after this tap, and what it shows was paid before.
        if (!g_Self || g_Self->awardListGet().empty() || g_Self->awardListsBegun() == m_awardListsShown) m_wealthAtTap = wealthNow();
        m_wealthBeforeFrame = wealthNow();
        if (held) {
            holdAt(p);
        } else {
            h.touchDown(p);
            if (pressed) pressed();
            h.touchUp(p);
        }
        if (lifted) lifted();
        settle();
    }
    // A long press as a player makes it: the finger down, held while what the press shows comes
    // up (each window it shows is reached, judged and shot as the finger stays), then lifted.
    // What the press showed goes with the finger: a tip left up after the lift is a fault.
    void holdAt(engine::Vec2 p) {
        const std::vector<kqBaseWnd*> before = shownWnds();
        const std::string path = m_path, window = m_window;
        h.touchDown(p);
        frames(kHoldFrames);
        m_path = path + " (held)";
        const std::vector<kqBaseWnd*> shown = openedSince(before);
        if (shown.empty()) record(m_path, "(nothing)");
        for (kqBaseWnd* w : shown) {
            m_window = nameOf(w);
            record(m_path, m_window);
            checkWindow(w);  // shot once it has come up beside the finger
            if (const std::string over = coveringOf(w, before); !over.empty()) fault("it shows under " + over);
            shoot(m_window);
            lookAtLogs();
        }
        h.touchUp(p);
        frames(2);
        for (kqBaseWnd* w : shown)
            if (w->isShow() && !w->modelLayer()) {  // a tip, not a window the press opened
                m_window = nameOf(w);
                fault("it stays up after the finger that showed it lifts");
            }
        m_path = path;
        m_window = window;
    }
    // The window shown before the press that draws over the tip it shows, by name: a tip under
    // the dialog it is held in is a tip the player never sees. "" when none.
    std::string coveringOf(kqBaseWnd* tip, const std::vector<kqBaseWnd*>& before) const {
        const std::vector<engine::DrawCommand> drawn = h.draw();
        std::vector<engine::Rect> parts;  // what the tip draws
        for (const engine::DrawCommand& c : drawn)
            if (within(c.node, tip)) parts.push_back(c.worldRect);
        auto over = [&parts](const engine::Rect& r) {
            for (const engine::Rect& p : parts)
                if (const engine::Rect i = p.intersection(r); i.size.width * i.size.height > 4) return true;
            return false;
        };
        bool tipDrawn = false;
        for (const engine::DrawCommand& c : drawn) {
            tipDrawn = tipDrawn || within(c.node, tip);
            if (!tipDrawn || within(c.node, tip) || c.color.a == 0 || !over(c.worldRect)) continue;
            for (kqBaseWnd* o : before)
                if (o->isShow() && (within(c.node, o) || within(c.node, o->modelLayer()))) return nameOf(o);
        }
        return "";
    }
    // The cells a player holds a finger on to read what they are, by the button the press is
    // held on: a reward's, an item's or a hero's cell (the shared tip), a hero's tags, a
    // formation of the lineup's list and the lineup's own formation (the formation's tip), a
    // god equipment's part. Each kind is held once a window, in place of its tap; "" for a
    // button that is none.
    static std::string pressKindOf(const engine::ControlButton* b) {
        for (const engine::Node* n = b ? b->getParent() : nullptr; n; n = n->getParent()) {
            if (auto* cell = dynamic_cast<const kqAwardCell*>(n)) return cell->tipButton() == b ? cell->kindName() : "";
            if (auto* item = dynamic_cast<const kqFormationItem*>(n)) return item->btnTouch() == b ? item->kindName() : "";
            if (auto* head = dynamic_cast<const kqWorldTaskHeroItem*>(n)) return head->button() == b ? head->kindName() : "";
            if (auto* part = dynamic_cast<const kqGodEquipSlot*>(n)) return part->frameButton() == b ? part->kindName() : "";
            if (auto* lineup = dynamic_cast<const kqFormationWnd*>(n))
                return lineup->panelFormationSlots() && lineup->panelFormationSlots()->btnCurrFormation == b ? "the lineup's formation" : "";
            if (auto* hero = dynamic_cast<const kqHeroDetailWnd*>(n)) {
                for (int tab = 1; tab <= 5; ++tab)
                    if (auto* detail = dynamic_cast<const kqHeroDetailWnd_Detail*>(hero->panel(tab));
                        detail && detail->content() && detail->content()->btnTag() == b)
                        return "the hero's tags";
                return "";
            }
            if (auto* task = dynamic_cast<const kqWorldTaskDetailWnd*>(n)) {
                for (int slot = 1; slot <= kqWorldTaskDetailWnd::kSlots; ++slot)
                    if (task->slotTagButton(slot) == b) return "a hero's tags";
                return "";
            }
            if (dynamic_cast<const kqBaseWnd*>(n)) return "";
        }
        return "";
    }
    // Whether the button is the first of its kind of press in the window at this stage.
    bool pressFirst(kqBaseWnd* w, const engine::ControlButton* b) const {
        const std::string kind = pressKindOf(b);
        return !kind.empty() && !m_pressed.count(nameOf(w) + " | " + kind);
    }

    // --- the award paid -------------------------------------------------------------------------
    // The currencies an award toast may name (stamina left out: it grows by the clock).
    static constexpr int kPaidInCurrency[] = {EAwardType_Gold,           EAwardType_Diamond,    EAwardType_Food,
                                              EAwardType_Soal,           EAwardType_Rank,       EAwardType_YuanZhengMoney,
                                              EAwardType_EquipMoney,     EAwardType_Nightmare,  EAwardType_Legion};
    static std::map<int, double> wealthNow() {
        std::map<int, double> held;
        for (int type : kPaidInCurrency) held[type] = kqWealthHandler::getWealthMoneyByType(type).first;
        return held;
    }
    // The rewards-received toast goes by itself in a second: looked at in the frame it shows,
    // each currency it names against what the role's wealth rose by since the tap.
    // An answer that begins an award list pays it in the same frame: the wealth before that
    // frame is what its popup's awards are counted from, however late the popup shows.
    void followAwardLists() {
        const std::map<int, double> now = wealthNow();
        if (g_Self && g_Self->awardListsBegun() != m_awardListsBegun) {
            m_awardListsBegun = g_Self->awardListsBegun();
            m_wealthAtTap = m_wealthBeforeFrame;
        }
        m_wealthBeforeFrame = now;
    }
    void lookAtAwardToast() {
        // Its twin of a level's rewards likewise.
        kqBaseWnd* toast = held<kqCommonAwardShowWnd>(kqWnd::CommonAwardShow);
        if (!toast || !toast->isShow()) toast = held<kqUpgradeAwardShowWnd>(kqWnd::UpgradeAwardShow);
        const bool shown = toast && toast->isShow();
        if (!shown || m_toastSeen) {
            m_toastSeen = shown;
            return;
        }
        m_toastSeen = true;
        if (g_Self) m_awardListsShown = g_Self->awardListsBegun();
        const std::string window = m_window;
        m_window = nameOf(toast);
        toastStaysUnderATap(toast);
        const std::map<int, double> now = wealthNow();
        for (const kqAwardGetEntry& e : g_Self ? g_Self->awardListGet() : kqAwardGetList{}) {
            const auto before = m_wealthAtTap.find(e.awardType);
            if (e.awardId != -1 || before == m_wealthAtTap.end()) continue;
            const double rose = now.at(e.awardType) - before->second;
            if (rose != static_cast<double>(e.awardNum))
                fault("the award shows " + std::to_string(e.awardNum) + " of award type " + std::to_string(e.awardType) +
                      " where the role's wealth rose by " + std::to_string(static_cast<long long>(rose)));
        }
        m_window = window;
    }

    // The award toast takes no input and goes by itself once read: a finger that touches the
    // screen while it shows (the player's next tap) goes past it, and leaves it up for its time.
    // Tried with a probe that takes the touch just after the toast would, so that nothing under
    // them is pressed.
    // Before every dialog's and modal layer's touch, and after any a toast could take.
    static constexpr int kProbePriority = -19999999;
    void toastStaysUnderATap(kqBaseWnd* toast) {
        engine::TouchDispatcher* touches = director()->getTouchDispatcher();
        if (!touches->isDispatchEvents()) return;
        engine::TouchCallbacks probe;
        probe.began = [](engine::Touch&) { return true; };
        const auto id = touches->addTargetedHandler(toast, kProbePriority, true, std::move(probe));
        const engine::Vec2 at{frameSize().width / 2, frameSize().height / 2};
        h.touchDown(at);
        h.touchUp(at);
        touches->removeHandler(id);
        if (!toast->isShow()) fault("the award toast goes at the next touch, before its time, though it takes no input");
    }

    // The popups that tell how a fight ended and go by themselves in a few seconds (a rank
    // counted up, a node taken), the banner of something the player started that has finished
    // (an upgrade finished at once), and the toasts that a tap's answer shows over the window it was
    // made in and that go by themselves (the rewards received, a level's rewards, a used item's
    // result, the power risen, a window's effect): each is met in the frame it shows and judged
    // once it rests (its parts drawn alike in two frames running), for as long as it stays.
    struct Passing {
        kqWndId id;
        const char* where;  // what its path adds to the tap's
    };
    static constexpr Passing kPassing[] = {{kqWnd::ArenaRankUp, " > (on the way back)"},
                                           {kqWnd::WorldNodeOccupResult, " > (on the way back)"},
                                           {kqWnd::CommonAwardShow, ""},
                                           {kqWnd::UpgradeAwardShow, ""},
                                           {kqWnd::UsetItemResult, ""},
                                           {kqWnd::FightPower, ""},
                                           {kqWnd::EffectUIPlay, ""},
                                           {kqWnd::TipEventComplete, " > (as it completes)"}};
    void lookAtPassingPopups() {
        for (size_t i = 0; i < std::size(kPassing); ++i) {
            kqBaseWnd* w = held<kqBaseWnd>(kPassing[i].id);
            // A fight's popup may stay shown beside the screen once it has told its news.
            const bool shown = w && (w->isShow() || playsEffect(w)) && w->isVisible() && (*kPassing[i].where == '\0' || onScreen(w));
            PassingLook& look = m_passing[i];
            if (shown && !look.shown) {
                look.path = m_path + kPassing[i].where;
                look.judged = false;
                look.drawn.clear();
                // What it shows is what was paid as it came: an answer paying more while it shows
                // (a timed payout of the stand-in's clock) begins a list of its own.
                look.paid = g_Self ? g_Self->awardListGet() : kqAwardGetList();
                const std::string window = m_window;
                m_window = nameOf(w);
                record(look.path, m_window, " (shown)");
                m_window = window;
            }
            look.shown = shown;
            if (shown && !look.judged) restAndJudge(w, look);
        }
    }
    // The effect overlay shows itself over the running scene while a banner of its plays.
    static bool playsEffect(kqBaseWnd* w) {
        auto* overlay = dynamic_cast<kqEffectUIPlayWnd*>(w);
        if (!overlay || !overlay->getParent()) return false;
        for (const auto& [id, group] : overlay->effect())
            if ((group->texture() && group->texture()->isVisible()) || (group->effectNode() && group->effectNode()->isVisible()))
                return true;
        return false;
    }
    // The effect overlay's burst plays on until it goes: it rests once its banner has popped.
    static bool bannerPopped(kqBaseWnd* w) {
        auto* overlay = dynamic_cast<kqEffectUIPlayWnd*>(w);
        bool any = false;
        for (const auto& [id, group] : overlay ? overlay->effect() : std::map<int, engine::RefPtr<kqUIEffectGroup_1>>{})
            if (const auto& banner = group->texture(); banner && banner->isVisible()) {
                if (banner->getNumberOfRunningActions() > 0) return false;
                any = true;
            }
        return any;
    }
    struct PassingLook {
        bool shown = false, judged = false;
        std::string path;
        std::vector<std::pair<engine::Rect, float>> drawn;  // its parts as the last frame drew them
        kqAwardGetList paid;  // the awards paid as it showed
    };
    void restAndJudge(kqBaseWnd* w, PassingLook& look) {
        const std::vector<engine::DrawCommand> drawn = h.draw();
        std::vector<std::pair<engine::Rect, float>> parts;
        for (const engine::DrawCommand& c : drawn)
            if (within(c.node, w)) parts.push_back({c.worldRect, c.color.a});
        const bool rests = !parts.empty() && parts.size() == look.drawn.size() &&
                           std::equal(parts.begin(), parts.end(), look.drawn.begin(), [](const auto& a, const auto& b) {
                               return a.second == b.second && a.first.origin.x == b.first.origin.x &&
                                      a.first.origin.y == b.first.origin.y && a.first.size.width == b.first.size.width &&
                                      a.first.size.height == b.first.size.height;
                           });
        look.drawn = std::move(parts);
        if (!(rests || bannerPopped(w)) || !passingFiguresRest(w)) return;
        look.judged = true;
        const std::string window = m_window, path = m_path;
        m_window = nameOf(w);
        m_path = look.path;
        shoot(m_window);
        std::vector<std::string> faults = e2etest::layoutFaults(drawn, w, frameSize());
        for (const std::string& f : faults) fault("layout: " + f);
        for (const std::string& f : figureFaults(drawn, w)) fault(f);
        for (const std::string& f : drawnTextFaults(drawn, w)) fault(f);
        checkPassingFigures(w, look.paid);
        m_window = window;
        m_path = path;
    }
    // A count still running is no rest: the power rise counts up to the role's new power.
    static bool passingFiguresRest(kqBaseWnd* w) {
        if (auto* power = dynamic_cast<kqFightPowerUpWnd*>(w)) return power->gotoEnd() && power->curPower() == power->maxPower();
        return true;
    }
    // What a toast shows against what was paid: the rewards' cells against the award the
    // answer carried, the power risen against the role's power.
    void checkPassingFigures(kqBaseWnd* w, const kqAwardGetList& paid) {
        if (auto* power = dynamic_cast<kqFightPowerUpWnd*>(w)) {
            const long long role = g_Self ? std::llround(g_Self->getFightValue()) : 0;
            const std::string shown = power->lbPowerAtl() ? power->lbPowerAtl()->getString() : "";
            if (shown != std::to_string(role)) fault("the power rise shows " + shown + " where the role's power is " + std::to_string(role));
            return;
        }
        const std::vector<kqForceAwardItem*>* cells = nullptr;
        if (auto* toast = dynamic_cast<kqCommonAwardShowWnd*>(w)) cells = &toast->cells();
        if (auto* toast = dynamic_cast<kqUpgradeAwardShowWnd*>(w)) cells = &toast->cells();
        if (!cells) return;
        if (m_draw && dynamic_cast<kqCommonAwardShowWnd*>(w) && !paid.empty()) judgeDrawResult(cells->empty() ? nullptr : cells->front(), paid.front());
        // The first awards paid, one a cell, as many as it has cells.
        for (size_t k = 0; k < cells->size(); ++k) {
            const kqForceAwardItem* cell = (*cells)[k];
            const bool shows = cell && cell->isVisible() && onScreen(cell);
            if (k >= paid.size()) {
                if (shows) fault("a cell shows past the " + std::to_string(paid.size()) + " awards paid");
                continue;
            }
            if (!shows) {
                fault("the award of type " + std::to_string(paid[k].awardType) + " paid has no cell");
                continue;
            }
            if (cell->awardNum() != static_cast<double>(paid[k].awardNum))
                fault("a cell shows " + std::to_string(static_cast<long long>(cell->awardNum())) + " of award type " +
                      std::to_string(paid[k].awardType) + " where the answer paid " + std::to_string(paid[k].awardNum));
        }
    }

    // --- faults -----------------------------------------------------------------------------
    // What kept the tour from going where it meant to (a map that scrolled away): no fault of
    // the game's, written beside the faults for whoever widens the tour.
    void note(const std::string& text) { m_notes.push_back(m_path + " (" + m_window + "): " + text); }
    void fault(std::string text) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        m_faults.push_back({GetParam().name, m_window, m_path, text});
    }
    // The log has no levels: a line is an error or a warning by its words.
    static bool warns(const std::string& line) {
        std::string l = line;
        std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* word : {"warn", "error", "fail", "refus", "not find", "can not", "cannot", "could not", "missing",
                                 "unknown", "invalid", "dropped", "lacks", "no such", "không tồn tại", "not found"})
            if (l.find(word) != std::string::npos) return true;
        return false;
    }
    // The members the client read and an answer lacked, each once a run.
    void lookAtMissingMembers() {
#ifdef KQ_TOUR_MISSING_MEMBERS
        const std::vector<kqMissingMembers::Entry> entries = kqMissingMembers::entries();
        for (; m_membersRead < entries.size(); ++m_membersRead)
            fault("an answer lacks what the client reads: " + entries[m_membersRead].message + " " + entries[m_membersRead].path);
#endif
    }
    void lookAtLogs() {
        lookAtMissingMembers();
        const auto& lines = h.logs();
        for (; m_logsRead < lines.size(); ++m_logsRead) {
            const std::string& line = lines[m_logsRead];
            // The refusal names the request it answers: the last one sent before it.
            if (line.rfind("SendMsg: ", 0) == 0) m_lastSent = line.substr(9, line.find(' ', 9) - 9);
            // A refusal says why in its bubble; one by the game's rules (not enough gold, not yet
            // due) is the answer to the player's tap, one of a request the stand-in cannot read
            // or a result it does not accept is a fault.
            if (line.find("recv msg: ErrorCode_Ack") != std::string::npos) {
                const std::string why = lastBubble();
                for (int code : {EErrorCode_InvalidRequest, EErrorCode_UnknownError, EErrorCode_NoLogin, EErrorCode_WrongTicket,
                                 EErrorCode_BattleResultRefused, EErrorCode_BattleTicketWrong})
                    if (why.find("[" + std::to_string(code) + "]") != std::string::npos)
                        fault("the server refused a request: \"" + why + "\" (" + m_lastSent + ")");
            } else if (warns(line) && line.find("cannot act this turn") == std::string::npos)  // a stunned fighter
                fault("log: " + line);
        }
    }

    // --- windows ------------------------------------------------------------------------------
    // The windows shown over the city now.
    static std::vector<kqBaseWnd*> shownWnds() {
        std::vector<kqBaseWnd*> out;
        for (kqBaseWnd* w : city().watchWndList())
            if (w->isShow() && !w->isMainLayer()) out.push_back(w);
        return out;
    }
    // The window's class as the table names it (a placeholder under the class it stands for).
    static std::string nameOf(kqBaseWnd* w) {
        if (auto* p = dynamic_cast<kqPlaceholderWnd*>(w)) return p->className() + " (placeholder)";
        for (const kqWndRow& row : kqWndTable::get().rows())
            if (city().getWnd(row.id) == w) return row.className;
        return w->kindName();
    }
    static bool onScreen(const engine::Node* node) { return e2etest::ClientServerTest::onScreen(node); }
    bool centreOnScreen(const engine::Node* node) const {
        const engine::Rect box = node->getWorldBoundingBox();
        const engine::Size f = frameSize();
        return box.size.width > 0 && box.size.height > 0 && box.midX() > 0 && box.midX() < f.width && box.midY() > 0 &&
               box.midY() < f.height;
    }

    // What a player calls a button: its title, else its picture.
    static std::string labelOf(engine::ControlButton* b) {
        const std::string title = b->getTitleForState(engine::ControlState::Normal);
        if (!title.empty()) return "\"" + title + "\"";
        for (const engine::DrawCommand& c : engine::testing::drawOf(b))
            if (c.kind == engine::DrawCommand::Kind::Image && !c.texturePath.empty() &&
                c.texturePath.find("transparent") == std::string::npos)
                return baseName(c.texturePath);
        return b->getName().empty() ? "button " + std::to_string(b->getTag()) : b->getName();
    }
    // The buttons a player sees and can press under `root`, each with its label (a second of
    // one label numbered).
    std::vector<std::pair<std::string, engine::ControlButton*>> buttonsUnder(engine::Node* root, const engine::Node* skip) const {
        std::vector<std::pair<std::string, engine::ControlButton*>> out;
        std::map<std::string, int> seen;
        // A row of a list shows only inside the list's view.
        std::function<void(engine::Node*, std::optional<engine::Rect>)> walk = [&](engine::Node* n, std::optional<engine::Rect> view) {
            if (!n || !n->isVisible() || n == skip) return;
            if (auto* b = dynamic_cast<engine::ControlButton*>(n); b && b->isEnabled() && centreOnScreen(b) &&
                                                                   (!view || view->containsPoint(h.centerOf(b)))) {
                std::string label = labelOf(b);
                if (int k = ++seen[label]; k > 1) label += " #" + std::to_string(k);
                out.push_back({label, b});
            }
            if (auto* list = dynamic_cast<engine::ScrollView*>(n)) {
                const engine::Vec2 o = list->convertToWorldSpace({0, 0});
                const engine::Size size = list->getViewSize();
                view = engine::Rect(o.x, o.y, size.width, size.height);
            }
            for (const auto& c : n->getChildren()) walk(c.get(), view);
        };
        walk(root, std::nullopt);
        return out;
    }

    // Where a player taps that is no button: a carousel takes a tap anywhere on it for its
    // centre cell (the god equipment's shows the one at its front).
    std::vector<std::pair<std::string, engine::Node*>> carouselsUnder(engine::Node* root) const {
        std::vector<std::pair<std::string, engine::Node*>> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (!n || !n->isVisible()) return;
            if (dynamic_cast<kqCircleScrollView*>(n) && centreOnScreen(n))
                out.push_back({out.empty() ? "the carousel's centre" : "the carousel's centre #" + std::to_string(out.size() + 1), n});
            for (const auto& c : n->getChildren()) walk(c.get());
        };
        walk(root);
        return out;
    }
    // What a player taps under `root` by its label: a button, else a carousel.
    engine::Node* targetIn(engine::Node* root, const std::string& label) const {
        for (auto& [l, b] : buttonsUnder(root, nullptr))
            if (l == label) return b;
        for (auto& [l, n] : carouselsUnder(root))
            if (l == label) return n;
        return nullptr;
    }

    // --- the city's entries -----------------------------------------------------------------
    struct Entry {
        std::string label;
        int building = 0;  // a building's type, or 0 for a button of the city window
    };
    kqBuilding* building(int type) const {
        kqMainWnd* main = city().mainWnd();
        if (!main || !main->mainScene()) return nullptr;
        for (const auto& b : main->mainScene()->buildingHandler()->buildings())
            if (b->buildingType() == type) return b.get();
        return nullptr;
    }
    std::vector<Entry> cityEntries() const {
        std::vector<Entry> out;
        kqMainWnd* main = city().mainWnd();
        if (!main) return out;
        const engine::Node* map = main->mainScene() && main->mainScene()->skyLayer() ? main->mainScene()->skyLayer()->getParent() : nullptr;
        for (auto& [label, b] : buttonsUnder(main, map)) out.push_back({label, 0});
        if (main->mainScene())
            for (const auto& b : main->mainScene()->buildingHandler()->buildings()) {
                std::string label = "building " + std::to_string(b->buildingType());
                out.push_back({label, b->buildingType()});
            }
        return out;
    }
    engine::ControlButton* cityButton(const std::string& label) const {
        kqMainWnd* main = city().mainWnd();
        if (!main) return nullptr;
        const engine::Node* map = main->mainScene() && main->mainScene()->skyLayer() ? main->mainScene()->skyLayer()->getParent() : nullptr;
        for (auto& [l, b] : buttonsUnder(main, map))
            if (l == label) return b;
        return nullptr;
    }
    // Turns the city by drags, as a player does, until the building stands well inside the
    // screen; false when it cannot be brought there.
    bool bringIntoView(int type) {
        const engine::Size f = frameSize();
        for (int attempt = 0; attempt < 8; ++attempt) {
            kqBuilding* b = building(type);
            if (!b || !b->btnTouch()) return false;
            const engine::Vec2 c = h.centerOf(b->btnTouch());
            if (c.x > 120 && c.x < f.width - 120 && c.y > 120 && c.y < f.height - 120) return true;
            slowDrag({f.width / 2, f.height * 0.45f}, std::clamp(f.width / 2 - c.x, -400.0f, 400.0f), 40);
        }
        return false;
    }
    // A finger's slow sideways drag by dx, as a player turns a landscape, then `settle` frames.
    void slowDrag(engine::Vec2 from, float dx, int settle) {
        h.touchDown(from);
        for (int i = 1; i <= 10; ++i) {
            h.touchMove({from.x + dx * i / 10, from.y});
            frame();
        }
        h.touchUp({from.x + dx, from.y});
        frames(settle);
    }

    // --- one window ---------------------------------------------------------------------------
    // What a player sees wrong in a window as drawn now: its layout, and figures no game
    // state gives (a date of the epoch, a count beyond its maximum).
    void checkWindow(engine::Node* w) {
        // A window is judged once what it moves into place has come to rest (a tip opening, a
        // float of changed figures), as a player reads it.
        pump([w] { return !e2etest::settling(w); }, kRestFrames);
        const std::vector<engine::DrawCommand> drawn = h.draw();
        std::vector<std::string> faults = e2etest::layoutFaults(drawn, w, frameSize());
        e2etest::buttonFaults(w, frameSize(), faults);
        for (const std::string& f : faults) fault("layout: " + f);
        for (const std::string& f : figureFaults(drawn, w)) fault(f);
        judgeDrawn(drawn, w);
        checkNumbers(w);
    }
    // The judgements a player makes of what is drawn, beyond the window's own layout: its texts
    // read as text, and nothing of another window or of the city lies over what it shows.
    void judgeDrawn(const std::vector<engine::DrawCommand>& drawn, engine::Node* w) {
        for (const std::string& f : drawnTextFaults(drawn, w)) fault(f);
        auto* top = dynamic_cast<kqBaseWnd*>(w);
        if (!top) return;
        for (const std::string& f : coverFaults(drawn, top, [&](const engine::Node* n) { return coverName(n, top); }))
            fault("cover: " + f);
    }
    // Who a node lying over the window `top` belongs to, by name; "" when it may lie there: a
    // window opened over it, a toast or popup that passes by itself, a bubble.
    std::string coverName(const engine::Node* n, kqBaseWnd* top) const {
        const kqBaseWnd* owner = nullptr;
        for (const engine::Node* p = n; p && !owner; p = p->getParent()) owner = dynamic_cast<const kqBaseWnd*>(p);
        if (!owner) return "the scene";
        auto* o = const_cast<kqBaseWnd*>(owner);
        // The broadcast ticker runs over every window by design, and passes, as a bubble does.
        if (dynamic_cast<kqBubble*>(o) || dynamic_cast<kqBubble_Broadcast*>(o)) return "";
        for (const Passing& passing : kPassing)
            if (held<kqBaseWnd>(passing.id) == o) return "";
        if (o == city().mainWnd()) return "the city";
        if (o->isShow() && !o->isMainLayer() && stackOf(o) > stackOf(top)) return "";
        // A tip or a dialog the window itself holds, shown over it.
        if (within(o, top)) return "";
        return nameOf(o);
    }
    // The figures a window shows that the model, or the window itself, gives otherwise.
    void checkNumbers(engine::Node* w) {
        checkMoney(w);
        if (auto* force = dynamic_cast<kqWarForceWnd*>(w)) {
            checkStarBoxes(force);
            checkMapProgress(force);
        }
        if (auto* stage = dynamic_cast<kqLevelWnd*>(w)) m_stageShown = stagePromise(*stage);
        checkRoleFigures(w);
        checkPowers(w);
    }
    // --- what the role's record holds, and what a window promised of it ----------------------
    static Holdings holdings() {
        Holdings held;
        if (!g_GameData || !g_Self) return held;
        const nlohmann::ordered_json& base = kqRecord::probe(*g_GameData, "BaseInfo");
        held.level = kqRecord::intNumber(base, "Level", 0);
        held.exp = std::llround(kqRecord::number(base, "Exp", 0.0));
        held.gold = std::llround(kqRecord::number(kqRecord::probe(base, "Wealth"), "MoneyGold", 0.0));
        const nlohmann::ordered_json& list = kqSelf::heroList();
        if (!list.is_array()) return held;
        for (const nlohmann::ordered_json& hero : list) {
            const int id = kqRecord::intNumber(hero, "TemplateId", 0);
            HeroHeld& h = held.heroes[id];
            h.level = kqRecord::intNumber(hero, "Level", 0);
            h.exp = std::llround(kqRecord::number(hero, "Exp", 0.0));
            h.skillPoints = std::llround(kqRecord::number(hero, "SkillPoint", 0.0));
            h.power = kqRecord::number(hero, "FightValue", 0.0);
            if (g_Self->kHeroHandler)
                for (const nlohmann::ordered_json& piece : g_Self->kHeroHandler->getHeroEquips(id))
                    h.pieceLevels.push_back(kqRecord::intNumber(piece, "Level", 0));
        }
        return held;
    }
    static long long roleExpGained(const Holdings& before, const Holdings& after) {
        return g_Self ? std::llround(g_Self->getExpAdd(before.level, static_cast<double>(before.exp), after.level, static_cast<double>(after.exp))) : 0;
    }
    // What a stage's dialog promised its win pays: each fighter's experience and skill points and
    // the lord's experience, as its labels read.
    struct StagePromise {
        int levelId = -1;
        std::string heroExp, skillPoints, roleExp;
        std::vector<std::string> roleExpCells;  // the role-experience cells among its awards, paid beside the label
    };
    static StagePromise stagePromise(const kqLevelWnd& stage) {
        auto textOf = [](const engine::Label* l) { return l && onScreen(l) && l->isVisibleInTree() ? l->getString() : std::string(); };
        StagePromise promised{stage.levelId(), textOf(stage.lbHeroExp()), textOf(stage.lbSkillPoint()), textOf(stage.lbRoleExp()), {}};
        for (const kqTbItem* cell : stage.awardItems())
            if (cell && cell->isVisible() && onScreen(cell) && cell->awardType() == EAwardType_RoleExp && cell->lbNum())
                promised.roleExpCells.push_back(cell->lbNum()->getString());
        return promised;
    }
    // A won stage pays what its dialog promised: its fighters grow, the lord gains his label
    // beside the role-experience cell among its awards (the win pays both).
    void judgeWin(const StagePromise& promised, const Holdings& before, const std::vector<int>& fighters) {
        const Holdings after = holdings();
        GrowthPromised win;
        win.fighters = fighters;
        win.heroExp = std::llround(figureIn(promised.heroExp).value_or(0));
        win.skillPoints = std::llround(figureIn(promised.skillPoints).value_or(0));
        win.need = [](int level) {
            return kqTables::find<kqHeroTable>() ? std::llround(kqTables::get<kqHeroTable>().getHeroUpgradeNeedExp(level)) : 0LL;
        };
        win.cap = after.level;
        const std::string window = m_window;
        m_window = "kqBalanceWinWnd";
        for (const std::string& f : growthFaults(before, after, win)) fault("growth: " + f);
        for (const std::string& f : stageWinFaults({promised.roleExp, promised.roleExpCells, roleExpGained(before, after)}))
            fault("paid: " + f);
        m_window = window;
    }
    // A sweep's result says the lord's experience it paid.
    void judgeSweep(const kqSweepResultWnd& sweep, const Holdings& before) {
        const engine::Label* label = sweep.lbExp();
        const std::string shown = label && label->isVisibleInTree() ? label->getString() : "";
        for (const std::string& f : promiseFaults({{"the sweep's role experience", shown, roleExpGained(before, holdings())}})) fault("paid: " + f);
    }
    // The weekly login's claim, when `b` is it and today's card is still to take: the card's
    // figure, which its claim pays in diamonds.
    static std::optional<Promise> weeklyPromise(kqBaseWnd* w, const engine::Node* b) {
        auto* welfare = dynamic_cast<kqActivityWnd*>(w);
        auto* week = welfare ? dynamic_cast<kqActivityWnd_Vip*>(welfare->page(EActivityType::Vip)) : nullptr;
        if (!week || !b || b != week->btnGet() || !g_GameData) return std::nullopt;
        const nlohmann::ordered_json& info = kqRecord::probe(*g_GameData, "LoginWeekInfo");
        const int day = kqRecord::intNumber(info, "LoginCount", 0);
        if (day < 1 || day > 7 || kqRecord::intNumber(info, "AwardState", 0) == 1 || !onScreen(week->lbMoney(day))) return std::nullopt;
        return Promise{"the weekly login's card of day " + std::to_string(day), week->lbMoney(day)->getString(), 0};
    }
    static long long diamonds() { return std::llround(kqWealthHandler::getWealthMoneyByType(EAwardType_Diamond).first); }
    // What a window promised against what its action paid, as the window it was made in.
    void judgePaid(const Promise& promise, const std::string& window) {
        const std::string was = m_window;
        m_window = window;
        for (const std::string& f : promiseFaults({promise})) fault("paid: " + f);
        m_window = was;
    }
    // The limited hero's draw, when `b` is it. What the role held before it, to tell what its
    // result pays; its result is judged as it rests (the award toast), and a draw that paid with
    // no result shown, once the tap's effect has come to rest.
    static bool limitedHeroDraw(kqBaseWnd* w, const engine::Node* b) {
        auto* timed = dynamic_cast<kqActivityCommWnd*>(w);
        for (int tab = 1; timed && b && tab <= timed->tabCount(); ++tab)
            if (auto* page = timed->pageAs<kqActivityCommWnd_Hero>(tab); page && page->btnDraw() == b) return true;
        return false;
    }
    struct HeldBeforeDraw {
        std::map<int, double> wealth;
        std::map<int, long long> frags;
    };
    static std::map<int, long long> heroFragsHeld() {
        std::map<int, long long> held;
        if (!g_GameData) return held;
        const nlohmann::ordered_json& list = kqRecord::probe(kqRecord::probe(kqRecord::probe(*g_GameData, "BagInfo"), "HeroFragInfo"), "HeroFragList");
        if (list.is_array())
            for (const nlohmann::ordered_json& frag : list)
                held[kqRecord::intNumber(frag, "TemplateId", 0)] += std::llround(kqRecord::number(frag, "Count", 0.0));
        return held;
    }
    // What the role's record gained of an award since the draw: none for a kind it does not count.
    std::optional<long long> gainedSinceDraw(int type, int id) const {
        if (!m_draw) return std::nullopt;
        if (type == EAwardType_HeroFrag) {
            const auto was = m_draw->frags.find(id);
            const std::map<int, long long> now = heroFragsHeld();
            const auto is = now.find(id);
            return (is == now.end() ? 0 : is->second) - (was == m_draw->frags.end() ? 0 : was->second);
        }
        const auto was = m_draw->wealth.find(type);
        if (was == m_draw->wealth.end()) return std::nullopt;
        return std::llround(wealthNow().at(type) - was->second);
    }
    // The draw's result shows what it paid: its first cell, the first award the role gained.
    void judgeDrawResult(const kqForceAwardItem* cell, const kqAwardGetEntry& first) {
        const std::optional<long long> gained = gainedSinceDraw(first.awardType, first.awardId);
        m_draw.reset();
        if (!gained) return;
        const std::string shown = cell && cell->isVisible() && onScreen(cell) && cell->lbName() ? cell->lbName()->getString() : "";
        for (const std::string& f : promiseFaults({{"the limited hero draw", shown, *gained}})) fault("paid: " + f);
    }
    void judgeDrawShownNothing(const std::string& window) {
        long long gained = 0;
        for (const auto& [id, count] : heroFragsHeld()) gained += std::max(0LL, count - (m_draw->frags.count(id) ? m_draw->frags.at(id) : 0));
        for (const auto& [type, was] : m_draw->wealth) gained += std::max(0LL, std::llround(wealthNow().at(type) - was));
        m_draw.reset();
        judgePaid({"the limited hero draw", "", gained}, window);
    }
    // A strengthen of every piece a hero wears takes the gold its window showed and brings each
    // piece to the lord's level, as it said.
    void judgeStrengthen(int hero, const std::string& costShown, const Holdings& before) {
        GrowthPromised strengthen;
        strengthen.strengthened = hero;
        strengthen.cost = std::llround(figureIn(costShown).value_or(0));
        strengthen.toLevel = std::clamp(before.level, 1, kqAutoIntensifyWnd::kTargetCap);
        for (const std::string& f : growthFaults(before, holdings(), strengthen)) fault("growth: " + f);
    }
    // A hero's power and a lineup's, as shown, against the heroes' records.
    void checkPowers(engine::Node* w) {
        std::vector<PowerShown> shown;
        auto shows = [](const engine::Node* n) { return n && onScreen(n) && n->isVisibleInTree(); };
        if (auto* detail = dynamic_cast<kqHeroDetailWnd*>(w); detail && detail->hasHero() && detail->layerAvatar()) {
            const kqHeroDetailWnd_Avatar& avatar = *detail->layerAvatar();
            // Judged once its count up has reached the power it counts to.
            if (shows(avatar.bmCombatPower()) && avatar.lastPower() >= avatar.curPower())
                shown.push_back({"the hero's power", avatar.bmCombatPower()->getString(), {kqRecord::intNumber(detail->hero(), "TemplateId", 0)}});
        }
        auto lineupShown = [&](const char* what, const engine::Node* label, const std::string& text, const kqBaseFormation* lineup) {
            if (!lineup || !shows(label) || lineup->getWorkingHeroCount() == 0) return;
            std::vector<int> cells(lineup->slots.begin(), lineup->slots.begin() + kqBaseFormation::kCellCount);
            // A support slot's share depends on the science: a lineup that holds one is left.
            for (int slot = kqBaseFormation::kCellCount; slot < kqBaseFormation::kSlotCount; ++slot)
                if (kqSelf::ownedHero(lineup->slots[slot])) return;
            double beside = g_GameData ? kqRecord::number(kqRecord::probe(*g_GameData, "ScienceInfo"), "FightValue", 0.0) : 0;
            if (g_Self && g_Self->kGodEquipHandler) beside += g_Self->kGodEquipHandler->getCurGodEqiupFightValue();
            shown.push_back({what, text, cells, std::llround(beside)});
        };
        if (auto* embattle = dynamic_cast<kqEmbattleWnd*>(w); embattle && embattle->lbCombatPower())
            lineupShown("the lineup's power", embattle->lbCombatPower(), embattle->lbCombatPower()->getString(), embattle->tmpFormation().get());
        if (auto* editor = dynamic_cast<kqFormationWnd*>(w); editor && editor->panelFormationSlots() && editor->panelFormationSlots()->lbCombatPower)
            lineupShown("the lineup editor's power", editor->panelFormationSlots()->lbCombatPower,
                        editor->panelFormationSlots()->lbCombatPower->getString(), editor->getCurFormation());
        for (const std::string& f : powerFaults(shown, holdings())) fault("power: " + f);
    }
    // The role's level and VIP level, an arena rival's level and power and a legion member's
    // level read the same in every window that shows them, and as the records hold them, once
    // what an action changed has reached them.
    void checkRoleFigures(engine::Node* w) {
        if (!g_Self) return;
        auto shows = [](const engine::Node* n) { return n && onScreen(n) && n->isVisibleInTree(); };
        auto textOf = [&](const engine::Node* n) -> std::string {
            if (!shows(n)) return "";
            if (auto* l = dynamic_cast<const engine::Label*>(n)) return l->getString();
            if (auto* a = dynamic_cast<const engine::LabelAtlas*>(n)) return a->getString();
            return "";
        };
        auto* wnd = dynamic_cast<kqBaseWnd*>(w);
        const std::string window = wnd ? nameOf(wnd) : "";
        std::vector<ShownFigure> shown;
        auto add = [&](std::string what, const engine::Node* label, std::string held) {
            if (shows(label)) shown.push_back({std::move(what), window, textOf(label), std::move(held)});
        };
        const std::string level = std::to_string(g_Self->getLevel()), vip = std::to_string(g_Self->getVipLevel());
        if (auto* main = dynamic_cast<kqMainWnd*>(w); main && main->mainInfo()) {
            add("the role's level", main->mainInfo()->level(), level);
            add("the VIP level", main->mainInfo()->vipLevel().get(), vip);
        }
        if (auto* role = dynamic_cast<kqRoleWnd*>(w)) {
            add("the role's level", role->lbLevel(), level);
            add("the VIP level", role->lbVip(), vip);
        }
        if (auto* recharge = dynamic_cast<kqVipRechargeWnd*>(w)) add("the VIP level", recharge->nodeHead().lbCurLevel(), vip);
        // An arena rival as the arena's answer holds him, found by the name his card shows.
        auto rival = [](const std::string& name, const char* key) -> std::string {
            const auto& players = g_Self->kArenaHandler ? g_Self->kArenaHandler->playersInfo() : std::nullopt;
            if (!players) return "";
            for (const nlohmann::ordered_json& p : kqRecord::at(*players, "RankList"))
                if (const nlohmann::ordered_json& base = kqRecord::at(p, "ArenaBaseInfo"); kqRecord::at(base, "RoleName") == name)
                    return std::to_string(static_cast<long long>(kqRecord::number(base, key)));
            return "";
        };
        auto addRival = [&](const engine::Label* name, const engine::Node* levelLabel, const engine::Node* power) {
            const std::string who = textOf(name);
            if (who.empty()) return;
            add("the level of arena rival " + who, levelLabel, rival(who, "Level"));
            add("the power of arena rival " + who, power, rival(who, "FightValue"));
        };
        if (auto* arena = dynamic_cast<kqArenaWnd*>(w))
            for (const auto& cell : arena->challengers())
                if (cell && cell->node() && cell->node()->isVisibleInTree()) addRival(cell->lbName(), cell->lbLevel(), cell->lbPower());
        if (auto* detail = dynamic_cast<kqArenaFightWnd*>(w)) addRival(detail->lbName(), detail->lbLevel(), detail->lbPower());
        // A legion member's details against the legion's own record of him.
        if (auto* member = dynamic_cast<kqLegionMemberInfoWnd*>(w); member && member->member().is_object())
            add("the level of member " + textOf(member->lbName()), member->lbLevel(),
                std::to_string(static_cast<long long>(kqRecord::number(member->member(), "Level"))));
        for (const std::string& f : sameFigureFaults(shown)) fault(f);
    }
    // A map shows its progress: each won general or boss stage its stars, each star at its own
    // place, and a claimed box opened, its picture another than the one it shows shut.
    void checkMapProgress(kqWarForceWnd* force) {
        if (!force->pnlForce()) return;
        for (int place = 1; place <= 15; ++place) {
            const kqWarLevelTag* tag = force->pnlForce()->stage(place);
            if (!tag || !onScreen(tag) || tag->levelId() < 0) continue;
            StageStarsShown shown{tag->levelId(), force->levelMode(),
                                  kqCampaignLooks::levelStar(force->levelMode(), force->forceId(), tag->levelId()), {}};
            for (const engine::Sprite* star : tag->stars())
                if (star && onScreen(star)) shown.stars.push_back(star->convertToWorldSpace({0, 0}));
            for (const std::string& f : stageStarFaults(shown)) fault(f);
        }
        for (int nominal : {5, 10, 15}) {
            const kqWarForceStarItem* box = force->starBox(nominal);
            if (!box || box->boxStatus() != 3 || !box->btnBox() || !onScreen(box->btnBox())) continue;
            const std::string shown = pictureOf(box->btnBox());
            const std::string shut = "image/icon/task/giftbox" + std::to_string(box->boxNumber()) + "1.png";
            if (!shown.empty() && samePicture(shown, shut)) fault("a claimed star box looks as it does shut (" + baseName(shown) + ")");
        }
    }
    // The picture a node draws, by its path.
    static std::string pictureOf(engine::Node* n) {
        for (const engine::DrawCommand& c : engine::testing::drawOf(n))
            if (c.kind == engine::DrawCommand::Kind::Image && !c.texturePath.empty()) return c.texturePath;
        return "";
    }
    // Two pictures alike to the eye: the same file, or files of the same bytes.
    bool samePicture(const std::string& a, const std::string& b) const {
        if (baseName(a) == baseName(b)) return true;
        auto bytes = [this](const std::string& path) {
            const std::optional<std::string> full = director()->getFileUtils()->fullPathForFilename(path);
            std::ifstream in(full.value_or(path), std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        const std::string x = bytes(a), y = bytes(b);
        return !x.empty() && x == y;
    }
    // A force's star boxes count the stars its stage tags show, up to each box's threshold.
    void checkStarBoxes(kqWarForceWnd* force) {
        if (!force->pnlForce()) return;
        int stars = 0;
        for (int place = 1; place <= 15; ++place)
            if (const kqWarLevelTag* tag = force->pnlForce()->stage(place))
                for (const engine::Sprite* star : tag->stars())
                    if (star && onScreen(star)) ++stars;
        for (int nominal : {5, 10, 15}) {
            const kqWarForceStarItem* box = force->starBox(nominal);
            if (!box || !box->label() || !onScreen(box->label())) continue;
            const int t = box->threshold();
            const std::string expected = std::to_string(std::min(stars, t)) + "/" + std::to_string(t);
            if (box->label()->getString() != expected)
                fault("the star box of " + std::to_string(nominal) + " shows " + box->label()->getString() +
                      " where the stages show " + std::to_string(stars) + " stars");
        }
    }
    // Each counter of the money bars under `root` against the role's amount of its currency in
    // the model, once a count-up has run to its end.
    void checkMoney(engine::Node* root) {
        std::vector<engine::RefPtr<kqMoneyItem>> counters;
        std::function<void(engine::Node*)> find = [&](engine::Node* n) {
            if (!n || !n->isVisible()) return;
            if (kqMoneyPanel* bar = kqMoneyPanel::ofNode(n)) {
                for (const auto& item : bar->moneyItemList())
                    if (item && item->node() && item->node()->isVisible() && item->lbmoneyNum() && item->moneyType() >= 0)
                        counters.push_back(item);
                return;
            }
            for (const auto& c : n->getChildren()) find(c.get());
        };
        find(root);
        if (counters.empty()) return;
        pump([&] {
            for (const auto& c : counters)
                if (c->node()->getNumberOfRunningActions() > 0) return false;
            return true;
        },
             90);
        moneyIconsClear(counters);
        for (const auto& c : counters) {
            const int kind = c->moneyType();
            const std::string shown = c->lbmoneyNum()->getString();
            const std::string held = kqMoneyRules::amountText(kind, kqMoneyItem::amountOf(kind), kqMoneyItem::staminaMax());
            if (shown != held)
                fault("the money bar shows " + shown + " of currency " + std::to_string(kind) + " where the role holds " + held);
        }
    }
    // A counter's icon, with the shine that plays over it every few seconds, keeps off the "+"
    // of every counter of the bar: judged where the shine stands, shown or not.
    void moneyIconsClear(const std::vector<engine::RefPtr<kqMoneyItem>>& counters) {
        for (const auto& c : counters) {
            std::vector<engine::Rect> reach;
            if (c->moneyIcon() && c->moneyIcon()->isVisible()) reach.push_back(c->moneyIcon()->getWorldBoundingBox());
            if (engine::SkeletonAnimation* shine = c->fxIcon().get()) {
                const bool shown = shine->isVisible();
                shine->setVisible(true);
                for (const engine::DrawCommand& d : engine::testing::drawOf(shine))
                    if (d.kind == engine::DrawCommand::Kind::Image) reach.push_back(d.worldRect);
                shine->setVisible(shown);
            }
            for (const auto& o : counters) {
                engine::ControlButton* plus = o->moneyAddBtn();
                if (!plus || !plus->isVisible() || !plus->getParent() || !plus->getParent()->isVisible()) continue;
                const engine::Rect box = plus->getWorldBoundingBox();
                for (const engine::Rect& r : reach)
                    if (const engine::Rect i = r.intersection(box); i.size.width * i.size.height > box.size.width * box.size.height * 0.05f) {
                        fault("cover: the money bar's icon of currency " + std::to_string(c->moneyType()) + " lies over the \"+\" of currency " +
                              std::to_string(o->moneyType()));
                        break;
                    }
            }
        }
    }
    // The window's own close button: the one its touch test spares, else the one that shows
    // the close cross.
    engine::ControlButton* closeButtonOf(kqBaseWnd* w) const {
        if (auto* b = dynamic_cast<engine::ControlButton*>(w->touchTestClose()); b && onScreen(b)) return b;
        for (auto& [label, b] : buttonsUnder(w, nullptr))
            if (isCloseLabel(label)) return b;
        return nullptr;
    }
    static bool isCloseLabel(const std::string& label) { return label.find("close") != std::string::npos || label == "\"X\""; }
    // A point of the screen outside the window's panel, where a tap closes a dialog.
    engine::Vec2 besidePanel(kqBaseWnd* w) const {
        const engine::Size f = frameSize();
        const std::optional<engine::Rect> panel =
            w->touchTestPanel() ? std::optional(w->touchTestPanel()->getWorldBoundingBox()) : std::nullopt;
        for (engine::Vec2 p : {engine::Vec2{8, 8}, engine::Vec2{f.width - 8, 8}, engine::Vec2{8, f.height - 8},
                               engine::Vec2{f.width - 8, f.height - 8}})
            if (!panel || !panel->containsPoint(p)) return p;
        return {8, 8};
    }
    // One try at closing a window as a player does: its own way out where it has one, else its
    // close button, else a tap beside it; a window of one titled button and no close (a
    // collect-what-is-left popup) goes by it.
    void tryClose(kqBaseWnd* w, int round) {
        if (leaveByItsWay(w)) return;
        if (engine::ControlButton* close = closeButtonOf(w)) {
            tapAt(h.centerOf(close));
            return;
        }
        std::vector<engine::ControlButton*> titled;
        for (auto& [label, b] : buttonsUnder(w, nullptr))
            if (label.front() == '"') titled.push_back(b);
        if (round > 0 && titled.size() == 1) {
            tapAt(h.centerOf(titled.front()));
            return;
        }
        // A window that goes on by a tap anywhere (a draw's heroes one by one) takes several.
        for (int tap = 0; tap < kTapsToLeave && w->isShow(); ++tap) {
            tapAt(besidePanel(w));
            frames(30);
        }
        // A prompt of yes and no that no tap beside closes (the buy-diamond prompt) goes by the
        // button its Escape presses, its no.
        if (engine::ControlButton* no = w->isShow() ? w->backKeyButton() : nullptr; no && onScreen(no)) tapAt(h.centerOf(no));
    }
    // The windows whose way out is not a close: a battle's result goes by its return, the
    // set-team window when its teams are handed in, the tower's cards when one is turned (the
    // first is free) and it returns.
    bool leaveByItsWay(kqBaseWnd* w) {
        engine::ControlButton* back = nullptr;
        if (auto* won = dynamic_cast<kqBalanceWinWnd*>(w)) back = won->btnReturn();
        if (auto* lost = dynamic_cast<kqBalanceLoseWnd*>(w)) back = lost->btnReturn();
        // The VIP level-up's news is acknowledged by its OK.
        if (auto* vip = dynamic_cast<kqVipLevelUpWnd*>(w)) back = vip->btnSure();
        if (back) {
            if (onScreen(back)) tapAt(h.centerOf(back));
            return true;
        }
        if (auto* teams = dynamic_cast<kqLegionBattleSetTeamWnd*>(w)) {
            if (onScreen(teams->btnFight())) tapAt(h.centerOf(teams->btnFight()));
            if (teams->isShow() && fillFirstTeam(teams->btnSet(1)) && onScreen(teams->btnFight())) tapAt(h.centerOf(teams->btnFight()));
            return true;
        }
        // A city's attack teams, empty as its tour left them: the first filled, the city is
        // attacked and the battle played to its end.
        if (auto* city = dynamic_cast<kqWorldCitySetTeamWnd*>(w)) {
            if (fillFirstTeam(city->panels().btnSet(1)) && city->isShow() && onScreen(city->btnFight())) {
                const std::string path = m_path;
                m_path += " > (its first team filled) > \"Tấn công\"";
                const std::vector<kqBaseWnd*> opened = tapAndLook(h.centerOf(city->btnFight()));
                closeAll(opened);
                m_path = path;
            }
            return !city->isShow();  // else closed as any window is
        }
        auto* cards = dynamic_cast<kqPataBalanceWinWnd*>(w);
        if (!cards) return false;
        for (int card = 1; card <= 3 && !onScreen(cards->btnReturn()); ++card)
            if (engine::ControlButton* pick = cards->btnPick(card); pick && onScreen(pick) && pick->isEnabled()) {
                const std::vector<kqBaseWnd*> before = shownWnds();
                tapAt(h.centerOf(pick));
                frames(30);
                closeAll(openedSince(before));  // what the card gave
            }
        if (onScreen(cards->btnReturn())) tapAt(h.centerOf(cards->btnReturn()));
        return true;
    }
    // Three empty teams are not taken: the first is filled by its editor's quick lineup.
    bool fillFirstTeam(engine::ControlButton* set) {
        if (!set || !onScreen(set)) return false;
        const std::vector<kqBaseWnd*> before = shownWnds();
        tapAt(h.centerOf(set));
        if (engine::Node* quick = buttonOfLabel("\"Xếp nhanh\"")) tapAt(h.centerOf(quick));
        closeAll(openedSince(before));
        return true;
    }
    // Where a window lies among the others: a modal one by its layer, over every other.
    static int stackOf(kqBaseWnd* w) { return w->modelLayer() ? w->modelLayer()->getLocalZOrder() : w->getLocalZOrder(); }
    // A window under the modal layer of another shown window that is not among `mine`: that one
    // takes the taps, and goes first with whatever opened it.
    static bool coveredByOthers(kqBaseWnd* w, const std::vector<kqBaseWnd*>& mine) {
        for (kqBaseWnd* o : shownWnds())
            if (o != w && o->modelLayer() && o->modelLayer()->isVisible() && stackOf(o) > stackOf(w) &&
                std::find(mine.begin(), mine.end(), o) == mine.end())
                return true;
        return false;
    }
    // Closes what a tap opened, the window on top first: a window whose try closes nothing may
    // lie under another, so the others are tried before it counts as a fault. A battle screen
    // has no close: it goes with its battle's result.
    void closeAll(const std::vector<kqBaseWnd*>& wnds) {
        std::vector<kqBaseWnd*> opened;
        for (kqBaseWnd* w : wnds)
            if (!dynamic_cast<kqCombatWnd*>(w)) opened.push_back(w);
        std::stable_sort(opened.begin(), opened.end(), [](kqBaseWnd* a, kqBaseWnd* b) { return stackOf(a) > stackOf(b); });
        for (int round = 0; round < 4; ++round) {
            bool closedAny = false, anyLeft = false;  // the second round may use a window's action
            for (kqBaseWnd* w : opened) {
                if (!w->isShow() || coveredByOthers(w, opened)) continue;
                tryClose(w, round);
                if (!w->isShow()) closedAny = true;
                else anyLeft = true;
            }
            if (!anyLeft) return;
            if (!closedAny && round > 0) break;
        }
        for (kqBaseWnd* w : opened)
            if (w->isShow() && !coveredByOthers(w, opened)) {
                m_window = nameOf(w);
                fault(closeButtonOf(w) ? "its close button does not close it"
                                       : "neither a close button nor a tap beside it closes it");
            }
    }
    void record(const std::string& path, const std::string& window, const char* how = "") {
        m_reached.push_back(path + " -> " + window + how);
        m_reachedNames.insert(window);
    }

    // --- a battle, played as a player lets it play ------------------------------------------
    template <class W>
    static W* held(const kqWndId& id) {
        return g_MainScene ? g_MainScene->getWnd<W>(id) : nullptr;
    }
    static kqBaseWnd* resultWnd() {
        for (kqBaseWnd* w : {static_cast<kqBaseWnd*>(held<kqBalanceWinWnd>(kqWnd::BalanceWin)),
                             static_cast<kqBaseWnd*>(held<kqBalanceLoseWnd>(kqWnd::BalanceLose))})
            if (w && w->isShow()) return w;
        return nullptr;
    }
    static bool fightOver() { return g_CombatStateMachine && g_CombatStateMachine->getCurrStateId() == CombatState_Finish; }
    // The talk's lines as the player reads them: each line judged as it shows (the first of a
    // battle's talks recorded and shot), then tapped on; past the last line the talk goes and
    // the battle goes on.
    void readTalk() {
        kqCombatTalkWnd* talk = held<kqCombatTalkWnd>(kqWnd::CombatTalk);
        if (!talk || !talk->isShow() || talk->talking() == kqCombatTalkWnd::Talk::None) return;
        const std::string window = m_window;
        m_window = nameOf(talk);
        if (talk->curStep() == 1) {
            record(m_path + " > (the battle's talk)", m_window);
            shoot(m_window);
        }
        checkWindow(talk);
        lookAtLogs();
        untilTouchable();
        h.tap({frameSize().width / 2, frameSize().height / 2});
        if (talk->talking() == kqCombatTalkWnd::Talk::None) {
            frames(2);
            if (talk->isShow() && talk->talking() == kqCombatTalkWnd::Talk::None) fault("the talk stays up past its last line");
            else if (!talk->isShow() && g_CombatSystem && g_CombatSystem->isPaused() && !fightOver())
                fault("the battle stays paused after its talk");
        }
        m_window = window;
    }
    // The battle plays itself to its end (a stage's first campaign battle paused once on the way);
    // its result window is checked, its damage statistics read, and it is left by its return.
    void playBattle(kqBaseWnd* screen, const std::vector<kqBaseWnd*>& before) {
        const std::string path = m_path;
        // Said as it starts: a battle that brings the program down names itself.
        ++m_battles;
        std::printf("tour %s: a battle at %s\n", GetParam().name, path.c_str());
        std::fflush(stdout);
        m_beforeBattle = before;
        std::optional<nlohmann::ordered_json> paused;  // the battle paused, as the battle program plays it
        for (int i = 0; i < 60 * 600 && !fightOver() && screen->isShow(); ++i) {
            readTalk();
            if (!m_pausedOnce && pausable(screen)) paused = pauseAndResume(dynamic_cast<kqCombatWnd*>(screen), path);
            followBattleLesson(screen);
            frame();
        }
        if (!fightOver() && screen->isShow()) {
            fault("the battle did not end in ten minutes of its time");
            return;
        }
        // The result: the win or loss window, or a mode's own (a boss's damage, a legion fight's
        // score); the screen left for the mode's window when it has none.
        auto endWindow = [this, screen]() -> kqBaseWnd* {
            if (kqBaseWnd* r = resultWnd()) return r;
            for (kqBaseWnd* w : shownWnds())
                if (w != screen && !dynamic_cast<kqCombatTalkWnd*>(w) && std::find(m_beforeBattle.begin(), m_beforeBattle.end(), w) == m_beforeBattle.end())
                    return w;
            return nullptr;
        };
        pump([&] {
            readTalk();
            return endWindow() || (g_NetMsgHandler && !g_NetMsgHandler->awaitsAnswers() && !screen->isShow());
        },
             15 * 60);
        frames(60);
        lookAtLogs();
        kqBaseWnd* result = endWindow();
        m_won = dynamic_cast<kqBalanceWinWnd*>(result) != nullptr;
        if (!result) {
            if (screen->isShow()) fault("the battle's end shows no result and leaves the battle screen up");
            m_path = path;
            return;
        }
        if (paused) sameFightUnpaused(*paused, path);
        meet(result, path + " > (the battle's end)");
        readDamageStat(result, path + " > (the battle's end)");
        engine::ControlButton* back = nullptr;
        if (auto* won = dynamic_cast<kqBalanceWinWnd*>(result)) back = won->btnReturn();
        if (auto* lost = dynamic_cast<kqBalanceLoseWnd*>(result)) back = lost->btnReturn();
        if (back && onScreen(back)) {
            tapAt(h.centerOf(back));
            frames(30);
            if (result->isShow()) fault("its return button does not close it");
            lookOnTheWayBack(screen, result, path);
        } else {
            closeAll({result});
            followChain(screen, result, path);
        }
        lookAtLogs();
        m_path = path;
    }

    // What a won fight shows next once its first window goes (a god equipment's card, then the
    // banner of the function the win opened, then the battle's result): each met in its turn,
    // the banner's card tapped as a player taps it, and each left as a player leaves it.
    void followChain(kqBaseWnd* screen, kqBaseWnd* first, const std::string& path) {
        std::set<kqBaseWnd*> met{first};
        for (int step = 0; step < 4; ++step) {
            kqBaseWnd* next = nullptr;
            for (kqBaseWnd* w : openedSince(m_beforeBattle))
                if (w != screen && !met.count(w) && !dynamic_cast<kqCombatWnd*>(w) && !dynamic_cast<kqCombatTalkWnd*>(w) &&
                    !m_toured.count(nameOf(w))) {  // not the windows the fight was opened from, shown again
                    next = w;
                    break;
                }
            if (!next) return;
            met.insert(next);
            meet(next, path + " > (the battle's end) > (next)");
            if (auto* banner = dynamic_cast<kqNewFuncOpenWnd*>(next)) {
                const std::string at = m_path;
                m_path = at + " > (its card)";
                closeAll(tapAndLook(h.centerOf(banner->caption() ? static_cast<engine::Node*>(banner->caption()) : banner)));
                m_path = at;
            }
            if (auto* won = dynamic_cast<kqBalanceWinWnd*>(next); won && won->isShow() && onScreen(won->btnReturn())) {
                tapAt(h.centerOf(won->btnReturn()));
                frames(30);
                if (won->isShow()) fault("its return button does not close it");
                lookOnTheWayBack(screen, won, path);
            } else if (next->isShow()) {
                closeAll({next});
            }
            lookAtLogs();
        }
    }

    // --- the battle paused and resumed, as a player pauses it once ---------------------------
    // The first campaign battle of a stage whose screen offers its pause button is paused once
    // its rounds have begun and a blow has landed.
    bool pausable(kqBaseWnd* screen) const {
        auto* combat = dynamic_cast<kqCombatWnd*>(screen);
        if (!combat || !combat->roundStarted() || !combat->popPanelOver() || !g_CombatSystem ||
            g_CombatSystem->getCombatType() != COMBAT_TYPE_LEVEL || g_CombatSystem->isPaused() ||
            !g_CombatStateMachine || g_CombatStateMachine->getCurrStateId() != CombatState_Fight || kqCombatWnd::talkShown())
            return false;
        engine::ControlButton* pause = combat->btnPause();
        if (!pause || !pause->isEnabled() || !onScreen(pause)) return false;
        const kqCombatData* data = g_CombatSystem->combatData;
        return data && data->leftPlayer && data->rightPlayer &&
               data->leftPlayer->getTotalDamageOut() + data->rightPlayer->getTotalDamageOut() > 0;
    }
    // A side's fighters, none for a side the battle lacks; read through the fighter's interface.
    static std::span<const kqRefPtr<kqHero>> fightersOf(const kqCombatPlayer* side) {
        if (!side) return {};
        return side->heros;
    }
    // What a blow or a step of the fight changes: each fighter's health, energy and place, the
    // round and the treasure's energy.
    static std::vector<double> fightNow() {
        std::vector<double> now;
        const kqCombatData* data = g_CombatSystem ? g_CombatSystem->combatData : nullptr;
        if (!data) return now;
        for (const kqCombatPlayer* side : {data->leftPlayer.get(), data->rightPlayer.get()})
            for (const auto& hero : fightersOf(side)) {
                const kqFighter* fighter = fighterOf(hero.get());
                const kqVec2 at = fighter->getPosition();
                now.insert(now.end(), {fighter->state().hp(), fighter->state().mp(), at.x, at.y});
            }
        now.push_back(g_CombatRound ? g_CombatRound->getCurRound() : -1);
        now.push_back(kqCombatResult::legendEnergy());
        return now;
    }
    // Taps the pause button: the pause window is recorded and judged, the battle must stand
    // still under it for two seconds, and its continue button lets the fight go on. Returns
    // what the battle program needs to play the same battle with no pause.
    std::optional<nlohmann::ordered_json> pauseAndResume(kqCombatWnd* screen, const std::string& path) {
        m_pausedOnce = true;
        const std::string window = m_window;
        auto* pauseWnd = held<kqCombatPauseWnd>(kqWnd::CombatPause);
        m_path = path + " > " + labelOf(screen->btnPause());
        untilTouchable();
        h.tap(h.centerOf(screen->btnPause()));
        const auto up = [] {
            auto* w = held<kqCombatPauseWnd>(kqWnd::CombatPause);
            return w && w->isShow();
        };
        if (!pump(up, 10)) {
            fault("the pause button shows no pause window");
            m_path = path;
            return std::nullopt;
        }
        pauseWnd = held<kqCombatPauseWnd>(kqWnd::CombatPause);
        m_window = nameOf(pauseWnd);
        record(m_path, m_window);
        const std::vector<double> before = fightNow();
        shoot(m_window);
        checkWindow(pauseWnd);
        frames(60);
        if (!g_CombatSystem->isPaused()) fault("the battle is not paused under the pause window");
        if (fightNow() != before) fault("the battle goes on under the pause window (a blow lands, a fighter moves or the round turns)");
        lookAtLogs();
        std::optional<nlohmann::ordered_json> input;
        if (const nlohmann::ordered_json* info = g_CombatSystem->combatData->getBattleInfo(g_CombatSystem->getCombatType()))
            input = nlohmann::ordered_json{{"BattleInfo", *info},
                                           {"combatType", g_CombatSystem->getCombatType()},
                                           {"auto", g_CombatSystem->isAutoCombat()},
                                           {"roleName", g_Self ? g_Self->name() : std::string()}};
        engine::ControlButton* resume = pauseWnd->btnContinue();
        if (!resume || !onScreen(resume)) {
            fault("the pause window shows no continue button");
        } else {
            h.tap(h.centerOf(resume));
            frames(2);
            if (pauseWnd->isShow()) fault("its continue button does not close it");
            if (g_CombatSystem->isPaused()) fault("its continue button leaves the battle paused");
        }
        if (pauseWnd->isShow()) pauseWnd->hide();  // so that the fight goes on to its end
        lookAtLogs();
        m_window = window;
        m_path = path;
        return input;
    }
    // The paused battle's end against the battle program's play of the same battle unpaused.
    void sameFightUnpaused(const nlohmann::ordered_json& input, const std::string& path) {
        const kqserver::BattleRun run = kqserver::runBattleProgram(kqserver::defaultBattleProgram(), input);
        m_path = path + " > (the paused battle's end)";
        if (!run.outcome) {
            note("the battle program did not play the paused battle: " + run.error);
        } else {
            const kqCombatResult& result = *g_CombatSystem->combatResult;
            const std::pair<const char*, double> ends[] = {
                {"result", result.clientBattleResult.Result},
                {"winSide", result.winForce},
                {"rounds", g_CombatRound ? g_CombatRound->roundsPlayed() : -1},
                {"energy", static_cast<int>(kqCombatResult::legendEnergy())}};
            for (const auto& [key, paused] : ends)
                if (run.outcome->value(key, -1.0) != paused)
                    fault(std::string("the paused battle ends otherwise than unpaused: its ") + key + " is " +
                          std::to_string(paused) + " where the same battle with no pause gives " + run.outcome->value(key, nlohmann::ordered_json()).dump());
        }
        m_path = path;
    }

    // The damage statistics a result window offers: opened by its button, judged, its rows held
    // against the fighters of the battle just fought, and closed by its close button.
    void readDamageStat(kqBaseWnd* result, const std::string& path) {
        engine::ControlButton* button = nullptr;
        if (auto* won = dynamic_cast<kqBalanceWinWnd*>(result)) button = won->btnDamage();
        if (auto* lost = dynamic_cast<kqBalanceLoseWnd*>(result)) button = lost->btnDamage();
        if (auto* cards = dynamic_cast<kqPataBalanceWinWnd*>(result)) button = cards->btnDamage();
        if (!button || !button->isEnabled() || !onScreen(button)) return;
        const std::string window = m_window;
        m_path = path + " > " + labelOf(button);
        const std::vector<kqBaseWnd*> opened = tapAndLook(h.centerOf(button));
        for (kqBaseWnd* w : opened)
            if (auto* stat = dynamic_cast<kqDamageStatWnd*>(w)) {
                m_window = nameOf(stat);
                checkDamageStat(stat);
            }
        closeAll(opened);
        if (!result->isShow()) {
            m_window = nameOf(result);
            fault("closing the damage statistics closed the result window under them");
        }
        lookAtLogs();
        m_window = window;
        m_path = path;
    }
    // Each column lists its side's fighters, each row the fighter's name and the damage it
    // dealt, its bar that damage against the most any fighter of the battle dealt.
    void checkDamageStat(kqDamageStatWnd* stat) {
        const kqCombatData* data = g_CombatSystem ? g_CombatSystem->combatData : nullptr;
        if (!data) return;
        const kqCombatPlayer* sides[] = {data->leftPlayer.get(), data->rightPlayer.get()};
        double most = 0;
        for (const kqCombatPlayer* side : sides)
            for (const auto& hero : fightersOf(side))
                most = std::max(most, fighterOf(hero.get())->getDamageStat());
        for (size_t column = 0; column < 2; ++column) {
            const auto& heroes = fightersOf(sides[column]);
            const std::string side = column == 0 ? "the player's" : "the enemy's";
            for (size_t row = 0; row < kqDamageStatWnd::kRowCount; ++row) {
                engine::Node* node = stat->nodeRows()[column][row];
                const bool shown = node && onScreen(node) && node->isVisible();
                if (row >= heroes.size()) {
                    if (shown) fault("a row of " + side + " side shows beyond its " + std::to_string(heroes.size()) + " fighters");
                    continue;
                }
                const kqFighter* hero = fighterOf(heroes[row].get());
                const std::string name = hero->getHeroName();
                if (!shown) {
                    fault(side + " fighter " + name + " has no row");
                    continue;
                }
                auto* nameLabel = dynamic_cast<engine::Label*>(node->getChildByTag(2));
                auto* damage = dynamic_cast<engine::Label*>(node->getChildByTag(4));
                auto* bar = dynamic_cast<engine::ProgressTimer*>(node->getChildByTag(3));
                const std::string dealt = std::to_string(std::llround(hero->getDamageStat()));
                if (!nameLabel || nameLabel->getString() != name)
                    fault("row " + std::to_string(row + 1) + " of " + side + " side names " +
                          (nameLabel ? nameLabel->getString() : std::string("nobody")) + " where the fighter is " + name);
                if (!damage || damage->getString() != dealt)
                    fault(name + "'s row shows a damage of " + (damage ? damage->getString() : std::string("nothing")) +
                          " where the fighter dealt " + dealt);
                const double share = most > 0 ? hero->getDamageStat() / most * 100 : 0;
                if (bar && std::abs(bar->getPercentage() - share) > 0.5)
                    fault(name + "'s bar stands at " + std::to_string(bar->getPercentage()) + "% where the damage is " +
                          std::to_string(share) + "% of the most");
            }
        }
    }

    // What the way back from a fight opens over the windows it was fought from (a new best
    // rank): checked here, and closed with what the fight's tap opened.
    void lookOnTheWayBack(kqBaseWnd* screen, kqBaseWnd* result, const std::string& path) {
        for (kqBaseWnd* w : openedSince(m_beforeBattle)) {
            if (w == screen || w == result || dynamic_cast<kqCombatWnd*>(w) || dynamic_cast<kqCombatTalkWnd*>(w) ||
                dynamic_cast<kqEmbattleWnd*>(w) || m_toured.count(nameOf(w)))
                continue;  // the windows the fight was opened from, shown again
            meet(w, path + " > (the battle's end) > (on the way back)");
        }
        m_path = path;
    }
    // A window a battle's end showed, by the path that led to it: recorded, shot and judged.
    void meet(kqBaseWnd* w, const std::string& path) {
        m_window = nameOf(w);
        m_path = path;
        record(m_path, m_window);
        shoot(m_window);
        checkWindow(w);
        lookAtLogs();
    }

    // A lineup opened for a fight: the quick lineup, then the fight, played to its end, as a
    // player challenges.
    void challenge(kqBaseWnd* lineup) {
        const std::string path = m_path, window = m_window;
        m_window = nameOf(lineup);
        auto* embattle = dynamic_cast<kqEmbattleWnd*>(lineup);
        const int mode = embattle ? embattle->battleMode() : 0;
        if (embattle) lineupAsLeft(embattle, mode);
        if (embattle) fillInEditor(*embattle, path);
        for (const char* label : {"\"Xếp nhanh\"", "\"Xuất chiến\""}) {
            if (!lineup->isShow()) break;
            engine::ControlButton* b = buttonIn(lineup, label);
            if (!b) continue;
            // The lineup a fight goes out with is the one its mode keeps for the next.
            const bool goesOut = embattle && std::string(label) == "\"Xuất chiến\"";
            const std::vector<int> outWith = goesOut ? shownLineup(*embattle) : std::vector<int>();
            const size_t battles = m_battles;
            m_path = path + " > " + label;
            const std::vector<kqBaseWnd*> before = shownWnds();
            const bool stageFight = embattle && embattle->battleMode() == EMBATTLE_TYPE_LEVEL && std::string(label) == "\"Xuất chiến\"";
            const Holdings heldBefore = stageFight ? holdings() : Holdings{};
            std::vector<int> fighters;
            if (stageFight)
                for (int cell = 1; cell <= kqBaseFormation::kCellCount; ++cell)
                    if (embattle->shownHero(cell) > 0) fighters.push_back(embattle->shownHero(cell));
            m_won = false;
            tapAndLook(h.centerOf(b));
            if (stageFight && m_won && m_stageShown.levelId > 0) judgeWin(m_stageShown, heldBefore, fighters);
            if (goesOut && m_battles != battles) {
                m_lineups[mode] = outWith;
                lineupAsLeft(nullptr, mode);
            }
            std::vector<kqBaseWnd*> opened = openedSince(before);
            opened.erase(std::remove(opened.begin(), opened.end(), lineup), opened.end());
            closeAll(opened);
        }
        m_path = path;
        m_window = window;
    }

    // A lineup window without a quick lineup (the expedition's, whose fallen heroes stay out) and
    // with no hero in its lineup is filled in the lineup editor it opens, by the editor's own quick
    // lineup, and the editor closed, as a player does before he can fight.
    void fillInEditor(kqEmbattleWnd& embattle, const std::string& path) {
        if (onScreen(embattle.btnAutoFormation()) || !embattle.tmpFormation() || embattle.tmpFormation()->getWorkingHeroCount() > 0) return;
        engine::ControlButton* open = embattle.btnFormation();
        if (!open || !onScreen(open)) return;
        const std::string window = m_window;
        m_path = path + " > " + labelOf(open);
        const std::vector<kqBaseWnd*> before = shownWnds();
        tapAndLook(h.centerOf(open));
        if (auto* editor = kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation); editor && editor->isShow()) {
            m_window = nameOf(editor);
            if (onScreen(editor->btnAutoFormation())) {
                m_path += " > " + labelOf(editor->btnAutoFormation());
                tapAndLook(h.centerOf(editor->btnAutoFormation()));
            } else {
                dragIntoLineup(*editor);
            }
            if (editor->isShow() && onScreen(editor->btnClose())) {
                m_path += " > " + labelOf(editor->btnClose());
                tapAndLook(h.centerOf(editor->btnClose()));
            }
        }
        closeAll(openedSince(before));
        m_path = path;
        m_window = window;
    }

    // The editor's first heroes that may fight, dragged one by one from its list to the grid's
    // empty cells, as many as a lineup takes.
    void dragIntoLineup(kqFormationWnd& editor) {
        if (!editor.panelHeroList() || !editor.panelFormationSlots()) return;
        int placed = 0;
        for (kqHeroListCard* card : editor.panelHeroList()->listed()) {
            if (placed >= kqBaseFormation::kFormationHeroes) break;
            if (!card || card->dieHero() || card->isWorking() || !onScreen(card->btnTouch())) continue;
            kqFormationSlot* cell = nullptr;
            for (const auto& [index, slot] : editor.panelFormationSlots()->slots())
                if (!cell && slot && !slot->isLock() && !slot->isPartSlot() && slot->isEmpty() && onScreen(slot)) cell = slot;
            if (!cell) break;
            const engine::Vec2 from = h.centerOf(card->btnTouch()), to = h.centerOf(cell);
            h.touchDown(from);
            for (int k = 1; k <= 10; ++k) {
                h.stepFrames(1);
                h.touchMove(from + (to - from) * (k / 10.0f));
            }
            h.touchUp(to);
            untilAtRest();
            ++placed;
        }
        record(m_path + " > (" + std::to_string(placed) + " heroes dragged into the lineup)", m_window);
    }

    // The first expedition gate a stage opens is entered, as a player goes on to its fight: its
    // rival's window sits too deep in the tour's paths to have its buttons toured.
    void enterGate(kqYuanZhengEnemyWnd* gate) {
        if (m_gateEntered || !gate->isShow() || !gate->btnEnter() || !onScreen(gate->btnEnter())) return;
        m_gateEntered = true;
        const std::string path = m_path, window = m_window;
        m_path = path + " > " + labelOf(gate->btnEnter());
        m_window = nameOf(gate);
        const std::vector<kqBaseWnd*> before = shownWnds();
        tapAndLook(h.centerOf(gate->btnEnter()));
        closeAll(openedSince(before));
        m_path = path;
        m_window = window;
    }

    // A lineup opens as it was left: the heroes the last fight of its mode went out with on this
    // device, slot by slot, in the lineup window and in the hero window's row of that lineup
    // alike (the lineup editor opened from the row edits what the row shows). Judged as the
    // lineup window opens and again once its fight is over, when the row shows what went out.
    void lineupAsLeft(const kqEmbattleWnd* lineup, int mode) {
        std::vector<LineupShown> shown;
        if (lineup) shown.push_back({"kqEmbattleWnd", shownLineup(*lineup)});
        if (std::optional<std::vector<int>> row = heroRowOf(mode)) shown.push_back({"the hero window's lineup row", *row});
        const auto left = m_lineups.find(mode);
        const std::optional<std::vector<int>> leftWith = left == m_lineups.end() ? std::nullopt : std::optional(left->second);
        for (const std::string& f : lineupFaults(leftWith, shown)) fault(f);
    }
    // The heroes the hero window's lineup tab shows for the lineup a fight of `mode` goes out with,
    // slot by slot, if it has a row of it at the role's level.
    static std::optional<std::vector<int>> heroRowOf(int mode) {
        static constexpr std::pair<int, int> kRowOfMode[] = {{EMBATTLE_TYPE_LEVEL, FormationType_WarPath},
                                                             {EMBATTLE_TYPE_ARENA, FormationType_Arena_Attack},
                                                             {EMBATTLE_TYPE_FUBEN_PATA, FormationType_Pata},
                                                             {EMBATTLE_TYPE_YUANZHENG, FormationType_Yuanzheng}};
        const auto type = std::find_if(std::begin(kRowOfMode), std::end(kRowOfMode), [&](const auto& m) { return m.first == mode; });
        if (type == std::end(kRowOfMode) || !g_Self) return std::nullopt;
        for (const kqHeroFormationRow& row : heroFormationRows(g_Self->getLevel()))
            if (row.editType == type->second && row.curFormation)
                return std::vector<int>(row.curFormation->slots.begin(), row.curFormation->slots.end());
        return std::nullopt;
    }
    static std::vector<int> shownLineup(const kqEmbattleWnd& lineup) {
        std::vector<int> heroes;
        for (int slot = 1; slot <= 12; ++slot) heroes.push_back(lineup.shownHero(slot));
        return heroes;
    }

    // --- taps and what they open --------------------------------------------------------------
    std::vector<kqBaseWnd*> openedSince(const std::vector<kqBaseWnd*>& before) const {
        std::vector<kqBaseWnd*> opened;
        for (kqBaseWnd* w : shownWnds())
            if (std::find(before.begin(), before.end(), w) == before.end()) opened.push_back(w);
        return opened;
    }
    // Taps `at` and records what it opened: windows (each checked; a battle played to its end),
    // a toast, or nothing. Returns the windows still shown that it opened.
    std::vector<kqBaseWnd*> tapAndLook(engine::Vec2 at, bool held = false) {
        const std::vector<kqBaseWnd*> before = shownWnds();
        // A bubble the tap shows is its answer, though it says what the last one said.
        if (g_Bubble) g_Bubble->clearLastBubbleText();
        const std::string bubbleBefore = lastBubble();
        const std::string window = m_window;
        untilAtRest();
        const std::vector<std::string> lookBefore = lookNow();
        const size_t sentBefore = requestsSent(), askedBefore = m_questionsAsked;
        const Holdings heldBefore = holdings();
        // The control the finger comes down on, as it reaches it.
        engine::RefPtr<engine::Control> touched;  // held: the tap may close the window it lies in
        engine::Control::EventHook previous = engine::Control::setEventHook(nullptr);
        engine::Control::setEventHook([&](engine::ControlEvent event, engine::Control* c) {
            if (previous) previous(event, c);
            if (event == engine::ControlEvent::TouchDown && !touched) touched = engine::RefPtr<engine::Control>(c);
        });
        // A figure tapped plays a sequence of its own, back to its standing one before the tap's
        // effect is read at rest: the sequences drawn as the finger lifts tell it.
        const std::vector<std::string> playingBefore = sequencesPlaying();
        std::vector<std::string> playingAtLift, lookPressed;
        engine::Rect pressedBox;
        tapAt(
            at, held,
            [&] {
                lookPressed = lookNow();
                if (touched) pressedBox = touched->getWorldBoundingBox();
            },
            [&] { playingAtLift = sequencesPlaying(); });
        engine::Control::setEventHook(previous);
        // A tap may ask the server only once its own animation has played: what it did is
        // read once all it set going has come to rest and every request it sent is answered.
        untilAtRest(20);
        answerQuestions();
        std::vector<kqBaseWnd*> opened = openedSince(before);
        if (opened.empty()) {
            const std::string bubble = lastBubble();
            const bool toast = bubble != bubbleBefore && !bubble.empty();
            record(m_path, toast ? "toast \"" + bubble + "\"" : "(nothing)");
            // A reward's or a hero's cell shows what it is to a finger held on it: a short tap
            // on it does nothing, as every such cell is made to.
            const auto* button = dynamic_cast<const engine::ControlButton*>(touched.get());
            const std::string label = m_path.substr(m_path.rfind(" > ") == std::string::npos ? 0 : m_path.rfind(" > ") + 3);
            if (!held && !(button && !pressKindOf(button).empty())) {
                Tap tap{window, label};
                tap.lit = button && !kqNodeKit::isGray(button) && (drawsItself(button) || button->isSwallowsTouches());
                tap.answered = toast || shownWnds() != before || requestsSent() != sentBefore || m_questionsAsked != askedBefore ||
                               playingAtLift != playingBefore;
                tap.lookBefore = lookBefore;
                if (!tap.answered) tap.lookAfter = lookNow();
                tap.lookPressed = lookPressed;
                tap.pressed = pressedBox;
                for (const std::string& f : tapFaults(tap)) fault(f);
            }
        }
        for (kqBaseWnd* w : opened) {
            m_window = nameOf(w);
            record(m_path, m_window);
            shoot(m_window);
            if (dynamic_cast<kqPlaceholderWnd*>(w)) fault("a placeholder stands in for the window");
            if (dynamic_cast<kqCombatWnd*>(w)) {
                playBattle(w, before);
                continue;
            }
            if (auto* sweep = dynamic_cast<kqSweepResultWnd*>(w)) judgeSweep(*sweep, heldBefore);
            checkWindow(w);
            lookAtLogs();
            if (dynamic_cast<kqEmbattleWnd*>(w)) challenge(w);
            if (auto* gate = dynamic_cast<kqYuanZhengEnemyWnd*>(w)) enterGate(gate);
        }
        lookAtLogs();
        m_window = window;
        return openedSince(before);
    }

    // What a tap may change that the player sees, as drawn now: each picture and text, where it
    // stands, its look (greyed, brightened). What moves or plays by itself (an effect, a pulse,
    // the ticker, a toast, the money bar's shine) is left out, so that only the tap's doing counts.
    std::vector<std::string> lookNow() const {
        return lookOf(h.draw(), [](const engine::DrawCommand& c) {
            return c.nodeKind == "SkeletonAnimation" || inMoneyBar(c.node) || playsByItself(c.node);
        });
    }
    // Whether the button draws a title or a picture of its own, rather than being bare ground for
    // the finger over what lies under it.
    static bool drawsItself(const engine::ControlButton* b) {
        if (!b->getTitleForState(engine::ControlState::Normal).empty()) return true;
        for (const engine::DrawCommand& c : engine::testing::drawOf(const_cast<engine::ControlButton*>(b)))
            if (c.color.a > 0 && ((c.kind == engine::DrawCommand::Kind::Image && !c.texturePath.empty() &&
                                   c.texturePath.find("transparent") == std::string::npos) ||
                                  (c.kind == engine::DrawCommand::Kind::Text && !c.text.empty())))
                return true;
        return false;
    }
    // The sequence each skeleton drawn now plays, in drawing order.
    std::vector<std::string> sequencesPlaying() const {
        std::vector<std::string> playing;
        for (const engine::DrawCommand& c : h.draw())
            if (auto* s = dynamic_cast<const engine::SkeletonAnimation*>(c.node); s && c.color.a > 0)
                if (const engine::TrackEntry* t = s->getCurrent(0)) playing.push_back(t->getAnimationName());
        return playing;
    }
    // Until every request has its answer, `after` frames have run, and what the shown windows
    // move, scale or fade has come to its place (what repeats forever never does, and plays by
    // itself), at most kRestFrames past those.
    void untilAtRest(int after = 0) {
        settle(after);
        pump([] {
            for (kqBaseWnd* w : shownWnds())
                if (e2etest::settling(w)) return false;
            return !g_NetMsgHandler || !g_NetMsgHandler->awaitsAnswers();
        }, kRestFrames);
    }
    static bool playsByItself(const engine::Node* n) {
        for (int up = 0; n; n = n->getParent(), ++up) {
            if (up < 2 && n->getNumberOfRunningActions() > 0) return true;
            if (auto* w = dynamic_cast<const kqBaseWnd*>(n)) return w != city().mainWnd() && (w->isMainLayer() || dynamic_cast<const kqBubble*>(w));
        }
        return false;
    }
    // The requests sent so far, by the log's lines: the client's own notice poll, which goes by
    // the clock, is no tap's doing.
    size_t requestsSent() const {
        size_t n = 0;
        for (const std::string& line : h.logs())
            if (line.rfind("SendMsg: ", 0) == 0 && line.rfind("SendMsg: GetNotice_Req", 0) != 0) ++n;
        return n;
    }

    // The yes-or-no box a tap asked: checked, and answered yes (the window's main action goes
    // on), but no to what would end the tour's role (leaving or breaking up the legion).
    static ModalLayer* questionLayer() {
        if (!g_MessageBox || !g_MessageBox->m_yesnoMsgBox) return nullptr;
        ModalLayer* layer = g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._wnd.get();
        return layer && onScreen(layer) ? layer : nullptr;
    }
    void answerQuestions() {
        for (int i = 0; i < 3; ++i) {
            ModalLayer* layer = questionLayer();
            if (!layer) return;
            ++m_questionsAsked;
            frames(30);
            const engine::Label* text = g_MessageBox->m_yesnoMsgBox->_baseBoxInfo._txt.get();
            const std::string question = text ? text->getString() : "";
            const std::string window = m_window;
            m_window = "kqMessageBox";
            record(m_path, "kqMessageBox \"" + question + "\"");
            const std::vector<engine::DrawCommand> drawn = h.draw();
            std::vector<std::string> faults = e2etest::layoutFaults(drawn, layer, frameSize());
            e2etest::buttonFaults(layer, frameSize(), faults);
            for (const std::string& f : faults) fault("layout: " + f);
            for (const std::string& f : drawnTextFaults(drawn, layer)) fault(f);
            bool no = false;
            for (const char* word : kAnsweredNo)
                if (question.find(word) != std::string::npos) no = true;
            engine::ControlButton* answer = nullptr;
            for (auto& [label, b] : buttonsUnder(layer, nullptr))
                if ((label == "\"Đồng ý\"") != no) answer = b;
            m_window = window;
            if (!answer) {
                fault("the question has no button to answer it");
                return;
            }
            tapAt(h.centerOf(answer));
            frames(10);
        }
    }

    // Escape, as the desktop host sends it, closes the window on top; tried once a stage.
    void tryEscape(kqBaseWnd* w) {
        m_escapeTried = true;
        engine::dispatchKey(engine::Key::Escape);
        settle(20);
        if (w->isShow()) fault("Escape does not close it");
    }
    // A tap beside a modal window's panel closes it or does nothing; it never reaches what lies
    // under it (a building, the city's controls).
    void tapBesideModal(kqBaseWnd* w) {
        if (!w->modelLayer() || !w->isShow()) return;
        const engine::Size f = frameSize();
        const engine::Vec2 at{6, f.height / 2};
        if (w->touchTestPanel() && w->touchTestPanel()->getWorldBoundingBox().containsPoint(at)) return;
        for (auto& [label, b] : buttonsUnder(w, nullptr))
            if (b->getWorldBoundingBox().containsPoint(at)) return;  // its own control lies there
        const std::vector<kqBaseWnd*> before = shownWnds();
        // The controls the tap itself reaches, named as it reaches them: a window that opens by
        // itself while the tour waits (a battle's way back, a pushed notice) is no tap's doing.
        std::vector<std::string> reached;
        engine::Control::EventHook previous = engine::Control::setEventHook(nullptr);
        engine::Control::setEventHook([&](engine::ControlEvent event, engine::Control* c) {
            if (previous) previous(event, c);
            if (event == engine::ControlEvent::TouchDown && !within(c, w) && !within(c, w->modelLayer()))
                reached.push_back(controlName(c));
        });
        h.tap(at);
        settle(20);
        engine::Control::setEventHook(previous);
        std::vector<kqBaseWnd*> opened = openedSince(before);
        if (!reached.empty()) {
            std::string what = reached.front();
            for (kqBaseWnd* o : opened)
                if (o->prevWnd() != w) {
                    what += ", which opened " + nameOf(o);
                    break;
                }
            fault("a tap beside the modal window reached what lies under it (" + what + ")");
        }
        closeAll(opened);
    }
    static bool within(const engine::Node* node, const engine::Node* root) {
        if (!root) return false;
        for (; node; node = node->getParent())
            if (node == root) return true;
        return false;
    }
    // A control as a player finds it: its label and the window (or the city) it sits in.
    static std::string controlName(engine::Control* c) {
        auto* b = dynamic_cast<engine::ControlButton*>(c);
        std::string name = b ? labelOf(b) : std::string(c->kindName());
        for (const engine::Node* n = c->getParent(); n; n = n->getParent())
            if (auto* owner = dynamic_cast<const kqBaseWnd*>(n)) return name + " of " + nameOf(const_cast<kqBaseWnd*>(owner));
        return name + " of the city";
    }

    // The taps from the city to a window: the city's entry, then the labels of the buttons
    // tapped in the windows it opened.
    struct Path {
        Entry entry;
        std::vector<std::string> labels;
        std::string text() const {
            std::string t = "city > " + entry.label;
            for (const std::string& l : labels) t += " > " + l;
            return t;
        }
        Path then(const std::string& label) const {
            Path p = *this;
            p.labels.push_back(label);
            return p;
        }
    };

    // The buttons of a window the tour taps: its touch area (its way out), its close and the
    // money bar (toured from the city) left out, and of a list's alike rows the first two.
    std::vector<std::string> buttonsToTap(kqBaseWnd* w) const {
        std::vector<std::string> labels;
        const engine::ControlButton* close = closeButtonOf(w);
        const engine::Size f = frameSize();
        std::set<std::string> held;  // the first cell of each kind held, whatever its label's number
        for (auto& [label, b] : buttonsUnder(w, nullptr)) {
            const engine::Rect box = b->getWorldBoundingBox();
            const bool wholeScreen = box.size.width >= f.width - 1 && box.size.height >= f.height - 1;
            const size_t hash = label.find(" #");
            const bool thirdAlike = hash != std::string::npos && std::stoi(label.substr(hash + 2)) > kAlikeRows;
            if (b == close || isCloseLabel(label) || b == w->btnTouchTest() || wholeScreen || label == kLogOut || inMoneyBar(b))
                continue;
            const bool heldHere = pressFirst(w, b) && held.insert(pressKindOf(b)).second;
            if (thirdAlike && !heldHere) continue;
            labels.push_back(label);
        }
        for (auto& [label, n] : carouselsUnder(w)) labels.push_back(label);
        if (labels.size() > kButtonsPerWindow) labels.resize(kButtonsPerWindow);
        return labels;
    }
    static bool inMoneyBar(const engine::Node* n) {
        for (; n; n = n->getParent())
            if (n->getName() == kqMoneyPanel::kNodeName) return true;
        return false;
    }
    // The button (or carousel) of a label in the shown windows, the one on top first.
    engine::Node* buttonOfLabel(const std::string& label) const {
        const std::vector<kqBaseWnd*> shown = shownWnds();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (engine::Node* n = targetIn(*it, label)) return n;
        return nullptr;
    }
    static kqBaseWnd* shownNamed(const std::string& name) {
        const std::vector<kqBaseWnd*> shown = shownWnds();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (nameOf(*it) == name) return *it;
        return nullptr;
    }
    // The window again, by the player's taps from the city.
    kqBaseWnd* replay(const Path& path, const std::string& name) {
        backToCity();
        const std::optional<engine::Vec2> at = entryPoint(path.entry);
        if (!at) return nullptr;
        h.tap(*at);
        settle(20);
        for (const std::string& label : path.labels) {
            engine::Node* b = buttonOfLabel(label);
            if (!b) return nullptr;
            h.tap(h.centerOf(b));
            settle(20);
        }
        return shownNamed(name);
    }

    // Every button of a window one tap deep: each tap's windows checked, a window not toured
    // yet at this stage toured in turn (down to kDepth), and what they opened closed again. The
    // window is opened again by its path when a tap left it.
    void tourWindow(kqBaseWnd* w, const Path& path, int depth) {
        const std::string window = nameOf(w);
        m_toured.insert(window);
        // A map toured at the deepest level has its stages tapped but their dialogs left.
        if (auto* force = dynamic_cast<kqWarForceWnd*>(w); force && depth < kDepth) m_forcesToured.insert(force->forceId());
        if (auto* stage = dynamic_cast<kqLevelWnd*>(w))
            m_unwonStageToured = m_unwonStageToured ||
                                 kqCampaignLooks::levelStar(stage->levelMode(), stage->forceId(), stage->levelId()) == 0;
        const size_t tabCount = tabsOf(w).size();
        if (tabCount == 0) {
            tourButtons(w, path, depth, {});
            return;
        }
        // Each tab in turn, and the buttons it shows.
        std::set<const engine::ControlButton*> tabs;
        for (engine::ControlButton* tab : tabsOf(w)) tabs.insert(tab);
        for (size_t n = 0; n < tabCount; ++n) {
            if (!w->isShow() || !w->isVisible()) w = replay(path, window);
            if (!w) return;
            const std::vector<engine::ControlButton*> shownTabs = tabsOf(w);
            engine::ControlButton* tab = n < shownTabs.size() ? shownTabs[n] : nullptr;
            if (!tab || !onScreen(tab)) continue;
            const std::string label = labelOf(tab);
            if (!tab->isEnabled()) {  // the tab shown already
                tourButtons(w, path, depth, tabs);
                continue;
            }
            m_path = path.then(label).text();
            m_window = window;
            const std::vector<kqBaseWnd*> before = shownWnds();
            std::vector<kqBaseWnd*> opened = tapAndLook(h.centerOf(tab));
            opened.erase(std::remove(opened.begin(), opened.end(), w), opened.end());
            if (!opened.empty()) {
                closeAll(openedSince(before));  // a tab that opens a window of its own
                continue;
            }
            checkWindow(w);
            tourButtons(w, path.then(label), depth, tabs);
        }
        m_path = path.text();
        m_window = window;
    }
    // The tabs in the order a player looks through them: as they stand, but for the no-legion
    // window, whose first tab joins a legion, after which it never opens again: a player who
    // may found a legion looks at the creation tab (its emblems, its price) before he joins one.
    static std::vector<int> tabOrder(kqTabWnd* w) {
        std::vector<int> order;
        if (dynamic_cast<kqLegionNoWnd*>(w) && w->tabCount() >= ELegionTabNo::LegionCreate)
            order.push_back(ELegionTabNo::LegionCreate);
        for (int i = 1; i <= w->tabCount(); ++i)
            if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
        return order;
    }
    // The tabs of a window in that order, none for a window of one page: a tabbed window's, and
    // the rankings of the rank list (the arena's, the fight power's, the legions', the heroes'),
    // whose rows each tab fills anew.
    static std::vector<engine::ControlButton*> tabsOf(kqBaseWnd* w) {
        std::vector<engine::ControlButton*> out;
        if (auto* tabbed = dynamic_cast<kqTabWnd*>(w); tabbed && tabbed->tabCount() >= 2)
            for (int i : tabOrder(tabbed)) out.push_back(tabbed->buttonAt(i));
        if (auto* ranks = dynamic_cast<kqRankListWnd*>(w))
            for (int k = 0; k < 4; ++k) out.push_back(ranks->tab(k));
        return out;
    }
    // A window is looked into once a stage, but a member's details show what the player may do
    // with that member: the leader's own come first and hold no management, another member's
    // do. Met again with a titled button its earlier looks did not offer, it is looked into again.
    // A force's map shows its own force's stages, and a stage's dialog its own stage: the map of
    // the force that holds the stage to play (one first met may be another force's, through a
    // piece's sources) and the dialog of the first stage not won yet are looked into again, as a
    // player goes on with the campaign.
    bool offersMore(kqBaseWnd* w) const {
        if (auto* force = dynamic_cast<kqWarForceWnd*>(w)) {
            const kqLevelMode* mode = kqCampaignLooks::levelModeOf(force->levelMode());
            return mode && mode->curLevelId() / 10000 == force->forceId() && !m_forcesToured.count(force->forceId());
        }
        if (auto* stage = dynamic_cast<kqLevelWnd*>(w))
            return !m_unwonStageToured && kqCampaignLooks::levelStar(stage->levelMode(), stage->forceId(), stage->levelId()) == 0;
        const auto seen = m_offered.find(nameOf(w));
        if (!dynamic_cast<kqLegionMemberInfoWnd*>(w)) return false;
        for (const std::string& label : buttonsToTap(w))
            if (label.front() == '"' && (seen == m_offered.end() || !seen->second.count(label))) return true;
        return false;
    }
    void tourButtons(kqBaseWnd* w, const Path& path, int depth, const std::set<const engine::ControlButton*>& skip) {
        const std::string window = nameOf(w);
        std::vector<std::string> labels;
        for (const std::string& label : buttonsToTap(w))
            if (engine::Node* b = targetIn(w, label); b && !skip.count(dynamic_cast<engine::ControlButton*>(b)))
                labels.push_back(label);
        m_offered[window].insert(labels.begin(), labels.end());
        std::set<std::string> fought;
        for (size_t next = 0; next < labels.size(); ++next) {
            const std::string label = labels[next];
            if (!w->isShow() || !w->isVisible()) {
                m_path = path.text();
                m_window = window;
                w = replay(path, window);
                if (!w) {
                    note("its path no longer leads to it");
                    return;
                }
            }
            engine::Node* b = targetIn(w, label);
            // Gone with what an earlier tap changed, or its label now names a button of the money
            // bar (the creation tab's emblem "+" hidden once an emblem is chosen), which the city's
            // own entries tour.
            if (!b || inMoneyBar(b) || fought.count(label.substr(0, label.find(" #")))) continue;
            if (crashes(window, label)) {
                note("not tapped: " + label + " brings the program down (known-faults.txt)");
                continue;
            }
            const std::vector<kqBaseWnd*> before = shownWnds();
            m_path = path.then(label).text();
            m_window = window;
            const size_t battles = m_battles;
            // The first cell of a kind a player holds his finger on is held, and lifted as a tap.
            auto* button = dynamic_cast<engine::ControlButton*>(b);
            const bool held = pressFirst(w, button);
            if (held) m_pressed.insert(window + " | " + pressKindOf(button));
            auto* strengthen = dynamic_cast<kqAutoIntensifyWnd*>(w);
            const bool strengthens = strengthen && b == strengthen->btnUse() && strengthen->lbTotal();
            const Holdings heldBefore = strengthens ? holdings() : Holdings{};
            const std::string costShown = strengthens ? strengthen->lbTotal()->getString() : "";
            const std::optional<Promise> weekly = weeklyPromise(w, b);
            const long long diamondsBefore = weekly ? diamonds() : 0;
            if (limitedHeroDraw(w, b)) m_draw = HeldBeforeDraw{wealthNow(), heroFragsHeld()};
            std::vector<kqBaseWnd*> opened = tapAndLook(h.centerOf(b), held);
            if (strengthens) judgeStrengthen(strengthen->templateId(), costShown, heldBefore);
            if (weekly) judgePaid({weekly->what, weekly->shown, diamonds() - diamondsBefore}, window);
            if (m_draw) judgeDrawShownNothing(window);
            // The window's fight is fought once: its other rows' alike buttons are left.
            if (m_battles != battles) fought.insert(label.substr(0, label.find(" #")));
            opened.erase(std::remove(opened.begin(), opened.end(), w), opened.end());
            for (kqBaseWnd* o : opened)
                if (o->isShow() && depth < kDepth && (!m_toured.count(nameOf(o)) || offersMore(o)) && !dynamic_cast<kqCombatWnd*>(o)) {
                    tourWindow(o, path.then(label), depth + 1);
                    break;  // the others opened with it are closed with it
                }
            closeAll(openedSince(before));
            lookAtLogs();
            // What the tap did shows in the window's figures.
            if (w->isShow()) {
                m_window = window;
                checkNumbers(w);
                if (opened.empty()) revealed(w, labels, next, skip);
            }
            lookAtLogs();
        }
        m_path = path.text();
        m_window = window;
        if (w->isShow() && w->isVisible()) tourFarSide(w, path, depth, skip);
    }
    // A landscape wider than the screen (the legion's) keeps the rest of its buildings beyond
    // its edge: dragged to its other end, as a player does, the buttons that come into view are
    // tapped in turn. Those that took the first taps are left alone.
    void tourFarSide(kqBaseWnd* w, const Path& path, int depth, const std::set<const engine::ControlButton*>& skip) {
        auto* scene = dynamic_cast<kqLegionSceneWnd*>(w);
        if (!scene || !scene->dragArea() || !m_farSide.insert(nameOf(w)).second) return;
        std::set<const engine::ControlButton*> seen = skip;
        for (auto& [label, b] : buttonsUnder(w, nullptr)) seen.insert(b);
        const engine::Size f = frameSize();
        const engine::Vec2 from{f.width * 0.8f, f.height * 0.94f};
        const float dx = -f.width * 0.55f;
        for (int pass = 0; pass < 3; ++pass) slowDrag(from, dx, 30);
        // Its path names the drag, which a replay by labels cannot make: a window that needs one
        // is noted, never looked for among buttons that moved.
        tourButtons(w, path.then("(the landscape dragged to its other end)"), depth, seen);
    }
    // The titled buttons a tap brought out in the window itself (a cell's detail beside its
    // list: a gift bag's open and preview), and a cell it brought out that a player holds his
    // finger on (the lineup's list of formations), are tapped next, as the player who brought
    // them out does, one tap deeper.
    void revealed(kqBaseWnd* w, std::vector<std::string>& labels, size_t after,
                  const std::set<const engine::ControlButton*>& skip) const {
        size_t at = after + 1;
        std::set<std::string> kinds;  // and the first cell of each kind of press it brought out
        for (const std::string& label : buttonsToTap(w)) {
            if (labels.size() >= kButtonsPerWindow) return;
            if (std::find(labels.begin(), labels.end(), label) != labels.end()) continue;
            engine::ControlButton* b = buttonIn(w, label);
            if (!b || skip.count(b)) continue;
            if (label.front() == '"' || (pressFirst(w, b) && kinds.insert(pressKindOf(b)).second))
                labels.insert(labels.begin() + static_cast<std::ptrdiff_t>(at++), label);
        }
    }
    // A tap the list says brings the program down (on any of the window's alike rows) is left
    // until that is mended.
    bool crashes(const std::string& window, const std::string& label) const {
        for (const KnownFault& k : m_known)
            if (k.crash && k.atStage(GetParam().name) && k.window == window && k.text == "crash: " + label.substr(0, label.find(" #"))) return true;
        return false;
    }
    engine::ControlButton* buttonIn(kqBaseWnd* w, const std::string& label) const {
        for (auto& [l, button] : buttonsUnder(w, nullptr))
            if (l == label) return button;
        return nullptr;
    }

    // The tap on a city entry: a building brought into view first.
    std::optional<engine::Vec2> entryPoint(const Entry& e) {
        if (e.building) {
            if (!bringIntoView(e.building)) return std::nullopt;
            return h.centerOf(building(e.building)->btnTouch());
        }
        engine::ControlButton* b = cityButton(e.label);
        if (!b) return std::nullopt;  // gone with the menu folded by an earlier tap
        return h.centerOf(b);
    }

    // Taps one entry of the city, tours what it opens, and closes it: once a stage by Escape,
    // else by its close button.
    void visit(const Entry& e) {
        const Path path{e, {}};
        m_path = path.text();
        m_window = e.label;
        const std::optional<engine::Vec2> at = entryPoint(e);
        if (!at) {
            if (e.building) fault("the building cannot be turned into view");
            return;
        }
        std::vector<kqBaseWnd*> opened = tapAndLook(*at);
        for (kqBaseWnd* w : opened) {
            const std::string name = nameOf(w);
            if (!w->isShow() || m_toured.count(name) || dynamic_cast<kqCombatWnd*>(w)) continue;
            tourWindow(w, path, 1);
            m_window = name;
            m_path = path.text();
            if (!w->isShow()) w = replay(path, name);
            if (!w) continue;
            tapBesideModal(w);
            if (w->isShow() && !m_escapeTried && closeButtonOf(w)) tryEscape(w);
            break;
        }
        closeAll(shownWnds());
        lookAtLogs();
        m_window = e.label;
        backToCity();
        m_window = "city";
        checkMoney(city().mainWnd());
        m_window = e.label;
    }
    bool isOnlineAward(const Entry& e) const {
        return !e.building && city().mainWnd() && cityButton(e.label) == city().mainWnd()->btnOnline();
    }
    // Whatever is still open goes, so that the next entry starts from the city: the windows,
    // a question (answered no), and a modal layer left with no window in it, which would take
    // every touch (a fault: the player could do nothing more).
    void backToCity() {
        if (ModalLayer* q = questionLayer()) {
            for (auto& [label, b] : buttonsUnder(q, nullptr))
                if (label != "\"Đồng ý\"") tapAt(h.centerOf(b));
        }
        if (!shownWnds().empty()) {
            city().hideAll();
            settle(20);
        }
        engine::Node* scene = director()->getRunningScene();
        std::vector<engine::RefPtr<engine::Node>> stray;
        for (const auto& c : scene ? scene->getChildren() : std::vector<engine::RefPtr<engine::Node>>{})
            if (auto* layer = dynamic_cast<ModalLayer*>(c.get()); layer && layer->isVisible() && layer != questionLayer() &&
                                                                  !holdsShownWindow(layer))
                stray.push_back(c);
        for (const auto& layer : stray) {
            fault("a modal layer with no window in it stays on the screen and takes every touch");
            layer->removeFromParentAndCleanup(true);  // so that the tour goes on
        }
        lookAtLogs();
    }
    static bool holdsShownWindow(const engine::Node* layer) {
        for (kqBaseWnd* w : city().watchWndList())
            if (w->isShow() && within(w, layer)) return true;
        return false;
    }

    // --- the stage's report -------------------------------------------------------------------
    std::filesystem::path outFolder() const {
        const char* env = std::getenv("KQ_TOUR_OUT");
        return std::filesystem::path(env && *env ? env : "tour") / GetParam().name;
    }
    void writeReport() {
        std::error_code ec;
        std::filesystem::create_directories(outFolder(), ec);
        std::ofstream windows(outFolder() / "windows.txt", std::ios::trunc);
        for (const std::string& line : m_reached) windows << line << "\n";
        std::ofstream unreached(outFolder() / "unreached.txt", std::ios::trunc);
        for (const kqWndRow& row : kqWndTable::get().rows())
            if (!m_reachedNames.count(row.className)) unreached << row.className << "\n";
        std::ofstream notes(outFolder() / "notes.txt", std::ios::trunc);
        for (const std::string& n : m_notes) notes << n << "\n";
        std::ofstream faults(outFolder() / "faults.txt", std::ios::trunc);
        for (const Fault& f : m_faults) faults << f.stage << " | " << f.window << " | " << f.text << " | (" << f.path << ")\n";
    }
    // A picture of the screen as the window first shows at this stage, under tour/STAGE/shots/.
    void shoot(const std::string& window) {
        if (!m_camera || !m_shot.insert(window).second) return;
        std::string file;
        for (char c : window) file += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '-';
        m_camera->present();
        if (!m_camera->saveScreenshot((outFolder() / "shots" / (file + ".png")).string())) note("no screenshot of " + window);
    }
    // The window backend draws the frames the tour shoots, on SDL's offscreen driver.
    void openCamera() {
        // The sanitizer build tours without pictures: the system's GL driver it would load
        // keeps allocations of its own past the end of the run.
        if (builtWithSanitizer()) return;
        std::error_code ec;
        std::filesystem::remove_all(outFolder() / "shots", ec);
        std::filesystem::create_directories(outFolder() / "shots", ec);
        m_camera = engine::createWindowBackend();
        if (!m_camera->init(frameSize())) m_camera.reset();
        m_logsRead = h.logs().size();  // its own line says what it opened
    }
    void readKnown() {
        std::vector<std::string> errors;
        m_known = readKnownFaults(std::string(KQ_SOURCE_ROOT) + "/tests/game/tour/known-faults.txt", errors);
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }
    void judgeFaults() {
        const Verdict v = judge(GetParam().name, m_faults, m_known);
        for (const Fault& f : v.unknown)
            ADD_FAILURE() << "at " << f.stage << ", in " << f.window << " (" << f.path << "): " << f.text;
        for (const KnownFault* k : v.gone)
            ADD_FAILURE() << "known-faults.txt:" << k->line << " is no longer met at " << GetParam().name
                          << "; delete the stage from it, or the line: " << k->source;
    }

    void tour() {
        // The sanitizer build tours two stages: the others add its time, not its checks.
        const std::string stage = GetParam().name;
        if (builtWithSanitizer() && stage != "early" && stage != "mid") GTEST_SKIP() << "toured by the normal build";
        readKnown();
        // KQ_TOUR_DEBUG logs every message whole, the requests a fault follows among them.
        if (std::getenv("KQ_TOUR_DEBUG")) engine::setLogDebug(true);
#ifdef KQ_TOUR_MISSING_MEMBERS
        // On for this stage's run only, whatever ends it.
        struct Check {
            Check() { kqMissingMembers::start(); }
            ~Check() { kqMissingMembers::stop(); }
        } check;
#endif
        if (stage == "opening") {
            ASSERT_TRUE(enter()) << lastBubble();
            openCamera();
            playOpening();
            followFirstLessons();
            writeReport();
            judgeFaults();
            return;
        }
        m_window = "city";
        m_path = "city";
        ASSERT_NO_FATAL_FAILURE(enterCityToPicturePage());
        lookAtLogs();
        openCamera();
        meetPicturePage();
        settle(60);
        lookAtLogs();
        checkWindow(city().mainWnd());
        shoot("city");
        // The entries as the city shows them; one that a tap brings out (the menu unfolded)
        // joins the queue.
        std::vector<Entry> queue = cityEntries();
        std::set<std::string> queued;
        for (const Entry& e : queue) queued.insert(e.label);
        for (size_t i = 0; i < queue.size(); ++i) {
            const bool online = isOnlineAward(queue[i]);
            visit(queue[i]);
            // The online award taken, its button counts down to the next one: tapped again, as
            // a player looks at what that one holds, it shows the next award.
            if (online)
                for (const Entry& e : cityEntries())
                    if (isOnlineAward(e)) visit(e);
            for (const Entry& e : cityEntries())
                if (queued.insert(e.label).second) queue.push_back(e);
        }
        pay();
        comeBack();
        writeReport();
        judgeFaults();
    }
    // The opening a new account plays before its first city, as its player plays it: the
    // narration and the stories tapped through, the prologue's battle by the controls its
    // pointers show (an energy ball, the treasure button, a full hero's portrait) and its talks,
    // role creation with the name it offers and yes, the god equipment's card confirmed, and
    // the world intro, which ends in the city. Each window is met as it comes: recorded, shot
    // and judged (the battle's screen and talk are the battle's, read as they come).
    void playOpening() {
        m_path = "(the opening)";
        m_window = "(the opening)";
        std::set<kqBaseWnd*> met;
        auto meetWhatShows = [&] {
            for (kqBaseWnd* w : shownWnds()) {
                if (!met.insert(w).second) continue;
                m_window = nameOf(w);
                record(m_path, m_window);
                // The world intro as the player watches it, once its picture has faded in.
                if (auto* intro = dynamic_cast<kqGuideWorldWnd*>(w))
                    pump([intro] { return intro->spriteWorld()->getOpacity() == 255; }, 5 * 30);
                shoot(m_window);
                if (!dynamic_cast<kqCombatWnd*>(w) && !dynamic_cast<kqCombatTalkWnd*>(w)) checkWindow(w);
                lookAtLogs();
            }
        };
        auto shown = [](kqBaseWnd* w) { return w && w->isShow(); };
        auto inCity = [] { return g_MainScene && g_MainScene->mainWnd() && g_MainScene->mainWnd()->isShow(); };
        pump([] { return !engine::Director::getInstance()->isInTransition(); }, 5 * 60);
        const engine::Vec2 middle{frameSize().width / 2, frameSize().height / 2};
        for (int i = 0; i < 1500 && !inCity(); ++i) {
            meetWhatShows();
            if (auto* create = held<kqRoleCreateWnd>(kqWnd::RoleCreate); shown(create) && onScreen(create->btnCreate())) {
                m_path = "(the opening) > " + labelOf(create->btnCreate());
                tapAt(h.centerOf(create->btnCreate()));
                answerQuestions();
                m_path = "(the opening)";
            } else if (auto* card = held<kqGodEquipNewWnd>(kqWnd::GodEquipNewGet); shown(card) && onScreen(card->btnConfirm())) {
                tapAt(h.centerOf(card->btnConfirm()));
            } else if (engine::Node* pointed = battlePointer()) {
                h.tap(h.centerOf(pointed));
                frame();
            } else if (!shown(held<kqBaseWnd>(kqWnd::GuideWorld))) {
                h.tap(middle);  // the next line of a story or a talk
            }
            frames(10);
        }
        meetWhatShows();
        lookAtLogs();
        m_window = "(the opening)";
        if (!inCity()) fault("the opening does not end in the city");
    }
    // The first lessons the new player meets in his city, followed as he follows them: each tap
    // at the finger's tip once the finger stands still, a page of the adviser's talk or a step of
    // a story tapped on, the lesson's battle played as any battle is, every window that shows
    // met and judged. The overlay is judged at every step its finger stands at; it has no close
    // button and keeps Escape (a lesson goes on only by its taps), so Escape is pressed once over
    // it and must leave the lesson as it stood. The story talk is judged at each of its steps;
    // the tap after its last step closes it. Goes on until the first campaign stage's lesson,
    // whose force map opens with that story, is over.
    void followFirstLessons() {
        m_window = "city";
        m_path = "city > (the first lessons)";
        const std::string start = m_path;
        auto overlay = [] { return held<kqGuideWnd>(kqWnd::Guide); };
        auto fingerDown = [&] {
            kqGuideWnd* o = overlay();
            return o && o->isShow() && onScreen(o->spriteFinger()) && o->btnTouchFunc()->isVisibleInTree() && !o->isTouchDownDrag();
        };
        auto over = [] {
            kqGuideBase* g = g_Guide ? g_Guide->getGuideStep(GUIDE_STEP_WARPATH_1) : nullptr;
            return !g || g->isOver();
        };
        auto awaiting = [] { return g_NetMsgHandler && g_NetMsgHandler->awaitsAnswers(); };
        std::set<kqBaseWnd*> met;
        std::vector<kqBaseWnd*> before = shownWnds();  // as the last tap went in
        std::string tapped;                             // what the last tap was on
        e2etest::FingerWatch finger;
        int idle = 0, plotStep = 0, plotTaps = 0;
        bool escaped = false, fingerMet = false;
        for (int i = 0; i < 12000 && !over(); ++i) {
            frame();
            lookAtLogs();
            if (awaiting()) continue;
            for (kqBaseWnd* w : shownWnds()) {
                if (dynamic_cast<kqGuideWnd*>(w) || dynamic_cast<kqGuidePlotWnd*>(w) || !met.insert(w).second) continue;
                m_window = nameOf(w);
                m_path = start + tapped;
                record(m_path, m_window);
                shoot(m_window);
                if (auto* screen = dynamic_cast<kqCombatWnd*>(w)) {
                    playBattle(screen, before);
                    met.clear();  // what the battle's end closed may show again
                    for (kqBaseWnd* o : shownWnds()) met.insert(o);
                    before = shownWnds();
                    continue;
                }
                checkWindow(w);
                lookAtLogs();
            }
            if (auto* plot = held<kqGuidePlotWnd>(kqWnd::GuidePlot); plot && plot->isShow()) {
                idle = 0;
                if (plot->curStep() != plotStep) {
                    plotStep = plot->curStep();
                    plotTaps = 0;
                    m_window = nameOf(plot);
                    m_path = start + tapped + " > (the story's step " + std::to_string(plotStep) + ")";
                    if (plotStep == 1) record(start + tapped, m_window);
                    checkWindow(plot);
                    if (plotStep == 1) shoot(m_window);
                    lookAtLogs();
                    // A story keeps Escape: it goes on only by taps.
                    if (plotStep == 1) {
                        engine::dispatchKey(engine::Key::Escape);
                        frames(20);
                        if (!plot->isShow() || plot->curStep() != 1) fault("Escape moves the story on or closes it");
                        lookAtLogs();
                        if (!plot->isShow()) continue;
                    }
                }
                if (++plotTaps > 3) {
                    fault("a tap does not move the story on past its step " + std::to_string(plotStep));
                    return;
                }
                h.tap({frameSize().width / 2, frameSize().height / 2});
                frames(10);
                if (!plot->isShow()) plotStep = 0;
                continue;
            }
            if (!fingerDown()) {
                finger.restart();
                // A page of the adviser's talk, a window sliding in: a tap where no control is
                // named moves the talk on.
                if (++idle % 90 == 0) h.tap(e2etest::pastTheTalk(overlay()));
                continue;
            }
            idle = 0;
            kqGuideWnd* o = overlay();
            const std::optional<engine::Vec2> tipAt = finger.settled(*o);
            if (!tipAt) continue;
            const engine::Vec2 tip = *tipAt;
            const engine::ControlButton* control = o->controlUnderFinger();
            const std::string on = control ? tapLabelOf(const_cast<engine::ControlButton*>(control)) : "(the finger's tip)";
            m_window = nameOf(o);
            m_path = start + tapped + " > (the finger on " + on + ")";
            if (!fingerMet) {
                fingerMet = true;
                record(m_path, m_window);
                shoot(m_window);
            }
            checkOverlay(o, tip);
            lookAtLogs();
            if (!escaped) {
                escaped = true;
                const std::vector<kqBaseWnd*> shownBefore = shownWnds();
                engine::dispatchKey(engine::Key::Escape);
                frames(20);
                if (!o->isShow() || !fingerDown()) fault("Escape takes the lesson's finger away");
                else if (shownWnds() != shownBefore) fault("Escape reaches the window under the lesson's finger");
                lookAtLogs();
                finger.restart();
                continue;
            }
            before = shownWnds();
            tapped += " > " + on;
            h.tap(tip);
            finger.restart();
            frames(20);
        }
        m_window = "city";
        m_path = start + tapped;
        if (!over()) fault("the first campaign stage's lesson does not reach its end under taps at the finger's tip");
        if (!fingerMet) fault("no lesson's finger showed in the first city");
        if (kqGuideWnd* o = overlay(); o && o->isShow() && fingerDown() && g_Guide && !g_Guide->isGuiding())
            fault("the lesson's finger stays up after its lesson is over");
    }
    // What the path calls a control a finger stands on: a building as the city's entries name it.
    std::string tapLabelOf(engine::ControlButton* b) const {
        kqMainWnd* main = city().mainWnd();
        if (main && main->mainScene())
            for (const auto& building : main->mainScene()->buildingHandler()->buildings())
                if (building->btnTouch() == b) return "building " + std::to_string(building->buildingType());
        return labelOf(b);
    }
    // The lesson's overlay as the player sees it at a step: its texts (the adviser's bubble) as any
    // window's, and its fingertip on the screen. Its tap target draws nothing and may reach past
    // the screen's edge with the control it lies on: what the player must find is the finger.
    void checkOverlay(kqGuideWnd* o, engine::Vec2 tip) {
        pump([o] { return !e2etest::settling(o); }, kRestFrames);
        const std::vector<engine::DrawCommand> drawn = h.draw();
        std::vector<std::string> faults = e2etest::layoutFaults(drawn, o, frameSize());
        engine::ControlButton* target = o->btnTouchFunc();
        const bool targetShown = target->isVisible();
        target->setVisible(false);
        e2etest::buttonFaults(o, frameSize(), faults);
        target->setVisible(targetShown);
        if (tip.x < 0 || tip.y < 0 || tip.x > frameSize().width || tip.y > frameSize().height)
            faults.push_back("the finger's tip lies off the screen");
        // A lesson's finger names the control its tap presses, the one its words name: one standing
        // beside every control points at nothing the player can press.
        for (const std::string& f : lessonStepFaults(lessonStepAt(o))) fault(f);
        for (const std::string& f : faults) fault("layout: " + f);
        for (const std::string& f : figureFaults(drawn, o)) fault(f);
        for (const std::string& f : drawnTextFaults(drawn, o)) fault(f);
        checkNumbers(o);
    }
    // A lesson's step as the player meets it: the adviser's words, and the controls under the
    // fingertip and under the tap ring, as the path names them.
    LessonStep lessonStepAt(const kqGuideWnd* o) const {
        LessonStep step;
        for (bool left : {true, false})
            if (o->layerDlg(left)->isVisible() && !o->lbDlgContent(left)->getString().empty()) step.words = o->lbDlgContent(left)->getString();
        if (const engine::ControlButton* control = o->controlUnderFinger()) {
            step.underTip = tapLabelOf(const_cast<engine::ControlButton*>(control));
            if (control->isTouchInside(o->ringCentre())) step.underRing = step.underTip;
        }
        return step;
    }
    // A lesson's finger over a battle (the battle paused under it, as the automatic and speed
    // lessons pause it): once it stands still, judged as the overlay is, then tapped at its tip as
    // the player taps it, and what the tap did held to what the words promised.
    void followBattleLesson(kqBaseWnd* screen) {
        kqGuideWnd* o = held<kqGuideWnd>(kqWnd::Guide);
        if (!o || !o->isShow() || !onScreen(o->spriteFinger()) || !o->btnTouchFunc()->isVisibleInTree()) {
            m_battleFinger.restart();
            return;
        }
        const std::optional<engine::Vec2> tip = m_battleFinger.settled(*o);
        if (!tip) return;
        const std::string window = m_window;
        m_window = nameOf(o);
        LessonStep step = lessonStepAt(o);
        record(m_path + " > (the battle's lesson on " + (step.underTip.empty() ? "(the finger's tip)" : step.underTip) + ")", m_window);
        shoot(m_window);
        checkOverlay(o, *tip);
        const bool wasAuto = kqCombatCalls::isAutoCombat();
        auto* combat = dynamic_cast<kqCombatWnd*>(screen);
        const double wasSpeed = combat ? combat->speed() : 1;
        h.tap(*tip);
        m_battleFinger.restart();
        frames(20);
        step.tapDid = !wasAuto && kqCombatCalls::isAutoCombat() ? "the battle plays itself"
                      : combat && combat->speed() > wasSpeed   ? "the battle runs faster"
                                                               : "";
        // The tap alone is judged here: the finger and its ring were, with the overlay above.
        for (const std::string& f : lessonStepFaults(step))
            if (f.find("the tap at the finger") != std::string::npos) fault(f);
        lookAtLogs();
        m_window = window;
    }
    // The control a paused battle of the opening points at: an energy ball come to rest, the
    // treasure button, a hero's portrait its finger shows; nullptr for none.
    static engine::Node* battlePointer() {
        auto* talk = held<kqBaseWnd>(kqWnd::CombatTalk);
        auto* screen = held<kqCombatWnd>(kqWnd::Combat);
        if (!screen || !screen->isShow() || !g_CombatSystem || !g_CombatSystem->isPaused() || (talk && talk->isShow())) return nullptr;
        for (const auto& ball : screen->energyBalls())
            if (!ball->state().isGathering()) return ball->btnBall();
        if (screen->legendIsCanTouch()) return screen->btnLegend();
        for (kqCombatHeroUI* portrait : screen->heroUIs())
            if (portrait && portrait->fingerShown()) return portrait->btnHead();
        return nullptr;
    }
    // The picture page the city opens with: judged over the city, then its button, which turns
    // its one page and so closes it.
    void meetPicturePage() {
        kqSpecialSubjectWnd* page = picturePage();
        // As the player sees it, once the city has faded in: a fade takes no touch.
        pump([] { return !engine::Director::getInstance()->isInTransition(); }, 5 * 60);
        meet(page, "city > (entered)");
        settle(0);  // the spinner of a request of the way in takes every touch
        m_path = "city > (entered) > " + labelOf(page->btnKnow());
        tapAt(h.centerOf(page->btnKnow()));
        lookAtLogs();
        if (page->isShow()) fault("its button does not close it");
        m_window = "city";
        m_path = "city";
    }
    // The player pays, last of all: the money bar's diamond "+" opens the recharge side, whose
    // first goods is bought, and what the payment brings (the diamonds received, a VIP level
    // reached) is met, looked into and closed. Last, so that every entry before met the game of
    // a player who had paid nothing.
    void pay() {
        m_window = "city";
        kqMoneyItem* diamonds = nullptr;
        std::function<void(engine::Node*)> find = [&](engine::Node* n) {
            if (!n || !n->isVisible() || diamonds) return;
            if (kqMoneyPanel* bar = kqMoneyPanel::ofNode(n)) {
                for (const auto& item : bar->moneyItemList())
                    if (item && item->moneyType() == EAwardType_Diamond && item->moneyAddBtn()) diamonds = item.get();
                return;
            }
            for (const auto& c : n->getChildren()) find(c.get());
        };
        find(city().mainWnd());
        std::string plus;
        if (kqMainWnd* main = city().mainWnd(); main && diamonds)
            for (auto& [label, b] : buttonsUnder(main, nullptr))
                if (b == diamonds->moneyAddBtn()) plus = label;
        if (plus.empty()) {
            note("no diamond \"+\" to pay by");
            return;
        }
        const Path path{Entry{plus, 0}, {}};
        m_path = path.text();
        tapAndLook(h.centerOf(diamonds->moneyAddBtn()));
        auto* vip = held<kqVipRechargeWnd>(kqWnd::VipRecharge);
        engine::ControlButton* goods =
            vip && vip->isShow() && !vip->nodeVipShop().goodsButtons().empty() ? vip->nodeVipShop().goodsButtons().front().second : nullptr;
        if (!goods || !onScreen(goods)) {
            note("the recharge side shows no goods");
            backToCity();
            return;
        }
        const std::string label = labelOf(goods);
        m_path = path.then(label).text();
        m_window = nameOf(vip);
        const std::vector<kqBaseWnd*> before = shownWnds();
        tapAndLook(h.centerOf(goods));
        // A level reached: its gift bought first, the level-up's main action, before its view
        // leads away from it.
        if (auto* up = held<kqVipLevelUpWnd>(kqWnd::VipLevelUp); up && up->isShow() && onScreen(up->btnBuy())) {
            m_path = path.then(label).then(labelOf(up->btnBuy())).text();
            m_window = nameOf(up);
            tapAndLook(h.centerOf(up->btnBuy()));
        }
        for (kqBaseWnd* w : openedSince(before))
            if (w->isShow() && !m_toured.count(nameOf(w))) {
                tourWindow(w, path.then(label), 2);
                break;
            }
        closeAll(shownWnds());
        lookAtLogs();
        backToCity();
    }
    // The player leaves the game for another application and comes back to the city: what that
    // shows is toured as an entry's window is.
    void comeBack() {
        m_window = "city";
        m_path = "city > (left and come back)";
        // A greeting stands on its own layer, over the city, and goes by itself.
        auto shown = [] {
            std::vector<kqBaseWnd*> out;
            for (kqBaseWnd* w : city().watchWndList())
                if (w->isShow() && w != city().mainWnd()) out.push_back(w);
            return out;
        };
        const std::vector<kqBaseWnd*> before = shown();
        kqHost::enterBackground();
        frames(10);
        kqHost::enterForeground();
        frames(10);
        bool any = false;
        for (kqBaseWnd* w : shown())
            if (std::find(before.begin(), before.end(), w) == before.end()) {
                any = true;
                m_window = nameOf(w);
                record(m_path, m_window);
                shoot(m_window);
                checkWindow(w);
            }
        if (!any) record(m_path, "(nothing)");
        settle();
        lookAtLogs();
        closeAll(openedSince(before));
        backToCity();
    }

    std::vector<Fault> m_faults;
    std::vector<std::string> m_notes;
    std::vector<KnownFault> m_known;
    size_t m_battles = 0;
    bool m_pausedOnce = false;  // a battle of this stage was paused
    e2etest::FingerWatch m_battleFinger;  // a lesson's finger over the battle, as it settles
    std::vector<std::string> m_reached;
    std::set<std::string> m_reachedNames;
    std::string m_window, m_path;
    size_t m_logsRead = 0;
    std::string m_lastSent;
    size_t m_membersRead = 0;
    bool m_slowSeen = false;
    double m_gameSecondsOwed = 0;  // the game's time stepped that the stand-in's clock has not yet gone
    bool m_escapeTried = false;
    std::vector<kqBaseWnd*> m_beforeBattle;  // the windows shown before the battle's tap
    std::set<std::string> m_toured;  // the windows toured at this stage, by class
    std::map<std::string, std::set<std::string>> m_offered;  // and the buttons each offered the tour
    std::set<int> m_forcesToured;  // the forces whose map was toured with its stages' dialogs, by id
    bool m_unwonStageToured = false;  // a dialog of a stage not won yet was toured
    std::set<std::string> m_farSide;  // the landscapes dragged to their other end, by class
    std::set<std::string> m_pressed;  // the kinds of cell held in each window at this stage
    std::unique_ptr<engine::Backend> m_camera;
    size_t m_questionsAsked = 0;  // the yes-or-no boxes met, each a tap's doing
    bool m_gateEntered = false;  // an expedition gate's fight entered at this stage
    std::map<int, std::vector<int>> m_lineups;  // each battle mode's lineup its last fight went out with
    StagePromise m_stageShown;  // what the last stage dialog judged promised its win
    bool m_won = false;         // the last battle played was won
    std::map<int, double> m_wealthAtTap;  // the currencies held as the last tap went in
    std::map<int, double> m_wealthBeforeFrame;  // and as the frame now stepped began
    unsigned m_awardListsBegun = 0, m_awardListsShown = 0;
    bool m_toastSeen = false;
    std::optional<HeldBeforeDraw> m_draw;  // the limited hero's draw whose result is still to judge
    PassingLook m_passing[std::size(kPassing)];  // each passing popup, as the last frame showed it
    std::set<std::string> m_shot;  // the windows shot at this stage
};

TEST_P(TourTest, Walks) { tour(); }

INSTANTIATE_TEST_SUITE_P(Stages, TourTest, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

}  // namespace tour
