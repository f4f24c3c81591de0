#include "repository/properties.h"

#include <algorithm>

#include "com/object.h"
#include "win32/text.h"

namespace hxlov::repository {
namespace {

bool isNumber(std::u16string_view name) { return name.find_first_not_of(u"0123456789") == name.npos; }

/// The properties whose paths begin with `prefix`, which is empty or ends in "/".
class PropertyList final : public ComObject<ISProperties, ISIndexedProperties> {
public:
    PropertyList(SharedObject object, std::u16string prefix)
        : m_object(std::move(object)), m_prefix(std::move(prefix)) {
        for (const StoredProperty& property : m_object->properties) {
            if (!property.path.starts_with(m_prefix)) continue;
            const std::u16string_view rest = std::u16string_view(property.path).substr(m_prefix.size());
            const std::u16string_view name = rest.substr(0, rest.find(u'/'));
            if (std::ranges::find(m_names, name) == m_names.end()) m_names.push_back(name);
        }
    }

    bool empty() const { return m_names.empty(); }

    HRESULT Item(VARIANT name, ISProperty** property) override;

    HRESULT Count(LONG* count) override {
        return copyOut(static_cast<LONG>(std::ranges::count_if(m_names, isNumber)), count);
    }

private:
    /// Counted from 1; anything outside the list when there is no such property.
    std::size_t positionOf(const VARIANT& key) const {
        if (key.vt != VT_BSTR) return changeType(key, VT_I4).lVal;
        return std::ranges::find(m_names, viewOf(key.bstrVal)) - m_names.begin() + 1;
    }

    SharedObject m_object;
    std::u16string m_prefix;
    std::vector<std::u16string_view> m_names;  ///< They point into the object.
};

class Property final : public ComObject<ISProperty> {
public:
    Property(SharedObject object, std::u16string path) : m_object(std::move(object)), m_path(std::move(path)) {}

    HRESULT Value(VARIANT* value) override {
        return comMethod(value, [&] { return valueAt(*m_object, m_path); });
    }

    HRESULT Properties(ISProperties** nested) override {
        return comMethod(nested, [&] {
            auto list = make<PropertyList>(m_object, m_path + u"/");
            if (list->empty()) throwError(DISP_E_TYPEMISMATCH, u"The property " + m_path + u" holds a plain value");
            return list;
        });
    }

private:
    SharedObject m_object;
    std::u16string m_path;
};

HRESULT PropertyList::Item(VARIANT name, ISProperty** property) {
    return comMethod(property, [&] {
        const std::size_t position = positionOf(name);
        if (position < 1 || position > m_names.size()) {
            throwError(DISP_E_BADINDEX, concat(u"The repository object \"", m_object->cuid, u"\" has no property ",
                                               m_prefix, viewOf(changeType(name, VT_BSTR).bstrVal)));
        }
        return make<Property>(m_object, concat(m_prefix, m_names[position - 1]));
    });
}

}  // namespace

CComPtr<ISProperties> makeProperties(SharedObject object) { return make<PropertyList>(std::move(object), u""); }

CComVariant valueAt(const StoredObject& object, std::u16string_view path) {
    const auto found = std::ranges::find(object.properties, path, &StoredProperty::path);
    if (found == object.properties.end()) return {};
    return std::visit([](const auto& value) { return CComVariant(value); }, found->value);
}

}  // namespace hxlov::repository
