/*
 * Shows the tower floor's two doors and turns their buttons into a sweep request or a move to the
 * lineup window. init() binds the layout nodes, puts reward cells into the doors, wires the
 * buttons and registers five game events; refresh() then fills the window from the tower record
 * held by g_Self's handler, so no copy of that data is kept here. A sweep answer or a battle end
 * leads back to refresh(), while Event_PataCoreRefresh touches only the notify dot. doDestroy()
 * undoes the event registrations and releases the money bar.
 */
#include "game/gamelogic/pata/kqPataWnd.hpp"

#include <algorithm>
#include <string>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Texture.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqFightAnswer.hpp"
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/pata/kqNetMsgPata.hpp"
#include "game/gamelogic/pata/kqPataWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/cell/kqRewardSingleItem.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {
// Each tag is looked up under its own parent, so the door parts can reuse 1 to 7 although the
// panel's children use the same numbers.
constexpr int kTagPanel = 1, kTagEye = 2, kTagLeftDoor = 3, kTagRightDoor = 4, kTagPassed = 5, kTagEnded = 6;
constexpr int kTagBestLevel = 10, kTagTodayScore = 11, kTagFloor = 12, kTagFailed = 13;
constexpr int kTagRule = 20, kTagRank = 21, kTagAward = 22, kTagAwardNotify = 23, kTagClose = 24;
// Parts of a door.
constexpr int kTagLight = 1, kTagTitle = 2, kTagAwardRow = 3, kTagSweep = 4, kTagFight = 5, kTagFightSingle = 6;
constexpr int kTagDoorBack = 7;
constexpr float kCellScale = 0.7f, kFloorDigitScale = 0.5f;
constexpr const char* kDoorMask = "image/fuben/pata/door_mask.jpg";
constexpr const char* kPassedMask = "image/fuben/pata/success_mask.jpg";
constexpr const char* kEndedMask = "image/fuben/pata/fail_mask.jpg";
constexpr const char* kCellLayout = "tb_rewardItem";

constexpr int kStrClosed = 500002, kStrBestLevel = 400624, kStrSweepable = 400625, kStrFailed = 400626;
constexpr int kStrFloorSuffix = 600190, kStrNoToken = 500216, kStrNotSweepable = 500220;
constexpr int kStrPassed = 500222, kStrWon = 500223, kStrLostAgain = 500224, kStrLostLast = 500225;

// Null without a self role or without its handler, so callers test the result; a non-null result
// also proves that g_Self is set.
kqFubenHandler* tower() { return g_Self ? g_Self->kFubenHandler.get() : nullptr; }

long long number(const Json& record, const char* key) {
    return kqUtil::wholeNumber<long long>(kqRecord::number(record, key));
}

void bubble(int stringId) {
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(stringId));
}

// Gives a sprite its mask picture, or takes its mask away for none.
void setMask(engine::Node* node, const char* mask) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    // Null and "" both end in a null texture, which takes off an earlier mask; titleMask() relies
    // on this for types without one.
    engine::RefPtr<engine::Texture> texture = mask && *mask && textures ? textures->addImage(mask) : nullptr;
    sprite->setMaskTexture(texture.get());
}
}  // namespace

