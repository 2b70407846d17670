#include "game/gamecore/kqDataConfig.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/gamecore/data/kqGetWayItemTable.hpp"
#include "game/gamecore/data/kqSharedTables.hpp"
#include "game/gamecore/data/kqTableRows.hpp"
#include "game/gamecore/kqStringTable.hpp"
#include "game/gamebase/GlobalVars.hpp"
#include "engine/Log.hpp"

using namespace kqTableRows;

kqDataConfig* g_DataConfig = nullptr;

const kqTableStore& kqTables::current() {
    static const kqTableStore none;
    return g_DataConfig ? *g_DataConfig : none;
}

namespace {

using Json = nlohmann::ordered_json;

// How a load spread over threads goes, worked out once from the two lists (a load on a busy
// machine should not spend its first microseconds searching them). Entry i is the step i, entry
// steps + k the step k after the tables.
struct LoadPlan {
    static constexpr size_t kNone = static_cast<size_t>(-1);
    std::vector<std::vector<size_t>> needsOf;         // the steps each step after the tables waits for
    std::vector<std::vector<size_t>> postsAfterStep;  // the steps after the tables that wait for each step
    std::vector<size_t> after;                        // the step whose table a step reads, or kNone
    std::vector<std::vector<size_t>> readersOf;       // the steps that read each step's table
    // The steps that need no other table, the longest first; then the entries run once the
    // translations are in, the longest first: the caller takes the first of each itself, and
    // when the longest is its own it need not wake to go on.
    std::vector<size_t> early;
    std::vector<size_t> afterTranslations;
};

const LoadPlan& loadPlan() {
    static const LoadPlan plan = [] {
        const kqTableRegistry& registry = kqTableRegistry::game();
        const std::vector<kqTableStep>& steps = registry.steps();
        const std::vector<kqTableFinish>& posts = registry.finishes();
        if (steps.empty() || std::string_view(steps.front().module) != kqTranslationModule)
            throw std::logic_error(std::string("kqTables: the load must begin with ") + kqTranslationModule);
        LoadPlan p;
        p.needsOf.resize(posts.size());
        p.postsAfterStep.resize(steps.size());
        for (size_t k = 0; k < posts.size(); ++k) {
            for (const char* need : posts[k].needs) p.needsOf[k].push_back(registry.stepOf(need));
            for (size_t i : p.needsOf[k]) p.postsAfterStep[i].push_back(k);
        }
        p.readersOf.resize(steps.size());
        for (size_t i = 0; i < steps.size(); ++i) {
            p.after.push_back(steps[i].after ? registry.stepOf(steps[i].after) : LoadPlan::kNone);
            if (p.after[i] != LoadPlan::kNone) p.readersOf[p.after[i]].push_back(i);
        }
        std::vector<std::pair<size_t, int>> afterTranslations;  // (entry, cost)
        for (size_t i = 1; i < steps.size(); ++i) {
            if (steps[i].when == kqLoadWhen::Early) p.early.push_back(i);
            else afterTranslations.emplace_back(i, steps[i].cost);
        }
        for (size_t k = 0; k < posts.size(); ++k) afterTranslations.emplace_back(steps.size() + k, posts[k].cost);
        std::stable_sort(p.early.begin(), p.early.end(),
                         [&](size_t a, size_t b) { return steps[a].cost > steps[b].cost; });
        std::stable_sort(afterTranslations.begin(), afterTranslations.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        for (const auto& [entry, cost] : afterTranslations) p.afterTranslations.push_back(entry);
        return p;
    }();
    return plan;
}

}  // namespace

// ---- The object -------------------------------------------------------------------------

kqDataConfig::kqDataConfig() : kqTableStore(kqTableRegistry::game()) {}

kqDataConfig::~kqDataConfig() = default;

const std::vector<std::string>& kqDataConfig::loadList() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const kqTableStep& s : kqTableRegistry::game().steps()) out.emplace_back(s.module);
        return out;
    }();
    return names;
}

void kqDataConfig::init(unsigned threads) {
    if (m_initDone) return;
    edit<kqTranslationTable>().setLanguageType(LanguageType);
    m_loadThreads = std::max(threads, 1u);
    loadTables(m_loadThreads);
    m_initDone = true;
}

void kqDataConfig::initOnDemand() {
    if (m_initDone) return;
    edit<kqTranslationTable>().setLanguageType(LanguageType);
    const kqTableRegistry& registry = kqTableRegistry::game();
    m_stepStarted.assign(registry.steps().size(), 0);
    m_stepLoaded.assign(registry.steps().size(), 0);
    m_finishRun.assign(registry.finishes().size(), 0);
    m_loadThreads = 1;
    m_onDemand = true;
    m_initDone = true;
    loadStep(0);
}

