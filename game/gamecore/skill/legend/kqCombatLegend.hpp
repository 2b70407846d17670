#pragma once
// One side's treasure (god equipment) for the length of a battle (kqCombatLegend): its battle
// record, its energy from 0 to 100, its big skill and its other skills. Two exist while the
// main state is current, made with the battle system: g_CombatLegend for the viewer's side and
// g_CombatEnemyLegend for the other.
//
// Life: create → (per battle) start → newRound / heroDied / addEnergy / casts → the next start.
// Within a battle: loaded (with or without a treasure) → gathering → full (isCanExec) → casting
// (isExecBigSkilling, energy 0, from the cast to the end of the skill's timeline) → gathering
// again; energy keeps coming while the big skill runs.
//
// Energy comes from the record at start (70 in battles against another player when there is a
// big skill), 10 at every round from round 2 of each wave, 10 from every gathered energy ball,
// and 100 once from the prologue's ball guide; a cast takes it to 0. Without a treasure (no big
// skill made) nothing gathers, drops or casts.
//
// The points where the battle calls in: the battle start (start), each round (newRound, left
// then right), the end of a death animation (heroDied, the viewer's controller only), a wave
// change (execInitPassiveSkill of the advancing side), the battle screen's frame (its reads and
// checkAutoExecBigSkill, left then right), and the battle's end (the timeline stopped).
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"

class kqBaseLegendSkill;
class kqFighter;

class kqCombatLegend {
public:
    // Energy of a ball and of a round; the energy a big skill starts at against another player.
    static constexpr double kBallEnergy = 10, kRoundEnergy = 10, kPvPStartEnergy = 70, kFullEnergy = 100;
    // Per mille chance that a fallen enemy drops a ball (always in the prologue).
    static constexpr double kBallRate = 400;
    // The bubble shown when the button is pressed below full energy.
    static constexpr int kStrNotFull = 500001;
    // The prologue's enemy that the cast readies for the strike that fells it.
    static constexpr int kPrologueTarget = 1005;

    static kqCombatLegend* create();
    ~kqCombatLegend();
    void init();
    void free() {}

    // Loads the side's treasure for a new battle. A record counts only when it is an object with
    // an Energy number and a TemplateId of 1 to 6 (else a log line and no treasure); its values
    // are kept in range: Energy within 0..100.
    void start(int forceType, const nlohmann::ordered_json* godEquip);
    // Makes and runs skills 2 to 4 afresh for a new wave of the side; the objects are not kept.
    void execInitPassiveSkill();

    bool hasGodEquip() const { return bigSkill != nullptr; }
    // The record's TemplateId; 0 without a record.
    int getTemplateId() const;
    // May drop an energy ball for the fallen hero.
    void heroDied(kqFighter* hero);
    // Round energy and the round skills, from round 2.
    void newRound(int round);
    // Gains energy (never above 100); the viewer's side shows the gain and sounds when it fills.
    void addEnergy(double amount);
    double getEnergy() const { return energy; }
    // 0 at 0, 100 at 100 or more, else the energy.
    double getEnergyPercent() const;
    bool isCanExec() const;
    // The treasure button: false with a bubble below full energy, false without a big skill.
    bool execBigSkill();
    void update(double) {}
    bool isExecBigSkilling() const;
    // Casts by itself in battles against another player when every condition holds.
    void checkAutoExecBigSkill();

    // What the controller asks of the tutorial's first-battle panel (the tutorial battle
    // dispatcher's firstGuidePanel): whether it exists, and its hideGodEquipGuide. The battle
    // system installs them when it makes the dispatcher; without them there is no panel.
    static std::function<bool()> firstGuidePanelExists;
    static std::function<void()> hideGodEquipGuide;

    int forceType = -1;
    double energy = 0;
    kqBaseLegendSkill* bigSkill = nullptr;
    // The big skill first, then the battle-start skills 2 to 4 that were made.
    std::vector<std::unique_ptr<kqBaseLegendSkill>> skillList;
    // The record of the current battle, or nothing.
    std::unique_ptr<nlohmann::ordered_json> godEquip;
    // The treasure big skills' timelines run on the fight clock under a controller (only
    // g_CombatLegend's is used), one at a time: a new one cuts off the one running.
    void runTimeline(kqTimedSteps steps);
    // Cuts the running timeline off (the battle's end, a start while a cast runs).
    void stopTimeline();
    // The timeline waits while the battle is paused, as the heroes it freezes do.
    void pauseTimeline(bool paused);
    bool isTimelineRunning() const;

private:
    kqCombatLegend() = default;
    // Skills 2 to 4 of the record, made and run; kept when `keep`.
    void runSkills2To4(bool keep);
    void castBigSkill();
};

// g_CombatLegend and g_CombatEnemyLegend are declared in battle/kqCombatGlobal.hpp.
