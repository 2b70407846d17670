#pragma once
// Input from a file, as a person would give it: so that a run without a window (or a test)
// can log in, pick a server and play. One command a line; blank lines and lines starting
// with '#' are skipped:
//
//   wait N        let N frames run (1/30 s of the game's clock each)
//   tap X Y       a touch pressed and released at pixel X, Y of the frame (0, 0 is the top
//                 left corner, as in a screenshot)
//   drag X1 Y1 X2 Y2  a touch pressed at X1, Y1, moved in ten frames to X2, Y2 and released
//                 there (the drag's frames run as waits of one frame each)
//   type TEXT     the rest of the line, typed into the edit box that has the focus
//   key NAME      one key: return, backspace, delete, escape, tab, left, right, up, down,
//                 home, end
//   run NAME      a window operation of the city by its name (showFormation: the lineup
//                 editor), as a button that leads there would; said on standard error when the
//                 city is not entered or the name is unknown
//   shot FILE     a PNG of the frame as it is now (a window backend only; a headless run
//                 draws nothing and says so)
//   quit          end the run here
//
// The commands run before the frames, in order, until a wait: a tap and the frame after it
// are one frame apart at least only when a wait stands between them.
#include <optional>
#include <string>
#include <vector>

#include "engine/Backend.hpp"
#include "engine/Geometry.hpp"

namespace app {

struct InputCommand {
    // Press, Move and Release make up a drag.
    enum class Kind { Wait, Tap, Press, Move, Release, Type, Key, Run, Shot, Quit };
    Kind kind = Kind::Wait;
    long frames = 0;         // Wait
    float x = 0, y = 0;      // Tap, Press, Move, Release: pixels from the top left
    std::string text;        // Type: the text; Run: the operation; Shot: the file
    engine::Key key = engine::Key::Return;
    int line = 0;            // where it stands in the file, for messages
};

// Reads a script for a frame of `frame` pixels. On a mistake returns nothing and fills
// `error` with the line number and what is wrong.
std::optional<std::vector<InputCommand>> parseInputScript(const std::string& text, engine::Size frame,
                                                          std::string& error);

// Plays a parsed script, frame by frame.
class InputScript {
public:
    InputScript(std::vector<InputCommand> commands, engine::Size frame);
    // Runs, before a frame, the commands due now. False once the script is over (its last
    // command ran, or quit). Problems of a command (a screenshot that cannot be written) are
    // reported on standard error and the script goes on.
    bool beforeFrame(engine::Backend& backend);
    bool quitRequested() const { return m_quit; }

private:
    std::vector<InputCommand> m_commands;
    engine::Size m_frame;
    size_t m_next = 0;
    long m_waitLeft = 0;
    bool m_quit = false;
};

}  // namespace app
