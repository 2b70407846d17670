/*
 * Provides the window-sized scene and layer nodes, and ties a layer's touch handler to its time on
 * the running scene. The settings live in the layer, and the dispatcher holds a handler just while
 * touch is enabled and the layer has entered. Touches arrive through virtual methods, which pass
 * them on to the callbacks set on the layer.
 */
#include "engine/Scene.hpp"

#include "engine/Director.hpp"
#include "engine/Renderer.hpp"

namespace engine {

RefPtr<Scene> Scene::create() { return make<Scene>(); }
Scene::Scene() { setContentSize(Director::getInstance()->getWinSize()); }

RefPtr<Layer> Layer::create() { return make<Layer>(); }
Layer::Layer() { setContentSize(Director::getInstance()->getWinSize()); }
// The handler's callbacks hold a bare pointer to this layer, so it must not outlive the layer.
// peekInstance may give null, and then there is no dispatcher to tell.
Layer::~Layer() {
    if (m_handler)
        if (Director* d = Director::peekInstance()) d->getTouchDispatcher()->removeHandler(m_handler);
}

void Layer::setTouchEnabled(bool on) {
    if (m_touchEnabled == on) return;
    m_touchEnabled = on;
    // Off the running scene the flag alone is set, and onEnter registers later.
    if (on && isRunning()) registerHandler();
    if (!on) unregisterHandler();
}

// Kept for the next registration and also passed to a handler already registered.
void Layer::setTouchPriority(int p) {
    m_touchPriority = p;
    if (m_handler) Director::getInstance()->getTouchDispatcher()->setPriority(m_handler, p);
}

void Layer::setSwallowsTouches(bool on) {
    m_swallows = on;
    if (m_handler) Director::getInstance()->getTouchDispatcher()->setSwallows(m_handler, on);
}

void Layer::registerHandler() {
    // m_handler has room for one id; a second registration would lose the first, which could then
    // not be removed.
    if (m_handler) return;
    TouchCallbacks cb;
    cb.began = [this](Touch& t) { return onTouchBegan(t); };
    cb.moved = [this](Touch& t) { onTouchMoved(t); };
    cb.ended = [this](Touch& t) { onTouchEnded(t); };
    cb.cancelled = [this](Touch& t) { onTouchCancelled(t); };
    m_handler = Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, m_touchPriority, m_swallows,
                                                                                  std::move(cb));
}

void Layer::unregisterHandler() {
    if (!m_handler) return;
    Director::getInstance()->getTouchDispatcher()->removeHandler(m_handler);
    // Zero marks the layer as unregistered, so that it can register again.
    m_handler = 0;
}

void Layer::onEnter() {
    Node::onEnter();
    if (m_touchEnabled) registerHandler();
}

void Layer::onExit() {
    // m_touchEnabled stays as it was, so a layer that enters again gets its handler back.
    unregisterHandler();
    Node::onExit();
}

bool Layer::onTouchBegan(Touch& t) { return m_callbacks.began ? m_callbacks.began(t) : true; }
void Layer::onTouchMoved(Touch& t) { if (m_callbacks.moved) m_callbacks.moved(t); }
void Layer::onTouchEnded(Touch& t) { if (m_callbacks.ended) m_callbacks.ended(t); }
void Layer::onTouchCancelled(Touch& t) { if (m_callbacks.cancelled) m_callbacks.cancelled(t); }

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto l = make<LayerColor>();
    l->setContentSize({width, height});
    l->setColor({color.r, color.g, color.b});
    // Alpha goes in as the node's opacity, apart from the colour, and commandFor reads the node's
    // look from there.
    l->setOpacity(color.a);
    return l;
}

void LayerColor::draw(Renderer& r, const AffineTransform& toWorld) {
    auto cmd = r.commandFor(DrawCommand::Kind::Rect, this, toWorld, getContentSize());
    if (r.isClippedOut(cmd.worldRect)) return;
    r.submit(cmd);
}

}  // namespace engine
