/*
 * Turns broadcast records into coloured sentences and runs them one at a time across a banner on
 * the running scene. Player broadcasts join the back of one queue, system notices the front. When
 * no line is moving, a new message starts the queue; otherwise the end of the moving line fetches
 * the next text. System notices repeat through timed sequences on the ticker node itself, apart
 * from the line's movement, and each round also asks the source for a further record. m_itemsState
 * is 1 while a line is under way.
 */
#include "game/gamelogic/wnd/kqBubble_Broadcast.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/skill/kqSkillData.hpp"
#include "game/gamecore/world/kqWorldData.hpp"

#include <cmath>
#include <type_traits>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/Director.hpp"
#include "engine/Scene.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamebase/kqLayout.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamecore/data/kqWorldTables.hpp"
#include "game/gamecore/kqConstants.hpp"
#include "game/gamecore/data/kqGodEquipTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqSkillTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamebase/GlobalVars.hpp"

kqBubble_Broadcast* g_BubbleBroadcast = nullptr;

using Json = nlohmann::ordered_json;

namespace {

enum : int { kBannerTag = 1, kTickerBgTag = 1, kTextAreaTag = 2 };

// ---- Records of the data tables --------------------------------------------------------------
// What the ticker needs of a record: its name (translated, as the tables give names) and its
// quality, read through the table's typed reader.

struct NamedRecord {
    std::string name;
    int quality = 0;
};

template <class Record>
NamedRecord named(const Record& r) {
    NamedRecord out{r.name, 0};
    // The tables' record types differ: quality may be optional, a plain value or not there at all,
    // in which case it stays 0. The choice is made at compile time for each type.
    if constexpr (requires { r.quality.value_or(0); })
        out.quality = static_cast<int>(r.quality.value_or(0));
    else if constexpr (requires { static_cast<int>(r.quality); })
        out.quality = static_cast<int>(r.quality);
    return out;
}

// The record of an id, or nothing. A reader that answers every id (the skill table's common
// record) gives that answer.
template <class Table>
std::optional<NamedRecord> lookup(const Table& table, std::optional<double> id) {
    // A missing table and an id that was no number end the same way, so callers need only test the
    // result.
    if (!table || !id) return std::nullopt;
    // getRecord may return a pointer, an optional or the record itself, and decltype(auto) keeps
    // whichever it is, reference included, for the branches below. The id loses its fraction in
    // the cast: 12.9 asks for 12.
    decltype(auto) r = table->getRecord(static_cast<int>(*id));
    if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(r)>>) {
        if (!r) return std::nullopt;
        return named(*r);
    } else if constexpr (requires { r.has_value(); }) {
        if (!r) return std::nullopt;
        return named(*r);
    } else {
        return named(r);
    }
}

std::optional<NamedRecord> itemRecord(std::optional<double> id) {
    return lookup(kqTables::find<kqItemTable>(), id);
}
std::optional<NamedRecord> heroRecord(std::optional<double> id) {
    // Zero and negative ids are turned away here, so they give no hero whatever the table would
    // answer.
    if (!id || *id <= 0) return std::nullopt;
    return lookup(kqTables::find<kqHeroTable>(), id);
}
// The skill table answers every id: one it lacks gives its common record.
std::string skillName(std::optional<double> id) {
    std::optional<NamedRecord> r = lookup(kqTables::find<kqSkillTable>(), id);
    // The literal is used when the lookup yields nothing, for instance without the table or
    // without a numeric id.
    return r ? r->name : std::string("common record");
}
std::optional<NamedRecord> godEquipRecord(std::optional<double> id) {
    return lookup(kqTables::find<kqGodEquipTable>(), id);
}
std::optional<NamedRecord> worldTaskRecord(std::optional<double> id) {
    return g_DataConfig ? lookup(kqTables::find<kqWorldTaskTable>(), id) : std::nullopt;
}

// ---- Values of a broadcast -------------------------------------------------------------------

const Json& field(const Json& notice, const char* key) {
    // One lasting null value answers for a missing key and for a notice that is no object, so
    // callers can hold a reference in each case. Otherwise the reference points into the notice
    // and is good only as long as the notice is.
    static const Json absent;
    if (!notice.is_object()) return absent;
    auto it = notice.find(key);
    return it == notice.end() ? absent : *it;
}

std::optional<double> number(const Json& v) { return kqJsonNumber(v); }

// Numbers in decimal without a fraction; digit texts as they are.
std::string valueText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) {
        // Numbers pass through double and are rounded: 15 gives "15" and 15.7 gives "16". Text
        // beyond 39 characters is cut off at the end of the buffer.
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.0f", v.get<double>());
        return buf;
    }
    return "";
}

