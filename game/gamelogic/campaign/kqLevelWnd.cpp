/*
 * Runs the stage dialog of the campaign, where a stage is attacked, swept once or in a batch, or
 * given more tries for a price. refresh() stores the mode, force and stage, fills in what tables
 * and records say of them, and ends in updateSweep(), which picks the buttons. The button handlers
 * check stamina, tokens and tries again before they send a request or open the battle setup. The
 * checks live in free functions under kqLevelRules, which take the stage as arguments and hold no
 * window state. The last part ties the dialog and the sweep and trial screens to the events that
 * open or hide them.
 */
#include "game/gamelogic/campaign/kqLevelWnd.hpp"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/bag/kqBagHandler.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/battle/kqEmbattleWnd.hpp"
#include "game/gamelogic/campaign/kqCampaignLooks.hpp"
#include "game/gamelogic/campaign/kqHeroTrialSweepWnd.hpp"
#include "game/gamelogic/campaign/kqLevelSweepWnd.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/warpath/kqNetMsgWarPath.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqScreenOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/ERequestTypes.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;
using namespace ELevelMode;
using Json = nlohmann::ordered_json;

namespace {

// These tags have to match the layout's nodes. The stars are read as kLvTagStar1 + i, so they take
// 4, 5 and 6, and the next free tag is 7.
constexpr int kLvTagCatcher = 1, kLvTagPanel = 2, kLvTagKind = 3, kLvTagStar1 = 4, kLvTagName = 7, kLvTagDesc1 = 8, kLvTagDesc2 = 9,
              kLvTagTili = 10, kLvTagTries = 11, kLvTagAwards = 12, kLvTagRoleExp = 13, kLvTagHeroExp = 14, kLvTagSkillPoint = 15,
              kLvTagAttack = 20, kLvTagSweep = 21, kLvTagBatch = 22, kLvTagReset = 23, kLvTagClose = 24, kLvTagVipTip = 25,
              kLvTagResetLeft = 26;
// Five cells at most go to items, which leaves the sixth for the gold.
constexpr int kLvAwardCells = 6;
constexpr float kLvAwardCellScale = 0.9f;
constexpr float kLvTitleMargin = 12, kLvSmallestTitle = 15;

// These three are shown as toasts by their id; the ids below are looked up as text first.
constexpr int kLvStrTilliShort = 500215, kLvStrTokenShort = 500216, kLvStrNoTries = 500227;
constexpr int kLvStrTries = 400639, kLvStrEliteNew = 600191, kLvStrNightmareNew = 600192, kLvStrBatchLocked = 400641,
              kLvStrBatchNormal = 400642, kLvStrResetLeft = 400644, kLvStrBatchBefore = 400645, kLvStrTimes = 400233;
// The purchase box: its title and the text around the price and the purchases made today.
constexpr int kLvStrBuyTitle = 400636, kLvStrBuyBefore = 400632, kLvStrBuyMiddle = 400633, kLvStrBuyAfter = 400635;

// Null without the table, without a player, or when the table has no record for the player's VIP
// level.
const rvVipLevelDescRecord* lv_vipRecord() {
    const kqVipLevelDescTable* table = kqTables::find<kqVipLevelDescTable>();
    return table && g_Self ? table->getRecord(g_Self->getVipLevel()) : nullptr;
}

// A null record reads as 0, so a stage with no record and one with a count of 0 look alike here;
// callers that must tell them apart test the record itself.
int lv_whole(const Json* record, const char* key) { return record ? kqUtil::wholeNumber<int>(kqRecord::number(*record, key)) : 0; }

// An absent value counts as 0 and a fraction is cut off, so 12.9 gives 12.
int lv_wholeOf(const std::optional<double>& v) { return v ? static_cast<int>(*v) : 0; }

// Sweep tokens are counted as a bag item. Without a player or a bag the count is 0, which makes
// the sweep checks refuse.
double lv_tokens() {
    return g_Self && g_Self->kBagHandler ? g_Self->kBagHandler->getItemCountByTemplateId(EResIconType::SaoDang) : 0;
}

// Without a player this is 0, below the cost of any stage, so attacks and sweeps are refused.
int lv_stamina() { return g_Self ? g_Self->getCurJunling() : 0; }

// Stamina short: the stamina popup and its bubble.
void lv_refuseStamina() {
    onWndStack([](kqWndStack& stack) { kqWnd::showGoldenTouch(stack, EGoldTouchType::Junling); });
    showToast(kLvStrTilliShort);
}

// The purchases of tries the VIP record allows a day in the mode; absent without a record.
std::optional<int> lv_allowanceOf(int levelMode) {
    // No VIP record and a record without the number differ: the first gives no value, and
    // askBuyTries then applies no limit; the second gives 0, which refuses even the first
    // purchase.
    const rvVipLevelDescRecord* vip = lv_vipRecord();
    if (!vip) return std::nullopt;
    return lv_wholeOf(levelMode == ELevelMode_Nightmare ? vip->nightmareLevelResetNum : vip->eliteLevelResetNum);
}

}  // namespace

