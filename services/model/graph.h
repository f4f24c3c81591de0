// Copying, comparing and releasing graphs of model objects.
//
// All three walk a work list rather than the stack, and visit each object once: a cycle ends, a long chain is no
// deeper than a short one, and what is shared in the source is shared in the copy. Each serves one call on one thread.

#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "com/calls.h"

namespace hxlov::model {

class Copier;
class Comparer;
class Releaser;

/// What the classes of this model know of each other. An object that does not answer it is foreign.
struct INode : Extends<IUnknown, "6B0F3C52-8D1E-4A77-9C35-E2A41D7B90F6"_guid> {
    /// The same address for all objects of one class.
    virtual const void* classKey() const noexcept = 0;
    virtual CComPtr<INode> makeBlank() const = 0;
    /// In both, the argument is of this object's class.
    virtual void copyMembers(const INode& source, Copier& copier) = 0;
    virtual bool sameMembers(const INode& other, Comparer& comparer) const = 0;
    virtual void releaseMembers(Releaser& releaser) noexcept = 0;
    /// The object's place in a Releaser's work list; null unless the caller's reference is the only one.
    virtual CComPtr<INode>* releaseLink() noexcept = 0;
};

class Copier {
public:
    explicit Copier(bool deep) noexcept : m_deep(deep) {}

    /// Fills `blank` from `source`. Inside a deep copy, `standIn` takes the place of `source`.
    void run(INode& blank, INode& source, INode& standIn);

    template <class T>
    T copy(const T& value) {
        return value;
    }

    /// A foreign object is asked to clone itself; without a Clone it is shared.
    template <class I>
    CComPtr<I> copy(const CComPtr<I>& object) {
        if (!m_deep || !object) return object;
        if (const auto node = tryQuery<INode>(object)) return query<I>(copyNode(*node));
        if constexpr (requires { &I::Clone; }) {
            CComPtr<IUnknown>& clone = m_copies[query<IUnknown>(object)];
            if (!clone) clone = get(object, &I::Clone, VARIANT_TRUE);
            return query<I>(clone);
        } else {
            return object;
        }
    }

    CComVariant copy(const CComVariant& value);

    template <class T>
    std::vector<T> copy(const std::vector<T>& values) {
        std::vector<T> copies;
        copies.reserve(values.size());
        for (const T& value : values) copies.push_back(copy(value));
        return copies;
    }

    template <class Key, class T, class Order>
    std::map<Key, T, Order> copy(const std::map<Key, T, Order>& values) {
        std::map<Key, T, Order> copies;
        for (const auto& [key, value] : values) copies.emplace_hint(copies.end(), key, copy(value));
        return copies;
    }

private:
    /// The copy of `source`, which may still be blank.
    IUnknown* copyNode(INode& source);

    bool m_deep;
    std::map<IUnknown*, CComPtr<IUnknown>> m_copies;
    std::vector<std::pair<INode*, INode*>> m_unfilled;  ///< Copy and source.
};

class Comparer {
public:
    /// Whether both have the same class and, all the way down, the same members.
    static bool equal(const INode& left, const INode& right);

    /// The same for two values of a member.
    template <class T>
    static bool equalValues(const T& left, const T& right) {
        Comparer comparer;
        return comparer.same(left, right) && comparer.checkExpected();
    }

    template <class T>
    bool same(const T& left, const T& right) {
        return left == right;
    }

    /// For two objects of the model, true only means that they have been put on the work list.
    template <class I>
    bool same(const CComPtr<I>& left, const CComPtr<I>& right) {
        if (left.get() == right.get()) return true;
        if (!left || !right) return false;
        if (const auto node = tryQuery<INode>(left)) return expectSame(node, tryQuery<INode>(right));
        if constexpr (requires { &I::Equals; }) {
            return get(left, &I::Equals, right.get()) != VARIANT_FALSE;
        } else {
            return query<IUnknown>(left).get() == query<IUnknown>(right).get();
        }
    }

    /// Exact numbers are compared by value, whatever their width.
    bool same(const CComVariant& left, const CComVariant& right);

    template <class T>
    bool same(const std::vector<T>& left, const std::vector<T>& right) {
        return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                          [&](const T& a, const T& b) { return this->same(a, b); });
    }

    template <class Key, class T, class Order>
    bool same(const std::map<Key, T, Order>& left, const std::map<Key, T, Order>& right) {
        return std::equal(left.begin(), left.end(), right.begin(), right.end(), [&](const auto& a, const auto& b) {
            return a.first == b.first && this->same(a.second, b.second);
        });
    }

private:
    using Pair = std::pair<const INode*, const INode*>;

    bool expectSame(const INode* left, const INode* right);
    bool checkExpected();

    std::set<Pair> m_seen;
    std::vector<Pair> m_unchecked;
};

/// Its work list runs through the objects themselves, so it needs no memory.
class Releaser {
public:
    /// Lets go of the objects that `node` holds, and so on through all that nobody else holds.
    static void run(INode& node) noexcept;

    void release(auto&) noexcept {}

    template <class I>
    void release(CComPtr<I>& object) noexcept {
        auto node = tryQuery<INode>(object);
        object = nullptr;
        add(std::move(node));
    }

    void release(CComVariant& value) noexcept;

    template <class T>
    void release(std::vector<T>& values) noexcept {
        for (T& value : values) release(value);
    }

    template <class Key, class T, class Order>
    void release(std::map<Key, T, Order>& values) noexcept {
        for (auto& entry : values) release(entry.second);
    }

private:
    void add(CComPtr<INode> node) noexcept;

    CComPtr<INode> m_first;
};

}  // namespace hxlov::model
