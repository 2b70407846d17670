/*
 * Turns elapsed time into a count of characters: start stores the text and resets the clock, and
 * update derives the count and rewrites the label until isEnd holds. Counting and cutting share
 * RichLabelTTF's UTF-8 steps, so they agree.
 */
#include "game/gamelogic/ui/kqPrinterLabel.hpp"

#include <algorithm>
#include <cmath>

#include "game/gamelogic/ui/RichLabelTTF.hpp"

std::unique_ptr<kqPrinterLabel> kqPrinterLabel::create() { return std::make_unique<kqPrinterLabel>(); }

void kqPrinterLabel::start(engine::Label* plain, const std::string& text) {
    label = plain;
    content = text;
    wordsCount = getWordsCount(content);
    wordsIndex = 0;
    accumTime = 0;
    PRINT_SPEED_PERWORD = kNormalSecondsPerWord;
}

// An empty text has a count of 0 and is at its end straight after start.
bool kqPrinterLabel::isEnd() const { return !label || wordsIndex >= wordsCount; }

void kqPrinterLabel::update(float dt) {
    if (isEnd()) return;
    accumTime += dt;
    // Frame times come as floats: the allowance keeps a whole number of steps (0.32 s of
    // 0.032 s) from rounding down to one less.
    const double due = std::floor(accumTime / PRINT_SPEED_PERWORD + 1e-6);
    // 0.1 s at the normal speed gives floor(3.125) = 3; the cap stops a long frame from
    // overshooting.
    wordsIndex = static_cast<int>(std::min<double>(due, wordsCount));
    label->setString(getSubWords(content, wordsIndex));
}

int kqPrinterLabel::getWordsCount(std::string_view text) { return RichLabelTTF::_calStringLength(text); }

std::string kqPrinterLabel::getSubWords(std::string_view text, int n) {
    n = std::max(n, 1);
    size_t at = 0;
    for (int i = 0; i < n && at < text.size(); ++i) at += RichLabelTTF::charLengthAt(text, at);
    return std::string(text.substr(0, at));
}
