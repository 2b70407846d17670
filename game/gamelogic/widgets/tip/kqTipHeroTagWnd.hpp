#pragma once
// The hero-tag tip: a small list of icons with texts (hero type, country, floor height, arms
// type) shown while a finger is held on a hero's tag button. Callers show it with
// kqWnd::showHeroTagTip on touch-down, place it at the finger with refreshPos and call hideTips
// when the touch ends.
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Scale9Sprite;
}

class kqTipHeroTagWnd : public kqBaseWnd {
public:
    using TagList = std::vector<kqHeroTable::TagIconDesc>;

    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqTipHeroTagWnd> create();
    const char* kindName() const override { return "kqTipHeroTagWnd"; }

    // One row per entry, the first lowest; the background and the tip take the rows' size.
    // An empty list changes nothing.
    void refresh(const TagList& list);
    // Places the tip at a touch point in the space of the scene's root node, kept on screen.
    // The window's position is the middle of the tip's lower edge.
    void refreshPos(engine::Vec2 point);
    // Empties the rows and hides the tip.
    void hideTips();

    engine::Scale9Sprite* scale9_sp() const { return m_scale9_sp; }
    engine::Node* container() const { return m_container; }
    float contentSizeWidth() const { return m_contentSizeWidth; }

    static constexpr const char* kLayoutName = "herotagTip";
    static constexpr float kRowHeight = 45;
    static constexpr float kIconX = 20, kIconY = 10;
    static constexpr float kTextX = 80, kTextY = 20;
    static constexpr float kFontSize = 22;
    static constexpr float kWidthMargin = 100, kHeightMargin = 20;

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_node = nullptr;
    engine::Scale9Sprite* m_scale9_sp = nullptr;
    engine::Node* m_container = nullptr;
    float m_contentSizeWidth = 0;
    float m_contentSizeHeight = 0;
};
