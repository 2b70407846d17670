#pragma once
// The music chooser (g_MusicState): each frame picks the background track from the game state.
class kqMusicState {
public:
    static kqMusicState* create() { return new kqMusicState(); }
    virtual ~kqMusicState() = default;
    virtual void update() {}
};

inline kqMusicState* g_MusicState = nullptr;
