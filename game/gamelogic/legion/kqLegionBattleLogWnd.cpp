/*
 * Shows the legion battle's fight log as a scrolling list of sentences and lets a tap on a row
 * open the other player's arena tips. kqLegionBattleLogWnd::refresh builds a new list view for
 * each answer but reuses the row objects, and each row turns its entry into text. A tap sends an
 * arena info request; the window then waits for the log-player event and reads the record from the
 * rank handler. Numbers and ids in an entry may come as numbers or as text, so they are converted
 * before they are compared or used.
 */
#include "game/gamelogic/legion/kqLegionBattleLogWnd.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqGameText.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/social/kqNetMsgRank.hpp"
#include "game/gamecore/social/kqRankHandler.hpp"
#include "game/gamelogic/arena/kqArenaWnds.hpp"
#include "game/gamelogic/legion/kqLegionBattleLooks.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"
#include "native/kqTableViewHelper.hpp"

using Json = nlohmann::ordered_json;
using kqNodeKit::child;
using kqNodeKit::onClick;
using kqNodeKit::setText;
namespace looks = kqLegionBattleLooks;

namespace {

constexpr int kStrLord = 400130, kStrYou = 400678, kStrChallenged = 400679, kStrDefendWon = 400680,
              kStrDefendLost = 400681, kStrAttacked = 400682, kStrMember = 400683, kStrAttackWon = 400684,
              kStrAttackLost = 400685, kStrPoints = 600197;

// A score change sent as a number or as the text of one.
double logNumber(const Json& value) {
    // Text is read up to the first character that doesn't belong to a number: "-15" gives -15 and
    // text without a leading number gives 0. Null and other kinds of value also give 0.
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return std::strtod(value.get<std::string>().c_str(), nullptr);
    return 0;
}

// The arena record the rankings hold, in the answer's form the player tips read.
Json heldArenaInfo() {
    // The object stays empty when there is no player or rank handler, so a reader must expect the
    // two records below to be absent.
    Json info = Json::object();
    const kqRankHandler* ranks = g_Self ? g_Self->kRankHandler.get() : nullptr;
    if (!ranks) return info;
    const kqRankHandler::ArenaRecord& r = ranks->arenaRecord();
    info["ArenaBaseInfo"] = Json{{"PlayerId", r.player.playerId}, {"RoleName", r.player.roleName},
                                 {"Level", r.player.level},       {"VipLevel", r.player.vipLevel},
                                 {"FightValue", r.fightValue},    {"HeadIconId", r.player.headIconId},
                                 {"Rank", r.rank}};
    Json heroes = Json::array();
    for (const kqRankHandler::TeamHero& h : r.heroes)
        heroes.push_back({{"FormationIndex", h.formationIndex}, {"TemplateId", h.templateId}, {"Level", h.level},
                          {"Quality", h.quality}, {"Star", h.star}});
    info["FormationHeroInfo"] = Json{{"HeroList", std::move(heroes)}};
    return info;
}

}  // namespace

// ---- a row -----------------------------------------------------------------------------------------

engine::RefPtr<kqLegionBattleLogItem> kqLegionBattleLogItem::create(engine::Node* node) {
    if (!node) return nullptr;
    auto item = engine::make<kqLegionBattleLogItem>();
    item->m_node = node;
    item->m_btnTouch = child<engine::ControlButton>(node, kTagTouch);
    item->m_message = child<engine::Label>(node, kTagMessage);
    item->m_time = child<engine::Label>(node, kTagTime);
    // The row lets the list scroll under it; a slide is no tap.
    if (item->m_btnTouch) {
        item->m_btnTouch->setSwallowsTouches(false);
        item->m_btnTouch->setMoveThreshold(MOVE_TEST_DELTA);
    }
    // The callback holds a plain pointer and doesn't keep the row alive, so the row has to exist
    // for as long as its button can be tapped.
    kqLegionBattleLogItem* self = item.get();
    onClick(item->m_btnTouch, [self] { self->onTouch(); });
    return item;
}

std::string kqLegionBattleLogItem::sentence(const Json& entry, long long selfId) {
    // The ids are compared as text, which lets an id sent as a string match the player's number. A
    // match replaces the name with the word for "you".
    const std::string member = looks::text(kqRecord::at(entry, "SelfPlayerId")) == std::to_string(selfId)
                                   ? getStringTable(kStrYou)
                                   : looks::text(kqRecord::at(entry, "SelfPlayerName"));
    const double change = logNumber(kqRecord::at(entry, "ChangeGrade"));
    const std::string out = looks::text(kqRecord::at(entry, "OutPlayerName"));
    // OpType 1 is the case where the outside player challenged the member; any other value is told
    // as the member's own attack.
    if (looks::text(kqRecord::at(entry, "OpType")) == "1") {
        const std::string head = getStringTable(kStrLord) + " [" + out + "] " + getStringTable(kStrChallenged) + " [" + member + "] ";
        // A change of 0 still counts as a successful defence, told with 0 points. A loss is shown
        // without its sign: -15 gives the lost sentence with 15.
        if (change >= 0) return head + getStringTable(kStrDefendWon) + " " + looks::wholeNumber(change) + " " + getStringTable(kStrPoints);
        return head + getStringTable(kStrDefendLost) + " " + looks::wholeNumber(-change) + " " + getStringTable(kStrPoints);
    }
    const std::string head = " [" + member + "] " + getStringTable(kStrAttacked) + " [" +
                             looks::text(kqRecord::at(entry, "OutLegionName")) + "] " + getStringTable(kStrMember) + " [" + out + "] ";
    // Here 0 is not a win, unlike in the defence above, and the lost sentence names no points.
    if (change > 0) return head + getStringTable(kStrAttackWon) + " " + looks::wholeNumber(change) + " " + getStringTable(kStrPoints);
    return head + getStringTable(kStrAttackLost);
}

