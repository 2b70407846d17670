/*
 * Decides which tutorial lesson runs in the city, runs it, and draws the tutorial overlay over a
 * battle. init stores a creator for each lesson and fills two queues from the player's name and
 * level; after that each tick updates the running lesson, ends it, queues its successor and looks
 * for the next one to start. Lessons are made on first request and owned by one map, while the
 * running lesson is only a borrowed pointer into that map. The battle helpers reopen one shared
 * overlay each time and hang their callbacks on its taps. Model code reaches the overlay through
 * handlers registered once, which look up the manager at each request.
 */
#include "game/gamelogic/guide/kqGuide.hpp"

#include <iterator>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/combatguide/kqCombatGuideScreens.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/social/kqSocialScreens.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/guide/kqGuideArena.hpp"
#include "game/gamelogic/guide/kqGuideBase.hpp"
#include "game/gamelogic/guide/kqGuideBuilding.hpp"
#include "game/gamelogic/guide/kqGuideBuildingBar.hpp"
#include "game/gamelogic/guide/kqGuideBuildingMainCity1.hpp"
#include "game/gamelogic/guide/kqGuideDecompose.hpp"
#include "game/gamelogic/guide/kqGuideEquip.hpp"
#include "game/gamelogic/guide/kqGuideFriend.hpp"
#include "game/gamelogic/guide/kqGuideFightSpeed.hpp"
#include "game/gamelogic/guide/kqGuideHero.hpp"
#include "game/gamelogic/guide/kqGuideHeroTrain.hpp"
#include "game/gamelogic/guide/kqGuideTask.hpp"
#include "game/gamelogic/guide/kqGuideFirstCombat.hpp"
#include "game/gamelogic/guide/kqGuideFormationTec.hpp"
#include "game/gamelogic/guide/kqGuideOpening.hpp"
#include "game/gamelogic/guide/kqGuidePassLevelAward.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_1.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_2.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_3.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_4.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_6.hpp"
#include "game/gamelogic/guide/kqGuideWarPathModes.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/wnd/kqTutorial.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/guide/kqGuideWorld.hpp"
#include "game/gamelogic/guide/kqGuideYuanZheng.hpp"
#include "game/gamelogic/guide/kqGuideWarPath_5.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"

bool kqTutorial::isGuiding() { return g_Guide && g_Guide->isGuiding(); }
// Without a manager this answers false, while the kqIsGuidePowerOn handler at the end answers true
// in the same state, so the two are not interchangeable.
bool kqTutorial::isPowerOn() { return g_Guide && g_Guide->isPowerOn(); }
// With no manager nothing can be pending, so it counts as settled. With one, no guide may be
// running and a tick must already have looked for starts; otherwise a guide due on the next tick
// would be missed.
bool kqTutorial::isSettled() { return !g_Guide || (!g_Guide->isGuiding() && g_Guide->hasLookedForStarts()); }
void kqTutorial::setPowerOn() {
    if (g_Guide) g_Guide->setPowerOn();
}

