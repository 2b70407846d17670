/*
 * Runs three hero lessons as chains of small steps. A step opens a window or tab, puts the finger
 * on the next control and leaves a tap callback; most callbacks only raise a flag, which update
 * hands to runFlag together with the following step, while the last presses act straight from the
 * tap. The steps share the overlay and the window stack, and a step that gets no overlay ends its
 * lesson. Callbacks go through m_callbacks.guard with the lesson as owner. The lessons differ in
 * their end: the first waits for the feeding event, the second ends with the press, the third also
 * stores its progress.
 */
#include "game/gamelogic/guide/kqGuideHero.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

using Json = nlohmann::ordered_json;
using namespace kqGuideSteps;

// Null when the player model is missing or the hero is not found. The pointer is not the caller's
// to keep: code that needs the record later copies it, as m_hero does.
const Json* heroOf(int templateId) {
    return g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroByTemplateId(templateId) : nullptr;
}

// Hides the roster, when it shows, and opens the hero's detail window.
void openDetailOverRoster(int templateId) {
    onWndStack([templateId](kqWndStack& stack) {
        if (kqBaseWnd* roster = stack.getWnd(kqWnd::Hero); roster && roster->isShow()) roster->hide();
        kqWnd::showHeroDetail(stack, templateId);
    });
}

// Lets a tab step check that the player has not closed the detail window since the previous tap.
bool detailShows() {
    const kqBaseWnd* detail = kqWndStack::runningWnd(kqWnd::HeroDetail);
    return detail && detail->isShow();
}

}  // namespace

// --- kqGuideHeroYiShi -----------------------------------------------------------------------

void kqGuideHeroYiShi::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("heroyishi");
}

// Open from level 3 to level 6. Below that the lesson waits; from level 7 on it is marked over for
// good measure of the range, without looking at the hero.
bool kqGuideHeroYiShi::isCanExec() {
    const int level = kqGuideSteps::level();
    if (level < 3) return false;
    if (level > 6) {
        markOver();
        return false;
    }
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return false;
    const kqBaseWnd* forces = stack->getWnd(kqWnd::WarForce);
    // Either place will do: the force map being visible, or the city with nothing over it.
    // Elsewhere the answer is false and the lesson stays available.
    if (!(forces && forces->visibleState()) && !stack->isShowMain()) return false;
    // The model keeps hero 2007 out of the list until stage 10004 is passed: wait for it.
    if (m_hero.is_null())
        if (const Json* hero = heroOf(m_firstHeroId)) m_hero = *hero;
    // Once a copy is held, later tests no longer look the hero up, so the copy can age; start
    // reads the record again before it relies on the level.
    return !m_hero.is_null();
}

void kqGuideHeroYiShi::start() {
    setGuiding(true);
    const Json* hero = heroOf(m_firstHeroId);
    if (hero) m_hero = *hero;
    // Only a hero still at level 1 is taught. One already fed, or no longer found, ends the lesson
    // before any window opens.
    if (!hero || kqRecord::intNumber(*hero, "Level") != 1) {
        markOver();
        return;
    }
    showGuideNewHero();
}

void kqGuideHeroYiShi::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowHerolistCpmpose, &kqGuideHeroYiShi::showGuideHeroListAfterCompose);
    runFlag(*this, m_bshowHerodetail, &kqGuideHeroYiShi::showGuideHeroDetail);
    runFlag(*this, m_bshowHeroExpWnd, &kqGuideHeroYiShi::touchShowGuideHeroExp);
}

void kqGuideHeroYiShi::showGuideNewHero() {
    const rvHeroRecord* record = kqModelTables::hero(m_firstHeroId);
    // The reveal window takes a list, so the single hero is wrapped in an array; its stars come
    // from the hero table, or are 1 when the table has no record or no value.
    const double stars = record && record->startNum ? *record->startNum : 1;
    const Json list = Json::array({Json{{"TemplateId", m_firstHeroId}, {"Star", stars}, {"IsFrag", false}}});
    onWndStack([this, &list](kqWndStack& stack) {
        // The next step hangs on the reveal window's own callback and not on an overlay tap, since
        // the overlay may be tapped away while the reveal still shows.
        kqWnd::showHeroNewShowWnd(stack, list, m_callbacks.guard(this, [this] { m_bshowHerolistCpmpose = true; }));
    });
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerPosition({900, 100}, 350, 100);
    shown->setDialogContent(getStringTable(600132));
    // Any tap puts the overlay away, leaving the reveal to the player.
    shown->setTouchCanHide(true);
}

void kqGuideHeroYiShi::showGuideHeroListAfterCompose() {
    onWndStack([](kqWndStack& stack) {
        stack.setWndListHide();
        kqWnd::showHero(stack);
    });
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    // The card's place is counted now, because it shifts with the number of composable and owned
    // heroes listed before it.
    shown->setFingerPosition(kqGuideHelper::getHeroListMousePos(m_firstHeroId), 350, 100);
    shown->setDialogContent(getStringTable(600133));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerodetail = true; }));
}

