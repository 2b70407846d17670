#pragma once
// A day cell of the daily sign-in calendar: the day's award, its VIP badge, the taken mark, and
// on the next day to sign (while today is not signed) a ring and a bobbing finger. Touching the
// signable cell signs; any other cell shows its award's tip while it is pressed.
#include <nlohmann/json_fwd.hpp>

#include "engine/Geometry.hpp"
#include "game/gamelogic/widgets/cell/kqAwardCell.hpp"

namespace engine {
class ControlButton;
class Label;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// The glow behind a hero day's cell.
inline constexpr const char* EFFECT_PATH = "image/pub/effect2.png";

class kqSignItem : public kqAwardCell {
public:
    static constexpr const char* kLayout = "tb_signitem";
    // In the layout's content (1): the touch area (1), the award frame (2), icon (3), hero and
    // equipment fragment marks (4, 5), count (6), VIP badge (7, its label 1), taken mark (8),
    // finger (9).
    static constexpr int kTagContent = 1, kTagTouch = 1, kTagFrame = 2, kTagIcon = 3, kTagHeroFrag = 4, kTagEquipFrag = 5,
                         kTagNum = 6, kTagVip = 7, kTagVipLabel = 1, kTagGeted = 8, kTagFinger = 9;
    static constexpr const char* kRing = "effect/spine/ui_tishiguangquan/ui_tishiguangquan";

    // Over a fresh copy of the layout, for a day from 1; null without one.
    static engine::RefPtr<kqSignItem> create(engine::Node* layoutNode, int day);
    const char* kindName() const override { return "kqSignItem"; }

    void refresh();
    void resetAnim();
    static void createArrowMoveAction(engine::Node* sprite, engine::Vec2 position);
    void onTouchDown() override;
    void onTouchEnd() override;
    void onSign();

    int dayIndex() const { return m_dayIndex; }
    // This cell is the next day to sign and today is not signed.
    bool isSignable() const;
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    engine::Label* lbNum() const { return m_lbNum; }
    engine::Node* spriteVip() const { return m_spriteVip; }
    engine::Label* lbVip() const { return m_lbVip; }
    engine::Node* spriteGeted() const { return m_spriteGeted; }
    engine::Node* spriteFignger() const { return m_spriteFignger; }
    engine::SkeletonAnimation* fxTip() const { return m_fxTip.get(); }
    // The glow of a hero day, once added.
    engine::Sprite* glow() const { return m_glow; }

private:
    int m_dayIndex = 0;
    const nlohmann::ordered_json* m_signAward = nullptr;
    bool m_isFirst = true;
    engine::RefPtr<engine::SkeletonAnimation> m_fxTip;
    engine::Vec2 m_figngerInitPos;
    engine::Node* m_content = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::ControlButton* m_btnFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Node* m_spriteHeroFrag = nullptr;
    engine::Node* m_spriteEquipFrag = nullptr;
    engine::Label* m_lbNum = nullptr;
    engine::Node* m_spriteVip = nullptr;
    engine::Label* m_lbVip = nullptr;
    engine::Node* m_spriteGeted = nullptr;
    engine::Node* m_spriteFignger = nullptr;
    engine::Sprite* m_glow = nullptr;
};
