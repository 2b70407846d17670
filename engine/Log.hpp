#pragma once
// One log for the engine and everything above it. Lines go to stderr when output is on
// (the desktop build) and always to any sink a test installs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// While one lives, lines logged on its thread are kept in `lines`, in order, and go nowhere
// else: work split over threads keeps each part's lines apart and writes them afterwards in
// the order one thread would have. Captures nest; the innermost one takes the lines.
class LogCapture {
public:
    explicit LogCapture(std::vector<std::string>& lines);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

private:
    std::vector<std::string>* m_previous;
};

// While one lives, lines logged on its thread go to the log itself, whatever capture an outer
// scope set: work a thread takes on for another caller logs as it would on a thread of its own.
class LogUncaptured {
public:
    LogUncaptured();
    ~LogUncaptured();
    LogUncaptured(const LogUncaptured&) = delete;
    LogUncaptured& operator=(const LogUncaptured&) = delete;

private:
    std::vector<std::string>* m_previous;
};

}  // namespace engine
