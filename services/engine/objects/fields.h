// The three kinds of field, and their collection. A new field holds text.

#pragma once

#include "objects/values.h"

namespace hxlov::engine {

/// What all fields have. `Derived` adds kKind, shortName and longName.
template <class Derived, class I>
class Field : public model::Persistent<Derived, I> {
public:
    /// A field's member list: its name, `own`, and the rest of what all have.
    static constexpr auto membersWith(auto... own) {
        // The order is fixed here: Name comes first, then what the derived class passes in, then
        // the shared rest. The pointers are to the fields themselves, so what a getter computes
        // does not enter the list.
        return std::tuple(Member{u"Name", &Field::m_name}, own...,
                          Member{u"Type", &Field::m_type, Words{words::fieldTypes}},
                          Member{u"Length", &Field::m_length}, Member{u"Description", &Field::m_description},
                          Member{u"HeadingText", &Field::m_headingText}, Member{u"Attributes", &Field::m_attributes});
    }

    HRESULT get_Name(BSTR* value) override { return copyOut(m_name, value); }
    HRESULT put_Name(BSTR value) override { return copyIn(m_name, value); }
    HRESULT get_Type(HxFieldValueTypeEnum* value) override { return copyOut(m_type, value); }
    HRESULT put_Type(HxFieldValueTypeEnum value) override { return copyIn(m_type, value); }
    HRESULT get_Length(LONG* value) override { return copyOut(m_length, value); }
    HRESULT put_Length(LONG value) override { return copyIn(m_length, value); }
    HRESULT get_Description(BSTR* value) override { return copyOut(m_description, value); }
    HRESULT put_Description(BSTR value) override { return copyIn(m_description, value); }
    HRESULT get_HeadingText(BSTR* value) override { return copyOut(m_headingText, value); }
    HRESULT put_HeadingText(BSTR value) override { return copyIn(m_headingText, value); }
    HRESULT get_Attributes(IOHXPropertyBag** value) override { return copyOut(m_attributes, value); }
    HRESULT put_Attributes(IOHXPropertyBag* value) override { return copyIn(m_attributes, value); }
    // The kind belongs to the class and not to the object, which is why it has no setter and is
    // absent from the member list.
    HRESULT get_Kind(HxFieldKindEnum* kind) override { return copyOut(Derived::kKind, kind); }

    HRESULT get_IsRecurring(VARIANT_BOOL* recurring) override {
        // Follows from the kind alone: false for a parameter field, true for the other two
        // classes.
        return copyOut(toVariantBool(Derived::kKind != hxFieldKindParameterField), recurring);
    }

    HRESULT get_FormulaForm(BSTR* formula) override {
        // Wraps the long name in braces: a database field gives {Orders.Amount}, a parameter field
        // {?Country}. self() reaches the derived class, whose longName is not virtual.
        return comMethod(formula, [&] { return concat(u"{", this->self().longName(), u"}"); });
    }

    // The locale is not used here or in get_LongName; the names are the same for all locales.
    HRESULT get_ShortName(HnLocale, BSTR* name) override {
        return comMethod(name, [&] { return this->self().shortName(); });
    }

    HRESULT get_LongName(HnLocale, BSTR* name) override {
        return comMethod(name, [&] { return this->self().longName(); });
    }

