#pragma once
// Work spread over threads, for the start-up data load: a call's tasks run on the calling
// thread and on helpers kept for the life of the process, which sleep on a condition
// variable between calls. A task may split its own work again; the thread that made a call
// runs its own tasks, and while it waits for the last of them it helps only with the work
// those tasks split off (which they wait for), never with another caller's.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <vector>

// The threads a load spreads over by default: one. Measured on the shipped tables, a second
// thread saved no wall time (1.67 ms against 1.59 ms on one) and cost a third more processor
// time (2.06 ms against 1.57 ms); past two, the threads' waking and their shared caches cost
// more still. A caller may still ask for more, and any count loads the same tables.
unsigned kqDefaultLoadThreads();

// Runs task(0) .. task(count - 1) on up to `threads` threads (the caller's among them), each
// index once, and returns when all are done. Tasks must touch nothing another task writes.
// When tasks throw, the exception of the lowest index passes on, as a loop in index order
// would have thrown it.
void kqRunParallel(size_t count, unsigned threads, const std::function<void(size_t)>& task);

// Runs work with the lines it logs kept in `log` and what it throws kept in `fault`: for work
// that runs beside other work and whose lines are written afterwards in a fixed order.
void kqRunCaptured(std::vector<std::string>& log, std::exception_ptr& fault, const std::function<void()>& work);

// kqRunParallel for tasks that log: each task's lines are kept apart and written afterwards on
// the calling thread in index order. A task that throws ends the run where a loop in index
// order would have ended: the lines of the tasks before it and its own are written, then its
// exception passes on.
void kqRunParallelInOrder(size_t count, unsigned threads, const std::function<void(size_t)>& task);