void kqGuideHeroYiShi::showGuideHeroDetail() {
    hideOverlay();
    onWndStack([this](kqWndStack& stack) { kqWnd::showHeroDetail(stack, m_firstHeroId); });
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerPosition({357, 180}, 100, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHeroExpWnd = true; }));
}

void kqGuideHeroYiShi::touchShowGuideHeroExp() {
    const kqBagHandler* bag = g_Self ? g_Self->kBagHandler.get() : nullptr;
    const bool anyExp = bag && bag->getItemCount(EItemType::EItemType_Res, EResType::EResType_Exp) > 0;
    // The lesson feeds the first kind: with only others held it could not go on, so it ends
    // here as without any (hero 2007 stays at level 1 and the lesson comes again).
    const bool firstKind = bag && bag->getItemCountByTemplateId(kExpItem) > 0;
    if (!anyExp || !firstKind) {
        showToast(500007);
        markOver();
        return;
    }
    hideOverlay();
    // Read once more so that the feeding window gets the current record; if the lookup fails, the
    // earlier copy is passed on.
    if (const Json* hero = heroOf(m_firstHeroId)) m_hero = *hero;
    onWndStack([this](kqWndStack& stack) { kqWnd::showHeroAddExp(stack, m_hero); });
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    const bool frame960 = g_Layout && g_Layout->FRAME_WIDTH == 960 && g_Layout->FRAME_HEIGHT == 640;
    shown->setFingerPosition({frame960 ? 420.f : 375.f, 320}, 100, 100);
    // The tap feeds directly, with no flag in between, as no further window has to be opened.
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchGuideHeroExp(); }));
}

void kqGuideHeroYiShi::touchGuideHeroExp() {
    // The press does not end the lesson. It stays active until performEventNotify hears that
    // experience was added, so a feeding that brings no event leaves it running.
    onWndStack([](kqWndStack& stack) { kqWnd::feedHeroExp(stack, 1, 1); });
}

void kqGuideHeroYiShi::performEventNotify(const std::string& name) {
    // Only the event's name is compared, so feeding any hero ends the lesson while it runs;
    // outside the lesson the event is ignored.
    if (name == kqGameEvent::Event_HeroAddExp && isGuiding()) markOver();
}

// --- kqGuideHeroSkillUp ---------------------------------------------------------------------

void kqGuideHeroSkillUp::initMy() {
    // Starts closed, unlike the other two lessons: isCanExec raises the flag itself once the hero
    // is ready.
    setCanExec(false);
    setPreStepId(0);
    setGuideSection("heroskill");
}

bool kqGuideHeroSkillUp::isCanExec() {
    const int level = kqGuideSteps::level();
    if (level < 15) return false;
    if (level > 23) {
        markOver();
        return false;
    }
    kqWndStack* stack = kqWndStack::running();
    // The lesson begins on the roster's full list, where the card positions hold. Leaving that tab
    // lowers the flag, so the hero is judged anew on return.
    if (!stack || !kqWnd::isHeroWndOnAllTab(*stack)) {
        setCanExec(false);
        return false;
    }
    const Json* hero = heroOf(kHero);
    if (!hero) return false;
    // The flag is raised here but not lowered when the values drop: after a test at 20 points, one
    // at 19 still answers true while the roster stays on this tab and the level stays within 15 to
    // 23.
    if (kqRecord::number(*hero, "Level") >= 15 && kqRecord::number(*hero, "SkillPoint") >= 20) setCanExec(true);
    return canExec();
}

void kqGuideHeroSkillUp::start() {
    setGuiding(true);
    const kqHeroHandler* heroes = g_Self ? g_Self->kHeroHandler.get() : nullptr;
    // The lesson teaches the first raise only: with the skill above level 0, or no hero model to
    // ask, it ends at once.
    if (!heroes || heroes->getHeroSkillLevel(nullptr, kAimSkillId, kHero) > 0) {
        markOver();
        return;
    }
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    // No window is opened here, since isCanExec has already required the roster to be showing.
    shown->setFingerPosition(kqGuideHelper::getHeroListMousePos(kHero), 350, 100);
    shown->setDialogContent(getStringTable(600045));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerodetail = true; }));
}

void kqGuideHeroSkillUp::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowHerodetail, &kqGuideHeroSkillUp::showGuideHeroDetail);
    runFlag(*this, m_bshowHerodetail_Skill, &kqGuideHeroSkillUp::showGuideHeroDetail_Skill);
}

void kqGuideHeroSkillUp::showGuideHeroDetail() {
    hideOverlay();
    openDetailOverRoster(kHero);
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerPosition({415, 100}, 100, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerodetail_Skill = true; }));
}

