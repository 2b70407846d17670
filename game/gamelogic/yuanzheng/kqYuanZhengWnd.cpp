/*
 * Runs the expedition's main window: a wheel of eight gates, a strip of marks for the floors, the
 * chest, the scores and the reset button. The state comes from the expedition handler; refresh
 * updates that first, then redraws everything from it, and the window's events mostly lead back to
 * refresh. Tapping a gate remembers its number and asks for the rival, and the answer's event
 * opens the rival window for that gate. A fight's verdict is stored when the battle ends and shown
 * only after the balance screen is over. Events are registered in init and must all be
 * unregistered in doDestroy.
 */
#include "game/gamelogic/yuanzheng/kqYuanZhengWnd.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LabelAtlas.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/battle/kqBattleScreens.hpp"
#include "game/gamecore/battle/kqCombatResult.hpp"
#include "game/gamecore/data/kqTables.hpp"
#include "game/gamecore/data/kqVipTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/world/kqWorldData.hpp"
#include "game/gamecore/world/kqWorldHandler.hpp"
#include "game/gamecore/world/kqYuanZhengHandler.hpp"
#include "game/gamelogic/campaign/kqCampaignLooks.hpp"
#include "game/gamelogic/shop/kqShopWnds.hpp"
#include "game/gamelogic/ui/kqUIEffect.hpp"
#include "game/gamelogic/widgets/award/kqAwardWnds.hpp"
#include "game/gamelogic/widgets/cell/kqRankDigits.hpp"
#include "game/gamelogic/widgets/money/kqMoneyPanel.hpp"
#include "game/gamelogic/widgets/rule/kqRuleWnds.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"
#include "game/gamelogic/wnd/kqMessageBox.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "game/gamelogic/yuanzheng/kqNetMsgYuanZheng.hpp"
#include "game/gamelogic/yuanzheng/kqYuanZhengWnds.hpp"
#include "protocol/EYuanzhengBattleResult.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setShown;
using kqNodeKit::setText;

namespace {

constexpr int kYzTagPanel = 1, kYzTagWheel = 2, kYzTagStrip = 3, kYzTagChest = 4, kYzTagChestLight = 5,
              kYzTagCompletion = 6, kYzTagHint = 7;
constexpr int kYzTagFloor = 10, kYzTagFloorScore = 11, kYzTagTodayScore = 12, kYzTagResetCount = 13;
constexpr int kYzTagWorld = 20, kYzTagRule = 21, kYzTagShop = 22, kYzTagRank = 23, kYzTagJiFen = 24, kYzTagReset = 25;
// Parts of a gate.
constexpr int kGateTagBack = 1, kGateTagShadow = 2, kGateTagButton = 3, kGateTagArrow = 4;
// The wheel's jump loop and a gate's arrow run under these tags, so each is replaced, never doubled.
constexpr int kYzActionJumps = 7701, kYzActionHint = 7702;

constexpr int kYzStrChestWaits = 500236, kYzStrWinRight = 500238, kYzStrRightAndOver = 500239;
constexpr int kYzStrResetTitle = 400657, kYzStrResetText = 400658, kYzStrResetVip = 400656;
constexpr float kYzDigitScale = 0.5f;
constexpr const char* kYzMarkBase = "image/icon/yuanzheng/";
constexpr const char* kYzChestSkeleton = "effect/spine/ui_baguazhen/ui_baguazhen.json";
constexpr const char* kYzChestAtlas = "effect/spine/ui_baguazhen/ui_baguazhen.atlas";

// Null as long as there is no player or no handler, so callers test it each time.
kqYuanZhengHandler* yzExpedition() { return g_Self ? g_Self->kYuanZhengHandler.get() : nullptr; }

void yzBubble(int stringId) {
    if (g_Bubble) g_Bubble->bubbleInfo(getStringTable(stringId));
}

// A gate number the server sends, taken only as a whole number from 1 to 8.
std::optional<int> gateNumber(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    // Comparing with the truncated value refuses fractions: 3.5 becomes 3 and differs, while 3.0
    // passes.
    if (v != static_cast<double>(static_cast<int>(v)) || v < 1 || v > kqYuanZhengWnd::kGates) return std::nullopt;
    return static_cast<int>(v);
}

// The same test for a floor, with the number of floors as the upper limit. The result is used as
// an index into the strip's marks.
std::optional<int> floorNumber(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    if (v != static_cast<double>(static_cast<int>(v)) || v < 1 || v > YUANZHENG_LEVEL_COUNT) return std::nullopt;
    return static_cast<int>(v);
}

// The floor record of the expedition table, or null.
const Json* floorRecord(int floor) {
    // Floor 1 is entry 0. The result points into the table and is null for a floor the table does
    // not have.
    const Json* table = kqTables::json<kqYuanZhengCfg>();
    if (!table) return nullptr;
    const Json& list = kqRecord::at(*table, "levelList");
    if (!list.is_array() || floor < 1 || floor > static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(floor - 1)];
}

}  // namespace

