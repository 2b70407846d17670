#pragma once
// The skill registry (g_SkillSystem): makes the skill object of a registered skill id for a
// fighter. Every id of kqSkillId.hpp is registered. A unit whose skills are classes of their own
// (kqSkillKitList.hpp) registers the maker of each of its ids; any other id is
// made by its attack template from its row of config/skill_template, and an id with neither is
// made a stand-in (createStandIn), so no registered id leaves its fighter without the skill; an
// unregistered id gives nothing. A class is set up as the three ways of making a
// skill go: kqBaseSkill(hero, id) alone for a placeholder; a template's constructor (which
// runs kqBaseSkill's) and then the class's own settings; or kqBaseSkill's and then the class's
// own settings, for a class that writes its own action.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/gamecore/skill/kqBaseSkill.hpp"
#include "game/gamecore/skill/kits/kqKit.hpp"

struct kqSkillTemplateRecord;

class kqSkillSystem {
public:
    using Maker = std::function<std::unique_ptr<kqBaseSkill>(kqHero* hero, int skillId)>;
    using KitMaker = std::function<std::unique_ptr<kqKit>()>;

    // A registry with every id registered.
    static kqSkillSystem* create();

    // A new skill object, or nothing (silently) for an id without a maker or whose maker
    // makes nothing. The hero owns what it gets; the registry lists it until the battle ends.
    std::unique_ptr<kqBaseSkill> createSkill(kqHero* hero, int skillId);
    // Gives a registered or a new id its kit's maker.
    void registerSkill(int skillId, Maker maker) { funCreator[skillId] = std::move(maker); }
    bool isSkillExist(int skillId) const { return funCreator.count(skillId) != 0; }

    // The kit of a template (the list's, kits/kqKitList.hpp), or nothing for a template
    // without one; made with the fighter's skills.
    std::unique_ptr<kqKit> createKit(int templateId) const;
    // Gives a template a kit (the list's kits are given by the registry itself).
    void registerKit(int templateId, KitMaker maker) { m_kits[templateId] = std::move(maker); }

    // The lead tests: a lead skill lets the enemy's Zhangchunhua answer it; a lead attack skill
    // (every one a lead skill too) lets the enemy's Zhoutai answer it first.
    static bool isLeadAttackSkill(int skillId);
    static bool isLeadSkill(int skillId);

    // The skills made since the last battle ended, in order of creation; the battle's end
    // empties it, so it never holds skills whose heroes are gone.
    const std::vector<kqBaseSkill*>& getSkillList() const { return skillList; }
    void onBattleEnd() { skillList.clear(); }

    // The skill an attack template makes of a table row, set up from the row.
    static std::unique_ptr<kqBaseSkill> createFromTemplate(kqHero* hero, const kqSkillTemplateRecord& row);
    // The skill of a registered id that has neither a class nor a row, by its slot: the normal
    // attack at ratio 1 for slot 0 and slots 2 to 5, the big skill at ratio 1 for slot 1 (the
    // magic one when the skill's record deals magic damage, else the melee one), none with buffs.
    static std::unique_ptr<kqBaseSkill> createStandIn(kqHero* hero, int skillId);

private:
    kqSkillSystem();

    std::map<int, Maker> funCreator;
    std::map<int, KitMaker> m_kits;
    std::vector<kqBaseSkill*> skillList;
};

// Made by the battle system; nothing before.
extern kqSkillSystem* g_SkillSystem;
