/*
 * Builds a window whose tabs, buttons, layers and pages are tied together by one index that starts
 * at 1. init() makes the fixed tabs, appends those of the notices and double drops, then hands the
 * button and layer arrays to the tab base, which comes back through switchTabCheck(). That call
 * makes a page with makePage() when it is first needed and keeps it in m_modules, where
 * doSelectTab(), onFrameUpdate() and doDestroy() find it. m_buttonNum is the next free index, one
 * more than the number of tabs, so loops run from 1 to below it.
 */
#include "game/gamelogic/activity/kqActivityCommWnd.hpp"

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/shop/kqGiftHandler.hpp"
#include "game/gamelogic/activity/kqActivityCommInfo.hpp"
#include "game/gamelogic/activity/kqActivityCommPages.hpp"
#include "game/gamelogic/activity/kqActivityCommShops.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "native/kqTableViewHelper.hpp"

using kqActivityComm::Json;
using kqNodeKit::child;
using kqNodeKit::setShown;

namespace {

namespace T = EActivityCommonType;

// The record whose presence lists each fixed kind; the fund and the all-server reward are
// always listed.
const char* recordOfKind(int kind) {
    // A kind without a case gives null, and init() then leaves it untitled and unlisted unless it
    // is one of the two it lists by hand.
    switch (kind) {
        case T::LimitHero: return "LimitTimeHeroInfo";
        case T::Gather: return "LuckyCatInfo";
        case T::ConsumeDiamond: return "ConsumeDiamondInfo";
        case T::SerialDays: return "SerialDaysAwardInfo";
        case T::SingleBuy: return "SingleBuyAwardInfo";
        case T::LimitTime: return "LimitTimePacksInfo";
        case T::ExchangeItem: return "ExchangeItemInfo";
        case T::HeroReset: return "HeroResetInfo";
        default: return nullptr;
    }
}

// Kinds without a case share the common layer, and the hero reset shares the drop layer with the
// double-drop tabs. Sharing is why doSelectTab() must also switch the pages' tables.
int layerTagOfKind(int kind) {
    switch (kind) {
        case T::LimitHero: return kqActivityCommWnd::kTagLayerHero;
        case T::Jijin: return kqActivityCommWnd::kTagLayerFund;
        case T::Gather: return kqActivityCommWnd::kTagLayerCat;
        case T::ExchangeItem: return kqActivityCommWnd::kTagLayerExchange;
        case T::HeroReset: return kqActivityCommWnd::kTagLayerDrop;
        default: return kqActivityCommWnd::kTagLayerCommon;
    }
}

// The pointer is borrowed from the role and is null while there is no role or handler, so it is
// fetched at each use and tested by the caller.
kqGiftHandler* gifts() { return g_Self ? g_Self->kGiftHandler.get() : nullptr; }

}  // namespace

// ---- kqActivityCommBtn -----------------------------------------------------------------------

engine::RefPtr<kqActivityCommBtn> kqActivityCommBtn::create(engine::Node* layoutNode, int kind, const std::string& title) {
    if (!layoutNode) return nullptr;
    auto cell = engine::make<kqActivityCommBtn>();
    cell->addChild(layoutNode);
    // Both members are plain pointers into the layout node, which lives as long as it stays a
    // child of this cell.
    cell->m_layerContent = layoutNode->getChildByTag(kTagContent);
    cell->m_btnFrame = child<engine::ControlButton>(cell->m_layerContent, kTagButton);
    if (cell->m_layerContent) cell->setContentSize(cell->m_layerContent->getContentSize());
    if (engine::ControlButton* b = cell->m_btnFrame) {
        if (kind == 0) kqUtil::setButtonTitle(b, title);
        ui::setButtonStroke2(b, engine::Color3B::white(), 26, BTN_YELLOW_STOKE_COLOR);
        // The move threshold and the unswallowed touch let a drag that starts on a tab scroll the
        // list instead of being taken as a press.
        b->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        b->setSwallowsTouches(false);
    }
    return cell;
}

// ---- kqActivityCommWnd -----------------------------------------------------------------------

engine::RefPtr<kqActivityCommWnd> kqActivityCommWnd::create() {
    auto wnd = engine::make<kqActivityCommWnd>();
    wnd->initBase();
    // A missing layout makes init() fail, and the caller then gets null rather than a window
    // without content.
    if (!wnd->init()) return nullptr;
    return wnd;
}

