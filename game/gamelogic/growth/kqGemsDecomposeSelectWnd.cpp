/*
 * Shows the bag's gems as rows of cards and adds one tapped gem to the selection of the gem
 * decomposition window. setSelectdList copies the current selection in, and the list draws what is
 * left of each stack after subtracting it. A tap runs from the card through addEquipSelected to
 * onConfirm, which hides the picker and hands the enlarged selection back. Cards read the
 * selection through their picker, both for the remaining count and for the level that may still be
 * chosen. The decomposition window must be running: without it the list draws nothing and a
 * confirm has no effect.
 */
#include "game/gamelogic/growth/kqGemsDecomposeSelectWnd.hpp"

#include <algorithm>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Log.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqModelTables.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/widgets/tip/kqEquipForgeDetail_Gem_Item.hpp"
#include "game/gamelogic/wnd/kqDecomposeOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrGemPickerTitle = 600623;

int stackTemplate(const Json& gem) { return kqRecord::intNumber(gem, "TemplateId"); }
// A gem's level is the subClass of its item row; an unknown template or an empty field counts as
// level 0.
int stackLevel(const Json& gem) {
    const rvItemRecord* r = kqModelTables::item(stackTemplate(gem));
    return r ? static_cast<int>(r->subClass.value_or(0)) : 0;
}

// Looked up afresh at each use instead of being stored, so no pointer to a closed window is kept;
// callers must handle null.
kqGemsDecomposeWnd* composeWnd() { return kqWndStack::runningWnd<kqGemsDecomposeWnd>(kqWnd::GemsDecompose); }

}  // namespace

// ---- a card ------------------------------------------------------------------------------------

std::unique_ptr<kqGemsDecomposeCard> kqGemsDecomposeCard::create(engine::Node* node, kqGemsDecomposeSelectWnd* picker) {
    auto card = std::make_unique<kqGemsDecomposeCard>();
    card->m_picker = picker;
    card->m_node = node;
    card->m_btn = child<engine::ControlButton>(node, kTagTouch);
    engine::Node* head = node ? node->getChildByTag(kTagHead) : nullptr;
    card->m_frame = child<engine::Sprite>(head, kTagFrame);
    card->m_icon = child<engine::Sprite>(head, kTagIcon);
    if (card->m_icon) card->m_icon->setMaskTexture(MASK_NOMRML_TEX);
    card->m_count = child<engine::Label>(node, kTagCount);
    if (card->m_count) ui::setTTFStroke(card->m_count);
    card->m_name = child<engine::Label>(node, kTagName);
    if (card->m_btn) {
        // Touches go on to the list, so that a drag scrolls it rather than picking.
        card->m_btn->setZoomOnTouchDown(false);
        card->m_btn->setMoveThreshold(MOVE_TEST_DELTA);
        card->m_btn->setSwallowsTouches(false);
    }
    // The card stays at one heap address while its unique_ptr moves into the list, so the callback
    // can hold a plain pointer.
    kqGemsDecomposeCard* self = card.get();
    onClick(card->m_btn, [self] { self->btnTouchCallback(); });
    return card;
}

// Cards are reused for different gems. Null hides the card and leaves m_equip a null value, which
// makes btnTouchCallback ignore a tap.
void kqGemsDecomposeCard::refresh(const Json* gem) {
    setShown(m_node, gem != nullptr);
    m_equip = gem ? *gem : Json();
    const rvItemRecord* r = gem ? kqModelTables::item(stackTemplate(*gem)) : nullptr;
    if (!r) return;
    const int shape = static_cast<int>(r->gemShape.value_or(0)), quality = static_cast<int>(r->quality.value_or(0));
    if (m_icon) {
        if (!r->getIconPath().empty()) m_icon->setTexture(r->getIconPath());
        const char* mark = kqEquipForgeDetail_Gem_Item::markImage(shape);
        if (*mark) m_icon->setMaskTexture(engine::Director::getInstance()->getTextureCache()->addImage(mark).get());
    }
    if (m_frame)
        m_frame->setTexture("image/icon/gemstone/frame/" + std::string(kqEquipForgeDetail_Gem_Item::framePrefix(shape)) +
                            std::to_string(quality) + ".png");
    if (m_name) {
        m_name->setString(r->name);
        m_name->setColor(kqColor::getHeroColor(quality).first);
        // One line under the frame: a long name takes a smaller type rather than a second
        // line over the frame.
        ui::fitLabelWidth(m_name, kNameWidth, kNameFontSize, kNameSmallestFontSize);
    }
    // Each selection entry stands for one gem, so a stack of 5 with 2 chosen shows 3.
    const int left = kqUtil::wholeNumber<int>(kqRecord::number(*gem, "Count")) - (m_picker ? m_picker->getSelGemsCount(*gem) : 0);
    setText(m_count, std::to_string(left));
    // Clears the state left by the gem shown here before; the level test below can then only lock
    // the card again.
    setGrayAndEnabled(false);
    const int level = bCanSelsubClass();
    // One selection holds one level: once a level 3 gem is chosen, a level 4 card turns gray and
    // takes no taps. With nothing chosen, every level is open.
    if (level != -1 && level != static_cast<int>(r->subClass.value_or(0))) setGrayAndEnabled(true);
}

