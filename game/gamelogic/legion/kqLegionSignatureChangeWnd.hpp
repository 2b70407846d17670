#pragma once
// The notice editor (the main scene's wndLegionSignatureChange), opened from the legion scene's
// notice board by the leader and the strategist: one edit box of at most 100 characters holding
// the legion's notice, and a change button that sends what it holds as typed. Made on first use
// and kept; each opening loads the present notice, so an edit closed without a change is dropped.
//
// Layout legiondsignatureChange: the panel (1) holding the title, the input area (2) with its
// size layer (1), which the edit box fills, change (3) and close (31).
#include <string>

#include "engine/EditBox.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqLegionSignatureChangeWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "legiondsignatureChange";
    static constexpr int kTagPanel = 1, kTagInput = 2, kTagInputSize = 1, kTagChange = 3, kTagClose = 31;
    static constexpr int kMaxChars = 100;

    static engine::RefPtr<kqLegionSignatureChangeWnd> create();
    const char* kindName() const override { return "kqLegionSignatureChangeWnd"; }

    // Keeps the text and puts it into the edit box.
    void refresh(const std::string& text);
    // Hides the window and sends the edit box's text as the new notice.
    void btnChangeNotice();
    void doHide();

    const std::string& text() const { return m_text; }
    engine::EditBox* editBox() const { return m_editBox.get(); }
    engine::ControlButton* btnChange() const { return m_btnChange; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<engine::EditBox> m_editBox;
    std::string m_text;
    engine::ControlButton* m_btnChange = nullptr;
};

// The editor made from its layout, for the window table; nullptr when the layout cannot be read.
engine::RefPtr<kqBaseWnd> createLegionSignatureChangeWnd();
