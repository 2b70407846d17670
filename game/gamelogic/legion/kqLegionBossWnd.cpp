/*
 * Runs the legion boss screen: a scrolling row of bosses, the selected boss's awards, and the
 * buttons to fight, collect, rank and read the rules. Boss records come from the configuration
 * table, while progress comes from the boss handler and is looked up by boss id. refresh picks the
 * selection and rebuilds the row; a tap on a cell goes through its callback to selectBoss, which
 * updates marks and awards without a rebuild. m_selInfo is the shared selection that the button
 * handlers read. Game events bring the window the end of a fight and a collected award.
 */
#include "game/gamelogic/legion/kqLegionBossWnd.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "engine/Texture.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionBossHandler.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionScreens.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqLegionBossBalanceWnd.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionBoss.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// "This boss cannot be fought now", "The clear award is taken already", "The legion must reach
// level ", "No boss fights are left today".
constexpr int kStrBossClosed = 500217, kStrAwardTaken = 500218, kStrNeedsLegionLevel = 500219,
              kStrNoFightsLeft = 600486, kStrToRaise = 400405;
// Open shows the damage bar and allows a fight; killed has an award waiting; collected has it
// taken; closed keeps the fight panel but refuses the fight. stateOf adds -1 for a boss with no
// entry.
constexpr int kStateOpen = 0, kStateKilled = 1, kStateCollected = 2, kStateClosed = 3;
constexpr const char* kPortraitFolder = "image/legion_boss/";
constexpr const char* kPortraitNone = "image/legion_boss/bg_none.jpg";
constexpr const char* kPortraitMask = "image/legion_boss/bg_mask.jpg";
constexpr const char* kRewardLayout = "tb_rewardItem";
constexpr float kRewardScale = 0.8f;

// Null until the player's role and its handler exist, so callers test the result.
kqLegionBossHandler* bossHandler() { return g_Self ? g_Self->kLegionBossHandler.get() : nullptr; }

// Without a role or legion handler the level is 0, and a boss that needs level 1 or more counts as
// locked.
int legionLevel() {
    if (!g_Self || !g_Self->kLegionHandler) return 0;
    return kqRecord::intNumber(kqRecord::at(g_Self->kLegionHandler->legionData(), "LegionInfo"), "LegionLvl");
}

const Json& bossRules() {
    // The empty value is static because the function returns a reference, which has to outlive the
    // call.
    static const Json none;
    const Json* base = kqTables::json<kqLegionBaseCfg>();
    return base ? kqRecord::at(*base, "legionBoss") : none;
}

// A field that is absent reads as 0, and a fraction is cut off.
int recordInt(const kqCsvRecord& record, const char* field) {
    return static_cast<int>(record.number(field).value_or(0));
}

// The boss's record as the lineup screen and the fight request read it.
Json recordJson(const kqCsvRecord& record) {
    // Fields without a number are left out rather than written as 0. Whole values become JSON
    // integers: 3.0 is stored as 3, while 2.5 stays a floating number.
    Json out = Json::object();
    for (const char* field : {"bossId", "legionLvl", "templateId1", "level1", "formationIndex1", "difficult1", "boss1"})
        if (std::optional<double> n = record.number(field)) out[field] = *n == static_cast<int>(*n) ? Json(static_cast<int>(*n)) : Json(*n);
    return out;
}

// The -1 keeps an unlisted boss apart from state 0, which means open.
int stateOf(const Json* entry) { return entry ? kqRecord::intNumber(*entry, "State") : -1; }

// The texture, loaded once and kept by the cache; nullptr when it cannot be read.
engine::Texture* cachedTexture(const char* path) {
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    engine::RefPtr<engine::Texture> t = textures ? textures->addImage(path) : nullptr;
    return t.get();
}

}  // namespace

// ---- kqLegionBossItem ---------------------------------------------------------------------------