// ---- kqYuanzhengItem --------------------------------------------------------------------------

kqYuanzhengItem::kqYuanzhengItem(engine::Node* layoutNode, int index) : m_index(index), m_node(layoutNode) {
    // Without a layout node all the parts stay null, yet the gate keeps its place and number among
    // the eight.
    if (!layoutNode) return;
    m_back = child<engine::Sprite>(layoutNode, kGateTagBack);
    m_shadow = child<engine::Sprite>(layoutNode, kGateTagShadow);
    m_button = child<engine::ControlButton>(layoutNode, kGateTagButton);
    m_arrow = child<engine::Sprite>(layoutNode, kGateTagArrow);
    // The rest position is stored before any animation runs, because jump returns the button to
    // it.
    if (m_button) m_buttonHome = m_button->getPosition();
    if (m_arrow) {
        m_arrowHome = m_arrow->getPosition();
        // The arrow bobs all the time, downwards first, whether it shows or not.
        using namespace engine;
        // Both targets are absolute, so the arrow swings between 7 below and 7 above its rest
        // position and cannot drift, however long it runs.
        m_arrow->runAction(RepeatForever::create(Sequence::create({MoveTo::create(0.9f, m_arrowHome + Vec2{0, -7}),
                                                                     MoveTo::create(0.9f, m_arrowHome + Vec2{0, 7})}))
                               .get());
        m_arrow->setVisible(false);
    }
}

const char* kqYuanzhengItem::picture(int gate) {
    static constexpr const char* kPictures[] = {
        "image/yuanzheng/IconBaGuaKai1.png",  "image/yuanzheng/IconBaGuaXiu1.png",    "image/yuanzheng/IconBaGuaSheng1.png",
        "image/yuanzheng/IconBaGuaShang1.png", "image/yuanzheng/IconBaGuaDu1.png",    "image/yuanzheng/IconBaGuaSeJing1.png",
        "image/yuanzheng/IconBaGuaSi1.png",   "image/yuanzheng/IconBaGuaJing1.png"};
    // Gate 1 takes the first picture; a number outside 1 to 8 gives an empty path.
    return gate >= 1 && gate <= kqYuanZhengWnd::kGates ? kPictures[gate - 1] : "";
}

// An open gate is coloured and can be tapped. One whose chest waits has a grey button but stays
// enabled, so that a tap can tell the player about the chest. A closed gate is grey with its back
// and disabled, and one passed earlier disappears from the wheel. Leaving the open state also
// takes the arrow away, but entering it does not bring the arrow up; that is left to showArrow.
void kqYuanzhengItem::refreshLevelSeq(int state) {
    m_state = state;
    setShown(m_node, state != kPassedEarlier);
    kqCampaignLooks::greyButton(m_button, state == kChestWaiting || state == kClosed);
    if (m_back) m_back->setGray(state == kClosed);
    if (m_button) m_button->setEnabled(state == kOpen || state == kChestWaiting);
    if (state != kOpen) showArrow(false);
}

void kqYuanzhengItem::showArrow(bool shown) { setShown(m_arrow, shown); }

