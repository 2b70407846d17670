#pragma once
// The stand-in of the publisher's account service and of its statistics endpoint: signed
// form posts, answered with {"state", "data", "message"}.
//
// - Account service: POST "/OAuth1/User/<operation>" for Logon, TouristRegist, GetInfo,
//   TouristToUser, MobileCode, EmailCode, ResetPwd and Regist. Every post must carry the
//   operation's name in `fun` and a `sign` made with the shared secret over its other
//   fields (their values in ascending byte order of the names, then the secret, lower-case
//   MD5); a post whose signature does not match is refused before anything else is read.
//   A refusal has `state` not 0 and a Vietnamese `message`.
// - Accounts: a phone number, a mail address or a guest name, each with a salted password
//   digest (none for a guest); one guest per device id. Tokens are random, issued by Logon,
//   TouristRegist, TouristToUser and ResetPwd, each for the device it was asked from; the
//   login server takes one only for that device (tokenOwner).
// - Codes: six digits, valid for ten minutes and for one use, for the number or address
//   they were asked for; the stand-in writes them to its log instead of sending them. A code
//   is spent by its kCodeTries-th wrong try, and a number or address gets a new code at most
//   once in kCodeResendWait, so that a code cannot be found by trying codes.
// - Statistics: POST "/index.php" with a signed report form (fun PostData) is kept, for the
//   tests; its answer is {"state":0}.
// - Payment: POST kPayOrderPath with a signed order form, whose values come unencoded; the
//   game server pays the order it names (signedPayForm checks the form here).
//
// Nothing of a password, a token or the secret reaches the log. Accounts live in memory for
// the server's lifetime, or in the file of useStore across runs (tokens and codes never do).
// Safe to call from several threads.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/kqServerFormat.hpp"

namespace kqserver {

class AccountService {
public:
    // Refusal states.
    enum State : int {
        kOk = 0,
        kBadSign = 1,      // the signature does not match (or no secret is set)
        kBadRequest = 2,   // a field is missing, or the operation is unknown
        kWrongAccount = 3, // no such account, or the password does not match
        kBadCode = 4,      // no code, a wrong one, or one past its time
        kTaken = 5,        // the account name is taken
        kBadToken = 6,     // the token is unknown, or not a guest's
        kTooSoon = 7,      // a new code asked for within kCodeResendWait of the last one
    };
    static constexpr const char* kPathPrefix = "/OAuth1/User/";
    static constexpr const char* kStatisticsPath = "/index.php";
    static constexpr const char* kPayOrderPath = "/sdk/pay/order.aspx";
    static constexpr std::chrono::seconds kCodeLifetime{600};
    static constexpr int kCodeTries = 5;
    static constexpr std::chrono::seconds kCodeResendWait{60};

    // `secret` signs every post; `log` takes the lines of the service (the codes it sends).
    explicit AccountService(std::string secret, std::function<void(const std::string&)> log = {});

    // Whether a request is one of the service's: a POST to kPathPrefix, or a POST of a report
    // form to kStatisticsPath.
    static bool handles(const std::string& method, const std::string& path, const std::string& body);
    // The answer text to such a post.
    std::string answer(const std::string& path, const std::string& body);

    // The service's id of the account that `token` was issued to, when it was issued for
    // `deviceId`; nothing otherwise.
    std::optional<std::string> tokenOwner(const std::string& deviceId, const std::string& token) const;

    // --- for the tests -----------------------------------------------------------------
    // The statistics reports received, their fields as an object each, in order.
    std::vector<Json> reports() const;
    // The latest code sent to a number or address.
    std::optional<std::string> lastCode(const std::string& destination) const;
    // The clock codes are timed by (default: the steady clock).
    void useClock(std::function<std::chrono::steady_clock::time_point()> clock);
    size_t accountCount() const;

    // Keeps the accounts in `path` (read now when it exists, written after each change), as
    // the login service keeps the game's accounts; throws when the file cannot be read.
    void useStore(const std::string& path);

    // The fields of a payment order form (name=value joined by "&", the values as they are)
    // when its `sign` holds under the secret; nothing for a form without a secret set, with a
    // field twice, or more than 64.
    std::optional<std::map<std::string, std::string>> signedPayForm(const std::string& body) const;

    // The signature of a form's fields (sign left out) under the secret.
    static std::string signatureOf(const std::vector<std::pair<std::string, std::string>>& fields,
                                   const std::string& secret);

private:
    struct Account {
        std::string id;
        std::string salt;    // empty for a guest
        std::string digest;  // empty for a guest
        std::string device;  // a guest's device id
        bool guest = false;
    };
    struct Token {
        std::string accountId;
        std::string device;
    };
    struct Code {
        std::string code;
        std::chrono::steady_clock::time_point sent, expires;
        int wrongTries = 0;  // at kCodeTries the code is spent
    };
    // What a code given with a post does.
    enum class CodeCheck { Taken, Wrong, Spent };
    using Form = std::map<std::string, std::string>;

    std::string logon(const Form& f);
    std::string touristRegist(const Form& f);
    std::string getInfo(const Form& f);
    std::string touristToUser(const Form& f);
    std::string sendCode(const std::string& destination);
    std::string resetPwd(const Form& f);
    std::string regist(const Form& f);
    std::string report(const std::vector<std::pair<std::string, std::string>>& fields);

    // --- under m_mu --------------------------------------------------------------------
    std::string issueToken(const Account& account, const std::string& device);
    // The success that carries a new token.
    std::string tokenAnswer(const Account& account, const std::string& device);
    // The post's token when it was issued for the post's device.
    const Token* tokenOf(const Form& f) const;
    // Takes the code when it matches and is in time, and counts a wrong one.
    CodeCheck takeCode(const std::string& destination, const std::string& code);
    // The refusal of a code that was not taken.
    static std::string codeRefusal(CodeCheck check);
    Account* findByName(const std::string& name);
    std::string passportOf(const std::string& accountId) const;
    void save() const;

    const std::string m_secret;
    std::function<void(const std::string&)> m_log;
    std::function<std::chrono::steady_clock::time_point()> m_clock;
    mutable std::mutex m_mu;
    std::map<std::string, Account> m_accounts;  // by account name (passport)
    std::map<std::string, std::string> m_guests; // device id -> guest name
    std::map<std::string, Token> m_tokens;
    std::map<std::string, Code> m_codes;        // by destination
    std::vector<Json> m_reports;
    long long m_nextId = 1;
    int m_nextGuest = 1;
    std::string m_storePath;
};

// The fields of a form body, decoded, in their order (at most 64); nothing when one is badly
// encoded or there are more.
std::optional<std::vector<std::pair<std::string, std::string>>> formFields(const std::string& body);

// "state" and "message" of a refusal, and the success with its data, as answered.
std::string accountAnswer(int state, const std::string& message, Json data = nullptr);

}  // namespace kqserver
