#pragma once
// Chat channels of a chat line's ChatType, as the channel's messages carry them; it depends on
// nothing.
namespace WS_EChatType {
inline constexpr int EWorld = 1;
inline constexpr int ELegion = 2;
inline constexpr int EPrivate = 3;
inline constexpr int ESystem = 4;
}  // namespace WS_EChatType
