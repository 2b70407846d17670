#pragma once
// The data configuration: the one object that loads, at start-up, every data table the features
// register (kqTables), in their registered order and spread over threads, runs the steps after
// the tables (award texts become award lists, rank ranges, star awards, where-to-obtain ways,
// translations) and holds what they made. Start-up makes it with createDataConfig() after the
// message handler and before the login object, and stores it in g_DataConfig; exit deletes it.
// Tables never change after init, beside the few a feature reads on their first lookup; records
// are shared, not copied.
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/gamebase/kqDataLoader.hpp"
#include "game/gamecore/data/kqTables.hpp"

// One rank range of the open-server rankings: ranks beginFlag..endFlag share one award.
struct kqRankRangeAward {
    int beginFlag = 0;
    int endFlag = 0;
    kqAwardList awardList;
};

// The tables are registered by their features (the shared ones by data/kqSharedTables.hpp) and
// found by type (kqTables::get<T>(), or find<T>() on the object); the object keeps the load, its
// order and its threads, and holds what the load made.
class kqDataConfig : public kqTableStore {
public:
    kqDataConfig();
    ~kqDataConfig();
    kqDataConfig(const kqDataConfig&) = delete;
    kqDataConfig& operator=(const kqDataConfig&) = delete;

    // ---- Lifecycle ----------------------------------------------------------------------
    // Loads the whole load list in its order, then runs the post-steps, once. A module that
    // is missing or unreadable throws std::runtime_error whose text names the module.
    // The independent tables load on up to `threads` threads; one thread loads the list in
    // order. Any count gives the same tables and the same log lines in the same order.
    void init(unsigned threads = kqDefaultLoadThreads());
    // For a program that reads a few of the tables (the headless battle): loads the translations
    // now (a module that is missing throws as init's do) and every other table on its first
    // lookup, with the table its load reads and the steps after the tables that finish it (and
    // what those read), each once, on the calling thread. The tables a lookup finds are the
    // ones init makes; the ways to obtain items hold those of the tables loaded so far.
    void initOnDemand();
    // On demand: the first load that failed at a lookup, none else. A lookup inside a guarded
    // callback (a fight's) is logged and the callback left, so a program that must not go on
    // with a table missing asks for it here.
    std::exception_ptr failedLoad() const { return m_loadFailure; }
    // Does nothing: the tables stay until the object is deleted at exit.
    void free() {}

    // The module names of the load list, in load order: every registered step by its place.
    static const std::vector<std::string>& loadList();

    // ---- Lookups ------------------------------------------------------------------------
    // The award-list rule: one entry {type, value, number} per element; "", "[]", a bare
    // number and unreadable text give an empty list.
    static kqAwardList parseAwardItemContains(std::string_view text);


    // The threads the load was started with; the big tables read their rows in parts on them.
    unsigned m_loadThreads = 1;

private:
    void loadTables(unsigned threads);
    const void* loadOnDemand(size_t slot) const override;
    void loadStep(size_t step);
    bool m_initDone = false;
    bool m_onDemand = false;
    std::vector<char> m_stepStarted, m_stepLoaded, m_finishRun;  // by step and finishing step, on demand
    std::exception_ptr m_loadFailure;
};

// The rank-range rule: runs of consecutive rows whose award text (column `column`) is the
// same, compared as written, become one range each, covering 1..n without gaps.
std::vector<kqRankRangeAward> buildRankRanges(const kqCsvRecords& rows, std::string_view column);

// A price list by use (config/game_common): after `usesToday` uses the next one costs entry
// usesToday + 1, and once the uses reach the list's length, the last entry. Absent for a
// value that is no list of numbers or an empty list.
std::optional<double> kqPriceByUse(const nlohmann::ordered_json& priceList, int usesToday);

// Makes the data configuration and runs init; the caller owns the result (start-up keeps it
// in g_DataConfig, exit deletes it). Exceptions of init pass through, nothing leaks.
kqDataConfig* createDataConfig();


extern kqDataConfig* g_DataConfig;
