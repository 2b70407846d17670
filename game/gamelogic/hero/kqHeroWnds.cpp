/*
 * Fills the window table with the hero windows' rows and gives callers one opener per window. An
 * opener gets its window from the stack by id and passes its arguments to the window's own fill
 * method. Most open first and fill afterwards; the hero detail window is filled before it opens.
 * Where there is something to fill, references on the stack's holder and on the window last until
 * the opener ends.
 */
#include "game/gamelogic/hero/kqHeroWnds.hpp"

#include "game/gamelogic/hero/kqAttrExplainWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_AddExp.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Starup.hpp"
#include "game/gamelogic/hero/kqHeroSelectWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/hero/kqWndCommonWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

void registerHeroWnds(kqWndTable& table) {
    // Each row ties an id to a class name, a maker and its options. The class made must be the one
    // the opener below names as template argument for that id.
    table.add({
        {Hero, "kqHeroWnd", kqMadeBy<kqHeroWnd>, {.update = 51, .fullScreen = true}},
        {HeroDetail, "kqHeroDetailWnd", kqMadeBy<kqHeroDetailWnd>, {.update = 3, .fullScreen = true}},  // filled before it shows
        {HeroAddExp, "kqHeroDetailWnd_AddExp", kqMadeBy<kqHeroDetailWnd_AddExp>, {.fullScreen = true}},
        {CommomWnd, "kqWndCommonWnd", kqMadeBy<kqWndCommonWnd>, {}},
        {AttrExplain, "kqAttrExplainWnd", kqMadeBy<kqAttrExplainWnd>, {}},
        {HeroStarUp, "kqHeroDetailWnd_HeroStarUp", kqMadeBy<kqHeroDetailWnd_HeroStarUp>, {.heavy = 4}},
        {SelHero, "kqHeroSelectWnd", kqMadeBy<kqHeroSelectWnd>, {.update = 35}},
    });
}

void showHero(kqWndStack& stack) {
    // Opening and filling run window code that could let go of the stack's holder, so this
    // reference keeps it until the function ends.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqHeroWnd>(Hero)) {
        engine::RefPtr<kqHeroWnd> keep(wnd);
        keep->refresh();
    }
}

// The pointer returned owns nothing: `keep` ends with this call, so a caller that stores the
// window needs its own reference.
kqBaseWnd* showHeroDetail(kqWndStack& stack, int templateId) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    kqHeroDetailWnd* wnd = stack.getOrMakeWnd<kqHeroDetailWnd>(HeroDetail);
    // With no window to fill, the plain opening decides the result.
    if (!wnd) return stack.openWnd(HeroDetail);
    engine::RefPtr<kqHeroDetailWnd> keep(wnd);
    wnd->refresh(templateId);
    stack.openWnd(HeroDetail);
    return wnd;
}

void showHeroAddExp(kqWndStack& stack, const nlohmann::ordered_json& hero) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqHeroDetailWnd_AddExp>(HeroAddExp)) {
        engine::RefPtr<kqHeroDetailWnd_AddExp> keep(wnd);
        keep->refresh(hero);
    }
}

// The popup's skill layer copies `hero`, so the record need only live through this call.
// `slotIndex` counts from 1.
void showSkillCommonWnd(kqWndStack& stack, const nlohmann::ordered_json& hero, int slotIndex, int skillId,
                        int skillLevel) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqWndCommonWnd>(CommomWnd)) {
        engine::RefPtr<kqWndCommonWnd> keep(wnd);
        keep->showSkillTips(&hero, slotIndex, skillId, skillLevel);
    }
}

void showGodUpCommonWnd(kqWndStack& stack, const nlohmann::ordered_json& godEquip) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    // The same window id serves the skill opener above; showing one layer hides the other, so the
    // last call decides what is seen.
    if (auto* wnd = stack.openWnd<kqWndCommonWnd>(CommomWnd)) {
        engine::RefPtr<kqWndCommonWnd> keep(wnd);
        keep->showGodupWnd(godEquip);
    }
}

// Nothing to fill, so no references are held.
void showAttrExplainWnd(kqWndStack& stack) { stack.openWnd(AttrExplain); }

void showHeroStarUp(kqWndStack& stack, const kqHeroStarUpRecord& record) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqHeroDetailWnd_HeroStarUp>(HeroStarUp)) {
        engine::RefPtr<kqHeroDetailWnd_HeroStarUp> keep(wnd);
        keep->refresh(&record);
    }
}

void showHeroSelectWnd(kqWndStack& stack, int usefor) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqHeroSelectWnd>(SelHero)) {
        engine::RefPtr<kqHeroSelectWnd> keep(wnd);
        keep->refresh(usefor);
    }
}

}  // namespace kqWnd
