#pragma once
// The screens the model asks for. The model never calls a window: it hands a typed request
// (one small struct per screen, in its feature's folder, naming itself in kName) to
// kqScreens::show, and the feature folder of the windows that owns the screen registers, at
// start-up, what opens it. A request nobody registered shows nothing and says so in the log,
// once for each kind of request (the model alone, in a test or before the screens exist, needs
// no window).
//
// A request may ask something of the screens (whether a window shows): it names the type of the
// answer in `Answer`, and show returns the opener's answer. Where nobody opened it, a request
// with a static `unshown(request)` gets what that gives (a callback the screen would have run on
// closing runs at once; an answer other than the default-made one); any other gets a
// default-made answer.
//
// The calls are made on the game thread while the model is being updated; an opener may open
// windows at once, and may register another opener while it runs.
#include <functional>
#include <utility>

namespace kqScreens {

namespace detail {
template <class Request>
struct AnswerOf {
    using type = void;
};
template <class Request>
    requires requires { typename Request::Answer; }
struct AnswerOf<Request> {
    using type = typename Request::Answer;
};
}  // namespace detail

// What show gives back for a request: its Answer, or nothing.
template <class Request>
using Answer = typename detail::AnswerOf<Request>::type;

template <class Request>
using Opener = std::function<Answer<Request>(const Request&)>;

namespace detail {
// A request's opener and the depth of quiet scopes it was registered in.
template <class Request>
struct Slot {
    Opener<Request> open;
    int quietDepth = 0;
};
template <class Request>
Slot<Request>& slot() {
    static Slot<Request> slot;
    return slot;
}
template <class Request>
bool& unregisteredLogged() {
    static bool logged = false;
    return logged;
}
void logUnregistered(const char* name);
// How many Quiet scopes are open now.
int& quietDepth();
// Inside a Registration, notes that the request of this slot has an opener, and throws
// std::logic_error naming it when it had one already in this pass.
void noteHandled(const void* slot, const char* name);
}  // namespace detail

// What a request gives where nothing opens it: its own unshown(request), else nothing (a
// default-made answer).
template <class Request>
Answer<Request> unshown(const Request& request) {
    if constexpr (requires { Request::unshown(request); })
        return Request::unshown(request);
    else
        return Answer<Request>();
}

// Registers what opens the screen of `Request`, in place of any before (an empty opener: none);
// returns the one it replaced.
template <class Request>
Opener<Request> handle(Opener<Request> open) {
    detail::Slot<Request>& slot = detail::slot<Request>();
    detail::noteHandled(&slot, Request::kName);
    slot.quietDepth = detail::quietDepth();
    std::swap(slot.open, open);
    return open;
}

// Opens the screen of the request through its registered opener (and gives its answer).
template <class Request>
Answer<Request> show(const Request& request) {
    const detail::Slot<Request>& slot = detail::slot<Request>();
    // Inside a quiet scope only what was registered inside it shows, and nothing is logged.
    if (slot.open && slot.quietDepth >= detail::quietDepth()) {
        // A copy: the opener may replace itself while it runs.
        Opener<Request> open = slot.open;
        return open(request);
    }
    if (detail::quietDepth() == 0 && !std::exchange(detail::unregisteredLogged<Request>(), true))
        detail::logUnregistered(Request::kName);
    return unshown(request);
}

// While it lives, each request may be given one opener: a second handle of one request is a
// programming error (two features opening one screen, where the later would silently replace
// the earlier) and throws std::logic_error naming it. The game's registration of every
// feature's screens (kqWnd::registerScreens) is one such pass; outside one, handle replaces.
class Registration {
public:
    Registration();
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
};

// A test's own opener of one request while it lives; the one before is put back after.
template <class Request>
class Scoped {
public:
    explicit Scoped(Opener<Request> open) : m_previous(detail::slot<Request>()) { handle<Request>(std::move(open)); }
    ~Scoped() { detail::slot<Request>() = std::move(m_previous); }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    detail::Slot<Request> m_previous;
};

// While it lives, every request shows nothing (gives its unshown answer, without a log line)
// but those registered after it began: a run that must see no screen but its own, such as a
// battle played without the battle screen.
class Quiet {
public:
    Quiet() { ++detail::quietDepth(); }
    ~Quiet() { --detail::quietDepth(); }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

}  // namespace kqScreens
