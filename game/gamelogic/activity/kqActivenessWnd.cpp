/*
 * Shows the day's activeness tasks as a scrolling list and the reward boxes along a progress bar.
 * The figures come from the ActiveTask record in g_GameData and the box entries from the
 * activeness handler. Game events lead to onRefreshPercent(), which renews the rows and the bar,
 * or to onRefreshAward(), which renews the boxes. Taps on claim buttons and boxes send requests
 * through kqNetMsgTask and leave the looks alone; those change on a later refresh. init()
 * registers the events and doDestroy() must take them back.
 */
#include "game/gamelogic/activity/kqActivenessWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Action.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/activity/kqNetMsgTask.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqActivityOpeners.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqEquipOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqQuickLink.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "protocol/ERequestTypes.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kActStrLevelAbove = 500046, kActStrLevelTail = 400405, kActStrTaskDone = 500048, kActStrNoLegion = 400229,
              kActStrBoxNotReached = 500044, kActStrBoxTaken = 500045, kActStrPoints = 400228;
// The elite-dungeon task is listed once this normal stage of force 2 has a star.
constexpr int kActEliteOpeningForce = 2, kActEliteOpeningStage = 20015;
constexpr float kActRowDigitScale = 0.4f, kActTotalDigitScale = 0.5f;

// Item tags of tb_activenessitem's content.
constexpr int kActTagContent = 1, kActTagBg = 1, kActTagIcon = 2, kActTagName = 3, kActTagDesc = 4, kActTagPoints = 5, kActTagProgress = 6,
              kActTagAwardIcon = 7, kActTagAwardCount = 8, kActTagFinished = 9, kActTagLink = 10, kActTagGet = 11, kActTagTouch = 12;
// Box tags of tb_activenessgiftitem's content.
constexpr int kActTagSmallBox = 1, kActTagLargeBox = 2, kActTagTaken = 3, kActTagBoxAward = 4, kActTagRequire = 5, kActTagBoxGet = 6;
// Window tags of activeness's main layer.
constexpr int kActTagLayer = 1, kActTagCover = 5, kActTagTotal = 6, kActTagList = 7, kActTagMaskLeft = 8, kActTagMaskRight = 9,
              kActTagClose = 10, kActTagBoxPlace1 = 11, kActTagArrow = 1;

kqActivenessHandler* activenessHandler() { return g_Self ? g_Self->kActivenessHandler.get() : nullptr; }

int activenessLevel() { return g_Self ? g_Self->getLevel() : 0; }

// Without game data this yields kqRecord::none(), so callers can look up fields without testing
// g_GameData first.
const Json& activeListInfo() {
    return g_GameData ? kqRecord::at(kqRecord::at(*g_GameData, "ActiveTask"), "ActiveTaskListInfo") : kqRecord::none();
}

double activeTaskCount(const Json& entry, const char* key) { return kqRecord::number(entry, key); }

// A missing row or cell reads as 0. For requireLevel that means no lock, since 0 is not above any
// player level.
int activeRowNumber(const kqCsvRecord* row, const char* key) {
    return row ? static_cast<int>(row->number(key).value_or(0)) : 0;
}

// A button in the list lets the list take a drag and ignores a press that moved.
void activenessListButton(engine::ControlButton* button) {
    if (!button) return;
    button->setMoveThreshold(static_cast<float>(MOVE_TEST_DELTA));
    button->setSwallowsTouches(false);
}

// Draws a part of a row grey or in colour: its pictures and its buttons' pictures.
void greyActivenessTree(engine::Node* node, bool grey) {
    if (!node) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGray(grey);
    if (auto* slice = dynamic_cast<engine::Scale9Sprite*>(node)) slice->setGray(grey);
    if (auto* button = dynamic_cast<engine::ControlButton*>(node)) kqNodeKit::setGray(button, grey);
    // Goes down the whole subtree, since the pictures can sit at any depth below the content node.
    for (const auto& c : node->getChildren()) greyActivenessTree(c.get(), grey);
}

