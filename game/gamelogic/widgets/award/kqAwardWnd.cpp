/*
 * Shows a list of awards in a fixed set of cells that pop in one after another, with the buttons
 * appearing last. create builds the window and init binds the parts of the layout, handing back no
 * window if a needed part is missing. refresh then fills the cells and restarts the whole timed
 * show, so it can be called again on the same window.
 */
#include "game/gamelogic/widgets/award/kqAwardWnd.hpp"

#include <nlohmann/json.hpp>

#include "engine/Action.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "game/gamebase/LayoutLoader.hpp"
#include "game/gamebase/kqUI.hpp"
#include "game/gamecore/kqRecord.hpp"
#include "game/gamecore/kqColor.hpp"
#include "game/gamelogic/widgets/cell/kqBalanceItem.hpp"

namespace {
constexpr const char* kAwardLayoutName = "award";
// These must match the tags in the layout. The content node is required, while a missing title or
// button is tolerated and skipped wherever it is used.
constexpr int kAwardContentTag = 1, kAwardTitleTag = 4, kOkTag = 5, kAwardCloseTag = 31;
constexpr float kPop = 0.1f;

// Shows the node after `delay` and pops it to `scale` and back.
void popIn(engine::Node* node, float delay, float scale) {
    // A refresh may come while an earlier pop is still running; stopping it and resetting the
    // scale to 1 keeps the node from staying at a size in between.
    node->stopAllActions();
    node->setVisible(false);
    node->setScale(1);
    node->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                              engine::ScaleTo::create(kPop, scale), engine::ScaleTo::create(kPop, 1)})
                        .get());
}
}  // namespace

engine::RefPtr<kqAwardWnd> kqAwardWnd::create() {
    auto wnd = engine::make<kqAwardWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

engine::RefPtr<kqPataSweepAwardWnd> kqPataSweepAwardWnd::create() {
    auto wnd = engine::make<kqPataSweepAwardWnd>();
    wnd->initBase();
    if (!wnd->init()) return nullptr;
    return wnd;
}

bool kqAwardWnd::init() {
    LayoutLoadResult layout = LayoutLoader(kAwardLayoutName, engine::LayoutReader::create().get(), true, "");
    if (!layout) return false;
    m_reader = layout.reader;
    m_nodeContent = layout.root->getChildByTag(kAwardContentTag);
    if (!m_nodeContent) return false;
    m_lbTitle = dynamic_cast<engine::Label*>(m_nodeContent->getChildByTag(kAwardTitleTag));
    m_btnOk = dynamic_cast<engine::ControlButton*>(m_nodeContent->getChildByTag(kOkTag));
    m_btnClose = dynamic_cast<engine::ControlButton*>(m_nodeContent->getChildByTag(kAwardCloseTag));
    // The cells replace placeholders inside the content node; without them there is nothing to
    // show awards in, so the window fails to build.
    if (!kqBalanceItem::placeOnPlaceholders(m_nodeContent, kCellCount, true, m_cells)) return false;
    // The buttons are children of this window, so it outlives their handlers.
    if (m_btnOk) {
        ui::setButtonStroke(m_btnOk, engine::Color3B{255, 255, 255}, 24, BTN_YELLOW_STOKE_COLOR);
        m_btnOk->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                          [this](engine::Control*, engine::ControlEvent) {
                              // Keeps the window alive until the handler returns, even if closing
                              // it drops the last other reference.
                              engine::RefPtr<kqAwardWnd> hold(this);
                              onOk();
                          });
    }
    if (m_btnClose)
        m_btnClose->addHandler(engine::eventMask(engine::ControlEvent::TouchUpInside),
                             [this](engine::Control*, engine::ControlEvent) {
                                 engine::RefPtr<kqAwardWnd> hold(this);
                                 hide();
                             });
    // Attached last, once every check that can fail has passed.
    addChild(layout.root.get());
    return true;
}

void kqAwardWnd::refresh(const nlohmann::ordered_json& list, std::optional<std::string> title) {
    if (title && m_lbTitle) m_lbTitle->setString(*title);
    for (kqBalanceItem* cell : m_cells) cell->setVisible(false);
    size_t shown = 0;
    kqRecord::forEach(list, [&](const nlohmann::ordered_json& e) {
        // Entries beyond the number of cells are dropped without notice.
        if (shown >= m_cells.size()) return;
        kqBalanceItem* cell = m_cells[shown++];
        cell->refresh(kqUtil::wholeNumber<int>(kqRecord::number(e, "AwardType")), kqUtil::wholeNumber<int>(kqRecord::number(e, "AwardId")),
                      kqRecord::number(e, "AwardCount"));
        cell->setVisible(true);
    });

    if (m_lbTitle) popIn(m_lbTitle, 0, 1.2f);
    // The delays count in steps after the title, which pops at once: three awards appear at steps
    // 1, 2 and 3 and the buttons at step 4. With an empty list the buttons come at step 1.
    for (size_t k = 0; k < shown; ++k) popIn(m_cells[k], kStep * static_cast<float>(k + 1), 1.1f);
    const float buttonsAt = kStep * static_cast<float>(shown + 1);
    for (engine::Node* button : {static_cast<engine::Node*>(m_btnOk), static_cast<engine::Node*>(m_btnClose)}) {
        if (!button) continue;
        button->stopAllActions();
        button->setVisible(false);
        button->runAction(engine::Sequence::create({engine::DelayTime::create(buttonsAt), engine::Show::create()}).get());
    }
}
