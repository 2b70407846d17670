/*
 * Makes buffs from their records and keeps the live ones in a single list, oldest first.
 * createBuff runs its refusals, clears a replaceable buff of the same id, then builds the new one
 * through the factory registered for its type and appends it. Frame updates, turn starts and the
 * removal calls all go through walk, which hands each buff to be dropped to release, the one place
 * where an effect is taken off and the entry erased. Kinds can call back into the system while a
 * walk is running, so both are written to bear a list that changes under them.
 */
#include "game/gamecore/buff/kqBuffSystem.hpp"

#include <algorithm>
#include <string>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/buff/kqControlBuffs.hpp"
#include "game/gamecore/buff/kqSpecialBuffs.hpp"
#include "game/gamecore/buff/kqStatBuffs.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/skill/kqSkillDefine.hpp"

kqBuffSystem* g_BuffSystem = nullptr;

const int BUFF_TYPE_CODES[46] = {
    BUFF_TYPE_CONTROL_HUNMI, BUFF_TYPE_CONTROL_XUANYUN, BUFF_TYPE_CONTROL_MABI, BUFF_TYPE_CONTROL_MEIHUO,
    BUFF_TYPE_CONTROL_CHENMO, BUFF_TYPE_PROPERTY_PHYSICATTACK, BUFF_TYPE_PROPERTY_PHYSICDEFEND,
    BUFF_TYPE_PROPERTY_MAGICATTACK, BUFF_TYPE_PROPERTY_MAGICDEFEND, BUFF_TYPE_PROPERTY_PHYSICATTACK_PHYSICDEFEND,
    BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICDEFEND, BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICATTACK,
    BUFF_TYPE_PROPERTY_PHYSICDEFEND_MAGICDEFEND, BUFF_TYPE_PROPERTY_MAGICATTACK_MAGICDEFEND,
    BUFF_TYPE_PROPERTY_MAGICATTACK_PHYSICDEFEND, BUFF_TYPE_PROPERTY_HIT, BUFF_TYPE_PROPERTY_DODGE,
    BUFF_TYPE_PROPERTY_VIOLENT, BUFF_TYPE_PROPERTY_TOUGH, BUFF_TYPE_PROPERTY_RESIST, BUFF_TYPE_PROPERTY_HP,
    BUFF_TYPE_PROPERTY_MAXHP, BUFF_TYPE_PROPERTY_MP, BUFF_TYPE_IMMUNE_PHYSICDAMAGE, BUFF_TYPE_IMMUNE_MAGICDAMAGE,
    BUFF_TYPE_IMMUNE_ALLDAMAGE, BUFF_TYPE_FIX_PHYSICROUND_REDUCE, BUFF_TYPE_SPECIAL_IMMDEAD,
    BUFF_TYPE_SHIELD_PHYSICMAGIC, BUFF_TYPE_SHIELD_PHYSICMAGIC_ANTI, BUFF_TYPE_SHIELD_PHYSIC, BUFF_TYPE_SHIELD_MAGIC,
    BUFF_TYPE_SKILL_PROPERTY_FENG, BUFF_TYPE_SKILL_PROPERTY_LEI, BUFF_TYPE_SKILL_PROPERTY_SHUI,
    BUFF_TYPE_SKILL_PROPERTY_HUO, BUFF_TYPE_SKILL_PROPERTY_TU, BUFF_TYPE_TIME_HP, BUFF_TYPE_TIME_MP,
    BUFF_TYPE_TSCXULI, BUFF_TYPE_FOCUS_DAMAGE, BUFF_TYPE_SUNCE_BAOFENG, BUFF_TYPE_ZHOUTAI_WUWEI,
    BUFF_TYPE_ZHOUTAI_BUQU, BUFF_TYPE_ZHANGCHUNHUA_ANXI, BUFF_TYPE_HUANGHZONG_DIANRAN,
};

