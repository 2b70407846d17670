// The stand-in's daily activeness, main tasks and bounty tasks, from the fixture's "Tasks".
// A collected daily task adds its points (the activeness table's totalActive) to the day's
// total; a box pays its row of the activeness reward table, found by its threshold.
// Bounty task states: 0 offered, 1 accepted, 2 fulfilled; main task states: 0 under way,
// 1 complete. A collected main task leaves the list; the task its entry names as "Next" (an
// entry of the same form) takes its place at the end, so the chain moves on.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "server/kqServerData.hpp"
#include "server/kqServerSocial.hpp"

namespace kqserver {

namespace {

constexpr long long kOffered = 0, kAccepted = 1, kFulfilled = 2;
constexpr long long kMainComplete = 1;
// The client's ENoticeEvent numbers: the main tasks changed; a finished one waits for its claim.
constexpr int kNoticeMainTask = 1, kNoticeTaskHasAward = 2;

void noteMainTasks(FeatureAnswer& a, const Json& list, bool changed) {
    if (changed) a.notices.push_back(kNoticeMainTask);
    for (const Json& t : list)
        if (intField(t, "TaskState").value_or(0) == kMainComplete) {
            a.notices.push_back(kNoticeTaskHasAward);
            break;
        }
}

// The points of each daily task, by its type (the table's first cell).
const TableRows& activenessRows() {
    static const TableRows rows = readTable("config/activeness.csv");
    return rows;
}

// The daily task of a type done once more, up to its times: its count the activeness window
// shows. The day's list may lack the type (not yet open at the role's level).
constexpr long long kActiveBounty = 5;  // "complete a bounty task"
void countActiveness(Json& tasks, long long type) {
    Json* task = entryWith(listPart(part(part(tasks, "ActiveTask"), "ActiveTaskListInfo"), "ActiveTaskList"),
                           "ActiveTaskType", type);
    if (!task) return;
    const long long times = intField(*task, "CurTimes").value_or(0), most = intField(*task, "MaxTimes").value_or(0);
    if (times < most) (*task)["CurTimes"] = times + 1;
}

// The award of the box of a threshold, as the activeness reward table gives it.
Json boxAwards(long long threshold) {
    static const std::map<long long, Json> boxes = [] {
        std::map<long long, Json> b;
        forEachCsvRow(readSourceFile("config/activenessReward.csv"),
                      [&](const std::vector<std::string>& names, const std::vector<std::string>& cells) {
                          std::map<std::string, std::string> byName;
                          for (size_t i = 0; i < names.size() && i < cells.size(); ++i) byName[names[i]] = cells[i];
                          b[std::atoll(byName["requireActive"].c_str())] = awardsOfText(byName["rewardItem"]);
                      });
        return b;
    }();
    const auto it = boxes.find(threshold);
    return it == boxes.end() ? Json::array() : it->second;
}

// The main tasks' kinds in config/maintask.csv: a building of condition1 at level condition2,
// and the campaign's level condition2 won.
constexpr long long kBuildingTask = 1, kCampaignTask = 2;

long long buildingLevel(const Json& fixture, long long buildingId) {
    const Json::json_pointer list("/EnterGame/BuildingInfo/BuildingList");
    if (!fixture.contains(list) || !fixture[list].is_array()) return 0;
    for (const Json& b : fixture[list])
        if (intField(b, "BuildingId") == buildingId) return intField(b, "BuildingLevel").value_or(0);
    return 0;
}

bool campaignWon(const Json& fixture, long long levelId) {
    const Json::json_pointer won("/Campaign/Progress/1/" + std::to_string(levelId) + "/ObtainStar");
    return fixture.contains(won) && wholeOf(fixture[won]).value_or(0) > 0;
}

// The main tasks as the role stands: a building task's progress is the building's level, up
// to the table's aim, and complete at the aim; a campaign task is complete once its level is
// won (before, it keeps what the fixture says, as the new player's first task comes done). A
// task the table lacks keeps the fixture's state.
void settleMainTasks(Json& fixture) {
    static const TableRows rows = readTable("config/maintask.csv");
    for (Json& task : listPart(part(part(fixture, "Tasks"), "MainTask"), "MainTaskList")) {
        const long long id = intField(task, "TaskId").value_or(0);
        if (!rows.contains(id)) continue;
        const long long kind = std::llround(cell(rows, id, "type"));
        const long long target = std::llround(cell(rows, id, "condition2"));
        if (kind == kBuildingTask && target > 0) {
            const long long level = buildingLevel(fixture, std::llround(cell(rows, id, "condition1")));
            task["CurFinishCount"] = std::min(level, target);
            task["AimFinishCount"] = target;
            task["TaskState"] = level >= target ? kMainComplete : 0;
        } else if (kind == kCampaignTask && campaignWon(fixture, target)) {
            task["CurFinishCount"] = 1;
            task["AimFinishCount"] = 1;
            task["TaskState"] = kMainComplete;
        }
    }
}

}  // namespace

void putTaskRecords(Json& fixture, Json& answer) {
    Json& tasks = part(fixture, "Tasks");
    for (const char* key : {"ActiveTask", "MainTask", "RewardTask"}) part(tasks, key);
    settleMainTasks(fixture);
    answer["ActiveTask"] = tasks["ActiveTask"];
    Json& taskInfo = part(answer, "TaskInfo");
    taskInfo["RewardTask"] = tasks["RewardTask"];
    // The main tasks come with the entry too: the city's task dot and the tutorial read a task's
    // state before the task window is first opened.
    taskInfo["MainTask"] = tasks["MainTask"];
}

std::optional<FeatureAnswer> answerTaskRequest(Json& fixture, int msgId, const Json& msg) {
    const auto bad = FeatureAnswer::refuse(EErrorCode_InvalidRequest);
    const auto taken = FeatureAnswer::refuse(EErrorCode_AwardNotDue);
    Json& game = fixture["EnterGame"];
    Json& tasks = fixture["Tasks"];
    // Every member made before any reference into the part is held: writing a new key moves
    // the others.
    for (const char* key : {"ActiveTask", "MainTask", "RewardTask"}) part(tasks, key);
    if (!tasks.contains("RewardOfferNext")) tasks["RewardOfferNext"] = 0;
    settleMainTasks(fixture);
    DataChange change;
    FeatureAnswer a;
    switch (msgId) {
        case MSG_ID::ActiveTaskData_Req:
            a.retData["ActiveTask"] = part(tasks, "ActiveTask");
            return a;
        case MSG_ID::ActiveBoxAward_Req: {
            const std::optional<long long> count = intField(msg, "ActiveCount");
            Json& active = part(tasks, "ActiveTask");
            const long long reached = intField(part(active, "ActiveTaskListInfo"), "CurActiveCount").value_or(0);
            Json& boxes = part(active, "ActiveTaskAwardInfo");
            Json* box = count ? entryWith(listPart(boxes, "AwardBoxList"), "ActiveCount", *count) : nullptr;
            if (!box) return bad;
            if (reached < *count || intField(*box, "HasObtain").value_or(0) == 1) return taken;
            (*box)["HasObtain"] = 1;
            grantAwards(game, boxAwards(*count), change);
            putGains(a, game, change);
            a.retData["ActiveTaskAwardInfo"] = boxes;
            return a;
        }
        case MSG_ID::ActiveTaskExp_Req: {
            const std::optional<long long> type = intField(msg, "ActiveTaskType");
            Json& list = part(part(tasks, "ActiveTask"), "ActiveTaskListInfo");
            Json* task = type ? entryWith(listPart(list, "ActiveTaskList"), "ActiveTaskType", *type) : nullptr;
            if (!task) return bad;
            if (intField(*task, "HasObtain").value_or(0) == 1 ||
                intField(*task, "CurTimes").value_or(0) < intField(*task, "MaxTimes").value_or(0))
                return taken;
            (*task)["HasObtain"] = 1;
            const long long points = static_cast<long long>(cell(activenessRows(), *type, "totalActive"));
            const Json awards = (*task)["AwardItemList"];
            list["CurActiveCount"] = intField(list, "CurActiveCount").value_or(0) + points;
            for (const Json& award : awards.is_array() ? awards : Json::array()) {
                if (intField(award, "AwardType") == kAwardRoleExp)
                    addRoleExp(game["BaseInfo"], intField(award, "AwardCount").value_or(0));
                else
                    grantAwards(game, Json::array({award}), change);
            }
            a.retData["BaseInfo"] = game["BaseInfo"];
            a.retData["ActiveTaskListInfo"] = list;
            return a;
        }
        case MSG_ID::MainTaskData_Req:
            a.retData["MainTask"] = part(tasks, "MainTask");
            noteMainTasks(a, listPart(part(tasks, "MainTask"), "MainTaskList"), false);
            return a;
        case MSG_ID::MainTaskAward_Req: {
            const std::optional<long long> id = intField(msg, "TaskId");
            Json& main = part(tasks, "MainTask");
            Json& list = listPart(main, "MainTaskList");
            Json* task = id ? entryWith(list, "TaskId", *id) : nullptr;
            if (!task) return bad;
            if (intField(*task, "TaskState").value_or(0) != kMainComplete) return taken;
            const Json awards = (*task)["AwardList"];
            const Json next = task->value("Next", Json());
            list.erase(list.begin() + (task - &list[0]));
            if (next.is_object()) list.push_back(next);
            grantAwards(game, awards, change);
            a.retData["MainTask"] = main;
            putGains(a, game, change);
            noteMainTasks(a, list, true);
            return a;
        }
        case MSG_ID::RefreshRewardTaskData_Req: {
            const std::optional<long long> kind = intField(msg, "refreshtype");
            if (kind != 0 && kind != 1) return bad;
            Json& bounty = part(tasks, "RewardTask");
            if (*kind == 1) {
                if (!spend(game, "MoneyDiamond", intField(tasks, "RewardRefreshDiamonds").value_or(0)))
                    return FeatureAnswer::refuse(EErrorCode_DiamondNotEnough);
                // A new draw: each offered task becomes the next offer of the fixture's pool, in
                // turn (the same draws every run), and starts over; an accepted one stays.
                const Json offers = tasks.value("RewardOffers", Json::array());
                long long next = intField(tasks, "RewardOfferNext").value_or(0);
                for (Json& t : listPart(bounty, "RewardTaskList")) {
                    if (intField(t, "TaskState").value_or(0) != kOffered) continue;
                    if (offers.is_array() && !offers.empty()) {
                        const Json& offer = offers[static_cast<size_t>(next++) % offers.size()];
                        for (const char* key : {"RewardTaskType", "TaskStar", "MaxCount", "AwardItemList"})
                            if (offer.contains(key)) t[key] = offer[key];
                    }
                    t["CurCount"] = 0;
                }
                tasks["RewardOfferNext"] = next;
            }
            a.retData["RewardTask"] = bounty;
            a.retData["Wealth"] = wealthOf(game);
            return a;
        }
        case MSG_ID::RewardTaskAccept_Req:
        case MSG_ID::RewardTaskCancel_Req:
        case MSG_ID::RewardTaskAward_Req: {
            const std::optional<long long> index = intField(msg, "RewardTaskIndex");
            Json& bounty = part(tasks, "RewardTask");
            Json& list = listPart(bounty, "RewardTaskList");
            Json* task = index ? entryWith(list, "RewardTaskIndex", *index) : nullptr;
            if (!task) return bad;
            const long long state = intField(*task, "TaskState").value_or(0);
            if (msgId == MSG_ID::RewardTaskAccept_Req) {
                if (state != kOffered) return bad;
                for (const Json& t : list)
                    if (intField(t, "TaskState").value_or(0) == kAccepted) return bad;
                if (intField(bounty, "CurFinishCount").value_or(0) >= intField(bounty, "CurMaxFinishCount").value_or(0))
                    return taken;
                (*task)["TaskState"] = kAccepted;
            } else if (msgId == MSG_ID::RewardTaskCancel_Req) {
                if (state != kAccepted) return bad;
                (*task)["TaskState"] = kOffered;
                (*task)["CurCount"] = 0;
            } else {
                if (state != kFulfilled) return taken;
                const Json awards = (*task)["AwardItemList"];
                list.erase(list.begin() + (task - &list[0]));
                bounty["CurFinishCount"] = intField(bounty, "CurFinishCount").value_or(0) + 1;
                grantAwards(game, awards, change);
                putGains(a, game, change);
            }
            const Json answered = bounty;
            // Read last: the lookup may add members beside the bounty's.
            if (msgId == MSG_ID::RewardTaskAward_Req) countActiveness(tasks, kActiveBounty);
            a.retData["RewardTask"] = answered;
            return a;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace kqserver
