/*
 * Leads the player from the city to the god equipment windows and through placing four parts, and
 * also sets up an upgrade lesson that ends at its start and a campaign stage guide. The steps
 * share the overlay: each sets its finger and handler, taps raise flags, and update runs the next
 * step. The part steps form a loop in which one call opens the window for part k and the next
 * records it and prepares part k + 1. Part 4 closes the loop by pressing the window's own equip
 * and ending the lesson.
 */
#include "game/gamelogic/guide/kqGuideGodEquip.hpp"

#include <map>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideIds.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

using namespace kqGuideSteps;

constexpr float kWide = 300, kSlot = 100;
// Where the finger stands on the detail window: the first part slot, then the slot after each
// part placed; and on a part window, its equip.
constexpr engine::Vec2 kFirstSlot{135, 480};
// Indexed by k - 1 after part k is placed, so part 1 leads to {395, 480}. Three entries are enough
// because part 4 ends the lesson.
constexpr engine::Vec2 kNextSlot[3] = {{395, 480}, {140, 330}, {395, 330}};
constexpr engine::Vec2 kStoveEquip{335, 140};
constexpr float kStoveEquipWidth = 130;

kqGodEquipHandler* godEquips() { return g_Self ? g_Self->kGodEquipHandler.get() : nullptr; }

// An id of 0 or less, or no handler at all, counts as having no god equipment.
bool hasCurrentGodEquip() {
    const kqGodEquipHandler* gods = godEquips();
    return gods && gods->curGodEquipId() > 0;
}

void turnCityToGodEquip() {
    if (g_Self && g_Self->kBuildingHandler) g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_GodEquip, false);
}

void openGodEquipCarousel() {
    if (const kqGodEquipHandler* gods = godEquips()) gods->openGodEquipWnd();
}

// The overlay shown afresh with the finger on a point and the adviser silent.
kqGuideWnd* pointSilently(engine::Vec2 at, float width, float height) { return pointAt(at.x, at.y, width, height); }

}  // namespace

// --- kqGuideGodEquip --------------------------------------------------------------------------

void kqGuideGodEquip::initMy() {
    setCanExec(true);
    setPreStepId(GUIDE_STEP_WARPATH_7);
    setGuideSection("godequip");
}

// A player who already has a god equipment passes at any level, and start then ends the lesson at
// once. Otherwise it takes level 5 and at least one of every listed part: a single part at count
// 0, or no bag, gives false.
bool kqGuideGodEquip::isCanExec() {
    setCanExec(level() == 5);
    if (hasCurrentGodEquip()) return true;
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    for (int part : kGodItemList)
        if (!bag || bag->getItemCountByTemplateId(part) <= 0) return false;
    return canExec();
}

void kqGuideGodEquip::start() {
    setGuiding(true);
    // A god equipment of his own: the lesson is behind the player (nothing is stored).
    if (hasCurrentGodEquip()) {
        markOver();
        return;
    }
    stepActive();
}

// Turns raised flags into steps. The part flags are held from index 0 while parts count from 1, so
// flag 0 opens part 1 and flag 3 opens part 4.
void kqGuideGodEquip::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowBuilding, &kqGuideGodEquip::showBuilding);
    runFlag(*this, m_bshowGodEquip, &kqGuideGodEquip::showGuideGodEquip);
    runFlag(*this, m_bshowGodEquipStove, &kqGuideGodEquip::showGuideGodEquipStove);
    for (int k = 1; k <= 4; ++k) {
        bool& flag = m_bshowGuideGodEquipStove[static_cast<size_t>(k - 1)];
        if (!flag) continue;
        // Cleared before the call, so one tap opens the part window once and not again on every
        // tick.
        flag = false;
        touchGuideGodEquipStove_1(k);
    }
    runFlag(*this, m_bshowGodEquipDetail, &kqGuideGodEquip::showGuideGodEquipDetail);
    runFlag(*this, m_bshowGodEquipRefining, &kqGuideGodEquip::showGuideGodEquipRefining);
}

