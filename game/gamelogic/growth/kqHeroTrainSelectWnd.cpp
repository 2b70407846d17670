/*
 * Lets the player pick a hero and a training mode for one room and sends the start request. The
 * window's refresh binds the room and its kind; the current tab's list then asks the hero handler
 * for fitting heroes and fills its cards. A tapped card hands its template id to the picker, which
 * marks it and shows the train area, where a mode tap sets the price. Confirming sends the request
 * but leaves the picker open: a training-change event hides it, and hiding makes the room window
 * visible again.
 */
#include "game/gamelogic/growth/kqHeroTrainSelectWnd.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Log.hpp"
#include "engine/ProgressTimer.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/hero/kqHeroHandler.hpp"
#include "game/gamecore/hero/kqNetMsgHero.hpp"
#include "game/gamecore/kqAwardHelper.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/growth/kqGrowthHelper.hpp"
#include "game/gamelogic/growth/kqHeroTrainNewWnd.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqGrowthOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using namespace kqNodeKit;
using namespace kqGrowthHelper;

namespace {

// Ids into the string table, for texts put together around numbers: the mode labels, the
// last-training texts kept in the handlers and the toast for a hero at the lord's level.
constexpr int kStrHours = 400506, kStrSkillPoints = 400507, kStrExp = 400508, kStrStartIn = 400509,
              kStrSkillPointsGained = 400510, kStrLevelAtLord = 400511;
// Both the row count and the width of a row come from this, and a card's place in m_items relies
// on it: card k sits in row k / 3.
constexpr int kCardsPerRow = 3;

const rvHeroRecord* cardHeroRecord(int templateId) {
    return kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(templateId) : nullptr;
}

// A bar over its picture in place of the layout's placeholder, filling from the left.
engine::ProgressTimer* barAt(engine::Node* parent, engine::Node* place, const std::string& picture) {
    // The result is a borrowed pointer: the parent, which takes the bar as its child, keeps it
    // alive. Null comes back when a node is missing or the picture or bar can't be made, so
    // callers test it before use.
    if (!parent || !place) return nullptr;
    auto sprite = engine::Sprite::create(picture);
    auto bar = sprite ? engine::ProgressTimer::create(sprite.get()) : nullptr;
    if (!bar) return nullptr;
    // The midpoint holds the left edge and the change rate of 1 by 0 lets only the width follow
    // the percentage, the height staying full.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint(place->getAnchorPoint());
    bar->setPosition(place->getPosition());
    bar->setPercentage(0);
    // The placeholder's own z-order puts the bar where the layout meant it. Bars with equal order
    // draw in the order they were added, which is why the second one lies over the first.
    parent->addChild(bar.get(), place->getLocalZOrder());
    return bar.get();
}

}  // namespace

// Rounding up makes small progress visible: 1 of 300 is 0.33 and gives 1. It also means 299 of 300
// is 99.67 and gives 100, so a full bar doesn't prove that the amount is reached. 350 of 300 gives
// 117, cut to 100.
double heroTrainBarPercent(double amount, double full) {
    // Keeps the division away from zero when a table has no value: 0 of 0 gives 0, and 50 of 0
    // gives 5000, cut to 100.
    if (full < 1) full = 1;
    return std::min(std::ceil(100 * amount / full), 100.0);
}

// ---- the card ------------------------------------------------------------------------------

