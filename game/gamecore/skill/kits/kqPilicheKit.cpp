/*
 * Defines only the maker the kit list needs; the kit's one value lives in its header.
 */
#include "game/gamecore/skill/kits/kqPilicheKit.hpp"

KQ_DEFINE_KIT(kqPilicheKit)
