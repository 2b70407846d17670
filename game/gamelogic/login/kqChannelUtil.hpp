#pragma once
// The distribution-channel glue: what differs between the channels the game ships through.
#include <string>

namespace kqChannelUtil {

// The login server refused the channel's token: on Android with a distribution channel set,
// a new login through the channel starts (the publisher account window on the publisher's
// channel, the SDK's login on the others); elsewhere nothing happens.
void onLoginTokenValidByChanelType();

// The login state's channel and token type become the channel's (the publisher's channel;
// the others keep theirs).
void onSetChannelTypeByChanelType(const std::string& channel);
// Starts or resumes the channel login: without an SDK-level login the publisher account
// window (publisher's channel) or the SDK's login opens; with one the area list is asked for
// and the channel's login request sent.
void onLoginAreaShowSdkReq();
// The login request with the channel's token: on the publisher's channel "device id;token"
// of the account service; nothing for the other channels here.
void onLoginReqByChanelType(const std::string& channel);

// Remembers the channel SDK's current user (empty when the SDK has nobody logged in), so
// that a later change of user can be noticed.
void initSdkLoginState();
// The city's watch over the SDK login, run each frame on the phones: a lost SDK login or a
// different SDK user logs out and returns to the login state at once.
void checkSdkLoginStateChange();
// The remembered SDK user; empty at start-up and after the watch saw the user change.
const std::string& rememberedSdkUser();
// Forgets the remembered user (start-up state; tests).
void resetSdkLoginState();

}  // namespace kqChannelUtil
