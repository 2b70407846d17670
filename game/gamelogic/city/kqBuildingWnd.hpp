#pragma once
// The window of the two buildings that have levels, the palace (gold) and the farm (food): the
// level, the descriptions, the hourly yield with its science bonus, the levy store and what
// the next level adds. Three actions: start an upgrade for gold, finish a running one at once
// for diamonds, levy the store. Idle it shows the description panel, the upgrade button and
// the gold price; while an upgrade runs, the count-down, the finish-now button and the
// diamond price. The server judges gold and diamonds; the window only refuses what it knows
// cannot succeed (a building at the lord's level, an empty store, diamonds short after yes).
#include <string>
#include <tuple>

#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class LabelAtlas;
class ControlButton;
}  // namespace engine
class kqMoneyPanel;

class kqBuildingWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqBuildingWnd> create();
    ~kqBuildingWnd() override;
    const char* kindName() const override { return "kqBuildingWnd"; }

    // Loads the layout and binds it, the bitmap level, the buttons, the money bar (food, gold,
    // diamonds), the background without head and resource bars and the five events. False
    // without the layout.
    bool init();
    // Fills the window for the palace or the farm; other types are ignored.
    void refresh(int type);
    // While shown: the panels and buttons follow the running count-down.
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    void onLevelUp();
    void onMenuSpeed();
    void onMenuLevySilver();
    // The five events: refresh while shown.
    void onLevelUpAck();

    // The levy name, the seconds gathered and the cap (at least 1) of the type; ("", 1, 1)
    // for another type.
    static std::tuple<std::string, double, double> getLevyValue(int type);
    // The yield per hour that the learnt science adds; 0 when not learnt.
    static double getOutputPerHour(int scienceId);
    static const char* getJsonAtlasPath(int type);
    static const char* getProductIconPath(int type);
    static const char* getProductBagIconPath(int type);
    // The finish-now diamonds of the seconds left, at least kMinFinishPrice.
    static int finishPrice(double secondsLeft);
    // The building's LeftTime; 0 without an entry.
    double leftTime() const;

    int buildingType = -1;
    int level = 0;
    engine::ControlButton* btnClose = nullptr;
    engine::Sprite* spriteTitleName = nullptr;
    engine::Node* spriteDesc = nullptr;
    engine::RefPtr<engine::LabelAtlas> lbLevel;
    engine::Label* lbDesc1 = nullptr;
    engine::Label* lbDesc2 = nullptr;
    engine::Node* spriteCutDown = nullptr;
    engine::Label* nn_lbCountdown = nullptr;
    engine::Sprite* spriteOutputIcon = nullptr;
    engine::Label* nl_lbOutputPerHour = nullptr;
    engine::Label* nl_lbOutputAdd = nullptr;
    engine::Sprite* spriteCapacityIcon = nullptr;
    engine::Label* nn_lbCapacity = nullptr;
    engine::Label* nl_lbCapacityAdd = nullptr;
    engine::ControlButton* miLevelUp = nullptr;
    engine::ControlButton* miSpeed = nullptr;
    engine::ControlButton* miLevySilver = nullptr;
    engine::Sprite* spriteMoney = nullptr;
    engine::Label* lbMoney = nullptr;
    engine::RefPtr<kqMoneyPanel> moneyPanel;

    static constexpr const char* kLayout = "building";
    static constexpr int kTagPanel = 1, kTagClose = 31, kTagTitle = 2, kTagDesc = 3, kTagCutDown = 4,
                         kTagOutput = 5, kTagCapacity = 6, kTagLevelUp = 7, kTagSpeed = 8, kTagLevy = 9,
                         kTagMoneyIcon = 10, kTagMoney = 11, kTagTouchTest = 0;
    // Inside the panels: the description panel's level (1) and texts (2, 3); the count-down's
    // title (0) and time (1); an icon's line (1) and next-level gain (2).
    static constexpr int kTagLine = 1, kTagAdd = 2, kTagDesc1 = 2, kTagDesc2 = 3, kTagCutDownTitle = 0;
    static constexpr int kMinFinishPrice = 10;
    // A levy needs more than this many seconds gathered.
    static constexpr double kMinLevySeconds = 10;
    static constexpr engine::Color3B kPriceColor{255, 245, 160};
    static constexpr engine::Color3B kShortColor{255, 0, 0};

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<engine::Node> m_root;
};