void activenessBubble(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

// The elite-dungeon task's opening stage has a star.
bool activenessEliteOpened() {
    // With no role or campaign handler the stage counts as not starred, which keeps the elite task
    // off the list.
    kqWarPathHandler* campaign = g_Self ? g_Self->kWarPathHandler.get() : nullptr;
    return campaign && campaign->getLevelStar(ELevelMode::ELevelMode_Normal, kActEliteOpeningForce, kActEliteOpeningStage) > 0;
}

}  // namespace

// ---- kqActivenessItem -----------------------------------------------------------------------

engine::RefPtr<kqActivenessItem> kqActivenessItem::create(engine::Node* layoutNode) {
    // An item without a layout is still returned, bare but with its size set, so the number of
    // rows keeps matching the number of tasks that confirmCreateView() compares.
    auto item = engine::make<kqActivenessItem>();
    item->setContentSize({ActivenessItem_Width, ActivenessItem_Height});
    if (!layoutNode) return item;
    item->addChild(layoutNode);
    engine::Node* c = layoutNode->getChildByTag(kActTagContent);
    item->m_content = c;
    item->m_scale9Bg = c ? c->getChildByTag(kActTagBg) : nullptr;
    item->m_spriteIcon = child<engine::Sprite>(c, kActTagIcon);
    item->m_lbName = child<engine::Label>(c, kActTagName);
    item->m_lbDesc = child<engine::Label>(c, kActTagDesc);
    item->m_lbPerActive = kqRankDigits::replace(c ? c->getChildByTag(kActTagPoints) : nullptr, kActRowDigitScale);
    item->m_lbFinishCount = kqRankDigits::replace(c ? c->getChildByTag(kActTagProgress) : nullptr, kActRowDigitScale);
    item->m_spriteAward = child<engine::Sprite>(c, kActTagAwardIcon);
    item->m_lbExp = kqRankDigits::replace(c ? c->getChildByTag(kActTagAwardCount) : nullptr, kActRowDigitScale);
    item->m_spriteFinished = child<engine::Sprite>(c, kActTagFinished);
    item->m_btnLink = child<engine::ControlButton>(c, kActTagLink);
    item->m_btnGetAward = child<engine::ControlButton>(c, kActTagGet);
    item->m_btnTouch = child<engine::ControlButton>(c, kActTagTouch);
    // The handlers capture a plain pointer because the buttons are children of the item: a RefPtr
    // stored in them would make item and button keep each other alive. Each handler takes its own
    // hold while it runs, since following a link can tear the list down.
    kqActivenessItem* self = item.get();
    for (engine::ControlButton* b : {item->m_btnLink, item->m_btnGetAward, item->m_btnTouch}) activenessListButton(b);
    onClick(item->m_btnLink, [self] {
        engine::RefPtr<kqActivenessItem> hold(self);
        self->onLink();
    });
    // The row's area lies under the go and claim buttons, which take their own taps.
    onClick(item->m_btnTouch, [self] {
        engine::RefPtr<kqActivenessItem> hold(self);
        const engine::Vec2 at = self->m_btnTouch->getTouchLocation();
        // A hidden button does not count. On an unfinished row a tap where the claim button would
        // be is therefore a tap on the row and follows the link.
        for (engine::ControlButton* over : {self->m_btnLink, self->m_btnGetAward})
            if (over && over->isVisible() && over->isTouchInside(at)) return;
        self->onLink();
    });
    onClick(item->m_btnGetAward, [self] {
        engine::RefPtr<kqActivenessItem> hold(self);
        self->onGetAward();
    });
    return item;
}

void kqActivenessItem::setGrey(bool grey) {
    m_grey = grey;
    greyActivenessTree(m_content, grey);
}

