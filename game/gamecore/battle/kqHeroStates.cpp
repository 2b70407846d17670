/*
 * Carries a fighter from hidden, through walk-in and entrance pose, to fighting, dying, reviving
 * and winning. Some states end by a timed step (the walk-in), others by time counted in update
 * (the pose, the revival), and a death ends from outside, when the state machine sees HP again.
 * Each enter starts sequences, effects, sounds and passives, and the matching exit undoes what
 * would otherwise outlast the state. A death and a revival put their steps either on the fight
 * clock or on the hero's node, and the death's exit must choose the same place to cancel them.
 */
#include "game/gamecore/battle/kqHeroStates.hpp"

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battle/kqHeroEnergy.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/skill/kits/kqKit.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/legend/kqCombatLegend.hpp"

namespace {

constexpr int kRunEffect = 4001;           // EFFECT_ACTION_RUN, the dust of the walk-in
constexpr int kZhangjiaoAvatar = 1004;     // dies with an effect of his own
constexpr int kZhangjiaoDieEffect = 10040004;
constexpr int kAbsorbLinkEffect = 101500012;  // the link of a damage-absorbing owner

// A figure that plays times its death and revival on the fight clock, under its body's key;
// one that does not play runs them on the hero's own node, among its other steps.
bool timesBody(const kqHero& hero) { return hero.anim && hero.anim->hasBody(); }

// Gives the figure's body its timed steps in place of those it had; the screen, when one
// watches, gives its skeleton the look that goes with them.
void runBody(kqHero& hero, kqTimedSteps steps) {
    hero.anim->stopBody();
    fightClock().run(hero.anim->bodyKey(), std::move(steps), !hero.isRunning());
}

}  // namespace

// ---- Wait -------------------------------------------------------------------------------------

void kqHeroState_Wait::enter(kqHero& hero) { hero.setVisible(false); }
// Runs before the next state's enter within the same switch, so a hero going on to the walk-in is
// moved behind its cell at once after becoming visible.
void kqHeroState_Wait::exit(kqHero& hero) { hero.setVisible(true); }

// ---- Enter ------------------------------------------------------------------------------------

void kqHeroState_Enter::enter(kqHero& hero) {
    const kqVec2 goal = hero.getFixPosition();
    // A draw of 9 gives 394.2 pixels, to the left of the cell for the left side and to the right
    // for the other, so both sides walk inward. This draw and the one for the walk time must keep
    // their order, or the repeatable pictures change.
    const float behind = kBehindUnit * static_cast<float>(kqCombatGlobal::pictureRandomInt(9, 11));
    hero.setPosition(goal.x + (hero.getForceType() == ForceType::Left ? -behind : behind), goal.y);
    if (kqHeroWatcher* view = hero.watcher()) view->showShadow();
    const double walk = 1.3 + kqCombatGlobal::pictureRandomInt(0, 6) / 10.0;
    kqHero* h = &hero;
    // Arrival itself ends this state: there is no update, so dropping these steps would leave the
    // hero in the walk-in.
    hero.runSteps(kqTimedSteps()
                      .then(kqTimedStep::moveTo(static_cast<float>(walk), hero, {goal.x, goal.y}))
                      .call([h] { h->setCurrState(HeroState_Show); }));
    if (hero.anim) {
        hero.anim->setTimeScale(1);
        hero.anim->setAnimation(ANIMATION_SEQUENCE_RUN, true);
        if (kqHeroBody* body = hero.anim->body()) body->mix(ANIMATION_SEQUENCE_RUN, ANIMATION_SEQUENCE_SHOW, 0.2f);
    }
    if (g_EffectSystem) g_EffectSystem->createBindLoopEffect(&hero, kRunEffect);
    hero.execPassiveSkill(EPassiveTriggerType::InitEnter);
    // Cleared first, because the lookup below may find no table, no sound or no audio system, and
    // exit must then have nothing to stop.
    soundId = -1;
    if (hero.avatarRecord && kqTables::find<kqAvatarSoundTable>() && g_Audio) {
        const std::string sound = kqTables::get<kqAvatarSoundTable>().getSound(
            static_cast<int>(hero.avatarRecord->templateID.value_or(0)), ANIMATION_SEQUENCE_RUN);
        if (!sound.empty()) soundId = g_Audio->playSound(sound, true);
    }
}

void kqHeroState_Enter::exit(kqHero& hero) {
    if (g_EffectSystem) g_EffectSystem->removeByEffectId(&hero, kRunEffect);
    // Both -1 and 0 count as no sound playing. The sound loops, so without this stop it would go
    // on after the walk-in.
    if (soundId != -1 && soundId != 0 && g_Audio) g_Audio->stopSound(soundId);
    soundId = -1;
}

// ---- Show -------------------------------------------------------------------------------------

