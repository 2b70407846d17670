#pragma once
// The random pools of boxes and draws (config/item_awardBox): every row adds one entry to the
// pool of its id, in row order. A box item's contents name its pools; the bag's preview shows
// the entries marked for it. The client draws nothing itself.
#include <map>
#include <optional>
#include <string_view>
#include <vector>

struct kqItemAwardBoxRecord {
    std::optional<double> id;  // column `randType`: the pool
    std::optional<double> awardType;  // EAwardType
    std::optional<double> templateId;
    std::optional<double> count;
    std::optional<double> probability;  // weight within the pool
    std::optional<double> preShow;      // column `bPreview`: 1 when the preview shows it
};

class kqItemAwardBoxTable {
public:
    kqItemAwardBoxTable& load(std::string_view moduleName);
    // The pool's entries in row order; nullptr for a pool without rows.
    const std::vector<kqItemAwardBoxRecord>* getRecord(int boxId) const;

    std::map<int, std::vector<kqItemAwardBoxRecord>> records;
};