    // Chooses one of the other getters by type. These are virtual calls, so a class that overrides
    // get_Name, as DataField does, changes this result too. Fields::Find relies on this method for
    // its comparisons.
    HRESULT get_DisplayName(HxFieldDisplayNameTypeEnum type, HnLocale locale, BSTR* name) override {
        switch (type) {
            case hxFieldDisplayNameName: return get_Name(name);
            case hxFieldDisplayNameShort: return get_ShortName(locale, name);
            case hxFieldDisplayNameLong: return get_LongName(locale, name);
            case hxFieldDisplayNameDescription: return get_Description(name);
            case hxFieldDisplayNameFormula: return get_FormulaForm(name);
            // A field without a heading shows its name instead, whereas get_HeadingText itself
            // still returns the empty text.
            case hxFieldDisplayNameHeadingText: return m_headingText.empty() ? get_Name(name) : get_HeadingText(name);
        }
        // Reached for a number that is none of the cases, which a COM caller can pass. The error
        // is thrown inside comMethod so that it takes the same way out as the failures of the
        // other getters. The lambda has no return statement, so its result type must be written
        // out.
        return comMethod(name, []() -> CComBSTR { throw _com_error(E_INVALIDARG); });
    }

protected:
    // Open to the derived classes because they build their short and long names from it.
    CComBSTR m_name;

private:
    HxFieldValueTypeEnum m_type = hxFieldValueTypeStringField;
    LONG m_length = 0;
    CComBSTR m_description;
    CComBSTR m_headingText;
    // Made anew for each field, so that a client can add attributes at once and two new fields do
    // not share a bag.
    CComPtr<IOHXPropertyBag> m_attributes = make<PropertyBag>();
};

// A column of a table, which it names by the table's alias. The alias is a text of its own and not
// a link to a table object, so a change of the table's alias does not reach it.
class DatabaseField final : public Field<DatabaseField, IOHXDatabaseField> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.DatabaseField";
    static constexpr HxFieldKindEnum kKind = hxFieldKindDBField;
    static constexpr auto members() { return membersWith(Member{u"TableAlias", &DatabaseField::m_tableAlias}); }

    HRESULT get_TableAlias(BSTR* value) override { return copyOut(m_tableAlias, value); }
    HRESULT put_TableAlias(BSTR value) override { return copyIn(m_tableAlias, value); }

    // A view into m_name, so it must be used before the name changes or the field goes away.
    std::u16string_view shortName() const noexcept { return m_name.view(); }
    std::u16string longName() const {
        // The dot is written only after an alias: "Orders" and "Amount" give "Orders.Amount",
        // while an empty alias gives just "Amount".
        return concat(m_tableAlias.view(), m_tableAlias.empty() ? u"" : u".", m_name.view());
    }

private:
    CComBSTR m_tableAlias;
};

/// Until it is given a Name, that is its DataName.
class DataField final : public Field<DataField, IOHXDataField> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.DataField";
    // Reported as the unknown kind, so code that tells fields apart by get_Kind does not see a
    // data field as a database field.
    static constexpr HxFieldKindEnum kKind = hxFieldKindUnknownField;
    static constexpr auto members() { return membersWith(Member{u"DataName", &DataField::m_dataName}); }

    // Replaces the getter of the base class, so the display name and the fallback for an empty
    // heading also give the DataName. The stored m_name stays empty until put_Name, and it is
    // m_name that the member list refers to.
    HRESULT get_Name(BSTR* name) override { return copyOut(shortName(), name); }
    HRESULT get_DataName(BSTR* value) override { return copyOut(m_dataName, value); }
    HRESULT put_DataName(BSTR value) override { return copyIn(m_dataName, value); }

    // Both choices are members of the same type, so the conditional picks one without copying it.
    // A copy would be gone at the end of the statement and leave the returned view dangling.
    std::u16string_view shortName() const noexcept { return (m_name.empty() ? m_dataName : m_name).view(); }
    std::u16string_view longName() const noexcept { return shortName(); }

private:
    CComBSTR m_dataName;
};

