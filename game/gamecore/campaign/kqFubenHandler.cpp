/*
 * Holds the tower state of the player object and decides from it what to open, request or flag.
 * Server answers come in through the update methods, which replace the held info or ranking; the
 * queries read that info and report nothing to do while there is none. openPata either shows the
 * window or sends the request, whose answer reaches updatePataInfo and opens the window there. The
 * static rules for closed hours, staleness and waiting awards keep no state, so other handlers can
 * call them too.
 */
#include "game/gamecore/campaign/kqFubenHandler.hpp"
#include "game/gamecore/campaign/kqCampaignTables.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTimeUtil.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/formation/kqFormation.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSeasonHandler.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqStringTable.hpp"

using Json = kqFubenHandler::Json;

namespace {

// Daily info issued up to this moment of the day belongs to the day before the 05:00 reset.
constexpr const char* kDailyResetClock = "05:00:05";
// Compared with whole hours by a strict greater-than: 24 h 59 min floors to 24 and is still fresh,
// 25 h is stale.
constexpr double kDailyInfoStaleHours = 24;

}  // namespace

// ---- shared daily rules ----------------------------------------------------------------------------

bool kqFubenHandler::isClosedNow(const Json& table) {
    const Json& from = kqRecord::at(table, "closeStartTime");
    const Json& to = kqRecord::at(table, "closeEndTime");
    if (!from.is_string() || !to.is_string()) return false;
    const std::string clock = kqUtil::SprintfHHMMSS(std::max(0.0, currentServerTime()));
    // Comparing text works because HH:MM:SS with two-digit fields sorts like time, so the table
    // must use that same form. From "02:00:00" to "05:00:00", 05:00:00 is closed and 05:00:01 is
    // open. A start that sorts after its end matches no time.
    return from.get<std::string>() <= clock && clock <= to.get<std::string>();
}

bool kqFubenHandler::isStale(double lastUpdateTime) {
    // Adding TIME_DELT turns the answers' time into server time. An issue time ahead of the clock
    // counts as zero elapsed.
    const double elapsed = std::max(0.0, currentServerTime() - lastUpdateTime - TIME_DELT);
    const double hours = std::floor(std::floor(elapsed) / 3600);
    const std::string issued = kqUtil::SprintfHHMMSS(lastUpdateTime + TIME_DELT);
    // Either test is enough. Info issued at 04:30:00 is stale even a minute later, so it is asked
    // for again at every check.
    return hours > kDailyInfoStaleHours || issued <= kDailyResetClock;
}

bool kqFubenHandler::scoreAwardWaits(const kqCsvRecords& rows, const Json& scoreInfo) {
    const double total = kqRecord::number(scoreInfo, "TotalScore");
    const Json& taken = kqRecord::at(scoreInfo, "ScoreAwardList");
    // The rows must ascend by score, since the first one out of reach ends the walk. With rows 10,
    // 20, 30 and a total of 25, a taken list of 10 gives true at 20; a list of 10 and 20 gives
    // false at 30.
    for (const kqCsvRecord& row : rows) {
        const double score = row.number("score").value_or(0);
        if (score > total) return false;
        bool isTaken = false;
        kqRecord::forEach(taken, [&](const Json& v) { isTaken = isTaken || (v.is_number() && v.get<double>() == score); });
        if (!isTaken) return true;
    }
    return false;
}

// ---- lifecycle -------------------------------------------------------------------------------------

void kqFubenHandler::init() {
    // The enemy table m_pataNpc is kept, as it comes from a data module and not from the player's
    // answers.
    m_pataInfo.reset();
    m_topScoreListAckData.reset();
    m_curPataFormation.reset();
    m_lastUpdateTime = 0;
    m_lastFightResult.reset();
    m_turnedCard.reset();
}

void kqFubenHandler::holdTurnedCard(const Json& answer) {
    // Cleared first, so an answer without a numeric AwardIndex leaves no card instead of the
    // previous one.
    m_turnedCard.reset();
    if (kqRecord::hasNumber(answer, "AwardIndex")) m_turnedCard = kqRecord::intNumber(answer, "AwardIndex");
}

void kqFubenHandler::onAfterEnterGame() {
    m_curPataFormation = kqPataFormation::create();
    m_lastUpdateTime = currentServerTime();
}

const Json& kqFubenHandler::pataNpc() const {
    static const Json none = Json::object();
    if (!m_pataNpc) {
        try {
            m_pataNpc = loadStructuredModule("config/pataNpc");
        } catch (const std::exception& e) {
            echo(std::string("tower enemy table: ") + e.what());
            // A failed read is remembered as an empty table, so it is reported once and not
            // retried. The tower then has no closed hours, and getEnemyData finds nothing.
            m_pataNpc = std::make_shared<const Json>(Json::object());
        }
    }
    return m_pataNpc ? *m_pataNpc : none;
}

