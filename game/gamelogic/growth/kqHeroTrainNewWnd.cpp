/*
 * Shows a strip of training room cells beside a stage and detail panel for the one focused room,
 * and serves the player's own rooms and the legion's rooms with the same code. The window builds
 * its cells once, and after that the game events drive it: refresh picks the focus from the
 * server's list, then has the cells read their room's state again. A tap on a cell's hero goes
 * back up to the window, which moves the focus and redraws stage and detail. Collecting notes the
 * hero and a figure before the request goes out, because the answer's event needs them for the
 * gain hint. A once-a-second tick keeps times, prices and the progress bar current between events.
 */
#include "game/gamelogic/growth/kqHeroTrainNewWnd.hpp"

#include <cmath>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Log.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEffectUIHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamelogic/growth/kqGrowthHelper.hpp"
#include "game/gamelogic/growth/kqLegionHeroTrainWnd.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using namespace kqNodeKit;
using namespace kqGrowthHelper;

namespace {

// The legion lock text is put together from two strings with the needed level between them.
constexpr int kStrLegionLocked = 400498, kStrLegionLockedEnd = 400476;
// The lord level text gets its closing bracket from the code, while the opened-room hint has the
// room number between its two strings.
constexpr int kStrLocked = 400373, kStrOpenAsk = 400502, kStrOpenTitle = 400503,
              kStrOpened = 400504, kStrOpenedEnd = 400505, kStrSpend = 400236;
// The events of both kinds of rooms, which doDestroy unregisters by name. An event newly
// registered in init belongs here too.
constexpr const char* kWndEvents[] = {kqGameEvent::Event_HeroTrainChange, kqGameEvent::Event_HeroTrainOpen,
                                      kqGameEvent::Event_HeroTrainStart, kqGameEvent::Event_HeroTrainGet,
                                      kqGameEvent::Event_LegionTrainChange, kqGameEvent::Event_LegionTrainStart,
                                      kqGameEvent::Event_LegionTrainGet};


}  // namespace

// ---- the hero icon ---------------------------------------------------------------------------

engine::RefPtr<kqHeroTrainHeroItem> kqHeroTrainHeroItem::create(engine::Node* place, kqHeroTrainNewItem* parent) {
    // The parent is kept as a plain pointer: the cell owns this item through a RefPtr, so a
    // counted pointer back would keep both alive forever.
    auto item = engine::make<kqHeroTrainHeroItem>();
    item->m_parent = parent;
    item->m_card = kqArenaHeroItem::createInPlace(place, 1.0f);
    if (item->m_card)
        onClick(item->m_card->btnTouch(), [parent] {
            // Holds the cell until onShow has returned, as the callback itself carries only a
            // plain pointer.
            engine::RefPtr<engine::Node> hold(parent);
            parent->onShow();
        });
    return item;
}

void kqHeroTrainHeroItem::refresh(const Json* hero) {
    if (m_card) m_card->refresh(hero);
}

// ---- a room cell -----------------------------------------------------------------------------

