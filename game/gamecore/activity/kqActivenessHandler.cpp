/*
 * Files the server's activeness lists under ActiveTask in g_GameData and answers from there which
 * tasks and boxes can be collected. updatePercent and updateAward each replace one stored part and
 * then have the red dot worked out again, so the getters read what was stored last. newAwardNotify
 * and openActiveness share the mark m_newData, which decides whether a request for fresh data goes
 * out.
 */
#include "game/gamecore/activity/kqActivenessHandler.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/activity/kqActivityScreens.hpp"
#include "game/gamecore/activity/kqActivityTables.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/activity/kqNetMsgTask.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"

using kqRecord::Json;

namespace {

// Callers check g_GameData for null first. A stored value that is not an object is replaced by an
// empty one, so the result can be written through.
Json& activeTask() {
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    Json& a = (*g_GameData)["ActiveTask"];
    if (!a.is_object()) a = Json::object();
    return a;
}

void refreshActiveTaskDot() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshActiveTask();
}

}  // namespace

void kqActivenessHandler::init() {
    m_getExpNum = 0;
    m_getDiamond = 0;
    m_newData = true;
}

void kqActivenessHandler::updatePercent(const Json& listInfo) {
    if (!g_GameData || !listInfo.is_object()) return;
    Json info = listInfo;
    Json& tasks = kqRecord::listIn(info, "ActiveTaskList");
    auto left = [](const Json& t) { return kqRecord::number(t, "MaxTimes") - kqRecord::number(t, "CurTimes"); };
    // Uncollected tasks at 3/5 and 4/5 and a collected one at 5/5 come out as 4/5 (1 left), 3/5 (2
    // left), then the collected one, although it has 0 left. Ties keep their incoming order.
    std::stable_sort(tasks.begin(), tasks.end(), [&](const Json& a, const Json& b) {
        const double ha = kqRecord::number(a, "HasObtain"), hb = kqRecord::number(b, "HasObtain");
        if (ha != hb) return ha < hb;
        return left(a) < left(b);
    });
    // tasks refers into info, so the sort has to be over before this move.
    activeTask()["ActiveTaskListInfo"] = std::move(info);
    refreshActiveTaskDot();
}

void kqActivenessHandler::updateAward(const Json& awardInfo) {
    if (!g_GameData || !awardInfo.is_object()) return;
    activeTask()["ActiveTaskAwardInfo"] = awardInfo;
    refreshActiveTaskDot();
}

namespace {

const Json& activePart(std::string_view key) {
    static const Json none;
    if (!g_GameData) return none;
    return kqRecord::at(kqRecord::at(*g_GameData, "ActiveTask"), key);
}

// The points at which the last box opens.
constexpr double kFullActiveness = 100;

}  // namespace

// The pointer leads into g_GameData, so it must not be kept across updatePercent, which replaces
// the list.
const Json* kqActivenessHandler::getActivenessItem(int activeTaskType) const {
    return kqRecord::entryWith(kqRecord::at(activePart("ActiveTaskListInfo"), "ActiveTaskList"), "ActiveTaskType",
                               activeTaskType);
}

const Json* kqActivenessHandler::getActivenessAwardInfo(int activeCount) const {
    return kqRecord::entryWith(kqRecord::at(activePart("ActiveTaskAwardInfo"), "AwardBoxList"), "ActiveCount",
                               activeCount);
}

bool kqActivenessHandler::hasAvailableAward() const {
    if (!g_GameData) return false;
    const Json& list = activePart("ActiveTaskListInfo");
    const double reached = kqRecord::number(list, "CurActiveCount");
    if (g_DataConfig) {
        for (const kqCsvRecord& box : kqTables::records<kqActiveRewardTable>()) {
            const std::optional<double> need = box.number("requireActive");
            if (!need) continue;
            const Json* held = getActivenessAwardInfo(static_cast<int>(*need));
            // With 60 points reached, a held box of 50 with HasObtain 0 counts, while one of 80
            // does not yet.
            if (held && kqRecord::number(*held, "HasObtain", 1) == 0 && *need <= reached) return true;
        }
    }
    return kqRecord::anyEntry(kqRecord::at(list, "ActiveTaskList"), [](const Json& t) {
        // Done is what the claim takes: at least once and at least the target (a count past the
        // target is done too).
        const double cur = kqRecord::number(t, "CurTimes");
        // An uncollected task at 5/5 or 6/5 counts; one at 0/0 does not, because cur must be above
        // 0.
        return cur > 0 && cur >= kqRecord::number(t, "MaxTimes") && kqRecord::number(t, "HasObtain", 1) == 0;
    });
}

bool kqActivenessHandler::hasUnFinishAward() const {
    return kqRecord::number(activePart("ActiveTaskListInfo"), "CurActiveCount") < kFullActiveness;
}

void kqActivenessHandler::newAwardNotify() {
    // Set before asking whether the window shows, so that with the window closed the mark stays
    // for openActiveness to find.
    m_newData = true;
    if (kqScreens::show(kqIsActivenessShowing{})) {
        m_newData = false;
        kqNetMsgTask::ActiveTaskData_Req();
    }
}

void kqActivenessHandler::openActiveness() {
    if (m_newData) {
        // Cleared on sending, not on the answer, so another opening in between sends no second
        // request.
        m_newData = false;
        kqNetMsgTask::ActiveTaskData_Req();
    }
    kqScreens::show(kqShowActiveness{});
}
