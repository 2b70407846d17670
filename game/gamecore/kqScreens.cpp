/*
 * Keeps the state shared by all request types: the quiet depth and the current registration pass.
 * A Registration opens the pass, handle reports each slot to noteHandled, and the destructor
 * closes it and forgets the slots.
 */
#include "game/gamecore/kqScreens.hpp"

#include <set>
#include <stdexcept>
#include <string>

#include "game/gamebase/GlobalVars.hpp"

namespace kqScreens::detail {

void logUnregistered(const char* name) {
    echo(std::string("kqScreens: nothing opens ") + name + "; it is not shown");
}

int& quietDepth() {
    static int depth = 0;
    return depth;
}

namespace {
// The open registration pass: whether there is one, and the requests given an opener in it.
struct Pass {
    bool open = false;
    std::set<const void*> handled;
};
Pass& pass() {
    static Pass pass;
    return pass;
}
}  // namespace

void noteHandled(const void* slot, const char* name) {
    Pass& current = pass();
    // Thrown before handle swaps openers, so the earlier one stays registered. Outside a pass
    // nothing is recorded.
    if (current.open && !current.handled.insert(slot).second)
        throw std::logic_error(std::string("kqScreens: a second opener of ") + name + " in one registration");
}

}  // namespace kqScreens::detail

namespace kqScreens {

Registration::Registration() {
    detail::Pass& current = detail::pass();
    // The inner object's destructor won't run after this throw, so the outer pass stays open.
    if (current.open) throw std::logic_error("kqScreens: a registration inside another");
    current.open = true;
}

Registration::~Registration() {
    detail::Pass& current = detail::pass();
    current.open = false;
    current.handled.clear();
}

}  // namespace kqScreens
