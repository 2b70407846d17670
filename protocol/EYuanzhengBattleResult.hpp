#pragma once
// What an expedition battle's result answer says of the gate it was fought at
// (YuanZhengResult): a win at the floor's right gate, a win at a wrong gate, or the right gate of
// the last floor. Shared by the client and the stand-in game server, so it depends on nothing.
namespace EYuanzhengBattleResult {
inline constexpr int EYuanzhengBattleResult_winAndRight = 1;
inline constexpr int EYuanzhengBattleResult_winButWrong = 2;
inline constexpr int EYuanzhengBattleResult_rightAndOver = 3;
}  // namespace EYuanzhengBattleResult
