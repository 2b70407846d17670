/*
 * Answers signed form posts for accounts, sign-in tokens and verification codes, and keeps
 * statistics reports. answer() decodes the form, checks its signature and passes it to one
 * operation, which works on the account, token and code maps under one mutex. Operations that take
 * a password compute its slow digest outside that mutex, then look up what they need under it. A
 * code is requested first through sendCode and later used up by takeCode during registration,
 * guest binding or password reset. Account changes go through save(), which writes the file that
 * useStore() reads back; tokens, codes and reports stay in memory.
 */
#include "server/kqAccountService.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "protocol/kqJsonLimit.hpp"
#include "server/kqLoginService.hpp"

namespace kqserver {

namespace {

constexpr size_t kTokenBytes = 16;
// The limit holds for both form parsers: a 65th field makes the whole form invalid, it is not cut
// off at 64.
constexpr size_t kMaxFields = 64;

// A new password as it is kept: a fresh salt and the password's digest under it.
struct SaltedDigest {
    std::string salt;
    std::string digest;
};

// The salt is drawn anew on each call, so the same password gives a different digest each time,
// and the two strings must be stored together or the password can never be checked again.
SaltedDigest saltedDigest(const std::string& password) {
    SaltedDigest made{randomBytes(kSaltBytes), {}};
    made.digest = passwordDigest(password, made.salt);
    return made;
}

}  // namespace

// Splits at "&" and then at the first "=", so a value may itself contain "=". A part without "="
// is a name with an empty value. An empty body gives an empty list, not a failure.
std::optional<std::vector<std::pair<std::string, std::string>>> formFields(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t at = 0;
    // The loop runs while `at` equals the size too, so a trailing "&" yields one last field with
    // an empty name and value: "a=1&" has size 4, the second round starts at 4, and the third
    // would start at 5 and ends the loop.
    while (at <= body.size() && !body.empty()) {
        size_t amp = body.find('&', at);
        if (amp == std::string::npos) amp = body.size();
        const std::string part = body.substr(at, amp - at);
        const size_t eq = part.find('=');
        auto name = percentDecode(std::string_view(part).substr(0, eq));
        auto value = eq == std::string::npos ? std::optional<std::string>("") : percentDecode(part.substr(eq + 1));
        if (!name || !value || fields.size() >= kMaxFields) return std::nullopt;
        fields.emplace_back(std::move(*name), std::move(*value));
        at = amp + 1;
    }
    return fields;
}

namespace {

// A missing field reads as an empty string, so the callers' empty checks cover a field left out
// and a field sent empty alike.
std::string field(const std::map<std::string, std::string>& f, const char* name) {
    auto it = f.find(name);
    return it == f.end() ? std::string() : it->second;
}

// Builds a number from four random bytes and keeps its last six decimal digits, zeros in front
// included: bytes 00 0F 42 47 are 1000007, which gives "000007". Throws when no random bytes can
// be had, so that no predictable code is handed out.
std::string sixDigits() {
    unsigned char b[4];
    if (RAND_bytes(b, sizeof b) != 1) throw std::runtime_error("stand-in server: no random bytes");
    const unsigned long v = (static_cast<unsigned long>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]) % 1000000UL;
    char text[8];
    std::snprintf(text, sizeof text, "%06lu", v);
    return text;
}

const char* const kMsgBadSign = "Chữ ký của yêu cầu không hợp lệ";
const char* const kMsgBadRequest = "Yêu cầu không hợp lệ";
const char* const kMsgWrongAccount = "Sai tài khoản hoặc mật khẩu";
const char* const kMsgBadCode = "Mã xác nhận không đúng hoặc đã hết hạn";
// This text names five tries and the next one names a minute, so both must be changed together
// with kCodeTries and kCodeResendWait.
const char* const kMsgCodeSpent = "Mã xác nhận đã hết hiệu lực vì nhập sai 5 lần, vui lòng lấy mã mới";
const char* const kMsgCodeTooSoon = "Mã xác nhận vừa được gửi, vui lòng đợi một phút rồi lấy mã mới";
const char* const kMsgTaken = "Tài khoản đã tồn tại";
const char* const kMsgBadToken = "Phiên đăng nhập không hợp lệ, vui lòng đăng nhập lại";
const char* const kMsgNoGuest = "Tài khoản khách không tồn tại trên máy này";
const char* const kMsgNoPassword = "Mật khẩu không được để trống";
const char* const kMsgNoAccount = "Tài khoản không tồn tại";

}  // namespace