engine::RefPtr<kqHeroTrainNewItem> kqHeroTrainNewItem::create(engine::Node* node, kqHeroTrainNewWnd* parent) {
    // With a null node the cell is still returned, sized but with all its part pointers null. The
    // strip therefore keeps its spacing and room n stays at position n - 1 in the window's list,
    // and the methods below have to test the parts they touch directly.
    auto item = engine::make<kqHeroTrainNewItem>();
    item->m_parent = parent;
    item->setContentSize({kWidth, kHeight});
    if (!node) return item;
    item->addChild(node);
    item->m_number = child<engine::Label>(node, kTagNumber);
    item->m_numberDigits = kqRankDigits::replace(item->m_number, 0.5f);
    item->m_lock = node->getChildByTag(kTagLock);
    item->m_lockText = child<engine::Label>(item->m_lock, kTagLockText);
    item->m_openLayer = node->getChildByTag(kTagOpen);
    item->m_moneyIcon = child<engine::Sprite>(item->m_openLayer, kTagMoneyIcon);
    item->m_money = child<engine::Label>(item->m_openLayer, kTagMoney);
    item->m_btnOpen = child<engine::ControlButton>(item->m_openLayer, kTagOpenButton);
    item->m_btnAdd = child<engine::ControlButton>(node, kTagAdd);
    item->m_heroLayer = node->getChildByTag(kTagHero);
    item->m_seat = child<engine::Sprite>(item->m_heroLayer, kTagSeat);
    item->m_modeTag = child<engine::Sprite>(item->m_heroLayer, kTagModeTag);
    item->m_time = child<engine::Label>(item->m_heroLayer, kTagTime);
    item->m_finished = child<engine::Sprite>(item->m_heroLayer, kTagFinished);
    item->m_switch = item->m_heroLayer ? item->m_heroLayer->getChildByTag(kTagSwitch) : nullptr;
    if (item->m_heroLayer)
        item->m_heroItem = kqHeroTrainHeroItem::create(item->m_heroLayer->getChildByTag(kTagHeroPlace), item.get());
    // Nothing shows of a room before its first refresh.
    for (engine::Node* layer : {item->m_lock, item->m_openLayer, static_cast<engine::Node*>(item->m_btnAdd), item->m_heroLayer})
        setShown(layer, false);
    // The callbacks take a plain pointer because the buttons live below this cell; a counted one
    // stored there would keep the cell alive through its own child. Each call takes its own hold
    // for as long as it runs.
    kqHeroTrainNewItem* self = item.get();
    onClick(item->m_btnOpen, [self] {
        engine::RefPtr<engine::Node> hold(self);
        self->onActive();
    });
    onClick(item->m_btnAdd, [self] {
        engine::RefPtr<engine::Node> hold(self);
        self->onAddHero();
    });
    // The switch mark lets touches through to the hero icon beneath.
    if (auto* mark = dynamic_cast<engine::ControlButton*>(item->m_switch)) mark->setSwallowsTouches(false);
    return item;
}

// First step of both refresh methods. The entry is copied, so m_data keeps the state of this
// refresh whatever happens later to the handler's list. Without an entry it becomes JSON null, and
// the callers' is_object test then leads to the empty room.
void kqHeroTrainNewItem::resetState(int n, int trainType, bool open, const Json* entry) {
    m_trainType = trainType;
    m_index = n;
    m_hero = Json();
    m_data = entry ? *entry : Json();
    m_open = open;
    setText(m_number, std::to_string(n));
    kqRankDigits::show(m_numberDigits, n);
    setShown(m_lock, false);
    setShown(m_openLayer, false);
    setShown(m_heroLayer, false);
    if (m_btnAdd) {
        // The pulse repeats forever and may be caught at any opacity down to 128, so it is stopped
        // and the button made opaque again before it is hidden. Otherwise the next showEmpty would
        // start from a half-faded button with two pulses running.
        m_btnAdd->stopAllActions();
        m_btnAdd->setOpacity(255);
        m_btnAdd->setVisible(false);
    }
}

// Picks one of four looks for room n: locked, for sale, empty or occupied. resetState has hidden
// them all before, so each branch only has to show its own.
void kqHeroTrainNewItem::refreshHeroTrain(int n) {
    kqHeroHandler* h = heroes();
    const kqHeroHandler::TrainRoomState state = h ? h->getHeroTrainRoomInfo(n) : kqHeroHandler::TrainRoomState{};
    resetState(n, ETrainType::HeroTrain, state.open, state.room);
    if (!m_open) {
        const Json& row = skillTrainRow("trainRoom", n);
        const double need = kqRecord::number(row, "needSchoolLevel");
        // The level needed is itself enough: with needSchoolLevel 30, a player of level 29 sees
        // the lock and one of level 30 sees the price and the open button.
        if (kqSelf::level() < need) {
            setShown(m_lock, true);
            setText(m_lockText, getStringTable(kStrLocked) + whole(need) + ")");
        } else {
            setShown(m_openLayer, true);
            showPrice();
        }
        return;
    }
    if (m_data.is_object()) showHero();
    else showEmpty();
}

// Same course as refreshHeroTrain, but a closed legion room is always shown locked and never gets
// the price layer. That is why onFrameUpdate redraws prices for the other kind only.
void kqHeroTrainNewItem::refreshLegionTrain(int n) {
    const kqLegionHandler* legion = g_Self ? g_Self->kLegionHandler.get() : nullptr;
    const kqLegionHandler::TrainRoom room = legion ? legion->getLegionTrainRoomInfo(n) : kqLegionHandler::TrainRoom{};
    // A room counts as open when it is free or has an entry; the entry alone then decides between
    // the empty and the occupied look.
    resetState(n, ETrainType::LegionTrain, room.free || room.entry, room.entry);
    if (!m_open) {
        // A legion room opens with the legion's level, as the server lists it.
        setShown(m_lock, true);
        setText(m_lockText, getStringTable(kStrLegionLocked) +
                                whole(kqRecord::number(legionGameRow("trainRoomList", n), "openNeedLegionLevel")) +
                                getStringTable(kStrLegionLockedEnd));
        return;
    }
    if (m_data.is_object()) showHero();
    else showEmpty();
}

