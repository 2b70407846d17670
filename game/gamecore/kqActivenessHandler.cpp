/*
 * Keeps the server's activeness data under ActiveTask in g_GameData and tells whether a reward
 * waits there. updatePercent and updateAward each replace one part and then recompute the red dot,
 * so the dot follows the stored data. Requests go out from newAwardNotify and openActiveness,
 * which share the m_newData mark so that one notice leads to one request.
 */
#include "game/gamecore/kqActivenessHandler.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamecore/kqNetMsgTask.hpp"
#include "game/gamecore/kqNotifyHandler.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/kqUiPresenter.hpp"

using kqRecord::Json;

namespace {

// Dereferences g_GameData unchecked, so callers test it first. A value that is not an object is
// replaced by an empty one, which makes the keyed writes valid.
Json& activeTask() {
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    Json& a = (*g_GameData)["ActiveTask"];
    if (!a.is_object()) a = Json::object();
    return a;
}

void refreshRedDot() {
    if (g_Self && g_Self->kNotifyHandler) g_Self->kNotifyHandler->refreshActiveTask();
}

}  // namespace

void kqActivenessHandler::init() {
    getExpNum = 0;
    getDiamond = 0;
    m_newData = true;
}

void kqActivenessHandler::updatePercent(const Json& listInfo) {
    if (!g_GameData || !listInfo.is_object()) return;
    Json info = listInfo;
    Json& tasks = kqRecord::listIn(info, "ActiveTaskList");
    // Fewer times left sorts first: 3 of 5 done (2 left) comes before 1 of 5 (4 left). The stable
    // sort keeps the server's order among equals.
    auto left = [](const Json& t) { return kqRecord::number(t, "MaxTimes") - kqRecord::number(t, "CurTimes"); };
    std::stable_sort(tasks.begin(), tasks.end(), [&](const Json& a, const Json& b) {
        const double ha = kqRecord::number(a, "HasObtain"), hb = kqRecord::number(b, "HasObtain");
        if (ha != hb) return ha < hb;
        return left(a) < left(b);
    });
    activeTask()["ActiveTaskListInfo"] = std::move(info);
    refreshRedDot();
}

void kqActivenessHandler::updateAward(const Json& awardInfo) {
    if (!g_GameData || !awardInfo.is_object()) return;
    activeTask()["ActiveTaskAwardInfo"] = awardInfo;
    refreshRedDot();
}

bool kqActivenessHandler::hasAwardToTake() const {
    if (!g_GameData) return false;
    const Json& active = kqRecord::at(*g_GameData, "ActiveTask");
    const Json& list = kqRecord::at(active, "ActiveTaskListInfo");
    bool found = false;
    kqRecord::forEach(kqRecord::at(list, "ActiveTaskList"), [&](const Json& t) {
        found = found || (kqRecord::number(t, "HasObtain") == 0 &&
                          kqRecord::number(t, "CurTimes") >= kqRecord::number(t, "MaxTimes"));
    });
    // Boxes compare with the total activeness: at 60 reached, boxes for 30 and 60 count and one
    // for 90 does not.
    const double reached = kqRecord::number(list, "CurActiveCount");
    kqRecord::forEach(kqRecord::at(kqRecord::at(active, "ActiveTaskAwardInfo"), "AwardBoxList"), [&](const Json& b) {
        found = found || (kqRecord::number(b, "HasObtain") == 0 && kqRecord::number(b, "ActiveCount") <= reached);
    });
    return found;
}

void kqActivenessHandler::newAwardNotify() {
    m_newData = true;
    if (kqUi().isFeatureWndShowing(kqFeatureWnd::Activeness)) {
        // Cleared before asking, so the next opening does not ask for the same data again.
        m_newData = false;
        kqNetMsgTask::ActiveTaskData_Req();
    }
}

void kqActivenessHandler::openActiveness() {
    if (m_newData) {
        m_newData = false;
        kqNetMsgTask::ActiveTaskData_Req();
    }
    kqUi().showFeatureWnd(kqFeatureWnd::Activeness);
}
