#pragma once
// The screens of heroes and god equipment that the model asks for (kqScreens::show).
#include <functional>

#include <nlohmann/json.hpp>

// The refinement-result window of a hero record (its proposal in ExtraAttrData), modal.
struct kqShowHeroDeatilXilianResult {
    static constexpr const char* kName = "kqShowHeroDeatilXilianResult";
    nlohmann::ordered_json heroData;
};

// The god-equipment window.
struct kqShowGodEquip {
    static constexpr const char* kName = "kqShowGodEquip";
};

// The grade-up window of a god equipment, modal.
struct kqShowGodequipUpgrade {
    static constexpr const char* kName = "kqShowGodequipUpgrade";
    nlohmann::ordered_json godEquipInfo;
};

// The god-equipment level-up window, when it exists, takes the levelled record.
struct kqGodEquipLevelupAck {
    static constexpr const char* kName = "kqGodEquipLevelupAck";
    nlohmann::ordered_json godEquipInfo;
};

// The new-hero reveal of [{TemplateId, Star}], modal; onClose, when given, after its last hero
// (at once where nothing is shown).
struct kqShowHeroNewShowWnd {
    static constexpr const char* kName = "kqShowHeroNewShowWnd";
    nlohmann::ordered_json heroList;
    std::function<void()> onClose;
    static void unshown(const kqShowHeroNewShowWnd& request) {
        if (request.onClose) request.onClose();
    }
};
