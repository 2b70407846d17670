#include "server/kqServerRoleStore.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "protocol/kqJsonLimit.hpp"
#include "server/kqLoginService.hpp"

namespace kqserver {

namespace fs = std::filesystem;

namespace {

bool digitsOnly(const std::string& s) {
    if (s.empty() || s.size() > 19) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

void keepToOwner(const fs::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    // A shared folder (sticky, such as /tmp) or another user's keeps the modes it was given.
    if ((st.st_mode & S_ISVTX) || st.st_uid != ::geteuid()) return;
    if ((st.st_mode & 077) && ::chmod(folder.c_str(), st.st_mode & 07700) != 0)
        std::fprintf(stderr, "stand-in server: the data folder %s stays open to others\n", folder.c_str());
}

// The name a damaged role file is set aside under: its own with the time (UTC) and ".damaged",
// and a count when one of that second is there already. Empty when it cannot be moved.
std::string setAside(const std::string& file) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char stamp[32] = "";
    if (::gmtime_r(&now, &utc)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    for (int n = 1; n < 100; ++n) {
        const std::string aside = file + "." + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".damaged";
        // Linked, not renamed: a name already taken is never replaced.
        if (::link(file.c_str(), aside.c_str()) == 0) {
            if (::unlink(file.c_str()) == 0) return aside;
            ::unlink(aside.c_str());
            return "";
        }
        if (errno != EEXIST) return "";
    }
    return "";
}

}  // namespace

RoleStore::RoleStore(std::string folder, const std::string& stage, bool fresh) {
    if (folder.empty()) return;
    m_folder = (fs::path(folder) / "roles" / stage).string();
    std::error_code ec;
    if (fresh) fs::remove_all(m_folder, ec);
    fs::create_directories(m_folder, ec);
    // The data folder, the roles and the accounts are the owner's alone, also where an
    // earlier start left the folder open to others; the folder the server was started in
    // (accounts given without one) is the operator's.
    if (folder != ".") keepToOwner(folder);
    keepToOwner(fs::path(folder) / "roles");
    keepToOwner(m_folder);
}

std::string RoleStore::accountKey(const Json& msg) {
    const auto id = msg.is_object() ? msg.find("AccountId") : msg.end();
    if (!msg.is_object() || id == msg.end()) return "";
    const std::optional<long long> number = accountNumber(*id);
    return number ? std::to_string(*number) : "";
}

std::string RoleStore::fileOf(const std::string& accountId) const {
    if (m_folder.empty() || !digitsOnly(accountId)) return "";
    return (fs::path(m_folder) / (accountId + ".json")).string();
}

std::optional<Json> RoleStore::load(const std::string& accountId) const {
    const std::string file = fileOf(accountId);
    if (file.empty()) return std::nullopt;
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    std::optional<Json> state = in ? kqParseJson(ss.str()) : std::nullopt;
    if (state && state->is_object() && state->contains("EnterGame")) return state;
    // The player's progress is in there, whatever broke it: the file is set aside for the
    // operator, never written over by the role the account starts again with.
    const std::string aside = setAside(file);
    if (aside.empty()) {
        std::fprintf(stderr, "stand-in server: the kept role %s cannot be read nor set aside; the account does not play\n",
                     file.c_str());
        throw std::runtime_error("stand-in server: the kept role " + file + " cannot be set aside");
    }
    std::fprintf(stderr,
                 "stand-in server: the kept role %s cannot be read; it is kept as %s and the account starts from the stage\n",
                 file.c_str(), aside.c_str());
    return std::nullopt;
}

bool RoleStore::save(const std::string& accountId, const Json& state) const {
    const std::string file = fileOf(accountId);
    return file.empty() || writePrivateFile(file, state.dump() + "\n");
}

}  // namespace kqserver