// Rows are reused for other entries, so the look is first put back to an open task and then
// changed for a locked, claimable or taken one. With a target of 5, progress 3 keeps the go
// button, 5 untaken shows the claim, and 5 taken turns the row grey with the finished mark.
void kqActivenessItem::refresh(const Json& entry) {
    if (!entry.is_object()) return;
    // Kept for the taps: onLink() and onGetAward() judge by the entry of the last refresh.
    m_entry = entry;
    m_record = getActiveRecord(static_cast<int>(activeTaskCount(entry, "ActiveTaskType")));
    setGrey(false);
    kqNodeKit::setShown(m_btnLink, true);
    kqNodeKit::setShown(m_btnGetAward, false);
    kqNodeKit::setShown(m_spriteFinished, false);
    if (m_btnLink) m_btnLink->setEnabled(true);

    const double cur = activeTaskCount(entry, "CurTimes"), max = activeTaskCount(entry, "MaxTimes");
    const bool taken = activeTaskCount(entry, "HasObtain") != 0;
    // The level lock is tested before progress, so a locked row offers no claim whatever its
    // counters say. Its go button stays enabled, which lets onLink() name the level needed.
    if (activeRowNumber(m_record, "requireLevel") > activenessLevel()) {
        setGrey(true);
    } else if (cur > 0 && cur >= max) {
        // Done, also beyond the target: the claim while not taken, the finished mark after.
        if (!taken) {
            kqNodeKit::setShown(m_btnLink, false);
            kqNodeKit::setShown(m_btnGetAward, true);
        } else {
            setGrey(true);
            // The button stays visible though disabled. A tap on it is stopped by the row's touch
            // handler, while a tap elsewhere on the row reaches onLink() and gets the message that
            // the task is done.
            if (m_btnLink) m_btnLink->setEnabled(false);
            kqNodeKit::setShown(m_spriteFinished, true);
        }
    }

    const int type = static_cast<int>(activeTaskCount(entry, "ActiveTaskType"));
    if (m_spriteIcon) {
        // A month-card row hides both the icon and its background. For other tasks the table holds
        // the name without its ending, so "task" loads "task_1.png".
        const bool monthCard = type == EDailyTaskType::EDailyTaskType_MonthCard;
        m_spriteIcon->setVisible(!monthCard);
        if (m_scale9Bg) m_scale9Bg->setVisible(!monthCard);
        const std::string icon = m_record ? m_record->text("icon").value_or("") : "";
        if (!monthCard && !icon.empty()) m_spriteIcon->setTexture(icon + "_1.png");
    }

    // Cleared first, so that a reused row does not carry the previous task's experience into
    // rememberCollect(). It is set again only when the first award is role experience.
    m_activeExp = 0;
    const Json& awards = kqRecord::at(entry, "AwardItemList");
    if (awards.is_array() && !awards.empty()) {
        const Json& first = awards[0];
        kqRankDigits::show(m_lbExp, static_cast<long long>(activeTaskCount(first, "AwardCount")));
        if (m_spriteAward) m_spriteAward->setTexture(kExpIcon);
        if (static_cast<int>(activeTaskCount(first, "AwardType")) == EAwardType_RoleExp) m_activeExp = activeTaskCount(first, "AwardCount");
    }

    kqRankDigits::show(m_lbPerActive, activeRowNumber(m_record, "totalActive"));
    // Progress is not capped here: 7 of 5 reads "7/5".
    if (m_lbFinishCount)
        m_lbFinishCount->setString(std::to_string(static_cast<long long>(cur)) + "/" + std::to_string(static_cast<long long>(max)));
    kqNodeKit::setText(m_lbName, m_record ? m_record->text("linkName").value_or("") : "");
    kqNodeKit::setText(m_lbDesc, m_record ? m_record->text("description").value_or("") : "");
}