// Besides a missing layout, a missing panel or door node makes init() fail; the half-built window
// then goes with the local reference and the caller gets null.
engine::RefPtr<kqPataWnd> kqPataWnd::create() {
    auto wnd = engine::make<kqPataWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

const char* kqPataWnd::titlePicture(int levelType) {
    switch (levelType) {
        case EPataType::EGold: return "image/fuben/pata/title_gold.jpg";
        case EPataType::EExp: return "image/fuben/pata/title_exp.jpg";
        case EPataType::EDiamond: return "image/fuben/pata/diamond_door.png";
        case EPataType::EFood: return "image/fuben/pata/title_food.jpg";
        case EPataType::EItem: return "image/fuben/pata/title_secret.jpg";
        default: return "";
    }
}

// EDiamond has a picture but no mask, so it takes the default: "" makes setMask() clear what the
// previous floor's type left on the same title sprite.
const char* kqPataWnd::titleMask(int levelType) {
    switch (levelType) {
        case EPataType::EGold: return "image/fuben/pata/title_gold_mask.jpg";
        case EPataType::EExp: return "image/fuben/pata/title_exp_mask.jpg";
        case EPataType::EFood: return "image/fuben/pata/title_food_mask.jpg";
        case EPataType::EItem: return "image/fuben/pata/title_secret_mask.jpg";
        default: return "";
    }
}

bool kqPataWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* panel = layout.root->getChildByTag(kTagPanel);
    if (!panel) return false;
    m_spriteEye = child<engine::Sprite>(panel, kTagEye);
    m_spritePassed = panel->getChildByTag(kTagPassed);
    m_spriteEnded = panel->getChildByTag(kTagEnded);
    setShown(m_spritePassed, false);
    setShown(m_spriteEnded, false);
    setMask(m_spritePassed, kPassedMask);
    setMask(m_spriteEnded, kEndedMask);
    m_lbBestLevel = child<engine::Label>(panel, kTagBestLevel);
    m_lbTodayScore = child<engine::Label>(panel, kTagTodayScore);
    m_lbFloor = kqRankDigits::replace(child<engine::Label>(panel, kTagFloor), kFloorDigitScale);
    m_lbFailed = child<engine::Label>(panel, kTagFailed);
    m_btnRule = child<engine::ControlButton>(panel, kTagRule);
    m_btnRank = child<engine::ControlButton>(panel, kTagRank);
    m_btnAward = child<engine::ControlButton>(panel, kTagAward);
    m_awardNotify = panel->getChildByTag(kTagAwardNotify);
    m_btnClose = child<engine::ControlButton>(panel, kTagClose);
    const int doorTags[] = {kTagLeftDoor, kTagRightDoor};
    for (size_t d = 0; d < m_doors.size(); ++d) {
        Door& door = m_doors[d];
        door.node = panel->getChildByTag(doorTags[d]);
        if (!door.node) return false;
        setMask(door.node->getChildByTag(kTagDoorBack), kDoorMask);
        door.light = child<engine::Sprite>(door.node, kTagLight);
        door.title = child<engine::Sprite>(door.node, kTagTitle);
        door.awardRow = door.node->getChildByTag(kTagAwardRow);
        door.btnSweep = child<engine::ControlButton>(door.node, kTagSweep);
        door.btnFight = child<engine::ControlButton>(door.node, kTagFight);
        door.btnFightSingle = child<engine::ControlButton>(door.node, kTagFightSingle);
        for (size_t k = 0; k < kCellsPerDoor && door.awardRow; ++k) {
            // Slots are tagged from 1 and cells indexed from 0: cell 0 goes into slot 1, cell 2
            // into slot 3. A missing slot leaves a null cell, which fillDoor() skips.
            engine::Node* slot = door.awardRow->getChildByTag(static_cast<int>(k) + 1);
            if (!slot) continue;
            LayoutLoadResult cellLayout =
                LayoutLoader(kCellLayout, engine::LayoutReader::create().get(), true, "", true, true);
            if (!cellLayout) continue;
            door.cells[k] = kqRewardSingleItem::create(cellLayout.root.get());
            if (!door.cells[k]) continue;
            door.cells[k]->setScale(kCellScale);
            const engine::Size size = door.cells[k]->getContentSize();
            // Shifts the cell back by half its scaled size: one of 100 by 100 at scale 0.7 goes to
            // (-35, -35) in its slot.
            door.cells[k]->setPosition({-size.width * kCellScale / 2, -size.height * kCellScale / 2});
            slot->addChild(door.cells[k].get());
        }
        // No action until a day's tower information says which ones it allows.
        for (engine::Node* b : {door.btnSweep, door.btnFight, door.btnFightSingle}) setShown(b, false);
        // Array position 0 is the left door and 1 the right; the handlers need the matching
        // EPataLevelIndex value, so that is captured instead of d.
        const int index = d == 0 ? EPataLevelIndex::Left : EPataLevelIndex::Right;
        onClick(door.btnSweep, [this, index] { onSweep(index); });
        onClick(door.btnFight, [this, index] { onFight(index); });
        onClick(door.btnFightSingle, [this, index] { onFight(index); });
    }
    onClick(m_btnRule, [this] { onRule(); });
    onClick(m_btnRank, [this] { onRank(); });
    onClick(m_btnAward, [this] { onAward(); });
    if (m_awardNotify) kqUIEffect::createNotifyTagScaleAction(m_awardNotify);
    addChild(layout.root.get());
    // The money bar's own close button closes the window; the layout's stands in without one.
    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::SaoDang}, [this] {
        // Keeps the window alive until the callback has returned, even if hide() lets go of the
        // last other reference.
        engine::RefPtr<kqPataWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) {
        addChild(m_moneyPanel->node().get(), 5);
        setShown(m_btnClose, false);
    } else {
        onClick(m_btnClose, [this] { hide(); });
    }
    startAnimations();

    if (g_GameEventMgr) {
        // The callbacks capture the bare this, so an event registered here must also be in
        // doDestroy()'s list.
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_PataSaoDang_Ack);
        g_GameEventMgr->registerEvent(
            this,
            [this] {
                // The fight result is copied before any window opens. Without one the answer is a
                // null Json, which showPataBalance() treats as a lost fight.
                const kqFubenHandler* h = tower();
                const Json answer = h && h->lastFightResult() ? h->lastFightResult()->record : Json();
                onWndStack([&](kqWndStack& stack) { kqWnd::showPataBalance(stack, answer); });
                refresh();
            },
            kqGameEvent::Event_PataBattleEnd);
        g_GameEventMgr->registerEvent(this, [this] { onBalanceOver(true); }, kqGameEvent::Event_BalanceOver_Win);
        g_GameEventMgr->registerEvent(this, [this] { onBalanceOver(false); }, kqGameEvent::Event_BalanceOver_Lose);
        g_GameEventMgr->registerEvent(
            this,
            [this] {
                const kqFubenHandler* h = tower();
                setShown(m_awardNotify, h && h->getJiFenNotify());
            },
            kqGameEvent::Event_PataCoreRefresh);
    }
    return true;
}

