/*
 * Runs the bag window: a row of tabs, each with a list of entry cells, and one detail panel that
 * they share. Bag and fragment data come from the handlers of g_Self; a list turns them into
 * cells, and a tapped cell stores its entry as the list's selection and binds the panel to it,
 * which in turn lights the cell through the window. The panel's buttons send requests or open
 * further windows. Update events mark all tabs stale and refresh the current one, while sale, use
 * and compose acknowledgements recheck the bound entry. Cells, lists and the panel hold copies of
 * entries, so a copy can lag behind the handlers until one of these paths renews it.
 */
#include "game/gamelogic/bag/kqBagWnd.hpp"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/bag/kqNetMsgBag.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemPropStr.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqBagWnds.hpp"
#include "game/gamelogic/hero/kqHeroWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/getway/kqGetWayWnds.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqHeroOpeners.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrOwned = 400197, kStrSellConfirmTitle = 400301, kStrSellConfirm = 600142, kStrFragOwned = 600141,
              kStrFragUse = 600409, kStrKeyMissing = 500096, kStrExpMismatch = 500097, kStrGodPartWay = 400299,
              kStrOtherWay = 400300;

// The events doDestroy unregisters. Keep it in step with the registrations in init: an event added
// there belongs here too.
constexpr const char* kBagWndEvents[] = {kqGameEvent::Event_Update_Bag, kqGameEvent::Event_Update_EquipFragInfo,
                                   kqGameEvent::Event_SaleItem_Ack, kqGameEvent::Event_ItemUse_Ack,
                                   kqGameEvent::Event_EquipFragCompose_Ack};

// A missing value becomes 0 and a fraction is cut off, so 2.9 gives 2.
int bagWhole(const std::optional<double>& v) { return static_cast<int>(v.value_or(0)); }

// Item stacks carry an ItemId and fragments do not. A null entry also counts as a fragment, so
// callers check that something is bound before they rely on this.
bool isBagFragEntry(const Json& entry) { return !entry.is_object() || !entry.contains("ItemId"); }

// Null while there is no own role; callers then treat the bag as empty.
kqBagHandler* bagOfSelf() { return g_Self ? g_Self->kBagHandler.get() : nullptr; }
kqFragHandler* fragsOfSelf() { return g_Self ? g_Self->kFragHandler.get() : nullptr; }

std::string bagNumber(double v) { return kqUtil::numberText(v); }

// Replaces the first %s only, and returns a text without one unchanged. The name is inserted as it
// is, so a percent sign in it does no harm.
std::string bagWithName(std::string text, const std::string& name) {
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

void bagSetIcon(engine::Sprite* icon, const std::string& path) {
    // An empty path leaves the icon's present texture in place.
    if (icon && !path.empty()) icon->setTexture(path);
}

void bagNameInQuality(engine::Label* label, const std::string& name, int quality) {
    if (!label) return;
    label->setString(name);
    label->setColor(kqColor::getEquipColor(quality).first);
}

// A selected cell's frame takes no touch and still shows the frame drawn for its entry, not one a
// disabled state kept from an entry the cell showed before.
void disabledLooksNormal(engine::ControlButton* frame) {
    if (frame) frame->setBackgroundForState(nullptr, engine::ControlState::Disabled);
}

}  // namespace

// ---- bag cell ------------------------------------------------------------------------------

engine::RefPtr<kqBagItem> kqBagItem::create(engine::Node* layoutNode, int cellType, kqBagList* parentList) {
    auto cell = engine::make<kqBagItem>();
    cell->m_type = cellType;
    cell->m_parent = parentList;
    // Without a layout the cell is still returned, only with no widgets, so the list can position
    // and store it without a null check.
    if (!layoutNode) return cell;
    cell->addChild(layoutNode);
    cell->setContentSize(layoutNode->getContentSize());
    // Layouts without a content node keep their widgets directly under the root.
    engine::Node* c = layoutNode->getChildByTag(kTagContent);
    if (!c) c = layoutNode;
    cell->m_btnFrame = child<engine::ControlButton>(c, kTagFrame);
    cell->m_spriteIcon = child<engine::Sprite>(c, kTagIcon);
    setShown(c->getChildByTag(kTagHeroFrag), false);
    setShown(c->getChildByTag(kTagEquipFrag), false);
    cell->m_lbName = child<engine::Label>(c, kTagName);
    cell->m_lbCount = child<engine::Label>(c, kTagCount);
    cell->m_lbLevel = child<engine::Label>(c, kTagLevel);
    cell->m_spriteUp = c->getChildByTag(kTagUp);
    cell->m_itemSel = child<engine::Sprite>(c, kTagItemSel);
    cell->m_fragSel = child<engine::Sprite>(c, kTagFragSel);
    cell->m_gemSel = child<engine::Sprite>(c, kTagGemSel);
    // The selection's glow lies over the frame, never over the count or the level it marks.
    for (engine::Label* mark : {cell->m_lbCount, cell->m_lbLevel})
        if (mark) mark->setLocalZOrder(ZORDER_TOP);
    for (engine::Node* sel : {static_cast<engine::Node*>(cell->m_itemSel), static_cast<engine::Node*>(cell->m_fragSel),
                              static_cast<engine::Node*>(cell->m_gemSel)})
        setShown(sel, false);
    if (cell->m_btnFrame) {
        cell->m_btnFrame->setMoveThreshold(MOVE_TEST_DELTA);
        // Touches pass on to the scroll view behind, and the move threshold separates a tap from a
        // drag, so the list can be scrolled from on top of a cell.
        cell->m_btnFrame->setSwallowsTouches(false);
        // A plain pointer, because the cell owns the button and the button owns this callback; a
        // counted reference here would be a cycle that never frees the cell. The hold inside
        // covers just the tap itself.
        kqBagItem* raw = cell.get();
        onClick(cell->m_btnFrame, [raw] {
            engine::RefPtr<kqBagItem> hold(raw);
            raw->onTouch();
        });
    }
    return cell;
}