void kqHeroTrainNewItem::showEmpty() {
    if (!m_btnAdd) return;
    m_btnAdd->setVisible(true);
    // One round takes 2.4 s, 1.2 s up to full opacity and 1.2 s down to 128. As resetState leaves
    // the button at 255, the first 1.2 s show no change. Only resetState ends the pulse.
    m_btnAdd->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(1.2f, 255), engine::FadeTo::create(1.2f, 128)})).get());
}

// Needs m_data to be an object and m_index to be set, as resetState and its callers see to.
void kqHeroTrainNewItem::showHero() {
    kqHeroHandler* h = heroes();
    setShown(m_heroLayer, true);
    m_templateId = kqRecord::intNumber(m_data, "TemplateId");
    // The hero is copied, too. When the handler does not know the template, m_hero stays the null
    // that resetState put there, and the card is refreshed with a null pointer, which hides it.
    if (const Json* hero = h ? h->getHeroByTemplateId(m_templateId) : nullptr) m_hero = *hero;
    if (m_heroItem) m_heroItem->refresh(m_hero.is_object() ? &m_hero : nullptr);
    const int mode = kqRecord::intNumber(m_data, "TrainMode");
    // Pictures are used for modes 1 to 3, so mode 2 loads herotrain2.png. With another value the
    // sprite keeps the picture it had.
    if (m_modeTag && mode >= 1 && mode <= 3) m_modeTag->setTexture("image/herotrain/herotrain" + std::to_string(mode) + ".png");
    updateTime();
}

// Runs on refresh and again every second while the price is visible, so the colour follows the
// player's money: white when the amount can be paid, red when not.
void kqHeroTrainNewItem::showPrice() {
    const Json& row = skillTrainRow("trainRoom", m_index);
    const int type = kqRecord::intNumber(row, "openMoneyType");
    const double amount = kqRecord::number(row, "openNeedMoney");
    if (m_moneyIcon) {
        const std::string icon = kqAwardHelper::getPayMonetyTex(type).icon;
        // Without an icon for the money type the sprite keeps its present picture.
        if (!icon.empty()) m_moneyIcon->setTexture(icon);
    }
    if (m_money) {
        m_money->setString(whole(amount));
        m_money->setColor(kqAwardHelper::checkMoneyEnough(type, amount) ? engine::Color3B{255, 255, 255}
                                                                          : engine::Color3B{255, 0, 0});
    }
}

// Asks the window for the entry again instead of using m_data, which is only a copy from the last
// refresh. Without an entry both marks stay as they are.
void kqHeroTrainNewItem::updateTime() {
    const Json* entry = m_parent ? m_parent->trainingEntry(m_index) : nullptr;
    if (!entry) return;
    const double left = kqRecord::number(*entry, "LeftTm");
    // Exactly one of the two is shown: 1 second left still shows the clock, 0 or less shows the
    // finished mark.
    setShown(m_time, left > 0);
    setShown(m_finished, left <= 0);
    if (left > 0) setText(m_time, kqUtil::SprintfHHMMSS(left));
}

// The visible layer serves as the cell's state here. A locked or an empty room has neither layer
// showing and costs nothing.
void kqHeroTrainNewItem::onFrameUpdate() {
    if (m_heroLayer && m_heroLayer->isVisible()) {
        updateTime();
    } else if (m_trainType == ETrainType::HeroTrain && m_openLayer && m_openLayer->isVisible()) {
        showPrice();
    }
}

// Rooms count from 1, so a focus of 0 matches no cell and every seat gets the unfocused picture.
// The switch mark sits in the hero layer and so appears only on occupied rooms outside the focus.
void kqHeroTrainNewItem::onFreshBg(int focusedIndex) {
    const bool focused = focusedIndex == m_index;
    if (m_seat) m_seat->setTexture(focused ? "image/herotrain/seat_1.png" : "image/herotrain/seat_2.png");
    setShown(m_switch, !focused);
}

