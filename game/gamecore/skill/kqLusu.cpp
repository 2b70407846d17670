/*
 * Registers the five skills of one hero and carries out what each does when the battle calls its
 * action(). The three active skills pass the beginUse() gate and then hand runSteps() a list of
 * calls and waits, so most of their work happens in lambdas that fire later and read the skill's
 * members, not locals of action(). Targets chosen at the start are shared with the later steps
 * through targetList, and the ally who takes part through minMpFriend or friendHero. The two
 * passives queue no steps: they do their work at once and leave actioning false. Effects, sounds,
 * buffs and bubbles are skipped when their global system is absent.
 */
#include "game/gamecore/skill/kqLusu.hpp"

#include <algorithm>

#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kits/kqLusuKit.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"
#include "game/gamecore/skill/kqTargetHandler.hpp"

// Ties each skill id to a maker for its class. A new slot needs a line here as well as a class, or
// the registry has nothing to build for its id.
KQ_DEFINE_SKILLS(Lusu) {
    registry.registerSkill(SKILLID_LUSU_0, kqSkillMaker<kqLusu_0>());
    registry.registerSkill(SKILLID_LUSU_1, kqSkillMaker<kqLusu_1>());
    registry.registerSkill(SKILLID_LUSU_2, kqSkillMaker<kqLusu_2>());
    registry.registerSkill(SKILLID_LUSU_3, kqSkillMaker<kqLusu_3>());
    registry.registerSkill(SKILLID_LUSU_4, kqSkillMaker<kqLusu_4>());
}

namespace {

// A fighter may have no animation part; the call then does nothing and the skill's other steps
// keep their timing.
void playOnce(kqHero* hero, const std::string& sequence) {
    if (fighterOf(hero)->animationPart()) fighterOf(hero)->animationPart()->setAnimation(sequence, false);
}

}  // namespace

// ---- Silencing strike ---------------------------------------------------------------------------

kqLusu_0::kqLusu_0(kqHero* owner, int id) : kqAttackTemplate(owner, id), attackHitDelayTime(kqFrames(5)) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Condition_MaxMp, kqFrames(17), ANIMATION_SEQUENCE_PHYATTACK);
}

// Runs in three beats: the cast, the effect on the targets after hitFrame, and the blow
// attackHitDelayTime later. The wait after the blow is never shorter than three frames: if the
// sequence is only one frame longer than hitFrame, the difference of one frame is raised to three.
// If beginUse() refuses, no step is queued.
void kqLusu_0::action() {
    if (!beginUse()) return;
    const double d = sequenceDuration();
    runSteps({call([this] {
                  playOnce(hero, sequenceName);
                  if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
              }),
              wait(hitFrame), call([this] {
                  for (kqHero* target : targetList)
                      if (g_EffectSystem)
                          g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
              }),
              wait(attackHitDelayTime), call([this] {
                  // Only a blow that lands silences: a missed or immune enemy keeps its skills.
                  strikeStep(targetList, [this](kqHero* target) {
                      if (g_BuffSystem) g_BuffSystem->createBuff(hero, target, kSilenceBuff, 0, 0);
                  });
              }),
              wait(std::max(d - hitFrame, kqFrames(3))), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME),
              call([this] {
                  // actioning stays set through the rest and the closing wait, and is cleared just
                  // before onSkillExecEnd(), so the end handler already finds the skill idle.
                  actioning = false;
                  onSkillExecEnd();
              })});
}

// ---- Big skill: the MP exchange -----------------------------------------------------------------

kqLusu_1::kqLusu_1(kqHero* owner, int id)
    : kqBigSkillTemplate(owner, id, ESideType::Enemy, ETargetType::Condition_MaxMp, ESubTargetType::All, kqFrames(25)),
      attackHitDelayTime(kqFrames(5)) {}

// A single pass that keeps the best ally so far. Equal MP is settled by the lower formation index,
// so the result does not hang on the order in which getHeros() lists them: with MP 40 at index 3,
// 20 at index 5 and 20 at index 2, the hero at index 2 is returned. The result is null without a
// combat system or when the list is empty, and callers must allow for that.
kqHero* kqLusu_1::findMinMpFriend() const {
    kqHero* least = nullptr;
    if (!g_CombatSystem) return least;
    for (kqHero* ally : g_CombatSystem->getHeros(self()->getForceType(), true)) {
        if (!least || fighterOf(ally)->state().mp() < fighterOf(least)->state().mp() ||
            (fighterOf(ally)->state().mp() == fighterOf(least)->state().mp() && fighterOf(ally)->getFormationIndex() < fighterOf(least)->getFormationIndex()))
            least = ally;
    }
    return least;
}

