#pragma once
// A typewriter for plain labels: reveals a text character by character (UTF-8 sequences, so
// a character is never cut), one every 0.032 s, or every 0.015 s after addSpeed. The shown
// count is always reckoned from start, so a speed-up jumps ahead at once.
#include <memory>
#include <string>
#include <string_view>

#include "engine/Label.hpp"

class kqPrinterLabel {
public:
    static constexpr double kNormalSecondsPerWord = 0.032;
    static constexpr double kFastSecondsPerWord = 0.015;

    static std::unique_ptr<kqPrinterLabel> create();

    void start(engine::Label* label, const std::string& content);
    // Adds the seconds and shows the characters due (at least the first).
    void update(float dt);
    void addSpeed() { PRINT_SPEED_PERWORD = kFastSecondsPerWord; }
    // No label, or every character shown.
    bool isEnd() const;

    static int getWordsCount(std::string_view text);
    // The first n characters; at least one when the text is not empty.
    static std::string getSubWords(std::string_view text, int n);

    engine::RefPtr<engine::Label> label;
    std::string content;
    int wordsCount = 0;
    int wordsIndex = 0;
    double accumTime = 0;
    double PRINT_SPEED_PERWORD = kNormalSecondsPerWord;
};
