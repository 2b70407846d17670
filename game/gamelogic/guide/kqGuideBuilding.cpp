/*
 * Leads the player through five buildings with the same overlay steps: taps raise flags, and
 * update turns them into the next step. The guides differ in how they know a lesson is behind the
 * player: the academy asks the science's level, the palace and farm ask the building's record, and
 * the drill ground and god-equipment hall load a stored progress value. The palace and farm share
 * their start test and their closing upgrade, and the palace hands over to the farm. A guide that
 * finds nothing left to teach marks itself over before opening anything.
 */
#include "game/gamelogic/guide/kqGuideBuilding.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/city/kqNetMsgBuilding.hpp"
#include "game/gamecore/city/kqNetMsgScience.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideSteps.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

namespace {

// The new-function rows the academy and the drill ground present.
constexpr int kFuncSchool = 4, kFuncBattleDrill = 15;

// Null without a role or building handler; the helpers below turn that into a plain false or do
// nothing.
const kqBuildingHandler* cityBuildings() { return g_Self ? g_Self->kBuildingHandler.get() : nullptr; }

// A building above level 1, or one whose upgrade runs: its first upgrade is behind the player.
bool buildingUpgraded(int buildingType) {
    const kqBuildingHandler* handler = cityBuildings();
    const nlohmann::ordered_json* info = handler ? handler->getBuildingInfo(buildingType) : nullptr;
    // A building without a record counts as not upgraded, so the guide goes on.
    if (!info) return false;
    // Level 1 with 30 left on the upgrade is already true, level 1 with nothing left is false, and
    // level 2 is true either way.
    return kqRecord::number(*info, "BuildingLevel") > 1 || kqRecord::number(*info, "LeftTime") > 0;
}

// Does nothing when there is no building handler; the duration is passed on even when the turn is
// not animated.
void turnCityTo(int buildingType, bool animated, double duration = 0.6) {
    if (const kqBuildingHandler* handler = cityBuildings()) handler->rotateToBuilding(buildingType, animated, duration);
}

// The city shows with nothing over it.
bool cityShowsUncovered() {
    kqWndStack* stack = kqWndStack::running();
    return stack && stack->isShowMain();
}

// The start test of the harvest-and-upgrade guides: from level 5 while the city shows alone;
// past the last level the guide is over and never asked again.
bool harvestGuideMayStart(int lastLevel, const std::function<void()>& markOver) {
    const int at = level();
    // Too low a level only answers no, without marking the guide over, so it can be asked again as
    // the player grows. With a last level of 15, level 4 waits, 5 to 15 may start, and 16 ends the
    // guide.
    if (at < 5) return false;
    if (at > lastLevel) {
        markOver();
        return false;
    }
    // A window over the city only delays the start, because the guide is not marked over and the
    // test can pass later.
    return cityShowsUncovered();
}

}  // namespace

// --- the academy ---------------------------------------------------------------------------

void kqGuideBuildingSchool::initMy() {
    setCanExec(true);
    setGuideSection("school");
}

// Only the exact level passes; a player who has gone beyond it is not offered this guide.
bool kqGuideBuildingSchool::isCanExec() { return level() == OPEN_TECH_LEVEL; }

// A missing handler or a science without a record also gives false, which the callers treat as
// nothing left to teach. Levels 0 and 1 pass, level 2 does not.
bool kqGuideBuildingSchool::aimTechToLearn() {
    const kqTechHandler* tech = g_Self ? g_Self->kTechHandler.get() : nullptr;
    const nlohmann::ordered_json* science = tech ? tech->getStudyedTech(aimTechId) : nullptr;
    return science && kqRecord::number(*science, "Level") <= 1;
}

void kqGuideBuildingSchool::start() {
    // Progress is not loaded here: the science's own level tells whether the lesson is still
    // needed.
    setGuiding(true);
    if (!aimTechToLearn()) {
        markOver();
        return;
    }
    stepActive();
}

// One flag for each tap of the lesson, tested in step order: the banner, the building, then the
// science menu.
void kqGuideBuildingSchool::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowBuilding, &kqGuideBuildingSchool::showBuilding);
    runFlag(*this, m_showInfo, &kqGuideBuildingSchool::showGuideInfo);
    runFlag(*this, m_bshowTech, &kqGuideBuildingSchool::showGuideTech);
}

void kqGuideBuildingSchool::stepActive() {
    clearOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showNewFuncOpen(stack, kFuncSchool); });
    if (kqGuideWnd* shown = pointAt(570, 300, 300, 300, texts({600079})))
        shown->setTouchFunction([this] { m_bshowBuilding = true; });
}