engine::RefPtr<kqHeroTrainCard> kqHeroTrainCard::create(engine::Node* node, kqHeroTrainSelectWnd* picker) {
    auto card = engine::make<kqHeroTrainCard>();
    card->m_picker = picker;
    card->setContentSize({HeroTrainListCard_Width, HeroTrainListCard_Height});
    // Without a layout node the card keeps its size but has no widgets and no button, so it still
    // fills its place in the row and can't be tapped.
    if (!node) return card;
    card->addChild(node);
    card->m_frame = child<engine::Sprite>(node, kTagFrame);
    card->m_head = child<engine::Sprite>(card->m_frame, kTagHead);
    if (card->m_head && MASK_NOMRML_TEX) card->m_head->setMaskTexture(MASK_NOMRML_TEX);
    card->m_level = child<engine::Label>(node, kTagLevel);
    card->m_stars = node->getChildByTag(kTagStars);
    card->m_check = child<engine::Sprite>(node, kTagCheck);
    // Nothing is chosen yet; the mark comes on through setSelecteState.
    setShown(card->m_check, false);
    // Two bars share the place: the second (the personal rooms' pending points) over the first.
    engine::Node* place = node->getChildByTag(kTagBar);
    card->m_bar = barAt(node, place, "image/herotrain/pro_1.png");
    card->m_barSecond = barAt(node, place, "image/herotrain/pro_2.png");
    // The placeholder is hidden, not removed, as its z-order is still read for the text below.
    setShown(place, false);
    card->m_barText = child<engine::Label>(node, kTagBarText);
    // The text stays over the bars made after it.
    if (card->m_barText && place) card->m_barText->setLocalZOrder(place->getLocalZOrder() + 1);
    ui::setTTFStroke(card->m_level);
    ui::setTTFStroke(card->m_barText);
    card->m_button = child<engine::ControlButton>(node, kTagButton);
    if (engine::ControlButton* b = card->m_button) {
        // The list scrolls under the cards: touches go on to it, and a drag is no pick.
        b->setSwallowsTouches(false);
        b->setZoomOnTouchDown(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
        // The handler captures a plain pointer. A counted one would make a cycle, since the card
        // owns the button, the button its handler and the handler would own the card.
        kqHeroTrainCard* self = card.get();
        onClick(b, [self] {
            // Keeps the card alive until the tap is handled, even if the picker's reaction drops
            // it from its list.
            engine::RefPtr<kqHeroTrainCard> hold(self);
            self->onTouch();
        });
    }
    return card;
}

// Cards are reused for other heroes and for both room kinds, so whatever one kind changes here the
// other must set back: the bar's texture and the second bar's visibility.
void kqHeroTrainCard::refresh(const Json& hero, int position, int trainType) {
    m_position = position;
    const int id = kqRecord::intNumber(hero, "TemplateId");
    const rvHeroRecord* record = cardHeroRecord(id);
    if (!record) {
        engine::logLine("error hero template id: " + std::to_string(id));
        // Id 0 makes the card inert: onTouch ignores it and setSelecteState never marks it. The
        // pictures and texts of the last fill stay as they were.
        m_templateId = 0;
        return;
    }
    m_templateId = id;
    // A record without a quality gets the frame of quality 1.
    const int quality = record->quality ? static_cast<int>(*record->quality) : 1;
    if (m_frame) m_frame->setTexture(kqColor::getHeroFrameTex(quality));
    if (m_head) {
        const std::string icon = record->getIconPath();
        if (!icon.empty()) m_head->setTexture(icon);
    }
    const int level = kqRecord::intNumber(hero, "Level");
    setText(m_level, std::to_string(level));
    // This must run before the stars are gathered below, which goes by their visibility.
    RefreshHeroStarLevel(m_stars, &hero);
    if (m_stars) {
        // The visible stars, in the order of their tags 1 to 5, are centred on the place of star
        // 3, the middle one of the row.
        std::vector<engine::Node*> shown;
        for (int i = 1; i <= 5; ++i)
            if (engine::Node* s = m_stars->getChildByTag(i); s && s->isVisible()) shown.push_back(s);
        if (engine::Node* middle = m_stars->getChildByTag(3)) kqUIEffect::centerStar(shown, middle->getPosition().x);
    }
    if (trainType == ETrainType::LegionTrain) {
        // Experience towards the next level.
        const double exp = kqRecord::number(hero, "Exp");
        // Without the hero table the need is 0: the bar then counts it as 1, while the text shows
        // it as 0.
        const double need = kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getHeroUpgradeNeedExp(level) : 0;
        if (m_bar) {
            m_bar->getSprite()->setTexture("image/herodetail/exp_pre.png");
            m_bar->setPercentage(static_cast<float>(heroTrainBarPercent(exp, need)));
        }
        // The legion rooms use a single bar; the personal branch turns the second on again.
        setShown(m_barSecond, false);
        setText(m_barText, whole(exp) + "/" + whole(need));
        return;
    }
    const double points = kqRecord::number(hero, "SkillPoint");
    double max = kqRecord::number(hero, "SkillMaxPoint");
    // Raised here and not only in heroTrainBarPercent, so that the text agrees with the bar. With
    // 30 points of 120 the bar stands at 25 and the text reads 30/120; with a maximum of 0 the
    // text ends in /1.
    if (max < 1) max = 1;
    if (m_bar) {
        // Set on each fill, as an earlier legion fill may have left the experience picture on this
        // bar.
        m_bar->getSprite()->setTexture("image/herotrain/pro_1.png");
        m_bar->setPercentage(static_cast<float>(heroTrainBarPercent(points, max)));
    }
    if (m_barSecond) {
        m_barSecond->setVisible(true);
        m_barSecond->setPercentage(0);
    }
    setText(m_barText, whole(points) + "/" + whole(max));
}

// The card doesn't mark itself. It reports to the picker, which sets the marks of the whole list,
// so the old mark goes as the new one comes.
void kqHeroTrainCard::onTouch() {
    if (m_picker && m_templateId > 0) m_picker->selectCard(m_templateId);
}

// The test for an id above 0 matters: selectCard(0) clears the choice, and without the test it
// would mark the unfilled cards, whose id is 0 too.
void kqHeroTrainCard::setSelecteState(int templateId) { setShown(m_check, templateId > 0 && templateId == m_templateId); }

// ---- one tab's list ------------------------------------------------------------------------

kqHeroTrainListSelect::kqHeroTrainListSelect(kqHeroTrainSelectWnd& picker, engine::Node* layer, int heroType,
                                             engine::Node* scrollNode)
    : m_picker(picker), m_layer(layer), m_heroType(heroType), m_scrollNode(scrollNode) {}

kqHeroTrainListSelect::~kqHeroTrainListSelect() {
    if (m_tableViewHelper) m_tableViewHelper->clear();
}

// Builds a new table view each time but keeps rows and cards, which only grow in number. Rows must
// leave the old view first, and without cleanup, because they go into the new one; m_lines holds
// them in between.
void kqHeroTrainListSelect::refresh(int trainType) {
    // The kept rows leave the old view, which goes.
    for (const auto& line : m_lines)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    // The rows are out by now, so the cleanup of the old view doesn't reach them.
    if (m_tableView) {
        if (m_tableViewHelper) m_tableViewHelper->clear();
        m_tableView->removeFromParentAndCleanup(true);
        m_tableView = nullptr;
    }
    // A tab whose layer is missing in the layout gets no view and no cards.
    if (!m_layer) return;
    const engine::Size area = m_layer->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    m_tableView = m_tableViewHelper->createTableView(area, area, 1, m_layer);
    m_tableView->setPosition({0, 0});
    m_layer->addChild(m_tableView);
    // Stays empty without a hero handler, which gives a view with no rows.
    std::vector<Json> list;
    if (kqHeroHandler* h = heroes())
        list = trainType == ETrainType::LegionTrain ? h->getSortedHerosByTypeCanLegionTrain(m_heroType)
                                                    : h->getSortedHerosByTypeCanTrain(m_heroType);
    m_heroCount = static_cast<int>(list.size());
    // Division rounded up: 7 heroes give (7 + 2) / 3 = 3 rows, 6 give 2 and none gives 0.
    m_rowsShown = (m_heroCount + kCardsPerRow - 1) / kCardsPerRow;
    // Makes only the rows still lacking. After 3 rows, a list of 2 rows makes none and leaves the
    // third in m_lines for later.
    while (static_cast<int>(m_lines.size()) < m_rowsShown) {
        engine::RefPtr<engine::Node> line = engine::LayoutReader::create()->readNodeGraphFromFile("tb_line");
        // A plain node stands in when the row layout can't be read, so the cards still have a
        // parent.
        if (!line) line = engine::make<engine::Node>();
        line->setContentSize({kCardsPerRow * kqHeroTrainCard::HeroTrainListCard_Width, kqHeroTrainCard::HeroTrainListCard_Height});
        // A row gets its full three cards even if fewer heroes are left, so m_items holds three
        // per row and index k of the hero list matches card k.
        for (int k = 0; k < kCardsPerRow; ++k) {
            engine::RefPtr<engine::Node> node = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroTrainCard::kLayout);
            auto card = kqHeroTrainCard::create(node.get(), &m_picker);
            // The cards stand side by side at x 0, 160 and 320.
            card->setPosition({kqHeroTrainCard::HeroTrainListCard_Width * k, 0});
            line->addChild(card.get());
            m_items.push_back(card);
        }
        m_lines.push_back(line);
    }
    // Only the rows needed now go into the view; surplus ones stay outside without a parent.
    for (int k = 0; k < m_rowsShown; ++k) m_tableViewHelper->addCell(m_lines[k].get());
    // Runs over the kept cards too, not just those with a hero: with 7 heroes and 9 cards, cards 8
    // and 9 are hidden. Hidden cards keep their last template id.
    for (size_t k = 0; k < m_items.size(); ++k) {
        const bool filled = k < list.size();
        m_items[k]->setVisible(filled);
        if (filled) m_items[k]->refresh(list[k], static_cast<int>(k) + 1, trainType);
    }
    m_tableViewHelper->refreshTabelView();
    // Takes the priority of the picker's close button, so the list answers touches on the same
    // level as the window's own controls.
    if (engine::ControlButton* close = m_picker.btnClose()) m_tableViewHelper->setTouchPriority(close->getTouchPriority());
    // The scroll bar belongs to the view just made, so each rebuild needs a new one. The four
    // tabs' lists share one scroll node for it.
    m_scrollBar = ui::createScrollBarView(m_tableView, m_scrollNode, kScrollTrack);
}

