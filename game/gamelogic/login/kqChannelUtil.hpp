#pragma once
// The distribution-channel glue: what differs between the channels the game ships through.
#include <string>

namespace kqChannelUtil {

// The login server refused the channel's token: on Android with a distribution channel set,
// a new login through the channel starts; elsewhere nothing happens.
void onLoginTokenValidByChanelType();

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
