/*
 * Lays out a grid of formation items once, in the panel's constructor, and from then on only
 * refills it: refresh takes the sorted records from the player's tech handler and hands record i
 * to item i. Pressing an item does two things, opening the formation tip through the window stack
 * and having the window's slot panel mark the pattern; the release undoes both. The toggle button
 * merely shows or hides the list and its background, whatever the items hold.
 */
#include "game/gamelogic/battle/kqFormationListPanel.hpp"

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamelogic/battle/kqFormationKit.hpp"
#include "game/gamelogic/battle/kqFormationSlotPanel.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;

namespace {

constexpr float kRowWidth = 240, kRowHeight = 80;
constexpr float kItemX[] = {20, 140};

// The table keeps the id as an optional double; a null record or an absent id reads as 0.
int idOf(const kqTechRecord* record) { return record && record->templateId ? static_cast<int>(*record->templateId) : 0; }

}  // namespace

engine::RefPtr<kqFormationItem> kqFormationItem::create(engine::Node* node, kqFormationWnd* window) {
    auto item = engine::make<kqFormationItem>();
    item->m_wnd = window;
    item->setContentSize({100, 100});
    if (node) item->addChild(node);
    item->m_spriteFormation = child<engine::Sprite>(node, kTagImage);
    item->m_spriteFont = child<engine::Sprite>(node, kTagName);
    // The layout's text label is swapped for a digit label here, so the member points at the
    // replacement and not at the node the layout read.
    item->m_lbLevel = replaceWithDigits(child<engine::Label>(node, kTagLevel), 0.5f);
    item->m_btnTouch = child<engine::ControlButton>(node, kTagButton);
    if (engine::ControlButton* b = item->m_btnTouch) {
        b->setSwallowsTouches(false);
        // The press lets the touch pass on to the list, which it leaves to scroll beyond 50 points.
        b->setMoveThreshold(MOVE_TEST_DELTA);
        // The handlers take a bare pointer because the button sits below the item: a counted
        // reference would let the item keep itself alive through its own child.
        kqFormationItem* self = item.get();
        kqFormationKit::on(b, engine::ControlEvent::TouchDown, [self] { self->onTouchDown(); });
        kqFormationKit::on(b, engine::ControlEvent::TouchEnd, [self] { self->onTouchEnd(); });
    }
    return item;
}

void kqFormationItem::refresh(const kqTechRecord* record) {
    // The record is stored even when the item ends up hidden; onTouchDown takes the formation's id
    // from it.
    m_techRecord = record;
    const int id = idOf(record);
    const kqTechHandler* tech = g_Self ? g_Self->kTechHandler.get() : nullptr;
    const bool learnt = tech && tech->isVisible(id);
    setVisible(learnt);
    if (!learnt) return;
    if (m_spriteFormation) m_spriteFormation->setTexture("image/icon/formation/small_formation_" + std::to_string(id) + ".png");
    if (m_spriteFont) m_spriteFont->setTexture("image/icon/formation/text_" + std::to_string(id) + ".png");
    if (m_lbLevel) m_lbLevel->setString(std::to_string(kqRecord::intNumber(*tech->getStudyedTech(id), "Level", 0)));
}

void kqFormationItem::onTouchDown() {
    if (!m_techRecord || !m_wnd) return;
    onWndStack([&](kqWndStack& stack) { kqWnd::showFormationTip(stack, idOf(m_techRecord)); });
    m_wnd->panelFormationSlots()->showSlotFormationTip(idOf(m_techRecord));
}

void kqFormationItem::onTouchEnd() {
    onWndStack([](kqWndStack& stack) { kqWnd::hideFormationTip(stack); });
    // The slot panel answers by redrawing each slot from the lineup, which is what clears the
    // pattern marks.
    if (m_wnd) m_wnd->panelFormationSlots()->hideSlotFormationTip();
}

kqFormationListPanel::kqFormationListPanel(engine::Node* node, kqFormationWnd* window) : m_wnd(window) {
    btnTouch = child<engine::ControlButton>(node, kTagButton);
    layerList = node ? node->getChildByTag(kTagList) : nullptr;
    spriteBg = node ? node->getChildByTag(kTagBg) : nullptr;
    if (layerList) layerList->setVisible(false);
    if (spriteBg) spriteBg->setVisible(false);
    // The panel is neither a node nor reference counted and the handler holds a bare this, so the
    // panel has to outlive its button.
    kqFormationKit::on(btnTouch, engine::ControlEvent::TouchUpInside, [this] { onTouch(); });
    engine::RefPtr<kqTableViewHelper> items = kqTableViewHelper::create();
    const bool loaded = items->loadLayoutFile(kqFormationItem::kLayout);
    m_builder = kqTableViewHelper::create();
    // Without a list node the size falls back to 240 by 4 * 80 = 320, and the items are still
    // built, so m_items has its full length either way.
    const engine::Size size = layerList ? layerList->getContentSize() : engine::Size{kRowWidth, kRowHeight * kRows};
    engine::ScrollView* view = m_builder->createTableView(size, size, 1);
    if (layerList && view) layerList->addChild(view);
    engine::RefPtr<kqTableViewHelper> rows = kqTableViewHelper::create();
    const bool rowLoaded = rows->loadLayoutFile("tb_line");
    // Items are stored in reading order, left then right, row by row: m_items[5] is the right item
    // of the third row (2 * 2 + 1). refresh relies on this to place the sorted records.
    for (int r = 0; r < kRows; ++r) {
        engine::RefPtr<engine::Node> row = rowLoaded ? rows->readLayoutNode() : engine::Node::create();
        row->setContentSize({kRowWidth, kRowHeight});
        for (float x : kItemX) {
            // If a layout failed to load, a plain node stands in for the row and a null copy gives
            // an item without pictures, so the count of items stays the same.
            engine::RefPtr<engine::Node> copy = loaded ? items->readLayoutNode() : nullptr;
            engine::RefPtr<kqFormationItem> item = kqFormationItem::create(copy.get(), window);
            item->setPosition({x, 0});
            item->setVisible(false);
            row->addChild(item.get());
            m_items.push_back(item);
        }
        m_builder->addCell(row.get());
    }
    m_builder->refreshTabelView();
}

// Defined here because the header only forward-declares kqTableViewHelper, and releasing m_builder
// needs the complete class.
kqFormationListPanel::~kqFormationListPanel() = default;

void kqFormationListPanel::refresh() {
    if (btnTouch) btnTouch->setVisible(g_Self && g_Self->getLevel() >= kOpenLevel);
    sortedFormationRecords.clear();
    if (g_Self && g_Self->kTechHandler) sortedFormationRecords = g_Self->kTechHandler->sortFormationList();
    // The shorter list sets the count: a ninth record has no item to go to, and items past the
    // last record are left as they were.
    for (size_t i = 0; i < sortedFormationRecords.size() && i < m_items.size(); ++i) {
        m_items[i]->refresh(sortedFormationRecords[i]);
    }
}

void kqFormationListPanel::onTouch() {
    // The constructor hides both nodes to match the flag's initial false, so flag and nodes change
    // together from the first press on.
    showFlag = !showFlag;
    if (layerList) layerList->setVisible(showFlag);
    if (spriteBg) spriteBg->setVisible(showFlag);
}
