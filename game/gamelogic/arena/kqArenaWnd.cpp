/*
 * Runs the arena window: it draws the challengers, the player's rank, award, defence and combat
 * count, and sends the requests behind its buttons. The data lies in the arena handler under
 * g_Self, and the game events registered in init() call the matching refresh methods. slotState()
 * turns the combat record into one of three action buttons, and canChanllenge() reads the buttons
 * back before a fight opens the lineup. A cell's refresh() creates its animated figure, and hiding
 * or destroying the window frees it. After a won arena fight onBalanceOverWin() chooses between
 * the two rank popups.
 */
#include "game/gamelogic/arena/kqArenaWnd.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamecore/arena/kqArenaHandler.hpp"
#include "game/gamecore/arena/kqArenaScreens.hpp"
#include "game/gamecore/battle/kqBattleOutcome.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"
#include "game/gamecore/data/kqArenaLegionAwardTables.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqTechTables.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/hero/kqGodEquipHandler.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqUIAnimation2.hpp"
#include "game/gamelogic/widgets/cell/kqArenaHeroItem.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/arena/kqRankListWnd.hpp"
#include "game/gamelogic/arena/kqNetMsgArena.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/ui/kqTimeLabel.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnds.hpp"
#include "game/gamelogic/wnd/kqRankOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

// The window's layout.
constexpr int kTagRole = 1, kTagAward = 2, kTagDefence = 3, kTagCombat = 4, kTagCooldown = 5, kTagChangeAll = 6,
              kTagRefresh = 7, kTagReset = 8, kTagChallengerFirst = 11;
constexpr int kTagRank = 20, kTagRule = 21, kTagRecord = 22, kTagShop = 23, kTagFormation = 24, kTagClose = 31;
// Parts of the role panel, the award panel and the defence.
constexpr int kTagHeadFrame = 1, kTagHead = 2, kTagLevel = 3, kTagRankNum = 4;
// The value 1 recurs in these groups because each tag is looked up under its own parent; tags need
// to differ among siblings only.
constexpr int kTagAwardDiamond = 1, kTagAwardArena = 2;
// The cards' tags count up from 1 and have to end before the power's 6.
constexpr int kTagCardFirst = 1, kTagPower = 6, kTagGodEquip = 7, kTagGodEquipIcon = 1, kTagGodEquipLevel = 2;
constexpr int kTagRecordNotify = 1;
constexpr float kGodEquipIconSize = 80;

// The atlas numbers: the rank digits, 31 x 47 from '+'.
constexpr const char* kDigits = "font/rank_num.png";
// Starting at '+' gives the atlas the '/' that refreshCombatInfo() writes between its two counts.
constexpr int kDigitWidth = 31, kDigitHeight = 47;
constexpr float kRankScale = 0.6f, kPowerScale = 0.5f, kCombatScale = 0.5f, kCellRankScale = 0.5f,
                kCellPowerScale = 0.4f, kBadgeScale = 0.4f;

constexpr int kStrNoName = 400659, kStrIdle = 400660, kStrCooling = 400661, kStrUsedUp = 400662;
constexpr int kStrNotCooling = 400663, kStrClearCd = 400664, kStrClearTitle = 400238, kStrDiamonds = 400041;
constexpr int kStrResetTitle = 400636, kStrResetText = 400634, kStrResetCost = 400666, kStrNoMoreResets = 400665;
constexpr int kStrNoChallenges = 400667, kStrCoolingDown = 400668;
// These two enclose the level that the rank list needs.
constexpr int kStrLevelFirst = 400193, kStrRankOpens = 600188;
// Without the price list a reset costs this, and the allowance is not tested.
constexpr double kResetPriceWithoutList = 100;
// A FormationIndex up to 9 is a battle cell and one from 10 on is a support hero. defencePower()
// counts the two kinds in different ways.
constexpr int kLastBattleCell = 9, kFirstSupportSlot = 10;

// Null before there is a role; the callers test for it.
kqArenaHandler* arenaHandler() { return g_Self ? g_Self->kArenaHandler.get() : nullptr; }

// Without the bubble object the text is dropped silently.
void bubble(const std::string& text) {
    if (g_Bubble) g_Bubble->bubbleInfo(text);
}

// Rounds to a whole number, halves away from zero: 2.5 is written as "3".
std::string numberText(double n) { return std::to_string(static_cast<long long>(std::llround(n))); }

// An atlas number in place of a layout's label, at a scale.
engine::RefPtr<engine::LabelAtlas> digitsInPlace(engine::Node* place, float scale) {
    if (!place) return nullptr;
    engine::RefPtr<engine::LabelAtlas> digits =
        engine::LabelAtlas::create("0", kDigits, kDigitWidth, kDigitHeight, '+');
    if (!digits) return nullptr;
    digits->setScale(scale);
    ui::replaceCtrl(place, digits.get());
    return digits;
}

void setDigits(engine::LabelAtlas* digits, const std::string& text) {
    if (digits) digits->setString(text);
}

const Json& gameData() {
    static const Json kEmpty = Json::object();
    return g_GameData ? *g_GameData : kEmpty;
}

