#pragma once
// The small hero icon of the world tasks: one hero (or an empty slot) in a hero slot of the task
// detail, where a tap opens the hero picker for that slot, and on a running task's row of the
// task list, where it only shows the hero's tip. Holding it 0.3 s shows the shared hero tip at
// the finger; a release hides it, and a release after the tip came only hides it.
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqWorldTaskHeroItem : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "tb_herocard3";
    static constexpr float kSize = 110, kTipDelay = 0.3f;
    // An icon on a node of the card layout, for slot `index`; its taps are off until
    // setTouchEnable. Null without a node.
    static engine::RefPtr<kqWorldTaskHeroItem> create(engine::Node* layoutNode, int index);
    // The same on a fresh node of kLayout, put centred in the place of a layout's placeholder
    // (which hides) at the placeholder's scale; null when the layout cannot be read.
    static engine::RefPtr<kqWorldTaskHeroItem> createInPlace(engine::Node* place, int index);
    const char* kindName() const override { return "kqWorldTaskHeroItem"; }

    // A player's hero record (TemplateId, Quality, Level, Star), or nothing for an empty slot.
    // A template the hero table lacks changes only the hero held.
    void refresh(const Json* hero);
    void setTouchEnable(bool flag) { m_touchEnabled = flag; }
    // What a tap does while taps are on (the detail window opens the picker for the slot).
    void setTapCallback(std::function<void(int index)> callback) { m_onTap = std::move(callback); }

    void onTouchDown();
    void onShowTips();
    void onTouchEnd();
    void onTouch();

    int index() const { return m_index; }
    bool hasHero() const { return !m_heroInfo.is_null(); }
    const Json& heroInfo() const { return m_heroInfo; }
    bool tipShown() const { return m_showTips; }
    engine::ControlButton* button() const { return m_button; }
    engine::Sprite* frame() const { return m_frame; }
    engine::Sprite* head() const { return m_head; }
    engine::Label* level() const { return m_level; }
    engine::Node* stars() const { return m_stars; }

private:
    void cancelPendingTip();
    int m_index = 0;
    Json m_heroInfo;
    bool m_showTips = false;
    bool m_touchEnabled = false;
    engine::Vec2 m_pressPoint;
    std::function<void(int)> m_onTap;
    float m_starCentre = 0;
    engine::ControlButton* m_button = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_level = nullptr;
    engine::Node* m_stars = nullptr;
};