void kqGuideBuildingSchool::showBuilding() {
    // Both calls come before pointAt, so the finger is placed on the city after the old overlay
    // and the windows have gone.
    hideOverlay();
    hideAll();
    kqGuideWnd* shown = pointAt(530, 245, 200, 100);
    if (!shown) return;
    shown->setTouchFunction([this] { m_showInfo = true; });
    shown->playBuildingEffect(EBuildingType_School, {}, false, 0, true);
}

void kqGuideBuildingSchool::showGuideInfo() {
    hideOverlay();
    // The banner is hidden before the science menu opens, so it cannot stay behind the menu.
    hideWnd(kqWnd::NewFuncOpen);
    onWndStack([](kqWndStack& stack) { kqWnd::showTechMenuWnd(stack); });
    if (kqGuideWnd* shown = pointAt(465, 370, 100, 100)) shown->setTouchFunction([this] { m_bshowTech = true; });
}

void kqGuideBuildingSchool::showGuideTech() {
    hideOverlay();
    hideWnd(kqWnd::TechMenu);
    onWndStack([](kqWndStack& stack) { kqWnd::showTechDetail(stack, ETechTab::Hero, aimTechId); });
    // Asked again because the player's sciences may have changed since start; a level that has
    // reached 2 by now ends the guide, with the detail window left open.
    if (!aimTechToLearn()) {
        markOver();
        return;
    }
    if (kqGuideWnd* shown = pointAt(327, 202, 100, 100, texts({600080})))
        shown->setTouchFunction([this] { stepTechUpgrade(); });
}

void kqGuideBuildingSchool::stepTechUpgrade() {
    // The science window's own cost test is left out: the lesson pays whatever it costs.
    kqNetMsgScience::UpgradeScience_Req(aimTechId);
    markOver();
}

void kqGuideBuildingSchool::performEventNotify(const std::string& name) {
    // Other events forwarded to this guide are ignored; only a science upgrade brings the closing
    // words.
    if (name != kqGameEvent::Event_Science_Upgrade) return;
    kqGuideWnd* held = overlay();
    // Without an overlay there is nothing to show the last line on and no tap to wait for, so the
    // guide ends at once.
    if (!held) {
        markOver();
        return;
    }
    held->setDialogContent(getStringTable(600081));
    // The guide stays alive until the player taps, which leaves time to read the line just set.
    endAtNextTap(*held, [this] { markOver(); });
}

// --- the drill ground ----------------------------------------------------------------------

void kqGuideBuildingBattleDrill::initMy() {
    setCanExec(true);
    setGuideSection("battledrill");
}

bool kqGuideBuildingBattleDrill::isCanExec() { return level() == OPEN_PATA_LEVEL; }

void kqGuideBuildingBattleDrill::start() {
    // The stored value is tested first; stepActive then makes a second test on the tower itself.
    if (startKeepingProgress()) stepActive();
}

void kqGuideBuildingBattleDrill::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bShowBuilding, &kqGuideBuildingBattleDrill::showGuideBuilding);
    runFlag(*this, m_bYanwuchangwnd, &kqGuideBuildingBattleDrill::showGuideYanwuchang);
    runFlag(*this, m_bShowPata, &kqGuideBuildingBattleDrill::showGuidePata);
}

void kqGuideBuildingBattleDrill::stepActive() {
    // A tower climbed past its first floor has nothing left to teach.
    const kqFubenHandler* fuben = g_Self ? g_Self->kFubenHandler.get() : nullptr;
    // CurLevel 1 still gets the lesson, 2 ends it. Nothing is stored on this way out, so a later
    // guide object reads the tower again. When the tower's data is absent the lesson goes on.
    if (fuben && fuben->pataInfo() && kqRecord::number(*fuben->pataInfo(), "CurLevel") > 1) {
        markOver();
        return;
    }
    clearOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showNewFuncOpen(stack, kFuncBattleDrill); });
    if (kqGuideWnd* shown = pointAt(535, 315, 300, 300, texts({400163})))
        shown->setTouchFunction([this] { m_bShowBuilding = true; });
}

// The banner's tap leads here: the windows close and the building itself becomes the target, with
// its effect played once the tap function is set.
void kqGuideBuildingBattleDrill::showGuideBuilding() {
    hideOverlay();
    hideAll();
    kqGuideWnd* shown = pointAt(570, 470, 200, 100, texts({600090}));
    if (!shown) return;
    shown->setTouchFunction([this] { m_bYanwuchangwnd = true; });
    shown->playBuildingEffect(EBuildingType_BattleDrill, {}, false, 0, true);
}

