/*
 * Builds a carousel with one cell per god equipment of the table and keeps the description in step
 * with the centred cell. The cells, m_circleItems and m_godTemplateIds are filled in the same
 * order, so the carousel's centre index leads straight to a template id. Showing the window,
 * rolling, the end of a roll and the refresh event all meet in refreCurItem, which updates the
 * description and each cell. A tap then acts on the id stored there.
 */
#include "game/gamelogic/bag/kqGodEquipViewWnd.hpp"

#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/bag/kqGodEquipLooks.hpp"
#include "game/gamelogic/bag/kqGodEquipWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqCircleScrollView.hpp"
#include "native/kqTableViewHelper.hpp"

using namespace kqNodeKit;

namespace {

// Null when the table is not there; find is tested before get, and the callers cope with null.
const kqGodEquipTable* godTable() {
    return kqTables::find<kqGodEquipTable>() ? &kqTables::get<kqGodEquipTable>() : nullptr;
}
const rvGodEquipRecord* godRecord(int id) {
    const kqGodEquipTable* t = godTable();
    return t ? t->getRecord(id) : nullptr;
}
kqGodEquipHandler* godEquips() { return g_Self ? g_Self->kGodEquipHandler.get() : nullptr; }

// The carousel's layout numbers: the ellipse's half width and height, the back cell's scale,
// the places round it.
constexpr float kRadiusX = 300, kRadiusY = 62.5f, kBackScale = 0.5f, kPlaces = 6, kDeaccel = 0.6f;

// The red dot stands just past the name's end, by its upper half, clear of its letters.
void placeBesideName(engine::Node* dot, const engine::Label* name) {
    // The dot is a child of the label, so this is in the label's own space. A name 100 wide and 24
    // high with a dot 20 wide gives x = 100 + 10 + 2 = 112 and y = 18.
    if (!dot || !name) return;
    const engine::Size text = name->getContentSize();
    dot->setPosition({text.width + dot->getContentSize().width / 2 + 2, text.height * 0.75f});
}

}  // namespace

// ---- the cell ---------------------------------------------------------------------------------

engine::RefPtr<kqGodEquipViewItem> kqGodEquipViewItem::create(engine::Node* layoutNode, int templateId) {
    auto item = engine::make<kqGodEquipViewItem>();
    item->m_godTemplateId = templateId;
    if (layoutNode) {
        // The cell takes the layout's size and a centred anchor, so scaling it in the carousel
        // works about its middle.
        item->setContentSize(layoutNode->getContentSize());
        item->setAnchorPoint({0.5f, 0.5f});
        item->addChild(layoutNode);
        item->m_icon = child<engine::Sprite>(layoutNode, kTagIcon);
        // Taps reach the window through the carousel.
        if (auto* button = child<engine::ControlButton>(layoutNode, kTagButton)) button->setEnabled(false);
    }
    // Starts as a cell off the centre; the window's refreCurItem picks the centred one later.
    item->refresh(false);
    return item;
}

// Sets the picture, its grey state and its pulse. An id without a record, or a layout without the
// icon, leaves the cell as it is.
void kqGodEquipViewItem::refresh(bool centre) {
    const rvGodEquipRecord* r = m_godTemplateId > 0 ? godRecord(m_godTemplateId) : nullptr;
    if (!r || !m_icon) return;
    m_icon->setTexture(r->icon + ".png");
    const kqGodEquipHandler* g = godEquips();
    // Grey unless the handler has data for this id, so without a handler all cells are grey.
    m_icon->setGray(!(g && g->getGodEquipData(m_godTemplateId)));
    if (centre) {
        // This runs again on each roll callback, so a pulse already under way is left alone;
        // starting it anew each time would keep it from playing through.
        if (!m_icon->getActionByTag(kqGodEquipLooks::kPulseTag)) kqGodEquipLooks::pulse(m_icon, 1, 0.9f, 1);
    } else {
        kqGodEquipLooks::stopPulse(m_icon, 1);
    }
}

// ---- the window -------------------------------------------------------------------------------

