/*
 * Owns the game's windows while the scene lives, and decides from them whether the city is lit,
 * dark or hidden. A window is made from its table row on first use, shown by openWnd, listed and
 * unlisted through notifyWndShow and notifyWndHide, and kept until freeWnd or free drops it. The
 * slots own their windows while the two lists hold plain pointers, so a freed window must also
 * leave the lists. A call into a window can lead to its release or the scene's, so methods that
 * make such calls often hold a reference of their own first.
 */
#include "game/gamelogic/city/kqMainScene.hpp"

#include <algorithm>

#include "game/gamelogic/login/kqChannelUtil.hpp"
#include "game/gamelogic/wnd/kqWndUtil.hpp"
#include "native/kqGlobalUtil.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/city/kqRoleWnds.hpp"
#include "game/gamelogic/login/kqRoleCreateWnds.hpp"
#include "game/gamelogic/guide/kqGuide.hpp"
#include "game/gamelogic/guide/kqGuideWnds.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/effect/kqEffectWnds.hpp"
#include "game/gamelogic/widgets/story/kqStoryWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamebase/GlobalVars.hpp"

engine::RefPtr<kqMainScene> g_MainScene;

// The game's window stack is its main scene, while one exists. A scene that is itself being
// destroyed (its count already at 0) has no list left to report to.
kqWndStack* kqWndStack::running() {
    return g_MainScene && g_MainScene->referenceCount() > 0 ? g_MainScene.get() : nullptr;
}

std::vector<kqBaseWnd*> kqWndStack::s_visibleWndList;

namespace {

void purgeMemory() {
    if (g_GameStateMachine) g_GameStateMachine->freeUnusedMem();
}

}  // namespace

kqMainScene::kqMainScene() = default;
kqMainScene::~kqMainScene() = default;

engine::RefPtr<kqMainScene> kqMainScene::create() {
    auto scene = engine::make<kqMainScene>();
    scene->setName("kqMainScene");
    scene->init();
    return scene;
}

void kqMainScene::init() {
    addUpDownBorder();
    // Set before the windows below are opened, because kqWndStack::running() and the story's
    // callback find the scene through this global.
    g_MainScene = this;
    if (g_Self) {
        if (g_Self->name().empty()) {
            // A new role: the story before role creation; the city waits for the role's name.
            // The tutorial's opening, when it runs, puts its narration first in this window and
            // takes the road on from there.
            if (g_Guide) g_Guide->setPowerOn();
            // The callback looks the scene up again when the story ends, and does nothing if it is
            // gone by then.
            kqWnd::showSubtitle(*this, 2, [] {
                if (g_MainScene) kqWnd::showRoleCreate(*g_MainScene);
            });
        } else {
            // No guide starts while the special-subject window is up; closing it resumes them.
            if (g_Guide) g_Guide->holdPower();
            showMain();
            kqWnd::showSpecialSubjectWnd(*this);
        }
    }
    setUpdateCallback([](float dt) {
        // After the host's frame handler in the same frame: the machine hands the state 0 s.
        if (g_GameStateMachine) g_GameStateMachine->update(dt);
    });
    scheduleUpdate(0);
}

void kqMainScene::updateWnds(double dt) {
    engine::RefPtr<kqMainScene> hold(this);
    for (const kqWndRow* row : kqWndTable::get().updateOrder()) updateWnd(getWnd(row->id), dt);
    if (g_Bubble) g_Bubble->onFrameUpdate(dt);
    // Comes after the windows' updates, so the city's visibility follows what they opened or
    // closed in this frame.
    checkWndVisible();
    // Last: a lost channel login switches to the login state at once, which frees this scene.
    const std::string platform = kqGlobalUtil::Instance().getTargetPlatform();
    if (platform == TARGET_PLATFORM_ANDROID || platform == TARGET_PLATFORM_IOS) kqChannelUtil::checkSdkLoginStateChange();
}

void kqMainScene::updateWnd(kqBaseWnd* wnd, double dt) {
    if (!wnd) return;
    engine::RefPtr<kqBaseWnd> hold(wnd);
    wnd->onFrameUpdate(dt);
}

void kqMainScene::popupWelcomeback() {
    echo("kqMainScene.popupWelcomeback");
    kqWnd::popupWelcomeback(*this);
}

// Each window is taken out of its slot before it is freed, so code that runs during the release no
// longer finds it there. With the city gone first, notifyWndVisibleChange returns early for the
// rest.
void kqMainScene::free() {
    engine::RefPtr<kqMainScene> hold(this);
    unscheduleUpdate();
    m_watchWndList.clear();
    s_visibleWndList.clear();
    if (engine::RefPtr<kqBaseWnd> city{getWnd(kqWnd::Main)}) {
        setWnd(kqWnd::Main, nullptr);
        kqUtil::freeWnd(city.get());
    }
    if (wndCombat) {
        engine::RefPtr<kqBaseWnd> wnd = wndCombat;
        wndCombat.reset();
        kqUtil::freeWnd(wnd.get());
    }
    if (wndEmbattle) {
        engine::RefPtr<kqBaseWnd> wnd = wndEmbattle;
        wndEmbattle.reset();
        kqUtil::freeWnd(wnd.get());
    }
    // Moved to a local map, since a release that reached m_wnds through setWnd would otherwise
    // change the map being walked.
    auto held = std::move(m_wnds);
    m_wnds.clear();
    for (auto& [name, wnd] : held)
        if (wnd) kqUtil::freeWnd(wnd.get());
    held.clear();
    // Cleared again, because a window reported as shown during the releases would have been listed
    // anew.
    m_watchWndList.clear();
    s_visibleWndList.clear();
    removeAllChildrenWithCleanup(true);
}

