#pragma once
// What a phone platform gives the game beyond the engine: device queries, the distribution
// channel's SDK (login and payment), the store purchase and sharing. On the desktop there is
// no such SDK, so kqGlobalUtil talks to this interface, and the stand-in below answers as a
// desktop build without a channel does; tests drive it as an SDK would behave.
//
// Every operation is called on the game thread.
#include <optional>
#include <string>
#include <vector>

class kqPlatformBridge {
public:
    virtual ~kqPlatformBridge() = default;

    // --- device -------------------------------------------------------------------------
    // The device id, empty when none.
    virtual std::string phoneIMEI() = 0;
    // Device name, system name and system version joined by ";", or nothing.
    virtual std::optional<std::string> phoneInfoEx() = 0;
    virtual bool isJailbreakIOS() = 0;

    // --- channel SDK --------------------------------------------------------------------
    // The build's channel id, empty for a build without a channel.
    virtual std::string channelType() = 0;
    // Opens the SDK's login; its outcome is polled through loginState() and the user getters.
    virtual void loginGame() = 0;
    virtual bool loginState() = 0;
    // The game marks the SDK-level login as made after a publisher account login.
    virtual void setLoginState(bool on) = 0;
    virtual std::string userId() = 0;
    virtual std::optional<std::string> userIdEx() = 0;
    virtual std::string userToken() = 0;
    // Hands a payment order to the SDK; on iOS this starts the store purchase.
    virtual void payOrderInfoSend(const std::string& target, const std::string& order) = 0;
    // Tells the SDK the area and server entered.
    virtual void loginUserData(const std::string& areaServerId, const std::string& extra) = 0;

    // --- sharing ------------------------------------------------------------------------
    virtual void shareText(const std::string& text) = 0;
    virtual void shareImage(const std::string& path) = 0;
    virtual void shareTxtAndImage(const std::string& text, const std::string& path) = 0;
};

// The desktop's answers. Its fields are public so that a test can play the SDK: set a user
// that the next loginGame() logs in, read back what the game handed over.
class kqStandInPlatform : public kqPlatformBridge {
public:
    struct User {
        std::string id;
        std::optional<std::string> idEx;
        std::string token;
    };
    struct Call {
        std::string what;  // "payOrderInfoSend", "loginUserData", "shareText", ...
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    // Device: the install's own id and the host's system by default (set to override; an empty
    // id or nullopt info for a device without one).
    std::optional<std::string> imei;
    std::optional<std::string> deviceInfo = hostDeviceInfo();
    bool jailbroken = false;

    // Channel: none by default.
    std::string channel;
    // The user that the next loginGame() logs in; without one loginGame() logs nobody in.
    std::optional<User> pendingLogin;
    // The user the SDK holds now (what loginState() and the getters report).
    std::optional<User> user;
    bool loginMarked = false;  // setLoginState(true) after a publisher login
    // Plays the publisher's payment page: an order handed with the payment service's address
    // (http or https) is posted there as it came, and the service's answer logged ("publisher
    // payment: ..."), its refusal with the service's message. Off: orders are only recorded.
    bool paysPublisherOrders = false;
    int loginGameCalls = 0;
    std::vector<Call> calls;   // orders, user data and shares, in the order handed over

    std::string phoneIMEI() override { return imei ? *imei : installDeviceId(); }
    std::optional<std::string> phoneInfoEx() override { return deviceInfo; }
    bool isJailbreakIOS() override { return jailbroken; }

    std::string channelType() override { return channel; }
    void loginGame() override;
    bool loginState() override { return user.has_value() || loginMarked; }
    void setLoginState(bool on) override { loginMarked = on; }
    std::string userId() override { return user ? user->id : std::string(); }
    std::optional<std::string> userIdEx() override { return user ? user->idEx : std::nullopt; }
    std::string userToken() override { return user ? user->token : std::string(); }
    void payOrderInfoSend(const std::string& target, const std::string& order) override;
    void loginUserData(const std::string& areaServerId, const std::string& extra) override;

    void shareText(const std::string& text) override;
    void shareImage(const std::string& path) override;
    void shareTxtAndImage(const std::string& text, const std::string& path) override;

    // --- playing the store (iOS) -------------------------------------------------------
    // The store has begun a purchase: the payment state reads 100 until the game clears it.
    void beginStorePurchase();
    // The store finished a purchase: the create-order callback gets the product and receipt.
    void finishStorePurchase(const std::string& productId, const std::string& receipt);
    // A store state change: the state callback gets both values.
    void reportStoreState(int state, const std::string& detail);

    // "Desktop;<system>;<release>" of the machine running the client.
    static std::optional<std::string> hostDeviceInfo();
    // A desktop has no device id of its own, and the login servers know a guest by it: each
    // install makes one at random on its first start and keeps it in the configuration store,
    // so two installs are two devices and one install keeps its guest account.
    static std::string installDeviceId();
    static constexpr const char* kDeviceIdKey = "deviceId";
};