// Goes over the whole list, so that at the same time the new card gains its mark and the old one
// loses it. An id of 0 clears them.
void kqHeroTrainListSelect::setSelectCard(int templateId) {
    for (const auto& card : m_items) card->setSelecteState(templateId);
}

void kqHeroTrainListSelect::frame() {
    if (m_scrollBar) m_scrollBar->update();
}

// ---- the picker ----------------------------------------------------------------------------

engine::RefPtr<kqHeroTrainSelectWnd> kqHeroTrainSelectWnd::create() {
    auto wnd = engine::make<kqHeroTrainSelectWnd>();
    wnd->initBase();
    // A layout that can't be loaded gives null instead of a half-built window, so the caller has
    // to test the result.
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The event callbacks hold a plain pointer to this window, so none may outlive it, even if
// doDestroy didn't run.
kqHeroTrainSelectWnd::~kqHeroTrainSelectWnd() { kqGameEventMgr::unregisterAllEvents(this); }

// Tabs count from 1 and the array from 0; another number gives null, which the callers here test.
kqHeroTrainListSelect* kqHeroTrainSelectWnd::list(int tab) const {
    return tab >= 1 && tab <= 4 ? m_module[tab - 1].get() : nullptr;
}

engine::ControlButton* kqHeroTrainSelectWnd::tabButton(int tab) const {
    return tab >= 1 && tab <= static_cast<int>(m_tabButtons.size()) ? m_tabButtons[tab - 1].get() : nullptr;
}

engine::ControlButton* kqHeroTrainSelectWnd::modeButton(int mode) const {
    return mode >= 1 && mode <= kModes ? m_modes[mode - 1].button : nullptr;
}

engine::Label* kqHeroTrainSelectWnd::modeLabel(int mode) const {
    return mode >= 1 && mode <= kModes ? m_modes[mode - 1].label : nullptr;
}

// The check marks themselves store the chosen mode; no field repeats it. Whoever changes their
// visibility changes what the confirm button sends.
int kqHeroTrainSelectWnd::checkedMode() const {
    for (int mode = 1; mode <= kModes; ++mode)
        if (m_modes[mode - 1].check && m_modes[mode - 1].check->isVisible()) return mode;
    return 0;
}

bool kqHeroTrainSelectWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    onClick(m_btnClose, [this] {
        // Keeps the window alive until the handler returns, in case hiding it drops the last other
        // reference. The other tap handlers here do the same.
        engine::RefPtr<kqHeroTrainSelectWnd> hold(this);
        hide();
    });
    m_trainArea = root->getChildByTag(kTagTrain);
    for (int mode = 1; mode <= kModes; ++mode) {
        // The places carry tags 1 to 3, one per mode, and the button, check mark and label have
        // the same tags inside each place.
        engine::Node* place = m_trainArea ? m_trainArea->getChildByTag(kTagMode + mode - 1) : nullptr;
        Mode& m = m_modes[mode - 1];
        m.button = child<engine::ControlButton>(place, kTagModeButton);
        m.check = child<engine::Sprite>(place, kTagModeCheck);
        m.label = child<engine::Label>(place, kTagModeLabel);
        setShown(m.check, false);
        onClick(m.button, [this, mode] {
            engine::RefPtr<kqHeroTrainSelectWnd> hold(this);
            onTouch(mode);
        });
    }
    m_costIcon = child<engine::Sprite>(m_trainArea, kTagCostIcon);
    m_cost = child<engine::Label>(m_trainArea, kTagCost);
    m_btnConfirm = child<engine::ControlButton>(m_trainArea, kTagConfirm);
    onClick(m_btnConfirm, [this] {
        engine::RefPtr<kqHeroTrainSelectWnd> hold(this);
        onAddHeroTrain();
    });
    // One hero kind per tab, in tab order: entry tab - 1 belongs to the tab whose button and layer
    // carry the tags 11 and 21 plus tab - 1. A reordering must be made in both.
    static constexpr int kTypes[] = {EHeroType::EHeroType_All, EHeroType::EHeroType_Intelligence,
                                     EHeroType::EHeroType_Force, EHeroType::EHeroType_Tili};
    engine::Node* scrollNode = root->getChildByTag(kTagScroll);
    std::vector<engine::ControlButton*> buttons;
    std::vector<engine::Node*> layers;
    for (int tab = EHeroTab::All; tab <= EHeroTab::Magic; ++tab) {
        buttons.push_back(child<engine::ControlButton>(root, kTagTabButton + tab - 1));
        engine::Node* layer = root->getChildByTag(kTagTabLayer + tab - 1);
        layers.push_back(layer);
        // The list is made even when the layer is null; its refresh then does nothing. It keeps a
        // reference to this window, which owns it and so outlives it.
        m_module[tab - 1] = std::make_unique<kqHeroTrainListSelect>(*this, layer, kTypes[tab - 1], scrollNode);
    }
    initTab(buttons, layers);
    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond});
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(true, true);
    setShowCallback([this] { onShowCallback(); });
    setHideCallback([this] { onHideCallback(); });
    if (g_GameEventMgr) {
        // A started training closes the picker, which gives the rooms back their window.
        g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_HeroTrainChange);
        g_GameEventMgr->registerEvent(this, [this] { hide(); }, kqGameEvent::Event_LegionTrainChange);
    }
    return true;
}

