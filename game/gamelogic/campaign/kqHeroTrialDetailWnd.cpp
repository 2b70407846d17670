/*
 * Shows one hero trial type with a row for each difficulty, and starts a fight or a sweep from a
 * row. The window's refresh fills the header, builds the rows on the first call and refreshes them
 * on later ones; the type it stores is used again after a battle. A row keeps its type, level,
 * cost and remaining entries from its last refresh, and checks them before it passes the enemy's
 * type and level to the trial handler. Battle end and sweep answer come back to the window as game
 * events.
 */
#include "game/gamelogic/campaign/kqHeroTrialDetailWnd.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/campaign/kqHeroTrialHandler.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/campaign/kqCampaignLooks.hpp"
#include "game/gamelogic/campaign/kqHeroTrialWnd.hpp"
#include "game/gamelogic/campaign/kqLevelWnd.hpp"
#include "game/gamelogic/herotrial/kqNetMsgHeroTrial.hpp"
#include "game/gamelogic/widgets/cell/kqHeroTrial_RewItem.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqCampaignOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using Json = nlohmann::ordered_json;

namespace {

// The badge tag may repeat the description's 2 because it is looked up inside the cost and times
// boxes, not under the root.
constexpr int kTdTagTitle = 1, kTdTagDesc = 2, kTdTagCost = 3, kTdTagTimes = 4, kTdTagLeft = 5, kTdTagRight = 6,
              kTdTagList = 7, kTdTagClose = 8, kTdTagBadge = 2;
// These tags belong to a row's own layout, so they start again at 1. Stars and awards are found by
// adding an index to the first tag: the three stars are 2, 3 and 4.
constexpr int kTdTagPicture = 1, kTdTagStar1 = 2, kTdTagAward1 = 5, kTdTagSaodang = 8, kTdTagFight = 9, kTdTagBigFight = 10,
              kTdTagNeedLevel = 11;
constexpr int kTdStrNeedLevel = 400612, kTdStrLevelShort = 400337, kTdStrNoSweep = 400616, kTdStrNotThreeStars = 400617,
              kTdStrNoEntries = 400618, kTdStrTokenShort = 500216;
constexpr float kTdDigitScale = 0.5f, kTdAwardScale = 0.7f, kTdArrowFade = 1.5f;

kqHeroTrialHandler* tdTrials() { return g_Self ? g_Self->kHerotrialHandler.get() : nullptr; }

// Stamina of one fight or one sweep of a trial: what entering and winning take.
int tdCost(const Json* trial) {
    // Both parts are added because a won fight takes both: 1 to enter and 5 to win make 6. An
    // unknown trial costs 0.
    return trial ? kqRecord::intNumber(*trial, "loginUseJunLing") + kqRecord::intNumber(*trial, "winUseJunLing") : 0;
}

// The difficulty's record of a trial, or nullptr.
const Json* tdLevelRecord(int type, int level) {
    // Levels count from 1 and the array from 0, so level 1 reads index 0. Level 0, a level past
    // the array's end and a trial without an array give nullptr. The pointer leads into the
    // trial's record.
    const Json* trial = kqHeroTrialWnd::trialRecord(type);
    if (!trial) return nullptr;
    const Json& levels = kqRecord::at(*trial, "trialLevelInfo");
    if (!levels.is_array() || level < 1 || level > static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<size_t>(level - 1)];
}

std::string tdText(const Json& record, const char* key) {
    // A missing or non-text value becomes an empty string, where get on another type would throw.
    const Json& v = kqRecord::at(record, key);
    return v.is_string() ? v.get<std::string>() : std::string();
}

// "left/most" for a type's entries today.
std::string tdEntriesText(int type) {
    kqHeroTrialHandler* h = tdTrials();
    return h ? std::to_string(h->getLeftTrialNumByType(type)) + "/" + std::to_string(h->maxTrialNum()) : "0/0";
}

// A digits label in a badge sprite of the layout.
engine::RefPtr<engine::LabelAtlas> tdDigits(engine::Node* box) {
    // Gives nullptr when the box has no badge or the atlas fails to load, so users of the label
    // check it first.
    engine::Sprite* badge = child<engine::Sprite>(box, kTdTagBadge);
    if (!badge) return nullptr;
    // The atlas starts at '+', and a glyph is found by its distance from it: '/' is number 4 and
    // '0' number 5. That lets the same font draw an entries text such as 2/3.
    auto digits = engine::LabelAtlas::create("0", "font/rank_num.png", 31, 47, '+');
    if (!digits) return nullptr;
    digits->setScale(kTdDigitScale);
    digits->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = badge->getContentSize();
    digits->setPosition({size.width / 2, size.height / 2});
    badge->addChild(digits.get());
    return digits;
}

}  // namespace