// The refusals are tried in a fixed order, level, finished task, missing legion, and the first
// that applies shows its bubble and ends the call. The link runs only when none applies.
void kqActivenessItem::onLink() {
    if (!m_record) return;
    const int need = activeRowNumber(m_record, "requireLevel");
    // The needed level goes between two string-table texts, so their wording has to fit around the
    // number.
    if (need > activenessLevel()) {
        activenessBubble(getStringTable(kActStrLevelAbove) + std::to_string(need) + getStringTable(kActStrLevelTail));
        return;
    }
    if (activeTaskCount(m_entry, "CurTimes") >= activeTaskCount(m_entry, "MaxTimes")) {
        activenessBubble(getStringTable(kActStrTaskDone));
        return;
    }
    // Donating needs a legion to donate to. Absent game data or an id of 0 or less counts as
    // having none.
    if (static_cast<int>(activeTaskCount(m_entry, "ActiveTaskType")) == EDailyTaskType::EDailyTaskType_LegionDonation &&
        (!g_GameData || kqRecord::id(*g_GameData, "LegionId") <= 0)) {
        activenessBubble(getStringTable(kActStrNoLegion));
        return;
    }
    const std::string link = m_record->text("linkUrl").value_or("");
    // The window is looked up and held before the link runs, because the link may change which
    // windows are open. If the link fails, the window stays as it is.
    kqBaseWnd* wnd = kqWndStack::runningWnd(kqWnd::Activeness);
    engine::RefPtr<engine::Ref> holdWnd(wnd);
    if (!g_QuickLink || !g_QuickLink->execLink(link) || !wnd) return;
    // Gold touch and the forge open over the window, which comes back when they close.
    kqBaseWnd* over = nullptr;
    // Looked up after the link has run, so that a window the link has just opened can be found.
    // The gold and food links share one window.
    if (link == "GoldExchange" || link == "FoodExchange") over = kqWndStack::runningWnd(kqWnd::GoldenTouch);
    if (link == "EquipIntensify") over = kqWndStack::runningWnd(kqWnd::EquipForgeBag);
    if (link == "GoldExchange" || link == "FoodExchange" || link == "EquipIntensify") {
        // Gold touch may refuse with its VIP popup instead of showing: the window stays then,
        // for nothing would bring it back.
        if (!over || !over->isShow()) return;
        wnd->setVisibleWithBackGround(false);
        over->setPrevWnd(wnd);
        return;
    }
    // For the remaining links the window gives way to the target, and no way back is set.
    wnd->hide();
}

void kqActivenessItem::onGetAward() {
    if (!m_entry.is_object()) return;
    const double cur = activeTaskCount(m_entry, "CurTimes");
    // The same test for a finished, untaken task that refresh() uses to show the claim button,
    // repeated so that the request does not depend on the button's state. Progress of 0 is refused
    // even if the target is 0.
    if (cur <= 0 || cur < activeTaskCount(m_entry, "MaxTimes") || activeTaskCount(m_entry, "HasObtain") != 0) return;
    // Handed over before the request is sent, so the experience is already noted when an answer
    // arrives.
    if (kqActivenessHandler* a = activenessHandler()) a->rememberCollect(m_activeExp, 0);
    kqNetMsgTask::ActiveTaskExp_Req(static_cast<int>(activeTaskCount(m_entry, "ActiveTaskType")));
}

// ---- kqActivenessGiftItem -------------------------------------------------------------------

engine::RefPtr<kqActivenessGiftItem> kqActivenessGiftItem::create(engine::Node* layoutNode) {
    auto box = engine::make<kqActivenessGiftItem>();
    if (!layoutNode) return box;
    box->setContentSize(layoutNode->getContentSize());
    box->addChild(layoutNode);
    engine::Node* c = layoutNode->getChildByTag(kActTagContent);
    box->m_content = c;
    box->m_btnGift1_3 = child<engine::ControlButton>(c, kActTagSmallBox);
    box->m_btnGift4 = child<engine::ControlButton>(c, kActTagLargeBox);
    box->m_spriteHaveGet = child<engine::Sprite>(c, kActTagTaken);
    box->m_lbAward = kqRankDigits::replace(c ? c->getChildByTag(kActTagBoxAward) : nullptr, kActRowDigitScale);
    box->m_lbActiveRequire = child<engine::Label>(c, kActTagRequire);
    kqNodeKit::setShown(c ? c->getChildByTag(kActTagBoxGet) : nullptr, false);
    kqActivenessGiftItem* self = box.get();
    for (engine::ControlButton* b : {box->m_btnGift1_3, box->m_btnGift4})
        onClick(b, [self] {
            engine::RefPtr<kqActivenessGiftItem> hold(self);
            self->onTouch();
        });
    box->m_btnGift = box->m_btnGift1_3;
    return box;
}

