// Work spread over threads: a pool of workers kept for the life of the process, so a load
// that runs often (or a part of a load that splits its own work again) does not pay for
// starting threads each time; starting one costs tens of microseconds on a busy machine.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamebase/kqSpinLock.hpp"

namespace {

// One call's indices, taken one at a time by the caller and by up to `helpersWanted` others.
struct Batch {
    const std::function<void(size_t)>* task = nullptr;
    // Which of its indices a thread waiting for another call may run meanwhile, if any.
    const std::function<bool(size_t)>* isShort = nullptr;
    // The batch whose task made this call, if any: alive as long as this one is, since that
    // task waits for this call to end.
    const Batch* parent = nullptr;
    size_t count = 0;
    unsigned helpersWanted = 0;
    std::vector<std::exception_ptr> faults;
    // The indices not taken yet, [front, back): the caller and its helpers take them from the
    // front, a thread waiting for another call its short ones from the front or the back.
    std::atomic<uint64_t> untaken{0};
    static uint64_t range(uint64_t front, uint64_t back) { return front | back << 32; }
    static size_t frontOf(uint64_t r) { return static_cast<size_t>(r & 0xFFFFFFFFu); }
    static size_t backOf(uint64_t r) { return static_cast<size_t>(r >> 32); }
    bool anyUntaken() const {
        const uint64_t r = untaken.load(std::memory_order_relaxed);
        return frontOf(r) < backOf(r);
    }
    // The front index, or count when none is left.
    size_t takeFront() {
        uint64_t r = untaken.load(std::memory_order_relaxed);
        while (frontOf(r) < backOf(r))
            if (untaken.compare_exchange_weak(r, r + 1, std::memory_order_relaxed)) return frontOf(r);
        return count;
    }
    // The front index or else the back one, whichever `isShort` says is short first, or count:
    // a call lists its longest tasks first, so its shortest wait at the back.
    size_t takeShort() {
        uint64_t r = untaken.load(std::memory_order_relaxed);
        while (frontOf(r) < backOf(r)) {
            const size_t front = frontOf(r), back = backOf(r);
            if ((*isShort)(front)) {
                if (untaken.compare_exchange_weak(r, r + 1, std::memory_order_relaxed)) return front;
            } else if ((*isShort)(back - 1)) {
                if (untaken.compare_exchange_weak(r, range(front, back - 1), std::memory_order_relaxed)) return back - 1;
            } else {
                break;
            }
        }
        return count;
    }
    std::atomic<size_t> done{0};
    // Threads inside the batch beside its caller: raised under the pool's lock, lowered and watched
    // without it.
    std::atomic<unsigned> helpers{0};
};

constexpr std::chrono::microseconds kWatchBeforeSleeping{200};

// Gives the calling worker a table of file descriptors of its own, holding only the standard
// streams. Threads that share one table take its lock at every open and close: with ten threads
// reading the data files, opening and closing one cost four times what it costs one thread. Only
// the standard streams are kept, so a worker holds no other thread's file or connection open
// after that thread closes it. Where this cannot be done the table stays shared, as before;
// so it does in the sanitizer build, whose runtime reaches its symbolizer through descriptors
// that any thread reporting a fault must share.
void ownDescriptorTable() {
#if defined(__linux__) && defined(CLOSE_RANGE_UNSHARE) && !defined(__SANITIZE_ADDRESS__)
    ::close_range(3, ~0U, CLOSE_RANGE_UNSHARE);
#endif
}

// The cores the calling thread may run on, in order; empty where they cannot be read.
std::vector<int> allowedCores() {
    std::vector<int> cores;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &allowed)) cores.push_back(c);
    return cores;
}

// The cores the calling thread may run on, the one it runs on now first.
std::vector<int> coresFromHere() {
    std::vector<int> cores = allowedCores();
    const auto here = std::find(cores.begin(), cores.end(), sched_getcpu());
    if (here != cores.end()) std::rotate(cores.begin(), here, cores.end());
    return cores;
}