// ---- kqHeroTrialListItem ----------------------------------------------------------------------

engine::RefPtr<kqHeroTrialListItem> kqHeroTrialListItem::create(engine::Node* layoutNode) {
    // The row adopts the layout node as its child. Without one there is no row, and the window's
    // loop goes on to the next level.
    if (!layoutNode) return nullptr;
    auto item = engine::make<kqHeroTrialListItem>();
    item->setContentSize({kWidth, kHeight});
    item->addChild(layoutNode);
    item->m_picture = child<engine::Sprite>(layoutNode, kTdTagPicture);
    for (int k = 0; k < 3; ++k) item->m_stars[k] = child<engine::Sprite>(layoutNode, kTdTagStar1 + k);
    for (int k = 0; k < kAwards; ++k) {
        // The placeholder gives the cell its position and is then hidden. The cell is added beside
        // it, not inside it, since a hidden parent would hide the cell too. If either is missing,
        // the slot in m_awards is not filled, so its users test for null.
        engine::Node* place = layoutNode->getChildByTag(kTdTagAward1 + k);
        auto layout = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroTrial_RewItem::kLayout);
        engine::RefPtr<kqHeroTrial_RewItem> cell = kqHeroTrial_RewItem::create(layout ? layout.get() : nullptr);
        if (!cell || !place) continue;
        cell->setScale(kTdAwardScale);
        cell->setAnchorPoint({0.5f, 0.5f});
        cell->setPosition(place->getPosition());
        place->setVisible(false);
        layoutNode->addChild(cell.get());
        item->m_awards[k] = cell.get();
    }
    item->m_btnSaodang = child<engine::ControlButton>(layoutNode, kTdTagSaodang);
    item->m_btnFight = child<engine::ControlButton>(layoutNode, kTdTagFight);
    item->m_btnBigFight = child<engine::ControlButton>(layoutNode, kTdTagBigFight);
    item->m_lbNeedLevel = child<engine::Label>(layoutNode, kTdTagNeedLevel);
    // The handlers capture a bare pointer because the buttons belong to the row. A counted
    // reference would make the row and its buttons keep one another alive.
    kqHeroTrialListItem* self = item.get();
    for (engine::ControlButton* b : {item->m_btnSaodang, item->m_btnFight, item->m_btnBigFight}) {
        if (!b) continue;
        // A drag along the list presses none of them.
        b->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
        // The touch must also reach the list below, or a drag that starts on a button could not
        // scroll it.
        b->setSwallowsTouches(false);
    }
    onClick(item->m_btnSaodang, [self] { self->onSaodang(); });
    onClick(item->m_btnFight, [self] { self->onFight(); });
    // Both fight buttons run the same code; refresh decides by the stars which of the two is
    // shown.
    onClick(item->m_btnBigFight, [self] { self->onFight(); });
    return item;
}

// A difficulty without a record needs level 0, so it locks nobody out.
int kqHeroTrialListItem::needRoleLevel() const {
    const Json* record = tdLevelRecord(m_type, m_level);
    return record ? kqRecord::intNumber(*record, "needRoleLevel") : 0;
}

// Besides drawing the row, this stores the cost and remaining entries that onFight and onSaodang
// test later, so it has to run again after an entry is used.
void kqHeroTrialListItem::refresh(int type, int level) {
    m_type = type;
    m_level = level;
    const int need = needRoleLevel();
    if (m_picture) m_picture->setTexture("image/herotrial/dif" + std::to_string(level) + ".png");
    m_costjunling = tdCost(kqHeroTrialWnd::trialRecord(type));
    kqHeroTrialHandler* h = tdTrials();
    m_leftTimes = h ? h->getLeftTrialNumByType(type) : 0;
    // The needed level itself is enough: with 30 needed, a player at 29 sees a grey row and one at
    // 30 an open one. Without player data the row counts as open.
    const bool below = g_Self && g_Self->getLevel() < need;
    m_greyed = below;
    // This sets the grey state of the whole row, stars included, so it must come before the loop
    // that greys the missing stars; run later, it would wipe that out.
    kqCampaignLooks::setGreyTree(this, below);
    setShown(m_lbNeedLevel, below);
    setText(m_lbNeedLevel, "(" + std::to_string(need) + getStringTable(kTdStrNeedLevel));
    const int stars = h ? h->getTrialStars(type, level) : 0;
    // Below three stars the big fight button stands alone; from three on, sweep and the smaller
    // fight button replace it. With two stars the big button shows, the first two stars are lit
    // and the third is grey. A locked row shows none of the buttons.
    setShown(m_btnBigFight, !below && stars < 3);
    setShown(m_btnSaodang, !below && stars >= 3);
    setShown(m_btnFight, !below && stars >= 3);
    for (int k = 0; k < 3; ++k)
        if (m_stars[k]) m_stars[k]->setGray(k >= stars);
    // The cells are hidden first so that a refresh with fewer awards leaves no old one visible.
    // Awards beyond the number of cells are not drawn.
    for (kqHeroTrial_RewItem* cell : m_awards) setShown(cell, false);
    size_t used = 0;
    if (const Json* record = tdLevelRecord(type, level))
        kqRecord::forEach(kqRecord::at(*record, "awardInfo"), [&](const Json& award) {
            if (used >= m_awards.size() || !m_awards[used]) return;
            m_awards[used]->refresh(award);
            m_awards[used++]->setVisible(true);
        });
}

