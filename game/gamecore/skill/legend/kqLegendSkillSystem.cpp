/*
 * Maps each treasure skill id to a function that makes the matching skill object, and makes skills
 * from that map. The registry is filled by init() before create() hands it out, so createSkill()
 * only has to look the id up and call what it finds. Supporting another skill takes one more row
 * in the map. The made skill belongs to the caller, and the registry keeps no reference to it.
 */
#include "game/gamecore/skill/legend/kqLegendSkillSystem.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/skill/legend/kqLegendSkills.hpp"

// ---- The registry ----------------------------------------------------------------------------------

kqLegendSkillSystem* kqLegendSkillSystem::create() {
    // The registry comes back as a raw pointer, so whoever calls create() has to delete it.
    auto* system = new kqLegendSkillSystem();
    system->init();
    return system;
}

void kqLegendSkillSystem::init() {
    // The assignment replaces the whole map: a second init() leaves the same rows and drops
    // anything else that was put into funCreator.
    funCreator = {
        {SKILLID_TAIPINGYAOSHU_1, &createLegendSkill<kqTaipingyaoshu_1>},
        {SKILLID_TAIPINGYAOSHU_2, &createLegendSkill<kqTaipingyaoshu_2>},
        {SKILLID_TAIPINGYAOSHU_3, &createLegendSkill<kqTaipingyaoshu_3>},
        {SKILLID_TAIPINGYAOSHU_4, &createLegendSkill<kqTaipingyaoshu_4>},
        {SKILLID_HUANGJINHUFU_1, &createLegendSkill<kqHuangjinhufu_1>},
        {SKILLID_HUANGJINHUFU_2, &createLegendSkill<kqHuangjinhufu_2>},
        {SKILLID_HUANGJINHUFU_3, &createLegendSkill<kqHuangjinhufu_3>},
        {SKILLID_HUANGJINHUFU_4, &createLegendSkill<kqHuangjinhufu_4>},
        {SKILLID_YAOWANGJINZHEN_1, &createLegendSkill<kqYaowangjinzhen_1>},
        {SKILLID_YAOWANGJINZHEN_2, &createLegendSkill<kqYaowangjinzhen_2>},
        {SKILLID_YAOWANGJINZHEN_3, &createLegendSkill<kqYaowangjinzhen_3>},
        {SKILLID_YAOWANGJINZHEN_4, &createLegendSkill<kqYaowangjinzhen_4>},
        {SKILLID_CHUANGUOYUXI_1, &createLegendSkill<kqChuanguoyuxi_1>},
        {SKILLID_CHUANGUOYUXI_2, &createLegendSkill<kqChuanguoyuxi_2>},
        {SKILLID_CHUANGUOYUXI_3, &createLegendSkill<kqChuanguoyuxi_3>},
        {SKILLID_CHUANGUOYUXI_4, &createLegendSkill<kqChuanguoyuxi_4>},
        {SKILLID_XUANWUPIFENG_1, &createLegendSkill<kqXuanwupifeng_1>},
        {SKILLID_XUANWUPIFENG_2, &createLegendSkill<kqXuanwupifeng_2>},
        {SKILLID_XUANWUPIFENG_3, &createLegendSkill<kqXuanwupifeng_3>},
        {SKILLID_XUANWUPIFENG_4, &createLegendSkill<kqXuanwupifeng_4>},
        {SKILLID_NANMANTENGJIA_1, &createLegendSkill<kqNanmantengjia_1>},
        {SKILLID_NANMANTENGJIA_2, &createLegendSkill<kqNanmantengjia_2>},
        {SKILLID_NANMANTENGJIA_3, &createLegendSkill<kqNanmantengjia_3>},
        {SKILLID_NANMANTENGJIA_4, &createLegendSkill<kqNanmantengjia_4>},
    };
}

std::unique_ptr<kqBaseLegendSkill> kqLegendSkillSystem::createSkill(int forceType, const nlohmann::ordered_json& godEquip,
                                                                   int skillId) {
    auto it = funCreator.find(skillId);
    // The second test catches an id whose function is empty, as reading funCreator[id] for an
    // unknown id leaves behind; calling such a function would throw std::bad_function_call.
    if (it == funCreator.end() || !it->second) return nullptr;
    auto skill = it->second(forceType, godEquip, skillId);
    if (!skill) echo("warning: can not find valid legendSkill: " + std::to_string(skillId));
    return skill;
}
