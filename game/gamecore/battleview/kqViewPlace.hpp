#pragma once
// Where the rules' places meet the screen's nodes: the same two floats, in the same space.
#include "engine/Geometry.hpp"
#include "game/gamecore/battle/kqVec2.hpp"

inline engine::Vec2 toEngine(kqVec2 p) { return {p.x, p.y}; }
inline kqVec2 toModel(engine::Vec2 p) { return {p.x, p.y}; }
inline engine::Size toEngine(kqSize s) { return {s.width, s.height}; }
inline kqSize toModel(engine::Size s) { return {s.width, s.height}; }
