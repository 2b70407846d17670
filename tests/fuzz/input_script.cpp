// An input script of the host (--input FILE), read for the default frame.
#include "app/InputScript.hpp"
#include "tests/fuzz/support/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    (void)app::parseInputScript(kqfuzz::textOf(data, size), engine::Size{1136, 640}, error);
    return 0;
}
