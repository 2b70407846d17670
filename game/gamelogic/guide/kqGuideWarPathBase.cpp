/*
 * Leads the player from the city's main menu through the chapter window, force map, level dialog
 * and embattle window into a battle, with m_values choosing the talks, optional steps and ending.
 * A tap usually raises one flag; the next update runs that step, which hides the overlay, opens
 * the next window and shows the overlay over it. start can also enter midway, when the force map
 * or level dialog is already up. Once the battle-ready answer sets m_battleStarted, update stops
 * acting and only events or the result window's tap carry the guide on.
 */
#include "game/gamelogic/guide/kqGuideWarPathBase.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqBattleWnds.hpp"
#include "game/gamelogic/battle/kqCombatWnd.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/campaign/kqWarForceWnd.hpp"
#include "game/gamelogic/campaign/kqWarPathWnd.hpp"
#include "game/gamelogic/guide/kqGuideFormationHelper.hpp"
#include "game/gamelogic/guide/kqGuideHelper.hpp"
#include "game/gamelogic/guide/kqGuideWnd.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqCityOpeners.hpp"
#include "game/gamelogic/wnd/kqSceneWndIds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace {

// The war-path item of the city's main menu, as the menu numbers its items.
constexpr int kWarPathMenuItem = 7;

// Counts 0 while there is no role or hero handler, which keeps a guide with needsHero from
// starting.
int ownedHeroCount() { return g_Self && g_Self->kHeroHandler ? g_Self->kHeroHandler->getHeroCount() : 0; }

kqWndStack* runningStack() { return kqWndStack::running(); }

}  // namespace

void kqGuideWarPathBase::initMy() {
    setCanExec(true);
    setPreStepId(m_values.preStepId);
    setGuideSection(m_values.section);
    // Force 1 and the configured level are only the starting point; showGuideWarforce replaces
    // both with the stage the player stands at.
    setForce(1, m_values.levelId);
    // A flag left over from an earlier run would fire its step on the first guiding tick, and an
    // old request would be taken for one still awaited.
    m_bshowWarpath = m_bshowWarforce = m_bshowLeveldlg = m_bshowBattle = m_bshowFormation = m_bstartBattle = false;
    m_battleStarted = false;
    m_battleFinished = false;
    m_readyRequest.reset();
}

bool kqGuideWarPathBase::forceMapShows() const {
    const kqBaseWnd* map = kqWndStack::runningWnd(kqWnd::WarForce);
    return map && map->visibleState();
}

bool kqGuideWarPathBase::levelDialogShows() const {
    const kqBaseWnd* dialog = kqWndStack::runningWnd(kqWnd::Level);
    return dialog && dialog->isShow();
}

bool kqGuideWarPathBase::isCanExec() {
    const kqWndStack* s = runningStack();
    if (!s) return false;
    // Either the city shows with nothing over it, or the guide may begin on the force map and that
    // map is visible.
    if (!s->isShowMain() && !(m_values.startsOnForceMap && forceMapShows())) return false;
    if (m_values.needsHero && ownedHeroCount() < 1) return false;
    const int state = kqGuideHelper::checkCurForceState(m_forceId, m_curLevelId);
    // States 1 and 2 both pass, but start ends the guide at once on 1, so only state 2 leads to
    // any step.
    setCanExec(state == 1 || state == 2);
    return canExec();
}

void kqGuideWarPathBase::start() {
    setGuiding(true);
    if (kqGuideHelper::checkCurForceState(m_forceId, m_curLevelId) == 1) {
        markOver();
        return;
    }
    // The level dialog is tested inside the force map case because it opens from the map. With it
    // up, the map step is skipped and the finger goes to the dialog's fight button.
    if (m_values.startsOnForceMap && forceMapShows()) {
        if (levelDialogShows()) {
            showGuideLevelDialog();
            return;
        }
        showGuideWarforce();
        // showGuideWarforce may have ended the guide itself, so that is checked before the overlay
        // is touched. The start talk is set afterwards and takes the place of any forceMapTalk set
        // there.
        if (isOver() || !m_values.forceMapStartTalk) return;
        if (kqGuideWnd* o = overlay()) o->setDialogContent(getStringTable(*m_values.forceMapStartTalk));
        return;
    }
    stepActive();
}

