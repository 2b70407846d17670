// A scripted player tours the game at each stage of the stand-in: it enters the city and taps
// every entry the city shows (the head panel, the money bar, the menu, the shortcut bar, the
// quick links, the chat, the online award and every building, turning the city to bring each
// into view), and in each window it reaches checks what a player would see: its texts and
// buttons in place, no error in the log, every request answered, no frame slow, and its close
// button closing it. A fault not on the list of those still known (known-faults.txt, beside
// this file) fails the stage, and so does a listed one the tour no longer meets.
//
// Each stage writes what it reached, and the path of taps to each, under tour/STAGE/ in the
// working folder (the build folder under ctest; KQ_TOUR_OUT names another).
#include <gtest/gtest.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Backend.hpp"
#include "engine/ControlButton.hpp"
#include "engine/Label.hpp"
#include "engine/Renderer.hpp"
#include "game/gamelogic/city/kqBuilding.hpp"
#include "game/gamelogic/city/kqMainScene.hpp"
#include "game/gamelogic/city/kqMainWnd.hpp"
#include "game/gamelogic/city/kqMainWnd_Scene.hpp"
#include "game/gamelogic/wnd/kqBaseWnd.hpp"
#include "game/gamelogic/wnd/kqPlaceholderWnd.hpp"
#include "game/gamelogic/wnd/kqWndTable.hpp"
#include "server/kqServerBattle.hpp"
#include "server/kqServerClock.hpp"
#include "tests/game/e2e/ClientServerTestSupport.hpp"
#include "tests/game/e2e/TextLayoutCheck.hpp"
#include "tests/game/tour/TourFaults.hpp"

namespace tour {

struct StageCase {
    const char* name;         // the ctest entry's and the output folder's
    const char* serverStage;  // the stand-in's
    const char* legionPhase;  // the legion battle's phase, or ""
};

// A frame the player waits for longer than this, in the client thread's own CPU time.
constexpr double kSlowFrameMs = 100;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

bool built_with_sanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

std::string baseName(const std::string& path) {
    std::string s = path.substr(path.find_last_of('/') + 1);
    return s.substr(0, s.find_last_of('.'));
}

class TourTest : public e2etest::ClientServerTest, public ::testing::WithParamInterface<StageCase> {
protected:
    TourTest() : ClientServerTest(optionsOf(GetParam())) {}
    ~TourTest() override {
        kqserver::setLegionBattlePhase("");
        kqserver::ServerClock::shared().reset();
    }

    static kqserver::GameServer::Options optionsOf(const StageCase& c) {
        kqserver::GameServer::Options options = defaultOptions();
        options.lifetime = std::chrono::seconds(0);  // the tour outlasts a test's minute
        options.stage = c.serverStage;
        // The new player who has just made the role: the city at level 1.
        if (std::string(c.serverStage) == "new") options.roleName = "Lữ Khách";
        kqserver::setLegionBattlePhase(c.legionPhase);
        return options;
    }

    static kqMainScene& city() { return *g_MainScene; }
    engine::Size frameSize() const { return director()->getWinSize(); }