void kqGuideHeroSkillUp::showGuideHeroDetail_Skill() {
    onWndStack([](kqWndStack& stack) { kqWnd::selectHeroDetailTab(stack, EHeroDetailTab::Skill); });
    kqGuideWnd* shown = overlay();
    // The window may have been closed between the tap and this update. Without this check the
    // finger would point at a button that is not there.
    if (!shown || !detailShows()) {
        echo("kqGuideHeroSkillUp: the hero's detail window is gone; the lesson ends");
        return markOver();
    }
    shown->setFingerPosition({955, 352}, 100, 100);
    shown->setDialogContent(getStringTable(600047));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { showGuideHeroDetail_SkillUp(); }));
}

void kqGuideHeroSkillUp::showGuideHeroDetail_SkillUp() {
    // The skill tab's own refusals (top level, too few points) end the lesson all the same.
    onWndStack([](kqWndStack& stack) { kqWnd::heroDetailSkillUp(stack, 3); });
    markOver();
}

void kqGuideHeroSkillUp::performEventNotify(const std::string& name) {
    if (name != kqGameEvent::Event_HeroAddSkillLevelUp || !isGuiding()) return;
    kqGuideWnd* shown = overlay();
    if (!shown) return;
    shown->setDialogContent(getStringTable(400136));
    endAtNextTap(*shown, m_callbacks.guard(this, [this] { markOver(); }));
}

// --- kqGuideHeroReset -----------------------------------------------------------------------

void kqGuideHeroReset::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("heroreset");
}

bool kqGuideHeroReset::isCanExec() {
    // Set both ways at each test, so the flag follows the level: true exactly at
    // OPEN_XILIANG_LEVEL and false again one level later, without marking the lesson over.
    setCanExec(kqGuideSteps::level() == OPEN_XILIANG_LEVEL);
    return canExec();
}

void kqGuideHeroReset::start() {
    setGuiding(true);
    // The detail window shows only an owned hero: without hero 1021 nothing is taught now, and
    // nothing stored.
    if (!heroOf(kHero)) {
        markOver();
        return;
    }
    // Progress has to be loaded before the sub-step is asked for; a lesson already completed then
    // goes straight to finish and shows nothing.
    load();
    if (isSubStepDone()) return finish();
    stepActive();
}

void kqGuideHeroReset::finish() {
    // The sub-step is set before save so that the stored progress carries it, and markOver comes
    // last. Steps that call markOver alone store nothing, which leaves the lesson to be taught
    // again.
    setSubStep(1);
    save();
    markOver();
}

void kqGuideHeroReset::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowHerolist, &kqGuideHeroReset::showGuideHeroList);
    runFlag(*this, m_bshowHerodetail, &kqGuideHeroReset::showGuideHeroDetail);
    runFlag(*this, m_bshowHerodetail_Reset, &kqGuideHeroReset::showGuideHeroDetail_Reset);
}

void kqGuideHeroReset::stepActive() {
    kqGuideWnd* shown = showNewFunction(17);
    if (!shown) return markOver();
    shown->setDialogContent(getStringTable(600109));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerolist = true; }));
}

void kqGuideHeroReset::showGuideHeroList() {
    onWndStack([](kqWndStack& stack) {
        // Puts away the windows already open, the new-function window among them, before the
        // roster comes up.
        stack.setWndListHide();
        kqWnd::showHero(stack);
    });
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerPosition(kqGuideHelper::getHeroListMousePos(kHero), 350, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerodetail = true; }));
}

void kqGuideHeroReset::showGuideHeroDetail() {
    hideOverlay();
    openDetailOverRoster(kHero);
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setFingerPosition({760, 100}, 100, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerodetail_Reset = true; }));
}

void kqGuideHeroReset::showGuideHeroDetail_Reset() {
    kqGuideWnd* shown = overlay();
    // From here on a closed detail window counts as completion: progress is stored, where a
    // failure in the earlier steps only ends the lesson. The check precedes the tab change, so no
    // tab is chosen in a missing window.
    if (!detailShows() || !shown) return finish();
    onWndStack([](kqWndStack& stack) { kqWnd::selectHeroDetailTab(stack, EHeroDetailTab::XiLian); });
    shown->setFingerPosition({760, 175}, 100, 100);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { showGuideHeroDetail_ResetBtn(); }));
}

void kqGuideHeroReset::showGuideHeroDetail_ResetBtn() {
    // A refinement of the chosen kind, which the panel first asks the player to confirm.
    onWndStack([](kqWndStack& stack) { kqWnd::heroDetailRefine(stack); });
    // Does not wait for the player's answer: the lesson is stored as done whether the refinement
    // is confirmed or declined.
    finish();
}
