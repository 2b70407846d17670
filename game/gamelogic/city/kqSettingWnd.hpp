#pragma once
// The settings window, opened from the role window: music, sound and five reminder rows. A row
// is on (its tick shows, its button normal) or off (no tick, its button greyed). Music and
// sound switch through the audio system, which stores them; the reminders hold "1" or "0" in
// the configuration store. Of the reminders only the 17 o'clock stamina one can be switched:
// every opening shows the other four off, disabled, and stores "0" for them.
#include <map>
#include <string>

#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqSettingWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqSettingWnd> create();
    const char* kindName() const override { return "kqSettingWnd"; }

    // Loads the layout, wires the rows and the close button, darkens the city keeping its
    // head panel and money bar, then refresh(). False without the layout.
    bool init();
    // Shows every row as stored, then forces rows 3, 5, 6 and 7 off.
    void refresh();
    void onMusic();
    void onSound();
    // A reminder row (3 to 7): on when it was "0", else off; the value is stored.
    void onButton(int row);

    // Shows the row on or off.
    void showRow(int row, bool on);
    // The row's button and tick; nullptr for a row the layout lacks.
    engine::ControlButton* rowButton(int row) const;
    engine::Node* rowTick(int row) const;

    // The configuration key of a reminder row (3 to 7); nullptr for another row.
    static const char* reminderKey(int row);

    engine::ControlButton* btnClose() const { return m_btnClose; }


    static constexpr const char* kLayout = "setting";
    // Row r is the panel's child 10 + r, holding its button (1) and its tick (2).
    static constexpr int kTagRowBase = 10, kTagRowButton = 1, kTagRowTick = 2;
    static constexpr int kRowMusic = 1, kRowSound = 2, kRowCount = 7;
    static constexpr engine::Color3B kOffColor{120, 120, 120};

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    // The last value read or stored of each reminder row.
    std::map<int, std::string> m_notifyFlag;
    engine::Node* m_panel = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};
