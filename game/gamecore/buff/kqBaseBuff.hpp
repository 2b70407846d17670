#pragma once
// The root of every buff: a timed change put on one battle hero, made from a buff record by the
// buff system. The buff keeps its own copy of the record as it stood at creation, so a skill
// may change the table's record around one createBuff call and restore it after.
//
// Life of a buff:
//   made     create: initBase (fields, bubble and visual), then the kind's initMy (its effect)
//   live     in the system's list: update(dt) and isEnd() each frame; newRound() and isEnd()
//            at each turn start of its carrier
//   freed    free() takes the effect off (exactly once), then it leaves the list
#include <cstdint>
#include <memory>

#include "game/gamecore/battle/kqHeroRef.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"

// The look a buff shows when it comes, chosen by what makes it. Own is its type's own look; the
// others dress the physical-immunity, fixed physical-reduction and shield types for who gave
// them: the hero trial's defenders (TieJia, also on the sword-and-shield troop), the big skill
// that adds buffs to its own side (JuDunTieJia), the rattan armour treasure (Nanmantengjia),
// Daqiao's shield and the monks' shield, which faces the carrier's side; and the magic-defence
// type for Simayi's mark, locked on (SimayiGuLang).
enum class kqBuffLook : std::uint8_t {
    Own,
    TieJia,
    JuDunTieJia,
    Nanmantengjia,
    DaqiaoShield,
    ChanshiShield,
    SimayiGuLang
};

// Its carrier and owner are held by counted reference (kqHeroRef) and reached as fighters
// (kqFighter.hpp): a buff's rules need no more of the hero than that.
class kqBaseBuff {
public:
    virtual ~kqBaseBuff();

    // The root's own kind (every type code until its kind exists): fields, bubble, visual, and
    // no effect on the hero.
    static std::shared_ptr<kqBaseBuff> create(kqHero* hero, int buffId, double bubbleDelay, int effectId,
                                              kqBuffLook look);

    // Takes the table's record of buffId as it stands now; startRound is the current round
    // (at least 1), endRound startRound + the record's rounds; shows the bubble and the visual
    // in that look.
    void initBase(kqHero* hero, int buffId, double bubbleDelay, int effectId, kqBuffLook look);
    // A hero whose death ends the buff.
    void setOwner(kqHero* owner);
    virtual bool isDebuff() const { return false; }
    // The seven tests in order: a dead carrier of a buff that ends with it; the battle decided;
    // the start round (never ended); past the end round; a dead owner; the end round reached by
    // a carrier that had not acted when the buff came.
    virtual bool isEnd() const;
    void showBubble(double bubbleDelay, kqBuffLook look);

    // ---- what each kind provides -------------------------------------------------------------
    virtual void initMy() {}
    virtual void free() {}
    virtual void newRound() {}
    virtual void update(double dt) { (void)dt; }

    kqHero* getHero() const { return hero.get(); }
    // The kind's two numbers from the buff's own record (a missing one was logged and counts as 0).
    double getParam1() const { return buffRecord.param1.value_or(0); }
    double getParam2() const { return buffRecord.param2.value_or(0); }
    int getBuffType() const { return static_cast<int>(buffRecord.buffType.value_or(-1)); }

    kqHeroRef hero;
    int buffId = 0;
    kqBuffRecord buffRecord;
    int effectId = 0;
    int startRound = 1;
    int endRound = 1;
    bool removeWhenDied = false;
    kqHeroRef ownerHero;
    bool initHeroRoundEndedFlag = false;

protected:
    // The end test of the kinds that run until their own condition switches endRound to 0:
    // a dead carrier, the round past endRound, or the battle decided; no start-round exception.
    bool isEndBySwitch() const;
    // endRound as a switch: no round of a battle reaches kRunning.
    static constexpr int kRunning = 10000;

private:
    friend class kqBuffSystem;
    bool m_freed = false;
};

// The class-level create of every kind: makes it, runs initBase (fields, bubble, visual) and
// then the kind's initMy (its effect).
template <class Kind>
std::shared_ptr<kqBaseBuff> createBuffOf(kqHero* hero, int buffId, double bubbleDelay, int effectId, kqBuffLook look) {
    auto buff = std::make_shared<Kind>();
    buff->initBase(hero, buffId, bubbleDelay, effectId, look);
    buff->initMy();
    return buff;
}

// The current round of the running wave (0 without one).
int currentBuffRound();
