// A saved value in the table-literal form, read back; what it gives is written again and read
// once more, as a value saved from a read value is.
// fuzz-links: gamebase
#include <nlohmann/json.hpp>

#include "game/gamebase/GlobalVars.hpp"
#include "tests/fuzz/support/FuzzEngine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kqfuzz::quietLog();
    const nlohmann::ordered_json value = rvUnserialize(std::string_view(reinterpret_cast<const char*>(data), size));
    if (std::optional<std::string> again = serialize(value)) (void)rvUnserialize(*again);
    return 0;
}