void kqPataWnd::startAnimations() {
    using namespace engine;
    // The eye blinks now and then; each door's light breathes.
    if (m_spriteEye)
        m_spriteEye->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(0.25f), Hide::create(), DelayTime::create(0.25f), Show::create(), DelayTime::create(6)}))
                                 .get());
    for (Door& door : m_doors)
        if (door.light)
            door.light->runAction(
                RepeatForever::create(Sequence::create({FadeTo::create(1.5f, 200), FadeTo::create(1.5f, 20)})).get());
}

void kqPataWnd::doDestroy() {
    // The bar is freed before its node leaves the window; clearing m_moneyPanel makes a second
    // call skip this part.
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (!g_GameEventMgr) return;
    for (auto event : {kqGameEvent::Event_PataSaoDang_Ack, kqGameEvent::Event_PataBattleEnd,
                       kqGameEvent::Event_BalanceOver_Win, kqGameEvent::Event_BalanceOver_Lose,
                       kqGameEvent::Event_PataCoreRefresh})
        g_GameEventMgr->unregisterEvent(this, event);
}

void kqPataWnd::onFrameUpdate(double) {
    if (isShow()) updateChatNotify();
}

// Changes nothing until the handler holds a tower record, so an opened window keeps its init()
// state, without action buttons, until then.
void kqPataWnd::refresh() {
    const kqFubenHandler* h = tower();
    if (!h || !h->pataInfo()) return;
    const Json& info = *h->pataInfo();
    // Three cases while the tower is not passed: fight and sweep allowed shows the sweep and fight
    // buttons; fight alone shows only the single button; no fight hides all three and
    // m_spriteEnded shows instead. The single button and the pair never appear together.
    const bool passed = h->isPataPass(), canFight = h->isPataCanFight(), canSweep = h->isPataCanSweep();
    setShown(m_spritePassed, passed);
    setShown(m_spriteEnded, !passed && !canFight);
    for (Door& door : m_doors) {
        setShown(door.title, !passed);
        setShown(door.awardRow, !passed);
        setShown(door.btnSweep, !passed && canFight && canSweep);
        setShown(door.btnFight, !passed && canFight && canSweep);
        setShown(door.btnFightSingle, !passed && canFight && !canSweep);
    }
    setShown(m_awardNotify, h->getJiFenNotify());

    const long long cur = number(info, "CurLevel"), max = number(info, "MaxLevel");
    setText(m_lbTodayScore, std::to_string(number(kqRecord::at(info, "PataScoreInfo"), "TodayScore")));
    setText(m_lbBestLevel, std::to_string(number(info, "HistoryMaxLevel")) + getStringTable(kStrBestLevel) +
                             getStringTable(kStrSweepable) + std::to_string(number(info, "SaoDangLevel")) +
                             getStringTable(kStrFloorSuffix));
    // A CurLevel above MaxLevel is shown as the maximum: 31 with a maximum of 30 reads 30/30.
    if (m_lbFloor) m_lbFloor->setString(std::to_string(std::min(cur, max)) + "/" + std::to_string(max));
    setText(m_lbFailed, getStringTable(kStrFailed) + std::to_string(number(info, "FailedCount")) + "/" +
                          std::to_string(number(info, "FailedMaxCount")));

    // Without a level list the doors keep their last awards and titles, but the visibility and
    // texts above are already up to date.
    const Json& levels = kqRecord::at(kqRecord::at(info, "CurLevelInfo"), "LevelList");
    if (!levels.is_array()) return;
    // Stops at the shorter of the two: with one level only the left door is refilled and the right
    // one keeps its content; a third level is ignored.
    for (size_t d = 0; d < m_doors.size() && d < levels.size(); ++d) fillDoor(m_doors[d], levels[d]);
}

