#pragma once
// The tables every feature shares, registered with the data configuration by
// registerSharedTables: the translation table (config/traslation_yn, first in the load, since
// most tables translate their texts while they load), the game's common settings
// (config/game_common, kqCommonCfg) and the ways to obtain items (kqGetWayItemTable), which the
// tables of many features add to while they load. The translations and the ways are held by
// every configuration from its making, empty until the load fills them.
#include "game/gamecore/data/kqTables.hpp"

inline constexpr const char* kqTranslationModule = "config/traslation_yn";

// config/game_common: prices by use, limits and settings of many features.
using kqCommonCfg = kqJsonTable<struct kqCommonCfgTag>;

void registerSharedTables(kqTableRegistry& registry);
