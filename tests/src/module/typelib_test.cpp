#include <gtest/gtest.h>

#include <map>

#include "hxlov/lov.h"
#include "typelib/library.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr std::size_t kDispatchSlots = 7;

/// A slot added after I's tells how many I has.
template <class I>
struct Probe : I {
    virtual HRESULT afterTheLast() = 0;
};

template <class... Interfaces>
std::map<const TypeInfo*, std::size_t> slotCounts() {
    return {{&Interfaces::kTypeInfo, detail::slotOf<&Probe<Interfaces>::afterTheLast>()}...};
}

TEST(TypeLibrary, ListsEverySlotInTheOrderOfTheVirtualTable) {
    const auto slots =
        slotCounts<ILOVDataSource, ILOVField, ILOVContext, ILOVNode, IOHXField, IOHXPropertyBag, IOHXStrings,
                   IOHXValues, IOHXValue, IOHXCursor, IOHXRecord, IPromptGroups, IPromptGroup, IPrompts, IPrompt,
                   IPromptPickList, IPromptPickListColumn, IValues, IValue>();
    std::size_t interfaces = 0;
    for (const TypeInfo* type : kHxlovLib.types) {
        if (!(type->flags & TYPEFLAG_FDUAL)) continue;
        SCOPED_TRACE(toUtf8(type->name));
        std::size_t slot = kDispatchSlots;
        std::map<DISPID, std::u16string_view> names;
        for (const MemberInfo& member : type->members) {
            EXPECT_EQ(member.slot(), slot++) << toUtf8(member.name);
            EXPECT_EQ(names.try_emplace(member.id, member.name).first->second, member.name) << "a shared dispatch id";
        }
        EXPECT_EQ(slot, slots.at(type));
        ++interfaces;
    }
    EXPECT_EQ(interfaces, slots.size());
}

TEST(TypeLibrary, NumbersMembersWithoutAnIdByTheirPosition) {
    const std::tuple<const TypeInfo*, std::u16string_view, DISPID> cases[] = {
        {&ILOVDataSource::kTypeInfo, u"reserve9", 0x60020000 + 10},
        {&ILOVDataSource::kTypeInfo, u"reserve11", 0x60020000 + 36},
        {&ILOVContext::kTypeInfo, u"reserve1", 0x60020000 + 26},
        {&IOHXField::kTypeInfo, u"reserved6", 0x6002001a},
        {&IOHXCursor::kTypeInfo, u"reserved1", 0x60020015},
    };
    for (const auto& [type, name, id] : cases) {
        EXPECT_EQ(std::ranges::find(type->members, name, &MemberInfo::name)->id, id) << toUtf8(name);
    }
}

}  // namespace
}  // namespace hxlov