// Keeps the calling thread on `cores`; where that is refused it runs where it could before.
void keepOnCores(const std::vector<int>& cores) {
    if (cores.empty()) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cores) CPU_SET(c, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// The batch whose task this thread runs, if any.
thread_local const Batch* tl_running = nullptr;
// Whether this thread is running a short task it took while waiting: it then takes no other.
thread_local bool tl_inShortTask = false;

void runIndex(Batch& batch, size_t i) {
    const Batch* const outer = tl_running;
    tl_running = &batch;
    try {
        (*batch.task)(i);
    } catch (...) {
        batch.faults[i] = std::current_exception();
    }
    tl_running = outer;
}

// Whether `b` was split off, at any depth, by a task of `ancestor`.
bool splitFrom(const Batch* b, const Batch* ancestor) {
    for (const Batch* p = b->parent; p != nullptr; p = p->parent)
        if (p == ancestor) return true;
    return false;
}

class WorkerPool {
public:
    static WorkerPool& get() {
        // Never destroyed: workers parked at exit cost nothing, and nothing they touch goes
        // away under them.
        static WorkerPool* pool = new WorkerPool;
        return *pool;
    }

    void run(Batch& batch) {
        unsigned starting = 0;
        {
            std::lock_guard<kqSpinLock> hold(m_lock);
            const unsigned wanted = std::min(batch.helpersWanted, kMaxWorkers);
            if (m_workers < wanted) starting = wanted - m_workers;
            m_workers += starting;
            m_batches.push_back(&batch);
            m_generation.fetch_add(1, std::memory_order_release);
        }
        // Started outside the lock, which is held only briefly: each start costs tens of
        // microseconds, and the workers started first take the batch meanwhile.
        const unsigned first = m_workers - starting;
        for (unsigned k = 0; k < starting; ++k) std::thread(&WorkerPool::workerLoop, this, coreFor(first + k)).detach();
        m_generation.notify_all();
        signalChange();  // a caller waiting on its own batch may help with this one
        // The caller runs its own indices, in its own context (its log capture among it), and
        // helps with the parts its tasks split off, which a task of its waits for. It takes on
        // no other call's task: an earlier call's may be waiting for this very call to end, and
        // a later one made elsewhere may wait for what this thread is in the middle of (a step
        // that another thread's task needs).
        std::unique_lock<kqSpinLock> hold(m_lock);
        bool watched = false;
        for (;;) {
            const uint32_t changes = m_changes.load(std::memory_order_relaxed);
            if (Batch* other = pickLocked(&batch)) {  // only those split from it
                hold.unlock();
                helpWith(*other);
                hold.lock();
            } else if (batch.anyUntaken()) {
                hold.unlock();
                drain(batch);
                hold.lock();
            } else if (finished(batch)) {
                break;
            } else if (auto taken = takeShortLocked(&batch); taken.first != nullptr) {
                hold.unlock();
                runShort(*taken.first, taken.second);
                hold.lock();
                watched = false;
            } else if (!watched) {
                // The last tasks are about to end, or more work to come: watch a short while
                // before sleeping, since a sleeping thread takes long to wake.
                watched = true;
                const uint32_t seen = m_generation.load(std::memory_order_acquire);
                hold.unlock();
                const auto until = std::chrono::steady_clock::now() + kWatchBeforeSleeping;
                while (!finished(batch) && m_generation.load(std::memory_order_acquire) == seen &&
                       std::chrono::steady_clock::now() < until)
                    for (int k = 0; k < 16; ++k) kqCpuRelax();
                hold.lock();
            } else {
                hold.unlock();
                m_changes.wait(changes, std::memory_order_acquire);
                hold.lock();
                watched = false;
            }
        }
        m_batches.remove(&batch);
    }

private:
    static constexpr unsigned kMaxWorkers = 15;

    static bool finished(const Batch& batch) {
        return batch.done.load(std::memory_order_acquire) == batch.count &&
               batch.helpers.load(std::memory_order_acquire) == 0;
    }

    // Runs indices of the batch until none is left to take or a later call adds work, which
    // comes first (the task that split it off waits for it), then counts them done.
    void drain(Batch& batch) {
        const uint32_t seen = m_generation.load(std::memory_order_acquire);
        size_t ran = 0;
        for (size_t i; (i = batch.takeFront()) < batch.count;) {
            runIndex(batch, i);
            ++ran;
            if (m_generation.load(std::memory_order_acquire) != seen) break;
        }
        if (ran != 0) countDone(batch, ran);
    }

    // Counts `ran` more of the batch's indices done, waking its caller when they are all done.
    // The batch is not read once the count is in: a thread that is no helper of it (one that
    // took a short index) may see its caller end it at once.
    void countDone(Batch& batch, size_t ran) {
        const size_t count = batch.count;
        if (batch.done.fetch_add(ran, std::memory_order_acq_rel) + ran == count) signalChange();
    }

    // A batch split from `from` (any, when null) with indices left that may take one more
    // helper, counted in: the latest first, since a task that splits its own work waits for it.
    Batch* pickLocked(const Batch* from) {
        for (auto at = m_batches.rbegin(); at != m_batches.rend(); ++at) {
            Batch* const b = *at;
            if (b == from) break;
            if (from != nullptr && !splitFrom(b, from)) continue;
            if (b->helpers.load(std::memory_order_relaxed) < b->helpersWanted &&
                b->anyUntaken()) {
                b->helpers.fetch_add(1, std::memory_order_relaxed);
                return b;
            }
        }
        return nullptr;
    }

    // An index of another call that its caller marked short, taken by a thread whose own call
    // waits only for its helpers: it would sit idle, and a short task delays the end of its own
    // call by little. Only from a call that is not this one's, nor split from it, and only while
    // this thread runs no such task already. {nullptr, 0} when there is none.
    std::pair<Batch*, size_t> takeShortLocked(const Batch* from) {
        if (tl_inShortTask) return {nullptr, 0};
        for (Batch* b : m_batches) {
            if (b == from || b->isShort == nullptr || splitFrom(b, from)) continue;
            if (const size_t i = b->takeShort(); i < b->count) return {b, i};
        }
        return {nullptr, 0};
    }

    void runShort(Batch& batch, size_t i) {
        {
            engine::LogUncaptured own;
            tl_inShortTask = true;
            runIndex(batch, i);
            tl_inShortTask = false;
        }
        countDone(batch, 1);  // its caller waits for this, so the batch lives until then
    }

    void helpWith(Batch& batch) {
        {
            engine::LogUncaptured own;  // its lines are the batch's, not what this thread was doing
            drain(batch);
        }
        batch.helpers.fetch_sub(1, std::memory_order_release);
        signalChange();
    }

    // Tells a thread waiting on its own batch that something it waits for changed. It counts
    // under the lock, as the waiter reads the count under it before it looks, so either the
    // waiter sees the change or its wait ends at once.
    void signalChange() {
        {
            std::lock_guard<kqSpinLock> hold(m_lock);
            m_changes.fetch_add(1, std::memory_order_release);
        }
        m_changes.notify_all();
    }

    // The core kept for worker `w` (counted from 0), or -1 for one free to run on any core the
    // pool's maker may use.
    // Each worker has a core of its own, beside the core of the thread that made the pool:
    // woken together, workers free to run anywhere were at times put on one core, where one
    // waited for the other's task to end; in most loads on ten threads one worker took no part.
    // A worker beyond the cores left runs on any of them, even when another worker started it
    // (a thread starts on the cores its starter is kept on).
    int coreFor(unsigned w) const { return w + 1 < m_cores.size() ? m_cores[w + 1] : -1; }

    void workerLoop(int core) {
        keepOnCores(core >= 0 ? std::vector<int>{core} : m_cores);
        ownDescriptorTable();
        std::unique_lock<kqSpinLock> hold(m_lock);
        for (;;) {
            if (Batch* batch = pickLocked(nullptr)) {
                hold.unlock();
                helpWith(*batch);
                hold.lock();
                continue;
            }
            const uint32_t seen = m_generation.load(std::memory_order_acquire);
            hold.unlock();
            m_generation.wait(seen, std::memory_order_acquire);
            hold.lock();
        }
    }

    kqSpinLock m_lock;
    std::list<Batch*> m_batches;
    // Both waited on with no lock held: batches added so far (told apart only from the last one
    // seen, so it may wrap), and changes a caller waiting on its batch looks for: a batch added
    // or done, or a helper leaving one.
    std::atomic<uint32_t> m_generation{0};
    std::atomic<uint32_t> m_changes{0};
    unsigned m_workers = 0;
    // The cores the pool's maker may run on, its own first: workers are kept on the others.
    const std::vector<int> m_cores = coresFromHere();
};

}  // namespace