// The `arenaBattle` prices of the common game configuration, none without the table.
const Json* arenaPrices() {
    // A table whose `arenaBattle` is not an object also counts as no prices, so callers have one
    // null test to make.
    const Json* common = kqTables::json<kqCommonCfg>();
    if (!common) return nullptr;
    const Json& prices = kqRecord::at(*common, "arenaBattle");
    return prices.is_object() ? &prices : nullptr;
}

// A price of the configuration, a number or a number written as text ("10").
double priceOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    // Text that is no number makes the price 0, as does a value of another kind below.
    if (value.is_string()) return kqToNumber(value.get<std::string>()).value_or(0);
    return 0;
}

// The lineup editor's row (its folder opens it on the arena's request).
constexpr kqWndId kFormationWnd{"wndFormation"};

// Read afresh from the game data at each call, so the confirm boxes test the balance at the moment
// of the answer.
double diamonds() { return kqRecord::number(kqRecord::at(gameData(), {"BaseInfo", "Wealth"}), "MoneyDiamond"); }

void onStack(void (*open)(kqWndStack&)) {
    onWndStack([open](kqWndStack& stack) { open(stack); });
}

// The arena window covered by a window it opened, which uncovers it when it hides.
void coverBy(kqArenaWnd& arenaWnd, kqWndId opened) {
    kqWndStack* stack = kqWndStack::running();
    kqBaseWnd* wnd = stack ? stack->getWnd(opened) : nullptr;
    // When the wanted window did not open, the arena window stays visible; covering it then would
    // leave nothing to bring it back.
    if (!wnd || wnd == &arenaWnd) return;
    arenaWnd.setVisibleWithBackGround(false);
    wnd->setPrevWnd(&arenaWnd);
}

}  // namespace

// ---- the challenger cell -----------------------------------------------------------------------

engine::RefPtr<kqArenaChallengeItem> kqArenaChallengeItem::create(engine::Node* node) {
    if (!node) return nullptr;
    auto item = engine::make<kqArenaChallengeItem>();
    item->m_node = node;
    item->m_lbName = child<engine::Label>(node, kTagName);
    item->m_lbLevel = child<engine::Label>(node, kTagLevel);
    // The two digit labels replace the layout's plain ones and stay null where the layout has no
    // such place; setDigits() accepts that.
    item->m_lbRank = digitsInPlace(node->getChildByTag(kTagRank), kCellRankScale);
    item->m_lbPower = digitsInPlace(node->getChildByTag(kTagPower), kCellPowerScale);
    item->m_figurePlace = node->getChildByTag(kTagFigure);
    item->m_badge = node->getChildByTag(kTagBadge);
    // The count is looked up inside the badge, so without a badge there is no count either.
    if (item->m_badge) item->m_lbBadge = digitsInPlace(item->m_badge->getChildByTag(kTagBadgeCount), kBadgeScale);
    item->m_btnBody = child<engine::ControlButton>(node, kTagBody);
    item->m_btnFight = child<engine::ControlButton>(node, kTagFight);
    for (engine::ControlButton* b : {item->m_btnBody, item->m_btnFight}) {
        if (!b) continue;
        // The cells stand side by side on the window: a slide over them is no tap.
        b->setSwallowsTouches(false);
        b->setMoveThreshold(MOVE_TEST_DELTA);
    }
    for (engine::Label* label : {item->m_lbName, item->m_lbLevel}) ui::setTTFStroke(label);
    // The click handlers hold a bare pointer, so the item must be kept as long as its buttons can
    // be pressed. The window does this in m_challengers.
    kqArenaChallengeItem* self = item.get();
    onClick(item->m_btnBody, [self] { self->onChallengeShowTips(); });
    onClick(item->m_btnFight, [self] { self->onChallengeFight(); });
    return item;
}

void kqArenaChallengeItem::refresh(const Json& info) {
    // Made at the first refresh and again after free() has cleared the pointers; a plain redraw
    // keeps the running animations.
    if (m_figurePlace && !m_pedestal) {
        // The pedestal under the figure, its shadow under both.
        auto makeLoop = [this](const char* path, int z) -> engine::RefPtr<engine::Node> {
            engine::RefPtr<engine::SkeletonAnimation> anim =
                engine::SkeletonAnimation::create(std::string(path) + ".json", std::string(path) + ".atlas");
            if (!anim) return nullptr;
            anim->setAnimation(0, "animation", true);
            m_figurePlace->addChild(anim.get(), z);
            return anim;
        };
        // The depths -2 and -1 put the shadow lowest and the pedestal above it, both below the
        // figure, which is added without a depth of its own.
        m_shadow = makeLoop(kShadow, -2);
        m_pedestal = makeLoop(kPedestal, -1);
    }
    if (m_figurePlace && !m_figure) {
        m_figure = createUIAnimation2();
        if (m_figure) m_figurePlace->addChild(m_figure.get());
    }
    // The record is kept because the two click handlers need it later, long after the list passed
    // in may have gone.
    m_playerInfo = info;
    m_node->setVisible(true);
    const Json& base = kqRecord::at(m_playerInfo, "ArenaBaseInfo");
    const Json& name = kqRecord::at(base, "RoleName");
    // A name that is absent or not text is replaced by one from the string table.
    setText(m_lbName, name.is_string() ? name.get<std::string>() : getStringTable(kStrNoName));
    setText(m_lbLevel, "Lv" + numberText(kqRecord::number(base, "Level")));
    setDigits(m_lbRank.get(), numberText(kqRecord::number(base, "Rank")));
    setDigits(m_lbPower.get(), numberText(kqRecord::number(base, "FightValue")));
    // What beating him would bring as a new best rank.
    double award = 0;
    const kqArenaHandler* h = arenaHandler();
    // The table is asked with the player's best rank so far and this challenger's rank. Without
    // arena data or the table the award stays 0, which hides the badge.
    if (h && h->arenaBaseInfo() && kqTables::find<kqarenaBestRankAwardTable>())
        award = kqTables::get<kqarenaBestRankAwardTable>().getBestRankAward(
            kqRecord::number(*h->arenaBaseInfo(), "BestRank"), kqRecord::number(base, "Rank"));
    setShown(m_badge, award > 0);
    setDigits(m_lbBadge.get(), numberText(award));
    refreshAvatar(kqRecord::intNumber(base, "HeadIconId"));
}

