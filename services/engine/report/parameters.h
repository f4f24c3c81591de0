// The parameters of a report's tables, and the filters that their values make. Those of one name are one parameter.

#pragma once

#include "report/tables.h"

namespace hxlov::engine {

class Parameters {
public:
    /// Adds one that filters `table`. It keeps `field`, which must not change from here on.
    void add(IOHXParameterField* field, const ReportTable& table);

    /// Copies of those that came without a value, whether or not they have one by now.
    CComPtr<IOHXFields> open() const;

    /// Only for one of those: a value that is part of the definition is not the caller's to replace.
    /// An empty list takes the values away. After a failure the earlier ones stand.
    void setValues(std::u16string_view name, IOHXValues* values);

    /// Throws kParameterValuesMissing.
    std::vector<Filter> filters() const;

private:
    struct Parameter {
        std::u16string name;
        CComPtr<IOHXParameterField> field;
        std::vector<Column> columns{};
        CComPtr<IOHXValues> definedValues{};  ///< Null when it came without any.
        std::vector<Filter> filters{};        ///< One for each column; none without values.

        void filterBy(IOHXValues* values);
    };

    std::vector<Parameter> m_parameters;
};

}  // namespace hxlov::engine
