#include "native/kqParallel.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.hpp"

TEST(kqRunParallel, RunsEveryIndexOnceAndPassesOnTheLowestFailure) {
    for (unsigned threads : {1u, 2u, 8u}) {
        SCOPED_TRACE(threads);
        std::vector<int> seen(100, 0);
        kqRunParallel(seen.size(), threads, [&](size_t i) { ++seen[i]; });
        EXPECT_EQ(seen, std::vector<int>(100, 1));
        try {
            kqRunParallel(50, threads, [](size_t i) {
                if (i % 10 == 7) throw std::runtime_error("task " + std::to_string(i));
            });
            FAIL() << "no failure passed on";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "task 7");
        }
    }
}

TEST(kqRunParallel, ALoadTakesOneOrTwoThreads) {
    EXPECT_GE(kqDefaultLoadThreads(), 1u);
    EXPECT_LE(kqDefaultLoadThreads(), 2u);
}

// A task may split its own work again, and tasks of the outer call may wait for what another
// task finishes after its inner call: the threads that wait must not take on outer tasks that
// wait in turn, or nothing would finish.
TEST(kqRunParallel, TasksThatSplitTheirWorkAndTasksThatWaitForThemAllFinish) {
    for (unsigned threads : {2u, 8u})
        for (int round = 0; round < 20; ++round) {
            std::atomic<bool> ready{false};
            std::vector<int> inner(40, 0);
            std::atomic<int> waited{0};
            kqRunParallel(12, threads, [&](size_t i) {
                if (i == 0) {
                    kqRunParallel(inner.size(), threads, [&](size_t k) { ++inner[k]; });
                    ready.store(true);
                    ready.notify_all();
                    return;
                }
                ready.wait(false);
                ++waited;
            });
            EXPECT_EQ(inner, std::vector<int>(40, 1));
            EXPECT_EQ(waited.load(), 11);
        }
}

// A thread in the middle of a task must not take on the tasks of a call that another task made
// meanwhile, which may wait for the very task that thread is in: here task 0 splits its work and
// ends only after its parts, while task 1's parts each wait for task 0 to end.
TEST(kqRunParallel, ACallerTakesNoTaskOfACallMadeElsewhere) {
    for (unsigned threads : {2u, 8u})
        for (int round = 0; round < 10; ++round) {
            std::atomic<bool> splitting{false}, ended{false};
            std::atomic<int> waited{0};
            kqRunParallel(2, threads, [&](size_t i) {
                if (i == 0) {
                    splitting.store(true);
                    splitting.notify_all();
                    // Parts of unequal length: this thread is left waiting for the longest
                    // while task 1's call comes in.
                    kqRunParallel(6, threads,
                                  [](size_t k) { std::this_thread::sleep_for(std::chrono::milliseconds(1 + k)); });
                    ended.store(true);
                    ended.notify_all();
                    return;
                }
                splitting.wait(false);
                kqRunParallel(4, threads, [&](size_t) {
                    ended.wait(false);
                    ++waited;
                });
            });
            EXPECT_EQ(waited.load(), 4);
        }
}

// Calls made at once from threads of their own (not from one another's tasks) each end with
// their own indices run.
TEST(kqRunParallel, CallsFromSeveralThreadsAtOnceEachFinish) {
    std::vector<std::vector<int>> seen(4, std::vector<int>(64, 0));
    std::vector<std::thread> callers;
    for (size_t c = 0; c < seen.size(); ++c)
        callers.emplace_back([&, c] {
            for (int round = 0; round < 20; ++round)
                kqRunParallel(seen[c].size(), 2, [&](size_t i) { ++seen[c][i]; });
        });
    for (std::thread& t : callers) t.join();
    for (const std::vector<int>& s : seen) EXPECT_EQ(s, std::vector<int>(64, 20));
}

// The lines come out in index order whichever thread ran each task, and a failing task ends
// them where a loop would have: its own lines are written, the later tasks' are not.
TEST(kqRunParallelInOrder, WritesEachTasksLinesInIndexOrderUpToTheFirstFailure) {
    std::vector<std::string> log;
    engine::LogSink previous = engine::setLogSink([&](const std::string& line) { log.push_back(line); });
    kqRunParallelInOrder(6, 2, [](size_t i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(i % 2 == 0 ? 3 : 0));
        engine::logLine("task " + std::to_string(i));
    });
    EXPECT_EQ(log, (std::vector<std::string>{"task 0", "task 1", "task 2", "task 3", "task 4", "task 5"}));
    log.clear();
    EXPECT_THROW(kqRunParallelInOrder(6, 2,
                                      [](size_t i) {
                                          engine::logLine("task " + std::to_string(i));
                                          if (i == 2 || i == 4) throw std::runtime_error("no");
                                      }),
                 std::runtime_error);
    engine::setLogSink(std::move(previous));
    EXPECT_EQ(log, (std::vector<std::string>{"task 0", "task 1", "task 2"}));
}
