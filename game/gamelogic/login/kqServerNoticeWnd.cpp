/*
 * Shows the area's notice as a scrolling column of labels. refresh() takes AreaNotice from
 * g_Login's area data, cuts it at the line breaks, strips the colour tags and stacks one label per
 * piece in the scroll view. While the window is open the login entry is hidden; both buttons and a
 * touch outside the panel end in onClose(), which brings it back.
 */
#include "game/gamelogic/login/kqServerNoticeWnd.hpp"

#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Director.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamebase/kqUtil.hpp"
#include "game/gamelogic/login/kqLogin.hpp"
#include "game/gamelogic/login/kqLoginWndKit.hpp"
#include "game/gamebase/GlobalVars.hpp"

using kqLoginWndKit::child;
using kqLoginWndKit::onClick;
using kqLoginWndKit::showLoginEntry;

engine::RefPtr<kqServerNoticeWnd> kqServerNoticeWnd::create() {
    auto wnd = engine::make<kqServerNoticeWnd>();
    wnd->initBase();
    wnd->init();
    return wnd;
}

void kqServerNoticeWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kLayout, engine::LayoutReader::create().get(), false, "");
    if (layout) {
        addChild(layout.root.get());
        engine::Node* root = layout.root.get();
        m_panel = root->getChildByTag(kTagPanel);
        m_scrollView = child<engine::ScrollView>(m_panel, kTagScroll);
        m_scrollBarNode = child<engine::Node>(m_panel, kTagScrollBar);
        m_btnOk = child<engine::ControlButton>(m_panel, kTagOk);
        m_btnClose = child<engine::ControlButton>(m_panel, kTagClose);
        if (m_btnOk) ui::setButtonStroke(m_btnOk);
        onClick(m_btnOk, [this] { onClose(); });
        onClick(m_btnClose, [this] { onClose(); });
        bindTouchTest(child<engine::ControlButton>(root, kTagTouchTest), m_panel, m_btnClose);
    }
    setShowCallback([this] { doShow(); });
}

void kqServerNoticeWnd::doShow() { showLoginEntry(false); }

// Close the window through here and not by hide() alone, or the login entry stays hidden. The
// reference keeps the window alive until the last line.
void kqServerNoticeWnd::onClose() {
    engine::RefPtr<kqServerNoticeWnd> hold(this);
    hide();
    showLoginEntry(true);
}

void kqServerNoticeWnd::onTouchTest() {
    if (!m_panel) return;
    const engine::Vec2 p = engine::Director::getInstance()->getTouchDispatcher()->getCurrentTouch().location;
    // Touches on the panel itself are ignored; only those outside it close the window.
    if (kqUtil::PointInCtrl(m_panel, p.x, p.y)) return;
    onClose();
}

void kqServerNoticeWnd::onFrameUpdate() {
    // There is no bar until refresh() has run with a scroll view.
    if (m_scrollBar) m_scrollBar->update();
}

// Each piece keeps its line break: "a\n\nb" gives "a\n", "\n" and "b", so blank lines survive as
// pieces. Empty text gives none, and a break at the very end adds no empty piece.
std::vector<std::string> kqServerNoticeWnd::stringSplit(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, nl - start + 1));
        start = nl + 1;
    }
    return pieces;
}

// "[color=0xFF0000]Hi[/color]" becomes "Hi". Closing tags go even without an opening one.
std::string kqServerNoticeWnd::removeColorTags(const std::string& text) {
    static constexpr std::string_view kOpen = "[color=0x";
    static constexpr std::string_view kClose = "[/color]";
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest(text.data() + i, text.size() - i);
        if (rest.starts_with(kClose)) {
            i += kClose.size();
            continue;
        }
        if (rest.starts_with(kOpen)) {
            size_t j = kOpen.size();
            while (j < rest.size() && std::isalnum(static_cast<unsigned char>(rest[j]))) ++j;
            // An opening tag counts only with at least one letter or digit after "0x" and then
            // "]"; anything else, such as "[color=0x]", is copied as ordinary text.
            if (j > kOpen.size() && j < rest.size() && rest[j] == ']') {
                i += j + 1;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

void kqServerNoticeWnd::refresh() {
    ++m_refreshCount;
    if (!m_scrollView) return;
    std::string text;
    if (const kqLogin::Json* area = g_Login ? g_Login->areaInfo() : nullptr; area && area->is_object())
        text = kqLoginWndKit::textField(*area, "AreaNotice");

    // The detail layer is the scroll view's content.
    engine::Node* detail = m_scrollView->getContainer();
    if (!detail) return;
    detail->removeAllChildrenWithCleanup(true);
    // Two passes: labels are placed from the top down, and where the top lies is known only once
    // all heights are added up.
    std::vector<engine::RefPtr<engine::Label>> labels;
    float height = 0;
    for (const std::string& piece : stringSplit(text)) {
        const float size = labels.empty() ? kFirstFontSize : kFontSize;
        auto label = engine::Label::create(removeColorTags(piece), DefaultFontTypeName, size);
        const float width = label->getTxtBound(0).width;
        // The measured width decides the line count: text 2.3 times as wide as kTextWidth gets 3
        // lines, and a blank piece still gets 1.
        const int lines = std::max(1, static_cast<int>(std::ceil(width / kTextWidth)));
        label->setDimensions(kTextWidth, kLineHeight * static_cast<float>(lines));
        label->setHorizontalAlignment(engine::TextAlign::Left);
        label->setAnchorPoint({0, 1});
        height += kLineHeight * static_cast<float>(lines);
        labels.push_back(label);
    }
    const float detailHeight = height + 10;
    m_scrollView->setContentSize({kDetailWidth, detailHeight});
    // The extra 10 is a margin at the top. Labels adding up to 200 give a layer 210 high: the
    // first label's top edge is at 200 and the last one ends at 0.
    float y = detailHeight - 10;
    for (auto& label : labels) {
        label->setPosition({5, y});
        y -= label->getContentSize().height;
        detail->addChild(label.get());
    }
    m_scrollView->setBounceable(false);
    // Lines up the top of the text with the top of the view: a layer 500 higher than the view
    // starts at -500, a shorter one at a positive offset.
    m_scrollView->setContentOffset({0, kViewHeight - detailHeight});
    m_scrollBar = ui::createScrollBarView(m_scrollView, m_scrollBarNode, kViewHeight);
}
