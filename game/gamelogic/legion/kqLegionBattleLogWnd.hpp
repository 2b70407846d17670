#pragma once
// The legion battle's fight log (the main scene's wndLegionBattleLog), from the fight window:
// one row a fight as the server lists it, a sentence of who fought whom and the score it moved,
// and how long ago it was; a row's tap shows the other player's arena team in the player tips.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqTableViewHelper;
namespace engine {
class ControlButton;
class Label;
class ScrollView;
}  // namespace engine

// A row of the log, on a node of its layout.
class kqLegionBattleLogItem : public engine::Ref {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legionbattle_log_item";
    static constexpr int kTagTouch = 1, kTagMessage = 2, kTagTime = 3;
    static constexpr float kWidth = 750, kHeight = 80;

    static engine::RefPtr<kqLegionBattleLogItem> create(engine::Node* node);
    void refresh(const Json& entry);
    // Asks for the other player's arena record.
    void onTouch();

    // The sentence of an entry for the player of `selfId` (his own entries name him with the
    // text of "you").
    static std::string sentence(const Json& entry, long long selfId);

    engine::Node* node() const { return m_node.get(); }
    engine::Label* message() const { return m_message; }
    engine::Label* time() const { return m_time; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }
    const Json& entry() const { return m_entry; }

private:
    engine::RefPtr<engine::Node> m_node;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::Label* m_message = nullptr;
    engine::Label* m_time = nullptr;
    Json m_entry;
    bool m_held = false;
};

class kqLegionBattleLogWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "legionbattle_log";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagList = 3, kTagClose = 31;

    static engine::RefPtr<kqLegionBattleLogWnd> create();
    const char* kindName() const override { return "kqLegionBattleLogWnd"; }

    // The answer's LegionFightLogList: the list made anew, the rows held reused.
    void refresh(const Json& answer);
    // The other player's record came: his arena tips open.
    void onArenaShowTipAck();
    void doDestroy() override;

    size_t rowCount() const { return m_shown; }
    kqLegionBattleLogItem* row(size_t k) const { return k < m_shown ? m_rows[k].get() : nullptr; }
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();

    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Node* m_listArea = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<kqTableViewHelper> m_list;
    engine::ScrollView* m_listView = nullptr;
    std::vector<engine::RefPtr<kqLegionBattleLogItem>> m_rows;
    size_t m_shown = 0;
};
