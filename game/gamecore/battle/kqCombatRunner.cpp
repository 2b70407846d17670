#include "game/gamecore/battle/kqCombatRunner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/battle/kqCombatData.hpp"
#include "game/gamecore/battle/kqBattleWatch.hpp"
#include "game/gamecore/battle/kqCombatBubble.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatFormula.hpp"
#include "game/gamecore/battle/kqCombatGlobal.hpp"
#include "game/gamecore/battle/kqCombatKinds.hpp"
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamecore/battle/kqCombatPlainStage.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/battle/kqCombatRound.hpp"
#include "game/gamecore/battle/kqCombatStateMachine.hpp"
#include "game/gamecore/battle/kqFightClock.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqCombatTreasures.hpp"
#include "game/gamecore/battle/kqEnergyBallState.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/combatguide/kqCombatGuide.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGlobalUtil.hpp"

using Json = nlohmann::ordered_json;

namespace {

// The screen starts the rounds this long after it first shows its controls.
constexpr float kRoundStartDelay = 0.7f;
constexpr const char* kTickKey = "kqCombatRunner.tick";
constexpr const char* kRoundStartKey = "kqCombatRunner.rounds";

}  // namespace

struct kqCombatRunner::Action {
    kqRefPtr<kqHero> actor;
    int round = 0;
    int side = 0;
    int cell = 0;
    int skill = 0;
    std::vector<int> targets;
    double damage = 0;
    std::vector<int> kills;
    // What happened within the action, in order (kqBattleWatch's notices).
    Json events = Json::array();
};

// The runner's ear on the battle: each notice goes to the open action, or to its round when no
// action is open (an entry passive, a buff's harm at the turn's start).
struct kqCombatRunner::Watch : kqBattleWatch {
    explicit Watch(kqCombatRunner& runner) : runner(runner) {}
    static Json place(const kqHero& hero) { return {{"side", hero.getForceType()}, {"cell", hero.getFormationIndex()}}; }
    void onBlow(const kqHero&, const kqHero& target, double ratio, const kqDamageOutcome& outcome) override {
        runner.note({{"kind", "blow"},
                     {"target", place(target)},
                     {"ratio", ratio},
                     {"result", outcome.result},
                     {"damage", outcome.damage},
                     {"time", runner.battleTime()}});
    }
    void onBuff(int buffId, const kqHero& carrier) override {
        runner.note({{"kind", "buff"}, {"id", buffId}, {"carrier", place(carrier)}});
    }
    void onHpCost(const kqHero& hero, double amount) override {
        runner.note({{"kind", "hpCost"}, {"hero", place(hero)}, {"amount", amount}});
    }
    void onExtraAction(const kqHero& hero) override { runner.note({{"kind", "extraAction"}, {"hero", place(hero)}}); }
    void onRevive(const kqHero& hero) override { runner.note({{"kind", "revive"}, {"hero", place(hero)}}); }
    // The action before is over: what the next turn's start brings (its regeneration, a buff's
    // harm, its round-start passives) is the round's, not that action's.
    void onTurnBegin(const kqHero&) override { runner.closeAction(); }
    void onChance(double perMille, int draw, bool passed) override {
        runner.note({{"kind", "roll"}, {"rate", perMille}, {"draw", draw}, {"passed", passed}});
    }
    kqCombatRunner& runner;
};

struct kqCombatRunner::State {
    std::vector<Action> actions;
    bool open = false;
    // The round controller has been set back for this battle: until then it still counts the
    // rounds of the battle played before, and what happens belongs to round 0.
    bool roundsReset = false;
    // Draws by round, in order.
    std::map<int, std::vector<int>> draws;
    // Notices outside any action, by round.
    std::map<int, Json> events;
    // The frame count when the battle started. A blow's time is where the step of
    // its frame starts, whether a timed step lands it before the runner's tick in that frame or
    // the tick itself: the blows of one frame have one time (at every speed alike).
    uint64_t firstFrame = 0;
    // Each hero's HP at the last look (held, so that no address is reused meanwhile), in the
    // order of the heroes' addresses; and the heroes of the next look, kept for its room, since
    // a look is taken every step.
    struct HpSeen {
        kqHero* hero;
        kqRefPtr<kqHero> hold;
        double hp;
    };
    std::vector<HpSeen> hp;
    // The heroes as the sides listed them at the last look (and the list the next look fills),
    // and in the order of their addresses: the sides keep their lists from look to look, so
    // the sort is seldom done again.
    std::vector<kqHero*> heroesListed, heroesNow, heroesListing;
    // Energy balls on the field, under the rule the screen's balls follow.
    std::vector<kqEnergyBallState> balls;
};

