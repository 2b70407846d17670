#pragma once
// The buff system (g_BuffSystem): every buff of the battle, made by buff id from the buff
// table, whose record's type code picks the kind. It updates every buff each frame, advances a
// hero's buffs at that hero's turn start, frees the buffs whose time is over and answers the
// queries and removals of the skills.
//
// Rules that hold for every operation:
//   - a buff belongs to a hero by side and cell (kqFighter::isSame), not by object;
//   - walks and removals go from the newest buff to the oldest; a buff's free runs exactly
//     once, before it leaves the list; a buff made during a walk is not visited by it;
//   - re-entrant calls (a kind's free or a BeDebuffed passive making or removing buffs) are
//     safe; the buff createBuff hands back stays valid even when such a passive removed it.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/gamecore/buff/kqBaseBuff.hpp"

class kqHero;

// BUFF_REPLACE and BUFF_ADD (a record's replaceadd) live with the record in kqSkillTables.hpp.

// ---- Buff type codes (a record's buffType) ----------------------------------------------------
inline constexpr int BUFF_TYPE_CONTROL_HUNMI = 1000, BUFF_TYPE_CONTROL_XUANYUN = 1001, BUFF_TYPE_CONTROL_MABI = 1002,
                     BUFF_TYPE_CONTROL_MEIHUO = 1003, BUFF_TYPE_CONTROL_CHENMO = 1004;
inline constexpr int BUFF_TYPE_PROPERTY_PHYSICATTACK = 2001, BUFF_TYPE_PROPERTY_PHYSICDEFEND = 2002,
                     BUFF_TYPE_PROPERTY_MAGICATTACK = 2003, BUFF_TYPE_PROPERTY_MAGICDEFEND = 2004,
                     BUFF_TYPE_PROPERTY_PHYSICATTACK_PHYSICDEFEND = 2005,
                     BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICDEFEND = 2006,
                     BUFF_TYPE_PROPERTY_PHYSICATTACK_MAGICATTACK = 2007,
                     BUFF_TYPE_PROPERTY_PHYSICDEFEND_MAGICDEFEND = 2008,
                     BUFF_TYPE_PROPERTY_MAGICATTACK_MAGICDEFEND = 2009,
                     BUFF_TYPE_PROPERTY_MAGICATTACK_PHYSICDEFEND = 2010, BUFF_TYPE_PROPERTY_HIT = 2011,
                     BUFF_TYPE_PROPERTY_DODGE = 2012, BUFF_TYPE_PROPERTY_VIOLENT = 2013,
                     BUFF_TYPE_PROPERTY_TOUGH = 2014, BUFF_TYPE_PROPERTY_RESIST = 2015, BUFF_TYPE_PROPERTY_HP = 2016,
                     BUFF_TYPE_PROPERTY_MAXHP = 2017, BUFF_TYPE_PROPERTY_MP = 2018;
inline constexpr int BUFF_TYPE_IMMUNE_PHYSICDAMAGE = 3001, BUFF_TYPE_IMMUNE_MAGICDAMAGE = 3002,
                     BUFF_TYPE_IMMUNE_ALLDAMAGE = 3003, BUFF_TYPE_FIX_PHYSICROUND_REDUCE = 3004;
inline constexpr int BUFF_TYPE_SPECIAL_IMMDEAD = 4001, BUFF_TYPE_SHIELD_PHYSICMAGIC = 4002,
                     BUFF_TYPE_SHIELD_PHYSICMAGIC_ANTI = 4003, BUFF_TYPE_SHIELD_PHYSIC = 4004,
                     BUFF_TYPE_SHIELD_MAGIC = 4005;
inline constexpr int BUFF_TYPE_SKILL_PROPERTY_FENG = 5001, BUFF_TYPE_SKILL_PROPERTY_LEI = 5002,
                     BUFF_TYPE_SKILL_PROPERTY_SHUI = 5003, BUFF_TYPE_SKILL_PROPERTY_HUO = 5004,
                     BUFF_TYPE_SKILL_PROPERTY_TU = 5005;
