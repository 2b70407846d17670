/*
 * Runs the lessons on wearing and upgrading a weapon. The two wearing lessons share
 * kqGuideEquipSteps: taps raise flags that update turns into the hero list, the hero detail and
 * the weapon picker, while the last two taps act directly on the open overlay. They differ in
 * prepareActive, which sets the scene, and afterEquipTap, which follows the swap request; the swap
 * event then carries each of them on. The forge lesson has its own flags and waits for the upgrade
 * event, and the fragment guide ends within its start. A stored progress of 1 is what a later
 * start checks.
 */
#include "game/gamelogic/guide/kqGuideEquip.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

using Json = nlohmann::ordered_json;
using namespace kqGuideSteps;

const kqBagHandler* bag() { return g_Self ? g_Self->kBagHandler.get() : nullptr; }

// Without a role or a bag the count is 0, so the lessons' start tests treat the item as not owned.
double itemCount(int templateId) {
    const kqBagHandler* b = bag();
    return b ? b->getItemCountByTemplateId(templateId) : 0;
}

bool ownsHero(int templateId) {
    return g_Self && g_Self->kHeroHandler && g_Self->kHeroHandler->getHeroByTemplateId(templateId);
}

// The best weapon: worn ones first, then those in the bag, each by quality and then level.
std::optional<kqEquipCell> bestWeapon() {
    const kqBagHandler* b = bag();
    if (!b) return std::nullopt;
    std::vector<kqEquipCell> weapons = b->getItemListFromHeroBagBySubType(EItemType::EItemType_Equip, EEquipType::EEquipType_Weapon);
    if (weapons.empty()) return std::nullopt;
    // The list comes sorted from the bag handler, so its front is the answer; a change to that
    // order would change which weapon the lessons judge and open.
    return weapons.front();
}

}  // namespace

// --- the equip lesson's steps ---------------------------------------------------------------

void kqGuideEquipSteps::update(double) {
    if (!isGuiding()) return;
    // The flags follow the order of the windows. They are raised by taps and handled here, so a
    // step can replace the overlay without doing so inside that overlay's own callback.
    runFlag(*this, m_bshowHerolist, &kqGuideEquipSteps::showGuideHeroList);
    runFlag(*this, m_bshowHerodetail, &kqGuideEquipSteps::showGuideHeroDetail);
    runFlag(*this, m_bshowHeroEquip, &kqGuideEquipSteps::showGuideEquipSel);
}

// Stores nothing itself: whether the lesson counts as learnt depends on whether storeDone ran
// before.
void kqGuideEquipSteps::giveUp(const char* why) {
    echo(std::string("equipment lesson: ") + why + "; the lesson ends");
    markOver();
}

void kqGuideEquipSteps::storeDone() {
    setSubStep(1);
    save();
}

void kqGuideEquipSteps::stepActive() {
    // Called before the overlay is shown again, because the overrides hide windows or the overlay
    // itself. The result is a text id, and 0 means that nothing is said at this step.
    const int said = prepareActive();
    kqGuideWnd* shown = reshowOverlay();
    kqWndStack* stack = kqWndStack::running();
    // The menu button's place is asked of the running stack instead of being fixed here; without
    // it the finger would have no target, so the lesson gives up.
    const std::optional<engine::Vec2> menu = stack ? kqWnd::guideMainMenuPoint(*stack, 6) : std::nullopt;
    if (!shown || !menu) return giveUp("no city menu to point at");
    shown->setFingerPosition(*menu, 100, 100);
    if (said) shown->setDialogContent(getStringTable(said));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerolist = true; }));
}

void kqGuideEquipSteps::showGuideHeroList() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showHero(stack); });
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return giveUp("no overlay");
    // The target depends on where the lesson's hero stands in the list, unlike the fixed points of
    // the later steps.
    shown->setFingerPosition(kqGuideHelper::getHeroListMousePos(m_lesson.hero), 350, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerodetail = true; }));
}

void kqGuideEquipSteps::showGuideHeroDetail() {
    hideOverlay();
    onWndStack([this](kqWndStack& stack) {
        // The roster steps aside, not closed, and comes back when the detail window closes.
        kqBaseWnd* roster = stack.getWnd(kqWnd::Hero);
        kqBaseWnd* detail = kqWnd::showHeroDetail(stack, m_lesson.hero);
        if (roster) roster->setVisibleWithBackGround(false);
        if (detail) detail->setPrevWnd(roster);
    });
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return giveUp("no overlay");
    shown->setFingerPosition({155, 490}, 100, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHeroEquip = true; }));
}