// The index counts from 1, and the box stands at that share of the bar, less 80. On a bar 800 long
// with four boxes, box 2 would stand 400 - 80 = 320 from the bar's start. Set the index before
// refresh(), which also uses it to choose the button.
void kqActivenessGiftItem::setGiftIndex(int index) {
    m_index = index;
    setPositionX(kqActivenessWnd::ProgressBarPosx + kqActivenessWnd::ProgressBarWitdth * index / kqActivenessWnd::kBoxCount - 80);
}

void kqActivenessGiftItem::refresh(const kqCsvRecord* rewardRow) {
    if (!rewardRow) return;
    const int need = static_cast<int>(rewardRow->number("requireActive").value_or(0));
    kqActivenessHandler* a = activenessHandler();
    const Json* held = a ? a->getActivenessAwardInfo(need) : nullptr;
    // Returns before any member is touched: without a row or a held entry the box keeps its former
    // look and data.
    if (!held) return;
    m_rewardRecord = rewardRow;
    m_entry = *held;
    // The box at the end of the bar uses the large button, the others the small one.
    const bool large = m_index == kqActivenessWnd::kBoxCount;
    m_btnGift = large ? m_btnGift4 : m_btnGift1_3;
    kqNodeKit::setShown(m_btnGift4, large);
    kqNodeKit::setShown(m_btnGift1_3, !large);
    if (m_btnGift) kqUtil::setHighlightSprite(m_btnGift, large ? kLargePressed : kSmallPressed);
    // The glow is hidden, not removed, so it can be shown again without loading the skeleton anew.
    if (m_uiEffect) m_uiEffect->setVisible(false);
    kqNodeKit::setShown(m_spriteHaveGet, false);
    kqNodeKit::setShown(m_lbAward, true);
    // Undoes the disabling of a taken box, in case the new entry is not taken.
    for (engine::ControlButton* b : {m_btnGift1_3, m_btnGift4})
        if (b) b->setEnabled(true);
    const bool taken = kqRecord::number(m_entry, "HasObtain") != 0;
    m_grey = taken;
    greyActivenessTree(m_content, taken);
    if (!taken) {
        // A box glows while it is reached and untaken. A need of 60 is met by exactly 60 points.
        if (need <= kqRecord::number(activeListInfo(), "CurActiveCount")) {
            doCreate();
            if (m_uiEffect) m_uiEffect->setVisible(true);
        }
    } else {
        kqNodeKit::setShown(m_spriteHaveGet, true);
        kqNodeKit::setShown(m_lbAward, false);
        for (engine::ControlButton* b : {m_btnGift1_3, m_btnGift4})
            if (b) b->setEnabled(false);
    }
    // The label adds up the diamond awards and leaves other types out: 20 diamonds, 30 diamonds
    // and an item show 50.
    long long diamonds = 0;
    if (const kqAwardList* list = rewardRow->awards("rewardItem"))
        for (const kqAwardEntry& award : *list)
            if (award.type.value_or(0) == static_cast<double>(EAwardType_Diamond)) diamonds += static_cast<long long>(award.number.value_or(0));
    kqRankDigits::show(m_lbAward, diamonds);
    kqNodeKit::setText(m_lbActiveRequire, std::to_string(need) + getStringTable(kActStrPoints));
}

void kqActivenessGiftItem::doCreate() {
    // Runs at most once per glow: an existing one is kept, so refresh() may call this each time
    // the box is found reached.
    if (m_uiEffect || !m_content) return;
    m_uiEffect = engine::SkeletonAnimation::create(kGlowSkeleton, kGlowAtlas);
    if (!m_uiEffect) return;
    const engine::Size size = m_content->getContentSize();
    m_uiEffect->setScale(0.6f);
    m_uiEffect->setPosition({size.width / 2 - 10, size.height / 2 + 10});
    m_uiEffect->setAnimation(0, "animation", true);
    // The negative order draws the glow behind the box's own parts.
    m_content->addChild(m_uiEffect.get(), -1);
}

