// What the tutorial does in the hero windows in the player's place (wnd/kqHeroOpeners.hpp): the
// same operations the windows' buttons run, reached without a tap, as the guide overlay lets no
// tap through to the window under it.
#include "engine/Ref.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_AddExp.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Base.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Skill.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Starup.hpp"
#include "game/gamelogic/hero/kqHeroDetailWnd_Xiliang.hpp"
#include "game/gamelogic/hero/kqFragComposeWnd.hpp"
#include "game/gamelogic/hero/kqHeroWnd.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

namespace kqWnd {

namespace {

// The detail window while it is open, held for the call.
engine::RefPtr<kqHeroDetailWnd> openDetail(kqWndStack& stack) {
    kqHeroDetailWnd* wnd = stack.getWnd<kqHeroDetailWnd>(HeroDetail);
    // A window that exists but is not shown gives an empty reference, so the callers below need
    // one test for both cases.
    return engine::RefPtr<kqHeroDetailWnd>(wnd && wnd->isShow() ? wnd : nullptr);
}

}  // namespace

bool isHeroWndOnAllTab(kqWndStack& stack) {
    const kqHeroWnd* wnd = stack.getWnd<kqHeroWnd>(Hero);
    // Being open is not enough: the roster may be hidden behind another window, or be on another
    // of its tabs, and both give false.
    return wnd && wnd->isShow() && wnd->visibleState() && wnd->isAllHeroPanelShow();
}

void setHeroDetailContentVisible(kqWndStack& stack, bool visible) {
    if (auto wnd = openDetail(stack)) wnd->setWndVisible(visible);
}

bool selectHeroDetailTab(kqWndStack& stack, int tab) {
    auto wnd = openDetail(stack);
    // Here and in the functions below, false means that nothing was called. True says only that
    // the operation was started, not that it succeeded.
    if (!wnd) return false;
    wnd->selectTab(tab);
    return true;
}

bool heroDetailAutoForge(kqWndStack& stack) {
    auto wnd = openDetail(stack);
    // The base layer is reached directly, whichever tab is selected, so its absence has to be
    // tested apart from the window's.
    if (!wnd || !wnd->layerBase()) return false;
    wnd->layerBase()->onAutoForge();
    return true;
}

bool heroDetailSkillUp(kqWndStack& stack, int line) {
    auto wnd = openDetail(stack);
    // One null test covers three cases: no open window, no panel for the tab, and a panel of
    // another class, for which dynamic_cast gives null.
    auto* skill = wnd ? dynamic_cast<kqHeroDetailWnd_Skill*>(wnd->panel(EHeroDetailTab::Skill)) : nullptr;
    if (!skill) return false;
    skill->onskillSel(line);
    return true;
}

bool heroDetailRefine(kqWndStack& stack) {
    auto wnd = openDetail(stack);
    auto* refine = wnd ? dynamic_cast<kqHeroDetailWnd_Xiliang*>(wnd->panel(EHeroDetailTab::XiLian)) : nullptr;
    if (!refine) return false;
    // This is the panel's own handler, so its conditions and effects apply here as well.
    refine->onRefreshAttr();
    return true;
}

bool heroDetailStarUp(kqWndStack& stack) {
    auto wnd = openDetail(stack);
    // The panel is looked up anew at each call and not stored, so no pointer to it outlives the
    // window.
    auto* stars = wnd ? dynamic_cast<kqHeroDetailWnd_Starup*>(wnd->panel(EHeroDetailTab::StarUp)) : nullptr;
    if (!stars) return false;
    stars->onStarUpgrade();
    return true;
}

bool composeFragHero(kqWndStack& stack) {
    kqFragHeroComposeWnd* wnd = stack.getWnd<kqFragHeroComposeWnd>(FragHeroCompose);
    if (!wnd || !wnd->isShow()) return false;
    // Composing may close the window, and this reference keeps the object valid until onCompose
    // has returned.
    engine::RefPtr<kqFragHeroComposeWnd> hold(wnd);
    wnd->onCompose();
    return true;
}

bool feedHeroExp(kqWndStack& stack, int n, int count) {
    kqHeroDetailWnd_AddExp* wnd = stack.getWnd<kqHeroDetailWnd_AddExp>(HeroAddExp);
    if (!wnd || !wnd->isShow()) return false;
    engine::RefPtr<kqHeroDetailWnd_AddExp> hold(wnd);
    // The count goes in before the touch, so that onTouch already runs with it. In the other order
    // the touch would work with the count set earlier.
    wnd->setSelItemCount(count);
    wnd->onTouch(n);
    return true;
}

}  // namespace kqWnd
