// IDocumentCreator and IReportDataSource of VELOVDataSource: the servant session without definition, schema or prompts.

#include "datasource/payload.h"
#include "datasource/rowset_payload.h"
#include "datasource/velov_data_source.h"

namespace hxlov {
namespace {

constexpr AttemptTexts kCreateDocument{
    .comError = u"CVELOVDataSource::CreateDocument() caught _com_error exception",
    .lastCommFailure = u"CVELOVDataSource::CreateDocument() caught CORBA_COMM_FAILURE exception",
    .systemException = u"CVELOVDataSource::CreateDocument() caught CORBA_SystemException exception",
    .corbaException = u"CVELOVDataSource::CreateDocument() caught CORBA_Exception exception",
    .anythingElse = u"CVELOVDataSource::CreateDocument() caught ... exception",
};

constexpr OpeningTexts kCreateDocumentWithInfo{
    .noServant = u"startJavaServer@CreateDocumentWithInfo:Fail to get CORBA LOV Object",
    .refused = u"initializationEx@CreateDocumentWithInfo:Fail to initialize hxlov servant object",
};

constexpr AttemptTexts kGetReportData{
    .everyCommFailure = u"CVELOVDataSource::GetReportData() caught CORBA_COMM_FAILURE exception",
    .lastCommFailure =
        u"CVELOVDataSource::GetReportData() caught CORBA_COMM_FAILURE exception.  "
        u"Java Server fails to start up after 3 attempts.",
    .systemException = u"CVELOVDataSource::GetReportData() caught CORBA_SystemException exception",
    .corbaException = u"CVELOVDataSource::GetReportData() caught CORBA_Exception exception",
    .anythingElse = u"CVELOVDataSource::GetReportData() caught ... exception",
};

constexpr OpeningTexts kOpenForReportData{
    .noServant = u"startJavaServer@GetReportData:Fail to get CORBA LOV Object",
    .refused = u"initializationEx@GetReportData:Fail to initialize hxlov servant object",
};

// A text that SetPathText rejects throws here, so no half-set path is ever returned.
CComPtr<IOHXGroupPath> groupPathFrom(BSTR text) {
    auto path = create<IOHXGroupPath>(CLSID_GroupPath);
    throwIfFailed(path->SetPathText(text));
    return path;
}

// Describes a rowset of one field. The given name serves as both the field's name and its data
// name, and the type is the number field type whatever the name.
CComPtr<IOHXRowsetMetaData> metaDataFor(BSTR fieldName) {
    const auto field = create<IOHXDataField>(CLSID_DataField);
    throwIfFailed(field->put_Name(fieldName));
    throwIfFailed(field->put_Type(hxFieldValueTypeNumberField));
    throwIfFailed(field->put_DataName(fieldName));

    const auto fields = create<IOHXFields>(CLSID_Fields);
    throwIfFailed(fields->Add(field));
    auto metaData = create<IOHXRowsetMetaData>(CLSID_RowsetMetaData);
    throwIfFailed(metaData->put_Fields(fields));
    return metaData;
}

// Fetching takes two steps: createRowsets sets the request id, and getNextRowset asks for rows by
// that id. The second step is done once, so rows beyond the first rowset are not read.
Payload getFirstRowset(ServantSession& session, BSTR groupPath, BSTR fieldName) {
    VRAhxlov::SeqXMLGroupPaths groupPaths;
    // A new sequence is empty. It needs its length before element 0 can be written.
    groupPaths.length(1);
    serialize(groupPathFrom(groupPath), groupPaths[0]);
    VRAhxlov::SeqOctet metaData;
    serialize(metaDataFor(fieldName), metaData);

    RequestId request = RequestId::None;
    // The reply is checked before the id is used, because after a failure the id may still be
    // None.
    session.createRowsets(groupPaths, metaData, request).check({u"createRowsets "});
    return session.getNextRowset(request, {u"getNextRowset "}).bytes;
}

}  // namespace

// Works with the caller's token and CUID, not with the object's own members, so no definition has
// to be read first. Nothing is handed back but the result code; the session stays with m_servant.
HRESULT CVELOVDataSource::CreateDocument(BSTR token, BSTR reportInstanceCuid) {
    return m_servant.withAttempts(kCreateDocument, [&] {
        m_servant.openSession(viewOf(token), viewOf(reportInstanceCuid), kCreateDocumentWithInfo);
        return S_OK;
    });
}

HRESULT CVELOVDataSource::GetReportData(BSTR token, BSTR reportInstanceCuid, BSTR groupPath, BSTR fieldName,
                                        IOHXRowsetCursor** cursor) {
    // Tested ahead of the attempts, since repeating the request cannot cure a null pointer.
    if (!cursor) return undescribed(E_POINTER);
    *cursor = nullptr;
    // The whole sequence is inside the lambda, so a further attempt starts the server and gets a
    // session afresh instead of using one from a lost connection.
    return m_servant.withAttempts(kGetReportData, [&] {
        throwIfFailed(startJavaServer());
        const auto session = m_servant.session(viewOf(token), viewOf(reportInstanceCuid), kOpenForReportData);
        // Kept in a variable so that the bytes are still there while the batches made from them
        // are being read.
        const Payload rowset = getFirstRowset(*session, groupPath, fieldName);
        // Without batches the call still succeeds, and the caller's cursor stays null. Callers
        // must therefore test the cursor as well as the result.
        if (const auto batches = getIOHXRecordBatches(rowset.get(), kLog, u"NULL pointer@getIOHXRecordBatches")) {
            // The cursor is filled before it is handed over. If appending throws, the caller still
            // has null and the smart pointer releases the unfinished cursor.
            auto records = create<IOHXRowsetCursor>(CLSID_RowsetCursor);
            appendRecordBatches(batches, records);
            *cursor = records.Detach();
        }
        return S_OK;
    });
}

}  // namespace hxlov
