// The bound on objects inside objects, which are saved and loaded by recursion.

#pragma once

#include "com/hresult.h"

namespace hxlov {

/// A schema nests one level for each field in a chain of siblings.
inline constexpr int kMaxObjectNesting = 1000;

/// The system's code for a stack overflow.
inline constexpr HRESULT kNestedTooDeeply = HRESULT_FROM_WIN32(1001);

/// One level on the calling thread, for the life of the object. Throws kNestedTooDeeply beyond kMaxObjectNesting,
/// and sooner when the thread's stack is nearly used up; std::bad_alloc when the thread has no room to count.
class NestingLevel {
public:
    NestingLevel();
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    ~NestingLevel();
};

}  // namespace hxlov
