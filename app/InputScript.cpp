/*
 * Turns a text script into a flat list of input commands and plays that list into the engine
 * between frames. The parser checks every line up front, so one mistake yields an error and no
 * commands at all. The player keeps a cursor and a wait counter from call to call, and each call
 * runs commands until a wait, a quit or the end of the list. Positions stay in pixels from the top
 * left until playback flips their y, so parser and player have to be given the same frame size.
 */
#include "app/InputScript.hpp"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/Options.hpp"
#include "engine/Director.hpp"
#include "engine/ErrorHook.hpp"
#include "engine/Touch.hpp"
#include "game/gamelogic/battle/kqFormationWnd.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"

namespace app {

namespace {

// The match is exact, so "Return" finds nothing. The error text of the key command lists these
// names again and has to change along with the table.
std::optional<engine::Key> keyNamed(const std::string& name) {
    static const std::pair<const char*, engine::Key> keys[] = {
        {"return", engine::Key::Return}, {"backspace", engine::Key::Backspace}, {"delete", engine::Key::Delete},
        {"escape", engine::Key::Escape}, {"tab", engine::Key::Tab},             {"left", engine::Key::Left},
        {"right", engine::Key::Right},   {"up", engine::Key::Up},               {"down", engine::Key::Down},
        {"home", engine::Key::Home},     {"end", engine::Key::End},
    };
    for (const auto& [n, k] : keys)
        if (name == n) return k;
    return std::nullopt;
}

// getline takes off only the newline, so a file with CRLF line ends would otherwise leave a '\r'
// on the last argument. Blanks at the end of a typed text are cut here too.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

}  // namespace

std::optional<std::vector<InputCommand>> parseInputScript(const std::string& text, engine::Size frame,
                                                          std::string& error) {
    std::vector<InputCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trimRight(raw);
        size_t start = line.find_first_not_of(" \t");
        // A blank line is npos here and has to be tested first, since line[start] would then index
        // past the string.
        if (start == std::string::npos || line[start] == '#') continue;
        size_t wordEnd = line.find_first_of(" \t", start);
        // For "type  hi" with two blanks, start is 0 and wordEnd is 4, so word is "type" and rest
        // is " hi". The line is already trimmed, so a wordEnd that was found has text after it.
        const std::string word = line.substr(start, wordEnd == std::string::npos ? std::string::npos : wordEnd - start);
        // The rest after one separating blank, as it stands (a typed text may begin with blanks).
        const std::string rest = wordEnd == std::string::npos ? "" : line.substr(wordEnd + 1);
        std::istringstream args(rest);
        std::vector<std::string> parts;
        for (std::string p; args >> p;) parts.push_back(p);
        // Gives back nullopt so that a branch can set the error and leave the parser in one
        // return.
        auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNo) + ": " + what;
            return std::nullopt;
        };
        InputCommand c;
        c.line = lineNo;
        if (word == "wait") {
            c.kind = InputCommand::Kind::Wait;
            if (parts.size() != 1 || !parseWholeNumber(parts[0], c.frames)) return fail("wait takes a number of frames");
        } else if (word == "tap") {
            c.kind = InputCommand::Kind::Tap;
            long x = 0, y = 0;
            if (parts.size() != 2 || !parseWholeNumber(parts[0], x) || !parseWholeNumber(parts[1], y))
                return fail("tap takes X and Y in pixels");
            // Only the far edges need a test, because parseWholeNumber takes no sign. In a frame
            // 1136 wide the last x accepted is 1135.
            if (x >= frame.width || y >= frame.height)
                return fail("tap " + parts[0] + " " + parts[1] + " lies outside the " +
                            std::to_string(static_cast<int>(frame.width)) + "x" +
                            std::to_string(static_cast<int>(frame.height)) + " frame");
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else if (word == "drag") {
            long p[4] = {};
            // The loop stops at four so that surplus arguments cannot run past p; the count is
            // checked after it.
            for (size_t i = 0; i < 4 && i < parts.size(); ++i)
                if (!parseWholeNumber(parts[i], p[i])) return fail("drag takes X1 Y1 X2 Y2 in pixels");
            if (parts.size() != 4) return fail("drag takes X1 Y1 X2 Y2 in pixels");
            for (int i = 0; i < 4; i += 2)
                if (p[i] < 0 || p[i + 1] < 0 || p[i] >= frame.width || p[i + 1] >= frame.height)
                    return fail("drag " + rest + " leaves the " + std::to_string(static_cast<int>(frame.width)) + "x" +
                                std::to_string(static_cast<int>(frame.height)) + " frame");
            // Pressed, moved a tenth of the way each frame, released where it ends.
            constexpr int kSteps = 10;
            // Builds the point reached after `step` tenths of the way. From x 100 to 105, step 3
            // gives 100 + 5 * 3 / 10.0 = 101.5; the double divisor keeps the fraction.
            auto at = [&](InputCommand::Kind kind, int step) {
                InputCommand m;
                m.kind = kind;
                m.line = lineNo;
                m.x = static_cast<float>(p[0] + (p[2] - p[0]) * step / double(kSteps));
                m.y = static_cast<float>(p[1] + (p[3] - p[1]) * step / double(kSteps));
                return m;
            };
            InputCommand wait;
            wait.kind = InputCommand::Kind::Wait;
            wait.frames = 1;
            wait.line = lineNo;
            out.push_back(at(InputCommand::Kind::Press, 0));
            // One drag line becomes 22 commands: the press, ten pairs of wait and move, and the
            // release, which the push at the end of the loop adds. No wait stands between the last
            // move and the release, so both run before the same frame.
            for (int step = 1; step <= kSteps; ++step) {
                out.push_back(wait);
                out.push_back(at(InputCommand::Kind::Move, step));
            }
            c = at(InputCommand::Kind::Release, kSteps);
        } else if (word == "type") {
            c.kind = InputCommand::Kind::Type;
            if (rest.empty()) return fail("type takes the text to type");
            c.text = rest;
        } else if (word == "key") {
            c.kind = InputCommand::Kind::Key;
            auto k = parts.size() == 1 ? keyNamed(parts[0]) : std::nullopt;
            if (!k) return fail("key takes one of return, backspace, delete, escape, tab, left, right, up, down, home, end");
            c.key = *k;
        } else if (word == "run") {
            c.kind = InputCommand::Kind::Run;
            if (parts.size() != 1) return fail("run takes one operation name");
            c.text = parts[0];
        } else if (word == "shot") {
            c.kind = InputCommand::Kind::Shot;
            if (parts.size() != 1) return fail("shot takes one file name");
            c.text = parts[0];
        } else if (word == "quit") {
            c.kind = InputCommand::Kind::Quit;
            if (!parts.empty()) return fail("quit takes nothing");
        } else {
            return fail("unknown command \"" + word + "\"");
        }
        out.push_back(std::move(c));
    }
    return out;
}

