#pragma once
// What every page of the seven-day window (kqActSevenWnd) answers to the window, and what the
// pages share: the seven-day record and its lists, the number labels and the 138-point lines.
//
// The window makes a page the first time its tab is selected, with the tab's layer of the
// window's layout and the level tab's button (whose touch priority the page's lists and cells
// take); it refreshes the page at every selection of its tab and frees every page it made once,
// when it is destroyed. Only the fight-power page counts time (frame).
#include <nlohmann/json_fwd.hpp>

#include "engine/Ref.hpp"

namespace engine {
class ControlButton;
class Node;
}  // namespace engine

class kqActSevenPage : public engine::Ref {
public:
    // Reads the seven-day record again and redraws.
    virtual void refresh() = 0;
    // Unregisters the page's events and lets go of its lines.
    virtual void free() {}
    virtual void frame() {}
};

namespace kqActSeven {

using Json = nlohmann::ordered_json;

// Every line of the pages' lists.
inline constexpr float kLineHeight = 138;
// The first place a list scrolls for (the first three lines are in view anyway).
inline constexpr int kScrollFirstPlace = 3;
// Number labels of the lines.
inline constexpr float kLineDigitsScale = 0.6f;

// The seven-day record of the last opening, or none.
const Json& record();
// A list of it (OSLevelAwardInfo.OSLevelAwardList and the like), or none.
const Json& list(const char* part, const char* listKey);
// Entry i (from 1) of a list, or null.
const Json* entryAt(const Json& list, int i);
// The number of entries of a list (0 for none).
int countOf(const Json& list);
// 1 plus the number of leading entries whose State is 1: the first place not claimed.
int firstNotClaimed(const Json& list);

}  // namespace kqActSeven
