#pragma once
// The data-table records the player model computes with, looked up through g_DataConfig.
// Each gives nullptr when the configuration, the table or the record is missing.
struct rvHeroRecord;
struct rvItemRecord;
struct rvItemUpgradeRecord;
struct rvEquipDecomposeRecord;
struct kqOpenHoleCostRecord;
struct rvRoleRecord;

namespace kqModelTables {

const rvHeroRecord* hero(int templateId);
const rvItemRecord* item(int templateId);
// The equipment-upgrade row of a level.
const rvItemUpgradeRecord* itemUpgrade(int level);
// The equipment-quality row (fragments and decomposition) of an item quality.
const rvEquipDecomposeRecord* equipDecompose(int quality);
// The hole-opening row of a hole number.
const kqOpenHoleCostRecord* openHoleCost(int holeIndex);
// The role row of an avatar id.
const rvRoleRecord* role(int avatarId);
// Experience from a player level to the next; 0 without a row.
double roleExpNeed(int level);

}  // namespace kqModelTables
