#pragma once
// The world intro a new role sees after its first story: the world picture fades in, the
// player's party (the player's figure beside the fairy, wrapped in fog) walks towards the main
// city, the fog lifts and the fairy speaks as they near it, and the city opens. It takes ten
// seconds, is modal and takes no input; it plays once per main scene.
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqUIAnimation2;

class kqGuideWorldWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/guide_world.ccbi";
    static constexpr const char* kCityButton = "image/world/btn_maincity.png";
    // The fairy beside the player.
    static constexpr int kFairyAvatar = 100000;
    // The figures: where they stand in the party, their size.
    static constexpr engine::Vec2 kLeftManAt{-25, -60}, kRightManAt{25, -60};
    static constexpr float kManScale = 0.4f, kFogScale = 0.5f;
    // The walk: to the city's gate (from the world picture's place), then on into it as the
    // fog lifts.
    static constexpr engine::Vec2 kGateFromWorld{20, 90}, kCityFromWorld{35, 10};
    static constexpr float kWorldFade = 2, kFogIn = 0.1f, kWalk = 6, kFogOut = 2, kEnter = 2;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqGuideWorldWnd> create();
    const char* kindName() const override { return "kqGuideWorldWnd"; }

    // Plays the intro; at its end the window hides and the city shows.
    void refresh();
    // The world picture fades in (the party hidden), then the walk.
    void playWorldAnimation();
    // The party walks to the city and into it; then the city.
    void playFogAnimation();
    // Releases both figures.
    void doFree() override;

    engine::Node* layer() const { return m_layer; }
    engine::Node* spriteWorld() const { return m_spriteWorld; }
    engine::Node* nodeCity() const { return m_nodeCity; }
    engine::ControlButton* nodeBtn() const { return m_nodeBtn; }
    engine::Node* playerNode() const { return m_playerNode; }
    engine::Node* playerFog() const { return m_playerFog; }
    engine::Node* dialogNode() const { return m_dialogNode; }
    engine::Vec2 posPlayer() const { return m_posPlayer; }
    kqUIAnimation2* leftMan() const { return m_leftMan.get(); }
    kqUIAnimation2* rightMan() const { return m_rightMan.get(); }

private:
    bool init();
    // The figures, made for the intro and put in the party.
    void makeFigures();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_layer = nullptr;
    engine::Node* m_spriteWorld = nullptr;
    engine::Node* m_nodeCity = nullptr;
    engine::ControlButton* m_nodeBtn = nullptr;
    engine::Node* m_playerNode = nullptr;
    engine::Node* m_playerLayer = nullptr;
    engine::Node* m_playerFog = nullptr;
    engine::Node* m_dialogNode = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::Vec2 m_posPlayer;
    engine::RefPtr<kqUIAnimation2> m_leftMan, m_rightMan;
};
