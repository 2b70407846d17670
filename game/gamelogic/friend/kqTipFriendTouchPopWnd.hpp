#pragma once
// The popup over a tapped friend row: delete the friend, chat, the interaction window and the
// friend's details. It opens at the height of the touch, keeps the layout's horizontal place and
// does not darken the city; every button hides it first, and a touch ending outside its panel
// hides it.
#include "engine/Geometry.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqTipFriendTouchPopWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "friendTouchPop";
    static constexpr int kTagTouch = 0, kTagPanel = 1;
    static constexpr int kTagDelete = 11, kTagChat = 12, kTagJiaohu = 13, kTagDetail = 14;

    static engine::RefPtr<kqTipFriendTouchPopWnd> create();
    const char* kindName() const override { return "kqTipFriendTouchPopWnd"; }

    // The friend the buttons act on.
    void refresh(long long playerId);
    // Moves the panel to the height of a point of the scene.
    void refreshPos(engine::Vec2 at);

    void onDelete();
    void onChat();
    void onJiaohu();
    void onDetail();

    long long playerId() const { return m_playerId; }
    engine::Node* panel() const { return m_layer; }
    engine::ControlButton* btnDelete() const { return m_btnDel; }
    engine::ControlButton* btnChat() const { return m_btnChat; }
    engine::ControlButton* btnJiaohu() const { return m_btnJiaohu; }
    engine::ControlButton* btnDetail() const { return m_btnDetail; }

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    long long m_playerId = -1;
    engine::Node* m_layer = nullptr;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::ControlButton* m_btnDel = nullptr;
    engine::ControlButton* m_btnChat = nullptr;
    engine::ControlButton* m_btnJiaohu = nullptr;
    engine::ControlButton* m_btnDetail = nullptr;
};
