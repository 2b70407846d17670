/*
 * Runs a menu whose items slide between the toggle and their resting places. Items are made first,
 * then placed by addMenuItem, whose order fixes each item's number and so its place. Opening and
 * closing start one move per item and one sequence on the container that times the hooks;
 * m_menuPopuped flips as soon as a change starts, not when its animation ends. The toggle sits in
 * the container but in neither item list, so the moves and the final hiding leave it alone.
 */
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
    // A cast that fails yields null, so a state without a picture, or a node of another type, is
    // passed over.
    auto greyPicture = [gray](engine::Node* node) {
        if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(node)) slice->setGray(gray);
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGray(gray);
    };
    if (auto* button = dynamic_cast<engine::ControlButton*>(item)) {
        // Each state may have its own picture, so all four are changed; otherwise a greyed button
        // could regain its colours when pressed.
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
    // This reference keeps the button alive even while it has no parent.
    m_items.push_back(button);
    return button;
}

engine::RefPtr<engine::ControlButton> kqBaseMenu::createSpineMenuItem(const std::string& animationName,
                                                                     Handler handler) {
    auto [button, animation] = ui::createSpineButton(kSpineMenuFile, animationName, std::move(handler), 100, 110);
    styleItem(button.get());
    m_items.push_back(button);
    // The map is keyed by the button's address. m_items holds the button, so the address cannot be
    // reused by another node while the entry exists.
    if (animation) m_anims[button.get()] = animation;
    return button;
}

engine::SkeletonAnimation* kqBaseMenu::anim(const engine::Node* item) const {
    auto it = m_anims.find(item);
    return it == m_anims.end() ? nullptr : it->second.get();
}

engine::Vec2 kqBaseMenu::togglePosition() const { return {-m_menuSize / 2, 0}; }
// With a menu size of 118, item 1 rests at x = -118 - 59 = -177 and item 2 at -295; the toggle is
// at -59.
engine::Vec2 kqBaseMenu::horizontalPosition(int n) const { return {-n * m_menuSize - m_menuSize / 2, 0}; }
// The column stands over the toggle: with a size of 118, item 1 rests at (-59, 118) and item 2 at
// (-59, 236).
engine::Vec2 kqBaseMenu::verticalPosition(int n) const { return {-m_menuSize / 2, n * m_menuSize}; }

void kqBaseMenu::setMenuExtern(engine::Node* item) {
    if (!item || !m_menus) return;
    item->setPosition(togglePosition());
    m_menus->addChild(item);
}

void kqBaseMenu::addMenuItem(engine::Node* item, std::optional<bool> enabled, bool vertical) {
    if (!item || !m_menus) return;
    m_menus->addChild(item);
    if (enabled) setItemGray(item, !*enabled);
    if (vertical) {
        // The item joins its list before it is placed, so the list's size is its number, counted
        // from 1.
        m_yDirItemList.emplace_back(item);
        item->setPositionY(static_cast<float>(m_yDirItemList.size()) * m_menuSize);
    } else {
        m_xDirItemList.emplace_back(item);
        item->setPositionX(horizontalPosition(static_cast<int>(m_xDirItemList.size())).x);
    }
}

void kqBaseMenu::createMenu() {
    m_menuSize = kDefaultMenuSize;
    m_menuPopuped = false;
    // A repeated call drops the earlier container with its children and starts again with empty
    // lists. Items made before stay referenced in m_items but must be added again to appear.
    if (m_menus) m_menus->removeFromParentAndCleanup(true);
    m_menus = engine::Node::create();
    m_menus->setAnchorPoint({0, 0});
    // Uses the menu size of this moment: a size set later changes where items rest, but not the
    // height of the container.
    m_menus->setPosition(0, m_menuSize / 2);
    m_menus->setCascadeOpacityEnabled(true);
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    addChild(m_menus.get());
    m_xDirItemList.clear();
    m_yDirItemList.clear();
}

void kqBaseMenu::shrinkAndextern() {
    if (m_menuPopuped)
        shrink();
    else
        externMenu();
}

