/*
 * Answers late-bound calls from a table of members. A client turns a name into an id with
 * getIDsOfNames, then invoke finds the member by id and kind, converts the arguments to the
 * parameters' types in declared order, and calls it. Failures before the call come back as their
 * own codes; a failure of the member itself is moved into EXCEPINFO if the caller gave one. The
 * same table feeds the type description that clients can hold, and enumerate wraps a list of
 * values for stepping through.
 */
#include "com/dispatch.h"

#include <forward_list>

#include "com/object.h"
#include "com/type_library.h"
#include "win32/text.h"

namespace hxlov {
namespace {

// Null without a description or a match, so callers need no check of `type` themselves.
const MemberInfo* findMember(const TypeInfo* type, auto matches) noexcept {
    if (!type) return nullptr;
    const auto found = std::ranges::find_if(type->members, matches);
    return found == type->members.end() ? nullptr : &*found;
}

/// Has copies of the names and help texts, since a client may hold it after their component is unloaded.
class TypeInfoObject final : public ComObject<ITypeInfo> {
public:
    // Copies what the lookups by name and id need and leaves the other fields of each member
    // empty, so these copies cannot be invoked. The member list is completed before m_type takes
    // it.
    explicit TypeInfoObject(const TypeInfo& type) {
        for (const MemberInfo& member : type.members) {
            m_members.push_back({keep(member.name), member.id, member.kind, keep(member.help), {}, {}, {}, {}});
        }
        m_type = {keep(type.name), type.guid, type.flags, keep(type.help), m_members};
    }

    HRESULT GetIDsOfNames(LPCOLESTR* names, UINT count, MEMBERID* ids) override {
        return dispatch::getIDsOfNames(&m_type, names, count, ids);
    }

    HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* help) override {
        const MemberInfo* member = findMember(&m_type, [&](const MemberInfo& m) { return m.id == id; });
        // MEMBERID_NIL without a matching member falls through to the interface's own texts.
        if (!member && id != MEMBERID_NIL) return DISP_E_MEMBERNOTFOUND;
        return comMethod([&] {
            // Both strings exist before either is handed over, so running out of memory leaves the
            // caller's pointers untouched.
            CComBSTR nameText(member ? member->name : m_type.name);
            CComBSTR helpText(member ? member->help : m_type.help);
            if (name) *name = nameText.Detach();
            if (help) *help = helpText.Detach();
        });
    }

private:
    std::u16string_view keep(std::u16string_view text) { return m_texts.emplace_front(text); }

    // A list, because its nodes stay put as it grows: the views that keep returns point into these
    // strings.
    std::forward_list<std::u16string> m_texts;
    std::vector<MemberInfo> m_members;
    TypeInfo m_type{};
};

// A list of values with a position that stays between 0 and the list's size, since each advance is
// cut to what is left.
class Enumeration final : public ComObject<IEnumVARIANT> {
public:
    Enumeration(std::vector<CComVariant> values, std::size_t position)
        : m_values(std::move(values)), m_position(position) {}

    HRESULT Next(ULONG count, VARIANT* values, ULONG* fetched) override {
        if (!values) return E_POINTER;
        return comMethod([&] {
            const auto next = std::span(m_values).subspan(m_position, available(count));
            // Copying comes first, so a copy that throws leaves the caller's array and the
            // position as they were. Detach then passes ownership of each copy to the caller.
            std::vector<CComVariant> copies(next.begin(), next.end());
            std::ranges::transform(copies, values, &CComVariant::Detach);
            if (fetched) *fetched = static_cast<ULONG>(copies.size());
            // Advances only now that the values are out. With 3 values at position 2, a request
            // for 5 gives one value and S_FALSE.
            return Skip(count);
        });
    }

