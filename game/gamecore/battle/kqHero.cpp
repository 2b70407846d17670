/*
 * Builds one battle hero from table and server data, then carries its values, health, shields,
 * skills, targets and position through a fight. create runs init, which needs a hero record and an
 * avatar record before it makes the parts that point back at the hero. Numbers live in m_state:
 * the modifier methods change it and, where a fight value depends on the change, recompute it and
 * let the kit adjust the result. Gains and losses of health go through addAndDecHp, which may
 * revive the hero, hand a loss to a protector or leave the change to the kit. Pictures go through
 * m_view, which is null when no screen draws the fight, so the rules must work without it. Timed
 * moves run on the fight clock under the hero's address, and free cuts the links between heroes at
 * the end.
 */
#include "game/gamecore/battle/kqHero.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"
#include "game/gamecore/battle/kqHeroParts.hpp"
#include "game/gamecore/battle/kqHeroStateMachine.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"

namespace {

// False also when there is no combat system, so callers need no null check of their own.
bool isFightState() { return g_CombatSystem && g_CombatSystem->isFightState(); }

// Rounded away from zero: up when positive, down when negative.
double roundAway(double v) { return v > 0 ? std::ceil(v) : std::floor(v); }

// Skill record 20002 is the pursuit attack, named by string 400022.
constexpr int kPursuitSkillRecord = 20002;
constexpr int kPursuitText = 400022;

// The buffs that go between waves: the controls (stun, daze, paralysis, charm, silence), the
// physical and full immunities, and two more.
constexpr int kWaveClearedBuffs[] = {1, 2, 3, 4, 5, 10, 11, 55, 34};

// Templates and avatars the hero's own rules name.
constexpr int kLvbuTemplate = 1013;
constexpr int kAvatarAtOwnPoint = 20;   // strikes from the target's own point
constexpr int kAvatarZhoutai = 1032;    // still plays its hit animation under Zhoutai's cover

}  // namespace

kqHero::kqHero() = default;

kqHero::~kqHero() {
    // The clock knows the hero by its address: nothing of it may outlive it there.
    if (kqFightClock* clock = peekFightClock()) clock->stopAll(this);
    // The screen's picture goes with it; its figure no longer tells the fighter anything.
    m_view.reset();
}

// Null means init refused the data. Callers must check it, because a hero without its records is
// not handed out.
kqRefPtr<kqHero> kqHero::create(int side, std::shared_ptr<kqHeroBattleData> data) {
    kqRefPtr<kqHero> hero(new kqHero());
    if (!hero->init(side, std::move(data))) return nullptr;
    return hero;
}

// ---- Creation, properties and skills ------------------------------------------------------

bool kqHero::init(int side, std::shared_ptr<kqHeroBattleData> data) {
    // The side is stored first because isBigBoss, getRotationY and the positions read it, and the
    // property calculation below already asks isBigBoss.
    forceType = side;
    // Null data is replaced by a default record, since getSkillLevel and the property code read
    // heroBattleData without checking it.
    heroBattleData = data ? std::move(data) : std::make_shared<kqHeroBattleData>();

    const int templateId = heroBattleData->HeroBaseInfo.TemplateId;
    const kqHeroTable* heroes = kqTables::find<kqHeroTable>();
    heroRecord = heroes ? heroes->getRecord(templateId) : nullptr;
    if (!heroRecord) {
        echo("kqHero:init: roleTempalte == nil(templateId=" + std::to_string(templateId) + ")");
        return false;
    }
    const kqAvatarTable* avatars = kqTables::find<kqAvatarTable>();
    avatarRecord = avatars ? avatars->getRecord(static_cast<int>(heroRecord->avatarId.value_or(0))) : nullptr;
    if (!avatarRecord) {
        echo("kqHero:init: monster == nil");
        return false;
    }

    // The view is made only after both failure returns, so refused data never reaches the screen.
    // It is told of the body further down, once the animation and the other parts exist.
    if (fightIsDrawn()) {
        m_view = watchHero(*this);
    }
    anim = std::make_unique<kqHeroAnimation>(this);
    stateMachine = std::make_unique<kqHeroStateMachine>(this);
    energy = std::make_unique<kqHeroEnergy>(this);
    countdown = std::make_unique<kqHeroCountdown>();
    if (m_view) m_view->bodyMade();

    updateRotationY();

    // Values come before skills and buffs. Both paths end by clearing flags and modifiers, so a
    // modifier set by the boss or trial buffs given further down would be wiped if those checks
    // ran sooner.
    if (currentCombatType() == COMBAT_TYPE_LOCALTEST) {
        caclLocalProperty();
    } else {
        caclServerProperty(*heroBattleData);
    }

    createPassiveSkillBubble();
    loadSkill();
    checkBossHalo();
    checkHeroTrialImmune();
    saveBackupSkillPoint();
    return true;
}

// Takes the hero out of the battle for good. Buffs and effects are removed while its links and
// animation still exist, then the references between heroes are dropped, because two heroes
// holding each other would otherwise keep both alive.
void kqHero::free() {
    if (g_BuffSystem) g_BuffSystem->removeHeroAllBuff(this);
    if (g_EffectSystem) g_EffectSystem->removeByHero(this);
    if (m_view) m_view->freed();
    // Heroes hold one another (protector, attacker, targets); the links end with the wave.
    xishouOwnerHero.reset();
    lastAttacker.reset();
    lastTargetList.clear();
    curSkill = nullptr;
    // Cleared only when it names this hero, so the record of another fallen hero stays.
    if (g_LastDiedFriendHero == this) g_LastDiedFriendHero = nullptr;
    // The heroes still on the field hold their skills' targets by plain pointers: a skill whose
    // next use finds no one keeps the last use's, which would name this hero once it is gone.
    if (kqCombatData* data = g_CombatSystem ? g_CombatSystem->combatData : nullptr)
        for (int side : {ForceType::Left, ForceType::Right})
            if (kqCombatPlayer* player = data->getSide(side))
                for (const auto& other : player->heros)
                    if (other.get() != this)
                        for (const auto& skill : other->skillList) std::erase(skill->targetList, this);
    if (anim) anim->stopBody();
    leaveField();
}

// Takes the finished values from the server instead of deriving them. The start values and the
// boss doubling must be in place before takeBaseCopiesAndClearModifiers runs at the end, so that
// the copies are taken from the final figures.
void kqHero::caclServerProperty(const kqHeroBattleData& data) {
    using V = kqFightValue;
    // The primary values are optional in the server data. Without them Force, Intelligence and
    // Tili are not set here, while the fight values below still are.
    if (data.HeroMainAttrInfo) {
        m_state.setStartValue(V::Force, data.HeroMainAttrInfo->Force);
        m_state.setStartValue(V::Intelligence, data.HeroMainAttrInfo->Intelligence);
        m_state.setStartValue(V::Tili, data.HeroMainAttrInfo->Tili);
    }
    const auto& e = data.HeroExtraAttrInfo;
    const std::pair<V, double> values[] = {
        {V::PhysicAttack, e.PhysicAttack},
        {V::PhysicDefend, e.PhysicDefend},
        {V::MagicAttack, e.MagicAttack},
        {V::MagicDefend, e.MagicDefend},
        {V::Hit, e.Hit},
        {V::Dodge, e.Dodge},
        {V::Violent, e.Violent},
        {V::Tough, e.Tough},
        {V::Resist, e.Resist},
        {V::MagicResist, e.MagicResist},
        {V::Courage, e.Courage},
        {V::Knowledge, e.Knowledge},
        {V::ResistPercent, e.ResistPercent},
        {V::MagicResistPercent, e.MagicResistPercent},
        {V::ExceptResist, e.ExceptResist},
        {V::Reback, e.Reback},
        {V::RebackHurt, e.RebackHurt},
        {V::EnergyBack, e.EnergyBack},
        {V::PierceDamage, e.PierceDamage},
        {V::Block, e.Block},
        {V::ViolentPercent, e.ViolentPercent},
    };
    for (const auto& [v, x] : values) m_state.setStartValue(v, x);
    // A legion boss hits twice as hard: an attack of 300 starts the fight as 600. Defence and
    // health are not doubled.
    if (isBigBoss()) {
        m_state.scaleStartValue(V::PhysicAttack, 2);
        m_state.scaleStartValue(V::MagicAttack, 2);
    }

    m_state.startWithHp(e.HP);
    // A legion boss is fought down over many battles: it comes back with the share of its
    // health the legion has left it, which the boss window chose for this fight.
    if (isBigBoss())
        if (const std::optional<double> left = kqCombatGlobal::legionBossLeftHp()) m_state.setHp(m_state.maxHp() * *left / 100);

    // Taken after the legion's share has been set, because getBigBossDamagePercent measures this
    // fight's damage from the start HP. With a maximum of 1000 and 60 percent left, the boss
    // starts at 600, and the missing 400 must not count as damage done now.
    m_state.takeStartHp();
    // Player against player starts with 20 MP, other battles with none.
    m_state.startWithMp(isPvPCombat() ? 20 : 0);
    damageStat = 0;
    takeBaseCopiesAndClearModifiers();
}

