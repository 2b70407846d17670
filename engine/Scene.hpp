#pragma once
// Scenes, layers that take touches, and plain colour layers.
#include "engine/Node.hpp"
#include "engine/Touch.hpp"

namespace engine {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene();
    const char* kindName() const override { return "Scene"; }
};

// A layer takes touches once touch is enabled: its handler is registered while it is on
// the running scene, at its priority, swallowing when asked. By default it claims a touch
// that begins anywhere; set callbacks to decide.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    Layer();
    ~Layer() override;
    const char* kindName() const override { return "Layer"; }

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchPriority(int p);
    int getTouchPriority() const { return m_touchPriority; }
    void setSwallowsTouches(bool on);
    bool isSwallowsTouches() const { return m_swallows; }
    void setTouchCallbacks(TouchCallbacks cb) { m_callbacks = std::move(cb); }
    // The dispatcher's id of this layer's handler while registered, else 0.
    int getTouchHandlerId() const { return m_handler; }

    void onEnter() override;
    void onExit() override;

protected:
    virtual bool onTouchBegan(Touch& t);
    virtual void onTouchMoved(Touch& t);
    virtual void onTouchEnded(Touch& t);
    virtual void onTouchCancelled(Touch& t);

private:
    void registerHandler();
    void unregisterHandler();
    bool m_touchEnabled = false;
    int m_touchPriority = 0;
    bool m_swallows = false;
    int m_handler = 0;
    TouchCallbacks m_callbacks;
};

class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);
    const char* kindName() const override { return "LayerColor"; }
    void draw(Renderer& r, const AffineTransform& toWorld) override;
};

}  // namespace engine
