/*
 * Makes the fight's effects from their records, keeps them in one list and polls them until they
 * end. The factories check the record, choose the kind by its path and append the result,
 * returning null when nothing is made. Instant, bomb and bind-loop effects are skipped in a fight
 * no screen watches, while missiles are made regardless, since their arrivals and hits belong to
 * the fight. An effect that ends, is removed or is cleared gets its free() call from here, and the
 * list's reference keeps it alive until then.
 */
#include "game/gamecore/effect/kqEffectSystem.hpp"

#include <string>
#include <utility>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/effect/kqBindLoopEffect.hpp"
#include "game/gamecore/effect/kqInstantEffect.hpp"
#include "game/gamecore/effect/kqMissileEffect.hpp"
#include "game/gamecore/effect/kqSpineBaseMissileEffect.hpp"
#include "game/gamecore/effect/kqSpineBombEffect.hpp"
#include "game/gamecore/effect/kqSpineInstantEffect.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/skill/kqBaseSkill.hpp"

kqEffectSystem* g_EffectSystem = nullptr;

namespace {

std::string effectIdText(int id) { return std::to_string(id); }

int flyEffectIdOf(const kqBaseSkill* skill) {
    // A null skill, one without a record and one without a fly effect all give 0, which the
    // missile factories then look up like any other id.
    return skill && skill->skillRecord ? static_cast<int>(skill->skillRecord->flyEffectId.value_or(0)) : 0;
}

}  // namespace

kqEffectPathKind effectPathKind(const std::string& path) {
    // Tested first, so a path holding both words, such as "fxccbi/spine_fire", is a skeleton.
    if (path.find("spine") != std::string::npos) return kqEffectPathKind::Skeleton;
    // "ccbi" after any one character: a path under "fxccbi/" passes on its folder alone.
    const size_t at = path.find("ccbi", 1);
    // "fxccbi/fire" is found at 2 and is a layout; "ccbi/fire" has the word at 0, before the
    // search begins, and counts as neither kind.
    if (at != std::string::npos) return kqEffectPathKind::Layout;
    return kqEffectPathKind::None;
}

kqEffectSystem* kqEffectSystem::create() {
    // The caller owns the new system, and g_EffectSystem is not set here.
    auto* system = new kqEffectSystem();
    system->init();
    return system;
}

void kqEffectSystem::init() {
    effectList.clear();
    cameraShake = kqCameraShake();
}

kqBaseEffect* kqEffectSystem::add(kqRefPtr<kqBaseEffect> effect) {
    // The list holds the reference and callers get a plain pointer, which is good only while the
    // effect stays listed or someone else holds it.
    effectList.push_back(std::move(effect));
    return effectList.back().get();
}

kqBaseEffect* kqEffectSystem::createInstantEffect(kqHero* hero, int effectId) {
    if (!hero) return nullptr;
    const kqEffectRecord* record = effectRecordOf(effectId);
    if (!record) {
        // Id 0 means no effect was asked for, so it gives null without a warning.
        if (effectId != 0) echo("warning: invalid InstantEffect: " + effectIdText(effectId));
        return nullptr;
    }
    const kqEffectPathKind kind = effectPathKind(record->ccbi);
    if (kind == kqEffectPathKind::None) {
        echo("warning: invalid InstantEffect ccbi: " + effectIdText(effectId));
        return nullptr;
    }
    // Asked after the record checks, so a bad record prints its warning with or without a screen.
    // Null is an ordinary answer here and callers must expect it.
    if (!fightIsDrawn()) return nullptr;
    if (kind == kqEffectPathKind::Skeleton)
        return add(kqSpineInstantEffect::create(hero, record->ccbi + ".json", record->ccbi + ".atlas", record));
    return add(kqInstantEffect::create(hero, effectId));
}

kqBaseEffect* kqEffectSystem::createBombEffect(kqHero* hero, int forceType, kqVec2 position, int effectId,
                                               double delay) {
    const kqEffectRecord* record = effectRecordOf(effectId);
    if (!record) {
        if (effectId != 0) echo("warning: invalid InstantEffect: " + effectIdText(effectId));
        return nullptr;
    }
    if (record->ccbi.empty()) {
        echo("warning: invalid InstantEffect ccbi: " + effectIdText(effectId));
        return nullptr;
    }
    if (effectPathKind(record->ccbi) != kqEffectPathKind::Skeleton) {
        echo("warning: invalid InstantEffect spine: " + effectIdText(effectId));
        return nullptr;
    }
    if (!fightIsDrawn()) return nullptr;
    return add(kqSpineBombEffect::create(hero, forceType, position, record->ccbi + ".json", record->ccbi + ".atlas",
                                         record, delay));
}

kqBaseEffect* kqEffectSystem::createMissileEffect(kqHero* attacker, kqHero* target, kqBaseSkill* skill) {
    const int id = flyEffectIdOf(skill);
    const kqEffectRecord* record = effectRecordOf(id);
    if (!record) {
        echo("warning: invalid MissileEffectId: " + effectIdText(id));
        return nullptr;
    }
    // A missing attacker or target skips the switch and ends in the same warning as a path of
    // neither kind.
    if (attacker && target) {
        switch (effectPathKind(record->ccbi)) {
            case kqEffectPathKind::Skeleton:
                return add(kqSpineMissileEffect::create(attacker, target, skill, record, record->ccbi + ".json",
                                                        record->ccbi + ".atlas"));
            case kqEffectPathKind::Layout: return add(kqMissileEffect::create(attacker, target, skill));
            case kqEffectPathKind::None: break;
        }
    }
    echo("warning: invalid MissileEffectId ccbi: " + effectIdText(id));
    return nullptr;
}

