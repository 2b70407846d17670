/*
 * Walks the player from the menu's hero button through the roster to a hero's detail window, asks
 * the server to upgrade that hero, and returns to the roster once experience arrives. Taps and the
 * experience event raise flags, and update passes each flag to runFlag with its step, so windows
 * change there and not inside a callback. The lineup part is handed to m_drag, which calls back
 * into the lesson through the hooks set in the constructor. Steps that find no overlay end the
 * lesson.
 */
#include "game/gamelogic/guide/kqGuideHeroNewAward.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqGuideSteps;

namespace {

using Json = nlohmann::ordered_json;

constexpr int kStrMenu = 400156, kStrLevelUp = 400157, kStrAfterLevel = 400158;

}  // namespace

// The hooks capture this, so the lesson must stay at one address for as long as m_drag holds them.
// Wrapping goes through m_callbacks, which ties the drag's callbacks to the same guard as the
// lesson's own taps.
kqGuideHeroNewAward::kqGuideHeroNewAward()
    : m_drag({.lineup = &kqGuideLineupDrag::campaignLineup,
              .closePoint = [] { return std::optional<engine::Vec2>(engine::Vec2{1022, 595}); },
              .onClose = [this] { closeGuideFormation(); },
              .giveUp = [this] { markOver(); },
              .guard = [this](std::function<void()> f) { return m_callbacks.guard(this, std::move(f)); }}) {}

void kqGuideHeroNewAward::initMy() {
    setCanExec(true);
    // 1022 is GUIDE_STEP_TASKOPEN_ACTIVITY, the id just before this lesson's 1023.
    setPreStepId(1022);
    setGuideSection("hero");
    // The lesson is switched off from the start.
    markOver();
}

void kqGuideHeroNewAward::start() {
    setGuiding(true);
    const Json* hero = g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroByTemplateId(m_firstHeroId) : nullptr;
    // Only an owned hero above level 1 ends the lesson here: level 2 stops it, while level 1 or a
    // hero not owned goes on to the menu step.
    if (hero && kqRecord::number(*hero, "Level") > 1) return markOver();
    stepSummonHero();
}

void kqGuideHeroNewAward::update(double) {
    if (!isGuiding()) return;
    runFlag(*this, m_bshowHerolist, &kqGuideHeroNewAward::showGuideHeroList);
    runFlag(*this, m_bshowHerodetail, &kqGuideHeroNewAward::showGuideHeroDetail);
    // This flag comes from performEventNotify and not from a tap, unlike the two above.
    runFlag(*this, m_bshowHeroListAfterLevel, &kqGuideHeroNewAward::showGuideHeroListAfterLevel);
}

void kqGuideHeroNewAward::stepSummonHero() {
    kqGuideWnd* shown = pointAtMenuHeroButton("kqGuideHeroNewAward", kStrMenu);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerolist = true; }));
}

void kqGuideHeroNewAward::showGuideHeroList() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showHero(stack); });
    // The card's place is looked up by hero id, where the other steps use fixed points.
    const engine::Vec2 card = kqGuideHelper::getHeroListMousePos(m_firstHeroId);
    kqGuideWnd* shown = pointAt(card.x, card.y, 350, 100);
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { m_bshowHerodetail = true; }));
}

void kqGuideHeroNewAward::showGuideHeroDetail() {
    hideOverlay();
    hideWnd(kqWnd::Hero);
    onWndStack([this](kqWndStack& stack) { kqWnd::showHeroDetail(stack, m_firstHeroId); });
    kqGuideWnd* shown = pointAt(357, 180, 100, 100, texts({kStrLevelUp}));
    if (!shown) return markOver();
    // Every tap asks again: a refused upgrade brings no experience event, and the finger stays.
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchGuideHeroExp(); }));
}

// Only sends the request. The lesson goes on when Event_HeroAddExp reaches performEventNotify.
void kqGuideHeroNewAward::touchGuideHeroExp() { kqNetMsgHero::HeroUpgrade_Req(m_firstHeroId); }

void kqGuideHeroNewAward::showGuideHeroListAfterLevel() {
    hideOverlay();
    hideWnd(kqWnd::HeroDetail);
    onWndStack([](kqWndStack& stack) { kqWnd::showHero(stack); });
    kqGuideWnd* shown = pointAt(820, 110, 100, 100, texts({kStrAfterLevel}));
    if (!shown) return markOver();
    shown->setTouchFunction(m_callbacks.guard(this, [this] { touchGuideHeroFormation(); }));
}

void kqGuideHeroNewAward::touchGuideHeroFormation() {
    echo("kqGuideHeroNewAward: the hero window has no formation tab; the lesson ends");
    markOver();
}

void kqGuideHeroNewAward::showGuideHeroFormation() {
    hideOverlay();
    onWndStack([](kqWndStack& stack) { kqWnd::showFormation(stack); });
    kqGuideWnd* shown = reshowOverlay();
    // Three things must hold before the drag begins: an overlay to point with, the formation
    // window held by the stack, and a campaign lineup, which is the same source m_drag reads
    // through its lineup hook.
    if (!shown || !kqWndStack::runningWnd(kqWnd::Formation) || !kqGuideLineupDrag::campaignLineup()) {
        echo("kqGuideHeroNewAward: no campaign lineup editor to lead through; the lesson ends");
        return markOver();
    }
    startingFormation();
}

// Run by m_drag through its onClose hook: the editor is hidden first, then the lesson ends.
void kqGuideHeroNewAward::closeGuideFormation() {
    hideWnd(kqWnd::Formation);
    markOver();
}

void kqGuideHeroNewAward::performEventNotify(const std::string& name) {
    // Experience gained outside the lesson is ignored. Several events before the next update raise
    // the same flag, so they lead to one return to the roster.
    if (name == kqGameEvent::Event_HeroAddExp && isGuiding()) m_bshowHeroListAfterLevel = true;
}