// Present and neither 0 nor "0".
bool isSet(const Json& v) {
    if (v.is_null()) return false;
    if (v.is_string()) return v.get<std::string>() != "0";
    if (v.is_number()) return v.get<double>() != 0;
    return true;
}

std::string S(int id) { return getStringTable(id); }

std::string equipName(const NamedRecord& r) {
    return kqUtil::getRichColorString(r.name, kqColor::getEquipColor(r.quality).second);
}
std::string heroName(const NamedRecord& r) {
    return kqUtil::getRichColorString(r.name, kqColor::getHeroColor(r.quality).second);
}

// Builds the part of the sentence that follows the player's name. The type chooses the
// string-table pieces, and Value1 and Value2 fill the gaps between them, either as ids to look up
// or as plain values.
std::string broadcastBody(const Json& notice) {
    namespace T = WS_NoticeType;
    const Json& v1 = field(notice, "Value1");
    const Json& v2 = field(notice, "Value2");
    const std::optional<double> type = number(field(notice, "NoticeType"));
    // The -1 stands in for a type that is not a number, so the empty optional is not read.
    switch (type ? static_cast<int>(*type) : -1) {
        case T::EBarEquip:
            if (auto item = itemRecord(number(v1))) return S(400384) + equipName(*item) + S(400385);
            return "";
        case T::EBarHero:
            if (auto hero = heroRecord(number(v1))) return S(400384) + heroName(*hero) + S(400385);
            return "";
        case T::EHeroStart5:
            if (auto hero = heroRecord(number(v1))) return S(400386) + heroName(*hero) + S(600146);
            return "";
        case T::EHeroSkill:
            if (auto hero = heroRecord(number(v1)))
                return S(400390) + heroName(*hero) + S(600147) + skillName(number(v2)) + S(600148);
            return "";
        case T::EGem:
            if (auto gem = itemRecord(number(v1))) return S(400392) + equipName(*gem) + S(400393);
            return "";
        case T::ELevel:
            // Value2 comes first in the longer sentence: with Value1 30 and Value2 2 the text runs
            // 400394, "2", 600150, "30", 600151. A missing Value2 counts as 0 and gives the
            // shorter one.
            if (number(v2).value_or(0) > 0) return S(400394) + valueText(v2) + S(600150) + valueText(v1) + S(600151);
            return S(600152) + valueText(v1) + S(600151);
        case T::EActivity: return S(600153);
        case T::EArenaBestRank: {
            const std::optional<double> rank = number(v1);
            if (!rank) return "";
            // The limits must be tested in rising order, since rank 5 would pass all three. Rank
            // 10 gives 600154, 11 and 100 give 600155, 101 gives 600156, and 501 gives no text.
            if (*rank <= 10) return S(600154);
            if (*rank <= 100) return S(600155);
            if (*rank <= 500) return S(600156);
            return "";
        }
        // The hero is looked up only as a condition; the sentence does not name it.
        case T::EArenaRank1: return heroRecord(number(v1)) ? S(600157) : "";
        case T::EGodEquipOpen:
            if (auto god = godEquipRecord(number(v1))) return S(600158) + god->name + S(600159);
            return "";
        case T::ETaskStart5: return S(600160);
        case T::EGodEquipFragTask:
            if (auto task = worldTaskRecord(number(v1))) return S(600161) + task->name + S(600162);
            return "";
        case T::EVipLevel: return isSet(v1) ? S(600163) + valueText(v1) + S(600164) : "";
        case T::ELuckyCatRun:
            return isSet(v1) ? S(400406) + valueText(v1) + S(400407) + valueText(v2) + S(400408) : "";
        default: return S(600168);
    }
}

}  // namespace

// ---- kqSystemNotice ------------------------------------------------------------------------------

kqSystemNotice kqSystemNotice::fromRecord(const Json& record) {
    kqSystemNotice n;
    const Json& msg = field(record, "Msg");
    if (msg.is_string()) n.Msg = msg.get<std::string>();
    // The count must be whole because insertSystemNotic steps it by one and compares it with
    // exactly 0. floor rounds down, so 2.9 becomes 2 and -0.5 becomes -1. Fields that are absent
    // or not numeric keep the struct's defaults.
    if (auto repeat = number(field(record, "RepeatNum"))) n.RepeatNum = static_cast<int>(std::floor(*repeat));
    if (auto interval = number(field(record, "Interval"))) n.Interval = *interval;
    return n;
}

// ---- kqBubble_Broadcast --------------------------------------------------------------------------

kqBubble_Broadcast* kqBubble_Broadcast::create() {
    auto* ticker = new kqBubble_Broadcast();
    engine::RefPtr<kqBubble_Broadcast> hold(ticker);
    ticker->initBase();
    ticker->init();
    // init holds it; the hold above goes, the ticker stays.
    return ticker;
}