engine::RefPtr<kqLegionBossItem> kqLegionBossItem::create(engine::Node* layoutNode) {
    if (!layoutNode) return nullptr;
    auto item = engine::make<kqLegionBossItem>();
    item->m_portrait = child<engine::Sprite>(layoutNode, kTagPortrait);
    item->m_sel = child<engine::Sprite>(layoutNode, kTagSel);
    item->m_btnPassRank = child<engine::ControlButton>(layoutNode, kTagPassRank);
    item->m_btnTouch = child<engine::ControlButton>(layoutNode, kTagTouch);
    item->m_bar = child<engine::Sprite>(layoutNode, kTagBar);
    item->m_damage = child<engine::Label>(layoutNode, kTagDamage);
    item->m_killed = child<engine::Sprite>(layoutNode, kTagKilled);
    item->m_notify = child<engine::Sprite>(layoutNode, kTagNotify);
    if (item->m_notify) {
        item->m_notify->setTexture(NOTIFY_TAG_PATH);
        kqUIEffect::createNotifyTagScaleAction(item->m_notify);
    }
    // Everything that depends on the boss's state starts hidden, and refresh shows what applies.
    for (engine::Node* n : std::initializer_list<engine::Node*>{item->m_sel, item->m_btnPassRank, item->m_bar,
                                                                item->m_damage, item->m_killed, item->m_notify})
        setShown(n, false);
    if (item->m_btnTouch) {
        // A drag over the cell scrolls the row.
        item->m_btnTouch->setSwallowsTouches(false);
        item->m_btnTouch->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
    }
    item->setContentSize({kWidth, kHeight});
    item->addChild(layoutNode);
    // The buttons lie below the item in the node tree, so their callbacks take a plain pointer. A
    // counted reference held there would form a cycle and the item would never be released.
    kqLegionBossItem* self = item.get();
    onClick(item->m_btnTouch, [self] { self->onTouch(); });
    onClick(item->m_btnPassRank, [self] { self->onPassRank(); });
    return item;
}

// An item not yet refreshed has no record and answers 0.
int kqLegionBossItem::bossId() const { return m_record ? recordInt(*m_record, "bossId") : 0; }

void kqLegionBossItem::refresh(const kqCsvRecord& record, bool selected) {
    // The record has to be set first, since bossId() below reads it to find the boss's entry.
    m_record = record;
    setSelSpriteVisible(selected);
    if (m_portrait) {
        // A boss above the legion's level gets the blank portrait: needing 5 at level 4 is locked,
        // at level 5 it is not. An unlocked one with templateId1 12 loads
        // image/legion_boss/boss_12.jpg.
        const bool locked = recordInt(record, "legionLvl") > legionLevel();
        const std::string path = locked ? std::string(kPortraitNone)
                                        : kPortraitFolder + std::string("boss_") +
                                              std::to_string(recordInt(record, "templateId1")) + ".jpg";
        if (!m_portrait->setTexture(path)) echo("kqLegionBossItem: no portrait " + path);
        if (engine::Texture* mask = cachedTexture(kPortraitMask)) m_portrait->setMaskTexture(mask);
    }
    const kqLegionBossHandler* h = bossHandler();
    const Json* entry = h ? h->getLegionBossInfo(bossId()) : nullptr;
    // The entry is copied, so onPassRank works from the state this cell last displayed and does
    // not depend on the handler's data staying in place. With no entry it becomes a null value.
    m_entry = entry ? *entry : Json();
    const int state = stateOf(entry);
    const bool killed = state == kStateKilled || state == kStateCollected;
    setShown(m_btnPassRank, killed);
    setShown(m_killed, killed);
    setShown(m_bar, state == kStateOpen);
    setShown(m_damage, state == kStateOpen);
    if (state == kStateOpen) {
        // LeftHP is a percentage and the cell shows the damage done, its complement: 37.5 left
        // gives a bar scale of 0.625 and the text "62.50%". The clamp keeps the scale between 0
        // and 1 and the text well within the buffer.
        const double left = std::clamp(kqRecord::number(*entry, "LeftHP"), 0.0, 100.0);
        if (m_bar) m_bar->setScaleX(static_cast<float>((100 - left) / 100));
        char text[32];
        std::snprintf(text, sizeof text, "%.2f%%", 100 - left);
        setText(m_damage, text);
    }
    // The collect event takes the dot away; a refresh only ever shows it.
    if (state == kStateKilled) setNotifyState(true);
}