void kqGuideGodEquip::performEventNotify(const std::string&) {
    // Event_GodEquip_ListDataAck is heard and asks nothing of the lesson.
}

void kqGuideGodEquip::stepActive() {
    kqGuideWnd* shown = showNewFunction(kGodEquipFunc, {530, 320});
    if (!shown) return markOver();
    shown->setDialogContent(getStringTable(600070));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowBuilding = true; }));
}

// Open windows are closed before the city turns, so the building is visible under the finger.
void kqGuideGodEquip::showBuilding() {
    hideOverlay();
    hideAll();
    turnCityToGodEquip();
    kqGuideWnd* shown = pointAt(585, 380, kWide, kWide, texts({600071}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowGodEquip = true; }));
}

void kqGuideGodEquip::showGuideGodEquip() {
    hideOverlay();
    openGodEquipCarousel();
    kqGuideWnd* shown = pointAt(575, 380, kWide, kWide, texts({600072}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowGodEquipStove = true; }));
}

// Opens the detail window with the finger on the first slot. Its tap raises part flag 0, which
// starts the loop over the four parts.
void kqGuideGodEquip::showGuideGodEquipStove() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showGodEquipDetail(stack, kGodEquipTemplateId); });
    kqGuideWnd* shown = pointSilently(kFirstSlot, kSlot, kSlot);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowGuideGodEquipStove[0] = true; }));
}

void kqGuideGodEquip::touchGuideGodEquipStove_1(int k) {
    // The range check guards the array reads below, where k - 1 is used as an index.
    if (k < 1 || k > 4) return;
    hideOverlay();
    const int part = kGodItemList[static_cast<size_t>(k - 1)];
    // The part window shows the lesson's part of that position: the window has no list of
    // parts to pick from.
    onWndStack([k, part](kqWndStack& stack) { kqWnd::showGodEquipStove(stack, k, part, kGodEquipTemplateId); });
    kqGuideWnd* shown = pointSilently(kStoveEquip, kStoveEquipWidth, kSlot);
    if (!shown) return markOver();
    // This tap calls the next half directly instead of raising a flag, and k is captured by value
    // so the handler knows which part it belongs to.
    shown->setTouchFunction(m_callbacks.guard(this, [this, k] { touchGuideGodEquipStove_2(k); }));
}

// Finishes part k. For k = 2 it stores the list's second part under key 2, moves the finger to
// {140, 330} and lets the tap raise flag 2, from which update opens part 3.
void kqGuideGodEquip::touchGuideGodEquipStove_2(int k) {
    if (k < 1 || k > 4) return;
    if (k == 4) {
        // The press goes first because it acts on the part window, which the next line hides.
        onWndStack([](kqWndStack& stack) { kqWnd::pressGodEquipStoveEquip(stack); });
        hideWnd(kqWnd::GodEquipStove);
        markOver();
        return;
    }
    if (kqGodEquipHandler* gods = godEquips()) {
        // Works on a local copy and writes the whole map back, so parts placed in earlier rounds
        // are kept and the same position placed twice is simply overwritten.
        std::map<int, int> parts = gods->getClientGodEquipList(kGodEquipTemplateId);
        parts[k] = kGodItemList[static_cast<size_t>(k - 1)];
        gods->setClientGodEquipList(kGodEquipTemplateId, std::move(parts));
    }
    // Sent after the list is stored, so a listener that reads it on this event finds the new part.
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_GodEquip_PartListChanged);
    hideWnd(kqWnd::GodEquipStove);
    kqGuideWnd* shown = overlay();
    if (!shown) return markOver();
    shown->setFingerPosition(kNextSlot[k - 1], kSlot, kSlot);
    // Index k is the flag of part k + 1, and k is at most 3 here, so it stays within the four
    // flags.
    shown->setTouchFunction(m_callbacks.guard(this, [this, k] { m_bshowGuideGodEquipStove[static_cast<size_t>(k)] = true; }));
}

void kqGuideGodEquip::showGuideGodEquipStoveConfirm() {
    kqGuideWnd* shown = pointAt(kStoveEquip.x, kStoveEquip.y, kStoveEquipWidth, kSlot, texts({600073}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowGodEquipDetail = true; }));
}

