/*
 * Draws the handler's treasure state as five scrolling strips, button groups, counts and award
 * cells. refresh shows the state at once; calNum instead records where each reel must stop and
 * leaves the movement to onFrameUpdate, which ends the roll with a refresh. They share m_num, a
 * reel's offset as drawn and then its target, and m_initHeroNum, the faces of the last refresh,
 * which decide the reels that stay put. The buttons send requests and leave the stored state
 * alone; two game events bring the window up to date, one through calNum and one through refresh.
 */
#include "game/gamelogic/legion/kqLegionLuckyCatWnd.hpp"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/legion/kqLegionHandler.hpp"
#include "game/gamecore/legion/kqLegionTables.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/legion/kqNetMsgLegionActivity.hpp"
#include "game/gamelogic/widgets/cell/kqTbItem.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqShopOpeners.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

constexpr int kTreasureHintBefore = 400548, kTreasureHintAfter = 400549, kTreasureNoGamesLeft = 500193;
// A roll: each reel wraps back to kTreasureWrapTo on reaching kTreasureWrapAt.
constexpr float kTreasureWrapAt = -114.0f, kTreasureWrapTo = -664.0f;

// Gives a null value while the config is not loaded, so callers can look up fields without a
// pointer check. The static keeps the returned reference valid after the call.
const Json& treasureGameCfg() {
    static const Json none;
    const Json* cfg = kqTables::json<kqLegionGameCfg>();
    return cfg ? *cfg : none;
}

// Gives a null value without a player or a legion handler. refresh takes anything but an object as
// a reason to leave the window as it stands.
const Json& treasureState() {
    static const Json none;
    return g_Self && g_Self->kLegionHandler ? g_Self->kLegionHandler->legionJumpTreasureState() : none;
}

// Null for an id of 0 or less or a hero table that is not loaded; init then leaves the hint text
// alone and refresh leaves the head pictures alone.
const rvHeroRecord* treasureHero() {
    const int id = kqRecord::intNumber(treasureGameCfg(), "treasureHeroTemplateID");
    return id > 0 && kqTables::find<kqHeroTable>() ? kqTables::get<kqHeroTable>().getRecord(id) : nullptr;
}

// A face as the strips place it: face 1 stands at place 8.
int treasureStripPlace(int face) { return face == 1 ? 8 : face; }

// Without game data this counts as 0 diamonds, so onContinue answers any price above 0 with the
// purchase tip.
double treasureDiamondsHeld() {
    return g_GameData ? kqRecord::number(kqRecord::at(*g_GameData, {"BaseInfo", "Wealth"}), "MoneyDiamond") : 0;
}

std::string treasureWholeText(double value) { return kqLegionBattleLooks::wholeNumber(value); }

}  // namespace

// A failed init yields null, and the RefPtr releases the half-built window on return.
engine::RefPtr<kqLegionLuckyCatWnd> kqLegionLuckyCatWnd::create() {
    auto wnd = engine::make<kqLegionLuckyCatWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The registered handlers capture this, so none may outlive the window. This also covers a window
// destroyed without a doDestroy call.
kqLegionLuckyCatWnd::~kqLegionLuckyCatWnd() { kqGameEventMgr::unregisterAllEvents(this); }

bool kqLegionLuckyCatWnd::init() {
    engine::Node* panel = kqLegionBattleLooks::loadPopup(*this, kLayout, m_reader, m_btnClose);
    if (!panel) return false;
    m_lbHint = child<engine::Label>(panel, kTagHint);
    m_nodeStart = panel->getChildByTag(kTagStart);
    m_btnStart = child<engine::ControlButton>(m_nodeStart, kTagBtnStart);
    m_lbStartNum = child<engine::Label>(m_nodeStart, kTagStartNum);
    m_nodeContinue = panel->getChildByTag(kTagContinue);
    m_btnContinue = child<engine::ControlButton>(m_nodeContinue, kTagBtnContinue);
    m_btnEnd = child<engine::ControlButton>(m_nodeContinue, kTagBtnEnd);
    // The free and paid parts hang below the game part, not the panel, so they can only be looked
    // up once that part is found.
    m_nodeFree = m_nodeContinue ? m_nodeContinue->getChildByTag(kTagFree) : nullptr;
    m_lbFreeNum = child<engine::Label>(m_nodeFree, kTagPartNum);
    m_nodeUnFree = m_nodeContinue ? m_nodeContinue->getChildByTag(kTagUnFree) : nullptr;
    m_lbUnFreeNum = child<engine::Label>(m_nodeUnFree, kTagPartNum);
    m_btnTip = child<engine::ControlButton>(panel, kTagTip);
    for (engine::ControlButton* b : {m_btnStart, m_btnContinue, m_btnEnd}) ui::setButtonStroke(b);
    for (engine::Label* l : {m_lbHint, m_lbStartNum, m_lbFreeNum, m_lbUnFreeNum})
        if (l) ui::setTTFStroke(l);
    buildReels(panel);

    // The award preview's cells stand where the layout's places are.
    m_nodeAward = panel->getChildByTag(kTagAward);
    for (int k = 1; k <= kAwardCells; ++k) m_items[k - 1] = kqLegionBattleLooks::awardCellInPlace(m_nodeAward, k, kAwardScale);

    // The hint is put together once, with the hero's name between two table strings; refresh only
    // shows or hides it.
    if (const rvHeroRecord* hero = treasureHero())
        setText(m_lbHint, getStringTable(kTreasureHintBefore) + hero->name + getStringTable(kTreasureHintAfter));

    onClick(m_btnStart, [this] { onStart(); });
    onClick(m_btnContinue, [this] { onContinue(); });
    onClick(m_btnEnd, [this] { onEnd(); });
    onClick(m_btnTip, [this] { onTip(); });
    if (g_GameEventMgr) {
        // A new state is played as a roll, while the end of a game is drawn directly with no
        // animation.
        g_GameEventMgr->registerEvent(this, [this] { calNum(); }, kqGameEvent::Event_LegionLuckCat);
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, kqGameEvent::Event_LegionLuckCatEnd);
    }
    return true;
}

