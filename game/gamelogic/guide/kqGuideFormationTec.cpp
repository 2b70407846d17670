/*
 * Holds two guides that mark themselves over as soon as they start, along with the steps of a
 * longer lesson in the second. In that lesson a step places the finger and hangs a handler on the
 * overlay; a tap usually raises a flag, and update then runs the matching step. The drag helper
 * fills the lineup and calls back to close the editor, after which the path leads through the
 * school and the science windows to an upgrade request. The upgrade event, not the request, brings
 * the closing line. A step that gets no overlay ends the lesson.
 */
#include "game/gamelogic/guide/kqGuideFormationTec.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/city/kqNetMsgScience.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

namespace {

constexpr int kStrTavern = 600102, kStrHeroWnd = 600103, kStrUpgraded = 600081, kStrTips = 400168, kStrDrag = 600104,
              kStrWrongCell = 600105, kStrToSchool = 600106, kStrTechWnd = 400169, kStrUpgrade = 600107;

// Looked up at each use and null when the editor is not running, so callers test it and keep no
// pointer between steps.
kqFormationWnd* tecLineupEditor() { return kqWndStack::runningWnd<kqFormationWnd>(kqWnd::Formation); }

void showFormationTips() {
    if (kqFormationWnd* editor = tecLineupEditor()) editor->setFormationGuideTips(kqGuideFormationTecLevel::kAimTechId);
}

// Without a running stack this is false, so callers treat that case like a covered city.
bool tecCityClear() {
    kqWndStack* stack = kqWndStack::running();
    return stack && stack->isShowMain();
}

}  // namespace

// --- kqGuideFormationTec ----------------------------------------------------------------------

void kqGuideFormationTec::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setSubStep(0);
    setGuideSection("formationtec");
}

// The query also changes state: above level 20 it marks the guide over, and within the range it
// refreshes canExec from the city's present state. Level 20 with five heroes and a clear city
// passes; level 21 ends the guide; level 4 just answers false and leaves it open for later.
bool kqGuideFormationTec::isCanExec() {
    const int at = level();
    if (at < 5) return false;
    if (at > 20) {
        markOver();
        return false;
    }
    setCanExec(tecCityClear());
    const int heroes = g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroCount() : 0;
    return canExec() && heroes >= kMinHeroes;
}

void kqGuideFormationTec::start() {
    // The lesson is switched off: it only records itself as given, whatever was stored before.
    setGuiding(true);
    // The sub-step must be set before save, so that 1 is what gets stored.
    setSubStep(1);
    save();
    markOver();
}

// --- kqGuideFormationTecLevel -----------------------------------------------------------------

kqGuideFormationTecLevel::kqGuideFormationTecLevel()
    : m_drag({.lineup = &kqGuideLineupDrag::campaignLineup,
              .pattern = kPattern,
              .wrongDropText = kStrWrongCell,
              .onOffer = &showFormationTips,
              .closePoint = &kqGuideFormationTecLevel::closeFormation,
              .onClose = [this] { closeGuideFormation(); },
              .giveUp = [this] { markOver(); },
              .guard = [this](std::function<void()> f) { return m_callbacks.guard(this, std::move(f)); }}) {}

// No earlier step is required (0), and the section name is the same one the other guide here uses.
void kqGuideFormationTecLevel::initMy() {
    setCanExec(true);
    setPreStepId(0);
    setGuideSection("formationtec");
}

bool kqGuideFormationTecLevel::isCanExec() { return level() == 15; }

void kqGuideFormationTecLevel::start() {
    // Switched off: the lesson below is never entered.
    setGuiding(true);
    markOver();
}

// The verdict is read before stopGuide and written back after it, so stopping leaves canExec as it
// was.
void kqGuideFormationTecLevel::stop() {
    const bool verdict = canExec();
    stopGuide();
    setCanExec(verdict);
}

// Taps raise these flags and the steps run from here, outside the overlay's own touch handler. The
// checks follow the lesson's order, and nothing runs once guiding is off.
void kqGuideFormationTecLevel::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowHerolist, &kqGuideFormationTecLevel::showGuideHeroList);
    runFlag(*this, m_bshowBuilding, &kqGuideFormationTecLevel::showBuilding);
    runFlag(*this, m_showInfo, &kqGuideFormationTecLevel::showGuideInfo);
    runFlag(*this, m_bshowTech, &kqGuideFormationTecLevel::showGuideTech);
}