unsigned kqDefaultLoadThreads() {
    // The cores this process may run on (a process bound to a few cores gets as many threads),
    // else every core of the machine.
    const size_t allowed = allowedCores().size();
    const unsigned cores = allowed != 0 ? static_cast<unsigned>(allowed) : std::thread::hardware_concurrency();
    return std::clamp(cores, 1u, 10u);
}

void kqRunParallel(size_t count, unsigned threads, const std::function<void(size_t)>& task,
                   const std::function<bool(size_t)>& isShort) {
    Batch batch;
    batch.task = &task;
    if (isShort) batch.isShort = &isShort;
    batch.parent = tl_running;
    batch.count = count;
    batch.untaken.store(Batch::range(0, count), std::memory_order_relaxed);
    batch.faults.resize(count);
    const size_t participants = std::min<size_t>(threads, count);  // the caller among them
    if (participants <= 1 || count > UINT32_MAX) {  // the untaken range holds 32-bit places
        for (size_t i = 0; i < count; ++i) runIndex(batch, i);
    } else {
        batch.helpersWanted = static_cast<unsigned>(participants - 1);
        WorkerPool::get().run(batch);
    }
    for (const std::exception_ptr& fault : batch.faults)
        if (fault) std::rethrow_exception(fault);
}

void kqRunCaptured(std::vector<std::string>& log, std::exception_ptr& fault, const std::function<void()>& work) {
    engine::LogCapture capture(log);
    try {
        work();
    } catch (...) {
        fault = std::current_exception();
    }
}

void kqRunParallelInOrder(size_t count, unsigned threads, const std::function<void(size_t)>& task) {
    std::vector<std::vector<std::string>> logs(count);
    std::vector<std::exception_ptr> faults(count);
    kqRunParallel(count, threads, [&](size_t k) { kqRunCaptured(logs[k], faults[k], [&] { task(k); }); });
    for (size_t k = 0; k < count; ++k) {
        for (const std::string& line : logs[k]) engine::logLine(line);
        if (faults[k]) std::rethrow_exception(faults[k]);
    }
}
