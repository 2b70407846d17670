/*
 * Sends the requests for activeness, main tasks and bounties, and passes each answer to the
 * handler of the player object that owns the data. Most functions take one part out of the answer
 * and give it to that handler, then show the gains or raise an event. Bounty refreshes need more:
 * both kinds share one message id, so sendRefresh remembers which kind was sent and the answer
 * takes it back. Server notices carry no data here; they just tell the handler that something
 * changed.
 */
#include "game/gamecore/activity/kqNetMsgTask.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/ENoticeEvent.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamebase/net/kqRequestMemo.hpp"
#include "game/gamecore/EAwardType.hpp"
#include "game/gamecore/activity/kqActivenessHandler.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/activity/kqDailyRewardHandler.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/shop/kqNetMsgGift.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/activity/kqTaskHandler.hpp"
#include "game/gamecore/kqWealthHandler.hpp"
#include "protocol/MsgIds.hpp"

using kqRecord::Json;

namespace kqNetMsgTask {

using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;
using kqNetMsgFamily::sendEvent;

namespace {

// The refresh kind of each bounty refresh in flight: 0 a reload, 1 a paid refresh.
constexpr int kReload = 0, kPaidRefresh = 1;
kqRequestMemo<int> s_refreshKinds;

// These lookups are made anew at each answer or notice and give null without a player object, so
// the handlers can be registered before the player exists.
kqActivenessHandler* activeness() { return g_Self ? g_Self->kActivenessHandler.get() : nullptr; }
kqTaskHandler* tasks() { return g_Self ? g_Self->kTaskHandler.get() : nullptr; }
kqDailyRewardHandler* bounty() { return g_Self ? g_Self->kDailyRewardHandler.get() : nullptr; }

void ActiveTaskData_Ack(const Json& msg) {
    const Json& active = kqRecord::at(retData(msg), "ActiveTask");
    // Progress and box awards come in one answer but are stored apart, hence the two events; they
    // are raised even when no handler took the data.
    if (auto* a = activeness()) {
        a->updatePercent(kqRecord::at(active, "ActiveTaskListInfo"));
        a->updateAward(kqRecord::at(active, "ActiveTaskAwardInfo"));
    }
    sendEvent(kqGameEvent::Event_Activeness_Percent_Update);
    sendEvent(kqGameEvent::Event_Activeness_Award_Update);
}

void ActiveBoxAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    kqAwardGet::showAwardGet(data);
    // The box answer carries just the award part, so the progress stays untouched.
    if (auto* a = activeness()) a->updateAward(kqRecord::at(data, "ActiveTaskAwardInfo"));
    sendEvent(kqGameEvent::Event_Activeness_Award_Update);
}

void showRemembered(int awardType, double amount) {
    // Returns before beginAwardGet, so that a list is never opened here without being closed.
    if (!g_Self || !g_Self->kWealthHandler) return;
    kqAwardGet::beginAwardGet();
    g_Self->kWealthHandler->insertAwardList(awardType, amount);
    kqAwardGet::endAwardGet();
}

// The amounts shown are those the activeness item remembered; a level that rose shows the
// level-up window in place of the experience.
void ActiveTaskExp_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // The base info goes in before levelChange() is asked below, so that the question is put to
    // the updated player.
    if (g_Self) g_Self->updateBaseInfo(kqRecord::at(data, "BaseInfo"));
    kqActivenessHandler* a = activeness();
    if (a) a->updatePercent(kqRecord::at(data, "ActiveTaskListInfo"));
    sendEvent(kqGameEvent::Event_Activeness_ActiveAwardAck);
    if (!a || !g_Self) return;
    // Diamonds are shown whether or not the level rose. With 20 diamonds and 100 experience
    // remembered, a rise shows the diamonds and the level window; without one, the diamonds and
    // then the experience.
    if (a->getDiamond() > 0) showRemembered(EAwardType_Diamond, a->getDiamond());
    if (g_Self->levelChange()) {
        // Lowered before the window is shown, so the same rise is not announced twice.
        g_Self->setLevelChange(false);
        kqScreens::show(kqShowNewRoleLevel{[] { sendEvent(kqGameEvent::Event_Update_BaseLevelOpenAck); }});
    } else if (a->getExpNum() > 0) {
        showRemembered(EAwardType_RoleExp, a->getExpNum());
    }
    // Comes last because the amounts are read above; cleared earlier, there would be nothing to
    // show.
    a->clearCollect();
}

void MainTaskData_Ack(const Json& msg) {
    if (auto* t = tasks()) t->updateAchiveTaskData(kqRecord::at(retData(msg), "MainTask"));
}

void MainTaskAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    kqTaskHandler* t = tasks();
    // The task list is updated before the event below, so its listeners find the new tasks.
    if (t) t->updateAchiveTaskData(kqRecord::at(data, "MainTask"));
    kqAwardGet::beginAwardGet();
    kqAwardGet::collectWealth(kqRecord::at(data, "Wealth"));
    kqAwardGet::collectDataChange(kqRecord::at(data, "DataChange"));
    if (g_Self) g_Self->checkNewGetHeroList(kqRecord::at(data, "DataChange"));
    sendEvent(kqGameEvent::Event_MainTaskAward_Ack);
    // The last step hands on the heroes remembered from the award request, which are not part of
    // this answer; without a task handler the list is an empty array.
    kqNetMsgGift::heroClose(t ? t->lastReqAwardHeroList() : Json::array());
}

