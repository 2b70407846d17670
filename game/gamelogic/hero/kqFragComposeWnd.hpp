#pragma once
// The two small windows that turn fragments into what they are fragments of: a piece of
// equipment (kqFragComposeWnd, from the bag, the forge's bag and the god-equipment stove) and a
// hero (kqFragHeroComposeWnd, from the roster's card of a recruitable hero). Each shows the
// fragment and the result, the fragments held over those needed and the gold; a shortfall of
// fragments is refused with a bubble, otherwise one request goes, and the window closes when
// the answer has changed the player's fragments or heroes. The gold is the server's to test.
// The tutorial calls onCompose() in place of a tap.
//
// Layout "fragcompose": the full-screen touch button (0) and the panel (1), which holds the
// title (0), the fragment frame (1) and icon (2), the result frame (3) and icon (4), the count
// (5), the result's name (6), the price (7), its caption (21) and icon (22), the glow (100), the
// compose button (11) and the close button (31).
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Geometry.hpp"
#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

struct rvHeroRecord;
struct rvItemRecord;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// What both windows hold of the layout.
class kqFragComposeLayout : public kqBaseWnd {
public:
    static constexpr const char* kLayout = "fragcompose";
    static constexpr int kTagTouch = 0, kTagPanel = 1, kTagFragFrame = 1, kTagFragIcon = 2, kTagResultFrame = 3,
                         kTagResultIcon = 4, kTagCount = 5, kTagName = 6, kTagPrice = 7, kTagPriceCaption = 21,
                         kTagPriceIcon = 22, kTagGlow = 100, kTagCompose = 11, kTagClose = 31;

    virtual void onCompose() = 0;

    engine::Label* count() const { return m_count; }
    engine::Label* resultName() const { return m_name; }
    engine::Label* price() const { return m_price; }
    engine::Node* priceCaption() const { return m_priceCaption; }
    engine::Node* priceIcon() const { return m_priceIcon; }
    engine::Sprite* fragIcon() const { return m_fragIcon; }
    engine::Sprite* resultIcon() const { return m_resultIcon; }
    engine::ControlButton* btnCompose() const { return m_btnCompose; }
    engine::ControlButton* btnClose() const { return m_btnClose; }
    engine::ControlButton* btnTouch() const { return m_btnTouch; }

protected:
    bool initLayout();
    // The frames and icons of a fragment and what it becomes, the name in its colour.
    void showPair(const std::string& fragFrame, const std::string& resultFrame, const std::string& icon,
                  const std::string& name, engine::Color3B colour);
    void showCount(double held, double need);

    engine::Node* m_panel = nullptr;
    engine::Label* m_price = nullptr;
    engine::Node* m_priceCaption = nullptr;
    engine::Node* m_priceIcon = nullptr;

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
    engine::ControlButton* m_btnTouch = nullptr;
    engine::Sprite* m_fragFrame = nullptr;
    engine::Sprite* m_fragIcon = nullptr;
    engine::Sprite* m_resultFrame = nullptr;
    engine::Sprite* m_resultIcon = nullptr;
    engine::Label* m_count = nullptr;
    engine::Label* m_name = nullptr;
    engine::ControlButton* m_btnCompose = nullptr;
    engine::ControlButton* m_btnClose = nullptr;
};

class kqFragComposeWnd : public kqFragComposeLayout {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kStrShort = 500098;

    static engine::RefPtr<kqFragComposeWnd> create();
    const char* kindName() const override { return "kqFragComposeWnd"; }
    bool init();
    // The equipment fragment entry {TemplateId, Count} to compose.
    void refresh(const Json& fragEntry);
    void onCompose() override;
    void onEquipFragComposeAck();
    void doDestroy() override;

    const Json& equipFragData() const { return m_equipFragData; }

private:
    Json m_equipFragData;
    const rvItemRecord* m_record = nullptr;
};

class kqFragHeroComposeWnd : public kqFragComposeLayout {
public:
    static constexpr int kStrShort = 500173;

    static engine::RefPtr<kqFragHeroComposeWnd> create();
    const char* kindName() const override { return "kqFragHeroComposeWnd"; }
    bool init();
    void refresh(int heroTemplateId);
    void onCompose() override;
    void onHeroFragComposeAck();
    void doDestroy() override;

    int heroTemplateId() const { return m_heroTemplateId; }
    double heroFragCount() const { return m_heroFragCount; }
    double heroNeedFragCount() const { return m_heroNeedFragCount; }

private:
    int m_heroTemplateId = 0;
    double m_heroFragCount = 0;
    double m_heroNeedFragCount = 0;
    const rvHeroRecord* m_record = nullptr;
};