// A success carries `data` and no message, a refusal the reverse. Null data becomes an empty
// object, so a client can read `data` on every success without testing for it.
std::string accountAnswer(int state, const std::string& message, Json data) {
    Json a = Json::object();
    a["state"] = state;
    if (state == AccountService::kOk) {
        a["data"] = data.is_null() ? Json::object() : std::move(data);
    } else {
        a["message"] = message;
    }
    return a.dump();
}

// The secret is const from here on, which is why the signature checks read it without the lock. An
// empty `log` is allowed and is tested before it is called.
AccountService::AccountService(std::string secret, std::function<void(const std::string&)> log)
    : m_secret(std::move(secret)), m_log(std::move(log)), m_clock([] { return std::chrono::steady_clock::now(); }) {}

// Static, and looks only at the request, so the server can route before any signature is checked.
// A payment order path is not claimed here; its form goes through signedPayForm instead.
bool AccountService::handles(const std::string& method, const std::string& path, const std::string& body) {
    if (method != "POST") return false;
    if (path.rfind(kPathPrefix, 0) == 0) return true;
    // The login server shares "/index.php", but its posts carry the field data.
    return path == kStatisticsPath && body.find("fun=PostData") != std::string::npos &&
           !formField(body, "data").has_value();
}

// Joins the values alone, ordered by field name, and hashes them with the secret at the end:
// fields b=2 and a=1 with secret S hash the text "12S". Any `sign` field is skipped, so callers
// can pass the form as it was received.
std::string AccountService::signatureOf(const std::vector<std::pair<std::string, std::string>>& fields,
                                        const std::string& secret) {
    std::vector<const std::pair<std::string, std::string>*> byName;
    for (const auto& f : fields)
        if (f.first != "sign") byName.push_back(&f);
    // A stable sort keeps fields of the same name in the order they were posted, so the signature
    // of a form with a repeated name is well defined.
    std::stable_sort(byName.begin(), byName.end(), [](auto* a, auto* b) { return a->first < b->first; });
    std::string text;
    for (const auto* f : byName) text += f->second;
    return md5Hex(text + secret);
}

// Does not use formFields, because the values here are signed as they arrive and percent-decoding
// would change the signed text. Takes no lock, since it reads nothing but the const secret.
std::optional<std::map<std::string, std::string>> AccountService::signedPayForm(const std::string& body) const {
    if (m_secret.empty()) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> fields;
    std::map<std::string, std::string> form;
    // Ends as soon as `at` reaches the size, so unlike in formFields a trailing "&" adds no empty
    // field.
    for (size_t at = 0; at < body.size();) {
        size_t amp = body.find('&', at);
        if (amp == std::string::npos) amp = body.size();
        const std::string part = body.substr(at, amp - at);
        const size_t eq = part.find('=');
        std::string name = part.substr(0, eq), value = eq == std::string::npos ? "" : part.substr(eq + 1);
        // emplace fails on a name already present, which refuses the form: with a name given
        // twice, the map would hold just one of the two signed values.
        if (fields.size() >= kMaxFields || !form.emplace(name, value).second) return std::nullopt;
        fields.emplace_back(std::move(name), std::move(value));
        at = amp + 1;
    }
    const auto sign = form.find("sign");
    if (sign == form.end() || !sameBytes(sign->second, signatureOf(fields, m_secret))) return std::nullopt;
    // The caller gets the order's own fields only; the signature has done its work.
    form.erase(sign);
    return form;
}

