// A form post as the stand-in's publisher account service reads it: the first line is the
// path, the rest the form body. Each input is answered as it came (its signature most likely
// refused) and again signed with the service's secret, so that the operations behind the
// signature check are reached too.
#include <string>

#include "server/kqAccountService.hpp"
#include "tests/fuzz/support/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = kqfuzz::textOf(data, size);
    const size_t line = text.find('\n');
    const std::string path = text.substr(0, line);
    const std::string body = line == std::string::npos ? std::string() : text.substr(line + 1);
    static constexpr const char* kSecret = "0123456789abcd";
    kqserver::AccountService service(kSecret);
    (void)service.answer(path, body);
    const auto fields = kqserver::formFields(body);
    if (!fields) return 0;
    (void)service.answer(path, body + "&sign=" + kqserver::AccountService::signatureOf(*fields, kSecret));
    return 0;
}
