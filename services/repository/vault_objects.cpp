#include "repository/vault_objects.h"

#include "com/object.h"
#include "repository/properties.h"
#include "win32/text.h"

namespace hxlov::repository {
namespace {

template <class... Others>
class VaultObject : public ComObject<ISVaultobj, Others...> {
public:
    VaultObject(ISEnterpriseSession* owner, StoredObject object)
        : m_owner(owner), m_object(std::make_shared<const StoredObject>(std::move(object))) {}

    HRESULT Properties(ISProperties** properties) override {
        return comMethod(properties, [&] { return makeProperties(m_object); });
    }
    HRESULT GetCUID(BSTR* cuid) override { return copyOut(m_object->cuid, cuid); }
    HRESULT GetOwner(ISEnterpriseSession** owner) override { return copyOut(m_owner, owner); }

protected:
    CComVariant value(std::u16string_view path, VARTYPE type) const {
        return changeType(valueAt(*m_object, path), type);
    }

private:
    CComPtr<ISEnterpriseSession> m_owner;
    SharedObject m_object;
};

/// The child of a field object. That it is an IOHXField tells a client that it holds the field's type and length.
class Column final : public VaultObject<IOHXField> {
public:
    using VaultObject::VaultObject;

    HRESULT get_Name(BSTR* name) override {
        return comMethod(name, [&] { return CComBSTR::copyOf(value(kName, VT_BSTR).bstrVal); });
    }
    HRESULT get_Type(HxFieldValueTypeEnum* type) override {
        return comMethod(type, [&] { return static_cast<HxFieldValueTypeEnum>(value(kColumnType, VT_I4).lVal); });
    }
    HRESULT get_Length(LONG* bytes) override {
        return comMethod(bytes, [&] { return value(kColumnLength, VT_I4).lVal; });
    }
    HRESULT get_Kind(HxFieldKindEnum* kind) override { return copyOut(hxFieldKindDBField, kind); }

    HRESULT Clone(VARIANT_BOOL, IOHXField**) override { return E_NOTIMPL; }
    HRESULT CopyTo(IOHXField*, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT Equals(IOHXField*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT get_ClassName(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_Name(BSTR) override { return E_NOTIMPL; }
    HRESULT put_Type(HxFieldValueTypeEnum) override { return E_NOTIMPL; }
    HRESULT put_Length(LONG) override { return E_NOTIMPL; }
    HRESULT get_Description(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_Description(BSTR) override { return E_NOTIMPL; }
    HRESULT get_IsRecurring(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT get_FormulaForm(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_ShortName(HnLocale, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_LongName(HnLocale, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_DisplayName(HxFieldDisplayNameTypeEnum, HnLocale, BSTR*) override { return E_NOTIMPL; }
    HRESULT get_HeadingText(BSTR*) override { return E_NOTIMPL; }
    HRESULT put_HeadingText(BSTR) override { return E_NOTIMPL; }
    HRESULT get_Attributes(IOHXPropertyBag**) override { return E_NOTIMPL; }
    HRESULT put_Attributes(IOHXPropertyBag*) override { return E_NOTIMPL; }
};

class QueryResult final : public ComObject<ISVaultobjs> {
public:
    QueryResult(std::u16string_view query, std::vector<CComPtr<ISVaultobj>> objects)
        : m_query(query), m_objects(std::move(objects)) {}

    HRESULT Count(LONG* count) override { return copyOut(static_cast<LONG>(m_objects.size()), count); }

    HRESULT Item(VARIANT index, ISVaultobj** object) override {
        return comMethod(object, [&] {
            const LONG position = changeType(index, VT_I4).lVal;
            if (position < 1 || position > std::ssize(m_objects)) {
                throwError(DISP_E_BADINDEX,
                           concat(u"The repository found ", toText(m_objects.size()), u" objects for ", m_query));
            }
            return m_objects[position - 1];
        });
    }

private:
    std::u16string m_query;
    std::vector<CComPtr<ISVaultobj>> m_objects;
};

}  // namespace

CComPtr<ISVaultobjs> makeQueryResult(ISEnterpriseSession* owner, std::u16string_view query,
                                     std::vector<StoredObject> objects) {
    std::vector<CComPtr<ISVaultobj>> found;
    for (StoredObject& object : objects) {
        if (valueAt(object, kKind) == CComVariant(std::u16string_view(kColumnKind))) {
            found.emplace_back(make<Column>(owner, std::move(object)));
        } else {
            found.emplace_back(make<VaultObject<>>(owner, std::move(object)));
        }
    }
    return make<QueryResult>(query, std::move(found));
}

}  // namespace hxlov::repository