// ---- the shared rules ---------------------------------------------------------------------------

namespace kqLevelRules {

// This and the next two functions open the file's private helpers to other windows, so that they
// judge stamina and tokens by the same numbers.
int stamina() { return lv_stamina(); }

double sweepTokens() { return lv_tokens(); }

void refuseStamina() { lv_refuseStamina(); }

// Tries allowed by the force's record. Normal mode gives 0 because it counts no tries, not because
// none are left, so callers have to rule out normal mode before comparing with it.
int maxTries(int levelMode, int forceId) {
    const rvForceRecord* force = kqCampaignLooks::forceRecord(forceId);
    if (!force || levelMode == ELevelMode_Normal) return 0;
    return lv_wholeOf(levelMode == ELevelMode_Elite ? force->eliteMaxFight : force->nightmareMaxFight);
}

// The record stays the campaign handler's. It is null without a handler or when the handler has
// none for the stage, and no caller here keeps the pointer beyond its own call.
const Json* levelRecord(int levelMode, int forceId, int levelId) {
    kqWarPathHandler* c = kqCampaignLooks::campaign();
    return c ? c->getLevelInfo(levelMode, forceId, levelId) : nullptr;
}

// Normal mode must leave first, since its maximum of 0 would make any recorded stage look used up.
// A stage without a record has no tries spent and passes. With a maximum of 3, a Count of 3 or
// more is used up.
bool triesUsedUp(int levelMode, int forceId, int levelId) {
    if (levelMode == ELevelMode_Normal) return false;
    const Json* record = levelRecord(levelMode, forceId, levelId);
    return record && lv_whole(record, "Count") >= maxTries(levelMode, forceId);
}

// Returns true when the sweep must not be sent, having already told the player why. The checks run
// in the order stamina, tokens, tries, and only the first failure is shown: an elite stage with 11
// stamina stops at the stamina popup, as it costs 12.
bool refuseSingleSweep(int levelMode, int forceId, int levelId) {
    if (lv_stamina() < kqLevelWnd::getNeedTili(levelMode)) {
        lv_refuseStamina();
        return true;
    }
    if (lv_tokens() < 1) {
        showToast(kLvStrTokenShort);
        return true;
    }
    if (triesUsedUp(levelMode, forceId, levelId)) {
        showToast(kLvStrNoTries);
        return true;
    }
    return false;
}

// Offers one more purchase of tries. It changes nothing itself: the request goes out only from the
// message box's callback.
void askBuyTries(int levelMode, int forceId, int levelId) {
    const int bought = lv_whole(levelRecord(levelMode, forceId, levelId), "RefreshCount");
    // The limit is reached when the purchases made equal the allowance: with 2 allowed and 2
    // bought the VIP hint comes up instead of a price.
    if (std::optional<int> allowance = lv_allowanceOf(levelMode); allowance && *allowance <= bought) {
        onWndStack([](kqWndStack& stack) { kqWnd::showLimitVipPopWnd(stack, E_VipHint::E_Reset); });
        return;
    }
    // The price of this purchase: the list's entry for it, or its last entry past its end.
    const Json* config = kqTables::json<kqCommonCfg>();
    const Json* prices = config ? &kqRecord::at(*config, {"gameLevels", "refreshNeedDiamond"}) : nullptr;
    // The empty list has to be ruled out here, because the index below is capped at size() - 1,
    // which would wrap around for a size of 0.
    if (!prices || !prices->is_array() || prices->empty()) {
        cclog("kqLevelWnd: no price of a purchase of tries (gameLevels.refreshNeedDiamond); nothing asked");
        return;
    }
    // The purchases already made are the index of the next price. With three prices, 0 bought
    // takes the first, 2 the third, and 5 is capped to index 2, the third again.
    const Json& entry = (*prices)[std::min<size_t>(static_cast<size_t>(std::max(bought, 0)), prices->size() - 1)];
    const long long price = kqRecord::whole<long long>(entry);
    // One text for the dialog and the sweep window alike.
    const std::string text = getStringTable(kLvStrBuyBefore) + std::to_string(price) + getStringTable(kLvStrBuyMiddle) +
                             std::to_string(bought) + getStringTable(kLvStrBuyAfter);
    if (!g_MessageBox) return;
    // The callback holds copies of the three ids and no window, so it still works if the window
    // that asked is gone when the player answers.
    g_MessageBox->showYesNo(getStringTable(kLvStrBuyTitle), text, [forceId, levelId, levelMode] {
        kqNetMsgWarPath::ResetEliteLevel_Req(forceId, levelId, levelMode);
    });
}

}  // namespace kqLevelRules

