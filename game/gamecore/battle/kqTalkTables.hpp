#pragma once
// The talks shown around the battles: the story's subtitles (config/subtitle) and plot titles
// (config/plottitle) and the battle's own talks (config/combattalk). Each is read on its first
// lookup rather than at start-up, registered by registerTalkTables.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/data/kqTables.hpp"

using kqSubtitleCfg = kqJsonTable<struct kqSubtitleCfgTag>;
using kqPlotTitleCfg = kqJsonTable<struct kqPlotTitleCfgTag>;
using kqCombatTalkCfg = kqJsonTable<struct kqCombatTalkCfgTag>;

// The first lookup reads the table into `tables` (g_DataConfig); nothing without them.
// The talk of the story with that id, or nullptr.
const nlohmann::ordered_json* getSubtitle(int id, kqTableStore* tables);
// The whole plot-title entry with that id, or nullptr.
const nlohmann::ordered_json* getPlottitle(int id, kqTableStore* tables);
// The talk of the battle-talk entry with that id, or nullptr.
const nlohmann::ordered_json* getCombatTalk(int id, kqTableStore* tables);

// A speaker named text 400130 or 400131 stands for the player: the readers show the player's
// name and avatar in its place.
bool talkSpeakerIsPlayer(const std::string& name);

void registerTalkTables(kqTableRegistry& registry);