void kqBagItem::refresh(const Json* entry) {
    // A null entry unbinds and hides the cell. The list does this to pooled cells beyond its last
    // entry.
    m_bound = entry != nullptr;
    m_entry = entry ? *entry : Json();
    if (!entry) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // Cells are reused for entries of other kinds, so marks that only some kinds show are switched
    // off first.
    setShown(m_spriteUp, false);
    setShown(m_lbLevel, false);
    const int tid = kqRecord::intNumber(*entry, "TemplateId");
    const rvItemRecord* record = kqModelTables::item(tid);
    const double count = kqRecord::number(*entry, "Count");
    if (isBagFragEntry(*entry)) {
        if (!record) return;
        kqColor::refreshEquipFragFrameTex(m_btnFrame, bagWhole(record->quality));
        disabledLooksNormal(m_btnFrame);
        // The fragment mask stays on the sprite, which is why the ordinary item branch below sets
        // its own mask again.
        if (m_spriteIcon) m_spriteIcon->setMaskTexture(MASK_FRAG_TEX);
        bagSetIcon(m_spriteIcon, record->getIconPath());
        bagNameInQuality(m_lbName, record->name, bagWhole(record->quality));
        setText(m_lbCount, bagNumber(count));
        setShown(m_lbCount, true);
        const kqFragHandler* frags = fragsOfSelf();
        const double need = frags ? frags->getEquipComposeNeeds(tid).first : 0;
        // The mark appears once the count covers what composing needs: with a need of 20, a count
        // of 20 shows it and 19 does not.
        setShown(m_spriteUp, need <= count);
        return;
    }
    // These classes never show a level, even if their entry carries one. An item without a record
    // is not counted among them.
    const bool consum = record && (bagWhole(record->itemClass) == EItemType::EItemType_Gift ||
                                   bagWhole(record->itemClass) == EItemType::EItemType_Res ||
                                   bagWhole(record->itemClass) == EItemType::EItemType_Other);
    const int level = kqRecord::intNumber(*entry, "Level");
    if (!consum && level > 0) {
        setText(m_lbLevel, std::to_string(level));
        setShown(m_lbLevel, true);
    }
    // A single item shows no number; fragments, handled above, show theirs even at 1.
    setShown(m_lbCount, count > 1);
    if (count > 1) setText(m_lbCount, bagNumber(count));
    if (!record) return;
    // Gems share the detail panel's drawing routine, so a gem looks alike in the list and in the
    // panel.
    if (bagWhole(record->itemClass) == EItemType::EItemType_Gem) {
        kqBagDetailItem::drawGem(m_btnFrame, m_spriteIcon, *record);
    } else {
        kqColor::refreshEquipFrameTex(m_btnFrame, bagWhole(record->quality));
        if (m_spriteIcon) m_spriteIcon->setMaskTexture(MASK_NOMRML_TEX);
    }
    disabledLooksNormal(m_btnFrame);
    bagSetIcon(m_spriteIcon, record->getIconPath());
    bagNameInQuality(m_lbName, record->name, bagWhole(record->quality));
}

// Works in two modes. With an item id, only the item entry with that id lights up; without one,
// the fragment entry with the given template does. An id that no entry carries, such as the -1
// sent when the panel is unbound, turns the marks off.
void kqBagItem::refreshSelectItem(const std::optional<long long>& itemId, int templateId) {
    const bool frag = m_bound && isBagFragEntry(m_entry);
    bool selected = false;
    if (itemId) {
        setShown(m_fragSel, false);
        // Compared by ItemId and not by template, so two stacks of the same item are told apart.
        const bool hit = m_bound && !frag && kqRecord::id(m_entry, "ItemId") == *itemId;
        const rvItemRecord* record = hit ? kqModelTables::item(kqRecord::intNumber(m_entry, "TemplateId")) : nullptr;
        const bool gem = record && bagWhole(record->itemClass) == EItemType::EItemType_Gem;
        // The glow has to fit the gem's outline, so its picture is chosen by shape: shape 3 loads
        // light_gem03.png.
        if (hit && gem && m_gemSel) m_gemSel->setTexture("image/bag/light_gem0" + std::to_string(bagWhole(record->gemShape)) + ".png");
        setShown(m_gemSel, hit && gem);
        setShown(m_itemSel, hit && !gem);
        selected = hit;
    } else {
        // In fragment mode the two item marks are cleared, since this cell may have been lit as an
        // item before.
        setShown(m_itemSel, false);
        setShown(m_gemSel, false);
        selected = frag && kqRecord::intNumber(m_entry, "TemplateId") == templateId;
        setShown(m_fragSel, selected);
    }
    // The lit cell is the entry the panel shows already: a tap there would show it again, so it
    // takes none, as the tab of the page shown takes none. Its frame looks as it did.
    if (m_btnFrame) m_btnFrame->setEnabled(!selected);
}

void kqBagItem::onTouch() {
    if (!m_bound || m_type != EBagItemType::Common || !m_parent || !m_parent->wnd()) return;
    // A copy of its own, so the pointer handed on stays valid even if this cell is bound to
    // another entry along the way.
    const Json entry = m_entry;
    // The list remembers the entry before the panel shows it; a later refresh of the list lights
    // its cell again from this selection.
    m_parent->setSelection(&entry);
    if (kqBagDetail* panel = m_parent->wnd()->panelDetail()) {
        panel->refreshByEquipId(&entry);
        setShown(panel->layer(), true);
    }
}

// ---- bag list ------------------------------------------------------------------------------

kqBagList::kqBagList(engine::Node* layer, int tabType, int itemType, kqBagWnd* wnd)
    : m_layer(layer), m_tabType(tabType), m_itemType(itemType), m_wnd(wnd) {}

void kqBagList::setSelection(const Json* entry) {
    // The entry is copied, so the selection outlives the handler data it came from. Null clears
    // it.
    m_hasSelection = entry != nullptr;
    m_selection = entry ? *entry : Json();
}

