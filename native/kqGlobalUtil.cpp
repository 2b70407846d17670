/*
 * Gathers platform queries behind one shared object that mostly forwards: device, channel and
 * sharing calls go straight to the installed bridge, and its answers come back unchanged. The
 * constructor and setPlatformBridge both keep the bridge pointer non-null, which is why the
 * forwarders use it unchecked. MD5 and the clock touch no member.
 */
#include "native/kqGlobalUtil.hpp"

#include <openssl/evp.h>

#include <stdexcept>

#include "engine/Director.hpp"
#include "engine/Log.hpp"
#include "native/kqPlatformBridge.hpp"

kqGlobalUtil& kqGlobalUtil::Instance() {
    static kqGlobalUtil instance;
    return instance;
}

kqGlobalUtil::kqGlobalUtil() : m_bridge(std::make_shared<kqStandInPlatform>()) {}

// The match is exact and case-sensitive, so "Win32" is refused and the earlier name stays. Only
// the reported name changes: the installed bridge keeps answering the device and channel calls.
bool kqGlobalUtil::setTargetPlatform(std::string_view platform) {
    if (platform != "win32" && platform != "android" && platform != "ios") {
        engine::logLine("kqGlobalUtil: unknown target platform \"" + std::string(platform) +
                        "\"; it stays \"" + m_platform + "\"");
        return false;
    }
    m_platform = std::string(platform);
    return true;
}

std::string kqGlobalUtil::getMd5(std::string_view text, bool flag) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success; anything else throws, so a caller never receives an empty
    // or partial digest.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16)
        throw std::runtime_error("MD5 digest failed");
    const char* digits = flag ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string hex(2 * length, '0');
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0x3a gives digits[3] and digits[10], so "3a" with the flag true
        // and "3A" with it false.
        hex[2 * i] = digits[digest[i] >> 4];
        hex[2 * i + 1] = digits[digest[i] & 0x0f];
    }
    return hex;
}

int64_t kqGlobalUtil::millisecondNow() { return engine::Director::getInstance()->millisecondNow(); }

// A reference taken earlier from platformBridge() stays valid only while something still owns the
// old bridge, so fetch it again after a swap.
void kqGlobalUtil::setPlatformBridge(std::shared_ptr<kqPlatformBridge> bridge) {
    m_bridge = bridge ? std::move(bridge) : std::make_shared<kqStandInPlatform>();
}

std::string kqGlobalUtil::getPhoneIMEI() { return m_bridge->phoneIMEI(); }
std::optional<std::string> kqGlobalUtil::getPhoneInfoEx() { return m_bridge->phoneInfoEx(); }
bool kqGlobalUtil::isJailbreakIOS() { return m_bridge->isJailbreakIOS(); }

std::string kqGlobalUtil::getChannelType() { return m_bridge->channelType(); }
void kqGlobalUtil::loginGame() { m_bridge->loginGame(); }
bool kqGlobalUtil::getLoginState() { return m_bridge->loginState(); }
void kqGlobalUtil::setLoginState(bool on) { m_bridge->setLoginState(on); }
std::string kqGlobalUtil::getUserId() { return m_bridge->userId(); }
std::optional<std::string> kqGlobalUtil::getUserIdEx() { return m_bridge->userIdEx(); }
std::string kqGlobalUtil::getUserToken() { return m_bridge->userToken(); }
void kqGlobalUtil::payOrderInfoSend(const std::string& target, const std::string& order) {
    m_bridge->payOrderInfoSend(target, order);
}
void kqGlobalUtil::loginUserData(const std::string& areaServerId, const std::string& extra) {
    m_bridge->loginUserData(areaServerId, extra);
}

void kqGlobalUtil::shareText(const std::string& text) { m_bridge->shareText(text); }
void kqGlobalUtil::shareImage(const std::string& path) { m_bridge->shareImage(path); }
void kqGlobalUtil::shareTxtAndImage(const std::string& text, const std::string& path) {
    m_bridge->shareTxtAndImage(text, path);
}