// Derives the values from the hero table, for local test battles that have no server figures. The
// primary values are worked out first because attack, defence, toughness and health are built on
// them.
void kqHero::caclLocalProperty() {
    const rvHeroRecord& r = *heroRecord;
    const int quality = static_cast<int>(r.quality.value_or(0));
    // Picks the growth for the hero's quality, where quality 1 is the first entry and 6 the last.
    // Any other quality grows by nothing instead of reading outside the array.
    const auto growth = [&](const std::array<std::optional<double>, 6>& column) {
        return quality >= 1 && quality <= 6 ? column[quality - 1].value_or(0) : 0.0;
    };
    const double level = heroBattleData->HeroBaseInfo.Level;
    using V = kqFightValue;
    // A primary value is its base plus growth times level: base 50 with growth 2 at level 10 gives
    // 70.
    const double force = r.forceBase.value_or(0) + growth(r.forceGrowth) * level;
    const double intelligence = r.intelligenceBase.value_or(0) + growth(r.intelligenceGrowth) * level;
    const double tili = r.tiliBase.value_or(0) + growth(r.tiliGrowth) * level;
    // Each point of Force adds 5 to physical attack and defence, and Intelligence does the same
    // for magic. So a Force of 70 adds 350 to both. Hit and Violent also start from a fixed amount
    // on top of the table's.
    const std::pair<V, double> values[] = {
        {V::Force, force},
        {V::Intelligence, intelligence},
        {V::Tili, tili},
        {V::PhysicAttack, r.physicAttackBase.value_or(0) + 5 * force},
        {V::PhysicDefend, r.physicDefendBase.value_or(0) + 5 * force},
        {V::MagicAttack, r.magicAttackBase.value_or(0) + 5 * intelligence},
        {V::MagicDefend, r.magicDefendBase.value_or(0) + 5 * intelligence},
        {V::Hit, 950 + r.hitBase.value_or(0)},
        {V::Dodge, r.dodgeBase.value_or(0)},
        {V::Violent, 50 + r.violentBase.value_or(0)},
        {V::Tough, r.toughBase.value_or(0) + 0.25 * tili},
        {V::Resist, r.resistBase.value_or(0)},
        {V::MagicResist, r.magicResistBase.value_or(0)},
        {V::Courage, r.courageBase.value_or(0)},
        {V::Knowledge, r.knowledgeBase.value_or(0)},
        {V::ResistPercent, r.resistPercentBase.value_or(0)},
        {V::MagicResistPercent, r.magicResistPercentBase.value_or(0)},
        {V::ExceptResist, r.exceptResistBase.value_or(0)},
        {V::Reback, r.rebackBase.value_or(0)},
        {V::RebackHurt, r.rebackHurtBase.value_or(0)},
        {V::EnergyBack, r.energyBackBase.value_or(0)},
        {V::PierceDamage, r.pierceDamageBase.value_or(0)},
        {V::Block, r.blockBase.value_or(0)},
        {V::ViolentPercent, r.violentPercentBase.value_or(0)},
    };
    for (const auto& [v, x] : values) m_state.setStartValue(v, x);
    if (isBigBoss()) {
        m_state.scaleStartValue(V::PhysicAttack, 2);
        m_state.scaleStartValue(V::MagicAttack, 2);
    }

    // Each point of Tili is worth 12 HP, so 100 Tili adds 1200 HP, next to the 25 Tough it gives
    // above.
    m_state.startWithHp(r.hpBase.value_or(0) + 12 * tili);
    m_state.startWithMp(0);
    damageStat = 0;

    // The optional scale touches only the two attacks, the two defences and HP. It multiplies on
    // top of the boss doubling, so a scale of 1.5 leaves a legion boss with three times its plain
    // attack.
    if (const auto scale = heroBattleData->HeroBaseInfo.numScale) {
        for (V v : {V::PhysicAttack, V::PhysicDefend, V::MagicAttack, V::MagicDefend})
            m_state.scaleStartValue(v, *scale);
        m_state.scaleHp(*scale);
    }
    takeBaseCopiesAndClearModifiers();
}

// Both property paths end here. It resets the modifiers directly and tells the buff system
// nothing, so it belongs before any buff is given: a buff already on the hero would stay listed
// with its effect gone.
void kqHero::takeBaseCopiesAndClearModifiers() {
    m_state.takeBaseCopies();
    m_state.clearFlags();
    m_state.clearModifiers();
    damage2CureSkill = nullptr;
    damage2HpBackSkill = nullptr;
    immuneDeathAttack = false;
    deathAttackDamageValue = 0;
    immuneSkillTypeList.clear();
}

// Prepares the hero for the next wave. Outside player against player the listed buffs and the
// debuffs go, and other buffs carry over. In player against player the rest go too and the values
// are rebuilt.
void kqHero::clearHeroAddedProperty() {
    if (g_BuffSystem) {
        for (int buffId : kWaveClearedBuffs) g_BuffSystem->removeHeroBuffById(this, buffId);
        g_BuffSystem->removeHeroAllDebuff(this);
    }
    if (!isPvPCombat()) return;
    if (g_BuffSystem) g_BuffSystem->removeHeroAllBuff(this);
    // The ratios are cleared after the buffs are removed, so whatever a removal does to them,
    // nothing is left over. The recompute then brings the fight values back in line.
    m_state.clearBuffRatios();
    updateFightProperty();
}

// Reads the skill points from the player's own hero of the same template. The result stays 0 when
// there is no player role, no such hero, or no numeric entry.
void kqHero::saveBackupSkillPoint() {
    backupSkillPoint = 0;
    if (!g_Self || !g_Self->kHeroHandler) return;
    const auto* hero = g_Self->kHeroHandler->getHeroByTemplateId(getTemplateId());
    if (!hero || !hero->is_object()) return;
    const auto it = hero->find("SkillPoint");
    if (it != hero->end() && it->is_number()) backupSkillPoint = it->get<double>();
}

