// What the repository says about one list of values: its levels, their description fields and their sort orders.

#pragma once

#include "com/variant.h"
#include "datasource/repository_access.h"

namespace hxlov {

/// The three collections have one item for each level. A level whose field is not in the repository is in none.
struct LovDefinition {
    CComPtr<ISVaultobj> lovObject;  ///< Null until the definition has been loaded.
    CComPtr<IOHXFields> fields;
    CComPtr<IOHXObjects> descriptionFields;  ///< Of IOHXFields.
    CComBSTR name;
    CComBSTR description;
    CComVariant connectionAttributes;
    LONG connectionKind = repository::kServedConnectionKind;
    CComPtr<IOHXObjects> sortTypes;  ///< Of IOHXPropertyBag, each with the long value "LOV_Field_Sort_Type".
};

/// `definition` is a CUID, possibly after a path that ends in "/". Throws unless the whole definition can be read.
LovDefinition loadDefinitionByCuid(const RepositoryAccess& repository, std::u16string_view definition);

/// As loadDefinitionByCuid, from the list's own object.
LovDefinition loadDefinitionRecord(ISVaultobj* lovObject);

}  // namespace hxlov