namespace {
// Lvbu in the prologue cannot be put in coma or dazed.
constexpr int kPrologueLvbuTemplate = 1013;
// Zhoutai's guard and undying buffs never stack.
bool isSingleOnly(int buffId) { return buffId == 203 || buffId == 204; }

// The element a vulnerability type raises, or 0.
int elementOf(int buffType) {
    // 0 stands for no element, and createBuff then skips the immunity question.
    switch (buffType) {
        case BUFF_TYPE_SKILL_PROPERTY_FENG: return ESkillType::ESkillType_Feng;
        case BUFF_TYPE_SKILL_PROPERTY_LEI: return ESkillType::ESkillType_Lei;
        case BUFF_TYPE_SKILL_PROPERTY_SHUI: return ESkillType::ESkillType_Shui;
        case BUFF_TYPE_SKILL_PROPERTY_HUO: return ESkillType::ESkillType_Huo;
        case BUFF_TYPE_SKILL_PROPERTY_TU: return ESkillType::ESkillType_Tu;
        default: return 0;
    }
}

}  // namespace

kqBuffSystem* kqBuffSystem::create() {
    auto* system = new kqBuffSystem();
    system->init();
    return system;
}

// Goes through clear so that each remaining buff's free() runs; destroying the list alone would
// leave the effects on the heroes.
kqBuffSystem::~kqBuffSystem() { clear(); }

