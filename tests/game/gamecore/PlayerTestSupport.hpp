#pragma once
// A fresh player object over small hand-made game data: the event bus, a data configuration
// holding only the records a test puts in, a main scene that records what it was asked to
// show, and a log of the game events sent.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gamecore/city/kqCityTables.hpp"
#include "game/gamecore/data/kqEquipForgeTables.hpp"
#include "game/gamecore/data/kqHeroTables.hpp"
#include "game/gamecore/data/kqItemTable.hpp"
#include "game/gamecore/data/kqRoleTables.hpp"
#include "game/gamecore/hero/kqHeroData.hpp"
#include "game/gamecore/item/kqItemData.hpp"
#include "game/gamecore/kqDataConfig.hpp"
#include "game/gamecore/kqCommonScreens.hpp"
#include "game/gamecore/kqGameEventMgr.hpp"
#include "game/gamecore/kqScreens.hpp"
#include "game/gamecore/kqSelfRole.hpp"
#include "game/gamecore/shop/kqShopScreens.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "tests/game/GameTestSupport.hpp"

namespace playertest {

using Json = nlohmann::ordered_json;

// A main scene, and what the model asked it to show: the award and effect popups and the VIP
// level-up window, recorded in place of the game's openers while the scene lives.
class RecordingMainScene : public kqMainScene {
public:
    std::vector<int> vipLevels;
    std::vector<kqAwardGetList> commonAwards;
    std::vector<kqAwardGetList> upgradeAwards;
    std::vector<double> extras;
    std::vector<std::pair<int, std::optional<double>>> effects;

private:
    kqScreens::Scoped<kqShowVipLevelUp> m_vipLevelUp{
        [this](const kqShowVipLevelUp& request) { vipLevels.push_back(request.level); }};
    kqScreens::Scoped<kqShowCommonAwardShow> m_commonAward{[this](const kqShowCommonAwardShow& request) {
        commonAwards.push_back(request.list);
        extras.push_back(request.extra);
    }};
    kqScreens::Scoped<kqShowUpgradeAwardShow> m_upgradeAward{[this](const kqShowUpgradeAwardShow& request) {
        upgradeAwards.push_back(request.list);
        extras.push_back(request.extra);
    }};
    kqScreens::Scoped<kqShowEffectUIPlay> m_effect{
        [this](const kqShowEffectUIPlay& request) { effects.push_back({request.effectId, request.critValue}); }};
};

class PlayerTest : public gametest::GameTest {
protected:
    PlayerTest() {
        config = new kqDataConfig();
        config->put<kqItemTable>();
        config->put<kqHeroTable>();
        config->put<kqItemUpgradeTable>();
        config->put<kqEquipDecomposeTable>();
        config->put<kqOpenHoleCostTable>();
        config->put<kqRoleLevelTable>();
        config->put<kqRoleTable>();
        g_DataConfig = config;
        g_GameData = std::make_shared<Json>(Json::object());
        g_GameEventMgr = createGameEventMgr();
        g_Self = createSelfRole();
        scene = engine::make<RecordingMainScene>();
        g_MainScene = scene;
    }
    ~PlayerTest() override {
        kqGameEventMgr::unregisterAllEvents(this);
        // A modal window the model opened holds its layer and the layer the window: the scene's
        // own freeing breaks that, as leaving the main state does.
        scene->free();
        g_MainScene = nullptr;
    }

    // Records every send of the named events, in order.
    void watch(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::string n = name;
            g_GameEventMgr->registerEvent(this, [this, n] { events.push_back(n); }, n);
        }
    }
    int sent(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    Json& data() { return *g_GameData; }

    // An item template of a class, sub class and quality.
    rvItemRecord& item(int templateId, int itemClass, int subClass, int quality) {
        rvItemRecord& r = config->edit<kqItemTable>().records[templateId];
        r.templateId = templateId;
        r.itemClass = itemClass;
        r.subClass = subClass;
        r.quality = quality;
        r.name = "item" + std::to_string(templateId);
        return r;
    }
    // A hero template of a hero type.
    rvHeroRecord& hero(int templateId, int heroType) {
        rvHeroRecord& r = config->edit<kqHeroTable>().records[templateId];
        r.id = templateId;
        r.heroType = heroType;
        return r;
    }

    kqDataConfig* config = nullptr;
    engine::RefPtr<RecordingMainScene> scene;
    std::vector<std::string> events;
};

}  // namespace playertest
