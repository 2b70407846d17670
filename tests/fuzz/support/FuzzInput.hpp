#pragma once
// The input of a fuzz target as text. Each target is one LLVMFuzzerTestOneInput over one reader
// of text that comes from outside (an answer, a frame, a data file, a layout, a script, a
// request); libFuzzer calls it many times in one process, so a target leaves nothing of one
// input behind for the next: what it makes per input it frees, and the caches it fills it
// empties.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kqfuzz {

inline std::string textOf(const uint8_t* data, size_t size) {
    return size ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

// How much of the input the target's reader took in (nodes, records, bones), added up by the
// targets that count it: the replay's reading check (fuzz_NAME_replay --expect-read FILE)
// fails on 0, so a target whose input stops reaching the reader is caught.
inline size_t& readCount() {
    static size_t count = 0;
    return count;
}

}  // namespace kqfuzz
