#pragma once
// Single-touch dispatch to targeted handlers. On a touch's beginning the handlers are
// asked in order of priority (a lower number first; among equal priorities the one
// registered last first); a handler that answers true claims the touch and gets its moves
// and its end; a claiming handler that swallows stops the asking. A handler bound to a
// node is skipped while that node is off the running scene or it or any ancestor is
// invisible. Handlers may be added and removed during a dispatch: the asking runs over a
// snapshot, and a handler removed meanwhile is not called. A handler's node may sit under a
// touch group (a modal layer), which moves it ahead of the group's own handler.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // world space
    Vec2 previousLocation;
    Vec2 startLocation;
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

struct TouchCallbacks {
    std::function<bool(Touch&)> began;
    std::function<void(Touch&)> moved;
    std::function<void(Touch&)> ended;
    std::function<void(Touch&)> cancelled;
};

class TouchDispatcher {
public:
    using HandlerId = int;

    // `node` may be null for a handler bound to nothing.
    HandlerId addTargetedHandler(Node* node, int priority, bool swallows, TouchCallbacks callbacks);
    void removeHandler(HandlerId id);
    void removeHandlersForNode(const Node* node);
    void setPriority(HandlerId id, int priority);
    void setSwallows(HandlerId id, bool swallows);
    bool hasHandler(HandlerId id) const;
    size_t handlerCount() const;

    // Dispatch as a whole can be switched off (the request spinner, scene changes).
    void setDispatchEvents(bool on) { m_enabled = on; }
    bool isDispatchEvents() const { return m_enabled; }

    // Input, in world coordinates. One touch at a time: a new beginning while a touch is
    // down cancels the old one first.
    void touchBegan(Vec2 p);
    void touchMoved(Vec2 p);
    void touchEnded(Vec2 p);
    void touchCancelled();
    bool isTouchDown() const { return m_down; }
    // The touch in progress, or the last one once it has ended (its handlers read where it
    // ended from here).
    const Touch& getCurrentTouch() const { return m_touch; }
    // The touch in progress goes to this handler alone from now on: every other handler
    // that claimed it is told it was cancelled. A list that starts scrolling takes the
    // touch away from the cell button it began on.
    void claimExclusively(HandlerId id);

private:
    struct Handler {
        HandlerId id;
        Node* node;
        int priority;
        bool swallows;
        uint64_t order;
        TouchCallbacks cb;
        bool removed = false;
    };
    using HandlerPtr = std::shared_ptr<Handler>;
    std::vector<HandlerPtr> sortedSnapshot() const;
    // The handler of an id, or null. Handlers are kept in the order of their ids (each new one
    // has the next id and goes last), so a list of thousands of rows is searched by halves.
    Handler* find(HandlerId id) const;
    void compact();
    void deliver(void (*pick)(const TouchCallbacks&, Touch&), const char* where);

    std::vector<HandlerPtr> m_handlers;
    size_t m_removedKept = 0;  // removed handlers still in m_handlers
    std::vector<HandlerPtr> m_claimed;
    HandlerId m_nextId = 1;
    uint64_t m_order = 0;
    bool m_enabled = true;
    bool m_down = false;
    Touch m_touch;
};

}  // namespace engine
