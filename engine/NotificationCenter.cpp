/*
 * Delivers a post to a snapshot of the matching observers, held as shared records, so callbacks
 * can change the live list without upsetting the walk. Removal marks a record before erasing it
 * from the list, and a post under way sees that mark through its snapshot. An exception from a
 * callback goes to reportError, and the observers after it still get their turn.
 */
#include "engine/NotificationCenter.hpp"

#include <algorithm>

#include "engine/ErrorHook.hpp"
#include "engine/Ref.hpp"

namespace engine {

// Nothing checks for duplicates: the same owner and name added twice is called twice, and one
// removeObserver drops both.
void NotificationCenter::addObserver(const void* owner, const std::string& name, Callback cb, Ref* ref) {
    m_observers.push_back(std::make_shared<Observer>(Observer{owner, name, std::move(cb), ref}));
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    for (auto& o : m_observers)
        if (o->owner == owner && o->name == name) o->removed = true;
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), [](auto& o) { return o->removed; }),
                      m_observers.end());
}

int NotificationCenter::removeAllObservers(const void* owner) {
    int n = 0;
    for (auto& o : m_observers)
        if (o->owner == owner) {
            o->removed = true;
            ++n;
        }
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(), [](auto& o) { return o->removed; }),
                      m_observers.end());
    return n;
}

void NotificationCenter::postNotification(const std::string& name, const std::any& data) {
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (auto& o : m_observers)
        if (o->name == name) snapshot.push_back(o);
    for (auto& o : snapshot) {
        // Must come before the hold: ref is a bare pointer, and an owner that removed its observer
        // may already be freed.
        if (o->removed) continue;
        RefPtr<Ref> hold(o->ref);
        auto cb = o->cb;
        // Named by its notification only when it fails: a post reaches many observers.
        try {
            cb(data);
        } catch (...) {
            reportError("an observer of \"" + name + "\"", std::current_exception());
        }
    }
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(m_observers.begin(), m_observers.end(), [&](auto& o) { return o->name == name; });
}

}  // namespace engine
