#include "game/gamelogic/city/kqMainScene.hpp"

#include "game/gamelogic/state/kqGameStateMachine.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamemain/GlobalVars.hpp"

engine::RefPtr<kqMainScene> kqMainScene::create() {
    auto scene = engine::make<kqMainScene>();
    scene->setName("kqMainScene");
    scene->init();
    return scene;
}

void kqMainScene::init() {
    addUpDownBorder();
    g_MainScene = this;
    setUpdateCallback([](float) {
        if (g_GameStateMachine) g_GameStateMachine->update();
    });
    scheduleUpdate(0);
}

void kqMainScene::update(double dt) {
    if (g_Bubble) g_Bubble->onFrameUpdate(dt);
}

void kqMainScene::popupWelcomeback() { echo("kqMainScene.popupWelcomeback"); }

void kqMainScene::free() {
    engine::RefPtr<kqMainScene> hold(this);
    unscheduleUpdate();
    watchWndList.clear();
    removeAllChildrenWithCleanup(true);
}

// ---- The window stack and the city's dark layer -----------------------------------------------

void kqMainScene::notifyWndShow(kqBaseWnd* wnd) {
    if (!wnd) return;
    watchWndList.push_back(wnd);
    notifyWndVisibleChange();
}

void kqMainScene::notifyWndHide(kqBaseWnd* wnd) {
    if (!wnd) return;
    engine::RefPtr<kqBaseWnd> hold(wnd);
    std::erase(watchWndList, wnd);
    if (wnd->prevWnd) {
        engine::RefPtr<kqBaseWnd> prev = wnd->prevWnd;
        prev->setVisibleWithBackGround(true);
    } else {
        notifyWndVisibleChange();
    }
}

void kqMainScene::notifyWndVisibleChange() {
    if (!wndMain) return;
    bool dark = false, showHead = true, showRes = true;
    for (const kqBaseWnd* wnd : watchWndList) {
        if (!wnd->visibleState || !wnd->layerBackGround) continue;
        dark = true;
        showHead = showHead && wnd->layerBackGroundShowHead;
        showRes = showRes && wnd->layerBackGroundShowRes;
    }
    engine::RefPtr<kqMainWnd> city = wndMain;
    if (dark)
        city->onDark(showHead, showRes);
    else
        city->onLight();
}

void kqMainScene::forgetWnd(const kqBaseWnd* wnd) { std::erase(watchWndList, wnd); }
