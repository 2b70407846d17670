#pragma once
// The built stand-in as a program of its own beside the test (kq-server), for the tests that
// kill it as an operator's machine would, and a battle program slow enough to be caught
// checking a result.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kqtest {

// A battle program that says it has started (the file `started` appears in `folder`), then
// takes `seconds` to find three stars.
inline std::string slowBattleProgram(const std::filesystem::path& folder, int seconds) {
    const std::filesystem::path script = folder / "slow-battle";
    std::ofstream(script) << "#!/bin/sh\ncat > /dev/null\n: > '" << (folder / "started").string() << "'\nsleep "
                          << seconds << "\nprintf '{\"result\": 3, \"winSide\": 1}'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
}

// Waits (10 s at most) for a file to appear.
inline bool waitForFile(const std::filesystem::path& file) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::filesystem::exists(file);
}

// The built kq-server run as a program of its own, through the shell so that a test can set
// its limits first; its stderr goes nowhere, so that a check it leaves running holds no
// output of the test's open. Killed and reaped when the test ends.
class ServerProgram {
public:
    ServerProgram(const std::string& shellPrefix, const std::vector<std::string>& options) {
        const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        const std::string program = (here / "kq-server").string();
        if (!std::filesystem::exists(program)) return;
        std::string command = shellPrefix + "exec '" + program + "'";
        for (const std::string& o : options) command += " '" + o + "'";
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        const int spawned = posix_spawn(&m_pid, "/bin/sh", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_out = out[0];
        if (spawned != 0) {
            m_pid = 0;
            return;
        }
        // Its first line: "kq-server listening on 127.0.0.1:PORT".
        std::string line;
        char c = 0;
        while (line.find('\n') == std::string::npos && ::read(m_out, &c, 1) == 1) line += c;
        const size_t colon = line.rfind(':');
        if (colon != std::string::npos) m_port = static_cast<uint16_t>(std::atoi(line.c_str() + colon + 1));
    }
    ~ServerProgram() {
        if (m_pid > 0) kill();
        if (m_out >= 0) ::close(m_out);
    }
    static bool built() {
        return std::filesystem::exists(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kq-server");
    }
    // 0 when it never said where it listens.
    uint16_t port() const { return m_port; }
    bool running() const { return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; }
    void kill() {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

private:
    pid_t m_pid = 0;
    int m_out = -1;
    uint16_t m_port = 0;
};

}  // namespace kqtest
