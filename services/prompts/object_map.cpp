// The classes of the prompt model.

#include "prompts/pick_list.h"
#include "prompts/prompt.h"

std::vector<hxlov::ObjectMapEntry> hxlov::objectMap() {
    using namespace prompts;
    using model::classEntry;
    return {
        classEntry<PromptGroups>(CLSID_PromptGroups),
        classEntry<PromptGroup>(CLSID_PromptGroup),
        classEntry<Prompts>(CLSID_Prompts),
        classEntry<Prompt>(CLSID_Prompt),
        classEntry<Values>(CLSID_PromptValues),
        classEntry<PickList>(CLSID_PromptPickList),
        classEntry<PickListColumn>(CLSID_PromptPickListColumn),
        classEntry<DiscreteValue>(CLSID_PromptDiscreteValue),
        classEntry<RangeValue>(CLSID_PromptRangeValue),
    };
}
