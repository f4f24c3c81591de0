// Finding, merging and building prompts: what the logon side and the parameter side of the handler share.
//
// Names match exactly, case included. Failures are thrown; a null collection, group or prompt gives E_POINTER.

#pragma once

#include <span>
#include <vector>

#include "hxlov/query.h"

namespace hxlov {

/// The first group of that name, or null.
CComPtr<IPromptGroup> findPromptGroup(BSTR name, IPromptGroups* groups);
/// Removes the first group of that name, and says whether there was one.
bool removePromptGroup(BSTR name, IPromptGroups* groups);
/// Removes from `target` the namesake of each group of `source`, and with `append` adds that group at the end.
void mergePromptGroups(IPromptGroups* target, std::span<const CComPtr<IPromptGroup>> source, bool append);

/// The prompts of the group; none when it has no collection of them.
std::vector<CComPtr<IPrompt>> promptsOf(IPromptGroup* group);
/// The first prompt of that name, or null.
CComPtr<IPrompt> findPrompt(BSTR name, IPromptGroup* group);

CComPtr<IPromptGroup> createPromptGroup(BSTR name, std::span<const CComPtr<IPrompt>> prompts);
/// An empty description gives way to the name.
CComPtr<IPrompt> createPrompt(BSTR name, BSTR description, ParameterValueType type);
CComPtr<IDiscreteValue> createDiscreteValue(BSTR text);

/// Makes the prompt take exactly one discrete value, and gives it that one.
void setSingleDiscreteValue(IPrompt* prompt, BSTR text, bool allowCustom);
CComBSTR getFirstDiscreteValue(IPrompt* prompt);
/// The first discrete value, as a value of the prompt's type.
CComVariant promptValueToVariant(IPrompt* prompt, IValueConverter& converter);

}  // namespace hxlov
