/*
 * Checks Clone, CopyTo, Equals and the release of the engine's objects on graphs that a simple
 * recursive walk would get wrong: shared objects, cycles, very long chains and objects of other
 * implementations. The graphs come from the helpers of the fixture. A copy is usually judged by
 * equal, and by comparing pointers where identity matters. Tests that build a cycle cut it again
 * at the end, because reference counts alone would never free it.
 */
#include "fixture.h"
#include "support/small_stack.h"

namespace hxlov::test {
namespace {

using Copying = EngineTest;

/// A value of another implementation. It equals any other of its kind, and cannot be cloned when it is `broken`.
struct ForeignValue final : ComObject<IOHXValue> {
    explicit ForeignValue(bool isBroken = false) : broken(isBroken) {}

    HRESULT Clone(VARIANT_BOOL, IOHXValue** clone) override {
        // A broken value makes the deep copy of whatever holds it fail.
        return broken ? E_ACCESSDENIED : comMethod(clone, [] { return make<ForeignValue>(); });
    }
    HRESULT CopyTo(IOHXValue*, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT Equals(IOHXValue* other, VARIANT_BOOL* same) override {
        // True unless the other is a discrete value, which is how the engine's own value is told
        // apart.
        return copyOut(toVariantBool(!tryQuery<IOHXDiscreteValue>(other)), same);
    }
    HRESULT get_ClassName(BSTR*) override { return E_NOTIMPL; }
    HRESULT ComputeText(BSTR*) override { return E_NOTIMPL; }
    HRESULT DisplayText(HnLocale, BSTR*) override { return E_NOTIMPL; }

    bool broken;
};

TEST_F(Copying, WhatIsSharedInTheSourceIsSharedInTheCloneButNotBetweenThem) {
    const auto definition = twoTables();
    const auto clone = deepClone(definition);
    EXPECT_TRUE(equal(definition, clone));
    EXPECT_TRUE(sharesOneConnection(clone));

    const auto first = items(get(clone, &IQueryDefinition::get_Tables)).at(0);
    const auto bag = get(get(first, &IOHXTable::get_ConnectionInfo), &IOHXConnectionInfo::get_Attributes);
    // Changes the one connection of the clone. The source must still equal a newly built
    // definition, which it would not if the two shared the attributes.
    ASSERT_OK(bag->put_StringValue(CComBSTR(connection::kDatabase), bstr("other.db")));
    EXPECT_FALSE(equal(definition, clone));
    EXPECT_TRUE(equal(definition, twoTables()));
}

TEST_F(Copying, ACycleIsClonedCopiedAndComparedAsACycle) {
    const auto root = schema({{{"A", "t.a"}}, {{"B", "t.b"}}});
    // The child now points back to the root, so a copy's grandchild has to be the copy itself, not
    // the source and not a further copy.
    ASSERT_OK(get(root, &ILOVField::get_Child)->put_Child(root));
    const auto clone = deepClone(root);
    const auto target = create<ILOVField>(CLSID_LOVField);
    ASSERT_OK(root->CopyTo(target, VARIANT_TRUE));

    for (const auto& copy : {clone, target}) {
        const auto child = get(copy, &ILOVField::get_Child);
        EXPECT_EQ(get(child, &ILOVField::get_Child), copy);
        EXPECT_TRUE(equal(root, copy));
        // A change inside the cycle has to be noticed, so Equals may not simply take a node it
        // meets again for a match of the whole.
        ASSERT_OK(child->put_Name(bstr("changed")));
        EXPECT_FALSE(equal(root, copy));
        ASSERT_OK(copy->put_Child(nullptr));
    }
    ASSERT_OK(root->put_Child(nullptr));
}

TEST_F(Copying, TheTargetMayBeTheSourceOrAPartOfIt) {
    const auto root = schema({{{"A", "t.a"}}, {{"B", "t.b"}}});
    const auto before = deepClone(root);
    ASSERT_OK(root->CopyTo(root, VARIANT_TRUE));
    EXPECT_TRUE(equal(root, before));

    const auto child = get(root, &ILOVField::get_Child);
    // The target hangs from the source, so clearing it before the source is read in full would
    // lose part of what is to be copied.
    ASSERT_OK(root->CopyTo(child, VARIANT_TRUE));
    EXPECT_TRUE(equal(child, before));
}

TEST_F(Copying, AChainLongerThanTheStackIsClonedComparedAndReleased) {
    constexpr int kLength = 60'000;
    const auto chain = siblingChain(kLength);
    EXPECT_TRUE(equal(chain, deepClone(chain)));
    // The two chains differ only in the name of their last field, so the comparison has to go all
    // the way down.
    EXPECT_FALSE(equal(chain, siblingChain(kLength, "other")));
}

TEST_F(Copying, AChainThroughForeignObjectsIsReleasedWithoutRecursion) {
    struct Holder final : ComObject<IDispatch> {
        CComPtr<IOHXPropertyBag> held;
    };
    const auto bagOf = [](IDispatch* object) {
        auto bag = create<IOHXPropertyBag>(CLSID_PropertyBag);
        throwIfFailed(bag->put_ObjectValue(bstr("next"), object));
        return bag;
    };
    const LONG liveObjects = g_moduleLockCount;
    CComPtr<IOHXPropertyBag> chain;
    for (int i = 0; i < 5'000; ++i) {
        // Each round puts two bags and a holder in front of the chain, 15,000 objects in the end.
        // The engine cannot look into the holder, so a release that only flattens its own objects
        // would still recurse through it.
        const auto holder = make<Holder>();
        holder->held = chain;
        chain = bagOf(bagOf(holder));
    }
    onSmallStack([&] { chain = nullptr; });
    // Shows that nothing in the chain was leaked.
    EXPECT_EQ(g_moduleLockCount, liveObjects);
}

TEST_F(Copying, ReleasingAChainLeavesThePartThatOthersHold) {
    auto chain = siblingChain(5);
    // siblingChain(5) makes 6 fields, one more than its argument. Skipping two leaves 4, which is
    // what siblingChain(3) makes.
    const auto rest = get(get(chain, &ILOVField::get_Sibling), &ILOVField::get_Sibling);
    chain = nullptr;
    EXPECT_TRUE(equal(rest, siblingChain(3)));
}

TEST_F(Copying, AForeignObjectClonesAndComparesItselfButIsNoTarget) {
    const CComPtr<IOHXValue> foreign = make<ForeignValue>();
    // The same object twice: the clone must hold one new object twice, not two.
    const auto list = values({CComVariant(foreign.get()), CComVariant(foreign.get())});
    const auto clone = deepClone(list);
    EXPECT_NE(items(clone).at(0), foreign);
    EXPECT_EQ(items(clone).at(0), items(clone).at(1));
    EXPECT_TRUE(equal(list, clone));

    const auto own = create<IOHXValue>(CLSID_EngineDiscreteValue);
    EXPECT_FALSE(equal(own, foreign));
    EXPECT_FALSE(equal(own, {}));
    // The engine can compare with a foreign object but cannot fill it, so it is refused as a
    // target; a null target gets a code of its own.
    EXPECT_HR(own->CopyTo(foreign, VARIANT_TRUE), E_INVALIDARG);
    EXPECT_HR(own->CopyTo(nullptr, VARIANT_TRUE), E_POINTER);
}

TEST_F(Copying, AFailedCopyLeavesTheTargetAsItWas) {
    const auto target = values({"kept"});
    // The 1 can be copied and the broken value after it cannot, so a copy made item by item
    // straight into the target would leave it changed.
    const auto source = values({1, CComVariant(make<ForeignValue>(true)->unknown())});
    EXPECT_HR(source->CopyTo(target, VARIANT_TRUE), E_ACCESSDENIED);
    EXPECT_TRUE(equal(target, values({"kept"})));
}

TEST_F(Copying, ABagClonesTheModelsObjectsAndSharesAllOthers) {
    const CComPtr<IDispatch> stranger = make<Stranger>();
    const CComPtr<IDispatch> texts = names({"a"});
    const auto bag = create<IOHXPropertyBag>(CLSID_PropertyBag);
    ASSERT_OK(bag->put_ObjectValue(bstr("stranger"), stranger));
    ASSERT_OK(bag->put_ObjectValue(bstr("texts"), texts));

    const auto clone = deepClone(bag);
    EXPECT_TRUE(equal(bag, clone));
    // The same pointer as in the source, since the bag does not know how to clone a stranger.
    EXPECT_EQ(get(clone, &IOHXPropertyBag::get_Item, bstr("stranger")), CComVariant(stranger.get()));
    EXPECT_EQ(get(clone, &IOHXPropertyBag::get_Item, bstr("texts")).vt, VT_DISPATCH);
    EXPECT_NE(get(clone, &IOHXPropertyBag::get_ObjectValue, bstr("texts")), texts);
}

}  // namespace
}  // namespace hxlov::test
