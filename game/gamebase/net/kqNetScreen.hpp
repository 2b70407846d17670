#pragma once
// What the message core shows the player. The windows' layer lends one at start-up
// (kqNetWindows, game/gamelogic/net); the network object owns it from then on, so that the
// core below the windows can still bring up theirs.
#include <string>

class kqNetScreen {
public:
    virtual ~kqNetScreen() = default;
    // The native client could not reach the server, and no battle result was sent again.
    virtual void requestFailed() = 0;
    // An answer that is no message of the protocol.
    virtual void answerUnreadable() = 0;
    // A form post refused with a message of the publisher's own.
    virtual void postRefused(const std::string& message) = 0;
    // A request timed out and nothing more can be sent again: the response-failed window.
    virtual void responseFailed() = 0;
    // A store purchase is pending (the wait window shows) or no longer (it goes).
    virtual void purchasePending(bool pending) = 0;
    // At exit: the windows go.
    virtual void free() = 0;
};
