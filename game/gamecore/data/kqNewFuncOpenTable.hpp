#pragma once
// What opens when (config/openfunc): buildings, campaign forces, main-menu functions and
// training-ground activities, with the level (or force) that opens each and its banner.
#include <map>
#include <optional>
#include <string>
#include <string_view>

class kqTranslationTable;

struct rvnewFuncRecord {
    std::optional<double> id;
    std::optional<double> type;          // 1 building, 2 campaign force, 3 menu function, 4 activity
    std::optional<double> requireLevel;  // player level (types 1, 3, 4) or force id (type 2)
    std::string linkName;                // banner title, translated
    std::string icon;
    std::string iconMask;
    std::string linkUrl;                 // quick-link key of the banner's button
};

// Read through `records` directly, by id or walking them all.
class kqNewFuncOpenTable {
public:
    kqNewFuncOpenTable& load(std::string_view moduleName, const kqTranslationTable& translation);

    std::map<int, rvnewFuncRecord> records;
};
