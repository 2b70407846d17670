/*
 * Shows one part of a set as a framed icon and, on a click, opens the window listing ways to get
 * that item. The index given at creation fixes which part the cell stands for; refresh takes that
 * part from a set record and remembers its template, and the click uses the remembered template.
 * So refresh has to run before a click has an item to show.
 */
#include "game/gamelogic/widgets/cell/kqEmboitementItem.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using namespace kqNodeKit;

engine::RefPtr<kqEmboitementItem> kqEmboitementItem::create(engine::Node* layoutNode, int index) {
    auto cell = engine::make<kqEmboitementItem>();
    cell->m_index = index;
    if (!layoutNode) return cell;
    cell->addChild(layoutNode);
    engine::Node* content = layoutNode->getChildByTag(kTagContent);
    // A layout without a content child is taken to hold the controls directly.
    if (!content) content = layoutNode;
    cell->setContentSize(content->getContentSize());
    cell->m_btnFrame = child<engine::ControlButton>(content, kTagFrame);
    cell->m_spriteIcon = child<engine::Sprite>(content, kTagIcon);
    // These extras of the cell layout are not used here and stay hidden; a tag the layout lacks is
    // passed on as null.
    for (int tag : {kTagHeroFrag, kTagEquipFrag, kTagNum, kTagDouble}) setShown(content->getChildByTag(tag), false);
    if (cell->m_spriteIcon) cell->m_spriteIcon->setMaskTexture(MASK_NOMRML_TEX);
    if (cell->m_btnFrame) {
        cell->m_btnFrame->setMoveThreshold(MOVE_TEST_DELTA);
        cell->m_btnFrame->setSwallowsTouches(false);
        // The handler captures a bare pointer because a counted one would form a cycle from cell
        // to layout to button and back, and the cell would never be freed. The reference taken
        // inside lasts just for the click, in case opening the window drops the cell.
        kqEmboitementItem* raw = cell.get();
        onClick(cell->m_btnFrame, [raw] {
            engine::RefPtr<kqEmboitementItem> hold(raw);
            raw->onTouch();
        });
    }
    return cell;
}

void kqEmboitementItem::refresh(const rvEmboitementRecord& setRecord) {
    // Indexes 1 to 3 choose their own part and any other value gives part4, so index 4 and index 7
    // show the same one.
    const std::optional<double>& part = m_index == 1   ? setRecord.part1
                                        : m_index == 2 ? setRecord.part2
                                        : m_index == 3 ? setRecord.part3
                                                       : setRecord.part4;
    // An absent part becomes template 0.
    m_templateId = static_cast<int>(part.value_or(0));
    const rvItemRecord* item = kqModelTables::item(m_templateId);
    if (!item) return;
    kqColor::refreshEquipFrameTex(m_btnFrame, static_cast<int>(item->quality.value_or(0)));
    if (m_spriteIcon && !item->getIconPath().empty()) m_spriteIcon->setTexture(item->getIconPath());
}

void kqEmboitementItem::onTouch() {
    // Copied to a local so that the callback does not depend on the cell.
    const int templateId = m_templateId;
    onWndStack([templateId](kqWndStack& stack) { kqWnd::showItemGetWay(stack, templateId); });
}
