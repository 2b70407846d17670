#pragma once
// The picture pages shown when a player with a role enters the city: full-screen pictures
// turned by one button. The tutorial waits while they are up; closing them lets it run.
#include <string>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class kqSpecialSubjectWnd : public kqBaseWnd {
public:
    // Null (logged by the loader) when the layout is missing.
    static engine::RefPtr<kqSpecialSubjectWnd> create();
    const char* kindName() const override { return "kqSpecialSubjectWnd"; }

    // Page 1, with the page images in the frame cache. Every showing starts here.
    void refresh();
    // The button: the next page; past the last one the window closes and frees the pages.
    void onKnow();
    // Lets the tutorial run again.
    void doHide();

    int btnCount() const { return m_btnCount; }
    engine::Sprite* spritePage() const { return m_spritePage; }
    engine::ControlButton* btnKnow() const { return m_btnKnow; }

    static constexpr const char* kLayoutName = "specialSubject";
    static constexpr const char* kSheet = "ui/image/plist/special_1.plist";
    static constexpr const char* kKnowHighlight = "image/special/know1.png";
    // The pages, in order: frames of the sheet.
    static const std::vector<std::string>& pages();

private:
    bool init();
    void showPage();
    engine::RefPtr<engine::LayoutReader> m_reader;
    // The page on screen, 1-based.
    int m_btnCount = 1;
    engine::Sprite* m_spritePage = nullptr;
    engine::ControlButton* m_btnKnow = nullptr;
};