// Full rebuild: makes a new table view, adds rows to the pool as needed, binds all cells and
// restores the highlight. refreshData takes the cheaper path when the number of entries has not
// changed.
void kqBagList::refresh() {
    if (!m_layer) return;
    // Rows are detached without cleanup before the old view goes, because the pool puts them into
    // the new one.
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    m_tableView = nullptr;
    const kqBagHandler* bag = bagOfSelf();
    const std::vector<Json> entries = bag ? bag->getBagByType(m_tabType) : std::vector<Json>{};
    // Rounds up so that a partly filled last row still gets its line; an empty bag gives 0 rows.
    const size_t rows = (entries.size() + kPerRow - 1) / kPerRow;
    const engine::Size area = m_layer->getContentSize();
    m_helper = kqTableViewHelper::create();
    m_tableView = m_helper->createTableView({area.width, kRowHeight * static_cast<float>(rows)}, area, 1, this);
    m_tableView->setPosition({0, 0});
    m_layer->addChild(m_tableView);
    while (m_lines.size() < rows) {
        auto line = engine::make<engine::Node>();
        line->setContentSize({kRowWidth, kRowHeight});
        // The layout file is loaded once for each row, and every cell of the row is then read from
        // that factory.
        auto factory = kqTableViewHelper::create();
        if (!factory->loadLayoutFile("tb_bag")) {
            engine::logLine("kqBagList: no cell layout tb_bag");
            // Leaves fewer lines than rows. The loop that adds the lines checks both limits for
            // this reason.
            break;
        }
        for (int i = 0; i < kPerRow; ++i) {
            engine::RefPtr<engine::Node> node = factory->readLayoutNode();
            auto cell = kqBagItem::create(node.get(), m_itemType, this);
            cell->setPosition({kPitch * static_cast<float>(i), 0});
            line->addChild(cell.get());
            m_items.push_back(cell);
        }
        m_lines.push_back(line);
    }
    for (size_t r = 0; r < rows && r < m_lines.size(); ++r) m_helper->addCell(m_lines[r].get());
    // Covers the whole pool, not just the entries, so cells left from a longer list are unbound
    // and hidden.
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->refresh(i < entries.size() ? &entries[i] : nullptr);
    // refreshData compares against this count to decide between rebuilding and rebinding.
    m_itemCount = static_cast<int>(entries.size());
    // The first entry is chosen on the first build or when nothing is selected. Otherwise the old
    // selection stands, even if its entry is no longer in the list; the window's onSaleAck deals
    // with that case.
    if (m_firstShow || !m_hasSelection) setSelection(entries.empty() ? nullptr : &entries.front());
    m_firstShow = false;
    // A fragment selection is passed without an item id, which switches the cells to matching by
    // template.
    if (m_hasSelection)
        refreshSelectItem(isBagFragEntry(m_selection) ? std::nullopt : std::optional<long long>(kqRecord::id(m_selection, "ItemId")),
                          kqRecord::intNumber(m_selection, "TemplateId"));
    m_helper->refreshTabelView();
    if (m_wnd && m_wnd->isShow()) m_helper->setTouchPriority(m_wnd->listPriority());
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshHero();
}

// Rebinds the cells in place when the number of entries is unchanged, which leaves the table view
// and its scroll position alone. A stack going from 9 to 8 takes this path; selling the last of a
// stack changes the number of entries and rebuilds.
void kqBagList::refreshData() {
    const kqBagHandler* bag = bagOfSelf();
    const std::vector<Json> entries = bag ? bag->getBagByType(m_tabType) : std::vector<Json>{};
    // A stored count of 0 also means the list may never have been built, so it always goes through
    // the full refresh.
    if (m_itemCount == 0 || m_itemCount != static_cast<int>(entries.size())) {
        refresh();
        return;
    }
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->refresh(i < entries.size() ? &entries[i] : nullptr);
    // The highlight follows the selected entry, wherever the new order put it.
    if (m_hasSelection)
        refreshSelectItem(isBagFragEntry(m_selection) ? std::nullopt : std::optional<long long>(kqRecord::id(m_selection, "ItemId")),
                          kqRecord::intNumber(m_selection, "TemplateId"));
}

// Moves the selection to the first current entry; the caller reads it back through selection(). In
// an empty bag the selection is cleared but the cells are not touched, and the highlight goes out
// when the window then unbinds the panel.
void kqBagList::getFirst() {
    const kqBagHandler* bag = bagOfSelf();
    const std::vector<Json> entries = bag ? bag->getBagByType(m_tabType) : std::vector<Json>{};
    setSelection(entries.empty() ? nullptr : &entries.front());
    if (m_hasSelection)
        refreshSelectItem(isBagFragEntry(m_selection) ? std::nullopt : std::optional<long long>(kqRecord::id(m_selection, "ItemId")),
                          kqRecord::intNumber(m_selection, "TemplateId"));
}

void kqBagList::refreshSelectItem(const std::optional<long long>& itemId, int templateId) {
    for (auto& cell : m_items) cell->refreshSelectItem(itemId, templateId);
}

// ---- detail panel --------------------------------------------------------------------------

kqBagDetail::kqBagDetail(engine::Node* layer, kqBagWnd* wnd) : m_wnd(wnd), m_layer(layer) {
    if (!layer) return;
    m_detailItem = kqBagDetailItem::create(layer->getChildByTag(kTagIcon));
    m_lbName = child<engine::Label>(layer, kTagName);
    if (m_lbName) ui::setTTFStroke(m_lbName);
    m_owned = child<engine::Label>(layer, kTagOwned);
    m_layPrice = layer->getChildByTag(kTagPrice);
    m_price = child<engine::Label>(m_layPrice, kTagPriceLabel);
    m_unSell = layer->getChildByTag(kTagUnSell);
    m_sell = child<engine::ControlButton>(layer, kTagSell);
    m_use = child<engine::ControlButton>(layer, kTagUse);
    m_detail = child<engine::ControlButton>(layer, kTagDetail);
    m_compose = child<engine::ControlButton>(layer, kTagCompose);
    m_open = child<engine::ControlButton>(layer, kTagOpen);
    m_preShow = child<engine::ControlButton>(layer, kTagPreShow);
    m_key = layer->getChildByTag(kTagKey);
    m_keySprite = child<engine::Sprite>(m_key, kTagKeySprite);
    m_keyNeed = child<engine::Label>(m_key, kTagKeyNeed);
    m_useLayer = layer->getChildByTag(kTagUseLayer);
    m_useEffect = child<engine::Label>(m_useLayer, kTagEffect);
    m_descUse = child<engine::Label>(m_useLayer, kTagDescUse);
    m_useWay = child<engine::Label>(m_useLayer, kTagUseWay);
    m_other = layer->getChildByTag(kTagOther);
    m_otherEffect = child<engine::Label>(m_other, kTagEffect);
    m_attributeArea = m_other ? m_other->getChildByTag(kTagAttributeList) : nullptr;
    m_otherWay = child<engine::Label>(m_other, kTagOtherWay);
    for (engine::ControlButton* b : {m_sell, m_use, m_detail, m_compose, m_open})
        if (b) ui::setButtonStroke(b, FONT_COLOR_WHITE, std::nullopt, BTN_YELLOW_STOKE_COLOR);
    if (m_preShow) ui::setButtonStroke(m_preShow, FONT_COLOR_WHITE, std::nullopt, BTN_GREEN_STOKE_COLOR);
    // The layout's own button places are saved before anything moves them. The views below shift
    // Sell, Use and Detail between these slots and need them to put the buttons back.
    if (m_sell) m_placeS = m_sell->getPosition();
    if (m_use) m_placeU = m_use->getPosition();
    if (m_detail) m_placeD = m_detail->getPosition();
    // Each handler runs with a reference to the panel held, because it may open windows or start
    // work that releases the panel.
    auto wire = [this](engine::ControlButton* b, void (kqBagDetail::*what)()) {
        onClick(b, [this, what] {
            engine::RefPtr<kqBagDetail> hold(this);
            (this->*what)();
        });
    };
    wire(m_sell, &kqBagDetail::onSell);
    wire(m_detail, &kqBagDetail::onDetail);
    wire(m_use, &kqBagDetail::onUse);
    wire(m_compose, &kqBagDetail::onCompose);
    wire(m_open, &kqBagDetail::onOpen);
    wire(m_preShow, &kqBagDetail::onPreShow);
    // Stays hidden until an entry is bound.
    layer->setVisible(false);
}

