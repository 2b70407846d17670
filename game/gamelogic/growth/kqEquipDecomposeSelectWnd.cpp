/*
 * Lets the player choose up to five pieces or fragments from the bag for decomposition. Each tab's
 * list reads the bag into picks and lays them out on reused cards; a tap on a card changes the
 * picker's working list, which the bottom row mirrors. Cards and picks are rebuilt or refilled
 * often, so a choice is recognised by sameThing and not by pointer. Nothing reaches the
 * decomposition window until onConfirm hands over the working list, and the lists only refresh
 * while that window is running.
 */
#include "game/gamelogic/growth/kqEquipDecomposeSelectWnd.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Log.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrFiveEquipChosen = 500139;
// Tabs count from 1, so tab t uses m_module[t - 1] and the layout tags kTagTabButton + t and
// kTagTabLayer + t.
constexpr int kEquipTabGodPart = 1, kEquipTabEquip = 2;

// A field missing from the table counts as 0, and a fraction is cut off.
int pickerInt(const std::optional<double>& v) { return static_cast<int>(v.value_or(0)); }

std::string countText(double n) { return kqNumberText(n); }

// Gives nullptr when the decomposition window is not running; the lists and onConfirm both do
// nothing in that case.
kqEquipDecomposeWnd* decomposeWnd() { return kqWndStack::runningWnd<kqEquipDecomposeWnd>(kqWnd::EquipDecompose); }

}  // namespace

// ---- a card ------------------------------------------------------------------------------------

std::unique_ptr<kqEquipDecomposeCard> kqEquipDecomposeCard::create(engine::Node* node, kqEquipDecomposeSelectWnd* picker) {
    // The card stores plain pointers to its node and picker and owns neither. The list's m_lines
    // keeps the row nodes, and so the cards' nodes, alive.
    auto card = std::make_unique<kqEquipDecomposeCard>();
    card->m_picker = picker;
    card->m_node = node;
    // This lookup by tag has to come before the first onSelect, which overwrites the button's tag
    // with the mark.
    card->m_button = child<engine::ControlButton>(node, kTagButton);
    card->m_frame = child<engine::Sprite>(node, kTagFrame);
    card->m_icon = child<engine::Sprite>(node, kTagIcon);
    card->m_level = child<engine::Label>(node, kTagLevel);
    card->m_name = child<engine::Label>(node, kTagName);
    card->m_check = node ? node->getChildByTag(kTagCheck) : nullptr;
    if (card->m_name) ui::setTTFStroke(card->m_name);
    if (card->m_button) {
        // Touches go on to the list, so that a drag scrolls it rather than picking.
        card->m_button->setSwallowsTouches(false);
        card->m_button->setZoomOnTouchDown(false);
        card->m_button->setMoveThreshold(MOVE_TEST_DELTA);
    }
    // The raw pointer stays valid when the unique_ptr is moved to the caller, since the card
    // itself does not move.
    kqEquipDecomposeCard* self = card.get();
    onClick(card->m_button, [self] { self->btnTouchCallback(); });
    card->onSelect(false);
    return card;
}

