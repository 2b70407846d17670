/*
 * Chooses the heroes a skill acts on by filtering one side's list, picking primary targets and
 * widening each pick into an area on a grid of nine cells, three to a row and three to a column.
 * The two filtering stages differ: candidates pass a lenient sex filter, while the row, column,
 * ten, square and quadrangle areas reread the living heroes of the centre's side and apply a
 * strict one. An area can therefore bring in heroes that were never candidates, or leave out its
 * own centre. Nothing is kept between calls, but random picks advance the shared generator, so the
 * number and order of draws matter.
 */
#include "game/gamecore/skill/kqTargetHandler.hpp"

#include <algorithm>
#include <array>
#include <functional>

#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/battle/kqCombatSystem.hpp"
#include "game/gamecore/battle/kqFighter.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/skill/kqSkillDefine.hpp"
#include "game/gamecore/skill/kits/kqKit.hpp"
#include "native/kqGlobalUtil.hpp"

namespace {

// Without a battle system the list is empty, so callers loop over nothing and need no check of
// their own.
std::vector<kqHero*> sideHeros(int side, bool livingOnly) {
    return g_CombatSystem ? g_CombatSystem->getHeros(side, livingOnly) : std::vector<kqHero*>{};
}

// The sex filter of the candidates: a hero of neither sex passes both.
bool passesCandidateSex(const kqHero* hero, int sexType) {
    if (sexType == ESex::ESex_Female) return !fighterOf(hero)->isMale();
    if (sexType == ESex::ESex_Male) return !fighterOf(hero)->isFemale();
    // Any other value of sexType filters nothing.
    return true;
}

// The sex filter of the areas: a hero of neither sex passes only the empty filter.
bool passesAreaSex(const kqHero* hero, int sexType) {
    if (sexType == ESex::ESex_Male) return fighterOf(hero)->isMale();
    if (sexType == ESex::ESex_Female) return fighterOf(hero)->isFemale();
    return true;
}

// The living heroes of the centre's side that pass the area filter and stand in a chosen cell.
std::vector<kqHero*> areaOf(const kqHero* centre, int sexType, const std::function<bool(int)>& inArea) {
    std::vector<kqHero*> out;
    // The side is the centre's, not the caster's, so an area never crosses to the other side. The
    // centre gets no special treatment here: it is missing from the result if it is dead or fails
    // the filter.
    for (kqHero* hero : sideHeros(fighterOf(centre)->getForceType(), true)) {
        if (passesAreaSex(hero, sexType) && inArea(fighterOf(hero)->getFormationIndex())) out.push_back(hero);
    }
    return out;
}

// The scan of a Condition target type: the first candidate strictly beyond every earlier one,
// by a number of its state.
kqHero* extreme(const std::vector<kqHero*>& candidates, double (*value)(const kqFighterState&), bool wantMax) {
    kqHero* kept = nullptr;
    // This start value is never compared, because the first candidate is taken through the !kept
    // test. A scan for the smallest value would otherwise stick at 0.
    double keptValue = 0;
    for (kqHero* hero : candidates) {
        const double v = value(fighterOf(hero)->state());
        // The comparison is strict, so a tie keeps the earlier hero: for the smallest of 300, 200
        // and 200 the second hero is kept and the third does not replace it.
        if (!kept || (wantMax ? v > keptValue : v < keptValue)) {
            kept = hero;
            keptValue = v;
        }
    }
    return kept;
}

// Picks min(k, count) different candidates. A count at or above the list size returns the whole
// list but still makes its draws, so a shortcut for that case would shift every later result of
// the generator.
std::vector<kqHero*> randomPicks(const std::vector<kqHero*>& candidates, int count) {
    std::vector<kqHero*> out;
    const int k = static_cast<int>(candidates.size());
    // An empty list must leave here, before the remainder by k below.
    if (k == 0) return out;
    std::vector<char> picked(static_cast<size_t>(k), 0);
    for (int n = 0; n < std::min(k, count); ++n) {
        int r = 0;
        // Redraws until the position is free. The loop can end because the number of picks never
        // exceeds k, so at least one position is still open on each pass.
        do {
            // r is a position counted from 1: with k = 3 a drawn 7 gives 7 % 3 + 1 = 2, which is
            // index 1 of picked.
            r = kqGlobalUtil::Instance().RandomRange() % k + 1;
        } while (picked[static_cast<size_t>(r - 1)]);
        picked[static_cast<size_t>(r - 1)] = 1;
    }
    // Listed by candidate position: the order then depends on the draws alone.
    for (int i = 0; i < k; ++i)
        if (picked[static_cast<size_t>(i)]) out.push_back(candidates[static_cast<size_t>(i)]);
    return out;
}

}  // namespace