std::optional<kqCombatRunner::Input> kqCombatRunner::parseInput(const Json& input, std::string& error) {
    if (!input.is_object()) {
        error = "the input is not a JSON object";
        return std::nullopt;
    }
    Input out;
    out.combatType = COMBAT_TYPE_LOCALTEST;
    auto info = input.find("BattleInfo");
    if (info == input.end() || !info->is_object()) {
        error = "BattleInfo: missing or not an object";
        return std::nullopt;
    }
    if (auto bad = kqCombatSystem::refusedStartField(input)) {
        error = *bad + ": missing or not valid";
        return std::nullopt;
    }
    if (auto seed = info->find("RandomSeed"); seed != info->end() && !seed->is_number_integer()) {
        error = "BattleInfo.RandomSeed: not a whole number";
        return std::nullopt;
    }
    if (auto type = input.find("combatType"); type != input.end()) {
        if (!type->is_number_integer() || !kqCombatKinds::find(type->get<int>())) {
            error = "combatType: not a battle type with a start";
            return std::nullopt;
        }
        out.combatType = type->get<int>();
    }
    for (const char* key : {"HeroStateListInfo", "PlayerHeroStateListInfo"}) {
        auto states = input.find(key);
        if (states == input.end()) continue;
        if (!states->is_object()) {
            error = std::string(key) + ": not an object";
            return std::nullopt;
        }
        out.heroStates[key] = *states;
    }
    if (auto automatic = input.find("auto"); automatic != input.end()) {
        if (!automatic->is_boolean()) {
            error = "auto: not true or false";
            return std::nullopt;
        }
        out.autoCombat = automatic->get<bool>();
    }
    if (auto name = input.find("roleName"); name != input.end()) {
        if (!name->is_string()) {
            error = "roleName: not a text";
            return std::nullopt;
        }
        out.roleName = name->get<std::string>();
    }
    if (auto left = input.find("LegionBossLeftHP"); left != input.end()) {
        if (!left->is_number() || left->get<double>() < 0 || left->get<double>() > 100) {
            error = "LegionBossLeftHP: not a number from 0 to 100";
            return std::nullopt;
        }
        out.legionBossLeftHp = left->get<double>();
    }
    out.battleInfo = *info;
    return out;
}

kqCombatRunner::kqCombatRunner()
    : m_stage(std::make_unique<kqCombatPlainStage>()), m_state(std::make_unique<State>()), m_watch(std::make_unique<Watch>(*this)) {}

kqCombatRunner::~kqCombatRunner() {
    kqCombatGlobal::setHeadlessRoleName(std::nullopt);
    kqGlobalUtil::Instance().setRandomObserver(nullptr);
    if (g_CombatSystem) g_CombatSystem->onHeroAction = nullptr;
    if (g_CombatSystem && g_CombatSystem->watch == m_watch.get()) g_CombatSystem->watch = nullptr;
    if (g_CombatSystem) g_CombatSystem->watched = true;
    kqBattleFrames::cancelAll(this);
    // The fighters leave the stage with it: what they still had to do ends there.
    if (kqCombatData* data = g_CombatSystem ? g_CombatSystem->combatData : nullptr)
        for (int side : {ForceType::Left, ForceType::Right})
            if (kqCombatPlayer* player = data->getSide(side))
                for (const auto& hero : player->heros) hero->leaveField();
    // The stage goes as the battle screen goes, and with it what the battle kept: its skeletons,
    // as the client lets go of them when it leaves a battle. A run of many battles in one
    // process must not keep every battle's.
    if (g_CombatBubble) g_CombatBubble->clear();
    clearFightSkeletonAnimation();
}