// Cards are reused for different things, so each call sets anew all that can differ: visibility,
// frame, mask, level, name and mark. An id not found in the item table is treated like a missing
// pick: the card drops it and hides, and btnTouchCallback then ignores taps.
void kqEquipDecomposeCard::refresh(std::shared_ptr<kqEquipDecomposePick> pick) {
    m_pick = std::move(pick);
    const rvItemRecord* r = m_pick ? kqModelTables::item(m_pick->templateId()) : nullptr;
    if (!r) {
        m_pick = nullptr;
        setShown(m_node, false);
        return;
    }
    setShown(m_node, true);
    const int quality = pickerInt(r->quality);
    const double count = kqRecord::number(m_pick->equip, "Count");
    if (m_icon) {
        if (!r->getIconPath().empty()) m_icon->setTexture(r->getIconPath());
        m_icon->setMaskTexture(m_pick->isFrag ? MASK_FRAG_TEX : MASK_NOMRML_TEX);
    }
    if (m_pick->isFrag) {
        if (m_frame) m_frame->setTexture(kqColor::getEquipFragFrameTex(quality));
        setShown(m_level, false);
        // A fragment shows its count even when it is 1, while a whole piece shows it only above 1:
        // one piece reads as the bare name, three as the name followed by " X3".
        setText(m_name, r->name + " X" + countText(count));
    } else {
        if (m_frame) m_frame->setTexture(kqColor::getEquipFrameTex(quality));
        const int level = kqRecord::intNumber(m_pick->equip, "Level");
        setText(m_level, std::to_string(level));
        // Level 0 is written but kept hidden; the label shows from level 1 on.
        setShown(m_level, level >= 1);
        setText(m_name, count > 1 ? r->name + " X" + countText(count) : r->name);
    }
    // A long name takes a smaller type, and one too long even so two lines of the name's box
    // under the icon, rather than run past the card.
    ui::fitLabelWidth(m_name, kNameWidth, kNameFontSize, kNameSmallestFontSize);
    // The mark comes from the working list, not from the card's earlier state, which may have
    // belonged to another thing.
    onSelect(m_picker && m_picker->isSelect(*m_pick));
}

// A marked card is let go first, so removing still works when five are held. The limit is checked
// next, before the count picker can open. A single piece is then added at once, and a stack goes
// through the count picker.
void kqEquipDecomposeCard::btnTouchCallback() {
    if (!m_picker || !m_pick) return;
    // Keeps the picker alive until the return, whatever the calls below set off.
    engine::RefPtr<kqEquipDecomposeSelectWnd> hold(m_picker);
    if (marked()) {
        onSelect(false);
        m_picker->removeEquipSelected(*m_pick);
        return;
    }
    if (m_picker->getEquipListNum() >= kqEquipDecomposeSelectWnd::kMaxSelect) {
        showToast(kStrFiveEquipChosen);
        return;
    }
    // A copy of the pointer, because the card may be refreshed to another pick before the count is
    // confirmed.
    std::shared_ptr<kqEquipDecomposePick> pick = m_pick;
    const double held = kqRecord::number(pick->equip, "Count");
    if (held > 1) {
        // Marked and added only when the count picker confirms: dismissing it adds nothing,
        // so the card must not look chosen.
        auto counted = std::make_shared<kqDecomposePick>();
        counted->templateId = pick->templateId();
        counted->isFrag = pick->isFrag;
        counted->owned = held;
        onWndStack([this, pick, counted](kqWndStack& stack) {
            kqWnd::showDecomposeCountSelcetWnd(stack, counted, [this, pick, counted] {
                // The confirmation is dropped if the card has changed its pick or the thing has
                // been chosen meanwhile. The comparison is by pointer, and getBagByType makes new
                // picks on each refresh, so a refresh of the list also ends a pending choice, even
                // when the card shows the same thing again.
                if (m_pick != pick || m_picker->isSelect(*pick)) return;
                pick->count = counted->count;
                m_picker->addEquipSelected(pick);
                onSelect(true);
            });
        });
        return;
    }
    pick->count = 1;
    m_picker->addEquipSelected(pick);
    onSelect(true);
}

void kqEquipDecomposeCard::onSelect(bool marked) {
    // The button's tag is the only store of the mark: 1 for marked, 0 for not. A card without a
    // button therefore always reads as unmarked.
    if (m_button) m_button->setTag(marked ? 1 : 0);
    setShown(m_check, marked);
}

bool kqEquipDecomposeCard::marked() const { return m_button && m_button->getTag() == 1; }
bool kqEquipDecomposeCard::visible() const { return m_node && m_node->isVisible(); }

// ---- a tab's list ------------------------------------------------------------------------------

void kqEquipDecomposeList::init(engine::Node* layer, int tabType, engine::Node* scrollNode, kqEquipDecomposeSelectWnd* picker) {
    m_layer = layer;
    m_tabType = tabType;
    m_scrollNode = scrollNode;
    m_picker = picker;
}