int kqTargetHandler::rowOf(int cell) {
    // All cells off the grid share the result 0, which getTargetHeros replaces with row 3 when it
    // aims from the caster's row.
    if (cell < 1 || cell > 9) return 0;
    return (cell - 1) % 3 + 1;
}

int kqTargetHandler::columnOf(int cell) {
    if (cell < 1 || cell > 9) return 0;
    return (cell - 1) / 3 + 1;
}

std::vector<kqHero*> kqTargetHandler::selectTarget(kqHero* caster, kqBaseSkill* skill, int sideType, int targetType,
                                                   int subTargetType, int sexType) {
    std::vector<kqHero*> result;
    if (!caster) return result;
    kqFighter* self = fighterOf(caster);
    // The kit is told on each call with a caster, even when the selection then comes out empty.
    if (self->getKit()) self->getKit()->beforeTargets(*self, skill);
    if (sideType == ESideType::LastAttacker) {
        kqHero* attacker = self->getLastAttacker();
        // There is no fallback: with no attacker, or a dead one, the list stays empty and the
        // target type, area and sex filter are not looked at.
        if (attacker && !fighterOf(attacker)->isDie()) result.push_back(attacker);
        return result;
    }
    if (sideType == ESideType::LastTargetList) {
        // Only an empty memory falls through to the normal selection, where this side type counts
        // as the enemy side. If the caster has last targets but all are dead, the result is empty.
        if (const std::vector<kqHero*> last = self->getLastTargets(); !last.empty()) {
            for (kqHero* hero : last)
                if (hero && !fighterOf(hero)->isDie()) result.push_back(hero);
            return result;
        }
    }
    const std::vector<kqHero*> candidates = getPreHeroList(caster, sideType, targetType, sexType);
    for (kqHero* centre : getTargetHeros(caster, candidates, skill, targetType, sexType)) {
        for (kqHero* hero : getSubTargetHeros(caster, centre, subTargetType, sexType)) {
            // Areas of different centres can overlap: with primary targets in cells 1 and 4 and
            // the Row area, both yield the heroes of cells 1, 4 and 7. Each hero keeps the place
            // of its first appearance.
            const bool known = std::any_of(result.begin(), result.end(), [&](kqHero* h) { return fighterOf(h)->isSame(fighterOf(hero)); });
            if (!known) result.push_back(hero);
        }
    }
    return result;
}

std::vector<kqHero*> kqTargetHandler::getPreHeroList(kqHero* caster, int sideType, int targetType, int sexType) {
    const int side = sideType == ESideType::Self ? fighterOf(caster)->getForceType()
                                                 : kqCombatDefine::getFlipForceType(fighterOf(caster)->getForceType());
    std::vector<kqHero*> out;
    // The dead are asked for too, because Random_1_Died chooses among them.
    for (kqHero* hero : sideHeros(side, false)) {
        // Keeps the dead for Random_1_Died and the living for every other target type.
        if (fighterOf(hero)->isDie() != (targetType == ETargetType::Random_1_Died)) continue;
        if (targetType == ETargetType::Random_1_EXCLUDESELF && fighterOf(hero)->isSame(fighterOf(caster))) continue;
        if (!passesCandidateSex(hero, sexType)) continue;
        out.push_back(hero);
    }
    return out;
}

