/*
 * Sends a log line to the calling thread's capture list if one is set, otherwise to the shared
 * sink and stderr, with debug lines dropped first while that level is off.
 */
#include "engine/Log.hpp"

#include <cstdio>

namespace engine {
namespace {
bool g_output = true;
bool g_debug = false;
LogSink g_sink;
thread_local std::vector<std::string>* t_capture = nullptr;
}  // namespace

void logLine(std::string_view text) {
    if (t_capture) {
        t_capture->emplace_back(text);
        return;
    }
    std::string line(text);
    if (g_sink) g_sink(line);
    if (g_output) std::fprintf(stderr, "%s\n", line.c_str());
}
void logDebug(std::string_view text) {
    if (g_debug) logLine(text);
}
void setLogDebug(bool on) { g_debug = on; }
bool logDebugOn() { return g_debug; }
void setLogOutput(bool on) { g_output = on; }
bool logOutput() { return g_output; }
LogSink setLogSink(LogSink sink) {
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

// Guards on one thread must end in reverse order of creation, since each puts back the list it
// found.
LogCapture::LogCapture(std::vector<std::string>& lines) : m_previous(t_capture) { t_capture = &lines; }
LogCapture::~LogCapture() { t_capture = m_previous; }

LogUncaptured::LogUncaptured() : m_previous(t_capture) { t_capture = nullptr; }
LogUncaptured::~LogUncaptured() { t_capture = m_previous; }

}  // namespace engine