kqBaseEffect* kqEffectSystem::createCenterMissileEffect(kqHero* attacker, kqBaseSkill* skill) {
    const int id = flyEffectIdOf(skill);
    const kqEffectRecord* record = effectRecordOf(id);
    if (!record) {
        echo("warning: invalid MissileEffectId: " + effectIdText(id));
        return nullptr;
    }
    // This missile has no layout form, so a layout path that createMissileEffect() would accept is
    // refused here.
    if (!attacker || effectPathKind(record->ccbi) != kqEffectPathKind::Skeleton) {
        echo("warning: invalid MissileEffectId ccbi: " + effectIdText(id));
        return nullptr;
    }
    return add(kqSpineCenterMissileEffect::create(attacker, skill, record, record->ccbi + ".json",
                                                  record->ccbi + ".atlas"));
}

kqBaseEffect* kqEffectSystem::createMissileEffectPos(kqHero* attacker, int pathType, kqVec2 startPos,
                                                     kqVec2 endPos, int flyEffectId, int bombEffectId) {
    const kqEffectRecord* record = effectRecordOf(flyEffectId);
    if (!record) {
        echo("warning: invalid MissileEffectId: " + effectIdText(flyEffectId));
        return nullptr;
    }
    // The path is taken as a skeleton's without asking effectPathKind(), so flyEffectId has to
    // name a skeleton record.
    return add(kqSpineMissileEffectPos::create(attacker, pathType, startPos, endPos, record, record->ccbi + ".json",
                                               record->ccbi + ".atlas", bombEffectId));
}

kqBaseEffect* kqEffectSystem::createBindLoopEffect(kqHero* hero, int effectId) {
    if (!hero) return nullptr;
    const kqEffectRecord* record = effectRecordOf(effectId);
    if (!record) {
        echo("warning: invalid BindLoopEffectId: " + effectIdText(effectId));
        return nullptr;
    }
    if (record->ccbi.empty()) {
        echo("warning: invalid BindLoopEffectId ccbi: " + effectIdText(effectId));
        return nullptr;
    }
    // A path that is not empty is enough to get here; kqBindLoopEffect::init() chooses between
    // skeleton and layout, and treats whatever is not a skeleton as a layout.
    if (!fightIsDrawn()) return nullptr;
    return add(kqBindLoopEffect::create(hero, effectId));
}

kqBaseEffect* kqEffectSystem::createGuideMissileEffect(kqHero* attacker, kqVec2 startPos, kqVec2 endPos,
                                                       kqHero* target, int effectId) {
    const kqEffectRecord* record = effectRecordOf(effectId);
    if (!record) {
        echo(std::string(37, '3'));
        return nullptr;
    }
    return add(kqGuideMissileEffect::create(attacker, startPos, endPos, target, record, record->ccbi + ".json",
                                            record->ccbi + ".atlas"));
}

kqBaseEffect* kqEffectSystem::createGuideMissileEffectPos(kqHero* attacker, kqVec2 startPos,
                                                          kqVec2 endPos, int effectId) {
    const kqEffectRecord* record = effectRecordOf(effectId);
    if (!record) {
        echo(std::string(27, '4'));
        return nullptr;
    }
    return add(kqGuideMissileEffectPos::create(attacker, startPos, endPos, record, record->ccbi + ".json",
                                               record->ccbi + ".atlas"));
}

void kqEffectSystem::update(double dt) {
    // Newest first: taking one out keeps the places of those still to visit. An effect made
    // meanwhile (a missile's bomb, from the scheduler) lands past the walk and waits a poll.
    for (size_t i = effectList.size(); i-- > 0;) {
        // An effect's update() may take others out of the list. If the list had five entries and
        // the last one's update cleared it, the walk goes on with i = 3 against a size of 0 and
        // passes over the places that are gone.
        if (i >= effectList.size()) continue;
        // This extra reference keeps the effect alive through its own update() and free(), even if
        // it leaves the list meanwhile.
        kqRefPtr<kqBaseEffect> effect = effectList[i];
        effect->update(static_cast<float>(dt));
        if (effect->isEnd()) {
            effect->free();
            effectList.erase(effectList.begin() + static_cast<long>(i));
        }
    }
    cameraShake.update(dt);
}

// Walks from the back, so erasing an entry does not shift those still to be tested. The index is
// not checked again as in update(), so neither pred nor free() may take entries out of the list.
template <class Pred>
void kqEffectSystem::removeWhere(Pred pred) {
    for (size_t i = effectList.size(); i-- > 0;) {
        kqRefPtr<kqBaseEffect> effect = effectList[i];
        if (!pred(*effect)) continue;
        effect->free();
        effectList.erase(effectList.begin() + static_cast<long>(i));
    }
}

void kqEffectSystem::removeByHero(const kqHero* hero) {
    // Fighters are compared with isSame() and not by pointer. Effects that carry no hero are left
    // alone.
    removeWhere([&](const kqBaseEffect& e) { return e.getHero() && fighterOf(e.getHero())->isSame(fighterOf(hero)); });
}

void kqEffectSystem::removeByEffectId(const kqHero* hero, int effectId) {
    removeWhere([&](const kqBaseEffect& e) {
        // Both the hero and the id must match: ending the run effect 4001 on one hero leaves it on
        // the others still running, and leaves that hero's other effects in place.
        return e.getHero() && e.getEffectId() == effectId && fighterOf(e.getHero())->isSame(fighterOf(hero));
    });
}

void kqEffectSystem::clear() {
    std::vector<kqRefPtr<kqBaseEffect>> all;
    // The list is emptied before the first free(), so code reached from there finds no
    // half-cleared list, and an effect added meanwhile goes into the new list and is not freed by
    // this loop.
    all.swap(effectList);
    for (auto& effect : all) effect->free();
}
