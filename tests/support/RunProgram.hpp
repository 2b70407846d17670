#pragma once
// Runs a shell command line the test builds itself (the client built beside the test, with
// paths of the test's own), and gives back its exit code and everything it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace kqtest {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

inline ProgramRun runShell(const std::string& command) {
    ProgramRun r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace kqtest
