#pragma once
// The world tasks' hero picker: the lord's heroes that are on no world task (a finished task
// keeps its heroes until it is collected), two cards a line, in four tabs by hero kind, by
// quality then level. A tap on a card hands the hero to the window that opened the picker and
// closes it; the close button hands nothing. The tab last used stays for the next opening.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "engine/Node.hpp"
#include "game/gamelogic/wnd/kqTabWnd.hpp"

class Scrollbar;
class kqTableViewHelper;
namespace engine {
class ControlButton;
class Label;
class LabelAtlas;
class ScrollView;
class Sprite;
}  // namespace engine

// A card's hero: the template and level of a candidate, or the blank that fills an odd line.
struct kqWorldTaskHeroDesc {
    int heroTemplateId = 0;
    int heroLevel = 0;
    bool isEmpty = false;
};

// The candidates of a tab of hero kind `heroType` (EHeroType_All for all) as descriptors,
// padded with one blank to whole lines of two.
std::vector<kqWorldTaskHeroDesc> worldTaskHeroDescList(int heroType);

class kqWorldTaskHeroCard : public engine::Node {
public:
    using Callback = std::function<void(int templateId)>;
    static constexpr const char* kLayout = "tb_herocard6";
    static constexpr float HeroCard_WidthSel = 340, HeroCard_HeightSel = 140;
    static constexpr int kTags = 4;
    static engine::RefPtr<kqWorldTaskHeroCard> createWorldTaskHeroCard(engine::Node* layoutNode);
    const char* kindName() const override { return "kqWorldTaskHeroCard"; }

    // A blank hides the card's content; a hero the table lacks leaves the card as it was.
    void refresh(const kqWorldTaskHeroDesc& heroDesc);
    void setSelectCallback(Callback callback) { m_callback = std::move(callback); }
    void onSelect();

    const kqWorldTaskHeroDesc& heroDesc() const { return m_heroDesc; }
    engine::Node* content() const { return m_content; }
    engine::ControlButton* button() const { return m_button; }
    engine::Label* name() const { return m_name; }
    engine::Label* level() const { return m_level; }
    engine::LabelAtlas* fightDigits() const { return m_fight.get(); }
    engine::Sprite* tagIcon(int k) const { return k >= 1 && k <= kTags ? m_tags[static_cast<size_t>(k - 1)] : nullptr; }

private:
    kqWorldTaskHeroDesc m_heroDesc;
    Callback m_callback;
    engine::Node* m_content = nullptr;
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_frame = nullptr;
    engine::Sprite* m_head = nullptr;
    engine::Sprite* m_kind = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::Node* m_stars = nullptr;
    engine::RefPtr<engine::LabelAtlas> m_fight;
    std::array<engine::Sprite*, kTags> m_tags{};
    engine::ControlButton* m_button = nullptr;
};

class kqWorldTaskHeroSelectWnd;

// One tab's list.
class kqWorldTaskHeroSelectList {
public:
    static constexpr float kScrollTrack = 400;
    kqWorldTaskHeroSelectList(kqWorldTaskHeroSelectWnd& wnd, engine::Node* layer, int heroType, engine::Node* scrollNode);
    ~kqWorldTaskHeroSelectList();
    kqWorldTaskHeroSelectList(const kqWorldTaskHeroSelectList&) = delete;
    kqWorldTaskHeroSelectList& operator=(const kqWorldTaskHeroSelectList&) = delete;

    void refresh();
    std::vector<kqWorldTaskHeroDesc> getHeroDescList() const { return worldTaskHeroDescList(m_heroType); }
    void setSelectCallback(kqWorldTaskHeroCard::Callback callback) { m_callback = std::move(callback); }
    // Acts as a tap on card `index` (from 1) when it shows.
    void onSelect(int index);
    void frame();
    void free();

    // The lines shown now, and every card made so far.
    size_t linesShown() const { return m_shown; }
    const std::vector<engine::RefPtr<kqWorldTaskHeroCard>>& items() const { return m_items; }
    const std::vector<engine::RefPtr<engine::Node>>& lines() const { return m_lines; }

private:
    kqWorldTaskHeroSelectWnd& m_wnd;
    engine::Node* m_layer = nullptr;
    int m_heroType = 0;
    engine::Node* m_scrollNode = nullptr;
    engine::RefPtr<kqTableViewHelper> m_list;
    std::vector<engine::RefPtr<engine::Node>> m_lines;
    std::vector<engine::RefPtr<kqWorldTaskHeroCard>> m_items;
    size_t m_shown = 0;
    kqWorldTaskHeroCard::Callback m_callback;
    engine::RefPtr<Scrollbar> m_scrollBar;
};

class kqWorldTaskHeroSelectWnd : public kqTabWnd {
public:
    static constexpr const char* kLayout = "hero_listSelect";
    static constexpr int kTagTabButton = 1, kTagTabLayer = 11, kTagClose = 31, kTagScroll = 401, kTagTitle = 501;
    static engine::RefPtr<kqWorldTaskHeroSelectWnd> create();
    const char* kindName() const override { return "kqWorldTaskHeroSelectWnd"; }

    void refresh();
    void onShowCallback() { refresh(); }
    void doSelectTab() override { refresh(); }
    // The opener's callback, given to all four lists.
    void setCallback(kqWorldTaskHeroCard::Callback callback);
    // As a tap on card `index` of the current tab.
    void selectHeroByIndex(int index);
    void onFrameUpdate(double dt) override;
    void doDestroy() override;

    kqWorldTaskHeroSelectList* list(int tab) const;
    engine::ControlButton* btnClose() const { return m_btnClose; }

private:
    bool init();
    std::array<std::unique_ptr<kqWorldTaskHeroSelectList>, 4> m_module;
    kqWorldTaskHeroCard::Callback m_callback;
    engine::ControlButton* m_btnClose = nullptr;
    engine::RefPtr<engine::LayoutReader> m_reader;
};