void kqLegionBossItem::setNotifyState(bool shown) { setShown(m_notify, shown); }

void kqLegionBossItem::setSelSpriteVisible(bool shown) {
    setShown(m_sel, shown);
    // The boss selected shows its award and panels already: only the others take a tap, and a
    // finger on this one still slides the row.
    if (m_btnTouch) m_btnTouch->setEnabled(!shown);
}

void kqLegionBossItem::onTouch() {
    if (!m_record) return;
    // The level is tested again at the tap, against the legion's current level, so a locked boss
    // answers with the level it needs and is never selected.
    const int needs = recordInt(*m_record, "legionLvl");
    if (needs > legionLevel()) {
        showToast(getStringTable(kStrNeedsLegionLevel) + std::to_string(needs) + getStringTable(kStrToRaise));
        return;
    }
    if (m_onTouch) m_onTouch(*m_record);
}

void kqLegionBossItem::onPassRank() {
    // An entry that is no object gives -1 and ends here: the clear ranking is requested just for a
    // boss that has been killed.
    const int state = m_entry.is_object() ? kqRecord::intNumber(m_entry, "State") : -1;
    if (state != kStateKilled && state != kStateCollected) return;
    kqNetMsgLegionBoss::LegionBossPassRank_Req(kqRecord::intNumber(m_entry, "BossId"));
}

// ---- kqLegionBoss -------------------------------------------------------------------------------

engine::RefPtr<kqLegionBoss> kqLegionBoss::create() {
    auto wnd = engine::make<kqLegionBoss>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionBoss::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_listArea = root->getChildByTag(kTagList);
    m_arrowLeft = child<engine::Sprite>(root, kTagLeft);
    m_arrowRight = child<engine::Sprite>(root, kTagRight);
    engine::Node* centre = root->getChildByTag(kTagAwardCentre);
    m_fightPanel = root->getChildByTag(kTagFightPanel);
    m_btnFightRank = child<engine::ControlButton>(m_fightPanel, kTagRank);
    m_btnFight = child<engine::ControlButton>(m_fightPanel, kTagAction);
    m_lbLeftCount = child<engine::Label>(m_fightPanel, kTagLeftCount);
    m_awardPanel = root->getChildByTag(kTagAwardPanel);
    m_btnAwardRank = child<engine::ControlButton>(m_awardPanel, kTagRank);
    m_btnCollect = child<engine::ControlButton>(m_awardPanel, kTagAction);
    m_btnRule = child<engine::ControlButton>(root, kTagRule);
    // Without the marker no award cells are made, and the slots stay null, as does the slot of a
    // cell that fails to load; refreshAward skips them.
    if (centre) {
        m_rewardCentreX = centre->getPosition().x;
        for (size_t i = 0; i < m_rewards.size(); ++i) {
            LayoutLoadResult cellLayout =
                LayoutLoader(kRewardLayout, engine::LayoutReader::create().get(), true, "", true, true);
            if (!cellLayout) continue;
            engine::RefPtr<kqRewardSingleItem> cell = kqRewardSingleItem::create(cellLayout.root.get());
            if (!cell) continue;
            cell->setScale(kRewardScale);
            const engine::Size size = cell->getContentSize();
            // Both axes are shifted by half the scaled size, so a 100 by 100 cell at 0.8 moves 40
            // left and 40 down to centre on the marker.
            cell->setPosition({centre->getPosition().x - size.width * kRewardScale / 2,
                               centre->getPosition().y - size.height * kRewardScale / 2});
            cell->setVisible(false);
            root->addChild(cell.get());
            m_rewards[i] = cell.get();
            m_rewardHold.push_back(cell);
        }
    }
    // Both panels carry a ranking button with the same tag, and since one panel shows at a time,
    // both lead to the same request.
    onClick(m_btnFightRank, [this] { onDamageRank(); });
    onClick(m_btnAwardRank, [this] { onDamageRank(); });
    onClick(m_btnFight, [this] { onFight(); });
    onClick(m_btnCollect, [this] { onCollect(); });
    onClick(m_btnRule, [this] { onRule(); });
    m_moneyPanel = createMoneyPanel({EResIconType::Gold, EResIconType::Diamond, EResIconType::LegionMoney}, [this] {
        // Keeps the window alive until its own callback has finished, in case hiding drops the
        // last other reference.
        engine::RefPtr<kqLegionBoss> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);
    // Both last as long as the window: a fight's result reaches it hidden behind the battle.
    if (g_GameEventMgr) {
        g_GameEventMgr->registerEvent(this, [this] { onBattleEnd(); }, kqGameEvent::Event_LegionBossBattleEnd);
        g_GameEventMgr->registerEvent(this, [this] { onPassAwardGot(); }, kqGameEvent::Event_LegionBossPassAward_Get);
    }
    return true;
}

// The event callbacks hold a plain this, so they have to be unregistered before the window goes.
// The money panel is freed before its node is detached and its pointer cleared.
void kqLegionBoss::doDestroy() {
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (g_GameEventMgr) {
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionBossBattleEnd);
        g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionBossPassAward_Get);
    }
}

