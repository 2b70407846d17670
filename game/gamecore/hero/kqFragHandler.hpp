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

    // --- what can be done now (gold is not part of any test) ---------------------------------
    // Owned, below 5 stars, and the fragments reach needFrag.
    bool getHeroCanStarUp(int templateId) const;
    // Not owned, and the fragments reach needFrag.
    bool isHeroFragCanCompose(int templateId) const;
    // The template of the first hero-fragment entry (list order) that can compose, or star up;
    // 0 when none.
    int getHeroFragCanComposeId() const;
    int getHeroFragCanStarUpId() const;
    // The first equipment-fragment entry of an item of that class (EItemType_Equip, or
    // EItemType_GodEquipPart) whose count reaches composeNeedNum; 0 when none. Entries without
    // an item record are skipped.
    int getEquipFragCanComposeId() const;
    int getGodFragCanComposeId() const;
    bool hasComposeEquipFrag() const { return getEquipFragCanComposeId() > 0; }
    bool hasComposeGodFrag() const { return getGodFragCanComposeId() > 0; }
    bool hasComposeHeroFrag() const { return getHeroFragCanComposeId() > 0 || getHeroFragCanStarUpId() > 0; }

    // --- sorted lists -----------------------------------------------------------------------
    // The hero windows' list of a hero type (EHeroType_All for all): every fragment entry of a
    // hero not owned, plus a {TemplateId, Count 0} entry for each shown template (preShow) not
    // owned and without fragments; most fragments first, then template quality, then starting
    // star, descending. An entry whose template is unknown never sorts before another.
    std::vector<nlohmann::ordered_json> getSortedHeroFragsByType(int heroType) const;
    // Every hero-fragment entry of the type, owned or not, by template quality descending.
    std::vector<nlohmann::ordered_json> getSortedHeroFragsByType2(int heroType) const;
    // Souls one fragment of the hero gives: soalNum of the entry at position quality (the
    // template's) of heroExchangeSoal.qualityList; -1 without a template or an entry.
    double getFragExchangeSoalNum(int templateId) const;

private:
    int firstComposableOfClass(int itemClass) const;
};
