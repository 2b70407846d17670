/*
 * Builds and runs one side's heroes from a private copy of its JSON record. initForceLevel stores
 * the copy and makes wave 1, attachHeros then hands those heroes to a stage, and gotoNextSection
 * repeats both steps for the following wave on the same stage. The totals, tests and pause calls
 * walk heros, so they cover the wave on the field and no other. The stage is a borrowed pointer
 * that clearHeros still calls, so it has to be alive whenever heroes are cleared.
 */
#include "game/gamecore/battle/kqCombatPlayer.hpp"
#include "game/gamebase/kqNumberUtil.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqBattlePause.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatStage.hpp"
#include "game/gamecore/battle/kqHero.hpp"
#include "game/gamecore/battle/kqHeroAnimation.hpp"
#include "game/gamecore/battle/kqHeroBattleData.hpp"
#include "game/gamecore/kqRecord.hpp"

using Json = nlohmann::ordered_json;

namespace {

// A side fights with at most this many heroes; cells above 9 are support slots.
constexpr int kMaxFighters = 5;
constexpr int kLastBattleCell = 9;

// The drawing order of each cell: lower lines over upper ones, on a line a back cell over a
// front one.
constexpr std::pair<int, int> kCellZOrders[] = {{1, 1}, {4, 2}, {7, 3}, {2, 11}, {5, 12}, {8, 13}, {3, 21}, {6, 22}, {9, 23}};

// Gives a pointer into the record itself, valid only as long as that record lives. Null covers a
// missing record, a wrong shape and an absent list alike, and callers read it as having no waves.
const Json* fightSideList(const Json* record) {
    if (!record || !record->is_object()) return nullptr;
    auto it = record->find("FightSideList");
    return it != record->end() && it->is_array() ? &*it : nullptr;
}

int formationIndexOf(const Json& entry) {
    if (!entry.is_object()) return 0;
    auto base = entry.find("HeroBaseInfo");
    if (base == entry.end() || !base->is_object()) return 0;
    auto index = base->find("FormationIndex");
    return index != base->end() ? kqRecord::whole(*index) : 0;
}

}  // namespace

kqCombatPlayer::kqCombatPlayer(int side) : forceType(side) {}

// Clearing still calls removeHero on a remembered stage, so the stage must outlive the side unless
// free ran first.
kqCombatPlayer::~kqCombatPlayer() { clearHeros(); }

void kqCombatPlayer::clear() {
    fightSideInfo.reset();
    curSection = maxSection = 1;
}

void kqCombatPlayer::clearHeros() {
    // The list is emptied before each hero goes, so nothing walking the side meets a freed one.
    std::vector<kqRefPtr<kqHero>> leaving;
    leaving.swap(heros);
    for (const auto& hero : leaving) {
        // The hero leaves the stage before it is freed; the reference in leaving keeps it alive
        // through both calls.
        if (combatScene) combatScene->removeHero(hero.get());
        hero->free();
    }
    // Forgetting the stage here is why gotoNextSection has to save the pointer before it builds
    // the next wave.
    combatScene = nullptr;
}

void kqCombatPlayer::update(double dt) {
    // A hero's frame may end its wave's list (a kill that brings in nothing here, but a skill
    // of a kit could); walk a snapshot.
    const auto snapshot = heros;
    // The snapshot holds references, so a hero dropped from heros midway stays alive and still
    // gets its update in this pass.
    for (const auto& hero : snapshot) hero->update(static_cast<float>(dt));
}

// sideRecord must not be this side's own fightSideInfo, because clear frees that before the copy
// is made.
void kqCombatPlayer::initForceLevel(const Json& sideRecord) {
    clear();
    fightSideInfo = std::make_unique<Json>(sideRecord);
    const Json* waves = fightSideList(fightSideInfo.get());
    // Never below 1: a record with no list or an empty one counts as a single wave without heroes,
    // so isLastSection and isOver are both true at once.
    maxSection = std::max(1, waves ? static_cast<int>(waves->size()) : 1);
    initHeros(1);
}

