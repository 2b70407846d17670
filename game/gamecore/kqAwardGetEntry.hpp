#pragma once
// One line of the award-get list: what one answer granted, for the award window. The
// player object collects them (g_Self->awardListGet()); the wealth, bag and hero merges append.
#include <vector>

struct kqAwardGetEntry {
    int awardType = 0;       // an EAwardType member
    long long awardId = -1;  // template id of the item, fragment or hero; -1 for currencies and role experience
    union {
        long long awardNum = 0;  // the count gained; for stamina the points
        long long count;         // the same count, under the name its first readers used
    };

    friend bool operator==(const kqAwardGetEntry& a, const kqAwardGetEntry& b) {
        return a.awardType == b.awardType && a.awardId == b.awardId && a.awardNum == b.awardNum;
    }
};

using kqAwardGetList = std::vector<kqAwardGetEntry>;
