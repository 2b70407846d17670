#pragma once
// Building types of the main city. A type's value is the building's id: the row of the
// building table (config/building), the BuildingId of the server's building records and of the
// building requests. Rows 12 and 13 of the table belong to no building of the city.
enum EBuildingType : int {
    EBuildingType_MainCity = 1,
    EBuildingType_Pub = 2,
    EBuildingType_Smithy = 3,
    EBuildingType_School = 4,
    EBuildingType_Farm = 5,
    EBuildingType_BattleDrill = 6,
    EBuildingType_Arena = 7,
    EBuildingType_Shop = 8,
    EBuildingType_Legion = 9,
    EBuildingType_GodEquip = 10,
    EBuildingType_WorldArea = 11,
    EBuildingType_Rank = 14,
};
