#include "native/kqPlatformBridge.hpp"

#include <sys/utsname.h>

#include "native/kqGlobalUtil.hpp"
#include "native/kqNetUtil.hpp"

void kqStandInPlatform::loginGame() {
    ++loginGameCalls;
    if (pendingLogin) {
        user = std::move(pendingLogin);
        pendingLogin.reset();
    }
}

void kqStandInPlatform::payOrderInfoSend(const std::string& target, const std::string& order) {
    calls.push_back({"payOrderInfoSend", {target, order}});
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