// Works on the candidates as given, so the sex filter has already been applied and sexType is not
// read again. A target type that matches no branch gives an empty list.
std::vector<kqHero*> kqTargetHandler::getTargetHeros(kqHero* caster, const std::vector<kqHero*>& candidates,
                                                     kqBaseSkill* skill, int targetType, int sexType) {
    (void)skill;
    (void)sexType;
    using namespace ETargetType;
    // Looks among the candidates only, so a cell whose hero was filtered out counts as empty.
    auto inCell = [&](int cell) -> kqHero* {
        for (kqHero* hero : candidates)
            if (fighterOf(hero)->getFormationIndex() == cell) return hero;
        return nullptr;
    };
    if (targetType == Default) {
        // Aims along the caster's own row first: from cell 5 it tries 2, 5 and 8, and then, if
        // none holds a candidate, all cells from 1 upwards.
        int row = rowOf(fighterOf(caster)->getFormationIndex());
        if (row == 0) row = 3;
        for (int cell = row; cell <= 9; cell += 3)
            if (kqHero* hero = inCell(cell)) return {hero};
        for (int cell = 1; cell <= 9; ++cell)
            if (kqHero* hero = inCell(cell)) return {hero};
        return {};
    }
    // Relies on Random_1 to Random_5 having consecutive values, so that Random_3 asks for three
    // heroes.
    if (targetType >= Random_1 && targetType <= Random_5) return randomPicks(candidates, targetType - Random_1 + 1);
    if (targetType == Random_1_Died || targetType == Random_1_EXCLUDESELF) return randomPicks(candidates, 1);
    if (targetType == Random_5_Wei || targetType == Random_5_Shu || targetType == Random_5_Wu) {
        const int country = targetType == Random_5_Wei   ? ECountryType::ECountryType_Wei
                            : targetType == Random_5_Shu ? ECountryType::ECountryType_Shu
                                                         : ECountryType::ECountryType_Wu;
        // The country is filtered before the draw, so heroes of other countries neither take up a
        // pick nor cause a redraw.
        std::vector<kqHero*> ofKingdom;
        for (kqHero* hero : candidates)
            if (fighterOf(hero)->getCountry() == country) ofKingdom.push_back(hero);
        return randomPicks(ofKingdom, 5);
    }
    if (targetType >= Position_1 && targetType <= Position_9) {
        // The cell is the value less 11, so 12 means cell 1 and 20 means cell 9; renumbering the
        // enum would break this. An empty cell gives no target, with no search for a neighbour.
        if (kqHero* hero = inCell(targetType - 11)) return {hero};
        return {};
    }
    // The caster is returned without a look at the candidates, so the sex filter does not apply to
    // it.
    if (targetType == Self) return {caster};

    using Field = double (*)(const kqFighterState&);
    struct Condition {
        int type;
        Field value;
        bool wantMax;
    };
    // Each row pairs a target type with the number to compare and the direction. The lambdas
    // capture nothing, which lets them convert to plain function pointers. The array size must
    // equal the number of rows: a row too few would leave a zeroed entry with a null function.
    static const std::array<Condition, 15> conditions = {{
        {Condition_UpMinHp, [](const kqFighterState& s) { return s.maxHp(); }, false},
        {Condition_UpMaxHp, [](const kqFighterState& s) { return s.maxHp(); }, true},
        {Condition_MinHp, [](const kqFighterState& s) { return s.hp(); }, false},
        {Condition_MaxHp, [](const kqFighterState& s) { return s.hp(); }, true},
        {Condition_MinMp, [](const kqFighterState& s) { return s.mp(); }, false},
        {Condition_MaxMp, [](const kqFighterState& s) { return s.mp(); }, true},
        {Condition_MinForce, [](const kqFighterState& s) { return s.value(kqFightValue::Force); }, false},
        {Condition_MaxForce, [](const kqFighterState& s) { return s.value(kqFightValue::Force); }, true},
        {Condition_MinIntelligence, [](const kqFighterState& s) { return s.value(kqFightValue::Intelligence); },
         false},
        {Condition_MaxIntelligence, [](const kqFighterState& s) { return s.value(kqFightValue::Intelligence); }, true},
        {Condition_MinTili, [](const kqFighterState& s) { return s.value(kqFightValue::Tili); }, false},
        {Condition_MaxTili, [](const kqFighterState& s) { return s.value(kqFightValue::Tili); }, true},
        {Condition_MaxPhyAttack, [](const kqFighterState& s) { return s.value(kqFightValue::PhysicAttack); }, true},
        {Condition_MaxMagicAttack, [](const kqFighterState& s) { return s.value(kqFightValue::MagicAttack); }, true},
        {Condition_MinHpPercent, [](const kqFighterState& s) { return static_cast<double>(s.hpPercent()); }, false},
    }};
    for (const Condition& c : conditions) {
        if (c.type != targetType) continue;
        if (kqHero* hero = extreme(candidates, c.value, c.wantMax)) return {hero};
        return {};
    }
    return {};
}

