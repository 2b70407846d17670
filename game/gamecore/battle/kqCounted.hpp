#pragma once
// The fight's objects that several holders share (the fighters, the effects): counted, and
// deleted when the last hold goes. A hold is a kqRefPtr; it takes anything with retain and
// release, so the rules may hold a picture the screen made, and the screen may hold a fighter
// in its own counted pointer.
#include <concepts>
#include <cstddef>
#include <utility>

class kqCounted {
public:
    kqCounted() = default;
    kqCounted(const kqCounted&) = delete;
    kqCounted& operator=(const kqCounted&) = delete;
    virtual ~kqCounted() = default;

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
class kqRefPtr;

template <class P>
inline constexpr bool kqIsRefPtr = false;
template <class U>
inline constexpr bool kqIsRefPtr<kqRefPtr<U>> = true;

template <class T>
class kqRefPtr {
public:
    kqRefPtr() = default;
    kqRefPtr(std::nullptr_t) {}
    kqRefPtr(T* p) : m_p(p) { if (m_p) m_p->retain(); }
    kqRefPtr(const kqRefPtr& o) : m_p(o.m_p) { if (m_p) m_p->retain(); }
    kqRefPtr(kqRefPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    template <class U>
    kqRefPtr(const kqRefPtr<U>& o) : m_p(o.get()) { if (m_p) m_p->retain(); }
    // Another counted pointer's object (the screen's), held once more.
    template <class P>
        requires(!kqIsRefPtr<P> && requires(const P& p) {
            { p.get() } -> std::convertible_to<T*>;
            p.operator->();
        })
    kqRefPtr(const P& o) : kqRefPtr(static_cast<T*>(o.get())) {}
    ~kqRefPtr() { if (m_p) m_p->release(); }
    // And the other way: the screen's counted pointer holds the object too.
    template <class P>
        requires(!kqIsRefPtr<P> && std::constructible_from<P, T*> && requires(const P& p) {
            p.get();
            p.operator->();
        })
    operator P() const { return P(m_p); }

    kqRefPtr& operator=(kqRefPtr o) noexcept { std::swap(m_p, o.m_p); return *this; }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void reset() { kqRefPtr().swap(*this); }
    void swap(kqRefPtr& o) noexcept { std::swap(m_p, o.m_p); }

    friend bool operator==(const kqRefPtr& a, const kqRefPtr& b) { return a.m_p == b.m_p; }
    friend bool operator==(const kqRefPtr& a, const T* b) { return a.m_p == b; }

private:
    T* m_p = nullptr;
};

// Makes a counted object owned by the returned pointer.
template <class T, class... Args>
kqRefPtr<T> kqMake(Args&&... args) {
    return kqRefPtr<T>(new T(std::forward<Args>(args)...));
}