namespace {

// The time of the last tick: one for the whole program, so a new manager (the next entry into
// the city) keeps the pace of the one before.
double& lastTick() {
    // Set on the first call only, and returned by reference so that tick can write the new time
    // through it.
    static double last = os_timenow();
    return last;
}
constexpr double kTickSeconds = 0.2;

// The start guide by the player's level, in order; the first row whose level is reached decides.
// Flag 0 rows queue a guide early that then waits for its function to open (its flag 1 row is
// the function's opening level).
struct StartRow {
    int level;   // exactly this level, or below it for a "below" row
    bool below;
    int guideId;
    int flag;
};
// Row order matters, because a "below" row also matches every lower level that no earlier row
// caught. Level 7 misses the exact rows 1 to 6 and takes {8, true}, the daily task guide with flag
// 0; level 8 fails 8 < 8 and takes the next row with flag 1; level 14 falls through to {15, true}.
// Above 40 no row matches and nothing is queued.
constexpr StartRow kStartRows[] = {
    {1, false, GUIDE_STEP_MAINCITY1, 1},
    {2, false, GUIDE_STEP_WARPATH_2, 1},
    {3, false, GUIDE_STEP_EQUIP, 1},
    {4, false, GUIDE_STEP_WARPATH_5, 1},
    {5, false, GUIDE_STEP_TASKOPEN, 1},
    {6, false, GUIDE_STEP_BUILDING_SCHOOL, 1},
    {8, true, GUIDE_STEP_TASKOPEN_DAY, 0},
    {8, false, GUIDE_STEP_TASKOPEN_DAY, 1},
    {13, true, GUIDE_STEP_018_ARENA, 0},
    {13, false, GUIDE_STEP_018_ARENA, 1},
    {15, true, GUIDE_STEP_WORLDRESNODE, 0},
    {15, false, GUIDE_STEP_WORLDRESNODE, 1},
    {16, false, GUIDE_STEP_OPEN_HEROTRAIN, 1},
    {18, true, GUIDE_STEP_015_BUILDING_BATTLEDRILL, 0},
    {18, false, GUIDE_STEP_015_BUILDING_BATTLEDRILL, 1},
    {21, true, GUIDE_STEP_EQUIP_DECOMPOSE, 0},
    {21, false, GUIDE_STEP_EQUIP_DECOMPOSE, 1},
    {22, false, GUIDE_STEP_BAOSHI_DECOMPOSE, 1},
    {23, false, GUIDE_STEP_SOAL_DECOMPOSE, 1},
    {26, true, GUIDE_STEP_OPEN_HERORESET, 0},
    {26, false, GUIDE_STEP_OPEN_HERORESET, 1},
    {27, false, GUIDE_STEP_HEROTRIAL, 1},
    {28, false, GUIDE_STEP_025_YUANZHENG, 1},
    {40, true, GUIDE_STEP_HEROBACK, 0},
    {40, false, GUIDE_STEP_HEROBACK, 1},
};

// The out-of-sequence guides. They are copied into a set, so they are tried in increasing id order
// and not in the order written here.
constexpr int kNoSeqIds[] = {
    GUIDE_STEP_WARPATH_LEVELAWARD_5, GUIDE_STEP_WARPATH_LEVELAWARD_10, GUIDE_STEP_WARPATH_LEVELAWARD_15,
    GUIDE_STEP_FORMATIONTEC,         GUIDE_STEP_WARPATH_SAODANG,        GUIDE_STEP_WARPATH_JINGYING,
    GUIDE_STEP_BUILDING_MainCityUp,  GUIDE_STEP_BUILDING_FARM,          GUIDE_STEP_FRIEND,
    GUIDE_STEP_HERO_SKILLUP,         GUIDE_STEP_WORLDPLAYERNODE,        GUIDE_STEP_WORLDTASKNODE,
    GUIDE_STEP_CHANGE_GOD,           GUIDE_STEP_FIGHT_SPEED,
};

// The guides that hear game events (server answers, windows opening) while they run.
constexpr int kEventNotifyIds[] = {
    GUIDE_STEP_BUILDING_BAR,       GUIDE_STEP_WARPATH_1,        GUIDE_STEP_018_ARENA,
    GUIDE_STEP_HERO_COMPOSE,       GUIDE_STEP_STOVE_GODEQUIP,   GUIDE_STEP_030_CAMPAIGN,
    GUIDE_STEP_001_1_ROLECREATE,   GUIDE_STEP_WARPATH_2,        GUIDE_STEP_WARPATH_3,
    GUIDE_STEP_WARPATH_4,          GUIDE_STEP_WARPATH_5,        GUIDE_STEP_WARPATH_6,
    GUIDE_STEP_WARPATH_7,          GUIDE_STEP_FIGHT_GODEQUIP,   GUIDE_STEP_WARPATH_9,
    GUIDE_STEP_BUILDING_SCHOOL,    GUIDE_STEP_WARPATH_10,       GUIDE_STEP_HERO_NEWAWARD,
    GUIDE_STEP_TASKOPEN_DAY,       GUIDE_STEP_HERO_SKILLUP,     GUIDE_STEP_OPEN_HEROTRAIN,
    GUIDE_STEP_TASKOPEN,           GUIDE_STEP_WORLDRESNODE,     GUIDE_STEP_WORLDPLAYERNODE,
    GUIDE_STEP_WORLDTASKNODE,      GUIDE_STEP_015_BUILDING_BATTLEDRILL, GUIDE_STEP_FORMATIONTEC,
    GUIDE_STEP_FORMATIONTECLEVEL,  GUIDE_STEP_NEWHERO_YISHI,    GUIDE_STEP_EQUIP,
};

}  // namespace

kqGuide::kqGuide() = default;
kqGuide::~kqGuide() = default;