// Hides records whose id is not in the item table. A tab type other than the god part tab is
// treated as the equipment tab.
bool kqEquipDecomposeList::isVisibleByType(const Json& bagRecord, int tabType) const {
    const rvItemRecord* r = kqModelTables::item(kqRecord::intNumber(bagRecord, "TemplateId"));
    if (!r) return false;
    return pickerInt(r->itemClass) == (tabType == kEquipTabGodPart ? EItemType::EItemType_GodEquipPart : EItemType::EItemType_Equip);
}

// Makes new pick objects on every call, each with a count of 1 until a card sets the chosen one.
// The order, whole pieces and then fragments, is the order of the cards. Without game data the
// list is empty.
kqEquipDecomposePickList kqEquipDecomposeList::getBagByType() const {
    kqEquipDecomposePickList list;
    if (!g_GameData) return list;
    auto add = [&](const Json& record, bool isFrag) {
        if (!isVisibleByType(record, m_tabType)) return;
        auto pick = std::make_shared<kqEquipDecomposePick>();
        pick->equip = record;
        pick->isFrag = isFrag;
        pick->count = 1;
        list.push_back(std::move(pick));
    };
    kqRecord::forEach(kqRecord::at(*g_GameData, {"BagInfo", "BagItemInfo", "BagEquipList"}), [&](const Json& e) { add(e, false); });
    kqRecord::forEach(kqRecord::at(*g_GameData, {"BagInfo", "EquipFragInfo", "EquipFragList"}), [&](const Json& e) { add(e, true); });
    return list;
}

// Rebuilds the table view but keeps the rows and cards made so far, adding more only when the bag
// needs them. Without a running decomposition window or a layer it returns early and leaves the
// old content in place.
void kqEquipDecomposeList::refresh() {
    if (!decomposeWnd() || !m_layer) return;
    // The rows must leave the old table before it is destroyed with cleanup. They are detached
    // without cleanup because they and their cards are used again, and m_lines holds them
    // meanwhile.
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    m_tableView = nullptr;
    m_scrollBar = nullptr;
    const kqEquipDecomposePickList entries = getBagByType();
    // Rounds up to whole rows: 12 things give (12 + 4) / 5 = 3 rows, and an empty bag gives 4 / 5
    // = 0.
    const size_t rows = (entries.size() + kPerRow - 1) / kPerRow;
    const engine::Size area = m_layer->getContentSize();
    m_helper = kqTableViewHelper::create();
    m_tableView = m_helper->createTableView(area, area, 1, nullptr);
    if (m_tableView) {
        m_tableView->setPosition({0, 0});
        m_layer->addChild(m_tableView);
    }
    m_helper->createListView("tb_line");
    // Puts back only as many old rows as are needed; the surplus stays detached in m_lines for a
    // later refresh.
    for (size_t r = 0; r < rows && r < m_lines.size(); ++r) m_helper->addCell(m_lines[r].get());
    while (m_lines.size() < rows) {
        engine::RefPtr<engine::Node> line = m_helper->addListItem();
        if (!line) break;
        line->setContentSize({kRowWidth, kRowHeight});
        // The card layout is loaded once, when the first row is made, and each card is then read
        // from it.
        if (!m_cards) {
            m_cards = kqTableViewHelper::create();
            m_cards->loadCCBFile(kqEquipDecomposeCard::kLayout);
        }
        for (int i = 0; i < kPerRow; ++i) {
            engine::RefPtr<engine::Node> node = m_cards->readCCBNode();
            if (!node) {
                engine::logLine("kqEquipDecomposeList: no card layout equipcheck_card");
                break;
            }
            // Cards stand at 0, 130, 260, 390 and 520, so five of them fill the row width of 650.
            node->setPosition({kPitch * static_cast<float>(i), 0});
            line->addChild(node.get());
            m_items.push_back(kqEquipDecomposeCard::create(node.get(), m_picker));
        }
        m_lines.push_back(line);
    }
    m_shownRows = std::min(rows, m_lines.size());
    // Card i shows entry i. With 12 things in three rows, cards 12 to 14 get nullptr and hide;
    // cards of detached rows are emptied the same way, so they keep no old pick.
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->refresh(i < entries.size() ? entries[i] : nullptr);
    m_helper->refreshTabelView();
    // The bar is made anew each time because it is tied to the table view, which was just
    // replaced.
    m_scrollBar = ui::createScrollBarView(m_tableView, m_scrollNode, kBarLength, nullptr);
    if (m_scrollBar) m_scrollBar->refreshViewSize();
    // Gives the table the same touch priority as the close button.
    if (m_picker && m_picker->closeButton()) m_helper->setTouchPriority(m_picker->closeButton()->getTouchPriority());
}

