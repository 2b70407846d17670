#pragma once
// The scene-tree node. Every visible thing of the client is a Node: scenes, layers, sprites,
// labels, buttons, windows.
//
// Node events, in the order they happen over a node's life on a running scene:
//   onEnter                      the node (then each child) joins a running scene;
//                                its schedules and actions resume
//   onEnterTransitionDidFinish   the scene change that brought it in has finished
//   onExitTransitionDidStart     a scene change that takes it away has begun
//   onExit                       the node leaves the running scene (children first);
//                                its schedules and actions pause, but are kept
//   cleanup                      the node is removed with clean-up: its schedules and
//                                actions are stopped for good
// A node taken off the tree without clean-up keeps its actions and schedules, paused until
// it is back on a running scene.
//
// Tree changes from inside these events are allowed; each node still hears each event once
// per stay on a running scene:
//   - the walk over the children goes over a snapshot and skips a child that a handler took
//     off this node, so a removed sibling is neither entered nor left running while detached
//   - a child added while its parent runs gets its enter from addChild alone (and the walk
//     does not enter it again, even when it was in the snapshot and came back)
//   - a child removed gets exit only if it has entered, whatever the parent's state: removed
//     before its parent's enter walk reached it, it hears nothing; removed during the exit
//     walk before being reached, it gets its one exit from removeChild
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Ref.hpp"

namespace engine {

class Action;
class Renderer;
class Scene;

enum class NodeEvent { Enter, EnterTransitionFinish, ExitTransitionStart, Exit, Cleanup };
const char* nodeEventName(NodeEvent e);

class Node : public Ref {
public:
    static RefPtr<Node> create();
    Node();
    ~Node() override;
    // Nodes alive now, of every kind: what a long run checks to see that nothing it let go of
    // is still held. Nodes are made and freed on the game thread only.
    static size_t liveCount();
    // Nodes made since the program started, of every kind.
    static size_t madeCount();

    // --- identity -------------------------------------------------------------------
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    const std::string& getName() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    // A kind name for dumps and tests ("Node", "Sprite", "Label", ...).
    virtual const char* kindName() const { return "Node"; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* p) { m_userData = p; }
    const std::any& getUserObject() const { return m_userObject; }
    void setUserObject(std::any o) { m_userObject = std::move(o); }

    // --- geometry -------------------------------------------------------------------
    Vec2 getPosition() const { return m_position; }
    void setPosition(Vec2 p) { m_position = p; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { m_position.x = x; }
    void setPositionY(float y) { m_position.y = y; }
    Vec2 getAnchorPoint() const { return m_anchor; }
    void setAnchorPoint(Vec2 a) { m_anchor = a; }
    Vec2 getAnchorPointInPoints() const {
        return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    }
    // Virtual so that a scroll view can answer with its content's size (what lists read).
    virtual Size getContentSize() const { return m_contentSize; }
    virtual void setContentSize(Size s) { m_contentSize = s; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Uniform scale; reads the horizontal one.
    float getScale() const { return m_scaleX; }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) { m_scaleX = sx; m_scaleY = sy; }
    // Degrees, clockwise.
    float getRotation() const { return m_rotation; }
    void setRotation(float deg) { m_rotation = deg; }
    // A camera orbit rotates a node about the screen's vertical axis; we keep its angle so
    // that drawing can narrow the node by cos(angle).
    float getOrbitAngle() const { return m_orbitAngle; }
    void setOrbitAngle(float deg) { m_orbitAngle = deg; }

    // --- appearance -----------------------------------------------------------------
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool v) { m_visible = v; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setOpacity(uint8_t o);
    // The opacity as drawn: multiplied by the parent's when cascading is on for the parent.
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    Color3B getColor() const { return m_color; }
    virtual void setColor(Color3B c);
    Color3B getDisplayedColor() const { return m_displayedColor; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeOpacityEnabled(bool on);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeColorEnabled(bool on);
    // Recomputes displayed opacity and colour from the parent's (called by the tree).
    void updateDisplayedOpacity(uint8_t parentOpacity);
    void updateDisplayedColor(Color3B parentColor);

    // --- tree -----------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Children in drawing order: z-order, then arrival order.
    const std::vector<RefPtr<Node>>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    int getLocalZOrder() const { return m_zOrder; }
    void setLocalZOrder(int z);
    void reorderChild(Node* child, int zOrder);
    // The scene at the root of this node's tree, or nothing.
    Scene* getScene() const;
    bool isRunning() const { return m_running; }

    // --- touch grouping -------------------------------------------------------------
    // A node that holds a group of touchable nodes (a modal layer) gives them a priority:
    // every handler bound to a node below it is asked at least as early as `priority - 1`,
    // so the controls of a modal window still work over the modal's own swallowing.
    void setTouchGroupPriority(std::optional<int> priority) { m_touchGroupPriority = priority; }
    std::optional<int> getTouchGroupPriority() const { return m_touchGroupPriority; }
    // The priority a handler of this node registered at `own` is asked at.
    int effectiveTouchPriority(int own) const;

    // --- node events ----------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every schedule and action of this node and its children, for good.
    virtual void cleanup();
    // One handler of the node's events, as a window or scene extension registers it.
    using EventHandler = std::function<void(NodeEvent)>;
    void setEventHandler(EventHandler h) { m_eventHandler = std::move(h); }

    // --- scheduling -----------------------------------------------------------------
    // Calls update(dt) every frame; a lower priority runs first.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // The per-frame update; by default runs the update callback when one is set.
    virtual void update(float dt);
    void setUpdateCallback(std::function<void(float)> f) { m_updateCallback = std::move(f); }
    // A timed callback under a key: every `interval` seconds (0: every frame), `repeat`
    // more times after the first (kRepeatForever: endless), first after `delay`.
    void schedule(std::function<void(float)> f, const std::string& key, float interval = 0,
                  unsigned repeat = 0xFFFFFFFFu, float delay = 0);
    void scheduleOnce(std::function<void(float)> f, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void pause();
    void resume();

    // --- actions --------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- space conversions ----------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The same, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    // The node's rectangle in its parent's space.
    Rect getBoundingBox() const;
    // The node's rectangle in world space.
    Rect getWorldBoundingBox() const;

    // --- drawing --------------------------------------------------------------------
    // Walks the subtree, drawing visible nodes in z-order (negative z before the node).
    virtual void visit(Renderer& r, const AffineTransform& parentToWorld);
    // Draws this node alone; plain nodes draw nothing.
    virtual void draw(Renderer& r, const AffineTransform& toWorld) {}

protected:
    // Subclasses that clip their content (scroll views) override these.
    virtual void visitChildren(Renderer& r, const AffineTransform& toWorld);
    void insertChild(Node* child, int zOrder);
    void sortChildren();

private:
    // False once a handler took the child off this node during a walk.
    bool isChildStill(const Node* child) const;

    int m_tag = -1;
    std::string m_name;
    void* m_userData = nullptr;
    std::any m_userObject;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    float m_orbitAngle = 0;

    bool m_visible = true;
    uint8_t m_opacity = 255, m_displayedOpacity = 255;
    Color3B m_color, m_displayedColor;
    bool m_cascadeOpacity = false, m_cascadeColor = false;

    Node* m_parent = nullptr;
    std::vector<RefPtr<Node>> m_children;
    int m_zOrder = 0;
    uint64_t m_arrival = 0;
    bool m_running = false;
    bool m_transitionFinished = false;
    bool m_exitTransitionStarted = false;
    std::optional<int> m_touchGroupPriority;

    EventHandler m_eventHandler;
    std::function<void(float)> m_updateCallback;
};

constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

}  // namespace engine