void kqHeroState_Show::enter(kqHero& hero) {
    hero.execPassiveSkill(EPassiveTriggerType::InitShow);
    if (kqHeroWatcher* view = hero.watcher()) view->showShadow();
    accumTime = 0;
    // The measured length is already 0.4 s short of the track's end: a 2 s pose measures 1.6 and
    // holds the state for 1.9 s. Without an animation the state still lasts 0.3 s.
    durationTime = (hero.anim ? hero.anim->getAnimDuration(hero.getShowSequence()) : 0) + 0.3;
    if (hero.anim) hero.anim->playAnimationOnce(hero.getShowSequence(), ANIMATION_SEQUENCE_IDLE, 0.2f);
}

void kqHeroState_Show::update(kqHero& hero, double dt) {
    accumTime += dt;
    if (accumTime >= durationTime) {
        hero.isReadyFight = true;
        hero.setCurrState(HeroState_Fight);
    }
}

// ---- Fight ------------------------------------------------------------------------------------

void kqHeroState_Fight::enter(kqHero& hero) {
    // The walk-in set the scale to 1 and the entrance pose kept it; from here on sequences play at
    // the battle's own speed.
    if (hero.anim) hero.anim->setTimeScale(static_cast<float>(COMBAT_ANIMATION_TIMESCALE));
}

// ---- Die --------------------------------------------------------------------------------------

kqHeroState_Die::Times kqHeroState_Die::timesFor(double d) {
    Times t;
    t.deathEnd = d;
    // The fade waits for 3 s or for the end of the die sequence, whichever is later. For d = 1.2
    // the fade starts at 3 and the hero is hidden at 4; for d = 3.5 the times are 3.5 and 4.5.
    t.fadeStart = d + std::max(3 - d, 0.0);
    t.hidden = t.fadeStart + kFadeSeconds;
    return t;
}

void kqHeroState_Die::enter(kqHero& hero) {
    echo("kqHeroState_Die: " + hero.getHeroName() + " dies");
    hero.setCascadeOpacityEnabled(true);
    kqHeroWatcher* view = hero.watcher();
    if (view) view->dyingLook();
    double d = 0;
    if (hero.anim) {
        // A hero can die while its body is paused; it is resumed so that the die sequence can
        // play.
        hero.anim->resume();
        hero.anim->setAnimation(ANIMATION_SEQUENCE_DIE, false);
        d = hero.anim->getAnimDuration(ANIMATION_SEQUENCE_DIE);
    }
    hero.execPassiveSkill(EPassiveTriggerType::Died_Begin);
    if (hero.avatarRecord && hero.avatarRecord->templateID == kZhangjiaoAvatar && g_EffectSystem)
        g_EffectSystem->createInstantEffect(&hero, kZhangjiaoDieEffect);
    const Times t = timesFor(d);
    kqHero* h = &hero;
    auto hide = [h] {
        h->setVisible(false);
        if (g_CombatGuide) g_CombatGuide->heroDied(h);
    };
    const float waitToFade = static_cast<float>(t.fadeStart - t.deathEnd);
    const float fade = static_cast<float>(kFadeSeconds);
    const bool onBody = timesBody(hero);
    // The fade is a plain wait here, and only the watcher draws it, so the death takes equally
    // long with or without a screen. For d = 1.2 the waits are 1.2, 1.8 and 1 s. Leaving the state
    // early cancels whatever has not run yet, deathEnd included.
    auto steps = kqTimedSteps().wait(static_cast<float>(t.deathEnd)).call([h] { deathEnd(*h); }).wait(waitToFade).wait(fade).call(hide);
    if (onBody) {
        runBody(hero, std::move(steps));
    } else {
        hero.runSteps(std::move(steps));
    }
    if (view) view->fadeOut(onBody, static_cast<float>(t.deathEnd), waitToFade, fade);
    if (g_CombatBubble) g_CombatBubble->showDiedBubble(&hero, 1);
    if (g_CombatSystem) {
        // Heroes of the same side whose XiShouOwner is the dying one are released, each with its
        // link effect; the dying hero's own link is removed after the loop.
        for (kqHero* other : g_CombatSystem->getHeros(hero.getForceType(), false)) {
            if (other->getXiShouOwner() != &hero) continue;
            other->setXiShouOwner(nullptr);
            if (g_EffectSystem) g_EffectSystem->removeByEffectId(other, kAbsorbLinkEffect);
        }
    }
    if (g_EffectSystem) g_EffectSystem->removeByEffectId(&hero, kAbsorbLinkEffect);
    // Also takes back the magic-attack share of the LeiJie points, so a hero that revives does not
    // keep a bonus without its points.
    if (hero.energy) hero.energy->clearAll();
}

