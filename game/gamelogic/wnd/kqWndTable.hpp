#pragma once
// The main scene's window table: one row per window the scene holds, saying how the window is
// made, whether it gets the scene's frame update, whether it is freed before the campaign,
// whether it covers the whole screen and whether it opens with a modal layer.
//
// Each feature folder declares the ids of its windows (constants in namespace kqWnd, beside its
// openers) and registers their rows with a register...Wnds(kqWndTable&) function of its own,
// defined in one of its sources in namespace kqWnd. The build finds every such function under
// game/gamelogic (cmake/kqRegistrations.cmake) and the table calls each of them, explicitly and
// in name order, the first time it is read (kqWndTable::get), so no row depends on a static
// initialiser being linked in and a new feature edits no shared file. Windows whose feature is
// not built yet have rows too (wnd/kqPlaceholderWnds.cpp, registered last): their factory is
// empty and the titled placeholder stands in, so that file is the one list of what remains.
#include <functional>
#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

#include "engine/Ref.hpp"

class kqBaseWnd;

// Names a row. The name is the scene field of the window ("wndHero"), kept for logs; two rows
// never share one.
class kqWndId {
public:
    constexpr explicit kqWndId(std::string_view name) : m_name(name) {}
    constexpr std::string_view name() const { return m_name; }
    constexpr bool operator==(const kqWndId&) const = default;

private:
    std::string_view m_name;
};

struct kqWndFlags {
    // Its place in the scene's frame update (1 goes first); 0: no frame update. The scene
    // updates a held window shown or hidden.
    int update = 0;
    // Its place among the windows freed before the campaign and its battles (enterFightState,
    // which opening the chapter window runs); 0: kept. Each is made afresh when next opened.
    int heavy = 0;
    // While it is shown and visible the city is not drawn.
    bool fullScreen = false;
    // Opens with a modal layer (a dialog); without one, touches beside it reach below (tips,
    // toasts, the world map).
    bool modal = true;
    // openWnd only makes it: it puts itself on screen when its opener asks it to play or pop up.
    bool showsItself = false;
    // Freed when the city is entered (enterMainScene): the windows of the road into the city.
    bool freedOnEnteringCity = false;
};

struct kqWndRow {
    // Makes and initialises the window; nullptr when that fails (a missing layout).
    using Maker = engine::RefPtr<kqBaseWnd> (*)();

    kqWndId id;
    // The window's class. A placeholder stands in under this name when the row has no maker or
    // its maker fails.
    const char* className;
    // nullptr (kNotBuiltYet): the window's feature is not built yet.
    Maker make;
    kqWndFlags flags;

    bool builtYet() const { return make != nullptr; }
};

// The factory of a row whose feature is not built yet.
inline constexpr kqWndRow::Maker kNotBuiltYet = nullptr;

// The factory of a window class with a static create().
template <class W>
engine::RefPtr<kqBaseWnd> kqMadeBy() {
    return engine::RefPtr<kqBaseWnd>(W::create());
}

class kqWndTable {
public:
    // The table of the game, filled on first use by every feature's register...Wnds (the list of
    // them is made by the build).
    static const kqWndTable& get();

    // Adds rows in order. A second row of one id, or of one update or heavy place, is a
    // programming error: it throws std::logic_error naming the row.
    void add(std::initializer_list<kqWndRow> rows);

    // The row of an id, or nullptr.
    const kqWndRow* find(kqWndId id) const;
    // Every row, in the order registered.
    const std::vector<kqWndRow>& rows() const { return m_rows; }
    // The rows with a frame update, in update order.
    const std::vector<const kqWndRow*>& updateOrder() const { return m_update; }
    // The heavy rows, in the order they are freed.
    const std::vector<const kqWndRow*>& heavyOrder() const { return m_heavy; }

private:
    void sortOrders();

    std::vector<kqWndRow> m_rows;
    std::map<std::string_view, size_t, std::less<>> m_index;
    std::vector<const kqWndRow*> m_update;
    std::vector<const kqWndRow*> m_heavy;
};

namespace kqWnd {
// Registers, at start-up, what opens each feature's screens that the model asks for (kqScreens):
// every register...Screens() function a feature folder defines in namespace kqWnd, found by the
// build like the rows (kqWndTable::get) and called in name order, the placeholders' last, in one
// kqScreens::Registration, so two features opening one request is an error, not a silent
// replacement. Registering again puts the game's openers back in place of any other.
void registerScreens();
}  // namespace kqWnd