void kqBubble_Broadcast::releaseTicker(kqBubble_Broadcast*& ticker) {
    if (!ticker) return;
    kqBubble_Broadcast* t = ticker;
    ticker = nullptr;
    // The ticker leaves its scene before it gives up its own hold, so it is still alive during the
    // removal.
    if (t->getParent()) t->removeFromParentAndCleanup(false);
    t->release();
}

bool kqBubble_Broadcast::init() {
    m_noticeMsg.clear();
    m_itemsState = 0;
    retain();
    setLocalZOrder(ZORDER_TOP);
    // It floats above everything: the main scene's hide-all leaves it alone.
    setMainLayer(true);

    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_layerInfo = layout.root->getChildByTag(kBannerTag);
    if (m_layerInfo) {
        m_spriteBg = m_layerInfo->getChildByTag(kTickerBgTag);
        m_layerBroad = m_layerInfo->getChildByTag(kTextAreaTag);
        m_layerInfo->setVisible(false);
        m_layerInfo->setCascadeOpacityEnabled(true);
    }
    addChild(layout.root.get());
    // Must follow addChild, because the banner's height on screen is converted through the nodes
    // above it.
    placeBanner();
    if (!m_layerInfo || !m_layerBroad) {
        echo(std::string("kqBubble_Broadcast: the layout ") + kLayoutName + " lacks the banner or its text area");
        return false;
    }
    refresh();
    return true;
}

// The banner floats over every window, so it runs where a window keeps nothing to read: right
// below a window's money bar, which holds to the top of the frame's shown band rather than to
// the fitted design (on a 4:3 frame the design's row would lie across the bar's counters), its
// top at the foot of the bar's counters, one banner's height below the bar's middle.
void kqBubble_Broadcast::placeBanner() {
    if (!m_layerInfo || !m_layerInfo->getParent() || !g_Layout) return;
    const double frameHeight = g_Layout->FRAME_HEIGHT, bars = g_Layout->fullScreenWndOffsetY();
    const double row = kqLayout::topRowY(frameHeight, bars, kqLayout::WND_MONEY_BAR_DROP);
    // The background's height is in design units and the row in frame units, hence the scale. With
    // a row at 700, a height of 40 and a scale of 1.5, the banner goes to 700 - 60 = 640, which is
    // then converted to its parent's space. Its x stays as the layout set it.
    const double banner = (m_spriteBg ? m_spriteBg->getContentSize().height : 0) * g_Layout->SCALE_Y;
    m_layerInfo->setPositionY(m_layerInfo->getParent()->convertToNodeSpace({0, static_cast<float>(row - banner)}).y);
}

void kqBubble_Broadcast::refresh() {
    if (!m_layerBroad) return;
    // The lines leave the old table first and without clean-up, so they are not inside it when it
    // is removed, and a line in motion keeps its actions through the rebuild.
    for (auto& line : m_items)
        if (line->getParent()) line->removeFromParentAndCleanup(false);
    if (m_tableView) {
        m_tableView->removeFromParent();
        m_tableView = nullptr;
    }
    const engine::Size area = m_layerBroad->getContentSize();
    m_tableViewHelper = kqTableViewHelper::create();
    m_tableView = m_tableViewHelper->createTableView(area, area, 0, this);
    m_tableView->setPosition(0, 0);
    m_layerBroad->addChild(m_tableView);
    // The ticker works with a single line, loaded the first time; later calls put the same one
    // into the new table. If loading fails the list stays empty and insertBubbleMsg does nothing.
    if (m_items.empty()) {
        if (m_tableViewHelper->loadLayoutFile(kqBroadcastLine::kLayoutName)) {
            if (engine::RefPtr<engine::Node> cell = m_tableViewHelper->readLayoutNode())
                m_items.push_back(kqBroadcastLine::create(cell.get()));
        }
    }
    for (auto& line : m_items) m_tableViewHelper->addCell(line.get());
    m_tableViewHelper->refreshTabelView();
    m_tableViewHelper->setCanMove(false);
}

void kqBubble_Broadcast::attachToRunningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || getParent() == scene) return;
    engine::RefPtr<kqBubble_Broadcast> hold(this);
    // Off the old parent without clean-up: the line in progress and the notices' waits go on.
    if (getParent()) removeFromParentAndCleanup(false);
    scene->addChild(this, ZORDER_TOP);
}

std::string kqBubble_Broadcast::broadcastText(const Json& notice) {
    const Json& name = field(notice, "PlayerName");
    std::string player = name.is_string() ? name.get<std::string>() : valueText(name);
    return kqUtil::getRichColorString(player, HEX_FONT_COLOR_GOLD) + broadcastBody(notice);
}

