// The prompt group of one parameter: a single prompt that carries all that the field says about acceptable values.
// Failures are thrown.

#pragma once

#include "hxlov/query.h"

namespace hxlov {

inline constexpr std::u16string_view kParameterGroupPrefix = u"Parameter:";

/// What tells one parameter from another.
struct ParameterIdentity {
    CComBSTR name;
    CComBSTR description;
    CComBSTR groupName;  ///< "Parameter:Year;int32sField;The year of the order;"
};

ParameterIdentity buildParameterGroupName(IOHXField* field);

/// The default values become the rows of the pick list; the prompt's own values stay empty.
void fillPromptFromParameterField(IValueConverter& converter, IOHXParameterField* field, IPrompt* prompt);
CComPtr<IPromptGroup> createParameterGroup(IValueConverter& converter, const ParameterIdentity& identity,
                                           IOHXParameterField* field);

/// The prompt's answer, as the engine's values. A blank number, date or boolean gives DISP_E_TYPEMISMATCH, except at
/// the open end of a range, or as a discrete value of a Nullable prompt.
CComPtr<IOHXValues> answeredValues(IValueConverter& converter, IPrompt* prompt);
/// Gives the field the name, description, type and answer of the group's last prompt.
void fillParameterFieldFromGroup(IValueConverter& converter, IPromptGroup* group, IOHXParameterField* field);

/// Zero for both limits of a number, date or time; for a string, its least and greatest length.
void setDefaultRangeLimits(IOHXParameterField* field);

}  // namespace hxlov