// A field whose value is asked for rather than read from a table. It adds to the common members
// the rules for entering a value, the values offered and the values chosen. The class stores these
// settings without comparing them: put_CurrentValues, for instance, does not look at the minimum,
// the maximum or AllowMultipleValues.
class ParameterField final : public Field<ParameterField, IOHXParameterField> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.ParameterField";
    static constexpr HxFieldKindEnum kKind = hxFieldKindParameterField;
    static constexpr auto members() {
        // ValueRangeKind and SortMethod are given word tables although they are stored as LONG;
        // SortByDescription and ValueDisplayKind are listed without one.
        return membersWith(Member{u"ColumnName", &ParameterField::m_columnName},
                           Member{u"AllowMultipleValues", &ParameterField::m_allowMultiple},
                           Member{u"AllowCustomValues", &ParameterField::m_allowCustom},
                           Member{u"Nullable", &ParameterField::m_nullable},
                           Member{u"ValueRangeKind", &ParameterField::m_rangeKind, Words{words::rangeKinds}},
                           Member{u"MinimumValue", &ParameterField::m_minimum},
                           Member{u"MaximumValue", &ParameterField::m_maximum},
                           Member{u"EditMask", &ParameterField::m_editMask},
                           Member{u"SortMethod", &ParameterField::m_sortMethod, Words{words::sortMethods}},
                           Member{u"SortByDescription", &ParameterField::m_sortByDescription},
                           Member{u"ValueDisplayKind", &ParameterField::m_displayKind},
                           Member{u"DefaultValues", &ParameterField::m_defaultValues},
                           Member{u"CurrentValues", &ParameterField::m_currentValues});
    }

    HRESULT get_ColumnName(BSTR* value) override { return copyOut(m_columnName, value); }
    HRESULT put_ColumnName(BSTR value) override { return copyIn(m_columnName, value); }
    HRESULT get_DefaultValues(IOHXValues** value) override { return copyOut(m_defaultValues, value); }
    HRESULT put_DefaultValues(IOHXValues* value) override { return copyIn(m_defaultValues, value); }
    HRESULT get_CurrentValues(IOHXValues** value) override { return copyOut(m_currentValues, value); }
    HRESULT put_CurrentValues(IOHXValues* value) override { return copyIn(m_currentValues, value); }
    HRESULT get_AllowMultipleValues(VARIANT_BOOL* value) override {
        // The flag is held as a bool and turned into a VARIANT_BOOL on the way out, as in the
        // other two flag getters of this class.
        return copyOut(toVariantBool(m_allowMultiple), value);
    }
    HRESULT put_AllowMultipleValues(VARIANT_BOOL value) override { return copyIn(m_allowMultiple, value); }
    HRESULT get_Nullable(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_nullable), value); }
    HRESULT put_Nullable(VARIANT_BOOL value) override { return copyIn(m_nullable, value); }
    HRESULT get_MinimumValue(IOHXDiscreteValue** value) override { return copyOut(m_minimum, value); }
    HRESULT put_MinimumValue(IOHXDiscreteValue* value) override { return copyIn(m_minimum, value); }
    HRESULT get_MaximumValue(IOHXDiscreteValue** value) override { return copyOut(m_maximum, value); }
    HRESULT put_MaximumValue(IOHXDiscreteValue* value) override { return copyIn(m_maximum, value); }
    HRESULT get_EditMask(BSTR* value) override { return copyOut(m_editMask, value); }
    HRESULT put_EditMask(BSTR value) override { return copyIn(m_editMask, value); }
    HRESULT get_AllowCustomValues(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_allowCustom), value); }
    HRESULT put_AllowCustomValues(VARIANT_BOOL value) override { return copyIn(m_allowCustom, value); }
    HRESULT get_SortMethod(LONG* value) override { return copyOut(m_sortMethod, value); }
    HRESULT put_SortMethod(LONG value) override { return copyIn(m_sortMethod, value); }
    HRESULT get_SortByDescription(LONG* value) override { return copyOut(m_sortByDescription, value); }
    HRESULT put_SortByDescription(LONG value) override { return copyIn(m_sortByDescription, value); }
    HRESULT get_ValueRangeKind(LONG* value) override { return copyOut(m_rangeKind, value); }
    HRESULT put_ValueRangeKind(LONG value) override { return copyIn(m_rangeKind, value); }
    HRESULT get_ValueDisplayKind(LONG* value) override { return copyOut(m_displayKind, value); }
    HRESULT put_ValueDisplayKind(LONG value) override { return copyIn(m_displayKind, value); }

    // The question mark is part of both names, so "Country" is found by Find as "?Country" for the
    // short and long types, as "{?Country}" for the formula type, but as "Country" for the plain
    // name.
    std::u16string shortName() const { return concat(u"?", m_name.view()); }
    std::u16string longName() const { return shortName(); }

