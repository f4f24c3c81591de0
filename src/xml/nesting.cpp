#include "xml/nesting.h"

#include <pthread.h>

#include <cstdint>
#include <new>

#include "com/error.h"
#include "win32/thread_slot.h"
#include "xml/arguments.h"

namespace hxlov {
namespace {

/// Room for the innermost object to be created, which may load a component, and for the error to be thrown.
constexpr std::uintptr_t kStackReserve = 96 << 10;

// Each component counts for itself, and a host's thread may have a small stack: hence the second test.
const ThreadSlot<int> g_depth;
const ThreadSlot<std::uintptr_t> g_stackEnd;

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
    std::uintptr_t end = g_stackEnd.get();
    if (end == 0) {
        end = findStackEnd();
        static_cast<void>(g_stackEnd.set(end));  // Without room for the key, the next level asks again.
    }
    return reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0)) - end < kStackReserve;
}

}  // namespace

NestingLevel::NestingLevel() {
    const int depth = g_depth.get();
    if (depth == kMaxObjectNesting || stackIsNearlyUsedUp()) {
        throwReported(kNestedTooDeeply, kXmlFunction,
                      u"The objects are nested too deeply, or one of them contains itself.");
    }
    if (!g_depth.set(depth + 1)) throw std::bad_alloc();
}

// The thread has room for the key: the constructor has set it.
NestingLevel::~NestingLevel() { static_cast<void>(g_depth.set(g_depth.get() - 1)); }

}  // namespace hxlov
