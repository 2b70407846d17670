#include "game/gamelogic/login/kqLogin.hpp"

#include "native/kqGlobalUtil.hpp"

void kqLogin::init() {
    kqGlobalUtil& util = kqGlobalUtil::Instance();
    std::string imei = util.getPhoneIMEI();
    if (!imei.empty()) iMEI = imei;
    // "name;system;version"
    if (auto info = util.getPhoneInfoEx()) {
        std::string parts[3];
        size_t at = 0;
        for (int i = 0; i < 3; ++i) {
            size_t semi = i < 2 ? info->find(';', at) : std::string::npos;
            parts[i] = info->substr(at, semi == std::string::npos ? std::string::npos : semi - at);
            if (semi == std::string::npos) break;
            at = semi + 1;
        }
        if (!parts[0].empty()) deviceName = parts[0];
        if (!parts[1].empty()) osType = parts[1];
        if (!parts[2].empty()) osVersion = parts[2];
    }
}

kqLogin* createLogin() {
    auto* login = new kqLogin();
    login->init();
    return login;
}