// Asks before spending: the room must still be closed and the price payable before the question
// opens, and the request goes out only on the player's yes.
void kqHeroTrainNewItem::onActive() {
    kqHeroHandler* h = heroes();
    if (!h || h->getHeroTrainRoomInfo(m_index).open) return;
    const Json& row = skillTrainRow("trainRoom", m_index);
    const int type = kqRecord::intNumber(row, "openMoneyType");
    const double amount = kqRecord::number(row, "openNeedMoney");
    if (!canPayOrBubble(type, amount)) return;
    if (!g_MessageBox) return;
    // The answer's callback gets the number by value and no pointer to the cell, so the box may
    // outlive the cell. It looks the room up again, because the room may have been opened while
    // the question stood.
    const int index = m_index;
    g_MessageBox->showYesNo(getStringTable(kStrOpenTitle),
                            getStringTable(kStrSpend) + whole(amount) + moneyName(type) + getStringTable(kStrOpenAsk),
                            [index] {
                                kqHeroHandler* handler = heroes();
                                if (handler && !handler->getHeroTrainRoomInfo(index).open) kqNetMsgHero::OpenTrainRoom_Req(index);
                            });
}

void kqHeroTrainNewItem::onAddHero() {
    // Only hides the window's content, it does not close the window. The room's number and kind go
    // along to the selection, which has no other link to this cell here.
    if (m_parent) m_parent->setWndVisible(false);
    const int index = m_index, type = m_trainType;
    onWndStack([index, type](kqWndStack& stack) { kqWnd::showHeroTrainSelectWnd(stack, index, type); });
}

void kqHeroTrainNewItem::onShow() {
    if (m_parent) m_parent->focusRoom(m_index, m_templateId);
}

// ---- the window --------------------------------------------------------------------------------