void kqMainScene::showMain() {
    engine::RefPtr<kqBaseWnd> city(getOrMakeWnd(kqWnd::Main));
    city->show(this);
    enterMainScene();
    if (g_NetMsgHandler) g_NetMsgHandler->wsConnect();
}

void kqMainScene::createMain() { getOrMakeWnd(kqWnd::Main); }

void kqMainScene::enterMainScene() {
    for (const kqWndRow& row : kqWndTable::get().rows())
        if (row.flags.freedOnEnteringCity) freeWnd(row.id);
    purgeMemory();
}

void kqMainScene::enterFightState() {
    for (const kqWndRow* row : kqWndTable::get().heavyOrder()) freeWnd(row->id);
    purgeMemory();
}

void kqMainScene::exitFightState() { purgeMemory(); }

// ---- The window stack and the city's dark layer -----------------------------------------------

void kqMainScene::notifyWndShow(kqBaseWnd* wnd) {
    if (!wnd) return;
    // A window already listed is not looked for: one reported twice has two entries, and
    // notifyWndHide removes both.
    m_watchWndList.push_back(wnd);
    notifyWndVisibleChange();
}

void kqMainScene::notifyWndHide(kqBaseWnd* wnd) {
    if (!wnd) return;
    engine::RefPtr<kqBaseWnd> hold(wnd);
    // Unlisted before the re-evaluation, or the window going away could still darken the city.
    std::erase(m_watchWndList, wnd);
    if (wnd->prevWnd()) {
        engine::RefPtr<kqBaseWnd> prev(wnd->prevWnd());
        prev->setVisibleWithBackGround(true);
    } else {
        notifyWndVisibleChange();
    }
}

// Example: two visible windows ask for the dark layer, one keeping both head and money bar, the
// other only the money bar. The result is dark, head off, money bar on. With no such window the
// defaults stand: not dark, both kept.
kqMainScene::DarkLayer kqMainScene::needShowDarkLayer() const {
    DarkLayer result;
    for (const kqBaseWnd* wnd : m_watchWndList) {
        if (!wnd->visibleState() || !wnd->layerBackGround()) continue;
        result.dark = true;
        result.showHead = result.showHead && wnd->layerBackGroundShowHead();
        result.showRes = result.showRes && wnd->layerBackGroundShowRes();
    }
    return result;
}

void kqMainScene::notifyWndVisibleChange() {
    engine::RefPtr<kqMainWnd> city(mainWnd());
    if (!city) return;
    const DarkLayer layer = needShowDarkLayer();
    if (layer.dark)
        city->onDark(layer.showHead, layer.showRes);
    else
        city->onLight();
}

// Only compares addresses and does not look into the window, so it can be called while the window
// is being destroyed.
void kqMainScene::forgetWnd(const kqBaseWnd* wnd) {
    std::erase(m_watchWndList, wnd);
    std::erase(s_visibleWndList, wnd);
}

void kqMainScene::checkWndVisible() {
    kqMainWnd* city = mainWnd();
    if (!city) return;
    const std::vector<kqWndRow>& rows = kqWndTable::get().rows();
    // Goes through the table's held windows and not the shown list. getWnd makes nothing, so a row
    // that was never opened covers nothing.
    const bool covered = std::any_of(rows.begin(), rows.end(), [this](const kqWndRow& row) {
        const kqBaseWnd* wnd = row.flags.fullScreen ? getWnd(row.id) : nullptr;
        return wnd && wnd->isVisible() && wnd->isShow();
    });
    city->setVisible(!covered);
}

bool kqMainScene::isShowMain() const {
    if (!mainWnd()) return false;
    return std::none_of(m_watchWndList.begin(), m_watchWndList.end(),
                        [](const kqBaseWnd* wnd) { return wnd->visibleState() && !wnd->isMainLayer(); });
}

void kqMainScene::hideAll() {
    engine::RefPtr<kqMainScene> hold(this);
    // Hiding one window can uncover or hide another, so walk a copy and skip what left.
    const std::vector<kqBaseWnd*> listed = m_watchWndList;
    for (kqBaseWnd* wnd : listed) {
        // The copy may hold the address of a window that an earlier hide freed, so the list must
        // be searched before the pointer is used.
        if (std::find(m_watchWndList.begin(), m_watchWndList.end(), wnd) == m_watchWndList.end()) continue;
        if (wnd->isMainLayer()) continue;
        engine::RefPtr<kqBaseWnd> keep(wnd);
        keep->hide();
        // Drops the window even when hide() did not report it; setWndListHide leaves the unlisting
        // to that report.
        std::erase(m_watchWndList, wnd);
    }
}

