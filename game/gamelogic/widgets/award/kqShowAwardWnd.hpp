#pragma once
// The award list popup: a preview of up to three awards (such as the next online award) under
// a title. A touch outside its content closes it; pressing a cell shows the award's tip.
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamecore/kqAwardGetEntry.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqBalanceItem;
namespace engine {
class Label;
}

class kqShowAwardWnd : public kqBaseWnd {
public:
    static constexpr int kCellCount = 3;

    // Null (logged by the loader) when a layout is missing.
    static engine::RefPtr<kqShowAwardWnd> create();
    const char* kindName() const override { return "kqShowAwardWnd"; }

    // Gives entry k to cell k; entries beyond the third are not shown.
    void refresh(const kqAwardGetList& list);

    const std::vector<kqBalanceItem*>& cells() const { return m_cells; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_nodeContent = nullptr;
    engine::Label* m_lbTitle = nullptr;
    engine::Node* m_nodeCells = nullptr;
    std::vector<kqBalanceItem*> m_cells;
    // Kept for the windows that open this popup; nothing reads them.
    int m_levelMode = -1;
    int m_forceId = -1;
};
