/*
 * Keeps one side's treasure through a battle: its skills, its energy and the timeline of its big
 * skill. start loads the record, makes the skills and runs them once; after that, new rounds add
 * energy and call the round hooks. At full energy the big skill can be cast, by hand through
 * execBigSkill or by itself in PvP, and casting empties the energy. skillList owns the skills and
 * bigSkill only points into it, so the two are always cleared together. Timelines run on the
 * shared fight clock under this object as the key.
 */
#include "game/gamecore/skill/legend/kqCombatLegend.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/legend/kqBaseLegendSkill.hpp"
#include "game/gamecore/skill/legend/kqLegendSkillSystem.hpp"

using Json = nlohmann::ordered_json;

// Both hooks are empty until someone sets them, and they are tested before each call: no hook
// means no guide panel.
std::function<bool()> kqCombatLegend::firstGuidePanelExists;
std::function<void()> kqCombatLegend::hideGodEquipGuide;

namespace {

// Treasure templates run from 1 to 6.
constexpr int kMinTemplate = 1, kMaxTemplate = 6;
// The prologue gives every fighter these two buffs; the cast takes them from its target.
constexpr int kPrologueGuardBuffs[] = {49, 50};
// A ball rises this far above the fallen hero's cell.
constexpr float kBallRise = 50;

// Without a battle the player's side counts as the left one.
int myForceType() { return g_CombatSystem ? g_CombatSystem->getMyForceType() : ForceType::Left; }
bool guidePanelExists() { return kqCombatLegend::firstGuidePanelExists && kqCombatLegend::firstGuidePanelExists(); }

std::string sideName(int side) { return side == ForceType::Left ? "left" : side == ForceType::Right ? "right" : "none"; }

}  // namespace

// The caller gets a bare pointer and owns the object.
kqCombatLegend* kqCombatLegend::create() {
    auto* legend = new kqCombatLegend();
    legend->init();
    return legend;
}

kqCombatLegend::~kqCombatLegend() {
    // The timeline's calls hold the skills about to go.
    stopTimeline();
    skillList.clear();
}

void kqCombatLegend::runTimeline(kqTimedSteps steps) {
    kqFightClock& clock = fightClock();
    // Whatever still runs under this key is stopped first, so one controller never has two
    // timelines at once.
    clock.stopAll(this);
    clock.run(this, std::move(steps));
}

void kqCombatLegend::stopTimeline() {
    // The clock may be absent, for instance when the destructor calls this, and then there is
    // nothing to stop.
    if (kqFightClock* clock = peekFightClock()) clock->stopAll(this);
}

void kqCombatLegend::pauseTimeline(bool paused) {
    kqFightClock* clock = peekFightClock();
    if (!clock) return;
    if (paused) clock->pause(this);
    else clock->resume(this);
}

bool kqCombatLegend::isTimelineRunning() const {
    const kqFightClock* clock = peekFightClock();
    return clock && clock->running(this) > 0;
}

void kqCombatLegend::init() {
    forceType = -1;
    energy = 0;
    bigSkill = nullptr;
    skillList.clear();
    godEquip.reset();
}

// ---- The battle start and the waves ---------------------------------------------------------------

void kqCombatLegend::start(int side, const Json* record) {
    // A timeline of the skills about to go must not outlive them (a start without the last
    // battle's finish).
    if (isExecBigSkilling() && g_CombatLegend) {
        g_CombatLegend->stopTimeline();
        if (g_LegendSkillSystem) g_LegendSkillSystem->hideDarkLayer();
    }
    // Everything is reset before the record is looked at, so a side with no usable record ends up
    // without treasure, skills or energy, and nothing stays from the last battle.
    forceType = side;
    energy = 0;
    bigSkill = nullptr;
    skillList.clear();
    godEquip.reset();

    if (!record || !record->is_object() || !kqRecord::hasNumber(*record, "Energy")) return;
    const double templateId = kqRecord::number(*record, "TemplateId", 0);
    // A missing id reads as 0 and is refused like 7; the floor test refuses fractions such as 2.5.
    if (templateId < kMinTemplate || templateId > kMaxTemplate || templateId != std::floor(templateId)) {
        echo("warning: treasure of the " + sideName(side) + " side has TemplateId " +
             (record->contains("TemplateId") ? record->at("TemplateId").dump() : std::string("none")) +
             " outside 1..6; the side fights without a treasure");
        return;
    }
    // A copy of its own, so the skills made later, in execInitPassiveSkill too, do not depend on
    // the caller's record.
    godEquip = std::make_unique<Json>(*record);
    energy = std::clamp(kqRecord::number(*record, "Energy"), 0.0, kFullEnergy);

    if (g_LegendSkillSystem) {
        auto big = g_LegendSkillSystem->createSkill(side, *godEquip, kqUtil::wholeNumber<int>(kqRecord::number(*godEquip, "Skill1Id")));
        if (big) {
            // The pointer is taken before the move, which leaves big empty. It stays valid as long
            // as skillList holds the skill.
            bigSkill = big.get();
            skillList.push_back(std::move(big));
            // In PvP the record's energy is replaced, but only for a treasure whose big skill
            // could be made.
            if (isPvPCombat()) energy = kPvPStartEnergy;
        }
    }
    runSkills2To4(true);
}

// Makes skills 2 to 4 anew and runs each one's action. With keep they join skillList and get the
// round hooks; without it each is destroyed at the end of its turn in the loop, so its action must
// leave nothing that points back to it.
void kqCombatLegend::runSkills2To4(bool keep) {
    if (!godEquip || !g_LegendSkillSystem) return;
    for (const char* key : {"Skill2Id", "Skill3Id", "Skill4Id"}) {
        const int id = kqUtil::wholeNumber<int>(kqRecord::number(*godEquip, key));
        // An id of 0 is an empty slot.
        if (id == 0) continue;
        auto skill = g_LegendSkillSystem->createSkill(forceType, *godEquip, id);
        if (!skill) continue;
        skill->action();
        if (keep) skillList.push_back(std::move(skill));
    }
}

