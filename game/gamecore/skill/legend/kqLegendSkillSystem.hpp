#pragma once
// The treasure skill registry (g_LegendSkillSystem): turns a treasure skill id into a new skill
// object of the id's class for one side's treasure, and owns the treasure dark layer that the
// big skills show. Made by the battle system before the two treasure controllers and kept as
// long as the battle system.
#include <functional>
#include <map>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/Scene.hpp"

class kqBaseLegendSkill;

// The layer that dims the field while a treasure big skill opens. It gives way to the hero
// big-skill dark layer: while that one is shown this one is not put on the field. Black,
// 10000 × 10000 from (−5000, −5000), so it covers the field wherever it hangs; its opacity
// passes to its children. Hiding never makes it transparent again: from its second showing on
// it is dark at once.
class kqLegendDarkNode : public engine::LayerColor {
public:
    static constexpr int kDarkOpacity = 180;
    static constexpr float kFadeSeconds = 0.08f;

    // The layer, holding itself until free.
    static kqLegendDarkNode* create();
    const char* kindName() const override { return "kqLegendDarkNode"; }
    // Onto the node that holds the battle heroes (unless the hero dark layer is shown), fading to
    // 180 over 0.08 s.
    void showDarkNode();
    // Off the field at once; no fade.
    void hideDarkNode();
    // Takes it away and gives back its own hold: the pointer is dead afterwards.
    void free();
};

class kqLegendSkillSystem {
public:
    using Creator = std::function<std::unique_ptr<kqBaseLegendSkill>(int forceType, const nlohmann::ordered_json& godEquip,
                                                                     int skillId)>;

    // The registry with its 24 creators and its dark layer.
    static kqLegendSkillSystem* create();
    ~kqLegendSkillSystem();
    kqLegendSkillSystem(const kqLegendSkillSystem&) = delete;
    kqLegendSkillSystem& operator=(const kqLegendSkillSystem&) = delete;

    void init();
    // A new skill object of the id's class, or nothing: silently for an id without a creator (0,
    // absent, unknown), with the line "warning: can not find valid legendSkill: <id>" when the
    // creator makes nothing.
    std::unique_ptr<kqBaseLegendSkill> createSkill(int forceType, const nlohmann::ordered_json& godEquip, int skillId);

    std::map<int, Creator> funCreator;
    kqLegendDarkNode* legendDarkNode = nullptr;

private:
    kqLegendSkillSystem() = default;
};

// g_LegendSkillSystem is declared in battle/kqCombatGlobal.hpp.
