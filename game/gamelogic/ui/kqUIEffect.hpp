#pragma once
// Small visual helpers the windows share: the pulsing red-dot tag, star rows, and the success
// banner that celebrates a level-up, an equipment upgrade, an opened attribute or hole, an
// inserted gem, a forge success or an activation (kqUIEffectGroup_1). kqUIEffectHelper holds
// four endless arrow and rotation actions offered to windows.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "engine/Sprite.hpp"

namespace kqUIEffect {

// A layout effect loaded into a parent.
struct EffectRecord {
    engine::RefPtr<engine::Node> effectNode;
    engine::RefPtr<engine::AnimationManager> effectAnimMgr;
};

// Loads the layout registered for `name` in the effect map into `parent`. The map has no
// entries in this client: every name logs " effect :<name> is not config" and gives nothing.
std::optional<EffectRecord> loadEffect(engine::Node* parent, const std::string& name);
// Runs a timeline of a loaded effect ("Default Timeline" when none is named); nothing for an
// absent record or player.
void playEffect(const std::optional<EffectRecord>& record, const std::string& sequenceName = "");

// Lays the visible stars out in a row centred on centreX, one star width (the first star's)
// apart; their y and the stars after them are not touched. Callers show the first n stars
// and hide the rest before calling.
void centerStar(const std::vector<engine::Node*>& stars, float centreX);
// The same count placed leftwards from rightX: x = rightX - (i - 1) * width.
void rightStar(const std::vector<engine::Node*>& stars, float rightX);

// Stops the node's actions and pulses it for ever: up to 1.15 in 0.3 s, back to 1 in 0.2 s,
// still for 2.5 s. With both base scales given, the targets are those times the base scales.
// Every red-dot tag of the client runs it.
void createNotifyTagScaleAction(engine::Node* node, std::optional<float> scaleX = std::nullopt,
                                std::optional<float> scaleY = std::nullopt);
// The red-dot tag at `position` in `parent`, pulsing; nothing without a parent or picture. It
// shows until the caller hides it.
engine::RefPtr<engine::Sprite> addNotifyTag(engine::Node* parent, engine::Vec2 position, int zOrder = 0);

// A player's round head: the common frame on `frame` (when given) and the avatar's lord head
// with its alpha mask on `head`; an unknown avatar shows the table's fallback avatar.
void refreshHeadFrameIcon(int avatarId, engine::Sprite* frame, engine::Sprite* head);

}  // namespace kqUIEffect

// The success banner of one UI effect type: the banner picture popping in over the effect
// layout "ui_qianghua_01", both in the parent, both hidden until played.
class kqUIEffectGroup_1 : public engine::Ref {
public:
    // The banner picture of a type, or nothing for a type without one (UI_EFFECT_HARVEST_SUC).
    static std::optional<std::string> bannerImage(int type);

    void init(int type, engine::Node* parent);
    void free() {}
    // Shows the banner at scale 0.1 and pops it to 1 in 0.4 s (overshooting and settling);
    // with the effect, shows the effect layout and plays its "Default Timeline". 1.2 s after
    // the call both hide and onDone runs. A second play restarts the pop but not the first
    // call's timer, which still ends both 1.2 s after the first call.
    void play(bool withEffect, std::function<void()> onDone = nullptr);
    // Hides both at once; the pending end of a play (and its onDone) never comes.
    void stop();

    const engine::RefPtr<engine::Node>& effectNode() const { return m_effectNode; }
    const engine::RefPtr<engine::AnimationManager>& effectAnimMgr() const { return m_effectAnimMgr; }
    const engine::RefPtr<engine::Sprite>& texture() const { return m_texture; }

private:
    engine::Node* m_parent = nullptr;
    int m_type = 0;
    // The effect layout's root (an empty node when the layout cannot be read, so that the
    // timer of a play still has a node to run on) and its timeline player.
    engine::RefPtr<engine::Node> m_effectNode;
    engine::RefPtr<engine::AnimationManager> m_effectAnimMgr;
    engine::RefPtr<engine::Sprite> m_texture;
};

// Nothing for a type without a banner or without a parent.
engine::RefPtr<kqUIEffectGroup_1> createUIEffectGroup_1(int type, engine::Node* parent);

namespace kqUIEffectHelper {
// 360 degrees a second, for ever.
void createRotateAction(engine::Node* node);
// Fade to 255 in 1.2 s, then to 20 in 1.2 s, for ever.
void createArrowFadeAction(engine::Node* node);
// A horizontal swing between x - 15 and x + 15, 1.2 s a leg, first left when leftFirst.
void createForceArrowMoveAction(engine::Node* node, bool leftFirst);
// A horizontal swing between x + 10 and x - 10, 1.2 s a leg, first right.
void createYuanZhengArrowAction(engine::Node* node);
}  // namespace kqUIEffectHelper