engine::RefPtr<kqHeroTrainNewWnd> kqHeroTrainNewWnd::create() {
    // Made with the constructor's default kind, so this gives the window of the player's own
    // rooms. When the layout fails to load, the result is null.
    auto wnd = engine::make<kqHeroTrainNewWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The kind has to be fixed here, since init already uses it for the layout, the number of rooms
// and the events.
kqHeroTrainNewWnd::kqHeroTrainNewWnd(int trainType) : m_trainType(trainType) {}

// The registered callbacks hold a plain pointer to this window, so none may remain once it is
// gone, even if doDestroy never ran.
kqHeroTrainNewWnd::~kqHeroTrainNewWnd() { kqGameEventMgr::unregisterAllEvents(this); }

// Builds everything that lasts for the window's life; the contents come with refresh. Only a
// missing layout root makes it fail, other missing parts are left null and tested where they are
// used.
bool kqHeroTrainNewWnd::init() {
    engine::Node* root = LoadWndLayout(*this, legion() ? kqLegionHeroTrainWnd::kLayout : kLayout, m_reader);
    if (!root) return false;
    m_main = root->getChildByTag(kTagMain);
    m_stage = m_main ? m_main->getChildByTag(kTagStage) : nullptr;
    m_stageName = child<engine::Label>(m_stage, kTagHeroName);
    // The hero stands on the stage's shadow, larger than life and facing the detail.
    if (engine::Node* place = m_stage ? m_stage->getChildByTag(kTagHeroPlace) : nullptr) {
        m_stageHero = createUIAnimation2();
        m_stageHero->setScaleX(-1.5f);
        m_stageHero->setScaleY(1.5f);
        place->addChild(m_stageHero.get());
    }
    m_detail = m_main ? m_main->getChildByTag(kTagDetail) : nullptr;
    m_detailNumber = child<engine::Label>(m_detail, kTagDetailNumber);
    m_detailDigits = kqRankDigits::replace(m_detailNumber, 0.5f);
    m_typeIcon = child<engine::Sprite>(m_detail, kTagTypeIcon);
    m_name = child<engine::Label>(m_detail, kTagName);
    m_bar = child<engine::ProgressTimer>(m_detail, kTagBar);
    m_gainIcon = child<engine::Sprite>(m_detail, kTagGainIcon);
    m_gain = child<engine::Label>(m_detail, kTagGain);
    m_btnCollect = child<engine::ControlButton>(m_detail, kTagCollect);
    m_skillPoint = child<engine::Label>(m_detail, kTagSkillPoint);
    m_openHint = child<engine::Label>(m_main, kTagOpenHint);
    m_finishHint = child<engine::Label>(m_main, kTagFinishHint);
    // Nothing about a room shows before there is one in focus: refreshHero brings back the detail
    // and the stage, showHint the two hints.
    setShown(m_openHint, false);
    setShown(m_finishHint, false);
    setShown(m_detail, false);
    setShown(m_stage, false);
    // The layout's close button stays hidden, as closing goes through the money panel below. It
    // still lends its touch priority to the strip.
    setShown(m_main ? m_main->getChildByTag(kTagClose) : nullptr, false);
    if (m_bar) m_bar->setPercentage(0);
    onClick(m_btnCollect, [this] {
        engine::RefPtr<kqHeroTrainNewWnd> hold(this);
        onGetReward();
    });
    onClick(child<engine::ControlButton>(m_main, kTagRule), [this] { onOpenRule(); });
    // The cells, made once, in room order along a horizontal table view over the strip's area,
    // whose end hints pulse and show while more rooms lie beyond that end.
    const int rooms = roomCount();
    m_hintLeft = m_main ? m_main->getChildByTag(kTagHintLeft) : nullptr;
    m_hintRight = m_main ? m_main->getChildByTag(kTagHintRight) : nullptr;
    for (engine::Node* hint : {m_hintLeft, m_hintRight})
        if (hint)
            hint->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::FadeTo::create(1.0f, 255), engine::FadeTo::create(0.7f, 20)})).get());
    m_tableViewHelper = kqTableViewHelper::create();
    if (engine::Node* area = m_main ? m_main->getChildByTag(kTagStrip) : nullptr) {
        // The content is as wide as all cells together: 8 rooms of 150 give 1200 by 180, seen
        // through the area's own size.
        m_strip = m_tableViewHelper->createTableView({rooms * kqHeroTrainNewItem::kWidth, kqHeroTrainNewItem::kHeight},
                                                     area->getContentSize(), 0, this);
        area->addChild(m_strip);
    }
    // Every room gets its own copy of the cell layout. The reader is dropped after each turn,
    // while the loaded root lives on as a child of its cell.
    for (int n = 1; n <= rooms; ++n) {
        engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create();
        LayoutLoadResult loaded = LayoutLoader(kqHeroTrainNewItem::kLayout, reader.get(), false, "", true, true);
        engine::RefPtr<kqHeroTrainNewItem> cell = kqHeroTrainNewItem::create(loaded.root.get(), this);
        m_tableViewHelper->addCell(cell.get());
        // The cells are stored in room order, which item(n) relies on when it reads position n -
        // 1.
        m_trainItems.push_back(cell);
    }
    m_tableViewHelper->setMaskPanel(m_hintLeft, m_hintRight, nullptr, nullptr);
    m_tableViewHelper->refreshTabelView();
    if (engine::ControlButton* close = child<engine::ControlButton>(m_main, kTagClose))
        m_tableViewHelper->setTouchPriority(close->getTouchPriority());
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond}, [this] {
        // Hiding may release the last reference to the window, so one is held until the callback
        // ends.
        engine::RefPtr<kqHeroTrainNewWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);
    // Each window listens only to its own kind's events. The callbacks carry a plain this, which
    // doDestroy and the destructor make good by unregistering them.
    if (g_GameEventMgr && legion()) {
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_LegionTrainChange);
        g_GameEventMgr->registerEvent(this, [this] { startTrain(); }, kqGameEvent::Event_LegionTrainStart);
        g_GameEventMgr->registerEvent(this, [this] { getRewardEvent(); }, kqGameEvent::Event_LegionTrainGet);
    } else if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_HeroTrainChange);
        g_GameEventMgr->registerEvent(this, [this] { playOpenEffect(); }, kqGameEvent::Event_HeroTrainOpen);
        g_GameEventMgr->registerEvent(this, [this] { startTrain(); }, kqGameEvent::Event_HeroTrainStart);
        g_GameEventMgr->registerEvent(this, [this] { getRewardEvent(); }, kqGameEvent::Event_HeroTrainGet);
    }
    return true;
}

int kqHeroTrainNewWnd::roomCount() const { return legion() ? kqLegionHeroTrainWnd::kRooms : kRooms; }

