/*
 * Hands libFuzzer's bytes to run uncopied, and ignores whether they were accepted.
 */
#include <cstdint>

#include "fuzz/target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    hxlov::fuzz::run({reinterpret_cast<const char*>(bytes), size});
    return 0;
}
