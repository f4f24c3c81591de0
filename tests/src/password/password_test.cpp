#include <deque>

#include "password/key.h"
#include "password/scrambler.h"
#include "password/six_bit_text.h"
#include "support/com.h"
#include "support/log.h"

namespace hxlov {
namespace {

using namespace std::literals;

/// A key that can be followed by hand: each entry of the table is its own index, and P, M, C, D are 3, 10, 4, 100.
/// The positions from 0 on then have the masks 5, 6, 4, 15, 16, 14, 25, 26, and in the marked form 100 more.
class OwnKey : public testing::Test {
protected:
    OwnKey() {
        std::string table;
        for (int i = 0; i < 128; ++i) table += {"0123456789abcdef"[i / 16], "0123456789ABCDEF"[i % 16]};
        set(u"PasswordMaskTable", toUtf16(table));
        set(u"P", u"3");
        set(u"M", u"10");
        set(u"C", u"4");
        set(u"D", u"100");
    }
    ~OwnKey() override {
        while (!m_values.empty()) m_values.pop_back();
    }

    void set(std::u16string_view name, std::optional<std::u16string_view> text) {
        m_values.emplace_back(HKEY_LOCAL_MACHINE, kPasswordKeyPath, name, text);
    }

    std::deque<test::ScopedRegistryValue> m_values;
};

TEST(SixBitText, FollowsTheBitLayout) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", "0000"},
        {"\xFF", "0001o`00"},                  // 63, 11 0000, 0, 0
        {"\0\xFF"sv, "00020??0"},              // 0, 00 1111, 00 1111, 0
        {"\0\0\xFF"sv, "000300`o"},            // 0, 0, 11 0000, 63
        {"\x81\x23\x45\x06", "00041SB56000"},  // 1, 10 0011, 01 0010, 5
    };
    for (const auto& [bytes, text] : vectors) {
        char buffer[16];
        std::size_t size = sizeof buffer;
        ASSERT_TRUE(encodeSixBitText(bytes, buffer, size));
        EXPECT_EQ(std::string_view(buffer, size), text);
        size = sizeof buffer;
        ASSERT_TRUE(decodeSixBitText(text, buffer, size));
        EXPECT_EQ(std::string_view(buffer, size), bytes);
    }
    // The length 0x010203, most significant byte first.
    EXPECT_EQ(scramblePassword(std::string(0x010203, 'x')).substr(0, 5), "z1203");
}

TEST_F(OwnKey, TheThreeFormsMatchVectorsWorkedByHand) {
    // "abcd" is 61 62 63 64: marked 08 08 0B 17, unmarked 64 64 67 6B.
    EXPECT_EQ(scramblePassword("abcd"), "z0004880;G000");
    EXPECT_EQ(unscramblePassword("z0004880;G000"), "abcd");
    EXPECT_EQ(unscramblePassword("0004TDFW[@00"), "abcd");
    EXPECT_EQ(unscramblePassword("ddgk"), "abcd");

    // What only looks like 6-bit text is raw, marker and all: a wrong length, a character above "o".
    EXPECT_EQ(unscramblePassword("z0001"),
              "\x7F"
              "64?!");
    EXPECT_EQ(unscramblePassword("0001p000"), "564>`>)*");
}

TEST_F(OwnKey, TheIndexWrapsRoundTheTable) {
    set(u"C", u"-2");
    EXPECT_EQ(unscramblePassword("\0\0\0"sv), "\x7F\x00\x7E"sv);
    set(u"C", u"30");  // 1 + 30 + 100 is 3
    EXPECT_EQ(scramblePassword("\0"sv), "z00013000");
}