int kqLegionBoss::selectedBossId() const { return m_selInfo ? recordInt(*m_selInfo, "bossId") : 0; }

// The entry is looked up anew at each call and not stored, so callers see the handler's present
// data. Null means no handler, no selection or a boss that is not listed.
const Json* kqLegionBoss::selEntry() const {
    const kqLegionBossHandler* h = bossHandler();
    return h && m_selInfo ? h->getLegionBossInfo(selectedBossId()) : nullptr;
}

// Null when no cell carries the id, which callers have to check.
kqLegionBossItem* kqLegionBoss::itemOf(int bossId) const {
    for (const auto& item : m_items)
        if (item->bossId() == bossId) return item.get();
    return nullptr;
}

void kqLegionBoss::refresh() {
    const kqCsvRecords& bosses = kqTables::records<kqLegionBossCfg>();
    const kqLegionBossHandler* h = bossHandler();
    bool chosen = false;
    // The first open boss in table order takes the selection, even from one tapped earlier. With
    // states collected, killed, open, open the third is chosen.
    for (const kqCsvRecord& record : bosses) {
        const Json* entry = h ? h->getLegionBossInfo(recordInt(record, "bossId")) : nullptr;
        if (stateOf(entry) == kStateOpen) {
            m_selInfo = record;
            chosen = true;
            break;
        }
    }
    // With no open boss the earlier selection stays, and the first record serves when there was
    // none. An empty table leaves nothing selected.
    if (!chosen && !m_selInfo && !bosses.empty()) m_selInfo = bosses.front();
    // These two read m_selInfo, so they follow the choice above.
    refreshBossList();
    refreshAward();
    const Json& info = h ? h->bossInfo() : Json();
    const int left = info.is_null() ? 0 : kqRecord::intNumber(kqRecord::at(info, "LegionBossBaseInfo"), "LeftCount");
    // Fights left over the daily number, such as "(2/3)"; before the server's information has
    // arrived the first figure is 0.
    setText(m_lbLeftCount, "(" + std::to_string(left) + "/" + std::to_string(kqRecord::intNumber(bossRules(), "dailyFightNum")) + ")");
}