// The background handler set by showGuideStartBattle captures this guide, and the overlay can
// outlast it, so the handler is taken off when the guide stops.
void kqGuideWarPathBase::stop() {
    stopGuide();
    if (kqGuideWnd* o = overlay()) o->setTouchBgFunction(nullptr);
}

void kqGuideWarPathBase::update(double) {
    // After the battle has started a flag may still be up from the last tap; acting on it would
    // open campaign windows over the battle.
    if (!isGuiding() || m_battleStarted) return;
    // One tap sets one flag, and each step replaces the tap function: one step a tick.
    if (m_bshowWarpath) {
        // The flag drops before its step runs, so a step that returns early is not tried again on
        // every tick.
        m_bshowWarpath = false;
        showGuideWarPath();
    } else if (m_bshowWarforce) {
        m_bshowWarforce = false;
        showGuideWarforce();
    } else if (m_bshowLeveldlg) {
        m_bshowLeveldlg = false;
        showGuideLevelDialog();
    } else if (m_bshowBattle) {
        m_bshowBattle = false;
        showGuideBattle();
    } else if (m_bshowFormation) {
        m_bshowFormation = false;
        showGuideFormation();
    } else if (m_bstartBattle) {
        m_bstartBattle = false;
        showGuideStartBattle();
    }
}

// --- the overlay ------------------------------------------------------------------------------

kqGuideWnd* kqGuideWarPathBase::overlay() {
    kqWndStack* s = runningStack();
    return s ? s->getWnd<kqGuideWnd>(kqWnd::Guide) : nullptr;
}

void kqGuideWarPathBase::hideOverlay() {
    if (kqGuideWnd* o = overlay(); o && o->isShow()) o->hide();
}

std::shared_ptr<kqBaseFormation> kqGuideWarPathBase::campaignLineup() {
    // The embattle window loads its lineup from the device when it prepares a level.
    const kqEmbattleWnd* embattle = kqWndStack::runningWnd<kqEmbattleWnd>(kqWnd::Embattle);
    // A level embattle window's own lineup wins, because that is the one being edited and checked.
    // In another mode, or with no lineup yet, the handler's edited formation is used; nullptr
    // means there is neither.
    if (embattle && embattle->battleMode() == EMBATTLE_TYPE_LEVEL && embattle->tmpFormation()) return embattle->tmpFormation();
    if (!g_Self || !g_Self->kWarPathHandler) return nullptr;
    return g_Self->kWarPathHandler->curEditFormation();
}

kqGuideWnd* kqGuideWarPathBase::reopenOverlay(kqWndStack& s) {
    hideOverlay();
    return kqWnd::showGuide(s);
}

// The map is opened for force 1 without asking which, since showGuideWarforce has already ended
// the guide for any later force.
void kqGuideWarPathBase::openForceMap(kqWndStack& s, int stage) {
    hideOverlay();
    // The chapter window is only there when the player came through it; a guide started on the map
    // finds none.
    if (kqBaseWnd* chapters = s.getWnd(kqWnd::WarPath); chapters && chapters->isShow()) chapters->hide();
    kqWnd::showWarForce(s, ELevelMode::ELevelMode_Normal, 1);
    // The map's own arrows of the stage give way to the finger.
    if (auto* map = s.getWnd<kqWarForceWnd>(kqWnd::WarForce)) map->hideTagFinger(stage);
}

// Returns false, with the overlay left unchanged, when the map or the stage's arrow is missing.
// The arrow that openForceMap has just hidden still serves here for its position.
bool kqGuideWarPathBase::pointAtStage(kqGuideWnd& o, int stage) {
    const kqWarForceWnd* map = kqWndStack::runningWnd<kqWarForceWnd>(kqWnd::WarForce);
    const engine::Sprite* arrow = map ? map->getTagFinger(stage) : nullptr;
    if (!arrow) return false;
    o.setFingerPosition(kqGuideHelper::getWarPathTagPos(*arrow), kStageTapWidth, kButtonTap);
    o.setTouchFunction([this] { m_bshowLeveldlg = true; });
    return true;
}

// Shared by showGuideBattle, when the lineup needs no work, and closeGuideFormation, when it has
// just been filled. The tap leads to showGuideStartBattle on the next tick.
void kqGuideWarPathBase::pointAtFight(kqGuideWnd& o) {
    o.setFingerPosition(kqGuideHelper::getEmbateWndFightBtnPos(), kFightTapWidth, kButtonTap);
    o.setTouchSoundName(AudioDefine::UI_CLICK_STARTFIGHT);
    o.setTouchFunction([this] { m_bstartBattle = true; });
}

