// Answering prompts at the terminal.

#pragma once

#include "hxlov/prompts.h"

/// Asks on standard error for each prompt that a person may answer, and puts what standard input says into it.
/// Throws when the input ends first.
void askUser(IPromptGroups* groups);
