#pragma once
// The page of each welfare tab kind (EActivityType), made by the window at the first
// selection of its tab.
#include <memory>

#include "game/gamelogic/activity/kqActivityPage.hpp"

namespace kqActivityPages {

// A new page of the kind; null for a kind without a page.
std::unique_ptr<kqActivityPage> make(int kind);

}  // namespace kqActivityPages
