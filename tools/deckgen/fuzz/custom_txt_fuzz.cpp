// Feeds arbitrary bytes to the Custom.txt parser: it must never crash, and every name it
// returns must be within the limit and free of control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "presentation/deck_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto names = qel::parseCustomDeckNames(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& name : names) {
        if (name.size() > qel::CustomNameCharLimit * 4) std::abort();
        for (char c : name) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7F) std::abort();
        }
    }
    return 0;
}
