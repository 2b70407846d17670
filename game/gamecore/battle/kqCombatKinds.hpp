#pragma once
// The battle kinds: one row per combat type (COMBAT_TYPE_...), and every question about a kind
// is answered from its row, so a new kind is one row here and its registrations in its feature
// folder, never a case added to a switch elsewhere. The battle system starts a battle from its
// row, the finish state waits for its result event and raises its end from its row, the
// result request finds its record by the row order, and kq-battle accepts only a kind with a
// row.
//
// The fight request and the result sender are the feature's: its window sends the request and
// its folder registers the sender under the kind (kqCombatResult::registerSender), since
// gamecore cannot call the windows' requests.
#include <span>

// How the finish state ends a battle of the kind once its result answer came.
enum class kqCombatEnd {
    None,         // no answer is awaited: the result window opens from the result itself
    Event,        // the end event, once
    Balance,      // the balance window with the answer's result, once
    EveryAnswer,  // the end event on every answer (a replay's end repeats with each replay)
};

struct kqCombatKind {
    int type = 0;
    // The automatic switch it starts with: -1 keeps the player's, 0 off, 1 on.
    int autoStart = -1;
    // Both sides are players (the enemy side is no computer's).
    bool bothPlayers = false;
    // The text naming a players' battle in its bubbles (string table number, 0: none).
    int bothPlayersText = 0;
    // The enemy side's big skills are cast one hero after the other, as a computer's are (off
    // where a player's lineup or its saved state stands there).
    bool enemyBigSkillsInTurn = true;
    // The answer the finish state waits for, and how it ends the battle then.
    const char* resultEvent = nullptr;
    kqCombatEnd end = kqCombatEnd::None;
    const char* endEvent = nullptr;
    // The scene it is always fought in (0: the one the embattle window chose), or the scene its
    // record's FormationType names (a world city's formations).
    int scene = 0;
    bool sceneByFormation = false;
    // The record also brings both sides' saved HP and MP (the expedition's hero states).
    bool readsHeroStates = false;
    // A local battle: its rounds are fixed, whatever its record says.
    bool local = false;
    // The stand-in server checks a reported result of the kind before it takes it; it re-runs
    // it with kq-battle where the kind fights on automatic from start to end (autoStart 1).
    bool standInReruns = false;
};

namespace kqCombatKinds {

// Every kind, in the order the result request looks for the running battle's record.
std::span<const kqCombatKind> all();
// The row of a combat type, or nothing for a type no battle starts with.
const kqCombatKind* find(int type);

}  // namespace kqCombatKinds
