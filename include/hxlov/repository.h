// The repository that keeps lists of values under their CUIDs: sessions, queries, objects and their properties.
//
// It is one file, whose absolute path is the value "File" of the key "Software\Morvane\Suite 11.5\Repository", the
// user's before the machine's. Its objects may be used from any thread.

#pragma once

#include "hxlov/lov.h"
#include "hxlov/query.h"

struct ISProperties;

struct ISProperty : hxlov::Extends<IUnknown, "265D6075-6B11-4FF4-83B0-A37A6325F74E"_guid> {
    virtual HRESULT Value(VARIANT* value) = 0;
    /// Fails for a property that holds a plain value.
    virtual HRESULT Properties(ISProperties** nested) = 0;
};

struct ISProperties : hxlov::Extends<IUnknown, "7EC6A123-49DE-4D38-B00B-7F111F8515FA"_guid> {
    /// By name, or with an integer by position, counted from 1. DISP_E_BADINDEX when there is none.
    virtual HRESULT Item(VARIANT name, ISProperty** property) = 0;
};

/// Asked of nested properties that form a list.
struct ISIndexedProperties : hxlov::Extends<IUnknown, "1FC3C0BA-E0B3-4325-BA65-8EF801B89C51"_guid> {
    /// Of the items whose names are numbers; "KP_TOTAL", which says the same, is not counted.
    virtual HRESULT Count(LONG* count) = 0;
};

struct ISTokenSource : hxlov::Extends<IUnknown, "358A099D-E21B-4670-83BC-2177D5443E5E"_guid> {
    virtual HRESULT GetLogonToken(BSTR* token) = 0;
};

struct ISEnterpriseSession : hxlov::Extends<IDispatch, "D2495DFB-19CB-4C17-8EE2-348AFD0BA45F"_guid> {
    /// The service "Vaultum" answers ISVaultum and ISListDefinitions.
    virtual HRESULT GetService(BSTR serverKind, BSTR serviceName, IUnknown** service) = 0;
    virtual HRESULT GetTokenSource(ISTokenSource** source) = 0;
};

struct ISVaultobj : hxlov::Extends<IDispatch, "83F5D968-AA02-4063-BF70-A7B9354AF347"_guid> {
    virtual HRESULT Properties(ISProperties** properties) = 0;
    virtual HRESULT GetCUID(BSTR* cuid) = 0;
    /// The session through which the object was read.
    virtual HRESULT GetOwner(ISEnterpriseSession** owner) = 0;
};

struct ISVaultobjs : hxlov::Extends<IUnknown, "98ABD040-96A8-4F61-81BB-87D67AD49CF6"_guid> {
    virtual HRESULT Count(LONG* count) = 0;
    /// Counted from 1.
    virtual HRESULT Item(VARIANT index, ISVaultobj** object) = 0;
};

/// Understands these queries, in which a quote inside a literal is doubled, and refuses all others:
///
///     SELECT STATIC FROM KQ_APPOBJECTS WHERE KP_CUID = 'a'
///     SELECT TOP 1000000 STATIC FROM KQ_APPOBJECTS WHERE KP_CUID IN ('a', 'b')
///     SELECT TOP 1 KP_FILES, KP_CUID, KP_SCHEDULE_STATUS FROM KQ_APPOBJECTS
///         WHERE KP_PARENT_CUID = 'a' AND KP_INSTANCE_OBJECT = 1 ORDER BY KP_ENDTIME DESC
struct ISVaultum : hxlov::Extends<IUnknown, "A7C6E5E9-7252-4AC2-AFC1-D1AF1B44B5A6"_guid> {
    virtual HRESULT Query(BSTR query, ISVaultobjs** objects) = 0;
};

/// For the servant, which runs a list's query.
struct ISListDefinitions : hxlov::Extends<IUnknown, "B7F0C3A4-5E19-4D62-9A8B-2C41D7E6F053"_guid> {
    /// New copies of what StoreList was given, passwords included. E_INVALIDARG when no list has that CUID.
    virtual HRESULT GetList(BSTR cuid, IQueryDefinition** definition, ILOVField** schema) = 0;
};

struct ISSessionMgr : hxlov::Extends<IUnknown, "1CDD1340-8E1C-4517-8248-51AC4C16156D"_guid> {
    /// The token may have "SERVER" appended. One that the repository did not issue gives E_ACCESSDENIED.
    virtual HRESULT LogonWithToken(BSTR token, ISEnterpriseSession** session) = 0;
};

/// For whoever may write the repository's file, which is created on first use.
struct IRepositoryAdmin : hxlov::Extends<IUnknown, "4A2AD628-028B-4B31-B8A7-434997E69B7A"_guid> {
    /// Stores the name, description, schema and query definition of a ReportLOVDataSource, replacing what was there.
    /// Clients of the repository know a node by its column, so E_INVALIDARG, with the reason, unless every node has the
    /// Name of its database field, and no two levels, nor two nodes of one level, share one. A CUID holds no "/".
    virtual HRESULT StoreList(BSTR cuid, ILOVDataSource* list) = 0;
    /// A new random token. The repository keeps only its hash.
    virtual HRESULT IssueToken(BSTR* token) = 0;
};

namespace hxlov::repository {

inline constexpr LPCWSTR kRegistryKey = u"Software\\Morvane\\Suite 11.5\\Repository";
inline constexpr LPCWSTR kFileValue = u"File";

/// The one kind of connection whose lists have a schema, and are opened on the servant by their own CUID.
inline constexpr LONG kServedConnectionKind = 3;

}  // namespace hxlov::repository

inline constexpr CLSID CLSID_SessionMgr = "067BE436-0618-454B-BD06-B11963704DA3"_guid;
inline constexpr CLSID CLSID_RepositoryAdmin = "DA40C934-CBB5-4593-923E-7E497F187A96"_guid;