// The action keeps a plain pointer to this gate, so the gate must not move in memory while the
// wheel's loop runs. The window's fixed array sees to that.
engine::ActionPtr kqYuanzhengItem::generateAnimArray() {
    return engine::CallFunc::create([this] { jump(); });
}

void kqYuanzhengItem::jump() {
    using namespace engine;
    if (!m_button) return;
    // The next move is relative, so the button first goes back to its rest position. If a jump
    // were cut off 20 up and the next began there, the button would end 20 too high.
    m_button->stopAllActions();
    m_button->setPosition(m_buttonHome);
    m_button->setScale(1);
    // Both sequences run together for 0.2 seconds: 30 up and down again, while the button shrinks
    // to 0.9 and grows back.
    m_button->runAction(Spawn::create({Sequence::create({MoveBy::create(0.1f, {0, 30}), MoveBy::create(0.1f, {0, -30})}),
                                       Sequence::create({ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1)})})
                            .get());
    if (m_shadow) {
        m_shadow->stopAllActions();
        m_shadow->setScale(1);
        m_shadow->runAction(Sequence::create({ScaleTo::create(0.1f, 0.8f), ScaleTo::create(0.1f, 1)}).get());
    }
}

// ---- kqYuanZhengWnd ---------------------------------------------------------------------------