void kqBubble_Broadcast::bubbleBroadcast(const Json& notice) {
    if (notice.is_null()) return;
    const std::string text = broadcastText(notice);
    if (text.empty()) return;
    if (m_layerInfo) m_layerInfo->setVisible(true);
    m_noticeMsg.push_back(text);
    // The text is queued even when it can start at once, so the order is settled in one place:
    // refreshBroadcast takes the front. If a line is moving, its closing callback will fetch this
    // text.
    if (getHaveFreeText())
        refreshBroadcast();
    else if (!isRunning())
        // The line in progress waits on a scene that has gone: bring it to the one on screen.
        attachToRunningScene();
}

void kqBubble_Broadcast::insertBubbleMsg(const std::string& text) {
    if (m_items.empty() || !m_layerInfo) return;
    m_layerInfo->setVisible(true);
    kqBroadcastLine* line = m_items.front().get();
    // An interrupted sequence must not reach its callback, which would hide the banner and clear
    // the state under the new text.
    line->stopAllActions();
    const float w = std::max(kMinLineWidth, line->refresh(text));
    // The line starts w to the right and ends at -w, so a longer text starts and finishes further
    // out. y is read from the line and kept, which makes the movement purely horizontal.
    line->setPositionX(w);
    const float y = line->getPositionY();

    m_itemsState = 1;
    line->setVisible(true);
    engine::RefPtr<kqBroadcastLine> keep(line);
    // The line moves in to kRestX + kOvershoot, settles at kRestX, stays, then leaves. The leaving
    // time grows with w: kLeaveSeconds at a width of kLeaveWidth, double that at twice the width,
    // so long texts do not rush past.
    line->runAction(
        engine::Sequence::create(
            {engine::MoveTo::create(kEnterTime, {kRestX + kOvershoot, y}), engine::MoveTo::create(kSettleTime, {kRestX, y}),
             engine::DelayTime::create(kStayTime), engine::MoveTo::create(kLeaveSeconds * w / kLeaveWidth, {-w, y}),
             engine::CallFunc::create([this, keep] {
                 // The order matters: refreshBroadcast may start the next line within this call,
                 // which shows the banner and sets the state to 1 again. Hiding or clearing
                 // afterwards would undo that.
                 keep->setVisible(false);
                 if (m_layerInfo) m_layerInfo->setVisible(false);
                 m_itemsState = 0;
                 refreshBroadcast();
             })})
            .get());
    attachToRunningScene();
}

void kqBubble_Broadcast::insertSystemNotic(std::shared_ptr<kqSystemNotice> notice) {
    if (!notice) return;
    // The front place puts the notice ahead of waiting broadcasts, though a line already moving is
    // left to finish.
    m_noticeMsg.push_front(notice->Msg);
    if (getHaveFreeText()) refreshBroadcast();
    // Counts this showing. With RepeatNum 3 the notice is queued three times, leaving 2, 1 and 0;
    // at 0 the wait is dropped and the chain ends. A count that starts at 0 or below moves away
    // from 0, so the notice keeps coming back.
    notice->RepeatNum -= 1;

    std::vector<engine::ActionPtr> steps;
    if (notice->RepeatNum != 0) steps.push_back(engine::DelayTime::create(static_cast<float>(notice->Interval + kNoticeExtraWait)));
    // The callback shares ownership of the notice, so the remaining count survives from round to
    // round.
    steps.push_back(engine::CallFunc::create([this, notice] {
        // A further record starts a chain of its own here. If a line is moving, the repeat queued
        // next goes in front of that record's message.
        refreshSystemNotic();
        if (notice->RepeatNum != 0) insertSystemNotic(notice);
    }));
    // Run on the ticker and not on the line, so the stopAllActions calls on the lines leave this
    // wait untouched.
    runAction(engine::Sequence::create(steps).get());
    if (!isRunning()) attachToRunningScene();
}

// Drops the waiting texts and halts the line. The state is cleared by hand because the stopped
// sequence no longer reaches the callback that does it. The waits of system notices go on and can
// fill the queue again.
void kqBubble_Broadcast::resetBroadCast() {
    m_noticeMsg.clear();
    for (auto& line : m_items) line->stopAllActions();
    m_itemsState = 0;
}

// Does not check whether a line is moving. Callers ask getHaveFreeText first or, like the closing
// callback, have just cleared the state; called at another time it would cut the current line
// short.
void kqBubble_Broadcast::refreshBroadcast() {
    if (m_noticeMsg.empty()) return;
    std::string text = std::move(m_noticeMsg.front());
    m_noticeMsg.pop_front();
    insertBubbleMsg(text);
}

void kqBubble_Broadcast::refreshSystemNotic() {
    if (!m_systemNotices) return;
    // An empty answer ends this path without scheduling another try; the source is asked again
    // when a notice still repeating comes to its next round.
    std::optional<Json> record = m_systemNotices();
    if (!record) return;
    insertSystemNotic(std::make_shared<kqSystemNotice>(kqSystemNotice::fromRecord(*record)));
}
