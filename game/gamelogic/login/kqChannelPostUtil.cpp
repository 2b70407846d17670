/*
 * Assembles and posts the signed statistics reports. IOS_PostData settles on a base address,
 * checks it, has buildReportForm fill and sign the fields from the global login state, and hands
 * address and form to the installed sender or the native client. Endpoint and sender are
 * process-wide values held in function-local statics, so anything set must be set before the
 * report it should affect.
 */
#include "game/gamelogic/login/kqChannelPostUtil.hpp"

#include <utility>

#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqOvantaPost.hpp"
#include "native/kqGameCore.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "native/kqNetUtil.hpp"

namespace kqChannelPostUtil {

namespace {
std::string& endpoint() {
    static std::string url;
    return url;
}
// An empty function is the normal state and means the native client; setting an empty sender
// brings that back.
ReportSender& sender() {
    static ReportSender s;
    return s;
}
}  // namespace

void setReportSender(ReportSender s) { sender() = std::move(s); }

void setStatisticsEndpoint(std::string url) { endpoint() = std::move(url); }
// Gives only the value set for this run, never the configured setting.
const std::string& statisticsEndpoint() { return endpoint(); }

std::string buildReportForm(const std::string& dtype, const std::string& area, long long timeSeconds) {
    // Without a global login state the fields come from a default-constructed one, so a form is
    // still built.
    kqLogin fallback;
    const kqLogin& login = g_Login ? *g_Login : fallback;
    const std::string areaText = area.empty() ? "0" : area;
    const kqOvantaPost::Form fields = {
        {"appid", login.strAppId()}, {"area", areaText},   {"device", login.deviceName()}, {"deviceUUID", login.iMEI()},
        {"dtype", dtype},            {"from", "300001"},   {"fun", "PostData"},            {"os", login.osType()},
        {"osvers", login.osVersion()}, {"time", std::to_string(timeSeconds)}};
    // Signed raw and form-encoded in the body, as the account posts are: a device name with
    // "&" or "=" in it stays one value.
    return kqOvantaPost::signedBody(fields, login.strTsecret());
}

void IOS_PostData(const std::string& dtype, const std::string& area) {
    std::string base = endpoint().empty() ? kqGameCore::Instance().getConfigValue(kStatisticsKey).value_or("") : endpoint();
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Tested after the slashes are stripped, so a base of only "/" counts as unset.
    if (base.empty()) {
        echo("kqChannelPostUtil: no statistics endpoint is set; report " + dtype + " not sent");
        return;
    }
    // Checked before the form exists, because the form carries the device id.
    if (!kqOvantaPost::isAcceptableAddress(base)) {
        echo("kqChannelPostUtil: the statistics endpoint is neither https nor this machine; report " + dtype +
             " not sent");
        return;
    }
    std::string form = buildReportForm(dtype, area, kqOvantaPost::now());
    const std::string url = base + "/index.php";
    if (sender())
        sender()(url, form);
    else
        kqNetUtil::Instance().SendPost(url, form);
}

void IOS_PostResUpdateData() { IOS_PostData("2"); }

}  // namespace kqChannelPostUtil
