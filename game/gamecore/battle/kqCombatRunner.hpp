#pragma once
// A battle played to its grading without the battle screen, on the fixed-step frames, back to
// back: the headless program (kq-battle), the benchmark and the tests use it.
// It stands in for the battle screen and its talk window (no talk: the battle goes on at once,
// and the rounds start 0.7 s after the opening talk, as the screen starts them) and for the
// portraits' tap where a scripted battle waits for it, puts the heroes
// on a stage of its own (no node), ticks g_CombatSystem once a step from that stage,
// as the screen does from its frame callback, and keeps a log of every action and every draw of
// the battle generator. It sends nothing: a battle whose mode has no result sender registered
// grades and stops.
//
// Needs frames to run on (kqBattleFrames: the model's own, as a headless host gives them, or
// the engine's with a running scene), the data tables (g_DataConfig) and a battle system made
// with kqCombatSystem::create.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamecore/battle/kqCounted.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/kqScreens.hpp"

class kqCombatPlainStage;
class kqHero;
class kqBaseSkill;

class kqCombatRunner {
public:
    // The runner's input: {"BattleInfo": <the ready answer's form>, "combatType": <COMBAT_TYPE_...,
    // the local test by default>, "auto": <bool, false by default>, "roleName": <the player's
    // role name, a name by default; "" plays the battle by the first battle's rules, fought before
    // the player has a role>}, and for an expedition battle the hero states it starts with
    // ("HeroStateListInfo", "PlayerHeroStateListInfo"), and for a legion boss battle the share of
    // its health, in percent (0 to 100), the boss comes back with ("LegionBossLeftHP"; a fresh
    // boss without it).
    struct Input {
        nlohmann::ordered_json battleInfo;
        nlohmann::ordered_json heroStates = nlohmann::ordered_json::object();
        int combatType = 0;
        bool autoCombat = false;
        std::optional<std::string> roleName;
        std::optional<double> legionBossLeftHp;
        // Whether the outcome carries the per-round log (one who checks a result reads the
        // outcome alone, and the log is most of what is written and read).
        bool log = true;
    };
    // The input, or the error naming the first bad field (nothing runs then).
    static std::optional<Input> parseInput(const nlohmann::ordered_json& input, std::string& error);

    kqCombatRunner();
    ~kqCombatRunner();
    kqCombatRunner(const kqCombatRunner&) = delete;
    kqCombatRunner& operator=(const kqCombatRunner&) = delete;

    // Plays the battle to the finish state's grading (at most maxSeconds of battle time) and
    // returns {"result", "winSide", "rounds", "seed", "energy", "log"}, for a legion boss battle
    // also "legionBoss": {"HpValue", "HpPercent"} as its result request reports them: the log holds one entry a
    // round with its actions (side, cell, skill, targets, damage, kills, events), the draws made
    // in it and the events outside any action. An event is, in order of happening, a blow
    // (target, ratio, result, damage, time: seconds of battle), a buff made (id, carrier), an
    // HP cost (hero, amount), an extra action (hero), a revival (hero) or a chance roll (rate
    // in per mille, draw, passed).
    // A battle that does not start or does not end in time gives an "error" member instead. With
    // Input::log off the outcome has no "log".
    nlohmann::ordered_json play(const Input& input, double maxSeconds = 3600);

    // --- the battle screen's and talk window's parts (the battle asks for them, kqScreens) ----
    void showCombat();
    void startCombatTalk(int section);
    void finishCombatTalk();
    // The screen's energy balls without their pictures, gathered as the screen gathers them
    // (no one taps: the other side's balls only in automatic battle).
    void spawnEnergyBall(int side, kqVec2 position, double energy);
    void gatherEnergyBallImmediate();

private:
    struct Action;
    // Stands in for the portraits' tap on a hero the battle's script points at.
    void tapFingeredPortraits();
    void onAction(kqHero& hero, kqBaseSkill& skill);
    void onDraw(int draw);
    // The round an event, a draw or an action of this battle belongs to.
    int loggedRound();
    // A notice of the battle's watch, kept where it happened.
    void note(nlohmann::ordered_json event);
    // Seconds of battle since it started.
    double battleTime() const;
    // After each tick, in the screen's order: the balls, their gathering, the treasures' casts.
    void afterTick(double dt);
    void closeAction();
    void observeHp();
    // The log's entry of a round, made once at the end of the fight: it takes over what was
    // noted in the round.
    nlohmann::ordered_json roundEntry(int round);

    std::unique_ptr<kqCombatPlainStage> m_stage;
    bool m_roundsStarted = false;
    bool m_graded = false;
    struct State;
    std::unique_ptr<State> m_state;
    struct Watch;
    std::unique_ptr<Watch> m_watch;

    // While the runner lives no other screen shows (no window, bubble or tutorial: what nobody
    // opens answers), and it stands in for the battle screen's parts above. Last, so they are
    // put back first.
    kqScreens::Quiet m_quiet;
    kqScreens::Scoped<kqShowCombat> m_showCombat{[this](const kqShowCombat&) { showCombat(); }};
    kqScreens::Scoped<kqStartCombatTalk> m_startTalk{[this](const kqStartCombatTalk& r) { startCombatTalk(r.section); }};
    kqScreens::Scoped<kqFinishCombatTalk> m_finishTalk{[this](const kqFinishCombatTalk&) { finishCombatTalk(); }};
    kqScreens::Scoped<kqSpawnEnergyBall> m_spawnBall{
        [this](const kqSpawnEnergyBall& r) { spawnEnergyBall(r.side, r.position, r.energy); }};
    kqScreens::Scoped<kqGatherEnergyBallImmediate> m_gatherBalls{
        [this](const kqGatherEnergyBallImmediate&) { gatherEnergyBallImmediate(); }};
};
