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

    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::Sprite* spriteTitleName() const { return m_spriteTitleName; }
    engine::Node* spriteDesc() const { return m_spriteDesc; }
    const engine::RefPtr<engine::LabelAtlas>& lbLevel() const { return m_lbLevel; }
    engine::Node* spriteCutDown() const { return m_spriteCutDown; }
    engine::Label* nn_lbCountdown() const { return m_nn_lbCountdown; }
    engine::Sprite* spriteOutputIcon() const { return m_spriteOutputIcon; }
    engine::Label* nl_lbOutputPerHour() const { return m_nl_lbOutputPerHour; }
    engine::Label* nl_lbOutputAdd() const { return m_nl_lbOutputAdd; }
    engine::Sprite* spriteCapacityIcon() const { return m_spriteCapacityIcon; }
    engine::Label* nn_lbCapacity() const { return m_nn_lbCapacity; }
    engine::Label* nl_lbCapacityAdd() const { return m_nl_lbCapacityAdd; }
    engine::ControlButton* miLevelUp() const { return m_miLevelUp; }
    engine::ControlButton* miSpeed() const { return m_miSpeed; }
    engine::ControlButton* miLevySilver() const { return m_miLevySilver; }
    engine::Sprite* spriteMoney() const { return m_spriteMoney; }
    engine::Label* lbMoney() const { return m_lbMoney; }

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
    int m_buildingType = -1;
    int m_level = 0;
    engine::ControlButton* m_btnClose = nullptr;
    engine::Sprite* m_spriteTitleName = nullptr;
    engine::Node* m_spriteDesc = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_lbLevel;
    engine::Label* m_lbDesc1 = nullptr;
    engine::Label* m_lbDesc2 = nullptr;
    engine::Node* m_spriteCutDown = nullptr;
    engine::Label* m_nn_lbCountdown = nullptr;
    engine::Sprite* m_spriteOutputIcon = nullptr;
    engine::Label* m_nl_lbOutputPerHour = nullptr;
    engine::Label* m_nl_lbOutputAdd = nullptr;
    engine::Sprite* m_spriteCapacityIcon = nullptr;
    engine::Label* m_nn_lbCapacity = nullptr;
    engine::Label* m_nl_lbCapacityAdd = nullptr;
    engine::ControlButton* m_miLevelUp = nullptr;
    engine::ControlButton* m_miSpeed = nullptr;
    engine::ControlButton* m_miLevySilver = nullptr;
    engine::Sprite* m_spriteMoney = nullptr;
    engine::Label* m_lbMoney = nullptr;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
};