// ---- kqLevelWnd -------------------------------------------------------------------------------

engine::RefPtr<kqLevelWnd> kqLevelWnd::create() {
    // A window whose layout fails to load is given up as null. init() registers its event only at
    // its end, so such a window leaves no registration behind.
    auto wnd = engine::make<kqLevelWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The stamina of one round. A batch multiplies it: three elite rounds need 36.
int kqLevelWnd::getNeedTili(int levelMode) { return levelMode == ELevelMode_Normal ? 6 : 12; }

// Finds the layout's parts once and keeps plain pointers to them. A missing part stays null, which
// is why later code tests most of them before use; only a missing layout makes this fail.
bool kqLevelWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    engine::Node* panel = root->getChildByTag(kLvTagPanel);
    m_kindMark = child<engine::Sprite>(panel, kLvTagKind);
    for (int i = 0; i < 3; ++i) m_stars[i] = child<engine::Sprite>(panel, kLvTagStar1 + i);
    // The star positions must be read before the first refresh(), which moves the stars; the
    // middle place and the step between two stars are what it works from.
    if (m_stars[1]) m_middleStarX = m_stars[1]->getPositionX();
    if (m_stars[0] && m_stars[1]) m_starStep = m_stars[1]->getPositionX() - m_stars[0]->getPositionX();
    m_lbName = child<engine::Label>(panel, kLvTagName);
    m_lbDesc1 = child<engine::Label>(panel, kLvTagDesc1);
    m_lbDesc2 = child<engine::Label>(panel, kLvTagDesc2);
    m_lbTili = child<engine::Label>(panel, kLvTagTili);
    m_lbTries = child<engine::Label>(panel, kLvTagTries);
    m_lbRoleExp = child<engine::Label>(panel, kLvTagRoleExp);
    m_lbHeroExp = child<engine::Label>(panel, kLvTagHeroExp);
    m_lbSkillPoint = child<engine::Label>(panel, kLvTagSkillPoint);
    m_lbVipTip = child<engine::Label>(panel, kLvTagVipTip);
    m_lbResetLeft = child<engine::Label>(panel, kLvTagResetLeft);
    m_btnAttack = child<engine::ControlButton>(panel, kLvTagAttack);
    m_btnSweep = child<engine::ControlButton>(panel, kLvTagSweep);
    m_btnBatchSweep = child<engine::ControlButton>(panel, kLvTagBatch);
    m_btnReset = child<engine::ControlButton>(panel, kLvTagReset);
    m_btnClose = child<engine::ControlButton>(panel, kLvTagClose);
    // The places of the attack and batch buttons are saved because the attack button moves between
    // them, and the title size because fitBatchTitle() may shrink it.
    if (m_btnAttack) m_attackPlace = m_btnAttack->getPosition();
    if (m_btnBatchSweep) {
        m_batchPlace = m_btnBatchSweep->getPosition();
        m_batchTitleSize = m_btnBatchSweep->getTitleTTFSizeForState(engine::ControlState::Normal);
    }
    // The six award cells take the places of the award area's placeholders.
    if (engine::Node* area = panel ? panel->getChildByTag(kLvTagAwards) : nullptr) {
        for (int k = 1; k <= kLvAwardCells; ++k) {
            engine::Node* spot = area->getChildByTag(k);
            // The layout is read again for each cell, so every cell gets a node tree of its own.
            auto layout = engine::LayoutReader::create()->readNodeGraphFromFile("tb_item");
            engine::RefPtr<kqTbItem> cell = kqTbItem::create(layout ? layout.get() : nullptr);
            // A cell that can't be made leaves its placeholder where it is and the list one
            // shorter, so code that fills the cells goes by the list's size and not by
            // kLvAwardCells.
            if (!cell) continue;
            cell->setScale(kLvAwardCellScale);
            cell->setVisible(false);
            if (spot) {
                cell->setPosition(spot->getPosition());
                spot->removeFromParent();
            }
            // The cell takes over the placeholder's tag. The area owns it from here as its parent,
            // and m_awardItems only points to it.
            area->addChild(cell.get(), 0, k);
            m_awardItems.push_back(cell.get());
        }
    }
    onClick(m_btnAttack, [this] { onAttack(); });
    onClick(m_btnSweep, [this] { onSweep(); });
    onClick(m_btnBatchSweep, [this] { onBatchSweep(); });
    onClick(m_btnReset, [this] { onResetEliteLevel(); });
    onClick(m_btnClose, [this] {
        // Keeps the window alive until the handler ends, whatever references hide() lets go of.
        engine::RefPtr<kqLevelWnd> hold(this);
        hide();
    });
    bindTouchTest(child<engine::ControlButton>(root, kLvTagCatcher), panel, m_btnClose);
    useBackground(false, false);
    // The callback captures the bare window, so doDestroy() has to take this registration back.
    if (g_GameEventMgr) g_GameEventMgr->registerEvent(this, [this] { onResetEliteLevelAck(); }, kqGameEvent::Event_ResetEliteLevel_Ack);
    return true;
}