// Keeps two views of the form: the ordered list, which the signature and the reports need, and the
// map `f`, which the operations read and in which a repeated name keeps its last value.
std::string AccountService::answer(const std::string& path, const std::string& body) {
    auto fields = formFields(body);
    if (!fields) return accountAnswer(kBadRequest, kMsgBadRequest);
    std::string sign;
    Form f;
    for (const auto& [name, value] : *fields) {
        if (name == "sign") sign = value;
        else f[name] = value;
    }
    // Nothing of a post is read before its signature holds.
    if (m_secret.empty() || !sameBytes(sign, signatureOf(*fields, m_secret))) return accountAnswer(kBadSign, kMsgBadSign);
    if (path == kStatisticsPath) return report(*fields);
    const std::string prefix = kPathPrefix;
    if (path.compare(0, prefix.size(), prefix) != 0) return accountAnswer(kBadRequest, kMsgBadRequest);
    const std::string fun = path.substr(prefix.size());
    // The path is not covered by the signature but `fun` is. Demanding that they agree ties the
    // signature to the operation, so a form signed for GetInfo is not answered as ResetPwd.
    if (field(f, "fun") != fun) return accountAnswer(kBadRequest, kMsgBadRequest);
    if (fun == "Logon") return logon(f);
    if (fun == "TouristRegist") return touristRegist(f);
    if (fun == "GetInfo") return getInfo(f);
    if (fun == "TouristToUser") return touristToUser(f);
    if (fun == "MobileCode") return sendCode(field(f, "mobile"));
    if (fun == "EmailCode") return sendCode(field(f, "email"));
    if (fun == "ResetPwd") return resetPwd(f);
    if (fun == "Regist") return regist(f);
    return accountAnswer(kBadRequest, kMsgBadRequest);
}

// Takes the lock twice: first to copy the salt and digest, then, after the slow digest, to issue
// the token. A guest has no password and is answered like an unknown name.
std::string AccountService::logon(const Form& f) {
    const std::string passport = field(f, "passport");
    std::string salt(kSaltBytes, '\0'), wanted;
    bool known = false;
    {
        std::lock_guard lock(m_mu);
        if (const Account* a = findByName(passport); a && !a->guest) {
            known = true;
            salt = a->salt;
            wanted = a->digest;
        }
    }
    // An unknown name costs the same work as a wrong password.
    const std::string digest = passwordDigest(field(f, "pwd"), salt);
    if (!known || !sameBytes(digest, wanted)) return accountAnswer(kWrongAccount, kMsgWrongAccount);
    std::lock_guard lock(m_mu);
    // Looked up again, because a pointer from the first lookup could not be relied on once the
    // lock was released.
    Account* a = findByName(passport);
    if (!a) return accountAnswer(kWrongAccount, kMsgWrongAccount);
    return tokenAnswer(*a, field(f, "deviceUUID"));
}

// Serves two cases. Without a passport it returns the device's guest, making one if needed; with a
// passport it signs in that existing guest, and only from the device it belongs to.
std::string AccountService::touristRegist(const Form& f) {
    const std::string device = field(f, "deviceUUID");
    const std::string passport = field(f, "passport");
    if (device.empty()) return accountAnswer(kBadRequest, kMsgBadRequest);
    std::lock_guard lock(m_mu);
    Account* guest = nullptr;
    if (passport.empty()) {
        // One guest per device: a device asking again gets the guest it has.
        auto kept = m_guests.find(device);
        if (kept != m_guests.end()) {
            guest = findByName(kept->second);
        } else {
            std::string name;
            // A registered account may already bear a name of this form, so the counter moves on
            // until a name is free. A counter of 1 gives "khach000001".
            do {
                char text[32];
                std::snprintf(text, sizeof text, "khach%06d", m_nextGuest++);
                name = text;
            } while (findByName(name));
            Account made;
            made.id = std::to_string(m_nextId++);
            made.device = device;
            made.guest = true;
            // The pointer stays good after later insertions, because a std::map does not move its
            // elements.
            guest = &m_accounts.emplace(name, std::move(made)).first->second;
            m_guests[device] = name;
            save();
        }
    } else {
        guest = findByName(passport);
        if (guest && (!guest->guest || guest->device != device)) guest = nullptr;
    }
    if (!guest) return accountAnswer(kWrongAccount, kMsgNoGuest);
    return tokenAnswer(*guest, device);
}

std::string AccountService::getInfo(const Form& f) {
    std::lock_guard lock(m_mu);
    const Token* t = tokenOf(f);
    if (!t) return accountAnswer(kBadToken, kMsgBadToken);
    Json data = Json::object();
    data["passport"] = passportOf(t->accountId);
    return accountAnswer(kOk, "", std::move(data));
}