// Builds two separate things: the order in which slots take their turns, and the skill objects
// themselves. Both name skills by slot in the hero table, so a slot number in the sequence means
// nothing without that record.
void kqHero::loadSkill() {
    mySkillSequence.clear();
    bool fromServer = false;
    if (heroBattleData->HeroMainAttrInfo && heroBattleData->HeroMainAttrInfo->SkillSequence) {
        const std::string& text = *heroBattleData->HeroMainAttrInfo->SkillSequence;
        const auto parsed = rvUnserialize(text);
        // Only a non-empty list of whole slot numbers 0 to 5 is a turn sequence.
        bool valid = parsed.is_array() && !parsed.empty();
        // Stops at the first bad entry. The type is tested before the value because get<double>
        // throws on an entry that is not a number.
        for (const auto& v : parsed) {
            if (!valid) break;
            valid = v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 5 &&
                    v.get<double>() == std::floor(v.get<double>());
        }
        if (valid) {
            fromServer = true;
            for (const auto& v : parsed) {
                const int slot = static_cast<int>(v.get<double>());
                // Slots whose skill has no level are dropped, so a sequence 0, 2, 1 with slot 2
                // unlearned becomes 0, 1. If every slot is dropped the sequence stays empty, and
                // the table's is not used in its place.
                if (getSkillLevel(getSkillIdBySequence(slot)) > 0) mySkillSequence.push_back(slot);
            }
        } else {
            echo("kqHero:loadSkill: SkillSequence is not a list of slots 0 to 5 (templateId=" +
                 std::to_string(getTemplateId()) + ", SkillSequence=" + text + "); the hero table's is used");
        }
    }
    if (!fromServer) {
        // The hero table's sequence is used as it stands; a position that is no number names no slot.
        for (const auto& slot : heroRecord->skillSequence) mySkillSequence.push_back(slot ? static_cast<int>(*slot) : -1);
    }

    // The old skills are destroyed here, so curSkill is reset with them, as it may name one of
    // them.
    skillList.clear();
    curSkill = nullptr;
    // The kit comes first: a skill made below may turn on its rules.
    kit = g_SkillSystem ? g_SkillSystem->createKit(getTemplateId()) : nullptr;
    const int normalId = static_cast<int>(heroRecord->skillId[0].value_or(0));
    const int bigId = static_cast<int>(heroRecord->skillId[1].value_or(0));
    for (int slot = 0; slot < 6; ++slot) {
        const int skillId = getSkillIdBySequence(slot);
        // The normal skill in slot 0 and the big skill in slot 1 are made at any level, while the
        // others need at least level 1. Without server attributes getSkillLevel answers 1, so then
        // no skill is left out for its level.
        if (skillId != normalId && skillId != bigId && getSkillLevel(skillId) <= 0) continue;
        std::unique_ptr<kqBaseSkill> skill = g_SkillSystem ? g_SkillSystem->createSkill(this, skillId) : nullptr;
        if (!skill) {
            // The ids 0 and -1 mark an empty slot and are passed over quietly. Any other id that
            // yields no skill is logged.
            if (skillId != 0 && skillId != -1) echoDebug("------------------ invalid skillId = " + std::to_string(skillId));
            continue;
        }
        // Slot 1 is the same slot getBigSkill reads, so the flag and that lookup must keep to one
        // slot number.
        if (slot == 1) skill->isBigSkill = true;
        skillList.push_back(std::move(skill));
    }
    curSkillSequenceIndex = -1;
}

// Returns 0 for a slot outside 0 to 5, which covers the -1 that loadSkill stores for an unreadable
// position, and also for an empty table entry.
int kqHero::getSkillIdBySequence(int slot) const {
    if (!heroRecord || slot < 0 || slot > 5) return 0;
    return static_cast<int>(heroRecord->skillId[slot].value_or(0));
}

// The pointer is only lent: skillList owns the skill, and a new loadSkill destroys it.
kqBaseSkill* kqHero::getSkillById(int skillId) const {
    for (const auto& skill : skillList)
        if (skill->skillId == skillId) return skill.get();
    return nullptr;
}

kqBaseSkill* kqHero::getBigSkill() const {
    if (!heroRecord) return nullptr;
    return getSkillById(static_cast<int>(heroRecord->skillId[1].value_or(0)));
}

// Without server attributes every skill counts as level 1. With them, a skill the server did not
// list is level 0, which means not learned. If an id stands in two slots, the first one's level is
// used.
int kqHero::getSkillLevel(int skillId) const {
    if (!heroBattleData->HeroMainAttrInfo) return 1;
    const auto& m = *heroBattleData->HeroMainAttrInfo;
    for (int slot = 0; slot < 6; ++slot)
        if (m.SkillId[slot] == skillId) return m.SkillLevel[slot];
    return 0;
}

// ---- Identity -----------------------------------------------------------------------------------

int kqHero::getTemplateId() const { return heroBattleData ? heroBattleData->HeroBaseInfo.TemplateId : 0; }
int kqHero::getFormationIndex() const { return heroBattleData ? heroBattleData->HeroBaseInfo.FormationIndex : 0; }
int kqHero::getLevel() const { return heroBattleData ? heroBattleData->HeroBaseInfo.Level : 0; }
// A missing quality or star counts as 1. caclLocalProperty does not use this quality but the hero
// table's own.
int kqHero::getQuality() const { return heroBattleData ? heroBattleData->HeroBaseInfo.Quality.value_or(1) : 1; }
int kqHero::getStar() const { return heroBattleData ? heroBattleData->HeroBaseInfo.Star.value_or(1) : 1; }
int kqHero::getCountry() const { return heroRecord ? static_cast<int>(heroRecord->country.value_or(0)) : 0; }
// A hero without a record is neither female nor male: both tests answer false, so one is not the
// opposite of the other.
bool kqHero::isFemale() const { return heroRecord && heroRecord->gender == ESex::ESex_Female; }
bool kqHero::isMale() const { return heroRecord && heroRecord->gender == ESex::ESex_Male; }

// Two fighters are the same when side and formation place agree, whatever their addresses. The
// answer therefore changes when setFormationIndex moves one of them.
bool kqHero::isSame(const kqFighter* other) const {
    return other && other->getForceType() == forceType && other->getFormationIndex() == getFormationIndex();
}

// Goes by battle type and side alone, so in a legion boss battle any fighter on the right side
// counts as the boss.
bool kqHero::isBigBoss() const { return currentCombatType() == COMBAT_TYPE_LEGIONBOSS && forceType == ForceType::Right; }

int kqHero::getAvatarTemplateId() const {
    return avatarRecord ? static_cast<int>(avatarRecord->templateID.value_or(0)) : 0;
}

// The function returns a reference, so the empty name must be an object that outlives the call.
const std::string& kqHero::getHeroName() const {
    static const std::string none;
    return heroRecord ? heroRecord->name : none;
}

void kqHero::printProperty() const {
    const std::string prefix = kqCombatDefine::ForceTypeDesc(forceType) + getHeroName() + " ";
    const auto print = [&](const char* name, double v) {
        char number[64];
        std::snprintf(number, sizeof number, "%g", v);
        echo(prefix + name + " = " + number);
    };
    // The primary values first, then the fight values in their order, then HP and MP.
    using V = kqFightValue;
    for (V v : {V::Force, V::Intelligence, V::Tili}) print(kqFighterState::name(v), m_state.value(v));
    // Relies on the enum listing the fight values before Force. A fight value added after Force
    // would not be printed by this loop.
    for (size_t i = 0; i < static_cast<size_t>(V::Force); ++i)
        print(kqFighterState::name(V(i)), m_state.value(V(i)));
    print("curHp", m_state.hp());
    print("maxHp", m_state.maxHp());
    print("curMp", m_state.mp());
}

// ---- Passive skills -------------------------------------------------------------------------------

void kqHero::execPassiveSkill(int triggerType) {
    // A hero in this state sets off no passive skills, whatever the trigger.
    if (isHunmi()) return;
    // A passive may change the list (a kit that adds a skill); walk a snapshot of the pointers.
    std::vector<kqBaseSkill*> skills;
    // Skills added during the walk wait for the next trigger. The snapshot holds plain pointers,
    // so a passive may add to skillList but must not remove a skill that is still to come.
    for (const auto& skill : skillList) skills.push_back(skill.get());
    for (auto* skill : skills)
        if (skill->isPassiveSkill && skill->passiveTriggerType == triggerType) skill->execPassiveSkill();
}

// Looks only at the skills and not at isHunmi, so a true answer does not promise that
// execPassiveSkill will run one.
bool kqHero::hasPassiveSkill(int triggerType) const {
    return std::any_of(skillList.begin(), skillList.end(), [&](const auto& s) {
        return s->isPassiveSkill && s->passiveTriggerType == triggerType;
    });
}

// ---- Modifiers ----------------------------------------------------------------------------------------

void kqHero::changeFightRatio(kqFightValue value, double by) {
    // The stored share alone does not change the hero's fight values. The recompute right after it
    // does, so a value read after this call already includes the change.
    m_state.changeRatio(value, by);
    updateFightProperty();
}

void kqHero::changeFightAbsolute(kqFightValue value, double by) {
    m_state.changeAbsolute(value, by);
    updateFightProperty();
}

