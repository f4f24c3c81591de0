// The two XML forms of VELOVDataSource. Both hold the token as it is.

#include "datasource/velov_data_source.h"

namespace hxlov {

// The map holds pointers to members, not values, so one static copy, built on the first call,
// serves all objects. Binding it to this object happens in the return statement.
Properties CVELOVDataSource::properties() {
    static const PropertyMap<CVELOVDataSource> VELOVDataSourcePropertyMap{
        {u"Name", &CVELOVDataSource::m_name},
        {u"Desc", &CVELOVDataSource::m_description},
        {u"Field", &CVELOVDataSource::m_schema},
        {u"GroupFields", &CVELOVDataSource::m_groupFields},
        {u"Cuid", &CVELOVDataSource::m_cuid},
        {u"EnterpriseToken", &CVELOVDataSource::m_enterpriseToken},
        {u"RptInstanceCUID", &CVELOVDataSource::m_reportInstanceCuid},
        {u"ReportAvailable", &CVELOVDataSource::m_reportAvailable},
    };
    return VELOVDataSourcePropertyMap.of(*this);
}

// Writes only what this class adds; name, description and schema are in the map above but not
// here. The element names must stay the same as those in loadOwnProperties, or saved values are
// lost on reading.
void CVELOVDataSource::saveOwnProperties(IXMLDOMElement* element, IXmlSerializationContext* context) {
    saveObject(element, u"GroupFields", m_groupFields, context);
    WriteStringProperty(element, u"Cuid", m_cuid.get(), context);
    WriteStringProperty(element, u"EnterpriseToken", m_enterpriseToken.get(), context);
    WriteStringProperty(element, u"RptInstanceCUID", m_reportInstanceCuid.get(), context);
    WriteBooleanProperty(element, u"ReportAvailable", m_reportAvailable);
}

// Replaces the current members. A report-instance CUID that is not empty has a further effect:
// GetValues then goes straight to the session without first calling loadDefinition.
void CVELOVDataSource::loadOwnProperties(IXMLDOMElement* element, IXmlSerializationContext* context) {
    loadObject(element, u"GroupFields", m_groupFields, context);
    m_cuid = ReadStringProperty(element, u"Cuid");
    m_enterpriseToken = ReadStringProperty(element, u"EnterpriseToken");
    m_reportInstanceCuid = ReadStringProperty(element, u"RptInstanceCUID");
    m_reportAvailable = ReadBooleanProperty(element, u"ReportAvailable");
}

}  // namespace hxlov
