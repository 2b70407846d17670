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

    engine::Node* layer = nullptr;
    engine::Label* title = nullptr;
    engine::Label* number = nullptr;
    engine::ControlButton* btnUpgrade = nullptr;
    Json hero;
    int slotIndex = 0, skillId = 0, skillLevel = 0;
    double books = 0;
    int needBooks = 0;

private:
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

    engine::Node* layer = nullptr;
    engine::Label* title = nullptr;
    engine::Label* number = nullptr;
    engine::ControlButton* btnUpgrade = nullptr;
    Json godEquip;
    // The gold of the next quality; absent at the last quality or without a record, which
    // nothing may be paid for.
    std::optional<double> price;

private:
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

    std::unique_ptr<kqWndCommonWnd_Skil> layerSkill;
    std::unique_ptr<kqWndCommonWnd_Godup> layerGodup;

private:
    engine::RefPtr<engine::LayoutReader> m_reader;
};
