#include "game/gamecore/kqScreens.hpp"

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

}  // namespace kqScreens::detail
