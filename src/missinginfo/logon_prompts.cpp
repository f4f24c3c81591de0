#include "missinginfo/logon_prompts.h"

#include "com/calls.h"
#include "dbcommon/string_table.h"
#include "missinginfo/log.h"
#include "missinginfo/prompt_groups.h"
#include "password/scrambler.h"
#include "state/module_state.h"
#include "win32/text.h"

namespace hxlov {
namespace {

constexpr LPCWSTR kServerPrompt = u"Server Name";
constexpr LPCWSTR kDatabasePrompt = u"Database Name";
constexpr LPCWSTR kDriverPrompt = u"Driver Name";
constexpr LPCWSTR kUserPrompt = u"User Name";
constexpr LPCWSTR kPasswordPrompt = u"Password";
constexpr LPCWSTR kStoredPasswordPrompt = u"EncPassword";

constexpr std::u16string_view kQueryEngineDriver = u"hxdb_query.dll";

constexpr LPCWSTR kFallbackDatabaseKeys[] = {
    u"PreQEDatabaseName", u"DBQ",           u"Database",       u"Location", u"DB",
    u"Initial Catalog",   u"Database Name", u"Repository URI",
};

CComBSTR attribute(IOHXPropertyBag* attributes, LPCWSTR key) {
    return get(attributes, &IOHXPropertyBag::get_StringValue, CComBSTR(key));
}

/// Empty when none of the keys holds a value. A key that cannot be read is thrown, or passed over when `skipFailures`.
CComVariant firstFallbackValue(IOHXPropertyBag* bag, bool skipFailures) {
    for (const LPCWSTR key : kFallbackDatabaseKeys) {
        CComVariant value;
        const HRESULT hr = bag->get_Item(CComBSTR(key), value.put());
        if (FAILED(hr) && !skipFailures) throwWithErrorInfo(hr);
        if (SUCCEEDED(hr) && value.vt != VT_EMPTY) return value;
    }
    return {};
}

/// The database of a connection that keeps it under one of its driver's own keys.
CComBSTR fallbackDatabaseName(IOHXPropertyBag* attributes) {
    CComVariant name;
    if (CComVariant nested; attributes->get_Item(CComBSTR(u"QE_LogonProperties"), nested.put()) == S_OK) {
        const auto logonProperties = tryQuery<IOHXPropertyBag>(objectOf(nested));
        if (!logonProperties) throw _com_error(E_UNEXPECTED);
        name = firstFallbackValue(logonProperties, /*skipFailures=*/true);
    }
    if (name.vt == VT_EMPTY) name = firstFallbackValue(attributes, /*skipFailures=*/false);

    kMissingInfoLog.assertThat(name.vt == VT_BSTR || name.vt == VT_EMPTY,
                               "VV_VT(databaseNameVal) == VT_BSTR || VV_VT(databaseNameVal) == VT_EMPTY");
    return name.vt == VT_BSTR ? CComBSTR::copyOf(name.bstrVal) : CComBSTR();
}

CComPtr<IPrompt> createLogonPrompt(LPCWSTR name, StringId description, LCID locale, BSTR value) {
    const CComBSTR text(g_pResourceStrings ? g_pResourceStrings->GetString(description, locale) : std::u16string());
    auto prompt = createPrompt(CComBSTR(name), text, ParameterValueType_String);
    setSingleDiscreteValue(prompt, value, /*allowCustom=*/true);
    return prompt;
}

/// Null when the group has no such prompt, or cannot be searched.
CComPtr<IPrompt> optionalPrompt(IPromptGroup* group, LPCWSTR name) {
    try {
        return findPrompt(CComBSTR(name), group);
    } catch (const _com_error& error) {
        // Skipping an answer for want of memory would log on as somebody else, or to another database.
        if (error.Error() == E_OUTOFMEMORY) throw;
        return {};
    }
}

CComBSTR answeredPassword(IPromptGroup* group) {
    const auto answer = [&](LPCWSTR name) {
        const auto prompt = optionalPrompt(group, name);
        return prompt ? getFirstDiscreteValue(prompt) : CComBSTR();
    };
    const auto stored = answer(kStoredPasswordPrompt);
    auto typed = answer(kPasswordPrompt);
    if (!stored.empty()) return decodeStoredPassword(stored);
    return kMissingInfoLog.assertThat(!typed.empty(), "0") ? typed : CComBSTR(u"");
}

}  // namespace

LogonTarget buildLogonGroupName(IOHXConnectionInfo* connection) {
    const auto attributes = get(connection, &IOHXConnectionInfo::get_Attributes);
    const LONG kind = get(connection, &IOHXConnectionInfo::get_Kind);

    LogonTarget target;
    target.driver = attribute(attributes, connection::kDriver);
    target.server = attribute(attributes, connection::serverKey(kind));
    target.database = attribute(attributes, connection::databaseKey(kind));
    if (target.database.empty()) target.database = fallbackDatabaseName(attributes);
    target.groupName = CComBSTR(concat(kLogonGroupPrefix, u"Driver Name=", target.driver.view(), u";Server Name=",
                                       target.server.view(), u";Database Name=", target.database.view(), u";"));
    return target;
}

CComPtr<IPromptGroup> createLogonGroup(const LogonTarget& target, IOHXConnectionInfo* connection, LCID locale) {
    const auto masked = [&](LPCWSTR name, StringId description, BSTR value, LPCWSTR editMask) {
        auto prompt = createLogonPrompt(name, description, locale, value);
        throwIfFailed(prompt->put_EditMask(CComBSTR(editMask)));
        return prompt;
    };
    const auto password = createLogonPrompt(kPasswordPrompt, kPasswordString, locale, CComBSTR(u""));
    throwIfFailed(password->put_IsPassword(VARIANT_TRUE));

    const std::vector prompts = {
        masked(kServerPrompt, kServerNameString, target.server, u"disabled"),
        masked(kDatabasePrompt, kDatabaseNameString, target.database,
               target.database.empty() ? u"hidden" : u"disabled"),
        masked(kDriverPrompt, kDriverNameString, target.driver, u"hidden"),
        createLogonPrompt(kUserPrompt, kUserNameString, locale, get(connection, &IOHXConnectionInfo::get_UserName)),
        password,
    };
    auto group = createPromptGroup(target.groupName, prompts);
    throwIfFailed(group->put_Description(target.server));
    return group;
}

void refreshLogonGroup(IPromptGroup* group, const LogonTarget& target, IOHXConnectionInfo* connection) {
    const auto refresh = [&](LPCWSTR name, BSTR value) {
        if (const auto prompt = optionalPrompt(group, name)) {
            setSingleDiscreteValue(prompt, value, /*allowCustom=*/true);
        }
    };
    refresh(kServerPrompt, target.server);
    refresh(kDatabasePrompt, target.database);
    refresh(kUserPrompt, get(connection, &IOHXConnectionInfo::get_UserName));
}

void applyLogonGroup(IPromptGroup* group, IOHXConnectionInfo* connection) {
    required(group);
    const auto attributes = required(get(connection, &IOHXConnectionInfo::get_Attributes));
    const LONG kind = get(connection, &IOHXConnectionInfo::get_Kind);

    const auto applyAttribute = [&](LPCWSTR name, LPCWSTR key) {
        if (const auto prompt = optionalPrompt(group, name)) {
            throwIfFailed(attributes->put_StringValue(CComBSTR(key), getFirstDiscreteValue(prompt)));
        }
    };
    applyAttribute(kServerPrompt, connection::serverKey(kind));
    applyAttribute(kDatabasePrompt, connection::databaseKey(kind));
    if (const auto user = optionalPrompt(group, kUserPrompt)) {
        throwIfFailed(connection->put_UserName(getFirstDiscreteValue(user)));
    }
    throwIfFailed(connection->put_Password(answeredPassword(group)));
}

CComPtr<IOHXConnectionInfo> innerConnection(const LogonTarget& target, IOHXConnectionInfo* connection) {
    if (toLower(target.driver.view()) != kQueryEngineDriver) return connection;

    const auto attributes = get(connection, &IOHXConnectionInfo::get_Attributes);
    const auto privateData = get(attributes, &IOHXPropertyBag::get_Item, CComBSTR(u"Private Data"));
    auto inner = tryQuery<IOHXConnectionInfo>(objectOf(privateData));
    if (!inner) return connection;

    throwIfFailed(inner->put_UserName(get(connection, &IOHXConnectionInfo::get_UserName)));
    throwIfFailed(inner->put_Password(get(connection, &IOHXConnectionInfo::get_Password)));
    return inner;
}

}  // namespace hxlov