    // --- what the player waits through ----------------------------------------------------
    void frame() {
        const double before = threadCpuMs();
        h.stepFrames(1);
        const double spent = threadCpuMs() - before;
        if (spent > kSlowFrameMs && !built_with_sanitizer() && !m_slowSeen) {
            m_slowSeen = true;
            fault("a frame took over 100 ms of CPU (" + std::to_string(static_cast<int>(spent)) + " ms)");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    bool pump(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Until every request has its answer, then the window's own animations.
    void settle(int after = 40) {
        if (!pump([] { return !g_NetMsgHandler || !g_NetMsgHandler->awaitsAnswers(); }))
            fault("a request was left unanswered");
        frames(after);
    }
    void tapAt(engine::Vec2 p) {
        h.tap(p);
        settle();
    }

    // --- faults -----------------------------------------------------------------------------
    void fault(const std::string& text) { m_faults.push_back({GetParam().name, m_window, m_path, text}); }
    // The log has no levels: a line is an error or a warning by its words.
    static bool warns(const std::string& line) {
        std::string l = line;
        std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return std::tolower(c); });
        for (const char* word : {"warn", "error", "fail", "refus", "not find", "can not", "cannot", "could not", "missing",
                                 "unknown", "invalid", "dropped", "lacks", "no such", "không tồn tại", "not found"})
            if (l.find(word) != std::string::npos) return true;
        return false;
    }
    void lookAtLogs() {
        const auto& lines = h.logs();
        for (; m_logsRead < lines.size(); ++m_logsRead)
            if (warns(lines[m_logsRead])) fault("log: " + lines[m_logsRead]);
    }

    // --- windows ------------------------------------------------------------------------------
    // The windows shown over the city now.
    static std::vector<kqBaseWnd*> shownWnds() {
        std::vector<kqBaseWnd*> out;
        for (kqBaseWnd* w : city().watchWndList())
            if (w->isShow() && !w->isMainLayer()) out.push_back(w);
        return out;
    }
    // The window's class as the table names it (a placeholder under the class it stands for).
    static std::string nameOf(kqBaseWnd* w) {
        if (auto* p = dynamic_cast<kqPlaceholderWnd*>(w)) return p->className() + " (placeholder)";
        for (const kqWndRow& row : kqWndTable::get().rows())
            if (city().getWnd(row.id) == w) return row.className;
        return w->kindName();
    }
    static bool onScreen(const engine::Node* node) { return e2etest::ClientServerTest::onScreen(node); }
    bool centreOnScreen(const engine::Node* node) const {
        const engine::Rect box = node->getWorldBoundingBox();
        const engine::Size f = frameSize();
        return box.size.width > 0 && box.size.height > 0 && box.midX() > 0 && box.midX() < f.width && box.midY() > 0 &&
               box.midY() < f.height;
    }

    // What a player calls a button: its title, else its picture.
    static std::string labelOf(engine::ControlButton* b) {
        const std::string title = b->getTitleForState(engine::ControlState::Normal);
        if (!title.empty()) return "\"" + title + "\"";
        for (const engine::DrawCommand& c : engine::testing::drawOf(b))
            if (c.kind == engine::DrawCommand::Kind::Image && !c.texturePath.empty() &&
                c.texturePath.find("transparent") == std::string::npos)
                return baseName(c.texturePath);
        return b->getName().empty() ? "button " + std::to_string(b->getTag()) : b->getName();
    }
    // The buttons a player sees and can press under `root`, each with its label (a second of
    // one label numbered).
    std::vector<std::pair<std::string, engine::ControlButton*>> buttonsUnder(engine::Node* root, const engine::Node* skip) const {
        std::vector<std::pair<std::string, engine::ControlButton*>> out;
        std::map<std::string, int> seen;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (!n || !n->isVisible() || n == skip) return;
            if (auto* b = dynamic_cast<engine::ControlButton*>(n); b && b->isEnabled() && centreOnScreen(b)) {
                std::string label = labelOf(b);
                if (int k = ++seen[label]; k > 1) label += " #" + std::to_string(k);
                out.push_back({label, b});
            }
            for (const auto& c : n->getChildren()) walk(c.get());
        };
        walk(root);
        return out;
    }

    // --- the city's entries -----------------------------------------------------------------
    struct Entry {
        std::string label;
        int building = 0;  // a building's type, or 0 for a button of the city window
    };
    kqBuilding* building(int type) const {
        kqMainWnd* main = city().mainWnd();
        if (!main || !main->mainScene()) return nullptr;
        for (const auto& b : main->mainScene()->buildingHandler()->buildings())
            if (b->buildingType() == type) return b.get();
        return nullptr;
    }
    std::vector<Entry> cityEntries() const {
        std::vector<Entry> out;
        kqMainWnd* main = city().mainWnd();
        if (!main) return out;
        const engine::Node* map = main->mainScene() && main->mainScene()->skyLayer() ? main->mainScene()->skyLayer()->getParent() : nullptr;
        for (auto& [label, b] : buttonsUnder(main, map)) out.push_back({label, 0});
        if (main->mainScene())
            for (const auto& b : main->mainScene()->buildingHandler()->buildings()) {
                std::string label = "building " + std::to_string(b->buildingType());
                out.push_back({label, b->buildingType()});
            }
        return out;
    }
    engine::ControlButton* cityButton(const std::string& label) const {
        kqMainWnd* main = city().mainWnd();
        if (!main) return nullptr;
        const engine::Node* map = main->mainScene() && main->mainScene()->skyLayer() ? main->mainScene()->skyLayer()->getParent() : nullptr;
        for (auto& [l, b] : buttonsUnder(main, map))
            if (l == label) return b;
        return nullptr;
    }
    // Turns the city by drags, as a player does, until the building stands well inside the
    // screen; false when it cannot be brought there.
    bool bringIntoView(int type) {
        const engine::Size f = frameSize();
        for (int attempt = 0; attempt < 8; ++attempt) {
            kqBuilding* b = building(type);
            if (!b || !b->btnTouch()) return false;
            const engine::Vec2 c = h.centerOf(b->btnTouch());
            if (c.x > 120 && c.x < f.width - 120 && c.y > 120 && c.y < f.height - 120) return true;
            const float dx = std::clamp(f.width / 2 - c.x, -400.0f, 400.0f);
            const engine::Vec2 from{f.width / 2, f.height * 0.45f};
            h.touchDown(from);
            for (int i = 1; i <= 10; ++i) {
                h.touchMove({from.x + dx * i / 10, from.y});
                frame();
            }
            h.touchUp({from.x + dx, from.y});
            frames(40);
        }
        return false;
    }

