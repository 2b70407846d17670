#pragma once
// The fragment handler of the player object (g_Self->kFragHandler): questions about the
// fragments the player holds. It keeps no state: it reads the hero-fragment and
// equipment-fragment lists of BagInfo in the game data, which the hero and bag handlers merge.
// The fragment windows' own flow fills in the rest; here are the answers the bag needs.
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamecore/kqHandler.hpp"

class kqFragHandler : public kqHandler {
public:
    // Lights the fragment red dots from the first frame of the main state.
    void onAfterEnterGame() override;

    // Count of the equipment-fragment entry of an item template; 0 when none.
    double getEquipFragCount(int templateId) const;
    // The equipment-fragment entry of an item template, or nullptr.
    const nlohmann::ordered_json* getEquipFragData(int templateId) const;
    // (fragments, gold) that composing one piece needs: composeNeedNum and composeNeedGold
    // of the equipment-quality row of the item's quality; (0, 0) without an item record.
    std::pair<double, double> getEquipComposeNeeds(int templateId) const;
    // Count of the hero-fragment entry of a hero template; 0 when none.
    double getHeroFragCount(int templateId) const;
    // What the hero's next star costs: an owned hero with 1 to 4 stars targets star + 1, with
    // 5 or more its own star (below 1: star 1); a hero not owned its template's starting star
    // (1 without a template). needFrag is the template's fragment cost of that star, needGold
    // that star's entry of the common table's heroStar.upStar (one per star); exchangeFrag =
    // needFrag.
    struct HeroComposeNeeds {
        double needFrag = 0;
        double needGold = 0;
        double exchangeFrag = 0;
    };
    HeroComposeNeeds getHeroComposeNeeds(int templateId) const;
    // The equipment-fragment entries whose item has that class and sub class, most first;
    // entries without an item record are left out.
    std::vector<nlohmann::ordered_json> getFragListByType(int itemClass, int subClass) const;
};
