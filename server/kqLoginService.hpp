#pragma once
// The stand-in login server and area server: accounts kept in memory for the server's
// lifetime, the area's server list, the roles of each account, and the admission of an
// enter-game request by its login ticket.
//
// - Login server: plain registration (LS_FastRegUser_Req), a typed login whose token is
//   "<account>;<password>" (LS_Login_Req), the publisher channel's login whose token is
//   "<device id>;<account-service token>" (taken only when the account service issued that
//   token for that device), and quick-play accounts made on request (LS_FastGameUser_Req). Every login hands out a fresh random ticket; an account holds only
//   its latest one.
// - Area server: the area's server list (AS_AreaList_Req), every server on this machine's
//   loopback address, one of them closed for maintenance; the servers on which an account
//   has a role (AS_RoleInfo_Req): those it entered.
// - Answers carry their fields directly in Msg (with Ret 0); refusals are LS_ErrorCode_Ack or
//   AS_ErrorCode_Ack with RetCode.
//
// Passwords are kept only as salted PBKDF2-HMAC-SHA256 digests and never reach a log; the
// copy of a request kept for the tests has them blanked (redactCredentials).
//
// A digest is slow on purpose, so answers may be made on several threads at once: the accounts
// sit under a lock of their own that is never held while a password is hashed, and a name or
// ticket checked before the hashing is checked again when the account is written.
//
// Accounts live in memory, and also in a file when one is given (useStore), so that a device
// that keeps its quick-play account can log in with it after the server was restarted. The
// file holds names, ids, salts, digests and roles, never a password or a ticket; it is a log
// that each change adds one line to (an earlier whole-list file is read and turned into one),
// readable by its owner alone.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "server/kqServerFormat.hpp"

namespace kqserver {

// One entry of the area's server list; the addresses are filled in when it is answered.
struct AreaServer {
    int serverId = 0;
    int sortId = 0;
    std::string name;
    int status = 2;  // 1 new, 2 normal, 3 full
    int online = 1;  // 0 closed for maintenance, -1 greyed, else open
};

class LoginService {
public:
    static constexpr int kAreaId = 1;
    static constexpr int kTokenTypeInHouse = 100322;  // the in-house account's token type
    // The publisher's channel: its token is "<device id>;<account-service token>".
    static constexpr int kTokenTypePublisher = 100000;
    static constexpr size_t kMinNameBytes = 6;
    static constexpr size_t kMaxNameBytes = 20;
    static constexpr size_t kMaxPasswordBytes = 64;

    // The area of the stand-in: three servers, the third closed for maintenance.
    static std::vector<AreaServer> defaultServers();

    explicit LoginService(std::vector<AreaServer> servers = defaultServers());

    // Reads the accounts of `path` when it exists and writes every later change there. Throws
    // std::runtime_error naming the path when it cannot be read or is no account file.
    void useStore(const std::string& path);

    // Who an account-service token issued for that device stands for (the service's own
    // account id), or nothing; without it no publisher token is taken.
    using PublisherTokens = std::function<std::optional<std::string>(const std::string& deviceId,
                                                                      const std::string& token)>;
    void usePublisherTokens(PublisherTokens check) { m_publisherTokens = std::move(check); }

    // Whether a message is one of the login or area server's.
    static bool handles(int msgId);
    // The answer envelope to a login- or area-server request; `gamePort` is the port the
    // listed game servers are reached on.
    Json answer(int msgId, const Json& msg, uint16_t gamePort);
    // The refusal of one of its requests with `code`: AS_ErrorCode_Ack for the area server's,
    // LS_ErrorCode_Ack for the others.
    static Json refusal(int msgId, int code);
    // An enter-game request: 0 when its account, ticket and server admit it (the account then
    // has a role on that server), else the error code to refuse it with.
    int admit(const Json& msg);

