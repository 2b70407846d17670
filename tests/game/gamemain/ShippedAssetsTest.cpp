// Every asset the shipped data names is a real file under the resource roots: the pictures,
// skeletons (with the sequences the game plays on them), layouts, sounds and fonts that the
// data tables and layouts name, and every asset path the code spells out. A change that names a new
// asset adds its placeholder (scripts/make-placeholders) in the same commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Audio.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/LayoutReader.hpp"
#include "engine/Renderer.hpp"
#include "engine/Skeleton.hpp"
#include "engine/Texture.hpp"
#include "engine/testing/Harness.hpp"
#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/battle/kqCombatDefine.hpp"
#include "game/gamecore/kqAudioSystem.hpp"
#include "game/gamemain/kqGame.hpp"

namespace fs = std::filesystem;

namespace {

// An asset path and what names it ("config/item.csv", "ui/login.json", "code").
struct NamedAsset {
    std::string path;
    std::string namedBy;
};

// A cell or a layout value names an asset when it is a relative path with a folder and one
// of the endings of our assets; bare names ("button_recycle_equip.png") are sprite frames.
bool looksLikeAsset(const std::string& s) {
    static const char* const endings[] = {".png", ".jpg", ".mp3", ".ogg", ".wav", ".json",
                                          ".atlas", ".ccbi", ".plist", ".ttf"};
    if (s.find('/') == std::string::npos || s.find(' ') != std::string::npos) return false;
    return std::any_of(std::begin(endings), std::end(endings), [&](const char* e) { return s.ends_with(e); });
}

// Where an asset path is looked for, by its ending, as the game looks for it.
std::optional<std::string> resolveAsset(const std::string& path) {
    engine::Director* d = engine::Director::getInstance();
    if (path.ends_with(".mp3") || path.ends_with(".ogg") || path.ends_with(".wav")) return d->getAudio()->resolve(path);
    if (path.ends_with(".ccbi"))
        return d->getFileUtils()->fullPathForFilename(engine::LayoutReader::layoutFileFor(path));
    return d->getFileUtils()->fullPathForFilename(path);
}

// Table cells that name an asset without its ending: the ending the game adds.
struct BarePathColumn {
    const char* module;
    const char* column;
    std::vector<std::string> endings;
    std::function<bool(const kqCsvRecord&)> applies;
};

const std::vector<BarePathColumn>& barePathColumns() {
    static const std::vector<BarePathColumn> columns = {
        {"config/godEquip", "icon", {".png"}, [](const kqCsvRecord&) { return true; }},
        // A daily task's picture: the base with "_1.png" (the desktop's, no mask).
        {"config/activeness", "icon", {"_1.png"}, [](const kqCsvRecord&) { return true; }},
        // A function opening of type 1 shows a building: its icon is the skeleton's base.
        {"config/openfunc", "icon", {".json", ".atlas"},
         [](const kqCsvRecord& r) { return r.number("type") == 1.0; }},
    };
    return columns;
}

// Every asset the tables under config/ and the layouts under ui/ of the resource roots name,
// and the sounds the code names.
class AssetCatalogue {
public:
    AssetCatalogue() {
        engine::FileUtils* files = engine::Director::getInstance()->getFileUtils();
        std::set<std::string> seen;
        for (const std::string& root : files->getResourceRoots()) {
            for (const char* top : {"config", "ui"}) {
                std::error_code ec;
                if (!fs::is_directory(root + top, ec)) continue;
                for (const auto& entry : fs::recursive_directory_iterator(root + top, ec)) {
                    if (!entry.is_regular_file()) continue;
                    const std::string relative = fs::relative(entry.path(), root).generic_string();
                    if (!seen.insert(relative).second) continue;  // an earlier root's file wins
                    if (relative.ends_with(".csv"))
                        addTable(relative);
                    else if (relative.ends_with(".json"))
                        addJsonFile(relative, entry.path());
                }
            }
        }
        for (const BarePathColumn& c : barePathColumns()) {
            if (!dataModuleExists(c.module)) continue;
            for (const kqCsvRecord& r : LoadCsvData(c.module)) {
                const std::optional<std::string> base = r.text(c.column);
                if (!base || base->empty() || !c.applies(r)) continue;
                for (const std::string& e : c.endings) add(*base + e, std::string(c.module) + ".csv");
            }
        }
        addCodeLiterals();
        for (int tag = SOUNDTAG_NOSOUND; tag <= SOUNDTAG_STARTFIGHT; ++tag)
            if (auto sound = ESoundTag(tag); sound && !sound->empty()) add(*sound, "code");
        for (const AudioDefine::Entry& e : AudioDefine::all()) add(e.file, "code");
    }

