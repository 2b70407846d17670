#include "game/gamelogic/login/kqOvantaPost.hpp"

#include <algorithm>
#include <ctime>

#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqTextUtil.hpp"
#include "game/gamebase/net/kqNetMsgHandler.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "native/kqGlobalUtil.hpp"

namespace kqOvantaPost {

namespace {

std::function<long long()>& clock() {
    static std::function<long long()> c;
    return c;
}

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

// The fields every operation begins with, then its own, in the order of its body.
Form device(const kqLogin& login) {
    return {{"appid", login.strAppId()},
            {"appvers", login.appvers()},
            {"device", login.deviceName()},
            {"deviceUUID", login.iMEI()}};
}

void add(Form& form, std::initializer_list<Field> fields) { form.insert(form.end(), fields); }

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.substr(0, 4) != "127.") return false;
    return std::all_of(host.begin(), host.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

const std::string* fieldValue(const Form& form, std::string_view name) {
    for (const Field& f : form)
        if (f.name == name) return &f.value;
    return nullptr;
}

}  // namespace

std::string formEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (unreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

std::string signedText(const Form& form) {
    std::vector<const Field*> byName;
    for (const Field& f : form) byName.push_back(&f);
    // std::string compares bytes, and a name that begins another sorts first.
    std::stable_sort(byName.begin(), byName.end(), [](const Field* a, const Field* b) { return a->name < b->name; });
    std::string text;
    for (const Field* f : byName) text += f->value;
    return text;
}

std::string signature(const Form& form, const std::string& secret) {
    return kqGlobalUtil::getMd5(signedText(form) + secret, true);
}

namespace {
std::string bodyOf(const Form& form, const std::string& secret, bool encoded) {
    std::string body;
    for (const Field& f : form) body += f.name + "=" + (encoded ? formEncode(f.value) : f.value) + "&";
    return body + "sign=" + signature(form, secret);
}
}  // namespace

std::string signedBody(const Form& form, const std::string& secret) { return bodyOf(form, secret, true); }

std::string signedPlainBody(const Form& form, const std::string& secret) { return bodyOf(form, secret, false); }

bool isAcceptableAddress(std::string_view url) {
    std::string_view rest;
    bool secure = false;
    if (url.substr(0, 8) == "https://") {
        rest = url.substr(8);
        secure = true;
    } else if (url.substr(0, 7) == "http://") {
        rest = url.substr(7);
    } else {
        return false;
    }
    const std::string_view authority = rest.substr(0, rest.find('/'));
    // No user part, no blanks: the host is what it seems.
    if (authority.empty() || authority.find_first_of("@ \t\r\n?#") != std::string_view::npos) return false;
    std::string_view host = authority;
    if (host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return false;
    return secure || isLoopbackHost(host);
}

Form logon(const kqLogin& login, const std::string& passport, const std::string& pwd, const std::string& mode,
           long long time) {
    Form f = device(login);
    add(f, {{"fun", "Logon"},
            {"mode", mode},
            {"os", login.osType()}, {"osvers", login.osVersion()}, {"source", login.strSource()}, {"passport", passport},
            {"pwd", pwd},
            {"time", std::to_string(time)}});
    return f;
}

Form touristRegist(const kqLogin& login, const std::string& passport, long long time) {
    Form f = device(login);
    add(f, {{"fun", "TouristRegist"},
            {"os", login.osType()}, {"osvers", login.osVersion()}, {"source", login.strSource()}, {"passport", passport},
            {"time", std::to_string(time)}});
    return f;
}

Form getInfo(const kqLogin& login, long long time) {
    Form f = device(login);
    add(f, {{"fun", "GetInfo"},
            {"os", login.osType()}, {"osvers", login.osVersion()},
            {"time", std::to_string(time)},
            {"token", login.tokenOvanta()}});
    return f;
}

Form touristToUser(const kqLogin& login, const std::string& passport, const std::string& pwd,
                   const std::string& code, const std::string& mode, long long time) {
    Form f = {{"appid", login.strAppId()}, {"appvers", login.appvers()}, {"code", code},
              {"device", login.deviceName()}, {"deviceUUID", login.iMEI()}};
    add(f, {{"fun", "TouristToUser"},
            {"mode", mode},
            {"os", login.osType()}, {"osvers", login.osVersion()}, {"source", login.strSource()}, {"passport", passport},
            {"pwd", pwd},
            {"time", std::to_string(time)},
            {"token", login.tokenOvanta()},
            {"type", "1"}});
    return f;
}

Form mobileCode(const kqLogin& login, const std::string& mobile, long long time) {
    Form f = device(login);
    add(f, {{"fun", "MobileCode"},
            {"mobile", mobile},
            {"os", login.osType()}, {"osvers", login.osVersion()},
            {"time", std::to_string(time)}});
    return f;
}

Form emailCode(const kqLogin& login, const std::string& email, long long time) {
    Form f = device(login);
    add(f, {{"fun", "EmailCode"},
            {"email", email},
            {"os", login.osType()}, {"osvers", login.osVersion()},
            {"time", std::to_string(time)}});
    return f;
}

Form resetPwd(const kqLogin& login, const std::string& bind, const std::string& pwd, const std::string& code,
              const std::string& mode, long long time) {
    Form f = {{"appid", login.strAppId()}, {"appvers", login.appvers()}, {"device", login.deviceName()},
              {"mode", mode}, {"deviceUUID", login.iMEI()}};
    add(f, {{"fun", "ResetPwd"},
            {"bind", bind},
            {"pwd", pwd},
            {"code", code},
            {"os", login.osType()}, {"osvers", login.osVersion()},
            {"time", std::to_string(time)}});
    return f;
}

Form regist(const kqLogin& login, const std::string& passport, const std::string& pwd, const std::string& code,
            const std::string& mode, long long time) {
    Form f = {{"appid", login.strAppId()}, {"appvers", login.appvers()}, {"code", code},
              {"device", login.deviceName()}, {"deviceUUID", login.iMEI()}};
    add(f, {{"fun", "Regist"},
            {"mode", mode},
            {"os", login.osType()}, {"osvers", login.osVersion()}, {"source", login.strSource()}, {"passport", passport},
            {"pwd", pwd},
            {"time", std::to_string(time)}});
    return f;
}

void setClock(std::function<long long()> c) { clock() = std::move(c); }

long long now() { return clock() ? clock()() : static_cast<long long>(std::time(nullptr)); }

bool send(const Form& form, int postType) {
    const std::string* fun = fieldValue(form, "fun");
    if (!g_Login || !g_NetMsgHandler || !fun) return false;
    std::string base = g_Login->ovantaServiceUrl();
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (!isAcceptableAddress(base)) {
        echo(base.empty() ? "kqOvantaPost: no account-service address is set; " + *fun + " not sent"
                          : "kqOvantaPost: the account-service address is neither https nor this machine; " + *fun +
                                " not sent");
        return false;
    }
    if (g_Login->strTsecret().empty()) {
        echo("kqOvantaPost: no signing secret is set; " + *fun + " not sent");
        return false;
    }
    g_NetMsgHandler->SendPostMsg(base + "/OAuth1/User/" + *fun, signedBody(form, g_Login->strTsecret()), postType);
    return true;
}

std::string accountMode(const std::string& name) {
    return name.size() == 11 && kqUtil::isValidNameWith_0to9(name).first ? "2" : "1";
}

}  // namespace kqOvantaPost