engine::RefPtr<kqYuanZhengWnd> kqYuanZhengWnd::create() {
    auto wnd = engine::make<kqYuanZhengWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

// The unknown mark has one picture for all gates; the other kinds add the gate number, so "icon"
// with gate 3 gives image/icon/yuanzheng/icon3.png.
std::string kqYuanZhengWnd::markPicture(const char* kind, int gate) {
    const std::string name(kind);
    return kYzMarkBase + (name == "unknow" ? name : name + std::to_string(gate)) + ".png";
}

// Layout, panel, wheel and strip are required, and all are checked before any event is registered,
// so a failed init leaves no callback behind. Other parts may be missing.
bool kqYuanZhengWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    engine::Node* panel = layout.root->getChildByTag(kYzTagPanel);
    if (!panel) return false;
    m_wheel = panel->getChildByTag(kYzTagWheel);
    engine::Node* strip = panel->getChildByTag(kYzTagStrip);
    if (!m_wheel || !strip) return false;
    // The same number means two things here: under the wheel it is a gate, under the strip it is a
    // floor. A mark's picture tells which gate belongs to that floor.
    for (int g = 1; g <= kGates; ++g) {
        m_gates[static_cast<size_t>(g - 1)] = kqYuanzhengItem(m_wheel->getChildByTag(g), g);
        onClick(m_gates[static_cast<size_t>(g - 1)].button(), [this, g] { onGate(g); });
        m_marks[static_cast<size_t>(g - 1)] = child<engine::Sprite>(strip, g);
    }
    m_btnChest = child<engine::ControlButton>(panel, kYzTagChest);
    m_chestLight = child<engine::Sprite>(panel, kYzTagChestLight);
    if (m_chestLight) {
        // The light makes a full turn every 5 seconds all the time; refreshChest only switches its
        // visibility.
        m_chestLight->runAction(engine::RepeatForever::create(engine::RotateBy::create(5, 360)).get());
        m_chestLight->setVisible(false);
    }
    m_completion = panel->getChildByTag(kYzTagCompletion);
    m_wrongHint = panel->getChildByTag(kYzTagHint);
    setShown(m_completion, false);
    setShown(m_wrongHint, false);
    m_lbFloor = kqRankDigits::replace(panel->getChildByTag(kYzTagFloor), kYzDigitScale);
    m_lbFloorScore = child<engine::Label>(panel, kYzTagFloorScore);
    m_lbTodayScore = child<engine::Label>(panel, kYzTagTodayScore);
    m_lbReset = child<engine::Label>(panel, kYzTagResetCount);
    m_btnWorld = child<engine::ControlButton>(panel, kYzTagWorld);
    m_btnRule = child<engine::ControlButton>(panel, kYzTagRule);
    m_btnShop = child<engine::ControlButton>(panel, kYzTagShop);
    m_btnRank = child<engine::ControlButton>(panel, kYzTagRank);
    m_btnJiFen = child<engine::ControlButton>(panel, kYzTagJiFen);
    m_btnReset = child<engine::ControlButton>(panel, kYzTagReset);
    onClick(m_btnChest, [this] { onBtnAward(); });
    onClick(m_btnWorld, [this] { onWorld(); });
    onClick(m_btnRule, [this] { onRule(); });
    onClick(m_btnShop, [this] { onShop(); });
    onClick(m_btnRank, [this] { onRank(); });
    onClick(m_btnJiFen, [this] { onJiFen(); });
    onClick(m_btnReset, [this] { onReset(); });
    if (m_btnJiFen) {
        // The dot stays hidden until the handler has a score record and reports an award to be
        // noticed.
        if (engine::RefPtr<engine::Sprite> dot = engine::Sprite::create(NOTIFY_TAG_PATH)) {
            dot->setPosition({80, 80});
            m_btnJiFen->addChild(dot.get(), 10);
            kqUIEffect::createNotifyTagScaleAction(dot.get());
            dot->setVisible(false);
            m_scoreNotify = dot.get();
        }
    }
    addChild(layout.root.get());
    m_moneyPanel = createMoneyPanel({EResIconType::Yuanzheng, EResIconType::Gold, EResIconType::Diamond}, [this] {
        // Keeps the window alive through its own hiding, which the money panel's callback starts.
        engine::RefPtr<kqYuanZhengWnd> hold(this);
        hide();
    });
    if (m_moneyPanel && m_moneyPanel->node()) addChild(m_moneyPanel->node().get(), 5);
    useBackground(false, false);

    if (g_GameEventMgr) {
        namespace ev = kqGameEvent;
        g_GameEventMgr->registerEvent(
            this,
            [this] {
                const kqYuanZhengHandler* h = yzExpedition();
                if (!h || !h->yuanZhengLevelRivalAckData()) return;
                // Rival and gate are copied before the window is shown, so it works on values that
                // no longer depend on the handler or on a later tap. The gate is the one onGate
                // stored with the request.
                const Json rival = *h->yuanZhengLevelRivalAckData();
                const int gate = m_nCurIndex;
                onWndStack([&](kqWndStack& stack) { kqWnd::showYuanZhengEnemy(stack, rival, gate); });
            },
            ev::Evetn_YuanZhengRivalInfo_Ack);
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, ev::Evetn_YuanZhengLevelListInfo_Ack);
        g_GameEventMgr->registerEvent(this, [this] { refresh(); }, ev::Event_YuanZhengWnd_Open);
        g_GameEventMgr->registerEvent(
            this,
            [] {
                // Updates the handler's data and draws nothing itself; drawing is done by the
                // callbacks that call refresh.
                if (kqYuanZhengHandler* h = yzExpedition()) h->refreshYuanzhengData();
            },
            ev::Event_YuanZhengAward_Ack);
        // The verdict takes two events: the first stores the battle's answer and opens the balance
        // screen, the second shows the verdict.
        g_GameEventMgr->registerEvent(this, [this] { onBattleEnd(); }, ev::Event_YuanZhengBattleEnd);
        g_GameEventMgr->registerEvent(this, [this] { onBalanceOverWin(); }, ev::Event_BalanceOver_Win);
        g_GameEventMgr->registerEvent(
            this,
            [this] {
                // A score answer changes only today's score and the dot, so the gates and their
                // running animations are left alone.
                const kqYuanZhengHandler* h = yzExpedition();
                if (!h || !h->scoreInfo()) return;
                setText(m_lbTodayScore, std::to_string(kqRecord::intNumber(*h->scoreInfo(), "TodayScore")));
                setShown(m_scoreNotify, h->getJiFenNotify());
            },
            ev::Event_YuanZhengScoreAward_Ack);
    }
    return true;
}