// Can be called again on a used manager: everything made or queued before is dropped first.
// Creators are only stored here; a guide object comes into being when getGuideStep first asks for
// it.
void kqGuide::init() {
    m_stepsCreator.clear();
    // Cleared before m_steps, which owns the guides, so that the borrowed pointer never outlives
    // its guide.
    m_curGuideStep = nullptr;
    m_curGuideId = 0;
    m_steps.clear();
    m_stepsPerform.clear();
    m_stepsNoSeq.clear();
    m_powerOn = true;
    m_forcePowerOff = false;
    // An id without a creator behaves as an unregistered one: the manager works the same with
    // any subset of the guides registered.
    registerGuide(GUIDE_STEP_001_1_INITCARTOON, &kqGuideBase::create<kqGuideInitCartoon>);
    registerGuide(GUIDE_STEP_001_1_FIRSTCOMBAT, &kqGuideBase::create<kqGuideFirstCombat>);
    registerGuide(GUIDE_STEP_001_1_ROLECREATE, &kqGuideBase::create<kqGuideRoleCreate>);
    registerGuide(GUIDE_STEP_MAINCITY1, &kqGuideBase::create<kqGuideBuildingMainCity1>);
    registerGuide(GUIDE_STEP_BUILDING_BAR, &kqGuideBase::create<kqGuideBuildingBar>);
    registerGuide(GUIDE_STEP_WARPATH_1, &kqGuideBase::create<kqGuideWarPath_1>);
    registerGuide(GUIDE_STEP_WARPATH_2, &kqGuideBase::create<kqGuideWarPath_2>);
    registerGuide(GUIDE_STEP_WARPATH_3, &kqGuideBase::create<kqGuideWarPath_3>);
    registerGuide(GUIDE_STEP_WARPATH_4, &kqGuideBase::create<kqGuideWarPath_4>);
    registerGuide(GUIDE_STEP_WARPATH_5, &kqGuideBase::create<kqGuideWarPath_5>);
    registerGuide(GUIDE_STEP_WARPATH_6, &kqGuideBase::create<kqGuideWarPath_6>);
    registerGuide(GUIDE_STEP_BUILDING_SCHOOL, &kqGuideBase::create<kqGuideBuildingSchool>);
    registerGuide(GUIDE_STEP_015_BUILDING_BATTLEDRILL, &kqGuideBase::create<kqGuideBuildingBattleDrill>);
    registerGuide(GUIDE_STEP_BUILDING_MainCityUp, &kqGuideBase::create<kqGuideBuildingMainCityUp>);
    registerGuide(GUIDE_STEP_BUILDING_FARM, &kqGuideBase::create<kqGuideBuildingFarm>);
    registerGuide(GUIDE_STEP_018_ARENA, &kqGuideBase::create<kqGuideBuildingArena>);
    registerGuide(GUIDE_STEP_WORLDRESNODE, &kqGuideBase::create<kqGuideWorldResNode>);
    registerGuide(GUIDE_STEP_WORLDPLAYERNODE, &kqGuideBase::create<kqGuideWorldPlayerNode>);
    registerGuide(GUIDE_STEP_WORLDTASKNODE, &kqGuideBase::create<kqGuideWorldTaskNode>);
    registerGuide(GUIDE_STEP_EQUIP, &kqGuideBase::create<kqGuideEquipHero>);
    registerGuide(GUIDE_STEP_NEWHERO_YISHI, &kqGuideBase::create<kqGuideHeroYiShi>);
    registerGuide(GUIDE_STEP_TASKOPEN, &kqGuideBase::create<kqGuideTaskOpen>);
    registerGuide(GUIDE_STEP_TASKOPEN_DAY, &kqGuideBase::create<kqGuideTaskDay>);
    registerGuide(GUIDE_STEP_OPEN_HERORESET, &kqGuideBase::create<kqGuideHeroReset>);
    registerGuide(GUIDE_STEP_HERO_SKILLUP, &kqGuideBase::create<kqGuideHeroSkillUp>);
    registerGuide(GUIDE_STEP_FIGHT_SPEED, &kqGuideBase::create<kqGuideFightSpeed>);
    registerGuide(GUIDE_STEP_FORMATIONTEC, &kqGuideBase::create<kqGuideFormationTec>);
    registerGuide(GUIDE_STEP_OPEN_HEROTRAIN, &kqGuideBase::create<kqGuideHeroTrain>);
    registerGuide(GUIDE_STEP_HEROTRIAL, &kqGuideBase::create<kqGuideHeroTrial>);
    registerGuide(GUIDE_STEP_025_YUANZHENG, &kqGuideBase::create<kqGuideYuanZheng>);
    registerGuide(GUIDE_STEP_EQUIP_DECOMPOSE, &kqGuideBase::create<kqGuideDecomposeEquip>);
    registerGuide(GUIDE_STEP_BAOSHI_DECOMPOSE, &kqGuideBase::create<kqGuideDecomposeBaoshi>);
    registerGuide(GUIDE_STEP_SOAL_DECOMPOSE, &kqGuideBase::create<kqGuideDecomposeSoal>);
    registerGuide(GUIDE_STEP_FRIEND, &kqGuideBase::create<kqGuideFriend>);
    registerGuide(GUIDE_STEP_WARPATH_LEVELAWARD_5, &kqGuideBase::create<kqGuidePassLevelAward>);
    registerGuide(GUIDE_STEP_WARPATH_LEVELAWARD_10, &kqGuideBase::create<kqGuidePassLevelAward10>);
    registerGuide(GUIDE_STEP_WARPATH_LEVELAWARD_15, &kqGuideBase::create<kqGuidePassLevelAward15>);
    registerGuide(GUIDE_STEP_WARPATH_SAODANG, &kqGuideBase::create<kqGuideWarPath_Saodang>);
    registerGuide(GUIDE_STEP_WARPATH_JINGYING, &kqGuideBase::create<kqGuideWarPath_Jingying>);
    registerGuide(GUIDE_STEP_CHANGE_GOD, &kqGuideBase::create<kqGuideWarPath_ChangeGod>);
    // Ids without a creator may stand in this list: it is only compared with the id of the running
    // guide.
    m_eventNotify = std::set<int>(std::begin(kEventNotifyIds), std::end(kEventNotifyIds));
    checkGuideCondition();
}