// Swaps each place node for a scroll view of the same size and position that carries the strip.
// Index 0 pairs tags 11 and 21, index 4 tags 15 and 25. A reel lacking either node is skipped and
// its pointers stay null, which is why the other methods test m_scrollView[i] before using it.
void kqLegionLuckyCatWnd::buildReels(engine::Node* panel) {
    for (int i = 0; i < kReels; ++i) {
        engine::Node* place = panel->getChildByTag(kTagReelPlace + i + 1);
        engine::RefPtr<engine::Node> strip(panel->getChildByTag(kTagStrip + i + 1));
        if (!place || !strip) continue;
        m_btnFrame[i] = child<engine::ControlButton>(strip.get(), kTagFrame);
        m_spriteIcon[i] = child<engine::Sprite>(strip.get(), kTagIcon);
        if (m_spriteIcon[i] && MASK_NOMRML_TEX) m_spriteIcon[i]->setMaskTexture(MASK_NOMRML_TEX);
        // The RefPtr keeps the strip alive while it has no parent. Its layout position is cleared
        // because the scroll view now decides where it appears.
        strip->removeFromParent();
        strip->setPosition({0, 0});
        auto view = engine::ScrollView::create(place->getContentSize(), strip.get());
        view->setDirection(engine::ScrollDirection::Vertical);
        view->setBounceable(false);
        // A reel must not be dragged by hand: its offset has to agree with m_num and the roll.
        view->setTouchEnabled(false);
        view->setPosition(place->getPosition());
        view->setContentOffset({0, m_num[i]});
        place->setVisible(false);
        panel->addChild(view.get(), place->getLocalZOrder());
        // A plain pointer is enough here, since the panel holds the view from addChild on.
        m_scrollView[i] = view.get();
    }
}

float kqLegionLuckyCatWnd::reelOffset(int i) const {
    return i >= 1 && i <= kReels && m_scrollView[i - 1] ? m_scrollView[i - 1]->getContentOffset().y : 0;
}