void kqCombatRunner::showCombat() {
    kqCombatData* data = g_CombatSystem ? g_CombatSystem->combatData : nullptr;
    if (!data) return;
    data->leftPlayer->attachHeros(m_stage.get());
    data->rightPlayer->attachHeros(m_stage.get());
}

void kqCombatRunner::startCombatTalk(int) {
    // No talk shows: the battle goes on, and the first time the rounds start as the screen
    // starts them once its controls show.
    if (g_CombatSystem) g_CombatSystem->resume();
    if (m_roundsStarted) return;
    m_roundsStarted = true;
    // No talk is set: the opening is over at once.
    if (g_CombatGuide) g_CombatGuide->levelStartTalkOver();
    // The runner's timed calls take their turn among the engine's as a node's would.
    kqBattleFrames::once(this, kRoundStartKey, kRoundStartDelay, [](float) {
        if (g_CombatRound) g_CombatRound->start();
    });
}

void kqCombatRunner::finishCombatTalk() {
    if (g_CombatSystem) g_CombatSystem->resume();
    if (!g_CombatStateMachine || g_CombatStateMachine->getCurrStateId() != CombatState_Finish) return;
    if (kqCombatState* finish = g_CombatStateMachine->getCurrState()) finish->talkOver();
    m_graded = true;
}

void kqCombatRunner::spawnEnergyBall(int side, kqVec2, double energy) {
    if (energy <= 0) {
        echo("warning: energy is zero");
        return;
    }
    m_state->balls.emplace_back(side, energy);
}

void kqCombatRunner::gatherEnergyBallImmediate() {
    for (kqEnergyBallState& ball : m_state->balls) ball.gatherImmediate();
}

void kqCombatRunner::afterTick(double dt) {
    // The screen moves its balls and its treasures on only while the battle runs.
    if (g_CombatSystem && g_CombatSystem->isPaused()) return;
    auto& balls = m_state->balls;
    for (kqEnergyBallState& ball : balls) ball.update(dt);
    std::erase_if(balls, [](const kqEnergyBallState& ball) { return ball.isEnded(); });
    for (kqEnergyBallState& ball : balls)
        if (!ball.isGathering() && kqEnergyBallState::autoGathers(ball.side(), false)) ball.gather();
    kqCombatTreasures::checkAutoExecBigSkill();
}

void kqCombatRunner::tapFingeredPortraits() {
    // A scripted battle may hold itself until the player taps the portrait it points at; the
    // runner taps it as the portrait's tap does: the cast, then the battle goes on.
    if (!g_CombatSystem->isPaused() || (g_CombatGuide && !g_CombatGuide->canTouchBigSkill())) return;
    for (kqHero* hero : g_CombatSystem->getHeros(ForceType::Left, true)) {
        if (!hero->hasMpFinger() || hero->state().mp() < hero->state().maxMp()) continue;
        hero->checkAndExecBigSkill(true);
        hero->dropMpFinger();
        g_CombatSystem->resume();
        return;
    }
}

void kqCombatRunner::onAction(kqHero& hero, kqBaseSkill& skill) {
    closeAction();
    Action action;
    action.actor = &hero;
    action.round = loggedRound();
    action.side = hero.getForceType();
    action.cell = hero.getFormationIndex();
    action.skill = skill.skillId;
    m_state->actions.push_back(std::move(action));
    m_state->open = true;
}

void kqCombatRunner::note(Json event) {
    if (m_state->open && !m_state->actions.empty()) {
        m_state->actions.back().events.push_back(std::move(event));
        return;
    }
    Json& round = m_state->events[loggedRound()];
    if (!round.is_array()) round = Json::array();
    round.push_back(std::move(event));
}

double kqCombatRunner::battleTime() const {
    // The battle's whole frames before this one.
    const uint64_t frames = kqBattleFrames::count() - m_state->firstFrame;
    const double seconds = static_cast<double>(frames > 0 ? frames - 1 : 0) * kqBattleFrames::interval();
    // To the millisecond: the clock steps in whole frames, and the log stays readable.
    return std::round(seconds * 1000) / 1000;
}