void kqActivenessGiftItem::refreshBoxAnimation() {
    // Boxes already taken stay still. Untaken ones shake whether or not they are reached. Before
    // the first successful refresh there is no entry and nothing moves.
    if (!m_btnGift || !m_entry.is_object() || kqRecord::number(m_entry, "HasObtain") != 0) return;
    // Stops a shake still under way, since two at once would add their turns together.
    m_btnGift->stopAllActions();
    engine::ControlButton* button = m_btnGift;
    // The turns are relative and bring the button to 7, -9, 5, -5 and 2 degrees. The closing call
    // sets it to 0, which removes the last 2 degrees and also a tilt left when an earlier shake
    // was cut short.
    auto shake = engine::Sequence::create({
        engine::DelayTime::create(0.1f),
        engine::RotateBy::create(0.1f, 7),
        engine::RotateBy::create(0.1f, -16),
        engine::RotateBy::create(0.1f, 14),
        engine::RotateBy::create(0.1f, -10),
        engine::RotateBy::create(0.1f, 7),
        engine::CallFunc::create([button] { button->setRotation(0); }),
    });
    m_btnGift->runAction(shake.get());
}

void kqActivenessGiftItem::onTouch() {
    if (!m_entry.is_object() || !m_rewardRecord) return;
    // The threshold comes from the reward row and the points from the live record, so points
    // gained since the last refresh count. The taken mark comes from the entry stored by that
    // refresh.
    const double need = m_rewardRecord->number("requireActive").value_or(0);
    if (kqRecord::number(m_entry, "HasObtain") != 0) {
        activenessBubble(getStringTable(kActStrBoxTaken));
        return;
    }
    if (need <= kqRecord::number(activeListInfo(), "CurActiveCount"))
        kqNetMsgTask::ActiveBoxAward_Req(kqUtil::wholeNumber<int>(kqRecord::number(m_entry, "ActiveCount")));
    else
        activenessBubble(getStringTable(kActStrBoxNotReached));
}

// Clearing the pointer as well lets doCreate() build a new glow later.
void kqActivenessGiftItem::free() {
    if (m_uiEffect) m_uiEffect->removeFromParent();
    m_uiEffect = nullptr;
}

// ---- kqActivenessWnd ------------------------------------------------------------------------