// Turns the city to the tavern and points at it. With a clear city the finger's tap opens the
// tavern at once; with windows in the way, one tap clears them and a second one opens it.
void kqGuideFormationTecLevel::stepActive() {
    const engine::Vec2 tavern{575, 395};
    const bool covered = !tecCityClear();
    if (g_Self && g_Self->kBuildingHandler) g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_Pub, false);
    kqGuideWnd* shown = pointAt(tavern.x, tavern.y, 230, 100, texts({kStrTavern}));
    if (!shown) return markOver();
    // Shared by both branches below. The tavern is opened first and the lesson ended after it, so
    // this entry finishes here.
    auto openTavern = m_callbacks.guard(this, [this] {
        onWndStack([](kqWndStack& stack) { kqWnd::showPub(stack); });
        markOver();
    });
    if (!covered) {
        shown->setTouchFunction(openTavern);
        return;
    }
    // Something covers the city: the first tap anywhere clears it, then the finger comes back.
    shown->setFingerVisible(false);
    // The tavern point and the handler are captured by value, because this function has long
    // returned when the tap comes.
    shown->setTouchBgFunction(m_callbacks.guard(this, [this, tavern, openTavern] {
        hideAll();
        kqGuideWnd* again = pointAt(tavern.x, tavern.y, 230, 100);
        if (!again) return markOver();
        again->setNpcDlgVisible(false);
        again->setTouchFunction(openTavern);
    }));
}

// Points at the city menu's hero button. The position depends on the running stack, so without
// one, or without a menu point, the lesson ends with a log line.
void kqGuideFormationTecLevel::stepActiveFormation() {
    kqWndStack* stack = kqWndStack::running();
    const std::optional<engine::Vec2> menu = stack ? kqWnd::guideMainMenuPoint(*stack, 6) : std::nullopt;
    if (!menu) {
        echo("kqGuideFormationTecLevel: no city menu to point at; the lesson ends");
        return markOver();
    }
    const bool covered = !tecCityClear();
    kqGuideWnd* shown = pointAt(menu->x, menu->y, 100, 100, texts({kStrHeroWnd}));
    if (!shown) return markOver();
    // Over a covered city a tap beside the finger only clears the windows; the finger's own tap is
    // what moves the lesson on.
    if (covered) shown->setTouchBgFunction(m_callbacks.guard(this, [] { hideAll(); }));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerolist = true; }));
}

// The overlay is hidden before the hero window opens and is then shown again by pointAt with the
// finger at its new place.
void kqGuideFormationTecLevel::showGuideHeroList() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showHero(stack); });
    kqGuideWnd* shown = pointAt(845, 100, 100, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchGuideHeroFormation(); }));
}

void kqGuideFormationTecLevel::touchGuideHeroFormation() {
    echo("kqGuideFormationTecLevel: the hero window has no formation tab; the lesson ends");
    markOver();
}

// Empties the campaign lineup, opens the editor on it and hands over to the drag helper, which
// leads the player until its close callback reaches closeGuideFormation.
void kqGuideFormationTecLevel::showGuideHeroFormation() {
    hideOverlay();
    kqBaseFormation* lineup = kqGuideLineupDrag::campaignLineup();
    // Emptied before the editor opens, so the window comes up on a bare lineup that the drag can
    // fill from the start.
    if (lineup) lineup->clearShortcutFormation();
    onWndStack([](kqWndStack& stack) { kqWnd::showFormation(stack); });
    kqGuideWnd* shown = reshowOverlay();
    // The editor can be checked only now, since it is found in the stack after showFormation has
    // run.
    if (!shown || !lineup || !tecLineupEditor()) {
        echo("kqGuideFormationTecLevel: no campaign lineup editor to lead through; the lesson ends");
        return markOver();
    }
    showFormationTips();
    shown->setDialogContent(getStringTable(kStrTips));
    startingFormation();
    // The drag has begun: its own word takes the tips' place.
    if (kqGuideWnd* again = overlay(); again && again->isShow()) again->setDialogContent(getStringTable(kStrDrag));
}

