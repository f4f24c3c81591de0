// Tables, and the connections through which they are reached. A new table has no connection.

#pragma once

#include "objects/fields.h"

namespace hxlov::engine {

class ConnectionInfo final : public model::Persistent<ConnectionInfo, IOHXConnectionInfo> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.ConnectionInfo";
    static constexpr auto members() {
        return std::tuple(Member{u"Kind", &ConnectionInfo::m_kind},
                          Member{u"Attributes", &ConnectionInfo::m_attributes},
                          Member{u"UserName", &ConnectionInfo::m_userName},
                          Member{u"Password", &ConnectionInfo::m_password, model::Password{}});
    }

    HRESULT get_UserName(BSTR* value) override { return copyOut(m_userName, value); }
    HRESULT put_UserName(BSTR value) override { return copyIn(m_userName, value); }
    HRESULT get_Password(BSTR* value) override { return copyOut(m_password, value); }
    HRESULT put_Password(BSTR value) override { return copyIn(m_password, value); }
    HRESULT get_Attributes(IOHXPropertyBag** value) override { return copyOut(m_attributes, value); }
    HRESULT put_Attributes(IOHXPropertyBag* value) override { return copyIn(m_attributes, value); }
    HRESULT get_Kind(LONG* value) override { return copyOut(m_kind, value); }
    HRESULT put_Kind(LONG value) override { return copyIn(m_kind, value); }

private:
    LONG m_kind = 0;
    CComPtr<IOHXPropertyBag> m_attributes = make<PropertyBag>();
    CComBSTR m_userName;
    CComBSTR m_password;
};

class ConnectionInfos final : public model::Collection<model::Persistent<ConnectionInfos, IOHXConnectionInfos>> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.ConnectionInfos";
    static constexpr LPCWSTR kItemName = u"ConnectionInfo";
};

class Table final : public model::Persistent<Table, IOHXTable> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.Table";
    static constexpr auto members() {
        return std::tuple(Member{u"Name", &Table::m_name}, Member{u"Owner", &Table::m_owner},
                          Member{u"Alias", &Table::m_alias}, Member{u"ConnectionInfo", &Table::m_connection},
                          Member{u"Fields", &Table::m_fields}, Member{u"Parameters", &Table::m_parameters});
    }

    HRESULT get_Name(BSTR* value) override { return copyOut(m_name, value); }
    HRESULT put_Name(BSTR value) override { return copyIn(m_name, value); }
    HRESULT get_Owner(BSTR* value) override { return copyOut(m_owner, value); }
    HRESULT put_Owner(BSTR value) override { return copyIn(m_owner, value); }
    HRESULT get_Alias(BSTR* value) override { return copyOut(m_alias.empty() ? m_name : m_alias, value); }
    HRESULT put_Alias(BSTR value) override { return copyIn(m_alias, value); }
    HRESULT get_ConnectionInfo(IOHXConnectionInfo** value) override { return copyOut(m_connection, value); }
    HRESULT put_ConnectionInfo(IOHXConnectionInfo* value) override { return copyIn(m_connection, value); }
    HRESULT get_Fields(IOHXFields** value) override { return copyOut(m_fields, value); }
    HRESULT put_Fields(IOHXFields* value) override { return copyIn(m_fields, value); }
    HRESULT get_Parameters(IOHXFields** value) override { return copyOut(m_parameters, value); }
    HRESULT put_Parameters(IOHXFields* value) override { return copyIn(m_parameters, value); }

private:
    CComBSTR m_name;
    CComBSTR m_owner;
    CComBSTR m_alias;
    CComPtr<IOHXConnectionInfo> m_connection;
    CComPtr<IOHXFields> m_fields = make<Fields>();
    CComPtr<IOHXFields> m_parameters = make<Fields>();
};

class Tables final : public model::Collection<model::Persistent<Tables, IOHXTables>> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.Tables";
    static constexpr LPCWSTR kItemName = u"Table";

    HRESULT FindByAlias(BSTR alias, LONG* index) override {
        return comMethod(index, [&] {
            return model::indexOf(m_items, [&](IOHXTable* table) {
                return equalsNoCase(get(table, &IOHXTable::get_Alias).view(), viewOf(alias));
            });
        });
    }
};

class Database final : public model::Persistent<Database, IOHXDatabase> {
public:
    static constexpr LPCWSTR kClassName = u"HXEngine.Database";
    static constexpr auto members() { return std::tuple(Member{u"Tables", &Database::m_tables}); }

    HRESULT get_Tables(IOHXTables** value) override { return copyOut(m_tables, value); }
    HRESULT put_Tables(IOHXTables* value) override { return copyIn(m_tables, value); }

private:
    CComPtr<IOHXTables> m_tables = make<Tables>();
};

}  // namespace hxlov::engine