// Binds the panel to a copy of the entry and picks the view for its kind. Null only unbinds and
// puts out the highlight; hiding the layer is left to the caller, as the window does right after.
void kqBagDetail::refreshByEquipId(const Json* entry) {
    m_hasRecord = false;
    m_bound = entry != nullptr;
    m_entry = entry ? *entry : Json();
    if (!entry) {
        // No item has the id -1, so all cells lose their mark and can be tapped again.
        if (m_wnd) m_wnd->refreshSelectItem(-1, 0);
        return;
    }
    // Hidden before the branches, so each view only has to turn on the buttons it wants, and an
    // unknown template ends up with none of the three.
    setShown(m_use, false);
    setShown(m_compose, false);
    setShown(m_sell, false);
    if (isBagFragEntry(*entry)) {
        setShown(m_useLayer, true);
        setShown(m_layPrice, false);
        setShown(m_other, false);
        refreshEquipFrag(*entry);
        return;
    }
    const int tid = kqRecord::intNumber(*entry, "TemplateId");
    const rvItemRecord* record = kqModelTables::item(tid);
    if (!record) {
        engine::logLine("kqBagDetail:refresh invalidId: " + std::to_string(tid));
        return;
    }
    m_hasRecord = true;
    if (m_wnd) m_wnd->refreshSelectItem(kqRecord::id(*entry, "ItemId"), tid);
    if (m_detailItem) m_detailItem->refreshEquip(*entry);
    bagNameInQuality(m_lbName, record->name, bagWhole(record->quality));
    const kqBagHandler* bag = bagOfSelf();
    setText(m_price, bagNumber(bag ? bag->getItemRealPrice(entry) : 0));
    setShown(m_layer, true);
    // The entry shown before may have moved these buttons, so both return to their own slots
    // before the view arranges them.
    if (m_use) m_use->setPosition(m_placeU);
    if (m_sell) m_sell->setPosition(m_placeS);
    setShown(m_sell, true);
    setShown(m_layPrice, true);
    // Parts that only certain gifts or unsellable items use; the view called below shows them
    // again where they apply.
    for (engine::Node* n : {m_unSell, static_cast<engine::Node*>(m_open), static_cast<engine::Node*>(m_preShow), m_key})
        setShown(n, false);
    // Gifts, resources and other consumables get the use view. All remaining classes get the
    // attribute view.
    const int cls = bagWhole(record->itemClass);
    if (cls == EItemType::EItemType_Gift || cls == EItemType::EItemType_Res || cls == EItemType::EItemType_Other)
        consumableView(*entry, *record);
    else
        otherView(*entry, *record);
}

void kqBagDetail::consumableView(const Json& entry, const rvItemRecord& record) {
    setShown(m_useLayer, true);
    setShown(m_other, false);
    setShown(m_detail, false);
    // The count of this one stack, where otherView adds up the holdings of the template.
    setText(m_owned, getStringTable(kStrOwned) + bagNumber(kqRecord::number(entry, "Count")));
    setText(m_useEffect, record.description);
    setShown(m_descUse, true);
    const int tid = kqRecord::intNumber(entry, "TemplateId");
    const kqBagHandler* bag = bagOfSelf();
    const bool usable = bag && bag->canBagItemUse(tid);
    setShown(m_use, usable);
    // With no Use button beside it, Sell moves sideways from its slot. The gift cases further down
    // may override this.
    if (!usable && m_sell) m_sell->setPosition({m_placeS.x + kSellAloneShift, m_placeS.y});
    const int cls = bagWhole(record.itemClass), sub = bagWhole(record.subClass);
    // String table ids for the use text and the source text. A subclass without a case of its own
    // keeps this pair, and a header of 0 leaves the use text blank.
    int header = 400271, way = 400272;
    if (cls == EItemType::EItemType_Res) {
        header = 400278;
        way = sub == EResType::EResType_SkillPoint ? 400279 : 400272;
    } else if (cls == EItemType::EItemType_Other) {
        switch (sub) {
            case EOtherType::EOtherType_SaoDangJuan: header = 400280, way = 400281; break;
            case EOtherType::EOtherType_OpenExtrAttMat: header = 400282, way = 400283; break;
            case EOtherType::EOtherType_ResetAttMat: header = 400284, way = 400285; break;
            case EOtherType::EOtherType_OpenHoleMat: header = 400286, way = 400287; break;
            case EOtherType::EOtherType_LockAttTypeMat: header = 400288, way = 400289; break;
            case EOtherType::EOtherType_LockAttValueMat: header = 400288, way = 400290; break;
            case EOtherType::EOtherType_GodEquipFrag: header = 400291, way = 400292; break;
            case EOtherType::EOtherType_AutoSaleType: header = 400293, way = 400294; break;
            case EOtherType::EOtherType_ExchangeItem: header = 400295, way = 400296; break;
            case EOtherType::EOtherType_HeroReset: header = 400297, way = 400298; break;
            default: break;
        }
    } else if (cls == EItemType::EItemType_Gift) {
        // Gifts of this subclass are opened and not used, so Open and Preview replace Use,
        // whatever canBagItemUse said.
        if (sub == 1) {
            header = 400275;
            setShown(m_open, true);
            setShown(m_preShow, true);
            // The template of the key that opening costs; 0 means that no key is needed and the
            // key display stays hidden.
            const int key = bagWhole(record.costItem);
            if (key > 0) {
                if (const rvItemRecord* keyRecord = kqModelTables::item(key)) {
                    setShown(m_key, true);
                    // The picture follows the key's quality: quality 2 loads money_key02.png.
                    if (m_keySprite) m_keySprite->setTexture("image/common/money_key0" + std::to_string(bagWhole(keyRecord->quality)) + ".png");
                    // Always one key, in line with onOpen, which asks for at least one.
                    setText(m_keyNeed, "1");
                }
            }
            setShown(m_use, false);
            // Undoes the shift made above when the gift was not usable, since Open and Preview are
            // on show here.
            if (m_sell) m_sell->setPosition(m_placeS);
        } else if (sub == 2) {
            header = 0;
            way = 400277;
            setShown(m_use, false);
            // Sell is the only one left of the two, so it takes the shifted place even if the item
            // counted as usable above.
            if (m_sell) m_sell->setPosition({m_placeS.x + kSellAloneShift, m_placeS.y});
        } else {
            header = 400273;
            // Gifts of the remaining subclasses cannot be sold: Use moves to Detail's slot, and
            // the unsellable note takes the place of Sell and the price.
            if (m_use) m_use->setPosition(m_placeD);
            setShown(m_unSell, true);
            setShown(m_sell, false);
            setShown(m_layPrice, false);
        }
    }
    setText(m_descUse, header ? getStringTable(header) : std::string());
    setText(m_useWay, getStringTable(way));
}

