/*
 * Checks the context that XML serialization uses to tell objects apart: ids given out while
 * writing, content registered under an id, and objects found again by the ids they were read with.
 * The last test covers the object creator that the context supplies, which knows a fixed choice of
 * class names.
 */
#include "hxlov/lov.h"
#include "specimen/specimen.h"
#include "support/com.h"

namespace hxlov::test {
namespace {

using Context = IXmlSerializationContext;

class SerializationContext : public ::testing::Test {
protected:
    void SetUp() override {
        registerComponents({"hxengine"});
        m_context = create<Context>(CLSID_XmlSerializationContext);
    }

    CComPtr<Context> m_context;
    const CComPtr<Specimen> m_specimen = make<Specimen>();
    // Another interface of the same object, whose pointer may differ from the one unknown()
    // returns. Identity in COM goes by IUnknown, so both must lead to the same id. It holds no
    // reference and relies on m_specimen, declared before it.
    IXmlSerializable* const m_otherFace = m_specimen;
};

TEST_F(SerializationContext, SharesContentByIdentity) {
    EXPECT_EQ(get(m_context, &Context::get_Flags), xmlShareContent);
    EXPECT_EQ(get(m_context, &Context::GetObjectID, m_specimen->unknown()), 1);
    EXPECT_EQ(get(m_context, &Context::GetObjectID, m_otherFace), 1);
    // Each of these is gone at once but for the context, so the second might get the first's address.
    for (const LONG id : {2, 3}) EXPECT_EQ(get(m_context, &Context::GetObjectID, make<Specimen>()->unknown()), id);

    // Having an object id is not enough: the content id stays 0 until the object is registered.
    EXPECT_EQ(get(m_context, &Context::GetContentID, m_otherFace), 0);
    ASSERT_OK(m_context->RegisterObject(1, m_specimen->unknown()));
    EXPECT_EQ(get(m_context, &Context::GetContentID, m_otherFace), 1);
    EXPECT_EQ(get(m_context, &Context::GetObjectByContentID, 1), m_specimen->unknown());
}

TEST_F(SerializationContext, FindsWhatWasReadUnderAnIdOtherThanZero) {
    // Id 0 is accepted without an error but never leads back to an object.
    for (const LONG id : {0, 1}) ASSERT_OK(m_context->SetObjectID(id, m_otherFace));
    EXPECT_EQ(get(m_context, &Context::GetObjectByID, 1), m_specimen->unknown());
    EXPECT_EQ(get(m_context, &Context::GetObjectByID, 0), nullptr);
    // The new object gets 2 because reading has already taken 1.
    EXPECT_EQ(get(m_context, &Context::GetObjectID, make<Specimen>()->unknown()), 2);
}

TEST_F(SerializationContext, ItsCreatorKnowsOnlyTheEngineAndTheDataSources) {
    const ScriptedClass report(CLSID_ReportLOVDataSource, [&] { return m_specimen->unknown(); });
    // The class exists but fails, and its own error must reach the caller, not one that says the
    // class is unknown.
    const ScriptedClass repository(CLSID_VELOVDataSource, []() -> IUnknown* { throw _com_error(E_ACCESSDENIED); });
    const auto creator = get(m_context, &Context::get_ObjectCreator);

    // The same short name is unknown once it bears the prefix HXLOV, and a null name is answered
    // like an unknown class.
    const std::pair<LPCWSTR, HRESULT> cases[] = {
        {u"HXEngine.MemoryStream", S_OK},     {u"ReportLOVDataSource", S_OK},
        {u"VELOVDataSource", E_ACCESSDENIED}, {u"HXLOV.VELOVDataSource", CLASS_E_CLASSNOTAVAILABLE},
        {nullptr, CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const auto& [name, result] : cases) {
        CComPtr<IUnknown> object;
        EXPECT_HR(creator->CreateInstance(CComBSTR(name), CComBSTR(u"2"), IID_IUnknown, object.putVoid()), result);
        EXPECT_EQ(object != nullptr, result == S_OK);
    }
}

}  // namespace
}  // namespace hxlov::test
