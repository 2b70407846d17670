#pragma once
// Every callback the engine runs goes through guarded(): an exception raised inside it is
// handed to the installed error trap (the game installs its own; the default logs it) and
// the engine carries on with the next callback, so one faulty handler never stops a frame.
#include <exception>
#include <functional>
#include <string>

namespace engine {

// Receives the place the error came from and the exception.
using ErrorTrap = std::function<void(const std::string& where, std::exception_ptr)>;
void setErrorTrap(ErrorTrap trap);
void reportError(const std::string& where, std::exception_ptr e);

template <class F>
void guarded(const char* where, F&& f) {
    try {
        f();
    } catch (...) {
        reportError(where, std::current_exception());
    }
}

}  // namespace engine