// Labels, price and request take their row from here, so they agree on the kind bound last.
// Callers test for an object before they trust a row to exist.
const Json& kqHeroTrainSelectWnd::modeRow(int mode) const {
    return m_trainType == ETrainType::LegionTrain ? legionGameRow("trainMode", mode) : skillTrainRow("trainMode", mode);
}

void kqHeroTrainSelectWnd::labelModes() {
    const bool legion = m_trainType == ETrainType::LegionTrain;
    for (int mode = 1; mode <= kModes; ++mode) {
        const Json& row = modeRow(mode);
        // A mode without a row keeps the label it has.
        if (!row.is_object()) continue;
        // Reads as hours, text, points, text: a legion mode with needHour 2 and expPoint 100 gives
        // 2, string 400506, 100, string 400508.
        setText(m_modes[mode - 1].label,
                whole(kqRecord::number(row, "needHour")) + getStringTable(kStrHours) +
                    whole(kqRecord::number(row, legion ? "expPoint" : "skillPoint")) +
                    getStringTable(legion ? kStrExp : kStrSkillPoints));
    }
}

void kqHeroTrainSelectWnd::refresh(int index, int trainType) {
    m_index = index;
    m_trainType = trainType;
    if (!isShow()) {
        // The list isn't filled while hidden; the flag makes onShowCallback do it, starting on the
        // All tab.
        m_refreshTag = true;
        return;
    }
    labelModes();
    if (kqHeroTrainListSelect* l = list(m_currTab)) l->refresh(m_trainType);
    // The refilled cards may now show other heroes, so the mark has to be worked out again from
    // the kept id.
    selectCard(m_curTemplateId);
}

