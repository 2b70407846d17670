#include "engine/Touch.hpp"

#include <algorithm>

#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/Node.hpp"

namespace engine {

TouchDispatcher::HandlerId TouchDispatcher::addTargetedHandler(Node* node, int priority, bool swallows,
                                                               TouchCallbacks callbacks) {
    auto h = std::make_shared<Handler>(Handler{m_nextId++, node, priority, swallows, m_order++, std::move(callbacks)});
    m_handlers.push_back(h);
    return h->id;
}

namespace {

// Handlers are kept in the order of their ids, each new one with the next id going last.
template <class Handlers>
auto handlerOf(Handlers& handlers, int id) {
    return std::lower_bound(handlers.begin(), handlers.end(), id, [](const auto& h, int wanted) { return h->id < wanted; });
}

}  // namespace

TouchDispatcher::Handler* TouchDispatcher::find(HandlerId id) const {
    auto it = handlerOf(m_handlers, id);
    return it != m_handlers.end() && (*it)->id == id && !(*it)->removed ? it->get() : nullptr;
}

// A removed handler stays in the list, marked, until the marked ones are as many as the others:
// a window of ten thousand rows lets go of its buttons one by one, and taking each out of the
// middle of the list at once would move the rest every time.
void TouchDispatcher::removeHandler(HandlerId id) {
    Handler* h = find(id);
    if (!h) return;
    h->removed = true;
    if (++m_removedKept * 2 > m_handlers.size()) compact();
}

void TouchDispatcher::compact() {
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), [](auto& h) { return h->removed; }),
                     m_handlers.end());
    m_removedKept = 0;
}

void TouchDispatcher::removeHandlersForNode(const Node* node) {
    for (auto& h : m_handlers)
        if (h->node == node) h->removed = true;
    compact();
}

void TouchDispatcher::setPriority(HandlerId id, int priority) {
    if (Handler* h = find(id)) h->priority = priority;
}

void TouchDispatcher::setSwallows(HandlerId id, bool swallows) {
    if (Handler* h = find(id)) h->swallows = swallows;
}

bool TouchDispatcher::hasHandler(HandlerId id) const { return find(id) != nullptr; }

size_t TouchDispatcher::handlerCount() const { return m_handlers.size() - m_removedKept; }

std::vector<TouchDispatcher::HandlerPtr> TouchDispatcher::sortedSnapshot() const {
    struct Keyed {
        int priority;
        HandlerPtr h;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(m_handlers.size());
    for (auto& h : m_handlers)
        if (!h->removed) keyed.push_back({h->node ? h->node->effectiveTouchPriority(h->priority) : h->priority, h});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        return a.h->order > b.h->order;  // latest registered first
    });
    std::vector<HandlerPtr> list;
    list.reserve(keyed.size());
    for (auto& k : keyed) list.push_back(k.h);
    return list;
}

void TouchDispatcher::touchBegan(Vec2 p) {
    if (m_down) touchCancelled();
    if (!m_enabled) return;
    // No touches while one scene fades into another: both are on screen at once.
    if (Director* d = Director::peekInstance(); d && d->isInTransition()) return;
    m_down = true;
    m_touch.id = 0;
    m_touch.location = m_touch.previousLocation = m_touch.startLocation = p;
    m_claimed.clear();
    for (auto& h : sortedSnapshot()) {
        if (h->removed || !h->cb.began) continue;
        RefPtr<Node> hold(h->node);
        if (h->node && (!h->node->isRunning() || !h->node->isVisibleInTree())) continue;
        bool claimed = false;
        guarded("touch began", [&] { claimed = h->cb.began(m_touch); });
        if (!claimed) continue;
        // A handler that took the touch and went away while taking it (a popup closing at
        // the touch) gets no more of it, but the touch stays spent: nothing beneath sees it.
        if (!h->removed) m_claimed.push_back(h);
        if (h->swallows) break;
    }
}

void TouchDispatcher::deliver(void (*pick)(const TouchCallbacks&, Touch&), const char* where) {
    auto claimed = m_claimed;
    for (auto& h : claimed) {
        if (h->removed) continue;
        RefPtr<Node> hold(h->node);
        guarded(where, [&] { pick(h->cb, m_touch); });
    }
}

void TouchDispatcher::touchMoved(Vec2 p) {
    if (!m_down) return;
    m_touch.previousLocation = m_touch.location;
    m_touch.location = p;
    deliver([](const TouchCallbacks& cb, Touch& t) { if (cb.moved) cb.moved(t); }, "touch moved");
}

void TouchDispatcher::touchEnded(Vec2 p) {
    if (!m_down) return;
    m_touch.previousLocation = m_touch.location;
    m_touch.location = p;
    m_down = false;
    deliver([](const TouchCallbacks& cb, Touch& t) { if (cb.ended) cb.ended(t); }, "touch ended");
    m_claimed.clear();
}

void TouchDispatcher::claimExclusively(HandlerId id) {
    if (!m_down) return;
    std::vector<HandlerPtr> others;
    HandlerPtr self;
    for (auto& h : m_claimed) {
        if (h->id == id) self = h;
        else others.push_back(h);
    }
    if (!self) return;
    m_claimed = {self};
    for (auto& h : others) {
        if (h->removed || !h->cb.cancelled) continue;
        RefPtr<Node> hold(h->node);
        guarded("touch cancelled", [&] { h->cb.cancelled(m_touch); });
    }
}

void TouchDispatcher::touchCancelled() {
    if (!m_down) return;
    m_down = false;
    deliver([](const TouchCallbacks& cb, Touch& t) { if (cb.cancelled) cb.cancelled(t); }, "touch cancelled");
    m_claimed.clear();
}

}  // namespace engine
