#include "app/ResourceRoot.hpp"

#include <system_error>

// Set by the build for this file: the folder the build writes kq-client to, and the path from
// an installed bin folder to the installed data.
#ifndef KQ_BUILD_PROGRAM_DIR
#define KQ_BUILD_PROGRAM_DIR ""
#endif
#ifndef KQ_INSTALLED_DATA_FROM_BIN
#define KQ_INSTALLED_DATA_FROM_BIN "../share/kq-client"
#endif

namespace fs = std::filesystem;

namespace app {

fs::path runningProgram(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self;
    const std::string named = argv0 ? argv0 : "";
    if (named.find('/') == std::string::npos) return {};
    self = fs::weakly_canonical(fs::absolute(named, ec), ec);
    return ec ? fs::path() : self;
}

std::string defaultResourceRoot(const fs::path& program) {
    if (program.empty()) return KQ_SOURCE_ROOT;
    const fs::path folder = program.parent_path();
    // The same folder however it is named (links, a relative build path); a build folder
    // that is gone is no match.
    std::error_code ec;
    if (!std::string(KQ_BUILD_PROGRAM_DIR).empty() && fs::equivalent(folder, KQ_BUILD_PROGRAM_DIR, ec)) return KQ_SOURCE_ROOT;
    return (folder / KQ_INSTALLED_DATA_FROM_BIN).lexically_normal().string();
}

}  // namespace app
