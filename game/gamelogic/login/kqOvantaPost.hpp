#pragma once
// The signed form posts of the publisher's services: the account service's eight operations
// and the statistics reports sign the same way.
//
// Signing: the values of every field but `sign`, in ascending byte order of the field names
// (a name that begins another comes first: `device` before `deviceUUID`), joined without a
// separator, followed by the application signing secret; `sign` is the lower-case MD5 of
// that text. The values are signed as they are; the body form-encodes each of them, in the
// order the operation lists its fields, and ends with `sign`. The secret is never sent and
// never logged.
//
// The account service's operations go to its base address followed by "/OAuth1/User/" and
// the operation name (the field `fun`); each carries the post type its answer is read by
// (kqNetMsgHandler::SendPostMsg).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class kqLogin;

namespace kqOvantaPost {

struct Field {
    std::string name;
    std::string value;
};
// The fields of one post in the order of its body, `sign` left out.
using Form = std::vector<Field>;

// Every byte outside the letters, the digits and "-", "_", ".", "~" as "%" and two
// upper-case hexadecimal digits.
std::string formEncode(std::string_view value);
// The values in ascending byte order of their names, joined.
std::string signedText(const Form& form);
std::string signature(const Form& form, const std::string& secret);
// "name=value&...&sign=<signature>", the values form-encoded.
std::string signedBody(const Form& form, const std::string& secret);
// The same with the values as they are: the publisher's payment service reads its order form
// unencoded.
std::string signedPlainBody(const Form& form, const std::string& secret);

// Whether posts may go to this base address: https to any host, plain http only to this
// machine (127.0.0.0/8, localhost, [::1]), since a post carries a password.
bool isAcceptableAddress(std::string_view url);

// --- the account service's operations ----------------------------------------------------
// `time` is the device clock in whole seconds since 1970, read once per post.
Form logon(const kqLogin& login, const std::string& passport, const std::string& pwd, const std::string& mode,
           long long time);
// An empty passport makes a new guest; a guest's passport logs that guest in.
Form touristRegist(const kqLogin& login, const std::string& passport, long long time);
// The account name of the login state's token.
Form getInfo(const kqLogin& login, long long time);
Form touristToUser(const kqLogin& login, const std::string& passport, const std::string& pwd,
                   const std::string& code, const std::string& mode, long long time);
Form mobileCode(const kqLogin& login, const std::string& mobile, long long time);
Form emailCode(const kqLogin& login, const std::string& email, long long time);
Form resetPwd(const kqLogin& login, const std::string& bind, const std::string& pwd, const std::string& code,
              const std::string& mode, long long time);
Form regist(const kqLogin& login, const std::string& passport, const std::string& pwd, const std::string& code,
            const std::string& mode, long long time);

// The device clock of the posts; a test may fix it (nullptr: the system's).
void setClock(std::function<long long()> clock);
long long now();

// Signs the operation's form and posts it to the account service with its post type. Not
// sent, with a log line that names why, without a login state, a network object, an
// acceptable service address or a signing secret.
bool send(const Form& form, int postType);

// "2" for a phone number (exactly 11 bytes of digits and "_"), else "1".
std::string accountMode(const std::string& name);

}  // namespace kqOvantaPost