// Registering an id again replaces its creator, but a guide already made from the old one stays in
// m_steps and goes on being used.
void kqGuide::registerGuide(int guideId, Creator creator) { m_stepsCreator[guideId] = std::move(creator); }

// The map's key order gives the increasing order, and an id stored with an empty function is left
// out.
std::vector<int> kqGuide::registeredIds() const {
    std::vector<int> ids;
    for (const auto& [id, creator] : m_stepsCreator)
        if (creator) ids.push_back(id);
    return ids;
}

// Rebuilds both queues but leaves the running guide alone. Without a player the sequential queue
// stays empty, while the out-of-sequence guides are still offered.
void kqGuide::checkGuideCondition() {
    m_stepsPerform.clear();
    if (g_Self) {
        // An empty name means the role is not created yet, so the level is not looked at and the
        // run starts at the opening.
        if (g_Self->name().empty()) {
            m_stepsPerform[GUIDE_STEP_001_1_INITCARTOON] = 1;
        } else {
            const int level = g_Self->getLevel();
            // At most one row is queued. It is written straight into the map, not through
            // performGuideById, so its id may lack a creator; mayStart then turns it down.
            for (const StartRow& row : kStartRows)
                if (row.below ? level < row.level : level == row.level) {
                    m_stepsPerform[row.guideId] = row.flag;
                    break;
                }
        }
    }
    // This puts back ids that tick had erased as finished. They do not run twice, because mayStart
    // refuses a guide that is over.
    m_stepsNoSeq = std::set<int>(std::begin(kNoSeqIds), std::end(kNoSeqIds));
}

// The test makes the guide if it was not made yet. The flag is overwritten even from 1 to 0, so a
// caller that must not take back an opened function has to look at the queue first, as tick does.
void kqGuide::performGuideById(int guideId, int flag) {
    if (guideId == 0 || !getGuideStep(guideId)) return;
    m_stepsPerform[guideId] = flag;
}

// The guide becomes the current one before start, so events sent during start can already reach
// it. As it is not queued here, its end leads to a next lesson only if its id was in the
// sequential queue anyway.
void kqGuide::doGuideTest(int guideId) {
    kqGuideBase* guide = getGuideStep(guideId);
    if (!guide) return;
    m_curGuideStep = guide;
    m_curGuideId = guideId;
    guide->start();
}

