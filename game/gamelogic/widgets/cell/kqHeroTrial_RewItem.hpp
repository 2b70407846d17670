#pragma once
// The award cell of the hero trials' difficulty rows, the VIP windows and the star-up panel:
// frame, icon, fragment marks and count, with a glow behind a worthy award once glows are
// allowed. Pressing it shows the award tip until the touch ends; a cell without an award
// ignores touches.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/Skeleton.hpp"
#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class kqHeroTrial_RewItem : public kqAwardCell {
public:
    static constexpr const char* kLayout = "tb_balance_item_scale";
    // The glows of a fragment and of anything else (".json" and ".atlas" follow).
    static constexpr const char* kFragmentGlow = "effect/spine/ui_zhuangbeisuipian/zhuangpeisuipian";
    static constexpr const char* kAwardGlow = "effect/spine/ui_gaojizhuangbei/ui_gaojizhuangbei";
    static constexpr float kGlowScale = 0.8f;

    // Over a copy of a cell layout whose child tagged 1 holds the frame button (1), icon (2),
    // hero and equipment fragment marks (3, 4), count (5) and name (6). Null without a layout.
    static engine::RefPtr<kqHeroTrial_RewItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqHeroTrial_RewItem"; }

    // awardInfo: awardType, awardId and, optionally, awardCount (without it the count is 0 and
    // its label hidden).
    void refresh(const nlohmann::ordered_json& awardInfo);
    // Allows the glow on later refreshes.
    void setTexiaoVisible(bool visible) { m_texiaoVisible = visible; }

    void onTouchDown() override;
    void onTouchEnd() override;

    bool hasAward() const { return m_hasAward; }
    // The glow shown, or null.
    engine::SkeletonAnimation* texiao() const { return m_texiao.get(); }
    engine::ControlButton* btnFrame() const { return m_frame.button; }
    engine::Label* lbCount() const { return m_frame.count; }
    engine::Label* lbName() const { return m_lbName; }

private:
    FrameControls m_frame;
    // Whether the award is worth a glow: a hero or hero fragment from purple, an item or item
    // fragment from purple, a god-equipment part only from golden.
    static bool worthGlow(int awardType, int awardId);

    bool m_hasAward = false;
    bool m_texiaoVisible = false;
    engine::RefPtr<engine::SkeletonAnimation> m_texiao;
    engine::Label* m_lbName = nullptr;
};
