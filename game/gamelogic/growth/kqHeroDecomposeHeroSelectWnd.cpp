/*
 * Shows the player's hero fragments as a scrolling grid of cards and lets a limited number of
 * kinds be chosen from it. The window owns the selection as shared picks; cards reach it through a
 * raw parent pointer, and each change redraws the counter and the row of chosen cells.
 * rebuildHeroCards reads the fragments and fits the number of rows, while refreshHeroCards binds
 * the cards to them. setSelectdList brings in an earlier selection. The confirm button hands the
 * result to the callback; the close button just hides the window.
 */
#include "game/gamelogic/growth/kqHeroDecomposeHeroSelectWnd.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamecore/data/kqTypedTable.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/hero/kqFragHandler.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using namespace kqNodeKit;

namespace {

constexpr int kStrFiveKinds = 500151;

kqFragHandler* pickerFrags() { return g_Self ? g_Self->kFragHandler.get() : nullptr; }

const rvHeroRecord* heroRecord(int templateId) {
    const kqHeroTable* heroes = kqTables::find<kqHeroTable>();
    return heroes ? heroes->getRecord(templateId) : nullptr;
}

// Two picks are the same by hero and sort, whatever their counts. Comparing pointers would not do,
// since every card refresh makes a new pick for the same hero.
bool sameKind(const kqDecomposePick& a, const kqDecomposePick& b) {
    return a.templateId == b.templateId && a.isFrag == b.isFrag;
}

}  // namespace

// ---- a card ------------------------------------------------------------------------------------

std::unique_ptr<kqHeroDecomposeHeroCard> kqHeroDecomposeHeroCard::createHeroDecomposeHeroCard(
    engine::Node* cardLayer, kqHeroDecomposeHeroSelectWnd* parent) {
    // Missing children are accepted and stay null, so a card can be made even for an absent layer.
    auto card = std::make_unique<kqHeroDecomposeHeroCard>();
    card->m_parent = parent;
    card->m_layer = cardLayer;
    card->m_button = child<engine::ControlButton>(cardLayer, kTagButton);
    card->m_icon = child<engine::Sprite>(cardLayer, kTagIcon);
    card->m_name = child<engine::Label>(cardLayer, kTagName);
    card->m_soul = child<engine::Label>(cardLayer, kTagSoul);
    card->m_check = cardLayer ? cardLayer->getChildByTag(kTagCheck) : nullptr;
    setShown(cardLayer ? cardLayer->getChildByTag(kTagLevel) : nullptr, false);
    if (card->m_button) {
        // Touches go on to the list, so that a drag scrolls it rather than choosing.
        card->m_button->setSwallowsTouches(false);
        card->m_button->setZoomOnTouchDown(false);
        card->m_button->setMoveThreshold(MOVE_TEST_DELTA);
    }
    // The handler keeps a raw pointer to the card. The card lives on the heap, so the pointer
    // stays good when the window's card list grows, but the card must outlive its button's use.
    kqHeroDecomposeHeroCard* self = card.get();
    onClick(card->m_button, [self] { self->onTouchCallback(); });
    return card;
}

// Binds the card to a hero with a new pick of count 1. The mark is cleared first and set again at
// the end from the window's selection, so a reused card never keeps the mark of the hero it showed
// before.
void kqHeroDecomposeHeroCard::refresh(int templateId, double fragCount) {
    m_data = std::make_shared<kqDecomposePick>();
    m_data->templateId = templateId;
    m_data->isFrag = true;
    m_data->owned = fragCount;
    m_data->count = 1;
    setVisible(true);
    onSelect(false);
    // Template -1, or one without a record, leaves the card hidden.
    const rvHeroRecord* hero = templateId == -1 ? nullptr : heroRecord(templateId);
    if (!hero) {
        setVisible(false);
        return;
    }
    const int quality = static_cast<int>(hero->quality.value_or(0));
    ui::setButtonPic(m_button, kqColor::getHeroFragFrameTex(quality));
    if (m_icon) {
        const std::string icon = hero->getIconPath();
        if (!icon.empty()) m_icon->setTexture(icon);
        m_icon->setMaskTexture(MASK_FRAG_TEX);
    }
    const double soul = pickerFrags() ? pickerFrags()->getFragExchangeSoalNum(templateId) : 0;
    setText(m_soul, " " + kqNumberText(soul));
    setText(m_name, hero->name + " X" + kqNumberText(fragCount));
    // A long name with its count takes a smaller type, and then a second line, rather than run
    // into the next card's (the last column's past the list's edge).
    ui::fitLabelWidthOrWrap(m_name, kNameWidth, kNameFontSize, kNameSmallestFontSize);
    if (m_name) m_name->setColor(kqColor::getHeroColor(quality).first);
    onSelect(m_parent && m_parent->isSelect(*m_data));
}

