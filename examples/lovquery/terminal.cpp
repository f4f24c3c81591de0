/*
 * Puts the prompts that a list needs answered to a person and writes the answers back into the
 * prompt objects. askUser goes through the groups: a disabled prompt is only shown, a hidden one
 * is passed over, and the others go to ask, which reads lines with readLine and turns each into a
 * discrete or range value with valueOf. Questions and pick lists go to standard error, which keeps
 * standard output free for results.
 */
#include "terminal.h"

#include <unistd.h>

#include <iostream>

#include "hidden_input.h"
#include "hxlov/hxlov.h"
#include "win32/text.h"

using namespace hxlov;

namespace {

constexpr std::string_view kRangeMark = "..";

std::string text(const auto& object, auto getter) { return toUtf8(get(object, getter).view()); }

std::string textOfValue(IValue* value) {
    // A range from 5 to 9 becomes "5..9", the form valueOf reads, because ask passes a preset
    // through valueOf as if it had been typed.
    if (const auto range = tryQuery<IRangeValue>(value)) {
        return text(range, &IRangeValue::get_Begin).append(kRangeMark) + text(range, &IRangeValue::get_End);
    }
    return text(query<IDiscreteValue>(value), &IDiscreteValue::get_Value);
}

/// The value that the prompt comes with, such as the user name of a logon.
std::string presetOf(IPrompt* prompt) {
    const auto values = get(prompt, &IPrompt::get_Values);
    // Only the first value counts, and a prompt without values gives an empty text.
    return values && get(values, &IValues::get_Count) > 0 ? textOfValue(get(values, &IValues::get_Item, 0)) : "";
}

void showPickList(IPromptPickList* list) {
    // A prompt may have no pick list, in which case the null test ends the loop before its first
    // row.
    for (LONG row = 0; list && row < get(list, &IPromptPickList::get_RowCount); ++row) {
        for (const auto& value : items(get(list, &IPromptPickList::get_Row, row))) {
            std::cerr << "  " << textOfValue(value);
        }
        std::cerr << '\n';
    }
}

std::optional<std::string> readLine(const std::string& question, bool secret) {
    const bool isTerminal = isatty(STDIN_FILENO);
    std::optional<HiddenInput> hidden;
    // The echo goes off before the question appears, so nothing typed in reply can show, and comes
    // back when the function returns.
    if (isTerminal && secret) hidden.emplace();
    std::cerr << question << ": ";
    std::string line;
    // A last line without a newline still counts as an answer. Only an input that ends with no
    // further characters gives nullopt.
    const bool answered = static_cast<bool>(std::getline(std::cin, line));

    // Finishes the line as a terminal's echo would have.
    if (!isTerminal || secret || !answered) std::cerr << (secret ? "" : line) << '\n';
    return answered ? std::optional(line) : std::nullopt;
}

/// "a..b", "a.." and "..b" are ranges that include their ends, where the prompt takes ranges.
CComPtr<IValue> valueOf(const std::string& answer, IPrompt* prompt) {
    const bool takesRanges = get(prompt, &IPrompt::get_AllowRangeValue);
    const std::size_t mark = takesRanges ? answer.find(kRangeMark) : std::string::npos;
    if (mark == std::string::npos) {
        auto value = create<IDiscreteValue>(CLSID_PromptDiscreteValue);
        throwIfFailed(value->put_Value(CComBSTR(toUtf16(answer))));
        return value;
    }
    const CComBSTR begin(toUtf16(answer.substr(0, mark)));
    const CComBSTR end(toUtf16(answer.substr(mark + kRangeMark.size())));
    // An empty side has no limit: "5.." gets an inclusive lower bound of 5 and no upper bound.
    const auto bound = [](const CComBSTR& limit) {
        return limit.empty() ? hxRangeValueBoundTypeNoBound : hxRangeValueBoundTypeInclusive;
    };
    auto range = create<IRangeValue>(CLSID_PromptRangeValue);
    throwIfFailed(range->put_Begin(begin));
    throwIfFailed(range->put_End(end));
    throwIfFailed(range->put_LowerBoundType(bound(begin)));
    throwIfFailed(range->put_UpperBoundType(bound(end)));
    return range;
}

void ask(IPrompt* prompt) {
    const std::string label = text(prompt, &IPrompt::get_Description);
    const std::string preset = presetOf(prompt);
    const bool secret = get(prompt, &IPrompt::get_IsPassword);
    const bool several = get(prompt, &IPrompt::get_AllowMultipleValues);

    std::string question = label;
    // A secret preset is kept out of the question, though an empty answer still selects it.
    if (!preset.empty() && !secret) question += " [" + preset + "]";
    if (get(prompt, &IPrompt::get_AllowRangeValue)) question += " (a range is FROM..TO)";
    if (several) question += " (one to a line, then an empty line)";
    showPickList(get(prompt, &IPrompt::get_pickList));

    std::optional<std::string> line = readLine(question, secret);
    if (!line) throwError(kMissingInformation, u"No answer was given for " + toUtf16(label));
    const auto answers = create<IValues>(CLSID_PromptValues);
    // The first line always gives a value, be it the preset or an empty text, while a later empty
    // line or the end of the input closes the list. With the preset X, the lines "", "B" and ""
    // give X and B.
    do {
        throwIfFailed(answers->Add(valueOf(line->empty() ? preset : *line, prompt)));
    } while (several && (line = readLine(label, secret)) && !line->empty());
    throwIfFailed(prompt->put_Values(answers));
}

}  // namespace

void askUser(IPromptGroups* groups) {
    bool asked = false;
    for (const auto& group : items(groups)) {
        for (const auto& prompt : items(get(group, &IPromptGroup::get_prompts))) {
            // A logon says what it is for in prompts that are only shown, or not even that.
            const std::string mask = text(prompt, &IPrompt::get_EditMask);
            if (mask == "disabled") {
                const std::string preset = presetOf(prompt);
                if (!preset.empty()) std::cerr << text(prompt, &IPrompt::get_Description) << ": " << preset << '\n';
            } else if (mask != "hidden") {
                ask(prompt);
                asked = true;
            }
        }
    }
    // Returning without an answer would make the loop in getValues ask for the same information
    // for ever.
    if (!asked) throwError(kMissingInformation, u"The list lacks information that it does not ask for");
}