// Shows the given stage. The window is reused from stage to stage, so each part is set again, also
// to empty text, zero or hidden, or the last stage's values would stay on screen.
void kqLevelWnd::refresh(int mode, int force, int level) {
    m_levelMode = mode;
    m_forceId = force;
    m_levelId = level;
    // A stage id is the force times 10000 plus its place in the force: stage 20015 of force 2 has
    // place 15. Every third place is a general's stage, so 15 is one and 14 is a soldier stage.
    const int place = level - force * 10000;
    m_isGeneral = place % 3 == 0;
    // The kind: none on a soldier stage, the boss's mark on the last stage, else the general's.
    setShown(m_kindMark, m_isGeneral);
    if (m_kindMark && m_isGeneral) m_kindMark->setTexture(place == 15 ? "image/warpath/enemyType2.png" : "image/warpath/enemyType1.png");
    // May be null; it is handed on to the award cells along with each item and the gold.
    const Json* drop = g_Self && g_Self->kSeasonHandler ? g_Self->kSeasonHandler->doActivityDrop(mode) : nullptr;

    const kqForceLevelDataTable* stages = kqTables::find<kqForceLevelDataTable>();
    const rvForceLevelRecord* stage = stages ? stages->getRecord(level) : nullptr;
    setText(m_lbName, stage ? stage->name : "");
    setText(m_lbDesc1, stage ? stage->desc1 : "");
    setText(m_lbDesc2, stage ? stage->desc2 : "");

    // The stars won, centred on the middle star's place.
    const int won = kqCampaignLooks::levelStar(mode, force, level);
    // More than three stars are shown as three. The row is then centred: two stars stand half a
    // step left and right of the middle place, a single one exactly on it, and three at -1, 0 and
    // +1 steps.
    const int shown = std::min(won, 3);
    for (int i = 0; i < 3; ++i) {
        if (!m_stars[i]) continue;
        m_stars[i]->setVisible(i < shown);
        m_stars[i]->setPositionX(m_middleStarX + (static_cast<float>(i) - (shown - 1) / 2.0f) * m_starStep);
    }
    setText(m_lbTili, std::to_string(getNeedTili(mode)));
    // The attack button starts on the batch button's place, which is free while no sweep is
    // offered. updateSweep() moves it to its own place once three stars are won, so this has to
    // come before that call.
    if (m_btnAttack) m_btnAttack->setPosition(m_batchPlace);

    // The mode's items fill the cells in order; the next free cell takes the gold.
    for (kqTbItem* cell : m_awardItems) cell->setVisible(false);
    const std::optional<kqLevelAwardItems> awards = stages ? stages->getLevelAwardItems(level, mode) : std::nullopt;
    size_t used = 0;
    if (awards) {
        for (const kqForceAwardEntry& item : awards->items) {
            // Stops at five items even when six cells exist, so that the gold still finds a cell.
            // Two items put the gold in the third cell; seven items show the first five and the
            // gold in the sixth.
            if (used >= m_awardItems.size() || used >= 5) break;
            m_awardItems[used++]->refresh(item.awardType ? std::optional<int>(static_cast<int>(*item.awardType)) : std::nullopt,
                                        lv_wholeOf(item.awardId), item.awardCount, drop);
        }
        // The gold is skipped when cells are missing and the items have used up those there are.
        if (used < m_awardItems.size()) m_awardItems[used]->refreshGold(awards->gold.value_or(0), drop);
    }
    setText(m_lbHeroExp, "+" + std::to_string(awards ? lv_wholeOf(awards->exp) : 0));
    const rvForceRecord* f = kqCampaignLooks::forceRecord(force);
    int roleExp = 0, skillPoint = 0;
    // Without a force record both rewards read +0.
    if (f) {
        roleExp = lv_wholeOf(mode == ELevelMode_Elite       ? f->winEliteLevelRoleExp
                          : mode == ELevelMode_Nightmare ? f->winNightmareLevelRoleExp
                                                         : f->winNormalLevelRoleExp);
        skillPoint = lv_wholeOf(mode == ELevelMode_Elite       ? f->winEliteLevelSkillPoint
                             : mode == ELevelMode_Nightmare ? f->winNightmareLevelSkillPoint
                                                            : f->winNormalLevelSkillPoint);
    }
    setText(m_lbRoleExp, "+" + std::to_string(roleExp));
    setText(m_lbSkillPoint, "+" + std::to_string(skillPoint));
    // Must come last, as it works from the mode, ids and general flag stored above.
    updateSweep();
}