void kqCombatPlayer::initHeros(int wave) {
    clearHeros();
    const Json* waves = fightSideList(fightSideInfo.get());
    if (!waves || wave < 1 || wave > static_cast<int>(waves->size())) return;
    // Waves are numbered from 1 and the array from 0, so wave 2 reads element 1.
    const Json& entry = (*waves)[static_cast<size_t>(wave - 1)];
    auto list = entry.is_object() ? entry.find("BattleHeroList") : entry.end();
    if (entry.is_object() && list != entry.end() && list->is_array()) {
        int counted = 0;
        for (const Json& record : *list) {
            // Support cells are skipped before the count, so they take none of the five places.
            // With cells 1, 12, 2, 3, 4, 5 and 6 in the record, 12 is passed over, the next five
            // are made, and cell 6 is only reported as number 6.
            if (formationIndexOf(record) > kLastBattleCell) continue;
            ++counted;
            if (counted > kMaxFighters) {
                echo("------warning--------- kqCombatPlayer:initHeros:" + std::to_string(counted));
                continue;
            }
            auto data = std::make_shared<kqHeroBattleData>(kqHeroBattleData::fromJson(record));
            // When create yields no hero the entry is left out, though it has already used one of
            // the five places.
            if (kqRefPtr<kqHero> hero = kqHero::create(forceType, std::move(data))) heros.push_back(hero);
        }
    }
    sortHeros();
    curSection = wave;
}

// Later walks over heros follow cell order because of this, for example the rows of
// getFightHeroHpMpList. The sort is stable, so equal cells would keep the record's order.
void kqCombatPlayer::sortHeros() {
    std::stable_sort(heros.begin(), heros.end(),
                     [](const auto& a, const auto& b) { return a->getFormationIndex() < b->getFormationIndex(); });
}

void kqCombatPlayer::attachHeros(kqCombatStage* stage) {
    combatScene = stage;
    if (!stage) return;
    // Heroes join in the table's order, not that of heros: with cells 1, 2 and 4 filled they are
    // added as 1, 4, 2 at drawing orders 1, 2 and 11. A hero whose cell is not in the table is not
    // added.
    for (const auto& [cell, zorder] : kCellZOrders)
        for (const auto& hero : heros)
            if (hero->getFormationIndex() == cell) stage->addHero(hero.get(), zorder);
}

void kqCombatPlayer::gotoNextSection() {
    if (curSection > maxSection) return;
    // Saved first, since initHeros clears combatScene along with the old heroes.
    kqCombatStage* stage = combatScene;
    initHeros(curSection + 1);
    attachHeros(stage);
}

// Tests the flag and not HP: a hero at 0 HP whose flag is not yet set still holds the wave open,
// while getLivedHeroCount has stopped counting it.
bool kqCombatPlayer::isAllRealDied() const {
    return std::all_of(heros.begin(), heros.end(), [](const auto& h) { return h->isRealDied; });
}

double kqCombatPlayer::getCurTotalHp() const {
    double total = 0;
    for (const auto& hero : heros) total += hero->state().hp();
    return total;
}

// Fallen heroes in the list count too. With two heroes of maximum 100, one at 0 and one at 50,
// getCurTotalHp gives 50 against 200 here.
double kqCombatPlayer::getMaxTotalHp() const {
    double total = 0;
    for (const auto& hero : heros) total += hero->state().maxHp();
    return total;
}

double kqCombatPlayer::getBaseMaxTotalHp() const {
    double total = 0;
    for (const auto& hero : heros) total += hero->state().baseMaxHp();
    return total;
}

int kqCombatPlayer::getLivedHeroCount() const {
    return static_cast<int>(std::count_if(heros.begin(), heros.end(), [](const auto& h) { return h->state().hp() > 0; }));
}

// Covers the present heroes only; what an earlier wave dealt left the sum when its heroes were
// replaced.
double kqCombatPlayer::getTotalDamageOut() const {
    double total = 0;
    for (const auto& hero : heros) total += hero->getDamageStat();
    return total;
}

namespace {
// A whole number of the current wave's FormationInfo; 0 when absent.
int formationInfoNumber(const Json* sideInfo, int section, const char* key) {
    const Json* waves = fightSideList(sideInfo);
    // curSection is 1 even on a side without a record, so the range must be tested before the wave
    // is indexed.
    if (!waves || section < 1 || section > static_cast<int>(waves->size())) return 0;
    const Json& wave = (*waves)[static_cast<size_t>(section - 1)];
    if (!wave.is_object()) return 0;
    auto info = wave.find("FormationInfo");
    if (info == wave.end() || !info->is_object()) return 0;
    auto value = info->find(key);
    return value != info->end() ? kqRecord::whole(*value) : 0;
}
}  // namespace

