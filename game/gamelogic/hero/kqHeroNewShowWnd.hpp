#pragma once
// The ceremony of heroes just obtained, one a tap: an opening flash, then each hero on its
// pedestal under a turning light with its name, stars, aptitude and role line. A hero the player
// already had came as fragments: the next tap slides it aside and shows what it turned into.
// After the last one the window tells the game (Event_Update_NewHeroEnd), then runs the
// caller's end callback, and hides.
//
// Layout "hero_newshow": the full-screen touch button (0), the dark layer (1), the effect layer
// (2), the figure area (3) with its light (1), the name frame (4) with the name (1), the star
// root (5: stars 1 to 5 and the aptitude's place 10), the description node (6) with its label
// (1), the fragment panel (7: frame button 1, icon 2, fragment tag 3, count 4), the hint (8)
// and the arrow (9).
#include <array>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqHeroAvatar;
class kqUIAnimation2;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqHeroNewShowWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "hero_newshow";
    static constexpr const char* kEffect = "ui_chouren_huali";
    static constexpr int kTagTouch = 0, kTagDark = 1, kTagEffect = 2, kTagFigure = 3, kTagLight = 1, kTagNameFrame = 4,
                         kTagName = 1, kTagStars = 5, kTagAptitude = 10, kTagDesc = 6, kTagDescLabel = 1,
                         kTagFrag = 7, kTagFragFrame = 1, kTagFragIcon = 2, kTagFragCount = 4, kTagHint = 8,
                         kTagArrow = 9;
    static constexpr int kStrFragHint = 400512;
    // Taps count from this long after a reveal starts; the opening effect lasts less.
    static constexpr float kClickDelay = 1.2f, kEffectTime = 0.5f, kSlideTime = 0.4f, kSlide = 200;

    static engine::RefPtr<kqHeroNewShowWnd> create();
    const char* kindName() const override { return "kqHeroNewShowWnd"; }
    bool init();

    // Starts a reveal of the list; a reveal running is restarted with the new list and callback.
    void refreshList(const Json& list, std::function<void()> endCallback);
    void nextHero();
    void touchHero();
    void hideHeroAvatar();
    void playEffect(std::function<void()> continuation);
    void refreshHeroFrag(const Json& entry);
    void doCreate() override;
    void doFree() override;
    void doDestroy() override;

    // --- what the tests read ------------------------------------------------------------------
    int step() const { return m_step; }
    int stepState() const { return m_stepState; }
    bool isFrag() const { return m_isFrag; }
    bool canClick() const { return m_canClick; }
    engine::ControlButton* touchButton() const { return m_touch; }
    engine::Label* name() const { return m_name; }
    engine::Sprite* star(int k) const { return k >= 1 && k <= 5 ? m_stars[k - 1] : nullptr; }
    engine::LabelAtlas* aptitude() const { return m_aptitude; }
    engine::Label* desc() const { return m_descLabel; }
    engine::Node* fragPanel() const { return m_fragPanel; }
    engine::Label* fragCount() const { return m_fragCount; }
    engine::Label* hint() const { return m_hint; }
    engine::Node* figure() const { return m_figure; }
    kqHeroAvatar* heroAvatar() const { return m_heroAvatar.get(); }
    int avatarHero() const { return m_avatarHero; }

private:
    void resetPlaces();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_root = nullptr;
    UIEffectLayout m_effect;
    engine::ControlButton* m_touch = nullptr;
    engine::Node* m_dark = nullptr;
    engine::Node* m_figure = nullptr;
    engine::Node* m_light = nullptr;
    engine::Node* m_nameFrame = nullptr;
    engine::Label* m_name = nullptr;
    engine::Node* m_starRoot = nullptr;
    std::array<engine::Sprite*, 5> m_stars{};
    engine::LabelAtlas* m_aptitude = nullptr;
    engine::Node* m_desc = nullptr;
    engine::Label* m_descLabel = nullptr;
    engine::Node* m_fragPanel = nullptr;
    engine::ControlButton* m_fragFrame = nullptr;
    engine::Sprite* m_fragIcon = nullptr;
    engine::Label* m_fragCount = nullptr;
    engine::Label* m_hint = nullptr;
    engine::Node* m_arrow = nullptr;
    float m_starCentre = 0;
    engine::Vec2 m_initAvatarPos, m_initNamePos;

    std::function<void()> m_callback;
    Json m_newHeroList = Json::array();
    int m_step = 0;
    int m_stepState = 0;
    bool m_isFrag = false;
    bool m_blackIng = false;
    bool m_canClick = false;
    // Runs a reveal's timers, so a restart stops those of the reveal it replaces.
    engine::Node* m_timer = nullptr;
    engine::RefPtr<kqUIAnimation2> m_pingTai;
    engine::RefPtr<kqHeroAvatar> m_heroAvatar;
    int m_avatarHero = 0;
};