int kqLevelWnd::maxTries() const { return kqLevelRules::maxTries(m_levelMode, m_forceId); }
// Also 0 for a stage without a record; hasRecord() tells the two apart.
int kqLevelWnd::triesUsed() const { return lv_whole(kqLevelRules::levelRecord(m_levelMode, m_forceId, m_levelId), "Count"); }
int kqLevelWnd::refreshCount() const {
    return lv_whole(kqLevelRules::levelRecord(m_levelMode, m_forceId, m_levelId), "RefreshCount");
}
bool kqLevelWnd::hasRecord() const { return kqLevelRules::levelRecord(m_levelMode, m_forceId, m_levelId) != nullptr; }
// No value when there is no VIP record, which is not the same as an allowance of 0.
std::optional<int> kqLevelWnd::resetAllowance() const { return lv_allowanceOf(m_levelMode); }

// Chooses the buttons from the mode, the stars and the tries. It first hides everything but the
// attack button and the tries, and each case then shows what it needs, so an early return leaves a
// complete state.
void kqLevelWnd::updateSweep() {
    const bool normal = m_levelMode == ELevelMode_Normal;
    setShown(m_btnSweep, false);
    setShown(m_btnBatchSweep, false);
    setShown(m_lbVipTip, false);
    setShown(m_btnReset, false);
    setShown(m_lbResetLeft, false);
    setShown(m_btnAttack, true);
    setShown(m_lbTries, !normal);
    // Soldier stages offer the attack alone: no sweep, no tries and no purchase.
    if (!m_isGeneral) {
        setShown(m_lbTries, false);
        return;
    }
    const Json* record = kqLevelRules::levelRecord(m_levelMode, m_forceId, m_levelId);
    // Normal mode counts no tries: its stage records hold none (a stage won here is recorded
    // with its stars alone).
    const int max = normal ? 0 : maxTries(), used = normal ? 0 : triesUsed(), left = max - used;
    const std::string triesText = kqUtil::formatString(getStringTable(kLvStrTries), {static_cast<long long>(left), static_cast<long long>(max)});
    // Fewer than three stars, or no record at all, means no sweep. In the counted modes a recorded
    // stage then shows either the attack or the purchase button, never both, while a stage without
    // a record shows a text in place of the tries.
    if (lv_whole(record, "ObtainStar") < 3) {
        if (normal) return;
        if (record) {
            setText(m_lbTries, triesText);
            setShown(m_btnAttack, used < max);
            setShown(m_btnReset, used >= max);
        } else {
            setText(m_lbTries, getStringTable(m_levelMode == ELevelMode_Elite ? kLvStrEliteNew : kLvStrNightmareNew));
        }
        return;
    }
    // From here on the record exists, since a missing one reads as 0 stars. Both the role level
    // and the VIP level must be reached for the batch, and having no player counts as too low.
    const bool levelsLow = !g_Self || g_Self->getLevel() < kBatchSweepRoleLevel || g_Self->getVipLevel() < kBatchSweepVipLevel;
    m_batchGreyed = levelsLow;
    kqCampaignLooks::greyButton(m_btnBatchSweep, levelsLow);
    if (levelsLow) setText(m_lbVipTip, getStringTable(kLvStrBatchLocked));
    setShown(m_lbVipTip, levelsLow);
    if (m_btnAttack) m_btnAttack->setPosition(m_attackPlace);
    // Normal mode leaves here with both sweeps shown, because what follows depends on tries it
    // doesn't count.
    if (normal) {
        setShown(m_btnSweep, true);
        setShown(m_btnBatchSweep, true);
        setShown(m_lbTries, false);
        if (m_btnBatchSweep) {
            m_btnBatchSweep->setTitleForState(getStringTable(kLvStrBatchNormal), engine::ControlState::Normal);
            fitBatchTitle();
        }
        return;
    }
    // With a maximum of 3 and 1 used, the stage is open with 2 left; at 3 used the attack and
    // sweeps give way to the purchase button.
    const bool open = used < max;
    setShown(m_btnSweep, open);
    // Nightmare stages offer the single sweep but no batch.
    setShown(m_btnBatchSweep, open && m_levelMode == ELevelMode_Elite);
    setShown(m_lbVipTip, levelsLow && open);
    setShown(m_btnAttack, open);
    setText(m_lbTries, triesText);
    setShown(m_btnReset, !open);
    // Shows the purchases left today, so 5 allowed and 2 made gives 3. Without a VIP record there
    // is no number to show and the label stays hidden.
    if (std::optional<int> allowance = resetAllowance()) {
        setText(m_lbResetLeft, kqUtil::formatString(getStringTable(kLvStrResetLeft), {static_cast<long long>(*allowance - refreshCount())}));
        setShown(m_lbResetLeft, !open);
    }
    if (m_btnBatchSweep) {
        // The title names the tries left, the same number of rounds onBatchSweep() asks for in the
        // counted modes.
        m_btnBatchSweep->setTitleForState(getStringTable(kLvStrBatchBefore) + std::to_string(left) + getStringTable(kLvStrTimes),
                                        engine::ControlState::Normal);
        fitBatchTitle();
    }
}

