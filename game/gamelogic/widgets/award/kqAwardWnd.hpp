#pragma once
// The award list window: up to three awards under a title, with an entrance (the title, then
// each cell 0.15 s after the one before, then the OK and close buttons). Until its buttons
// appear it cannot be closed. The base of the tower sweep-award window, whose OK closes it.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqBalanceItem;
namespace engine {
class Label;
}

class kqAwardWnd : public kqBaseWnd {
public:
    static constexpr int kCellCount = 3;
    static constexpr float kStep = 0.15f;

    // Null (logged by the loader) when a layout is missing.
    static engine::RefPtr<kqAwardWnd> create();
    const char* kindName() const override { return "kqAwardWnd"; }

    // `list`: server records {AwardType, AwardId, AwardCount}; the title shows `title` when
    // given. Fills the cells and plays the entrance.
    void refresh(const nlohmann::ordered_json& list, std::optional<std::string> title = std::nullopt);
    // The OK button's action: nothing here; subclasses give it one.
    virtual void onOk() {}

    engine::Label* lbTitle() const { return m_lbTitle; }
    engine::ControlButton* btnOk() const { return m_btnOk; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    const std::vector<kqBalanceItem*>& cells() const { return m_cells; }

protected:
    // Loads the layout and takes the controls; false when something is missing.
    bool init();

private:
    engine::RefPtr<engine::LayoutReader> m_reader;

protected:
    engine::Node* m_nodeContent = nullptr;
    engine::Label* m_lbTitle = nullptr;
    engine::ControlButton* m_btnOk = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    std::vector<kqBalanceItem*> m_cells;
};

// The tower sweep-award window: the award list window whose OK closes it.
class kqPataSweepAwardWnd : public kqAwardWnd {
public:
    static engine::RefPtr<kqPataSweepAwardWnd> create();
    const char* kindName() const override { return "kqPataSweepAwardWnd"; }
    void onOk() override { hide(); }
};
