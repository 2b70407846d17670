/*
 * Builds the welfare window and sends each tab selection to a page made on demand. The arrays
 * filled by init are indexed by kind, 1 to kKinds, while m_items follows the position in the
 * strip; kqActivityBtn::menuTg and getTag translate between the two orders. A selection passes
 * switchTabCheck, which either refuses it with a bubble or makes and refreshes the page through
 * ensurePage. Answer events recompute the red dots, and doDestroy takes back the registrations and
 * frees the pages.
 */
#include "game/gamelogic/activity/kqActivityWnd.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamelogic/activity/kqActivityPages.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::setShown;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kStrVipSignClosed = 400209, kStrWheelClosed = 500080;
constexpr engine::Vec2 kNotifyPos{85, 82};
// The edge markers of a 960 x 640 frame move 20 points inwards.
constexpr float kNarrowFrameShift = 20;

// The answers after which the red dots are computed again. init registers and doDestroy
// unregisters from this same list, so the two stay matched.
constexpr const char* kEvents[] = {
    kqGameEvent::Event_EveryDaySign_Ack, kqGameEvent::Event_LoginAward_Ack,  kqGameEvent::Event_MeiShi_Ack,
    kqGameEvent::Event_WishTurn_Ack,     kqGameEvent::Event_LevelUpGift_Ack, kqGameEvent::Event_LoginWeekAward_Ack,
    kqGameEvent::Event_VipSign_Ack};

// The kinds whose tab carries a red dot.
constexpr int kDotted[] = {EActivityType::LuxurySign, EActivityType::Sign,   EActivityType::Upgrade,
                           EActivityType::Tili,       EActivityType::Desire, EActivityType::Vip,
                           EActivityType::SignAccum};

// The arrays have kKinds + 1 places and leave place 0 unused, so a kind serves directly as an
// index once it has passed this test.
bool inKinds(int kind) { return kind >= 1 && kind <= kqActivityWnd::kKinds; }

// Read again at each use, so a check sees the record held at that moment and not the one init saw.
const Json& slotMachineInfo() {
    return g_GameData ? kqRecord::at(*g_GameData, "SlotMachineInfo") : kqRecord::none();
}

// A missing key or a value that is not a string gives an empty text, where a direct
// get<std::string> would throw.
std::string textOf(const Json& record, const char* key) {
    const Json& v = kqRecord::at(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

void welfareBubble(int text) {
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(text));
}

}  // namespace

engine::RefPtr<kqActivityWnd> kqActivityWnd::create() {
    auto wnd = engine::make<kqActivityWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

kqActivityWnd::~kqActivityWnd() = default;

bool kqActivityWnd::init() {
    // The page state is cleared before anything can fail, so a window whose layout does not load
    // still holds no pages or tabs.
    m_modules = {};
    m_first.fill(false);
    m_hideBtn.clear();
    m_items.clear();
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* content = root->getChildByTag(kTagContent);
    if (!content) return false;
    engine::Node* stripNode = content->getChildByTag(kTagStrip);
    if (stripNode) {
        m_spriteLeft = stripNode->getChildByTag(kTagLeft);
        m_spriteRight = stripNode->getChildByTag(kTagRight);
    }

    // The wheel is hidden for lack of a record, not for being out of its period; the period is
    // tested at selection in switchTabCheck.
    if (!slotMachineInfo().is_object()) m_hideBtn.push_back(EActivityType::Desire);
    m_hideBtn.push_back(EActivityType::VIPSign);

    m_tableViewHelper = kqTableViewHelper::create();
    if (stripNode) {
        const engine::Size size = stripNode->getContentSize();
        m_tableView = m_tableViewHelper->createTableView({kTabWidth * (EActivityType::BottomNull - 1), size.height}, size, 0, this);
        if (m_tableView) {
            m_tableView->setPosition({0, 0});
            stripNode->addChild(m_tableView);
        }
        m_tableViewHelper->setMaskPanel(m_spriteLeft, m_spriteRight, nullptr, nullptr);
    }
    // A second helper reads the cell layouts, because m_tableViewHelper is the one that holds the
    // strip and its cells.
    engine::RefPtr<kqTableViewHelper> cells = kqTableViewHelper::create();
    const bool cellLayout = cells->loadLayoutFile(kqActivityBtn::kLayout);
    for (int position = 1; position <= kKinds; ++position) {
        engine::RefPtr<engine::Node> layout = cellLayout ? cells->readLayoutNode() : nullptr;
        engine::RefPtr<kqActivityBtn> btn = kqActivityBtn::create(layout.get(), position);
        const int kind = kqActivityBtn::menuTg[static_cast<size_t>(position - 1)];
        // The layer is found by kind, as the layout tags are kinds, whereas the button is made by
        // position; mixing the two would pair a tab with another tab's page.
        m_tabLayers[static_cast<size_t>(kind)] = content->getChildByTag(kind);
        if (!btn) continue;
        m_tabButtons[static_cast<size_t>(kind)] = btn->btnFrame();
        // Hidden tabs are kept in m_items too, though not added to the strip. Dropping them would
        // shift the later entries, and item(position) would then return the wrong button.
        m_items.push_back(btn);
        if (!isHidden(kind)) m_tableViewHelper->addCell(btn.get());
    }
    m_tableViewHelper->refreshTabelView();

    // The dots hang on the tab buttons, so this has to follow the loop that fills m_tabButtons.
    for (int kind : kDotted) m_notify[static_cast<size_t>(kind)] = kqUIEffect::addNotifyTag(tabButton(kind), kNotifyPos);

    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    // Both lists are filled in kind order, not strip order, so that entry 0 is kind 1 and the tab
    // number handed to switchTabCheck is a kind.
    for (int kind = 1; kind <= kKinds; ++kind) {
        buttons.push_back(m_tabButtons[static_cast<size_t>(kind)]);
        layers.push_back(m_tabLayers[static_cast<size_t>(kind)]);
    }
    initTab(buttons, layers, [this](int kind) -> std::optional<bool> { return switchTabCheck(kind); });

    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond}, [this] {
        // hide can drop the last reference to the window while this callback is still running, so
        // the window is retained until it returns.
        engine::RefPtr<kqActivityWnd> hold(this);
        hide();
    });
    if (m_moneyPanel) addChild(m_moneyPanel->node().get());

    if (g_Layout && g_Layout->FRAME_WIDTH == 960 && g_Layout->FRAME_HEIGHT == 640) {
        if (m_spriteRight) m_spriteRight->setPositionX(m_spriteRight->getPositionX() - kNarrowFrameShift);
        if (m_spriteLeft) m_spriteLeft->setPositionX(m_spriteLeft->getPositionX() + kNarrowFrameShift);
    }
    // Registered last, after each step that can make init fail, so a window that create gives up
    // on leaves no listener behind.
    if (g_GameEventMgr)
        for (const char* event : kEvents) g_GameEventMgr->registerEvent(this, [this] { onAck(); }, event);
    return true;
}