    const std::vector<NamedAsset>& assets() const { return m_assets; }
    bool names(const std::string& path) const {
        return std::any_of(m_assets.begin(), m_assets.end(), [&](const NamedAsset& a) { return a.path == path; });
    }
    // "path (named by ...)" for each asset that does not resolve.
    std::vector<std::string> missing() const {
        std::vector<std::string> out;
        for (const NamedAsset& a : m_assets)
            if (!resolveAsset(a.path)) out.push_back(a.path + " (named by " + a.namedBy + ")");
        return out;
    }

private:
    // The asset paths written out as string literals in the code of the client (comments left
    // out: they name examples), each named by its file.
    void addCodeLiterals() {
        for (const char* top : {"engine", "native", "game", "app"}) {
            std::error_code ec;
            for (const auto& entry : fs::recursive_directory_iterator(fs::path(KQ_SOURCE_ROOT) / top, ec)) {
                const std::string ext = entry.path().extension().string();
                if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
                const std::string file = fs::relative(entry.path(), KQ_SOURCE_ROOT).generic_string();
                std::ifstream in(entry.path());
                for (std::string line; std::getline(in, line);) {
                    for (size_t at = line.find('"'); at != std::string::npos;) {
                        if (line.rfind("//", at) != std::string::npos) break;
                        const size_t end = line.find('"', at + 1);
                        if (end == std::string::npos) break;
                        const std::string literal = line.substr(at + 1, end - at - 1);
                        if (!literal.starts_with("/") && looksLikeAsset(literal)) add(literal, "code: " + file);
                        at = line.find('"', end + 1);
                    }
                }
            }
        }
    }
    void add(const std::string& path, const std::string& namedBy) {
        if (m_paths.insert(path).second) m_assets.push_back({path, namedBy});
    }
    void addTable(const std::string& file) {
        const std::string module = file.substr(0, file.size() - 4);
        for (const kqCsvRow& row : *loadRowModule(module))
            for (const std::string& cell : row)
                if (looksLikeAsset(cell)) add(cell, file);
    }
    void addJsonFile(const std::string& relative, const fs::path& full) {
        std::ifstream in(full, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);
        const nlohmann::json value = nlohmann::json::parse(s, nullptr, false);
        ASSERT_FALSE(value.is_discarded()) << relative << " is no JSON";
        addValue(value, relative);
    }
    void addValue(const nlohmann::json& v, const std::string& file) {
        if (v.is_string()) {
            if (looksLikeAsset(v.get<std::string>())) add(v.get<std::string>(), file);
        } else if (v.is_structured()) {
            for (const auto& child : v) addValue(child, file);
        }
    }

    std::vector<NamedAsset> m_assets;
    std::set<std::string> m_paths;
};

std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

class ShippedAssetsTest : public ::testing::Test {
protected:
    ShippedAssetsTest() {
        clearDataModuleCache();
        for (const char* path : game::kResourceSearchPaths) engine::Director::getInstance()->getFileUtils()->addSearchPath(path);
    }
    ~ShippedAssetsTest() override { clearDataModuleCache(); }