void kqArenaChallengeItem::refreshAvatar(int avatarId) {
    const kqAvatarTable* avatars = kqTables::find<kqAvatarTable>();
    const kqAvatarRecord* record = avatars ? avatars->getRecord(avatarId) : nullptr;
    // An unknown avatar is logged and leaves the figure as it was; the rest of the cell is already
    // drawn by then.
    if (!record) {
        echo("warning: hero avatar not exist: " + std::to_string(avatarId));
        return;
    }
    if (!m_figure) return;
    m_figure->refresh(record->skeleton, record->texture);
    m_figure->setAnimation("idle", true);
}

// Takes the animations off the cell and clears the pointers, which is the sign for refresh() to
// build them anew. A second call, as when a hidden window is destroyed, finds nothing to do.
void kqArenaChallengeItem::free() {
    for (engine::RefPtr<engine::Node>* n : {&m_pedestal, &m_shadow}) {
        if (*n) (*n)->removeFromParent();
        *n = nullptr;
    }
    if (m_figure) {
        m_figure->free();
        m_figure->removeFromParent();
        m_figure = nullptr;
    }
}

void kqArenaChallengeItem::onChallengeShowTips() {
    if (!kqWndStack::runningWnd(kqWnd::Arena)) return;
    // A copy of the record, so a redraw of this cell while the other window opens cannot change
    // what that window is given.
    const Json info = m_playerInfo;
    onWndStack([&](kqWndStack& stack) { kqWnd::showArenaFight(stack, info, EPlayerInfoType::Arena); });
}

void kqArenaChallengeItem::onChallengeFight() {
    auto* wnd = kqWndStack::runningWnd<kqArenaWnd>(kqWnd::Arena);
    // A refused challenge has its reason shown by canChanllenge(), so nothing more is said here.
    if (!wnd || !wnd->canChanllenge()) return;
    // The reference keeps the window valid across the opening of the lineup, up to the hide() that
    // follows.
    engine::RefPtr<kqArenaWnd> keep(wnd);
    kqScreens::show(kqShowEmbattleArena{m_playerInfo});
    keep->hide();
}

// ---- the window --------------------------------------------------------------------------------

