#pragma once
// The ranked hero detail (the main scene's wndRankSingleHeroTips): a hero of the single-hero
// ranking as its owner has it: head, name, level, fight power, stars, five skills, six
// equipment slots, its attack and fourteen further attributes, and the three main values with
// their bonuses; while the fate button is held, its equipment fates with the pieces it wears or
// lacks. A tap outside the panel closes it. Made on first use and kept, modal.
//
// Layout arena_heroTips: the full-screen button (tag 0), the panel (1) with the head frame (2)
// and head (3), name (4), level (5), the fight-power group (6) with its number (7), the fate
// button (8), the skill row (10) and the equipment row (11) with their placeholders (1 to 5, 1
// to 6), the stars (12, stars 1 to 5), the stat labels (13: 1 force, 2 intelligence, 3
// constitution, hidden) and the attributes (14: the attack title 20, the values 1 to 15); the
// fate layer (2) with its hint (1), its background (2) and nine rows (11 to 19: title 1, text 2).
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/Ref.hpp"
#include "engine/Scale9Sprite.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"
#include "game/gamelogic/widgets/cell/kqHeroLevelCards.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class RichLabelTTF;

class kqRankSingleHeroDetail : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "arena_heroTips";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagFrame = 2, kTagHead = 3, kTagName = 4, kTagLevel = 5,
                         kTagPowerGroup = 6, kTagPower = 7, kTagFate = 8, kTagSkills = 10, kTagEquips = 11,
                         kTagStars = 12, kTagStats = 13, kTagAttributes = 14, kTagAttackTitle = 20;
    static constexpr int kTagFateLayer = 2, kTagHint = 1, kTagFateBack = 2, kTagFirstFateRow = 11, kTagFateTitle = 1,
                         kTagFateText = 2;
    static constexpr int kFateRows = 9, kValues = 15;
    static constexpr float kSkillScale = 0.6f, kEquipScale = 0.7f, kPowerScale = 0.5f;
    static constexpr float kFateWidth = 450, kFateEmptyHeight = 200, kFateFirstHeight = 70, kFateRowHeight = 35;
    // The attack titles: magic, physical; the stat titles: force, intelligence, constitution;
    // worn, missing.
    static constexpr int kStrMagicAttack = 400468, kStrPhysicAttack = 400469, kStrForce = 600438,
                         kStrIntelligence = 400491, kStrTili = 400490, kStrWorn = 400690, kStrMissing = 400691;

    static engine::RefPtr<kqRankSingleHeroDetail> create();
    const char* kindName() const override { return "kqRankSingleHeroDetail"; }

    // Without HeroData, or for a template without a record (logged), it stays as it was.
    void refresh(const kqRankHandler::RankedHero& answer);
    void onTouchDown();
    void onTouchEnd();
    void freshFate(int heroTemplateId);

    // A stat line: the title, the base value and, above 0, " +" and the bonus.
    static std::string statText(const std::string& title, double base, double total, double extra);
    // "+24%" for 0.24: the fraction times 100 with at most 14 significant digits.
    static std::string percentText(double growth);

    const nlohmann::ordered_json& hero() const { return m_hero; }
    engine::Label* name() const { return m_name; }
    engine::Label* level() const { return m_level; }
    engine::LabelAtlas* power() const { return m_power; }
    engine::Label* attackTitle() const { return m_attackTitle; }
    engine::Label* value(int row) const { return row >= 1 && row <= kValues ? m_values[row - 1] : nullptr; }
    RichLabelTTF* stat(int k) const { return k >= 0 && k < 3 ? m_statRich[k] : nullptr; }
    // What the k-th stat line and fate row draw, colour markup included.
    const std::string& statString(int k) const { return m_statStrings[k]; }
    const std::string& fateString(int k) const { return m_fateRows[k].text; }
    engine::ControlButton* btnFate() const { return m_btnFate; }
    engine::Node* fateLayer() const { return m_fateLayer; }
    engine::Node* fateHint() const { return m_fateHint; }
    engine::Node* fateBack() const { return m_fateBack; }
    engine::Node* fateRow(int k) const { return k >= 0 && k < kFateRows ? m_fateRows[k].node : nullptr; }
    engine::Label* fateTitle(int k) const { return k >= 0 && k < kFateRows ? m_fateRows[k].title : nullptr; }
    RichLabelTTF* fateText(int k) const { return k >= 0 && k < kFateRows ? m_fateRows[k].rich : nullptr; }
    kqHeroSkillLevelCard* skillCard(int slot) const { return slot >= 1 && slot <= 5 ? m_skills[slot - 1].get() : nullptr; }
    kqHeroEquipLevelCard* equipCard(int kind) const { return kind >= 1 && kind <= 6 ? m_equips[kind - 1].get() : nullptr; }
    engine::Node* panel() const { return m_panel; }

private:
    struct FateRow {
        engine::Node* node = nullptr;
        engine::Label* title = nullptr;
        engine::Label* textPlace = nullptr;
        RichLabelTTF* rich = nullptr;
        std::string text;
    };
    bool init();
    // Removes `previous` and makes a new rich label of `text` where `place` stands.
    static RichLabelTTF* refreshRichText(engine::Label* place, RichLabelTTF* previous, const std::string& text);

    engine::RefPtr<engine::LayoutReader> m_reader;
    nlohmann::ordered_json m_hero;
    engine::Node* m_panel = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::LabelAtlas* m_power = nullptr;
    engine::ControlButton* m_btnFate = nullptr;
    engine::Node* m_stars = nullptr;
    float m_starCentre = 0;
    std::array<engine::RefPtr<kqHeroSkillLevelCard>, 5> m_skills;
    std::array<engine::RefPtr<kqHeroEquipLevelCard>, 6> m_equips;
    engine::Label* m_attackTitle = nullptr;
    std::array<engine::Label*, kValues> m_values{};
    std::array<engine::Label*, 3> m_statPlaces{};
    std::array<RichLabelTTF*, 3> m_statRich{};
    std::array<std::string, 3> m_statStrings;
    engine::Node* m_fateLayer = nullptr;
    engine::Node* m_fateHint = nullptr;
    engine::Scale9Sprite* m_fateBack = nullptr;
    std::array<FateRow, kFateRows> m_fateRows;
};

namespace kqWnd {

inline constexpr kqWndId RankSingleHeroTips{"wndRankSingleHeroTips"};

}  // namespace kqWnd
