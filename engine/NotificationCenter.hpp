#pragma once
// Observers by name, each with an owner. A post is synchronous: it calls, in the order they
// were added, the observers registered when the post began; an observer may post, add or
// remove observers inside its call, and one removed meanwhile is not called.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(const std::any& data)>;

    // `ref`, when given, is the owner as a counted object, held for each call.
    void addObserver(const void* owner, const std::string& name, Callback cb, Ref* ref = nullptr);
    void removeObserver(const void* owner, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(const void* owner);
    void postNotification(const std::string& name, const std::any& data = {});
    size_t observerCount(const std::string& name) const;
    size_t observerCount() const { return m_observers.size(); }

private:
    struct Observer {
        const void* owner;
        std::string name;
        Callback cb;
        Ref* ref;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace engine