void kqYuanZhengWnd::doDestroy() {
    // The pointer is cleared after the release, so a second call skips the panel.
    if (m_moneyPanel) {
        m_moneyPanel->free();
        if (m_moneyPanel->node()) m_moneyPanel->node()->removeFromParent();
        m_moneyPanel = nullptr;
    }
    if (!g_GameEventMgr) return;
    namespace ev = kqGameEvent;
    // This list must name every event that init registers, since the callbacks capture this
    // window. An event added there has to be added here too.
    for (auto event : {ev::Evetn_YuanZhengRivalInfo_Ack, ev::Evetn_YuanZhengLevelListInfo_Ack, ev::Event_YuanZhengWnd_Open,
                       ev::Event_YuanZhengAward_Ack, ev::Event_YuanZhengBattleEnd, ev::Event_BalanceOver_Win,
                       ev::Event_YuanZhengScoreAward_Ack})
        g_GameEventMgr->unregisterEvent(this, event);
}

engine::Node* kqYuanZhengWnd::chestIdle() const { return m_chestIdle.get(); }

engine::Node* kqYuanZhengWnd::gateButton(int g) const {
    return g >= 1 && g <= kGates ? m_gates[static_cast<size_t>(g - 1)].button() : nullptr;
}

// The order matters: the handler's data is brought up to date before floor and chest are read, and
// m_nCurStep is set before refreshGates, which compares floors with it. The wheel is shown first,
// so a reset undoes an earlier completion display.
void kqYuanZhengWnd::refresh() {
    setShown(m_completion, false);
    setShown(m_wheel, true);
    refreshReset();
    kqYuanZhengHandler* h = yzExpedition();
    if (h) h->refreshYuanzhengData();
    m_nCurStep = h ? h->curLevel() : 1;
    kqRankDigits::show(m_lbFloor, m_nCurStep);
    if (const Json* floor = floorRecord(m_nCurStep)) setText(m_lbFloorScore, std::to_string(kqRecord::intNumber(*floor, "score")));
    // An award index above 0 means a passed floor's chest has not been taken; it changes gates and
    // chest alike.
    const bool chestWaits = h && h->curAwardIndex() > 0;
    refreshGates(chestWaits);
    refreshChest(chestWaits);
    // The completion picture replaces the wheel only on the last floor, once that floor is marked
    // as passed and its chest is no longer waiting.
    if (h && !chestWaits && m_nCurStep == YUANZHENG_LEVEL_COUNT && h->levelListInfo()) {
        const Json& states = kqRecord::at(*h->levelListInfo(), "LevelStateList");
        if (states.is_array() && states.size() >= static_cast<size_t>(YUANZHENG_LEVEL_COUNT) &&
            kqRecord::intNumber(states[static_cast<size_t>(YUANZHENG_LEVEL_COUNT - 1)], "PassLevel") != 0) {
            setShown(m_completion, true);
            setShown(m_wheel, false);
        }
    }
    if (h && h->scoreInfo()) {
        setText(m_lbTodayScore, std::to_string(kqRecord::intNumber(*h->scoreInfo(), "TodayScore")));
        setShown(m_scoreNotify, h->getJiFenNotify());
    }
}

// Needs the player and the expedition's base record; without them label and button stay as they
// are.
void kqYuanZhengWnd::refreshReset() {
    const kqYuanZhengHandler* h = yzExpedition();
    if (!h || !h->yuanZhengBaseInfo() || !g_Self) return;
    const kqVipLevelDescTable* vip = kqTables::find<kqVipLevelDescTable>();
    const int openLevel = vip ? vip->yuanzhengResetOpenViplv : 0;
    const rvVipLevelDescRecord* record = vip ? vip->getRecord(g_Self->getVipLevel()) : nullptr;
    bool usable = false;
    // An opening level of 0, also used when the table is missing, counts as not available rather
    // than as open to everyone.
    if (vip && openLevel > 0 && g_Self->getVipLevel() >= openLevel) {
        const int times = record && record->yuanzhengResetTimes ? static_cast<int>(*record->yuanzhengResetTimes) : 0;
        const int used = kqRecord::intNumber(*h->yuanZhengBaseInfo(), "ResetCount");
        // Shows resets left over resets allowed: 3 allowed and 1 used gives "(2/3)". More used
        // than allowed shows 0 left, and the button is disabled as soon as none remain.
        setText(m_lbReset, "(" + std::to_string(std::max(0, times - used)) + "/" + std::to_string(times) + ")");
        usable = used < times;
    } else {
        setText(m_lbReset, "(vip" + std::to_string(openLevel) + getStringTable(kYzStrResetVip));
    }
    kqCampaignLooks::greyButton(m_btnReset, !usable);
    if (m_btnReset) m_btnReset->setEnabled(usable);
}

