#pragma once
// Intrusive reference counting. The game's habits of retain, release and free map onto this:
// a parent holds its children, an opener holds its windows, a callback holds its target for
// the length of the call.
#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++m_refCount; }
    // Deletes the object when the last reference goes.
    void release() {
        if (--m_refCount <= 0) delete this;
    }
    int referenceCount() const { return m_refCount; }

private:
    int m_refCount = 0;
};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : m_p(p) { if (m_p) m_p->retain(); }
    RefPtr(const RefPtr& o) : m_p(o.m_p) { if (m_p) m_p->retain(); }
    RefPtr(RefPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& o) : m_p(o.get()) { if (m_p) m_p->retain(); }
    ~RefPtr() { if (m_p) m_p->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(m_p, o.m_p); return *this; }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(m_p, o.m_p); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_p == b.m_p; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.m_p == b; }

private:
    T* m_p = nullptr;
};

// Makes a reference-counted object owned by the returned pointer.
template <class T, class... Args>
RefPtr<T> make(Args&&... args) {
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace engine
