/*
 * Builds the table through which the engine's data objects can be created, pairing a class
 * identifier with the C++ class that implements it. The engine's objectMap() joins this table with
 * those of the records, the report and the serializer. The classes come from the headers included
 * here, and a class left out of the list is not offered by this function, even if other code makes
 * it directly.
 */
#include "objects/classes.h"

#include "objects/query_definition.h"
#include "objects/report_parts.h"
#include "objects/rowset_request.h"
#include "objects/schema.h"
#include "objects/value_converter.h"

namespace hxlov::engine {

// Builds a new vector on each call, so a caller may change or extend its copy.
std::vector<ObjectMapEntry> objectClasses() {
    using model::classEntry;
    // The two names in an entry may differ: TableJoin is listed under CLSID_Join, and
    // DiscreteValue under CLSID_EngineDiscreteValue.
    return {
        classEntry<Strings>(CLSID_Strings),
        classEntry<Objects>(CLSID_Objects),
        classEntry<PropertyBag>(CLSID_PropertyBag),
        classEntry<DiscreteValue>(CLSID_EngineDiscreteValue),
        classEntry<RangeValue>(CLSID_EngineRangeValue),
        classEntry<Values>(CLSID_EngineValues),
        classEntry<ValueConverter>(CLSID_ValueConverter),
        classEntry<DatabaseField>(CLSID_DatabaseField),
        classEntry<DataField>(CLSID_DataField),
        classEntry<ParameterField>(CLSID_ParameterField),
        classEntry<Fields>(CLSID_Fields),
        classEntry<ConnectionInfo>(CLSID_ConnectionInfo),
        classEntry<ConnectionInfos>(CLSID_ConnectionInfos),
        classEntry<Table>(CLSID_Table),
        classEntry<Tables>(CLSID_Tables),
        classEntry<Database>(CLSID_Database),
        classEntry<QueryLink>(CLSID_QueryLink),
        classEntry<QueryLinks>(CLSID_QueryLinks),
        classEntry<QueryJoin>(CLSID_QueryJoin),
        classEntry<QueryJoins>(CLSID_QueryJoins),
        classEntry<QueryDefinition>(CLSID_QueryDefinition),
        classEntry<LOVField>(CLSID_LOVField),
        classEntry<LOVNode>(CLSID_LOVNode),
        classEntry<LOVContext>(CLSID_LOVContext),
        classEntry<GroupPath>(CLSID_GroupPath),
        classEntry<RowsetMetaData>(CLSID_RowsetMetaData),
        classEntry<ReportOptions>(CLSID_ReportOptions),
        classEntry<TableJoin>(CLSID_Join),
        classEntry<DateCondition>(CLSID_DateCondition),
        classEntry<Group>(CLSID_Group),
        classEntry<FieldObject>(CLSID_FieldObject),
    };
}

}  // namespace hxlov::engine