void kqBagDetail::otherView(const Json& entry, const rvItemRecord& record) {
    setShown(m_other, true);
    setShown(m_useLayer, false);
    setShown(m_use, false);
    setShown(m_detail, true);
    const int tid = kqRecord::intNumber(entry, "TemplateId");
    setText(m_otherWay, getStringTable(bagWhole(record.itemClass) == EItemType::EItemType_GodEquipPart ? kStrGodPartWay : kStrOtherWay));
    const kqBagHandler* bag = bagOfSelf();
    // Counts by template and not by stack: equal items lying in separate entries are added
    // together here.
    setText(m_owned, getStringTable(kStrOwned) + bagNumber(bag ? bag->getItemCountByTemplateId(tid) : 0));
    setText(m_otherEffect, record.description);
    const bool sellable = bag && bag->canBagItemSell(tid);
    setShown(m_sell, sellable);
    setShown(m_layPrice, sellable);
    setShown(m_unSell, !sellable);
    // Beside Sell, Detail takes the slot of the hidden Use button; without Sell it returns to its
    // own.
    if (m_detail) m_detail->setPosition(sellable ? m_placeU : m_placeD);
    // Comes last and reads the entry already stored in m_entry, so refreshByEquipId must have
    // bound it first.
    refreshAtrribute();
}

// Fills the panel for a fragment. m_hasRecord stays false on this path, and the layer is not shown
// here; callers do that themselves.
void kqBagDetail::refreshEquipFrag(const Json& entry) {
    const int tid = kqRecord::intNumber(entry, "TemplateId");
    const rvItemRecord* record = kqModelTables::item(tid);
    if (!record) {
        engine::logLine("kqFragDetail:refresh invalidId: " + std::to_string(tid));
        return;
    }
    if (m_detailItem) m_detailItem->refreshItemData(entry, EAwardType_ItemFrag);
    bagNameInQuality(m_lbName, record->name, bagWhole(record->quality));
    const double count = kqRecord::number(entry, "Count");
    setText(m_owned, kqUtil::formatString(getStringTable(kStrFragOwned), {static_cast<long long>(count)}));
    // No item id, so the list matches its fragment cells by template.
    if (m_wnd) m_wnd->refreshSelectItem(std::nullopt, tid);
    setText(m_useEffect, record->description);
    fragmentCounts(tid, count);
    // Left over from a gift or an item shown earlier; a fragment uses none of these.
    for (engine::Node* n : {static_cast<engine::Node*>(m_descUse), static_cast<engine::Node*>(m_open),
                            static_cast<engine::Node*>(m_preShow), m_key, m_unSell})
        setShown(n, false);
}

// Shows either Compose or Detail, never both: the two conditions are exact opposites. With a need
// of 20, a count of 12 shows Detail and a count of 20 shows Compose. The panel's onSaleAck calls
// this again, so the buttons switch when the count crosses the need.
void kqBagDetail::fragmentCounts(int templateId, double count) {
    const kqFragHandler* frags = fragsOfSelf();
    const double need = frags ? frags->getEquipComposeNeeds(templateId).first : 0;
    setText(m_useWay, kqUtil::formatString(getStringTable(kStrFragUse),
                                           {static_cast<long long>(count), static_cast<long long>(need)}));
    setShown(m_compose, need <= count);
    setShown(m_detail, count < need);
    // otherView may have put Detail in Use's slot, so it is moved back.
    if (m_detail && count < need) m_detail->setPosition(m_placeD);
}

// Builds the text rows in display order: main attribute, fixed sub attributes, extra attributes,
// then socketed gems. Fragments, unknown templates and an unbound panel give an empty list.
std::vector<std::pair<std::string, engine::Color3B>> kqBagDetail::getAtrributeList() const {
    std::vector<std::pair<std::string, engine::Color3B>> rows;
    if (!m_bound || isBagFragEntry(m_entry)) return rows;
    const rvItemRecord* record = kqModelTables::item(kqRecord::intNumber(m_entry, "TemplateId"));
    if (!record) return rows;
    const int cls = bagWhole(record->itemClass), sub = bagWhole(record->subClass);
    std::string value;
    // Gems, mounts and books show a percentage that grows with level: a base of 0.25 plus 0.125
    // per level gives (0.25 + 0.125 * 2) * 100 = 50 at level 2, shown as 50%.
    if (cls == EItemType::EItemType_Gem ||
        (cls == EItemType::EItemType_Equip && (sub == EEquipType::EEquipType_Mount || sub == EEquipType::EEquipType_Book)))
        value = bagNumber((record->mainPropRelaBasePer.value_or(0) +
                            record->mainPropRelaGroupPer.value_or(0) * kqRecord::number(m_entry, "Level")) * 100) + "%";
    else
        value = bagNumber(std::round(kqRecord::number(m_entry, "MainAttributeValue")));
    rows.emplace_back(getItemPropStr(bagWhole(record->mainPropType)) + " " + value, FONT_COLOR_GREEN);
    if (record->subPropValue)
        for (const auto& sub : *record->subPropValue)
            rows.emplace_back(getItemPropStr(static_cast<int>(sub.type.value_or(0))) + bagNumber(sub.value.value_or(0)), FONT_COLOR_WHITE);
    // Counts from 1: it is raised before getEquipExtraAttributeStr reads it as the position of the
    // attribute.
    int n = 0;
    kqRecord::forEach(kqRecord::at(m_entry, "ExtraAttribute"), [&](const Json& extra) {
        ++n;
        rows.emplace_back(getEquipExtraAttributeStr(&m_entry, n),
                          kqColor::getEquipColor(kqRecord::intNumber(extra, "AttrColor")).first);
    });
    kqRecord::forEach(kqRecord::at(m_entry, "GemList"), [&](const Json& hole) {
        const rvItemRecord* gem = kqModelTables::item(kqRecord::intNumber(hole, "TemplateId"));
        // A hole whose template has no item record, such as an empty one, adds no row.
        if (!gem) return;
        const double flat = std::round(gem->mainPropValue.value_or(0));
        // The flat value wins if it does not round to 0; otherwise the base and group shares are
        // added as a percentage, with no level involved.
        const std::string v = flat != 0 ? bagNumber(flat)
                                        : bagNumber((gem->mainPropRelaBasePer.value_or(0) + gem->mainPropRelaGroupPer.value_or(0)) * 100) + "%";
        // The leading \x01 marks a gem row for refreshAtrribute, which strips it before display.
        // It is a literal of its own because a hex escape would swallow any hex digits written
        // directly after it.
        rows.emplace_back("\x01" + getItemPropStr(bagWhole(gem->mainPropType)) + " +" + v,
                          kqColor::getEquipColor(bagWhole(gem->quality)).first);
    });
    return rows;
}

