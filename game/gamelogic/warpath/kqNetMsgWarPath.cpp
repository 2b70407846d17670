/*
 * Sends the three campaign requests and applies their answers. Each request fills the template of
 * its message and sends it; each answer handler, attached by registerHandlers, first makes sure it
 * has a record, then updates the role or the campaign progress, and only then opens windows or
 * raises an event, so that listeners see the new state. The sweep pair also shares a remembered
 * level and experience, written by the request and read by the answer.
 */
#include "game/gamelogic/warpath/kqNetMsgWarPath.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/campaign/kqCampaignScreens.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/campaign/kqLevelMode.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/campaign/kqWarPathHandler.hpp"
#include "game/gamelogic/city/kqNewFuncOpen.hpp"
#include "game/gamelogic/wnd/kqBaseInfo.hpp"

using Json = nlohmann::ordered_json;
using namespace kqNetMsgFamily;

namespace kqNetMsgWarPath {

namespace {

// The role's level and experience when the last sweep was asked for.
struct SweepMemory {
    int level = 0;
    double exp = 0;
};

// One slot for the whole program: a second sweep request sent before the first answer arrives
// replaces the values that answer will be measured against.
SweepMemory& sweepMemory() {
    static SweepMemory memory;
    return memory;
}

int wholeNumber(const Json& data, const char* key) { return kqUtil::wholeNumber<int>(kqRecord::number(data, key)); }

// Null while there is no role; the answers then skip the progress update but still go on to their
// windows and events.
kqWarPathHandler* warPath() { return g_Self ? g_Self->kWarPathHandler.get() : nullptr; }

}  // namespace

void ForceStarAwardObtain_Req(int levelMode, int forceMapId, int starCount) {
    // This is a reference to the template, not a copy, so the values are written into the template
    // itself.
    Json& body = msgTemplateOf(MSG_ID::ForceStarAwardObtain_Req);
    body["LevelMode"] = levelMode;
    body["ForceMapId"] = forceMapId;
    body["StarCount"] = starCount;
    send(&body, MSG_ID::ForceStarAwardObtain_Req, "ForceStarAwardObtain_Req");
}

void ForceStarAwardObtain_Ack(const Json& msg) {
    echoInfo("ForceStarAwardObtain_Ack");
    const Json& data = retData(msg);
    if (!data.is_object()) {
        echo("ForceStarAwardObtain_Ack: no RetData record; nothing changes");
        return;
    }
    if (kqWarPathHandler* h = warPath())
        h->setForceAwardObtained(wholeNumber(data, "LevelMode"), wholeNumber(data, "ForceMapId"),
                                 wholeNumber(data, "StarCount"));
    kqAwardGet::showAwardGet(data, true);
    sendEvent(kqGameEvent::Event_ForceStarAwardObtain_Ack);
}

void SaoDang_Req(int levelMode, int forceMapId, int forceLevelId, int count) {
    Json& body = msgTemplateOf(MSG_ID::SaoDang_Req);
    body["LevelMode"] = levelMode;
    body["ForceMapId"] = forceMapId;
    body["ForceLevelId"] = forceLevelId;
    body["Count"] = count;
    send(&body, MSG_ID::SaoDang_Req, "SaoDang_Req");
    const Json& base = kqBaseInfo::record();
    // Taken when asking, because the answer overwrites the role's base record and the old values
    // could not be read afterwards.
    sweepMemory() = {kqUtil::wholeNumber<int>(kqRecord::number(base, "Level")), kqRecord::number(base, "Exp")};
}

void SaoDang_Ack(const Json& msg) {
    echoInfo("SaoDang_Ack");
    const Json& answer = retData(msg);
    if (!answer.is_object()) {
        echo("SaoDang_Ack: no RetData record; nothing changes");
        return;
    }
    // A copy, because the experience gained may be added to it below and the received message is
    // read-only.
    Json data = answer;
    kqScreens::show(kqHideWarPathLevel{});
    const int levelMode = wholeNumber(data, "LevelMode");
    const int forceMapId = wholeNumber(data, "ForceMapId");
    const int forceLevelId = wholeNumber(data, "ForceLevelId");
    // Only the other modes carry a level record to store; a normal level skips this step.
    if (levelMode != ELevelMode::ELevelMode_Normal)
        if (const Json* info = record(data, "LevelInfo", "SaoDang_Ack"))
            if (kqWarPathHandler* h = warPath()) h->ResetEliteLevel(forceMapId, *info, levelMode);
    double gain = 0;
    if (g_Self) {
        // The new base record must be in place before getExpAdd, which compares the remembered
        // level and experience with the ones read from that record.
        if (const Json* base = record(data, "BaseInfo", "SaoDang_Ack")) g_Self->updateBaseInfo(*base);
        if (const Json* change = record(data, "DataChange", "SaoDang_Ack")) g_Self->updateBagAndHeroData(*change);
        const Json& base = kqBaseInfo::record();
        gain = g_Self->getExpAdd(sweepMemory().level, sweepMemory().exp, kqUtil::wholeNumber<int>(kqRecord::number(base, "Level")),
                                 kqRecord::number(base, "Exp"));
    }
    const Json rewards = kqRecord::at(data, "RewardData");
    if (g_NewFuncOpen && g_NewFuncOpen->powerOn && g_Self && g_Self->levelChange()) {
        // The level-up window comes first; the sweep result opens when it closes.
        data["roleExpAdd"] = gain;
        // Lowered before the window opens, so that this level change is not announced again by the
        // next check.
        g_Self->setLevelChange(false);
        // The callback runs after this function has returned, so it captures copies of the ids,
        // the rewards and the gain. On this path the sweep result also receives an event name,
        // which the direct path below leaves out.
        kqScreens::show(kqShowNewRoleLevelSweep{data, [=] {
            kqScreens::show(kqShowLevelSweep{levelMode, forceMapId, forceLevelId, rewards, gain,
                                             std::string(kqGameEvent::Event_Update_BaseLevelOpenAck)});
        }});
        return;
    }
    kqScreens::show(kqShowLevelSweep{levelMode, forceMapId, forceLevelId, rewards, gain});
}

void ResetEliteLevel_Req(int forceMapId, int forceLevelId, int levelMode) {
    Json& body = msgTemplateOf(MSG_ID::ResetEliteLevel_Req);
    body["ForceMapId"] = forceMapId;
    body["ForceLevelId"] = forceLevelId;
    body["LevelMode"] = levelMode;
    send(&body, MSG_ID::ResetEliteLevel_Req, "ResetEliteLevel_Req");
}

void ResetEliteLevel_Ack(const Json& msg) {
    echoInfo("ResetEliteLevel_Ack");
    const Json& data = retData(msg);
    if (!data.is_object()) {
        echo("ResetEliteLevel_Ack: no RetData record; nothing changes");
        return;
    }
    if (const Json* wealth = record(data, "Wealth", "ResetEliteLevel_Ack")) kqAwardGet::updateWealthPlain(*wealth);
    const int levelMode = wholeNumber(data, "LevelMode");
    // This answer names the map "ForceId", whereas the sweep answer uses "ForceMapId" for the same
    // argument of the handler.
    if (levelMode != ELevelMode::ELevelMode_Normal)
        if (const Json* info = record(data, "LevelInfo", "ResetEliteLevel_Ack"))
            if (kqWarPathHandler* h = warPath()) h->ResetEliteLevel(wholeNumber(data, "ForceId"), *info, levelMode);
    // Raised even when the wealth or level record is absent, so a window waiting for the answer
    // still hears of it.
    sendEvent(kqGameEvent::Event_ResetEliteLevel_Ack);
}

// Has to run before an answer arrives, as this is what ties the message ids to the functions
// above.
void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::ForceStarAwardObtain_Ack, ForceStarAwardObtain_Ack);
    net.registerAck(MSG_ID::SaoDang_Ack, SaoDang_Ack);
    net.registerAck(MSG_ID::ResetEliteLevel_Ack, ResetEliteLevel_Ack);
}

}  // namespace kqNetMsgWarPath
