#pragma once
// The ids of the game states (the state machine's Logo, Login and Scene), shared by the
// states and by the model parts that follow the state, such as the music chooser.
inline constexpr int GameState_Invalid = 0;  // no state; the pending id when no switch waits
inline constexpr int GameState_Logo = 1;
inline constexpr int GameState_Login = 2;
inline constexpr int GameState_Scene = 3;
inline constexpr int GameState_Max = 4;  // ids from here up are refused