void kqBuffSystem::init() {
    // This drops entries without calling free(). In create the list is still empty; on a system
    // that holds buffs, clear() has to come first.
    buffList.clear();
    funCreator.clear();
    const std::pair<int, Factory> kinds[] = {
        {BUFF_TYPE_CONTROL_HUNMI, &createBuffOf<kqControlHunmi>},
        {BUFF_TYPE_CONTROL_XUANYUN, &createBuffOf<kqControlXuanyun>},
        {BUFF_TYPE_CONTROL_MABI, &createBuffOf<kqControlMabi>},
        {BUFF_TYPE_CONTROL_MEIHUO, &createBuffOf<kqControlMeihuo>},
        {BUFF_TYPE_CONTROL_CHENMO, &createBuffOf<kqControlChenmo>},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK, &createBuffOf<kqAddPhysicAttack>},
        {BUFF_TYPE_PROPERTY_PHYSICDEFEND, &createBuffOf<kqAddPhysicDefend>},
        {BUFF_TYPE_PROPERTY_MAGICATTACK, &createBuffOf<kqAddMagicAttack>},
        {BUFF_TYPE_PROPERTY_MAGICDEFEND, &createBuffOf<kqAddMagicDefend>},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK_PHYSICDEFEND, &createBuffOf<kqAddPhysicAttackPhysicDefend>},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICDEFEND, &createBuffOf<kqAddPhysicAttackMagicDefend>},
        {BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICATTACK, &createBuffOf<kqAddPhysicAttackMagicAttack>},
        {BUFF_TYPE_PROPERTY_PHYSICDEFEND_MAGICDEFEND, &createBuffOf<kqAddPhysicDefendMagicDefend>},
        {BUFF_TYPE_PROPERTY_MAGICATTACK_MAGICDEFEND, &createBuffOf<kqAddMagicAttackMagicDefend>},
        {BUFF_TYPE_PROPERTY_MAGICATTACK_PHYSICDEFEND, &createBuffOf<kqAddMagicAttackPhysicDefend>},
        {BUFF_TYPE_PROPERTY_HIT, &createBuffOf<kqAddHit>},
        {BUFF_TYPE_PROPERTY_DODGE, &createBuffOf<kqAddDodge>},
        {BUFF_TYPE_PROPERTY_VIOLENT, &createBuffOf<kqAddViolent>},
        {BUFF_TYPE_PROPERTY_TOUGH, &createBuffOf<kqAddTough>},
        {BUFF_TYPE_PROPERTY_RESIST, &createBuffOf<kqAddResist>},
        {BUFF_TYPE_PROPERTY_HP, &createBuffOf<kqAddHp>},
        {BUFF_TYPE_PROPERTY_MAXHP, &createBuffOf<kqAddMaxHp>},
        {BUFF_TYPE_PROPERTY_MP, &createBuffOf<kqAddMp>},
        {BUFF_TYPE_IMMUNE_PHYSICDAMAGE, &createBuffOf<kqImmunePhysic>},
        {BUFF_TYPE_IMMUNE_MAGICDAMAGE, &createBuffOf<kqImmuneMagic>},
        {BUFF_TYPE_IMMUNE_ALLDAMAGE, &createBuffOf<kqImmuneAll>},
        {BUFF_TYPE_FIX_PHYSICROUND_REDUCE, &createBuffOf<kqFixPhysicRoundReduce>},
        {BUFF_TYPE_SPECIAL_IMMDEAD, &createBuffOf<kqImmDead>},
        {BUFF_TYPE_SHIELD_PHYSICMAGIC, &createBuffOf<kqPMShield>},
        {BUFF_TYPE_SHIELD_PHYSICMAGIC_ANTI, &createBuffOf<kqPMAntiShield>},
        {BUFF_TYPE_SHIELD_PHYSIC, &createBuffOf<kqPhysicShield>},
        {BUFF_TYPE_SHIELD_MAGIC, &createBuffOf<kqMagicShield>},
        {BUFF_TYPE_SKILL_PROPERTY_FENG, &createBuffOf<kqAddSkillPropertyFengDamage>},
        {BUFF_TYPE_SKILL_PROPERTY_LEI, &createBuffOf<kqAddSkillPropertyLeiDamage>},
        {BUFF_TYPE_SKILL_PROPERTY_SHUI, &createBuffOf<kqAddSkillPropertyShuiDamage>},
        {BUFF_TYPE_SKILL_PROPERTY_HUO, &createBuffOf<kqAddSkillPropertyHuoDamage>},
        {BUFF_TYPE_SKILL_PROPERTY_TU, &createBuffOf<kqAddSkillPropertyTuDamage>},
        {BUFF_TYPE_TIME_HP, &createBuffOf<kqTimeAddHp>},
        {BUFF_TYPE_TIME_MP, &createBuffOf<kqTimeAddMp>},
        {BUFF_TYPE_TSCXULI, &createBuffOf<kqTscXuli>},
        {BUFF_TYPE_FOCUS_DAMAGE, &createBuffOf<kqAddFocusDamage>},
        {BUFF_TYPE_SUNCE_BAOFENG, &createBuffOf<kqSunceBaofeng>},
        {BUFF_TYPE_ZHOUTAI_WUWEI, &createBuffOf<kqZhoutaiWuwei>},
        {BUFF_TYPE_ZHOUTAI_BUQU, &createBuffOf<kqZhoutaiBuqu>},
        {BUFF_TYPE_ZHANGCHUNHUA_ANXI, &createBuffOf<kqZchAnxi>},
        {BUFF_TYPE_HUANGHZONG_DIANRAN, &createBuffOf<kqHuangzhongDianran>},
    };
    // Adding a kind to only one of the two tables stops the build. Only the lengths are compared,
    // so a wrong or repeated code would still pass, and a repeated one would overwrite the earlier
    // factory.
    static_assert(std::size(kinds) == std::size(BUFF_TYPE_CODES));
    for (const auto& [code, factory] : kinds) funCreator[code] = factory;
}

// Expects the caller to hold its own pointer, as walk does, because erasing the entry may drop the
// list's last one.
void kqBuffSystem::release(const std::shared_ptr<kqBaseBuff>& buff) {
    if (buff->m_freed) return;
    // Set before free() is called: if the effect's removal leads back here for the same buff, the
    // second call returns at once and the effect is not taken off twice.
    buff->m_freed = true;
    buff->free();
    // Searched for only after free(), which may itself have changed the list, so an index taken
    // earlier could point at another buff. Until this erase the buff can still be found by the
    // queries.
    auto it = std::find(buffList.begin(), buffList.end(), buff);
    if (it != buffList.end()) buffList.erase(it);
}

