#pragma once
// The detail window's fixed avatar panel: the hero's figure on its platform, name, level,
// stars, kinds and fight power. The fight power counts up after a rise; a rise of the shown
// hero's attributes floats up to three texts over the figure; a swipe on the figure steps to
// the neighbouring hero, a tap plays one of the hero's actions.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "game/gamelogic/hero/kqHeroHelper.hpp"

class kqHeroAvatar;
class kqHeroDetailWnd;
class kqUIAnimation2;
namespace engine {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

// A digit label of the glyph image "font/rank_num.png" in place of a layout's placeholder
// label, which it hides; nothing without the placeholder or its parent.
engine::LabelAtlas* heroDigitsOver(engine::Node* placeholder, float scale);

class kqHeroDetailWnd_Avatar {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagName = 1, kTagLevel = 2, kTagStars = 3, kTagHeroType = 4, kTagAttack = 5, kTagPower = 6,
                         kTagArea = 7, kTagTouch = 8, kTagFloat = 11;  // the float labels 11 to 13
    static constexpr float kSwipe = 30;
    static constexpr double kTapAnimation = 1.5;

    struct FloatText {
        std::string attrName;
        engine::Color3B color;
    };

    kqHeroDetailWnd_Avatar(engine::Node* node, kqHeroDetailWnd* host);
    // The host's refresh: compares, then counts the fight power up from the value shown.
    void refreshDetail(const Json* hero);
    void refresh(const Json* hero, bool compare = true);
    void onFrameUpdate(double dt);
    void free();

    // What the comparison of the same hero's old and new attributes floats.
    static std::vector<FloatText> compareAttributes(const kqHeroHelper::AttributeTable& before,
                                                    const kqHeroHelper::AttributeTable& after, int attackType);

    engine::LabelAtlas* bmCombatPower() const { return m_bmCombatPower; }
    engine::LabelAtlas* bmLevel() const { return m_bmLevel; }
    const std::vector<FloatText>& changeData() const { return m_changeData; }
    int changeStep() const { return m_changeStep; }
    const std::array<engine::Label*, 3>& floatLabels() const { return m_floatLabels; }
    double lastPower() const { return m_lastPower; }
    double curPower() const { return m_curPower; }
    bool playing() const { return m_playing; }
    double step() const { return m_step; }

private:
    Json m_hero;
    int m_lastHeroTemplateId = 0;
    kqHeroHelper::AttributeTable m_lastHeroData;
    std::vector<FloatText> m_changeData;
    int m_changeStep = 0;
    double m_curPower = 0, m_lastPower = 0, m_step = 1;
    bool m_playing = false;
    engine::Label* m_name = nullptr;
    engine::LabelAtlas* m_bmLevel = nullptr;
    engine::LabelAtlas* m_bmCombatPower = nullptr;
    engine::Node* m_stars = nullptr;
    engine::Sprite* m_heroType = nullptr;
    engine::Sprite* m_attackType = nullptr;
    std::array<engine::Label*, 3> m_floatLabels{};
    engine::RefPtr<kqHeroAvatar> m_avatar;
    engine::RefPtr<kqUIAnimation2> m_platform;

    void compare(const Json& hero);
    void startFloat();
    void showPower(double value);
    void onFigureTouchEnd();

    kqHeroDetailWnd* m_host = nullptr;
    engine::Node* m_node = nullptr;
    std::array<engine::Vec2, 3> m_floatPlaces{};
    engine::Vec2 m_down, m_last;
    bool m_drag = false;
};
