#pragma once
// Task family: daily activeness (active tasks collected, award boxes opened), the main tasks
// and their awards, and the bounty tasks (a free reload, a paid refresh, accepting, giving up
// and collecting one), with the three notices that say a family's data changed.
class kqNetMsgHandler;

namespace kqNetMsgTask {

void ActiveTaskData_Req();
void ActiveBoxAward_Req(int activeCount);
// The activeness item remembers the amounts with the handler first (rememberCollect).
void ActiveTaskExp_Req(int activeTaskType);
void MainTaskData_Req();
// The main task item fills the task handler's award heroes first (holdAwardHeroes).
void MainTaskAward_Req(int taskId);
// The free reload of the bounty list.
void RefreshRewardTaskDataList();
// The paid new draw of the bounty window's refresh button.
void RefreshRewardTaskData_Req();
void RewardTaskAccept_Req(int index);
void RewardTaskCancel_Req(int index);
// The type is the popup's; only the index goes out.
void RewardTaskAward_Req(int taskType, int index);

void registerHandlers(kqNetMsgHandler& net);

}  // namespace kqNetMsgTask