void kqCombatRunner::onDraw(int draw) { m_state->draws[loggedRound()].push_back(draw); }

int kqCombatRunner::loggedRound() {
    if (!g_CombatRound) return 0;
    if (!g_CombatRound->isStarted()) m_state->roundsReset = true;
    return m_state->roundsReset ? g_CombatRound->getCurRound() : 0;
}

void kqCombatRunner::closeAction() {
    if (!m_state->open || m_state->actions.empty()) return;
    observeHp();
    Action& action = m_state->actions.back();
    action.targets.clear();
    if (action.actor)
        for (const auto& target : action.actor->lastTargetList)
            if (target) action.targets.push_back(target->getForceType() * 100 + target->getFormationIndex());
    m_state->open = false;
}

void kqCombatRunner::observeHp() {
    using HpSeen = State::HpSeen;
    std::vector<kqHero*>& listed = m_state->heroesListing;
    listed.clear();
    for (int side : {ForceType::Left, ForceType::Right})
        for (kqHero* hero : g_CombatSystem ? g_CombatSystem->getHeros(side) : std::vector<kqHero*>{})
            listed.push_back(hero);
    std::vector<kqHero*>& now = m_state->heroesNow;
    if (listed != m_state->heroesListed) {
        now = listed;
        // One entry a hero. A side holds at most five, so the sort takes no buffer.
        std::sort(now.begin(), now.end(), std::less<kqHero*>());
        now.erase(std::unique(now.begin(), now.end()), now.end());
    }
    m_state->heroesListed.swap(listed);
    std::vector<HpSeen>& last = m_state->hp;
    const bool sameHeroes = last.size() == now.size() &&
                            std::equal(last.begin(), last.end(), now.begin(),
                                       [](const HpSeen& e, kqHero* hero) { return e.hero == hero; });
    auto before = [&](size_t i) -> const HpSeen* {
        if (sameHeroes) return &last[i];
        auto it = std::lower_bound(last.begin(), last.end(), now[i],
                                   [](const HpSeen& e, kqHero* h) { return std::less<kqHero*>()(e.hero, h); });
        return it != last.end() && it->hero == now[i] ? &*it : nullptr;
    };
    if (m_state->open && !m_state->actions.empty()) {
        Action& action = m_state->actions.back();
        for (size_t i = 0; i < now.size(); ++i) {
            kqHero* const hero = now[i];
            const HpSeen* seen = before(i);
            if (!seen || hero->getForceType() == action.side) continue;
            const double hp = hero->state().hp();
            const double was = seen->hp;
            if (hp < was) action.damage += was - hp;
            if (was > 0 && hp <= 0) action.kills.push_back(hero->getForceType() * 100 + hero->getFormationIndex());
        }
        // The heroes are walked in the order of their addresses: the kills are listed by side
        // and cell, so that one fight gives one log in every run.
        std::sort(action.kills.begin(), action.kills.end());
        if (action.actor && !action.actor->lastTargetList.empty()) {
            action.targets.clear();
            for (const auto& target : action.actor->lastTargetList)
                if (target) action.targets.push_back(target->getForceType() * 100 + target->getFormationIndex());
        }
    }
    // This look is the next one's "before": written over in place while the same heroes stand,
    // made anew (and held anew) when they change.
    if (sameHeroes) {
        for (size_t i = 0; i < now.size(); ++i) last[i].hp = now[i]->state().hp();
    } else {
        last.clear();
        for (kqHero* hero : now) last.push_back({hero, kqRefPtr<kqHero>(hero), hero->state().hp()});
    }
}

