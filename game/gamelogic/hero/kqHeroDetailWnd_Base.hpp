#pragma once
// The detail window's fixed base panel: the hero's aptitude, its experience bar, the six
// equipment slots and the add-experience, automatic upgrade and swap-all buttons.
#include <array>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"

class kqHeroDetailWnd;
class kqHeroEquipSlot;
namespace engine {
class Label;
class LabelAtlas;
class ProgressTimer;
}  // namespace engine

class kqHeroDetailWnd_Base {
public:
    using Json = nlohmann::ordered_json;
    // The slot places 11 to 16 hold the weapon, armor, mount, cloak, book and magic slots.
    static constexpr int kTagAptitude = 1, kTagExpBg = 2, kTagExp = 3, kTagSlot = 11, kTagAddExp = 21,
                         kTagAutoForge = 22, kTagSwapAll = 23;
    static constexpr int kUpgradeCap = 120;

    kqHeroDetailWnd_Base(engine::Node* node, kqHeroDetailWnd* host);
    void refresh(const Json* hero);
    // Refreshes itself with its hero, then the star-up tab and the host's red dots.
    void refreshDetail();
    // The bar and its text for experience held within a level that needs `need`.
    void showExp(double held, double need);
    void onAddExp();
    void onAutoForge();
    void onSwapAllequip();
    void onAddFrag();
    // Some of the hero's pieces are below the player's level (at most 120, at least 1).
    static bool someEquipCanUpgrade(const std::vector<Json>& equips, int playerLevel);
    engine::Label* bmExp() const { return m_bmExp; }
    engine::ProgressTimer* progressExp() const { return m_progressExp; }
    const std::array<engine::RefPtr<kqHeroEquipSlot>, 6>& slots() const { return m_slots; }

private:
    Json m_hero;
    kqHeroDetailWnd* m_wndParent = nullptr;
    engine::LabelAtlas* m_bmAptitude = nullptr;
    engine::ProgressTimer* m_progressExp = nullptr;
    engine::Label* m_bmExp = nullptr;
    std::array<engine::RefPtr<kqHeroEquipSlot>, 6> m_slots;  // by EEquipType, from the weapon
};
