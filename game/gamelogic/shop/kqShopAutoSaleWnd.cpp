/*
 * Three reusable cells are built at start and filled from a list of bag entries, whose total price
 * is shown under them. refresh() keeps its own copy of the list, and onSale() builds the request
 * from that copy, so what is sold depends on the last refresh() and not on the bag at the time of
 * the tap. Both look at no more than the first kCells entries. Item records supply name, icon,
 * quality and price; the entries supply ids and counts.
 */
#include "game/gamelogic/shop/kqShopAutoSaleWnd.hpp"

#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqNetMsgBag.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {

// Returns nullptr both when the item table is not loaded and when the id has no record; callers
// need only one check.
const rvItemRecord* autoSaleRecord(int templateId) {
    const kqItemTable* items = kqTables::find<kqItemTable>();
    return items ? items->getRecord(templateId) : nullptr;
}

// Turns a JSON number into the integer form that the sale request carries.
long long saleWhole(const Json& entry, const char* key) { return kqUtil::wholeNumber<long long>(kqRecord::number(entry, key)); }

}  // namespace

// ---- kqShopAutoSaleItem ------------------------------------------------------------------------

engine::RefPtr<kqShopAutoSaleItem> kqShopAutoSaleItem::create(engine::Node* layoutNode) {
    // The content node is checked before the item is made, so a layout without it yields nullptr
    // and no half-built cell.
    engine::Node* content = layoutNode ? layoutNode->getChildByTag(kTagContent) : nullptr;
    if (!content) return nullptr;
    auto item = engine::make<kqShopAutoSaleItem>();
    item->setContentSize(layoutNode->getContentSize());
    // Placed by its middle, as the window lines the cells up on the middle place.
    item->setAnchorPoint({0.5f, 0.5f});
    // The pointers fetched below are raw and point into this subtree, so they hold only as long as
    // the layout stays a child of the item.
    item->addChild(layoutNode);
    item->m_btnFrame = child<engine::ControlButton>(content, kTagFrame);
    item->m_icon = child<engine::Sprite>(content, kTagIcon);
    item->m_lbCount = child<engine::Label>(content, kTagCount);
    item->m_lbName = child<engine::Label>(content, kTagName);
    if (item->m_icon) item->m_icon->setMaskTexture(MASK_NOMRML_TEX);
    for (int tag : {kTagHeroFrag, kTagEquipFrag, kTagUp, kTagLevel, kTagItemSel, kTagFragSel})
        setShown(content->getChildByTag(tag), false);
    return item;
}

// The entry is copied, so the caller's list may change afterwards. Without a record the count is
// still updated, but frame, icon and name stay as they were.
void kqShopAutoSaleItem::refresh(const Json* entry, const rvItemRecord* itemRecord) {
    setVisible(entry != nullptr);
    if (!entry) return;
    m_itemInfo = *entry;
    const double count = kqRecord::number(m_itemInfo, "Count");
    setShown(m_lbCount, count > 1);
    // A count of 1 hides the label, so its text need not be touched; a count of 5 shows "5".
    if (count > 1) setText(m_lbCount, std::to_string(static_cast<long long>(count)));
    if (!itemRecord) return;
    kqColor::refreshEquipFrameTex(m_btnFrame, static_cast<int>(itemRecord->quality.value_or(0)));
    if (m_icon) m_icon->setTexture(itemRecord->getIconPath());
    setText(m_lbName, itemRecord->name);
}

// ---- kqShopAutoSaleWnd -------------------------------------------------------------------------

engine::RefPtr<kqShopAutoSaleWnd> kqShopAutoSaleWnd::create() {
    auto wnd = engine::make<kqShopAutoSaleWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Fails only when the layout or its panel is missing. A cell that can't be built, or has no place
// in the panel, leaves a null slot in m_saleItems that refresh() has to skip.
bool kqShopAutoSaleWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    if (!panel) return false;
    for (int k = 0; k < kCells; ++k) {
        engine::Node* place = panel->getChildByTag(kTagPlaceFirst + k);
        LayoutLoadResult cell =
            LayoutLoader(kqShopAutoSaleItem::kLayout, engine::LayoutReader::create().get(), true, "", true, true);
        engine::RefPtr<kqShopAutoSaleItem> item = cell ? kqShopAutoSaleItem::create(cell.root.get()) : nullptr;
        if (!item || !place) continue;
        // The place node only marks a position: it is hidden and the cell is put at the same
        // point.
        setShown(place, false);
        item->setPosition(place->getPosition());
        panel->addChild(item.get());
        m_saleItems[static_cast<size_t>(k)] = item;
        // With kCells at 3 this is k == 1, the middle place, whose x becomes the centre for lining
        // up the cells shown.
        if (k == kCells / 2) m_centerPositionX = place->getPosition().x;
    }
    m_lbTotal = child<engine::Label>(panel, kTagTotal);
    m_btnSale = child<engine::ControlButton>(panel, kTagSale);
    ui::setButtonStroke(m_btnSale, engine::Color3B::white(), 24, BTN_YELLOW_STOKE_COLOR);
    onClick(m_btnSale, [this] { onSale(); });
    bindTouchTest(child<engine::ControlButton>(root, kTagTouch), panel, nullptr);
    return true;
}

void kqShopAutoSaleWnd::refresh(const Json& list) {
    // Anything that is not an array becomes an empty one, so the indexing here and in onSale() can
    // rely on an array.
    m_itemList = list.is_array() ? list : Json::array();
    std::vector<engine::Node*> shown;
    double total = 0;
    for (size_t k = 0; k < m_saleItems.size(); ++k) {
        kqShopAutoSaleItem* cell = m_saleItems[k].get();
        if (!cell) continue;
        // Hidden first, so that a shorter list leaves no cell showing an entry of the last one.
        cell->setVisible(false);
        cell->setScale(kCellScale);
        if (k >= m_itemList.size()) continue;
        const Json& entry = m_itemList[k];
        const rvItemRecord* record = autoSaleRecord(kqRecord::intNumber(entry, "TemplateId"));
        cell->refresh(&entry, record);
        // An entry without a record adds nothing. Two entries priced 500 and 200 with counts 3 and
        // 2 give 1500 + 400 = 1900.
        if (record) total += record->sellPrice.value_or(0) * kqRecord::number(entry, "Count");
        shown.push_back(cell);
    }
    // Only the filled cells are passed, so one or two entries are arranged about the centre rather
    // than from the first place.
    kqUIEffect::centerStar(shown, m_centerPositionX);
    setText(m_lbTotal, std::to_string(static_cast<long long>(total)));
}

void kqShopAutoSaleWnd::onSale() {
    if (m_itemList.empty()) return;
    Json sale = Json::array();
    // The stored list may be longer than the cells; the second bound keeps entries past the third
    // out of the request.
    for (size_t k = 0; k < m_itemList.size() && k < static_cast<size_t>(kCells); ++k) {
        const Json& entry = m_itemList[k];
        // Each entry goes out as a bare array, so the order id, template id, count is what gives
        // the numbers their meaning.
        sale.push_back(Json::array({saleWhole(entry, "ItemId"), saleWhole(entry, "TemplateId"), saleWhole(entry, "Count")}));
    }
    // Holds the window through hide(), which may release the last other reference.
    engine::RefPtr<kqShopAutoSaleWnd> hold(this);
    kqNetMsgBag::SaleItem_Req(sale);
    hide();
}
