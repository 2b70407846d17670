#pragma once
// The statistics reports: signed form posts to the statistics endpoint, sent through the
// native HTTP client. Each is sent once per installation; the callers guard that.
#include <functional>
#include <string>

namespace kqChannelPostUtil {

// The endpoint's base address: this run's, else the setting kStatisticsKey; reports go to
// its "/index.php". While neither is set, or the address is neither https nor this machine,
// no report is sent (logged).
inline constexpr const char* kStatisticsKey = "statistics_address";
void setStatisticsEndpoint(std::string url);
const std::string& statisticsEndpoint();

// Builds one report of a type ("1" login, "2" resource update, "3" enter game) and posts it;
// an empty area becomes "0".
void IOS_PostData(const std::string& dtype, const std::string& area = "");
// The resource-update report of the first start.
void IOS_PostResUpdateData();

// Where a report goes: by default the native HTTP client's form post. A test may put its own.
using ReportSender = std::function<void(const std::string& url, const std::string& form)>;
void setReportSender(ReportSender sender);

// The form body of a report, signed (exposed for tests of the format).
std::string buildReportForm(const std::string& dtype, const std::string& area, long long timeSeconds);

}  // namespace kqChannelPostUtil