// The list helper and its view are made anew at each call, but the cells are kept and refilled.
void kqLegionBoss::refreshBossList() {
    const kqCsvRecords& bosses = kqTables::records<kqLegionBossCfg>();
    // The cells are detached before the old view goes, because a node can have one parent at a
    // time and they are added to the new list below. m_items keeps them alive in between.
    for (auto& item : m_items) item->removeFromParent();
    if (m_list) {
        m_list->clear();
        if (m_list->getTableView()) m_list->getTableView()->removeFromParent();
    }
    // The fixed size stands in when the layout has no list area; the view is then not attached
    // here.
    const engine::Size area = m_listArea ? m_listArea->getContentSize() : engine::Size{1020, 300};
    m_list = kqTableViewHelper::create();
    engine::ScrollView* view = m_list->createTableView(
        {kqLegionBossItem::kWidth * static_cast<float>(bosses.size()), area.height}, area, 0, this);
    if (m_listArea && view) m_listArea->addChild(view);
    m_list->setMaskPanel(m_arrowLeft, m_arrowRight, nullptr, nullptr);
    // Cells are made just for the shortfall: with 4 kept and 6 bosses two more are built, and with
    // enough kept none are. A cell that cannot be made ends the method before any is added to the
    // list.
    while (m_items.size() < bosses.size()) {
        auto layout = engine::LayoutReader::create()->readNodeGraphFromFile(kqLegionBossItem::kLayout);
        engine::RefPtr<kqLegionBossItem> item = kqLegionBossItem::create(layout ? layout.get() : nullptr);
        if (!item) return;
        item->setOnTouch([this](const kqCsvRecord& record) { selectBoss(record); });
        m_items.push_back(item);
    }
    const int selected = selectedBossId();
    for (size_t n = 0; n < bosses.size(); ++n) {
        // Cells and records are paired by position, so a kept cell may now stand for a different
        // boss; refresh replaces its record and entry.
        m_items[n]->refresh(bosses[n], recordInt(bosses[n], "bossId") == selected);
        m_list->addCell(m_items[n].get());
    }
    m_list->refreshTabelView();
    if (m_btnFight) {
        const int priority = m_btnFight->getTouchPriority();
        m_list->setTouchPriority(priority);
        // The clear ranking button lies on the cell's touch button and goes first.
        for (const auto& item : m_items)
            if (item->btnPassRank()) item->btnPassRank()->setTouchPriority(priority - 1);
    }
    // From the fourth boss on, the selected cell comes first.
    if (selected >= 4) m_list->setContentOffset({-kqLegionBossItem::kWidth * static_cast<float>(selected - 1), 0});
}

// Changes just the selection marks and leaves the row as it is, so a tap does not move the scroll
// position.
void kqLegionBoss::refreshSelInfo() {
    const int selected = selectedBossId();
    for (const auto& item : m_items) item->setSelSpriteVisible(item->bossId() == selected);
}

void kqLegionBoss::refreshAward() {
    // All cells are hidden first, as this boss may have fewer awards than the one shown before.
    for (kqRewardSingleItem* cell : m_rewards) setShown(cell, false);
    if (!m_selInfo) return;
    std::vector<engine::Node*> shown;
    if (const kqAwardList* awards = m_selInfo->awards("awardList")) {
        for (size_t i = 0; i < awards->size() && i < m_rewards.size(); ++i) {
            kqRewardSingleItem* cell = m_rewards[i];
            if (!cell) continue;
            const kqAwardEntry& award = (*awards)[i];
            cell->refresh(static_cast<int>(award.awardType().value_or(0)), static_cast<int>(award.awardId().value_or(0)),
                          award.awardNum());
            cell->setVisible(true);
            shown.push_back(cell);
        }
    }
    // The centre moves left by half a scaled cell, read from the first shown one; with no awards
    // the shift is 0.
    kqUIEffect::centerStar(shown, m_rewardCentreX - (shown.empty() ? 0 : shown.front()->getContentSize().width * kRewardScale / 2));
    const Json* entry = selEntry();
    // A boss without an entry shows the fight panel, though onFight turns the attempt down with a
    // message.
    if (!entry) {
        setShown(m_fightPanel, true);
        setShown(m_awardPanel, false);
        return;
    }
    const int state = stateOf(entry);
    // Open and closed bosses show the fight panel, killed and collected ones the award panel.
    // Within them the fight button is lit just for open and the collect button just for killed.
    const bool fight = state == kStateOpen || state == kStateClosed;
    setShown(m_fightPanel, fight);
    setShown(m_awardPanel, !fight);
    kqLegionBattleLooks::greyButton(m_btnCollect, state != kStateKilled);
    kqLegionBattleLooks::greyButton(m_btnFight, state != kStateOpen);
}

void kqLegionBoss::selectBoss(const kqCsvRecord& record) {
    m_selInfo = record;
    refreshSelInfo();
    refreshAward();
}

void kqLegionBoss::onDamageRank() {
    if (!m_selInfo) return;
    // An unlisted boss has state -1, not closed, so its ranking is still requested.
    if (stateOf(selEntry()) == kStateClosed) return showToast(kStrBossClosed);
    kqNetMsgLegionBoss::LegionBossHurtRank_Req(selectedBossId());
}

