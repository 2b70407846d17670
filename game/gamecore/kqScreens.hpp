#pragma once
// The screens the model asks for. The model never calls a window: it hands a typed request
// (one small struct per screen, in its feature's folder, naming itself in kName) to
// kqScreens::show, and the feature folder of the windows that owns the screen registers, at
// start-up, what opens it. A request nobody registered shows nothing and says so in the log,
// once for each kind of request (the model alone, in a test or before the screens exist, needs
// no window).
//
// The calls are made on the game thread while the model is being updated; an opener may open
// windows at once, and may register another opener while it runs.
#include <functional>
#include <utility>

namespace kqScreens {

template <class Request>
using Opener = std::function<void(const Request&)>;

namespace detail {
template <class Request>
Opener<Request>& opener() {
    static Opener<Request> slot;
    return slot;
}
template <class Request>
bool& unregisteredLogged() {
    static bool logged = false;
    return logged;
}
void logUnregistered(const char* name);
}  // namespace detail

// Registers what opens the screen of `Request`, in place of any before (an empty opener: none);
// returns the one it replaced.
template <class Request>
Opener<Request> handle(Opener<Request> open) {
    std::swap(detail::opener<Request>(), open);
    return open;
}

// Opens the screen of the request through its registered opener.
template <class Request>
void show(const Request& request) {
    const Opener<Request>& registered = detail::opener<Request>();
    if (!registered) {
        if (!std::exchange(detail::unregisteredLogged<Request>(), true)) detail::logUnregistered(Request::kName);
        return;
    }
    Opener<Request> open = registered;
    open(request);
}

// A test's own opener of one request while it lives; the one before is put back after.
template <class Request>
class Scoped {
public:
    explicit Scoped(Opener<Request> open) : m_previous(handle<Request>(std::move(open))) {}
    ~Scoped() { handle<Request>(std::move(m_previous)); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    Opener<Request> m_previous;
};

}  // namespace kqScreens