void kqHeroDecomposeHeroCard::onTouchCallback() {
    if (!m_parent || !m_data) return;
    // The window owns the cards, so this reference also keeps the card itself alive until the
    // touch is handled.
    engine::RefPtr<kqHeroDecomposeHeroSelectWnd> hold(m_parent);
    // Marked cards are let past the limit, so that a full selection can still be reduced.
    if (m_parent->selection().size() >= kqHeroDecomposeHeroSelectWnd::kMaxSelect && !marked()) {
        showToast(kStrFiveKinds);
        return;
    }
    if (marked()) {
        m_parent->unSelectHero(*m_data);
        onSelect(false);
        return;
    }
    std::shared_ptr<kqDecomposePick> pick = m_data;
    // With more than one fragment the player is asked for a count; a single one is chosen at once.
    if (pick->owned > 1) {
        // The pick is chosen only on the count picker's confirm; a dismissal adds nothing.
        onWndStack([this, pick](kqWndStack& stack) {
            kqWnd::showDecomposeHeroCountSelcetWnd(stack, pick, [this, pick] {
                // A refresh while the count picker is open gives the card a new pick. A confirm
                // for the former one is then ignored, as the card may show another hero by now.
                if (m_data != pick) return;
                m_parent->selectHero(pick);
                onSelect(true);
            });
        });
        return;
    }
    pick->count = 1;
    m_parent->selectHero(pick);
    onSelect(true);
}

// The button's tag stores the mark, 1 or 0, and marked() reads it back. This overwrites the tag
// from the layout, so from here on the button must be reached through m_button.
void kqHeroDecomposeHeroCard::onSelect(bool marked) {
    if (m_button) m_button->setTag(marked ? 1 : 0);
    setShown(m_check, marked);
}

void kqHeroDecomposeHeroCard::setVisible(bool visible) { setShown(m_layer, visible); }
// A card without a button never counts as marked.
bool kqHeroDecomposeHeroCard::marked() const { return m_button && m_button->getTag() == 1; }
bool kqHeroDecomposeHeroCard::visible() const { return m_layer && m_layer->isVisible(); }

// ---- the picker --------------------------------------------------------------------------------

engine::RefPtr<kqHeroDecomposeHeroSelectWnd> kqHeroDecomposeHeroSelectWnd::createHeroDecomposeHeroSelectWnd() {
    auto wnd = engine::make<kqHeroDecomposeHeroSelectWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    // This makes the rows and clears the selection; the cards get their heroes with the first
    // refresh or setSelectdList.
    wnd->reBuild();
    return wnd;
}