void kqLegionBattleLogItem::refresh(const Json& entry) {
    m_entry = entry;
    m_held = true;
    setText(m_message, sentence(entry, g_Self ? g_Self->getPlayerId() : 0));
    // The age is kept at 0 or more, so an entry stamped slightly ahead of the server's time
    // doesn't show a negative age.
    const double ago = std::max(0.0, currentServerTime() - kqRecord::number(entry, "LogTm") - TIME_DELT);
    setText(m_time, "(" + kqUtil::getPassTimeShort(ago) + ")");
}

void kqLegionBattleLogItem::onTouch() {
    // A row that was never filled has no player to ask about, so the tap does nothing.
    if (!m_held) return;
    // The id comes as a number or as its text.
    const auto playerId = static_cast<long long>(logNumber(kqRecord::at(m_entry, "OutPlayerId")));
    // The asker value marks the request as coming from the legion battle. Nothing opens here: the
    // tips appear in onArenaShowTipAck, once the window's event arrives.
    kqNetMsgRank::PlayerArenaInfo_Req(playerId, kqNetMsgRank::ArenaInfoAsker::LegionBattle);
}

// ---- the window ------------------------------------------------------------------------------------

engine::RefPtr<kqLegionBattleLogWnd> kqLegionBattleLogWnd::create() {
    auto wnd = engine::make<kqLegionBattleLogWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionBattleLogWnd::init() {
    engine::Node* panel = kqLegionBattleLooks::loadPopup(*this, kLayout, m_reader, m_btnClose);
    if (!panel) return false;
    // The list area may be missing without failing init; refresh then returns before it builds a
    // list.
    m_listArea = panel->getChildByTag(kTagList);
    if (g_GameEventMgr)
        g_GameEventMgr->registerEvent(this, [this] { onArenaShowTipAck(); }, kqGameEvent::Event_LegionBattle_LogPlayer_InfoAck);
    return true;
}

void kqLegionBattleLogWnd::doDestroy() {
    if (g_GameEventMgr) g_GameEventMgr->unregisterEvent(this, kqGameEvent::Event_LegionBattle_LogPlayer_InfoAck);
    // The list is emptied before the rows, because its cells are the nodes of those rows.
    if (m_list) m_list->clear();
    m_rows.clear();
}

void kqLegionBattleLogWnd::refresh(const Json& answer) {
    const Json& list = kqRecord::at(answer, "LegionFightLogList");
    // An answer without a log array counts as zero entries and leaves an empty list.
    const size_t count = list.is_array() ? list.size() : 0;
    // The old cells and view go first, as the same row nodes are added to a new view below.
    // m_listView and m_shown are reset here, so an early return leaves neither a stale view nor a
    // wrong count.
    if (m_list) m_list->clear();
    if (m_listView) m_listView->removeFromParentAndCleanup(true);
    m_listView = nullptr;
    m_shown = 0;
    if (!m_listArea) return;
    m_list = kqTableViewHelper::create();
    // The content is as tall as all the rows together, so 4 entries take 4 * kHeight, while the
    // visible part is the size of the list area.
    m_listView = m_list->createTableView({kqLegionBattleLogItem::kWidth, kqLegionBattleLogItem::kHeight * static_cast<float>(count)},
                                         m_listArea->getContentSize(), 1, this);
    if (!m_listView) return;
    m_listView->setPosition({0, 0});
    m_listArea->addChild(m_listView);
    // Rows are kept between refreshes, so the layout is loaded only when more are needed. With 3
    // rows held and 5 entries, 2 are made; with 5 held and 2 entries, none are, and the last 3
    // stay out of the list.
    if (m_rows.size() < count && !m_list->loadLayoutFile(kqLegionBattleLogItem::kLayout)) return;
    while (m_rows.size() < count) {
        engine::RefPtr<kqLegionBattleLogItem> row = kqLegionBattleLogItem::create(m_list->readLayoutNode().get());
        if (!row) return;
        m_rows.push_back(row);
    }
    for (size_t k = 0; k < count; ++k) {
        m_rows[k]->refresh(list[k]);
        m_list->addCell(m_rows[k]->node());
    }
    // Set only once every entry has its row in the list.
    m_shown = count;
    m_list->refreshTabelView();
    // The list takes the close button's touch priority, read at each refresh because the list
    // helper is new each time.
    if (m_btnClose) m_list->setTouchPriority(m_btnClose->getTouchPriority());
}

void kqLegionBattleLogWnd::onArenaShowTipAck() {
    // The event's callback receives no data, so the record must already be in the rank handler
    // when the event fires. It is copied into info at that moment.
    const Json info = heldArenaInfo();
    onWndStack([&](kqWndStack& stack) { kqWnd::showArenaPlayerTips(stack, info); });
}
