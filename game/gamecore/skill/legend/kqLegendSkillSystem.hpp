#pragma once
// The treasure skill registry (g_LegendSkillSystem): turns a treasure skill id into a new skill
// object of the id's class for one side's treasure, and owns the treasure dark layer that the
// big skills show. Made by the battle system before the two treasure controllers and kept as
// long as the battle system.
#include <functional>
#include <map>
#include <memory>

#include <nlohmann/json_fwd.hpp>

class kqBaseLegendSkill;
// The treasure dark layer, a picture of the screen (game/gamecore/battleview/kqLegendDarkNode.hpp).
class kqLegendDarkNode;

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