// Each reduce method is its add method with the sign turned. An effect must therefore take back
// exactly the amount it gave, or the difference stays on the hero.
void kqHero::addBuffPhysicAttack(double v) { changeFightRatio(kqFightValue::PhysicAttack, v); }
void kqHero::reduceBuffPhysicAttack(double v) { changeFightRatio(kqFightValue::PhysicAttack, -v); }
void kqHero::addBuffPhysicDefend(double v) { changeFightRatio(kqFightValue::PhysicDefend, v); }
void kqHero::reduceBuffPhysicDefend(double v) { changeFightRatio(kqFightValue::PhysicDefend, -v); }
void kqHero::addBuffMagicAttack(double v) { changeFightRatio(kqFightValue::MagicAttack, v); }
void kqHero::reduceBuffMagicAttack(double v) { changeFightRatio(kqFightValue::MagicAttack, -v); }
void kqHero::addBuffMagicDefend(double v) { changeFightRatio(kqFightValue::MagicDefend, v); }
void kqHero::reduceBuffMagicDefend(double v) { changeFightRatio(kqFightValue::MagicDefend, -v); }
void kqHero::addBuffHit(double v) { changeFightRatio(kqFightValue::Hit, v); }
void kqHero::reduceBuffHit(double v) { changeFightRatio(kqFightValue::Hit, -v); }
void kqHero::addBuffDodge(double v) { changeFightRatio(kqFightValue::Dodge, v); }
void kqHero::reduceBuffDodge(double v) { changeFightRatio(kqFightValue::Dodge, -v); }
void kqHero::addBuffTough(double v) { changeFightRatio(kqFightValue::Tough, v); }
void kqHero::reduceBuffTough(double v) { changeFightRatio(kqFightValue::Tough, -v); }
void kqHero::addBuffResist(double v) { changeFightRatio(kqFightValue::Resist, v); }
void kqHero::reduceBuffResist(double v) { changeFightRatio(kqFightValue::Resist, -v); }
void kqHero::addBuffMagicResist(double v) { changeFightRatio(kqFightValue::MagicResist, v); }
void kqHero::reduceBuffMagicResist(double v) { changeFightRatio(kqFightValue::MagicResist, -v); }
void kqHero::addBuffViolent(double v) { changeFightRatio(kqFightValue::Violent, v); }
void kqHero::reduceBuffViolent(double v) { changeFightRatio(kqFightValue::Violent, -v); }

// The absolute amounts have no reduce methods here: to take one back, pass the same amount as a
// negative number.
void kqHero::addAbsPhysicAttack(double v) { changeFightAbsolute(kqFightValue::PhysicAttack, v); }
void kqHero::addAbsPhysicDefend(double v) { changeFightAbsolute(kqFightValue::PhysicDefend, v); }
void kqHero::addAbsMagicAttack(double v) { changeFightAbsolute(kqFightValue::MagicAttack, v); }
void kqHero::addAbsMagicDefend(double v) { changeFightAbsolute(kqFightValue::MagicDefend, v); }
void kqHero::addAbsHit(double v) { changeFightAbsolute(kqFightValue::Hit, v); }
void kqHero::addAbsDodge(double v) { changeFightAbsolute(kqFightValue::Dodge, v); }
void kqHero::addAbsViolent(double v) { changeFightAbsolute(kqFightValue::Violent, v); }
void kqHero::addAbsTough(double v) { changeFightAbsolute(kqFightValue::Tough, v); }
void kqHero::addAbsResist(double v) { changeFightAbsolute(kqFightValue::Resist, v); }

void kqHero::addBuffRoundHp(double v) {
    m_state.changeModifier(kqModifier::TurnHp, v);
    updateFightProperty();
}
void kqHero::reduceBuffRoundHp(double v) { addBuffRoundHp(-v); }
void kqHero::addBuffRoundMp(double v) {
    m_state.changeModifier(kqModifier::TurnMp, v);
    updateFightProperty();
}
void kqHero::reduceBuffRoundMp(double v) { addBuffRoundMp(-v); }

// The timed shares need no recompute, because updateTimeBuff reads the modifier afresh whenever a
// tick falls due.
void kqHero::addTimeBuffRoundHp(double v) { m_state.changeModifier(kqModifier::TimedHp, v); }
void kqHero::reduceTimeBuffRoundHp(double v) { m_state.changeModifier(kqModifier::TimedHp, -v); }
void kqHero::addTimeBuffRoundMp(double v) { m_state.changeModifier(kqModifier::TimedMp, v); }
void kqHero::reduceTimeBuffRoundMp(double v) { m_state.changeModifier(kqModifier::TimedMp, -v); }

// The elemental shares are read on demand by getPropertyDamageFactor, so changing them does not
// rebuild the fight values.
void kqHero::addPropertyFengDamage(double v) { m_state.changeModifier(kqModifier::FengDamage, v); }
void kqHero::reducePropertyFengDamage(double v) { m_state.changeModifier(kqModifier::FengDamage, -v); }
void kqHero::addPropertyLeiDamage(double v) { m_state.changeModifier(kqModifier::LeiDamage, v); }
void kqHero::reducePropertyLeiDamage(double v) { m_state.changeModifier(kqModifier::LeiDamage, -v); }
void kqHero::addPropertyShuiDamage(double v) { m_state.changeModifier(kqModifier::ShuiDamage, v); }
void kqHero::reducePropertyShuiDamage(double v) { m_state.changeModifier(kqModifier::ShuiDamage, -v); }
void kqHero::addPropertyHuoDamage(double v) { m_state.changeModifier(kqModifier::HuoDamage, v); }
void kqHero::reducePropertyHuoDamage(double v) { m_state.changeModifier(kqModifier::HuoDamage, -v); }
void kqHero::addPropertyTuDamage(double v) { m_state.changeModifier(kqModifier::TuDamage, v); }
void kqHero::reducePropertyTuDamage(double v) { m_state.changeModifier(kqModifier::TuDamage, -v); }
void kqHero::addFocusDamageRatio(double v) { m_state.changeModifier(kqModifier::FocusDamage, v); }
void kqHero::reduceFocusDamageRatio(double v) { m_state.changeModifier(kqModifier::FocusDamage, -v); }

void kqHero::addDamage2CureRate(double v) { m_state.changeModifier(kqModifier::Damage2CureRate, v); }
void kqHero::reduceDamage2CureRate(double v) { m_state.changeModifier(kqModifier::Damage2CureRate, -v); }
void kqHero::addDamage2CurePercent(double v) { m_state.changeModifier(kqModifier::Damage2CurePercent, v); }
void kqHero::reduceDamage2CurePercent(double v) { m_state.changeModifier(kqModifier::Damage2CurePercent, -v); }
void kqHero::addDamage2HpBackRate(double v) { m_state.changeModifier(kqModifier::Damage2HpBackRate, v); }
void kqHero::reduceDamage2HpBackRate(double v) { m_state.changeModifier(kqModifier::Damage2HpBackRate, -v); }
void kqHero::addDamage2HpBackPercent(double v) { m_state.changeModifier(kqModifier::Damage2HpBackPercent, v); }
void kqHero::reduceDamage2HpBackPercent(double v) { m_state.changeModifier(kqModifier::Damage2HpBackPercent, -v); }

void kqHero::addBubingDamagePercent(double v) { m_state.changeModifier(kqModifier::InfantryDamage, v); }
void kqHero::reduceBubingDamagePercent(double v) { m_state.changeModifier(kqModifier::InfantryDamage, -v); }
void kqHero::addQibingDamagePercent(double v) { m_state.changeModifier(kqModifier::CavalryDamage, v); }
void kqHero::reduceQibingDamagePercent(double v) { m_state.changeModifier(kqModifier::CavalryDamage, -v); }
void kqHero::addGongqibingDamagePercent(double v) { m_state.changeModifier(kqModifier::ArcherDamage, v); }
void kqHero::reduceGongqibingDamagePercent(double v) { m_state.changeModifier(kqModifier::ArcherDamage, -v); }
void kqHero::addMaleAttackDamageAdd(double v) { m_state.changeModifier(kqModifier::MaleDamage, v); }
void kqHero::decMaleAttackDamageAdd(double v) { m_state.changeModifier(kqModifier::MaleDamage, -v); }

