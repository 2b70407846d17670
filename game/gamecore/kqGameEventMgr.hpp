#pragma once
// The game-event bus (g_GameEventMgr): windows register for named events.
#include <any>
#include <string>

class kqGameEventMgr {
public:
    virtual ~kqGameEventMgr() = default;
    virtual void free() {}
    // Posts the named event, with the optional data, to every observer registered under that
    // name (the engine's notification centre); nothing for an empty name.
    virtual void sendEvent(const std::string& name, const std::any& data = {});
};

kqGameEventMgr* createGameEventMgr();
