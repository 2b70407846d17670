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

    Json hero;
    int lastHeroTemplateId = 0;
    kqHeroHelper::AttributeTable lastHeroData;
    std::vector<FloatText> changeData;
    int changeStep = 0;
    double curPower = 0, lastPower = 0, step = 1;
    bool playing = false;
    engine::Label* name = nullptr;
    engine::LabelAtlas* bmLevel = nullptr;
    engine::LabelAtlas* bmCombatPower = nullptr;
    engine::Node* stars = nullptr;
    engine::Sprite* heroType = nullptr;
    engine::Sprite* attackType = nullptr;
    std::array<engine::Label*, 3> floatLabels{};
    engine::RefPtr<kqHeroAvatar> avatar;
    engine::RefPtr<kqUIAnimation2> platform;

private:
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
