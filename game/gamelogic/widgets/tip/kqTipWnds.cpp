/*
 * Enters the tip windows in the window table and opens them by id through the window stack. An
 * opener first gets its window from the stack and then fills it with the caller's data; when the
 * stack returns null, nothing is filled. Placing a tip at the finger is left to the caller.
 */
#include "game/gamelogic/widgets/tip/kqTipWnds.hpp"

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/widgets/tip/kqSkillDescTipsWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamelogic/widgets/tip/kqTipHeroTagWnd.hpp"

namespace kqWnd {

void registerTipWnds(kqWndTable& table) {
    // The id and class in a row must agree with the openWnd call that uses that id below.
    table.add({
        {CommomTip, "kqTipCommonWnd", kqMadeBy<kqTipCommonWnd>, {.modal = false}},
        {HeroTagTip, "kqTipHeroTagWnd", kqMadeBy<kqTipHeroTagWnd>, {.modal = false}},
        {SkillDescTips, "kqSkillDescTipsWnd", kqMadeBy<kqSkillDescTipsWnd>, {}},
    });
}

namespace {
// Made and kept on first use, shown without a modal layer; the caller fills it.
kqTipCommonWnd* openCommonTip(kqWndStack& stack) { return stack.openWnd<kqTipCommonWnd>(CommomTip); }
}  // namespace

// The common-tip openers share one window, so a later call refills the same tip instead of adding
// another.
void showAwardTypeCommonTip(kqWndStack& stack, int awardType, int awardId) {
    if (auto* tip = openCommonTip(stack)) tip->showTipsByAwardType(awardType, awardId);
}

void showHeroInfoCommonTip(kqWndStack& stack, const nlohmann::ordered_json* hero) {
    if (auto* tip = openCommonTip(stack)) tip->showHeroInfo(hero);
}

void showEquipCommonTip(kqWndStack& stack, const nlohmann::ordered_json* equip) {
    if (auto* tip = openCommonTip(stack)) tip->showEquipTips(equip);
}

void showSkillCommonTip(kqWndStack& stack, std::optional<int> skillId, std::optional<int> level) {
    if (auto* tip = openCommonTip(stack)) tip->showSkillTips(skillId, level);
}

void showgodEquipSkillCommonTip(kqWndStack& stack, const nlohmann::ordered_json* godEquip,
                                std::optional<int> skillId) {
    if (auto* tip = openCommonTip(stack)) tip->showgodEquipSkillTips(godEquip, skillId);
}

void showHeroTagTip(kqWndStack& stack, const std::vector<kqHeroTable::TagIconDesc>& list) {
    // Retained for the whole call, as the window is below, so neither can be freed while the rows
    // are rebuilt.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqTipHeroTagWnd>(HeroTagTip)) {
        engine::RefPtr<kqTipHeroTagWnd> keep(wnd);
        keep->refresh(list);
    }
}

// Both levels are plain ints, so swapping them would still compile: the skill's comes first, the
// hero's last.
void showSkillDescTips(kqWndStack& stack, int skillLevel, const kqSkillRecord& skillRecord, int heroLevel) {
    if (auto* wnd = stack.openWnd<kqSkillDescTipsWnd>(SkillDescTips)) wnd->refresh(skillLevel, skillRecord, heroLevel);
}

}  // namespace kqWnd
