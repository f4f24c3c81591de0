/*
 * Looks a type name up first in the module's own class map, whose entries create the object
 * directly, and then in a short list of data sources created through COM; the requested version
 * plays no part in the choice.
 */
#include "serializer/object_creator.h"

#include "com/activation.h"
#include "com/module.h"
#include "hxlov/lov.h"

namespace hxlov::engine {
namespace {

constexpr std::pair<std::u16string_view, CLSID> kDataSources[] = {
    {u"ReportLOVDataSource", CLSID_ReportLOVDataSource},
    {u"VELOVDataSource", CLSID_VELOVDataSource},
};

}  // namespace

HRESULT XmlObjectCreator::CreateInstance(BSTR typeName, BSTR, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;

    const auto name = viewOf(typeName);
    if (const ObjectMapEntry* entry = currentModule().findClass(name)) return entry->create(nullptr, iid, object);
    for (const auto& [known, clsid] : kDataSources) {
        if (name == known) return CoCreateInstance(clsid, nullptr, CLSCTX_ALL, iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace hxlov::engine