engine::RefPtr<kqGodEquipViewWnd> kqGodEquipViewWnd::createGodEquipWnd() {
    auto wnd = engine::make<kqGodEquipViewWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqGodEquipViewWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* area = root->getChildByTag(kTagArea);
    engine::Node* desc = root->getChildByTag(kTagDesc);
    m_lbName = child<engine::Label>(desc, kTagName);
    ui::setTTFStroke(m_lbName);
    m_spriteType = child<engine::Sprite>(desc, kTagType);
    m_lbWay = child<engine::Label>(desc, kTagWay);
    m_layerActive = desc ? desc->getChildByTag(kTagActive) : nullptr;
    // The layout's level node is replaced by rank digits, and later updates go through m_lbLevel.
    m_lbLevel = kqRankDigits::replace(m_layerActive ? m_layerActive->getChildByTag(kTagLevel) : nullptr, 0.6f);
    m_spriteQuality = child<engine::Sprite>(m_layerActive, kTagQuality);
    // The first index is the side, 0 left and 1 right; the second is 0 for the small arrow and 1
    // for the large one. Both sizes make the same step, but just the small one blinks.
    for (int side = 0; side < 2; ++side) {
        engine::Node* group = root->getChildByTag(side == 0 ? kTagLeft : kTagRight);
        for (int large = 0; large < 2; ++large) {
            m_arrows[side][large] = child<engine::ControlButton>(group, large ? kTagArrowEx : kTagArrow);
            onClick(m_arrows[side][large], [this, side] { side == 0 ? onLeft() : onRight(); });
        }
        kqGodEquipLooks::blink(m_arrows[side][0]);
    }
    // The dot hangs on the name label and so moves with it. It stays hidden until refreshGodEquip
    // finds an upgrade.
    if (m_lbName) {
        m_notifyTag = engine::Sprite::create(NOTIFY_TAG_PATH);
        if (m_notifyTag) {
            placeBesideName(m_notifyTag.get(), m_lbName);
            m_lbName->addChild(m_notifyTag.get());
            m_notifyTag->setVisible(false);
            kqUIEffect::createNotifyTagScaleAction(m_notifyTag.get());
        }
    }
    // One cell a god equipment of the table, in ascending id order.
    auto factory = kqTableViewHelper::create();
    factory->loadCCBFile(kItemLayout);
    std::vector<engine::Node*> cells;
    if (const kqGodEquipTable* table = godTable())
        for (const auto& [id, record] : table->records) {
            // Each cell gets a node read anew from the layout, as a node can have just one parent.
            auto item = kqGodEquipViewItem::create(factory->readCCBNode().get(), id);
            m_circleItems.push_back(item);
            m_godTemplateIds.push_back(id);
            cells.push_back(item.get());
        }
    // With one cell or none there is nowhere to step to, so the arrows are hidden.
    for (auto& side : m_arrows)
        for (engine::ControlButton* b : side) setShown(b, m_circleItems.size() > 1);
    const engine::Size size = area ? area->getContentSize() : engine::Size{800, 360};
    m_circleScrollView = kqCircleScrollView::create(cells, size, kRadiusX, kRadiusY, kBackScale, kPlaces);
    m_circleScrollView->setScrollDeaccelRage(kDeaccel);
    // The same handler serves both callbacks: the description follows the cells during the roll
    // and is settled once more when it ends.
    m_circleScrollView->setRollCallback([this] { refreCurItem(); });
    m_circleScrollView->setRollEndCallback([this] { refreCurItem(); });
    // Opening the detail may lead to this window being released, so it is held until touchOnItem
    // returns.
    m_circleScrollView->setCellClickCallback([this] {
        engine::RefPtr<kqGodEquipViewWnd> hold(this);
        touchOnItem();
    });
    if (area) area->addChild(m_circleScrollView.get());
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        engine::RefPtr<kqGodEquipViewWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) {
        addChild(m_moneyPanel->node().get(), 5);
        if (m_moneyPanel->btnClose()) m_circleScrollView->setTouchPriority(m_moneyPanel->btnClose()->getTouchPriority());
    }
    useBackground(false, false);
    // What the player owns may have changed while the window was hidden, so each showing reads it
    // again.
    setShowCallback([this] { doShow(); });
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { refreCurItem(); }, kqGameEvent::Event_GodEquip_refresh);
    return true;
}

// The money panel is freed before its node is detached and the reference dropped. The event
// handler captures a plain pointer to the window, so it has to be unregistered here.
void kqGodEquipViewWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParentAndCleanup(true);
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_GodEquip_refresh);
}

