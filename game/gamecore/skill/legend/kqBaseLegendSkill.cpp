/*
 * Fills in the shared fields of a side's treasure skill and works out its amount. initBase must
 * run before anything else, since the amount and the sides are read from what it stores.
 */
#include "game/gamecore/skill/legend/kqBaseLegendSkill.hpp"

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"

void kqBaseLegendSkill::initBase(int side, const nlohmann::ordered_json& info, int id) {
    forceType = side;
    godEquipInfo = info;
    skillId = id;
    // Stays null when the table or the record is absent, so users of skillRecord must check it.
    // The pointer belongs to the table, not to the skill.
    skillRecord = nullptr;
    if (kqTables::find<kqSkillTable>() && kqTables::get<kqSkillTable>().hasRecord(id))
        skillRecord = &kqTables::get<kqSkillTable>().getRecord(id);
    actioning = false;
}

// 0 when the handler has no value for this skill.
double kqBaseLegendSkill::amount() const { return kqGodEquipHandler::calculateAttr(skillId, godEquipInfo).value_or(0); }

int kqBaseLegendSkill::otherSide() const { return kqCombatDefine::getFlipForceType(forceType); }
