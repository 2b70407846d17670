/*
 * Builds a strip of god-equipment cells and turns a tap on an owned one into the current choice
 * for a lineup type. The window creates the cells once in init; refresh then passes the type to
 * each cell, which compares its id with currentId and reads its own record to pick its mark and
 * level. A tap writes the choice to the arena handler or the god-equipment handler, announces it
 * with a game event and hides the window. The choice itself lives in those handlers, so refresh
 * must run at each opening to bring the marks up to date.
 */
#include "game/gamelogic/bag/kqGodSelectWnd.hpp"

#include "engine/ControlButton.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqGodEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace kqNodeKit;
using Json = nlohmann::ordered_json;

namespace {

constexpr float kPickerDigitScale = 0.5f;

// Null when the table is not there as well as when it has no such id, so callers test the result
// before reading a name or icon.
const rvGodEquipRecord* pickerRecord(int id) {
    return kqTables::find<kqGodEquipTable>() ? kqTables::get<kqGodEquipTable>().getRecord(id) : nullptr;
}

}  // namespace

// ---- the cell ---------------------------------------------------------------------------------

engine::RefPtr<kqGodSelectItem> kqGodSelectItem::create(engine::Node* layoutNode, int godTemplateId) {
    auto item = engine::make<kqGodSelectItem>();
    item->m_godTemplateId = godTemplateId;
    // Without a layout the cell still comes back with its id, but all its part pointers stay null.
    if (!layoutNode) return item;
    item->setContentSize(layoutNode->getContentSize());
    item->addChild(layoutNode);
    item->m_button = child<engine::ControlButton>(layoutNode, kTagButton);
    item->m_icon = child<engine::Sprite>(layoutNode, kTagIcon);
    if (item->m_icon) item->m_icon->setMaskTexture(MASK_NOMRML_TEX);
    item->m_levelImage = layoutNode->getChildByTag(kTagLevelImage);
    item->m_lbLevel = kqRankDigits::replace(layoutNode->getChildByTag(kTagLevel), kPickerDigitScale);
    item->m_lbName = child<engine::Label>(layoutNode, kTagName);
    ui::setTTFStroke(item->m_lbName);
    item->m_state = child<engine::Sprite>(layoutNode, kTagState);
    setShown(layoutNode->getChildByTag(kTagHeroName), false);
    // The button sits inside the cell, so a counted reference kept in its handler would form a
    // cycle and the cell would never be freed. The handler keeps a plain pointer and takes a
    // counted one only for the length of the tap, because onTouch hides the window.
    kqGodSelectItem* raw = item.get();
    onClick(item->m_button, [raw] {
        engine::RefPtr<kqGodSelectItem> hold(raw);
        raw->onTouch();
    });
    return item;
}

// Null stands for "not owned" and also for no player or no handler yet; refresh and onTouch treat
// these cases alike.
const Json* kqGodSelectItem::getGodEquipInfo() const {
    const kqGodEquipHandler* g = g_Self ? g_Self->kGodEquipHandler.get() : nullptr;
    return g ? g->getGodEquipData(m_godTemplateId) : nullptr;
}

void kqGodSelectItem::refresh(int type) {
    m_type = type;
    const Json* owned = getGodEquipInfo();
    const bool chosen = m_godTemplateId == kqGodSelectWnd::currentId(type);
    if (const rvGodEquipRecord* r = pickerRecord(m_godTemplateId)) {
        if (m_icon) m_icon->setTexture(r->icon + ".png");
        setText(m_lbName, r->name);
    }
    // Chosen goes before not owned: a chosen id without a record shows the chosen mark. An owned
    // cell that is not chosen shows no mark at all.
    if (m_state) {
        m_state->setVisible(chosen || !owned);
        if (chosen)
            m_state->setTexture(kChosenMark);
        else if (!owned)
            m_state->setTexture(kUnownedMark);
    }
    // The level is read only from an existing record; without one the digits keep their old value
    // and are hidden below.
    if (owned) kqRankDigits::show(m_lbLevel, kqRecord::intNumber(*owned, "Level"));
    setShown(m_lbLevel, owned != nullptr);
    setShown(m_levelImage, owned != nullptr);
}