engine::RefPtr<kqActivenessWnd> kqActivenessWnd::create() {
    auto wnd = engine::make<kqActivenessWnd>();
    wnd->initBase();
    // A window whose layout lacks a needed part is dropped here, and the caller gets null.
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqActivenessWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_layer = root->getChildByTag(kActTagLayer);
    if (!m_layer) return false;
    m_layerContent = m_layer->getChildByTag(kActTagList);
    m_maskPanelLeft = m_layer->getChildByTag(kActTagMaskLeft);
    m_maskPanelRight = m_layer->getChildByTag(kActTagMaskRight);
    for (engine::Node* panel : {m_maskPanelLeft, m_maskPanelRight}) {
        engine::Node* arrow = panel ? panel->getChildByTag(kActTagArrow) : nullptr;
        if (!arrow) continue;
        // The arrow pulses without end, one second up to full opacity and 0.7 seconds down to 20,
        // so it does not vanish entirely.
        arrow->runAction(engine::RepeatForever::create(engine::Sequence::create({
                                                           engine::FadeTo::create(1.0f, 255),
                                                           engine::FadeTo::create(0.7f, 20),
                                                       }))
                             .get());
    }
    for (int i = 1; i <= kBoxCount; ++i) {
        // The placeholders have consecutive tags starting at 11, so box 3 takes the place tagged
        // 13.
        engine::Node* place = m_layer->getChildByTag(kActTagBoxPlace1 + i - 1);
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqActivenessGiftItem::kLayout);
        auto box = kqActivenessGiftItem::create(node ? node.get() : nullptr);
        if (place) {
            box->setPosition(place->getPosition());
            place->removeFromParent();
        }
        // Must follow setPosition(): the placeholder supplies the height, and the index then
        // replaces the x coordinate.
        box->setGiftIndex(i);
        m_layer->addChild(box.get());
        m_giftItems.push_back(box);
    }
    m_spriteProgressMask = child<engine::Sprite>(m_layer, kActTagCover);
    m_lbActivy = kqRankDigits::replace(m_layer->getChildByTag(kActTagTotal), kActTotalDigitScale);
    m_btnClose = child<engine::ControlButton>(m_layer, kActTagClose);
    // Shared by the close button and the money panel. The hold keeps the window alive until hide()
    // has returned.
    auto close = [this] {
        engine::RefPtr<kqActivenessWnd> hold(this);
        hide();
    };
    onClick(m_btnClose, close);
    m_moneyPanel = createMoneyPanel({EResIconType::Food, EResIconType::Gold, EResIconType::Diamond}, close);
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);

    // The first fill is done directly, as events report only later changes. It has to come after
    // the nodes above are found, because building the list reads the content node, the mask panels
    // and the close button.
    onRefreshPercent();
    onRefreshAward();
    useBackground(false, false);
    if (g_GameEventMgr) {
        // The callbacks hold a plain pointer to the window, so an event added here must also be
        // added to the list in doDestroy(). A change of level is among them because it can bring
        // new tasks into the list.
        g_GameEventMgr->registerEvent(this, [this] { onRefreshPercent(); }, kqGameEvent::Event_Activeness_Percent_Update);
        g_GameEventMgr->registerEvent(this, [this] { onRefreshPercent(); }, kqGameEvent::Event_Update_BaseLevel);
        g_GameEventMgr->registerEvent(this, [this] { onRefreshPercent(); }, kqGameEvent::Event_Activeness_ActiveAwardAck);
        g_GameEventMgr->registerEvent(this, [this] { onRefreshAward(); }, kqGameEvent::Event_Activeness_Award_Update);
    }
    // The boxes shake again whenever the show callback runs, without their contents being
    // refreshed.
    setShowCallback([this] { onRefreshAwardAnimation(); });
    setHideCallback([] {});
    return true;
}

Json kqActivenessWnd::getActiveTaskList() const {
    Json listed = Json::array();
    const int level = activenessLevel();
    kqRecord::forEach(kqRecord::at(activeListInfo(), "ActiveTaskList"), [&](const Json& entry) {
        const int type = kqUtil::wholeNumber<int>(kqRecord::number(entry, "ActiveTaskType"));
        const kqCsvRecord* row = getActiveRecord(type);
        // Leaves out this one entry and goes on with the next. A task without a table row is
        // dropped, and so is one needing level 30 while the player is at 29.
        if (!row || activeRowNumber(row, "requireLevel") > level) return;
        if (type == EDailyTaskType::EDailyTaskType_EliteDungeon && !activenessEliteOpened()) return;
        listed.push_back(entry);
    });
    return listed;
}

void kqActivenessWnd::confirmCreateView() {
    m_listTask = getActiveTaskList();
    const size_t n = m_listTask.size();
    // Only the count is compared. If it is unchanged the rows stay, even when the tasks differ,
    // and refreshItems() puts the new entries into them. A different count rebuilds the list.
    if (m_tableView && m_activeItems.size() == n) return;
    // The old rows leave their parents before the table goes, so nothing of the former list
    // remains attached.
    for (auto& item : m_activeItems)
        if (item->getParent()) item->removeFromParentAndCleanup(true);
    m_activeItems.clear();
    if (m_tableView) {
        if (m_tableViewHelper) m_tableViewHelper->clear();
        m_tableView->removeFromParentAndCleanup(true);
        m_tableView = nullptr;
    }
    if (!m_layerContent) return;
    const engine::Size area = m_layerContent->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    m_tableView = m_tableViewHelper->createTableView(
        {kqActivenessItem::ActivenessItem_Width * static_cast<float>(n), kqActivenessItem::ActivenessItem_Height}, area, 0, this);
    m_tableView->setPosition({0, 0});
    m_layerContent->addChild(m_tableView);
    m_tableViewHelper->setMaskPanel(m_maskPanelLeft, m_maskPanelRight, nullptr, nullptr);
    for (size_t i = 0; i < n; ++i) {
        auto node = engine::LayoutReader::create()->readNodeGraphFromFile(kqActivenessItem::kLayout);
        auto item = kqActivenessItem::create(node ? node.get() : nullptr);
        item->refresh(m_listTask[i]);
        m_tableViewHelper->addCell(item.get());
        m_activeItems.push_back(item);
    }
    m_tableViewHelper->refreshTabelView();
    if (m_btnClose) m_tableViewHelper->setTouchPriority(m_btnClose->getTouchPriority());
}

