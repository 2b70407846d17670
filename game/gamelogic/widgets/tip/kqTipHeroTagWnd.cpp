/*
 * Builds the tip's node tree from a layout once, then redraws its rows on each refresh with a
 * non-empty list. refresh measures the labels as it stacks them and stores the resulting size.
 * refreshPos places the tip by that size, so refresh has to run first. hideTips drops the rows but
 * leaves the stored size as it was.
 */
#include "game/gamelogic/widgets/tip/kqTipHeroTagWnd.hpp"

#include <algorithm>

#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamecore/kqEnums.hpp"
#include "game/gamelogic/widgets/tip/kqTipCommonWnd.hpp"
#include "game/gamebase/GlobalVars.hpp"

namespace {
constexpr int kNodeTag = 1, kHeroTagBackgroundTag = 1, kContainerTag = 2;
const engine::Color3B kTextColor{255, 245, 170};
}  // namespace

engine::RefPtr<kqTipHeroTagWnd> kqTipHeroTagWnd::create() {
    auto wnd = engine::make<kqTipHeroTagWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqTipHeroTagWnd::init() {
    m_contentSizeWidth = 0;
    m_contentSizeHeight = 0;
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "", true);
    if (!layout) return false;
    m_reader = layout.reader;
    m_node = layout.root->getChildByTag(kNodeTag);
    if (m_node) {
        m_scale9_sp = dynamic_cast<engine::Scale9Sprite*>(m_node->getChildByTag(kHeroTagBackgroundTag));
        m_container = m_node->getChildByTag(kContainerTag);
    }
    // The background may be absent, since refresh tests for it; the other two are used there
    // unchecked.
    if (!m_node || !m_container) {
        echo("kqTipHeroTagWnd: the layout lacks the tip node or its row container");
        return false;
    }
    // Held over a dialog (the hero's detail, a task's heroes), the tip stands over it.
    setLocalZOrder(ZORDER_TOP);
    // Adding the root keeps the raw child pointers valid once the local layout result is gone.
    addChild(layout.root.get());
    return true;
}

void kqTipHeroTagWnd::refresh(const TagList& list) {
    if (list.empty()) return;
    m_container->removeAllChildrenWithCleanup(true);
    float widest = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        // Rows stack upwards from 0: entry 2 starts at 90, with its icon at y 100 and its text at
        // 110.
        const float row = kRowHeight * static_cast<float>(i);
        // An icon that is missing or fails to load leaves a gap; the text keeps its column.
        if (list[i].icon && !list[i].icon->empty()) {
            if (auto icon = engine::Sprite::create(*list[i].icon)) {
                icon->setAnchorPoint({0, 0});
                icon->setPosition({kIconX, row + kIconY});
                m_container->addChild(icon.get());
            }
        }
        auto label = engine::Label::create(list[i].desc.value_or(""), DefaultFontTypeName, kFontSize);
        label->setTextColor(kTextColor);
        label->setAnchorPoint({0, 0});
        label->setPosition({kTextX, row + kTextY});
        m_container->addChild(label.get());
        widest = std::max(widest, label->getContentSize().width);
    }
    // The width margin includes the 80 left of the text. With a widest label of 120 and three rows
    // the tip is 220 by 155, and the node moves to x -110 to centre it.
    m_contentSizeWidth = kWidthMargin + widest;
    m_contentSizeHeight = kRowHeight * static_cast<float>(list.size()) + kHeightMargin;
    if (m_scale9_sp) {
        m_scale9_sp->setAnchorPoint({0, 0});
        m_scale9_sp->setPosition({0, 0});
        m_scale9_sp->setContentSize({m_contentSizeWidth, m_contentSizeHeight});
    }
    // The window's position is the middle of the tip's lower edge.
    m_node->setPosition({-m_contentSizeWidth / 2, 0});
    setContentSize({m_contentSizeWidth, m_contentSizeHeight});
}

void kqTipHeroTagWnd::refreshPos(engine::Vec2 point) {
    // Unlike the common tip, not raised above the finger.
    setPosition(kqTipCommonWnd::placeBeside(point, m_contentSizeWidth, m_contentSizeHeight, 0));
}

void kqTipHeroTagWnd::hideTips() {
    // hide takes the window off its parent, which may hold the last reference.
    engine::RefPtr<kqTipHeroTagWnd> hold(this);
    if (m_container) m_container->removeAllChildrenWithCleanup(true);
    hide();
}