// Turns the guest that the token stands for into a password account under a new name. The code is
// checked last, so a bad token or a taken name does not use it up.
std::string AccountService::touristToUser(const Form& f) {
    const std::string passport = field(f, "passport");
    const std::string pwd = field(f, "pwd");
    if (passport.empty()) return accountAnswer(kBadRequest, kMsgBadRequest);
    if (pwd.empty()) return accountAnswer(kBadRequest, kMsgNoPassword);
    // Hashed before the lock, which is never held over the slow digest.
    const SaltedDigest hashed = saltedDigest(pwd);
    std::lock_guard lock(m_mu);
    const Token* t = tokenOf(f);
    if (!t) return accountAnswer(kBadToken, kMsgBadToken);
    const std::string guestName = passportOf(t->accountId);
    Account* guest = findByName(guestName);
    if (!guest || !guest->guest) return accountAnswer(kBadToken, kMsgBadToken);
    if (findByName(passport)) return accountAnswer(kTaken, kMsgTaken);
    if (const CodeCheck check = takeCode(passport, field(f, "code")); check != CodeCheck::Taken)
        return codeRefusal(check);
    // The guest becomes the account of the number or address: same id, so the game account
    // it reached stays its own.
    Account bound = *guest;
    bound.guest = false;
    bound.device.clear();
    bound.salt = hashed.salt;
    bound.digest = hashed.digest;
    // Must come before the next line, which destroys the entry `guest` points to.
    m_guests.erase(guest->device);
    m_accounts.erase(guestName);
    Account& made = m_accounts.emplace(passport, std::move(bound)).first->second;
    save();
    return tokenAnswer(made, field(f, "deviceUUID"));
}

// The destination is not checked against the accounts, since a code is needed both for a name not
// yet registered and for one whose password is reset.
std::string AccountService::sendCode(const std::string& destination) {
    if (destination.empty()) return accountAnswer(kBadRequest, kMsgBadRequest);
    const std::string code = sixDigits();
    {
        std::lock_guard lock(m_mu);
        const auto now = m_clock();
        // What no post can take any more and no longer holds a new code back is forgotten.
        std::erase_if(m_codes, [&](const auto& kept) {
            const Code& c = kept.second;
            // An entry goes only when its wait is over and its code is taken, expired or spent. A
            // code spent after 20 seconds stays until second 60 to hold back the next; an unused
            // one stays until its ten minutes have passed.
            return now >= c.sent + kCodeResendWait && (c.code.empty() || now > c.expires || c.wrongTries >= kCodeTries);
        });
        const auto last = m_codes.find(destination);
        if (last != m_codes.end() && now < last->second.sent + kCodeResendWait)
            return accountAnswer(kTooSoon, kMsgCodeTooSoon);
        // Replaces an older code, which stops working at once, and starts the count of wrong tries
        // again at zero.
        m_codes[destination] = Code{code, now, now + kCodeLifetime};
    }
    // The stand-in sends nothing: the code is for the person trying the client.
    if (m_log) m_log("kq-account: verification code for " + destination + ": " + code);
    return accountAnswer(kOk, "");
}

// Needs a code but not the old password. Guests are refused because they have no password to
// reset, and the account is checked first so that a refusal leaves the code unused.
std::string AccountService::resetPwd(const Form& f) {
    const std::string bind = field(f, "bind");
    const std::string pwd = field(f, "pwd");
    if (pwd.empty()) return accountAnswer(kBadRequest, kMsgNoPassword);
    // Hashed before the lock, which is never held over the slow digest.
    const SaltedDigest hashed = saltedDigest(pwd);
    std::lock_guard lock(m_mu);
    Account* a = findByName(bind);
    if (!a || a->guest) return accountAnswer(kWrongAccount, kMsgNoAccount);
    if (const CodeCheck check = takeCode(bind, field(f, "code")); check != CodeCheck::Taken) return codeRefusal(check);
    a->salt = hashed.salt;
    a->digest = hashed.digest;
    // The tokens of the old password go with it.
    std::erase_if(m_tokens, [&](const auto& t) { return t.second.accountId == a->id; });
    save();
    // The new token has to be issued after the erase above, which would otherwise remove it with
    // the old ones.
    return tokenAnswer(*a, field(f, "deviceUUID"));
}

