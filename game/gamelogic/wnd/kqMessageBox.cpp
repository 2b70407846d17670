/*
 * Keeps one reusable yes/no panel and runs each question through it. showYesNo builds the panel if
 * needed, counts the question, lets showByAni lay out the text and enter the modal layer, then
 * stores the two handlers. A button press or the back key goes through answer, which runs the
 * chosen handler and schedules the hide unless that handler asked something new. The question
 * counter and the answered flag are what keep a finished question apart from its successor on the
 * same layer.
 */
#include "game/gamelogic/wnd/kqMessageBox.hpp"

#include <cstdio>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/ErrorHook.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamebase/GlobalVars.hpp"

// Starts null; instance() returns its own static object and does not set this pointer.
kqMessageBox* g_MessageBox = nullptr;

namespace {

// Values repeat because they are looked up under different parents: the first two under the layout
// root, the other four under the panel.
enum : int {
    kMsgPanelTag = 1,
    kBackTag = 2,
    kMsgTitleTag = 0,
    kMsgTextTag = 1,
    kYesTag = 2,
    kNoTag = 3,
};

// Off its scene with its pending steps stopped; the layer and its content stay bound.
void takeDown(ModalLayer* layer) {
    layer->setVisible(false);
    layer->exitModel();
    layer->cleanup();
}

}  // namespace

kqMessageBox& kqMessageBox::instance() {
    static kqMessageBox box;
    return box;
}

void kqMessageBox::hideByAni(BaseBoxInfo& info) {
    if (!info._frame || !info._wnd) return;
    // The action holds its own reference, so the layer outlives a free() that comes before the
    // action runs.
    engine::RefPtr<ModalLayer> layer = info._wnd;
    info._frame->runAction(engine::CallFunc::create([layer] { takeDown(layer.get()); }).get());
}

void kqMessageBox::showByAni(BaseBoxInfo& info, const std::string& title, const std::string& text) {
    if (!info._wnd || !info._txt) return;
    // A box on screen is taken down first, which also cancels the pending hide of an answer.
    if (info._wnd->getParent() && info._wnd->isVisible()) takeDown(info._wnd.get());
    info._wnd->setVisible(true);

    // Markup is stripped here so that the tags do not count towards the measured size.
    info._txt->setString(stripColorTags(text));
    if (info._title) info._title->setString(stripColorTags(title));

    engine::Size box = info._txt->getDimensions();
    if (box.width <= 0) box = info._txt->getContentSize();
    // Measured with 0 first, and again with the box width only if that came out wider: with a 400
    // wide box, a 300 wide text keeps its size, while a 650 wide one is measured again at 400.
    engine::Size size = info._txt->getTxtBound(0);
    if (size.width > box.width) size = info._txt->getTxtBound(box.width);
    char line[96];
    std::snprintf(line, sizeof line, "messagebox text size: %.0f x %.0f", size.width, size.height);
    echoDebug(line);

    if (info._richtxt) info._richtxt->removeFromParent();
    info._richtxt = RichLabelTTF::create(size.width, size.height, info._txt->getFontSize(), info._txt->getFontName(),
                                         engine::Color3B::white(), false);
    info._richtxt->setRichString(text);
    const engine::Size frame = info._txt->getContentSize();
    // Centres the rich label in the transparent one: a 300 wide text in a 400 wide frame starts at
    // x = 50.
    info._richtxt->setPosition((frame.width - size.width) / 2, (frame.height - size.height) / 2);
    info._txt->addChild(info._richtxt.get());

    info._wnd->doModel(nullptr);
    if (info._aniMgr) info._aniMgr->runAnimationsForSequenceNamed("appear");
}

void kqMessageBox::free() {
    if (!m_yesnoMsgBox) return;
    // The member is already null while the layer is taken down; the parts are released when the
    // local goes out of scope.
    std::unique_ptr<YesNoMsgBoxInfo> box = std::move(m_yesnoMsgBox);
    if (ModalLayer* layer = box->_baseBoxInfo._wnd.get()) takeDown(layer);
}