void kqGemsDecomposeCard::setGrayAndEnabled(bool flag) {
    for (engine::Sprite* s : {m_frame, m_icon})
        if (s) s->setGray(flag);
    if (m_btn) m_btn->setEnabled(!flag);
}

// The first entry speaks for the whole selection. Nothing chosen gives -1 and not 0, because
// stackLevel can return 0 for a real entry.
int kqGemsDecomposeCard::bCanSelsubClass() const {
    if (!m_picker || m_picker->selection().empty()) return -1;
    return stackLevel(m_picker->selection().front());
}

void kqGemsDecomposeCard::btnTouchCallback() {
    if (!m_picker || m_equip.is_null()) return;
    // The tap ends in hide() and a refresh of the other window. Holding the picker and passing a
    // copy of the gem keeps both valid even if the card is changed or freed on the way.
    engine::RefPtr<kqGemsDecomposeSelectWnd> hold(m_picker);
    const Json gem = m_equip;
    m_picker->addEquipSelected(gem);
}

bool kqGemsDecomposeCard::visible() const { return m_node && m_node->isVisible(); }
bool kqGemsDecomposeCard::enabled() const { return m_btn && m_btn->isEnabled(); }

// ---- the list ----------------------------------------------------------------------------------

void kqGemsDecomposeList::createGemsList(engine::Node* layer, engine::Node* barNode, kqGemsDecomposeSelectWnd* picker) {
    m_layer = layer;
    m_scrollNode = barNode;
    m_picker = picker;
}

// Drops stacks that are used up: with a Count of 2 and both chosen, the gem gets no card. The
// order of the rest is kept.
kqGemList kqGemsDecomposeList::removeNum0gems(const kqGemList& gems) const {
    kqGemList kept;
    for (const Json& g : gems)
        if (kqRecord::number(g, "Count") - (m_picker ? m_picker->getSelGemsCount(g) : 0) > 0) kept.push_back(g);
    return kept;
}

