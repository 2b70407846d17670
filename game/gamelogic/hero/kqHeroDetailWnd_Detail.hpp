#pragma once
// The Detail tab of the hero detail window: the hero's tag icons (with their tip while a finger
// is held on them), the two descriptions of its template, the growth and main-value lines, the
// attack line and fifteen attribute values, and the button to the attribute explanation. The
// content scrolls vertically inside the tab.
#include <array>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"

class RichLabelTTF;
namespace engine {
class ControlButton;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

class kqHeroDetailWnd_Detail_Sub {
public:
    using Json = nlohmann::ordered_json;
    // In the detail layer: the five tag icons 1 to 5, the tag button, the two descriptions, the
    // hidden templates of the growth lines (force, intelligence, tili) and of the main-value
    // lines, the attack name, the values 1 to 15 at 21 to 35, the explanation button.
    static constexpr int kTagIcon = 1, kTagTagButton = 6, kTagDesc = 7, kTagDesc2 = 8, kTagGrowth = 11, kTagMain = 14,
                         kTagAttackName = 20, kTagValue = 20, kTagExplain = 40;
    static constexpr int kValues = 15;
    static constexpr float kRichExtraWidth = 50;
    static constexpr int kStrPhysicAttack = 400469, kStrMagicAttack = 400468;

    explicit kqHeroDetailWnd_Detail_Sub(engine::Node* node);
    // None only forgets the hero shown; a hero without template record logs and changes
    // nothing more.
    void refresh(const Json* hero);
    void onSkillDes();
    void onHeroTagTouchDown();
    void onHeroTagTouchEnd();

    // The text of a growth line (0 to 2) or a main-value line (3 to 5), and its rich label.
    const std::string& lineText(int line) const { return m_lineTexts.at(line); }
    RichLabelTTF* richLine(int line) const { return m_richLines.at(line); }
    engine::Label* attackName() const { return m_attackName; }
    // Value 1 to 15; nullptr for another number.
    engine::Label* value(int n) const { return n >= 1 && n <= kValues ? m_values[n - 1] : nullptr; }
    engine::Sprite* tagIcon(int k) const { return m_icons.at(k); }
    engine::Label* desc() const { return m_desc; }
    engine::Label* desc2() const { return m_desc2; }
    engine::ControlButton* btnTag() const { return m_btnTag; }
    engine::ControlButton* btnExplain() const { return m_btnExplain; }
    const Json& hero() const { return m_hero; }

private:
    void setLine(int line, const std::string& text);

    engine::Node* m_node = nullptr;
    Json m_hero;
    std::array<engine::Sprite*, 5> m_icons{};
    engine::Label* m_desc = nullptr;
    engine::Label* m_desc2 = nullptr;
    std::array<engine::Label*, 6> m_lineTemplates{};
    std::array<RichLabelTTF*, 6> m_richLines{};
    std::array<std::string, 6> m_lineTexts;
    engine::Label* m_attackName = nullptr;
    std::array<engine::Label*, kValues> m_values{};
    engine::ControlButton* m_btnTag = nullptr;
    engine::ControlButton* m_btnExplain = nullptr;
    engine::Vec2 m_tagTouch;
};

class kqHeroDetailWnd_Detail : public kqHeroDetailPanel {
public:
    static constexpr int kTagDetail = 1;  // the detail layer in the tab's layer
    static constexpr float kStartOffset = -100;

    // createHeroDetailDetailPanel: the tab layer's detail layer becomes the content of a
    // vertical scroll view of the tab's size, in its place.
    explicit kqHeroDetailWnd_Detail(engine::Node* layer);
    ~kqHeroDetailWnd_Detail() override;
    void refresh(const nlohmann::ordered_json* hero) override;

    engine::ScrollView* scrollView() const { return m_scrollView.get(); }
    kqHeroDetailWnd_Detail_Sub* content() const { return m_content.get(); }

private:
    engine::RefPtr<engine::ScrollView> m_scrollView;
    std::unique_ptr<kqHeroDetailWnd_Detail_Sub> m_content;
};