private:
    CComBSTR m_columnName;
    bool m_allowMultiple = false;
    // The one flag that starts as true: a new parameter accepts values outside its list, but a
    // single value and no null.
    bool m_allowCustom = true;
    bool m_nullable = false;
    LONG m_rangeKind = hxValueRangeKindDiscrete;
    // Both bounds start as null, meaning that none was set, unlike the two collections below,
    // which exist from the start.
    CComPtr<IOHXDiscreteValue> m_minimum;
    CComPtr<IOHXDiscreteValue> m_maximum;
    CComBSTR m_editMask;
    LONG m_sortMethod = ParameterSortingType_NoSort;
    LONG m_sortByDescription = 0;
    LONG m_displayKind = hxValueDisplayKindValueAndDescription;
    // Two separate collections, so that adding a current value leaves the default values as they
    // are.
    CComPtr<IOHXValues> m_defaultValues = make<Values>();
    CComPtr<IOHXValues> m_currentValues = make<Values>();
};

// The collection of fields of all three kinds. Its items are used through IOHXField, so a search
// needs no knowledge of the class behind an item.
class Fields final : public model::Collection<model::Persistent<Fields, IOHXFields>> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.Fields";
    static constexpr LPCWSTR kItemName = u"Field";

    /// The first field whose display name is `name` exactly; else, of those whose display name differs from it only in
    /// case, the first whose own name it writes exactly, and then the first of any. So {T.name} names the column name
    /// of the table t and not its column Name: an alias stands in any case, while a table may hold two columns whose
    /// names differ only in case.
    HRESULT Find(BSTR name, HxFieldDisplayNameTypeEnum type, HnLocale locale, LONG* index) override {
        // One pass with two remembered positions, both -1 until a candidate turns up. The result
        // counts from 0, and -1 means that no field matches. With the columns t.Name and t.name,
        // looking for {T.name} puts 0 into inAnyCase and 1 into ownNameExactly, and returns 1.
        return comMethod(index, [&] {
            const std::u16string_view wanted = viewOf(name);
            LONG ownNameExactly = -1;
            LONG inAnyCase = -1;
            for (LONG at = 0; at < std::ssize(m_items); ++at) {
                // Asked of the item for the wanted type, so the same text can match as a name, a
                // formula or a heading, depending on what the caller passes.
                const CComBSTR written = get(m_items[at], &IOHXField::get_DisplayName, type, locale);
                // An exact match ends the search at once, even if an earlier field already matched
                // but for case.
                if (written.view() == wanted) return at;
                if (!equalsNoCase(written.view(), wanted)) continue;
                // The reference selects which of the two positions this field competes for; the
                // test below then keeps the earliest field of that group.
                LONG& first = writesOwnName(written.view(), wanted, get(m_items[at], &IOHXField::get_Name).view())
                                  ? ownNameExactly
                                  : inAnyCase;
                if (first < 0) first = at;
            }
            return ownNameExactly >= 0 ? ownNameExactly : inAnyCase;
        });
    }

private:
    /// Whether `text`, which is `written` but for case, has the field's own `name` exactly where `written` ends with
    /// it, or with it and a closing brace, as a formula does.
    static bool writesOwnName(std::u16string_view written, std::u16string_view text, std::u16string_view name) {
        // Leaves out the closing brace of a formula: "{t.name}" has 8 characters, so end is 7 and
        // a name of 4 characters is looked for at position 3.
        const std::size_t end = written.size() - (written.ends_with(u'}') ? 1 : 0);
        // The length is tested before the subtraction, which is unsigned and would wrap round for
        // a name longer than the text. An empty name would match everywhere, so it is refused.
        if (name.empty() || end < name.size() || written.substr(end - name.size(), name.size()) != name) return false;
        // The same position is used in both texts, which holds because they differ in nothing but
        // case. A caller must have checked that first, as Find does.
        return text.substr(end - name.size(), name.size()) == name;
    }
};

}  // namespace hxlov::engine
