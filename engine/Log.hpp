#pragma once
// One log for the engine and everything above it. Lines go to stderr when output is on
// (the desktop build) and always to any sink a test installs.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

void logLine(std::string_view text);
void setLogOutput(bool on);
bool logOutput();
// Tracing for whoever develops the client (whole message bodies, layout factors): written,
// to the same places, only while the debug level is on; off by default.
void logDebug(std::string_view text);
void setLogDebug(bool on);
bool logDebugOn();
// A test can watch what is logged; returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
