/*
 * Plays the channel SDK, the store and the device for a build that has none of them. What the game
 * hands over is recorded in `calls`, and a login takes effect within the call itself, so the
 * getters report it at once. Payment answers and store reports come back through kqNetUtil
 * instead, later and on the game thread. The device id is the one value that outlives the run,
 * kept in kqGameCore's configuration store.
 */
#include "native/kqPlatformBridge.hpp"

#include <sys/utsname.h>

#include <algorithm>

#include <sodium.h>

#include "engine/Log.hpp"
#include "native/kqGameCore.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqNetUtil.hpp"
#include "protocol/kqJsonLimit.hpp"

void kqStandInPlatform::loginGame() {
    ++loginGameCalls;
    // A moved-from optional still holds a value, so without the reset a second loginGame() would
    // log in an emptied user. With nothing pending, the current user stays.
    if (pendingLogin) {
        user = std::move(pendingLogin);
        pendingLogin.reset();
    }
}

void kqStandInPlatform::payOrderInfoSend(const std::string& target, const std::string& order) {
    // Recorded ahead of the checks, so an order that is not posted can still be read back.
    calls.push_back({"payOrderInfoSend", {target, order}});
    if (!paysPublisherOrders || !(target.starts_with("http://") || target.starts_with("https://"))) return;
    // The form is signed and names the account: neither it nor the answer's data is logged.
    kqNetUtil::Instance().SendPost(target, order, [](const std::string& text, kqNetUtil::RequestId) {
        // A failed request arrives as the text "response failed", which is no JSON and so ends in
        // the branch below.
        const std::optional<nlohmann::ordered_json> answer = kqParseJson<nlohmann::ordered_json>(text);
        if (!answer || !answer->is_object() || !answer->contains("state")) {
            engine::logLine("publisher payment: the payment service gave no answer");
            return;
        }
        // The const operator[] needs the key to exist, which the contains() check has ensured.
        const nlohmann::ordered_json& state = (*answer)["state"];
        // Both 0 and 0.0 count as paid; the string "0" is a refusal, and is_number() keeps
        // get<double>() from throwing on it.
        if (state.is_number() && state.get<double>() == 0) {
            engine::logLine("publisher payment: the order is paid");
            return;
        }
        const auto message = answer->find("message");
        engine::logLine("publisher payment refused: " +
                        (message != answer->end() && message->is_string() ? message->get<std::string>()
                                                                           : std::string("no reason given")));
    });
}

void kqStandInPlatform::loginUserData(const std::string& areaServerId, const std::string& extra) {
    calls.push_back({"loginUserData", {areaServerId, extra}});
}

void kqStandInPlatform::shareText(const std::string& text) { calls.push_back({"shareText", {text}}); }
void kqStandInPlatform::shareImage(const std::string& path) { calls.push_back({"shareImage", {path}}); }
void kqStandInPlatform::shareTxtAndImage(const std::string& text, const std::string& path) {
    calls.push_back({"shareTxtAndImage", {text, path}});
}

void kqStandInPlatform::beginStorePurchase() {
    kqGlobalUtil::Instance().setPayOrderState(kqGlobalUtil::kPayOrderPending);
}

void kqStandInPlatform::finishStorePurchase(const std::string& productId, const std::string& receipt) {
    kqNetUtil::Instance().reportIapCreateOrder(productId, receipt);
}

void kqStandInPlatform::reportStoreState(int state, const std::string& detail) {
    kqNetUtil::Instance().reportIapState(state, detail);
}

std::optional<std::string> kqStandInPlatform::hostDeviceInfo() {
    struct utsname u {};
    if (::uname(&u) != 0) return std::nullopt;
    return std::string("Desktop;") + u.sysname + ";" + u.release;
}

std::string kqStandInPlatform::installDeviceId() {
    // Fifteen digits, as a phone's device id has: the servers take it as the phone's.
    constexpr size_t kDigits = 15;
    kqGameCore& store = kqGameCore::Instance();
    const std::optional<std::string> kept = store.getConfigValue(kDeviceIdKey);
    // The length test also turns away an empty value, for which all_of alone would be true.
    if (kept && kept->size() == kDigits && std::all_of(kept->begin(), kept->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return *kept;
    // sodium_init() returns 1 when already initialised, so only a negative result is a failure.
    if (sodium_init() < 0) {
        engine::logLine("kqStandInPlatform: no random source for the device id; the device has none");
        return "";
    }
    std::string id(kDigits, '0');
    // The draw is 0 to 8, giving '1' to '9': the id never starts with a zero.
    id[0] = static_cast<char>('1' + randombytes_uniform(9));
    for (size_t i = 1; i < kDigits; ++i) id[i] = static_cast<char>('0' + randombytes_uniform(10));
    store.setConfigValue(kDeviceIdKey, id);
    store.saveConfig();
    return id;
}
