#pragma once
// What a battle needs to be played without the client around it (the headless program, the
// benchmark, the tests): the resource search paths, the string table and the data tables, the
// event bus, the frames it runs on and a battle system. No network object, login or player
// object is made, so nothing is ever sent.
//
// A host's fight runs on frames of its own (kqOwnBattleFrames), made with it and in use while
// it lives: it makes no scene and steps no engine frame. A host asked to be watched keeps the
// frames in use (the engine's, where a test puts a screen on the fight) and makes none.
#include <memory>

class kqOwnBattleFrames;

class kqBattleHost {
public:
    struct Watched {};
    // Throws kqMissingDataModule when the resource roots hold no game data.
    kqBattleHost();
    explicit kqBattleHost(Watched);
    // Frees what it made, the battle system first, then its frames.
    ~kqBattleHost();
    kqBattleHost(const kqBattleHost&) = delete;
    kqBattleHost& operator=(const kqBattleHost&) = delete;

    // Its own frames; nothing for a watched host.
    kqOwnBattleFrames* frames() const { return m_frames.get(); }

private:
    void setUp();

    std::unique_ptr<kqOwnBattleFrames> m_frames;
};
