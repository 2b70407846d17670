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

    engine::RefPtr<engine::Node> node;
    Json report;
    bool hasReport = false;
    engine::Node* winMark = nullptr;
    engine::Node* lossMark = nullptr;
    engine::Node* upArrow = nullptr;
    engine::Node* downArrow = nullptr;
    engine::Label* lbChange = nullptr;
    engine::Label* lbLevel = nullptr;
    engine::Label* lbName = nullptr;
    engine::Label* lbTime = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Sprite* head = nullptr;
    engine::ControlButton* btnReplay = nullptr;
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

    engine::Node* panel = nullptr;
    engine::Node* hint = nullptr;
    engine::Node* listArea = nullptr;
    engine::ControlButton* btnClose = nullptr;
    engine::RefPtr<kqTableViewHelper> list;
    engine::ScrollView* listView = nullptr;
    std::vector<engine::RefPtr<kqArenaFightRecordItem>> rows;

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
};