    HRESULT Skip(ULONG count) override {
        const std::size_t skipped = available(count);
        m_position += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    HRESULT Reset() override {
        m_position = 0;
        return S_OK;
    }

    // The copy has its own values and starts at the current position; afterwards the two move
    // apart freely.
    HRESULT Clone(IEnumVARIANT** copy) override {
        return comMethod(copy, [&] { return make<Enumeration>(m_values, m_position); });
    }

private:
    std::size_t available(std::size_t wanted) const { return std::min(wanted, m_values.size() - m_position); }

    std::vector<CComVariant> m_values;
    std::size_t m_position;
};

/// For an interface parameter, `punkVal` of the result points to that very interface.
CComVariant coerce(const VARIANT& given, ParameterType type, LCID locale) {
    CComVariant value;
    // Follows a by-reference argument to its value, so the code below sees plain types.
    throwIfFailed(VariantCopyInd(&value, &given));
    if (type.vt == VT_VARIANT) return value;
    if (type.vt != VT_UNKNOWN) return changeType(value, type.vt, locale);

    CComVariant object(VT_UNKNOWN);
    // Empty and Null stand for no object, and the parameter gets a null interface.
    if (value.vt == VT_EMPTY || value.vt == VT_NULL) return object;
    value = changeType(value, VT_UNKNOWN);
    // `byref` shares its storage with `punkVal`, so the reference that QueryInterface adds belongs
    // to `object` and is released with it.
    if (value.punkVal && FAILED(value.punkVal->QueryInterface(*type.iid, &object.byref))) {
        throw _com_error(DISP_E_TYPEMISMATCH);
    }
    return object;
}

std::vector<CComVariant> coerceArguments(const MemberInfo& member, const DISPPARAMS& given, LCID locale,
                                         UINT* badArgument) {
    const bool isPut = member.kind == DISPATCH_PROPERTYPUT;
    // The value of a put must carry the name DISPID_PROPERTYPUT; for any other kind of member, the
    // next check refuses names altogether.
    if (isPut && (given.cNamedArgs == 0 || given.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)) {
        throw _com_error(DISP_E_PARAMNOTOPTIONAL);
    }
    if (given.cNamedArgs > (isPut ? 1 : 0)) throw _com_error(DISP_E_NONAMEDARGS);
    const std::size_t wanted = member.parameters.size();
    const bool leavesOutDefault = member.lastDefault && given.cArgs + 1 == wanted;
    if (given.cArgs != wanted && !leavesOutDefault) throw _com_error(DISP_E_BADPARAMCOUNT);

    std::vector<CComVariant> arguments;
    // Callers pass the last argument first, so this counts down while `arguments` grows in
    // declared order. Of two arguments, index 1 goes to parameter 0 and index 0 to parameter 1.
    for (UINT index = given.cArgs; index-- > 0;) {
        const VARIANT& argument = given.rgvarg[index];
        // A caller's explicit mark for an argument left out. It is accepted only in the last
        // place, and only if that parameter has a default.
        if (argument.vt == VT_ERROR && argument.scode == DISP_E_PARAMNOTFOUND) {
            if (!member.lastDefault || arguments.size() + 1 != wanted) throw _com_error(DISP_E_PARAMNOTOPTIONAL);
            break;
        }
        try {
            arguments.push_back(coerce(argument, member.parameters[arguments.size()], locale));
        } catch (const _com_error&) {
            // The position in the caller's reversed array, not the parameter's.
            if (badArgument) *badArgument = index;
            throw;
        }
    }
    // Only a left-out last argument leads here with one too few, so the default is known to exist.
    if (arguments.size() < wanted) arguments.emplace_back(*member.lastDefault != VARIANT_FALSE);
    return arguments;
}

HRESULT describeFailure(HRESULT failure, EXCEPINFO& exception) noexcept {
    // Cleared first, so that the strings are null when the member left no error information.
    exception = {nullptr, nullptr, failure};
    if (CComPtr<IErrorInfo> info; GetErrorInfo(0, info.put()) == S_OK) {
        info->GetSource(&exception.bstrSource);
        info->GetDescription(&exception.bstrDescription);
    }
    return DISP_E_EXCEPTION;
}

}  // namespace

CComPtr<IEnumVARIANT> enumerate(std::vector<CComVariant> values) { return make<Enumeration>(std::move(values), 0); }

HRESULT dispatch::getTypeInfo(const TypeInfo* type, UINT index, ITypeInfo** info) noexcept {
    return comMethod(info, [&] {
        if (!type || index != 0) throw _com_error(DISP_E_BADINDEX);
        return make<TypeInfoObject>(*type);
    });
}

HRESULT dispatch::getIDsOfNames(const TypeInfo* type, LPCOLESTR* names, UINT count, DISPID* ids) noexcept {
    if (!names || !ids) return E_POINTER;
    if (count == 0) return E_INVALIDARG;

    // The names after the first would be those of parameters, which cannot be passed by name.
    std::fill_n(ids, count, DISPID_UNKNOWN);
    const MemberInfo* member =
        findMember(type, [&](const MemberInfo& m) { return equalsNoCase(m.name, textOf(*names)); });
    if (member) *ids = member->id;
    // With more names than one the call fails, though the first id is filled in if it was found.
    return member && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT dispatch::invoke(const TypeInfo* type, IDispatch* object, DISPID id, LCID locale, WORD kinds,
                         DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* exception, UINT* badArgument) noexcept {
    if (!arguments) return E_POINTER;
    if (kinds & DISPATCH_PROPERTYPUTREF) kinds |= DISPATCH_PROPERTYPUT;
    // The kind is compared as well as the id, so that the get and the put of a property can share
    // one.
    const MemberInfo* member = findMember(type, [&](const MemberInfo& m) { return m.id == id && (m.kind & kinds); });
    if (!member) return DISP_E_MEMBERNOTFOUND;

    return comMethod([&] {
        const std::vector<CComVariant> coerced = coerceArguments(*member, *arguments, locale, badArgument);
        CComVariant value;
        // Clears what earlier calls left, conversions of arguments included, so that it cannot
        // pass for this member's description.
        SetErrorInfo(0, nullptr);
        // A second comMethod inside the first keeps the member's failures apart from those of
        // argument conversion, which skip describeFailure.
        const HRESULT hr = comMethod([&] { return member->call(object, coerced.data(), value); });
        if (FAILED(hr)) return exception ? describeFailure(hr, *exception) : hr;
        if (result) *result = value.Detach();
        return S_OK;
    });
}

}  // namespace hxlov
