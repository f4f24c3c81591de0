#include "xml/nesting.h"

#include <pthread.h>

#include <cstdint>

#include "com/error.h"

namespace hxlov {
namespace {

/// Room for the innermost object to be created, which may load a component, and for the error to be thrown.
constexpr std::uintptr_t kStackReserve = 96 << 10;

// Each component counts for itself, and a host's thread may have a small stack: hence the second test.
thread_local int g_depth = 0;
thread_local std::uintptr_t g_stackEnd = 0;

/// The lowest address of the calling thread's stack; 0 when the system does not tell.
std::uintptr_t findStackEnd() noexcept {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    void* end = nullptr;
    std::size_t size = 0;
    pthread_attr_getstack(&attributes, &end, &size);
    pthread_attr_destroy(&attributes);
    return reinterpret_cast<std::uintptr_t>(end);
}

bool stackIsNearlyUsedUp() noexcept {
    if (g_stackEnd == 0) g_stackEnd = findStackEnd();
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) - g_stackEnd < kStackReserve;
}

}  // namespace

NestingLevel::NestingLevel() {
    if (g_depth == kMaxObjectNesting || stackIsNearlyUsedUp()) {
        throwError(kNestedTooDeeply, u"The objects are nested too deeply, or one of them contains itself.");
    }
    ++g_depth;
}

NestingLevel::~NestingLevel() { --g_depth; }

}  // namespace hxlov
