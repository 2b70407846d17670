#pragma once
// The fragment handler of the player object (g_Self->kFragHandler): questions about the
// fragments the player holds. It keeps no state: it reads the hero-fragment and
// equipment-fragment lists of BagInfo in the game data, which the hero and bag handlers merge.
// The fragment windows' own flow fills in the rest; here are the answers the bag needs.
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class kqFragHandler {
public:
    virtual ~kqFragHandler() = default;
    virtual void init() {}
    virtual void free() {}
    virtual void update(double dt) {}
    // Lights the fragment red dots from the first frame of the main state.
    virtual void onAfterEnterGame();
    virtual void onBeforeExitGame() {}

    // Count of the equipment-fragment entry of an item template; 0 when none.
    double getEquipFragCount(int templateId) const;
    // The equipment-fragment entry of an item template, or nullptr.
    const nlohmann::ordered_json* getEquipFragData(int templateId) const;
    // (fragments, gold) that composing one piece needs: composeNeedNum and composeNeedGold
    // of the equipment-quality row of the item's quality; (0, 0) without an item record.
    std::pair<double, double> getEquipComposeNeeds(int templateId) const;
    // The equipment-fragment entries whose item has that class and sub class, most first;
    // entries without an item record are left out.
    std::vector<nlohmann::ordered_json> getFragListByType(int itemClass, int subClass) const;
};