const Json& kqHeroTrainNewWnd::modeRow(int mode) const {
    return legion() ? legionGameRow("trainMode", mode) : skillTrainRow("trainMode", mode);
}

// The result points into the handler's own data. Use it at once and do not store it, since the
// next training answer replaces that data; the callers here look it up anew every time.
const Json* kqHeroTrainNewWnd::trainingEntry(int n) const {
    if (legion()) {
        const kqLegionHandler* l = g_Self ? g_Self->kLegionHandler.get() : nullptr;
        return l ? l->getLegionTrainRoomInfo(n).entry : nullptr;
    }
    kqHeroHandler* h = heroes();
    return h ? h->getHeroTrainRoomInfo(n).room : nullptr;
}

// Any number outside 1 to the count of cells gives null, so callers may pass an unset focus of 0.
kqHeroTrainNewItem* kqHeroTrainNewWnd::item(int n) const {
    return n >= 1 && n <= static_cast<int>(m_trainItems.size()) ? m_trainItems[n - 1].get() : nullptr;
}

// Runs on every change event and chooses the focus anew each time, so a room the player had tapped
// loses it unless it is first in the list.
void kqHeroTrainNewWnd::refresh() {
    // The focus falls on the first room of the server's list.
    m_templateId = 0;
    m_index = 0;
    if (g_GameData) {
        const kqLegionHandler* legionHandler = g_Self ? g_Self->kLegionHandler.get() : nullptr;
        const Json& list = legion() ? kqRecord::at(legionHandler ? legionHandler->trainRoomInfo() : kqRecord::none(),
                                                   {"TrainingRoomInfo", "TrainingRoomList"})
                                    : kqRecord::at(*g_GameData, {"TrainRoomInfo", "TrainingRoomInfo", "TrainingRoomList"});
        if (list.is_array() && !list.empty() && list[0].is_object()) {
            m_templateId = kqRecord::intNumber(list[0], "TemplateId");
            m_index = kqRecord::intNumber(list[0], "Index");
        }
    }
    initHero();
    for (int n = 1; n <= roomCount(); ++n) {
        kqHeroTrainNewItem* cell = item(n);
        if (cell && legion()) cell->refreshLegionTrain(n);
        else if (cell) cell->refreshHeroTrain(n);
    }
    onFreshBg();
    // The last three rooms lie beyond the strip's view: it scrolls to them.
    if (m_strip && m_index >= 6 && m_index <= 8)
        m_strip->setContentOffset({-(kqHeroTrainNewItem::kWidth * m_index), m_strip->getContentOffset().y});
}

void kqHeroTrainNewWnd::setWndVisible(bool visible) {
    setShown(m_main, visible);
    if (m_moneyPanel) setShown(m_moneyPanel->node().get(), visible);
}

void kqHeroTrainNewWnd::initHero() { refreshHero(); }

// Redraws stage and detail for the room in m_index and the hero in m_templateId; both must be set
// before the call, and with either one at 0 the two panels are hidden and nothing else is touched.
void kqHeroTrainNewWnd::refreshHero() {
    const bool focused = m_index > 0 && m_templateId > 0;
    setShown(m_detail, focused);
    setShown(m_stage, focused);
    if (!focused) return;
    // The legion's detail shows no room number.
    setShown(m_detailDigits, !legion());
    setText(m_detailNumber, std::to_string(m_index));
    kqRankDigits::show(m_detailDigits, m_index);
    showStageHero();
    const rvHeroRecord* record = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(m_templateId) : nullptr;
    // A template without a table record ends here, after the room number and the stage hero were
    // set, so the name, progress and points below keep their earlier values.
    if (!record) {
        engine::logLine("error hero template id: " + std::to_string(m_templateId));
        return;
    }
    if (kqHeroHandler* h = heroes()) h->refreshSpriteTexByHeroType(m_typeIcon, m_templateId);
    const Json* hero = heroes() ? heroes()->getHeroByTemplateId(m_templateId) : nullptr;
    // Quality 1 gives the name its colour when the player's hero cannot be found.
    const int quality = hero ? kqRecord::intNumber(*hero, "Quality") : 1;
    for (engine::Label* label : {m_name, m_stageName}) {
        if (!label) continue;
        label->setString(record->name);
        label->setColor(kqColor::getHeroColor(quality).first);
    }
    refreshProgress();
    if (legion())
        setText(m_skillPoint, "lv." + whole(hero ? kqRecord::number(*hero, "Level") : 0));
    else
        setText(m_skillPoint, whole(hero ? kqRecord::number(*hero, "SkillPoint") : 0));
}

