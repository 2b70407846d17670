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
class Sprite;
}  // namespace engine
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

    // The title picture of a door type; empty for a type the tower does not know.
    static const char* titlePicture(int levelType);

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
    std::array<Door, 2> doors{};
    engine::Sprite* spriteEye = nullptr;
    engine::Node* spritePassed = nullptr;
    engine::Node* spriteEnded = nullptr;
    engine::Label* lbBestLevel = nullptr;
    engine::Label* lbTodayScore = nullptr;
    engine::Label* lbFloor = nullptr;
    engine::Label* lbFailed = nullptr;
    engine::ControlButton* btnRule = nullptr;
    engine::ControlButton* btnRank = nullptr;
    engine::ControlButton* btnAward = nullptr;
    engine::Node* awardNotify = nullptr;
    engine::ControlButton* btnClose = nullptr;

private:
    bool init();
    void fillDoor(Door& door, const nlohmann::ordered_json& level);
    void startAnimations();
    void onBalanceOver(bool won);

    engine::RefPtr<engine::LayoutReader> m_reader;
};
