#pragma once
// The battle system (g_CombatSystem), made anew on every entry into the Scene state: the entry
// point of the battle. It makes every part of the battle and publishes the shared ones, starts
// a battle of any mode from its battle-ready answer, runs the per-frame tick the battle screen
// calls, holds the battle type, speed, automatic-battle and pause flags, ends the battle, and
// answers the questions about sides, heroes and the battle's kind.
//
// Road of one battle: the answer handler checks the ticket; the start seeds the generator from
// the record and builds both sides' first waves and switches the state machine to ready; the battle
// screen shows and ticks; the fight state runs the rounds and the waves; the finish state
// grades the outcome, sends the result request and, once answered, the mode's end event; the
// win or lose window closes with finish.
//
// A test may stand in a subclass made with the protected constructor: it owns no parts, and its
// virtual answers say what the test needs.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"

class kqHero;
class kqBattleWatch;
class kqBaseSkill;
class kqCombatData;
struct kqCombatKind;
class kqCombatPlayer;
class kqCombatStage;
class kqCombatTest;

class kqCombatSystem {
public:
    // A battle system with every part of the battle made and published in its global, in
    // this order: the battle data, the result, then the state machine, bubbles, skill
    // registry, effect system, buff system, round controller, the three formulas, the effect
    // preloader, the dark layer, the treasure skill registry, the two treasure controllers, the
    // scripted-battle dispatcher and the test battles.
    static kqCombatSystem* create();
    // Frees every part it made and clears their globals. A battle system made without
    // create (a test's stand-in) frees nothing.
    virtual ~kqCombatSystem();

    // --- the tick ----------------------------------------------------------------------------
    // Once a frame while the battle screen shows. dt is the director's clock since the last
    // tick (0 on the first): the speed never scales it, and time spent paused is not made up.
    void update();

    // --- starting and ending -----------------------------------------------------------------
    // The start of a battle of that kind (COMBAT_TYPE_..., a row of kqCombatKinds) from its
    // record (the RetData of its battle-ready answer, BattleInfo with both side records; the
    // answer handler has checked the ticket): the generator is seeded from BattleInfo's
    // RandomSeed here, and nowhere else. False, with a log line naming the field and the
    // "cannot start" bubble, for a record `refusedStartField` refuses (nothing starts then, so
    // no result is ever sent), or a kind without a row.
    bool startBattle(int type, const nlohmann::ordered_json& record);
    // The first field of a start record ({"BattleInfo": ...}) a battle cannot be played from,
    // as a path ("BattleInfo.EnemyHeroList.FightSideList[0].BattleHeroList"), or nothing: both
    // sides with waves, every enemy wave with a fighter, every fighter with a whole template
    // id, a cell from 1 to 12 and, where its values are given, an HP that is a number, and a
    // round limit, where given, from 1 to 999.
    static std::optional<std::string> refusedStartField(const nlohmann::ordered_json& record);

    // Ends the battle: frame interval back to 1/30 s, effects cleared, battle data freed; the
    // skill registry lets go of its list of the battle's skills.
    virtual void finish();

    // --- speed, automatic battle, pause --------------------------------------------------------
    double getSpeed() const;
    // 1, 1.3 or 1.6: how many fixed steps the window runs per second of real time. The step,
    // the scheduler's time scale and every duration stay as they are.
    void setSpeed(double factor);
    bool isAutoCombat() const { return autoCombat; }
    void setAutoCombat(bool flag) { autoCombat = flag; }
    // Both sides' heroes, their actions and effects freeze; the battle's states see no time.
    void pause();
    virtual void resume();
    bool isPaused() const { return isPause; }
    // A big skill freezes the field but its caster (and other casters); resumeExclude lets
    // everyone but the caster go on.
    virtual void pauseExclude(kqHero* hero);
    virtual void resumeExclude(kqHero* hero);

