#pragma once
// The damage statistics of the battle just fought (the main scene's wndDamageStat), opened
// from the result windows before the battle ends: for each side, each hero of its last wave
// with its portrait, name, star and quality, the damage it dealt and a bar of that damage
// against the most any hero of the battle dealt.
#include <array>
#include <string>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqDamageStatWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayoutName = "ccbi/damage_stat.ccbi";
    static constexpr int kRowCount = 5;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqDamageStatWnd> create();
    const char* kindName() const override { return "kqDamageStatWnd"; }

    struct Row {
        std::string name, icon;
        double damage = 0;
        int quality = 1, star = 1;
    };
    // Reads the running battle's heroes (left side in column 0, right side in column 1).
    void refresh();
    const std::array<std::vector<Row>, 2>& rows() const { return m_rows; }

    const std::array<std::array<engine::Node*, kRowCount>, 2>& nodeRows() const { return m_nodeRows; }

private:
    bool init();
    void show(size_t column, double most);

    std::array<std::vector<Row>, 2> m_rows;
    engine::RefPtr<engine::LayoutReader> m_reader;
    // Column, row: the row node (portrait 1, name 2, bar 3, damage 4, star 5).
    std::array<std::array<engine::Node*, kRowCount>, 2> m_nodeRows{};
};
