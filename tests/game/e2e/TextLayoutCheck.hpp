#pragma once
// What a player sees wrong with the texts and buttons of a window as the headless renderer
// draws it, with its texts measured in the real font: a text cut by its box, off the screen,
// clipped, beyond its panel, over another text or run into the next word, under a picture
// drawn after it or half over an icon; a button not wholly on screen, or two titled buttons
// over one another.
#include <string>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Renderer.hpp"

namespace engine {
class Node;
}

namespace e2etest {

// The faults of the texts of `wnd` among the draw commands of the whole screen.
std::vector<std::string> layoutFaults(const std::vector<engine::DrawCommand>& all, const engine::Node* wnd, engine::Size frame);
// Whether a shown node of `wnd` runs an action that ends by itself: the window still opening, or
// a picture or text still moving, scaling or fading to where it comes to rest. The check judges a
// window at rest; what moves forever (a pulse, a turning glow) is judged as it stands.
bool settling(const engine::Node* wnd);
// What of `under` a player cannot see or tap for `over`: each picture or text of `under` (the
// part of it its list shows) that a picture or text of `over`, drawn after it, lies across.
std::vector<std::string> coverFaults(const std::vector<engine::DrawCommand>& all, const engine::Node* over, const engine::Node* under);
// The part of a text command's box its letters take, in the world, measured in the real font.
engine::Rect inkOf(const engine::DrawCommand& c);
// Whether the node lies on a map the player drags (the world map, a dragged landscape): its
// labels are scenery, cut at the view's edge until scrolled in.
bool onMap(const engine::Node* node);
// Adds the faults of the buttons of `wnd` that a player sees in place.
void buttonFaults(const engine::Node* wnd, engine::Size frame, std::vector<std::string>& faults);
// A picture of `node` drawn over `world`, as a hand-made screen of a check's own test lays it.
engine::DrawCommand pictureCommand(const engine::Node* node, const char* path, engine::Rect world);
// A one-line text of `node` with its lower left corner at `at`, its box as large as its ink.
engine::DrawCommand textCommand(const engine::Node* node, const char* text, float fontSize, engine::Vec2 at);

}  // namespace e2etest
