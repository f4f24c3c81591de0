// Makes allocations fail. A program that uses this has an operator new of its own, which serves every library and
// component that it loads, and so BSTRs and CoTaskMemAlloc too. For a program with one thread.
//
// Xerces is always served: it gives up its clean-up on purpose when memory runs out, so nothing could be asked of
// what follows. ICU, expat and the database drivers call malloc. The blocks come from malloc as well, where the
// sanitizers watch them.

#pragma once

#include <cstddef>

namespace hxlov::test {

/// While it lives, `granted` allocations succeed and the next one fails. One at a time.
class Shortage {
public:
    enum class Kind {
        Passing,  ///< Later allocations succeed, so code that overlooks the failure goes on to a wrong result.
        Lasting,  ///< Later allocations fail too, also those of whatever handles the failure.
    };

    Shortage(Kind kind, std::size_t granted) noexcept;
    Shortage(const Shortage&) = delete;
    Shortage& operator=(const Shortage&) = delete;
    ~Shortage();

    bool hasStruck() const noexcept { return m_requests > m_granted; }

    /// Counts a request, and decides on it.
    bool refuses() noexcept;

private:
    Kind m_kind;
    std::size_t m_granted;
    std::size_t m_requests = 0;
};

/// How many blocks have been allocated and not yet freed.
std::size_t blocksInUse() noexcept;

}  // namespace hxlov::test
