// What the two data sources share: name, description, schema and locale, the prompts, the limit on records, copying,
// and the start of the XML form.
//
// `Self` is the class, and `Own` are its further interfaces. It supplies, to this base as a friend:
//
//     static constexpr CLSID kClsid;
//     static constexpr LogSource kLog;
//     static constexpr std::u16string_view kLogName;  // "CReportLOVDataSource"
//
// A data source takes no lock: a client serialises its calls on one object.

#pragma once

#include <optional>

#include "com/activation.h"
#include "com/object.h"
#include "dbcommon/rowset_limit.h"
#include "diagnostics/log_source.h"
#include "hxlov/lov.h"
#include "missinginfo/missing_info_handler.h"
#include "win32/text.h"
#include "xml/object_form.h"
#include "xml/properties.h"
#include "xml/serializable.h"

namespace hxlov {

template <class Self, class... Own>
class DataSource
    : public Serializable<
          ComObject<ILOVDataSource, ISupportErrorInfo, IXmlEventHandler, IHXXmlSerializer, IXmlSerializable, Own...>> {
public:
    HRESULT get_Name(BSTR* name) override {
        const typename Self::ThreadRegistration thread;
        return copyOut(m_name, name);
    }
    HRESULT put_Name(BSTR name) override {
        const typename Self::ThreadRegistration thread;
        return copyIn(m_name, name);
    }
    HRESULT get_Description(BSTR* description) override {
        const typename Self::ThreadRegistration thread;
        return copyOut(m_description, description);
    }
    HRESULT put_Description(BSTR description) override {
        const typename Self::ThreadRegistration thread;
        return copyIn(m_description, description);
    }
    HRESULT put_Schema(ILOVField* root) override {
        const typename Self::ThreadRegistration thread;
        return copyIn(m_schema, root);
    }
    HRESULT put_LocaleID(ULONG locale) override { return copyIn(m_locale, locale); }

    HRESULT GetMissingInfo(IPromptGroups** info) override {
        const typename Self::ThreadRegistration thread;
        return missingInfoHandler().GetMissingInfo(info);
    }
    HRESULT SetMissingInfo(IPromptGroups* info) override {
        const typename Self::ThreadRegistration thread;
        return missingInfoHandler().SetMissingInfo(info);
    }

    HRESULT Clone(VARIANT_BOOL deep, ILOVDataSource** clone) override {
        return comMethod(clone, [&] {
            auto copy = create<ILOVDataSource>(Self::kClsid);
            loggingFailure(u"Clone", [&] { throwIfFailed(CopyTo(copy, deep)); });
            return copy;
        });
    }

    HRESULT CopyTo(ILOVDataSource* target, VARIANT_BOOL deep) override {
        if (!target) return undescribed(E_INVALIDARG);
        return comMethod([&] { loggingFailure(u"CopyTo", [&] { copyTo(target, deep == VARIANT_TRUE); }); });
    }

    HRESULT Equals(ILOVDataSource*, VARIANT_BOOL*) override { return undescribed(E_NOTIMPL); }

    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override {
        const typename Self::ThreadRegistration thread;
        return iid == ILOVDataSource::kIid ? S_OK : S_FALSE;
    }

    /// The locale in which the prompts are described: the LocaleID of the moment the handler was made, which later
    /// changes do not reach. None while there is no handler.
    std::optional<LCID> promptLocale() const noexcept {
        if (!m_missingInfoHandler) return std::nullopt;
        return m_missingInfoHandler->localeId();
    }

protected:
    /// Held by a call. A class whose calls may reach the ORB puts JTCAdoptCurrentThread in its place.
    struct ThreadRegistration {
        // NOLINTNEXTLINE(modernize-use-equals-default): compilers would then call its variables unused
        ThreadRegistration() noexcept {}
    };

    /// The last step of CopyTo. This and the next two throw their failures.
    virtual void copyDefinitionTo(ILOVDataSource* target, bool deep) = 0;
    /// The elements that follow "Name", "Desc" and "Field".
    virtual void saveOwnProperties(IXMLDOMElement* element, IXmlSerializationContext* context) = 0;
    virtual void loadOwnProperties(IXMLDOMElement* element, IXmlSerializationContext* context) = 0;

    /// Made on first need, with the locale of that moment.
    MissingInfoHandler& missingInfoHandler() noexcept {
        if (!m_missingInfoHandler) m_missingInfoHandler.emplace(m_locale);
        return *m_missingInfoHandler;
    }

    /// The setting as it was at the first call. 0 or less is no limit.
    LONG maxRowsetRecords() {
        if (!m_maxRowsetRecords) m_maxRowsetRecords = getMaxRowsetRecords(kMaxRowsetRecords);
        return *m_maxRowsetRecords;
    }

    /// Runs `body`, and logs a COM error that passes through it under the name of `method`.
    static void loggingFailure(std::u16string_view method, std::invocable auto body) {
        try {
            body();
        } catch (const _com_error&) {
            Self::kLog.error(concat(Self::kLogName, u"::", method, u"() caught _com_error exception"));
            throw;
        }
    }

    /// An object that is not serialisable is saved as none.
    static void saveObject(IXMLDOMElement* element, LPCWSTR name, IUnknown* object, IXmlSerializationContext* context) {
        WriteObjectProperty(element, name, tryQuery<IXmlSerializable>(object), context);
    }

    /// An object of another kind loads as none.
    template <class I>
    static void loadObject(IXMLDOMElement* element, LPCWSTR name, CComPtr<I>& member,
                           IXmlSerializationContext* context) {
        member = nullptr;
        member = tryQuery<I>(ReadObjectProperty(element, name, nullptr, context));
    }

    CComBSTR m_name;
    CComBSTR m_description;
    CComPtr<ILOVField> m_schema;

private:
    void copyTo(ILOVDataSource* target, bool deep) {
        throwIfFailed(target->put_Name(m_name));
        throwIfFailed(target->put_Description(m_description));
        if (!deep) {
            throwIfFailed(target->put_Schema(m_schema));
        } else if (m_schema) {
            throwIfFailed(target->put_Schema(get(m_schema, &ILOVField::Clone, VARIANT_TRUE)));
        }
        copyDefinitionTo(target, deep);
    }

    void XmlSerialize(IXMLDOMElement* element, bool load, IXmlSerializationContext* context) final {
        Self::kLog.assertThat(element, "pEl");
        if (load) {
            if (context) refuseCycles(element);
            m_name = ReadStringProperty(element, u"Name");
            m_description = ReadStringProperty(element, u"Desc");
            loadObject(element, u"Field", m_schema, context);
            loadOwnProperties(element, context);
        } else {
            WriteVersionAttribute(element, context, kXmlFormVersion);
            WriteStringProperty(element, u"Name", m_name.get(), context);
            WriteStringProperty(element, u"Desc", m_description.get(), context);
            saveObject(element, u"Field", m_schema, context);
            saveOwnProperties(element, context);
        }
    }

    LCID m_locale = kEnglishUnitedStates;
    std::optional<LONG> m_maxRowsetRecords;
    std::optional<MissingInfoHandler> m_missingInfoHandler;
};

}  // namespace hxlov