// Works in layers, each overriding the one before: every gate open and every mark unknown, then
// the closed gates, then the clues, then the floors already passed. Changing the order would let a
// clue's picture cover the mark of a passed floor, or put an arrow on a closed gate.
void kqYuanZhengWnd::refreshGates(bool chestWaits) {
    for (engine::Sprite* mark : m_marks)
        if (mark) {
            mark->setTexture(markPicture("unknow", 0));
            mark->setGray(false);
        }
    for (kqYuanzhengItem& gate : m_gates) {
        gate.refreshLevelSeq(kqYuanzhengItem::kOpen);
        gate.showArrow(false);
    }
    const kqYuanZhengHandler* h = yzExpedition();
    // Without a handler all eight gates stay open and jump.
    if (!h) return startJumps();
    const auto gateAt = [this](int g) -> kqYuanzhengItem* { return &m_gates[static_cast<size_t>(g - 1)]; };
    const auto markAt = [this](int floor) { return m_marks[static_cast<size_t>(floor - 1)]; };
    if (h->levelIndexInfo())
        kqRecord::forEach(kqRecord::at(*h->levelIndexInfo(), "LevelIndexList"), [&](const Json& entry) {
            if (std::optional<int> g = gateNumber(kqRecord::at(entry, "BaseIndex"))) gateAt(*g)->refreshLevelSeq(kqYuanzhengItem::kClosed);
            else echo("expedition: a closed gate outside 1 to 8 is ignored");
        });

    // The clues the world's event holds, else the expedition event's own.
    const Json* tasks = g_Self->kWorldHandler ? g_Self->kWorldHandler->getWorldYuanzhengTaskList() : nullptr;
    if (!tasks && h->bgzEventInfo()) tasks = &kqRecord::at(*h->bgzEventInfo(), "TaskList");
    if (tasks)
        kqRecord::forEach(*tasks, [&](const Json& task) {
            // Only a completed task reveals its clue.
            if (kqRecord::intNumber(task, "Complete") != 1) return;
            const Json& floors = kqRecord::at(task, "BgzIndex");
            const Json& answers = kqRecord::at(task, "Answer");
            // A clue names two floors and two gates, paired by position: BgzIndex [2, 5] with
            // Answer [3, 7] says gate 3 for floor 2 and gate 7 for floor 5.
            if (!floors.is_array() || !answers.is_array() || floors.size() < 2 || answers.size() < 2) return;
            const std::optional<int> f1 = floorNumber(floors[0]), f2 = floorNumber(floors[1]);
            const std::optional<int> a1 = gateNumber(answers[0]), a2 = gateNumber(answers[1]);
            // One bad number drops the whole task, so half a clue is never drawn.
            if (!f1 || !f2 || !a1 || !a2) {
                echo("expedition: a clue task's floors or gates are out of range; it is ignored");
                return;
            }
            if (engine::Sprite* m = markAt(*f1)) m->setTexture(markPicture("icon", *a1));
            if (engine::Sprite* m = markAt(*f2)) m->setTexture(markPicture("icon", *a2));
            // Both floors get their mark, but the arrow appears only for the floor the player is
            // on, and only if the gate is still open.
            if (m_nCurStep == *f1) {
                if (gateAt(*a1)->state() == kqYuanzhengItem::kOpen) gateAt(*a1)->showArrow(true);
            } else if (m_nCurStep == *f2) {
                if (gateAt(*a2)->state() == kqYuanzhengItem::kOpen) gateAt(*a2)->showArrow(true);
            }
        });

    const std::vector<int>& passed = h->seqRankIndex();
    // The position in the list is the floor and the value its gate. With [4, 1, 6] on floor 3 and
    // a chest waiting, floors 1 and 2 get grey marks and gates 4 and 1 leave the wheel, while
    // floor 3 gets the current mark of gate 6, which stays as chest waiting.
    for (size_t k = 1; k <= passed.size() && k <= static_cast<size_t>(kGates); ++k) {
        const int g = passed[k - 1];
        if (g < 1 || g > kGates) {
            // A bad entry is passed over, but its floor still counts, so the later floors keep
            // their own marks.
            echo("expedition: a passed floor's gate outside 1 to 8 is ignored");
            continue;
        }
        engine::Sprite* m = markAt(static_cast<int>(k));
        if (static_cast<int>(k) == m_nCurStep && chestWaits) {
            if (m) m->setTexture(markPicture("cur", g));
            gateAt(g)->refreshLevelSeq(kqYuanzhengItem::kChestWaiting);
        } else {
            if (m) {
                m->setTexture(markPicture("icon", g));
                m->setGray(true);
            }
            gateAt(g)->refreshLevelSeq(kqYuanzhengItem::kPassedEarlier);
        }
    }
    // Comes last because the loop is built from the gates' final states.
    startJumps();
}