    // The area list as it is answered.
    Json areaList(uint16_t gamePort) const;
    size_t accountCount() const;

private:
    struct Account {
        long long id = 0;
        std::string name;
        std::string salt;    // 16 random bytes
        std::string digest;  // PBKDF2-HMAC-SHA256 of the password
        std::string ticket;  // the latest login's ticket, empty before one
        long long tokenType = 0;  // the token type that login was proven with
        std::set<int> roles;
    };

    Json registerAccount(const Json& msg);
    Json login(const Json& msg);
    // A publisher token logs into the game account of its account-service account (made at
    // its first login, named "ovanta:<id>", with no password that could log it in).
    Json publisherLogin(const std::string& token);
    // A channel SDK's token of one of the stand-in SDK's users, in the channel's form.
    Json channelLogin(long long type, const std::string& token);
    // The login answer of the account of that name, made at its first login: the account of
    // a login proven elsewhere (the account service, a channel SDK).
    Json outsideLogin(const std::string& name, long long tokenType);
    Json quickPlay(const Json& msg);
    Json roleInfo(const Json& msg);
    // A new account's salt and digest, made without the lock.
    static Account hashed(const std::string& password);

    // --- under m_mu ----------------------------------------------------------------------
    Account* findByName(const std::string& name);
    Account* findById(const Json& id);
    // Gives the account its id and keeps it; null when its name was taken meanwhile or the
    // file cannot keep it.
    Account* insert(Account account);
    std::string freeGuestName();
    Json loggedIn(Account& account, long long tokenType);
    // The file's whole text as a log of the accounts now kept.
    std::string storeText() const;
    // Adds one record to the file (writes the whole log when there is no file yet); false
    // (and a line on stderr) when the file cannot take it, and the file stays as it was.
    bool append(const Json& record) const;
    bool keepAccount(const Account& a) const;
    bool keepRole(const Account& a, int serverId) const;

    const std::vector<AreaServer> m_servers;
    mutable std::mutex m_mu;
    std::map<std::string, Account> m_accounts;  // by name
    long long m_nextId = 10001;
    int m_nextGuest = 1;
    std::string m_storePath;  // empty: memory only
    PublisherTokens m_publisherTokens;
};

// Random bytes from OpenSSL's generator; throws std::runtime_error when it has none.
std::string randomBytes(size_t n);
// Lower-case hexadecimal text of the bytes, and back (throws on text that is none).
std::string hex(const std::string& bytes);
std::string unhex(const std::string& text);
// The MD5 digest of the text as lower-case hexadecimal; throws std::runtime_error when OpenSSL
// cannot make it.
std::string md5Hex(const std::string& text);
// The same digest in upper-case hexadecimal: the game server's tickets and signs.
std::string md5HexUpper(const std::string& text);
// Compares in a time that does not depend on where the texts differ.
bool sameBytes(const std::string& a, const std::string& b);
// An account id as a request or a form carries it, as its number: a whole number from 0, or a
// text of decimal digits alone (leading zeros and all) within the range; nothing for anything
// else. Whatever finds, compares or files an account reads its id through this, so that one
// account is one account whatever the text its id came in.
std::optional<long long> accountNumber(const Json& id);

// The bytes of salt a kept password is digested under, in either service's accounts.
inline constexpr size_t kSaltBytes = 16;
// Writes `text` to `path` readable by the owner alone, beside it first and renamed over it, so
// that a crash leaves the old file or the new one; false (and a line on stderr) when it cannot.
bool writePrivateFile(const std::string& path, const std::string& text);
// The password digest (exposed for the tests): PBKDF2-HMAC-SHA256 of the password under the
// salt, 32 bytes.
std::string passwordDigest(const std::string& password, const std::string& salt);

// A copy of a request envelope with every password in it blanked: the token's part after the
// first ";" of LS_Login_Req, Pass and RePass of LS_FastRegUser_Req.
Json redactCredentials(const Json& envelope);

}  // namespace kqserver
