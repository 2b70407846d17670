#pragma once
// The small upgrade popup of the hero windows, with two alternative layers: the skill layer
// completes a skill step the hero's points cannot pay with skill books, the god-equipment layer
// raises a god equipment's quality for gold. Each opening shows only the layer of its use; a
// request sent closes it, a refusal on this side leaves it open.
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/LayoutReader.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class kqWndCommonWnd;

// The skill layer.
class kqWndCommonWnd_Skil {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagTitle = 1, kTagNumber = 2, kTagUpgrade = 3;
    static constexpr int kBookTemplate = 4009001, kPointsPerBook = 5;
    static constexpr int kStrTitle = 400212, kStrBooksShort = 400213;

    kqWndCommonWnd_Skil(engine::Node* layer, kqWndCommonWnd* root);
    void refresh(const Json& hero, int slotIndex, int skillId, int skillLevel);
    void onUpgrade();
    // Books for a shortfall of points: whole books, one more for a part of one.
    static int booksFor(double needPoints, double heldPoints);
    engine::Node* layer() const { return m_layer; }
    engine::ControlButton* btnUpgrade() const { return m_btnUpgrade; }
    engine::Label* number() const { return m_number; }

private:
    engine::Node* m_layer = nullptr;
    engine::Label* m_title = nullptr;
    engine::Label* m_number = nullptr;
    engine::ControlButton* m_btnUpgrade = nullptr;
    Json m_hero;
    int m_slotIndex = 0, m_skillId = 0, m_skillLevel = 0;
    double m_books = 0;
    int m_needBooks = 0;

    kqWndCommonWnd* m_root = nullptr;
};

// The god-equipment layer.
class kqWndCommonWnd_Godup {
public:
    using Json = nlohmann::ordered_json;
    static constexpr int kTagTitle = 1, kTagNumber = 2, kTagUpgrade = 3;
    static constexpr int kStrGoldShort = 400211;

    kqWndCommonWnd_Godup(engine::Node* layer, kqWndCommonWnd* root);
    void refresh(const Json& godEquip);
    void onUpgrade();
    engine::Node* layer() const { return m_layer; }
    engine::Label* number() const { return m_number; }
    const std::optional<double>& price() const { return m_price; }
    engine::ControlButton* btnUpgrade() const { return m_btnUpgrade; }

private:
    engine::Node* m_layer = nullptr;
    engine::Label* m_title = nullptr;
    engine::Label* m_number = nullptr;
    engine::ControlButton* m_btnUpgrade = nullptr;
    Json m_godEquip;
    // The gold of the next quality; absent at the last quality or without a record, which
    // nothing may be paid for.
    std::optional<double> m_price;

    kqWndCommonWnd* m_root = nullptr;
};

class kqWndCommonWnd : public kqBaseWnd {
public:
    using Json = nlohmann::ordered_json;
    static constexpr const char* kLayout = "commonWnd";
    static constexpr int kTagBase = 1, kTagClose = 31, kTagSkill = 2, kTagGodup = 3;

    static engine::RefPtr<kqWndCommonWnd> create();
    ~kqWndCommonWnd() override;
    const char* kindName() const override { return "kqWndCommonWnd"; }
    bool init();
    // Only the skill layer, filled; nothing without a hero.
    void showSkillTips(const Json* hero, int slotIndex, int skillId, int skillLevel);
    // Only the god-equipment layer, filled.
    void showGodupWnd(const Json& godEquip);
    void hideTips() { hide(); }
    void hideLayer();
    const std::unique_ptr<kqWndCommonWnd_Godup>& layerGodup() const { return m_layerGodup; }
    const std::unique_ptr<kqWndCommonWnd_Skil>& layerSkill() const { return m_layerSkill; }

private:
    std::unique_ptr<kqWndCommonWnd_Skil> m_layerSkill;
    std::unique_ptr<kqWndCommonWnd_Godup> m_layerGodup;

    engine::RefPtr<engine::LayoutReader> m_reader;
};
