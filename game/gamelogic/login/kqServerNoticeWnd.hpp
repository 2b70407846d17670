#pragma once
// The notice of the area: its lines as labels in a scroll view, with an OK and a close
// button and a tap outside the panel to close. It covers the login window's enter button and
// server box while it shows. The login scene makes it on first use, shows it modally and
// rebuilds its text after each show.
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/ScrollView.hpp"
#include "game/gamebase/Scrollbar.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqServerNoticeWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqServerNoticeWnd> create();
    const char* kindName() const override { return "kqServerNoticeWnd"; }
    // Loads the layout and wires the OK, close and full-screen buttons.
    void init();
    // Hides the login window's enter button and server box.
    void doShow();
    // Rebuilds the text from the area notice.
    virtual void refresh();
    // Hides the window and gives the enter button and server box back.
    void onClose();
    // A touch ended on the full-screen button: outside the panel it closes.
    void onTouchTest() override;
    // Runs every frame of the login scene, shown or not: the scroll bar follows the view.
    using kqBaseWnd::onFrameUpdate;
    virtual void onFrameUpdate();
    // The text cut after every newline, each piece keeping its newline; the rest after the
    // last newline is a last piece when it is not empty.
    static std::vector<std::string> stringSplit(const std::string& text);
    // The piece without its colour tags ("[color=0x" letters or digits "]", "[/color]").
    static std::string removeColorTags(const std::string& text);

    int refreshCount() const { return m_refreshCount; }
    engine::ScrollView* scrollView() const { return m_scrollView; }
    engine::ControlButton* btnOk() const { return m_btnOk; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

    // --- the layout "servernotice" ---------------------------------------------------------
    static constexpr const char* kLayout = "servernotice";
    static constexpr int kTagTouchTest = 0, kTagPanel = 1;
    static constexpr int kTagScroll = 2, kTagScrollBar = 3, kTagOk = 4, kTagClose = 31;
    static constexpr float kTextWidth = 620, kLineHeight = 30, kDetailWidth = 630, kViewHeight = 270;
    static constexpr float kFirstFontSize = 22, kFontSize = 20;


protected:
    // How often the text has been rebuilt.
    int m_refreshCount = 0;
    engine::Node* m_panel = nullptr;
    engine::ScrollView* m_scrollView = nullptr;
    engine::Node* m_scrollBarNode = nullptr;
    engine::ControlButton* m_btnOk = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<Scrollbar> m_scrollBar;
};