// Without a role or a season handler the answer is false, so every kind that depends on a show
// period stays out of the list.
bool kqActivityCommWnd::getTime(const std::string& start, const std::string& end) {
    return g_Self && g_Self->kSeasonHandler && g_Self->kSeasonHandler->isActivityPeriod(start, end);
}

engine::Node* kqActivityCommWnd::layerOf(int tag) const { return m_root ? m_root->getChildByTag(tag) : nullptr; }

// Registers a tab under its index, listed or not. Indexes must come in rising order without gaps,
// because m_buttonNum moves on by one per call and the callers in addEntries() use it as the next
// index.
void kqActivityCommWnd::addTab(int index, engine::RefPtr<kqActivityCommBtn> cell, bool listed) {
    if (static_cast<int>(m_buttons.size()) < index) m_buttons.resize(static_cast<size_t>(index), nullptr);
    // Slot index - 1 is filled even when there is no button, so tab 4 is always found in slot 3
    // and later tabs do not shift.
    m_buttons[static_cast<size_t>(index - 1)] = cell ? cell->btnFrame() : nullptr;
    // An unlisted cell has no parent, so this reference is what keeps it, and the plain button
    // pointer stored above, alive.
    if (cell) m_cells[index] = cell;
    if (listed) {
        m_listed.push_back(index);
        if (cell && m_tabHelper) m_tabHelper->addCell(cell.get());
    }
    ++m_buttonNum;
}