void kqActivenessWnd::refreshItems() {
    // Rows and tasks are paired by position. The loop stops at the shorter list, as there are no
    // rows when the layout has no content node.
    for (size_t i = 0; i < m_activeItems.size() && i < m_listTask.size(); ++i) m_activeItems[i]->refresh(m_listTask[i]);
    refreshProgress();
}

void kqActivenessWnd::refreshProgress() {
    const Json& info = activeListInfo();
    if (!info.is_object()) return;
    // A maximum of 0 gives an empty bar and avoids the division.
    const double max = kqRecord::number(info, "MaxActiveCount"), cur = kqRecord::number(info, "CurActiveCount");
    // A total above the bar's fills it, no more.
    const double ratio = max > 0 ? std::clamp(cur / max, 0.0, 1.0) : 0.0;
    // The bar is shown by shrinking and shifting its cover. At 50 of 200 points the ratio is 0.25,
    // so the cover is scaled to 0.75 and moved a quarter of the bar's length along. The number
    // below is not capped.
    if (m_spriteProgressMask) {
        m_spriteProgressMask->setScaleX(static_cast<float>(1 - ratio));
        m_spriteProgressMask->setPositionX(static_cast<float>(ProgressBarPosx + ProgressBarWitdth * ratio));
    }
    kqRankDigits::show(m_lbActivy, static_cast<long long>(cur));
}

void kqActivenessWnd::onRefreshPercent() {
    // Has to run first, since it renews m_listTask, from which the rows are then filled.
    confirmCreateView();
    refreshItems();
}

void kqActivenessWnd::onRefreshAward() {
    const kqCsvRecords& rows = kqTables::records<kqActiveRewardTable>();
    for (size_t i = 0; i < m_giftItems.size(); ++i) {
        kqActivenessGiftItem* box = m_giftItems[i].get();
        engine::RefPtr<kqActivenessGiftItem> hold(box);
        if (m_layer) {
            // Removed without cleanup, so its running actions are not discarded, and added again,
            // which places it after the layer's other children of the same order.
            box->removeFromParentAndCleanup(false);
            m_layer->addChild(box);
        }
        // Boxes and reward rows are matched by table order, the first row going to box 1. A box
        // beyond the last row gets null, which refresh() ignores.
        box->refresh(i < rows.size() ? &rows[i] : nullptr);
        // Comes after refresh(), which chooses the button to shake and stores the taken mark that
        // can prevent it.
        box->refreshBoxAnimation();
    }
}

void kqActivenessWnd::onRefreshAwardAnimation() {
    for (auto& box : m_giftItems) box->refreshBoxAnimation();
}

void kqActivenessWnd::doDestroy() {
    if (m_moneyPanel) {
        // The panel is freed while its node is still attached. The node is removed next, before
        // the pointer to the panel is dropped.
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (m_tableViewHelper) m_tableViewHelper->clear();
    m_tableViewHelper = nullptr;
    // Takes back the four events registered in init(). One left behind would call into a window
    // that no longer exists.
    if (g_GameEventMgr)
        for (auto name : {kqGameEvent::Event_Activeness_Percent_Update, kqGameEvent::Event_Update_BaseLevel,
                          kqGameEvent::Event_Activeness_ActiveAwardAck, kqGameEvent::Event_Activeness_Award_Update})
            g_GameEventMgr->unregisterEvent(this, name);
}
