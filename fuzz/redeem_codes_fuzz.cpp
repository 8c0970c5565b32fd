// Any bytes as the redeem code document: codes that grant only what may be granted, each
// accepted at most once.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/services/LocalRedeemCodes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hl;
    fuzz::QuietEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    LocalRedeemCodes codes(text);
    if (!codes.Available()) return 0;
    const std::string tries[] = {"HOLDLINE-WELCOME", " holdline-welcome ", "", text.substr(0, 24)};
    int accepted = 0;
    for (const auto& code : tries) {
        codes.Submit(code, [&](const RedeemAnswer& a) {
            if (!a.Accepted()) return;
            ++accepted;
            fuzz::Require(!a.contents.empty());
            for (const auto& e : a.contents)
                fuzz::Require(e.objectType >= 1 && e.objectType <= 6 && e.objectId >= 0 && e.objectNum >= 1);
        });
    }
    codes.Pump();
    // The first two are one code.
    fuzz::Require(accepted <= 2);
    return 0;
}
