#include "game/gamecore/kqGameEventMgr.hpp"

#include "engine/Director.hpp"
#include "engine/NotificationCenter.hpp"

void kqGameEventMgr::sendEvent(const std::string& name, const std::any& data) {
    if (name.empty()) return;
    engine::Director::getInstance()->getNotificationCenter()->postNotification(name, data);
}

kqGameEventMgr* createGameEventMgr() { return new kqGameEventMgr(); }