void kqEquipDecomposeList::frame() {
    if (m_scrollBar) m_scrollBar->update();
}

// Drops only the scroll bar, after which frame() does nothing; rows and cards last as long as the
// list object.
void kqEquipDecomposeList::free() { m_scrollBar = nullptr; }

// ---- the picker --------------------------------------------------------------------------------

engine::RefPtr<kqEquipDecomposeSelectWnd> kqEquipDecomposeSelectWnd::create() {
    auto wnd = engine::make<kqEquipDecomposeSelectWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqEquipDecomposeSelectWnd::~kqEquipDecomposeSelectWnd() = default;

bool kqEquipDecomposeSelectWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    if (auto* title = child<engine::Label>(panel, kTagTitle)) ui::setTTFStroke(title);
    engine::Node* scrollNode = panel->getChildByTag(kTagScroll);
    m_selectNum = child<engine::Label>(panel, kTagSelectNum);
    m_btnOk = child<engine::ControlButton>(panel, kTagOk);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    if (m_btnOk) ui::setButtonStroke(m_btnOk, FONT_COLOR_WHITE, 24, BTN_YELLOW_STOKE_COLOR);
    onClick(m_btnOk, [this] { onConfirm(); });
    // The window is held during its own click handler, since hiding may release it.
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqEquipDecomposeSelectWnd> hold(this);
        hide();
    });
    if (engine::Node* places = panel->getChildByTag(kTagSelected)) {
        for (int k = 0; k < kMaxSelect; ++k) {
            engine::Node* place = places->getChildByTag(k);
            kqEquipDecomposeSelectWnd* self = this;
            const size_t at = static_cast<size_t>(k);
            // A short tap on a pick of the bottom row lets it go from the working list.
            auto slot = kqEquipDecomposeSlot::create(0, [self, at] {
                // The index is fixed when the slot is made while the list changes, so a tap on a
                // place past the end is ignored.
                if (at >= self->m_selectIdList.size()) return;
                // A copy of the shared pointer keeps the pick alive while removeEquipSelected
                // erases the list's entry.
                const std::shared_ptr<kqEquipDecomposePick> pick = self->m_selectIdList[at];
                self->removeEquipSelected(*pick);
                // Removing a pick redraws only the bottom row; the cards have to be refreshed for
                // the check mark to go.
                self->refreshLists();
            });
            if (engine::Node* n = slot->node()) {
                n->setAnchorPoint({0.5f, 0.5f});
                n->setScale(kSlotScale);
                n->setPosition(place ? place->getPosition() : engine::Vec2{});
                n->setVisible(false);
                places->addChild(n);
            }
            setShown(place, false);
            m_selEquips.push_back(std::move(slot));
        }
    }
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    // Tab 1 takes the button tagged 11, the layer tagged 21 and m_module[0]; tab 2 takes 12, 22
    // and m_module[1].
    for (int tab = kEquipTabGodPart; tab <= kEquipTabEquip; ++tab) {
        buttons.push_back(child<engine::ControlButton>(panel, kTagTabButton + tab));
        layers.push_back(panel->getChildByTag(kTagTabLayer + tab));
        m_module[tab - 1].init(layers.back(), tab, scrollNode, this);
    }
    setShown(scrollNode, false);
    initTab(buttons, layers);
    useBackground();
    setShowCallback([this] { onShowCallback(); });
    return true;
}

void kqEquipDecomposeSelectWnd::doDestroy() {
    for (auto& m : m_module) m.free();
}

engine::ControlButton* kqEquipDecomposeSelectWnd::tabButton(int tab) const {
    return tab >= 1 && tab <= static_cast<int>(m_tabButtons.size()) ? m_tabButtons[static_cast<size_t>(tab - 1)].get() : nullptr;
}