// True means the press was refused and the player has been told why, so the caller just returns.
// The needed level is looked up anew and not taken from the last refresh.
bool kqHeroTrialListItem::refuseLevel() const {
    const int need = needRoleLevel();
    if (!g_Self || g_Self->getLevel() >= need) return false;
    showToast(std::to_string(need) + getStringTable(kTdStrLevelShort));
    return true;
}

// The checks run from level to entries to stamina, and the first that fails gives the message.
// Entries and cost date from the last refresh, while stamina is read now. The enemy is set before
// the embattle window opens.
void kqHeroTrialListItem::onFight() {
    if (refuseLevel()) return;
    if (m_leftTimes <= 0) {
        showToast(kTdStrNoEntries);
        return;
    }
    if (kqLevelRules::stamina() < m_costjunling) {
        kqLevelRules::refuseStamina();
        return;
    }
    kqHeroTrialHandler* h = tdTrials();
    if (!h) return;
    h->setEnemyData(m_type, m_level);
    // The callback gets copies of the numbers, so it does not depend on this row still existing
    // when it runs.
    const int type = m_type, level = m_level;
    onWndStack([type, level](kqWndStack& stack) { kqWnd::showEmbattleHeroTrial(stack, type, level); });
}

void kqHeroTrialListItem::onSaodang() {
    if (refuseLevel()) return;
    const kqVipLevelDescTable* vips = kqTables::find<kqVipLevelDescTable>();
    const rvVipLevelDescRecord* vip = vips && g_Self ? vips->getRecord(g_Self->getVipLevel()) : nullptr;
    // Only a VIP row that has the sweep switched off refuses here; with no table, row or player
    // the check is passed over.
    if (vip && !vip->heroTrialSweepbOpen) {
        showToast(kTdStrNoSweep);
        return;
    }
    kqHeroTrialHandler* h = tdTrials();
    if (!h) return;
    // The stars are asked from the handler again and not inferred from the button being visible,
    // so a press on an outdated row is still refused.
    if (h->getTrialStars(m_type, m_level) < 3) {
        showToast(kTdStrNotThreeStars);
        return;
    }
    if (m_leftTimes <= 0) {
        showToast(kTdStrNoEntries);
        return;
    }
    if (kqLevelRules::stamina() < m_costjunling) {
        kqLevelRules::refuseStamina();
        return;
    }
    // Tokens come last, after entries and stamina. A sweep needs at least one.
    if (kqLevelRules::sweepTokens() < 1) {
        showToast(kTdStrTokenShort);
        return;
    }
    // The handler learns the type and level before the request goes out. The answer's event later
    // hides the window.
    h->setEnemyData(m_type, m_level);
    kqNetMsgHeroTrial::HeroTrialSaoDang_Req(Json{{"HeroTrialType", m_type}, {"Level", m_level}});
}

// ---- kqHeroTrialDetailWnd -----------------------------------------------------------------------