Json kqCombatRunner::roundEntry(int round) {
    // Once a fight, at its end: what the round noted is handed over, not copied.
    Json entry = Json::object();
    entry["round"] = round;
    Json actions = Json::array();
    for (Action& a : m_state->actions) {
        if (a.round != round) continue;
        Json targets = Json::array();
        for (int t : a.targets) targets.push_back({{"side", t / 100}, {"cell", t % 100}});
        Json kills = Json::array();
        for (int k : a.kills) kills.push_back({{"side", k / 100}, {"cell", k % 100}});
        actions.push_back({{"side", a.side}, {"cell", a.cell}, {"skill", a.skill}, {"targets", std::move(targets)},
                           {"damage", a.damage}, {"kills", std::move(kills)}, {"events", std::move(a.events)}});
    }
    entry["actions"] = std::move(actions);
    auto draws = m_state->draws.find(round);
    entry["draws"] = draws == m_state->draws.end() ? Json::array() : Json(draws->second);
    auto events = m_state->events.find(round);
    entry["events"] = events == m_state->events.end() ? Json::array() : std::move(events->second);
    return entry;
}

Json kqCombatRunner::play(const Input& input, double maxSeconds) {
    if (!g_CombatSystem || !kqBattleFrames::ready()) return Json{{"error", "no battle system or no frames to run on"}};
    g_CombatSystem->onHeroAction = [this](kqHero& hero, kqBaseSkill& skill) { onAction(hero, skill); };
    kqGlobalUtil::Instance().setRandomObserver([this](int draw) { onDraw(draw); });
    g_CombatSystem->watch = m_watch.get();
    g_CombatSystem->watched = false;
    m_state->firstFrame = kqBattleFrames::count();
    g_CombatSystem->setAutoCombat(input.autoCombat);
    kqCombatGlobal::setHeadlessRoleName(input.roleName);
    kqCombatGlobal::setHeadlessLegionBossLeftHp(input.legionBossLeftHp);

    Json record = input.heroStates;
    record["BattleInfo"] = input.battleInfo;
    g_CombatSystem->lastTime = -1;
    if (!g_CombatSystem->startBattle(input.combatType, record)) {
        kqCombatGlobal::setHeadlessRoleName(std::nullopt);
        kqCombatGlobal::setHeadlessLegionBossLeftHp(std::nullopt);
        return Json{{"error", "the battle did not start"}};
    }

    m_state->balls.clear();
    kqBattleFrames::every(this, kTickKey, [this](float dt) {
        loggedRound();  // notices the round controller's reset, which may fall between two events
        tapFingeredPortraits();
        g_CombatSystem->update();
        observeHp();
        afterTick(dt);
    });
    const double end = battleFrameTime() + maxSeconds;
    while (!m_graded && battleFrameTime() < end) kqBattleFrames::step();
    kqBattleFrames::cancel(this, kTickKey);
    closeAction();
    kqCombatGlobal::setHeadlessRoleName(std::nullopt);
    kqCombatGlobal::setHeadlessLegionBossLeftHp(std::nullopt);

    Json out = Json::object();
    if (!m_graded) out["error"] = "the battle did not end in time";
    const kqCombatResult& result = *g_CombatSystem->combatResult;
    out["result"] = result.clientBattleResult.Result;
    out["winSide"] = result.winForce;
    out["rounds"] = g_CombatRound ? g_CombatRound->roundsPlayed() : 0;
    out["seed"] = kqCombatFormula::getRandomSeed();
    out["energy"] = static_cast<int>(kqCombatResult::legendEnergy());
    if (input.log) {
        Json log = Json::array();
        for (int round = 0; round <= out["rounds"].get<int>(); ++round) {
            Json entry = roundEntry(round);
            if (round == 0 && entry["actions"].empty() && entry["draws"].empty() && entry["events"].empty()) continue;
            log.push_back(std::move(entry));
        }
        out["log"] = std::move(log);
    }
    if (input.combatType == COMBAT_TYPE_LEGIONBOSS) {
        // What the boss battle's result request would carry, so that whoever checks a reported
        // loss can hold it against the run's.
        const int own = g_CombatSystem->getMyForceType();
        const kqCombatPlayer* player = g_CombatSystem->getCombatPlayer(own);
        const kqCombatPlayer* boss = g_CombatSystem->getCombatPlayer(kqCombatDefine::getFlipForceType(own));
        out["legionBoss"] = {{"HpValue", player ? player->getBigBossHitHpStat() : 0.0},
                             {"HpPercent", boss ? boss->getBigBossCurrHpPercent() : 0.0}};
    }
    g_CombatSystem->finish();
    return out;
}
