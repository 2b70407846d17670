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

    int slotIndex = 0;
    Json hero;
    int skillId = -1, skillLevel = 0, maxLevel = 0;
    double needPoint = 0;
    State state = State::Locked;
    const kqSkillRecord* record = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Label* name = nullptr;
    engine::Label* skillClass = nullptr;
    engine::Node* badge = nullptr;
    engine::LabelAtlas* level = nullptr;
    engine::Sprite* inactive = nullptr;
    engine::Label* costCaption = nullptr;
    engine::Label* cost = nullptr;
    engine::Node* maxMark = nullptr;
    engine::Label* needLevel = nullptr;
    engine::ControlButton* btnUpgrade = nullptr;

private:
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

    engine::Node* layer = nullptr;
    engine::Label* lbPoints = nullptr;
    engine::Label* lbBooks = nullptr;
    std::array<engine::RefPtr<kqHeroDetailWnd_SkillDesc>, 5> slots;
};