// Runs after refresh() has set the visibility of row and title. It may hide the row but never
// shows it, so a passed tower's row stays hidden.
void kqPataWnd::fillDoor(Door& door, const Json& level) {
    const Json& awards = kqRecord::at(level, "AwardItemList");
    if (awards.is_array() && !awards.empty()) {
        std::vector<engine::Node*> shown;
        for (size_t k = 0; k < kCellsPerDoor; ++k) {
            engine::Node* slot = door.awardRow ? door.awardRow->getChildByTag(static_cast<int>(k) + 1) : nullptr;
            // Each slot is hidden first and shown again only once its cell is filled. Two awards
            // show slots 1 and 2, and centerStar() gets those two alone; a fourth award has no
            // cell and is dropped.
            setShown(slot, false);
            if (k >= awards.size() || !door.cells[k]) continue;
            const Json& award = awards[k];
            door.cells[k]->refresh(kqUtil::wholeNumber<int>(kqRecord::number(award, "AwardType")),
                                   kqUtil::wholeNumber<int>(kqRecord::number(award, "AwardId")),
                                   kqRecord::number(award, "AwardCount"));
            setShown(slot, true);
            shown.push_back(slot);
        }
        if (door.node) kqUIEffect::centerStar(shown, door.node->getContentSize().width / 2);
    } else {
        setShown(door.awardRow, false);
    }
    if (door.title) {
        // A type the tower does not know keeps its picture and loses its mask.
        const int type = kqUtil::wholeNumber<int>(kqRecord::number(level, "LevelType"));
        const std::string picture = titlePicture(type);
        if (!picture.empty()) door.title->setTexture(picture);
        setMask(door.title, titleMask(type));
    }
}

// Checks in order: tower record, right to sweep, sweep token. Only the last two failures tell the
// player. With everything in place the request goes out, and the window changes only when
// Event_PataSaoDang_Ack brings refresh().
void kqPataWnd::onSweep(int levelIndex) {
    const kqFubenHandler* h = tower();
    if (!h || !h->pataInfo()) return;
    if (!h->isPataCanSweep()) return bubble(kStrNotSweepable);
    // g_Self is known to be set, since tower() returned a handler; a missing bag counts as holding
    // no token.
    if (!g_Self->kBagHandler || g_Self->kBagHandler->getItemCountByTemplateId(EResIconType::SaoDang) < 1)
        return bubble(kStrNoToken);
    kqNetMsgPata::PataSaoDang_Req(kqUtil::wholeNumber<int>(number(*h->pataInfo(), "CurLevel")), levelIndex);
}

// Tests nothing itself: it relies on refresh() showing the fight buttons only while
// isPataCanFight() holds. The door index travels in the request to the lineup window.
void kqPataWnd::onFight(int levelIndex) {
    hide();
    kqScreens::show(kqShowEmbattlePata{levelIndex});
}

void kqPataWnd::onRule() {
    onWndStack([](kqWndStack& stack) { kqWnd::showRuleWnd(stack, RuleType_DailyFuben_Pata); });
}

// Only asks for the list; the ranking window opens later through kqShowPataScoreRank.
void kqPataWnd::onRank() { kqNetMsgPata::TopPataScoreList_Req(); }

void kqPataWnd::onAward() {
    onWndStack([](kqWndStack& stack) { kqWnd::showPatajifenAward(stack); });
}

// Neither event tells this handler which kind of battle ended, so the lineup window's mode
// decides; outside tower mode no bubble appears.
void kqPataWnd::onBalanceOver(bool won) {
    if (!kqWnd::embattleInTowerMode()) return;
    const kqFubenHandler* h = tower();
    if (!h) return;
    // The text depends on what the handler now reports: a win may have passed the tower, a loss
    // may have used up the last try.
    if (won) bubble(h->isPataPass() ? kStrPassed : kStrWon);
    else bubble(h->isPataCanFight() ? kStrLostAgain : kStrLostLast);
}
