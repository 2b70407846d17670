/*
 * Sends the science requests and applies their answers to the science state of the game data. A
 * raise merges one record through the tech handler and then plays its effect, sound and screens,
 * while a re-read replaces the whole ScienceInfo without telling anyone. Both answers reach their
 * handlers only after registerHandlers has run.
 */
#include "game/gamecore/city/kqNetMsgScience.hpp"

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqMsgTemplates.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/city/kqCityScreens.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamecore/kqAwardGet.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqEffectUIHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqNetMsgFamily.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/city/kqTechHandler.hpp"

using kqRecord::Json;

namespace kqNetMsgScience {

using kqNetMsgFamily::retData;
using kqNetMsgFamily::send;

namespace {

void UpgradeScience_Ack(const Json& msg) {
    echoInfo("UpgradeScience_Ack");
    const Json& data = retData(msg);
    const Json* science = kqNetMsgFamily::record(data, "ScienceInfo", "UpgradeScience_Ack");
    if (g_Self && g_Self->kTechHandler) {
        // The fight value is stored first because upgradeScience sends Event_Science_Upgrade, and
        // its listeners should find the new value already in place.
        g_Self->kTechHandler->upgradeFightValue(kqRecord::at(data, "FightValue"));
        if (science) g_Self->kTechHandler->upgradeScience(*science);
    }
    kqAwardGet::updateWealthPlain(kqRecord::at(data, "Wealth"));
    if (g_Self && g_Self->kEffectUIHandler) g_Self->kEffectUIHandler->playUIEffect(UI_EFFECT_LEVEL_UP_SUC);
    if (g_Audio) g_Audio->playSound(AudioDefine::UI_TECH_UPGRADE_FINISH);
    kqScreens::show(kqShowFightPower{});
    // The detail panel needs an id to redraw; an answer without a numeric ScienceId still gets the
    // effect, the sound and the fight power screen.
    if (science && kqRecord::hasNumber(*science, "ScienceId"))
        kqScreens::show(kqRefreshTechDetail{kqUtil::wholeNumber<int>(kqRecord::number(*science, "ScienceId"))});
}

// No event: the windows read the new state when they next look.
void ScienceInfo_Ack(const Json& msg) {
    echoInfo("ScienceInfo_Ack");
    const Json& data = retData(msg);
    // A refused answer leaves the state held so far untouched.
    if (!data.is_object()) {
        echoInfo("ScienceInfo_Ack: the answer holds no science state");
        return;
    }
    if (!g_GameData) return;
    // Here the answer itself is the state, whereas UpgradeScience_Ack finds a single record under
    // its ScienceInfo key.
    if (!g_GameData->is_object()) *g_GameData = Json::object();
    (*g_GameData)["ScienceInfo"] = data;
}

}  // namespace

void ScienceInfo_Req() { send(nullptr, MSG_ID::ScienceInfo_Req, "ScienceInfo_Req"); }

void UpgradeScience_Req(int scienceId) {
    Json& body = msgTemplate("UpgradeScienceReq");
    // The id travels under the key ScienceType.
    body["ScienceType"] = scienceId;
    send(&body, MSG_ID::UpgradeScience_Req, "UpgradeScience_Req");
}

void registerHandlers(kqNetMsgHandler& net) {
    net.registerAck(MSG_ID::UpgradeScience_Ack, UpgradeScience_Ack);
    net.registerAck(MSG_ID::ScienceInfo_Ack, ScienceInfo_Ack);
}

}  // namespace kqNetMsgScience