void kqBagDetail::refreshAtrribute() {
    // Same reuse as in the bag list: the lines are detached first and survive the removal of the
    // old view.
    for (auto& line : m_items)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    m_tableView = nullptr;
    // Reset before the early return, so the count is 0 when there is no area to draw in.
    m_shownLines = 0;
    if (!m_attributeArea) return;
    const auto rows = getAtrributeList();
    const engine::Size area = m_attributeArea->getContentSize();
    m_helper = kqTableViewHelper::create();
    m_tableView = m_helper->createTableView({area.width, kqAttributeLine::kHeight * static_cast<float>(rows.size())}, area, 1, this);
    m_tableView->setPosition({27, 45});
    m_attributeArea->addChild(m_tableView);
    for (size_t i = 0; i < rows.size(); ++i) {
        // A line is created only when the pool runs short. If its layout cannot be loaded, the
        // rows so far stay and m_shownLines counts just those.
        if (i >= m_items.size()) {
            auto factory = kqTableViewHelper::create();
            if (!factory->loadLayoutFile("commonTextLine")) break;
            m_items.push_back(kqAttributeLine::create(factory->readLayoutNode().get()));
        }
        std::string text = rows[i].first;
        // The marker selects the gem style of the line and must not reach the label.
        const bool gemRow = !text.empty() && text[0] == '\x01';
        if (gemRow) text.erase(0, 1);
        m_items[i]->refreshLable(text, gemRow ? 1 : 0, rows[i].second);
        m_helper->addCell(m_items[i].get());
        ++m_shownLines;
    }
    m_helper->refreshTabelView();
    if (m_wnd) m_helper->setTouchPriority(m_wnd->listPriority());
}

// Updates the amounts for an entry that is still held, without rebuilding the panel. The window's
// onSaleAck decides first whether that is the case.
void kqBagDetail::onSaleAck() {
    if (!m_bound) return;
    if (isBagFragEntry(m_entry)) {
        const int tid = kqRecord::intNumber(m_entry, "TemplateId");
        const kqFragHandler* frags = fragsOfSelf();
        const double count = frags ? frags->getEquipFragCount(tid) : 0;
        // Written back into the copy, so later readers of the bound entry see the new count as
        // well.
        m_entry["Count"] = count;
        setText(m_owned, getStringTable(kStrOwned) + bagNumber(count));
        // Spending fragments can drop the count below the need, which swaps Compose for Detail.
        fragmentCounts(tid, count);
        return;
    }
    const kqBagHandler* bag = bagOfSelf();
    const Json* fresh = bag ? bag->getItemByItemId(kqRecord::at(m_entry, "ItemId")) : nullptr;
    if (!fresh) return;
    // Sell and Use read id and count from m_entry, so the whole entry is replaced and not just the
    // label.
    m_entry = *fresh;
    if (kqRecord::number(*fresh, "Count") > 0)
        setText(m_owned, getStringTable(kStrOwned) + bagNumber(kqRecord::number(*fresh, "Count")));
}

void kqBagDetail::sendSale() {
    Json list = Json::array();
    // The request takes a list of sales, here with a single one: item id, template id and the full
    // count of the entry.
    list.push_back(Json::array({kqRecord::at(m_entry, "ItemId"), kqRecord::intNumber(m_entry, "TemplateId"),
                                kqRecord::number(m_entry, "Count")}));
    kqNetMsgBag::SaleItem_Req(list);
}

// Picks one of three ways: a stack of more than one opens the count chooser, a single item of
// quality 3 or higher asks for confirmation, and the rest is sold at once. Fragments are ignored.
void kqBagDetail::onSell() {
    if (!m_bound || isBagFragEntry(m_entry)) return;
    const int tid = kqRecord::intNumber(m_entry, "TemplateId");
    if (kqRecord::number(m_entry, "Count") > 1) {
        onWndStack([tid](kqWndStack& stack) { kqWnd::showItemCountSelcetWnd(stack, tid, std::nullopt, 1); });
        return;
    }
    const rvItemRecord* record = kqModelTables::item(tid);
    if (record && bagWhole(record->quality) >= 3 && g_MessageBox) {
        engine::RefPtr<kqBagDetail> hold(this);
        // Confirming sells the item the question was about, even if the panel has been bound to
        // another entry by then. The callback holds this copy and not the panel.
        const Json entry = m_entry;
        g_MessageBox->showYesNo(getStringTable(kStrSellConfirmTitle), bagWithName(getStringTable(kStrSellConfirm), record->name),
                                [entry] {
                                    Json list = Json::array();
                                    list.push_back(Json::array({kqRecord::at(entry, "ItemId"), kqRecord::intNumber(entry, "TemplateId"),
                                                                kqRecord::number(entry, "Count")}));
                                    kqNetMsgBag::SaleItem_Req(list);
                                });
        return;
    }
    sendSale();
}

