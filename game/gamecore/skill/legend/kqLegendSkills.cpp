/*
 * Carries out the treasure skills: big skills as timed sequences, passive and round skills at
 * once. A big skill's action() fixes its targets and sets actioning in beginCast(), then hands a
 * list of steps to g_CombatLegend's timeline. The opening step pauses both sides and shows the
 * dark layer, the closing step undoes both just before the targets are affected, and the end step
 * clears actioning. Passive skills apply change() to the living heroes of their target side; round
 * skills do the same behind a chance roll and a filter, and add effects, texts and bubbles. The
 * sizes come from amount().
 */
#include "game/gamecore/skill/legend/kqLegendSkills.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatFormulaLegend.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/skill/legend/kqCombatLegend.hpp"
#include "game/gamecore/skill/legend/kqLegendSkillSystem.hpp"

namespace {

// Sounds of the treasure timelines.
constexpr const char* kSoundOpening = "sound/action/legend_jinguangxuanmu.mp3";
constexpr const char* kSoundFire = "sound/skill_fire_attack.mp3";
constexpr const char* kSoundBlast = "sound/action/effect_baozha.mp3";
constexpr const char* kSoundStrike = "sound/effect_baozha.mp3";
constexpr const char* kSoundDirt = "sound/skill_dirt_attack.mp3";
constexpr const char* kSoundHit = "sound/skill_fire_hit.mp3";
constexpr const char* kSoundHeal = "sound/se_fight_magic_heal.mp3";
constexpr const char* kSoundVines = "sound/action/attack_yishi_skill1.mp3";

// The opening lasts 3 s before the effect step.
constexpr double kOpening = 3;
// The coma of a strike, and its chance.
constexpr int kComaBuff = 1;
constexpr double kComaRate = 300;
// Played on a struck hero only when the damage of the blow is above 0.
constexpr int kBehitEffect = 1003;
constexpr int kHealEffect = 100300002;
constexpr int kVinesEffect = 8886112;
// These ids also name the records in the buff table whose param1 shield() swaps while it makes the
// buff.
constexpr int kXuanwuShieldBuff = 202, kNanmanShieldBuff = 201;
// MP a Chuanguoyuxi strike drains and a Yaowangjinzhen heal gives.
constexpr double kBigSkillMp = 20;
// The middle cells of a side's grid.
constexpr int kCentreCell = 5, kTopMiddleCell = 4;

void playSound(const char* path) {
    if (g_Audio) g_Audio->playSound(path);
}

// Returns a list of its own, empty without a battle system. A skill that takes HP can therefore
// walk through it even if the battle system's own list changes on the way.
std::vector<kqHero*> livingOf(int side) {
    return g_CombatSystem ? g_CombatSystem->getHeros(side, true) : std::vector<kqHero*>{};
}

// Unknown stands for no bubble, so a round skill's stateBubble() can be passed on without a check
// by the caller.
void showStateBubble(kqHero* hero, int kind) {
    if (kind != ECombatBubble::Unknown && g_CombatBubble) g_CombatBubble->showBubble(hero, kind, 0, 0, 1);
}

void resumeAnimation(const kqFighter& hero) {
    if (hero.animationPart()) hero.animationPart()->resume();
}

// The place of an opening effect on a side: cell `cell`, moved by dx on the left side and by
// mirrorDx on the right side, and by dy.
kqVec2 cellPos(int side, int cell, float leftDx = 0, float rightDx = 0, float dy = 0) {
    // The offsets are chosen by the side the effect stands on, not by the side that casts. With
    // 170 and -170, an effect on the left side moves by +170 in x and one on the right side by
    // -170, which mirrors the two.
    kqVec2 p = kqCombatDefine::getCombatHeroPos(side, cell);
    p.x += side == ForceType::Left ? leftDx : rightDx;
    p.y += dy;
    return p;
}

}  // namespace

// ---- Big skills: shared steps --------------------------------------------------------------------

kqLegendBigSkill::kqLegendBigSkill() = default;
kqLegendBigSkill::~kqLegendBigSkill() = default;

kqTimedStep kqLegendBigSkill::call(std::function<void()> fn) { return kqTimedStep::call(std::move(fn)); }

// Steps keep their time as a float; the cast here lets the skills write durations as double
// fractions such as 5.0 / 30.0.
kqTimedStep kqLegendBigSkill::wait(double seconds) { return kqTimedStep::wait(static_cast<float>(seconds)); }

