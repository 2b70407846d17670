#pragma once
// The small popup of a player touched in the chat: his head, name, level and VIP level, and a
// friend request button (not for oneself). It opens where the name was touched, upward when
// there is at least as much room above the point as below, and closes on a touch outside it.
#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "engine/LabelAtlas.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class kqTipChatPlayerTouchPopWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "chatTouchPop";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagFrame = 2, kTagHead = 3, kTagName = 4, kTagLevel = 5,
                         kTagVip = 6, kTagAddFriend = 7;

    static engine::RefPtr<kqTipChatPlayerTouchPopWnd> create();
    const char* kindName() const override { return "kqTipChatPlayerTouchPopWnd"; }

    // The profile answer's record.
    void refresh(const Json& info);
    // Places the panel at a point of the screen.
    void refreshPos(engine::Vec2 point);
    // The friend request.
    void onAddfriendTouch();
    // No private chat: nothing.
    void onChat() {}

    // --- state ------------------------------------------------------------------------------
    const Json& playerInfo() const { return m_playerInfo; }
    engine::Node* layer() const { return m_layer; }
    engine::Label* lbName() const { return m_lbName; }
    engine::Label* lbLevel() const { return m_lbLevel; }
    engine::LabelAtlas* vip() const { return m_vip.get(); }
    engine::ControlButton* btnAddfriend() const { return m_btnAddfriend; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    Json m_playerInfo = Json::object();
    engine::Node* m_layer = nullptr;
    float m_contentSizeWidth = 0, m_contentSizeHeight = 0;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Label* m_lbName = nullptr;
    engine::Label* m_lbLevel = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_vip;
    engine::ControlButton* m_btnAddfriend = nullptr;
};