// Unlike the other ways to get an account, this one returns no token; the client has to follow
// with Logon.
std::string AccountService::regist(const Form& f) {
    const std::string passport = field(f, "passport");
    const std::string pwd = field(f, "pwd");
    if (passport.empty()) return accountAnswer(kBadRequest, kMsgBadRequest);
    if (pwd.empty()) return accountAnswer(kBadRequest, kMsgNoPassword);
    // Hashed before the lock, which is never held over the slow digest.
    const SaltedDigest hashed = saltedDigest(pwd);
    std::lock_guard lock(m_mu);
    if (findByName(passport)) return accountAnswer(kTaken, kMsgTaken);
    if (const CodeCheck check = takeCode(passport, field(f, "code")); check != CodeCheck::Taken)
        return codeRefusal(check);
    Account made;
    made.id = std::to_string(m_nextId++);
    made.salt = hashed.salt;
    made.digest = hashed.digest;
    m_accounts.emplace(passport, std::move(made));
    save();
    return accountAnswer(kOk, "");
}

// Stores the fields as received, the `sign` field included. Values stay strings, and a repeated
// name keeps its last value.
std::string AccountService::report(const std::vector<std::pair<std::string, std::string>>& fields) {
    Json r = Json::object();
    for (const auto& [name, value] : fields) r[name] = value;
    std::lock_guard lock(m_mu);
    m_reports.push_back(std::move(r));
    return accountAnswer(kOk, "");
}

std::string AccountService::tokenAnswer(const Account& account, const std::string& device) {
    Json data = Json::object();
    data["token"] = issueToken(account, device);
    return accountAnswer(kOk, "", std::move(data));
}

// Gives the same null for an unknown token and for one issued to another device. The pointer leads
// into m_tokens, so it may be used only while the lock is held and the token is not erased.
const AccountService::Token* AccountService::tokenOf(const Form& f) const {
    auto t = m_tokens.find(field(f, "token"));
    return t == m_tokens.end() || t->second.device != field(f, "deviceUUID") ? nullptr : &t->second;
}

// Adds a token beside those the account already has, so signing in on a second device does not end
// the first one's session.
std::string AccountService::issueToken(const Account& account, const std::string& device) {
    const std::string token = hex(randomBytes(kTokenBytes));
    m_tokens[token] = Token{account.id, device};
    return token;
}

// Changes the stored entry, so call it once per post and after the other checks have passed. A
// code is still good at the very moment it expires, as only a later time is refused.
AccountService::CodeCheck AccountService::takeCode(const std::string& destination, const std::string& code) {
    auto it = m_codes.find(destination);
    // A code past its time or taken stays known as sent, for the wait before the next one.
    if (it == m_codes.end() || it->second.code.empty() || m_clock() > it->second.expires) return CodeCheck::Wrong;
    // Tested before the comparison, so even the right code is refused once the tries are used up.
    if (it->second.wrongTries >= kCodeTries) return CodeCheck::Spent;
    // With five tries, the first four wrong codes return Wrong and the fifth returns Spent, so the
    // user is told at once to ask for a new one.
    if (!sameBytes(code, it->second.code)) return ++it->second.wrongTries >= kCodeTries ? CodeCheck::Spent : CodeCheck::Wrong;
    // Emptying the code makes it single-use, while the entry and its sending time remain.
    it->second.code.clear();
    return CodeCheck::Taken;
}

// Both cases share one state, so a client can tell them apart by the message alone.
std::string AccountService::codeRefusal(CodeCheck check) {
    return check == CodeCheck::Spent ? accountAnswer(kBadCode, kMsgCodeSpent) : accountAnswer(kBadCode, kMsgBadCode);
}

AccountService::Account* AccountService::findByName(const std::string& name) {
    auto it = m_accounts.find(name);
    return it == m_accounts.end() ? nullptr : &it->second;
}

// Scans the accounts, since the map is keyed by name and not by id. Returns an empty string for an
// unknown id.
std::string AccountService::passportOf(const std::string& accountId) const {
    for (const auto& [name, a] : m_accounts)
        if (a.id == accountId) return name;
    return "";
}

// Takes the lock itself, so it must not be called from a method that already holds it. The id is
// returned as a copy, which stays valid after the lock is released.
std::optional<std::string> AccountService::tokenOwner(const std::string& deviceId, const std::string& token) const {
    std::lock_guard lock(m_mu);
    auto t = m_tokens.find(token);
    if (t == m_tokens.end() || t->second.device != deviceId) return std::nullopt;
    return t->second.accountId;
}