// Runs step on buffs from newest to oldest and releases those for which it returns true. Going
// downwards, erasing the current entry does not shift the ones still to come.
template <class Step>
void kqBuffSystem::walk(Step step) {
    size_t i = buffList.size();
    while (i > 0) {
        --i;
        // A step may have taken out several buffs; go on from the newest still below.
        if (i >= buffList.size()) {
            // Say the step at index 4 of 5 buffs takes out three others and its own buff goes too:
            // one is left, index 3 is out of range, i becomes 1 and the next turn visits index 0.
            // With an empty list i becomes 0 and the loop ends.
            i = buffList.size();
            continue;
        }
        // The copy keeps the buff alive through step and release even if the step erases it from
        // the list.
        std::shared_ptr<kqBaseBuff> buff = buffList[i];
        if (step(*buff)) release(buff);
    }
}

void kqBuffSystem::update(double dt) {
    walk([&](kqBaseBuff& buff) {
        buff.update(dt);
        // A buff's own update may already have had it released; it is then not asked whether it
        // has ended.
        return !buff.m_freed && buff.isEnd();
    });
}

// Only the carrier's buffs take part. newRound() comes before the end test, so a buff's turn-start
// work is still done on the turn that ends it.
void kqBuffSystem::newHeroRound(kqHero* hero) {
    walk([&](kqBaseBuff& buff) {
        if (!buff.hero || !buff.hero->isSame(fighterOf(hero))) return false;
        buff.newRound();
        return !buff.m_freed && buff.isEnd();
    });
}

// Returns null whenever the buff is refused. The refusals all come before the first change to the
// list, so a refused buff leaves the carrier's existing ones as they were. A null caster is
// accepted and only changes the log text.
std::shared_ptr<kqBaseBuff> kqBuffSystem::createBuff(kqHero* caster, kqHero* target, int buffId, double bubbleDelay,
                                                     int effectId, kqBuffLook look) {
    if (!target) return nullptr;
    kqFighter* carrier = fighterOf(target);
    if ((buffId == 1 || buffId == 2) && carrier->getTemplateId() == kPrologueLvbuTemplate &&
        kqCombatGlobal::isPrologueBattle())
        return nullptr;
    // The buff already running stays, with its rounds unchanged, and the newcomer is dropped.
    if (isSingleOnly(buffId) && heroHasBuff(target, buffId)) return nullptr;
    const kqBuffRecord* record = kqTables::find<kqBuffTable>()
                                     ? kqTables::get<kqBuffTable>().getRecord(buffId)
                                     : nullptr;
    if (!record) {
        echo("warning: buffid is not exist: " + std::to_string(buffId));
        return nullptr;
    }
    if (record->bossImmune && carrier->isBigBoss()) {
        echo("------------ bossImmune buff: " + std::to_string(buffId));
        return nullptr;
    }
    const int buffType = static_cast<int>(record->buffType.value_or(-1));
    if (const int element = elementOf(buffType); element != 0 && carrier->isImmuneSkillProperty(element))
        return nullptr;
    auto factory = funCreator.find(buffType);
    // A record without a type was read as -1, which has no factory, so it ends here as well.
    if (factory == funCreator.end()) return nullptr;
    const std::string rounds = std::to_string(static_cast<int>(record->round.value_or(0)));
    // Must come before the new buff is made and listed. The old effect is then off before the new
    // one is applied, and the new buff, which has the same id, cannot be caught by this removal.
    removeReplaceExistBuff(target, buffId);
    std::shared_ptr<kqBaseBuff> buff = factory->second(target, buffId, bubbleDelay, effectId, look);
    if (!buff) return nullptr;
    buffList.push_back(buff);
    if (g_CombatSystem && g_CombatSystem->watch) g_CombatSystem->watch->onBuff(buffId, *target);
    const kqFighter* giverFighter = fighterOf(caster);
    const std::string giver = giverFighter
                                  ? kqCombatDefine::ForceTypeDesc(giverFighter->getForceType()) + " " +
                                        giverFighter->getHeroName() + " " +
                                        getStringTable(giverFighter->getForceType() == carrier->getForceType() ? 600340
                                                                                                                : 600341)
                                  : std::string("bảo vật");
    echo(giver + " " + carrier->getHeroName() + ": " + buff->buffRecord.name + " (" + std::to_string(buffId) + "), " +
         rounds + " round");
    // Comes after the buff is in the list, so a passive that looks for debuffs on the carrier can
    // find this one.
    if (buff->isDebuff()) carrier->execPassiveSkill(EPassiveTriggerType::BeDebuffed);
    return buff;
}