// Fixes the targets at the moment of the cast: the later steps work through this list and do not
// look for living heroes again. With nobody alive on the target side it returns false before
// actioning is set, and action() then ends without a timeline. After true, actioning stays set
// until endStep() runs or runTimeline() finds no controller, so every step list has to finish with
// endStep().
bool kqLegendBigSkill::beginCast(int targetSide) {
    // The skill object is used for several casts, so the targets of the one before must go first.
    targetList.clear();
    for (kqHero* hero : livingOf(targetSide)) targetList.emplace_back(hero);
    if (targetList.empty()) return false;
    actioning = true;
    return true;
}

// The steps capture the skill through `this` and run long after action() has returned, so the
// skill object has to stay alive until its timeline has ended or been stopped.
void kqLegendBigSkill::runTimeline(std::vector<kqTimedStep> steps) {
    if (!g_CombatLegend) {
        // Nothing to run under: the cast cannot play, so it must not hold the battle.
        echo("warning: treasure skill " + std::to_string(skillId) + " has no controller to run on; nothing played");
        actioning = false;
        return;
    }
    // A cast of the other side runs here too, as the timeline belongs to g_CombatLegend whoever
    // casts.
    g_CombatLegend->runTimeline(kqTimedSteps(std::move(steps)));
}

// Must be paired with closingStep(), which lifts the pause and the dark layer set here. Returns
// the created effect, or null when the own side has no hero or there is no effect system; the
// pause, the layer and the sound happen in either case.
kqBaseEffect* kqLegendBigSkill::openingStep(int effectId, int effectSide, kqVec2 position) {
    if (g_LegendSkillSystem) g_LegendSkillSystem->legendDark.show();
    for (int side : {ForceType::Left, ForceType::Right})
        if (kqCombatPlayer* player = g_CombatSystem ? g_CombatSystem->getCombatPlayer(side) : nullptr) player->pause();
    // The first hero of the own side is only what createBombEffect is called with; the place on
    // the field comes from effectSide and position.
    const auto own = g_CombatSystem ? g_CombatSystem->getHeros(ownSide()) : std::vector<kqHero*>{};
    kqBaseEffect* effect = nullptr;
    if (!own.empty() && g_EffectSystem) effect = g_EffectSystem->createBombEffect(own.front(), effectSide, position, effectId, 0);
    playSound(kSoundOpening);
    return effect;
}

// Runs before the skill touches its targets, so that the players are already resumed when hit
// animations, heals or shields begin.
void kqLegendBigSkill::closingStep() {
    if (g_LegendSkillSystem) g_LegendSkillSystem->legendDark.hide();
    for (int side : {ForceType::Left, ForceType::Right})
        if (kqCombatPlayer* player = g_CombatSystem ? g_CombatSystem->getCombatPlayer(side) : nullptr) player->resume();
}

// Only the casting flag is cleared here; the pause and the dark layer were dealt with earlier by
// closingStep().
void kqLegendBigSkill::endStep() { actioning = false; }

// One blow on one target: sound, coma roll, damage, then the hit reaction. The roll is made for
// each target separately, and it comes before the damage, so a coma can be given even by a blow
// whose damage is 0.
void kqLegendBigSkill::strike(const kqHeroRef& target, const char* sound, bool comaChance, int damageType,
                              double base) {
    playSound(sound);
    if (comaChance && kqCombatFormula::isSucceedRate(kComaRate) && g_BuffSystem)
        g_BuffSystem->createBuff(target.get(), target.get(), kComaBuff, 0, 0);
    // Rounding up means that any base above 0 does at least 1 damage: 0.2 becomes 1 and 120.2
    // becomes 121. A base of 0 stays 0 and gets no hit animation or hit sound.
    const double d = std::ceil(base);
    if (g_CombatFormulaLegend) g_CombatFormulaLegend->calcLegendDamage(target.get(), damageType, d);
    if (d > 0) {
        target->playBehitAnimation(kBehitEffect);
        playSound(kSoundHit);
    }
}

// The look that shield() hands to the buff it makes; Nanmantengjia's big skill has one of its own.
kqBuffLook kqLegendBigSkill::shieldLook() const { return kqBuffLook::Own; }
kqBuffLook kqNanmantengjia_1::shieldLook() const { return kqBuffLook::Nanmantengjia; }

