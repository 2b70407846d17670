#include "game/gamelogic/widgets/menu/kqBaseMenu.hpp"

#include "engine/Action.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"

namespace {

// Greys or un-greys what an item draws: a button's pictures for every state, or the item
// itself when it is a picture.
void setItemGray(engine::Node* item, bool gray) {
    auto greyPicture = [gray](engine::Node* node) {
        if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(node)) slice->setGray(gray);
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGray(gray);
    };
    if (auto* button = dynamic_cast<engine::ControlButton*>(item)) {
        for (auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted,
                           engine::ControlState::Disabled, engine::ControlState::Selected})
            greyPicture(button->getBackgroundForState(state));
        return;
    }
    greyPicture(item);
}

void styleItem(engine::ControlButton* button) {
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(0, 0);
    button->setZoomOnTouchDown(true);
}

}  // namespace

engine::RefPtr<engine::ControlButton> kqBaseMenu::createMenuItem(const std::string& image, Handler handler) {
    auto button = ui::createButton(image, image, std::move(handler));
    styleItem(button.get());
    m_items.push_back(button);
    return button;
}

engine::RefPtr<engine::ControlButton> kqBaseMenu::createSpineMenuItem(const std::string& animationName,
                                                                     Handler handler) {
    auto [button, animation] = ui::createSpineButton(kSpineMenuFile, animationName, std::move(handler), 100, 110);
    styleItem(button.get());
    m_items.push_back(button);
    if (animation) m_anims[button.get()] = animation;
    return button;
}

engine::SkeletonAnimation* kqBaseMenu::anim(const engine::Node* item) const {
    auto it = m_anims.find(item);
    return it == m_anims.end() ? nullptr : it->second.get();
}

engine::Vec2 kqBaseMenu::togglePosition() const { return {-menuSize / 2, 0}; }
engine::Vec2 kqBaseMenu::horizontalPosition(int n) const { return {-n * menuSize - menuSize / 2, 0}; }
engine::Vec2 kqBaseMenu::verticalPosition(int n) const { return {-menuSize / 2, n * menuSize}; }

void kqBaseMenu::setMenuExtern(engine::Node* item) {
    if (!item || !menus) return;
    item->setPosition(togglePosition());
    menus->addChild(item);
}

void kqBaseMenu::addMenuItem(engine::Node* item, std::optional<bool> enabled, bool vertical) {
    if (!item || !menus) return;
    menus->addChild(item);
    if (enabled) setItemGray(item, !*enabled);
    if (vertical) {
        yDirItemList.emplace_back(item);
        item->setPositionY(static_cast<float>(yDirItemList.size()) * menuSize);
    } else {
        xDirItemList.emplace_back(item);
        item->setPositionX(horizontalPosition(static_cast<int>(xDirItemList.size())).x);
    }
}

void kqBaseMenu::createMenu() {
    menuSize = kDefaultMenuSize;
    menuPopuped = false;
    if (menus) menus->removeFromParentAndCleanup(true);
    menus = engine::Node::create();
    menus->setAnchorPoint({0, 0});
    menus->setPosition(0, menuSize / 2);
    menus->setCascadeOpacityEnabled(true);
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    addChild(menus.get());
    xDirItemList.clear();
    yDirItemList.clear();
}

void kqBaseMenu::shrinkAndextern() {
    if (menuPopuped)
        shrink();
    else
        externMenu();
}

void kqBaseMenu::externMenu() {
    if (menuPopuped || !menus) return;
    engine::RefPtr<kqBaseMenu> hold(this);
    // Re-adding puts the menu in front of the anchor's other children.
    if (parent) {
        if (getParent()) removeFromParentAndCleanup(false);
        menus->stopAllActions();
        menus->setOpacity(255);
        parent->addChild(this);
    } else {
        menus->stopAllActions();
        menus->setOpacity(255);
    }
    auto open = [](engine::Node* item, engine::Vec2 target, float seconds) {
        item->stopAllActions();
        item->runAction(
            engine::Spawn::create({engine::MoveTo::create(seconds, target), engine::FadeIn::create(seconds)}).get());
        item->setRotation(0);
        item->setVisible(true);
    };
    for (size_t i = 0; i < xDirItemList.size(); ++i) {
        engine::Node* item = xDirItemList[i].get();
        item->setOpacity(0);
        item->setPositionY(0);
        open(item, horizontalPosition(static_cast<int>(i + 1)), kHorizontalSeconds);
    }
    for (size_t i = 0; i < yDirItemList.size(); ++i) {
        engine::Node* item = yDirItemList[i].get();
        item->setOpacity(0);
        item->setPositionX(togglePosition().x);
        open(item, verticalPosition(static_cast<int>(i + 1)), kVerticalSeconds);
    }
    menuPopuped = true;
    // The menu owns its container, so the container's actions never outlive it.
    menus->stopAllActions();
    menus->runAction(engine::Sequence::create({engine::CallFunc::create([this] { beginExtern(); }),
                                               engine::DelayTime::create(kEndHookSeconds),
                                               engine::CallFunc::create([this] { endExtern(); })})
                         .get());
}

void kqBaseMenu::shrink() {
    if (!menuPopuped || !menus) return;
    menuPopuped = false;
    // The moves start from wherever the items are, their running actions left alone.
    auto close = [this](engine::Node* item, float seconds) {
        item->runAction(
            engine::Spawn::create({engine::MoveTo::create(seconds, togglePosition()), engine::FadeOut::create(seconds)})
                .get());
        item->setRotation(0);
    };
    for (auto& item : xDirItemList) close(item.get(), kHorizontalSeconds);
    for (auto& item : yDirItemList) close(item.get(), kVerticalSeconds);
    menus->stopAllActions();
    menus->runAction(engine::Sequence::create({engine::CallFunc::create([this] { beginShrink(); }),
                                               engine::DelayTime::create(kEndHookSeconds),
                                               engine::CallFunc::create([this] {
                                                   for (auto& item : yDirItemList) item->setVisible(false);
                                                   for (auto& item : xDirItemList) item->setVisible(false);
                                                   endShrink();
                                               })})
                         .get());
}

bool kqBaseMenu::isContained(float x, float y) const {
    if (!menus || menus->getChildren().empty()) return false;
    for (const auto& child : menus->getChildren())
        if (child->isVisible() && kqUtil::PointInCtrl(child.get(), x, y)) return true;
    return false;
}