// The pointer is borrowed: it stays valid until init clears m_steps or the manager is destroyed,
// and adding other guides does not move it. When a creator returns null nothing is stored, so the
// next request tries again.
kqGuideBase* kqGuide::getGuideStep(int guideId) {
    if (auto made = m_steps.find(guideId); made != m_steps.end()) return made->second.get();
    auto creator = m_stepsCreator.find(guideId);
    if (creator == m_stepsCreator.end() || !creator->second) return nullptr;
    std::unique_ptr<kqGuideBase> guide = creator->second();
    if (!guide) return nullptr;
    return m_steps.emplace(guideId, std::move(guide)).first->second.get();
}

// Makes the guide if needed, just to stop it. The current guide pointer is not touched; if this
// guide is the running one, tick lets it go once isOver is true.
void kqGuide::setGuideStepPassed(int guideId) {
    if (kqGuideBase* guide = getGuideStep(guideId)) guide->stop();
}

// An id without a guide counts as passed so that a prerequisite nobody registered cannot block the
// guides that name it.
bool kqGuide::getGuideStepPassed(int guideId) {
    const kqGuideBase* guide = getGuideStep(guideId);
    return !guide || guide->isOver();
}

void kqGuide::guideEventNotify(const std::string& name) {
    if (!isPowerOn()) return;
    if (!m_curGuideStep || !m_eventNotify.contains(m_curGuideId)) return;
    m_curGuideStep->performEventNotify(name);
}

void kqGuide::update(double dt) { tick(dt); }

// The order is fixed: update the running guide, end it and queue its successor, then look for a
// start. A guide that ends can therefore be followed by the next one in the same tick.
void kqGuide::tick(double dt) {
    // With the last tick at 100.0, a call at 100.1 returns at once, one at 100.3 ticks, and one at
    // 99.0 ticks too because the clock went back.
    const double now = os_timenow();
    // A clock that went back (a new director) ticks at once rather than wait for the old time.
    if (now >= lastTick() && now - lastTick() < kTickSeconds) return;
    lastTick() = now;
    if (m_curGuideStep) {
        // The frame's time, not the time since the last tick: guides count frames' time.
        m_curGuideStep->update(dt);
        // The pointer is tested again because the update may have reached the manager through an
        // event and changed what is running.
        if (m_curGuideStep && m_curGuideStep->isOver()) {
            const int id = m_curGuideId;
            kqGuideBase* ended = m_curGuideStep;
            // Both fields are cleared before stop, so whatever stop sets off sees no running guide
            // and its events are not forwarded to the one that is ending.
            m_curGuideStep = nullptr;
            m_curGuideId = 0;
            ended->stop();
            // The next lesson waits for its function to open, unless it opened already: a level
            // reached while this lesson ran queued it with flag 1, and taking that back would keep
            // it from ever starting in this stay (its trigger does not fire twice).
            if (m_stepsPerform.erase(id) > 0) {
                // If guide 5 ends while 6 is queued with flag 1, 6 keeps its 1; if 6 is absent or
                // has 0, it is queued with 0. The chain ends where id + 1 has no creator, since
                // performGuideById ignores such an id.
                const auto next = m_stepsPerform.find(id + 1);
                performGuideById(id + 1, next != m_stepsPerform.end() && next->second == 1 ? 1 : 0);
            }
            // Has an effect only for an out-of-sequence guide; it stops later ticks from testing a
            // finished one.
            m_stepsNoSeq.erase(id);
        }
    }
    // Off: the running guide still runs to its end above; only starts wait.
    if (!isPowerOn()) return;
    // Set even when a guide is still running or none may start. isSettled depends on it: after
    // holdPower it stays false until a tick with the power on gets here.
    m_lookedForStarts = true;
    if (m_curGuideStep) return;
    // The sequential queue goes first; the out-of-sequence guides get a turn only when none of its
    // entries may start.
    if (startFrom(m_stepsPerform, true)) return;
    // Gives the set the id and flag shape startFrom takes. The flag 0 has no effect, as these
    // guides are started without the flag test.
    std::map<int, int> noSeq;
    for (int id : m_stepsNoSeq) noSeq.emplace(id, 0);
    startFrom(noSeq, false);
}

// A test without a start, though it may make the guide and its prerequisite. An entry whose
// function has not opened is turned down before the guide's own conditions are asked: the daily
// task guide queued at level 7 has flag 0 and, if the helper lists it as a new function, waits
// until the flag becomes 1.
bool kqGuide::mayStart(int guideId, int flag, bool testFlag) {
    kqGuideBase* guide = getGuideStep(guideId);
    if (testFlag && kqGuideHelper::getNewFuncGuideId(guideId) && flag != 1) return false;
    if (!guide || guide->isOver() || guide->isGuiding()) return false;
    if (!guide->isCanExec()) return false;
    // The prerequisite must be over. An id of 0 has no guide and so counts as passed.
    return getGuideStepPassed(guide->preStepId());
}