void kqBaseMenu::externMenu() {
    if (m_menuPopuped || !m_menus) return;
    // Detaching from the anchor may release the last outside reference, so the menu holds itself
    // until it has been added again.
    engine::RefPtr<kqBaseMenu> hold(this);
    // Re-adding puts the menu in front of the anchor's other children.
    if (m_parent) {
        if (getParent()) removeFromParentAndCleanup(false);
        m_menus->stopAllActions();
        m_menus->setOpacity(255);
        m_parent->addChild(this);
    } else {
        m_menus->stopAllActions();
        m_menus->setOpacity(255);
    }
    auto open = [](engine::Node* item, engine::Vec2 target, float seconds) {
        // Stops a closing move that is still running, which would otherwise pull the item back to
        // the toggle while it opens.
        item->stopAllActions();
        item->runAction(
            engine::Spawn::create({engine::MoveTo::create(seconds, target), engine::FadeIn::create(seconds)}).get());
        item->setRotation(0);
        item->setVisible(true);
    };
    for (size_t i = 0; i < m_xDirItemList.size(); ++i) {
        engine::Node* item = m_xDirItemList[i].get();
        // The fade starts from fully transparent. Only y is set here, so the slide begins at the
        // item's current x, which is the toggle's after a completed close.
        item->setOpacity(0);
        item->setPositionY(0);
        open(item, horizontalPosition(static_cast<int>(i + 1)), kHorizontalSeconds);
    }
    for (size_t i = 0; i < m_yDirItemList.size(); ++i) {
        engine::Node* item = m_yDirItemList[i].get();
        item->setOpacity(0);
        item->setPositionX(togglePosition().x);
        open(item, verticalPosition(static_cast<int>(i + 1)), kVerticalSeconds);
    }
    // Set before the hooks run, so beginExtern and endExtern both see the menu as open.
    m_menuPopuped = true;
    // The menu owns its container, so the container's actions never outlive it.
    m_menus->stopAllActions();
    m_menus->runAction(engine::Sequence::create({engine::CallFunc::create([this] { beginExtern(); }),
                                               engine::DelayTime::create(kEndHookSeconds),
                                               engine::CallFunc::create([this] { endExtern(); })})
                         .get());
}

void kqBaseMenu::shrink() {
    if (!m_menuPopuped || !m_menus) return;
    m_menuPopuped = false;
    // The moves start from wherever the items are, their running actions left alone.
    auto close = [this](engine::Node* item, float seconds) {
        item->runAction(
            engine::Spawn::create({engine::MoveTo::create(seconds, togglePosition()), engine::FadeOut::create(seconds)})
                .get());
        item->setRotation(0);
    };
    for (auto& item : m_xDirItemList) close(item.get(), kHorizontalSeconds);
    for (auto& item : m_yDirItemList) close(item.get(), kVerticalSeconds);
    // Also cancels an endExtern still waiting from the opening, so a menu closed early never
    // reports that it finished opening.
    m_menus->stopAllActions();
    m_menus->runAction(engine::Sequence::create({engine::CallFunc::create([this] { beginShrink(); }),
                                               engine::DelayTime::create(kEndHookSeconds),
                                               engine::CallFunc::create([this] {
                                                   // The row's moves take 0.28 s but this runs at 0.21
                                                   // s, so row items are hidden with about a quarter of
                                                   // their move time left.
                                                   for (auto& item : m_yDirItemList) item->setVisible(false);
                                                   for (auto& item : m_xDirItemList) item->setVisible(false);
                                                   endShrink();
                                               })})
                         .get());
}

// Items hidden by a completed close are skipped, so a closed menu then answers for its toggle and
// no longer for its items.
bool kqBaseMenu::isContained(float x, float y) const {
    if (!m_menus || m_menus->getChildren().empty()) return false;
    for (const auto& child : m_menus->getChildren())
        if (child->isVisible() && kqUtil::PointInCtrl(child.get(), x, y)) return true;
    return false;
}