void kqGuideGodEquip::showGuideGodEquipDetail() {
    kqGuideWnd* shown = overlay();
    if (!shown) return markOver();
    shown->setDialogContent(getStringTable(400149));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowGodEquipRefining = true; }));
}

void kqGuideGodEquip::showGuideGodEquipRefining() {
    kqGuideWnd* shown = overlay();
    if (!shown) return markOver();
    shown->setDialogContentList(texts({400150, 400151}));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { markOver(); }));
}

// --- kqGuideGodEquipUpgrade -------------------------------------------------------------------

void kqGuideGodEquipUpgrade::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("godequipup");
}

bool kqGuideGodEquipUpgrade::isCanExec() { return level() == kLevel; }

void kqGuideGodEquipUpgrade::start() {
    // The upgrade lesson is retired: it ends as it starts, nothing stored.
    setGuiding(true);
    markOver();
}

// Logs which piece is absent and ends the lesson, so the player is not left under an overlay with
// no next step.
void kqGuideGodEquipUpgrade::missing(const char* what) {
    echo(std::string("kqGuideGodEquipUpgrade: nothing provides ") + what + "; the lesson ends");
    markOver();
}

void kqGuideGodEquipUpgrade::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowBuilding, &kqGuideGodEquipUpgrade::showBuilding);
    runFlag(*this, m_bshowGodEquip, &kqGuideGodEquipUpgrade::showGuideGodEquip);
    runFlag(*this, m_bshowGodEquipDetail, &kqGuideGodEquipUpgrade::showGuideGodEquipDetail);
}

// The opening line has no target, so the finger is hidden and a tap anywhere raises the building
// flag.
void kqGuideGodEquipUpgrade::stepActive() {
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerVisible(false);
    shown->setDialogContent(getStringTable(600088));
    shown->setTouchBgFunction(m_callbacks.guard(this, [this] { m_bshowBuilding = true; }));
}

void kqGuideGodEquipUpgrade::showBuilding() {
    hideOverlay();
    hideAll();
    turnCityToGodEquip();
    kqGuideWnd* shown = pointSilently({585, 380}, kWide, kWide);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowGodEquip = true; }));
}

// Opens the carousel and points at its middle; the tap leads to the detail window through update.
void kqGuideGodEquipUpgrade::showGuideGodEquip() {
    hideOverlay();
    openGodEquipCarousel();
    kqGuideWnd* shown = pointSilently({575, 380}, kWide, kWide);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowGodEquipDetail = true; }));
}

void kqGuideGodEquipUpgrade::showGuideGodEquipDetail() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showGodEquipDetail(stack, kGodId); });
    kqGuideWnd* shown = pointSilently({835, 86}, 70, kSlot);
    if (!shown) return markOver();
    // Its upgrade panel would come next; the detail window has none.
    shown->setTouchFunction(m_callbacks.guard(this, [this] { missing("the detail window's showUpgrade"); }));
}

void kqGuideGodEquipUpgrade::touchGodEquipSkill() { missing("UpgradeGodEquip_Req"); }

// --- kqGuideGodEquip_Fight --------------------------------------------------------------------

kqGuideGodEquip_Fight::Values kqGuideGodEquip_Fight::stageValues() {
    // Fields not set here keep the defaults that Values gives them.
    Values v;
    v.levelId = 10008;
    v.section = "wargod";
    // The menu's campaign item, the adviser silent.
    v.openingTalk = 0;
    v.endsWhenForceHidden = true;
    // Below three heroes the stage has its own text to show, set on the next line.
    v.minHeroes = 3;
    v.tooFewHeroesText = 500008;
    v.preStepId = GUIDE_STEP_STOVE_GODEQUIP;
    return v;
}

// The values are built before the base is constructed, so stageValues must not rely on any state
// of this object.
kqGuideGodEquip_Fight::kqGuideGodEquip_Fight() : kqGuideWarPathBase(stageValues()) {}