void kqGuideEquipSteps::showGuideEquipSel() {
    hideOverlay();
    const kqBagHandler* b = bag();
    if (!b || b->getBagEquipByPos(EEquipType::EEquipType_Weapon).empty()) {
        // Nothing to put on: the lesson counts as taught, the detail window stays.
        storeDone();
        markOver();
        return;
    }
    onWndStack([this](kqWndStack& stack) {
        // The picker takes the place of the detail window's content, which is hidden once the
        // picker has been opened. The callback handed to the picker shows that content again;
        // without it the detail window would stay empty.
        kqWnd::showEquipSelect(stack, m_lesson.hero, EEquipType::EEquipType_Weapon,
                               [] { onWndStack([](kqWndStack& s) { kqWnd::setHeroDetailContentVisible(s, true); }); });
        kqWnd::setHeroDetailContentVisible(stack, false);
    });
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return giveUp("no overlay");
    shown->setFingerPosition(m_lesson.pickerPoint, 100, 100);
    // No flag is needed here: the next step moves the finger of the overlay already shown and does
    // not rebuild it.
    shown->setTouchFunction(m_callbacks.guard(this, [this] { showGuideEquipDetail(); }));
}

// Looks the item up anew at each call, so that showing the panel a second time uses the bag as it
// is then and not an entry kept from the first time.
void kqGuideEquipSteps::showEquipEntry() const {
    const kqBagHandler* b = bag();
    const Json* entry = b ? b->getItemDataByTemplateId(m_lesson.item) : nullptr;
    onWndStack([this, entry](kqWndStack& stack) { kqWnd::showEquipSelectEntry(stack, m_lesson.hero, entry); });
}

void kqGuideEquipSteps::showGuideEquipDetail() {
    showEquipEntry();
    kqGuideWnd* shown = overlay();
    if (!shown) return giveUp("no overlay");
    shown->setFingerPosition(m_lesson.detailPoint, 100, 100);
    // A detailText of 0, as in the second lesson, leaves the dialog as it was.
    if (m_lesson.detailText) shown->setDialogContent(getStringTable(m_lesson.detailText));
    shown->setTouchFunction(m_callbacks.guard(this, [this] {
        // The equip hides the panel: a tap after a refused swap shows the piece again first,
        // so that every tap sends the swap.
        onWndStack([this](kqWndStack& stack) {
            if (!kqWnd::isEquipSelectEntryShown(stack)) showEquipEntry();
            kqWnd::equipSelectEquipUp(stack);
        });
        // Runs after the swap has been asked for, so the override can rely on the request having
        // been tried.
        afterEquipTap();
    }));
}

// --- kqGuideEquipHero -----------------------------------------------------------------------

kqGuideEquipHero::kqGuideEquipHero() : kqGuideEquipSteps({1021, 1001001, {605, 495}, {315, 150}, 600058}) {}

void kqGuideEquipHero::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("equiphero");
}

bool kqGuideEquipHero::isCanExec() {
    // Exactly level 3: at level 2 or 4 the lesson does not start.
    setCanExec(g_Self && g_Self->getLevel() == 3);
    return canExec();
}

void kqGuideEquipHero::start() {
    setGuiding(true);
    // Without the sword, or without the hero to wear it, there is nothing to teach now; nothing
    // is stored, so the lesson comes again at the next entry.
    if (itemCount(m_lesson.item) <= 0 || !ownsHero(m_lesson.hero)) {
        markOver();
        return;
    }
    load();
    // A weapon already raised above level 1: the player knows the forge already.
    if (const std::optional<kqEquipCell> best = bestWeapon(); best && kqRecord::number(best->equip, "Level") > 1)
        setSubStep(1);
    // Covers both a stored 1 and the one just set for a raised weapon. With a best weapon at level
    // 2, the value becomes 1 and is saved here, so the next start finds it without looking at the
    // weapon.
    if (isSubStepDone()) {
        storeDone();
        markOver();
        return;
    }
    stepActiveStart();
}

void kqGuideEquipHero::update(double dt) {
    if (!isGuiding()) return;
    // This flag comes first because its step leads into the shared ones. The shared update may
    // give up, hence the isOver test before the forge step, which would otherwise bring the
    // overlay back.
    runFlag(*this, m_bshowBuilding, &kqGuideEquipHero::stepActive);
    kqGuideEquipSteps::update(dt);
    if (!isOver()) runFlag(*this, m_bshowFequipForge, &kqGuideEquipHero::showGuideEquipForge);
}

