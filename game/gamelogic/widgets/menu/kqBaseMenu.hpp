#pragma once
// The base of an expandable button menu: a toggle with a row of items that slide out to its
// left and a column of items that slide out above it, fading in as they go, and slide back
// into the toggle and fade out when the menu closes. The city's main menu derives from it.
//
// A subclass, in its init: createMenu(), makes its toggle (setMenuExtern) and items
// (addMenuItem), then setDummy(layer, anchor) stores the anchor in `parent` and toggles the
// menu once, which opens it. The toggle's handler calls shrinkAndextern().
//
// States: closed (after createMenu) and open. externMenu() leads from closed to open,
// shrink() from open to closed; each does nothing in the other state. Both stop the
// container's actions before starting their own sequence, so toggling during the other
// animation's 0.21 s wait cancels that animation's end step.
//
// The menu node is the one the holder keeps (the city window); it has no release operation
// and lives as long as its holder.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Node.hpp"
#include "engine/Skeleton.hpp"

class kqBaseMenu : public engine::Node {
public:
    using Handler = std::function<void()>;

    // One time unit of the animations, in seconds.
    static constexpr float kTimeUnit = 0.07f;
    // Horizontal moves and fades take 4 units, vertical ones 3; the end hooks run after 3.
    static constexpr float kHorizontalSeconds = 4 * kTimeUnit;
    static constexpr float kVerticalSeconds = 3 * kTimeUnit;
    static constexpr float kEndHookSeconds = 3 * kTimeUnit;
    static constexpr float kDefaultMenuSize = 118;
    // The skeleton of the animated items.
    static constexpr const char* kSpineMenuFile = "effect/spine/ui_frame/ui_frame_mainmenu/ui_frame_mainmenu";

    const char* kindName() const override { return "kqBaseMenu"; }

    // --- building ---------------------------------------------------------------------------
    // The subclass stores the anchor in `parent` (and its layer), then toggles once.
    virtual void setDummy(engine::Node* uiLayer, engine::Node* anchor) {}
    // A button of one picture for the normal and highlighted states that runs `handler` on a
    // touch that ends inside; centred, at (0, 0), zooming while touched. Not yet added.
    engine::RefPtr<engine::ControlButton> createMenuItem(const std::string& image, Handler handler);
    // A transparent 100 x 110 button showing the named animation of kSpineMenuFile, played
    // once; the animation is kept for the item (anim()). Not yet added.
    engine::RefPtr<engine::ControlButton> createSpineMenuItem(const std::string& animationName, Handler handler);
    // The animation of an item made by createSpineMenuItem; null for other items, or when the
    // skeleton could not be read.
    engine::SkeletonAnimation* anim(const engine::Node* item) const;
    // Adds the toggle to the container at (-menuSize/2, 0).
    void setMenuExtern(engine::Node* item);
    // Adds an item: the next of the column (y = n x menuSize) when vertical, else the next of
    // the row (x = -n x menuSize - menuSize/2). With `enabled` given the item is drawn grey
    // when false and normal when true; absent keeps its look.
    void addMenuItem(engine::Node* item, std::optional<bool> enabled = std::nullopt, bool vertical = false);
    // menuSize 118, closed, a fresh container at (0, menuSize/2) with opacity cascading, both
    // lists empty. A subclass calls it first; it may set another menuSize afterwards.
    void createMenu();

    // --- hooks ------------------------------------------------------------------------------
    virtual void beginShrink() {}
    virtual void endShrink() {}
    virtual void beginExtern() {}
    virtual void endExtern() {}
    // The city window calls it when it darkens behind a window.
    virtual void hide() {}
    virtual void popup(int arg) {}

    // --- opening and closing ----------------------------------------------------------------
    // Closes an open menu, opens a closed one.
    void shrinkAndextern();
    // Closing: every item moves back onto the toggle and fades out from where it is; after
    // 0.21 s the items hide and endShrink runs.
    void shrink();
    // Opening (the designers' "extern", a reserved word here): the menu moves onto `parent`
    // in front of its other children, every item slides from the toggle to its place and
    // fades in (0.28 s for the row, 0.21 s for the column); endExtern runs after 0.21 s.
    void externMenu();

    // A visible child of the container (the toggle included) holds the world point; false
    // before createMenu and for an empty container.
    bool isContained(float x, float y) const;

    // Where items rest, in the container's space.
    engine::Vec2 togglePosition() const;
    engine::Vec2 horizontalPosition(int n) const;
    engine::Vec2 verticalPosition(int n) const;

    const engine::RefPtr<engine::Node>& menus() const { return m_menus; }
    bool menuPopuped() const { return m_menuPopuped; }
    const std::vector<engine::RefPtr<engine::Node>>& xDirItemList() const { return m_xDirItemList; }
    const std::vector<engine::RefPtr<engine::Node>>& yDirItemList() const { return m_yDirItemList; }

private:
    // Every item ever made stays alive for the menu's life.
    std::vector<engine::RefPtr<engine::Node>> m_items;
    std::map<const engine::Node*, engine::RefPtr<engine::SkeletonAnimation>> m_anims;

protected:
    // --- state ------------------------------------------------------------------------------
    // Holds the toggle and every item; its opacity cascades to them.
    engine::RefPtr<engine::Node> m_menus;
    // The step between items, in design units.
    float m_menuSize = kDefaultMenuSize;
    bool m_menuPopuped = false;
    // Item 1 nearest the toggle, in the order added.
    std::vector<engine::RefPtr<engine::Node>> m_xDirItemList;
    std::vector<engine::RefPtr<engine::Node>> m_yDirItemList;
    // The anchor the menu attaches itself to when it opens (set by setDummy). Not held: the
    // anchor holds the menu while it is open, and outlives it.
    engine::Node* m_parent = nullptr;
};