void kqYuanZhengWnd::startJumps() {
    using namespace engine;
    if (!m_wheel) return;
    // The old loop is stopped even if no gate is open now; otherwise it would go on moving gates
    // that have since been closed or passed.
    m_wheel->stopActionByTag(kYzActionJumps);
    std::vector<ActionPtr> steps;
    for (kqYuanzhengItem& gate : m_gates) {
        if (gate.state() != kqYuanzhengItem::kOpen) continue;
        // The call that starts a jump takes no time, so the gates follow each other at 0.1 seconds
        // although a jump lasts 0.2, and neighbours overlap. With eight open gates a round takes 8
        // x 0.1 + 1.5 = 2.3 seconds.
        steps.push_back(DelayTime::create(0.1f));
        steps.push_back(gate.generateAnimArray());
    }
    // With no open gate there is nothing to repeat, so no loop is started.
    if (steps.empty()) return;
    steps.push_back(DelayTime::create(1.5f));
    engine::RefPtr<RepeatForever> loop = RepeatForever::create(Sequence::create(steps));
    loop->setTag(kYzActionJumps);
    m_wheel->runAction(loop.get());
}

// Light and idle animation take turns: the light shows while a chest waits, the animation while
// none does. The skeleton is created the first time it is needed and then kept, and a failed
// creation is tried again at the next refresh.
void kqYuanZhengWnd::refreshChest(bool chestWaits) {
    setShown(m_chestLight, chestWaits);
    if (!chestWaits && !m_chestIdle && m_btnChest) {
        m_chestIdle = engine::SkeletonAnimation::create(kYzChestSkeleton, kYzChestAtlas);
        if (m_chestIdle) {
            m_chestIdle->setPosition({57, 39});
            m_chestIdle->setAnimation(0, "animation", true);
            m_btnChest->addChild(m_chestIdle.get(), 1);
        }
    }
    setShown(m_chestIdle.get(), !chestWaits);
}

void kqYuanZhengWnd::onGate(int g) {
    kqYuanZhengHandler* h = yzExpedition();
    if (!h) return;
    // An untaken chest blocks every gate, including the passed one that still shows, so the tap
    // gives a bubble and sends nothing.
    if (h->curAwardIndex() > 0) return yzBubble(kYzStrChestWaits);
    // Stored before the request because the callback for the answer takes the gate number from
    // here.
    m_nCurIndex = g;
    kqNetMsgYuanZheng::YuanZhengLevelRival_Req(h->curLevel(), g);
}

void kqYuanZhengWnd::onBtnAward() {
    const kqYuanZhengHandler* h = yzExpedition();
    if (!h || !h->yuanZhengLevelAward()) return;
    // A copy, so the award box does not depend on the handler's answer staying the same while it
    // opens.
    const Json list = kqRecord::at(*h->yuanZhengLevelAward(), "AwardItemList");
    onWndStack([&](kqWndStack& stack) { kqWnd::showCommonItemAward(stack, EGiftBoxAwardType::YuanZhengGift, list, Json()); });
}

