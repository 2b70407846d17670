#include "game/gamelogic/widgets/tip/kqTipHeroTagWnd.hpp"

#include <algorithm>

#include "engine/Label.hpp"
#include "engine/Scale9Sprite.hpp"
#include "engine/Sprite.hpp"
#include "game/gamebase/LayoutLoader.hpp"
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
    contentSizeWidth = 0;
    contentSizeHeight = 0;
    LayoutLoadResult layout = LayoutLoader(kLayoutName, engine::LayoutReader::create().get(), true, "", true);
    if (!layout) return false;
    m_reader = layout.reader;
    node = layout.root->getChildByTag(kNodeTag);
    if (node) {
        scale9_sp = dynamic_cast<engine::Scale9Sprite*>(node->getChildByTag(kHeroTagBackgroundTag));
        container = node->getChildByTag(kContainerTag);
    }
    if (!node || !container) {
        echo("kqTipHeroTagWnd: the layout lacks the tip node or its row container");
        return false;
    }
    addChild(layout.root.get());
    return true;
}

void kqTipHeroTagWnd::refresh(const TagList& list) {
    if (list.empty()) return;
    container->removeAllChildrenWithCleanup(true);
    float widest = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const float row = kRowHeight * static_cast<float>(i);
        if (list[i].icon && !list[i].icon->empty()) {
            if (auto icon = engine::Sprite::create(*list[i].icon)) {
                icon->setAnchorPoint({0, 0});
                icon->setPosition({kIconX, row + kIconY});
                container->addChild(icon.get());
            }
        }
        auto label = engine::Label::create(list[i].desc.value_or(""), DefaultFontTypeName, kFontSize);
        label->setTextColor(kTextColor);
        label->setAnchorPoint({0, 0});
        label->setPosition({kTextX, row + kTextY});
        container->addChild(label.get());
        widest = std::max(widest, label->getContentSize().width);
    }
    contentSizeWidth = kWidthMargin + widest;
    contentSizeHeight = kRowHeight * static_cast<float>(list.size()) + kHeightMargin;
    if (scale9_sp) {
        scale9_sp->setAnchorPoint({0, 0});
        scale9_sp->setPosition({0, 0});
        scale9_sp->setContentSize({contentSizeWidth, contentSizeHeight});
    }
    // The window's position is the middle of the tip's lower edge.
    node->setPosition({-contentSizeWidth / 2, 0});
    setContentSize({contentSizeWidth, contentSizeHeight});
}

void kqTipHeroTagWnd::refreshPos(engine::Vec2 point) {
    // Unlike the common tip, not raised above the finger.
    setPosition(kqTipCommonWnd::placeBeside(point, contentSizeWidth, contentSizeHeight, 0));
}

void kqTipHeroTagWnd::hideTips() {
    engine::RefPtr<kqTipHeroTagWnd> hold(this);
    if (container) container->removeAllChildrenWithCleanup(true);
    hide();
}
