#include "shortage/shortage.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace hxlov::test {
namespace {

Shortage* g_shortage = nullptr;
std::size_t g_blocksInUse = 0;

bool isInXerces(void* code) noexcept {
    dl_find_object library;
    return _dl_find_object(code, &library) == 0 && std::strstr(library.dlfo_link_map->l_name, "libxerces");
}

void* allocate(std::size_t size, void* caller) noexcept {
    if (g_shortage && !isInXerces(caller) && g_shortage->refuses()) return nullptr;
    void* const block = std::malloc(size > 0 ? size : 1);
    if (block) ++g_blocksInUse;
    return block;
}

void* orThrow(void* block) { return block ? block : throw std::bad_alloc(); }

void release(void* block) noexcept {
    if (block) --g_blocksInUse;
    std::free(block);
}

}  // namespace

Shortage::Shortage(Kind kind, std::size_t granted) noexcept : m_kind(kind), m_granted(granted) { g_shortage = this; }

Shortage::~Shortage() { g_shortage = nullptr; }

bool Shortage::refuses() noexcept {
    const std::size_t earlier = m_requests++;
    return m_kind == Kind::Lasting ? earlier >= m_granted : earlier == m_granted;
}

std::size_t blocksInUse() noexcept { return g_blocksInUse; }

}  // namespace hxlov::test

// Each form is replaced, since a sanitizer has its own of each and would not pass one on to another.

using hxlov::test::allocate;
using hxlov::test::orThrow;
using hxlov::test::release;

void* operator new(std::size_t size) { return orThrow(allocate(size, __builtin_return_address(0))); }
void* operator new[](std::size_t size) { return orThrow(allocate(size, __builtin_return_address(0))); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, __builtin_return_address(0));
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size, __builtin_return_address(0));
}

void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