// The swap does not depend on the blow: it is done before the strike, so a target that takes no
// damage has still traded its MP. Without a friend the targets are only struck. Should the list
// hold several targets, the swaps chain through the same friend: with the friend at 10 and targets
// at 80 and 60, the first swap leaves 80 and 10, the second leaves the friend at 60 and the second
// target at 80.
void kqLusu_1::exchangeAndStrike() {
    for (kqHero* target : targetList) {
        // A plain exchange of the two bars: no MP return, no bubble.
        if (minMpFriend) {
            // The friend's MP must be saved first, since the next line overwrites it; without the
            // copy both heroes would end with the target's value.
            const double friendMp = fighterOf(minMpFriend)->state().mp();
            fighterOf(minMpFriend)->setMp(fighterOf(target)->state().mp());
            fighterOf(target)->setMp(friendMp);
        }
        // Struck one at a time and after its own swap, so any MP the blow itself changes is added
        // to the exchanged bars and not swapped away.
        strikeStep({target});
    }
    if (g_Audio) g_Audio->playSound(kSound);
}

// The friend is fixed here, at the start of the cast, and kept in a member because the effect step
// and the exchange step both need the same hero later. The MP values themselves are read only at
// the exchange, so changes during the wind-up count.
void kqLusu_1::action() {
    skillDurationTime = sequenceDuration();
    if (!beginUse()) return;
    // Chosen while his own bar is still full: he is the choice only when every ally is full too.
    minMpFriend = findMinMpFriend();
    // Taken before any step can move him, so that the retreat near the end brings him back to the
    // place he started from.
    const kqVec2 home = self()->getFixPosition();
    std::vector<kqTimedStep> steps = riseSteps();
    // The wait after the exchange is what remains of the sequence plus nine frames, with three
    // frames as the floor. For a sequence of 60 frames, a hitFrame of 25 and a delay of 5 it is 60
    // - 25 - 5 + 9 = 39 frames.
    steps.insert(steps.end(), {
              call([this] {
                  if (!g_EffectSystem) return;
                  for (kqHero* target : targetList) {
                      g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
                      if (minMpFriend)
                          g_EffectSystem->createInstantEffect(minMpFriend, kqSkillEffectOf(*this, &kqSkillRecord::flyEffectId));
                  }
              }),
              wait(attackHitDelayTime), call([this] { exchangeAndStrike(); }),
              wait(std::max(skillDurationTime - hitFrame - attackHitDelayTime + kqFrames(9), kqFrames(3))),
              moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  kqSkillLine(hero, "big skill ends");
                  onSkillExecEnd();
              })});
    runSteps(std::move(steps));
}

// ---- The gift of an ally's values ---------------------------------------------------------------

kqLusu_2::kqLusu_2(kqHero* owner, int id) : kqAttackTemplate(owner, id), attackHitDelayTime(kqFrames(5)) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_5, kqFrames(17), ANIMATION_SEQUENCE_SKILL2);
}

// Stamina needs Tili strictly above both other values, and Physic needs Force strictly above
// Intelligence, so ties fall towards Magic. Force 90, Intelligence 70, Tili 90 gives Physic; three
// values of 80 give Magic, and so do three negative ones, which all count as 0.
kqLusu_2::Gift kqLusu_2::giftOf(const kqHero& source) {
    const auto main = [&](kqFightValue v) { return std::max(fighterOf(&source)->state().value(v), 0.0); };
    const double force = main(kqFightValue::Force), intelligence = main(kqFightValue::Intelligence);
    if (std::max(force, intelligence) < main(kqFightValue::Tili)) return Gift::Stamina;
    return force > intelligence ? Gift::Physic : Gift::Magic;
}

