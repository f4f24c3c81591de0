#include "com/type_library.h"
#include "support/com.h"

namespace hxlov {
namespace {

using V = CComVariant;

struct ISample : Extends<IDispatch, "6D1B3E0A-2F4C-4A7B-8C11-90A1B2C3D4E5"_guid> {
    static const TypeInfo kTypeInfo;

    virtual HRESULT Repeat(BSTR text, LONG times, VARIANT_BOOL loudly, BSTR* result) = 0;
    virtual HRESULT get_Partner(ISample** partner) = 0;
    virtual HRESULT put_Partner(ISample* partner) = 0;
};

constexpr auto kMembers =
    members(member<&ISample::Repeat>(DISPATCH_METHOD, u"Repeat", 1, u"says it again", VARIANT_TRUE),
            member<&ISample::get_Partner>(DISPATCH_PROPERTYGET, u"Partner", 2),
            member<&ISample::put_Partner>(DISPATCH_PROPERTYPUT, u"Partner", 2));
const TypeInfo ISample::kTypeInfo{u"ISample", kIid, TYPEFLAG_FDUAL, {}, kMembers};

/// ISample comes second, so a pointer to it differs from the object's identity.
class Sample final : public ComObject<ISupportErrorInfo, ISample> {
public:
    HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_OK; }
    HRESULT Repeat(BSTR text, LONG times, VARIANT_BOOL loudly, BSTR* result) override {
        return comMethod(result, [&] {
            if (times < 0) throwError(E_INVALIDARG, u"cannot take it back", u"Sample");
            std::u16string repeated;
            while (times-- > 0) repeated += viewOf(text);
            return loudly ? repeated + u'!' : repeated;
        });
    }
    HRESULT get_Partner(ISample** partner) override { return copyOut(m_partner, partner); }
    HRESULT put_Partner(ISample* partner) override { return copyIn(m_partner, partner); }

private:
    CComPtr<ISample> m_partner;
};

struct Dispatch : testing::Test {
    HRESULT invoke(DISPID id, WORD kind, std::vector<V> arguments) {
        std::ranges::reverse(arguments);
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS parameters{arguments.data(), &put, static_cast<UINT>(arguments.size()),
                              kind == DISPATCH_PROPERTYPUT};
        return sample->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, result.put(), &exception,
                              &badArgument);
    }

    CComPtr<ISample> sample = make<Sample>();
    V result;
    EXCEPINFO exception{};
    UINT badArgument = 99;
};

TEST_F(Dispatch, FindsMembersByNameInAnyCase) {
    LPCOLESTR names[] = {u"rEPEAT", u"Nothing"};
    DISPID id = 0;
    EXPECT_OK(sample->GetIDsOfNames(IID_NULL, &names[0], 1, 0, &id));
    EXPECT_EQ(id, 1);
    EXPECT_HR(sample->GetIDsOfNames(IID_NULL, &names[1], 1, 0, &id), DISP_E_UNKNOWNNAME);

    const auto type = get(sample, &IDispatch::GetTypeInfo, 0, 0);
    CComBSTR help;
    EXPECT_OK(type->GetDocumentation(1, nullptr, help.put()));
    EXPECT_EQ(help, u"says it again");
}

TEST_F(Dispatch, CoercesArgumentsAndFillsInTheDefault) {
    V omitted(VT_ERROR);
    omitted.scode = DISP_E_PARAMNOTFOUND;
    const std::pair<std::vector<V>, V> calls[] = {
        {{V(12), V(u"2"), V(0)}, V(u"1212")},
        {{V(u"a"), V(2.5)}, V(u"aa!")},
        {{V(u"a"), V(1), omitted}, V(u"a!")},
    };
    for (const auto& [arguments, expected] : calls) {
        EXPECT_OK(invoke(1, DISPATCH_METHOD, arguments));
        EXPECT_EQ(result, expected);
    }
}

TEST_F(Dispatch, PassesObjectsAsTheInterfaceThatTheMemberTakes) {
    const auto partner = make<Sample>();
    EXPECT_OK(invoke(2, DISPATCH_PROPERTYPUT, {V(partner->unknown())}));
    EXPECT_OK(invoke(2, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}));
    EXPECT_EQ(result.vt, VT_DISPATCH);
    EXPECT_EQ(result.pdispVal, static_cast<ISample*>(partner));
    EXPECT_HR(invoke(2, DISPATCH_PROPERTYPUT, {V(enumerate({}).get())}), DISP_E_TYPEMISMATCH);
}

TEST_F(Dispatch, TellsABadCallFromAFailureOfTheMember) {
    EXPECT_HR(invoke(3, DISPATCH_METHOD, {}), DISP_E_MEMBERNOTFOUND);
    EXPECT_HR(invoke(1, DISPATCH_METHOD, {V(u"a")}), DISP_E_BADPARAMCOUNT);
    EXPECT_HR(invoke(1, DISPATCH_METHOD, {V(u"a"), V(u"many"), V(true)}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(badArgument, 1U);

    ASSERT_HR(invoke(1, DISPATCH_METHOD, {V(u"a"), V(-1)}), DISP_E_EXCEPTION);
    CComBSTR source, description;
    *source.put() = exception.bstrSource;
    *description.put() = exception.bstrDescription;
    EXPECT_HR(exception.scode, E_INVALIDARG);
    EXPECT_EQ(source, u"Sample");
    EXPECT_EQ(description, u"cannot take it back");
}

TEST(Enumeration, SaysWhenItRunsOut) {
    const auto values = enumerate({V(1), V(u"two"), V(3)});
    EXPECT_OK(values->Skip(1));
    V next[3];
    ULONG fetched = 0;
    EXPECT_HR(get(values, &IEnumVARIANT::Clone)->Next(3, next, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2U);
    EXPECT_EQ(next[0], V(u"two"));
    EXPECT_OK(values->Skip(2));
}

}  // namespace
}  // namespace hxlov