void kqEquipDecomposeSelectWnd::onShowCallback() {
    // The window is kept between openings and may still be on the other tab from the last one.
    if (currTab() != kEquipTabEquip) selectTab(kEquipTabEquip);
}

void kqEquipDecomposeSelectWnd::doSelectTab() {
    // Both buttons are set on every change, so that the tab just left gets its plain picture back.
    ui::setButtonPic(tabButton(kEquipTabEquip), currTab() == kEquipTabEquip ? kTabEquip2 : kTabEquip1);
    ui::setButtonPic(tabButton(kEquipTabGodPart), currTab() == kEquipTabGodPart ? kTabGod2 : kTabGod1);
    if (currTab() == kEquipTabGodPart || currTab() == kEquipTabEquip) m_module[currTab() - 1].refresh();
}

// Refreshes both tabs, so the marks on the hidden one are right as well.
void kqEquipDecomposeSelectWnd::refreshLists() {
    for (auto& m : m_module) m.refresh();
}

// The list must be stored before the refresh, because the cards ask isSelect for their marks. The
// vector is copied but its picks are shared pointers: adding or removing here leaves the caller's
// list alone, while a change to a pick itself shows in both.
void kqEquipDecomposeSelectWnd::setSelectdList(const kqEquipDecomposePickList& list, int startIndex) {
    m_selectIdList = list;
    m_startIndex = startIndex;
    updateSelectEquip();
    refreshLists();
}

// A null pick or a full list adds nothing, but the bottom row is still redrawn.
void kqEquipDecomposeSelectWnd::addEquipSelected(const std::shared_ptr<kqEquipDecomposePick>& pick) {
    if (pick && m_selectIdList.size() < kMaxSelect) m_selectIdList.push_back(pick);
    updateSelectEquip();
}

void kqEquipDecomposeSelectWnd::removeEquipSelected(const kqEquipDecomposePick& pick) {
    auto it = std::find_if(m_selectIdList.begin(), m_selectIdList.end(),
                           [&](const std::shared_ptr<kqEquipDecomposePick>& p) { return p && p->sameThing(pick); });
    // Erasing moves the later picks down one place: with A, B and C chosen, removing A puts B in
    // slot 0 and C in slot 1, and the redraw hides slot 2.
    if (it != m_selectIdList.end()) m_selectIdList.erase(it);
    updateSelectEquip();
}

bool kqEquipDecomposeSelectWnd::isSelect(const kqEquipDecomposePick& pick) const {
    return std::any_of(m_selectIdList.begin(), m_selectIdList.end(),
                       [&](const std::shared_ptr<kqEquipDecomposePick>& p) { return p && p->sameThing(pick); });
}

void kqEquipDecomposeSelectWnd::updateSelectEquip() {
    // Two picks read as "(2/5)".
    setText(m_selectNum, "(" + std::to_string(m_selectIdList.size()) + "/" + std::to_string(kMaxSelect) + ")");
    for (size_t k = 0; k < m_selEquips.size(); ++k) {
        kqEquipDecomposeSlot& slot = *m_selEquips[k];
        const bool shown = k < m_selectIdList.size();
        setShown(slot.node(), shown);
        if (shown) slot.refresh(m_selectIdList[k]);
    }
}

// Looks up the decomposition window before hiding, and without one returns with the picker still
// open. Both windows are held because hide() may release this one, while m_selectIdList is still
// read after it.
void kqEquipDecomposeSelectWnd::onConfirm() {
    engine::RefPtr<kqEquipDecomposeSelectWnd> hold(this);
    kqEquipDecomposeWnd* wnd = decomposeWnd();
    if (!wnd) return;
    engine::RefPtr<kqEquipDecomposeWnd> keep(wnd);
    hide();
    wnd->refreshCanExchangeItemList(m_selectIdList);
}

// Only the current tab's scroll bar is updated, and only while the window is shown.
void kqEquipDecomposeSelectWnd::onFrameUpdate(double) {
    if (!isShow()) return;
    if (currTab() == kEquipTabGodPart || currTab() == kEquipTabEquip) m_module[currTab() - 1].frame();
}
