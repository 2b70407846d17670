#include "server/kqLoginService.hpp"

#include <cctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "protocol/EErrorCode.hpp"
#include "protocol/MsgIds.hpp"
#include "protocol/kqJsonLimit.hpp"
#include "protocol/kqStandInSdkUsers.hpp"

namespace kqserver {

namespace {

// Enough work per guess for a stand-in whose account file, where one is kept, lies in the
// player's own data folder; each login pays it once, on a thread of its own, never under a lock.
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr int kDigestRounds = 100000;
#else
// The fuzz build's servers serve one fuzzer's requests, thousands a second, and nobody's login.
constexpr int kDigestRounds = 1;
#endif
constexpr size_t kDigestBytes = 32;
constexpr size_t kTicketBytes = 16;
constexpr size_t kGuestPasswordBytes = 9;  // 18 hexadecimal digits

std::string textField(const Json& msg, const char* key) {
    if (!msg.is_object()) return "";
    auto it = msg.find(key);
    return it != msg.end() && it->is_string() ? it->get<std::string>() : "";
}

bool validName(const std::string& name) {
    for (unsigned char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

Json okMsg() {
    Json m = Json::object();
    m["Ret"] = 0;
    return m;
}

Json loginRefusal(int code) { return makeRefusal(MSG_ID::LS_ErrorCode_Ack, code); }

}  // namespace

std::string randomBytes(size_t n) {
    std::string out(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1)
        throw std::runtime_error("stand-in server: no random bytes");
    return out;
}

std::string md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("stand-in server: MD5 failed");
    return hex(std::string(reinterpret_cast<char*>(digest), size));
}

std::string md5HexUpper(const std::string& text) {
    std::string out = md5Hex(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 0x0f];
    }
    return out;
}

std::string unhex(const std::string& text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (text.size() % 2) throw std::runtime_error("odd hexadecimal text");
    std::string out;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) throw std::runtime_error("no hexadecimal text");
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

bool sameBytes(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string passwordDigest(const std::string& password, const std::string& salt) {
    std::string out(kDigestBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kDigestRounds, EVP_sha256(), static_cast<int>(kDigestBytes),
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw std::runtime_error("stand-in server: the password digest failed");
    return out;
}

Json redactCredentials(const Json& envelope) {
    const std::optional<int> id = envelopeMsgId(envelope);
    if (!id || !envelope.contains("Msg") || !envelope["Msg"].is_object()) return envelope;
    Json copy = envelope;
    Json& msg = copy["Msg"];
    switch (*id) {
        case MSG_ID::LS_Login_Req:
            if (msg.contains("Token") && msg["Token"].is_string()) {
                std::string token = msg["Token"].get<std::string>();
                size_t semi = token.find(';');
                msg["Token"] = semi == std::string::npos ? std::string("***") : token.substr(0, semi + 1) + "***";
            }
            break;
        case MSG_ID::LS_FastRegUser_Req:
            for (const char* key : {"Pass", "RePass"})
                if (msg.contains(key)) msg[key] = "***";
            break;
        default:
            break;
    }
    return copy;
}

std::vector<AreaServer> LoginService::defaultServers() {
    return {
        {1, 1, "Đào Viên", 2, 1},
        {2, 2, "Xích Bích", 1, 1},
        {3, 3, "Hổ Lao", 3, 0},
    };
}

LoginService::LoginService(std::vector<AreaServer> servers) : m_servers(std::move(servers)) {}

namespace {

// The first line of an accounts file kept as a log: one record a line after it, each a new
// account or a role it took, so that a change costs one appended line however many accounts
// there are. A file without it is the earlier form, one whole list, read once and rewritten.
const char* const kLogHeader = R"({"AccountLog":1})";

// An account as its file keeps it.
struct StoredAccount {
    long long id = 0;
    std::string name;
    std::string salt;
    std::string digest;
    std::set<int> roles;
};

Json accountRecord(const StoredAccount& a) {
    Json e = Json::object();
    e["Id"] = a.id;
    e["Name"] = a.name;
    e["Salt"] = hex(a.salt);
    e["Digest"] = hex(a.digest);
    e["Roles"] = a.roles;
    return e;
}

StoredAccount accountOf(const Json& e) {
    StoredAccount a;
    a.id = e.at("Id").get<long long>();
    a.name = e.at("Name").get<std::string>();
    a.salt = unhex(e.at("Salt").get<std::string>());
    a.digest = unhex(e.at("Digest").get<std::string>());
    for (const Json& r : e.at("Roles")) a.roles.insert(r.get<int>());
    if (a.name.empty() || a.salt.size() != kSaltBytes || a.digest.size() != kDigestBytes)
        throw std::runtime_error("a damaged account");
    return a;
}

// Writes all of `text` to `fd` and syncs it, then closes it (when open); `unready` is the
// system's error of making the file ready (0: ready), which stops the write. `failed` runs
// before the close when the text did not all reach the disk. The system's error of the first
// step that failed, or 0 when all of it is on the disk.
int writeSyncClose(int fd, const std::string& text, int unready, const std::function<void()>& failed) {
    int error = unready;
    for (size_t done = 0; !error && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write that takes nothing and says no error: the disk is full.
        if (n <= 0) error = n < 0 ? errno : ENOSPC;
        else done += static_cast<size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (error && fd >= 0) failed();
    if (fd >= 0 && ::close(fd) != 0 && !error) error = errno;
    return error;
}

// The error of a system call that just failed, read before anything else can change it.
int lastError() { return errno ? errno : EIO; }

Json parsed(const std::string& text) {
    kqJsonError error = kqJsonError::None;
    std::optional<Json> json = kqParseJson(text, &error);
    if (!json) throw std::runtime_error(kqJsonErrorText(error));
    return std::move(*json);
}

}  // namespace

void LoginService::useStore(const std::string& path) {
    namespace fs = std::filesystem;
    std::lock_guard lock(m_mu);
    m_storePath = path;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream stream;
    stream << in.rdbuf();
    const std::string text = stream.str();
    try {
        if (!in) throw std::runtime_error("no account list");
        std::map<std::string, Account> loaded;
        std::map<long long, Account*> byId;
        auto take = [&](const Json& e) {
            const StoredAccount s = accountOf(e);
            if (loaded.count(s.name) || byId.count(s.id)) throw std::runtime_error("an account kept twice");
            Account a;
            a.id = s.id;
            a.name = s.name;
            a.salt = s.salt;
            a.digest = s.digest;
            a.roles = s.roles;
            byId[s.id] = &(loaded[s.name] = std::move(a));
        };
        const std::string header = std::string(kLogHeader) + "\n";
        const bool isLog = text.compare(0, header.size(), header) == 0;
        size_t whole = text.size();
        if (isLog) {
            for (size_t at = header.size(); at < text.size();) {
                const size_t end = text.find('\n', at);
                if (end == std::string::npos) {
                    // A line cut short by a crash: its change was never answered, so it goes.
                    whole = at;
                    break;
                }
                const Json record = parsed(text.substr(at, end - at));
                if (!record.is_object()) throw std::runtime_error("a damaged record");
                if (record.contains("Account")) {
                    take(record["Account"]);
                } else if (record.contains("Role")) {
                    const Json& r = record["Role"];
                    const long long id = r.at("Id").get<long long>();
                    auto owner = byId.find(id);
                    if (owner == byId.end()) throw std::runtime_error("a role of no account");
                    owner->second->roles.insert(r.at("ServerID").get<int>());
                } else {
                    throw std::runtime_error("a damaged record");
                }
                at = end + 1;
            }
        } else {
            const Json file = parsed(text);
            if (!file.is_object() || !file.contains("Accounts") || !file["Accounts"].is_array())
                throw std::runtime_error("no account list");
            for (const Json& e : file["Accounts"]) take(e);
        }
        for (const auto& [name, a] : loaded) {
            m_nextId = std::max(m_nextId, a.id + 1);
            int guest = 0;
            if (std::sscanf(a.name.c_str(), "guest%d", &guest) == 1) m_nextGuest = std::max(m_nextGuest, guest + 1);
        }
        m_accounts = std::move(loaded);
        if (!isLog) {
            // The earlier whole list becomes a log once; a crash meanwhile leaves the list.
            if (!writePrivateFile(path, storeText())) throw std::runtime_error("it cannot be rewritten as a log");
        } else if (whole != text.size() && ::truncate(path.c_str(), static_cast<off_t>(whole)) != 0) {
            throw std::runtime_error("its cut-short last line cannot be removed");
        }
    } catch (const std::exception& e) {
        throw std::runtime_error("stand-in server: the account file " + path + " cannot be read: " + e.what());
    }
}

std::string LoginService::storeText() const {
    std::string text = std::string(kLogHeader) + "\n";
    for (const auto& [name, a] : m_accounts) {
        Json record = Json::object();
        record["Account"] = accountRecord(StoredAccount{a.id, a.name, a.salt, a.digest, a.roles});
        text += record.dump() + "\n";
    }
    return text;
}

bool LoginService::append(const Json& record) const {
    if (m_storePath.empty()) return true;
    std::error_code ec;
    // The first change of a server with no file yet writes the whole (small) log.
    if (!std::filesystem::exists(m_storePath, ec)) return writePrivateFile(m_storePath, storeText());
    const int fd = ::open(m_storePath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    const off_t kept = fd >= 0 ? ::lseek(fd, 0, SEEK_END) : -1;
    const int unready = kept < 0 ? lastError() : 0;
    // A line written in part is taken back, so that the next one does not run on from it.
    const auto undo = [this, fd, kept] {
        if (kept >= 0 && ::ftruncate(fd, kept) != 0)
            std::fprintf(stderr, "stand-in server: the account file %s ends in a part line\n", m_storePath.c_str());
    };
    const int error = writeSyncClose(fd, record.dump() + "\n", unready, undo);
    if (!error) return true;
    std::fprintf(stderr, "stand-in server: cannot add to the account file %s: %s\n", m_storePath.c_str(),
                 std::strerror(error));
    return false;
}

bool LoginService::keepAccount(const Account& a) const {
    Json record = Json::object();
    record["Account"] = accountRecord(StoredAccount{a.id, a.name, a.salt, a.digest, a.roles});
    return append(record);
}

bool LoginService::keepRole(const Account& a, int serverId) const {
    Json role = Json::object();
    role["Id"] = a.id;
    role["ServerID"] = serverId;
    Json record = Json::object();
    record["Role"] = std::move(role);
    return append(record);
}

bool writePrivateFile(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        // The folders made here hold the accounts alone: readable by the owner alone, as the
        // file is. A folder that was there already is the owner's own choice and stays as it is.
        std::vector<fs::path> made;
        for (fs::path folder = target.parent_path(); !folder.empty() && !fs::exists(folder, ec); folder = folder.parent_path())
            made.push_back(folder);
        fs::create_directories(target.parent_path(), ec);
        for (const fs::path& folder : made) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    const fs::path temp = target.string() + ".tmp";
    // Made readable by the owner alone from the start.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int unready = fd < 0 || ::fchmod(fd, 0600) != 0 ? lastError() : 0;
    if (const int error = writeSyncClose(fd, text, unready, [] {})) {
        std::fprintf(stderr, "stand-in server: cannot write the account file %s: %s\n", temp.c_str(),
                     std::strerror(error));
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::fprintf(stderr, "stand-in server: cannot write the account file %s: %s\n", target.c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

bool LoginService::handles(int msgId) {
    switch (msgId) {
        case MSG_ID::LS_Login_Req:
        case MSG_ID::LS_FastGameUser_Req:
        case MSG_ID::LS_FastRegUser_Req:
        case MSG_ID::AS_AreaList_Req:
        case MSG_ID::AS_RoleInfo_Req:
            return true;
        default:
            return false;
    }
}

Json LoginService::answer(int msgId, const Json& msg, uint16_t gamePort) {
    switch (msgId) {
        case MSG_ID::LS_Login_Req: return login(msg);
        case MSG_ID::LS_FastGameUser_Req: return quickPlay(msg);
        case MSG_ID::LS_FastRegUser_Req: return registerAccount(msg);
        case MSG_ID::AS_AreaList_Req: return makeAnswer(MSG_ID::AS_AreaList_Ack, areaList(gamePort));
        case MSG_ID::AS_RoleInfo_Req: return roleInfo(msg);
        default: return loginRefusal(EErrorCode_InvalidRequest);
    }
}

Json LoginService::refusal(int msgId, int code) {
    const bool area = msgId == MSG_ID::AS_AreaList_Req || msgId == MSG_ID::AS_RoleInfo_Req;
    return makeRefusal(area ? MSG_ID::AS_ErrorCode_Ack : MSG_ID::LS_ErrorCode_Ack, code);
}

size_t LoginService::accountCount() const {
    std::lock_guard lock(m_mu);
    return m_accounts.size();
}

Json LoginService::areaList(uint16_t gamePort) const {
    Json m = okMsg();
    m["AreaID"] = kAreaId;
    {
        std::lock_guard lock(m_mu);
        m["AreaNotice"] = std::string("[color=0xffd700]Chào mừng chủ công![/color]\n") +
                          (m_storePath.empty() ? "Máy chủ thử nghiệm trên máy này: tài khoản chỉ giữ đến khi máy chủ dừng.\n"
                                               : "Máy chủ thử nghiệm trên máy này: tài khoản được giữ lại cho những lần chơi sau.\n") +
                          "Máy chủ Hổ Lao đang bảo trì.";
    }
    int defaultId = 0;
    Json list = Json::array();
    for (const AreaServer& s : m_servers) {
        if (!defaultId && s.online != 0) defaultId = s.serverId;
        Json e = Json::object();
        e["ServerID"] = s.serverId;
        e["SortID"] = s.sortId;
        e["ServerName"] = s.name;
        e["ServerStatus"] = s.status;
        e["OnlineStatus"] = s.online;
        e["IP"] = "127.0.0.1";
        e["Port"] = gamePort;
        e["WSIP"] = "127.0.0.1";
        e["WSPort"] = gamePort;
        list.push_back(std::move(e));
    }
    m["DefaultServerID"] = defaultId;
    m["ServerList"] = std::move(list);
    return m;
}

LoginService::Account* LoginService::findByName(const std::string& name) {
    auto it = m_accounts.find(name);
    return it == m_accounts.end() ? nullptr : &it->second;
}

LoginService::Account* LoginService::findById(const Json& id) {
    const std::optional<long long> wanted = accountNumber(id);
    if (!wanted) return nullptr;
    for (auto& [name, account] : m_accounts)
        if (account.id == *wanted) return &account;
    return nullptr;
}

std::optional<long long> accountNumber(const Json& id) {
    if (id.is_number_unsigned())
        return id.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                   ? std::optional<long long>(id.get<long long>())
                   : std::nullopt;
    if (id.is_number_integer()) return id.get<long long>() >= 0 ? std::optional<long long>(id.get<long long>()) : std::nullopt;
    if (!id.is_string()) return std::nullopt;
    const std::string& text = id.get_ref<const std::string&>();
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars takes a sign; an id has none.
    if (text.empty() || text.front() == '-' || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

LoginService::Account LoginService::hashed(const std::string& password) {
    Account a;
    a.salt = randomBytes(kSaltBytes);
    a.digest = passwordDigest(password, a.salt);
    return a;
}

LoginService::Account* LoginService::insert(Account account) {
    if (findByName(account.name)) return nullptr;
    account.id = m_nextId++;
    const std::string name = account.name;
    Account* made = &m_accounts.emplace(name, std::move(account)).first->second;
    // An account the file cannot keep is not made: it would be gone at the next start.
    if (!keepAccount(*made)) {
        m_accounts.erase(name);
        --m_nextId;
        return nullptr;
    }
    return made;
}

std::string LoginService::freeGuestName() {
    std::string name;
    do {
        char text[32];
        std::snprintf(text, sizeof text, "guest%06d", m_nextGuest++);
        name = text;
    } while (findByName(name));
    return name;
}

Json LoginService::loggedIn(Account& account, long long tokenType) {
    account.ticket = hex(randomBytes(kTicketBytes));
    account.tokenType = tokenType;
    Json m = okMsg();
    m["AccountId"] = account.id;
    m["Account"] = account.name;
    m["Ticket"] = account.ticket;
    return m;
}

Json LoginService::registerAccount(const Json& msg) {
    const std::string name = textField(msg, "UserName");
    const std::string pass = textField(msg, "Pass");
    const std::string again = textField(msg, "RePass");
    if (name.size() < kMinNameBytes || name.size() > kMaxNameBytes) return loginRefusal(EErrorCode_NameLength);
    if (!validName(name)) return loginRefusal(EErrorCode_LS_BadName);
    if (pass.empty() || pass.size() > kMaxPasswordBytes) return loginRefusal(EErrorCode_LS_BadPassword);
    if (pass != again) return loginRefusal(EErrorCode_LS_PasswordsDiffer);
    {
        std::lock_guard lock(m_mu);
        if (findByName(name)) return loginRefusal(EErrorCode_LS_NameTaken);
    }
    Account account = hashed(pass);
    account.name = name;
    std::lock_guard lock(m_mu);
    // Another registration may have taken the name while this one was hashed.
    if (findByName(account.name)) return loginRefusal(EErrorCode_LS_NameTaken);
    if (!insert(std::move(account))) return loginRefusal(EErrorCode_UnknownError);
    return makeAnswer(MSG_ID::LS_FastRegUser_Ack, okMsg());
}

Json LoginService::login(const Json& msg) {
    const Json& type = msg.is_object() && msg.contains("TokenType") ? msg["TokenType"] : Json();
    if (type.is_number_integer() && type.get<long long>() == kTokenTypePublisher)
        return publisherLogin(textField(msg, "Token"));
    // The channels' SDK users are the stand-in SDK's; any other token cannot be proven.
    if (type.is_number_integer() && type.get<long long>() != kTokenTypeInHouse)
        return channelLogin(type.get<long long>(), textField(msg, "Token"));
    if (!type.is_number_integer()) return loginRefusal(EErrorCode_LS_TokenError);
    const std::string token = textField(msg, "Token");
    const size_t semi = token.find(';');
    if (semi == std::string::npos) return loginRefusal(EErrorCode_LS_WrongAccount);
    const std::string name = token.substr(0, semi);
    bool known = false;
    std::string salt(kSaltBytes, '\0'), wanted;
    {
        std::lock_guard lock(m_mu);
        if (const Account* account = findByName(name)) {
            known = true;
            salt = account->salt;
            wanted = account->digest;
        }
    }
    // A name that is not there costs the same work as a wrong password.
    const std::string digest = passwordDigest(token.substr(semi + 1), salt);
    if (!known || !sameBytes(digest, wanted)) return loginRefusal(EErrorCode_LS_WrongAccount);
    std::lock_guard lock(m_mu);
    Account* account = findByName(name);  // accounts are never removed
    if (!account) return loginRefusal(EErrorCode_LS_WrongAccount);
    return makeAnswer(MSG_ID::LS_Login_Ack, loggedIn(*account, kTokenTypeInHouse));
}

namespace {
// The token a channel's client sends for a stand-in SDK user, by the channel's token type;
// nothing for a type that is no SDK channel's.
std::optional<std::string> channelToken(long long type, const kqStandInSdkUsers::User& u) {
    const std::string id(u.id), ex(u.idEx), token(u.token);
    switch (type) {
    case 100323: case 100022: case 100033: case 100016: case 100005: case 100149: case 100003:
    case 100049: case 100017: case 100056: case 300001:
        return id + ";" + token;
    case 100007: return ex + ";" + token;
    case 100025: return token + ";" + ex;
    case 100041: return "0;" + id;
    case 100013: case 100040: return "0;" + token;
    case 100092: return std::string(ex.starts_with("qq;") ? "qq" : "wx") + ";" + id + ";" + token;
    case 100043: return id + ";" + std::string(u.tokenBase64);
    case 100324: case 100325: case 100012: case 100326: case 100002: case 100009: case 100032: case 100138:
        return id + ";" + token + ";" + ex;
    default: return std::nullopt;
    }
}
}  // namespace

Json LoginService::channelLogin(long long type, const std::string& token) {
    const kqStandInSdkUsers::User* who = nullptr;
    for (const kqStandInSdkUsers::User& u : kqStandInSdkUsers::kUsers) {
        const std::optional<std::string> wanted = channelToken(type, u);
        if (wanted && sameBytes(*wanted, token)) who = &u;
    }
    if (!who) return loginRefusal(EErrorCode_LS_TokenError);
    // One game account per channel and SDK user, reached through the SDK only.
    return outsideLogin("sdk" + std::to_string(type) + ":" + std::string(who->id), type);
}

Json LoginService::publisherLogin(const std::string& token) {
    const size_t semi = token.find(';');
    std::optional<std::string> owner;
    if (semi != std::string::npos && m_publisherTokens)
        owner = m_publisherTokens(token.substr(0, semi), token.substr(semi + 1));
    if (!owner) return loginRefusal(EErrorCode_LS_TokenError);
    return outsideLogin("ovanta:" + *owner, kTokenTypePublisher);
}

Json LoginService::outsideLogin(const std::string& name, long long tokenType) {
    std::lock_guard lock(m_mu);
    Account* account = findByName(name);
    if (!account) {
        // A password nobody knows: the account is reached through its outside login only.
        Account made;
        made.name = name;
        made.salt = randomBytes(kSaltBytes);
        made.digest = randomBytes(kDigestBytes);
        account = insert(std::move(made));
    }
    if (!account) return loginRefusal(EErrorCode_UnknownError);
    return makeAnswer(MSG_ID::LS_Login_Ack, loggedIn(*account, tokenType));
}

Json LoginService::quickPlay(const Json&) {
    // The device keeps this password and logs in with it next time, so it travels once, here.
    const std::string password = hex(randomBytes(kGuestPasswordBytes));
    Account made = hashed(password);
    std::lock_guard lock(m_mu);
    // Named only now, under the lock, so that no other account takes the name meanwhile.
    made.name = freeGuestName();
    Account* account = insert(std::move(made));
    if (!account) return loginRefusal(EErrorCode_UnknownError);
    Json m = loggedIn(*account, kTokenTypeInHouse);
    m["Pass"] = password;
    return makeAnswer(MSG_ID::LS_FastGameUser_Ack, std::move(m));
}

Json LoginService::roleInfo(const Json& msg) {
    Json roles = Json::array();
    const Json& id = msg.is_object() && msg.contains("AccountId") ? msg["AccountId"] : Json();
    std::lock_guard lock(m_mu);
    if (const Account* account = findById(id)) {
        for (int server : account->roles) {
            Json e = Json::object();
            e["ServerID"] = server;
            roles.push_back(std::move(e));
        }
    }
    Json m = okMsg();
    m["RoleList"] = std::move(roles);
    return makeAnswer(MSG_ID::AS_RoleInfo_Ack, std::move(m));
}

int LoginService::admit(const Json& msg) {
    if (!msg.is_object()) return EErrorCode_NoLogin;
    std::lock_guard lock(m_mu);
    Account* account = findById(msg.contains("AccountId") ? msg["AccountId"] : Json());
    const std::string ticket = textField(msg, "Ticket");
    if (!account || account->ticket.empty() || !sameBytes(ticket, account->ticket) ||
        textField(msg, "Account") != account->name)
        return EErrorCode_WrongTicket;
    // The channel a role entered by decides how it pays, so it must be the one its login proved.
    const Json& type = msg.contains("TokenType") ? msg["TokenType"] : Json();
    if (!type.is_null() && !(type.is_number_integer() && type.get<long long>() == account->tokenType))
        return EErrorCode_WrongTicket;
    const Json& serverId = msg.contains("ServerId") ? msg["ServerId"] : Json();
    const AreaServer* server = nullptr;
    for (const AreaServer& s : m_servers)
        // Compared whole: narrowed, a number beyond any server's would name one.
        if (serverId.is_number_integer() && s.serverId == serverId.get<long long>()) server = &s;
    if (!server) return EErrorCode_InvalidRequest;
    if (server->online == 0) return EErrorCode_AS_ServerClosed;
    if (account->roles.insert(server->serverId).second && !keepRole(*account, server->serverId)) {
        account->roles.erase(server->serverId);
        return EErrorCode_UnknownError;
    }
    return 0;
}

}  // namespace kqserver
