#pragma once
// What the units' skill classes share: their maker for the registry, their targeting and timing
// set in one call, the effect ids of their skill records, and their log line.
#include <memory>
#include <optional>
#include <string>

#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kqSkillSystem.hpp"

// A time of n frames at 30 a second, as n / 30 in double precision (not n times a frame).
constexpr double kqFrames(int n) { return n / 30.0; }

template <class T>
kqSkillSystem::Maker kqSkillMaker() {
    return [](kqHero* hero, int skillId) -> std::unique_ptr<kqBaseSkill> { return std::make_unique<T>(hero, skillId); };
}

// The class's own targeting, hit time and sequence (with its duration, taken once).
inline void kqAimSkill(kqBaseSkill& skill, int side, int target, double hitFrame, const char* sequence) {
    skill.sideType = side;
    skill.targetType = target;
    skill.subTargetType = ESubTargetType::All;
    skill.hitFrame = hitFrame;
    if (sequence) skill.setSequenceName(sequence);
}

// A passive of the owner's own side, run by its trigger; aimed at the owner unless told otherwise.
inline void kqAimPassive(kqBaseSkill& skill, int trigger, int target = ETargetType::Self) {
    kqAimSkill(skill, ESideType::Self, target, 0, nullptr);
    skill.isPassiveSkill = true;
    skill.passiveTriggerType = trigger;
}

// An effect id of the skill's record, or -1 (no effect) where the record has none.
inline int kqSkillEffectOf(const kqBaseSkill& skill, std::optional<double> kqSkillRecord::*field) {
    const std::optional<double> id = skill.skillRecord ? skill.skillRecord->*field : std::nullopt;
    return id ? static_cast<int>(*id) : -1;
}

// A sound of a skill (nothing without the audio system).
void kqSkillSound(const char* path);

// The debug line of a fighter's skill: its side, its name and what happens.
void kqSkillLine(const kqHero* hero, const std::string& what);
// The same at the debug level, for what happens in every fight by the rules (a roll that fails).
void kqSkillTraceLine(const kqHero* hero, const std::string& what);