// Draws the stored state without animation. It runs on opening, at the end of a game and as the
// last step of every completed roll.
void kqLegionLuckyCatWnd::refresh() {
    const Json& state = treasureState();
    if (!state.is_object()) return;
    const Json& faces = kqRecord::at(state, "State");
    const rvHeroRecord* hero = treasureHero();
    int heads = 0;
    for (int i = 0; i < kReels; ++i) {
        // A missing or non-numeric face keeps the one drawn last. Face 1 is turned into place 8,
        // whose offset of -158 lies within the -664 to -114 that a roll passes through; place 1
        // would give -711, outside it.
        const int face = faces.is_array() && i < static_cast<int>(faces.size()) && faces[i].is_number()
                             ? treasureStripPlace(kqUtil::wholeNumber<int>(faces[i].get<double>()))
                             : m_initHeroNum[i];
        m_initHeroNum[i] = face;
        if (face == kHeadFace) ++heads;
        // m_num has to match what the reel shows, because the next calNum starts the roll from it.
        // The head, face 7, gives -790 + 79 * 7 = -237.
        m_num[i] = calHeight(face);
        if (m_scrollView[i]) m_scrollView[i]->setContentOffset({0, m_num[i]});
        if (!hero) continue;
        const std::string icon = hero->getIconPath();
        if (m_spriteIcon[i] && !icon.empty()) m_spriteIcon[i]->setTexture(icon);
        const std::string frame = kqColor::getHeroFrameTex(static_cast<int>(hero->quality.value_or(0)));
        if (m_btnFrame[i] && !frame.empty()) ui::setButtonPic(m_btnFrame[i], frame, frame, frame);
    }

    // StartState 1 shows the hint and the start part; any other value shows the game part and the
    // award preview.
    const bool idle = kqRecord::intNumber(state, "StartState") == 1;
    setShown(m_nodeAward, !idle);
    setShown(m_lbHint, idle);
    setShown(m_nodeStart, idle);
    setShown(m_nodeContinue, !idle);
    if (!idle && m_btnContinue) {
        // With five heads no reel is left to roll, so the re-roll button is disabled and grey.
        // With fewer heads both are undone again.
        m_btnContinue->setEnabled(heads < kReels);
        kqNodeKit::setGray(m_btnContinue, heads >= kReels);
    }

    // All cells are hidden first, so a row with fewer awards, or no matching row, leaves none of
    // the previous preview behind.
    for (auto& item : m_items) setShown(item.get(), false);
    const Json& rows = kqRecord::at(treasureGameCfg(), "treasureLevelAward");
    if (rows.is_array())
        for (const Json& row : rows) {
            // The default of -1 keeps a row without herohead from matching a count of 0. Two heads
            // take the first row whose herohead is 2, and the search ends there.
            if (kqUtil::wholeNumber<int>(kqRecord::number(row, "herohead", -1)) != heads) continue;
            const Json& awards = kqRecord::at(row, "award");
            for (int k = 0; k < kAwardCells && awards.is_array() && k < static_cast<int>(awards.size()); ++k) {
                if (!m_items[k]) continue;
                const Json& a = awards[k];
                m_items[k]->refresh(kqRecord::intNumber(a, "awardType"), kqRecord::intNumber(a, "awardId"),
                                    kqRecord::number(a, "awardCount"));
                m_items[k]->setVisible(true);
            }
            break;
        }

    const int times = kqRecord::intNumber(treasureGameCfg(), "treasureOpenTimes");
    // With 3 openings in the table and an OpenCount of 1 this reads "2/3".
    setText(m_lbStartNum, std::to_string(times - kqRecord::intNumber(state, "OpenCount")) + "/" + std::to_string(times));

    bool listed = false;
    const double price = rerollPrice(&listed);
    // Only a price found at its own place in the list can be free; the 0 of an empty list is shown
    // as a price.
    const bool free = listed && price <= 0;
    setShown(m_nodeFree, free);
    setShown(m_nodeUnFree, !free);
    // The table's price decides which part shows, and this count only labels it: a RefreshCount of
    // 2 reads "3/5".
    if (free) setText(m_lbFreeNum, std::to_string(kFreeShown - kqRecord::intNumber(state, "RefreshCount")) + "/" + std::to_string(kFreeShown));
    else setText(m_lbUnFreeNum, treasureWholeText(price));
}

double kqLegionLuckyCatWnd::rerollPrice(bool* listed) const {
    const Json& costs = kqRecord::at(treasureGameCfg(), "treasureCostDiamond");
    // The count of re-rolls made is also the zero-based index of the next one. With costs 0, 0,
    // 10, counts 0 and 1 are free, count 2 costs 10, and count 5 costs 10 too, with listed false.
    const int next = kqRecord::intNumber(treasureState(), "RefreshCount");
    *listed = costs.is_array() && next >= 0 && next < static_cast<int>(costs.size());
    if (*listed) return costs[next].is_number() ? costs[next].get<double>() : 0;
    return costs.is_array() && !costs.empty() && costs.back().is_number() ? costs.back().get<double>() : 0;
}

// m_initHeroNum is left alone on purpose: it must keep the faces from before the roll, so that
// onFrameUpdate can tell which reels already showed the head.
void kqLegionLuckyCatWnd::calNum() {
    const Json& faces = kqRecord::at(treasureState(), "State");
    for (int i = 0; i < kReels; ++i) {
        if (faces.is_array() && i < static_cast<int>(faces.size()) && faces[i].is_number())
            m_initNum[i] = treasureStripPlace(kqRecord::whole(faces[i]));
        // The roll starts where the reel stands.
        m_reel[i] = Reel{0, m_num[i], false};
        // Has to come after the reel took its starting offset from the old m_num. Going from face
        // 6 to face 3, the reel starts at -316 and its target becomes -553.
        m_num[i] = calHeight(m_initNum[i]);
    }
    m_rolling = true;
    setButtonsEnabled(false);
}