bool kqActivityWnd::isHidden(int kind) const {
    return std::find(m_hideBtn.begin(), m_hideBtn.end(), kind) != m_hideBtn.end();
}

std::vector<int> kqActivityWnd::stripKinds() const {
    std::vector<int> kinds;
    for (const auto& item : m_items)
        if (item && !isHidden(item->kind())) kinds.push_back(item->kind());
    return kinds;
}

engine::ControlButton* kqActivityWnd::tabButton(int kind) const {
    return inKinds(kind) ? m_tabButtons[static_cast<size_t>(kind)] : nullptr;
}
engine::Node* kqActivityWnd::tabLayer(int kind) const {
    return inKinds(kind) ? m_tabLayers[static_cast<size_t>(kind)] : nullptr;
}
engine::Sprite* kqActivityWnd::notifyOf(int kind) const {
    return inKinds(kind) ? m_notify[static_cast<size_t>(kind)].get() : nullptr;
}
kqActivityPage* kqActivityWnd::page(int kind) const {
    return inKinds(kind) ? m_modules[static_cast<size_t>(kind)].get() : nullptr;
}
bool kqActivityWnd::created(int kind) const { return inKinds(kind) && m_first[static_cast<size_t>(kind)]; }
engine::ScrollView* kqActivityWnd::strip() const { return m_tableView; }
const kqActivityBtn* kqActivityWnd::item(int position) const {
    return position >= 1 && static_cast<size_t>(position) <= m_items.size() ? m_items[static_cast<size_t>(position - 1)].get()
                                                                            : nullptr;
}

// The kind is marked before its page is made, so a kind that yields null is tried once and later
// calls simply return null. The page gets its own layer, but the sign-in tab's button whatever the
// kind, as the source of the touch priority.
kqActivityPage* kqActivityWnd::ensurePage(int kind) {
    if (!inKinds(kind)) return nullptr;
    const size_t k = static_cast<size_t>(kind);
    if (!m_first[k]) {
        m_first[k] = true;
        m_modules[k] = kqActivityPages::make(kind);
        if (m_modules[k]) m_modules[k]->create(m_tabLayers[k], tabButton(EActivityType::Sign));
    }
    return m_modules[k].get();
}

bool kqActivityWnd::getTime(const std::string& start, const std::string& end) {
    return g_Self && g_Self->kSeasonHandler && g_Self->kSeasonHandler->isActivityPeriod(start, end);
}

