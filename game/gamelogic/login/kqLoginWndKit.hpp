#pragma once
// What the windows of the login scene share: finding a layout's nodes by tag, wiring a
// button, covering the login window's entry, the account forms' trimming, and how a server
// entry is drawn (its state colour, greyed while it is closed or held back).
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Geometry.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

namespace engine {
class Label;
}

namespace kqLoginWndKit {

using kqNodeKit::child;
using kqNodeKit::onClick;

// Shows or hides the login window's enter button and server box (the account forms and the
// notice cover them while they show).
void showLoginEntry(bool visible);

// The text without its leading and trailing blanks (spaces, tabs, line ends).
std::string trimBlanks(std::string_view text);

// --- server entries ----------------------------------------------------------------------
// A whole-number field of an entry, or the fallback when it is missing or no number.
int intField(const nlohmann::ordered_json& entry, const char* key, int fallback);
std::string textField(const nlohmann::ordered_json& entry, const char* key);
// "S" followed by the entry's SortID.
std::string serverNumber(const nlohmann::ordered_json& entry);
// Closed for maintenance (0) and held back (-1) are drawn greyed.
bool isGreyed(const nlohmann::ordered_json& entry);
// The colour of the entry's state (new and normal green, full red); a state outside the
// table is drawn white.
engine::Color3B serverColor(const nlohmann::ordered_json& entry);
// How a label in that colour is drawn: greyed, the colour is mixed half with grey, so that
// the state still shows.
engine::Color3B drawnColor(engine::Color3B color, bool greyed);
// Sets the label's text and the entry's colour, greyed as the entry is.
void showServerLabel(engine::Label* label, const std::string& text, const nlohmann::ordered_json& entry);

}  // namespace kqLoginWndKit
