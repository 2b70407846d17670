#include "game/gamelogic/guide/kqGuide.hpp"

#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"

void kqGuide::guideEventNotify(const std::string& name) {
    if (!powerOn || name != kqGameEvent::Event_PlayerNameChange_Ack) return;
    // Only a role entering the city for the first time: later renames happen in the city.
    if (g_MainScene && g_MainScene->mainWnd() && g_MainScene->mainWnd()->isShow()) return;
    m_roleNamed = true;
}

void kqGuide::update(double) {
    if (!m_roleNamed) return;
    m_roleNamed = false;
    if (g_MainScene) {
        engine::RefPtr<kqMainScene> scene = g_MainScene;
        scene->showMain();
    }
}