void kqLegionLuckyCatWnd::setButtonsEnabled(bool on) {
    for (engine::ControlButton* b : {m_btnStart, m_btnContinue, m_btnEnd})
        if (b) b->setEnabled(on);
}

void kqLegionLuckyCatWnd::onFrameUpdate(double dt) {
    if (!m_rolling) return;
    bool allStopped = true;
    for (int i = 0; i < kReels; ++i) {
        const int n = i + 1;  // the reel's number: the later reels pass the wrap fewer times
        Reel& r = m_reel[i];
        if (!r.stopped) {
            // The fast step depends on dt: at 1/60 second reel 1 moves 18 - 1 = 17 and reel 5
            // moves 13. The slow step is a fixed n + 7 for each call, 8 to 12, whatever the dt.
            if (r.passes < 8 - n) r.offset += static_cast<float>(36.0 * (30.0 * dt)) - static_cast<float>(n);
            else r.offset += static_cast<float>(n + 7);
            // A target must lie below the wrap point, or the reel never settles and the buttons
            // stay disabled. The highest one, place 8 at -158, is 44 below it, more than the
            // largest slow step of 12, so it cannot be jumped over.
            if (r.offset >= kTreasureWrapAt) {
                ++r.passes;
                r.offset = kTreasureWrapTo;
            }
        }
        if (m_initHeroNum[i] != kHeadFace) {
            // The offset alone is not enough, as a reel starting above its target would stop on
            // the first frame. Setting m_num then removes the overshoot of the last step.
            if (r.passes >= 8 - n && r.offset >= m_num[i]) {
                r.stopped = true;
                if (m_scrollView[i]) m_scrollView[i]->setContentOffset({0, m_num[i]});
            } else if (m_scrollView[i]) {
                m_scrollView[i]->setContentOffset({0, r.offset});
            }
        } else {
            // A reel that showed the head keeps it and stands still.
            r.stopped = true;
        }
        allStopped = allStopped && r.stopped;
    }
    if (!allStopped) return;
    m_rolling = false;
    // Enabling comes before refresh, which may disable the re-roll button again when five heads
    // show; the other order would undo that. The same refresh stores the new faces for the next
    // roll.
    setButtonsEnabled(true);
    refresh();
}

// With no games left only the toast appears and no request is sent.
void kqLegionLuckyCatWnd::onStart() {
    if (kqRecord::intNumber(treasureGameCfg(), "treasureOpenTimes") - kqRecord::intNumber(treasureState(), "OpenCount") <= 0) {
        showToast(kTreasureNoGamesLeft);
        return;
    }
    kqNetMsgLegionActivity::LegionJumpTreasureStart_Req();
}

// A re-roll sends the same request as a start. A free one goes out without looking at the
// diamonds; at a price of 10 with 9 held, the purchase tip opens and nothing is sent.
void kqLegionLuckyCatWnd::onContinue() {
    bool listed = false;
    const double price = rerollPrice(&listed);
    if (listed && price <= 0) {
        kqNetMsgLegionActivity::LegionJumpTreasureStart_Req();
        return;
    }
    if (treasureDiamondsHeld() < price) {
        onWndStack([](kqWndStack& stack) { kqWnd::popupTipBuyDiamond(stack); });
        return;
    }
    kqNetMsgLegionActivity::LegionJumpTreasureStart_Req();
}

void kqLegionLuckyCatWnd::onEnd() { kqNetMsgLegionActivity::LegionJumpTreasureEnd_Req(); }

void kqLegionLuckyCatWnd::onTip() {
    onWndStack([](kqWndStack& stack) { kqWnd::showRuleWnd(stack, RuleType_LegionGame); });
}

// Clearing the flag makes a later frame update return at once. The events are registered only in
// init, so after this the window answers neither of them.
void kqLegionLuckyCatWnd::doDestroy() {
    m_rolling = false;
    if (!g_GameEventMgr) return;
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionLuckCat);
    g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionLuckCatEnd);
}

namespace kqWnd {

void registerLegionLuckyCatWnds(kqWndTable& table) {
    table.add({{LegionLuckyCat, "kqLegionLuckyCatWnd", kqMadeBy<kqLegionLuckyCatWnd>, {.update = 26}}});
}

void showLegionLuckyCatWnd(kqWndStack& stack) {
    // The holder is kept for the whole call and the window through its refresh, so neither can be
    // freed halfway if opening or drawing drops another reference.
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionLuckyCatWnd>(LegionLuckyCat)) {
        engine::RefPtr<kqLegionLuckyCatWnd> keep(wnd);
        keep->refresh();
    }
}

}  // namespace kqWnd
