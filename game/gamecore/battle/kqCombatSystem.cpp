#include "game/gamecore/battle/kqCombatSystem.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattlePause.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatPreLoad.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatFormulaCure.hpp"
#include "game/gamecore/battle/kqCombatFormulaLegend.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatKinds.hpp"
#include "game/gamecore/battle/kqCombatPreLoad.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqCombatTest.hpp"
#include "game/gamecore/battle/kqDarkNode.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/buff/kqBuffSystem.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/data/kqTimingTable.hpp"
#include "game/gamecore/effect/kqBaseEffect.hpp"
#include "game/gamecore/effect/kqEffectSystem.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"
#include "game/gamecore/skill/legend/kqCombatLegend.hpp"
#include "game/gamecore/skill/legend/kqLegendSkillSystem.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"

using Json = nlohmann::ordered_json;

kqCombatSystem* g_CombatSystem = nullptr;

int currentCombatType() { return g_CombatSystem ? g_CombatSystem->combatType : COMBAT_TYPE_UNKNOWN; }
bool isPvPCombat() { return g_CombatSystem && g_CombatSystem->isPvPCombatType(); }

bool fightIsDrawn() { return !g_CombatSystem || g_CombatSystem->watched; }

bool fightSkeletonKnown(const std::string& jsonFile, const std::string& atlasFile) {
    if (fightIsDrawn()) return loadFightSkeleton(jsonFile, atlasFile);
    const bool known = kqTimingTable::hasSkeleton(jsonFile);
    if (!known) echo("failed to create skeleton animation(" + jsonFile + ", " + atlasFile + ")");
    return known;
}

bool fightSkeletonPlays(bool known, const std::string& file, const std::string& sequence) {
    return known && kqTimingTable::sequenceLength(file, sequence).has_value();
}

namespace {

// The battle's frame step; the client runs at 1/30 s otherwise.
constexpr double kBattleInterval = 1.0 / 32.0;
constexpr double kClientInterval = 1.0 / 30.0;
constexpr int kLocalTestRounds = 30;
// "The battle cannot start": a start record the battle cannot be played from.
constexpr int kBattleRefusedText = 600901;

void setInterval(double seconds) { setBattleFrameInterval(seconds); }

template <class T>
void drop(T*& global) {
    delete global;
    global = nullptr;
}

}  // namespace

// ---- The start record's check --------------------------------------------------------------

namespace {

// More rounds than any battle plays; a limit beyond it is a broken record, not a long fight.
constexpr long long kMostRounds = 999;

// A whole number from `low` to `high` (`high` positive), judged before it is narrowed.
bool wholeIn(const Json& v, long long low, long long high) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(high)) return false;
    const long long n = v.get<long long>();
    return n >= low && n <= high;
}

