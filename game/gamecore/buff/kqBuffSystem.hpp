#pragma once
// The buff system (g_BuffSystem): every buff and debuff on the fighters of the running battle,
// made from the buff table, found and removed by hero and id. Buff kinds that change a fighter
// derive from kqBaseBuff and undo their change in free().
#include <memory>
#include <vector>

class kqHero;
struct kqBuffRecord;

class kqBaseBuff {
public:
    kqBaseBuff(kqHero* caster, kqHero* target, int buffId, const kqBuffRecord* record)
        : caster(caster), target(target), buffId(buffId), buffRecord(record) {}
    virtual ~kqBaseBuff() = default;
    // Undoes what the buff did to its target; the system calls it before dropping the buff.
    virtual void free() {}
    // A frame; true when the buff has ended.
    virtual bool update(double dt) {
        (void)dt;
        return false;
    }
    // The target's new turn; true when the buff has ended.
    virtual bool newRound() { return false; }

    kqHero* caster = nullptr;
    kqHero* target = nullptr;
    int buffId = 0;
    const kqBuffRecord* buffRecord = nullptr;
};

class kqBuffSystem {
public:
    static kqBuffSystem* create() { return new kqBuffSystem(); }
    ~kqBuffSystem();

    // The buff, or nothing for an id without a record, buffs 1 and 2 on Lvbu (template 1013)
    // in the prologue, a second 203 or 204 on a hero that has one, and a boss-immune buff on
    // the legion big boss.
    kqBaseBuff* createBuff(kqHero* caster, kqHero* target, int buffId, double bubbleDelay = 0, int effectId = 0);
    // Updates every buff; those that end are freed and dropped.
    void update(double dt);
    // The hero's buffs' new round; those that end are freed and dropped.
    void newHeroRound(kqHero* hero);

    bool heroHasBuff(const kqHero* hero, int buffId) const;
    void removeBuff(kqHero* hero, int buffId) { removeHeroBuffById(hero, buffId); }
    void removeHeroBuffById(kqHero* hero, int buffId);
    void removeHeroAllBuff(kqHero* hero);
    // Every buff of the hero whose record is dispellable.
    void removeHeroAllDebuff(kqHero* hero);
    // Frees every buff.
    void clear();

    const std::vector<std::unique_ptr<kqBaseBuff>>& buffs() const { return m_buffs; }

private:
    template <class Pred>
    void removeWhere(Pred pred);

    std::vector<std::unique_ptr<kqBaseBuff>> m_buffs;
};

// Made by the battle system; nothing before.
extern kqBuffSystem* g_BuffSystem;
