// VELOVDataSource: a list that the repository keeps under a CUID, and whose rows come from the servant.
//
// The definition is read on first need, and the object keeps it for the rest of its life, whatever then becomes of its
// Definition. Its servant session is opened on first need too, again when the server has changed, and is closed with
// the last reference. Only the cursor of the latest request can fetch further rows.

#pragma once

#include "datasource/data_source.h"
#include "datasource/lov_definition.h"
#include "datasource/repository_access.h"
#include "datasource/servant_client.h"
#include "orb/threads.h"

namespace hxlov {

class CVELOVDataSource final
    : public DataSource<CVELOVDataSource, IDocumentCreator, IReportDataSource, IJavaServerControl> {
public:
    HRESULT get_Schema(ILOVField** root) override;
    HRESULT get_Definition(VARIANT* definition) override;
    HRESULT put_Definition(VARIANT definition) override;
    HRESULT put_EnterpriseToken(BSTR token) override;
    HRESULT put_Session(VARIANT session) override;
    HRESULT GetValues(ILOVContext* context, IOHXStrings* names, IOHXCursor** cursor) override;
    HRESULT get_ClassName(BSTR* name) override { return copyOut(u"Hxlov.VELOVDataSource", name); }

    HRESULT CreateDocument(BSTR token, BSTR reportInstanceCuid) override;
    HRESULT GetReportData(BSTR token, BSTR reportInstanceCuid, BSTR groupPath, BSTR fieldName,
                          IOHXRowsetCursor** cursor) override;

    HRESULT Start() override;
    HRESULT Stop() override;

private:
    friend DataSource;

    static constexpr CLSID kClsid = CLSID_VELOVDataSource;
    static constexpr LogSource kLog{"VELOVDataSource"};
    static constexpr std::u16string_view kLogName = u"CVELOVDataSource";

    using ThreadRegistration = JTCAdoptCurrentThread;

    void FinalRelease() noexcept override;
    void copyDefinitionTo(ILOVDataSource* target, bool deep) override;

    std::u16string_view xmlClassName() const override { return u"VELOVDataSource"; }
    Properties properties() override;
    void saveOwnProperties(IXMLDOMElement* element, IXmlSerializationContext* context) override;
    void loadOwnProperties(IXMLDOMElement* element, IXmlSerializationContext* context) override;

    /// Read from the repository, unless that has been done.
    const LovDefinition& definition();
    /// Sets the report-instance CUID from the definition.
    void loadDefinition();
    /// Built from the definition, unless there is one. Null for a list that the servant does not serve.
    ILOVField* schema();

    /// The session for the object's own token and list, opened unless there is one.
    std::shared_ptr<ServantSession> initializeVRAHxlovObject();
    /// One attempt of GetValues.
    HRESULT requestValues(ILOVContext* context, IOHXStrings* names, IOHXCursor** cursor);

    CComPtr<IOHXFields> m_groupFields;  ///< Only carried through the XML form.
    bool m_reportAvailable = false;     ///< Likewise.
    RepositoryAccess m_repository;
    CComBSTR m_cuid;
    CComBSTR m_enterpriseToken;
    CComBSTR m_reportInstanceCuid;
    ServantClient m_servant;
    LovDefinition m_definition;
};

}  // namespace hxlov