// Gives the target a shield of `size`, then removes its debuffs and resumes its animation. Without
// the buff table or the record no shield is made, but the other two steps still take place.
void kqLegendBigSkill::shield(const kqHeroRef& target, int buffId, double size) {
    // The shield takes its size from the shared record when it is made: the record holds s only
    // for that creation and its own value again at once.
    kqBuffRecord* record = g_DataConfig && g_DataConfig->find<kqBuffTable>() ? g_DataConfig->edit<kqBuffTable>().getRecord(buffId) : nullptr;
    if (record && g_BuffSystem) {
        // Kept as an optional so that a record without a param1 is put back without one, not with
        // 0.
        const std::optional<double> own = record->param1;
        record->param1 = size;
        g_BuffSystem->createBuff(target.get(), target.get(), buffId, 0, 0, shieldLook());
        // Has to follow the creation directly: left at a cast's size, say 350, the shared record
        // would give that size to every later buff made from it.
        record->param1 = own;
    }
    if (g_BuffSystem) g_BuffSystem->removeHeroAllDebuff(target.get());
    resumeAnimation(*target.fighter());
}

// ---- Big skills ------------------------------------------------------------------------------------

void kqTaipingyaoshu_1::action() {
    // Two effects open together, one over the centre of each side. The strike falls at 25/6 s, in
    // the same moment as the last blast, and the cast ends half a second later.
    if (!beginCast(otherSide())) return;
    std::vector<kqTimedStep> steps{call([this] {
                                             openingStep(8881111, ownSide(), cellPos(ownSide(), kCentreCell));
                                             const auto own = g_CombatSystem->getHeros(ownSide());
                                             if (!own.empty() && g_EffectSystem)
                                                 g_EffectSystem->createBombEffect(own.front(), otherSide(),
                                                                                  cellPos(otherSide(), kCentreCell), 8881112, 0);
                                         }),
                                         wait(kOpening)};
    // Fire and blast by turns, 5/30 s apart: four of each from 3 s to 25/6 s.
    for (int i = 0; i < 8; ++i) {
        // The first sound needs no wait of its own because the opening wait has just run out; the
        // eighth follows after seven gaps, 3 + 7 * 5/30 = 25/6 s.
        if (i > 0) steps.push_back(wait(5.0 / 30.0));
        // The index is captured by value, since the loop is long over when the step runs. Even
        // steps play fire, odd ones the blast.
        steps.push_back(call([i] { playSound(i % 2 == 0 ? kSoundFire : kSoundBlast); }));
    }
    steps.push_back(call([this] {
        closingStep();
        for (const auto& target : targetList) strike(target, kSoundStrike, true, ESkillDamageType::Magic, amount());
    }));
    steps.push_back(wait(0.5));
    steps.push_back(call([this] { endStep(); }));
    runTimeline(std::move(steps));
}

// The shared step goes first, so the cast no longer counts as running when the attacker is
// cleared. Outside the prologue the round order keeps its attacker.
void kqTaipingyaoshu_1::endStep() {
    kqLegendBigSkill::endStep();
    // The prologue's cast falls within a hero's turn; the round order would wait for it forever.
    if (kqCombatGlobal::isPrologueBattle() && g_CombatRound) g_CombatRound->sequenceRound.attackerHero = nullptr;
}

// Strikes at 3 s with physical damage and ends at 5 s. The effect stands on the targets' side,
// shifted by 170 from its centre cell.
void kqHuangjinhufu_1::action() {
    if (!beginCast(otherSide())) return;
    runTimeline({call([this] { openingStep(8882111, otherSide(), cellPos(otherSide(), kCentreCell, 170, -170)); }),
                 wait(kOpening), call([this] {
                     closingStep();
                     for (const auto& target : targetList)
                         strike(target, kSoundDirt, true, ESkillDamageType::Physic, amount());
                 }),
                 wait(2), call([this] { endStep(); })});
}

// Drains MP and does damage at 3 s, then ends at 5 s. It spells the blow out instead of calling
// strike(), because the drain has to come between the sound and the damage; there is no coma roll.
void kqChuanguoyuxi_1::action() {
    if (!beginCast(otherSide())) return;
    runTimeline({call([this] { openingStep(8884111, ownSide(), cellPos(ownSide(), kCentreCell)); }), wait(kOpening),
                 call([this] {
                     closingStep();
                     for (const auto& target : targetList) {
                         // The MP drain comes first: the strike's own MP gain follows it.
                         playSound(kSoundDirt);
                         target->addAndDecMp(-kBigSkillMp);
                         showStateBubble(target.get(), ECombatBubble::MpDown);
                         const double d = std::ceil(amount());
                         if (g_CombatFormulaLegend) g_CombatFormulaLegend->calcLegendDamage(target.get(), ESkillDamageType::All, d);
                         // As in strike(), a blow of 0 gets no hit reaction, though the MP drain
                         // has already been made.
                         if (d > 0) {
                             target->playBehitAnimation(kBehitEffect);
                             playSound(kSoundHit);
                         }
                     }
                 }),
                 wait(2), call([this] { endStep(); })});
}

