#pragma once
// The login state (g_Login): what the client knows of the account, the chosen server, the
// device, and the publisher application that signed posts carry.
#include <string>

class kqLogin {
public:
    virtual ~kqLogin() = default;
    // Reads the device facts from the native device query.
    virtual void init();
    virtual void free() {}

    std::string deviceName = "HTC";
    std::string osType = "Android";
    // The error reports print it; "1.1" when the device gives none.
    std::string osVersion = "1.1";
    std::string iMEI = "55555100000";
    // The publisher application id and signing secret: settings, empty until set.
    std::string strAppId;
    std::string strTsecret;

    // The selected game server's addresses: "<IP>:<Port>/index.php?data=" and
    // "ws://<WSIP>:<WSPort>"; "" while no server is selected.
    virtual std::string getGameServerUrl() const { return ""; }
    virtual std::string getWSGameServerUrl() const { return ""; }
    // True from the login answer until the logout answer.
    bool isLogined = false;
};

kqLogin* createLogin();