// An id of 0 clears the choice and hides the train area, and with it the modes and the confirm
// button. Only the current tab's list is marked; another tab gets the mark through doSelectTab
// when it opens.
void kqHeroTrainSelectWnd::selectCard(int templateId) {
    m_curTemplateId = templateId;
    setShown(m_trainArea, templateId > 0);
    if (kqHeroTrainListSelect* l = list(m_currTab)) l->setSelectCard(templateId);
}

void kqHeroTrainSelectWnd::onTouch(int mode) {
    if (mode < 1 || mode > kModes) return;
    for (int m = 1; m <= kModes; ++m) {
        setShown(m_modes[m - 1].check, m == mode);
        // The mode checked is chosen already: only the others take a tap.
        if (m_modes[m - 1].button) m_modes[m - 1].button->setEnabled(m != mode);
    }
    // The price belongs to the mode, not the hero, so picking another card leaves it as it is.
    const Json& row = modeRow(mode);
    const int type = kqRecord::intNumber(row, "needMoneyType");
    const double amount = kqRecord::number(row, "needMoney");
    if (m_costIcon) {
        const std::string icon = kqAwardHelper::getPayMonetyTex(type).icon;
        if (!icon.empty()) m_costIcon->setTexture(icon);
    }
    if (m_cost) {
        m_cost->setString(whole(amount));
        // White if the player can pay, red if not. This is worked out at the tap only; the confirm
        // button tests the money again.
        m_cost->setColor(kqAwardHelper::checkMoneyEnough(type, amount) ? engine::Color3B{255, 255, 255}
                                                                         : engine::Color3B{255, 0, 0});
    }
}