// Works on the caster's own living heroes: at 3 s they gain HP and 20 MP, and the cast ends at 5
// s.
void kqYaowangjinzhen_1::action() {
    if (!beginCast(ownSide())) return;
    runTimeline({call([this] { openingStep(8883111, ownSide(), cellPos(ownSide(), kCentreCell, 160, -20)); }),
                 wait(kOpening), call([this] {
                     closingStep();
                     // Worked out once before the loop, so every target is given the same heal
                     // whatever the earlier heals changed.
                     const double h = std::ceil(amount());
                     for (const auto& target : targetList) {
                         target->addAndDecHp(h, false, 1);
                         target->addAndDecMp(kBigSkillMp);
                         resumeAnimation(*target.fighter());
                         if (g_EffectSystem) g_EffectSystem->createInstantEffect(target.get(), kHealEffect);
                         playSound(kSoundHeal);
                     }
                 }),
                 wait(2), call([this] { endStep(); })});
}

void kqLegendBigSkill::shieldOpeningStep(int effectId) {
    // Cloak and armour open over the own side's top middle cell, 180 higher and 30 toward the
    // back of the field, at 0.7 of their size (only an effect that was made is scaled).
    if (kqBaseEffect* effect = openingStep(effectId, ownSide(), cellPos(ownSide(), kTopMiddleCell, -30, 30, 180)))
        effect->setScale(0.7f);
}

// The shields come at 3 s and the cast ends 10/30 s later, at about 3.33 s.
void kqXuanwupifeng_1::action() {
    if (!beginCast(ownSide())) return;
    runTimeline({call([this] { shieldOpeningStep(8885111); }), wait(kOpening), call([this] {
                     closingStep();
                     // The size is read when the shields are made, not when the button is pressed,
                     // and is the same for all targets.
                     const double s = std::ceil(amount());
                     for (const auto& target : targetList) {
                         shield(target, kXuanwuShieldBuff, s);
                         playSound(kSoundHeal);
                     }
                 }),
                 wait(10.0 / 30.0), call([this] { endStep(); })});
}

// Has one stage more than the other shield skill: the vines appear at 3 s, the shields follow
// 25/30 s later at about 3.83 s, and the cast ends at 4.5 s.
void kqNanmantengjia_1::action() {
    if (!beginCast(ownSide())) return;
    runTimeline({call([this] { shieldOpeningStep(8886111); }), wait(kOpening), call([this] {
                     closingStep();
                     playSound(kSoundVines);
                     for (const auto& target : targetList)
                         if (g_EffectSystem) g_EffectSystem->createInstantEffect(target.get(), kVinesEffect);
                 }),
                 wait(25.0 / 30.0), call([this] {
                     // Read only now, after the vines have played; the step before needs no size.
                     const double s = std::ceil(amount());
                     for (const auto& target : targetList) {
                         shield(target, kNanmanShieldBuff, s);
                         playSound(kSoundHeal);
                     }
                 }),
                 wait(20.0 / 30.0), call([this] { endStep(); })});
}

// ---- Passive skills --------------------------------------------------------------------------------

void kqLegendPassiveSkill::action() {
    // Each call applies change() once more to whoever is alive at that moment. Heroes who join the
    // side later get nothing until a skill is run again.
    for (kqHero* hero : livingOf(targetSide())) change(*fighterOf(hero));
}

// The attribute changes from here to kqNanmantengjia_3 pass the amount on as it is; those of HP,
// maximum HP and MP round it up first.
void kqTaipingyaoshu_2::change(kqFighter& hero) { hero.addAbsMagicAttack(amount()); }
void kqTaipingyaoshu_3::change(kqFighter& hero) { hero.addAbsViolent(amount()); }
void kqHuangjinhufu_2::change(kqFighter& hero) { hero.addAbsPhysicAttack(amount()); }
void kqHuangjinhufu_3::change(kqFighter& hero) { hero.addAbsViolent(amount()); }
void kqYaowangjinzhen_3::change(kqFighter& hero) { hero.addAbsTough(amount()); }
void kqXuanwupifeng_2::change(kqFighter& hero) { hero.addAbsMagicDefend(amount()); }
void kqXuanwupifeng_3::change(kqFighter& hero) { hero.addAbsResist(amount()); }
void kqNanmantengjia_2::change(kqFighter& hero) { hero.addAbsPhysicDefend(amount()); }
void kqNanmantengjia_3::change(kqFighter& hero) { hero.addAbsResist(amount()); }

