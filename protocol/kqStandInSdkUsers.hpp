#pragma once
// The users the stand-in channel SDK logs in, shared by the desktop's stand-in platform and
// the stand-in login server, which takes each in its channel's token form. The tokens hold
// only characters that URL encoding and URI decoding leave as they are, so that every form
// reads the same on both sides; `tokenBase64` is the standard Base64 of `token`.
#include <string_view>

namespace kqStandInSdkUsers {

struct User {
    std::string_view id;
    std::string_view idEx;  // empty: the SDK has no second id for the user
    std::string_view token;
    std::string_view tokenBase64;
};

inline constexpr User kUsers[] = {
    {"sdk-an", "qq;open-an", "tk-an-7f3a", "dGstYW4tN2YzYQ=="},
    {"sdk-binh", "", "tk-binh-2c9e", "dGstYmluaC0yYzll"},
};

// The receipts the stand-in store issues, each for one product: the stand-in game server
// takes an iOS order once per receipt, and only for the product the receipt was issued for.
struct StoreReceipt {
    std::string_view receipt;
    std::string_view productId;
};
inline constexpr std::string_view kReceiptPrefix = "kqstore-";
inline constexpr StoreReceipt kStoreReceipts[] = {
    {"kqstore-0001-9f2c", "dravlin30030"},
    {"kqstore-0002-41d7", "dravlin10006"},
    {"kqstore-0003-c08e", "dravlin10648"},
};

}  // namespace kqStandInSdkUsers
