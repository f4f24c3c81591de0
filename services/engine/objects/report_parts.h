// What a client fills in and hands to a report's controllers.

#pragma once

#include "hxlov/report.h"
#include "objects/containers.h"
#include "objects/words.h"

namespace hxlov::engine {

// A plain set of settings, stored without a check and without effect inside the class. The values
// matter to the code that is handed the object.
class ReportOptions final : public model::Persistent<ReportOptions, IReportOptions> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.ReportOptions";
    static constexpr auto members() {
        // The names are those of the interface's properties, and the pointers lead to the bare
        // fields, so the list deals in bool where the getters deal in VARIANT_BOOL.
        return std::tuple(Member{u"BooleanOptionA", &ReportOptions::m_optionA},
                          Member{u"BooleanOptionB", &ReportOptions::m_optionB},
                          Member{u"BooleanOptionC", &ReportOptions::m_optionC},
                          Member{u"MaxRowsetRecords", &ReportOptions::m_maxRecords});
    }

    HRESULT get_BooleanOptionA(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_optionA), value); }
    HRESULT put_BooleanOptionA(VARIANT_BOOL value) override { return copyIn(m_optionA, value); }
    HRESULT get_BooleanOptionB(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_optionB), value); }
    HRESULT put_BooleanOptionB(VARIANT_BOOL value) override { return copyIn(m_optionB, value); }
    HRESULT get_BooleanOptionC(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_optionC), value); }
    HRESULT put_BooleanOptionC(VARIANT_BOOL value) override { return copyIn(m_optionC, value); }
    HRESULT get_MaxRowsetRecords(LONG* value) override { return copyOut(m_maxRecords, value); }
    HRESULT put_MaxRowsetRecords(LONG value) override { return copyIn(m_maxRecords, value); }

private:
    // Held as bool, so a nonzero VARIANT_BOOL other than VARIANT_TRUE does not come back as it was
    // put in.
    bool m_optionA = false;
    bool m_optionB = false;
    bool m_optionC = false;
    // Starts at 0, and put_MaxRowsetRecords stores a number without checking its range.
    LONG m_maxRecords = 0;
};

// A join between two tables in a different form from QueryJoin: the fields are two lists of names
// rather than links between field objects, and one join type stands for the whole join.
class TableJoin final : public model::Persistent<TableJoin, IOHXTableJoin> {
public:
    // The class is known to clients as Join, and is listed under CLSID_Join; TableJoin is the name
    // within the C++ code alone.
    static constexpr LPCWSTR kClassName = u"HXEngine.Join";
    static constexpr auto members() {
        return std::tuple(
            Member{u"SourceTableAlias", &TableJoin::m_source}, Member{u"TargetTableAlias", &TableJoin::m_target},
            Member{u"JoinType", &TableJoin::m_type, Words{words::tableJoinTypes}},
            Member{u"SourceFields", &TableJoin::m_sourceFields}, Member{u"TargetFields", &TableJoin::m_targetFields});
    }

    HRESULT get_SourceTableAlias(BSTR* value) override { return copyOut(m_source, value); }
    HRESULT put_SourceTableAlias(BSTR value) override { return copyIn(m_source, value); }
    HRESULT get_TargetTableAlias(BSTR* value) override { return copyOut(m_target, value); }
    HRESULT put_TargetTableAlias(BSTR value) override { return copyIn(m_target, value); }
    HRESULT get_JoinType(HxTableJoinTypeEnum* value) override { return copyOut(m_type, value); }
    HRESULT put_JoinType(HxTableJoinTypeEnum value) override { return copyIn(m_type, value); }
    HRESULT get_SourceFields(IOHXStrings** value) override { return copyOut(m_sourceFields, value); }
    HRESULT put_SourceFields(IOHXStrings* value) override { return copyIn(m_sourceFields, value); }
    HRESULT get_TargetFields(IOHXStrings** value) override { return copyOut(m_targetFields, value); }
    HRESULT put_TargetFields(IOHXStrings* value) override { return copyIn(m_targetFields, value); }

private:
    CComBSTR m_source;
    CComBSTR m_target;
    // Uses its own enumeration and word table, not those of QueryJoin, so the two kinds of join
    // type must not be mixed.
    HxTableJoinTypeEnum m_type = hxTableJoinEqual;
    // Two lists of their own, empty at first, to which a client can add names straight away. This
    // class does not compare their lengths.
    CComPtr<IOHXStrings> m_sourceFields = make<Strings>();
    CComPtr<IOHXStrings> m_targetFields = make<Strings>();
};