// Besides answering yes or no, an accepted selection makes the page if needed and redraws it, so
// calling this merely to ask has visible effects.
bool kqActivityWnd::switchTabCheck(int kind) {
    if (kind == EActivityType::VIPSign) {
        welfareBubble(kStrVipSignClosed);
        return false;
    }
    if (kind == EActivityType::Desire) {
        const Json& info = slotMachineInfo();
        // The tab follows the show period, while the wheel page tests StartTime and EndTime before
        // a run. The tab can therefore be open while runs are refused.
        if (!info.is_object() || !getTime(textOf(info, "ShowStartTime"), textOf(info, "ShowEndTime"))) {
            welfareBubble(kStrWheelClosed);
            return false;
        }
        // Asked at each accepted selection of the wheel; the page redraws its ranking when the
        // answer raises Event_SlotMachineRank_Ack.
        kqNetMsgGift::SlotMachineRank_Req();
    }
    if (kqActivityPage* p = ensurePage(kind)) p->refresh();
    return true;
}

// The page is redrawn here directly, so the result does not depend on whether selectTab ran the
// switch check for a tab that was already current.
void kqActivityWnd::refresh() {
    engine::RefPtr<kqActivityWnd> hold(this);
    selectTab(EActivityType::Vip);
    if (kqActivityPage* p = ensurePage(EActivityType::Vip)) p->refresh();
    refreshNotify();
}

void kqActivityWnd::refreshExchange() {
    engine::RefPtr<kqActivityWnd> hold(this);
    selectTab(EActivityType::Exchange);
    if (kqActivityPage* p = ensurePage(EActivityType::Exchange)) p->refresh();
    scrollStripTo(EActivityType::Exchange);
    refreshNotify();
}

// Offsets are zero at the left end and negative further right. With a view 600 wide, the eighth
// tab ends at 880, so x is -280 unless the container's minimum stops it earlier; the third ends at
// 330, so x is 0 and the strip does not move. The last test allows movement towards later tabs
// only, and a kind missing from the strip changes nothing.
void kqActivityWnd::scrollStripTo(int kind) {
    if (!m_tableView) return;
    const std::vector<int> kinds = stripKinds();
    const auto at = std::find(kinds.begin(), kinds.end(), kind);
    if (at == kinds.end()) return;
    const float right = kTabWidth * static_cast<float>(at - kinds.begin() + 1);
    const float view = m_tableView->getViewSize().width;
    // Only as far as the tab's right edge meets the strip's, so a tab already in view stays put.
    const float x = std::max(m_tableView->minContainerOffset().x, std::min(0.0f, view - right));
    if (x < m_tableView->getContentOffset().x) m_tableView->setContentOffset({x, m_tableView->getContentOffset().y});
}

// Without a role or its gift handler the dots set here are switched off, so none is left over from
// earlier data.
void kqActivityWnd::refreshNotify() {
    kqGiftHandler* gifts = g_Self ? g_Self->kGiftHandler.get() : nullptr;
    auto set = [&](int kind, bool on) { setShown(notifyOf(kind), on); };
    set(EActivityType::Vip, gifts && gifts->hasWeekLoginGift());
    set(EActivityType::Sign, gifts && gifts->hasSignGift());
    set(EActivityType::LuxurySign, gifts && gifts->hasVipSignGift());
    // The wish wheel's dot is never updated: it stays as made, visible.
    set(EActivityType::Tili, gifts && gifts->hasMeiShiGift());
    set(EActivityType::SignAccum, gifts && gifts->hasSignAccumGift());
    set(EActivityType::Upgrade, gifts && gifts->hasLevelPrizeGift());
}

// The highlight is derived for each tab from currTab, so the previously selected one is cleared
// without being remembered.
void kqActivityWnd::doSelectTab() {
    for (int kind = 1; kind <= kKinds; ++kind) {
        const int position = kqActivityBtn::getTag(kind);
        if (const kqActivityBtn* btn = item(position)) setShown(btn->spriteSel(), kind == currTab());
    }
}

void kqActivityWnd::onAck() { refreshNotify(); }

void kqActivityWnd::onFrameUpdate(double) {
    // page, not ensurePage, is used here so that a frame tick never creates the wheel; until its
    // tab has been accepted once there is nothing to tick.
    if (kqActivityPage* wheel = page(EActivityType::Desire)) wheel->onFrame();
}

// Each page gets free before it is deleted, since that is where it takes back its own listeners.
// m_first stays set, so ensurePage returns null afterwards instead of building a page in a
// destroyed window.
void kqActivityWnd::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParentAndCleanup(true);
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr)
        for (const char* event : kEvents) g_GameEventMgr->unregisterEvent(this, event);
    for (int kind = 1; kind <= kKinds; ++kind) {
        auto& module = m_modules[static_cast<size_t>(kind)];
        if (module) module->free();
        module.reset();
    }
}