    // --- one window ---------------------------------------------------------------------------
    void checkLayout(kqBaseWnd* w) {
        std::vector<std::string> faults = e2etest::layoutFaults(h.draw(), w, frameSize());
        e2etest::buttonFaults(w, frameSize(), faults);
        for (const std::string& f : faults) fault("layout: " + f);
    }
    // The window's own close button: the one its touch test spares, else the one that shows
    // the close cross.
    engine::ControlButton* closeButtonOf(kqBaseWnd* w) const {
        if (auto* b = dynamic_cast<engine::ControlButton*>(w->touchTestClose()); b && onScreen(b)) return b;
        for (auto& [label, b] : buttonsUnder(w, nullptr))
            if (label.find("close") != std::string::npos) return b;
        return nullptr;
    }
    // A point of the screen outside the window's panel, where a tap closes a dialog.
    engine::Vec2 besidePanel(kqBaseWnd* w) const {
        const engine::Size f = frameSize();
        const std::optional<engine::Rect> panel =
            w->touchTestPanel() ? std::optional(w->touchTestPanel()->getWorldBoundingBox()) : std::nullopt;
        for (engine::Vec2 p : {engine::Vec2{8, 8}, engine::Vec2{f.width - 8, 8}, engine::Vec2{8, f.height - 8},
                               engine::Vec2{f.width - 8, f.height - 8}})
            if (!panel || !panel->containsPoint(p)) return p;
        return {8, 8};
    }
    // One try at closing a window as a player does: its close button, else a tap beside it;
    // a window of one titled button and no close (a collect-what-is-left popup) goes by it.
    void tryClose(kqBaseWnd* w, int round) {
        if (engine::ControlButton* close = closeButtonOf(w)) {
            tapAt(h.centerOf(close));
            return;
        }
        std::vector<engine::ControlButton*> titled;
        for (auto& [label, b] : buttonsUnder(w, nullptr))
            if (label.front() == '"') titled.push_back(b);
        if (round > 0 && titled.size() == 1)
            tapAt(h.centerOf(titled.front()));
        else
            tapAt(besidePanel(w));
    }
    // Closes what a tap opened, the window on top first: a window whose try closes nothing may
    // lie under another, so the others are tried before it counts as a fault.
    void closeAll(const std::vector<kqBaseWnd*>& opened) {
        for (int round = 0; round < 4; ++round) {
            bool closedAny = false, anyLeft = false;  // the second round may use a window's action
            for (auto it = opened.rbegin(); it != opened.rend(); ++it) {
                if (!(*it)->isShow()) continue;
                tryClose(*it, round);
                if (!(*it)->isShow()) closedAny = true;
                else anyLeft = true;
            }
            if (!anyLeft) return;
            if (!closedAny && round > 0) break;
        }
        for (kqBaseWnd* w : opened)
            if (w->isShow()) {
                m_window = nameOf(w);
                fault(closeButtonOf(w) ? "its close button does not close it"
                                       : "neither a close button nor a tap beside it closes it");
            }
    }
    void record(const std::string& path, const std::string& window) {
        m_reached.push_back(path + " -> " + window);
        m_reachedNames.insert(window);
    }

    // Taps one entry of the city and looks at what it opens.
    void visit(const Entry& e) {
        m_path = "city > " + e.label;
        m_window = e.label;
        engine::Vec2 at;
        if (e.building) {
            if (!bringIntoView(e.building)) {
                fault("the building cannot be turned into view");
                return;
            }
            at = h.centerOf(building(e.building)->btnTouch());
        } else {
            engine::ControlButton* b = cityButton(e.label);
            if (!b) return;  // gone with the menu folded by an earlier tap
            at = h.centerOf(b);
        }
        const std::vector<kqBaseWnd*> before = shownWnds();
        const std::string bubbleBefore = lastBubble();
        tapAt(at);
        frames(20);
        std::vector<kqBaseWnd*> opened;
        for (kqBaseWnd* w : shownWnds())
            if (std::find(before.begin(), before.end(), w) == before.end()) opened.push_back(w);
        if (engine::Director::getInstance()->getRunningScene() != g_MainScene.get()) {
            record(m_path, std::string("scene ") + engine::Director::getInstance()->getRunningScene()->kindName());
        }
        if (opened.empty()) {
            const std::string bubble = lastBubble();
            record(m_path, bubble != bubbleBefore && !bubble.empty() ? "toast \"" + bubble + "\"" : "(nothing)");
            lookAtLogs();
        }
        for (kqBaseWnd* w : opened) {
            m_window = nameOf(w);
            record(m_path, m_window);
            if (dynamic_cast<kqPlaceholderWnd*>(w)) fault("a placeholder stands in for the window");
            checkLayout(w);
            lookAtLogs();
        }
        closeAll(opened);
        lookAtLogs();
        m_window = e.label;
        backToCity();
    }
    // Whatever is still open goes, so that the next entry starts from the city.
    void backToCity() {
        if (!shownWnds().empty()) {
            city().hideAll();
            settle(20);
        }
        lookAtLogs();
    }