// Experience items open the hero picker first and are sent later by SendMsgReqUseExp. Everything
// else is used at once, one piece per tap.
void kqBagDetail::onUse() {
    if (!m_bound || isBagFragEntry(m_entry)) return;
    const int tid = kqRecord::intNumber(m_entry, "TemplateId");
    const rvItemRecord* record = kqModelTables::item(tid);
    if (record && bagWhole(record->itemClass) == EItemType::EItemType_Res && bagWhole(record->subClass) == EResType::EResType_Exp) {
        // Remembered so that SendMsgReqUseExp can tell whether the panel still shows the item the
        // picker was opened for.
        m_lastUseItemId = kqRecord::id(m_entry, "ItemId");
        // The callback gets its own reference to the window, so the bag still exists whenever the
        // stack runs it.
        engine::RefPtr<kqBagWnd> bag(m_wnd);
        onWndStack([bag](kqWndStack& stack) {
            kqWnd::showHeroSelectWnd(stack, E_HEROSELWND_USEFOR::E_EAT_EXP);
            if (!bag) return;
            // The bag is hidden but not closed. Naming it as the picker's previous window ties the
            // two together; the picker has to be on the stack before getWnd can find it.
            bag->setVisibleWithBackGround(false);
            if (kqBaseWnd* picker = stack.getWnd(kqWnd::SelHero)) picker->setPrevWnd(bag.get());
        });
        return;
    }
    kqNetMsgBag::UseBagItem_Req(kqRecord::id(m_entry, "ItemId"), tid, 1);
}

// Second half of using an experience item, once a hero has been chosen. If Use was tapped on item
// 41 and the panel now shows item 57, only a message appears and nothing is sent.
void kqBagDetail::SendMsgReqUseExp(int heroTemplateId) {
    if (!m_bound || heroTemplateId <= 0 || isBagFragEntry(m_entry) || !m_lastUseItemId ||
        kqRecord::id(m_entry, "ItemId") != *m_lastUseItemId) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrExpMismatch));
        return;
    }
    kqNetMsgHero::EatExp_Req(heroTemplateId, *m_lastUseItemId, kqRecord::intNumber(m_entry, "TemplateId"), 1);
}

void kqBagDetail::onOpen() {
    if (!m_bound || isBagFragEntry(m_entry)) return;
    const int tid = kqRecord::intNumber(m_entry, "TemplateId");
    const rvItemRecord* record = kqModelTables::item(tid);
    const int key = record ? bagWhole(record->costItem) : 0;
    const kqBagHandler* bag = bagOfSelf();
    // Checked before sending, so a missing key gives a message and no request. Without a bag
    // handler the key counts as missing.
    if (key > 0 && (!bag || bag->getItemCountByTemplateId(key) < 1)) {
        if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(kStrKeyMissing));
        return;
    }
    kqNetMsgBag::UseBagItem_Req(kqRecord::id(m_entry, "ItemId"), tid, 1);
}

void kqBagDetail::onPreShow() {
    if (!m_bound || isBagFragEntry(m_entry)) return;
    const rvItemRecord* record = kqModelTables::item(kqRecord::intNumber(m_entry, "TemplateId"));
    const kqAwardList* contains = record ? record->containsList() : nullptr;
    // The contents are copied for the callback, which then does not depend on the table record; a
    // record with no contents gives an empty list.
    const kqAwardList list = contains ? *contains : kqAwardList{};
    onWndStack([list](kqWndStack& stack) { kqWnd::showBagPreShow(stack, list); });
}

// The only action meant for fragments alone; Sell, Use, Open and Preview turn them away.
void kqBagDetail::onCompose() {
    if (!m_bound || !isBagFragEntry(m_entry)) return;
    const Json entry = m_entry;
    onWndStack([entry](kqWndStack& stack) { kqWnd::showFragCompose(stack, entry); });
}

// Needs nothing but the template, so it works for items and fragments alike.
void kqBagDetail::onDetail() {
    if (!m_bound) return;
    const int tid = kqRecord::intNumber(m_entry, "TemplateId");
    onWndStack([tid](kqWndStack& stack) { kqWnd::showItemGetWay(stack, tid); });
}

// ---- the window ----------------------------------------------------------------------------

engine::RefPtr<kqBagWnd> kqBagWnd::create() {
    auto wnd = engine::make<kqBagWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqBagWnd::~kqBagWnd() {
    // The event callbacks capture a plain this, so none may stay registered once the window is
    // gone.
    kqGameEventMgr::unregisterAllEvents(this);
}

namespace {

engine::RefPtr<engine::Sprite> addBagTabDot(engine::Node* button) {
    // A missing button or picture gives null, and the tab simply has no dot.
    if (!button) return nullptr;
    auto dot = engine::Sprite::create(NOTIFY_TAG_PATH);
    if (!dot) return nullptr;
    const engine::Size size = button->getContentSize();
    // On the button's lower right corner, the money bar and the ticker running above the tabs:
    // wholly over its own tab's width, where the next tab begins a few points on, and across
    // its foot below the title.
    dot->setPosition({size.width - kqBagWnd::kDotInset, -kqBagWnd::kDotDrop});
    button->addChild(dot.get(), 10);
    kqUIEffect::createNotifyTagScaleAction(dot.get());
    // Hidden until refreshNotify finds a reason to show it.
    dot->setVisible(false);
    return dot;
}

}  // namespace

bool kqBagWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    // Tabs count from 1, but the layout tags and m_module start at 0: tab 1 uses the first tag and
    // m_module[0].
    for (int tab = 1; tab <= kTabs; ++tab) {
        buttons.push_back(child<engine::ControlButton>(root, kTagTabButton + tab - 1));
        layers.push_back(root->getChildByTag(kTagTabLayer + tab - 1));
        m_module[tab - 1] = engine::make<kqBagList>(layers.back(), tab, EBagItemType::Common, this);
    }
    m_notifyGodPart = addBagTabDot(buttons[EBagTab::GodPart - 1]);
    m_notifyGiftBag = addBagTabDot(buttons[EBagTab::GiftBag - 1]);
    // Marks every tab stale, so each list loads its data when its tab is first selected and not
    // here.
    markAllForRefresh();
    m_panelDetail = engine::make<kqBagDetail>(root->getChildByTag(kTagDetail), this);
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    initTab(buttons, layers);
    // The money bar's callback closes the window instead. The hidden button is still needed,
    // because listPriority reads its touch priority.
    setShown(m_btnClose, false);
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqBagWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);
    setShowCallback([this] { onShown(); });
    setHideCallback([this] {
        // Moved out and cleared before the call, so the function runs once at most and may itself
        // set a new one or hide the window again.
        auto f = std::move(m_closeFunc);
        m_closeFunc = nullptr;
        if (f) f();
    });
    setVisibleStateCallback([this] { refresh(); });
    if (g_GameEventMgr) {
        // Data updates refresh the window; the acknowledgements below only recheck the entry in
        // the panel.
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_Update_Bag);
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_Update_EquipFragInfo);
        for (const char* name : {kqGameEvent::Event_SaleItem_Ack, kqGameEvent::Event_ItemUse_Ack,
                                 kqGameEvent::Event_EquipFragCompose_Ack})
            g_GameEventMgr->registerEvent(this, [this] { onSaleAck(); }, name);
    }
    return true;
}

