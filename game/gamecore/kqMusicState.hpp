#pragma once
// The music chooser (g_MusicState, made at start-up). The screens never start music
// themselves: each frame of the login scene and of the main state, the chooser looks at the
// game state and at which of a few main-scene windows show, and asks the audio object for the
// track of that situation. The audio object ignores a request for the track that already
// plays, so asking every frame changes the music only when the situation changes.
#include <functional>
#include <optional>
#include <string>

// What the music chooser reads of the screens each frame: the game state and which of the
// main scene's windows it follows are showing (held by the main scene, visible, and shown).
struct kqMusicScreens {
    int gameState = 0;  // a GameState_ id; GameState_Invalid before the state machine exists
    bool balanceWin = false;   // the campaign's win window
    bool balanceLose = false;  // the campaign's lose window
    bool combat = false;       // the battle screen
    bool warForce = false;     // the campaign map of a force
    bool embattle = false;     // the pre-battle lineup window
    bool formation = false;    // the lineup editor
};

// The screens' side of that, asked of the screens (kqScreens::show) each frame.
struct kqAskMusicScreens {
    static constexpr const char* kName = "kqAskMusicScreens";
    using Answer = kqMusicScreens;
};

class kqMusicState {
public:
    // What the choice depends on besides the screens.
    struct Situation {
        kqMusicScreens screens;
        std::string currentMusic;  // the file of the audio object's current track
        bool eliteLevel = false;   // the battle's data: an elite level (or the prologue)
        bool night = false;        // the server clock: night in the city
    };

    static kqMusicState* create() { return new kqMusicState(); }
    virtual ~kqMusicState() = default;
    void init() {}
    void free() {}
    // Chooses for the situation now and asks g_Audio for it.
    virtual void update();

    // The track the situation asks for, first rule first: nothing in no state or the logo;
    // the login track on the login screen; in the city the campaign win or lose track, the
    // fight track while the battle screen shows (the one that plays goes on, a fight or cheer
    // track, else the boss track on an elite level or one of the two fight tracks, by
    // `coin` giving 1 or 2), the campaign track on a force map or the pre-battle lineup,
    // nothing while the lineup editor shows, else the city's day or night track. Nothing
    // means the current track goes on.
    static std::optional<std::string> chooseMusic(const Situation& situation, const std::function<int()>& coin);
};

inline kqMusicState* g_MusicState = nullptr;
