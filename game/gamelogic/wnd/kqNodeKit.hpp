#pragma once
// Small steps on a window's parts that may be missing from its layout: each does nothing
// without the node, so a layout that lacks a part leaves the rest of the window working.
#include <functional>
#include <string>
#include <utility>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Node.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"

namespace kqNodeKit {

// The child of `parent` with that tag as a T, or nullptr (no parent, no child, other kind).
template <class T>
T* child(engine::Node* parent, int tag) {
    return parent ? dynamic_cast<T*>(parent->getChildByTag(tag)) : nullptr;
}

inline void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

inline void setShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// Runs `action` when a touch ends inside the button; nothing without a button.
inline void onClick(engine::ControlButton* button, std::function<void()> action) {
    if (!button) return;
    button->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                       [action = std::move(action)](engine::Control*, engine::ControlEvent) { action(); });
}

// Draws every state picture of a button grey, or normal again: a look only, the button keeps
// taking touches (disabling is setEnabled).
inline void setGray(engine::ControlButton* button, bool grey) {
    if (!button) return;
    for (auto state : {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled,
                       engine::ControlState::Selected})
        if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(button->getBackgroundForState(state))) slice->setGray(grey);
}

// Whether the button's normal picture is drawn grey.
inline bool isGray(const engine::ControlButton* button) {
    auto* slice = button ? dynamic_cast<engine::Scale9Sprite*>(button->getBackgroundForState(engine::ControlState::Normal)) : nullptr;
    return slice && slice->isGray();
}

// Makes a picture (or a node of pictures) drawn over a button the button's own, where it stands:
// what lies under a finger on the picture is then the button, not a picture over it. Nothing
// without either.
inline void drawOnButton(engine::ControlButton* button, engine::Node* picture) {
    if (!button || !picture || picture->getParent() != button->getParent()) return;
    engine::RefPtr<engine::Node> held(picture);
    picture->removeFromParentAndCleanup(false);
    picture->setPosition(picture->getPosition() - button->getPosition() +
                         engine::Vec2{button->getAnchorPoint().x * button->getContentSize().width,
                                      button->getAnchorPoint().y * button->getContentSize().height});
    button->addChild(picture);
}

}  // namespace kqNodeKit
