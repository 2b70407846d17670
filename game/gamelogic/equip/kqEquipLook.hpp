#pragma once
// How the equipment lists, cells and tips are made and draw a piece from its item record: its
// icon under a mask, its name in its quality's colour.
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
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
