#pragma once
// The daily tower (the main scene's wndPata): the current floor's two doors, each with its type's
// title, its awards and the buttons the day allows (sweep and fight while the floor can be swept,
// the single fight button otherwise, none once the tower is passed or the failures are used up),
// today's score, the best and sweepable floors, the floor reached and the failures. It reads the
// tower information the player model holds and sends the sweep; a fight goes through the lineup
// window in its tower mode.
#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine
class kqMoneyPanel;
class kqRewardSingleItem;

// The door type a door's LevelType carries, numbered as the tower's tables number it.
namespace EPataType {
inline constexpr int EGold = 1, EExp = 2, EDiamond = 3, EFood = 4, EItem = 5;
}

class kqPataWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "fuben_pata";
    static constexpr int kCellsPerDoor = 3;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqPataWnd> create();
    const char* kindName() const override { return "kqPataWnd"; }

    void refresh();
    void onSweep(int levelIndex);
    void onFight(int levelIndex);
    void onRule();
    void onRank();
    void onAward();
    void doDestroy() override;
    void onFrameUpdate(double dt) override;

    // The title picture of a door type, and its mask (empty for none); empty for a type the
    // tower does not know.
    static const char* titlePicture(int levelType);
    static const char* titleMask(int levelType);

    struct Door {
        engine::Node* node = nullptr;
        engine::Sprite* light = nullptr;
        engine::Sprite* title = nullptr;
        engine::Node* awardRow = nullptr;
        std::array<engine::RefPtr<kqRewardSingleItem>, kCellsPerDoor> cells{};
        engine::ControlButton* btnSweep = nullptr;
        engine::ControlButton* btnFight = nullptr;
        engine::ControlButton* btnFightSingle = nullptr;
    };
    const std::array<Door, 2>& doors() const { return m_doors; }
    engine::Node* spritePassed() const { return m_spritePassed; }
    engine::Node* spriteEnded() const { return m_spriteEnded; }
    engine::Label* lbBestLevel() const { return m_lbBestLevel; }
    engine::Label* lbTodayScore() const { return m_lbTodayScore; }
    // The floor record in the digit font, in place of the layout's label.
    engine::LabelAtlas* lbFloor() const { return m_lbFloor; }
    kqMoneyPanel* moneyPanel() const { return m_moneyPanel.get(); }
    engine::Label* lbFailed() const { return m_lbFailed; }

private:
    bool init();
    void fillDoor(Door& door, const nlohmann::ordered_json& level);
    void startAnimations();
    void onBalanceOver(bool won);

    engine::RefPtr<engine::LayoutReader> m_reader;
    std::array<Door, 2> m_doors{};
    engine::Sprite* m_spriteEye = nullptr;
    engine::Node* m_spritePassed = nullptr;
    engine::Node* m_spriteEnded = nullptr;
    engine::Label* m_lbBestLevel = nullptr;
    engine::Label* m_lbTodayScore = nullptr;
    engine::LabelAtlas* m_lbFloor = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::Label* m_lbFailed = nullptr;
    engine::ControlButton* m_btnRule = nullptr;
    engine::ControlButton* m_btnRank = nullptr;
    engine::ControlButton* m_btnAward = nullptr;
    engine::Node* m_awardNotify = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