std::vector<Json> AccountService::reports() const {
    std::lock_guard lock(m_mu);
    return m_reports;
}

// Does not look at the expiry or the tries: an expired or spent code is still returned while its
// entry exists, but a taken one is not.
std::optional<std::string> AccountService::lastCode(const std::string& destination) const {
    std::lock_guard lock(m_mu);
    auto it = m_codes.find(destination);
    if (it == m_codes.end() || it->second.code.empty()) return std::nullopt;
    return it->second.code;
}

// Replaced under the lock, because sendCode and takeCode call the clock while holding it.
void AccountService::useClock(std::function<std::chrono::steady_clock::time_point()> clock) {
    std::lock_guard lock(m_mu);
    m_clock = std::move(clock);
}

size_t AccountService::accountCount() const {
    std::lock_guard lock(m_mu);
    return m_accounts.size();
}

void AccountService::useStore(const std::string& path) {
    std::lock_guard lock(m_mu);
    // Set before the check for the file, so that a first run without one still saves to this path.
    m_storePath = path;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    kqJsonError error = kqJsonError::None;
    const std::optional<Json> parsed = kqParseJson(text.str(), &error);
    try {
        // Tested before the parse result, so that a file which exists but cannot be opened is not
        // reported as bad JSON.
        if (!in) throw std::runtime_error("no account list");
        if (!parsed) throw std::runtime_error(kqJsonErrorText(error));
        const Json& file = *parsed;
        if (!file.is_object() || !file.contains("Accounts") || !file["Accounts"].is_array())
            throw std::runtime_error("no account list");
        // Entries are gathered in local maps and moved in only after the last one has been read,
        // so a damaged entry does not leave a half-loaded account list.
        std::map<std::string, Account> loaded;
        std::map<std::string, std::string> guests;
        for (const Json& e : file["Accounts"]) {
            Account a;
            const std::string name = e.at("Name").get<std::string>();
            a.id = e.at("Id").get<std::string>();
            a.guest = e.at("Guest").get<bool>();
            if (a.guest) {
                a.device = e.at("Device").get<std::string>();
                if (a.device.empty()) throw std::runtime_error("a guest without its device");
                // The device index is not stored in the file; it is rebuilt here from the guests'
                // own entries.
                guests[a.device] = name;
            } else {
                a.salt = unhex(e.at("Salt").get<std::string>());
                a.digest = unhex(e.at("Digest").get<std::string>());
                if (a.salt.size() != kSaltBytes || a.digest.empty()) throw std::runtime_error("a damaged account");
            }
            if (name.empty() || a.id.empty()) throw std::runtime_error("a damaged account");
            long long id = 0;
            // The counters are not stored either. They are raised past the highest number found,
            // so that new accounts do not reuse one: id "41" makes the next id at least 42, and
            // "khach000007" makes the next guest number at least 8.
            if (std::sscanf(a.id.c_str(), "%lld", &id) == 1) m_nextId = std::max(m_nextId, id + 1);
            int guest = 0;
            if (std::sscanf(name.c_str(), "khach%d", &guest) == 1) m_nextGuest = std::max(m_nextGuest, guest + 1);
            loaded[name] = std::move(a);
        }
        m_accounts = std::move(loaded);
        m_guests = std::move(guests);
    } catch (const std::exception& e) {
        throw std::runtime_error("stand-in server: the account file " + path + " cannot be read: " + e.what());
    }
}

// Rewrites the whole account list, and does nothing when no store was set. Callers hold the lock,
// so the list cannot change while it is written out. A field added to Account must be handled both
// here and in useStore, or it is lost on the next start.
void AccountService::save() const {
    if (m_storePath.empty()) return;
    Json list = Json::array();
    for (const auto& [name, a] : m_accounts) {
        Json e = Json::object();
        e["Id"] = a.id;
        e["Name"] = name;
        e["Guest"] = a.guest;
        if (a.guest) {
            e["Device"] = a.device;
        } else {
            e["Salt"] = hex(a.salt);
            e["Digest"] = hex(a.digest);
        }
        list.push_back(std::move(e));
    }
    Json file = Json::object();
    file["Accounts"] = std::move(list);
    writePrivateFile(m_storePath, file.dump(1) + "\n");
}

}  // namespace kqserver