void kqLegionBoss::onFight() {
    if (!m_selInfo) return;
    kqLegionBossHandler* h = bossHandler();
    const Json* entry = selEntry();
    // A boss the server does not list has no hit points to start from: it is not fought.
    if (!entry || stateOf(entry) == kStateClosed) return showToast(kStrBossClosed);
    // The count is tested only once the server's information is there; zero or fewer fights left
    // ends the attempt with a message.
    if (h && !h->bossInfo().is_null() &&
        kqRecord::intNumber(kqRecord::at(h->bossInfo(), "LegionBossBaseInfo"), "LeftCount") <= 0)
        return showToast(kStrNoFightsLeft);
    const Json boss = recordJson(*m_selInfo);
    // The handler is given the boss's entry before the lineup screen opens, so the choice is in
    // place by the time that screen runs.
    if (h) h->chooseFightBoss(*entry);
    // The window may lose its last other reference in hide, while this method is still running.
    engine::RefPtr<kqLegionBoss> hold(this);
    hide();
    kqScreens::show(kqShowEmbattleLegionBoss{boss});
}

void kqLegionBoss::onCollect() {
    if (!m_selInfo) return;
    if (stateOf(selEntry()) == kStateCollected) return showToast(kStrAwardTaken);
    // The id is noted before the request goes out, because the selection can change before the
    // answer comes; onPassAwardGot finds the right cell by it.
    if (kqLegionBossHandler* h = bossHandler()) h->setAwardBossId(selectedBossId());
    kqNetMsgLegionBoss::LegionBossPassAward_Req(selectedBossId());
}

void kqLegionBoss::onPassAwardGot() {
    const kqLegionBossHandler* h = bossHandler();
    // An id of -1 stands for no award being collected, so the event leaves the cells alone.
    // Otherwise just the dot of that boss's cell goes.
    if (!h || h->getAwardbossId() == -1) return;
    if (kqLegionBossItem* item = itemOf(h->getAwardbossId())) item->setNotifyState(false);
}

void kqLegionBoss::onBattleEnd() {
    // The result window is opened on the window stack and filled from the battle's running answer;
    // this window itself is not shown again here.
    onWndStack([](kqWndStack& stack) { kqWnd::showLegionBossBalance(stack, kqCombatResult::runningAnswer()); });
}

void kqLegionBoss::onRule() {
    engine::RefPtr<kqLegionBoss> keep(this);
    onWndStack([this](kqWndStack& stack) {
        kqWnd::showRuleLegionBossWnd(stack, RuleType_LegionBoss);
        kqBaseWnd* rule = stack.getWnd(kqWnd::RuleLegionBoss);
        // This window steps aside only when the rule window is really there, and is then set as
        // the one to return to. Hiding it first would leave nothing on screen if the rules failed
        // to open.
        if (!rule || rule == this) return;
        setVisibleWithBackGround(false);
        rule->setPrevWnd(this);
    });
}

namespace kqWnd {

void registerLegionBossWnds(kqWndTable& table) {
    // The result window is registered here together with the boss window, since onBattleEnd opens
    // it by its id.
    table.add({
        {LegionBoss, "kqLegionBoss", kqMadeBy<kqLegionBoss>, {.heavy = 50, .fullScreen = true}},
        {LegionBossBalanceLose, "kqLegionBossBalanceWnd", kqMadeBy<kqLegionBossBalanceWnd>, {}},
    });
}

void registerLegionBossScreens() {
    // Ties the kqShowLegionBoss request to this window, so code that only knows the request can
    // open it.
    openOnWndStack<kqShowLegionBoss>([](kqWndStack& stack, auto&) { showLegionBossWnd(stack); });
}

void showLegionBossWnd(kqWndStack& stack) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionBoss>(LegionBoss)) {
        engine::RefPtr<kqLegionBoss> keep(wnd);
        // Refreshed at each opening, as the window may be one kept from before with old states and
        // counts.
        keep->refresh();
    }
}

}  // namespace kqWnd