const void* kqDataConfig::loadOnDemand(size_t slot) const {
    if (!m_onDemand) return nullptr;
    const kqTableRegistry& registry = kqTableRegistry::game();
    const kqTableStep* maker = registry.maker(slot);
    if (!maker) return nullptr;  // a table its feature reads on first use
    // What a lookup loads is the load's own work, which a lookup does not change otherwise.
    const_cast<kqDataConfig*>(this)->loadStep(static_cast<size_t>(maker - registry.steps().data()));
    return held(slot);
}

void kqDataConfig::loadStep(size_t i) {
    if (m_stepStarted[i]) return;
    m_stepStarted[i] = 1;
    const kqTableRegistry& registry = kqTableRegistry::game();
    const kqTableStep& step = registry.steps()[i];
    // What the step reads while it loads: the translations, and the table it comes after.
    if (i != 0) loadStep(0);
    if (step.after) loadStep(registry.stepOf(step.after));
    kqGetWayItemTable& ways = edit<kqGetWayItemTable>();
    kqTranslationTable& translations = edit<kqTranslationTable>();
    kqTableLoad load{*this, *this, step.module, ways, translations, 1};
    try {
        step.load(load);
    } catch (...) {
        m_stepStarted[i] = 0;  // the next lookup tries again, and fails as loudly
        if (!m_loadFailure) m_loadFailure = std::current_exception();
        throw;
    }
    m_stepLoaded[i] = 1;
    // The steps after the tables that finish this one, once every table they name is in.
    const std::vector<kqTableFinish>& finishes = registry.finishes();
    for (size_t k = 0; k < finishes.size(); ++k) {
        if (m_finishRun[k]) continue;
        const std::vector<const char*>& needs = finishes[k].needs;
        if (std::none_of(needs.begin(), needs.end(), [&](const char* need) { return registry.stepOf(need) == i; }))
            continue;
        for (const char* need : needs) loadStep(registry.stepOf(need));
        bool ready = !m_finishRun[k];
        for (const char* need : needs) ready = ready && m_stepLoaded[registry.stepOf(need)];
        if (!ready) continue;  // one still loading runs it when it ends
        m_finishRun[k] = 1;
        kqTableLoad post{*this, *this, nullptr, ways, translations, 1};
        finishes[k].run(post);
    }
}

