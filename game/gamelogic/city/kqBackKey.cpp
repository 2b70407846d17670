/*
 * Finds the windows by walking the scene tree in drawing order and reversing the list, so the one
 * drawn last is asked first. The message box and the tutorial are tested before the scene is
 * looked at, and either can end the key press there.
 */
#include "game/gamelogic/city/kqBackKey.hpp"

#include <algorithm>

#include "engine/Backend.hpp"
#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace kqBackKey {

namespace {

// In drawing order: a node's children follow it, in their own order (z, then arrival).
void collect(engine::Node* node, std::vector<kqBaseWnd*>& out) {
    // A hidden node ends the walk for its whole subtree, so a window under it is not found even if
    // its own flags say shown.
    if (!node->isVisible()) return;
    if (auto* wnd = dynamic_cast<kqBaseWnd*>(node); wnd && wnd->isShow() && wnd->visibleState()) out.push_back(wnd);
    for (const auto& child : node->getChildren()) collect(child.get(), out);
}

}  // namespace

void install() {
    engine::setKeyHandler([](engine::Key key) {
        if (key == engine::Key::Escape) onBackKey();
    });
}

void uninstall() { engine::setKeyHandler(nullptr); }

std::vector<kqBaseWnd*> shownWnds(engine::Node* scene) {
    std::vector<kqBaseWnd*> wnds;
    if (scene) collect(scene, wnds);
    std::reverse(wnds.begin(), wnds.end());
    return wnds;
}

void onBackKey() {
    if (g_MessageBox && g_MessageBox->onBackKey()) return;
    if (g_MainScene && g_MainScene->isShowGuide()) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    engine::RefPtr<engine::Scene> hold(scene);
    std::vector<engine::RefPtr<kqBaseWnd>> wnds;
    // The windows are listed and referenced before the first is asked, so one that closes and
    // leaves the tree neither upsets the loop nor dies during it.
    for (kqBaseWnd* wnd : shownWnds(scene)) wnds.emplace_back(wnd);
    for (const auto& wnd : wnds)
        if (wnd->onBackKey() == kqBaseWnd::BackKey::Taken) return;
    askToQuit();
}

void askToQuit() {
    if (!g_MessageBox) return;
    g_MessageBox->showYesNo(getStringTable(kStrQuitTitle), getStringTable(kStrQuitText), [] { engine::dispatchQuit(); });
}

}  // namespace kqBackKey