// --- the steps --------------------------------------------------------------------------------

void kqGuideWarPathBase::stepActive() {
    kqWndStack* s = runningStack();
    if (!s) return;
    // Keeps a reference to the stack's holder for the whole step, so that s stays usable while
    // windows are hidden and opened through it. The other steps do the same.
    engine::RefPtr<engine::Ref> hold(&s->stackHolder());
    const std::optional<engine::Vec2> item = kqWnd::guideMainMenuPoint(*s, kWarPathMenuItem);
    kqGuideWnd* o = reopenOverlay(*s);
    if (!o) return;
    o->setFingerPosition(item.value_or(engine::Vec2{}), kMenuTapWidth, kButtonTap);
    // Here a plain 0 means no talk, whereas the other talks are optionals.
    if (m_values.openingTalk) o->setDialogContent(getStringTable(m_values.openingTalk));
    o->setTouchFunction([this] { m_bshowWarpath = true; });
}

void kqGuideWarPathBase::showGuideWarPath() {
    kqWndStack* s = runningStack();
    if (!s) return;
    engine::RefPtr<engine::Ref> hold(&s->stackHolder());
    hideOverlay();
    // The chapter window opens while the overlay is down, so the overlay shown next comes after it
    // and can point into it.
    kqWnd::showWarPath(*s, ELevelMode::ELevelMode_Normal);
    kqGuideWnd* o = kqWnd::showGuide(*s);
    if (!o) return;
    o->setFingerPosition(kFirstChapterPoint, kChapterTapWidth, kChapterTapHeight);
    o->setTouchFunction([this] { m_bshowWarforce = true; });
}

void kqGuideWarPathBase::showGuideWarforce() {
    kqWndStack* s = runningStack();
    const kqLevelMode* normal =
        g_Self && g_Self->kWarPathHandler ? g_Self->kWarPathHandler->mode(ELevelMode::ELevelMode_Normal) : nullptr;
    // Without the normal mode's data there is no current stage to lead to, so the guide ends. Past
    // this check g_Self and its handler are known to exist and are used below without another
    // test.
    if (!s || !normal) {
        markOver();
        return;
    }
    // The guide follows the player to the stage he stands at now.
    setForce(normal->curForceId(), normal->curLevelId());
    // A player beyond force 1 has outgrown this guide. Some guides also record that as done, so
    // the store has to come before markOver and the return.
    if (m_forceId > 1 && m_values.storesPastForce) saveDone();
    if (m_forceId > 1 ||
        (m_values.endsWhenForceHidden && !g_Self->kWarPathHandler->isVisibleForce(ELevelMode::ELevelMode_Normal, 1))) {
        markOver();
        return;
    }
    // The remainder gives the stage's place on its map: level id 3 gives 3, 23 also gives 3, and
    // 20 gives 0.
    const int stage = m_curLevelId % 20;
    engine::RefPtr<engine::Ref> hold(&s->stackHolder());
    openForceMap(*s, stage);
    kqGuideWnd* o = kqWnd::showGuide(*s);
    if (!o) return;
    // A map without the stage's arrow leaves nothing to point at: the guide lets the player be.
    if (!pointAtStage(*o, stage)) {
        markOver();
        return;
    }
    if (m_values.forceMapTalk) o->setDialogContent(getStringTable(*m_values.forceMapTalk));
}

void kqGuideWarPathBase::showGuideLevelDialog() {
    kqWndStack* s = runningStack();
    if (!s) return;
    engine::RefPtr<engine::Ref> hold(&s->stackHolder());
    hideOverlay();
    // The force and level are those from initMy, or the player's current ones once
    // showGuideWarforce has run.
    kqWnd::showLevelDialog(*s, ELevelMode::ELevelMode_Normal, m_forceId, m_curLevelId);
    kqGuideWnd* o = kqWnd::showGuide(*s);
    if (!o) return;
    o->setFingerPosition(kqGuideHelper::getLevelWndFightBtnPos(), kAttackTapWidth, kButtonTap);
    o->setTouchFunction([this] { m_bshowBattle = true; });
}