    // --- questions -----------------------------------------------------------------------
    int getCombatType() const { return combatType; }
    // Player against player: the kind's row says both sides are players.
    bool isPvPCombatType() const;
    // The name of the player-against-player kind for the battle screen's refusals (its row's
    // text); "" else.
    std::string getPvPCombatTypeDesc() const;
    kqCombatPlayer* getCombatPlayer(int side) const;
    // The side's heroes in cell order; with livingOnly those whose HP is above 0. Empty for a
    // value that is no side.
    virtual std::vector<kqHero*> getHeros(int side, bool livingOnly = false) const;
    kqHero* getHero(int side, int index) const;
    kqHero* getHeroByTemplateId(int side, int templateId) const;
    // The living ally with the fewest HP (first in cell order on a tie); the hero itself
    // without one.
    kqHero* getFriendMinHpHero(kqHero* hero) const;
    // Left, except in a replay where the player was the defender.
    int getMyForceType() const;
    // The combat state machine is in its fight state (the heroes have entered, rounds run).
    virtual bool isFightState() const;
    // The fight state with its sub-state fighting (no wave coming in).
    bool isFightSubStateFight() const;
    // The battle is a force's last campaign level (its boss level).
    virtual bool isBossLevel() const;
    // The boss of a campaign boss level (or of the prologue): its template id and its big skill
    // id; (-1, -1) where nothing applies.
    virtual std::pair<int, int> getBossIdSkillId() const;
    // The trial type (EHeroTrialType) of a hero-trial battle whose trial answer is present.
    virtual std::optional<int> getHeroTrialType() const;

    // The battle data (sides, records, scene and talk ids); nothing in a test's stand-in.
    kqCombatData* combatData = nullptr;
    // The result sender; its pending flag tells the message core a result is out.
    std::unique_ptr<kqCombatResult> combatResult = std::make_unique<kqCombatResult>();
    // The local test battles; nothing in a test's stand-in.
    std::unique_ptr<kqCombatTest> combatTest;
    // The running battle's kind (COMBAT_TYPE_...); COMBAT_TYPE_UNKNOWN before the first battle.
    int combatType = COMBAT_TYPE_UNKNOWN;
    // The director's clock at the last tick; -1 before the first.
    double lastTime = -1;
    bool isPause = false;
    bool autoCombat = false;
    // Told of every skill a hero starts (its turn, a big skill, an out-of-turn action), for a
    // battle log; nothing by default.
    std::function<void(kqHero& hero, kqBaseSkill& skill)> onHeroAction;
    // Told of every blow, buff, HP cost, extra action, revival and chance roll, for a battle
    // log; nothing by default. Not owned.
    kqBattleWatch* watch = nullptr;
    // Whether a screen shows this battle. A battle nobody watches (the headless runner) gives
    // its heroes none of the parts only a screen shows, their HP bars, ground shadows, buff
    // marks, count-down figures and skill bubbles, makes no skeleton (kqFightSkeleton) and no
    // effect's view, and no instant, bomb or bound effect at all: no rule reads them, and the
    // fight is the same without them.
    bool watched = true;

protected:
    // Out of line: the parts held by pointer are complete only there.
    kqCombatSystem();

private:
    // The steps every start shares, as the kind's row says.
    void startCommon(const kqCombatKind& kind, const nlohmann::ordered_json& record);
    // Both treasure controllers loaded from the battle's SelfGodEquip and EnemyGodEquip (swapped
    // in a replay the viewer defended).
    void startLegends(int type);
    bool m_ownsParts = false;
};

// The kinds of hero trial (the trial answer's HeroTrialType).
namespace EHeroTrialType {
inline constexpr int EHeroTrial1 = 1, EHeroTrial2 = 2, EHeroTrial3 = 3, EHeroTrial4 = 4;
}

// ---- Skeletal animations of the battle ----------------------------------------------------
// Whether the running battle is drawn: false only while no screen watches it
// (kqCombatSystem::watched off).
bool fightIsDrawn();
// Whether a fight skeleton plays, and so times what it plays: with a screen, when its skeleton
// loaded; with none, when the timing table holds its file (it holds every shipped one),
// without loading it.
bool fightSkeletonKnown(const std::string& jsonFile, const std::string& atlasFile);
// Whether a skeleton known so, and not at hand, has that sequence: the timing table's for `file`.
bool fightSkeletonPlays(bool known, const std::string& file, const std::string& sequence);
// The screen's side of the battle's skeletons, declared here and defined by the screen's folder
// (game/gamecore/battleview/kqFightSkeleton.cpp), as a fighter's and an effect's views are:
// the screen is linked into every program, so a plain call serves where a hook set at run time
// would be one more thing each program and test must remember to set.
// Loads the skeleton into the battle's list for a screen; whether it loaded.
bool loadFightSkeleton(const std::string& jsonFile, const std::string& atlasFile);
// Releases every skeletal animation the battle kept (the memory purge calls it).
void clearFightSkeletonAnimation();

// Replaced by each entry into the Scene state; the previous one stays until then.
extern kqCombatSystem* g_CombatSystem;
// The running battle's kind, COMBAT_TYPE_UNKNOWN without a battle system.
int currentCombatType();
// Whether the running battle is one against another player; false without a battle system.
bool isPvPCombat();
