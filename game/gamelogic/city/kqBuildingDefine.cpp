/*
 * Builds the city map's building table on the first call and hands out a reference to that one
 * copy from then on. The degree lookup scans the same table, so a building's turn is written in a
 * single place.
 */
#include "game/gamelogic/city/kqBuildingDefine.hpp"

#include "game/gamecore/EBuildingType.hpp"

namespace kqBuildingDefine {

namespace {

BuildingConfig entry(int type, const std::string& name, float rotate, engine::Vec2 pos) {
    // Folder and file share the name: "gongdian" gives "building/gongdian/gongdian", to which
    // ".json" and ".atlas" are added.
    const std::string base = "building/" + name + "/" + name;
    return {type, base + ".json", base + ".atlas", rotate, pos};
}

}  // namespace

const std::vector<BuildingConfig>& buildingConfig() {
    static const std::vector<BuildingConfig> table = {
        entry(EBuildingType_MainCity, "gongdian", 0, {-10, -70}),
        entry(EBuildingType_Pub, "jiuguan", -30, {40, -60}),
        entry(EBuildingType_Smithy, "tiejiangpu", 21, {-20, -40}),
        entry(EBuildingType_School, "xuefu", -52, {30, -20}),
        entry(EBuildingType_Farm, "nongtian", -92, {50, -50}),
        entry(EBuildingType_BattleDrill, "chuzhengzhimen", 37.5f, {-35, -50}),
        entry(EBuildingType_Arena, "leitai", 7, {0, -40}),
        entry(EBuildingType_Shop, "shangpu", -56, {30, -50}),
        entry(EBuildingType_Legion, "zhanyi", 63, {0, 0}),
        entry(EBuildingType_GodEquip, "shenbingge", -72, {40, 0}),
        entry(EBuildingType_WorldArea, "shijietansuo", 54, {-20, 20}),
        entry(EBuildingType_Rank, "paihangbang", -4, {0, -50}),
    };
    return table;
}

// The result 0 can be an entry's real turn, as for the palace, or mean that the type has no entry;
// a caller can't tell the two apart.
float getBuildingRoateDegree(int buildingType) {
    for (const BuildingConfig& c : buildingConfig())
        if (c.buildingType == buildingType) return c.rotate;
    return 0;
}

}  // namespace kqBuildingDefine