void kqHeroTrainNewWnd::showStageHero() {
    if (!m_stageHero) return;
    // The same skeleton serves every hero. Its endless show has to be stopped first, or the old
    // and the new one would run side by side and cut into each other's animations.
    m_stageHero->stopAllActions();
    m_stageHero->refreshHeroTemplateId(m_templateId);
    m_stageHero->setAnimation(ANIMATION_SEQUENCE_IDLE, true);
    // A plain pointer is enough, as the actions run on this very view; a counted one inside them
    // would keep the view alive through itself.
    kqUIAnimation2* view = m_stageHero.get();
    const auto once = [view](const char* sequence) {
        return engine::CallFunc::create([view, sequence] { view->playAnimationOnce(sequence, ANIMATION_SEQUENCE_IDLE, kShowMix); });
    };
    // Starting an animation takes no time in the sequence, so the 1.5 s pauses count from each
    // start, not from its end: attack at 0, the skills at 1.5, 3 and 4.5, and the next round at 6
    // s.
    m_stageHero->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {once(ANIMATION_SEQUENCE_PHYATTACK), engine::DelayTime::create(kShowPause), once(ANIMATION_SEQUENCE_SKILL1),
         engine::DelayTime::create(kShowPause), once(ANIMATION_SEQUENCE_SKILL2), engine::DelayTime::create(kShowPause),
         once(ANIMATION_SEQUENCE_SKILL3), engine::DelayTime::create(kShowPause)})).get());
}

// Called on a change of focus and once a second, so the switch from training to finished happens
// without any event. Without an entry the panel stays as it is.
void kqHeroTrainNewWnd::refreshProgress() {
    const Json* entry = trainingEntry(m_index);
    if (!entry) return;
    const double left = kqRecord::number(*entry, "LeftTm");
    const Json& mode = modeRow(kqRecord::intNumber(*entry, "TrainMode"));
    const bool finished = left <= 0;
    setShown(m_btnCollect, finished);
    setShown(m_gainIcon, finished);
    setShown(m_gain, finished);
    if (finished) {
        if (m_gainIcon) m_gainIcon->setTexture(legion() ? "image/hero/exp.png" : "image/common/btn_tag14.png");
        // The gain is the mode's configured value, expPoint for the legion and skillPoint
        // otherwise.
        setText(m_gain, whole(kqRecord::number(mode, legion() ? "expPoint" : "skillPoint")));
        if (m_bar) m_bar->setPercentage(100);
        return;
    }
    // From here on the name whole means this number of seconds and hides the text helper used
    // above. With needHour 2 it is 7200, and 1800 s left give (7200 - 1800) / 7200 = 75 percent. A
    // mode without hours gives 0 instead of dividing by zero.
    const double whole = kqRecord::number(mode, "needHour") * 3600;
    if (m_bar) m_bar->setPercentage(whole > 0 ? static_cast<float>((whole - left) / whole * 100) : 0);
}

void kqHeroTrainNewWnd::onFreshBg() {
    for (const auto& cell : m_trainItems) cell->onFreshBg(m_index);
}

void kqHeroTrainNewWnd::focusRoom(int index, int templateId) {
    m_index = index;
    // For the hero already on the stage nothing is redrawn, so a repeated tap does not restart its
    // show.
    if (templateId == m_templateId) return;
    m_templateId = templateId;
    refreshHero();
    onFreshBg();
}

// Sends the request and notes what getRewardEvent will need. The notes have their own fields
// because refresh may have moved the focus to another room before the reward event comes.
void kqHeroTrainNewWnd::onGetReward() {
    if (m_index <= 0) return;
    if (legion()) {
        // The hint will say the mode's configured experience, not what the hero gained.
        const Json* entry = trainingEntry(m_index);
        if (!entry) return;
        m_lastTemplateId = kqRecord::intNumber(*entry, "TemplateId");
        m_lastSkill = kqRecord::number(modeRow(kqRecord::intNumber(*entry, "TrainMode")), "expPoint");
        kqNetMsgLegionActivity::LegionTrainingEnd_Req(m_index);
        return;
    }
    m_lastTemplateId = m_templateId;
    // The points as they are before the reward. They have to be read before the request, since the
    // hint shows the difference to the later value.
    const Json* hero = heroes() ? heroes()->getHeroByTemplateId(m_templateId) : nullptr;
    m_lastSkill = hero ? kqRecord::number(*hero, "SkillPoint") : 0;
    kqNetMsgHero::HeroCompleteTrain_Req(m_index);
}