void kqCombatLegend::execInitPassiveSkill() {
    if (!godEquip || !hasGodEquip()) return;
    // Runs the actions again without storing the skills. Kept copies would answer each new round a
    // second time beside those from start.
    runSkills2To4(false);
}

int kqCombatLegend::getTemplateId() const {
    return godEquip ? kqUtil::wholeNumber<int>(kqRecord::number(*godEquip, "TemplateId")) : 0;
}

// ---- Energy ------------------------------------------------------------------------------------------

void kqCombatLegend::heroDied(kqFighter* hero) {
    if (!hasGodEquip() || !hero) return;
    // Outside PvP the player's own losses drop no ball; in PvP a fallen hero of either side may.
    if (hero->getForceType() == myForceType() && !isPvPCombat()) return;
    // The prologue always drops one, and draws no number for it.
    if (!kqCombatGlobal::isPrologueBattle() && !kqCombatFormula::isSucceedRate(kBallRate)) return;
    kqVec2 position = hero->getFixPosition();
    position.y += kBallRise;
    kqScreens::show(kqSpawnEnergyBall{hero->getForceType(), position, kBallEnergy});
}

void kqCombatLegend::newRound(int round) {
    // Round 1 gives neither energy nor a round hook.
    if (!hasGodEquip() || round <= 1) return;
    // The energy comes first, so a round hook that reads it sees this round's share included.
    addEnergy(kRoundEnergy);
    for (const auto& skill : skillList) skill->newRound();
}

void kqCombatLegend::addEnergy(double amount) {
    // A NaN would pass through the clamp below and stay in energy, where no comparison with the
    // full value could succeed again.
    if (!hasGodEquip() || !std::isfinite(amount)) return;
    if (energy < kFullEnergy && forceType == myForceType()) {
        kqScreens::show(kqPlayLegendEnergyGetFx{});
        // Judged on the old energy, so the sound plays only as the bar fills. With a full bar of
        // 100, going from 90 by 20 plays it and stores 100; a further gain is silent.
        if (energy + amount >= kFullEnergy && g_Audio) g_Audio->playSound(AudioDefine::UI_BATTLE_MPFULL);
    }
    energy = std::clamp(energy + amount, 0.0, kFullEnergy);
}

double kqCombatLegend::getEnergyPercent() const {
    if (energy <= 0) return 0;
    if (energy >= kFullEnergy) return 100;
    // The energy itself is returned as the percentage, which fits only a full value of 100.
    return energy;
}

bool kqCombatLegend::isCanExec() const { return hasGodEquip() && energy >= kFullEnergy; }

bool kqCombatLegend::isExecBigSkilling() const { return bigSkill && bigSkill->isActioning(); }

// ---- Casting -------------------------------------------------------------------------------------------

void kqCombatLegend::castBigSkill() {
    // Callers must have checked bigSkill. The energy is emptied after the action, so anything
    // gained while it runs is lost as well.
    bigSkill->action();
    energy = 0;
}

bool kqCombatLegend::execBigSkill() {
    if (energy < kFullEnergy) {
        kqScreens::show(kqBubbleInfo{getStringTable(kStrNotFull)});
        return false;
    }
    // Full energy alone is not enough: a treasure whose big skill could not be made casts nothing
    // and shows no bubble.
    if (!bigSkill) return false;
    if (kqCombatGlobal::isPrologueBattle() && g_CombatSystem) {
        // The strike that follows must fell the boss's companion, whatever guards it.
        for (kqHero* each : g_CombatSystem->getHeros(ForceType::Right)) {
            kqFighter* hero = fighterOf(each);
            if (hero->getTemplateId() != kPrologueTarget) continue;
            // The guards go before the HP is set to 1, and both changes come before the cast, so
            // the strike meets an unguarded target.
            for (int buff : kPrologueGuardBuffs) hero->removeBuff(buff);
            hero->setHp(1);
            break;
        }
    }
    castBigSkill();
    if (guidePanelExists() && hideGodEquipGuide) hideGodEquipGuide();
    return true;
}

void kqCombatLegend::checkAutoExecBigSkill() {
    // The cheap checks on this side's own state come first; any condition that fails just leaves
    // the energy for a later call.
    if (!bigSkill || energy < kFullEnergy || bigSkill->isActioning()) return;
    if (kqCombatGlobal::isPrologueBattle() || guidePanelExists()) return;
    if (!isPvPCombat()) return;
    // One big skill at a time over both sides: if both are full, the second waits until the first
    // stops acting.
    if ((g_CombatLegend && g_CombatLegend->isExecBigSkilling()) ||
        (g_CombatEnemyLegend && g_CombatEnemyLegend->isExecBigSkilling()))
        return;
    if (!g_CombatSystem->isFightSubStateFight()) return;
    for (int side : {ForceType::Left, ForceType::Right}) {
        kqCombatPlayer* player = g_CombatSystem->getCombatPlayer(side);
        // A side that is missing or has no HP left stops the cast, so no energy is spent on a
        // fight already decided.
        if (!player || player->getCurTotalHp() <= 0) return;
    }
    // The cast also waits while a battle talk is on screen.
    if (kqScreens::show(kqIsCombatTalkShown{})) return;
    // Goes straight to the cast, past the bubble, the prologue step and the guide handling of
    // execBigSkill, which the checks above have made needless.
    castBigSkill();
}
