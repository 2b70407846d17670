#pragma once
// The press-and-hold panels of the lineup screens, each shown while a button or card is held:
// the fate tip (the hero bonds active among a lineup's fighters), the support tip (what each
// partner slot adds), the bless tip (the legion blessings running, with their time left), the
// hero tip (one hero's card with all its hero fates) and the formation tip window (one
// formation science with its level and bonuses). The first four drive a node of their window's
// layout: create finds its parts, show fills them and makes the node visible, hide hides it.
//
// Rows in several colours are rich labels: each row keeps a plain layout label, hidden, that
// only measures the text; every show replaces the row's rich label with a new one of the
// measured width plus 50, drawn run by run in the colours the row asks for.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/ui/RichLabelTTF.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

class kqBaseFormation;
class kqFormationWnd;
class kqTimeLabel;
struct kqTechRecord;
namespace engine {
class Label;
class LabelAtlas;
class Node;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// One row of several colours: its measuring label and the rich label last made for it.
struct kqTipRichRow {
    engine::Label* measure = nullptr;
    engine::RefPtr<RichLabelTTF> rich;
    // The text with its colour marks, as drawn last.
    std::string text;
    // Measures `markup` (its marks left out) and draws it in a new rich label.
    void fill(const std::string& markup);
};

// The name of a fate or support attribute kind (EFateAttrType); one set of texts for every tip.
std::string fateAttrName(int fateAttr);
// A text marked to be drawn in a colour ("0xRRGGBB") by the tips' rich rows.
std::string colored(const std::string& text, const char* hexColor);

class kqFormationFateTip {
public:
    explicit kqFormationFateTip(engine::Node* node);
    void show(const kqBaseFormation* lineup);
    void hide();

    int fateNum = 0;
    float maxWidth = 0;
    engine::Node* node = nullptr;
    engine::Scale9Sprite* background = nullptr;
    std::array<kqTipRichRow, 5> rows;

    static constexpr int kTagBg = 1, kTagFirstRow = 2;
};

class kqFormationSupportTip {
public:
    explicit kqFormationSupportTip(engine::Node* node);
    void show(const kqBaseFormation* lineup);
    void hide();

    engine::Node* node = nullptr;
    std::array<engine::Label*, 3> titles{};

    static constexpr int kTagTitle = 1, kTagHidden1 = 2, kTagHidden2 = 3;
};

class kqFormationBlessTip {
public:
    explicit kqFormationBlessTip(engine::Node* node);
    ~kqFormationBlessTip();
    void show();
    void hide();

    int rowsShown = 0;
    engine::Node* node = nullptr;
    engine::Scale9Sprite* background = nullptr;
    std::array<engine::Node*, 5> rows{};
    std::array<engine::Label*, 5> attrs{};
    std::array<engine::Label*, 5> times{};

    static constexpr int kTagBg = 1, kTagFirstRow = 2, kTagAttr = 1, kTagTime = 2;

private:
    std::array<std::unique_ptr<kqTimeLabel>, 5> m_countdowns;
};

class kqFormationHeroTip {
public:
    kqFormationHeroTip(engine::Node* node, kqFormationWnd* window);
    void show(int templateId);
    void hide();

    int fateRows = 0;
    engine::Node* node = nullptr;
    engine::Vec2 position;
    engine::Scale9Sprite* background = nullptr;
    engine::Sprite* frame = nullptr;
    engine::Sprite* head = nullptr;
    engine::Label* level = nullptr;
    engine::Label* name = nullptr;
    engine::Node* stars = nullptr;
    engine::LabelAtlas* power = nullptr;
    std::array<engine::Sprite*, 5> tags{};
    std::array<engine::Label*, 4> titles{};
    std::array<engine::Node*, 4> fateRowNodes{};
    std::array<kqTipRichRow, 4> names;

    static constexpr int kTagBg = 1, kTagFrame = 2, kTagHead = 3, kTagLevel = 4, kTagName = 5, kTagStars = 6,
                         kTagPower = 7, kTagTags = 8, kTagFirstFate = 9, kTagFateTitle = 1, kTagFateNames = 2;

private:
    kqFormationWnd* m_wnd = nullptr;
};

class kqFormationTipWnd : public kqBaseWnd {
public:
    static engine::RefPtr<kqFormationTipWnd> create();
    const char* kindName() const override { return "kqFormationTipWnd"; }
    // A learnt formation science's image, name, level and bonuses; nil hides the window.
    void refresh(const kqTechRecord* record);

    engine::Label* level() const { return m_level; }
    engine::Label* desc1() const { return m_desc1; }
    engine::Label* desc2() const { return m_desc2; }

    static constexpr const char* kLayout = "formation_tip";
    static constexpr int kTagPanel = 1, kTagFrame = 1, kTagImage = 2, kTagName = 3, kTagLevel = 4, kTagDesc1 = 5,
                         kTagDesc2 = 6;

private:
    bool init();
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::Sprite* m_image = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_level = nullptr;
    engine::Label* m_desc1 = nullptr;
    engine::Label* m_desc2 = nullptr;
};