// Whether a buff gives way is read from the running buff's own copy of the record, not from the
// table. Buffs of this id with any other replaceadd value stay, and the new one is added beside
// them.
void kqBuffSystem::removeReplaceExistBuff(kqHero* hero, int buffId) {
    walk([&](kqBaseBuff& b) {
        return b.hero && b.hero->isSame(fighterOf(hero)) && b.buffId == buffId &&
               static_cast<int>(b.buffRecord.replaceadd.value_or(0)) == BUFF_REPLACE;
    });
}

bool kqBuffSystem::heroHasBuff(const kqHero* hero, int buffId) const {
    return std::any_of(buffList.begin(), buffList.end(),
                       [&](const auto& b) { return b->hero && b->hero->isSame(fighterOf(hero)) && b->buffId == buffId; });
}

// With several buffs of the same id on the hero this gives the oldest, because new ones are
// appended at the end.
std::shared_ptr<kqBaseBuff> kqBuffSystem::getHeroBuff(const kqHero* hero, int buffId) const {
    for (const auto& b : buffList)
        if (b->hero && b->hero->isSame(fighterOf(hero)) && b->buffId == buffId) return b;
    return nullptr;
}

void kqBuffSystem::removeHeroBuffById(kqHero* hero, int buffId) {
    walk([&](kqBaseBuff& b) { return b.hero && b.hero->isSame(fighterOf(hero)) && b.buffId == buffId; });
}

void kqBuffSystem::removeHeroAllBuff(kqHero* hero) {
    walk([&](kqBaseBuff& b) { return b.hero && b.hero->isSame(fighterOf(hero)); });
}

// Goes by the record's canClear alone, whatever round the buff came in; isDebuff() is not asked.
void kqBuffSystem::removeHeroAllDebuff(kqHero* hero) {
    walk([&](kqBaseBuff& b) { return b.hero && b.hero->isSame(fighterOf(hero)) && b.buffRecord.canClear; });
}

bool kqBuffSystem::isDebuffThisRound(const kqBaseBuff& b) const {
    // A debuff that came in round 3 matches during round 3 and no longer in round 4. With no wave
    // running the current round is 0, and since initBase makes startRound at least 1, such a buff
    // does not match.
    return b.isDebuff() && b.buffRecord.canClear && b.startRound == currentBuffRound();
}

bool kqBuffSystem::heroHasDebuffThisRound(const kqHero* hero) const {
    return std::any_of(buffList.begin(), buffList.end(), [&](const auto& b) {
        return b->hero && b->hero->isSame(fighterOf(hero)) && isDebuffThisRound(*b);
    });
}

// One hero with a fresh debuff is enough; without a combat system the answer is false.
bool kqBuffSystem::hasDebuffThisRound(int side) const {
    if (!g_CombatSystem) return false;
    for (kqHero* hero : g_CombatSystem->getHeros(side, true))
        if (heroHasDebuffThisRound(hero)) return true;
    return false;
}

bool kqBuffSystem::removeHeroAllDebuffThisRound(kqHero* hero) {
    bool removed = false;
    walk([&](kqBaseBuff& b) {
        const bool match = b.hero && b.hero->isSame(fighterOf(hero)) && isDebuffThisRound(b);
        // Collected with or, so a later buff that does not match cannot undo an earlier hit; the
        // caller learns whether anything was removed.
        removed |= match;
        return match;
    });
    return removed;
}

void kqBuffSystem::clear() {
    // Each buff is released in turn, newest first, so its effect comes off the hero before the
    // entry goes.
    walk([](kqBaseBuff&) { return true; });
}
