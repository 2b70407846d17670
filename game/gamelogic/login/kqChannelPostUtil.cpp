#include "game/gamelogic/login/kqChannelPostUtil.hpp"

#include <ctime>
#include <utility>

#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqGlobalUtil.hpp"
#include "native/kqNetUtil.hpp"

namespace kqChannelPostUtil {

namespace {
std::string& endpoint() {
    static std::string url;
    return url;
}
ReportSender& sender() {
    static ReportSender s;
    return s;
}
}  // namespace

void setReportSender(ReportSender s) { sender() = std::move(s); }

void setStatisticsEndpoint(std::string url) { endpoint() = std::move(url); }
const std::string& statisticsEndpoint() { return endpoint(); }

std::string buildReportForm(const std::string& dtype, const std::string& area, long long timeSeconds) {
    kqLogin fallback;
    const kqLogin& login = g_Login ? *g_Login : fallback;
    const std::string areaText = area.empty() ? "0" : area;
    const std::string time = std::to_string(timeSeconds);
    const std::pair<const char*, std::string> fields[] = {
        {"appid", login.strAppId()}, {"area", areaText},   {"device", login.deviceName()}, {"deviceUUID", login.iMEI()},
        {"dtype", dtype},            {"from", "300001"},   {"fun", "PostData"},            {"os", login.osType()},
        {"osvers", login.osVersion()}, {"time", time}};
    std::string signedText;
    std::string form;
    for (const auto& [name, value] : fields) {
        signedText += value;
        form += std::string(name) + "=" + value + "&";
    }
    // The secret is hashed in, never sent.
    form += "sign=" + kqGlobalUtil::getMd5(signedText + login.strTsecret(), true);
    return form;
}

void IOS_PostData(const std::string& dtype, const std::string& area) {
    if (endpoint().empty()) {
        echo("kqChannelPostUtil: no statistics endpoint is set; report " + dtype + " not sent");
        return;
    }
    std::string form = buildReportForm(dtype, area, static_cast<long long>(std::time(nullptr)));
    const std::string url = endpoint() + "/index.php";
    if (sender())
        sender()(url, form);
    else
        kqNetUtil::Instance().SendPost(url, form);
}

void IOS_PostResUpdateData() { IOS_PostData("2"); }

}  // namespace kqChannelPostUtil