bool kqGuide::startFrom(const std::map<int, int>& queue, bool testFlag) {
    // A copy: a start test may not touch the queues, but a guide's start may reach the manager
    // through an event it sends.
    const std::map<int, int> entries = queue;
    // Map order makes the lowest id that may start win. The entry stays in the queue while its
    // guide runs, because tick needs to find it there at the end to queue the next lesson.
    for (const auto& [id, flag] : entries) {
        if (!mayStart(id, flag, testFlag)) continue;
        kqGuideBase* guide = getGuideStep(id);
        guide->start();
        // Recorded only after start returns, so an event sent from inside start is not forwarded
        // to this guide, unlike in doGuideTest.
        m_curGuideId = id;
        m_curGuideStep = guide;
        return true;
    }
    return false;
}

namespace {

// The overlay opened afresh over the scene (the main scene's showGuide), so that its reset runs.
kqGuideWnd* reopenGuide(kqWndStack& stack) {
    if (kqBaseWnd* shown = stack.getWnd(kqWnd::Guide)) shown->hide();
    return kqWnd::showGuide(stack);
}

// A node's point for the finger: its place in its parent, to its middle and near its top.
engine::Vec2 fingerPointOf(const engine::Node& node) {
    // A node at (100, 200) of size 80 by 100 gives (140, 285). The parent's own offset is not
    // added.
    const engine::Size size = node.getContentSize();
    const engine::Vec2 at = node.getPosition();
    return {at.x + 0.5f * size.width, at.y + 0.85f * size.height};
}

constexpr float kCombatTapWidth = 135, kCombatTapHeight = 100;

// Runs then, when given, and hides the overlay. The overlay holds this function, so it holds no
// reference to the overlay (which would never be freed); the overlay holds itself while it runs.
std::function<void()> thenHide(kqGuideWnd* overlay, std::function<void()> then) {
    return [overlay, then = std::move(then)] {
        if (then) then();
        overlay->hide();
    };
}

}  // namespace

void kqGuide::showCombatTalk(const std::vector<std::string>& texts, std::function<void()> onClose, engine::Node* node,
                             bool fingerFlag) {
    kqWndStack* stack = kqWndStack::running();
    engine::RefPtr<kqGuideWnd> overlay(stack ? reopenGuide(*stack) : nullptr);
    // With no overlay there will be no tap, so onClose runs at once and a caller that waits for it
    // can go on.
    if (!overlay) {
        if (onClose) onClose();
        return;
    }
    // Keeps the stack's holder referenced until this call returns, while the overlay is being
    // filled.
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    // Only a list of exactly one text takes the single form; an empty list goes to the paged one.
    if (texts.size() == 1) {
        overlay->setDialogContent(texts.front());
    } else {
        overlay->setDialogContentList(texts, fingerFlag);
    }
    // Without a node there is nothing to point at, so the finger is hidden and the background
    // takes the tap.
    if (!node) {
        overlay->setFingerVisible(false);
        overlay->setTouchBgFunction(thenHide(overlay.get(), std::move(onClose)));
        return;
    }
    overlay->setFingerPosition(fingerPointOf(*node), kCombatTapWidth, kCombatTapHeight, false);
    overlay->setFingerSpriteVisible(fingerFlag, fingerFlag);
    // With onClose the tap has to hit the area on the node; without it a tap on the background is
    // enough to hide the overlay.
    if (onClose) {
        overlay->setTouchFunction(thenHide(overlay.get(), std::move(onClose)));
    } else {
        overlay->setTouchBgFunction(thenHide(overlay.get(), nullptr));
    }
}

// onTap runs only from a tap: unlike the talk and the pointer, this does not call it when the
// overlay cannot be opened.
void kqGuide::showCombatFinger(engine::Node* node, std::function<void()> onTap) {
    kqWndStack* stack = kqWndStack::running();
    engine::RefPtr<kqGuideWnd> overlay(stack ? reopenGuide(*stack) : nullptr);
    if (!overlay || !node) return;
    overlay->setFingerPosition(fingerPointOf(*node), kCombatTapWidth, kCombatTapHeight, false);
    overlay->setFingerSpriteVisible(false, false);
    overlay->setTouchFunction(thenHide(overlay.get(), std::move(onTap)));
}