bool kqActivityCommWnd::init() {
    m_root = LoadWndLayout(*this, kLayout, m_reader);
    if (!m_root) return false;
    const Json& data = kqActivityComm::data();
    engine::Node* area = m_root->getChildByTag(kTagTabArea);
    engine::Node* hintUp = m_root->getChildByTag(kTagHintUp);
    engine::Node* hintDown = m_root->getChildByTag(kTagHintDown);
    // Each hint pulses without end: up to full opacity over 1 second, then down to 20 over 0.7.
    for (engine::Node* hint : {hintUp, hintDown})
        if (hint)
            hint->runAction(engine::RepeatForever::create(
                                engine::Sequence::create({engine::FadeTo::create(1, 255), engine::FadeTo::create(0.7f, 20)}))
                                .get());
    // Must exist before the first addTab(), which gives it the listed cells.
    m_tabHelper = kqTableViewHelper::create();
    if (area) {
        const engine::Size view = area->getContentSize();
        // The initial content height allows for all the fixed kinds: 10 tabs of 90 make 900.
        if (engine::ScrollView* list = m_tabHelper->createTableView(
                {view.width, kTabHeight * static_cast<float>(T::UnChange - 1)}, view, 1)) {
            list->setPosition({0, 0});
            area->addChild(list);
        }
        m_tabHelper->setMaskPanel(nullptr, nullptr, hintUp, hintDown);
    }
    // This second helper only produces layout nodes, one per cell, and is separate from the one
    // that runs the list. If the layout does not load, the cells are null but the tabs still take
    // their indexes.
    engine::RefPtr<kqTableViewHelper> cells = kqTableViewHelper::create();
    const bool cellLayout = cells->loadLayoutFile(kqActivityCommBtn::kLayout);
    auto makeCell = [&](int kind, const std::string& title) -> engine::RefPtr<kqActivityCommBtn> {
        engine::RefPtr<engine::Node> node = cellLayout ? cells->readLayoutNode() : nullptr;
        return node ? kqActivityCommBtn::create(node.get(), kind, title) : nullptr;
    };

    // The fixed kinds keep their indexes whether listed or not.
    for (int kind = T::LimitHero; kind < T::UnChange; ++kind) {
        engine::RefPtr<kqActivityCommBtn> cell = makeCell(kind, "");
        bool listed = false;
        std::string title;
        if (kind == T::Jijin || kind == T::AllReward) {
            listed = true;
            title = getStringTable(kind == T::Jijin ? kStrFund : kStrAllReward);
        } else if (const char* key = recordOfKind(kind); key && kqRecord::isTable(kqRecord::at(data, key))) {
            // The title is read whether or not the period holds, so an unlisted kind with a record
            // still gets its button titled.
            const Json& r = kqRecord::at(data, key);
            title = kqActivityComm::textOf(r, "Title");
            listed = getTime(kqActivityComm::textOf(r, "ShowStartTime"), kqActivityComm::textOf(r, "ShowEndTime"));
        }
        if (cell && cell->btnFrame() && !title.empty()) kqUtil::setButtonTitle(cell->btnFrame(), title);
        addTab(kind, cell, listed);
    }
    for (int kind : {T::LimitHero, T::Jijin, T::AllReward, T::ConsumeDiamond, T::SingleBuy, T::ExchangeItem, T::SerialDays}) {
        kqActivityCommBtn* cell = tabCell(kind);
        if (!cell) continue;
        const engine::Size size = cell->getContentSize();
        // The dot sits near the cell's top right corner and starts hidden; onFrameUpdate() decides
        // from then on. Unlisted kinds get one too, since their cells exist.
        engine::RefPtr<engine::Sprite> dot = kqUIEffect::addNotifyTag(cell, {size.width - 6, size.height - 8}, 10);
        if (!dot) continue;
        dot->setVisible(false);
        m_notify[kind] = dot;
    }
    // Notices, then double drops: one tab per entry of their lists, whatever their dates. The
    // tabs follow the entries, so the ranges of their pages are counted from the same lists.
    auto addEntries = [&](const char* key, const char* listKey, int& begin, int& end, int& num) {
        // The range is half open and begins at the next free index. With 2 notices and 3 double
        // drops, the notices take 11 to 12 (begin 11, end 13) and the drops 13 to 15 (begin 13,
        // end 16). An absent record leaves begin equal to end.
        begin = m_buttonNum;
        const Json& r = kqRecord::at(data, key);
        if (kqRecord::isTable(r)) {
            kqRecord::forEach(kqRecord::at(r, listKey), [&](const Json& entry) {
                addTab(m_buttonNum, makeCell(0, kqActivityComm::textOf(entry, "Title")), true);
                ++num;
            });
        }
        end = m_buttonNum;
    };
    addEntries("NoticeActivityInfo", "NoticeActivityList", m_noticeBegin, m_noticeEnd, m_noticeNum);
    addEntries("DoubleDropInfo", "DoubleDropList", m_doubleBegin, m_doubleEnd, m_doubleNum);
    // Done once, after the last cell has been added.
    m_tabHelper->refreshTabelView();

    m_layers.assign(m_buttons.size(), nullptr);
    // Runs after both lists are added, as it needs the final double-drop range. Notice tabs match
    // neither branch and keep the common layer.
    for (int i = 1; i < m_buttonNum; ++i) {
        int tag = kTagLayerCommon;
        if (i < T::UnChange) tag = layerTagOfKind(i);
        else if (i >= m_doubleBegin && i < m_doubleEnd) tag = kTagLayerDrop;
        m_layers[static_cast<size_t>(i - 1)] = layerOf(tag);
    }
    // Several tabs share a layer: every layer starts hidden, the tab base shows the current
    // tab's.
    for (int tag : {kTagLayerHero, kTagLayerFund, kTagLayerCat, kTagLayerExchange, kTagLayerDrop, kTagLayerCommon})
        setShown(layerOf(tag), false);
    // The tab base may call switchTabCheck() from here, so buttons, layers and entry ranges must
    // already be complete.
    initTab(m_buttons, m_layers, [this](int i) -> std::optional<bool> { return switchTabCheck(i); });

    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        // Hiding can drop the last outside reference to the window; this one keeps it alive until
        // hide() returns. The lambda itself captures a plain pointer, so the panel, which the
        // window owns, does not own the window in turn.
        engine::RefPtr<kqActivityCommWnd> hold(this);
        hide();
    });
    if (m_moneyPanel) addChild(m_moneyPanel->node().get());
    useBackground(false, false);
    return true;
}

