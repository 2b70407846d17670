/*
 * Holds three skills: a series of strikes that each pick an enemy afresh, a revival by chance, and
 * a passive that strengthens the hero once risen. The strikes are laid out as timed steps, with
 * one strike and one gap added per turn of a loop. The revival only supplies its chance and
 * settings to its base class. The passive, triggered by a revival, writes its strength into a
 * shared buff row, creates the buff and puts the row back.
 */
#include "game/gamecore/skill/kqDaoshi.hpp"

#include <optional>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqBaseBuff.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/skill/kqSkillClass.hpp"
#include "game/gamecore/skill/kqSkillId.hpp"
#include "game/gamecore/skill/kqSkillKitList.hpp"

KQ_DEFINE_SKILLS(Daoshi) {
    registry.registerSkill(SKILLID_DAOSHI_1, kqSkillMaker<kqDaoshi_1>());
    registry.registerSkill(SKILLID_DAOSHI_2, kqSkillMaker<kqDaoshi_2>());
    registry.registerSkill(SKILLID_DAOSHI_3, kqSkillMaker<kqDaoshi_3>());
}

// ---- Big skill: five strikes ----------------------------------------------------------------------

kqDaoshi_1::kqDaoshi_1(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Enemy, ETargetType::Random_1, kqFrames(25), ANIMATION_SEQUENCE_SKILL1);
    skillDurationTime = sequenceDuration();
}

double kqDaoshi_1::getDamageRatio(const kqHero*) const { return kqLadderAt(kRatio, getLevel()); }

void kqDaoshi_1::action() {
    // A use that finds nobody at the start never begins, whereas running out of enemies midway
    // only leaves the remaining strikes empty.
    if (!beginUse()) return;
    const kqVec2 home = self()->getFixPosition();
    // Built as a vector because the number of strikes comes from a constant; the opening, the
    // strikes and the ending are joined in the order they play.
    std::vector<kqTimedStep> steps = {call([this] {
                                                riseStep(false);
                                                focusStart();
                                            }),
                                            wait(hitFrame), call([this] {
                                                focusEnd();
                                            })};
    // The gap follows the last strike too, so the retreat starts one gap after it, and the whole
    // series lasts kStrikes times kStrikeGap.
    for (int n = 0; n < kStrikes; ++n) {
        steps.push_back(call([this] { strike(); }));
        steps.push_back(wait(kStrikeGap));
    }
    steps.insert(steps.end(), {moveTo(FIGHT_RETREAT_TIME, home), call([this] { restStep(); }),
                               wait(FIGHT_NORMALWAIT_TIME), call([this] {
                                   // Cleared before onSkillExecEnd, so that call finds the skill
                                   // already idle.
                                   actioning = false;
                                   kqSkillLine(hero, "big skill ends");
                                   onSkillExecEnd();
                               })});
    runSteps(std::move(steps));
    triggerBuff();
    popupSkillBubble();
    kqSkillLine(hero, "big skill starts");
}

void kqDaoshi_1::strike() {
    // Each strike draws its enemy anew; with none left it does nothing.
    chooseTargets();
    for (kqHero* target : targetList) {
        if (g_EffectSystem)
            g_EffectSystem->createInstantEffect(target, kqSkillEffectOf(*this, &kqSkillRecord::targetEffectId));
        // Every strike is a full damage calculation of its own, so the level's ratio applies to
        // each and is not shared out among them.
        const kqDamageOutcome hit = g_CombatFormula ? g_CombatFormula->calcDamage(hero, target, this) : kqDamageOutcome{};
        // A strike that does no damage plays a sound in place of the hit reaction.
        if (hit.damage > 0)
            fighterOf(target)->playBehitAnimation(kqSkillEffectOf(*this, &kqSkillRecord::hitEffectId));
        else if (g_Audio)
            g_Audio->playSound("sound/skill_fire_hit.mp3");
    }
}

// ---- The revival ------------------------------------------------------------------------------------

kqDaoshi_2::kqDaoshi_2(kqHero* owner, int id) : kqBaseReviveSkill(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, ANIMATION_SEQUENCE_SKILL2);
    hpBack = 1;
    // The fighter is told which sequence to play on rising, as the revival is shown by it and not
    // by steps of this skill. Skipped without an owner.
    if (hero) self()->setReviveSequence(ANIMATION_SEQUENCE_SKILL2);
}

// The first guide's revival skips the roll and cannot fail. Otherwise the level's chance is passed
// in thousandths, so 0.3 would go in as 300.
bool kqDaoshi_2::checkReviveRate() {
    if (self()->isFirstGuideRevive()) return true;
    return kqCombatFormula::isSucceedRate(kqLadderAt(kChance, getLevel()) * 1000);
}

// ---- The buff of a Taoist risen ------------------------------------------------------------------------

kqDaoshi_3::kqDaoshi_3(kqHero* owner, int id) : kqAttackTemplate(owner, id) {
    kqAimSkill(*this, ESideType::Self, ETargetType::Self, 0, nullptr);
    isPassiveSkill = true;
    passiveTriggerType = EPassiveTriggerType::Revived;
    // Named for the record; the passive makes the buff itself and never rolls it.
    buffId1 = kRisenBuff;
    buffId1Rate = 1;
}

void kqDaoshi_3::action() {
    actioning = false;
    if (!g_BuffSystem) return;
    // Without the table or the row, the passive ends with no buff and no bubble.
    kqBuffRecord* record =
        g_DataConfig && g_DataConfig->find<kqBuffTable>() ? g_DataConfig->edit<kqBuffTable>().getRecord(kRisenBuff) : nullptr;
    if (!record) return;
    // The shared row holds this Taoist's strength for this one creation only.
    const std::optional<double> own = record->param1;
    // Must be written before createBuff, which is given only the row's id and not the strength.
    record->param1 = kqLadderAt(kStrength, getLevel());
    g_BuffSystem->createBuff(hero, hero, kRisenBuff, 0, 0);
    // No return may be put between the overwrite and this line, or the shared row would keep this
    // hero's strength. An absent value is restored as absent.
    record->param1 = own;
    popupSkillBubble();
    kqSkillLine(hero, "passive skill fires");
}
