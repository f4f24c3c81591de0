// ReportLOVDataSource: a list whose rows come from the tables of a query definition.
//
// The first GetValues that can log on builds a report through the report engine. The object keeps that report for the
// rest of its life, whatever then becomes of its Definition and Schema.

#pragma once

#include "datasource/data_source.h"
#include "hxlov/report.h"

namespace hxlov {

class CReportLOVDataSource final : public DataSource<CReportLOVDataSource> {
public:
    HRESULT get_Schema(ILOVField** root) override { return copyOut(m_schema, root); }
    HRESULT get_Definition(VARIANT* definition) override;
    HRESULT put_Definition(VARIANT definition) override;
    HRESULT put_EnterpriseToken(BSTR) override { return undescribed(E_NOTIMPL); }
    HRESULT put_Session(VARIANT) override { return undescribed(E_NOTIMPL); }
    HRESULT GetValues(ILOVContext* context, IOHXStrings* names, IOHXCursor** cursor) override;
    HRESULT get_ClassName(BSTR* name) override { return GetClassName(name); }

private:
    friend DataSource;

    static constexpr CLSID kClsid = CLSID_ReportLOVDataSource;
    static constexpr LogSource kLog{"ReportLOVDataSource"};
    static constexpr std::u16string_view kLogName = u"CReportLOVDataSource";

    struct ParameterInfo {
        CComPtr<IParameterController> controller;
        CComPtr<IOHXFields> fields;
    };

    void copyDefinitionTo(ILOVDataSource* target, bool deep) override;

    std::u16string_view xmlClassName() const override { return u"ReportLOVDataSource"; }
    Properties properties() override;
    void saveOwnProperties(IXMLDOMElement* element, IXmlSerializationContext* context) override;
    void loadOwnProperties(IXMLDOMElement* element, IXmlSerializationContext* context) override;

    CComPtr<IOHXCursor> getLOV(ILOVContext* context, IOHXStrings* names);
    CComPtr<IOHXCursor> getCursors(IRowsetController* controller, const std::vector<CComPtr<IOHXGroupPath>>& paths,
                                   IOHXRowsetMetaData* metadata);
    ParameterInfo getParameterInfo() const;
    void updateParameterValues();
    void handleMissingParameterValues();

    CComPtr<IQueryDefinition> m_queryDefinition;
    CComPtr<IReportDocument> m_report;  ///< Null until a build has succeeded.
};

}  // namespace hxlov