int kqCombatPlayer::getFormationLevel() const {
    return formationInfoNumber(fightSideInfo.get(), curSection, "FormationLevel");
}

int kqCombatPlayer::getFormationId() const {
    return formationInfoNumber(fightSideInfo.get(), curSection, "FormationId");
}

std::vector<std::vector<double>> kqCombatPlayer::getFightHeroHpMpList() const {
    std::vector<std::vector<double>> out;
    // Rounding up keeps a barely living hero above zero: 1 HP of 3000 is 0.03 percent and is
    // reported as 1. A maximum of 0 gives 0 instead of a division by zero.
    const auto percent = [](double cur, double max) { return max > 0 ? std::ceil(cur * 100 / max) : 0.0; };
    for (const auto& hero : heros)
        out.push_back({static_cast<double>(hero->getTemplateId()), percent(hero->state().hp(), hero->state().maxHp()),
                       percent(hero->state().mp(), hero->state().maxMp())});
    return out;
}

void kqCombatPlayer::setFightHeroHpMpList(const Json& states) {
    // An object is accepted as well, and the loop then walks its values. Anything else, null
    // included, leaves the heroes' HP and MP as they are.
    if (!states.is_array() && !states.is_object()) return;
    const auto number = [](const Json& entry, const char* key) {
        auto it = entry.find(key);
        // A missing or non-numeric field reads as 0, so an entry without CurHp sets its hero's HP
        // to 0.
        return it != entry.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    for (const Json& entry : states) {
        if (!entry.is_object()) continue;
        const int templateId = kqUtil::wholeNumber<int>(number(entry, "HeroTemplateId"));
        for (const auto& hero : heros) {
            // The loop does not stop at a match: each hero of this template takes the entry, and a
            // later entry for the same template is applied over it.
            if (hero->getTemplateId() != templateId) continue;
            // A percent outside 0 to 100 is held to it, so no hero starts above its maximum.
            const auto percent = [&](const char* key) { return std::clamp(number(entry, key), 0.0, 100.0); };
            // A maximum of 1234 with CurHp 35 gives 431.9, set as 432.
            hero->setHp(std::ceil(hero->state().maxHp() * percent("CurHp") * 0.01));
            hero->setMp(std::ceil(hero->state().maxMp() * percent("CurMp") * 0.01));
        }
    }
}

double kqCombatPlayer::getBigBossHitHpStat() const { return std::ceil(getTotalDamageOut()); }

// The first big boss in list order decides; a side without one answers 0.
double kqCombatPlayer::getBigBossCurrHpPercent() const {
    for (const auto& hero : heros)
        if (hero->isBigBoss()) return hero->getBigBossDamagePercent();
    return 0;
}

namespace {

// The group calls all go through here, so a hero, its figure's body and its pictures stop and
// start together.
void pauseBattleHero(kqHero* hero, bool paused) {
    if (!hero) return;
    paused ? hero->pause() : hero->resume();
    // What the figure's body times waits with it, as a child of its node would.
    if (hero->anim) hero->anim->pauseBody(paused);
    pauseHeroPictures(*hero, paused);
}

}  // namespace

void kqCombatPlayer::pause() {
    for (const auto& hero : heros) pauseBattleHero(hero.get(), true);
}

void kqCombatPlayer::resume() {
    for (const auto& hero : heros) pauseBattleHero(hero.get(), false);
}

void kqCombatPlayer::pauseExclude(kqHero* hero) {
    // Resumed through the pointer without a search in heros, so the hero may stand on the other
    // side; then this side pauses with only its big skill casters left out.
    if (hero) pauseBattleHero(hero, false);
    for (const auto& other : heros) {
        if (hero && other->isSame(hero)) continue;
        // A caster is skipped, not resumed: one that was already paused stays paused.
        if (other->isExecBigSkilling()) continue;
        pauseBattleHero(other.get(), true);
    }
}

// The excluded hero is left in whatever state it is in. With null nobody is excluded and the whole
// side resumes.
void kqCombatPlayer::resumeExclude(kqHero* hero) {
    for (const auto& other : heros)
        if (!(hero && other->isSame(hero))) pauseBattleHero(other.get(), false);
}

void kqCombatPlayer::clearHeroAddedProperty() {
    for (const auto& hero : heros) hero->clearHeroAddedProperty();
}
