#pragma once
// The server clock of the player object (g_Self->kSeasonHandler).
class kqSeasonHandler {
public:
    virtual ~kqSeasonHandler() = default;
    // The last server time received plus the seconds the client's clock has run since.
    double getServerTime() const;
    // Takes a server time (seconds) as of now.
    void setServerTime(double serverTime);

private:
    double m_serverTime = 0;
    double m_stamp = 0;
    bool m_set = false;
};
