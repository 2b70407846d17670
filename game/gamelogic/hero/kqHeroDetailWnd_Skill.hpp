#pragma once
// The skill tab of the hero detail window: the hero's five skill slots, each locked,
// ready to activate, upgradable, capped by the hero's level or at its maximum, raised with the
// hero's skill points; when the points are short the upgrade popup makes them up with skill
// books. The skill points and what the books are worth show above the slots.
#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Node.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"

struct kqSkillRecord;
class kqHeroDetailWnd_Skill;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqHeroDetailWnd_SkillDesc : public engine::Node {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "tb_skillDesc";
    static constexpr int kTagBackground = 1, kTagTouch = 2, kTagFrame = 3, kTagIcon = 4, kTagName = 5, kTagClass = 6,
                         kTagBadge = 7, kTagBadgeLabel = 1, kTagInactive = 8, kTagCostCaption = 9, kTagCost = 10,
                         kTagMax = 11, kTagNeedLevel = 12, kTagUpgrade = 13;
    static constexpr int kStrAtMax = 400477, kStrNeedLevel = 400475, kStrNeedLevelEnd = 400476;

    enum class State { Locked, Ready, Maxed, LevelCapped, Upgradable };

    static engine::RefPtr<kqHeroDetailWnd_SkillDesc> create(engine::Node* layoutNode, int slotIndex,
                                                          kqHeroDetailWnd_Skill* panel);
    const char* kindName() const override { return "kqHeroDetailWnd_SkillDesc"; }
    void refresh(const Json& hero);
    void onUpgrade();
    void onTouch();
    // The state of a skill at `level` of a record with that maximum, for a hero of heroLevel
    // and the step's level need.
    static State stateOf(int level, int maxLevel, int heroLevel, int needHeroLevel);
    engine::ControlButton* btnUpgrade() const { return m_btnUpgrade; }
    engine::Node* maxMark() const { return m_maxMark; }
    engine::Label* cost() const { return m_cost; }
    State state() const { return m_state; }

private:
    int m_slotIndex = 0;
    Json m_hero;
    int m_skillId = -1, m_skillLevel = 0, m_maxLevel = 0;
    double m_needPoint = 0;
    State m_state = State::Locked;
    const kqSkillRecord* m_record = nullptr;
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_icon = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_skillClass = nullptr;
    engine::Node* m_badge = nullptr;
    engine::LabelAtlas* m_level = nullptr;
    engine::Sprite* m_inactive = nullptr;
    engine::Label* m_costCaption = nullptr;
    engine::Label* m_cost = nullptr;
    engine::Node* m_maxMark = nullptr;
    engine::Label* m_needLevel = nullptr;
    engine::ControlButton* m_btnUpgrade = nullptr;

    kqHeroDetailWnd_Skill* m_panel = nullptr;
};

class kqHeroDetailWnd_Skill : public kqHeroDetailPanel {
public:
    static constexpr int kTagPoints = 1, kTagBooks = 2, kTagSlot = 11;
    static constexpr int kBookTemplate = 4009001, kPointsPerBook = 5, kStrBooks = 400474;

    explicit kqHeroDetailWnd_Skill(engine::Node* layer);
    ~kqHeroDetailWnd_Skill() override;
    void refresh(const nlohmann::ordered_json* hero) override;
    void refreshSkillPoint();
    // Presses the upgrade of slot 1..5; nothing for another number.
    void onskillSel(int slotIndex);
    void free() override;
    engine::Label* lbBooks() const { return m_lbBooks; }
    engine::Label* lbPoints() const { return m_lbPoints; }
    const std::array<engine::RefPtr<kqHeroDetailWnd_SkillDesc>, 5>& slots() const { return m_slots; }

private:
    engine::Node* m_layer = nullptr;
    engine::Label* m_lbPoints = nullptr;
    engine::Label* m_lbBooks = nullptr;
    std::array<engine::RefPtr<kqHeroDetailWnd_SkillDesc>, 5> m_slots;
};
