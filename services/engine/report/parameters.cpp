/*
 * Merges the parameter fields of the report's tables by name and turns their values into one
 * filter for each column they apply to. `add` uses the values that came with a definition,
 * `setValues` supplies the others, and `filters` hands out the result once no parameter lacks
 * values.
 */
#include "report/parameters.h"

#include <algorithm>

#include "com/activation.h"
#include "com/calls.h"
#include "hxlov/results.h"
#include "win32/text.h"

namespace hxlov::engine {
namespace {

bool hasItems(IOHXValues* values) { return values && get(values, &IOHXValues::get_Count) > 0; }

}  // namespace

void Parameters::Parameter::filterBy(IOHXValues* values) {
    // Built aside and moved in at the end, so that a value that is refused leaves the earlier
    // filters untouched. Without items the result is empty, which `filters` takes for a missing
    // value.
    std::vector<Filter> made;
    if (hasItems(values)) {
        const HxFieldValueTypeEnum type = get(field, &IOHXField::get_Type);
        for (const Column& column : columns) made.push_back(parameterFilter(column, type, values));
    }
    filters = std::move(made);
}

void Parameters::add(IOHXParameterField* field, const ReportTable& table) {
    const std::u16string name(get(field, &IOHXField::get_Name).view());
    const CComBSTR columnName = get(field, &IOHXParameterField::get_ColumnName);
    // A parameter that names no column filters the one that bears its own name.
    const Column& column = table.column(columnName.empty() ? name : columnName.view());

    const auto known = std::ranges::find(m_parameters, name, &Parameter::name);
    // The first field of a name is kept, and its type applies to the columns added later.
    Parameter& parameter = known != m_parameters.end() ? *known : m_parameters.emplace_back(Parameter{name, field});
    parameter.columns.push_back(column);
    const auto values = get(field, &IOHXParameterField::get_CurrentValues);
    if (!parameter.definedValues && hasItems(values)) parameter.definedValues = values;
    // Made anew for all columns, as the new one needs its filter too. Without defined values this
    // clears the filters, so values set before must be set again.
    parameter.filterBy(parameter.definedValues);
}

CComPtr<IOHXFields> Parameters::open() const {
    auto fields = create<IOHXFields>(CLSID_Fields);
    for (const Parameter& parameter : m_parameters) {
        if (!parameter.definedValues) throwIfFailed(fields->Add(get(parameter.field, &IOHXField::Clone, VARIANT_TRUE)));
    }
    return fields;
}

void Parameters::setValues(std::u16string_view name, IOHXValues* values) {
    const auto parameter = std::ranges::find(m_parameters, name, &Parameter::name);
    if (parameter == m_parameters.end() || parameter->definedValues) {
        throwError(E_INVALIDARG, concat(u"The list asks for no parameter \"", name, u"\"."));
    }
    parameter->filterBy(values);
}

std::vector<Filter> Parameters::filters() const {
    std::vector<Filter> all;
    for (const Parameter& parameter : m_parameters) {
        if (parameter.filters.empty()) {
            throwError(kParameterValuesMissing, concat(u"The parameter \"", parameter.name, u"\" has no value."));
        }
        all.insert(all.end(), parameter.filters.begin(), parameter.filters.end());
    }
    return all;
}

}  // namespace hxlov::engine
