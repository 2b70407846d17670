#pragma once
// The role window: who the player is (head icon, name, server, level, experience, VIP level,
// fight value, player id, account) and the way to rename the role, choose a head icon, change
// the settings and log out. The three child windows hide it while they show and bring it back
// when they close. It closes on its close button and on a tap outside its panel.
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqMainScene;
class kqWndStack;

class kqRoleWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqRoleWnd> create();
    const char* kindName() const override { return "kqRoleWnd"; }
    ~kqRoleWnd() override;

    // Loads the layout, wires the buttons, darkens the city keeping its head panel and money
    // bar, and refreshes on a rename or a new head icon. False when the layout cannot be read.
    bool init();
    void doDestroy() override;
    // Fills the labels from the player's data.
    void refresh();

    void onRename();
    void onModifyHeadIcon();
    void onSetting();
    // Asks; yes sends the logout and switches to the login state at once.
    void onLogout();
    // The gift-code button: hides this window and opens the welfare window on its gift code.
    void onExchange();

    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::Sprite* spriteHead() const { return m_spriteHead; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbServer() const { return m_lbServer; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::Label* lbExp() const { return m_lbExp; }
    engine::Label* lbVip() const { return m_lbVip; }
    engine::Label* lbPlayerId() const { return m_lbPlayerId; }
    engine::Label* lbAccount() const { return m_lbAccount; }
    engine::ControlButton* btnLogout() const { return m_btnLogout; }
    engine::ControlButton* btnExchange() const { return m_btnExchange; }

    // --- the layout "role" ------------------------------------------------------------------
    static constexpr const char* kLayout = "role";
    static constexpr int kTagFrame = 2, kTagHead = 3;
    static constexpr int kTagName = 4, kTagServer = 5, kTagLevel = 6, kTagExp = 7, kTagVip = 8, kTagFight = 9,
                         kTagPlayerId = 10, kTagAccount = 11;
    static constexpr int kTagRename = 12, kTagHeadIcon = 13, kTagSetting = 14, kTagLogout = 15, kTagExchange = 16;

private:
    // Opens the child through the registry and makes way for it.
    void openChild(void (*opener)(kqWndStack&), kqWndId id);

    engine::RefPtr<engine::LayoutReader> m_reader;
    // --- parts ------------------------------------------------------------------------------
    engine::Node* m_panel = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::Sprite* m_spriteFrame = nullptr;
    engine::Sprite* m_spriteHead = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbServer = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::Label* m_lbExp = nullptr;
    engine::Label* m_lbVip = nullptr;
    engine::Label* m_lbFight = nullptr;
    engine::Label* m_lbPlayerId = nullptr;
    engine::Label* m_lbAccount = nullptr;
    engine::ControlButton* m_btnRename = nullptr;
    engine::ControlButton* m_btnHeadIcon = nullptr;
    engine::ControlButton* m_btnSetting = nullptr;
    engine::ControlButton* m_btnLogout = nullptr;
    engine::ControlButton* m_btnExchange = nullptr;
};
