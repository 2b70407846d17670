/*
 * Turns the answers of the account service's posts into login state, toasts and game events. The
 * message core gets both callbacks from registerHandlers and calls them with the post's type,
 * which alone decides what happens. Tokens and the guest name are stored in g_Login before the
 * matching event goes out, because kqOvantaAccountWnd continues its login from that event and
 * reads the stored values.
 */
#include "game/gamelogic/login/kqNetMsgOvanta.hpp"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamecore/kqGameEvent.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqOvantaAccountWnd.hpp"
#include "game/gamelogic/wnd/kqBubble.hpp"

using Json = nlohmann::ordered_json;

namespace kqNetMsgOvanta {

namespace {

constexpr int kStrRegistered = 400214;
constexpr int kStrMobileCodeSent = 400215;
constexpr int kStrMailCodeSent = 400216;
constexpr int kStrPwdReset = 400217;

void send(const char* event) {
    if (g_GameEventMgr) g_GameEventMgr->sendEvent(event);
}

// data.<key> as a non-empty text, or nothing (logged).
std::optional<std::string> dataText(const Json& answer, const char* key, int type) {
    // find returns end() both for a missing key and for an answer that is no object, so no shape
    // of answer needs a check before this.
    auto data = answer.find("data");
    if (data != answer.end() && data->is_object()) {
        auto v = data->find(key);
        // Only text counts: a token sent as the number 123, or as an empty text, is treated like a
        // missing one.
        if (v != data->end() && v->is_string() && !v->get<std::string>().empty()) return v->get<std::string>();
    }
    echo(std::string("kqNetMsgOvanta: a success of post type ") + std::to_string(type) + " without data." + key +
         "; dropped");
    return std::nullopt;
}

// Stores the answer's token and sends the event; false when it has none.
bool takeToken(const Json& answer, int type) {
    std::optional<std::string> token = dataText(answer, "token", type);
    if (!token || !g_Login) return false;
    // The event is left to the caller, which sends it only on true. Without g_Login there is
    // nowhere to keep the token, and the result is false as well.
    g_Login->setTokenOvanta(std::move(*token));
    return true;
}

}  // namespace

void onPostAnswer(int type, const Json& answer) {
    switch (type) {
        case E_OVANTAGAME_MSG_REGIST:
            showToast(kStrRegistered);
            send(kqGameEvent::Event_OvantaGame_RegistOk);
            break;
        case E_OVANTAGAME_MSG_LOGIN:
        case E_OVANTAGAME_MSG_TOURISTLOGIN:
            // Account and guest logins share this event; the account window tells them apart by
            // its own isOneKeyLogin flag.
            if (takeToken(answer, type)) send(kqGameEvent::Event_OvantaGame_LoginOk);
            break;
        case E_OVANTAGAME_MSG_MOBILECODE:
            showToast(kStrMobileCodeSent);
            break;
        case E_OVANTAGAME_MSG_MAILCODE:
            showToast(kStrMailCodeSent);
            break;
        case E_OVANTAGAME_MSG_TOURISTREGIST:
            // A new guest has only a token at this point. The window reacts to this event by
            // asking for the guest's name, which arrives under E_OVANTAGAME_MSG_GETINFOTOURIST.
            if (takeToken(answer, type)) send(kqGameEvent::Event_OvantaGame_ToristRegist);
            break;
        case E_OVANTAGAME_MSG_TOURISTTOUSER:
            if (takeToken(answer, type)) send(kqGameEvent::Event_OvantaGame_ToristUserOk);
            break;
        case E_OVANTAGAME_MSG_GETINFO:
            send(kqGameEvent::Event_OvantaGame_GetInfo);
            break;
        case E_OVANTAGAME_MSG_GETINFOTOURIST: {
            std::optional<std::string> name = dataText(answer, "passport", type);
            if (!name || !g_Login) break;
            g_Login->setOvantaAccount(std::move(*name));
            send(kqGameEvent::Event_OvantaGame_GetInfoTourist);
            break;
        }
        case E_OVANTAGAME_MSG_GETNEWPWD:
            // Looked up ahead of the toast, so that an answer without a token does not announce a
            // reset; takeToken then reads it again to store it.
            if (!dataText(answer, "token", type)) break;
            showToast(kStrPwdReset);
            if (takeToken(answer, type)) send(kqGameEvent::Event_OvantaGame_NewPwdOk);
            break;
        default:
            break;
    }
}

// Only a login with a kept guest name has something to forget; a refusal of any other type does
// nothing here.
void onPostRefused(int type, const Json&) {
    // The device's kept guest is one the service does not know (a service that lost its
    // accounts): the refusal showed, and the player is offered a new guest.
    if (type == E_OVANTAGAME_MSG_TOURISTLOGIN) kqOvantaAccountWnd::onKeptGuestRefused();
}

void registerHandlers(kqNetMsgHandler& net) {
    net.setPostAnswers(onPostAnswer);
    net.setPostRefusals(onPostRefused);
}

}  // namespace kqNetMsgOvanta