void kqGuideEquipHero::stepActiveStart() {
    if (kqGuideWnd* shown = overlay()) {
        // The reference keeps the overlay alive while it is stripped of its touch function and
        // hidden; clearing the function first means an old tap target cannot fire into the new
        // step.
        engine::RefPtr<kqGuideWnd> hold(shown);
        shown->setTouchFunction(nullptr);
        hideOverlay();
    }
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return giveUp("no overlay");
    shown->setBlackVisible(true);
    shown->setFingerPosition({570, 300}, 300, 300);
    shown->setFingerVisible(false);
    shown->setDialogContent(getStringTable(600057));
    // The finger is hidden at this point, so the step waits for a background tap and not for one
    // on a target.
    shown->setTouchBgFunction(m_callbacks.guard(this, [this] { m_bshowBuilding = true; }));
}

int kqGuideEquipHero::prepareActive() {
    onWndStack([](kqWndStack& stack) { stack.setWndListHide(); });
    // 0 because stepActiveStart has already shown the opening text; the second lesson has no such
    // step and returns that text from its own prepareActive.
    return 0;
}

void kqGuideEquipHero::afterEquipTap() {
    // The request is out; the swap answer moves the lesson on. A refused swap sends no event:
    // a tap beside the target then ends the lesson, one on it sends the swap again.
    kqGuideWnd* shown = overlay();
    if (!shown) return;
    shown->setTouchBgFunction(m_callbacks.guard(this, [this, shown] {
        if (!touchedTarget(*shown)) giveUp("the swap was not answered");
    }));
}

void kqGuideEquipHero::performEventNotify(const std::string& name) {
    if (name != kqGameEvent::Event_SwapEquip_Ack || !isGuiding()) return;
    // Saved as soon as the swap is confirmed, so leaving before the forge step does not bring the
    // wearing part back. The forge step itself waits for the next update.
    storeDone();
    m_bshowFequipForge = true;
}

void kqGuideEquipHero::showGuideEquipForge() {
    storeDone();
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return giveUp("no overlay");
    shown->setFingerPosition({135, 180}, 100, 100);
    shown->setDialogContent(getStringTable(600059));
    shown->setTouchFunction(m_callbacks.guard(this, [this] {
        // The upgrade-all window, or the bubble when nothing of the hero's can be raised; the
        // player goes on there alone.
        onWndStack([](kqWndStack& stack) { kqWnd::heroDetailAutoForge(stack); });
        markOver();
    }));
}

// --- kqGuideEquipHeroSecond -----------------------------------------------------------------

kqGuideEquipHeroSecond::kqGuideEquipHeroSecond() : kqGuideEquipSteps({2007, 1003001, {605, 515}, {322, 100}, 0}) {}

void kqGuideEquipHeroSecond::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("equipherosecond");
}

bool kqGuideEquipHeroSecond::isCanExec() {
    kqWndStack* stack = kqWndStack::running();
    // The main screen must be showing; the level plays no part in this lesson's test.
    setCanExec(stack && stack->isShowMain());
    return canExec();
}

void kqGuideEquipHeroSecond::start() {
    setGuiding(true);
    if (itemCount(m_lesson.item) <= 0) {
        // Nothing is stored on this path, so a missing item does not count as having learnt the
        // lesson.
        markOver();
        return;
    }
    load();
    if (isSubStepDone()) {
        storeDone();
        markOver();
        return;
    }
    stepActive();
}

int kqGuideEquipHeroSecond::prepareActive() {
    hideOverlay();
    return 600057;
}

// This lesson is stored when the swap is asked for, not when it is answered; the answer only
// changes the text and prepares the end.
void kqGuideEquipHeroSecond::afterEquipTap() { storeDone(); }

void kqGuideEquipHeroSecond::performEventNotify(const std::string& name) {
    if (name != kqGameEvent::Event_SwapEquip_Ack || !isGuiding()) return;
    kqGuideWnd* shown = overlay();
    if (!shown) {
        markOver();
        return;
    }
    // The closing text replaces the instructions first, then the next tap ends the lesson, which
    // gives the player time to read it.
    shown->setDialogContent(getStringTable(400141));
    endAtNextTap(*shown, m_callbacks.guard(this, [this] { markOver(); }));
}