void kqHeroState_Die::deathEnd(kqHero& hero) {
    hero.execPassiveSkill(EPassiveTriggerType::Died_End);
    // Set for a death on either side, and before the other heroes' passives, which therefore run
    // with it already pointing at this hero.
    g_LastDiedFriendHero = &hero;
    if (g_CombatSystem) {
        for (int side : {ForceType::Left, ForceType::Right}) {
            for (kqHero* other : g_CombatSystem->getHeros(side, false)) {
                if (other == &hero || other->isDie()) continue;
                // Heroes of both sides get NonMyDied; those on the dead hero's side get FriendDied
                // as well, right after it.
                other->execPassiveSkill(EPassiveTriggerType::NonMyDied);
                if (side == hero.getForceType()) other->execPassiveSkill(EPassiveTriggerType::FriendDied);
            }
        }
    }
    // Read only now because the passives above may have given HP back. In that case nothing below
    // runs, and the state machine returns the hero to Fight on a later update.
    hero.isRealDied = hero.state().hp() <= 0;
    if (!hero.isRealDied) return;
    // Only the viewer's controller hears deaths: it drops the balls of both sides.
    if (g_CombatLegend) g_CombatLegend->heroDied(&hero);
    hero.removeBossHalo();
    if (hero.kit) hero.kit->onDeath(hero);
    for (const auto& skill : hero.skillList) skill->onHeroDied();
}

void kqHeroState_Die::exit(kqHero& hero) {
    hero.setVisible(true);
    // Has to make the same choice as enter did, so that the pending steps are cancelled where they
    // were started; otherwise a revived hero could still be hidden by the last one. The opacity is
    // reset here only for a figure that does not play; for the other the watcher restores the
    // look.
    if (!timesBody(hero)) {
        hero.stopSteps();
        hero.setOpacity(255);
        return;
    }
    hero.anim->stopBody();
    if (kqHeroWatcher* view = hero.watcher()) view->bodyLookBack();
}

// ---- Revive -----------------------------------------------------------------------------------

void kqHeroState_Revive::enter(kqHero& hero) {
    echo("kqHeroState_Revive: " + hero.getHeroName() + " revives");
    if (g_CombatSystem && g_CombatSystem->watch) g_CombatSystem->watch->onRevive(hero);
    const std::string sequence = hero.getReviveSequence();
    accumTime = 0;
    m_done = false;
    durationTime = (hero.anim ? hero.anim->getAnimDuration(sequence) : 0) + 0.3;
    if (hero.anim) {
        hero.anim->resume();
        hero.anim->setAnimation(sequence, false);
    }
    // The fade-in holds the body's place among the timed steps for as long as it lasts.
    constexpr float kReviveFade = 0.1f;
    const bool onBody = timesBody(hero);
    if (onBody) {
        // Besides timing the fade-in, this replaces any steps the body still had.
        runBody(hero, kqTimedSteps().wait(kReviveFade));
    } else {
        hero.runSteps(kqTimedSteps().wait(kReviveFade));
    }
    if (kqHeroWatcher* view = hero.watcher()) view->fadeIn(onBody, kReviveFade);
    if (g_CombatBubble) g_CombatBubble->showReviveBubble(&hero, 0);
    // The kit acts before the Revived passives. Both run inside enter, while the state machine
    // still reports the previous state's id.
    if (hero.kit) hero.kit->onRevive(hero);
    hero.execPassiveSkill(EPassiveTriggerType::Revived);
}

void kqHeroState_Revive::update(kqHero& hero, double dt) {
    accumTime += dt;
    if (m_done || !(accumTime > durationTime)) return;
    // Set before the switch so that the revival completes once per enter. The hero is already in
    // Fight when the enemies' skills below act on it.
    m_done = true;
    hero.setCurrState(HeroState_Fight);
    if (!g_CombatSystem) return;
    for (kqHero* enemy : g_CombatSystem->getHeros(kqCombatDefine::getFlipForceType(hero.getForceType()), true))
        for (const auto& skill : enemy->skillList)
            if (skill->passiveTriggerType == EPassiveTriggerType::Revived_GuoJia_ImmDead) skill->doJishi(&hero);
}

void kqHeroState_Revive::exit(kqHero& hero) {
    // Runs on every way out, also when the hero dies again in mid-revival; Die's enter then
    // replaces this idle loop at once.
    if (hero.anim) hero.anim->setAnimation(hero.getIdleWeakSequence(), true);
    echo("kqHeroState_Revive: " + hero.getHeroName() + " fights again");
    if (g_CombatGuide) g_CombatGuide->heroRevived(&hero);
}

// ---- Win --------------------------------------------------------------------------------------

void kqHeroState_Win::enter(kqHero& hero) {
    // There is no timed end: the pose loops until another sequence replaces it.
    if (hero.anim) hero.anim->setAnimation(ANIMATION_SEQUENCE_WIN, true);
}
