#pragma once
// A lock for what the loading threads share, each held only for a lookup or an insert.
//
// A thread that finds it taken spins rather than sleeps. On a virtual machine a sleeping
// thread takes tens of microseconds to wake and the thread that wakes it pays as much again,
// so a sleeping lock that ten loading threads meet now and then cost each meeting a hundred
// microseconds of their time, where spinning costs one.
#include <atomic>
#include <thread>

// Tells the core this thread only waits, so the other thread on the same core runs on.
inline void kqCpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

class kqSpinLock {
public:
    void lock() {
        for (unsigned spins = 0; m_held.exchange(true, std::memory_order_acquire);)
            while (m_held.load(std::memory_order_relaxed)) {
                if (++spins < 256) kqCpuRelax();
                else std::this_thread::yield();  // its holder may have lost its core
            }
    }
    void unlock() { m_held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_held{false};
};
