#pragma once
// Makes the real window of a registry class. The main scene asks here first and falls back to
// a placeholder for a class whose feature is not built yet.
#include <string>

#include "engine/Ref.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

// The window of `className`, made and initialised, or nullptr for a class not built yet.
engine::RefPtr<kqBaseWnd> kqMakeRegisteredWnd(const std::string& className);