// The bonus is given in HP but addBuffMaxHp takes a share of the maximum: 500 on a hero with 2000
// becomes 0.25. A maximum of 0 would make the division meaningless, so such a hero is passed over.
void kqYaowangjinzhen_2::change(kqFighter& hero) {
    if (hero.state().maxHp() <= 0) return;
    hero.addBuffMaxHp(std::ceil(amount()) / hero.state().maxHp());
}

// The same conversion with a minus sign, limited to a cut of 90%. On a maximum of 2000 an amount
// of 500 gives -0.25, while 1900 would give -0.95 and is held at -0.9, so the cut alone cannot
// take the whole maximum.
void kqChuanguoyuxi_2::change(kqFighter& hero) {
    if (hero.state().maxHp() <= 0) return;
    // Forced, so that the cut also reaches the big bosses, which otherwise ignore a lowering.
    hero.addBuffMaxHp(std::max(-std::ceil(amount()) / hero.state().maxHp(), -0.9), true);
}

// ---- Round skills ----------------------------------------------------------------------------------

void kqLegendRoundSkill::newRound() {
    // One roll decides for the whole side, not one for each hero. A chance of 0 or less means that
    // the skill has no roll and always goes on.
    if (chance() > 0 && !kqCombatFormula::isSucceedRate(chance())) return;
    for (kqHero* hero : livingOf(targetSide())) {
        kqFighter& fighter = *fighterOf(hero);
        // A hero who fails the filter is left out entirely, with no effect, text or bubble.
        if (!passes(fighter)) continue;
        change(fighter);
        if (g_EffectSystem) g_EffectSystem->createInstantEffect(hero, effectId());
        // A textId of 0 means the skill has no text to show.
        if (textId() != 0) fighter.popupStringBubble(getStringTable(textId()));
        showStateBubble(hero, stateBubble());
    }
}

namespace {
// False for a hero without a record or without an attack type in it, so such a hero gets neither
// of the two attack bonuses that use this filter.
bool attacksWith(const kqFighter& hero, int attackType) {
    const rvHeroRecord* record = hero.getHeroRecord();
    return record && record->attackType && static_cast<int>(*record->attackType) == attackType;
}
}  // namespace

// Limits the bonus to heroes who attack with magic; the others on the side stay unchanged.
bool kqTaipingyaoshu_4::passes(const kqFighter& hero) const { return attacksWith(hero, E_AttackType::E_MagicAttack); }
void kqTaipingyaoshu_4::change(kqFighter& hero) { hero.addAbsMagicAttack(amount()); }
// The bonus is to magic attack, and so is its bubble.
int kqTaipingyaoshu_4::stateBubble() const { return ECombatBubble::MagicAttackUp; }

// The physical counterpart of kqTaipingyaoshu_4: the same filter with the other attack type.
bool kqHuangjinhufu_4::passes(const kqFighter& hero) const { return attacksWith(hero, E_AttackType::E_PhysicAttack); }
void kqHuangjinhufu_4::change(kqFighter& hero) { hero.addAbsPhysicAttack(amount()); }
int kqHuangjinhufu_4::stateBubble() const { return ECombatBubble::PhysicAttackUp; }

// Rounded up, so a small positive amount still heals at least 1.
void kqYaowangjinzhen_4::change(kqFighter& hero) { hero.addAndDecHp(std::ceil(amount()), false, 1); }

// The amount is rounded up before the sign is turned, which makes the loss the larger whole
// number: 12.3 takes 13 MP. Rounding after the sign would take only 12.
void kqChuanguoyuxi_3::change(kqFighter& hero) { hero.addAndDecMp(-std::ceil(amount())); }
int kqChuanguoyuxi_3::stateBubble() const { return ECombatBubble::MpDown; }

// Takes the HP straight from the hero without calcLegendDamage, so the hit animation and hit sound
// of the big skills do not belong to it.
void kqChuanguoyuxi_4::change(kqFighter& hero) { hero.addAndDecHp(-std::ceil(amount()), false, 1); }

// Rounded up like the drain above: 12.3 gives 13 MP.
void kqXuanwupifeng_4::change(kqFighter& hero) { hero.addAndDecMp(std::ceil(amount())); }
int kqXuanwupifeng_4::stateBubble() const { return ECombatBubble::MpUp; }

// Gives MP by the same rule as kqXuanwupifeng_4.
void kqNanmantengjia_4::change(kqFighter& hero) { hero.addAndDecMp(std::ceil(amount())); }
int kqNanmantengjia_4::stateBubble() const { return ECombatBubble::MpUp; }
