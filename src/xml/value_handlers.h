// A value handler writes, empties and loads the members of one type: a scalar, a list or a map of values in one of
// the forms of value_forms.h. Handlers never change, so any thread may use them. Failures are thrown.

#pragma once

#include <map>
#include <vector>

#include "xml/property_name.h"
#include "xml/value_forms.h"

namespace hxlov {

/// One member of one object.
struct XmlMember {
    const PropertyName& name;
    void* address;
    std::size_t size;
    CComBSTR* pendingKey = nullptr;  ///< Where a map keeps a key until its value comes.

    /// Throws E_UNEXPECTED unless there is a member, and of that type's size.
    template <class T>
    T& as() const {
        if (!address || size != sizeof(T)) throw _com_error(E_UNEXPECTED);
        return *static_cast<T*>(address);
    }

    /// Throws E_UNEXPECTED when there is none.
    CComBSTR& key() const {
        if (!pendingKey) throw _com_error(E_UNEXPECTED);
        return *pendingKey;
    }
};

class XmlValueHandler {
public:
    virtual ~XmlValueHandler() = default;

    virtual void Save(const XmlMember& member, const XmlOutput& out) const = 0;
    /// Empties a container before its object is read.
    virtual void Clear(const XmlMember&) const {}
    virtual XmlValueKind GetKind(const XmlMember&, std::u16string_view /*path*/) const { return xmlKindNone; }
    virtual void Reserved(const XmlMember&) const {}
    virtual void Notify(const XmlMember&, std::u16string_view /*path*/) const {}
    /// Throws E_UNEXPECTED for a value of a kind that the member does not take.
    virtual void Load(const XmlMember&, std::u16string_view /*path*/, const XmlValue&) const {}
};

struct BstrOrder {
    bool operator()(BSTR left, BSTR right) const noexcept {
        return VarBstrCmp(left, right, LOCALE_USER_DEFAULT, 0) == VARCMP_LT;
    }
};

/// The type of a map member.
template <class T>
using XmlMap = std::map<CComBSTR, T, BstrOrder>;

namespace detail {

void changeContainer(const auto& change) {
    try {
        change();
    } catch (const std::exception&) {
        throw _com_error(E_FAIL);
    }
}

inline bool isNullObject(const XmlValue& value) noexcept {
    IUnknown* const* object = std::get_if<IUnknown*>(&value);
    return object && !*object;
}

}  // namespace detail

template <class T, class Form = form::Default<T>>
class ScalarHandler final : public XmlValueHandler {
public:
    explicit ScalarHandler(Form form = {}) noexcept : m_form(form) {}

    void Save(const XmlMember& member, const XmlOutput& out) const override {
        m_form.write(out, member.name.whole.c_str(), member.as<T>());
    }

    XmlValueKind GetKind(const XmlMember&, std::u16string_view) const override { return Form::kKind; }

    void Load(const XmlMember& member, std::u16string_view, const XmlValue& value) const override {
        m_form.read(value, member.as<T>());
    }

private:
    [[no_unique_address]] Form m_form;
};

template <class T, class Form = form::Item<T>>
class ListHandler final : public XmlValueHandler {
public:
    void Save(const XmlMember& member, const XmlOutput& out) const override {
        const LPCWSTR name = member.name.item.c_str();
        out.element(member.name.wrapper, [&] {
            for (const T& item : member.as<List>()) {
                if constexpr (requires { Form::writeItem(out, name, item); }) {
                    Form::writeItem(out, name, item);
                } else {
                    Form::write(out, name, item);
                }
            }
        });
    }

    void Clear(const XmlMember& member) const override { member.as<List>().clear(); }

    XmlValueKind GetKind(const XmlMember& member, std::u16string_view path) const override {
        const bool isWrapper = !member.name.wrapper.empty() && path.find(u'/') == path.npos;
        return isWrapper ? xmlKindNone : Form::kKind;
    }

    void Load(const XmlMember& member, std::u16string_view, const XmlValue& value) const override {
        if (Form::kKind == xmlKindVariant && detail::isNullObject(value)) return;
        T item{};
        Form::read(value, item);
        detail::changeContainer([&] { member.as<List>().push_back(std::move(item)); });
    }

private:
    using List = std::vector<T>;
};

/// For texts, VARIANTs and objects. A map of objects holds only real ones, and keeps the first of each key.
template <class T>
class MapHandler final : public XmlValueHandler {
public:
    void Save(const XmlMember& member, const XmlOutput& out) const override {
        const PropertyName& name = member.name;
        out.element(name.wrapper, [&] {
            for (const auto& pair : member.as<XmlMap<T>>()) {
                if constexpr (kOfObjects) {
                    if (!tryQuery<IHXXmlSerializer>(pair.second)) continue;
                }
                out.element(name.item, [&] {
                    form::String::write(out, name.key.c_str(), pair.first);
                    Form::write(out, name.value.c_str(), pair.second);
                });
            }
        });
    }

    void Clear(const XmlMember& member) const override { member.as<XmlMap<T>>().clear(); }

    XmlValueKind GetKind(const XmlMember& member, std::u16string_view path) const override {
        if (path == member.name.keyPath) {
            if (kOfTexts) member.key() = CComBSTR();
            return xmlKindString;
        }
        return kOfTexts || path == member.name.valuePath ? Form::kKind : xmlKindNone;
    }

    void Load(const XmlMember& member, std::u16string_view path, const XmlValue& value) const override {
        if (isKey(member, path, value)) return form::WholeString::read(value, member.key());
        if (!kOfTexts && detail::isNullObject(value)) return;

        T item{};
        Form::read(value, item);
        detail::changeContainer([&] {
            const auto [pair, isNew] = member.as<XmlMap<T>>().try_emplace(member.key());
            if (isNew || !kOfObjects) pair->second = std::move(item);
        });
        if (kOfTexts) member.key() = CComBSTR();
    }

private:
    static constexpr bool kOfTexts = std::same_as<T, CComBSTR>;
    using Form = std::conditional_t<kOfTexts, form::WholeString, form::Default<T>>;
    static constexpr bool kOfObjects = Form::kKind == xmlKindObject;

    static bool isKey(const XmlMember& member, std::u16string_view path, const XmlValue& value) {
        if (!kOfTexts) return std::holds_alternative<BSTR>(value);
        // The path has a say, since an empty key looks like one that has not come yet.
        return member.key().empty() && path != member.name.valuePath;
    }
};

}  // namespace hxlov