std::vector<kqHero*> kqTargetHandler::getSubTargetHeros(kqHero* caster, kqHero* centre, int subTargetType,
                                                        int sexType) {
    (void)caster;
    if (!centre) return {};
    switch (subTargetType) {
        // All means the centre alone. Neither its sex nor its life is checked here, which lets a
        // hero picked by Random_1_Died through.
        case ESubTargetType::All: return {centre};
        case ESubTargetType::Row: return rowHeros(centre, sexType);
        case ESubTargetType::Column: return columnHeros(centre, sexType);
        case ESubTargetType::Ten: return tenHeros(centre, sexType);
        case ESubTargetType::Square: return squareHeros(centre, sexType);
        case ESubTargetType::Quadrangle: return quadrangleHeros(centre, sexType);
        // An unknown area drops the primary target altogether.
        default: return {};
    }
}

std::vector<kqHero*> kqTargetHandler::rowHeros(kqHero* centre, int sexType) {
    // A centre in cell 5 has row 2 and takes cells 2, 5 and 8.
    const int row = rowOf(fighterOf(centre)->getFormationIndex());
    return areaOf(centre, sexType, [row](int cell) { return rowOf(cell) == row; });
}

std::vector<kqHero*> kqTargetHandler::columnHeros(kqHero* centre, int sexType) {
    // A centre in cell 5 has column 2 and takes cells 4, 5 and 6.
    const int column = columnOf(fighterOf(centre)->getFormationIndex());
    return areaOf(centre, sexType, [column](int cell) { return columnOf(cell) == column; });
}

std::vector<kqHero*> kqTargetHandler::tenHeros(kqHero* centre, int sexType) {
    std::vector<kqHero*> out;
    // The centre comes first, alive or not, when it passes the filter.
    if (passesAreaSex(centre, sexType)) out.push_back(centre);
    const int c = fighterOf(centre)->getFormationIndex();
    auto around = areaOf(centre, sexType, [c](int cell) {
        // The column test stops a step of one from wrapping into the next column: from cell 3 it
        // accepts 2 but refuses 4, and the step of three adds 6. The centre's own cell matches no
        // branch, so it is not listed twice.
        return ((cell == c - 1 || cell == c + 1) && columnOf(cell) == columnOf(c)) ||
               ((cell == c - 3 || cell == c + 3) && rowOf(cell) == rowOf(c));
    });
    out.insert(out.end(), around.begin(), around.end());
    return out;
}

std::vector<kqHero*> kqTargetHandler::squareHeros(kqHero* centre, int sexType) {
    const int c = fighterOf(centre)->getFormationIndex();
    // The test is on cell numbers alone: centre 5 takes the whole grid, centre 1 takes cells 1 to
    // 5.
    return areaOf(centre, sexType, [c](int cell) { return cell >= c - 4 && cell <= c + 4; });
}

std::vector<kqHero*> kqTargetHandler::quadrangleHeros(kqHero* centre, int sexType) {
    const int c = fighterOf(centre)->getFormationIndex();
    // From centre 5 this gives 1, 3, 5, 7 and 9, the centre and the four corners.
    return areaOf(centre, sexType,
                  [c](int cell) { return cell == c || cell == c + 2 || cell == c + 4 || cell == c - 2 || cell == c - 4; });
}