    engine::testing::Harness h;
};

TEST_F(ShippedAssetsTest, EveryAssetTheDataAndTheCodeNameResolves) {
    AssetCatalogue catalogue;
    const std::vector<std::string> missing = catalogue.missing();
    EXPECT_TRUE(missing.empty()) << missing.size() << " named assets are missing (run scripts/make-placeholders):"
                                 << listed(missing);
}

TEST_F(ShippedAssetsTest, TheCatalogueHoldsEveryKindOfNamedAsset) {
    AssetCatalogue catalogue;
    // One asset of each kind and of each way of naming one, so that a walk that misses a
    // table, a layout or a kind of cell cannot pass the test above by finding nothing.
    for (const char* path : {
             "image/icon/item/tieJian.jpg",                                    // a table's picture
             "animation/hero/character_caocao/character_caocao.json",          // a skeleton
             "animation/hero/character_caocao/character_caocao.atlas",         // its atlas
             "sound/action/vo_male.mp3",                                       // a table's sound
             "sound/ui_denglu.mp3",                                            // a sound of the code
             "fxccbi/behit_metal.ccbi",                                        // a layout effect
             "ui/font/tahoma.ttf",                                             // a layout's font
             "image/login/green_edit.png",                                     // a layout's picture
             "image/icon/godequip/god_taipingyaoshu.png",                      // a path without its ending
             "building/leitai/leitai.json",                                    // a function opening's building
         }) {
        EXPECT_TRUE(catalogue.names(path)) << path;
    }
}

TEST_F(ShippedAssetsTest, AMissingAssetIsNamedWithWhatNamesIt) {
    const std::string table = h.plantResource("config/effect.csv",
                                              "\xEF\xBB\xBFnote,note\ntemplateId,sound\n1,sound/gone.mp3\n2,sound/here.mp3\n");
    h.plantResource("ui/panel.json",
                    R"({"root": {"kind": "Layer", "children": [{"kind": "Sprite", "image": "image/here.png"},)"
                    R"( {"kind": "Sprite", "image": "image/gone.png"}, {"kind": "Label", "text": "a/b c.png"}]}})");
    h.plantResource("audio/sound/here.mp3", "RIFF");
    h.plantResource("image/here.png", "PNG");
    // Only the planted root: its tables and layouts, its assets.
    const std::string root = table.substr(0, table.size() - std::string("config/effect.csv").size());
    engine::Director::getInstance()->getFileUtils()->setResourceRoots({root});

    AssetCatalogue catalogue;
    std::vector<std::string> missing = catalogue.missing();
    // The assets the code names are missing here too; they are checked against the shipped data.
    missing.erase(std::remove_if(missing.begin(), missing.end(),
                                 [](const std::string& m) { return m.find("(named by code") != std::string::npos; }),
                  missing.end());
    EXPECT_EQ(missing, (std::vector<std::string>{"sound/gone.mp3 (named by config/effect.csv)",
                                                 "image/gone.png (named by ui/panel.json)"}));
}

// The sequences a fighter plays whatever its skills: standing, walking in, showing itself,
// hitting, being hit, dodging, weakening, dying and cheering.
const char* const kFighterSequences[] = {ANIMATION_SEQUENCE_IDLE,      ANIMATION_SEQUENCE_RUN,   ANIMATION_SEQUENCE_SHOW,
                                         ANIMATION_SEQUENCE_PHYATTACK, ANIMATION_SEQUENCE_BEHIT, ANIMATION_SEQUENCE_DODGE,
                                         ANIMATION_SEQUENCE_WEAK,      ANIMATION_SEQUENCE_DIE,   ANIMATION_SEQUENCE_WIN};

TEST_F(ShippedAssetsTest, EverySkeletonHasTheSequencesTheGamePlaysOnIt) {
    std::vector<std::string> faults;
    // A skeleton and the sequences asked of it, from what names it.
    auto check = [&](const std::string& json, const std::string& atlas, const std::vector<std::string>& sequences,
                     const std::string& namedBy) {
        engine::RefPtr<engine::SkeletonAnimation> skeleton = engine::SkeletonAnimation::create(json, atlas);
        if (!skeleton) {
            faults.push_back(json + " cannot be made (named by " + namedBy + ")");
            return;
        }
        for (const std::string& s : sequences)
            if (!skeleton->hasAnimation(s)) faults.push_back(json + " has no sequence \"" + s + "\" (named by " + namedBy + ")");
    };

    std::map<std::string, std::pair<std::string, std::string>> avatarFiles;  // avatar id -> skeleton, atlas
    for (const kqCsvRecord& r : LoadCsvData("config/avatar")) {
        const std::string id = r.text("templateId").value_or(std::to_string(static_cast<long long>(r.number("templateId").value_or(0))));
        const std::string bone = r.text("bone").value_or(""), texture = r.text("texture").value_or("");
        avatarFiles[id] = {bone, texture};
        check(bone, texture, {std::begin(kFighterSequences), std::end(kFighterSequences)}, "config/avatar.csv " + id);
    }
    // A sound of a sequence plays as the sequence plays: the avatar's skeleton has it.
    for (const kqCsvRecord& r : LoadCsvData("config/avatarsound")) {
        const std::string id = std::to_string(static_cast<long long>(r.number("avatarId").value_or(0)));
        const std::string sequence = r.text("sequenceId").value_or("");
        auto it = avatarFiles.find(id);
        if (it == avatarFiles.end()) {
            faults.push_back("config/avatarsound.csv names the avatar " + id + ", which config/avatar.csv lacks");
            continue;
        }
        check(it->second.first, it->second.second, {sequence}, "config/avatarsound.csv " + id);
    }
    for (const kqCsvRecord& r : LoadCsvData("config/effect")) {
        const std::string file = r.text("layoutFile").value_or(""), sequence = r.text("sequenceName").value_or("");
        if (file.empty()) continue;
        if (file.find("ccbi") != std::string::npos) {
            engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create();
            engine::RefPtr<engine::Node> root = reader->readNodeGraphFromFile(file);
            engine::AnimationManager* manager = reader->getAnimationManager();
            const std::vector<std::string> names = manager ? manager->getSequenceNames() : std::vector<std::string>{};
            if (!root) faults.push_back(file + " cannot be read (named by config/effect.csv)");
            // Layout effects play their "Default Timeline" whatever the row's sequence name says.
            else if (std::find(names.begin(), names.end(), "Default Timeline") == names.end())
                faults.push_back(file + " has no timeline \"Default Timeline\" (named by config/effect.csv)");
        } else {
            check(file + ".json", file + ".atlas", {sequence}, "config/effect.csv");
        }
    }
    // The city's buildings loop their "animation".
    for (const kqCsvRecord& r : LoadCsvData("config/building"))
        if (const std::string json = r.text("json").value_or(""); !json.empty())
            check(json, r.text("atlas").value_or(""), {"animation"}, "config/building.csv");
    for (const kqCsvRecord& r : LoadCsvData("config/openfunc"))
        if (const std::string base = r.text("icon").value_or(""); r.number("type") == 1.0 && !base.empty())
            check(base + ".json", base + ".atlas", {"animation"}, "config/openfunc.csv");
    EXPECT_TRUE(faults.empty()) << listed(faults);
}

TEST_F(ShippedAssetsTest, EveryShippedSoundLoadsAndNoTwoAreAlike) {
    engine::Audio* audio = engine::Director::getInstance()->getAudio();
    ASSERT_TRUE(audio->useMixer()) << "SDL's dummy audio driver opens the mixer";
    std::map<std::string, std::string> byContent;  // bytes -> the first file holding them
    std::vector<std::string> faults;
    const fs::path folder = fs::path(KQ_SOURCE_ROOT) / "audio";
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        auto [it, fresh] = byContent.try_emplace(bytes.str(), name);
        if (!fresh) faults.push_back(name + " sounds exactly like " + it->second);
        if (name.rfind("music/", 0) == 0) audio->preloadBackgroundMusic(name);
        else audio->preloadEffect(name);
    }
    EXPECT_GT(byContent.size(), 30u);
    for (const std::string& line : h.logs())
        if (line.find("Audio:") != std::string::npos) faults.push_back(line);
    EXPECT_TRUE(faults.empty()) << listed(faults);
}

