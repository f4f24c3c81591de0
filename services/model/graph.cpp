#include "model/graph.h"

#include "com/dispatch.h"
#include "win32/thread_slot.h"

namespace hxlov::model {
namespace {

/// The run in progress on this thread. A chain that passes through a foreign object comes back to it.
const ThreadSlot<Releaser*> g_releaser;

bool isObject(const VARIANT& value) { return value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH; }

bool isExactNumber(const VARIANT& value) {
    constexpr VARTYPE kTypes[] = {VT_I1, VT_UI1, VT_I2,  VT_UI2,  VT_I4, VT_UI4,
                                  VT_I8, VT_UI8, VT_INT, VT_UINT, VT_CY, VT_DECIMAL};
    return std::find(std::begin(kTypes), std::end(kTypes), value.vt) != std::end(kTypes);
}

}  // namespace

void Copier::run(INode& blank, INode& source, INode& standIn) {
    if (m_deep) m_copies.emplace(&source, &standIn);
    blank.copyMembers(source, *this);
    while (!m_unfilled.empty()) {
        const auto [next, original] = m_unfilled.back();
        m_unfilled.pop_back();
        next->copyMembers(*original, *this);
    }
}

CComVariant Copier::copy(const CComVariant& value) {
    const auto node = m_deep ? tryQuery<INode>(objectOf(value)) : CComPtr<INode>();
    return node ? changeType(CComVariant(copyNode(*node)), value.vt) : value;
}

IUnknown* Copier::copyNode(INode& source) {
    CComPtr<IUnknown>& known = m_copies[&source];
    if (!known) {
        CComPtr<INode> blank = source.makeBlank();
        m_unfilled.emplace_back(blank, &source);
        known = std::move(blank);
    }
    return known;
}

bool Comparer::equal(const INode& left, const INode& right) {
    Comparer comparer;
    return comparer.expectSame(&left, &right) && comparer.checkExpected();
}

bool Comparer::checkExpected() {
    while (!m_unchecked.empty()) {
        const auto [one, other] = m_unchecked.back();
        m_unchecked.pop_back();
        if (!one->sameMembers(*other, *this)) return false;
    }
    return true;
}

bool Comparer::same(const CComVariant& left, const CComVariant& right) {
    if (isObject(left) && isObject(right)) {
        return same(CComPtr<IUnknown>(objectOf(left)), CComPtr<IUnknown>(objectOf(right)));
    }
    if (isExactNumber(left) && isExactNumber(right)) return changeType(left, VT_BSTR) == changeType(right, VT_BSTR);
    return left == right;
}

bool Comparer::expectSame(const INode* left, const INode* right) {
    if (!right || left->classKey() != right->classKey()) return false;
    if (left != right && m_seen.emplace(left, right).second) m_unchecked.emplace_back(left, right);
    return true;
}

void Releaser::run(INode& node) noexcept {
    if (Releaser* const current = g_releaser.get()) return node.releaseMembers(*current);

    // Without room for the key, a chain that comes back here is released by a run of its own.
    Releaser releaser;
    const bool registered = g_releaser.set(&releaser);
    node.releaseMembers(releaser);
    // Each object adds its own members as it ends.
    while (const CComPtr<INode> next = std::move(releaser.m_first)) {
        releaser.m_first = std::move(*next->releaseLink());
    }
    if (registered) static_cast<void>(g_releaser.set(nullptr));
}

void Releaser::release(CComVariant& value) noexcept {
    auto node = tryQuery<INode>(objectOf(value));
    VariantClear(&value);
    add(std::move(node));
}

void Releaser::add(CComPtr<INode> node) noexcept {
    CComPtr<INode>* const link = node ? node->releaseLink() : nullptr;
    if (link) *link = std::exchange(m_first, std::move(node));
}

}  // namespace hxlov::model
