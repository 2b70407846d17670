#include "server/kqServerRoleStore.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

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

}  // namespace

RoleStore::RoleStore(std::string folder, const std::string& stage, bool fresh) {
    if (folder.empty()) return;
    m_folder = (fs::path(folder) / "roles" / stage).string();
    std::error_code ec;
    if (fresh) fs::remove_all(m_folder, ec);
    fs::create_directories(m_folder, ec);
    // The roles are the owner's alone, as the accounts are.
    ::chmod((fs::path(folder) / "roles").c_str(), 0700);
    ::chmod(m_folder.c_str(), 0700);
}

std::string RoleStore::accountKey(const Json& msg) {
    const auto id = msg.is_object() ? msg.find("AccountId") : msg.end();
    if (!msg.is_object() || id == msg.end()) return "";
    if (id->is_number_unsigned() || (id->is_number_integer() && id->get<long long>() >= 0))
        return std::to_string(id->get<long long>());
    if (id->is_string() && digitsOnly(id->get<std::string>())) return id->get<std::string>();
    return "";
}

std::string RoleStore::fileOf(const std::string& accountId) const {
    if (m_folder.empty() || !digitsOnly(accountId)) return "";
    return (fs::path(m_folder) / (accountId + ".json")).string();
}

std::optional<Json> RoleStore::load(const std::string& accountId) const {
    const std::string file = fileOf(accountId);
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    std::optional<Json> state = kqParseJson(ss.str());
    if (!state || !state->is_object() || !state->contains("EnterGame")) {
        std::fprintf(stderr, "stand-in server: the kept role %s cannot be read; the account starts from the stage\n",
                     file.c_str());
        return std::nullopt;
    }
    return state;
}

void RoleStore::save(const std::string& accountId, const Json& state) const {
    const std::string file = fileOf(accountId);
    if (!file.empty()) writePrivateFile(file, state.dump() + "\n");
}

}  // namespace kqserver