void kqGodEquipViewWnd::doShow() { refreCurItem(); }

// Translates the two flags into the indices used in init: the large right arrow is m_arrows[1][1].
engine::ControlButton* kqGodEquipViewWnd::arrow(bool left, bool large) const { return m_arrows[left ? 0 : 1][large ? 1 : 0]; }

void kqGodEquipViewWnd::refreCurItem() {
    // With no ids the lookup below would read past the end of an empty list.
    if (!m_circleScrollView || m_godTemplateIds.empty()) return;
    const int centre = m_circleScrollView->getCenterCellIdx();
    m_godEquipTemplateId = m_godTemplateIds[static_cast<size_t>(centre)];
    refreshGodEquip(m_godEquipTemplateId);
    // Each cell is refreshed, not just the new centre, so that the one that left the centre stops
    // pulsing.
    for (size_t i = 0; i < m_circleItems.size(); ++i) m_circleItems[i]->refresh(static_cast<int>(i) == centre);
}

// Shows either the level and quality of an owned god equipment or the line on where to obtain it.
// The active layer is hidden first and comes back only for an owned one.
void kqGodEquipViewWnd::refreshGodEquip(int templateId) {
    if (templateId <= 0) return;
    const rvGodEquipRecord* r = godRecord(templateId);
    kqGodEquipHandler* g = godEquips();
    const nlohmann::ordered_json* owned = g ? g->getGodEquipData(templateId) : nullptr;
    // A copy of the handler's data, or a null JSON value when it is not owned, so nothing of the
    // previous cell remains.
    m_godEquip = owned ? *owned : nlohmann::ordered_json();
    setShown(m_layerActive, false);
    // 0 stands for no record or no map, and then the line on where to obtain it is hidden.
    const int mapId = r ? static_cast<int>(r->mapId.value_or(0)) : 0;
    setText(m_lbWay, getStringTable(kStrWayBefore) + kqGodEquipHandler::getMapName(mapId) + getStringTable(kStrWayAfter));
    setShown(m_lbWay, mapId != 0);
    if (owned) {
        setShown(m_layerActive, true);
        kqRankDigits::show(m_lbLevel, kqRecord::intNumber(*owned, "Level"));
        kqGodEquipLooks::setQuality(m_spriteQuality, kqRecord::number(*owned, "Quality"), r ? r->qualityMax.value_or(0) : 0);
        setShown(m_lbWay, false);
    }
    if (r) {
        setText(m_lbName, r->name);
        if (m_spriteType && r->typeTexture) m_spriteType->setTexture(*r->typeTexture);
    }
    // Needs the handler, an owned entry and the handler's word that it can be upgraded.
    setShown(m_notifyTag.get(), g && owned && g->isGodequipCanUpgrade(owned));
    // Comes after the name is set, because the position depends on the new text's width.
    placeBesideName(m_notifyTag.get(), m_lbName);
}

// Steps to the previous cell and wraps round: with five cells, 3 goes to 2 and 0 goes to 4.
void kqGodEquipViewWnd::onLeft() {
    if (!m_circleScrollView) return;
    const int n = static_cast<int>(m_circleItems.size()), centre = m_circleScrollView->getCenterCellIdx();
    m_circleScrollView->setCenterCellIdx(centre == 0 ? n - 1 : centre - 1);
}

// The mirror of onLeft: with five cells, 2 goes to 3 and 4 goes to 0.
void kqGodEquipViewWnd::onRight() {
    if (!m_circleScrollView) return;
    const int n = static_cast<int>(m_circleItems.size()), centre = m_circleScrollView->getCenterCellIdx();
    m_circleScrollView->setCenterCellIdx(centre == n - 1 ? 0 : centre + 1);
}

// Opens the detail of the id last stored by refreCurItem, the centred one. A tap on one not owned
// does nothing.
void kqGodEquipViewWnd::touchOnItem() {
    const kqGodEquipHandler* g = godEquips();
    if (!g || !g->getGodEquipData(m_godEquipTemplateId)) return;
    const int id = m_godEquipTemplateId;
    onWndStack([id](kqWndStack& stack) { kqWnd::showGodEquipDetail(stack, id); });
}