TEST_F(ShippedAssetsTest, ThingsOfDifferentNamesHaveDifferentPictures) {
    // Per table, the pictures of rows of different names: no two hold the same pixels.
    struct Case {
        const char* module;
        const char* nameColumn;
        const char* pictureColumn;
        const char* ending;  // added to the cell
    };
    const Case cases[] = {
        {"config/item", "name", "icon", ""},         {"config/avatar", "name", "headIcon", ""},
        {"config/skill", "name", "icon", ""},        {"config/godEquip", "name", "icon", ".png"},
        {"config/tech", "name", "iconPath", ""},     {"config/building", "name", "json", ""},
        // The figures of battle and of role creation.
        {"config/avatar", "name", "bone", ""},
    };
    engine::TextureCache& cache = *engine::Director::getInstance()->getTextureCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        std::map<std::string, std::string> nameOfPicture;  // file -> name
        for (const kqCsvRecord& r : LoadCsvData(c.module)) {
            std::string file = r.text(c.pictureColumn).value_or("");
            if (file.empty()) continue;
            if (file.ends_with(".json")) file = file.substr(0, file.size() - 5) + ".png";  // a skeleton's page
            nameOfPicture.emplace(file + c.ending, r.text(c.nameColumn).value_or(""));
        }
        ASSERT_GT(nameOfPicture.size(), 4u);
        std::map<std::vector<uint8_t>, std::pair<std::string, std::string>> byPixels;  // -> file, name
        for (const auto& [file, name] : nameOfPicture) {
            engine::RefPtr<engine::Texture> t = cache.addImage(file);
            if (!t) {
                ADD_FAILURE() << file << " does not load";
                continue;
            }
            auto [it, fresh] = byPixels.try_emplace(t->getPixels(), file, name);
            if (!fresh && it->second.second != name)
                ADD_FAILURE() << file << " (" << name << ") looks exactly like " << it->second.first << " ("
                              << it->second.second << ")";
        }
    }
}