// ---- opening ---------------------------------------------------------------------------------------

bool kqFubenHandler::pataIsopen() const { return !isClosedNow(pataNpc()); }

bool kqFubenHandler::timeIsOlder() const { return isStale(m_lastUpdateTime); }

void kqFubenHandler::openPata() {
    // The closed hours are tested before the info, so no request goes out while the tower is
    // closed.
    if (!pataIsopen()) {
        kqScreens::show(kqBubbleInfo{getStringTable(kClosedText)});
        return;
    }
    if (!m_pataInfo || timeIsOlder()) {
        if (requestPataInfo) requestPataInfo();
        return;
    }
    kqScreens::show(kqShowPata{});
}

// ---- updates ---------------------------------------------------------------------------------------

void kqFubenHandler::updatePataInfo(const Json& info) {
    // An empty answer leaves the held info and its time untouched and opens no window.
    if (!info.is_object() || info.empty()) return;
    m_pataInfo = info;
    m_lastUpdateTime = kqRecord::number(info, "LastTm");
    kqScreens::show(kqShowPata{});
}

void kqFubenHandler::updateFightPataInfo(const Json& info) {
    // m_lastUpdateTime stays as it was, so freshness is still judged by the last full info answer.
    if (info.is_object()) m_pataInfo = info;
}

void kqFubenHandler::updateTopPataScoreInfo(const Json& answer) {
    if (!answer.is_object()) return;
    m_topScoreListAckData = answer;
    kqScreens::show(kqShowPataScoreRank{});
}

void kqFubenHandler::updateScoreinfo(const Json& scoreInfo) {
    // The score record lives inside the held info, so without that info there is nowhere to put it
    // and it is dropped.
    if (!m_pataInfo || !scoreInfo.is_object()) return;
    (*m_pataInfo)["PataScoreInfo"] = scoreInfo;
}

// ---- queries ---------------------------------------------------------------------------------------

bool kqFubenHandler::needShowRedNotify() const { return m_pataInfo && isPataCanFight(); }

bool kqFubenHandler::hasPataRedNotify() const { return needShowRedNotify(); }

bool kqFubenHandler::getJiFenNotify() const {
    if (!m_pataInfo || !g_DataConfig) return false;
    return scoreAwardWaits(kqTables::records<kqPataScoreAwardCfg>(), kqRecord::at(*m_pataInfo, "PataScoreInfo"));
}

bool kqFubenHandler::isPataCanSweep() const {
    // With SaoDangLevel 8, floors up to and including 8 can be swept, and CurLevel 9 cannot.
    return m_pataInfo && kqRecord::number(*m_pataInfo, "CurLevel") <= kqRecord::number(*m_pataInfo, "SaoDangLevel");
}

bool kqFubenHandler::isPataCanFight() const {
    if (!m_pataInfo) return false;
    const Json& p = *m_pataInfo;
    // CurLevel moves past MaxLevel once the tower is finished: with MaxLevel 50, floor 50 can
    // still be fought, while 51 means passed, which is what isPataPass tests.
    return kqRecord::number(p, "FailedCount") < kqRecord::number(p, "FailedMaxCount") &&
           kqRecord::number(p, "CurLevel") <= kqRecord::number(p, "MaxLevel");
}

bool kqFubenHandler::isPataPass() const {
    return m_pataInfo && kqRecord::number(*m_pataInfo, "CurLevel") > kqRecord::number(*m_pataInfo, "MaxLevel");
}

std::optional<Json> kqFubenHandler::getEnemyData(int pataType, int enemyIndex) const {
    const Json& kinds = kqRecord::at(pataNpc(), {"npcInfo", "npcType"});
    std::optional<Json> found;
    bool matched = false;
    kqRecord::forEach(kinds, [&](const Json& kind) {
        // matched is kept apart from found so that the first kind of this type settles the search,
        // even when its lineup list is too short. forEach runs on, so later kinds are skipped
        // here.
        if (matched || kqRecord::intNumber(kind, "pataType") != pataType) return;
        matched = true;
        const Json& lineups = kqRecord::at(kind, "npcList");
        if (lineups.is_array() && enemyIndex >= 1 && static_cast<size_t>(enemyIndex) <= lineups.size())
            found = lineups[static_cast<size_t>(enemyIndex) - 1];
    });
    return found;
}