engine::RefPtr<kqArenaWnd> kqArenaWnd::create() {
    // initBase() comes before init(), which loads the layout into the window. When init() fails
    // the new window is dropped and the caller gets null.
    auto wnd = engine::make<kqArenaWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqArenaWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    if (!root) return false;
    m_rankPanel = root->getChildByTag(kTagRole);
    if (m_rankPanel) {
        m_headFrame = child<engine::Sprite>(m_rankPanel, kTagHeadFrame);
        m_head = child<engine::Sprite>(m_rankPanel, kTagHead);
        m_lbLevel = child<engine::Label>(m_rankPanel, kTagLevel);
        m_lbRank = digitsInPlace(m_rankPanel->getChildByTag(kTagRankNum), kRankScale);
        // Nothing to show before the first arena data.
        m_rankPanel->setVisible(false);
    }
    m_awardPanel = root->getChildByTag(kTagAward);
    if (m_awardPanel) {
        m_lbAwardDiamond = child<engine::Label>(m_awardPanel, kTagAwardDiamond);
        m_lbAwardArena = child<engine::Label>(m_awardPanel, kTagAwardArena);
    }
    if (engine::Node* defence = root->getChildByTag(kTagDefence)) {
        for (int i = 0; i < kDefenceCards; ++i) {
            engine::Node* place = defence->getChildByTag(kTagCardFirst + i);
            engine::RefPtr<kqArenaHeroItem> card = kqArenaHeroItem::createFromLayout();
            // A card or place that is missing leaves a null entry, so the loops over m_heroCards
            // test each one.
            if (!card || !place) continue;
            card->setScale(kCardScale);
            // The layout's place gives the position and is then hidden. The card is a sibling of
            // it under the defence node and stays out of sight until a formation is drawn.
            card->setPosition(place->getPosition());
            card->setVisible(false);
            place->setVisible(false);
            defence->addChild(card.get());
            m_heroCards[static_cast<size_t>(i)] = card;
        }
        m_lbPower = digitsInPlace(defence->getChildByTag(kTagPower), kPowerScale);
        m_godEquipPanel = defence->getChildByTag(kTagGodEquip);
        if (m_godEquipPanel) {
            m_godEquipIcon = child<engine::Sprite>(m_godEquipPanel, kTagGodEquipIcon);
            m_godEquipLevel = child<engine::Label>(m_godEquipPanel, kTagGodEquipLevel);
        }
    }
    m_lbCombat = digitsInPlace(root->getChildByTag(kTagCombat), kCombatScale);
    m_lbCooldown = child<engine::Label>(root, kTagCooldown);
    // The timer gets its idle and cooling texts here; refreshCombatInfo() starts or clears it.
    if (m_lbCooldown)
        m_cooldown = kqTimeLabel::create(m_lbCooldown, getStringTable(kStrIdle), getStringTable(kStrCooling), true);
    m_btnChangeAll = child<engine::ControlButton>(root, kTagChangeAll);
    m_btnRefresh = child<engine::ControlButton>(root, kTagRefresh);
    m_btnReset = child<engine::ControlButton>(root, kTagReset);
    // The three actions share the clear-cool-down button's place; one shows at a time.
    if (m_btnRefresh)
        for (engine::ControlButton* b : {m_btnChangeAll, m_btnReset})
            if (b) b->setPosition(m_btnRefresh->getPosition());
    // Until the counts say otherwise the window is ready for a challenge.
    setShown(m_btnReset, false);
    setShown(m_btnRefresh, false);
    m_btnClose = child<engine::ControlButton>(root, kTagClose);
    m_btnRank = child<engine::ControlButton>(root, kTagRank);
    m_btnRule = child<engine::ControlButton>(root, kTagRule);
    m_btnRecord = child<engine::ControlButton>(root, kTagRecord);
    m_btnShop = child<engine::ControlButton>(root, kTagShop);
    m_btnFormation = child<engine::ControlButton>(root, kTagFormation);
    if (m_btnRecord) {
        m_recordNotify = m_btnRecord->getChildByTag(kTagRecordNotify);
        if (m_recordNotify) {
            kqUIEffect::createNotifyTagScaleAction(m_recordNotify);
            // Hidden at first; onFrameUpdate() then shows it for as long as the fight notice is
            // set.
            m_recordNotify->setVisible(false);
        }
    }
    for (int i = 0; i < kChallengers; ++i) {
        engine::Node* place = root->getChildByTag(kTagChallengerFirst + i);
        if (!place) continue;
        LayoutLoadResult cell = LayoutLoader(kqArenaChallengeItem::kLayout, engine::LayoutReader::create().get(), true,
                                             "", true, true);
        // A cell that fails to load leaves its entry null and the window goes on without it.
        if (!cell) continue;
        engine::RefPtr<kqArenaChallengeItem> item = kqArenaChallengeItem::create(cell.root.get());
        if (!item) continue;
        // As with the defence cards, the layout's place lends its position and disappears. The
        // cell stays hidden until refreshTableView() has a record for it.
        cell.root->setPosition(place->getPosition());
        cell.root->setVisible(false);
        place->setVisible(false);
        root->addChild(cell.root.get());
        m_challengers[static_cast<size_t>(i)] = item;
    }
    ui::setTTFStroke(m_lbLevel);
    ui::setTTFStroke(m_lbCooldown);

    onClick(m_btnClose, [this] { hide(); });
    onClick(m_btnRank, [this] { onRank(); });
    onClick(m_btnRule, [this] { onRule(); });
    onClick(m_btnRecord, [this] { onFightRecord(); });
    onClick(m_btnShop, [this] { onArenaShop(); });
    onClick(m_btnFormation, [this] { onFormation(); });
    onClick(m_btnChangeAll, [this] { onArenaChangeAll(); });
    onClick(m_btnRefresh, [this] { onArenaChallengerRefresh(); });
    onClick(m_btnReset, [this] { onArenaCountReset(); });

    m_moneyPanel = createMoneyPanel({EResIconType::Rank, EResIconType::Gold, EResIconType::Diamond}, [this] { hide(); });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get());
    useBackground(false, false);
    setHideCallback([this] { doHide(); });

    // The events are registered under this window, and doDestroy() takes off the same eight. An
    // event added here has to be added to that list too, or its handler would outlive the window's
    // teardown.
    if (g_GameEventMgr) {
        namespace ev = kqGameEvent;
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, ev::Event_ArenaInfoUpdate);
        g_GameEventMgr->registerEvent(this, [this] { refreshCombatInfo(); }, ev::Event_ArenaCombatCountUpdate);
        g_GameEventMgr->registerEvent(this, [this] { clearCombatCDInfo(); }, ev::Event_ArenaCombatClearCD);
        g_GameEventMgr->registerEvent(this, [this] { refreshMyFormation(); }, ev::Event_ArenaMyFormationUpdate);
        g_GameEventMgr->registerEvent(this, [this] { onArenaBattleEnd(); }, ev::Event_ArenaBattleEnd);
        g_GameEventMgr->registerEvent(this, [this] { onArenaBattleRecordEnd(); }, ev::Event_ArenaBattleRecordEnd);
        g_GameEventMgr->registerEvent(this, [this] { onBalanceOverWin(); }, ev::Event_BalanceOver_Win);
        g_GameEventMgr->registerEvent(this, [this] { refreshGodEquip(); }, ev::Event_Embattle_GodEquipChange);
    }
    // Comes last, when the controls are in place, and draws whatever the handler already holds.
    refresh();
    return true;
}