// The fragment event's handler captures a raw this, so it must not stay registered after the
// window is destroyed.
kqHeroDecomposeHeroSelectWnd::~kqHeroDecomposeHeroSelectWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqHeroDecomposeHeroSelectWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kTagPanel);
    if (!panel) return false;
    if (auto* title = child<engine::Label>(panel, kTagTitle)) ui::setTTFStroke(title);
    m_listArea = panel->getChildByTag(kTagList);
    m_selectNum = child<engine::Label>(panel, kTagSelectNum);
    m_btnOk = child<engine::ControlButton>(panel, kTagOk);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    if (m_btnOk) ui::setButtonStroke(m_btnOk, engine::Color3B{255, 255, 255}, 24);
    // Confirming goes through onClose, which reports the selection; the close button's handler
    // below hides without reporting, so the caller keeps what it had.
    onClick(m_btnOk, [this] { onClose(); });
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqHeroDecomposeHeroSelectWnd> hold(this);
        hide();
    });
    // These places are tagged from 0, unlike the cards in a row, which start at 1. A place only
    // lends its position to the cell and is then hidden.
    if (engine::Node* places = panel->getChildByTag(kTagSelected)) {
        for (int k = 0; k < kMaxSelect; ++k) {
            engine::Node* place = places->getChildByTag(k);
            auto layout = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroTrial_RewItem::kLayout);
            engine::RefPtr<kqHeroTrial_RewItem> cell = kqHeroTrial_RewItem::create(layout ? layout.get() : nullptr);
            // A skipped cell makes m_selHero shorter than kMaxSelect, so loops over it have to
            // test its size.
            if (!cell) continue;
            if (place) {
                cell->setPosition(place->getPosition());
                place->setVisible(false);
            }
            cell->setVisible(false);
            places->addChild(cell.get());
            m_selHero.push_back(cell);
        }
    }
    if (m_listArea) {
        const engine::Size area = m_listArea->getContentSize();
        m_list = kqTableViewHelper::create();
        if (engine::ScrollView* view = m_list->createTableView(area, area, 1, this)) {
            view->setPosition({0, 0});
            m_listArea->addChild(view);
            m_scrollBar = ui::createScrollBarView(view, panel->getChildByTag(kTagScroll), area.height);
        }
        m_list->createListView(kRowLayout);
    }
    useBackground(false, false);
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { reBuild(); }, kqGameEvent::Event_Update_HeroFragInfo);
    return true;
}

void kqHeroDecomposeHeroSelectWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_Update_HeroFragInfo);
    // onFrameUpdate tests this pointer, so frames that still arrive after this leave the scroll
    // bar alone.
    m_scrollBar = nullptr;
}

void kqHeroDecomposeHeroSelectWnd::onFrameUpdate(double) {
    if (isShow() && m_scrollBar) m_scrollBar->update();
}

engine::ScrollView* kqHeroDecomposeHeroSelectWnd::listView() const { return m_list ? m_list->getTableView() : nullptr; }

// The selection is dropped with the old list because its picks carry owned numbers and counts
// taken from the fragments as they were.
void kqHeroDecomposeHeroSelectWnd::reBuild() {
    rebuildHeroCards();
    m_selectHeroDescList.clear();
    for (const auto& card : m_heroCardList) card->onSelect(false);
}

void kqHeroDecomposeHeroSelectWnd::rebuildHeroCards() {
    m_heroDescList.clear();
    if (kqFragHandler* f = pickerFrags())
        for (const Json& entry : f->getSortedHeroFragsByType2(EHeroType::EHeroType_All))
            m_heroDescList.emplace_back(kqRecord::intNumber(entry, "TemplateId"), kqRecord::number(entry, "Count"));
    // The lowest quality first.
    std::reverse(m_heroDescList.begin(), m_heroDescList.end());
    if (!m_list) return;
    // Rounds up so that a part-filled row counts: with four cards a row, 9 heroes give (9 + 3) / 4
    // = 3 rows.
    const size_t rows = (m_heroDescList.size() + kPerRow - 1) / kPerRow;
    // With the same number of rows the present cards are kept; only the data list has changed, and
    // a card shows it once refreshed.
    if (rows == m_rows.size()) return;
    // Rows go from the end, so the remaining indices hold. The card list is cut after the row is
    // dropped, because the row's buttons point to those cards; it stays at kPerRow cards for each
    // row.
    while (m_rows.size() > rows) {
        m_list->removeCellAtIndex(static_cast<int>(m_rows.size()) - 1, true);
        m_rows.pop_back();
        m_heroCardList.resize(m_rows.size() * kPerRow);
    }
    while (m_rows.size() < rows) {
        engine::RefPtr<engine::Node> row = m_list->addListItem();
        // Without this exit a row that can't be made would keep the loop running for ever.
        if (!row) break;
        row->setAnchorPoint({0, 0});
        if (m_listArea) row->setContentSize({m_listArea->getContentSize().width, kRowHeight});
        m_list->addCell(row.get());
        m_rows.push_back(row);
        // A card is added for every column, even where the row lacks that child, so that the card
        // index stays row × kPerRow + column.
        for (int c = 1; c <= kPerRow; ++c)
            m_heroCardList.push_back(kqHeroDecomposeHeroCard::createHeroDecomposeHeroCard(row->getChildByTag(c), this));
    }
    // The number of rows has changed, so the view has to be laid out again and the scroll bar
    // given the new size.
    m_list->refreshTabelView();
    if (m_scrollBar) m_scrollBar->refreshViewSize();
    if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
}