// The modifier is a share and the roll is given thousandths, so 0.25 becomes 250. At zero or below
// the function answers without rolling.
bool kqHero::isHitImmuneByChance() const {
    const double chance = m_state.modifier(kqModifier::HitImmune);
    return chance > 0 && kqCombatFormula::isSucceedRate(chance * 1000);
}

// Each type is kept once however often it is set, so several sources of the same immunity are not
// counted.
void kqHero::setImmuneSkillProperty(int skillType) {
    if (!isImmuneSkillProperty(skillType)) immuneSkillTypeList.push_back(skillType);
}

bool kqHero::isImmuneSkillProperty(int skillType) const {
    return std::find(immuneSkillTypeList.begin(), immuneSkillTypeList.end(), skillType) != immuneSkillTypeList.end();
}

// A skill type outside the five elements has a factor of 0, meaning nothing is added.
double kqHero::getPropertyDamageFactor(int skillType) const {
    switch (skillType) {
        case ESkillType::ESkillType_Feng: return m_state.modifier(kqModifier::FengDamage);
        case ESkillType::ESkillType_Lei: return m_state.modifier(kqModifier::LeiDamage);
        case ESkillType::ESkillType_Shui: return m_state.modifier(kqModifier::ShuiDamage);
        case ESkillType::ESkillType_Huo: return m_state.modifier(kqModifier::HuoDamage);
        case ESkillType::ESkillType_Tu: return m_state.modifier(kqModifier::TuDamage);
        default: return 0;
    }
}

// Adds the kit's stance share to the buff ratio at the moment of reading. The share is not stored,
// so nothing has to be taken back when the stance changes.
double kqHero::getSkillPhysicDamage() const {
    return m_state.ratio(kqFightValue::PhysicAttack) + (kit ? kit->stanceShare(kqKit::Share::PhysicAttack) : 0.0);
}
double kqHero::getSkillPhysicDefend() const {
    return m_state.ratio(kqFightValue::PhysicDefend) + (kit ? kit->stanceShare(kqKit::Share::PhysicDefend) : 0.0);
}
// Magic attack is the one of these four values that takes no stance share.
double kqHero::getSkillMagicDamage() const { return m_state.ratio(kqFightValue::MagicAttack); }
double kqHero::getSkillMagicDefend() const {
    return m_state.ratio(kqFightValue::MagicDefend) + (kit ? kit->stanceShare(kqKit::Share::MagicDefend) : 0.0);
}

// Changes the maximum and moves the current HP by the same amount. A lowering is ignored for a
// legion boss unless it is forced or the battle is the prologue. The HP part obeys the rules of
// addAndDecHp, including the protector, the kit and rounding.
void kqHero::addBuffMaxHp(double ratio, bool forced) {
    if (ratio < 0 && isBigBoss() && !forced && !kqCombatGlobal::isPrologueBattle()) return;
    // The old maximum must be read before the ratio changes, since the HP moves by the difference:
    // from 1000 to 1200 the hero gains 200.
    const double oldMax = m_state.maxHp();
    m_state.changeMaxHpRatio(ratio);
    int bubbles = 0;
    if (isFightState()) {
        // A larger share is split over more number bubbles: 0.1 shows one, 0.2 already two, 0.5
        // three and 1 four. Negative shares and those above 1 show one. Outside the fight state
        // the count stays 0 and nothing pops up.
        if (ratio < 0.2) bubbles = 1;
        else if (ratio < 0.4) bubbles = 2;
        else if (ratio < 0.6) bubbles = 3;
        else if (ratio <= 1) bubbles = 4;
        else bubbles = 1;
    }
    addAndDecHp(m_state.maxHp() - oldMax, false, bubbles, 0.0);
    // A lowered maximum bounds the HP even when the change went elsewhere (to a protector).
    m_state.holdHpToMax();
}

// Lowers the maximum without charging the difference to the current HP. When it falls from 1200 to
// 1000, a hero at 900 keeps 900 and one at 1100 is cut to 1000.
void kqHero::reduceBuffMaxHp(double ratio) {
    m_state.changeMaxHpRatio(-ratio);
    m_state.holdHpToMax();
}

// Unlike addBuffMaxHp, this leaves the current HP alone when the maximum rises: 800 of 1000
// becomes 800 of 1200.
void kqHero::addBuffMaxHpNoAddCurr(double ratio) {
    m_state.changeMaxHpRatio(ratio);
    // A lowered maximum still bounds the current HP, so HP never stands above its maximum.
    m_state.holdHpToMax();
}

// Intelligence is rebuilt by its own step and not through updateFightProperty, so the kit is not
// asked to adjust anything here.
void kqHero::addBuffMaxIntelligence(double ratio) {
    m_state.changeRatio(kqFightValue::Intelligence, ratio);
    updateBuffMaxIntelligence();
}

void kqHero::reduceBuffMaxIntelligence(double ratio) {
    m_state.changeRatio(kqFightValue::Intelligence, -ratio);
    updateBuffMaxIntelligence();
}

void kqHero::updateBuffMaxIntelligence() { m_state.recomputeIntelligence(); }

void kqHero::updateFightProperty() {
    m_state.recompute();
    // The kit works on the freshly computed values, so it must come after the recompute, which
    // would otherwise run over its adjustments.
    if (kit) kit->adjustFightValues(*this);
}

void kqHero::updateTimeBuff(double dt) {
    // Rounding up favours the hero. A share worth 12.5 HP heals 13 but costs only 12, because ceil
    // of -12.5 is -12 and addAndDecHp leaves whole numbers as they are. If this tick kills the
    // hero, the MP tick below has no effect, since addAndDecMp turns the dead away.
    if (m_state.tickTimed(kqModifier::TimedHp, dt))
        addAndDecHp(std::ceil(m_state.maxHp() * m_state.modifier(kqModifier::TimedHp)), false, 1);
    if (m_state.tickTimed(kqModifier::TimedMp, dt))
        addAndDecMp(std::ceil(m_state.maxMp() * m_state.modifier(kqModifier::TimedMp)));
}

// ---- HP, MP, shields and death ----------------------------------------------------------------------

int kqHero::hpBubbleKind(double amount, bool isViolent) const {
    const bool left = forceType == ForceType::Left;
    // Zero would fall in with the losses, but addAndDecHp drops a zero change before its kind is
    // used.
    if (amount > 0) {
        if (isViolent) return left ? ECombatBubble::SelfViolentAddHp : ECombatBubble::EnemyViolentAddHp;
        return left ? ECombatBubble::SelfAddHp : ECombatBubble::EnemyAddHp;
    }
    if (isViolent) return left ? ECombatBubble::SelfViolentDecHp : ECombatBubble::EnemyViolentDecHp;
    return left ? ECombatBubble::SelfDecHp : ECombatBubble::EnemyDecHp;
}

// Shows one HP change as several numbers that still add up to it. It changes only pictures. The
// count must be at least 1, or nothing is shown.
void kqHero::showHpBubbles(double amount, int bubbleKind, int bubbleCount, double firstDelay) {
    if (bubbleCount <= 0 || !g_CombatBubble) return;
    double shown = 0;
    for (int i = 1; i < bubbleCount; ++i) {
        // Picture-only jitter: the bubbles' own generator, never the battle generator.
        const double part = std::ceil(amount / bubbleCount * kqCombatGlobal::bubbleRandomReal(0.96, 1.04));
        shown += part;
        g_CombatBubble->showBubble(this, bubbleKind, part, firstDelay + (i - 1) * 0.3, 0);
    }
    // The last bubble takes whatever the jittered parts left over, which keeps the sum exact. For
    // -100 in four bubbles, three parts of -24 leave -28 for the last. Bubbles start 0.3 apart, so
    // a first delay of 0.1 gives 0.1, 0.4, 0.7 and 1.0.
    g_CombatBubble->showBubble(this, bubbleKind, amount - shown, firstDelay + (bubbleCount - 1) * 0.3, 0);
}

void kqHero::showTextBubble(int bubbleKind) {
    if (g_CombatBubble) g_CombatBubble->showBubble(this, bubbleKind, 0, 0, 1);
}

