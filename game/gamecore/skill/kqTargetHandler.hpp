#pragma once
// Turns a skill's four values (side, target type, area, sex filter: kqSkillDefine.hpp) into the
// heroes it strikes, heals or buffs. Stateless: every call works on the heroes' current fields
// and the battle system's side lists (at most five heroes a side, in cell order; every "first"
// and every tie below means that order).
//
// selectTarget, in order:
//   0. the caster's kit is told (beforeTargets), before anything is chosen.
//   1. LastAttacker: the caster's last attacker while it lives, nothing else applies.
//   2. LastTargetList: the living members of the caster's last targets, when it has any.
//   3. candidates (getPreHeroList): the caster's side for Self, the other side for anything else.
//   4. primary targets (getTargetHeros) by the target type; random picks draw from the battle
//      generator, one draw per pick and one per redraw of a position already picked.
//   5. each primary target widened into its area (getSubTargetHeros).
//   6. the areas joined, each hero once (by side and cell).
#include <vector>

class kqHero;
class kqBaseSkill;

class kqTargetHandler {
public:
    static std::vector<kqHero*> selectTarget(kqHero* caster, kqBaseSkill* skill, int sideType, int targetType,
                                             int subTargetType, int sexType = 0);
    static std::vector<kqHero*> getPreHeroList(kqHero* caster, int sideType, int targetType, int sexType);
    static std::vector<kqHero*> getTargetHeros(kqHero* caster, const std::vector<kqHero*>& candidates,
                                               kqBaseSkill* skill, int targetType, int sexType);
    static std::vector<kqHero*> getSubTargetHeros(kqHero* caster, kqHero* centre, int subTargetType, int sexType);

    static std::vector<kqHero*> rowHeros(kqHero* centre, int sexType);
    static std::vector<kqHero*> columnHeros(kqHero* centre, int sexType);
    static std::vector<kqHero*> tenHeros(kqHero* centre, int sexType);
    static std::vector<kqHero*> squareHeros(kqHero* centre, int sexType);
    static std::vector<kqHero*> quadrangleHeros(kqHero* centre, int sexType);

    // 1 for cells 1, 4, 7; 2 for 2, 5, 8; 3 for 3, 6, 9; 0 otherwise.
    static int rowOf(int cell);
    // 1 for cells 1 to 3, 2 for 4 to 6, 3 for 7 to 9; 0 otherwise.
    static int columnOf(int cell);
};