void kqHeroTrainSelectWnd::onAddHeroTrain() {
    const int mode = checkedMode();
    const Json& row = modeRow(mode);
    // Nothing is sent without a configured mode and a chosen hero.
    if (!row.is_object() || m_curTemplateId <= 0) return;
    const std::string hours = whole(kqRecord::number(row, "needHour"));
    if (m_trainType == ETrainType::LegionTrain) {
        // The handler is given the text before the request goes out, so it is already there when
        // the answer comes.
        if (g_Self && g_Self->kLegionHandler)
            g_Self->kLegionHandler->setLastTrainInfo(hours + getStringTable(kStrStartIn) +
                                                     whole(kqRecord::number(row, "expPoint")) + getStringTable(kStrExp));
        const Json* hero = heroes() ? heroes()->getHeroByTemplateId(m_curTemplateId) : nullptr;
        // Experience is no use to a hero at the lord's level.
        if (hero && kqRecord::number(*hero, "Level") >= kqSelf::level()) {
            showToast(kStrLevelAtLord);
            return;
        }
    } else if (kqHeroHandler* h = heroes()) {
        h->setLastTrainInfo(hours + getStringTable(kStrStartIn) + whole(kqRecord::number(row, "skillPoint")) +
                            getStringTable(kStrSkillPointsGained));
    }
    // A false result ends the attempt before a request is sent.
    if (!canPayOrBubble(kqRecord::intNumber(row, "needMoneyType"), kqRecord::number(row, "needMoney"))) return;
    // The two kinds have their own requests, both with room, hero and mode. The window isn't
    // hidden here, so a refused request leaves the choice standing.
    if (m_trainType == ETrainType::LegionTrain)
        kqNetMsgLegionActivity::LegionTrainingStart_Req(m_index, m_curTemplateId, mode);
    else
        kqNetMsgHero::HeroTrain_Req(m_index, m_curTemplateId, mode);
}

// Fills the list at each tab change, so a tab shows the heroes as they are now, and then puts the
// mark of the current choice on the new cards.
void kqHeroTrainSelectWnd::doSelectTab() {
    if (kqHeroTrainListSelect* l = list(m_currTab)) l->refresh(m_trainType);
    selectCard(m_curTemplateId);
}

// With a refresh pending, the picker goes back to the All tab; otherwise it stays on its tab and
// only refills that list.
void kqHeroTrainSelectWnd::onShowCallback() {
    if (m_refreshTag) {
        m_refreshTag = false;
        if (m_currTab == EHeroTab::All) doSelectTab();
        else selectTab(EHeroTab::All);
    } else if (kqHeroTrainListSelect* l = list(m_currTab)) {
        l->refresh(m_trainType);
    }
    // Must come after the fill above, as doSelectTab brings back the earlier choice. Each showing
    // thus starts with no hero and a hidden train area.
    selectCard(0);
    // Checks the first mode and sets its price, so a mode is already chosen when the first card
    // tap shows the train area.
    onTouch(1);
}

// Goes by the kind bound at the time of hiding to find which room window to show again. Without a
// running stack or that window nothing happens.
void kqHeroTrainSelectWnd::onHideCallback() {
    kqWndStack* stack = kqWndStack::running();
    if (!stack) return;
    kqHeroTrainNewWnd* rooms = stack->getWnd<kqHeroTrainNewWnd>(m_trainType == ETrainType::LegionTrain ? kqWnd::LegionHeroTrain
                                                                                          : kqWnd::HeroTrainNew);
    if (rooms) rooms->setWndVisible(true);
}

// Only the current tab's scroll bar is updated, and only while the window shows.
void kqHeroTrainSelectWnd::onFrameUpdate(double) {
    if (!isShow()) return;
    if (kqHeroTrainListSelect* l = list(m_currTab)) l->frame();
}

void kqHeroTrainSelectWnd::doDestroy() {
    if (m_moneyPanel) {
        // The panel is freed before its node leaves the window, and the pointer is cleared so that
        // a second call skips this part.
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) {
        // Ends the two hide callbacks at destruction already, as the object itself may live on
        // while someone holds a reference.
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_HeroTrainChange);
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionTrainChange);
    }
}
