/*
 * Keeps one process-wide trap and hands it the errors reported; with no trap set, or for an error
 * reported while the trap is running, the log gets the message instead.
 */
#include "engine/ErrorHook.hpp"

#include "engine/Log.hpp"

namespace engine {
namespace {
ErrorTrap g_trap;
int g_depth = 0;
}  // namespace

void setErrorTrap(ErrorTrap trap) { g_trap = std::move(trap); }

void reportError(const std::string& where, std::exception_ptr e) {
    // A trap that itself throws must not recurse forever.
    if (g_trap && g_depth == 0) {
        ++g_depth;
        try {
            g_trap(where, e);
        } catch (...) {
            logLine("error trap failed while reporting an error from " + where);
        }
        // Reached even when the trap throws, as the catch above swallows everything.
        --g_depth;
        return;
    }
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        logLine("error in " + where + ": " + ex.what());
    } catch (...) {
        logLine("error in " + where + ": unknown exception");
    }
}

}  // namespace engine