// Works out the finger's point from the close node. For a node 60 high at y 500, the point's y is
// 500 + 30 + 10 = 540; if toDesignX gives 900, its x is 870.
std::optional<engine::Vec2> kqGuideFormationTecLevel::closeFormation() {
    const kqFormationWnd* editor = tecLineupEditor();
    const engine::Node* node = editor ? editor->nodeClose() : nullptr;
    if (!node) return std::nullopt;
    const engine::Size size = node->getContentSize();
    const engine::Vec2 at = node->getPosition();
    const double x = kqGuideHelper::toDesignX(at.x, 240 + size.width);
    return engine::Vec2{static_cast<float>(x - 30), at.y + size.height / 2 + 10};
}

// Runs as the drag helper's onClose. The finger is hidden because the next tap may land anywhere,
// so the handler goes on the background.
void kqGuideFormationTecLevel::closeGuideFormation() {
    hideWnd(kqWnd::Formation);
    kqGuideWnd* shown = reshowOverlay();
    if (!shown) return markOver();
    shown->setDialogContent(getStringTable(kStrToSchool));
    shown->setFingerVisible(false);
    shown->setTouchBgFunction(m_callbacks.guard(this, [this] { m_bshowBuilding = true; }));
}

// The hero window and whatever else covers the city go first, so that the school is in view when
// the finger points at it.
void kqGuideFormationTecLevel::showBuilding() {
    hideOverlay();
    hideWnd(kqWnd::Hero);
    hideAll();
    if (g_Self && g_Self->kBuildingHandler) g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_School, false);
    kqGuideWnd* shown = pointAt(530, 245, 200, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_showInfo = true; }));
}

void kqGuideFormationTecLevel::showGuideInfo() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showTechMenuWnd(stack); });
    kqGuideWnd* shown = pointAt(465, 370, 100, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowTech = true; }));
}

// The science menu is closed before the science window opens, so it does not stay beneath the rest
// of the lesson.
void kqGuideFormationTecLevel::showGuideTech() {
    hideOverlay();
    hideWnd(kqWnd::TechMenu);
    onWndStack([](kqWndStack& stack) { kqWnd::showTech_New(stack); });
    kqGuideWnd* shown = pointAt(740, 100, 100, 100, texts({kStrTechWnd}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { stepTechFormationPanel(); }));
}

// The detail window opens before the level is looked at, so it is up even when the lesson ends
// here. A learnt technology at level 1 goes on to the upgrade; at level 2, or not learnt, the
// lesson is over.
void kqGuideFormationTecLevel::stepTechFormationPanel() {
    onWndStack([this](kqWndStack& stack) { kqWnd::showTechDetail(stack, ETechTab::Formation, m_aimTechId); });
    const kqTechHandler* tech = g_Self ? g_Self->kTechHandler.get() : nullptr;
    const nlohmann::ordered_json* science = tech ? tech->getStudyedTech(m_aimTechId) : nullptr;
    // Not learnt, or raised already: nothing to upgrade here.
    if (!science || kqRecord::number(*science, "Level") > 1) return markOver();
    kqGuideWnd* shown = pointAt(327, 202, 100, 100, texts({kStrUpgrade}));
    if (!shown) return markOver();
    shown->setNpcDlgVisible(true);
    shown->setTouchFunction(m_callbacks.guard(this, [this] { stepTechUpgrade(); }));
}

// Only sends the request. The lesson stays running and waits for performEventNotify to hear of the
// upgrade.
void kqGuideFormationTecLevel::stepTechUpgrade() { kqNetMsgScience::UpgradeScience_Req(m_aimTechId); }

void kqGuideFormationTecLevel::performEventNotify(const std::string& name) {
    if (name != kqGameEvent::Event_Science_Upgrade || !isGuiding()) return;
    // Progress is stored before the overlay is looked up, so a missing overlay costs the player
    // only the last line.
    saveDone();
    kqGuideWnd* shown = overlay();
    if (!shown) return markOver();
    shown->setNpcDlgVisible(true);
    shown->setDialogContent(getStringTable(kStrUpgraded));
    // The lesson stays running until this tap, leaving time to read the text.
    endAtNextTap(*shown, m_callbacks.guard(this, [this] { markOver(); }));
}