void kqArenaWnd::doDestroy() {
    // The events go first, so that none of them redraws the window while its parts are being taken
    // down.
    if (g_GameEventMgr) {
        namespace ev = kqGameEvent;
        for (auto event : {ev::Event_ArenaInfoUpdate, ev::Event_ArenaCombatCountUpdate, ev::Event_ArenaCombatClearCD,
                           ev::Event_ArenaMyFormationUpdate, ev::Event_ArenaBattleEnd, ev::Event_ArenaBattleRecordEnd,
                           ev::Event_BalanceOver_Win, ev::Event_Embattle_GodEquipChange})
            g_GameEventMgr->unregisterEvent(this, event);
    }
    for (auto& c : m_challengers)
        if (c) c->free();
    if (m_moneyPanel) {
        // The panel is freed while its node still hangs in the window, then the node is removed
        // and the pointer cleared, which makes a repeated call harmless.
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
}

void kqArenaWnd::doHide() {
    // The figures live only while the window shows; the next refresh makes them again.
    for (auto& c : m_challengers)
        if (c) c->free();
}

// ---- drawing -----------------------------------------------------------------------------------

void kqArenaWnd::refresh() {
    // Each part tests for its own data, so this can run while the handler is still empty.
    refreshTableView();
    refreshMyFormation();
    refreshCombatInfo();
    refreshRoleInfo();
    refreshGodEquip();
}

void kqArenaWnd::refreshTableView() {
    const kqArenaHandler* h = arenaHandler();
    // A missing list becomes a null value here, which is no array, so the loop hides the cells.
    const Json& list = h && h->playersInfo() ? kqRecord::at(*h->playersInfo(), "RankList") : Json();
    for (size_t i = 0; i < m_challengers.size(); ++i) {
        if (!m_challengers[i]) continue;
        // Cells are filled in list order: with three records the first three cells are drawn and
        // the others hidden.
        if (list.is_array() && i < list.size() && list[i].is_object())
            m_challengers[i]->refresh(list[i]);
        else
            m_challengers[i]->node()->setVisible(false);
    }
    setText(m_lbLevel, std::to_string(kqSelf::level()));
}

void kqArenaWnd::refreshRoleInfo() {
    const kqArenaHandler* h = arenaHandler();
    // Until the first arena data arrives the role panel stays hidden, as init() left it.
    if (!h || !h->arenaBaseInfo()) return;
    const Json& base = *h->arenaBaseInfo();
    setShown(m_rankPanel, true);
    const double rank = kqRecord::number(base, "Rank");
    setDigits(m_lbRank.get(), numberText(rank));
    const kqarenaDailyAwardRecord* award =
        kqTables::find<kqarenaDailyAwardTable>() ? kqTables::get<kqarenaDailyAwardTable>().getRecord(rank) : nullptr;
    // A rank without a daily award hides the whole award panel instead of showing zeros.
    setShown(m_awardPanel, award != nullptr);
    if (award) {
        setText(m_lbAwardArena, numberText(award->money_Arena.value_or(0)));
        setText(m_lbAwardDiamond, numberText(award->money_diamond.value_or(0)));
    }
    kqUIEffect::refreshHeadFrameIcon(kqRecord::intNumber(base, "HeadIconId"), m_headFrame, m_head);
}

void kqArenaWnd::refreshGodEquip() {
    const kqArenaHandler* h = arenaHandler();
    const kqGodEquipHandler* gods = g_Self ? g_Self->kGodEquipHandler.get() : nullptr;
    const Json* record = nullptr;
    // With arena data the piece named by its GodEquipId is shown; before that, the one currently
    // in use.
    if (gods)
        record = h && h->arenaBaseInfo() ? gods->getGodEquipData(kqRecord::intNumber(*h->arenaBaseInfo(), "GodEquipId"))
                                         : gods->getCurGodEqiup();
    setShown(m_godEquipPanel, record != nullptr);
    if (!record) return;
    setText(m_godEquipLevel, numberText(kqRecord::number(*record, "Level")));
    const rvGodEquipRecord* look = kqTables::find<kqGodEquipTable>()
                                       ? kqTables::get<kqGodEquipTable>().getRecord(kqRecord::intNumber(*record, "TemplateId"))
                                       : nullptr;
    // Without a table record or a picture name the icon keeps its former picture, while the level
    // above is already new.
    if (look && m_godEquipIcon && !look->icon.empty()) {
        m_godEquipIcon->setTexture(look->icon + ".png");
        // The icon fits the panel's frame, whatever its picture's size.
        const engine::Size size = m_godEquipIcon->getContentSize();
        // The longer side decides: a picture of 160 x 100 gets 80 / 160 = 0.5 and shows as 80 x
        // 50. The width test rules out a division by zero.
        if (size.width > 0) m_godEquipIcon->setScale(kGodEquipIconSize / std::max(size.width, size.height));
    }
}

kqArenaWnd::Slot kqArenaWnd::slotState(const Json& combat, double serverNow, double* left) {
    // The seconds until the next fight, not below 0. If the two constants added up to 600, a fight
    // at 1000 seen at 1400 would leave 200.
    const double remaining = std::max(0.0, kqRecord::number(combat, "LastCombatTm") + TIME_DELT +
                                               ARENACOMBAT_TM_LIMIT - serverNow);
    // Written ahead of the returns, so the caller gets the time in each of the three states.
    if (left) *left = remaining;
    // Used-up fights are tested before the cool-down: with 5 of 5 fought the reset is offered even
    // while time is still running.
    if (kqRecord::number(combat, "CombatCount") >= kqRecord::number(combat, "MaxCombatCount")) return Slot::Reset;
    if (remaining > 0) return Slot::ClearCd;
    return Slot::ChangeAll;
}

void kqArenaWnd::refreshCombatInfo() {
    const kqArenaHandler* h = arenaHandler();
    if (!h || !h->combatInfo()) return;
    const Json& combat = *h->combatInfo();
    const double max = kqRecord::number(combat, "MaxCombatCount"), used = kqRecord::number(combat, "CombatCount");
    // Shows the fights left and not those used: with 2 of 5 fought it reads "3/5".
    setDigits(m_lbCombat.get(), numberText(max - used) + "/" + numberText(max));
    double left = 0;
    // Called for the remaining time alone; the button is chosen by refreshBtnVisible() at the end.
    slotState(combat, currentServerTime(), &left);
    if (m_cooldown) {
        // A LastCombatTm of 0 means no cool-down to count, so the timer is cleared instead of
        // started.
        if (kqRecord::number(combat, "LastCombatTm") > 0)
            m_cooldown->start(left);
        else
            m_cooldown->clear();
        // Set after start() or clear(), so the used-up text is the last one handed to the timer.
        if (used == max) m_cooldown->setSpecialString(getStringTable(kStrUsedUp));
    }
    refreshBtnVisible();
}

void kqArenaWnd::refreshBtnVisible() {
    const kqArenaHandler* h = arenaHandler();
    if (!h || !h->combatInfo()) return;
    // The state depends on the clock as well as on the record. Called each frame, this moves from
    // clearing the cool-down to changing the challengers with no event needed.
    m_slot = slotState(*h->combatInfo(), currentServerTime());
    setShown(m_btnReset, m_slot == Slot::Reset);
    setShown(m_btnRefresh, m_slot == Slot::ClearCd);
    setShown(m_btnChangeAll, m_slot == Slot::ChangeAll);
}

void kqArenaWnd::clearCombatCDInfo() {
    // The handler's record is cleared before the redraw; otherwise refreshCombatInfo() would read
    // the old fight time and start the timer again.
    if (kqArenaHandler* h = arenaHandler()) h->clearCombatCooldown();
    if (m_cooldown) m_cooldown->clear();
    refreshCombatInfo();
}

long long kqArenaWnd::defencePower(const Json& heroList, int* cards) {
    int shown = 0;
    double power = 0;
    // Points into heroList, which the caller keeps alive for the length of the call.
    std::vector<const Json*> supports;
    if (heroList.is_array())
        for (size_t i = 0; i < heroList.size(); ++i) {
            const Json& entry = heroList[i];
            const int place = kqRecord::intNumber(entry, "FormationIndex");
            // Supports are gathered from the whole list, even past the entries that get a card.
            // They wait for the loop below because their bonus needs the final number of battle
            // heroes.
            if (place >= kFirstSupportSlot) supports.push_back(&entry);
            if (i >= static_cast<size_t>(kDefenceCards) || place > kLastBattleCell) continue;
            ++shown;
            // The power comes from the player's own hero record, not from the list entry. A hero
            // not found there adds no power but still counts as shown.
            if (const Json* own = kqSelf::ownedHero(kqRecord::intNumber(entry, "TemplateId")))
                power += kqRecord::number(*own, "FightValue");
        }
    if (cards) *cards = shown;
    if (shown > 0) {
        const kqTechTable* techs = kqTables::find<kqTechTable>();
        for (const Json* entry : supports) {
            // Support positions start at 1: FormationIndex 12 is position 12 - 10 + 1 = 3.
            const int position = kqRecord::intNumber(*entry, "FormationIndex") - kFirstSupportSlot + 1;
            const kqTechRecord* tech = techs ? techs->getParterTechRecord(position) : nullptr;
            if (!tech) continue;
            const int level = g_Self && g_Self->kTechHandler ? g_Self->kTechHandler->getParterTechLevelByPos(position) : 0;
            // The share grows with the tech level and is multiplied by the battle heroes shown. A
            // support of 101 with base 0.125, growth 0.0625 and level 2 gives 101 * 0.25 = 25.25,
            // for two heroes 50.5, rounded up to 51.
            power += std::ceil(kqRecord::number(*entry, "FightValue") *
                               (tech->attrBase1.value_or(0) + level * tech->attrGrowth1.value_or(0)) * shown);
        }
    }
    // An empty defence reads 0; the science and god equipment power below is added only to a
    // lineup that has some power itself.
    if (power == 0) return 0;
    power += kqRecord::number(kqRecord::at(gameData(), "ScienceInfo"), "FightValue");
    if (g_Self && g_Self->kGodEquipHandler) power += g_Self->kGodEquipHandler->getCurGodEqiupFightValue();
    return std::llround(power);
}

void kqArenaWnd::refreshMyFormation() {
    const kqArenaHandler* h = arenaHandler();
    if (!h || !h->formationInfo()) return;
    // The cards are hidden first, so a hero who left the defence leaves no card behind. Showing a
    // filled card again is left to its own refresh().
    for (auto& card : m_heroCards)
        if (card) card->setVisible(false);
    const Json& list = kqRecord::at(*h->formationInfo(), {"FormationHeroInfo", "HeroList"});
    if (list.is_array())
        for (size_t i = 0; i < list.size() && i < m_heroCards.size(); ++i)
            if (m_heroCards[i] && kqRecord::intNumber(list[i], "FormationIndex") <= kLastBattleCell) {
                m_heroCards[i]->refresh(&list[i]);
                m_heroCards[i]->setScale(kCardScale);
            }
    setDigits(m_lbPower.get(), std::to_string(defencePower(list)));
}

// ---- challenges ----------------------------------------------------------------------------------

bool kqArenaWnd::canChanllenge() {
    // The answer is read from the visible button, so the buttons are brought up to date first.
    // Without a combat record they stay as they were.
    refreshBtnVisible();
    if (m_btnChangeAll && m_btnChangeAll->isVisible()) return true;
    if (m_btnReset && m_btnReset->isVisible()) {
        bubble(getStringTable(kStrNoChallenges));
        return false;
    }
    // Says why while the cool-down runs; when none of the three buttons shows, the refusal is
    // silent.
    if (m_btnRefresh && m_btnRefresh->isVisible()) bubble(getStringTable(kStrCoolingDown));
    return false;
}

void kqArenaWnd::onArenaChallengerByIdndex(int index) {
    // The index counts from 1, so 1 is the first cell. A number out of range or a missing cell is
    // ignored.
    if (index < 1 || index > kChallengers) return;
    if (auto& item = m_challengers[static_cast<size_t>(index - 1)]) item->onChallengeFight();
}

double kqArenaWnd::resetPrice(const Json& prices, int resetCount) {
    if (!prices.is_array() || prices.empty()) return kResetPriceWithoutList;
    const size_t n = static_cast<size_t>(std::max(0, resetCount));
    // Past the end of the list the last price holds: with 50, 100, 200 the first reset costs 50,
    // the third 200 and the eighth 200 too. A negative count is taken as 0.
    return priceOf(n < prices.size() ? prices[n] : prices.back());
}

void kqArenaWnd::onArenaChallengerRefresh() {
    const kqArenaHandler* h = arenaHandler();
    double left = 0;
    // The comma expression first lets slotState() fill in the time and then tests it. No record,
    // no fight yet or a finished cool-down ends with the bubble.
    if (!h || !h->combatInfo() || kqRecord::number(*h->combatInfo(), "LastCombatTm") <= 0 ||
        (slotState(*h->combatInfo(), currentServerTime(), &left), left <= 0))
        return bubble(getStringTable(kStrNotCooling));
    const Json* prices = arenaPrices();
    // Without the price table the question names a cost of 0.
    const double cost = prices ? priceOf(kqRecord::at(*prices, "clearCdNeedDiamond")) : 0;
    if (!g_MessageBox) return;
    g_MessageBox->showYesNo(getStringTable(kStrClearTitle),
                            getStringTable(kStrClearCd) + numberText(cost) + getStringTable(kStrDiamonds), [cost] {
                                // Runs when the box is answered, after this method has returned,
                                // so it carries the cost by value and does not touch the window.
                                // Too few diamonds lead to the purchase tip and no request is
                                // sent.
                                if (diamonds() < cost) return onStack(kqWnd::popupTipBuyDiamond);
                                kqNetMsgArena::ClearArenaCombatCD_Req();
                            });
}

void kqArenaWnd::onArenaCountReset() {
    const kqArenaHandler* h = arenaHandler();
    const Json* prices = arenaPrices();
    const Json& list = prices ? kqRecord::at(*prices, "refreshNeedDiamond") : Json();
    int n = 0;
    double cost = kResetPriceWithoutList;
    // Without a combat record or a price list the defaults stand: the box names 0 resets so far
    // and the fixed price.
    if (h && h->combatInfo() && list.is_array() && !list.empty()) {
        n = kqRecord::intNumber(*h->combatInfo(), "ResetCount");
        cost = resetPrice(list, n);
        const int vip = kqRecord::intNumber(kqRecord::at(gameData(), "BaseInfo"), "VipLevel");
        const rvVipLevelDescRecord* record =
            kqTables::find<kqVipLevelDescTable>() ? kqTables::get<kqVipLevelDescTable>().getRecord(vip) : nullptr;
        // A VIP level without a record allows no reset.
        const double allowed = record ? record->arenaResetNum.value_or(0) : 0;
        // With 2 resets allowed, the question still comes after 1 and is refused after 2.
        if (allowed <= n) return bubble(getStringTable(kStrNoMoreResets));
    }
    if (!g_MessageBox) return;
    g_MessageBox->showYesNo(getStringTable(kStrResetTitle),
                            getStringTable(kStrResetText) + std::to_string(n) + getStringTable(kStrResetCost) +
                                numberText(cost) + getStringTable(kStrDiamonds),
                            [cost] {
                                // The balance is tested at the answer, since it may have changed
                                // while the box was open.
                                if (diamonds() < cost) return onStack(kqWnd::popupTipBuyDiamond);
                                kqNetMsgArena::ResetArenaCombatCount_Req();
                            });
}

// Sends the request and changes no cell; the redraw comes when Event_ArenaInfoUpdate runs
// refresh().
void kqArenaWnd::onArenaChangeAll() { kqNetMsgArena::ReFreshArenaPlayers_Req(); }

// ---- navigation ----------------------------------------------------------------------------------

void kqArenaWnd::onRank() {
    // Below the needed level the bubble names that level and nothing opens.
    if (kqSelf::level() < OPEN_RANK_LEVEL)
        return bubble(getStringTable(kStrLevelFirst) + std::to_string(OPEN_RANK_LEVEL) + getStringTable(kStrRankOpens));
    // Keeps the window valid while another one opens, since coverBy() still needs it afterwards.
    engine::RefPtr<kqArenaWnd> keep(this);
    onWndStack([](kqWndStack& stack) { kqWnd::showRankList(stack, ERankListType::ERankListType_ArenaPresent); });
    // Has to follow the opening, because coverBy() looks the new window up on the stack.
    coverBy(*this, kqWnd::RankList);
}

void kqArenaWnd::onRule() { onStack(kqWnd::showArenaRuleWnd); }

void kqArenaWnd::onFightRecord() {
    // Opening the records counts as having seen them: the notice is cleared and onFrameUpdate()
    // takes the mark off the button.
    if (kqNotifyHandler* notices = kqSelf::notices()) notices->setEvent(ENoticeEvent::ArenaFight, false);
    if (kqArenaHandler* h = arenaHandler()) h->enterArenaFightRecordReq();
}

void kqArenaWnd::onArenaShop() {
    engine::RefPtr<kqArenaWnd> keep(this);
    onWndStack([](kqWndStack& stack) { kqWnd::showShop(stack, EShopType::EShopType_Battle); });
    // The shop covers this window in the same way as the rank list does, and it too must be open
    // before this call.
    coverBy(*this, kqWnd::Shop);
}

void kqArenaWnd::onFormation() {
    kqArenaHandler* h = arenaHandler();
    if (!h) return;
    engine::RefPtr<kqArenaWnd> keep(this);
    // The handler's current formation is set before the lineup screen is asked for, so the screen
    // opens after that state is in place.
    h->setCurFormationInfo();
    kqScreens::show(kqShowArenaShieldFormation{});
    coverBy(*this, kFormationWnd);
}

// ---- the end of a fight --------------------------------------------------------------------------

void kqArenaWnd::onArenaBattleEnd() { kqScreens::show(kqShowBalance{kqCombatResult::runningOutcome()}); }

// A fight record ends on the same balance screen as a fight, with the outcome of the running
// combat.
void kqArenaWnd::onArenaBattleRecordEnd() { kqScreens::show(kqShowBalance{kqCombatResult::runningOutcome()}); }

void kqArenaWnd::onBalanceOverWin() {
    // The event is not tied to the arena, so other lineup modes are sorted out here. The mode
    // function can be unset and is tested before it is called.
    if (!kqEmbattleModeNow || kqEmbattleModeNow() != EMBATTLE_TYPE_ARENA) return;
    const kqArenaHandler* h = arenaHandler();
    if (!h || !h->arenaBaseInfo()) return;
    const double oldRank = h->oldRank(), newRank = kqRecord::number(*h->arenaBaseInfo(), "Rank");
    const Json& result = h->result();
    // The popup needs a fight that was not lost and a smaller rank number: 50 to 40 passes, 40 to
    // 40 does not. A result that is no number does not count as lost.
    if ((result.is_number() && result.get<double>() == EBattleResult::EBattleResult_fail) || oldRank <= newRank) return;
    // A new best rank gets the popup with the awards, another improvement the one that counts
    // down.
    onStack(h->isBestRank() == 1 ? kqWnd::showArenaHistoryRankUp : kqWnd::showArenaRankUp);
}

void kqArenaWnd::onFrameUpdate(double) {
    // The cool-down can run out with no event, so the action button is chosen anew each frame.
    refreshBtnVisible();
    if (m_recordNotify) {
        const kqNotifyHandler* notices = kqSelf::notices();
        // Follows the notice frame by frame, so setting or clearing it elsewhere needs no redraw
        // call.
        m_recordNotify->setVisible(notices && notices->getEvent(ENoticeEvent::ArenaFight));
    }
}