// --- kqGuideEquipForge ----------------------------------------------------------------------

void kqGuideEquipForge::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("forge");
}

void kqGuideEquipForge::start() {
    setGuiding(true);
    // The item is tested before the progress is loaded, and its absence ends the lesson without
    // storing anything.
    if (itemCount(kItem) <= 0) {
        markOver();
        return;
    }
    load();
    if (isSubStepDone()) {
        markOver();
        return;
    }
    stepActive();
}

void kqGuideEquipForge::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowBuilding, &kqGuideEquipForge::showBuilding);
    runFlag(*this, m_bshowEquipforge, &kqGuideEquipForge::showGuideEquipForge);
}

void kqGuideEquipForge::stepActive() {
    // The banner for the new function supplies the overlay used here, so a null result leaves
    // nothing to tap and the lesson ends.
    kqGuideWnd* shown = showNewFunction(1);
    if (!shown) return markOver();
    shown->setDialogContent(getStringTable(600054));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowBuilding = true; }));
}

void kqGuideEquipForge::showBuilding() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) {
        // The open windows are hidden before the forge bag opens; the other way round, the bag
        // would be hidden with them.
        stack.setWndListHide();
        kqWnd::showEquipForgeBag(stack);
    });
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerPosition({255, 525}, 100, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowEquipforge = true; }));
}

void kqGuideEquipForge::showGuideEquipForge() {
    hideOverlay();
    // Only a weapon still at level 1 has its forge opened.
    if (const std::optional<kqEquipCell> best = bestWeapon(); best && kqRecord::number(best->equip, "Level") == 1) {
        // The record holds its numbers as floating point values, while the forge window is opened
        // by a whole item id.
        const long long itemId = kqUtil::wholeNumber<long long>(kqRecord::number(best->equip, "ItemId"));
        onWndStack([itemId](kqWndStack& stack) { kqWnd::showEquipForgeDetail(stack, itemId, 0); });
    }
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerPosition({635, 200}, 70, 100);
    shown->setDialogContent(getStringTable(600055));
    shown->setTouchFunction(m_callbacks.guard(this, [this] {
        // Stays false when no stack runs the lambda as well as when the upgrade could not be
        // pressed, so both cases take the branch that ends the lesson.
        bool pressed = false;
        onWndStack([&pressed](kqWndStack& stack) { pressed = kqWnd::equipForgeUpgrade(stack); });
        if (!pressed) {
            // No forge opened for a weapon already raised: nothing to press.
            echo("kqGuideEquipForge: no forge is open to upgrade in; the lesson ends");
            markOver();
            return;
        }
        // Only a press that went through is stored; the lesson itself stays open until the upgrade
        // event arrives.
        setSubStep(1);
        save();
    }));
}

void kqGuideEquipForge::performEventNotify(const std::string& name) {
    // Events of other kinds, and upgrades made while the lesson is not guiding, are ignored.
    if (name != kqGameEvent::Event_EequipUpgrade || !isGuiding()) return;
    kqGuideWnd* shown = overlay();
    if (!shown) return markOver();
    shown->setDialogContent(getStringTable(400140));
    endAtNextTap(*shown, m_callbacks.guard(this, [this] { markOver(); }));
}

// --- kqGuideEquipFrag -----------------------------------------------------------------------

void kqGuideEquipFrag::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("equipfrag");
    load();
    // The progress is an optional value, so it is tested for presence before it is compared; an
    // empty one leaves the guide open.
    if (subStep() && *subStep() > 0) markOver();
}

bool kqGuideEquipFrag::isCanExec() {
    kqWndStack* stack = kqWndStack::running();
    if (!stack || !stack->isShowMain() || !g_Self || !g_Self->kFragHandler) return false;
    const int id = g_Self->kFragHandler->getEquipFragCanComposeId();
    // An id of 0 or below means that no equipment can be composed, and m_firstEquipId then keeps
    // its earlier value.
    if (id <= 0) return false;
    m_firstEquipId = id;
    return true;
}

void kqGuideEquipFrag::start() {
    setGuiding(true);
    load();
    // The compose lesson is never entered: the value turns 1 (not stored) and the guide ends.
    setSubStep(1);
    markOver();
}

void kqGuideEquipFrag::stop() {
    // This guide's stop leaves its start verdict as it was.
    const bool verdict = canExec();
    stopGuide();
    // Put back after stopGuide, because the verdict has to be the one read before that call.
    setCanExec(verdict);
}
