#pragma once
// The yes-or-no message box: a modal panel with a title, a text that may carry colour
// markup, a yes button and a no button. There is one box for the whole client (g_MessageBox
// names the module object); it is built on the first question, kept until exit and reused.
// It is no window of the window framework: it enters its own modal layer over whatever scene
// runs, swallowing every touch below it while its own buttons work.
//
// States: not built -> (first showYesNo) shown -> (a button) hidden at the next frame ->
// (showYesNo) shown ... ; free() at exit releases it. A question asked while one is shown
// replaces the texts and the handlers in place.
#include <functional>
#include <memory>
#include <string>

#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "native/ModalLayer.hpp"

enum EBoxType { EBoxType_OK = 0, EBoxType_YESNO = 1 };

// The parts of a built box.
struct BaseBoxInfo {
    engine::RefPtr<ModalLayer> _wnd;          // holds the box, swallows the touches under it
    engine::RefPtr<engine::Node> _back;       // the layout's background layer
    engine::RefPtr<engine::Node> _frame;      // the panel
    engine::RefPtr<engine::Label> _txt;       // transparent: measures the text, frames the rich label
    engine::RefPtr<RichLabelTTF> _richtxt;    // shows the text; made anew at every showing
    engine::RefPtr<engine::AnimationManager> _aniMgr;
    engine::RefPtr<engine::Label> _title;
    EBoxType _type = EBoxType_OK;
};

struct YesNoMsgBoxInfo {
    using Handler = std::function<void()>;
    BaseBoxInfo _baseBoxInfo;
    // The handlers of the current question; each runs at most once.
    Handler _yesBtnHandle;
    Handler _noBtnHandle;
};

class kqMessageBox {
public:
    using Handler = YesNoMsgBoxInfo::Handler;
    static constexpr const char* kLayoutName = "messagebox_yesno";

    static kqMessageBox& instance();
    virtual ~kqMessageBox() = default;

    // At the next frame: the box's modal layer off its scene (the layer stays alive).
    void hideByAni(BaseBoxInfo& info);
    // Shows the box over the running scene with the title (as plain text) and the text (with
    // its colour markup), and plays its entrance.
    void showByAni(BaseBoxInfo& info, const std::string& title, const std::string& text);
    // Releases the box when it was built; the next question builds it again.
    virtual void free();
    // Builds the box once; false (with a log line) when its layout cannot be read.
    bool createYesNoMsgBox();
    // Asks a question; either handler may be absent. The handlers replace those of any
    // earlier question.
    void showYesNo(const std::string& title, const std::string& text, Handler onYes = nullptr,
                   Handler onNo = nullptr);
    // A question is on screen (from its showing until its answer takes it down).
    bool isShown() const;
    // The Escape key while a question is on screen: answers it as the no button does. False,
    // doing nothing, when none is.
    bool onBackKey();

    std::unique_ptr<YesNoMsgBoxInfo> m_yesnoMsgBox;

private:
    void answer(Handler YesNoMsgBoxInfo::*which);
    unsigned m_questions = 0;
    // The question on screen was answered; its box goes at the next frame.
    bool m_answered = false;
};

extern kqMessageBox* g_MessageBox;