// A pair of calls: false remembers the listed windows and makes them invisible, true makes the
// remembered ones visible and empties the memory. With a main-layer window A and others B and C
// listed, false remembers B and C and leaves A as it is. The windows stay in the watch list
// throughout, and forgetWnd removes a freed one from the memory, so true does not meet a dead
// pointer.
void kqWndStack::setWndListVisible(bool flag) {
    if (!flag) {
        s_visibleWndList.clear();
        if (!g_MainScene) return;
        for (kqBaseWnd* wnd : g_MainScene->watchWndList()) {
            if (wnd->isMainLayer()) continue;
            s_visibleWndList.push_back(wnd);
            wnd->setVisible(false);
        }
        return;
    }
    const std::vector<kqBaseWnd*> remembered = std::move(s_visibleWndList);
    s_visibleWndList.clear();
    for (kqBaseWnd* wnd : remembered) wnd->setVisible(true);
}

void kqMainScene::setWndListHide() {
    engine::RefPtr<kqMainScene> hold(this);
    const std::vector<kqBaseWnd*> listed = m_watchWndList;
    for (kqBaseWnd* wnd : listed) {
        if (std::find(m_watchWndList.begin(), m_watchWndList.end(), wnd) == m_watchWndList.end()) continue;
        if (wnd->isMainLayer()) continue;
        engine::RefPtr<kqBaseWnd> keep(wnd);
        keep->hide();
    }
}

// ---- The window table -------------------------------------------------------------------------

kqBaseWnd* kqMainScene::heldWnd(kqWndId id) const {
    if (id == kqWnd::Combat) return wndCombat.get();
    if (id == kqWnd::Embattle) return wndEmbattle.get();
    auto it = m_wnds.find(id.name());
    return it == m_wnds.end() ? nullptr : it->second.get();
}

void kqMainScene::setWnd(kqWndId id, engine::RefPtr<kqBaseWnd> wnd) {
    if (id == kqWnd::Combat) {
        wndCombat = wnd;
    } else if (id == kqWnd::Embattle) {
        // The cast gives null for a window of another class, and the slot is then empty.
        // getOrMakeWnd returns what the slot holds, not what it made.
        wndEmbattle = engine::RefPtr<kqEmbattleWnd>(dynamic_cast<kqEmbattleWnd*>(wnd.get()));
    } else if (wnd) {
        m_wnds[std::string(id.name())] = wnd;
    } else if (auto it = m_wnds.find(id.name()); it != m_wnds.end()) {
        m_wnds.erase(it);
    }
}

// The local reference keeps the window alive between emptying its slot and removing its address
// from both lists.
void kqMainScene::freeWnd(kqWndId id) {
    engine::RefPtr<kqBaseWnd> wnd(getWnd(id));
    if (!wnd) return;
    setWnd(id, nullptr);
    kqUtil::freeWnd(wnd.get());
    forgetWnd(wnd.get());
}

kqBaseWnd* kqMainScene::getOrMakeWnd(kqWndId id) {
    const kqWndRow* row = kqWndTable::get().find(id);
    if (!row) {
        echo("kqMainScene: no window row " + std::string(id.name()));
        return nullptr;
    }
    if (kqBaseWnd* held = getWnd(id)) return held;
    engine::RefPtr<kqBaseWnd> wnd = row->make ? row->make() : nullptr;
    if (!wnd) wnd = kqPlaceholderWnd::create(row->className);
    setWnd(id, wnd);
    return getWnd(id);
}

kqBaseWnd* kqMainScene::openWnd(kqWndId id) {
    engine::RefPtr<kqMainScene> hold(this);
    engine::RefPtr<kqBaseWnd> wnd(getOrMakeWnd(id));
    if (!wnd) return nullptr;
    // The row is there: getOrMakeWnd returns a window only for an id that has one.
    const kqWndFlags& flags = kqWndTable::get().find(id)->flags;
    if (flags.showsItself) return wnd.get();
    // A stand-in shows only a small panel, not what its window will cover: it is a dialog, as
    // the other stand-ins are, so a tap beside it reaches nothing beneath. One that covers the
    // whole screen keeps its row's setting, the city being hidden under it.
    const bool standIn = dynamic_cast<kqPlaceholderWnd*>(wnd.get()) != nullptr;
    if (flags.modal || (standIn && !flags.fullScreen)) wnd->setModel(true);
    wnd->show(this);
    return wnd.get();
}

// Asking does not make the overlay: getWnd gives null until it is held, and the answer is then
// false.
bool kqMainScene::isShowGuide() const {
    const kqBaseWnd* guide = getWnd(kqWnd::Guide);
    return guide && guide->isShow();
}