// Builds a new table each time but reuses the rows and cards already made, adding rows only when
// there are more gems than before.
void kqGemsDecomposeList::refresh() {
    if (!composeWnd() || !m_layer) return;
    // The rows must leave the old table before it is removed, and without cleanup. m_lines keeps
    // them alive, and with them the nodes that the cards point to.
    for (auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (m_tableView) m_tableView->removeFromParentAndCleanup(true);
    m_tableView = nullptr;
    m_scrollBar = nullptr;
    const engine::Size area = m_layer->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    m_tableView = m_tableViewHelper->createTableView(area, area, 1, nullptr);
    if (m_tableView) {
        m_tableView->setPosition({0, 0});
        m_layer->addChild(m_tableView);
    }
    m_tableViewHelper->createListView("tb_line");
    const kqGemList gems =
        removeNum0gems(g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getComposeGems() : kqGemList{});
    // Rounds up to whole rows. At four to a row, 9 gems would need (9 + 3) / 4 = 3 rows, and no
    // gems need none.
    const size_t rows = (gems.size() + kPerRow - 1) / kPerRow;
    // Rows beyond the number needed stay in m_lines, outside the table, ready for a longer list.
    for (size_t r = 0; r < rows && r < m_lines.size(); ++r) m_tableViewHelper->addCell(m_lines[r].get());
    while (m_lines.size() < rows) {
        engine::RefPtr<engine::Node> line = m_tableViewHelper->addListItem();
        if (!line) break;
        line->setContentSize({kRowWidth, kRowHeight});
        // The card layout is loaded once, on first need; each readCCBNode call below then supplies
        // the node for one card.
        if (!m_cards) {
            m_cards = kqTableViewHelper::create();
            m_cards->loadCCBFile(kqGemsDecomposeCard::kLayout);
        }
        for (int i = 0; i < kPerRow; ++i) {
            engine::RefPtr<engine::Node> node = m_cards->readCCBNode();
            if (!node) {
                engine::logLine("kqGemsDecomposeList: no card layout gemsSelCard");
                break;
            }
            node->setPosition({kPitch * static_cast<float>(i), 0});
            line->addChild(node.get());
            m_items.push_back(kqGemsDecomposeCard::create(node.get(), m_picker));
        }
        m_lines.push_back(line);
    }
    // Fewer rows than needed can exist if making one failed above.
    m_shownRows = std::min(rows, m_lines.size());
    // Card i shows gem i. Cards past the last gem, in a half-filled row or in a spare one, are
    // given null and hide.
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->refresh(i < gems.size() ? &gems[i] : nullptr);
    m_tableViewHelper->refreshTabelView();
    // The scroll bar is tied to the table just built, which is why the old one was dropped at the
    // start.
    m_scrollBar = ui::createScrollBarView(m_tableView, m_scrollNode, kBarLength, nullptr);
    if (m_scrollBar) m_scrollBar->refreshViewSize();
    // Gives the list the same touch priority as the close button.
    if (m_picker && m_picker->closeButton()) m_tableViewHelper->setTouchPriority(m_picker->closeButton()->getTouchPriority());
}

void kqGemsDecomposeList::frame() {
    if (m_scrollBar) m_scrollBar->update();
}

// After this frame() does nothing until a refresh makes a new scroll bar.
void kqGemsDecomposeList::free() { m_scrollBar = nullptr; }

// ---- the picker --------------------------------------------------------------------------------

engine::RefPtr<kqGemsDecomposeSelectWnd> kqGemsDecomposeSelectWnd::create() {
    auto wnd = engine::make<kqGemsDecomposeSelectWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqGemsDecomposeSelectWnd::~kqGemsDecomposeSelectWnd() = default;

bool kqGemsDecomposeSelectWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* layer = root->getChildByName("layerFrag");
    engine::Node* barNode = root->getChildByName("scrollNode");
    m_btnClose = dynamic_cast<engine::ControlButton*>(root->getChildByName("btnClose"));
    if (auto* title = dynamic_cast<engine::Label*>(root->getChildByName("title"))) {
        title->setString(getStringTable(kStrGemPickerTitle));
        ui::setTTFStroke(title);
    }
    setShown(barNode, false);
    // Closing this way hands nothing over, so the decomposition window keeps the selection it had.
    onClick(m_btnClose, [this] {
        engine::RefPtr<kqGemsDecomposeSelectWnd> hold(this);
        hide();
    });
    // The list needs its layer before the show callback can draw anything.
    m_layerGems.createGemsList(layer, barNode, this);
    useBackground();
    setShowCallback([this] { m_layerGems.refresh(); });
    return true;
}

void kqGemsDecomposeSelectWnd::doDestroy() { m_layerGems.free(); }

// Redraws at once, because the counts, the used-up stacks and the locked levels all depend on the
// selection.
void kqGemsDecomposeSelectWnd::setSelectdList(const kqGemList& list, int placeIndex) {
    m_selectIdList = list;
    m_startIndex = placeIndex;
    m_layerGems.refresh();
}

// One tap both picks and confirms, so each opening adds a single gem. A full selection ignores the
// tap and leaves the picker open. The entry is the whole stack record but counts as one gem.
void kqGemsDecomposeSelectWnd::addEquipSelected(const Json& gem) {
    if (m_selectIdList.size() >= kMaxSelect) return;
    m_selectIdList.push_back(gem);
    onConfirm();
}

// Without a decomposition window it returns before hide(), so the picker stays on screen.
void kqGemsDecomposeSelectWnd::onConfirm() {
    engine::RefPtr<kqGemsDecomposeSelectWnd> hold(this);
    kqGemsDecomposeWnd* wnd = composeWnd();
    if (!wnd) return;
    // Both windows are held across hide(): the selection is still read from this one afterwards,
    // and the other is still called.
    engine::RefPtr<kqGemsDecomposeWnd> keep(wnd);
    hide();
    wnd->refreshCanExchangeItemList(m_selectIdList);
}

// Counts entries by template, so a selection of A, A, B gives 2 for any record of template A.
int kqGemsDecomposeSelectWnd::getSelGemsCount(const Json& gem) const {
    const int tid = stackTemplate(gem);
    return static_cast<int>(
        std::count_if(m_selectIdList.begin(), m_selectIdList.end(), [&](const Json& g) { return stackTemplate(g) == tid; }));
}

// The scroll bar is updated only while the picker is shown.
void kqGemsDecomposeSelectWnd::onFrameUpdate(double) {
    if (isShow()) m_layerGems.frame();
}