void kqGuideBuildingBattleDrill::showGuideYanwuchang() {
    hideOverlay();
    // The window opens before the overlay is placed, because the finger points at something inside
    // it.
    onWndStack([](kqWndStack& stack) { kqWnd::showYanwuchang(stack); });
    kqGuideWnd* shown = pointAt(250, 380, 200, 100);
    if (!shown) return;
    // The finger waits for the second line.
    shown->setDialogContentList(texts({600091, 600092}), true);
    shown->setTouchFunction([this] { m_bShowPata = true; });
}

void kqGuideBuildingBattleDrill::showGuidePata() {
    hideOverlay();
    // The drill ground's window is hidden before the tower opens, so the two do not lie over each
    // other.
    hideWnd(kqWnd::Yanwuchang);
    if (g_Self && g_Self->kFubenHandler) g_Self->kFubenHandler->openPata();
    // Stored as soon as the tower has been asked to open: leaving it right away does not bring the
    // lesson back.
    saveDone();
    markOver();
}

// --- the palace ----------------------------------------------------------------------------

void kqGuideBuildingMainCityUp::initMy() {
    setCanExec(true);
    setGuideSection("maincityup");
}

// The palace lesson runs up to level 15. At 16 this test marks it over, which also clears the way
// for the farm guide that waits for it.
bool kqGuideBuildingMainCityUp::isCanExec() { return harvestGuideMayStart(15, [this] { markOver(); }); }

void kqGuideBuildingMainCityUp::start() {
    setGuiding(true);
    // The building's record stands in for stored progress: an upgrade made or started outside the
    // guide ends it just as well.
    if (buildingUpgraded(EBuildingType_MainCity)) {
        markOver();
        return;
    }
    stepActive();
}

// Three flags for three steps: the greeting's tap leads to the harvest, the harvest's tap to the
// building, and that tap to its window.
void kqGuideBuildingMainCityUp::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowBuildingHeavest, &kqGuideBuildingMainCityUp::showBuildingHeavest);
    runFlag(*this, m_bshowBuilding, &kqGuideBuildingMainCityUp::showBuilding);
    runFlag(*this, m_showInfo, &kqGuideBuildingMainCityUp::showGuideInfo);
}

void kqGuideBuildingMainCityUp::stepActive() {
    clearOverlay();
    kqGuideWnd* shown = pointAt(570, 555, 300, 300, texts({600065}));
    if (!shown) return;
    // No target: a tap anywhere goes on.
    shown->setFingerVisible(false);
    shown->setTouchBgFunction([this] { m_bshowBuildingHeavest = true; });
    shown->playBuildingEffect(EBuildingType_MainCity, {}, false, 0, false);
}

void kqGuideBuildingMainCityUp::showBuildingHeavest() {
    hideOverlay();
    hideAll();
    kqGuideWnd* shown = pointAt(567, 540, 200, 100);
    // Turned without animation, so the palace is in place at once under the finger. This comes
    // before the null test, so the city turns even when there is no overlay.
    turnCityTo(EBuildingType_MainCity, false);
    if (!shown) return;
    shown->setTouchFunction([this] {
        // The harvest request goes out and the next step is flagged in the same tap; the lesson
        // does not wait for an answer.
        kqNetMsgBuilding::WealthIncome_Req(EAwardType_Gold);
        m_bshowBuilding = true;
    });
}

// The overlay is not hidden first here, so the harvest step passes straight to the next target and
// its text.
void kqGuideBuildingMainCityUp::showBuilding() {
    if (kqGuideWnd* shown = pointAt(567, 480, 200, 100, texts({600066})))
        shown->setTouchFunction([this] { m_showInfo = true; });
}

void kqGuideBuildingMainCityUp::showGuideInfo() {
    hideOverlay();
    // The palace's window has to open before the finger is placed, as the next tap stands for the
    // upgrade inside it.
    onWndStack([](kqWndStack& stack) { kqWnd::showBuilding(stack, EBuildingType_MainCity); });
    if (kqGuideWnd* shown = pointAt(490, 185, 200, 100)) shown->setTouchFunction([this] { touchMainCityUpgrade(); });
}

namespace {

// The upgrade of a building sent from its window, which closes; the adviser's last word, and a
// tap anywhere ends the guide.
void upgradeAndClose(int buildingType, int text, const std::function<void()>& over) {
    // The request is sent from here and not by the window, so the window can be closed right after
    // it.
    kqNetMsgBuilding::UpgradeBuilding_Req(buildingType);
    hideWnd(kqWnd::Building);
    kqGuideWnd* held = overlay();
    if (!held) {
        // The callback runs on either path: at once without an overlay, or else at the next tap,
        // after the closing words.
        over();
        return;
    }
    held->setDialogContent(getStringTable(text));
    endAtNextTap(*held, over);
}

}  // namespace