void kqHeroTrainNewWnd::onOpenRule() {
    const int rule = legion() ? RuleType_LegionTrain : RuleType_HeroTrain;
    onWndStack([rule](kqWndStack& stack) { kqWnd::showRuleWnd(stack, rule); });
}

// Shows a hint after delay seconds for stay seconds. Both hints are stopped and hidden first, so a
// new one replaces whichever is still waiting or showing, and an older sequence cannot hide the
// new text too early.
void kqHeroTrainNewWnd::showHint(engine::Label* hint, const std::string& text, float delay, float stay) {
    if (!hint) return;
    for (engine::Label* other : {m_openHint, m_finishHint}) {
        if (!other) continue;
        other->stopAllActions();
        other->setVisible(false);
    }
    hint->setString(text);
    hint->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::Show::create(), engine::DelayTime::create(stay), engine::Hide::create()}).get());
}

// The hint appears 1.5 s after the effect starts and is gone again at 4.5 s.
void kqHeroTrainNewWnd::playOpenEffect() {
    if (g_Self && g_Self->kEffectUIHandler) g_Self->kEffectUIHandler->playUIEffect(UI_EFFECT_ACTIVE_SUC);
    const int opened = heroes() ? heroes()->openIndex() : 0;
    showHint(m_openHint, getStringTable(kStrOpened) + std::to_string(opened) + getStringTable(kStrOpenedEnd), 1.5f, 3.0f);
}

// The text waits in the handler and is emptied once shown, so each one appears a single time; an
// event that finds it empty shows nothing.
void kqHeroTrainNewWnd::startTrain() {
    if (legion()) {
        kqLegionHandler* l = g_Self ? g_Self->kLegionHandler.get() : nullptr;
        if (!l || l->getLastTrainInfo().empty()) return;
        showToast(l->getLastTrainInfo());
        l->setLastTrainInfo("");
        return;
    }
    kqHeroHandler* h = heroes();
    if (!h || h->lastTrainInfo().empty()) return;
    showToast(h->lastTrainInfo());
    h->setLastTrainInfo("");
}

// Relies on the values onGetReward noted. For the legion the noted experience is shown as it is;
// otherwise the gain is worked out from the hero's points now.
void kqHeroTrainNewWnd::getRewardEvent() {
    if (g_Audio) g_Audio->playSound(AudioDefine::UI_EQUIP_UPGRADE);
    if (legion()) {
        showHint(m_finishHint, whole(m_lastSkill), 0, 3.0f);
        return;
    }
    const Json* hero = heroes() ? heroes()->getHeroByTemplateId(m_lastTemplateId) : nullptr;
    // With 120 points noted and 150 now, the hint says 30. A hero that cannot be found counts as
    // unchanged and gives 0.
    m_curSkill = hero ? kqRecord::number(*hero, "SkillPoint") : m_lastSkill;
    showHint(m_finishHint, whole(m_curSkill - m_lastSkill), 0, 3.0f);
}

// Called every frame but works at most once a second, and only while the window is shown.
void kqHeroTrainNewWnd::onFrameUpdate(double) {
    if (!isShow()) return;
    const double now = os_timenow();
    // The start value of -1 lets the first call through at once. After an update at 10.0, a call
    // at 10.4 returns here and one at 11.0 goes on.
    if (m_lastUpdate >= 0 && now - m_lastUpdate < 1) return;
    m_lastUpdate = now;
    for (const auto& cell : m_trainItems) cell->onFrameUpdate();
    if (m_index > 0) refreshProgress();
}

void kqHeroTrainNewWnd::doDestroy() {
    // The panel's node is reached through the panel, so it is taken out of the window before the
    // last step drops the panel. The null left behind makes a second call skip this block.
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    // The list holds the events of both kinds, so no check of the window's kind is needed.
    if (g_GameEventMgr)
        for (const char* name : kWndEvents) g_GameEventMgr->unregisterEvent(this, name);
}