// Callers must have checked that the batch button exists. The size passed is the one saved in
// init(), not the current one, so a title shrunk for a long text doesn't set the start for the
// next. The margin comes off the whole width once: 120 leaves 108 for the text.
void kqLevelWnd::fitBatchTitle() {
    // The batch sweep names itself apart from the single one, in a smaller hand when needed.
    ui::fitLabelWidth(m_btnBatchSweep->getTitleLabelForState(engine::ControlState::Normal),
                      m_btnBatchSweep->getPreferredSize().width - kLvTitleMargin, m_batchTitleSize, kLvSmallestTitle);
}

// Checks stamina before tries, then hides the dialog and opens the battle setup for the same
// stage.
void kqLevelWnd::onAttack() {
    if (lv_stamina() < getNeedTili(m_levelMode)) {
        lv_refuseStamina();
        return;
    }
    // Without a record no try has been spent, so the stage may be attacked whatever the maximum
    // says.
    if (m_levelMode != ELevelMode_Normal && hasRecord() && maxTries() - triesUsed() <= 0) {
        showToast(kLvStrNoTries);
        return;
    }
    // The members are read after hide(), so the window has to outlive that call. The callback then
    // gets copies and needs the window no more.
    engine::RefPtr<kqLevelWnd> hold(this);
    hide();
    const int m = m_levelMode, f = m_forceId, l = m_levelId;
    onWndStack([m, f, l](kqWndStack& stack) { kqWnd::showEmbattleLevel(stack, m, f, l); });
}