inline constexpr int BUFF_TYPE_TIME_HP = 6001, BUFF_TYPE_TIME_MP = 6002;
inline constexpr int BUFF_TYPE_TSCXULI = 7001, BUFF_TYPE_FOCUS_DAMAGE = 7002, BUFF_TYPE_SUNCE_BAOFENG = 7003,
                     BUFF_TYPE_ZHOUTAI_WUWEI = 7004, BUFF_TYPE_ZHOUTAI_BUQU = 7005,
                     BUFF_TYPE_ZHANGCHUNHUA_ANXI = 7006, BUFF_TYPE_HUANGHZONG_DIANRAN = 7007;

// The 46 codes that have a kind, in the table's order.
extern const int BUFF_TYPE_CODES[46];

class kqBuffSystem {
public:
    using Factory = std::function<std::shared_ptr<kqBaseBuff>(kqHero* hero, int buffId, double bubbleDelay,
                                                              int effectId, kqBuffLook look)>;

    static kqBuffSystem* create();
    ~kqBuffSystem();
    // Empties the list and registers the kind of each of the 46 codes (a test may put its own
    // kind in through setCreator).
    void init();
    void setCreator(int buffType, Factory factory) { funCreator[buffType] = std::move(factory); }

    // Per frame (update(0) at each round start): each buff's update, then its end test.
    void update(double dt);
    // At the hero's turn start: newRound and the end test of each of its buffs.
    void newHeroRound(kqHero* hero);

    // The new buff, or nothing when refused: buffs 1 and 2 on template 1013 in the prologue; a
    // second 203 or 204; an unknown id (warning line); a boss-immune buff on the legion big boss
    // (log line); an element vulnerability the target is immune to; a type without a kind.
    // The caster serves the log line only and may be absent (a treasure). The look is the one
    // its maker dresses it in; it changes the picture only.
    std::shared_ptr<kqBaseBuff> createBuff(kqHero* caster, kqHero* target, int buffId, double bubbleDelay = 0,
                                           int effectId = 0, kqBuffLook look = kqBuffLook::Own);

    // ---- queries and removals ------------------------------------------------------------------
    void removeBuff(kqHero* hero, int buffId) { removeHeroBuffById(hero, buffId); }
    // Every buff of that id on the hero whose record says BUFF_REPLACE.
    void removeReplaceExistBuff(kqHero* hero, int buffId);
    bool heroHasBuff(const kqHero* hero, int buffId) const;
    // The oldest buff of that id on the hero.
    std::shared_ptr<kqBaseBuff> getHeroBuff(const kqHero* hero, int buffId) const;
    void removeHeroBuffById(kqHero* hero, int buffId);
    void removeHeroAllBuff(kqHero* hero);
    // Every buff of the hero whose record says it can be cleared, whatever isDebuff answers.
    void removeHeroAllDebuff(kqHero* hero);
    // A clearable debuff that came in the current round.
    bool heroHasDebuffThisRound(const kqHero* hero) const;
    // Any living hero of the side has one.
    bool hasDebuffThisRound(int side) const;
    bool removeHeroAllDebuffThisRound(kqHero* hero);
    // Frees every buff.
    void clear();

    const std::vector<std::shared_ptr<kqBaseBuff>>& buffs() const { return buffList; }

private:
    bool isDebuffThisRound(const kqBaseBuff& buff) const;
    // Walks newest first; a buff for which step answers true is freed and dropped.
    template <class Step>
    void walk(Step step);
    void release(const std::shared_ptr<kqBaseBuff>& buff);

    std::vector<std::shared_ptr<kqBaseBuff>> buffList;
    std::map<int, Factory> funCreator;
};

// Made by the battle system; nothing before.
extern kqBuffSystem* g_BuffSystem;