// Three ways on from the embattle window: the one-key button fills the lineup, the formation
// button opens the editor, or the finger goes straight to the fight button.
void kqGuideWarPathBase::showGuideBattle() {
    kqWndStack* s = runningStack();
    if (!s) return;
    engine::RefPtr<engine::Ref> hold(&s->stackHolder());
    hideOverlay();
    // The level dialog closes before the embattle window opens, so it does not remain under the
    // battle preparation.
    if (kqBaseWnd* dialog = s->getWnd(kqWnd::Level); dialog && dialog->isShow()) dialog->hide();
    kqEmbattleWnd* embattle = kqWnd::showEmbattleLevel(*s, ELevelMode::ELevelMode_Normal, m_forceId, m_curLevelId);
    kqGuideWnd* o = kqWnd::showGuide(*s);
    if (!o || !embattle) return;
    if (m_values.oneKeyEmbattle) {
        if (engine::ControlButton* oneKey = embattle->btnAutoFormation())
            o->setFingerPosition(kqGuideHelper::getWarEmbattleFormationPos(*oneKey), kButtonTap, kButtonTap);
        // At once, without waiting for the tick: the lineup filled, the finger moves on.
        o->setTouchFunction([this] {
            // The window is looked up again at the tap instead of being captured, as it may be
            // gone by then.
            if (auto* w = kqWndStack::runningWnd<kqEmbattleWnd>(kqWnd::Embattle)) w->onAutoFormation();
            // The returned bool is not needed here. With too few heroes the finger stays on the
            // one-key button, and a further tap tries again.
            closeGuideFormation();
        });
        return;
    }
    // The lineup returned by campaignLineup is a temporary that lives until the whole condition is
    // evaluated, so the raw pointer holds for the length of the call.
    if (m_values.editorAlways || kqGuideFormationHelper::isNeedFormation(campaignLineup().get())) {
        if (engine::ControlButton* button = embattle->btnFormation())
            o->setFingerPosition(kqGuideHelper::getWarPathFormationPos(*button), kButtonTap, kButtonTap);
        o->setTouchFunction([this] { m_bshowFormation = true; });
        return;
    }
    pointAtFight(*o);
}

void kqGuideWarPathBase::showGuideFormation() {
    kqWndStack* s = runningStack();
    if (!s) return;
    engine::RefPtr<engine::Ref> hold(&s->stackHolder());
    hideOverlay();
    kqWnd::showEmbattleFormation(*s);
    kqGuideWnd* o = kqWnd::showGuide(*s);
    const std::shared_ptr<kqBaseFormation> lineup = campaignLineup();
    if (!o || !lineup) return;
    // The player closes the editor with its own button, which asks the hook first.
    kqGuideFormationHelper::startFormationGuide(lineup.get(), [this]() -> std::optional<bool> { return closeGuideFormation(); });
}

// Never asks for more heroes than are owned, nor for fewer than one. With minHeroes 3: two owned
// gives 2, five owned gives 3, none owned gives 1.
int kqGuideWarPathBase::heroesNeeded() const {
    return std::max(1, std::min(m_values.minHeroes, ownedHeroCount()));
}

// Serves both as the editor's closing hook and as the second half of the one-key tap. False means
// the lineup is missing or too small, and a bubble tells the player so.
bool kqGuideWarPathBase::closeGuideFormation() {
    const std::shared_ptr<kqBaseFormation> lineup = campaignLineup();
    if (!lineup || lineup->getWorkingHeroCount() < heroesNeeded()) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(m_values.tooFewHeroesText));
        return false;
    }
    kqWndStack* s = runningStack();
    kqGuideWnd* o = s ? kqWnd::showGuide(*s) : nullptr;
    // The lineup is good even if no overlay can be shown, so the answer stays true and does not
    // hold the editor open.
    if (!o) return true;
    pointAtFight(*o);
    // The talk is put away first and a new line set only if one is configured, so an earlier line
    // does not linger beside the fight button.
    o->setNpcDlgVisible(false);
    if (m_values.fightTalkAfterEditor) o->setDialogContent(getStringTable(*m_values.fightTalkAfterEditor));
    return true;
}

void kqGuideWarPathBase::showGuideStartBattle() {
    // The counted reference keeps the window alive through onFight.
    engine::RefPtr<kqEmbattleWnd> embattle(kqWndStack::runningWnd<kqEmbattleWnd>(kqWnd::Embattle));
    const auto before = g_NetMsgHandler ? g_NetMsgHandler->lastSentRequest() : 0;
    if (embattle) embattle->onFight();
    // The battle-ready request, when the window sent one rather than refusing.
    if (g_NetMsgHandler && g_NetMsgHandler->lastSentRequest() != before) m_readyRequest = g_NetMsgHandler->lastSentRequest();
    // Set only after the fight was pressed; from here a tap elsewhere may release a player whose
    // battle does not start.
    if (kqGuideWnd* o = overlay()) o->setTouchBgFunction([this] { onTapAfterFight(); });
}

