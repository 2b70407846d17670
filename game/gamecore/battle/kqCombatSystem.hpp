#pragma once
// The battle system (g_CombatSystem), made anew on every entry into the Scene state: the
// battle type of the running or last battle, its result sender, and the questions about the
// battle that its fighters, formulas and bubbles ask.
//
// The answers that depend on the battle's states, data and sides are virtual: the battle's
// modes and states answer them as they arrive; until a battle is running they say no battle
// (no heroes, not fighting, no boss level, no trial).
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.hpp"
#include "engine/Skeleton.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"

class kqHero;

class kqCombatSystem {
public:
    static kqCombatSystem* create() { return new kqCombatSystem(); }
    virtual ~kqCombatSystem() = default;

    // Clears the battle's pause and resumes both sides' heroes.
    virtual void resume() {}
    // Ends the battle: frame interval back to 1/30 s, effects cleared, battle data freed; the
    // skill registry lets go of its list of the battle's skills. An override calls this too.
    virtual void finish();

    // --- questions -----------------------------------------------------------------------
    int getCombatType() const { return combatType; }
    // Player against player: occupy player, occupy city, arena, arena record, friend, legion
    // battle and random rob.
    bool isPvPCombatType() const;
    // The side's heroes in cell order; with livingOnly those whose HP is above 0. Empty for a
    // value that is no side.
    virtual std::vector<kqHero*> getHeros(int side, bool livingOnly = false) const;
    // The combat state machine is in its fight state (the heroes have entered, rounds run).
    virtual bool isFightState() const { return false; }
    // The battle is a force's last campaign level (its boss level).
    virtual bool isBossLevel() const { return false; }
    // The boss of a campaign boss level (or of the prologue): its template id and its big skill
    // id; (-1, -1) where nothing applies.
    virtual std::pair<int, int> getBossIdSkillId() const { return {-1, -1}; }
    // The trial type (EHeroTrialType) of a hero-trial battle whose trial answer is present.
    virtual std::optional<int> getHeroTrialType() const { return std::nullopt; }

    // The result sender; its pending flag tells the message core a result is out.
    std::unique_ptr<kqCombatResult> combatResult = std::make_unique<kqCombatResult>();
    // The running battle's kind (COMBAT_TYPE_...); COMBAT_TYPE_UNKNOWN before the first battle.
    int combatType = COMBAT_TYPE_UNKNOWN;

    // --- big-skill focus ------------------------------------------------------------------
    // Freezes every hero of both sides but the caster and those running a big skill of their
    // own, and lets them go again. Nothing until the battle's sides answer them.
    virtual void pauseExclude(kqHero* caster) { (void)caster; }
    virtual void resumeExclude(kqHero* caster) { (void)caster; }
};

// The kinds of hero trial (the trial answer's HeroTrialType).
namespace EHeroTrialType {
inline constexpr int EHeroTrial1 = 1, EHeroTrial2 = 2, EHeroTrial3 = 3, EHeroTrial4 = 4;
}

// ---- Skeletal animations of the battle ----------------------------------------------------
// A skeletal animation from a skeleton file and its atlas through the shared animation cache,
// or nothing (with a log line) when a file is missing, unreadable or outside the resource roots.
engine::RefPtr<engine::SkeletonAnimation> createSkeletonAnimation(const std::string& jsonFile,
                                                                  const std::string& atlasFile);
// The same, and kept in g_FightAnimTable until the battle's animations are released, so that
// an effect or a fighter taken off the scene still has its skeleton.
engine::RefPtr<engine::SkeletonAnimation> createFightSkeletonAnimation(const std::string& jsonFile,
                                                                       const std::string& atlasFile);
// Releases every skeletal animation the battle kept (the memory purge calls it).
void clearFightSkeletonAnimation();
// The battle's skeletal animations, oldest first.
extern std::vector<engine::RefPtr<engine::SkeletonAnimation>> g_FightAnimTable;

// Replaced by each entry into the Scene state; the previous one stays until then.
extern kqCombatSystem* g_CombatSystem;
