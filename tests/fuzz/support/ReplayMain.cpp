// The plain program of a fuzz target: it feeds files to LLVMFuzzerTestOneInput, with no
// fuzzing, so that every build (the compiler need not be clang) replays the seed corpus and
// the crash inputs found so far as a regression test.
//
//   fuzz_NAME_replay PATH...   each PATH a file, or a folder whose files are taken in name order
//   fuzz_NAME_replay --expect-read FILE   one input, in this process; fails unless the target's
//                                         reader took something of it in (kqfuzz::readCount)
//
// Every input runs in a child process of its own, so one crash does not hide the inputs after
// it: each that crashes, leaks under the sanitizers or runs past the time limit is named on
// standard error, and the program fails when any did.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/support/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// A target that makes something once a process (as libFuzzer calls it, once before the first
// input) defines it; it runs here before the first child forks, so each input meets it as made.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// Far beyond what any input of ours takes, even under the sanitizers; a reader slower than
// this on a small input is a fault of its own.
constexpr unsigned kSecondsPerInput = 60;

std::vector<std::filesystem::path> inputsOf(const std::vector<std::string>& args) {
    std::vector<std::filesystem::path> inputs;
    for (const auto& arg : args) {
        std::filesystem::path p(arg);
        if (std::filesystem::is_directory(p)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(p))
                if (entry.is_regular_file() && entry.path().filename().string().front() != '.') files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else {
            inputs.push_back(p);
        }
    }
    return inputs;
}

// The input's run in this process; the child's exit code.
int runOne(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "fuzz replay: cannot read %s\n", file.c_str());
        return 2;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // libFuzzer hands over a buffer of exactly the input's size; so do we, so that a read past
    // its end is caught by the address sanitizer here too.
    auto* copy = static_cast<uint8_t*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
    LLVMFuzzerTestOneInput(copy, bytes.size());
    std::free(copy);
    return 0;
}

std::string describe(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        if (sig == SIGALRM) return "ran longer than " + std::to_string(kSecondsPerInput) + " s";
        return std::string("killed by signal ") + std::to_string(sig) + " (" + strsignal(sig) + ")";
    }
    return "exit code " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fprintf(stderr, "usage: %s FILE-OR-FOLDER...\n", argv[0]);
        return 2;
    }
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    if (args.size() == 2 && args[0] == "--expect-read") {
        if (const int code = runOne(args[1]); code != 0) return code;
        std::fprintf(stderr, "fuzz replay: %s: %zu read\n", args[1].c_str(), kqfuzz::readCount());
        return kqfuzz::readCount() > 0 ? 0 : 1;
    }
    const std::vector<std::filesystem::path> inputs = inputsOf(args);
    std::vector<std::string> failed;
    for (const auto& file : inputs) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("fuzz replay: fork");
            return 2;
        }
        if (child == 0) {
            alarm(kSecondsPerInput);
            // exit, not _exit: the leak check runs at exit.
            std::exit(runOne(file));
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            failed.push_back(file.string());
            std::fprintf(stderr, "fuzz replay: FAILED %s: %s\n", file.c_str(), describe(status).c_str());
        }
    }
    std::fprintf(stderr, "fuzz replay: %zu inputs, %zu failed\n", inputs.size(), failed.size());
    for (const auto& f : failed) std::fprintf(stderr, "  failed: %s\n", f.c_str());
    return failed.empty() ? 0 : 1;
}