// The common path for gains and losses of HP; several steps can end it before the hero's own HP is
// touched. Shields are not consulted here, so damage they should soak up must pass through
// useDamageShield first. The curer is only handed to the kit, and a protector is not told of one.
void kqHero::addAndDecHp(double amount, bool isViolent, int bubbleCount, std::optional<double> firstDelay,
                         kqFighter* curer) {
    // Catches infinities as well as NaN. Once added to the HP, either would spoil each later sum
    // and comparison.
    if (!std::isfinite(amount)) {
        echo("kqHero:addAndDecHp: " + getHeroName() + " ignores a change that is not a number");
        return;
    }
    // Rounding away from zero keeps a small change from vanishing: -0.2 costs 1 HP and 0.2 heals
    // 1.
    amount = roundAway(amount);
    const int kind = hpBubbleKind(amount, isViolent);
    // A dead hero cannot lose more HP, but a gain goes on, because below it brings the hero back.
    if ((isDie() && amount <= 0) || amount == 0) return;

    // The state switches to revive before the HP rises. In the prologue battle the dead stay dead,
    // and the gain is dropped.
    if (isDie()) {
        if (kqCombatGlobal::isPrologueBattle()) return;
        setCurrState(HeroState_Revive);
    }

    // The protector takes the damage. A protector that is itself passing damage on (two heroes
    // protecting each other) takes it here instead of sending it back round the loop.
    if (amount < 0 && xishouOwnerHero && !xishouOwnerHero->isDie() && !xishouOwnerHero->m_passingDamage) {
        // A reference of its own keeps the protector alive for the bubble after the call, even if
        // xishouOwnerHero is reset while the damage is dealt.
        const kqRefPtr<kqHero> protector = xishouOwnerHero;
        m_passingDamage = true;
        // The protector goes through the same rules, so it may die of the damage, leave it to its
        // kit or pass it to a protector of its own. The flag around the call is what stops such a
        // chain when it comes back to this hero.
        protector->addAndDecHp(amount, isViolent, bubbleCount, firstDelay);
        m_passingDamage = false;
        showTextBubble(ECombatBubble::ZhuanYi);
        protector->showTextBubble(ECombatBubble::XiShou);
        return;
    }

    // When the kit takes the change, nothing below runs. The HP, the full-health mark, the bar and
    // the bubbles are then left to the kit.
    if (kit && kit->takesHpChange(*this, amount, kind, curer)) return;

    // Reports losses that happen outside a blow, such as a timed drain. The watch is called before
    // the HP changes and gets the full rounded amount, which can be more than the HP the hero has
    // left.
    if (amount < 0 && g_CombatSystem && g_CombatSystem->watch && !kqCombatFormula::isResolvingBlow())
        g_CombatSystem->watch->onHpCost(*this, amount);
    // The old HP is kept to tell reaching the maximum from already standing there. With a maximum
    // of 1000, healing 80 at 950 sets the mark, while healing 80 at 1000 does not.
    const double oldHp = m_state.hp();
    m_state.changeHp(amount);
    // The HP-full skill waits for the out-of-turn checks, which keep the turn flag as it stands
    // then; the round does not end while it is pending.
    if (oldHp < m_state.maxHp() && m_state.hp() >= m_state.maxHp() && hasPassiveSkill(EPassiveTriggerType::HpFull))
        hpFullPending = true;
    // A hero that dies loses its MP too, so a later revival does not start with the old amount.
    if (m_state.isDead()) m_state.emptyMp();
    showHpBar();
    showHpBubbles(amount, kind, bubbleCount, firstDelay.value_or(0.1));
}

void kqHero::addAndDecMp(double amount) {
    // In the prologue battle this hero's MP is fixed: neither gains nor costs reach it.
    if (kqCombatGlobal::isPrologueBattle() && getTemplateId() == kLvbuTemplate) return;
    if (isDie() || !std::isfinite(amount)) return;
    amount = roundAway(amount);
    // Energy return is added to each gain after rounding: 12.3 becomes 13, and with a return of 5
    // the hero gets 18. Costs and zero changes get no bonus.
    if (amount > 0) amount += m_state.value(kqFightValue::EnergyBack);
    m_state.changeMp(amount);
}

int kqHero::getHpPercent() const { return m_state.hpPercent(); }

int kqHero::getMpPercent() const { return m_state.mpPercent(); }

// Gives the four shields together as one percentage for display. Rounding up keeps a nearly spent
// shield visible: 1 left of 300 reads as 1 and not 0. A total size of 1 or less counts as no
// shield, which also rules out dividing by zero.
int kqHero::getMsPercent() const {
    double left = 0, size = 0;
    for (kqShield s : {kqShield::Physic, kqShield::Magic, kqShield::PhysicAndMagic, kqShield::AntiDamage}) {
        left += m_state.shieldLeft(s);
        size += m_state.shieldSize(s);
    }
    if (size <= 1) return 0;
    return static_cast<int>(std::min(std::ceil(left * 100 / size), 100.0));
}

// The share of the maximum HP taken in this fight, not since the boss was full. With a maximum of
// 1000, a start of 600 and 475 left, the answer is 12.5. Healing above the start counts as 0, not
// as negative damage.
double kqHero::getBigBossDamagePercent() const {
    if (m_state.maxHp() <= 0) return 0;
    const double share = std::max(m_state.startHp() - m_state.hp(), 0.0) / m_state.maxHp() * 100;
    char text[64];
    // The text form rounds to three decimals, so 12.34567 becomes 12.346. Writing and reading
    // follow the same locale, so the decimal sign agrees.
    std::snprintf(text, sizeof text, "%.3f", share);
    return std::min(std::strtod(text, nullptr), 100.0);
}

void kqHero::setPhysicShield(double v) { m_state.setShield(kqShield::Physic, v); }
void kqHero::setMagicShield(double v) { m_state.setShield(kqShield::Magic, v); }
void kqHero::setPMDamageShield(double v) { m_state.setShield(kqShield::PhysicAndMagic, v); }
void kqHero::setAntiDamageShield(double v) { m_state.setShield(kqShield::AntiDamage, v); }

// Returns the damage that is left. The shield for its own kind is used before the shared one: 100
// physical damage against 30 and then 50 leaves 20. Damage of any other type meets only the shared
// shield, and the anti-damage shield is a separate step.
double kqHero::useDamageShield(double damage, int damageType) {
    if (damageType == ESkillDamageType::Physic) damage = m_state.absorb(kqShield::Physic, damage);
    else if (damageType == ESkillDamageType::Magic) damage = m_state.absorb(kqShield::Magic, damage);
    return m_state.absorb(kqShield::PhysicAndMagic, damage);
}

double kqHero::useAntiDamageShield(double damage) { return m_state.absorb(kqShield::AntiDamage, damage); }

// The percentage goes together with the shield, so the next anti-damage shield does not inherit
// the old one.
void kqHero::clearAntiDamageShield() {
    m_state.setShield(kqShield::AntiDamage, 0);
    fantanDamagePercent = 0;
}

void kqHero::setCurrState(int stateId) {
    if (stateMachine) stateMachine->setCurrState(stateId);
}

// Before init has made the state machine the answer is the invalid state, which makes isReviving
// false.
int kqHero::getCurrStateId() const { return stateMachine ? stateMachine->getCurrStateId() : HeroState_Invalid; }

bool kqHero::isReviving() const { return getCurrStateId() == HeroState_Revive; }

void kqHero::checkBossHalo() {
    // Both switches are off while the buffs below are created and are set to true afterwards,
    // whatever they were before. A return added between the two points would leave them off for
    // the whole battle.
    g_ShowBubble = false;
    g_ShowHp = false;
    // Only a picture: a fighter no screen draws wears none.
    const auto makeHalo = [this] {
        if (m_view) m_view->wearHalo();
    };
    // The legion boss gets the halo and the larger size but none of the buffs given to an ordinary
    // boss. Testing it first also settles the case where its data carries the boss mark as well.
    if (isBigBoss()) {
        makeHalo();
        if (anim) anim->setScale(1.4f);
        hasBossHalo = true;
    } else if (heroBattleData->HeroBaseInfo.IsBoss == 1) {
        makeHalo();
        if (anim) anim->setScale(g_CombatSystem && g_CombatSystem->isBossLevel() ? 1.4f : 1.2f);
        if (g_BuffSystem) {
            g_BuffSystem->createBuff(this, this, 51, 0);
            if (kqCombatGlobal::isPrologueBattle() && getTemplateId() == kLvbuTemplate)
                g_BuffSystem->createBuff(this, this, 52, 0);
        }
        hasBossHalo = true;
    }
    g_ShowBubble = true;
    g_ShowHp = true;
}