TEST_F(ShippedAssetsTest, EachButtonOfTheCitysMenuShowsAPictureOfItsOwn) {
    // The menu's buttons are sequences of one skeleton: each draws its own page, and no two
    // pages look alike (the toggle behind them keeps the skeleton's own).
    const std::string base = "effect/spine/ui_frame/ui_frame_mainmenu/ui_frame_mainmenu";
    auto menu = engine::SkeletonAnimation::create(base + ".json", base + ".atlas");
    ASSERT_TRUE(menu);
    engine::TextureCache& cache = *engine::Director::getInstance()->getTextureCache();
    std::map<std::vector<uint8_t>, std::string> byPixels;
    int buttons = 0;
    for (const engine::SkeletonSequence& seq : menu->getSkeletonData().sequences) {
        if (!seq.name.starts_with("mm_")) continue;
        ++buttons;
        ASSERT_FALSE(seq.pageImage.empty()) << seq.name << " shows the skeleton's own page";
        engine::RefPtr<engine::Texture> t = cache.addImage(seq.pageImage);
        ASSERT_TRUE(t) << seq.pageImage << " does not load";
        auto [it, fresh] = byPixels.try_emplace(t->getPixels(), seq.name);
        EXPECT_TRUE(fresh) << seq.name << " looks exactly like " << it->second;
    }
    EXPECT_EQ(buttons, 12);  // ten buttons, two of them with a double-drop look
}

}  // namespace

TEST_F(ShippedAssetsTest, AWindowStandingOverAnotherHidesWhatLiesBehindItsPanel) {
    // The panel of each window (the largest thing it draws short of the whole frame, which
    // only its darkening layer or its touch catcher covers) is opaque, so neither the window
    // nor the battle behind it shows through.
    for (const char* layout : {"ccbi/balance_win.ccbi", "ccbi/balance_lose.ccbi", "ccbi/combat_pause.ccbi", "level",
                               "level_sweep", "forceaward", "yuanzheng_enemy", "hero_trainSelect", "legionGame_LuckCat", "award",
                               "showaward", "commonitemaward", "decomposebox", "messagebox_yesno"}) {
        auto root = engine::LayoutReader::create()->readNodeGraphFromFile(layout);
        ASSERT_TRUE(root) << layout;
        const std::vector<engine::DrawCommand> drawn = engine::testing::drawOf(root.get());
        const engine::DrawCommand* panel = nullptr;
        auto area = [](const engine::DrawCommand& c) { return c.worldRect.size.width * c.worldRect.size.height; };
        for (const engine::DrawCommand& c : drawn) {
            if (c.kind == engine::DrawCommand::Kind::Text) continue;
            const engine::Size whole = c.node ? c.node->getContentSize() : c.worldRect.size;
            if (whole.width >= 1136 && whole.height >= 640) continue;
            if (!panel || area(c) > area(*panel)) panel = &c;
        }
        ASSERT_NE(panel, nullptr) << layout;
        if (panel->kind == engine::DrawCommand::Kind::Rect) {
            EXPECT_EQ(panel->color.a, 255) << layout << ": its panel is a colour layer one sees through";
            continue;
        }
        ASSERT_NE(panel->texture, nullptr) << layout;
        const std::vector<uint8_t>& px = panel->texture->getPixels();
        const int w = panel->texture->getPixelsWide();
        const engine::Rect r = panel->textureRect;
        int seeThrough = 0;
        for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y)
            for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()); ++x)
                if (px[(static_cast<size_t>(y) * w + x) * 4 + 3] != 255) ++seeThrough;
        EXPECT_EQ(seeThrough, 0) << layout << ": its panel " << panel->texturePath << " lets the window behind show through";
    }
}