// Wraps a single enumeration value in an object, so that Group can hand it out through an
// IDispatch pointer.
class DateCondition final : public model::Persistent<DateCondition, IOHXDateCondition> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.DateCondition";
    static constexpr auto members() {
        return std::tuple(Member{u"Condition", &DateCondition::m_condition, Words{words::dateConditions}});
    }

    HRESULT get_Condition(HxDateConditionEnum* value) override { return copyOut(m_condition, value); }
    HRESULT put_Condition(HxDateConditionEnum value) override { return copyIn(m_condition, value); }

private:
    // A new condition groups by day.
    HxDateConditionEnum m_condition = hxDateConditionDaily;
};

// A field to group by, along with a condition that applies to dates and times. The condition has
// no setter: a client gets the object from get_Condition and changes it in place, which works only
// while the field holds dates or times.
class Group final : public model::Persistent<Group, IOHXGroup> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.Group";
    static constexpr auto members() {
        // Lists m_condition itself and so bypasses the test in get_Condition: the condition is in
        // the list for a text field as well.
        return std::tuple(Member{u"ConditionField", &Group::m_field}, Member{u"Condition", &Group::m_condition});
    }

    HRESULT get_ConditionField(IOHXField** value) override { return copyOut(m_field, value); }
    HRESULT put_ConditionField(IOHXField* value) override { return copyIn(m_field, value); }

    HRESULT get_Condition(IDispatch** condition) override {
        // Gives null when the field is not of a date or time type. The condition itself is kept,
        // so a group switched from a date field to a text field and back has its earlier setting
        // again.
        return comMethod(condition, [&] { return holdsDatesOrTimes() ? m_condition.get() : nullptr; });
    }

private:
    bool holdsDatesOrTimes() const {
        // Without a field there is no type to ask for, and the group counts as having no
        // condition.
        if (!m_field) return false;
        // Read from the field at each call and not remembered, so a later put_Type on the same
        // field changes the answer. For a field left at its default type, text, the answer is
        // false.
        const HxFieldValueTypeEnum type = get(m_field, &IOHXField::get_Type);
        return type == hxFieldValueTypeDateField || type == hxFieldValueTypeTimeField ||
               type == hxFieldValueTypeDateTimeField;
    }

    CComPtr<IOHXField> m_field;
    // Exists from the start even though a new group does not show it, since a new group has no
    // field yet.
    CComPtr<IOHXDateCondition> m_condition = make<DateCondition>();
};

// Names its data by a text and not by a field object. The value type is stored beside it and is
// not derived from the source, so a client that changes one has to set the other as needed.
class FieldObject final : public model::Persistent<FieldObject, IFieldObject> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.FieldObject";
    static constexpr auto members() {
        // Shares the word table for field types with Field, so both write a type with the same
        // words.
        return std::tuple(Member{u"DataSource", &FieldObject::m_dataSource},
                          Member{u"FieldValueType", &FieldObject::m_type, Words{words::fieldTypes}});
    }

    HRESULT get_DataSource(BSTR* value) override { return copyOut(m_dataSource, value); }
    HRESULT put_DataSource(BSTR value) override { return copyIn(m_dataSource, value); }
    HRESULT get_FieldValueType(HxFieldValueTypeEnum* value) override { return copyOut(m_type, value); }
    HRESULT put_FieldValueType(HxFieldValueTypeEnum value) override { return copyIn(m_type, value); }

private:
    CComBSTR m_dataSource;
    // Text is the starting type, as it is for a new Field.
    HxFieldValueTypeEnum m_type = hxFieldValueTypeStringField;
};

}  // namespace hxlov::engine