InputScript::InputScript(std::vector<InputCommand> commands, engine::Size frame)
    : m_commands(std::move(commands)), m_frame(frame) {}

// With "wait 3" the call that meets it sets m_waitLeft to 2 and returns true, the next two calls
// count down to 0, and the fourth runs the following command: three frames have passed.
bool InputScript::beforeFrame(engine::Backend& backend) {
    if (m_waitLeft > 0) {
        --m_waitLeft;
        return true;
    }
    engine::TouchDispatcher* touch = engine::Director::getInstance()->getTouchDispatcher();
    while (m_next < m_commands.size() && !m_quit) {
        // The cursor moves on before the command runs, so a wait that returns from here is not met
        // again on the next call.
        const InputCommand& c = m_commands[m_next++];
        switch (c.kind) {
            case InputCommand::Kind::Wait:
                if (c.frames > 0) {
                    m_waitLeft = c.frames - 1;
                    return true;
                }
                // "wait 0" lets no frame pass and goes straight on to the next command.
                break;
            case InputCommand::Kind::Tap: {
                // The engine's y grows upwards from the bottom edge.
                const engine::Vec2 at{c.x, m_frame.height - c.y};
                touch->touchBegan(at);
                touch->touchEnded(at);
                break;
            }
            case InputCommand::Kind::Press: touch->touchBegan({c.x, m_frame.height - c.y}); break;
            case InputCommand::Kind::Move: touch->touchMoved({c.x, m_frame.height - c.y}); break;
            case InputCommand::Kind::Release: touch->touchEnded({c.x, m_frame.height - c.y}); break;
            case InputCommand::Kind::Type: engine::dispatchTextInput(c.text); break;
            case InputCommand::Kind::Key: engine::dispatchKey(c.key); break;
            case InputCommand::Kind::Run:
                if (!g_MainScene)
                    std::fprintf(stderr, "kq-client: line %d: run %s: the city is not entered yet\n", c.line, c.text.c_str());
                else {
                    // As a player's button would: a window's fault is the error trap's, and the
                    // run goes on.
                    bool known = true;
                    // `known` starts true and changes only when runOperation returns, so an
                    // operation that throws is not also reported as an unknown name.
                    engine::guarded("the script's run operation", [&] { known = kqWnd::runOperation(*g_MainScene, c.text); });
                    if (!known)
                        std::fprintf(stderr, "kq-client: line %d: run %s: no such operation\n", c.line, c.text.c_str());
                }
                break;
            case InputCommand::Kind::Shot:
                if (backend.isHeadless()) {
                    std::fprintf(stderr, "kq-client: line %d: shot %s: a headless run draws nothing; run without "
                                 "--headless (SDL_VIDEODRIVER=offscreen needs no display)\n",
                                 c.line, c.text.c_str());
                    break;
                }
                // Drawn first because a scripted run may not have drawn the current frame, and the
                // picture would show an older one.
                backend.present();
                if (!backend.saveScreenshot(c.text))
                    std::fprintf(stderr, "kq-client: line %d: could not write the screenshot %s\n", c.line, c.text.c_str());
                break;
            case InputCommand::Kind::Quit: m_quit = true; break;
        }
    }
    // A script ending in a wait still gets all its frames, as false comes only on the call after
    // them. Further calls return false again.
    return false;
}

}  // namespace app
