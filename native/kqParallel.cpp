#include "native/kqParallel.hpp"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "engine/Log.hpp"

namespace {

// One call's indices, taken one at a time by its caller and by up to `helpersWanted` others.
// Every field past `faults` is read and written under the pool's mutex.
struct Batch {
    const std::function<void(size_t)>* task = nullptr;
    // The batch whose task made this call, if any: alive as long as this one is, since that
    // task waits for this call to end.
    const Batch* parent = nullptr;
    size_t count = 0;
    unsigned helpersWanted = 0;
    std::vector<std::exception_ptr> faults;  // each slot written only by the thread running its index
    size_t next = 0;       // the first index not taken yet
    size_t done = 0;       // indices ended
    unsigned helpers = 0;  // threads beside the caller running one of its indices now
};

// The batch whose task this thread runs, if any.
thread_local const Batch* tl_running = nullptr;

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
        // Never destroyed: helpers asleep at exit cost nothing, and nothing they touch goes
        // away under them.
        static WorkerPool* pool = new WorkerPool;
        return *pool;
    }

    void run(Batch& batch) {
        std::unique_lock<std::mutex> lock(m_mutex);
        const unsigned wanted = std::min(batch.helpersWanted, kMaxHelpers);
        const unsigned starting = m_helpers < wanted ? wanted - m_helpers : 0;
        m_helpers += starting;
        m_batches.push_back(&batch);
        lock.unlock();
        for (unsigned k = 0; k < starting; ++k) std::thread(&WorkerPool::helperLoop, this).detach();
        for (unsigned k = 0; k < wanted; ++k) m_work.notify_one();
        m_changed.notify_all();  // a caller waiting on a batch this one was split from may help
        lock.lock();
        // The caller runs its own indices, in its own context (its log capture among it), and
        // helps with the parts its tasks split off, which those tasks wait for, the latest
        // first. It takes on no other call's task: an earlier call's may be waiting for this
        // very call to end, and one made elsewhere may wait for what this thread is in the
        // middle of.
        for (;;) {
            if (Batch* split = pickLocked(&batch)) {
                runOneLocked(*split, lock, true);
            } else if (batch.next < batch.count) {
                runOneLocked(batch, lock, false);
            } else if (batch.done == batch.count) {
                break;
            } else {
                m_changed.wait(lock);
            }
        }
        m_batches.remove(&batch);
    }

private:
    static constexpr unsigned kMaxHelpers = 15;

    // A batch split from `from` (any, when null) with an index left that one more helper may
    // take: the latest first, since a task that splits its own work waits for it.
    Batch* pickLocked(const Batch* from) {
        for (auto at = m_batches.rbegin(); at != m_batches.rend(); ++at) {
            Batch* const b = *at;
            if (b == from) break;
            if (from != nullptr && !splitFrom(b, from)) continue;
            if (b->next < b->count && b->helpers < b->helpersWanted) return b;
        }
        return nullptr;
    }

    // Takes the batch's next index and runs it with the lock let go; `helper` when this thread
    // is not the batch's caller, whose lines then go to the log as its own thread's would.
    void runOneLocked(Batch& batch, std::unique_lock<std::mutex>& lock, bool helper) {
        const size_t i = batch.next++;
        if (helper) ++batch.helpers;
        lock.unlock();
        if (helper) {
            engine::LogUncaptured own;
            runIndex(batch, i);
        } else {
            runIndex(batch, i);
        }
        lock.lock();
        if (helper) --batch.helpers;
        // The batch is not touched past this count: its caller may end it at once.
        if (++batch.done == batch.count) m_changed.notify_all();
    }

    void helperLoop() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (Batch* batch = pickLocked(nullptr)) runOneLocked(*batch, lock, true);
            else m_work.wait(lock);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_work;     // helpers wait here for a batch
    std::condition_variable m_changed;  // callers wait here for their batch to end or split
    std::list<Batch*> m_batches;        // in the order the calls came
    unsigned m_helpers = 0;
};

}  // namespace

unsigned kqDefaultLoadThreads() { return 1u; }

void kqRunParallel(size_t count, unsigned threads, const std::function<void(size_t)>& task) {
    Batch batch;
    batch.task = &task;
    batch.parent = tl_running;
    batch.count = count;
    batch.faults.resize(count);
    const size_t participants = std::min<size_t>(threads, count);  // the caller among them
    if (participants <= 1) {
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