    // --- the stage's report -------------------------------------------------------------------
    std::filesystem::path outFolder() const {
        const char* env = std::getenv("KQ_TOUR_OUT");
        return std::filesystem::path(env && *env ? env : "tour") / GetParam().name;
    }
    void writeReport() {
        std::error_code ec;
        std::filesystem::create_directories(outFolder(), ec);
        std::ofstream windows(outFolder() / "windows.txt", std::ios::trunc);
        for (const std::string& line : m_reached) windows << line << "\n";
        std::ofstream unreached(outFolder() / "unreached.txt", std::ios::trunc);
        for (const kqWndRow& row : kqWndTable::get().rows())
            if (!m_reachedNames.count(row.className)) unreached << row.className << "\n";
        std::ofstream faults(outFolder() / "faults.txt", std::ios::trunc);
        for (const Fault& f : m_faults) faults << f.stage << " | " << f.window << " | " << f.text << " | (" << f.path << ")\n";
    }
    void judgeFaults() {
        std::vector<std::string> errors;
        const std::vector<KnownFault> known =
            readKnownFaults(std::string(KQ_SOURCE_ROOT) + "/tests/game/tour/known-faults.txt", errors);
        for (const std::string& e : errors) ADD_FAILURE() << e;
        const Verdict v = judge(GetParam().name, m_faults, known);
        for (const Fault& f : v.unknown)
            ADD_FAILURE() << "at " << f.stage << ", in " << f.window << " (" << f.path << "): " << f.text;
        for (const KnownFault* k : v.gone)
            ADD_FAILURE() << "known-faults.txt:" << k->line << " is no longer met at " << GetParam().name
                          << "; delete the stage from it, or the line: " << k->source;
    }

    void tour() {
        // The sanitizer build tours two stages: the others add its time, not its checks.
        const std::string stage = GetParam().name;
        if (built_with_sanitizer() && stage != "early" && stage != "mid") GTEST_SKIP() << "toured by the normal build";
        m_window = "city";
        m_path = "city";
        ASSERT_NO_FATAL_FAILURE(enterCityByQuickPlay());
        settle(60);
        lookAtLogs();
        checkLayout(city().mainWnd());
        // The entries as the city shows them; one that a tap brings out (the menu unfolded)
        // joins the queue.
        std::vector<Entry> queue = cityEntries();
        std::set<std::string> queued;
        for (const Entry& e : queue) queued.insert(e.label);
        for (size_t i = 0; i < queue.size(); ++i) {
            visit(queue[i]);
            for (const Entry& e : cityEntries())
                if (queued.insert(e.label).second) queue.push_back(e);
        }
        writeReport();
        judgeFaults();
    }

    std::vector<Fault> m_faults;
    std::vector<std::string> m_reached;
    std::set<std::string> m_reachedNames;
    std::string m_window, m_path;
    size_t m_logsRead = 0;
    bool m_slowSeen = false;
};

TEST_P(TourTest, Walks) { tour(); }

INSTANTIATE_TEST_SUITE_P(Stages, TourTest,
                         ::testing::Values(StageCase{"new", "new", ""}, StageCase{"early", "early", ""},
                                           StageCase{"mid", "mid", ""}, StageCase{"late", "late", ""},
                                           StageCase{"leader", "leader", ""}, StageCase{"nolegion", "nolegion", ""},
                                           StageCase{"chapter2", "chapter2", ""}, StageCase{"chapter3", "chapter3", ""},
                                           StageCase{"legion_signup", "mid", "sign-up"},
                                           StageCase{"legion_signed", "mid", "signed"},
                                           StageCase{"legion_fights", "mid", "fights"},
                                           StageCase{"legion_over", "mid", "over"}),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

}  // namespace tour
