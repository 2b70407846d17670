#pragma once
// What every page of the welfare window answers to the window. The window makes a page the
// first time its tab is selected (create, then refresh), refreshes it at every later
// selection, passes the frame on to the pages that count time and frees each page it made
// once, when it is destroyed.
namespace engine {
class ControlButton;
class Node;
}  // namespace engine

class kqActivityPage {
public:
    virtual ~kqActivityPage() = default;
    // Builds the page from the children of its tab layer. `priorityButton` is the daily
    // sign-in tab button, whose touch priority the page's own touch controls take.
    virtual void create(engine::Node* layer, engine::ControlButton* priorityButton) = 0;
    // Reads the player's records again and redraws.
    virtual void refresh() = 0;
    // Unregisters the page's listeners and lets go of what it holds.
    virtual void free() = 0;
    virtual void onFrame() {}
};
