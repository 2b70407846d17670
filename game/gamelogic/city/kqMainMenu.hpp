#pragma once
// The city's main menu: a toggle with a "+" in a lower corner of the city window that folds
// and unfolds a row of seven feature buttons to its left (tasks, mail, legion, friends,
// equipment, bag, heroes) and a column of three above it (world, trial, campaign). A button
// opens its feature from its opening level, else shows the bubble of that level; red dots
// follow the notice flags every frame, and the campaign button shakes about every 3.5 s.
#include <string>
#include <vector>

#include "engine/Sprite.hpp"
#include "game/gamelogic/widgets/menu/kqBaseMenu.hpp"

class kqMainMenu : public kqBaseMenu {
public:
    static constexpr float kMenuSize = 105;
    static constexpr const char* kAddTag = "image/main/add.png";
    static constexpr double kShakeEverySeconds = 3.5;
    static constexpr double kDoubleRefreshSeconds = 60;

    static engine::RefPtr<kqMainMenu> create();
    const char* kindName() const override { return "kqMainMenu"; }

    void init();
    // Keeps the window's layout root and the menu anchor, then unfolds the menu.
    void setDummy(engine::Node* uiLayer, engine::Node* anchor) override;
    void onFrameUpdate(double dt);
    void onUpdateNotify();
    // The campaign and trial buttons in their double-drop forms while a double drop runs.
    void refreshDoubleTitle();

    void beginShrink() override;
    void endExtern() override;

    // --- the buttons ------------------------------------------------------------------------
    void onWarPath();
    void onTrial();
    void onWorld();
    void onPopupMenu();
    void onHero();
    void onBag();
    void onEquip();
    void onFriend();
    void onLegion();
    void onMail();
    void onTask();

    // The place of an item for the tutorial's pointer, in the menu anchor's space: tasks (1),
    // mail (2), bag (5), heroes (6), the campaign (7 and above); (0, 0) for any other index.
    engine::Vec2 getMainMenuPos(int index) const;

    const engine::RefPtr<engine::ControlButton>& menuWarpath() const { return m_menuWarpath; }
    // The sequence the trial button was last given ("mm_trial" or "mm_trial_double").
    const std::string& trialSequence() const { return m_trialSequence; }
    const engine::RefPtr<engine::ControlButton>& menuPop() const { return m_menuPop; }
    const engine::RefPtr<engine::ControlButton>& menuHero() const { return m_menuHero; }
    const engine::RefPtr<engine::ControlButton>& menuBag() const { return m_menuBag; }
    const engine::RefPtr<engine::ControlButton>& menuTask() const { return m_menuTask; }
    const engine::RefPtr<engine::Sprite>& notifyWarpath() const { return m_notifyWarpath; }
    const engine::RefPtr<engine::Sprite>& notifyMail() const { return m_notifyMail; }
    const engine::RefPtr<engine::Sprite>& notifyTask() const { return m_notifyTask; }
    const engine::RefPtr<engine::Sprite>& notifyTrial() const { return m_notifyTrial; }
    const engine::RefPtr<engine::Sprite>& notifyWorld() const { return m_notifyWorld; }
    const engine::RefPtr<engine::Sprite>& notifyLegion() const { return m_notifyLegion; }
    // The legion limits the legion dot compares with (init copies them from the legion tables):
    // donations a day, treasure openings a day, the least legion level for the treasure.
    void setLegionLimits(double donations, double treasureOpenings, double treasureMinLevel) {
        m_maxLegionConCount = donations;
        m_maxTreasureOpenTimes = treasureOpenings;
        m_maxTreasureMinLevel = treasureMinLevel;
    }

private:
    engine::RefPtr<engine::ControlButton> item(const std::string& sequence, void (kqMainMenu::*action)());
    engine::RefPtr<engine::Sprite> notifyOn(engine::ControlButton* item);
    // Something waits in the player's legion: a finished training, a donation left today, or
    // a treasure opening left in a legion of the treasure's level.
    bool legionHasSomethingToDo() const;
    std::string m_warpathSequence;
    std::string m_trialSequence;
    engine::RefPtr<engine::ControlButton> m_menuWarpath;
    engine::RefPtr<engine::ControlButton> m_menuTrial;
    engine::RefPtr<engine::ControlButton> m_menuWorld;
    engine::RefPtr<engine::ControlButton> m_menuPop;
    engine::RefPtr<engine::ControlButton> m_menuHero;
    engine::RefPtr<engine::ControlButton> m_menuBag;
    engine::RefPtr<engine::ControlButton> m_menuEquip;
    engine::RefPtr<engine::ControlButton> m_menuFriend;
    engine::RefPtr<engine::ControlButton> m_menuLegion;
    engine::RefPtr<engine::ControlButton> m_menuMail;
    engine::RefPtr<engine::ControlButton> m_menuTask;
    engine::RefPtr<engine::Sprite> m_notifyWarpath;
    engine::RefPtr<engine::Sprite> m_notifyHero;
    engine::RefPtr<engine::Sprite> m_notifyBag;
    engine::RefPtr<engine::Sprite> m_notifyEquip;
    engine::RefPtr<engine::Sprite> m_notifyMail;
    engine::RefPtr<engine::Sprite> m_notifyTask;
    engine::RefPtr<engine::Sprite> m_notifyFriend;
    engine::RefPtr<engine::Sprite> m_notifyTrial;
    engine::RefPtr<engine::Sprite> m_notifyWorld;
    engine::RefPtr<engine::Sprite> m_notifyLegion;
    engine::RefPtr<engine::Sprite> m_addTag;
    engine::Node* m_uiLayer = nullptr;
    engine::Node* m_menuBg1 = nullptr;
    engine::Node* m_menuBg2 = nullptr;
    double m_lastDoubleRefreshAccumTime = 0;
    double m_lastShakeTime = 0;
    // The legion limits the legion dot compares with, copied from the legion tables at init:
    // donations a day, treasure openings a day, the least legion level for the treasure.
    double m_maxLegionConCount = 0;
    double m_maxTreasureOpenTimes = 0;
    double m_maxTreasureMinLevel = 0;
};