void kqYuanZhengWnd::onWorld() {
    hide();
    if (g_Self && g_Self->kWorldHandler) g_Self->kWorldHandler->openWorld();
}

void kqYuanZhengWnd::onRule() {
    onWndStack([](kqWndStack& stack) { kqWnd::showRuleWnd(stack, RuleType_Yuanzheng); });
}

void kqYuanZhengWnd::onShop() {
    onWndStack([this](kqWndStack& stack) {
        kqWnd::showShop(stack, EShopType::EShopType_YuanZheng);
        // This window is only made invisible and set as the shop's previous window. If no shop has
        // come up, it stays visible.
        if (kqBaseWnd* shop = stack.getWnd(kqWnd::Shop)) {
            setVisible(false);
            shop->setPrevWnd(this);
        }
    });
}

void kqYuanZhengWnd::onRank() { kqNetMsgYuanZheng::TopBgzScoreList_Req(); }

void kqYuanZhengWnd::onJiFen() {
    onWndStack([](kqWndStack& stack) { kqWnd::showYuanZhengJiFen(stack); });
}

// The request goes out from the message box's callback; without a message box nothing is sent.
void kqYuanZhengWnd::onReset() {
    if (!g_MessageBox) return;
    g_MessageBox->showYesNo(getStringTable(kYzStrResetTitle), getStringTable(kYzStrResetText),
                            [] { kqNetMsgYuanZheng::YuanZhengReset_Req(); });
}

void kqYuanZhengWnd::onBattleEnd() {
    // The answer is kept here because its verdict has to wait until the balance screen has ended.
    m_battleResult = kqCombatResult::runningAnswer();
    kqScreens::show(kqShowBalance{kqCombatResult::runningOutcome()});
}

void kqYuanZhengWnd::onBalanceOverWin() {
    // Balance screens of fights this window stored no answer for end here.
    if (!m_battleResult) return;
    // Copied out first, since the reset destroys the stored value. Clearing it before showing
    // means a repeated event cannot show the same verdict twice.
    const Json result = *m_battleResult;
    m_battleResult.reset();
    showBattleResult(result);
}

// Shows a verdict only in the expedition's lineup mode and for a grade above failure, so a lost
// fight gives no hint about the gate. A grade or verdict that is not a number ends it too.
void kqYuanZhengWnd::showBattleResult(const Json& result) {
    if (!kqEmbattleModeNow || kqEmbattleModeNow() != EMBATTLE_TYPE_YUANZHENG) return;
    const Json& grade = kqRecord::at(result, "Result");
    if (!grade.is_number() || grade.get<double>() <= EBattleResult::EBattleResult_fail) return;
    const Json& verdict = kqRecord::at(result, "YuanZhengResult");
    if (!verdict.is_number()) return;
    // A win at the wrong gate gets the timed hint picture, the two right answers get bubbles, and
    // other values show nothing.
    switch (kqRecord::whole(verdict)) {
        case EYuanzhengBattleResult::EYuanzhengBattleResult_winAndRight: yzBubble(kYzStrWinRight); break;
        case EYuanzhengBattleResult::EYuanzhengBattleResult_winButWrong: showWrongHint(); break;
        case EYuanzhengBattleResult::EYuanzhengBattleResult_rightAndOver: yzBubble(kYzStrRightAndOver); break;
        default: break;
    }
}

void kqYuanZhengWnd::showWrongHint() {
    using namespace engine;
    if (!m_wrongHint) return;
    // Stops the countdown of an earlier hint; otherwise its Hide would still run and cut the new
    // showing short.
    m_wrongHint->stopActionByTag(kYzActionHint);
    m_wrongHint->setVisible(true);
    RefPtr<Sequence> hide = Sequence::create({DelayTime::create(kHintSeconds), Hide::create()});
    hide->setTag(kYzActionHint);
    m_wrongHint->runAction(hide.get());
}