void kqGuide::showCombatGodEquip(const std::vector<std::string>& texts, std::function<void()> onTap, engine::Node* node,
                                 bool fingerFlag) {
    kqWndStack* stack = kqWndStack::running();
    engine::RefPtr<kqGuideWnd> overlay(stack ? reopenGuide(*stack) : nullptr);
    if (!overlay) return;
    overlay->setFingerVisible(false);
    if (!node) return;
    // The treasure button's place, brought onto screens wider than the design.
    engine::Vec2 point = node->getPosition();
    // The x is mapped before the shift, so the 55 is added in mapped coordinates. The y is not
    // mapped: a button at y 90 gets its point at 200.
    point.x = static_cast<float>(kqGuideHelper::toDesignX(point.x, 350));
    point.x += 55;
    point.y += 110;
    overlay->setFingerPosition(point, kCombatTapWidth, kCombatTapHeight, false);
    overlay->setDialogContentList(texts, fingerFlag);
    overlay->setFingerSpriteVisible(fingerFlag, fingerFlag);
    if (onTap) {
        overlay->setTouchFunction(thenHide(overlay.get(), std::move(onTap)));
    } else {
        overlay->setTouchBgFunction(thenHide(overlay.get(), nullptr));
    }
}

// Without an overlay onTap runs at once, so for the automatic-battle pointer the battle still
// switches over although nobody could tap.
void kqGuide::showCombatPointer(engine::Vec2 point, const std::string& text, std::function<void()> onTap) {
    kqWndStack* stack = kqWndStack::running();
    engine::RefPtr<kqGuideWnd> overlay(stack ? reopenGuide(*stack) : nullptr);
    if (!overlay) {
        if (onTap) onTap();
        return;
    }
    engine::RefPtr<engine::Ref> hold(&stack->stackHolder());
    overlay->setFingerPosition(point, kCombatTapWidth, kCombatTapHeight, false);
    overlay->setDialogContent(text);
    overlay->setTouchFunction(thenHide(overlay.get(), std::move(onTap)));
}

namespace {

// The tutorial's pointer at the battle screen's automatic-battle button.
bool showAutoCombatPointer(const kqShowAutoCombatPointer& request) {
    // Each false return comes before anything is shown and before the request's onTap could run,
    // so the asker still has it to deal with.
    if (!g_Guide) return false;
    engine::RefPtr<kqCombatWnd> screen(kqWndStack::runningWnd<kqCombatWnd>(kqWnd::Combat));
    if (!screen || !screen->layerUIAutoFight()) return false;
    const engine::Vec2 point = kqGuideHelper::getCombatButtonPos(*screen->layerUIAutoFight());
    // The function holds a counted reference to the battle screen, which keeps the screen alive
    // for as long as the overlay keeps the function. The request's own onTap runs first, then the
    // switch to automatic battle.
    g_Guide->showCombatPointer(point, request.text, [screen, onTap = request.onTap] {
        if (onTap) onTap();
        screen->onAuto();
    });
    // Also true when the overlay could not open, since the tap function has then already run.
    return true;
}

}  // namespace

// The handlers read g_Guide on each request and capture nothing, because they are registered at
// start-up while managers come and go with the city.
void kqWnd::registerGuideScreens() {
    // Switched on where no tutorial exists yet: only an explicit switch-off ends it.
    kqScreens::handle<kqIsGuidePowerOn>([](const kqIsGuidePowerOn&) { return !g_Guide || g_Guide->isPowerOn(); });
    kqScreens::handle<kqShowCombatTalk>([](const kqShowCombatTalk& request) {
        if (!g_Guide) {
            kqScreens::unshown(request);
            return;
        }
        // No node or finger is passed, so this is the form of the talk that closes on a background
        // tap.
        g_Guide->showCombatTalk(request.texts, request.onClose);
    });
    kqScreens::handle<kqShowAutoCombatPointer>(&showAutoCombatPointer);
    kqScreens::handle<kqIsGuidePlotShowing>([](const kqIsGuidePlotShowing&) {
        // The plot window may be held by the stack while hidden, so finding it is not enough and
        // isShow decides.
        const kqBaseWnd* held = kqWndStack::runningWnd(kqWnd::GuidePlot);
        return held && held->isShow();
    });
}