// Gives null for an index outside the fixed kinds and both ranges. Entry pages also receive the
// start of their range, since the entry's place in its list is i minus that start: tab 12 with
// notices from 11 is the second notice.
engine::RefPtr<kqActivityCommPage> kqActivityCommWnd::makePage(int i) {
    engine::Node* layer = i >= 1 && i <= static_cast<int>(m_layers.size()) ? m_layers[static_cast<size_t>(i - 1)] : nullptr;
    engine::ControlButton* button = i >= 1 && i <= static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<size_t>(i - 1)]
                                                                                      : nullptr;
    switch (i) {
        case T::LimitHero: return kqActivityCommWnd_Hero::create(layer, button);
        case T::Jijin: return kqActivityCommWnd_JiJin::create(layer, button);
        case T::AllReward: return kqActivityCommWnd_AllReward::create(layer, button);
        case T::Gather: return kqActivityCommWnd_LuckyCat::create(layer, button);
        case T::ConsumeDiamond: return kqActivityCommWnd_Consume::create(layer, button);
        case T::SerialDays: return kqActivityCommWnd_SerialDays::create(layer, button);
        case T::SingleBuy: return kqActivityCommWnd_SingleBuy::create(layer, button);
        case T::LimitTime: return kqActivityCommWnd_LimitTime::create(layer, button);
        case T::ExchangeItem: return kqActivityCommWnd_ExchangeItem::create(layer, button);
        case T::HeroReset: return kqActivityCommWnd_Double::create(layer);
        default: break;
    }
    if (m_doubleNum > 0 && i >= m_doubleBegin && i < m_doubleEnd) return kqActivityCommWnd_Double::create(layer, i, m_doubleBegin);
    if (m_noticeNum > 0 && i >= m_noticeBegin && i < m_noticeEnd) return kqActivityCommWnd_Comm::create(layer, i, m_noticeBegin);
    return nullptr;
}

bool kqActivityCommWnd::switchTabCheck(int i) {
    // The test is for the key, not the pointer, so an index that yielded no page is remembered as
    // null and not tried again.
    if (!m_modules.count(i)) m_modules[i] = makePage(i);
    if (kqActivityCommPage* p = page(i)) {
        // Keeps the page alive should its own refresh lead to its release.
        engine::RefPtr<kqActivityCommPage> hold(p);
        p->refresh();
    }
    return true;
}

void kqActivityCommWnd::refresh() {
    // Only the record's presence counts here, not the show period that init() tests for listing.
    const int tab = kqRecord::isTable(kqActivityComm::record("LimitTimeHeroInfo")) ? T::LimitHero : T::Jijin;
    // When the tab is already current, the check is called directly, so the page is refreshed
    // without relying on a selection taking place.
    if (currTab() == tab) switchTabCheck(tab);
    else selectTab(tab);
}

void kqActivityCommWnd::doSelectTab() {
    for (int i = 1; i < m_buttonNum; ++i)
        if (engine::ControlButton* b = m_buttons[static_cast<size_t>(i - 1)])
            ui::setButtonStroke2(b, engine::Color3B::white(), i == currTab() ? 26 : 24, BTN_YELLOW_STOKE_COLOR);
    // Pages on a shared layer would otherwise show their tables on top of each other, because
    // showing the layer shows all its children.
    for (const auto& [index, p] : m_modules)
        if (p) setShown(p->tableView(), index == currTab());
}

void kqActivityCommWnd::onFrameUpdate(double dt) {
    // A page not yet made is null here and is skipped; its count starts once its tab has been
    // selected.
    for (int kind : {T::LimitHero, T::Gather})
        if (kqActivityCommPage* p = page(kind)) p->onFrameUpdate(dt);
    // The dots are polled each frame, so they follow a claimed or newly earned gift without any
    // event. Without a handler they all go dark.
    const kqGiftHandler* g = gifts();
    auto dot = [&](int kind, bool on) { setShown(notifyOf(kind), on); };
    dot(T::LimitHero, g && g->hasHeroGift());
    dot(T::Jijin, g && g->hasOSFundInfoGift());
    dot(T::AllReward, g && g->hasAllRewardGift());
    dot(T::ConsumeDiamond, g && g->hasConsumeDiamondGift());
    dot(T::SingleBuy, g && g->hasSingleBuyGift());
    dot(T::SerialDays, g && g->hasSerialDaysGift());
    dot(T::ExchangeItem, g && g->hasExchangeItemGift());
}

void kqActivityCommWnd::doDestroy() {
    if (m_moneyPanel) {
        // The panel is freed and its node detached before the reference is dropped, as the node is
        // reached through the panel.
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    for (auto& [index, p] : m_modules)
        if (p) p->free();
}

// Looks up with find(), as indexing the map would insert a null entry and make switchTabCheck()
// believe the page had been tried.
kqActivityCommPage* kqActivityCommWnd::page(int index) const {
    auto it = m_modules.find(index);
    return it == m_modules.end() ? nullptr : it->second.get();
}

kqActivityCommBtn* kqActivityCommWnd::tabCell(int index) const {
    auto it = m_cells.find(index);
    return it == m_cells.end() ? nullptr : it->second.get();
}

engine::Sprite* kqActivityCommWnd::notifyOf(int kind) const {
    auto it = m_notify.find(kind);
    return it == m_notify.end() ? nullptr : it->second.get();
}