std::optional<std::string> refusedSide(const Json& info, const char* side) {
    const std::string at = std::string("BattleInfo.") + side;
    const Json* list = kqRecord::find(info, side);
    if (!list || !list->is_object()) return at;
    const Json* waves = kqRecord::find(*list, "FightSideList");
    if (!waves || !waves->is_array() || waves->empty()) return at + ".FightSideList";
    // A wave of nobody would end the battle before a blow: the enemy's waves must each hold one.
    const bool enemy = std::string_view(side) == "EnemyHeroList";
    for (size_t w = 0; w < waves->size(); ++w) {
        const std::string waveAt = at + ".FightSideList[" + std::to_string(w) + "]";
        const Json& wave = (*waves)[w];
        if (!wave.is_object()) return waveAt;
        const Json* heroes = kqRecord::find(wave, "BattleHeroList");
        if (!heroes || !heroes->is_array() || (enemy && heroes->empty())) return waveAt + ".BattleHeroList";
        for (size_t h = 0; h < heroes->size(); ++h) {
            const std::string heroAt = waveAt + ".BattleHeroList[" + std::to_string(h) + "]";
            const Json& hero = (*heroes)[h];
            const Json* base = hero.is_object() ? kqRecord::find(hero, "HeroBaseInfo") : nullptr;
            if (!base || !base->is_object()) return heroAt + ".HeroBaseInfo";
            const Json* templateId = kqRecord::find(*base, "TemplateId");
            if (!templateId || !templateId->is_number_integer()) return heroAt + ".HeroBaseInfo.TemplateId";
            // Checked on the whole value: a cell read into an int first could wrap into the range.
            const Json* cell = kqRecord::find(*base, "FormationIndex");
            if (!cell || !wholeIn(*cell, 1, 12)) return heroAt + ".HeroBaseInfo.FormationIndex";
            // A fighter's HP decides whether it ever stands up; one that is not a number is a
            // broken record, not a fighter at 0.
            const Json* extra = kqRecord::find(hero, "HeroExtraAttrInfo");
            if (extra && extra->is_object()) {
                const Json* hp = kqRecord::find(*extra, "HP");
                if (!hp || !hp->is_number()) return heroAt + ".HeroExtraAttrInfo.HP";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> kqCombatSystem::refusedStartField(const Json& record) {
    const Json* info = record.is_object() ? kqRecord::find(record, "BattleInfo") : nullptr;
    if (!info || !info->is_object()) return "BattleInfo";
    for (const char* side : {"SelfHeroList", "EnemyHeroList"})
        if (auto field = refusedSide(*info, side)) return field;
    if (const Json* rounds = kqRecord::find(*info, "MaxRoundNum"); rounds && !wholeIn(*rounds, 1, kMostRounds))
        return "BattleInfo.MaxRoundNum";
    return std::nullopt;
}

// ---- Lifecycle -------------------------------------------------------------------------------

kqCombatSystem::kqCombatSystem() = default;

kqCombatSystem* kqCombatSystem::create() {
    auto* system = new kqCombatSystem();
    system->m_ownsParts = true;
    system->combatData = new kqCombatData();
    system->combatTest = kqCombatTest::create();
    g_CombatStateMachine = new kqCombatStateMachine();
    g_CombatBubble = kqCombatBubble::create();
    g_SkillSystem = kqSkillSystem::create();
    g_EffectSystem = kqEffectSystem::create();
    g_BuffSystem = kqBuffSystem::create();
    g_CombatRound = new kqCombatRound();
    g_CombatFormula = kqCombatFormula::create();
    g_CombatFormulaCure = kqCombatFormulaCure::create();
    g_CombatFormulaLegend = kqCombatFormulaLegend::create();
    g_CombatPreload = kqCombatPreLoad::create();
    g_DarkNode = kqDarkNode::create();
    g_LegendSkillSystem = kqLegendSkillSystem::create();
    g_CombatLegend = kqCombatLegend::create();
    g_CombatEnemyLegend = kqCombatLegend::create();
    // The hero dark layer stays while the viewer's treasure casts (up to its hard limit).
    g_DarkNode->setTreasureCastingTest([] { return g_CombatLegend && g_CombatLegend->isExecBigSkilling(); });
    g_CombatGuide = kqCombatGuide::create();
    // The treasure asks the prologue's guide panel, when this battle has one, whether to hold its
    // automatic cast and to take the treasure-skill pointer away after the player's cast.
    kqCombatLegend::firstGuidePanelExists = [] { return g_CombatGuide && g_CombatGuide->firstGuidePanel; };
    kqCombatLegend::hideGodEquipGuide = [] {
        if (g_CombatGuide && g_CombatGuide->firstGuidePanel) g_CombatGuide->firstGuidePanel->hideGodEquipGuide();
    };
    return system;
}

kqCombatSystem::~kqCombatSystem() {
    if (g_CombatSystem == this) g_CombatSystem = nullptr;
    if (!m_ownsParts) return;
    // The dark layer may hang under a hero and holds itself: it leaves, giving its hold back,
    // before the heroes go.
    if (g_DarkNode) g_DarkNode->free();
    g_DarkNode = nullptr;
    // The treasures' skills and timelines go before the heroes they hold.
    drop(g_CombatLegend);
    drop(g_CombatEnemyLegend);
    drop(g_LegendSkillSystem);
    if (g_CombatPreload) g_CombatPreload->free();
    drop(g_CombatPreload);
    // The sides go first: their heroes hold buffs and effects of the systems below.
    if (combatData) combatData->free();
    if (g_CombatStateMachine) g_CombatStateMachine->free();
    drop(g_CombatStateMachine);
    drop(g_SkillSystem);
    if (g_EffectSystem) g_EffectSystem->free();
    drop(g_EffectSystem);
    drop(g_BuffSystem);
    drop(g_CombatBubble);
    delete combatData;
    combatData = nullptr;
    drop(g_CombatRound);
    drop(g_CombatFormula);
    drop(g_CombatFormulaCure);
    drop(g_CombatFormulaLegend);
    if (g_CombatGuide) g_CombatGuide->free();
    drop(g_CombatGuide);
}

// ---- The tick ------------------------------------------------------------------------------------

void kqCombatSystem::update() {
    // The frames' own time, not whole milliseconds: a battle step of 1/32 s rounded to
    // milliseconds would come as 31 or 32 by where the battle started, so the same fight begun
    // at another moment could land a blow a frame apart.
    const double now = battleFrameTime();
    if (lastTime < 0) lastTime = now;
    const double dt = now - lastTime;
    lastTime = now;
    // A script may wait for a talk to close while the battle is paused.
    if (g_CombatGuide) g_CombatGuide->update(dt);
    if (!isPause) {
        if (g_CombatStateMachine) g_CombatStateMachine->update(dt);
        if (combatData) combatData->update(dt);
        if (g_EffectSystem) g_EffectSystem->update(dt);
        if (g_BuffSystem) g_BuffSystem->update(dt);
        if (g_CombatBubble) g_CombatBubble->update(static_cast<float>(dt));
        if (g_DarkNode) g_DarkNode->update(dt);
        if (g_CombatLegend) g_CombatLegend->update(dt);
        if (g_CombatEnemyLegend) g_CombatEnemyLegend->update(dt);
    }
    // The battle talk window's update does nothing; the preloader loads while paused too.
    if (g_CombatPreload) g_CombatPreload->update(dt);
}

// ---- Starting and ending ---------------------------------------------------------------------

void kqCombatSystem::startCommon(const kqCombatKind& kind, const Json& record) {
    const int type = kind.type;
    combatType = type;
    if (kind.autoStart >= 0) autoCombat = kind.autoStart == 1;
    setInterval(kBattleInterval);
    const Json* info = kqRecord::find(record, "BattleInfo");
    const Json* rounds = info ? kqRecord::find(*info, "MaxRoundNum") : nullptr;
    if (g_CombatRound) {
        if (kind.local) {
            g_CombatRound->setMaxRound(kLocalTestRounds);
        } else if (rounds && rounds->is_number()) {
            g_CombatRound->setMaxRound(kqRecord::whole(*rounds));
        } else {
            g_CombatRound->setMaxRound(FIGHT_TOTAL_ROUND);
        }
    }
    if (g_CombatBubble) g_CombatBubble->clear();
    if (g_DarkNode) g_DarkNode->clear();
    if (g_EffectSystem) g_EffectSystem->clear();
    // A battle's waits start afresh: no big-skill time and no picture draw of the last battle
    // carries into this one.
    kqHero::resetSideBigSkillTimes();
    kqCombatGlobal::seedPictureRandom(kqCombatFormula::getRandomSeed());
    if (kind.sceneByFormation && combatData) {
        const Json* formation = kqRecord::find(record, "FormationType");
        const int formationKind = formation ? kqRecord::whole(*formation) : 0;
        if (formationKind == EWorldFormationType::FormationType2) combatData->combatSceneId = COMBAT_SCENE_WORLD_FORMATION2;
        if (formationKind == EWorldFormationType::FormationType3) combatData->combatSceneId = COMBAT_SCENE_WORLD_FORMATION3;
    }
    if (combatData) {
        if (kind.scene) combatData->combatSceneId = kind.scene;
        combatData->setReadyAckData(type, record);
        if (kind.readsHeroStates) combatData->setHeroStates(record);
    }
    startLegends(type);
    if (g_CombatStateMachine) g_CombatStateMachine->setCurrState(CombatState_Ready);
    kqScreens::show(kqShowCombat{});
}

bool kqCombatSystem::startBattle(int type, const Json& record) {
    if (auto field = refusedStartField(record)) {
        echo("kqCombatSystem: battle not started, the record's " + *field + " is missing or not valid");
        kqScreens::show(kqBubbleInfo{getStringTable(kBattleRefusedText)});
        return false;
    }
    const kqCombatKind* kind = kqCombatKinds::find(type);
    if (!kind) {
        echo("kqCombatSystem: battle not started, no start for combatType " + std::to_string(type));
        return false;
    }
    // The one place a battle is seeded: every draw of the fight follows from its record's seed.
    kqCombatFormula::setRandomSeedOf(kqRecord::at(record, "BattleInfo"));
    startCommon(*kind, record);
    return true;
}

void kqCombatSystem::startLegends(int type) {
    if (!g_CombatLegend || !g_CombatEnemyLegend) return;
    const Json* info = combatData ? combatData->getBattleInfo(type) : nullptr;
    const Json* self = info ? kqRecord::find(*info, "SelfGodEquip") : nullptr;
    const Json* enemy = info ? kqRecord::find(*info, "EnemyGodEquip") : nullptr;
    if (type != COMBAT_TYPE_ARENARECORD) {
        g_CombatLegend->start(ForceType::Left, self);
        g_CombatEnemyLegend->start(ForceType::Right, enemy);
        return;
    }
    // A replay: the viewer's controller takes the viewer's side. A viewer who is neither of the two
    // players sees no treasure (the last battle's must not linger).
    const Json* record = combatData->getRecord(COMBAT_TYPE_ARENARECORD);
    const auto idOf = [&](const char* key) {
        const Json* v = record ? kqRecord::find(*record, key) : nullptr;
        return v ? kqRecord::whole<long long>(*v, -1) : -1LL;
    };
    const long long me = g_Self ? g_Self->getPlayerId() : -2;
    if (idOf("SelfRoleId") == me) {
        g_CombatLegend->start(ForceType::Left, self);
        g_CombatEnemyLegend->start(ForceType::Right, enemy);
    } else if (idOf("EnemyRoleId") == me) {
        g_CombatLegend->start(ForceType::Right, enemy);
        g_CombatEnemyLegend->start(ForceType::Left, self);
    } else {
        g_CombatLegend->start(ForceType::Left, nullptr);
        g_CombatEnemyLegend->start(ForceType::Right, nullptr);
    }
}

void kqCombatSystem::finish() {
    setInterval(kClientInterval);
    if (g_EffectSystem) g_EffectSystem->clear();
    // A treasure timeline still running is cut off, and its dark layer must not dim the next battle.
    if (g_CombatLegend) g_CombatLegend->stopTimeline();
    if (g_LegendSkillSystem) g_LegendSkillSystem->hideDarkLayer();
    // So does a hero's, cut off by the end mid-cast: hung under its caster and holding it, it
    // would keep that hero alive into the next battle.
    if (g_DarkNode) g_DarkNode->resetSection();
    if (combatData) combatData->free();
    if (g_SkillSystem) g_SkillSystem->onBattleEnd();
}

// ---- Speed, automatic battle, pause ----------------------------------------------------------

double kqCombatSystem::getSpeed() const { return g_CombatSpeed; }

void kqCombatSystem::setSpeed(double factor) {
    g_CombatSpeed = factor;
    setBattleStepRate(factor);
}

namespace {

// Effects and bubbles stop with the heroes.
void pauseOthers(bool paused) {
    if (g_EffectSystem)
        for (const auto& effect : g_EffectSystem->effects()) {
            if (effect->picture()) pauseEffectPicture(*effect, paused);
            else effect->pauseTimed(paused);
        }
    pauseBubblePictures(paused);
    // The treasure timelines stop with the heroes they freeze, so that a pause (a talk) changes
    // nothing of the fight.
    if (g_CombatLegend) g_CombatLegend->pauseTimeline(paused);
}

}  // namespace

void kqCombatSystem::pause() {
    isPause = true;
    if (!combatData) return;
    combatData->leftPlayer->pause();
    combatData->rightPlayer->pause();
    pauseOthers(true);
}

void kqCombatSystem::resume() {
    isPause = false;
    if (!combatData) return;
    combatData->leftPlayer->resume();
    combatData->rightPlayer->resume();
    pauseOthers(false);
}

void kqCombatSystem::pauseExclude(kqHero* hero) {
    if (!combatData) return;
    combatData->leftPlayer->pauseExclude(hero);
    combatData->rightPlayer->pauseExclude(hero);
}

void kqCombatSystem::resumeExclude(kqHero* hero) {
    if (!combatData) return;
    combatData->leftPlayer->resumeExclude(hero);
    combatData->rightPlayer->resumeExclude(hero);
}

// ---- Questions -----------------------------------------------------------------------------------

bool kqCombatSystem::isPvPCombatType() const {
    const kqCombatKind* kind = kqCombatKinds::find(combatType);
    return kind && kind->bothPlayers;
}

std::string kqCombatSystem::getPvPCombatTypeDesc() const {
    const kqCombatKind* kind = kqCombatKinds::find(combatType);
    return kind && kind->bothPlayersText ? getStringTable(kind->bothPlayersText) : std::string();
}

kqCombatPlayer* kqCombatSystem::getCombatPlayer(int side) const {
    return combatData ? combatData->getSide(side) : nullptr;
}

std::vector<kqHero*> kqCombatSystem::getHeros(int side, bool livingOnly) const {
    std::vector<kqHero*> out;
    kqCombatPlayer* player = getCombatPlayer(side);
    if (!player) return out;
    out.reserve(player->heros.size());
    for (const auto& hero : player->heros)
        if (!livingOnly || hero->state().hp() > 0) out.push_back(hero.get());
    return out;
}

kqHero* kqCombatSystem::getHero(int side, int index) const {
    const auto heroes = getHeros(side);
    return index >= 1 && index <= static_cast<int>(heroes.size()) ? heroes[static_cast<size_t>(index - 1)] : nullptr;
}

kqHero* kqCombatSystem::getHeroByTemplateId(int side, int templateId) const {
    for (kqHero* hero : getHeros(side))
        if (hero->getTemplateId() == templateId) return hero;
    return nullptr;
}

kqHero* kqCombatSystem::getFriendMinHpHero(kqHero* hero) const {
    if (!hero) return nullptr;
    kqHero* best = nullptr;
    for (kqHero* ally : getHeros(hero->getForceType(), true)) {
        if (ally == hero) continue;
        if (!best || ally->state().hp() < best->state().hp()) best = ally;
    }
    return best ? best : hero;
}

int kqCombatSystem::getMyForceType() const {
    if (combatType != COMBAT_TYPE_ARENARECORD || !combatData || !g_Self) return ForceType::Left;
    const Json* record = combatData->getRecord(COMBAT_TYPE_ARENARECORD);
    if (!record) return ForceType::Left;
    const auto idOf = [&](const char* key) {
        const Json* v = kqRecord::find(*record, key);
        return v ? kqRecord::whole<long long>(*v, -1) : -1LL;
    };
    const long long me = g_Self->getPlayerId();
    return idOf("EnemyRoleId") == me && idOf("SelfRoleId") != me ? ForceType::Right : ForceType::Left;
}

bool kqCombatSystem::isFightState() const {
    return g_CombatStateMachine && g_CombatStateMachine->getCurrStateId() == CombatState_Fight;
}

bool kqCombatSystem::isFightSubStateFight() const {
    if (!isFightState()) return false;
    const kqCombatState_Fight* fight = g_CombatStateMachine->getFightState();
    return fight && g_CombatStateMachine->getCurrState() == fight && fight->getSubStateId() == FightSubState_Fight;
}

bool kqCombatSystem::isBossLevel() const { return combatData && combatData->isBossLevel(); }

std::pair<int, int> kqCombatSystem::getBossIdSkillId() const {
    return combatData ? combatData->getBossIdSkillId() : std::pair<int, int>{-1, -1};
}

std::optional<int> kqCombatSystem::getHeroTrialType() const {
    if (!combatData) return std::nullopt;
    const Json* record = combatData->getRecord(COMBAT_TYPE_HERO_TRIAL);
    const Json* type = record ? kqRecord::find(*record, "HeroTrialType") : nullptr;
    if (!type || !type->is_number()) return std::nullopt;
    return kqRecord::whole(*type);
}
