// Everything that a host needs in order to define a list, ask for its values and answer its prompts.

#pragma once

#include "com/activation.h"
#include "com/calls.h"
#include "hxlov/lov.h"
#include "hxlov/query.h"
#include "hxlov/results.h"
