/*
 * Builds the notice editor from its layout, fills it and sends the result. create runs the base
 * set-up and then init, which places the edit box and wires both buttons; refresh loads the text,
 * and btnChangeNotice reads it back from the box for the request. The opener at the end refreshes
 * the window after the stack hands it out, so typing left from an earlier opening is overwritten.
 */
#include "game/gamelogic/legion/kqLegionSignatureChangeWnd.hpp"

#include "engine/ControlButton.hpp"
#include "engine/Scale9Sprite.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "game/gamebase/kqPalette.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamelogic/legion/kqNetMsgLegion.hpp"
#include "game/gamelogic/wnd/kqLegionOpeners.hpp"
#include "game/gamelogic/wnd/kqNodeKit.hpp"
#include "game/gamelogic/wnd/kqWndStack.hpp"

using kqNodeKit::child;
using kqNodeKit::onClick;

namespace {
constexpr const char* kInputBackground = "image/common/button_transparent.png";
constexpr float kFontSize = 25;
}  // namespace

engine::RefPtr<kqBaseWnd> createLegionSignatureChangeWnd() { return kqLegionSignatureChangeWnd::create(); }

engine::RefPtr<kqLegionSignatureChangeWnd> kqLegionSignatureChangeWnd::create() {
    auto wnd = engine::make<kqLegionSignatureChangeWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqLegionSignatureChangeWnd::init() {
    engine::Node* root = LoadWndLayout(*this, kLayout, m_reader);
    engine::Node* panel = root ? root->getChildByTag(kTagPanel) : nullptr;
    engine::Node* input = panel ? panel->getChildByTag(kTagInput) : nullptr;
    engine::Node* area = input ? input->getChildByTag(kTagInputSize) : nullptr;
    // Each lookup passes a null on, so this one test covers a missing root, panel, input area or
    // size layer. A false here makes create return nullptr.
    if (!area) return false;
    auto background = engine::Scale9Sprite::create(kInputBackground);
    m_editBox = engine::EditBox::create(area->getContentSize(), background.get());
    m_editBox->setAnchorPoint({0, 0});
    m_editBox->setPosition(0, 0);
    m_editBox->setFont(DefaultFontName, kFontSize);
    m_editBox->setFontName(DefaultFontTypeName);
    m_editBox->setPlaceholderFontName(DefaultFontTypeName);
    m_editBox->setFontSize(kFontSize);
    m_editBox->setFontColor(FONT_COLOR_WHITE);
    m_editBox->setPlaceHolder("");
    m_editBox->setPlaceholderFontColor({128, 128, 128});
    m_editBox->setMaxLength(kMaxChars);
    m_editBox->setReturnType(engine::KeyboardReturnType::Done);
    area->addChild(m_editBox.get());
    m_btnChange = child<engine::ControlButton>(panel, kTagChange);
    onClick(m_btnChange, [this] { btnChangeNotice(); });
    onClick(child<engine::ControlButton>(panel, kTagClose), [this] { doHide(); });
    useBackground(false, false);
    return true;
}

void kqLegionSignatureChangeWnd::refresh(const std::string& text) {
    m_text = text;
    // btnChangeNotice reads the box, not m_text, which keeps the text as loaded and does not
    // follow the typing.
    if (m_editBox) m_editBox->setText(text);
}

void kqLegionSignatureChangeWnd::btnChangeNotice() {
    // The box is read after hide(), so this reference keeps the window alive even if hiding drops
    // the last other one.
    engine::RefPtr<kqLegionSignatureChangeWnd> hold(this);
    hide();
    kqNetMsgLegion::LegionModifySignature_Req(m_editBox ? m_editBox->getText() : m_text);
}

void kqLegionSignatureChangeWnd::doHide() {
    engine::RefPtr<kqLegionSignatureChangeWnd> hold(this);
    hide();
}

namespace kqWnd {

void registerLegionSignatureWnds(kqWndTable& table) {
    table.add({{LegionSignatureChange, "kqLegionSignatureChangeWnd", createLegionSignatureChangeWnd, {}}});
}

void showLegionSignatureChangeWnd(kqWndStack& stack, const std::string& signature) {
    engine::RefPtr<engine::Ref> hold(&stack.stackHolder());
    if (auto* wnd = stack.openWnd<kqLegionSignatureChangeWnd>(LegionSignatureChange)) {
        // Held through refresh, as openWnd hands out a plain pointer.
        engine::RefPtr<kqLegionSignatureChangeWnd> keep(wnd);
        keep->refresh(signature);
    }
}

}  // namespace kqWnd