// Takes off only the picture. The size, the buffs and hasBossHalo stay as they are.
void kqHero::removeBossHalo() {
    if (m_view) m_view->dropHalo();
}

// Gives the buff only to the right side of a hero trial, and only for two of the trial types. The
// early returns stand before the display switches are turned off, so they leave those untouched.
void kqHero::checkHeroTrialImmune() {
    if (currentCombatType() != COMBAT_TYPE_HERO_TRIAL || forceType != ForceType::Right || !g_CombatSystem) return;
    const auto trialType = g_CombatSystem->getHeroTrialType();
    if (!trialType) return;
    g_ShowBubble = false;
    g_ShowHp = false;
    // The trial's defenders wear the iron armour, the sword-and-shield troop too.
    if (g_BuffSystem) {
        if (*trialType == EHeroTrialType::EHeroTrial2) g_BuffSystem->createBuff(this, this, 103, 0, 0, kqBuffLook::TieJia);
        else if (*trialType == EHeroTrialType::EHeroTrial3)
            g_BuffSystem->createBuff(this, this, 104, 0, 0, kqBuffLook::TieJia);
    }
    g_ShowBubble = true;
    g_ShowHp = true;
}

// ---- Positions, drawing order, facing -------------------------------------------------------------------

namespace {
// Towards the enemy: +x for the left side, -x for the right side.
float towardsEnemy(int side) { return side == ForceType::Left ? 1.0f : -1.0f; }
}  // namespace

// The hero's home place, worked out from side and formation index. It does not depend on where the
// hero stands at the moment.
kqVec2 kqHero::getFixPosition() const { return kqCombatDefine::getCombatHeroPos(forceType, getFormationIndex()); }

kqVec2 kqHero::frontHeroPos() const {
    // For a moving hero the destination counts, so an attacker aims at where the target will stand
    // and not at where it is passing.
    kqVec2 p = movingPos ? destPos : getPosition();
    p.x += towardsEnemy(forceType) * kqCombatDefine::getCombatGridOffset();
    return p;
}

kqVec2 kqHero::behindHeroPos() const {
    kqVec2 p = movingPos ? destPos : getPosition();
    p.x -= towardsEnemy(forceType) * kqCombatDefine::getCombatGridOffset();
    return p;
}

// The point an attacker goes to: one grid step in front of the target, then further out by the
// attacker's offset. If the front lies at x 500 and the offset is 50, an attacker from the left
// stops at 450 and one from the right at 550.
kqVec2 kqHero::getBeattackPosition(const kqHero* attacker) const {
    if (attacker && attacker->getAvatarTemplateId() == kAvatarAtOwnPoint) return getPosition();
    kqVec2 p = frontHeroPos();
    const float offset = getBeattackOffset(attacker);
    // Further towards the attacker's side: the right side lies at larger x.
    if (offset > 0) p.x += (attacker->forceType == ForceType::Right ? 1.0f : -1.0f) * offset;
    return p;
}

kqVec2 kqHero::getBeattackBehindPosition(const kqHero* attacker) const {
    (void)attacker;
    return behindHeroPos();
}

// The distance depends on the attacker's avatar id, not on its hero template. An avatar that is
// not listed gets 0 and stands right at the front point.
float kqHero::getBeattackOffset(const kqHero* attacker) const {
    if (!attacker) return 0;
    switch (attacker->getAvatarTemplateId()) {
        case 1001: return 50;  // Guanyu
        case 1013: return 30;  // Lvbu
        case 1021: return 10;  // Zhaoyun
        case 5: return 10;     // Hubenjun
        case 1010: return 30;
        case 1029: return 80;  // Sunjian
        case 1035: return 20;  // Zhouyu
        case 1036: return 20;
        case 1037: return 50;  // Xuzhu
        case 1039: return 70;
        case 1042: return 90;
        case 1045: return 80;
        default: return 0;
    }
}

void kqHero::setFormationIndex(int index) {
    if (index == getFormationIndex()) return;
    // The new index is stored before getFixPosition is called, because that reads it. The data
    // record is shared, so anyone else holding it sees the new place too.
    heroBattleData->HeroBaseInfo.FormationIndex = index;
    // Drops the moves still under way, so an earlier walk cannot pull the hero away from its new
    // place.
    stopSteps();
    const kqVec2 to = getFixPosition();
    addSteps(kqTimedSteps::lone(static_cast<float>(FIGHT_CHARGE_TIME), *this, {to.x, to.y}));
}

// A hero past the middle of the screen is sorted by the line it stands on, with the left side 100
// higher; back on its own half it returns to initZOrder. The left side counts its attack offset,
// so with an offset of 50 it changes over 50 before the middle. A hero raised to the top order is
// left alone.
void kqHero::updateZOrder() {
    if (getLocalZOrder() == ZORDER_TOP) return;
    const kqVec2 p = getPosition();
    int z = initZOrder;
    if (forceType == ForceType::Left) {
        if (p.x + getBeattackOffset(this) >= kqCombatDefine::kScreenMiddleX) z = kqCombatDefine::getLineZOrder(p.y) + 100;
    } else if (p.x <= kqCombatDefine::kScreenMiddleX) {
        z = kqCombatDefine::getLineZOrder(p.y);
    }
    if (z != getLocalZOrder()) setLocalZOrder(z);
}

// Either reason turns the figure round once, and both together do not turn it back. The figure
// follows only when updateRotationY runs, so it must be called after one of the two changes.
float kqHero::getRotationY() const {
    const float angle = kqCombatDefine::HeroRotateY(forceType);
    return isMeihuo() || backRotation ? angle + 180 : angle;
}

void kqHero::updateRotationY() {
    if (anim) anim->setRotationY(getRotationY());
}

// ---- Animation hooks ----------------------------------------------------------------------------------------

std::string kqHero::getIdleWeakSequence() const {
    // The kit's own idle pose wins over the weak one. After that the weak pose shows in the
    // isHunmi state or below 30 percent HP, while at exactly 30 the hero still stands normally.
    if (const char* sequence = kit ? kit->idleSequence() : nullptr) return sequence;
    if (isHunmi() || getHpPercent() < 30) return ANIMATION_SEQUENCE_WEAK;
    return ANIMATION_SEQUENCE_IDLE;
}

bool kqHero::isExecBigSkilling() const {
    const kqBaseSkill* big = getBigSkill();
    return big && big->isActioning();
}

void kqHero::playBehitAnimation(int effectId) {
    // A big skill is not interrupted by a hit: the function leaves before both the hit animation
    // and its sound.
    if (isExecBigSkilling()) {
        echo("kqHero:playBehitAnimation: " + getHeroName() + " is casting its big skill");
        return;
    }
    if (m_state.has(kqFighterFlag::Guard) && heroRecord && static_cast<int>(heroRecord->avatarId.value_or(0)) != kAvatarZhoutai) return;
    // A hero held still by its kit skips the movement, but the sound of the hit below is still
    // played.
    if (!isHeldStill() && anim) anim->playAnimationOnce(ANIMATION_SEQUENCE_BEHIT, getIdleWeakSequence(), 0.125f, effectId);
    const kqEffectRecord* effect = effectRecordOf(effectId);
    if (effect && !effect->sound.empty() && g_Audio) g_Audio->playSound(effect->sound);
}

void kqHero::playDodgeAnimation() {
    if (isDie() || isExecBigSkilling() || !anim) return;
    anim->playAnimationOnce(ANIMATION_SEQUENCE_DODGE, getIdleWeakSequence(), 0.125f);
}