TEST_F(OwnKey, ALogonAnswerCarriesUtf16) {
    // "a€" is 61 00 AC 20: marked 08 6A C4 53.
    EXPECT_EQ(decodeStoredPassword(CComBSTR(u"z00048:f4C@00")), u"a€");
    EXPECT_EQ(decodeStoredPassword(CComBSTR(toUtf16(scramblePassword("a\0\0\0b\0"sv)))), u"a");

    const test::LogCapture log;
    EXPECT_EQ(decodeStoredPassword(CComBSTR(u"")), u"");
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(decodeStoredPassword(CComBSTR(u"z00038:f4")), u"a");
    EXPECT_NE(log.text().find("outByteCount"), std::string::npos);
    EXPECT_EQ(decodeStoredPassword(nullptr), u"");
    EXPECT_EQ(decodeStoredPassword(CComBSTR(u"x\xD800")), u"");
}

TEST_F(OwnKey, AMalformedKeyIsNeverReplacedByTheShippedOne) {
    const std::u16string notHex(256, u'g');
    const std::pair<std::u16string_view, std::optional<std::u16string_view>> faults[] = {
        {u"PasswordMaskTable", u"00ff"},
        {u"PasswordMaskTable", notHex},
        {u"P", u"0"},
        {u"M", u"ten"},
        {u"C", u""},
        {u"D", std::nullopt}};
    for (const auto& [name, text] : faults) {
        const test::ScopedRegistryValue fault(HKEY_LOCAL_MACHINE, kPasswordKeyPath, name, text);
        EXPECT_HR(comMethod([] { scramblePassword("abcd"); }), kBadPasswordKey);
        const std::string description = test::takeErrorDescription();
        EXPECT_NE(description.find(" " + toUtf8(name), description.find("PasswordKey")), std::string::npos);

        const test::LogCapture log;
        EXPECT_EQ(decodeStoredPassword(CComBSTR(u"z00048:f4C@00")), u"");
        EXPECT_NE(log.text().find(description), std::string::npos);
    }
}

TEST(Scrambler, TheShippedKeyStaysAsStoredFilesKnowIt) {
    std::string bytes(700, '\0');
    scrambleBytes(bytes.data(), bytes, currentScrambleVersion());
    std::uint32_t checksum = 0;
    for (const char byte : bytes) checksum = checksum * 31 + static_cast<BYTE>(byte);
    EXPECT_EQ(checksum, 3860155295u);
}

TEST(Scrambler, ReportsTheRoomItNeedsAndStaysWithinIt) {
    const auto attempt = [](auto operation, std::string_view input, std::size_t capacity) {
        std::vector<char> exact(capacity);
        const bool done = operation(input, exact.data(), capacity);
        return std::pair(done, static_cast<int>(capacity));
    };
    EXPECT_EQ(attempt(scramblePasswordText, {}, 0), std::pair(true, 0));
    EXPECT_EQ(attempt(scramblePasswordText, "abcd", 0), std::pair(false, 16));
    EXPECT_EQ(attempt(scramblePasswordText, "abcd", 15), std::pair(false, 16));
    EXPECT_EQ(attempt(scramblePasswordText, "abcd", 16), std::pair(true, 13));

    EXPECT_EQ(attempt(unscramblePasswordText, {}, 0), std::pair(true, 0));
    EXPECT_EQ(attempt(unscramblePasswordText, "z", 0), std::pair(false, 1));
    EXPECT_EQ(attempt(unscramblePasswordText, "z0004880;G000", 6), std::pair(false, 7));
    EXPECT_EQ(attempt(unscramblePasswordText, "z0004880;G000", 7), std::pair(true, 4));
    EXPECT_EQ(attempt(unscramblePasswordText, "z0004880;G00p", 7), std::pair(false, 13));
}

TEST(Scrambler, APayloadTooLongForTheHeaderFails) {
    const std::string bytes(1 << 24, 'x');
    EXPECT_HR(comMethod([&] { scramblePassword(bytes); }), E_INVALIDARG);
    std::size_t size = 0;
    EXPECT_FALSE(encodeSixBitText(std::string_view(bytes).substr(1), nullptr, size));
    EXPECT_GT(size, bytes.size()) << "one byte less only lacks room";
}

}  // namespace
}  // namespace hxlov