engine::RefPtr<kqHeroTrialDetailWnd> kqHeroTrialDetailWnd::create() {
    // Returns nullptr when the layout fails to load; init gets to its listeners only after that
    // check.
    auto wnd = engine::make<kqHeroTrialDetailWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqHeroTrialDetailWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_lbTitle = child<engine::Label>(root, kTdTagTitle);
    m_lbDesc = child<engine::Label>(root, kTdTagDesc);
    m_cost = tdDigits(root->getChildByTag(kTdTagCost));
    m_times = tdDigits(root->getChildByTag(kTdTagTimes));
    m_arrowLeft = child<engine::Sprite>(root, kTdTagLeft);
    m_arrowRight = child<engine::Sprite>(root, kTdTagRight);
    // The arrows pulse without end between opacity 20 and 200, 1.5 seconds each way, so one cycle
    // lasts 3 seconds.
    for (engine::Sprite* arrow : {m_arrowLeft, m_arrowRight})
        if (arrow)
            arrow->runAction(engine::RepeatForever::create(
                                 engine::Sequence::create({engine::FadeTo::create(kTdArrowFade, 20),
                                                           engine::FadeTo::create(kTdArrowFade, 200)}))
                                 .get());
    m_listArea = root->getChildByTag(kTdTagList);
    m_btnClose = child<engine::ControlButton>(root, kTdTagClose);
    onClick(m_btnClose, [this] {
        // Hiding from the window's own button may drop the last other reference; this one keeps
        // the window alive until the handler ends.
        engine::RefPtr<kqHeroTrialDetailWnd> hold(this);
        hide();
    });
    // Closing it, by its button or by a screen taking its place, refreshes the trial types.
    setHideCallback([] {
        if (g_GameEventMgr) g_GameEventMgr->sendEvent(kqGameEvent::Event_BackTo_TrialSelWnd);
    });
    useBackground(false, false);
    // Both callbacks hold a bare pointer to the window and depend on doDestroy to remove them.
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { onBattleEnd(); }, kqGameEvent::Event_HeroTrialBattleEnd);
        g_GameEventMgr->registerEvent(this, [this] {
            engine::RefPtr<kqHeroTrialDetailWnd> hold(this);
            if (isShow()) hide();
        }, kqGameEvent::Event_HeroTrialSaoDang_Ack);
    }
    return true;
}

// The order matters: the first call stores the type that refreshItems hands to the rows, and
// creates the rows if there are none yet.
void kqHeroTrialDetailWnd::refresh(int type) {
    confirmCreateView(type);
    refreshItems();
}

void kqHeroTrialDetailWnd::confirmCreateView(int type) {
    m_type = type;
    const Json* trial = kqHeroTrialWnd::trialRecord(type);
    if (!trial) return;
    setText(m_lbTitle, tdText(*trial, "name"));
    setText(m_lbDesc, tdText(*trial, "desc"));
    m_costjunling = tdCost(trial);
    if (m_cost) m_cost->setString(std::to_string(m_costjunling));
    kqHeroTrialHandler* h = tdTrials();
    m_leftTimes = h ? h->getLeftTrialNumByType(type) : 0;
    if (m_times) m_times->setString(tdEntriesText(type));
    // Title, costs and entries above are set again on each call, but the list is built once; with
    // rows present, the call ends here.
    if (!m_items.empty()) return;
    const engine::Size area = m_listArea ? m_listArea->getContentSize() : engine::Size{1000, 330};
    m_list = kqTableViewHelper::create();
    engine::ScrollView* view = m_list->createTableView(area, area, 0, this);
    if (m_listArea && view) m_listArea->addChild(view);
    m_list->setMaskPanel(m_arrowLeft, m_arrowRight, nullptr, nullptr);
    for (int level = 1; level <= kLevels; ++level) {
        // The row takes its layout node as a child, and a node has one parent, so each level loads
        // a fresh copy.
        auto layout = engine::LayoutReader::create()->readNodeGraphFromFile(kqHeroTrialListItem::kLayout);
        engine::RefPtr<kqHeroTrialListItem> item = kqHeroTrialListItem::create(layout ? layout.get() : nullptr);
        if (!item) continue;
        item->refresh(type, level);
        m_list->addCell(item.get());
        m_items.push_back(item);
    }
    m_list->refreshTabelView();
    if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
}

void kqHeroTrialDetailWnd::refreshItems() {
    // Rows are kept in level order, so index 0 is refreshed as level 1.
    for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->refresh(m_type, static_cast<int>(i) + 1);
}

// The trial is refreshed before the result window is asked for, so stars, entries and buttons are
// up to date behind it.
void kqHeroTrialDetailWnd::onBattleEnd() {
    refresh(m_type);
    kqScreens::show(kqShowBalance{kqCombatResult::runningOutcome()});
}

// Removes both listeners set in init; one left behind would call into a destroyed window.
void kqHeroTrialDetailWnd::doDestroy() {
    if (g_GameEventMgr) {
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_HeroTrialBattleEnd);
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_HeroTrialSaoDang_Ack);
    }
}

namespace kqWnd {

void registerHeroTrialDetailWnds(kqWndTable& table) {
    table.add({
        {HeroTrialDetail, "kqHeroTrialDetailWnd", kqMadeBy<kqHeroTrialDetailWnd>, {}},
    });
}

void showHeroTrialDetailWnd(kqWndStack& stack, int trialType) {
    // If the window cannot be opened, nothing is refreshed. Otherwise the refresh follows at once,
    // since a new window has neither a type nor rows until then.
    if (auto* wnd = stack.openWnd<kqHeroTrialDetailWnd>(HeroTrialDetail)) wnd->refresh(trialType);
}

}  // namespace kqWnd
