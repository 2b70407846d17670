#pragma once
// The head panel of the city window: the head button with the player's head, the name, the
// level, the experience bar and text, and the VIP level. It redraws itself from the player's
// base information and wealth events; its head button opens the role window.
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/Sprite.hpp"

class kqMainWnd_Info : public engine::Ref {
public:
    static constexpr const char* kExpBar = "image/main/bg_power_2.png";
    static constexpr const char* kVipFont = "font/rank_num.png";

    // Made on the layout root of the city window, with its events registered under that root.
    static engine::RefPtr<kqMainWnd_Info> createMainWndInfo(engine::Node* uiLayer);

    void init(engine::Node* uiLayer);
    // Unregisters the panel's six events.
    void free();
    void onRefresh();
    // Name, level, experience text and bar (full when the level needs no experience), VIP level
    // and the head.
    void onBaseInfoRefresh();
    void onWealthChanged() { onBaseInfoRefresh(); }
    void onUpdateHeadName();
    void onUpdateHeadPhoto();
    void onFrameUpdate(double dt) {}
    // The head button: the role window.
    void onMenu();
    // The point lies on the head button.
    bool isContained(float x, float y) const;

    engine::Label* name() const { return m_name; }
    engine::Label* level() const { return m_level; }
    engine::Label* lbExp() const { return m_lbExp; }
    const engine::RefPtr<engine::ProgressTimer>& exppre() const { return m_exppre; }
    const engine::RefPtr<engine::LabelAtlas>& vipLevel() const { return m_vipLevel; }

private:
    bool m_registered = false;
    engine::Node* m_headLayer = nullptr;
    engine::ControlButton* m_btnHeadMenu = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_lbExp = nullptr;
    engine::Sprite* m_spritexp = nullptr;
    engine::RefPtr<engine::ProgressTimer> m_exppre;
    engine::RefPtr<engine::LabelAtlas> m_vipLevel;
    engine::Sprite* m_headFrame = nullptr;
    engine::Sprite* m_headIcon = nullptr;
    engine::RefPtr<engine::Node> m_mainLayer;
};
