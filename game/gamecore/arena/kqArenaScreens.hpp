#pragma once
// The screens of the arena that the model asks for (kqScreens::show).

// The arena window.
struct kqShowArena {
    static constexpr const char* kName = "kqShowArena";
};

// The arena's fight record window, over the arena window.
struct kqShowArenaFightRecord {
    static constexpr const char* kName = "kqShowArenaFightRecord";
};
