#pragma once
// Platform and device queries, MD5, the battle random generator, the millisecond clock, the
// channel SDK, the store's payment state and sharing, as the game reaches them.
//
// The SDK, device and sharing operations go to a kqPlatformBridge; the desktop build installs
// kqStandInPlatform, and a test may install its own.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "native/BattleRandom.hpp"

class kqPlatformBridge;

class kqGlobalUtil {
public:
    static kqGlobalUtil& Instance();

    // --- platform -----------------------------------------------------------------------
    // "win32" on the desktop; a test may have the client act as "android" or "ios".
    std::string getTargetPlatform() const { return m_platform; }
    // Accepts "win32", "android" and "ios"; anything else is refused (false, logged).
    bool setTargetPlatform(std::string_view platform);

    // --- MD5 ----------------------------------------------------------------------------
    // The MD5 digest of the text's bytes as 32 hexadecimal digits: lower-case with the flag
    // true (publisher account, statistics and payment signatures), upper-case with the flag
    // false (game-server tickets and signs). native/README.md says why.
    static std::string getMd5(std::string_view text, bool flag);

    // --- the battle random generator (BattleRandom.hpp) --------------------------------------
    void RandomSeed(int64_t seed) { m_random.reseed(seed); }
    // The next whole number from 0 to 99.
    int RandomRange() {
        const int draw = m_random.next();
        if (m_drawObserver) m_drawObserver(draw);
        return draw;
    }
    // Sees every draw of the battle generator, in order (a battle log lists them); nullptr: none.
    void setRandomObserver(std::function<void(int)> observer) { m_drawObserver = std::move(observer); }

    // --- engine and state notices -----------------------------------------------------------
    // 1 in the game, 0 after logout. Nothing on the desktop depends on it.
    void setGameState(int state) { m_gameState = state; }
    int getGameState() const { return m_gameState; }
    // Whether compressed (PVR) images are taken as premultiplied. Kept as told: the desktop
    // build ships no such images.
    void setPVRImagesHavePremultipliedAlpha(bool on) { m_pvrPremultiplied = on; }
    bool getPVRImagesHavePremultipliedAlpha() const { return m_pvrPremultiplied; }
    // Milliseconds on the director's clock, which never goes back.
    static int64_t millisecondNow();

    // --- device ---------------------------------------------------------------------------
    std::string getPhoneIMEI();
    std::optional<std::string> getPhoneInfoEx();
    bool isJailbreakIOS();

    // --- channel SDK ----------------------------------------------------------------------
    std::string getChannelType();
    void loginGame();
    bool getLoginState();
    void setLoginState(bool on);
    std::string getUserId();
    std::optional<std::string> getUserIdEx();
    std::string getUserToken();
    void payOrderInfoSend(const std::string& target, const std::string& order);
    void loginUserData(const std::string& areaServerId, const std::string& extra);

    // --- payment state --------------------------------------------------------------------
    // 100 while a store purchase is in progress (set by the store), 0 otherwise.
    static constexpr int kPayOrderPending = 100;
    int getPayOrderState() const { return m_payOrderState.load(); }
    void setPayOrderState(int state) { m_payOrderState.store(state); }

    // --- sharing --------------------------------------------------------------------------
    void shareText(const std::string& text);
    void shareImage(const std::string& path);
    void shareTxtAndImage(const std::string& text, const std::string& path);

    // --- the seam -------------------------------------------------------------------------
    // Installs the platform's services; nullptr puts back a fresh stand-in.
    void setPlatformBridge(std::shared_ptr<kqPlatformBridge> bridge);
    kqPlatformBridge& platformBridge() const { return *m_bridge; }

    kqGlobalUtil(const kqGlobalUtil&) = delete;
    kqGlobalUtil& operator=(const kqGlobalUtil&) = delete;

private:
    kqGlobalUtil();

    std::string m_platform = "win32";
    BattleRandom m_random;
    std::function<void(int)> m_drawObserver;
    int m_gameState = 0;
    bool m_pvrPremultiplied = false;
    std::atomic<int> m_payOrderState{0};
    std::shared_ptr<kqPlatformBridge> m_bridge;
};