void kqDataConfig::loadTables(unsigned threads) {
    const kqTableRegistry& registry = kqTableRegistry::game();
    const std::vector<kqTableStep>& steps = registry.steps();
    kqTranslationTable& translations = edit<kqTranslationTable>();
    kqGetWayItemTable& allWays = edit<kqGetWayItemTable>();
    auto runStepOn = [&](size_t i, kqGetWayItemTable& ways) {
        kqTableLoad load{*this, *this, steps[i].module, ways, translations, m_loadThreads};
        steps[i].load(load);
    };
    auto runPostOn = [&](size_t k, kqGetWayItemTable& ways) {
        kqTableLoad load{*this, *this, nullptr, ways, translations, m_loadThreads};
        registry.finishes()[k].run(load);
    };
    if (threads == 1) {
        for (size_t i = 0; i < steps.size(); ++i) runStepOn(i, allWays);
        for (size_t k = 0; k < registry.finishes().size(); ++k) runPostOn(k, allWays);
        return;
    }
    // Spread over threads: the translation list (itself read in parts) and the steps that need no other table from the start, the longest first; once the translations
    // are all in, the steps that translate and the steps after the tables (each once the tables
    // it names are in), which the threads then take before any other, the longest first. Each
    // step writes only its own members; the ways a step registers are kept apart and given to
    // the shared table afterwards, in list order. Each step's log lines are kept apart too and
    // written in list order, so the log reads as one thread's would, and a failing step ends the
    // load where one thread would have ended it.
    const std::vector<kqTableFinish>& posts = registry.finishes();
    const size_t entries = steps.size() + posts.size();  // the steps, those after the tables
    std::vector<std::vector<std::string>> logs(entries);
    std::vector<std::exception_ptr> faults(entries);
    std::vector<kqGetWayItemTable> ways;  // what each entry registers, replayed in entry order
    ways.reserve(entries);
    for (size_t e = 0; e < entries; ++e) ways.push_back(kqGetWayItemTable::recorder());
    // Each step runs once, on the first thread that comes to it; a thread that comes to one
    // already taken goes on, since no thread waits for another's step: what depends on a step
    // runs on the thread that ends it.
    auto taken = std::make_unique<std::atomic<bool>[]>(steps.size());
    auto take = [&](size_t i) { return !taken[i].exchange(true, std::memory_order_acq_rel); };
    // A step after the tables runs on the thread that ends the last of what it waits for (the
    // tables it names and the translations), so no thread sits waiting for a table being read.
    const LoadPlan& plan = loadPlan();
    auto pending = std::make_unique<std::atomic<size_t>[]>(posts.size());
    for (size_t k = 0; k < posts.size(); ++k)
        pending[k].store(plan.needsOf[k].size() + 1, std::memory_order_relaxed);  // and the translations
    auto release = [&](size_t k) {
        if (pending[k].fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        for (size_t i : plan.needsOf[k])
            if (faults[i]) return;  // left out, as one thread leaves it
        const size_t entry = steps.size() + k;
        kqRunCaptured(logs[entry], faults[entry], [&] { runPostOn(k, ways[entry]); });
    };
    // Entry i is the step i. A step that reads another's table runs once that table is in
    // and its own turn in the list has come (after the translations, for one that translates),
    // on the thread that brings the later of the two: a thread whose turn comes first runs that
    // table itself when no thread has taken it yet, and else goes on. It is left out when that
    // table fails: the load ends there in any case.
    auto waitingFor = std::make_unique<std::atomic<int>[]>(steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        if (plan.after[i] != LoadPlan::kNone) waitingFor[i].store(2, std::memory_order_relaxed);  // its table, its turn
    std::function<void(size_t)> arrive;
    auto runTaken = [&](size_t i) {
        const size_t need = plan.after[i];
        if (need == LoadPlan::kNone || !faults[need])
            kqRunCaptured(logs[i], faults[i], [&] { runStepOn(i, ways[i]); });
        for (size_t k : plan.postsAfterStep[i]) release(k);
        for (size_t reader : plan.readersOf[i]) arrive(reader);
    };
    arrive = [&](size_t i) {
        if (waitingFor[i].fetch_sub(1, std::memory_order_acq_rel) == 1 && take(i)) runTaken(i);
    };
    auto runStep = [&](size_t i) {
        if (const size_t need = plan.after[i]; need != LoadPlan::kNone) {
            if (take(need)) runTaken(need);
            return arrive(i);
        }
        if (take(i)) runTaken(i);
    };
    const std::vector<size_t>& early = plan.early;
    const std::vector<size_t>& afterTranslations = plan.afterTranslations;
    kqRunParallel(early.size() + 1, threads, [&](size_t t) {
        if (t >= 1) return runStep(early[t - 1]);
        kqRunCaptured(logs[0], faults[0], [&] { translations.load(steps[0].module, threads); });
        if (faults[0]) return;
        kqRunParallel(afterTranslations.size(), threads, [&](size_t k) {
            const size_t entry = afterTranslations[k];
            if (entry < steps.size()) return runStep(entry);
            release(entry - steps.size());
        });
    });

    size_t failedAt = entries;
    for (size_t e = 0; e < entries; ++e)
        if (faults[e]) {
            failedAt = e;
            break;
        }
    for (size_t e = 0; e < failedAt; ++e) ways[e].replayInto(allWays);
    for (size_t e = 0; e < entries && e <= failedAt; ++e)
        for (const std::string& line : logs[e]) engine::logLine(line);
    if (failedAt < entries) std::rethrow_exception(faults[failedAt]);
}

// ---- Lookups ----------------------------------------------------------------------------

kqAwardList kqDataConfig::parseAwardItemContains(std::string_view text) { return readAwardList(text); }

std::vector<kqRankRangeAward> buildRankRanges(const kqCsvRecords& rows, std::string_view column) {
    std::vector<kqRankRangeAward> out;
    const int n = static_cast<int>(rows.size());
    auto awardText = [&](int p) {
        const kqCsvValue* v = rows[p - 1].get(column);
        return v ? cellText(*v) : std::string();
    };
    int start = 1;
    for (int p = 1; p <= n; ++p) {
        if (p < start) continue;
        const std::string text = awardText(p);
        int q = p + 1;
        while (q <= n && awardText(q) == text) ++q;
        if (q <= n) {
            out.push_back({start, q - 1, readAwardList(text)});
            start = q;
        } else {
            out.push_back({start, n, readAwardList(text)});
            break;
        }
    }
    return out;
}

std::optional<double> kqPriceByUse(const nlohmann::ordered_json& priceList, int usesToday) {
    if (!priceList.is_array() || priceList.empty()) return std::nullopt;
    size_t index = usesToday < 0 ? 0 : std::min<size_t>(static_cast<size_t>(usesToday), priceList.size() - 1);
    return kqJsonNumber(priceList[index]);
}

kqDataConfig* createDataConfig() {
    auto config = std::make_unique<kqDataConfig>();
    config->init();
    return config.release();
}
