#pragma once
// The entry of the client, as the host runs it, and the start-up and exit of the game.
//
//   entry()     once: installs the error trap, then under it loads the string table and runs
//               startUp(); an error stops start-up at the failing step and the host keeps
//               running with whatever was made, except a missing data module, which entry
//               throws on (kqMissingDataModule) after what was made is left for exit()
//   startUp()   the native configuration, the resource search paths, the global objects in
//               their fixed order (the state machine enters the first state), the click-sound
//               hook, the mask textures, the log switch and the one-time resource report
//   exit()      the mirror: unregisters the hook and frees and clears the global objects
#include "game/gamebase/kqResourcePaths.hpp"

namespace engine {
class Control;
enum class ControlEvent : unsigned;
}  // namespace engine

class kqNetMsgHandler;

namespace game {

void entry();
void startUp();
void exit();

// What the features lend the message core and the answers they handle, in this order: the
// network's windows and the game server's error answer, the battle's pending result, the
// login road and the channel, the player model's messages and notices, the online award,
// chat. Start-up calls it once, right after making the network object; so does every test
// that makes one.
void registerNetMessages(kqNetMsgHandler& net);

// Installs and removes the global control-event hook that plays the click sounds.
void registerGlobalEventHook();
void unregisterGlobalEventHook();
// The hook itself: nothing for the events of a press in progress (down, drags, moves, end);
// for every other event the sound of the control's sound tag, or the common click.
void onControlEvent(engine::ControlEvent event, engine::Control* control);

// Releases what exit leaves for the end of the process (the layout, audio, bubbles, the mask
// textures and the last scenes of the states), so that a test can start the game afresh.
void releaseLongLivedGlobals();

}  // namespace game