void kqGodSelectItem::onTouch() {
    // A tap on one not owned leaves the picker open and the choice as it was; the toast puts the
    // name between two table strings.
    if (!getGodEquipInfo()) {
        if (const rvGodEquipRecord* r = pickerRecord(m_godTemplateId))
            showToast(getStringTable(kStrNotOwned) + r->name + getStringTable(kStrGetFirst));
        return;
    }
    // Tapping the one already chosen sets nothing and sends no event, but still closes the picker.
    if (m_godTemplateId != kqGodSelectWnd::currentId(m_type)) {
        if (m_type == FormationType_Arena_Shield) {
            if (g_Self && g_Self->kArenaHandler) g_Self->kArenaHandler->setArenaGodEquipId(m_godTemplateId);
        } else if (g_Self && g_Self->kGodEquipHandler) {
            g_Self->kGodEquipHandler->setCurGodEquipId(m_godTemplateId);
        }
        // Sent after the handler has the new id, so a listener that asks currentId gets the new
        // choice.
        sendGameEvent(kqGameEvent::Event_Embattle_GodEquipChange);
    }
    if (kqBaseWnd* picker = kqWndStack::runningWnd(kqWnd::GodSelect)) {
        engine::RefPtr<kqBaseWnd> hold(picker);
        picker->hide();
    }
}

// ---- the picker -------------------------------------------------------------------------------

engine::RefPtr<kqGodSelectWnd> kqGodSelectWnd::create() {
    auto wnd = engine::make<kqGodSelectWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGodSelectWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_layerTouchTest = root->getChildByTag(kTagStrip);
    if (m_layerTouchTest) {
        // Kept before refresh changes the strip's width, so that its height can be reused each
        // time.
        m_touchSize = m_layerTouchTest->getContentSize();
        auto factory = kqTableViewHelper::create();
        factory->loadLayoutFile(kqGodSelectItem::kLayout);
        // The loop number is at once the place's tag and the god equipment's template id: place 4
        // becomes the cell of id 4, stored at index 3.
        for (int i = 1; i <= kCells; ++i) {
            engine::Node* place = m_layerTouchTest->getChildByTag(i);
            auto item = kqGodSelectItem::create(factory->readLayoutNode().get(), i);
            if (place) {
                // The place only lends its position and anchor; both are copied before it is
                // removed, since removal may free it.
                item->setPosition(place->getPosition());
                item->setAnchorPoint(place->getAnchorPoint());
                place->removeFromParentAndCleanup(true);
            }
            m_layerTouchTest->addChild(item.get());
            m_items[static_cast<size_t>(i - 1)] = item;
        }
    }
    m_btnTouchTest = child<engine::ControlButton>(root, kTagTouch);
    bindTouchTest(m_btnTouchTest, m_layerTouchTest, nullptr);
    return true;
}

// Cell ids start at 1, so the 0 returned for no player, handler or arena data matches no cell and
// none is marked as chosen.
int kqGodSelectWnd::currentId(int type) {
    if (!g_Self) return 0;
    if (type == FormationType_Arena_Shield) {
        const kqArenaHandler* a = g_Self->kArenaHandler.get();
        return a && a->arenaBaseInfo() ? kqRecord::intNumber(*a->arenaBaseInfo(), "GodEquipId") : 0;
    }
    return g_Self->kGodEquipHandler ? g_Self->kGodEquipHandler->curGodEquipId() : 0;
}

void kqGodSelectWnd::refresh(int type) {
    int visible = 0;
    for (auto& item : m_items)
        if (item) {
            item->refresh(type);
            if (item->isVisible()) ++visible;
        }
    // The width follows the cells still visible: six give 6 * 140 = 840, four give 560. Refreshing
    // a cell does not change the cell's own visibility.
    if (m_layerTouchTest) m_layerTouchTest->setContentSize({kCellWidth * static_cast<float>(visible), m_touchSize.height});
}
