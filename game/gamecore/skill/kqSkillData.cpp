/*
 * Registers the five skill tables with the registry, each with its path, its loader and when it
 * loads, and adds a finish step that translates the skill texts.
 */
#include "game/gamecore/skill/kqSkillData.hpp"

void registerSkillTables(kqTableRegistry& registry) {
    // The argument only gives decltype its type; the returned lambda captures nothing, so the
    // empty table is dropped.
    auto typed = [](auto table) { return [](kqTableLoad& load) { load.typed<decltype(table)>(); }; };
    registry.add<kqEffectTable>({"config/effect", 110, typed(kqEffectTable{}), kqLoadWhen::Early, nullptr, 3});
    // The skill table is the biggest: read with its texts as written, translated after the load.
    registry.add<kqSkillTable>({"config/skill", 120, [](kqTableLoad& load) { load.untranslated<kqSkillTable>(); },
                                kqLoadWhen::Early, nullptr, 36});
    registry.addFinish({{"config/skill"}, 200, [](kqTableLoad& load) {
                            load.tables.edit<kqSkillTable>().translate(load.translations, load.threads);
                        }, 14});
    registry.add<kqSkillTemplateTable>(
        {"config/skill_template", 130, typed(kqSkillTemplateTable{}), kqLoadWhen::Early, nullptr, 7});
    registry.add<kqSkillUpgradeTable>({"config/skill_upgrade", 150, typed(kqSkillUpgradeTable{}), kqLoadWhen::Early, nullptr, 2});
    // Read through load.translated, so it needs no finish step of its own, unlike config/skill.
    registry.add<kqBuffTable>({"config/buff", 160, [](kqTableLoad& load) { load.translated<kqBuffTable>(); },
                               kqLoadWhen::Translating, nullptr, 3});
}