void kqGuideWarPathBase::onTapAfterFight() {
    // The handler stays on the overlay, so a late tap can arrive after the guide ended or the
    // battle began.
    if (!isGuiding() || isOver() || m_battleStarted) return;
    kqGuideWnd* o = overlay();
    if (!o) return;
    // A tap on the fight button itself presses it again.
    const engine::ControlButton* target = o->btnTouchFunc();
    const engine::Vec2 at = o->lastDownTouch();
    // The bounding box is in the parent's space, so the touch point is converted there before the
    // test. A button without a parent cannot be tested and counts as not hit.
    if (target && target->isVisible() && target->getParent() &&
        target->getBoundingBox().containsPoint(target->getParent()->convertToNodeSpace(at)))
        return;
    // The answer still awaited: the battle may yet start.
    if (m_readyRequest && g_NetMsgHandler && g_NetMsgHandler->isAwaited(*m_readyRequest)) return;
    markOver();
}

void kqGuideWarPathBase::performEventNotify(const std::string& eventName) {
    if (eventName == kqGameEvent::Event_LevelBattleReady_Ack) {
        // The battle's own guidance may take the overlay over from now on; what the flow's last
        // tap set is no longer acted on.
        m_battleStarted = true;
        hideOverlay();
        if (auto* combat = kqWndStack::runningWnd<kqCombatWnd>(kqWnd::Combat)) combat->hidePause();
        // Guides that do not wait for the battle's end finish here, as soon as the battle is
        // ready.
        if (!m_values.overAtBattleEnd) markOver();
        return;
    }
    if (eventName != kqGameEvent::Event_LevelBattleEnd) return;
    // With a finger on the result window the guide lasts until its tap.
    if (m_values.battleEndPoint) {
        showGuideBattleFightEnd();
        return;
    }
    if (m_values.overAtBattleEnd) markOver();
}

void kqGuideWarPathBase::showGuideBattleFightEnd() {
    kqWndStack* s = runningStack();
    if (!s || !m_values.battleEndPoint) return;
    engine::RefPtr<engine::Ref> hold(&s->stackHolder());
    // The overlay was hidden when the battle became ready, so it has to be shown again over the
    // result window.
    kqGuideWnd* o = reopenOverlay(*s);
    if (!o) return;
    o->setFingerPosition(*m_values.battleEndPoint, kFightEndTapWidth, kButtonTap);
    // The result window settles first: the finger (and its target) come back a moment later.
    engine::Node* finger = o->layerFinger();
    // Any action still running on the finger is stopped first, so nothing else moves or shows it
    // during the pause.
    finger->stopAllActions();
    o->setFingerVisible(false);
    finger->runAction(engine::Sequence::create({engine::DelayTime::create(kFingerBackSeconds),
                                                engine::CallFunc::create([o] { o->setFingerVisible(true); })})
                          .get());
    // Runs directly from the tap, because update no longer handles flags once m_battleStarted is
    // set.
    o->setTouchFunction([this, o] {
        closeGuideBattleFightEnd();
        o->setFingerVisible(false);
        if (m_values.overAtBattleEnd) markOver();
    });
}

void kqGuideWarPathBase::closeGuideBattleFightEnd() {
    kqWndStack* s = runningStack();
    if (!s) return;
    engine::RefPtr<engine::Ref> hold(&s->stackHolder());
    kqBaseWnd* win = s->getWnd(kqWnd::BalanceWin);
    kqBaseWnd* lose = s->getWnd(kqWnd::BalanceLose);
    // With neither result window present there is nothing to close, and the combat is left as it
    // is.
    if (!win && !lose) return;
    if (win) win->hide();
    if (lose) lose->hide();
    if (!m_battleFinished && g_CombatSystem) {
        // Set before finish is called, so the combat system is finished once even if this method
        // is entered again.
        m_battleFinished = true;
        g_CombatSystem->finish();
    }
    // The combat window goes last, after its result window is closed and the combat itself
    // finished.
    if (kqBaseWnd* combat = s->getWnd(kqWnd::Combat)) combat->hide();
}
