#pragma once
// The arena's fight records: the player's recent fights, his challenges and the attacks on his
// defence, each with its outcome, the change of his rank, the other player and how long ago it
// was; a row's replay button plays the fight again on the battle screen.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqTableViewHelper;
namespace engine {
class Label;
class ScrollView;
class Sprite;
}  // namespace engine

// A row of the record window, on a node of the row layout.
class kqArenaFightRecordItem : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "tb_arena_record";
    static constexpr int kTagWin = 1, kTagLoss = 2, kTagUp = 3, kTagDown = 4, kTagChange = 5, kTagLevel = 6,
                         kTagName = 7, kTagTime = 8, kTagFrame = 9, kTagHead = 10, kTagDrag = 11, kTagReplay = 12;
    static constexpr float kWidth = 750, kHeight = 120;

    static engine::RefPtr<kqArenaFightRecordItem> create(engine::Node* node);
    void refresh(const Json& report);
    // Asks for the report's battle to replay it.
    void onReplay();

    // How long ago a fight of that time stamp was, by the server clock: never below 0.
    static double secondsAgo(double recordTm, double serverNow);

    engine::Node* node() const { return m_node.get(); }
    engine::Node* winMark() const { return m_winMark; }
    engine::Node* lossMark() const { return m_lossMark; }
    engine::Node* upArrow() const { return m_upArrow; }
    engine::Node* downArrow() const { return m_downArrow; }
    engine::Label* lbChange() const { return m_lbChange; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbTime() const { return m_lbTime; }
    engine::ControlButton* btnReplay() const { return m_btnReplay; }

private:
    engine::RefPtr<engine::Node> m_node;
    Json m_report;
    bool m_hasReport = false;
    engine::Node* m_winMark = nullptr;
    engine::Node* m_lossMark = nullptr;
    engine::Node* m_upArrow = nullptr;
    engine::Node* m_downArrow = nullptr;
    engine::Label* m_lbChange = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbTime = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::ControlButton* m_btnReplay = nullptr;
};

class kqArenaFightRecordWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "arena_record";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagHint = 2, kTagList = 3, kTagClose = 31;

    static engine::RefPtr<kqArenaFightRecordWnd> create();
    const char* kindName() const override { return "kqArenaFightRecordWnd"; }

    void refresh();
    // Rebuilds the rows and the list only when the number of reports changed.
    void confirmCreateView();
    void refreshItems();
    void doDestroy() override;

    engine::Node* hint() const { return m_hint; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    const std::vector<engine::RefPtr<kqArenaFightRecordItem>>& rows() const { return m_rows; }

private:
    engine::Node* m_panel = nullptr;
    engine::Node* m_hint = nullptr;
    engine::Node* m_listArea = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::ScrollView* m_listView = nullptr;
    std::vector<engine::RefPtr<kqArenaFightRecordItem>> m_rows;
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
};