bool kqMessageBox::createYesNoMsgBox() {
    if (m_yesnoMsgBox) return true;
    auto layer = ModalLayer::create();
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    engine::Node* panel = layout.root->getChildByTag(kMsgPanelTag);
    engine::Node* back = layout.root->getChildByTag(kBackTag);
    auto* text = panel ? dynamic_cast<engine::Label*>(panel->getChildByTag(kMsgTextTag)) : nullptr;
    auto* title = panel ? dynamic_cast<engine::Label*>(panel->getChildByTag(kMsgTitleTag)) : nullptr;
    auto* yes = panel ? dynamic_cast<engine::ControlButton*>(panel->getChildByTag(kYesTag)) : nullptr;
    auto* no = panel ? dynamic_cast<engine::ControlButton*>(panel->getChildByTag(kNoTag)) : nullptr;
    // The background is not required. Nothing has been stored in m_yesnoMsgBox yet, so after a
    // failure the next question tries to build again.
    if (!panel || !text || !title || !yes || !no) {
        echo(std::string("kqMessageBox: the layout ") + kLayoutName + " lacks the panel, its labels or its buttons");
        return false;
    }

    auto box = std::make_unique<YesNoMsgBoxInfo>();
    BaseBoxInfo& info = box->_baseBoxInfo;
    info._wnd = layer;
    info._back = back;
    info._frame = panel;
    info._txt = text;
    info._title = title;
    info._aniMgr = layout.reader->getAnimationManager();
    info._type = EBoxType_YESNO;

    // Transparent rather than invisible, since the rich label is added as its child and has to
    // stay on show.
    info._txt->setOpacity(0);
    // The buttons are wired once and name a handler slot, not a handler, so each press uses
    // whatever the current question stored there.
    yes->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                    [this](engine::Control*, engine::ControlEvent) { answer(&YesNoMsgBoxInfo::_yesBtnHandle); });
    no->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                   [this](engine::Control*, engine::ControlEvent) { answer(&YesNoMsgBoxInfo::_noBtnHandle); });

    layer->bindChild(layout.root.get());
    m_yesnoMsgBox = std::move(box);

    ui::setTTFStroke(title, FONT_COLOR_WHITE, 26.0f);
    ui::setButtonStroke(yes, FONT_COLOR_WHITE, 24.0f, BTN_YELLOW_STOKE_COLOR);
    ui::setButtonStroke(no, FONT_COLOR_WHITE, 24.0f, BTN_YELLOW_STOKE_COLOR);
    return true;
}

void kqMessageBox::answer(Handler YesNoMsgBoxInfo::*which) {
    if (!m_yesnoMsgBox) return;
    // Taken out before it runs: a second press before the box has gone finds nothing, and a
    // handler may ask the next question.
    Handler handler = std::move(m_yesnoMsgBox.get()->*which);
    m_yesnoMsgBox.get()->*which = nullptr;
    m_answered = true;
    // If question 4's handler calls showYesNo, the counter becomes 5, the comparison below fails
    // and the box stays. The handler may also call free(), hence the second null test.
    const unsigned asked = m_questions;
    if (handler) handler();
    // A handler that asked the next question keeps the box up for it.
    if (m_yesnoMsgBox && asked == m_questions) hideByAni(m_yesnoMsgBox->_baseBoxInfo);
}

void kqMessageBox::showYesNo(const std::string& title, const std::string& text, Handler onYes, Handler onNo) {
    // When the box cannot be built, neither handler is called.
    if (!m_yesnoMsgBox && !createYesNoMsgBox()) return;
    ++m_questions;
    m_answered = false;
    showByAni(m_yesnoMsgBox->_baseBoxInfo, title, text);
    m_yesnoMsgBox->_yesBtnHandle = std::move(onYes);
    m_yesnoMsgBox->_noBtnHandle = std::move(onNo);
}

bool kqMessageBox::isShown() const {
    // False from the moment an answer is taken, even though the layer stays visible until its hide
    // runs.
    const ModalLayer* layer = m_yesnoMsgBox ? m_yesnoMsgBox->_baseBoxInfo._wnd.get() : nullptr;
    return layer && layer->getParent() && layer->isVisible() && !m_answered;
}

bool kqMessageBox::onBackKey() {
    if (!isShown()) return false;
    answer(&YesNoMsgBoxInfo::_noBtnHandle);
    // The key counts as used even if the question had no handler for the no button.
    return true;
}
