#include "game/gamelogic/guide/kqGuideFormationTec.hpp"

#include <optional>

#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EBuildingType.hpp"
#include "game/gamecore/city/kqBuildingHandler.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqPubOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

namespace {

constexpr int kStrTavern = 600102, kStrHeroWnd = 600103, kStrUpgraded = 600081;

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
    setSubStep(1);
    save();
    markOver();
}

// --- kqGuideFormationTecLevel -----------------------------------------------------------------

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

void kqGuideFormationTecLevel::stop() {
    const bool verdict = canExec();
    stopGuide();
    setCanExec(verdict);
}

void kqGuideFormationTecLevel::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowHerolist, &kqGuideFormationTecLevel::showGuideHeroList);
}

void kqGuideFormationTecLevel::stepActive() {
    const engine::Vec2 tavern{575, 395};
    const bool covered = !tecCityClear();
    if (g_Self && g_Self->kBuildingHandler) g_Self->kBuildingHandler->rotateToBuilding(EBuildingType_Pub, false);
    kqGuideWnd* shown = pointAt(tavern.x, tavern.y, 230, 100, texts({kStrTavern}));
    if (!shown) return markOver();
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
    shown->setTouchBgFunction(m_callbacks.guard(this, [this, tavern, openTavern] {
        hideAll();
        kqGuideWnd* again = pointAt(tavern.x, tavern.y, 230, 100);
        if (!again) return markOver();
        again->setNpcDlgVisible(false);
        again->setTouchFunction(openTavern);
    }));
}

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
    if (covered) shown->setTouchBgFunction(m_callbacks.guard(this, [] { hideAll(); }));
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerolist = true; }));
}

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

void kqGuideFormationTecLevel::performEventNotify(const std::string& name) {
    if (name != kqGameEvent::Event_Science_Upgrade || !isGuiding()) return;
    saveDone();
    kqGuideWnd* shown = overlay();
    if (!shown) return markOver();
    shown->setNpcDlgVisible(true);
    shown->setDialogContent(getStringTable(kStrUpgraded));
    endAtNextTap(*shown, m_callbacks.guard(this, [this] { markOver(); }));
}
