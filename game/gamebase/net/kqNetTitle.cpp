/*
 * Keeps one full-screen layer with an icon, and puts it on or takes it off the running scene
 * together with switching touch dispatching. init must run before show, which does nothing until
 * the layer exists; createNetTitle sees to that order. The icon's delay and turning are actions on
 * the sprite, and a repeated show stops them and starts the one-second wait afresh.
 */
#include "game/gamebase/net/kqNetTitle.hpp"

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "engine/Sprite.hpp"
#include "engine/Touch.hpp"

using namespace engine;

kqNetTitle::kqNetTitle() = default;
kqNetTitle::~kqNetTitle() = default;

void kqNetTitle::init() {
    Director* director = Director::getInstance();
    const Size frame = director->getWinSize();
    m_wnd = LayerColor::create(Color4B{75, 75, 75, 0}, frame.width, frame.height);
    m_sprite = Sprite::create(kIconImage);
    // Without its picture the spinner still blocks touches; the icon is then an empty sprite.
    if (!m_sprite) m_sprite = Sprite::create();
    m_sprite->setAnchorPoint({0.5f, 0.5f});
    m_sprite->setPosition(frame.width / 2, frame.height / 2);
    // A frame 568 wide gives 568 / 1136, a scale of 0.5.
    m_sprite->setScale(frame.width / kDesignWidth);
    m_sprite->setVisible(false);
    m_wnd->addChild(m_sprite.get());
}

void kqNetTitle::show() {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene || !m_wnd) return;
    if (m_wnd->getParent()) m_wnd->removeFromParentAndCleanup(false);
    scene->addChild(m_wnd.get());
    m_sprite->stopAllActions();
    m_sprite->setVisible(false);
    Sprite* icon = m_sprite.get();
    // RepeatForever never finishes, so the turn is started by a call at the end of the sequence
    // instead of being a step in it.
    auto turn = CallFunc::create([icon] { icon->runAction(RepeatForever::create(RotateBy::create(1.0f, -360.0f)).get()); });
    m_sprite->runAction(Sequence::create({DelayTime::create(1.0f), Show::create(), turn}).get());
    director->getTouchDispatcher()->setDispatchEvents(false);
}

void kqNetTitle::hide() {
    if (m_sprite) m_sprite->stopAllActions();
    if (m_wnd && m_wnd->getParent()) m_wnd->removeFromParentAndCleanup(false);
    if (Director* director = Director::peekInstance()) director->getTouchDispatcher()->setDispatchEvents(true);
}

bool kqNetTitle::isShow() const { return m_wnd && m_wnd->getParent() != nullptr; }

kqNetTitle* createNetTitle() {
    auto* title = new kqNetTitle();
    title->init();
    return title;
}
