#include "game/gamecore/skill/kits/kqXiandengsishiKit.hpp"

#include "game/gamecore/battle/kqFighter.hpp"

KQ_DEFINE_KIT(kqXiandengsishiKit)