void kqGuideBuildingMainCityUp::touchMainCityUpgrade() {
    upgradeAndClose(EBuildingType_MainCity, 600067, [this] { markOver(); });
    // The city turns towards the farm while the closing words still show, since the farm's guide
    // comes next; the duration of 1 replaces the default 0.6.
    turnCityTo(EBuildingType_Farm, true, 1);
}

// --- the farm ------------------------------------------------------------------------------

void kqGuideBuildingFarm::initMy() {
    setCanExec(true);
    setGuideSection("farm");
    // The palace guide's id: this guide is not offered until that one is over, which keeps the two
    // harvest lessons from competing for the overlay.
    setPreStepId(10009);
}

// The farm's range ends later than the palace's. At level 17 the palace test marks its guide over
// because 17 > 15, and the farm can still start because 17 is within 20.
bool kqGuideBuildingFarm::isCanExec() { return harvestGuideMayStart(20, [this] { markOver(); }); }

void kqGuideBuildingFarm::start() {
    setGuiding(true);
    // Same rule as for the palace: a farm above level 1 or with an upgrade running needs no
    // lesson.
    if (buildingUpgraded(EBuildingType_Farm)) {
        markOver();
        return;
    }
    stepActive();
}

// Only two flags here, because the lesson starts directly at the harvest with no greeting before
// it.
void kqGuideBuildingFarm::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowBuilding, &kqGuideBuildingFarm::showBuilding);
    runFlag(*this, m_showInfo, &kqGuideBuildingFarm::showGuideInfo);
}

void kqGuideBuildingFarm::stepActive() {
    clearOverlay();
    kqGuideWnd* shown = pointAt(550, 420, 200, 100);
    if (!shown) return;
    // One tap sends the food harvest and flags the next step, again without waiting for the
    // answer.
    shown->setTouchFunction([this] {
        kqNetMsgBuilding::WealthIncome_Req(EAwardType_Food);
        m_bshowBuilding = true;
    });
    shown->playBuildingEffect(EBuildingType_Farm, {}, false, 0, false);
}

void kqGuideBuildingFarm::showBuilding() {
    if (kqGuideWnd* shown = pointAt(567, 330, 200, 100, texts({600064})))
        shown->setTouchFunction([this] { m_showInfo = true; });
}

// Mirrors the palace's step: the farm's window opens first, then the finger is set for the upgrade
// tap.
void kqGuideBuildingFarm::showGuideInfo() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showBuilding(stack, EBuildingType_Farm); });
    if (kqGuideWnd* shown = pointAt(490, 185, 200, 100)) shown->setTouchFunction([this] { touchMainCityUpgrade(); });
}

// Shares the palace's closing, with its own building and text, but does not turn the city
// afterwards.
void kqGuideBuildingFarm::touchMainCityUpgrade() { upgradeAndClose(EBuildingType_Farm, 400147, [this] { markOver(); }); }

// --- the god-equipment hall ----------------------------------------------------------------

void kqGuideBuildingGodEquip::initMy() {
    setCanExec(true);
    setGuideSection("godbuilding");
}

// Goes by the palace's level and not the player's, and only level 10 exactly passes: 9 is too
// early and 11 is no longer offered. Without a palace record the answer is no.
bool kqGuideBuildingGodEquip::isCanExec() {
    const kqBuildingHandler* handler = cityBuildings();
    const nlohmann::ordered_json* palace = handler ? handler->getBuildingInfo(EBuildingType_MainCity) : nullptr;
    return palace && kqRecord::number(*palace, "BuildingLevel") == 10 && cityShowsUncovered();
}

void kqGuideBuildingGodEquip::start() {
    if (startKeepingProgress()) stepActive();
}

// There is no update here, so the whole lesson is this one step and the taps that follow it.
void kqGuideBuildingGodEquip::stepActive() {
    turnCityTo(EBuildingType_GodEquip, false);
    if (const kqBuildingHandler* handler = cityBuildings()) handler->updateBuildingLockState(EBuildingType_GodEquip);
    kqGuideWnd* shown = pointAt(575, 370, 200, 100, texts({kTextParts}));
    // Stored before any tap, so leaving the game while the finger still points does not bring the
    // lesson back.
    saveDone();
    if (shown) shown->setTouchFunction([this] { touchEnd(); });
}

// The first tap on the target leads here and does not end the guide by itself; one more tap does,
// unless the overlay has gone, in which case it ends now.
void kqGuideBuildingGodEquip::touchEnd() {
    kqGuideWnd* held = overlay();
    if (!held) {
        markOver();
        return;
    }
    endAtNextTap(*held, [this] { markOver(); });
}
