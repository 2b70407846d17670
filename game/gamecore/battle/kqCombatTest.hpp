#pragma once
// Local test battles for development (the battle system's combatTest): a battle-ready record
// built from the test record that ships with the data tables (config/test/testCombat_test),
// started as a local battle without the server. Its record always carries the same seed, so a
// test battle is the same fight every time it is played.
#include <memory>

#include <nlohmann/json_fwd.hpp>

class kqCombatTest {
public:
    // The seed every test battle is played with.
    static constexpr int kRandomSeed = 271828;
    static constexpr int kMaxRoundNum = 30;

    static std::unique_ptr<kqCombatTest> create();
    ~kqCombatTest();
    // Loads the test record into testData1 and testData5 (one shared record); nothing, with a
    // log line, when the data tables lack it.
    void init();

    // Starts the record as a local battle on that scene with that talk; nothing without one.
    void play(const std::shared_ptr<nlohmann::ordered_json>& info, int sceneId, int talkId);
    void play1();  // scene 11
    void play2();  // no record: nothing
    void play3();  // no record: nothing
    void play4();  // no record: nothing
    void play5();  // scene 15

    std::shared_ptr<nlohmann::ordered_json> testData1, testData2, testData3, testData4, testData5;

private:
    kqCombatTest() = default;
};
