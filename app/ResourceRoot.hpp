#pragma once
// Where the client finds its data and assets when no --root is given.
#include <filesystem>
#include <string>

namespace app {

// The running program's own file, links resolved: from the system where it tells, else from
// argv[0] when that names a path; empty when neither does.
std::filesystem::path runningProgram(const char* argv0);

// A client run from the folder it was built in reads the source folder it was built from, so
// an edit there shows at the next start. Anywhere else it is an installed client and reads the
// share folder beside its bin folder (../share/kq-client), so it needs neither the sources nor
// the folder it is started from.
std::string defaultResourceRoot(const std::filesystem::path& program);

}  // namespace app