// Each answer reads the kind of its own request, so a reload and a paid refresh in flight
// together each record (or leave) the reload time as their own kind says.
void RefreshRewardTaskData_Ack(const Json& msg) {
    const Json& data = retData(msg);
    // An answer with no remembered kind counts as a reload, which also records the reload time.
    const bool reload = s_refreshKinds.take().value_or(kReload) == kReload;
    if (auto* b = bounty()) b->updateRewardTaskData(kqRecord::at(data, "RewardTask"), reload);
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
}

void rewardTaskChanged(const Json& msg) {
    // Leaves isReload at false: accepting a task at 12:05 must not make a refresh due at 12:00
    // look done.
    if (auto* b = bounty()) b->updateRewardTaskData(kqRecord::at(retData(msg), "RewardTask"));
}

// The items lead the popup.
void RewardTaskAward_Ack(const Json& msg) {
    const Json& data = retData(msg);
    if (auto* b = bounty()) b->updateRewardTaskData(kqRecord::at(data, "RewardTask"));
    kqAwardGet::showAwardGet(data, true);
}

void sendRefresh(int kind, const char* log) {
    Json& body = msgTemplate("RefreshRewardTaskDataReq");
    body["refreshtype"] = kind;
    send(&body, MSG_ID::RefreshRewardTaskData_Req, log);
    // Remembered only with a net handler present. A kind whose request has no answer would stay
    // behind and be taken by a later one.
    if (g_NetMsgHandler) s_refreshKinds.remember(kind);
}

// The index picks the bounty by its place in the list, not by its kind.
void sendIndex(const char* name, int index, int msgId, const char* log) {
    Json& body = msgTemplate(name);
    body["RewardTaskIndex"] = index;
    send(&body, msgId, log);
}

}  // namespace

void ActiveTaskData_Req() { send(&msgTemplate("ActiveTaskDataReq"), MSG_ID::ActiveTaskData_Req, "ActiveTaskData_Req"); }

void ActiveBoxAward_Req(int activeCount) {
    Json& body = msgTemplate("ActiveBoxAwardReq");
    body["ActiveCount"] = activeCount;
    send(&body, MSG_ID::ActiveBoxAward_Req, "ActiveBoxAward_Req");
}

void ActiveTaskExp_Req(int activeTaskType) {
    Json& body = msgTemplate("ActiveTaskExpReq");
    body["ActiveTaskType"] = activeTaskType;
    send(&body, MSG_ID::ActiveTaskExp_Req, "ActiveTaskExp_Req");
}

void MainTaskData_Req() { send(&msgTemplate("MainTaskDataReq"), MSG_ID::MainTaskData_Req, "MainTaskData_Req"); }

void MainTaskAward_Req(int taskId) {
    Json& body = msgTemplate("MainTaskAwardReq");
    body["TaskId"] = taskId;
    send(&body, MSG_ID::MainTaskAward_Req, "MainTaskAward_Req");
}

// Used by kqDailyRewardHandler when its data is marked new or a refresh time has come.
void RefreshRewardTaskDataList() { sendRefresh(kReload, "RefreshRewardTaskDataList"); }
void RefreshRewardTaskData_Req() { sendRefresh(kPaidRefresh, "RefreshRewardTaskData_Req"); }

void RewardTaskAccept_Req(int index) {
    sendIndex("RewardTaskAcceptReq", index, MSG_ID::RewardTaskAccept_Req, "RewardTaskAccept_Req");
}

void RewardTaskCancel_Req(int index) {
    sendIndex("RewardTaskCancelReq", index, MSG_ID::RewardTaskCancel_Req, "RewardTaskCancel_Req");
}

// The first argument is not used; the index alone identifies the task to the server.
void RewardTaskAward_Req(int, int index) {
    sendIndex("RewardTaskAwardReq", index, MSG_ID::RewardTaskAward_Req, "RewardTaskAward_Req");
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::ActiveTaskData_Ack, ActiveTaskData_Ack);
    net.registerAck(MSG_ID::ActiveBoxAward_Ack, ActiveBoxAward_Ack);
    net.registerAck(MSG_ID::ActiveTaskExp_Ack, ActiveTaskExp_Ack);
    net.registerAck(MSG_ID::MainTaskData_Ack, MainTaskData_Ack);
    net.registerAck(MSG_ID::MainTaskAward_Ack, MainTaskAward_Ack);
    net.registerAck(MSG_ID::RefreshRewardTaskData_Ack, RefreshRewardTaskData_Ack);
    // Accepting and giving up both just bring a new bounty record, so they share one handler.
    net.registerAck(MSG_ID::RewardTaskAccept_Ack, rewardTaskChanged);
    net.registerAck(MSG_ID::RewardTaskCancel_Ack, rewardTaskChanged);
    net.registerAck(MSG_ID::RewardTaskAward_Ack, RewardTaskAward_Ack);
    // ActivityAward_Notify, MainTaskStateChange_Notify, RewardTaskStateChange_Notify.
    net.registerNotice(ENoticeEvent::ActiveTask, [] {
        if (auto* a = activeness()) a->newAwardNotify();
    });
    net.registerNotice(ENoticeEvent::MainTask, [] {
        if (auto* t = tasks()) t->newTaskStateNotify();
    });
    // While the bounty window shows, this notice leads straight to a new reload request.
    net.registerNotice(ENoticeEvent::RewardTask, [] {
        if (auto* b = bounty()) b->newDailyRewardNotify();
    });
}

}  // namespace kqNetMsgTask
