#pragma once
// The skill description tip: one hero skill's icon, name, class, level, base description, the
// text of its current level and, while it can still rise, the text of the next level; a skill
// not learned yet shows whether the hero is high enough to learn it. A modal window opened by
// the main scene with (skill level, skill record, hero level); any tap closes it. From a skill
// card of a hero template (levels 0 and 0) it sits 55 points further left with no
// not-learned mark.
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class LabelAtlas;
class Scale9Sprite;
class ScrollView;
class Sprite;
}  // namespace engine
struct kqSkillRecord;

class kqSkillDescTipsWnd : public kqBaseWnd {
public:
    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqSkillDescTipsWnd> create();
    const char* kindName() const override { return "kqSkillDescTipsWnd"; }

    // Fills the tip for the skill at that level and sizes it to its text.
    void refresh(int skillLevel, const kqSkillRecord& skillRecord, int heroLevel);
    // Any tap on the full-screen button closes the tip.
    void onTouchTest() override;

    // The class text of an E_SKILL_CLASS member; "" for another value.
    static std::string skillClassText(int skillClass);

    // Text width, gap between the labels, and the fixed parts of the tip's size.
    static constexpr float kTextWidth = 360, kTextGap = 5;
    static constexpr float kBackgroundWidth = 420, kBackgroundExtra = 130, kDetailWidth = 380;
    // The height of the text's view in the layout.
    static constexpr float kViewHeight = 220;
    // How far left the tip sits for a hero template's skill.
    static constexpr float kTemplateShiftX = 55;
    static constexpr const char* kUnlearnedImage = "image/herodetail/unactive.png";
    static constexpr const char* kLearnableImage = "image/herodetail/active.png";

    engine::Node* layerTip() const { return m_layerTip; }
    engine::Scale9Sprite* spriteBg() const { return m_spriteBg; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Node* nodeLevel() const { return m_nodeLevel; }
    engine::LabelAtlas* lbLevel() const { return m_lbLevel; }
    engine::Node* layerDetail() const { return m_layerDetail; }
    engine::Label* lbDescBase() const { return m_lbDescBase; }
    engine::Label* lbCurTitle() const { return m_lbCurTitle; }
    engine::Label* lbCurDesc() const { return m_lbCurDesc; }
    engine::Label* lbNextTitle() const { return m_lbNextTitle; }
    engine::Label* lbNextDesc() const { return m_lbNextDesc; }
    engine::Label* lbClass() const { return m_lbClass; }
    engine::Sprite* spriteUnlearned() const { return m_spriteUnlearned; }
    engine::Node* nodeMaxLevel() const { return m_nodeMaxLevel; }
    engine::ScrollView* scrollView() const { return m_scrollView; }
    const engine::Vec2& layerPoint() const { return m_layerPoint; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_layerTip = nullptr;
    engine::Scale9Sprite* m_spriteBg = nullptr;
    engine::Sprite* m_spriteFrame = nullptr;
    engine::Sprite* m_spriteIcon = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Node* m_nodeLevel = nullptr;
    engine::LabelAtlas* m_lbLevel = nullptr;
    engine::Node* m_layerDetail = nullptr;
    engine::Label* m_lbDescBase = nullptr;
    engine::Label* m_lbCurTitle = nullptr;
    engine::Label* m_lbCurDesc = nullptr;
    engine::Label* m_lbNextTitle = nullptr;
    engine::Label* m_lbNextDesc = nullptr;
    engine::Label* m_lbClass = nullptr;
    engine::Sprite* m_spriteUnlearned = nullptr;
    engine::Node* m_nodeMaxLevel = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    engine::Vec2 m_layerPoint;
};
