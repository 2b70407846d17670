#pragma once
// The timing table (config/timing.json, written by scripts/gen_timing_table.py from the
// skeleton files): how long each sequence of each skeleton lasts, and where its bones stand.
// Everything a fight times by a sequence, a hero's skill and death waits and an effect's life
// and hit, reads its length here, and a missile's flight (its time follows its length) leaves
// from and flies to the bones here, never from the loaded art, so new or different pictures
// fight the same battle from the same seed. The drawn sequence is then played at the speed
// that makes it last as long as the table says (followTimingTable).
#include <optional>
#include <string_view>

#include "game/gamecore/battle/kqVec2.hpp"

namespace engine {
class TrackEntry;
}

namespace kqTimingTable {
// The length in seconds of `sequence` of the skeleton `file` (a path as the data tables name
// it, such as "animation/hero/character_caocao/character_caocao.json"); nothing when the table
// has no such file or sequence. A missing or unreadable table counts as empty, with a log line; the table is
// read again after clearDataModuleCache.
std::optional<double> sequenceLength(std::string_view file, std::string_view sequence);
// Whether the table has the skeleton `file`: every shipped skeleton file is in it, so this is
// whether the file would load, asked without loading it.
bool hasSkeleton(std::string_view file);
// Where `bone` of the skeleton `file` stands in the skeleton's own space (unmirrored, as in the
// file's setup pose); nothing when the table has no such file or bone.
std::optional<kqVec2> bonePosition(std::string_view file, std::string_view bone);
// Makes `entry`, just started from `file`'s `sequence`, take the table's length to play
// (its time scale is multiplied by the art's length over the table's). Nothing changes when
// either length is unknown or zero.
void followTimingTable(engine::TrackEntry* entry, std::string_view file, std::string_view sequence);
}  // namespace kqTimingTable
