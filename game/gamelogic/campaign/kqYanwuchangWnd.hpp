#pragma once
// The training ground: the hub of the three challenge modes, one card each in a horizontal
// list (the tower, the hero trials, the expedition). A card shows its mode's picture and either
// its description (open) or the level that opens it (locked, greyed), with a double-drop badge
// and a red dot. It refreshes each time it is shown or uncovered; it listens to no event.
//
// Layout yanwuchang: the background (tag 1), the list area (2), the left and right arrows (3,
// 4). Layout tb_yanwuchang_item: the card (tag 1) with its button (1), picture (2) holding the
// double-drop badge (1), title (3), red dot (4) and description (5).
#include <functional>
#include <string>
#include <vector>

#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Sprite.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"

class kqMoneyPanel;
class kqTableViewHelper;

// What a card shows and does.
struct kqYanwuchangEntry {
    std::string icon;
    std::function<void()> func;
    bool state = false;  // open
    std::string title;   // the gate level and its words, shown locked
    std::string desc;    // shown open
    bool notify = false;
};

class kqYanwuchangListItem : public engine::Node {
public:
    static constexpr const char* kLayout = "tb_yanwuchang_item";
    static constexpr const char* kSheet = "ui/image/plist/vipshopitem.plist";
    static constexpr const char* kDoubleBadge = "image/shared/double.png";
    static engine::RefPtr<kqYanwuchangListItem> create(engine::Node* layoutNode);
    const char* kindName() const override { return "kqYanwuchangListItem"; }

    // place: 1 tower, 2 hero trials, 3 expedition (whose double drop the badge shows).
    void refresh(const kqYanwuchangEntry* entry, int place);
    void onTouch();
    bool greyed() const { return m_greyed; }
    engine::ControlButton* button() const { return m_button; }
    engine::Sprite* picture() const { return m_picture; }
    engine::Sprite* badge() const { return m_badge; }
    engine::Label* title() const { return m_title; }
    engine::Sprite* redDot() const { return m_redDot; }
    engine::Label* desc() const { return m_desc; }

private:
    kqYanwuchangEntry m_entry;
    bool m_hasEntry = false;
    engine::ControlButton* m_button = nullptr;
    engine::Sprite* m_picture = nullptr;
    engine::Sprite* m_badge = nullptr;
    engine::Label* m_title = nullptr;
    engine::Sprite* m_redDot = nullptr;
    engine::Label* m_desc = nullptr;
    bool m_greyed = false;
};

class kqYanwuchangWnd : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "yanwuchang";
    static engine::RefPtr<kqYanwuchangWnd> create();
    const char* kindName() const override { return "kqYanwuchangWnd"; }

    void refresh();
    std::vector<kqYanwuchangEntry> getShowList();
    void confirmCreateView(const std::vector<kqYanwuchangEntry>& list);
    void refreshItems(const std::vector<kqYanwuchangEntry>& list);
    void openPata();
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    const std::vector<engine::RefPtr<kqYanwuchangListItem>>& items() const { return m_items; }
    kqMoneyPanel* moneyPanel() const { return m_moneyPanel.get(); }

private:
    bool init();
    std::vector<engine::RefPtr<kqYanwuchangListItem>> m_items;
    engine::RefPtr<kqMoneyPanel> m_moneyPanel;
    engine::Node* m_listArea = nullptr;
    engine::Sprite* m_arrowLeft = nullptr;
    engine::Sprite* m_arrowRight = nullptr;
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::RefPtr<kqTableViewHelper> m_list;
};

namespace kqWnd {
void registerYanwuchangWnds(kqWndTable& table);
}  // namespace kqWnd