// The kind of gift is settled once from the source ally, so all targets receive the same kind.
// Attack and defence are a share of the source's base values, whatever the target's own are: a
// base attack of 500 at a share of 0.1 adds 50.
void kqLusu_2::give() {
    if (!friendHero) return;
    const double r = kqLadderAt(kShare, getLevel());
    const kqFighterState& source = fighterOf(friendHero)->state();
    const Gift gift = giftOf(*friendHero);
    for (kqHero* target : targetList) {
        switch (gift) {
            case Gift::Physic:
                fighterOf(target)->addAbsPhysicAttack(source.base(kqFightValue::PhysicAttack) * r);
                fighterOf(target)->addAbsPhysicDefend(source.base(kqFightValue::PhysicDefend) * r);
                if (g_CombatBubble) g_CombatBubble->showBubble(target, ECombatBubble::PhysicAttackUp, 0, 0, 1);
                break;
            case Gift::Magic:
                fighterOf(target)->addAbsMagicAttack(source.base(kqFightValue::MagicAttack) * r);
                fighterOf(target)->addAbsMagicDefend(source.base(kqFightValue::MagicDefend) * r);
                if (g_CombatBubble) g_CombatBubble->showBubble(target, ECombatBubble::PhysicAttackUp, 0, 0, 1);
                break;
            // addBuffMaxHp() takes a fraction of the target's own maximum, so the source's share
            // is divided by that maximum first. A source with 2000 maximum HP at a share of 0.05
            // gives 100, which for a target with 1000 is passed as 0.1.
            case Gift::Stamina:
                // A target without maximum HP has nothing a fraction could raise.
                if (fighterOf(target)->state().maxHp() > 0) fighterOf(target)->addBuffMaxHp(source.maxHp() * r / fighterOf(target)->state().maxHp());
                if (g_CombatBubble) g_CombatBubble->showBubble(target, ECombatBubble::MaxHpUp, 0, 0, 1);
                break;
        }
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(target, kGiftEffect);
    }
}

// Makes two separate draws: targetList holds those who receive, friendHero the one whose values
// are shared out. The gift is worked out only when give() runs, from the values the source has at
// that moment.
void kqLusu_2::action() {
    if (!beginUse()) return;
    // The source is drawn with the plain random target, not the charm's.
    const std::vector<kqHero*> source =
        kqTargetHandler::selectTarget(hero, this, getSideType(), ETargetType::Random_1, getSubTargetType(), getTargetSexType());
    friendHero = source.empty() ? nullptr : source.front();
    // No step list will run on this path to clear actioning, so it is cleared by hand; otherwise
    // the skill would stay marked as busy.
    if (!friendHero) {
        actioning = false;
        return;
    }
    const double d = sequenceDuration();
    runSteps({call([this] {
                  playOnce(hero, sequenceName);
                  if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, kqSkillEffectOf(*this, &kqSkillRecord::riseEffectId));
              }),
              wait(hitFrame), call([this] {
                  if (!g_EffectSystem) return;
                  const int side = self()->getForceType();
                  // One effect for the whole side at a fixed position, not one on each target;
                  // those get theirs in give().
                  g_EffectSystem->createBombEffect(hero, side, kqCombatDefine::getCombatHeroPos(side, 5),
                                                   kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId), 0);
              }),
              wait(attackHitDelayTime), call([this] { give(); }), wait(std::max(d - hitFrame + kqFrames(9), kqFrames(3))),
              call([this] { restStep(); }), wait(FIGHT_NORMALWAIT_TIME), call([this] {
                  actioning = false;
                  onSkillExecEnd();
              })});
}

// ---- MP for an ally while his bar is full -------------------------------------------------------

kqLusu_3::kqLusu_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Random_1_EXCLUDESELF, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::MyRoundBegin;
}

// actioning is cleared first, so every early return leaves the skill idle. At 99 MP nothing
// happens, at 100 an ally is drawn and given the ladder's amount. Nothing is taken from his own
// bar here, and the skill bubble shows only if someone received MP.
void kqLusu_3::action() {
    actioning = false;
    if (self()->state().mp() < 100) return;
    chooseTargets();
    if (targetList.empty()) return;
    for (kqHero* target : targetList) {
        fighterOf(target)->addAndDecMp(kqLadderAt(kMp, getLevel()));
        if (g_CombatBubble) g_CombatBubble->showBubble(target, ECombatBubble::MpUp, 0, 0, 1);
    }
    popupSkillBubble();
}

// ---- MP for every HP loss -----------------------------------------------------------------------

kqLusu_4::kqLusu_4(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::InitShow;
}

void kqLusu_4::action() {
    actioning = false;
    // The effect lives in the fighter's kit, which is only switched on here with the share for the
    // present level. A fighter with a different kit is left as he is, and a missing skill record
    // gives an empty name.
    if (auto* kit = self()->kitAs<kqLusuKit>())
        kit->enableMpOnDamage(kqLadderAt(kMpPerLoss, getLevel()), skillRecord ? skillRecord->name : std::string());
}
