#include <cmath>
#include <cstring>
#include <limits>

#include "com/dates.h"
#include "support/com.h"

namespace hxlov {
namespace {

using V = CComVariant;

struct Conversion {
    V from;
    V to;
    LCID locale = LOCALE_USER_DEFAULT;
};

void expectConversions(std::initializer_list<Conversion> conversions) {
    for (const auto& [from, to, locale] : conversions) {
        SCOPED_TRACE(testing::PrintToString(from));
        V result;
        EXPECT_OK(VariantChangeTypeEx(&result, &from, locale, 0, to.vt));
        EXPECT_EQ(result, to);
    }
}

constexpr DATE kNewYearsEve = 38352;  // 31 December 2004
constexpr double kHour = 1.0 / 24;

TEST(Conversion, NumbersBecomeText) {
    expectConversions({
        {V(), V(u"")},
        {V(true), V(u"-1")},
        {V(0.1 + 0.2), V(u"0.3")},
        {V(1e20), V(u"1E+20")},
        {V(-0.00001), V(u"-1E-05")},
        {V(123456789012345678.0), V(u"1.23456789012346E+17")},
        {V(std::numeric_limits<LONGLONG>::min()), V(u"-9223372036854775808")},
        {V(std::numeric_limits<ULONGLONG>::max()), V(u"18446744073709551615")},
        {V(CY{-500}), V(u"-0.05")},
        {V(CY{1000000}), V(u"100")},
        {V(DECIMAL{28, DECIMAL_NEG, ~0U, ~0U, ~0U}), V(u"-7.9228162514264337593543950335")},
    });
}

TEST(Conversion, RoundsHalfToEvenAndLosesNoDigits) {
    expectConversions({
        {V(0.5), V(0)},
        {V(1.5), V(2)},
        {V(-2.5), V(-2)},
        {V(std::nextafter(2.5, 3)), V(3)},
        {V(9007199254740993e2), V(LONGLONG{900719925474099328})},
        {V(u" 2.5 "), V(2)},
        {V(u"2.50000000000000000000000000000000000000001"), V(3)},
        {V(u"+35e-1"), V(4)},
        {V(u"-0.4"), V(ULONG{0})},
        {V(u"-2147483648"), V(std::numeric_limits<LONG>::min())},
        {V(u"9007199254740993"), V(LONGLONG{9007199254740993})},
        {V(u"1.23455"), V(CY{12346})},
        {V(0.1), V(DECIMAL{1, 0, 0, 0, 1})},
        {V(u"1e-400"), V(0.0)},
        {V(u"tRUE"), V(true)},
        {V(u"0.0"), V(false)},
        {V(), V(0)},
    });
}

TEST(Conversion, DatesFollowTheLocale) {
    const auto date = V::fromDate;
    const Conversion both[] = {
        {date(kNewYearsEve), V(u"12/31/2004")},
        {date(kNewYearsEve + 12 * kHour), V(u"12/31/2004 12:00:00 PM")},
        {date(0), V(u"12:00:00 AM")},
        {date(-1.25), V(u"12/29/1899 6:00:00 AM")},
        {date(kNewYearsEve + 1.75), V(u"01/01/2005 18:00:00"), kEnglishUnitedKingdom},
        {date(kNewYearsEve), V(u"31/12/2004"), kEnglishUnitedKingdom},
    };
    for (const auto& [from, to, locale] : both) expectConversions({{from, to, locale}, {to, from, locale}});

    expectConversions({
        {V(u"2004-12-31T18:00"), date(kNewYearsEve + 0.75)},
        {date(kNewYearsEve + 86399.9 / 86400), V(u"12/31/2004 11:59:59 PM")},
    });
}

TEST(Conversion, RefusesWhatDoesNotFitAndLeavesTheTargetAlone) {
    const std::tuple<V, VARTYPE, HRESULT> cases[] = {
        {V(u"2147483647.5"), VT_I4, DISP_E_OVERFLOW},
        {V(-1), VT_UI4, DISP_E_OVERFLOW},
        {V(128), VT_I1, DISP_E_OVERFLOW},
        {V(u"1e999999999999"), VT_R8, DISP_E_OVERFLOW},
        {V(u"1e999999999999"), VT_DECIMAL, DISP_E_OVERFLOW},
        {V(std::nan("")), VT_I4, DISP_E_OVERFLOW},
        {V(1e9), VT_DATE, DISP_E_OVERFLOW},
        {V(u""), VT_I4, DISP_E_TYPEMISMATCH},
        {V(u"1,5"), VT_R8, DISP_E_TYPEMISMATCH},
        {V(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH},
        {V(u"nan"), VT_R8, DISP_E_TYPEMISMATCH},
        {V(u"2/29/1900"), VT_DATE, DISP_E_TYPEMISMATCH},
        {V(u"1/1/2004 13:00 PM"), VT_DATE, DISP_E_TYPEMISMATCH},
        {V(VT_NULL), VT_BSTR, DISP_E_TYPEMISMATCH},
    };
    for (const auto& [from, type, failure] : cases) {
        SCOPED_TRACE(testing::PrintToString(from));
        V value = from;
        EXPECT_HR(VariantChangeType(&value, &value, 0, type), failure);
        EXPECT_EQ(value, from);
    }
}

TEST(Conversion, FollowsReferences) {
    LONG number = 7;
    VARIANT reference{};
    reference.vt = VT_BYREF | VT_I4;
    reference.byref = &number;
    EXPECT_EQ(changeType(reference, VT_BSTR), V(u"7"));
}

TEST(Dates, KeepTheMillisecondAtBothEndsOfTheRange) {
    for (const SYSTEMTIME time : {SYSTEMTIME{100, 1, 5, 1, 0, 0, 0, 1}, SYSTEMTIME{9999, 12, 5, 31, 23, 59, 59, 999}}) {
        DATE date = 0;
        SYSTEMTIME back{};
        ASSERT_TRUE(SystemTimeToVariantTime(&time, &date));
        ASSERT_TRUE(VariantTimeToSystemTime(date, &back));
        EXPECT_EQ(std::memcmp(&back, &time, sizeof time), 0) << time.wYear;
        EXPECT_FALSE(VariantTimeToSystemTime(date + std::copysign(1, date), &back));
    }
}

TEST(Bstr, KeepsNulsAndNullAndComparesAsADictionary) {
    using namespace std::literals;
    EXPECT_EQ(CComBSTR::copyOf(CComBSTR(u"a\0b"sv)).view(), u"a\0b"sv);
    EXPECT_EQ(CComBSTR::copyOf(nullptr).get(), nullptr);

    const auto compare = [](LPCWSTR a, LPCWSTR b) {
        return VarBstrCmp(CComBSTR(a), CComBSTR(b), LOCALE_USER_DEFAULT, 0);
    };
    EXPECT_EQ(compare(nullptr, u""), VARCMP_EQ);
    EXPECT_EQ(compare(u"Ávila", u"burgos"), VARCMP_LT);
    EXPECT_EQ(compare(u"Zamora", u"burgos"), VARCMP_GT);
    EXPECT_NE(compare(u"a", u"A"), VARCMP_EQ);
    EXPECT_NE(compare(u"ab", u"a\u200Bb"), VARCMP_EQ);
}

}  // namespace
}  // namespace hxlov
