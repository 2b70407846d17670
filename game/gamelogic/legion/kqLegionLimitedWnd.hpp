#pragma once
// The join-limit window (the main scene's wndLegionLimited): the legion's join type (free, or
// each request confirmed) and the lowest player level it takes (no limit, 20 to 60), stepped
// with their previous and next buttons and sent by confirm. Made on first use and kept; each
// opening loads the legion's present limits; the answer hides it.
//
// Layout legion_limited: the type (1), the level (2), the previous and next type (6, 7), the
// previous and next level (8, 9), confirm (10) and close (11).
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class kqLegionLimitedWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "legion_limited";
    static constexpr int kTagType = 1, kTagLevel = 2, kTagPreType = 6, kTagNextType = 7, kTagPreLevel = 8,
                         kTagNextLevel = 9, kTagConfirm = 10, kTagClose = 11;

    static engine::RefPtr<kqLegionLimitedWnd> create();
    ~kqLegionLimitedWnd() override;
    const char* kindName() const override { return "kqLegionLimitedWnd"; }

    void refresh();
    void setType(int type);
    void setLevel(int level);
    void doPreType() { setType(m_type - 1); }
    void doNextType() { setType(m_type + 1); }
    void doPreLevel() { setLevel(m_level - 1); }
    void doNextLevel() { setLevel(m_level + 1); }
    void doConfirmLimited();
    void doDestroy() override;

    int type() const { return m_type; }
    int level() const { return m_level; }
    engine::Label* typeLabel() const { return m_typeLabel; }
    engine::Label* levelLabel() const { return m_levelLabel; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    int m_type = 1;
    int m_level = 20;
    engine::Label* m_typeLabel = nullptr;
    engine::Label* m_levelLabel = nullptr;
};