// Hiding everything first takes care of the spare cards in the last row: with four a row and 9
// heroes, the last three stay hidden.
void kqHeroDecomposeHeroSelectWnd::refreshHeroCards() {
    for (const auto& card : m_heroCardList) card->setVisible(false);
    for (size_t k = 0; k < m_heroDescList.size() && k < m_heroCardList.size(); ++k)
        m_heroCardList[k]->refresh(m_heroDescList[k].first, m_heroDescList[k].second);
}

// The list is copied but its picks are shared, so the caller and this window see the same counts.
// The selection must be in place before the refresh, since the cards read their marks from it.
void kqHeroDecomposeHeroSelectWnd::setSelectdList(const kqDecomposePickList& list) {
    m_selectHeroDescList = list;
    updateSelectHero();
    refresh();
}

void kqHeroDecomposeHeroSelectWnd::refresh() {
    refreshHeroCards();
    updateSelectHero();
}

// The limit is tested again here because a confirm from the count picker comes later than the
// card's own test.
void kqHeroDecomposeHeroSelectWnd::selectHero(const std::shared_ptr<kqDecomposePick>& pick) {
    if (!pick || m_selectHeroDescList.size() >= kMaxSelect) return;
    m_selectHeroDescList.push_back(pick);
    updateSelectHero();
}

// Removes the first pick of that kind; if there is none, the selection stays as it is.
void kqHeroDecomposeHeroSelectWnd::unSelectHero(const kqDecomposePick& pick) {
    auto it = std::find_if(m_selectHeroDescList.begin(), m_selectHeroDescList.end(),
                           [&](const std::shared_ptr<kqDecomposePick>& p) { return p && sameKind(*p, pick); });
    if (it != m_selectHeroDescList.end()) m_selectHeroDescList.erase(it);
    updateSelectHero();
}

bool kqHeroDecomposeHeroSelectWnd::isSelect(const kqDecomposePick& pick) const {
    return std::any_of(m_selectHeroDescList.begin(), m_selectHeroDescList.end(),
                       [&](const std::shared_ptr<kqDecomposePick>& p) { return p && sameKind(*p, pick); });
}

// Cells are filled in the order of choosing and show the count picked, not the number owned. The
// rest stay hidden, so removing a pick closes the gap.
void kqHeroDecomposeHeroSelectWnd::updateSelectHero() {
    setText(m_selectNum, "(" + std::to_string(m_selectHeroDescList.size()) + "/" + std::to_string(kMaxSelect) + ")");
    for (const auto& cell : m_selHero) cell->setVisible(false);
    for (size_t k = 0; k < m_selectHeroDescList.size() && k < m_selHero.size(); ++k) {
        const kqDecomposePick& pick = *m_selectHeroDescList[k];
        m_selHero[k]->refresh(Json{{"awardType", EAwardType_HeroFrag}, {"awardId", pick.templateId}, {"awardCount", pick.count}});
        m_selHero[k]->setVisible(true);
    }
}

void kqHeroDecomposeHeroSelectWnd::onClose() {
    // Hiding may release the window, while the callback and the list it receives are both members,
    // so the reference must last through the call. Hiding comes first, so the receiver runs with
    // the picker already dismissed.
    engine::RefPtr<kqHeroDecomposeHeroSelectWnd> hold(this);
    hide();
    if (m_selectCallback) m_selectCallback(m_selectHeroDescList);
}
