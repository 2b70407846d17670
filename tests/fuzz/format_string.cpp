// A string-table text with its format directives, and the numbers that fill them: the text is
// the input up to its first zero byte, the numbers are the bytes after it, eight at a time.
// fuzz-links: gamebase
#include <cstring>
#include <vector>

#include "game/gamebase/kqTextUtil.hpp"
#include "tests/fuzz/support/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t formatSize = zero ? static_cast<size_t>(zero - data) : size;
    std::vector<long long> numbers;
    for (size_t at = formatSize + 1; at + sizeof(long long) <= size; at += sizeof(long long)) {
        long long n = 0;
        std::memcpy(&n, data + at, sizeof n);
        numbers.push_back(n);
    }
    (void)kqUtil::formatString(std::string_view(reinterpret_cast<const char*>(data), formatSize), numbers);
    return 0;
}
