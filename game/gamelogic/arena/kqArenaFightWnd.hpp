#pragma once
// A challenger of the arena in full (the body of his cell in the arena window): head, name,
// level, rank, fight power and up to five heroes of his battle cells. The challenge itself
// starts from the cell's button; this window closes when the server accepts a challenge.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqArenaHeroItem;
namespace engine {
class Label;
class LabelAtlas;
class Sprite;
}  // namespace engine

class kqArenaFightWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "arena_confirmfight";
    static constexpr int kTagTouch = 0, kTagPanel = 1;
    static constexpr int kTagFrame = 1, kTagHead = 2, kTagName = 3, kTagLevel = 4, kTagRank = 5, kTagPower = 6,
                         kTagCardFirst = 10, kTagClose = 31;
    static constexpr int kCards = 5;
    static constexpr float kPowerScale = 0.5f;

    static engine::RefPtr<kqArenaFightWnd> create();
    const char* kindName() const override { return "kqArenaFightWnd"; }

    // Keeps the record (an arena player info record) and draws it as opened (EPlayerInfoType).
    void setPlayerInfo(const Json& record, int type);
    void refresh(int type);
    // The server accepted a challenge: this window and the arena window hide.
    void onArenaBattleReadyAck();
    // The lineup window in its arena mode against the shown challenger; no control calls it.
    void onChallenge();
    void doDestroy() override;

    engine::Node* panel() const { return m_panel; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::Label* lbRank() const { return m_lbRank; }
    engine::LabelAtlas* lbPower() const { return m_lbPower.get(); }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    const std::vector<engine::RefPtr<kqArenaHeroItem>>& heroCards() const { return m_heroCards; }

private:
    Json m_playerInfo = Json::object();
    engine::Node* m_panel = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::Label* m_lbRank = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_lbPower;
    engine::ControlButton* m_btnClose = nullptr;
    std::vector<engine::RefPtr<kqArenaHeroItem>> m_heroCards;
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
};
