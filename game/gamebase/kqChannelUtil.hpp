#pragma once
// The distribution-channel glue: what differs between the channels the game ships through.
namespace kqChannelUtil {

// The login server refused the channel's token: on Android with a distribution channel set,
// a new login through the channel starts; elsewhere nothing happens.
void onLoginTokenValidByChanelType();

}  // namespace kqChannelUtil