// Stops the hero's animation, its figure and its timed steps together, and resume restarts all
// three. Leaving one out would let the picture and the battle drift apart.
void kqHero::pause() {
    m_paused = true;
    if (anim) anim->pause();
    if (m_view) m_view->figurePaused(true);
    if (kqFightClock* clock = peekFightClock()) clock->pause(this);
}

void kqHero::resume() {
    m_paused = false;
    if (m_view) m_view->figurePaused(false);
    if (kqFightClock* clock = peekFightClock()) clock->resume(this);
    if (anim) anim->resume();
}

// Timed steps are held while the hero is off the field, so those given to it earlier start to run
// here.
void kqHero::onEnter() {
    m_onField = true;
    if (kqFightClock* clock = peekFightClock()) clock->resume(this);
    if (anim) anim->pauseBody(false);
}

void kqHero::onExit() {
    if (anim) anim->pauseBody(true);
    if (kqFightClock* clock = peekFightClock()) clock->pause(this);
    m_onField = false;
}

// Unlike onExit, which only holds the timed steps, this ends them for good.
void kqHero::cleanup() {
    if (kqFightClock* clock = peekFightClock()) clock->stopAll(this);
}

void kqHero::enterField(int zOrder) {
    m_zOrder = zOrder;
    // Drawn, its figure's coming onto the screen's field is its coming onto the field.
    if (m_view) return;
    // No screen: the stage it stands on plays.
    m_onStage = true;
    // The test keeps onEnter from running twice when a hero already on the field is entered again.
    if (!m_onField) onEnter();
}

void kqHero::leaveField() {
    if (m_view) {
        m_view->takeOff();
        return;
    }
    // A second call ends here, so an undrawn hero can be taken off again, for example by free,
    // without its exit steps repeating.
    if (!m_onStage) return;
    m_onStage = false;
    if (m_onField) onExit();
    cleanup();
}

// The hero keeps its own position and tells the view afterwards. The battle reads the same place
// whether or not a screen draws it, and order, visibility and scale follow the same pattern.
void kqHero::setPosition(kqVec2 p) {
    m_place = p;
    if (m_view) m_view->moved(p.x, p.y);
}

void kqHero::setLocalZOrder(int z) {
    m_zOrder = z;
    if (m_view) m_view->zOrdered(z);
}

void kqHero::setVisible(bool visible) {
    m_visible = visible;
    if (m_view) m_view->shown(visible);
}

void kqHero::setScaleX(float scale) {
    m_scaleX = scale;
    if (m_view) m_view->scaledX(scale);
}

// Opacity is not remembered by the hero, because it exists only in the picture. Without a view the
// call does nothing.
void kqHero::setOpacity(uint8_t opacity) {
    if (m_view) m_view->faded(opacity);
}

void kqHero::setCascadeOpacityEnabled(bool enabled) {
    if (m_view) m_view->cascadesOpacity(enabled);
}

// Replaces what the hero is doing, whereas addSteps lets the new steps run beside those already on
// the clock.
void kqHero::runSteps(kqTimedSteps steps) {
    stopSteps();
    addSteps(std::move(steps));
}

// Uses fightClock and not peekFightClock, because starting steps needs a clock, while the stopping
// paths can do without one. The clock is also told whether the hero is running at the moment.
void kqHero::addSteps(kqTimedSteps steps) { fightClock().run(this, std::move(steps), !isRunning()); }

void kqHero::stopSteps() {
    if (kqFightClock* clock = peekFightClock()) clock->stopAll(this);
    if (m_view) m_view->figureStops();
}

kqPoint kqHero::moverPlace() const {
    const kqVec2 p = getPosition();
    return {p.x, p.y};
}

// Goes through setPosition, so a move made by the clock also reaches the view.
void kqHero::setMoverPlace(kqPoint place) { setPosition(place.x, place.y); }

// ---- Bubbles ----------------------------------------------------------------------------------------------------

void kqHero::createPassiveSkillBubble() {
    // Only a picture: a battle no screen watches shows none.
    if (m_view) m_view->makeWords();
}

void kqHero::popupPassiveSkillBubble(const kqBaseSkill* skill) {
    if (!skill) return;
    // In the prologue battle the skill names stay hidden until the fight state begins.
    if (kqCombatGlobal::isPrologueBattle() && !isFightState()) return;
    std::string text;
    // The pursuit attack shows its text from the string table and not the name in its record.
    if (skill->skillRecord) {
        text = skill->skillRecord->id.value_or(0) == kPursuitSkillRecord ? getStringTable(kPursuitText)
                                                                         : skill->skillRecord->name;
    }
    popupStringBubble(text);
}

void kqHero::popupStringBubble(const std::string& text) {
    if (m_view) m_view->showWords(text);
}

float kqHero::getHudHpHeight() const {
    if (!avatarRecord) return 0;
    // The height grows with the figure, so an offset of 100 becomes 140 on a boss drawn at 1.4.
    // Before the animation exists the plain offset is used.
    return avatarRecord->hudOffset.y * (anim ? anim->getScale() : 1.0f);
}

float kqHero::getCombatBubbleNumHeight() const { return getHudHpHeight(); }

float kqHero::getCombatBubblePassiveSkillHeight() const { return getHudHpHeight() + 20; }

// Text moves up while a skill name is showing, so the two do not overlap. With a bar height of 140
// the name stands at 160 and the text at 200; without a name the text takes 160 itself.
float kqHero::getCombatBubbleTextHeight() const {
    if (m_view && m_view->wordsShowing()) return getCombatBubblePassiveSkillHeight() + 40;
    return getHudHpHeight() + 20;
}

void kqHero::showHpBar() {
    if (m_view) m_view->hpChanged();
}

void kqHero::barsFollow() {
    if (m_view) m_view->barsFollow();
}

void kqHero::showBuffVisual(int pos, int buffId, const std::string& sequence) {
    if (m_view) m_view->buffShown(pos, buffId, sequence);
}

bool kqHero::isHeldStill() const { return kit && kit->holdsStill(); }

namespace {
// Copies the list into base class pointers. The result is a snapshot that does not own the heroes,
// and it is empty when there is no combat system.
std::vector<kqFighter*> livingOf(int side) {
    std::vector<kqFighter*> out;
    if (!g_CombatSystem) return out;
    for (kqHero* h : g_CombatSystem->getHeros(side, true)) out.push_back(h);
    return out;
}
}  // namespace

// The returned pointers are only lent. They rest on the references in lastTargetList, which
// setLastTargets replaces and free clears.
std::vector<kqHero*> kqHero::getLastTargets() const {
    std::vector<kqHero*> out;
    out.reserve(lastTargetList.size());
    for (const auto& target : lastTargetList) out.push_back(target.get());
    return out;
}

// Holds a reference to each target, so one that falls later can still be named. These references
// can form a ring between heroes, which is why free empties the list.
void kqHero::setLastTargets(const std::vector<kqHero*>& targets) { lastTargetList.assign(targets.begin(), targets.end()); }

// The conversion to the base class needs the full definition of kqHero. Code that knows the class
// only by a forward declaration can call this instead.
kqFighter* fighterOf(kqHero* hero) { return hero; }

const kqFighter* fighterOf(const kqHero* hero) { return hero; }

// The list goes by side, so a living hero finds itself among its own allies.
std::vector<kqFighter*> kqHero::livingAllies() const { return livingOf(forceType); }

std::vector<kqFighter*> kqHero::livingEnemies() const { return livingOf(kqCombatDefine::getFlipForceType(forceType)); }

bool kqHero::hasBuff(int buffId) const { return g_BuffSystem && g_BuffSystem->heroHasBuff(this, buffId); }

// The hero is both the giver and the bearer of the buff.
void kqHero::addOwnBuff(int buffId) {
    if (g_BuffSystem) g_BuffSystem->createBuff(this, this, buffId, 0);
}

void kqHero::removeBuff(int buffId) {
    if (g_BuffSystem) g_BuffSystem->removeHeroBuffById(this, buffId);
}

void kqHero::playInstantEffect(int effectId) {
    if (g_EffectSystem) g_EffectSystem->createInstantEffect(this, effectId);
}
