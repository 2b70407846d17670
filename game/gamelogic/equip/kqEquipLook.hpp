#pragma once
// How the equipment lists, cells and tips are made and draw a piece from its item record: its
// icon under a mask, its name in its quality's colour.
#include <array>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/widgets/cell/kqEmboitementItem.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

namespace kqEquipLook {

inline int quality(const rvItemRecord& record) { return static_cast<int>(record.quality.value_or(0)); }

// A record without an icon path leaves the icon as it was.
inline void icon(engine::Sprite* sprite, const rvItemRecord& record, engine::Texture* mask) {
    if (!sprite || record.getIconPath().empty()) return;
    sprite->setTexture(record.getIconPath());
    sprite->setMaskTexture(mask);
}

inline void name(engine::Label* label, const rvItemRecord& record) {
    if (!label) return;
    label->setString(record.name);
    label->setColor(kqColor::getEquipColor(quality(record)).first);
}

// A new vertical list filling the layer, bound to the holder, its rows made of "tb_line".
inline engine::ScrollView* verticalListOver(engine::Node* layer, kqTableViewHelper& helper, engine::Ref* holder) {
    const engine::Size area = layer->getContentSize();
    engine::ScrollView* view = helper.createTableView(area, area, 1, holder);
    view->setPosition({0, 0});
    layer->addChild(view);
    helper.createListView("tb_line");
    return view;
}

// A vertical scroll view without bounce over the size and place of the layout's scroll area,
// holding the block (taken from where it stood) as its content; null without either.
inline engine::ScrollView* scrollInto(engine::Node* area, engine::Node* block) {
    if (!area || !block || !area->getParent()) return nullptr;
    auto view = engine::ScrollView::create(area->getContentSize());
    view->setDirection(engine::ScrollDirection::Vertical);
    view->setBounceable(false);
    view->setPosition(area->getPosition());
    area->getParent()->addChild(view.get(), area->getLocalZOrder());
    area->setVisible(false);
    engine::RefPtr<engine::Node> hold(block);
    block->removeFromParentAndCleanup(false);
    block->setPosition({0, 0});
    view->setContentSize(block->getContentSize());
    view->getContainer()->addChild(block);
    return view.get();
}

// A scroll hint pulsing for good: up to full opacity in 1 s, down to 20 in 0.7 s.
inline void pulseHint(engine::Node* hint) {
    if (!hint) return;
    hint->stopAllActions();
    auto pulse = engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(0.7f, 20)});
    hint->runAction(engine::RepeatForever::create(pulse).get());
}

// The four pieces of a set over copies of the item cell, at the block's placeholders tagged
// firstTag to firstTag + 3; a cell whose placeholder is missing stays null.
inline std::array<engine::RefPtr<kqEmboitementItem>, 4> setPiecesAt(engine::Node* block, int firstTag, float scale) {
    std::array<engine::RefPtr<kqEmboitementItem>, 4> pieces;
    auto reader = kqTableViewHelper::create();
    if (!block || !reader->loadLayoutFile("tb_item")) return pieces;
    for (int i = 0; i < 4; ++i) {
        engine::Node* place = block->getChildByTag(firstTag + i);
        if (!place) continue;
        pieces[i] = kqEmboitementItem::create(reader->readLayoutNode().get(), i + 1);
        pieces[i]->setScale(scale);
        ui::replaceCtrl(place, pieces[i].get());
    }
    return pieces;
}

// A list cell's button: its touches pass on to the list, and one that moved farther than
// MOVE_TEST_DELTA is a scroll, not a tap. The cell is held while it acts.
template <class Cell>
void tapsTo(engine::ControlButton* button, Cell* cell, void (Cell::*onTouch)()) {
    if (!button) return;
    button->setMoveThreshold(MOVE_TEST_DELTA);
    button->setSwallowsTouches(false);
    kqNodeKit::onClick(button, [cell, onTouch] {
        engine::RefPtr<Cell> hold(cell);
        (cell->*onTouch)();
    });
}

}  // namespace kqEquipLook