int kqBagWnd::listPriority() const { return m_btnClose ? m_btnClose->getTouchPriority() : 0; }

void kqBagWnd::markAllForRefresh() { m_refreshTag.fill(true); }

void kqBagWnd::onShown() {
    // Tab 1 is stale after any refresh() since it was last loaded, and the window then starts over
    // there. If it is still current, the tab and the panel are left as they were.
    if (m_refreshTag[EBagTab::Consumables - 1]) {
        selectTab(EBagTab::Consumables);
        doSelectTab();
        // After a change the bag opens unbound on tab 1; the panel hides rather than showing an
        // entry its buttons would not act on.
        if (m_panelDetail) {
            m_panelDetail->refreshByEquipId(nullptr);
            setShown(m_panelDetail->layer(), false);
        }
        // doSelectTab has just taken over the list's selection, so it is cleared along with the
        // panel.
        if (auto* l = list(EBagTab::Consumables)) l->setSelection(nullptr);
    }
    // Drops a close function set before the window was shown; one meant for this showing has to be
    // set afterwards.
    m_closeFunc = nullptr;
    refreshNotify();
}

// Only the current tab's list is updated now. The others keep their stale mark and reload in
// doSelectTab when the player turns to them.
void kqBagWnd::refresh() {
    markAllForRefresh();
    if (auto* l = list(m_currTab)) l->refreshData();
    refreshNotify();
}

void kqBagWnd::doSelectTab() {
    kqBagList* l = list(m_currTab);
    if (!l) return;
    // The mark is cleared only here, after loading, so returning to a tab with no changes in
    // between costs no reload.
    if (m_refreshTag[m_currTab - 1]) {
        l->refreshData();
        m_refreshTag[m_currTab - 1] = false;
    }
    if (m_panelDetail) {
        // Each list keeps its own selection, so coming back to a tab shows the entry last chosen
        // there.
        m_panelDetail->refreshByEquipId(l->selection());
        setShown(m_panelDetail->layer(), l->selection() != nullptr);
    }
    // The remembered selection is a copy and may have been sold or used up in the meantime; this
    // replaces it with the first entry if so.
    onSaleAck();
}

void kqBagWnd::refreshSelectItem(const std::optional<long long>& itemId, int templateId) {
    if (auto* l = list(m_currTab)) l->refreshSelectItem(itemId, templateId);
}

// Checks whether the entry in the panel is still held. If so, its amounts are updated; if not, the
// panel moves to the first entry of the current tab, or is unbound and hidden when the tab is
// empty.
void kqBagWnd::onSaleAck() {
    if (!m_panelDetail) return;
    const Json* shown = m_panelDetail->bound();
    if (!shown) return;
    bool stillHeld = false;
    if (isBagFragEntry(*shown)) {
        const kqFragHandler* frags = fragsOfSelf();
        stillHeld = frags && frags->getEquipFragCount(kqRecord::intNumber(*shown, "TemplateId")) > 0;
    } else {
        const kqBagHandler* bag = bagOfSelf();
        const Json* held = bag ? bag->getItemByItemId(kqRecord::at(*shown, "ItemId")) : nullptr;
        // An entry that is still present with a count of 0 is treated as gone.
        stillHeld = held && kqRecord::number(*held, "Count") > 0;
    }
    if (stillHeld) {
        m_panelDetail->onSaleAck();
        return;
    }
    kqBagList* l = list(m_currTab);
    // The list must pick its new selection before it is read on the next line; the old one is the
    // entry just used up.
    if (l) l->getFirst();
    const Json* first = l ? l->selection() : nullptr;
    if (first) {
        const Json entry = *first;
        m_panelDetail->refreshByEquipId(&entry);
        setShown(m_panelDetail->layer(), true);
    } else {
        m_panelDetail->refreshByEquipId(nullptr);
        setShown(m_panelDetail->layer(), false);
    }
}

void kqBagWnd::onShowBagTempalteId(int templateId) {
    const kqBagHandler* bag = bagOfSelf();
    const Json* entry = bag ? bag->getItemDataByTemplateId(templateId) : nullptr;
    // With no such item in the bag, the panel stays as it is.
    if (!entry || !m_panelDetail) return;
    // Works on a copy and leaves the list's own selection alone; only the panel and the highlight
    // change.
    const Json held = *entry;
    m_panelDetail->refreshByEquipId(&held);
    setShown(m_panelDetail->layer(), true);
}

void kqBagWnd::onShowBagType(int tabId) {
    selectTab(tabId);
    // Unbinds whatever entry was on show, so the tab opens with no item chosen.
    if (m_panelDetail) m_panelDetail->refreshByEquipId(nullptr);
}

// Updates both tab dots. The gift dot comes straight from the bag handler; the other lights when
// at least one fragment of class GodEquipPart has enough pieces to compose.
void kqBagWnd::refreshNotify() {
    const kqBagHandler* bag = bagOfSelf();
    setShown(m_notifyGiftBag.get(), bag && bag->getNotifyGiftBag());
    bool composable = false;
    const kqFragHandler* frags = fragsOfSelf();
    // Without game data or a fragment handler the flag stays false, which hides the dot.
    if (g_GameData && frags)
        kqRecord::forEach(kqRecord::at(*g_GameData, {"BagInfo", "EquipFragInfo", "EquipFragList"}), [&](const Json& f) {
            const int tid = kqRecord::intNumber(f, "TemplateId");
            const rvItemRecord* r = kqModelTables::item(tid);
            // Composable fragments of other classes do not count towards this dot.
            if (r && bagWhole(r->itemClass) == EItemType::EItemType_GodEquipPart &&
                frags->getEquipComposeNeeds(tid).first <= kqRecord::number(f, "Count"))
                composable = true;
        });
    setShown(m_notifyGodPart.get(), composable);
}

void kqBagWnd::doDestroy() {
    // Freed before its node is taken off the window. Clearing the pointer makes a second call skip
    // this part.
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    // Stops events from reaching a window that has been taken down but is still referenced
    // elsewhere; the destructor alone would come too late for that.
    if (g_GameEventMgr)
        for (const char* name : kBagWndEvents) g_GameEventMgr->unregisterEvent(this, name);
}