void kqLevelWnd::onSweep() {
    if (kqLevelRules::refuseSingleSweep(m_levelMode, m_forceId, m_levelId)) return;
    // A sweep of one round; the dialog stays up until the answer's event hides it.
    kqNetMsgWarPath::SaoDang_Req(m_levelMode, m_forceId, m_levelId, 1);
}

// Sweeps several rounds with one request. The level limits are tested again here and end the press
// without a message.
void kqLevelWnd::onBatchSweep() {
    if (!g_Self || g_Self->getLevel() < kBatchSweepRoleLevel || g_Self->getVipLevel() < kBatchSweepVipLevel) return;
    // Normal mode sweeps a fixed number of rounds, the counted modes all tries left. An elite
    // stage with 3 tries and 1 used gives 2 rounds, which need 24 stamina and 2 tokens. No record
    // gives 0 rounds and the toast for no tries.
    const int rounds = m_levelMode == ELevelMode_Normal ? kNormalBatchRounds : hasRecord() ? maxTries() - triesUsed() : 0;
    if (rounds <= 0) {
        showToast(kLvStrNoTries);
        return;
    }
    // The whole batch must be affordable; it is refused rather than cut down to the rounds the
    // stamina or tokens would cover.
    if (lv_stamina() < rounds * getNeedTili(m_levelMode)) {
        lv_refuseStamina();
        return;
    }
    if (lv_tokens() < rounds) {
        showToast(kLvStrTokenShort);
        return;
    }
    kqNetMsgWarPath::SaoDang_Req(m_levelMode, m_forceId, m_levelId, rounds);
}

void kqLevelWnd::onResetEliteLevel() { kqLevelRules::askBuyTries(m_levelMode, m_forceId, m_levelId); }

void kqLevelWnd::doDestroy() {
    // Takes back the registration made in init() under the same window and event, since its
    // callback holds a bare pointer to this window.
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_ResetEliteLevel_Ack);
}

namespace kqWnd {

void registerLevelWnds(kqWndTable& table) {
    table.add({
        {Level, "kqLevelWnd", kqMadeBy<kqLevelWnd>, {}},
    });
}

void showLevelDialog(kqWndStack& stack, int levelMode, int forceId, int levelId) {
    // The dialog is filled after it opens, and nothing happens when the stack returns no window.
    if (auto* wnd = stack.openWnd<kqLevelWnd>(Level)) wnd->refresh(levelMode, forceId, levelId);
}

// Connects the events with the window stack. The senders name only an event, so they need not know
// the windows that answer it.
void registerCampaignScreens() {
    // A sweep's answer takes the stage dialog off before its result shows.
    openOnWndStack<kqHideWarPathLevel>([](kqWndStack& stack, auto&) {
        kqBaseWnd* wnd = stack.getWnd(Level);
        // The reference keeps the dialog alive through hide(). It may hold null when the dialog
        // was never made, which the next line tests.
        engine::RefPtr<kqBaseWnd> hold(wnd);
        if (wnd && wnd->isShow()) wnd->hide();
    });
    openOnWndStack<kqShowHeroTrial>([](kqWndStack& stack, auto&) {
        showHeroTrialWnd(stack);
        // Opened from the training ground, which stepped aside: closing the trials uncovers it.
        kqBaseWnd* hub = stack.getWnd(Yanwuchang);
        kqBaseWnd* trials = stack.getWnd(HeroTrial);
        // Linked only if the training ground counts as shown but isn't visible, meaning it is
        // covered. If the trials were opened from elsewhere, the previous window is left as it is.
        if (hub && trials && hub->isShow() && !hub->visibleState()) trials->setPrevWnd(hub);
    });
    // Passes the sweep's answer on unchanged, with the optional experience and the event to send
    // on closing.
    openOnWndStack<kqShowLevelSweep>([](kqWndStack& stack, const kqShowLevelSweep& r) {
        showLevelSweep(stack, r.levelMode, r.forceMapId, r.forceLevelId, r.rewardData, r.expGain, r.eventId);
    });
    openOnWndStack<kqShowTrialSweep>([](kqWndStack& stack, const kqShowTrialSweep& r) {
        showTrialSweep(stack, r.answer, r.expGain);
    });
}

}  // namespace kqWnd
