// The choices offered for a prompt. Neither a column nor a row may be null.

#pragma once

#include "prompts/values.h"

namespace hxlov::prompts {

class PickListColumn final : public model::Object<PickListColumn, IPromptPickListColumn> {
public:
    static constexpr LPCWSTR kClassName = u"HXPrompts.PromptPickListColumn";
    static constexpr auto members() {
        return std::tuple(Member{u"Name", &PickListColumn::m_name}, Member{u"FieldID", &PickListColumn::m_fieldId},
                          Member{u"ValueType", &PickListColumn::m_valueType},
                          Member{u"Visible", &PickListColumn::m_visible});
    }

    HRESULT get_Name(BSTR* value) override { return copyOut(m_name, value); }
    HRESULT put_Name(BSTR value) override { return copyIn(m_name, value); }
    HRESULT get_FieldID(BSTR* value) override { return copyOut(m_fieldId, value); }
    HRESULT put_FieldID(BSTR value) override { return copyIn(m_fieldId, value); }
    HRESULT get_ValueType(ParameterValueType* value) override { return copyOut(m_valueType, value); }
    HRESULT put_ValueType(ParameterValueType value) override { return copyIn(m_valueType, value); }
    HRESULT get_Visible(VARIANT_BOOL* value) override { return copyOut(toVariantBool(m_visible), value); }
    HRESULT put_Visible(VARIANT_BOOL value) override { return copyIn(m_visible, value); }

private:
    CComBSTR m_name;
    CComBSTR m_fieldId;
    ParameterValueType m_valueType = ParameterValueType_String;
    bool m_visible = true;
};

class PickList final : public model::Object<PickList, IPromptPickList> {
    using Column = IPromptPickListColumn;

public:
    static constexpr LPCWSTR kClassName = u"HXPrompts.PromptPickList";
    static constexpr auto members() {
        return std::tuple(Member{u"Column", &PickList::m_columns}, Member{u"SortingType", &PickList::m_sortingType},
                          Member{u"SortingIndex", &PickList::m_sortingIndex}, Member{u"Row", &PickList::m_rows});
    }

    HRESULT get_ColumnCount(LONG* count) override { return model::getCount(m_columns, count); }
    HRESULT get_column(LONG index, Column** column) override { return model::getAt(m_columns, index, column); }
    HRESULT put_column(LONG index, Column* column) override {
        return column ? model::putAt(m_columns, index, column) : E_POINTER;
    }
    HRESULT AddColumn(Column* column) override { return column ? model::append(m_columns, column) : E_POINTER; }
    HRESULT RemoveColumn(LONG index) override { return model::removeAt(m_columns, index); }
    HRESULT InsertColumn(LONG index, Column* column) override {
        return column ? model::insertAt(m_columns, index, column) : E_POINTER;
    }
    HRESULT RemoveAllColumns() override { return model::removeAll(m_columns); }

    HRESULT get_SortingType(ParameterSortingType* value) override { return copyOut(m_sortingType, value); }
    HRESULT put_SortingType(ParameterSortingType value) override { return copyIn(m_sortingType, value); }
    HRESULT get_SortingIndex(LONG* value) override { return copyOut(m_sortingIndex, value); }
    HRESULT put_SortingIndex(LONG value) override { return copyIn(m_sortingIndex, value); }

    HRESULT get_RowCount(LONG* count) override { return model::getCount(m_rows, count); }
    HRESULT get_Row(LONG index, IValues** row) override { return model::getAt(m_rows, index, row); }
    HRESULT put_Row(LONG index, IValues* row) override { return row ? model::putAt(m_rows, index, row) : E_POINTER; }
    HRESULT AddRow(IValues* row) override { return row ? model::append(m_rows, row) : E_POINTER; }
    HRESULT RemoveRow(LONG index) override { return model::removeAt(m_rows, index); }
    HRESULT InsertRow(LONG index, IValues* row) override {
        return row ? model::insertAt(m_rows, index, row) : E_POINTER;
    }
    HRESULT RemoveAllRows() override { return model::removeAll(m_rows); }

    HRESULT FindFirstRow(BSTR value, LONG column, LONG* row) override {
        return comMethod(row, [&] {
            if (column < 0 || column >= std::ssize(m_columns)) throw _com_error(DISP_E_BADINDEX);
            return model::indexOf(m_rows, [&](IValues* cells) { return holds(cells, column, viewOf(value)); });
        });
    }

private:
    static bool holds(IValues* row, LONG column, std::u16string_view text) {
        if (column >= get(row, &IValues::get_Count)) return false;
        const auto cell = tryQuery<IDiscreteValue>(get(row, &IValues::get_Item, column));
        return cell && !get(cell, &IValue::get_IsNull) && get(cell, &IDiscreteValue::get_Value).view() == text;
    }

    std::vector<CComPtr<Column>> m_columns;
    ParameterSortingType m_sortingType = ParameterSortingType_NoSort;
    LONG m_sortingIndex = 0;
    std::vector<CComPtr<IValues>> m_rows;
};

}  // namespace hxlov::prompts
