// A file that a host loads into a data source of either class.

#include "com/activation.h"
#include "com/memory_stream.h"
#include "fuzz/target.h"
#include "hxlov/lov.h"
#include "hxlov/query.h"
#include "xml/object_form.h"

namespace hxlov::fuzz {
namespace {

CComPtr<IUnknown> newContext() { return create<IXmlSerializationContext>(CLSID_XmlSerializationContext); }

CComPtr<IXmlSerializable> load(REFCLSID clsid, std::string_view file) {
    auto source = create<IXmlSerializable>(clsid);
    LoadFromSource(source, newContext(), make<MemoryStream<>>(std::string(file)));
    return source;
}

std::string save(IXmlSerializable* source) {
    const auto file = make<MemoryStream<>>();
    SaveToStream(source, newContext(), file);
    return std::string(file->bytes());
}

void checkParts(ILOVDataSource* source) {
    checkClone(get(source, &ILOVDataSource::get_Schema));
    checkClone(tryQuery<IQueryDefinition>(objectOf(get(source, &ILOVDataSource::get_Definition))));
}

bool tryAs(REFCLSID clsid, std::string_view input) {
    const auto source = unlessRefused([&] { return load(clsid, input); });
    if (!source) return false;

    std::string saved;
    const HRESULT hr = comMethod([&] { saved = save(*source); });
    if (hr == DISP_E_OVERFLOW) return false;  // Rounded to the digits of its text, the largest double is out of range.
    throwIfFailed(hr);
    check(save(load(clsid, saved)) == saved, "a saved file loads as it was");

    const auto list = query<ILOVDataSource>(*source);
    save(query<IXmlSerializable>(get(list, &ILOVDataSource::Clone, VARIANT_TRUE)));
    // The other class would ask the repository for a schema that it lacks.
    if (clsid == CLSID_ReportLOVDataSource) checkParts(list);
    return true;
}

}  // namespace

bool tryInput(std::string_view input) {
    useComponents({"hxengine", "hxlov", "msxml"});
    const bool asReportList = tryAs(CLSID_ReportLOVDataSource, input);
    return tryAs(CLSID_VELOVDataSource, input) && asReportList;
}

}  // namespace hxlov::fuzz
