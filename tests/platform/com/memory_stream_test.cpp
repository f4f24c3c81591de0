#include "com/memory_stream.h"

#include "support/com.h"

namespace hxlov {
namespace {

using namespace std::literals;

TEST(MemoryStream, OverwritesGrowsAndReadsShortAtTheEnd) {
    const auto stream = make<MemoryStream<>>("abc");
    ASSERT_OK(stream->Seek(-1, STREAM_SEEK_END, nullptr));
    ASSERT_OK(stream->Write("XY", 2, nullptr));
    ASSERT_OK(stream->Seek(2, STREAM_SEEK_CUR, nullptr));

    char bytes[8] = {};
    ULONG count = 1;
    EXPECT_OK(stream->Read(bytes, sizeof bytes, &count));
    EXPECT_EQ(count, 0u);
    ASSERT_OK(stream->Write("Z", 1, nullptr));
    EXPECT_EQ(stream->bytes(), "abXY\0\0Z"sv);

    ASSERT_OK(stream->Seek(3, STREAM_SEEK_SET, nullptr));
    EXPECT_OK(stream->Read(bytes, sizeof bytes, &count));
    EXPECT_EQ(std::string_view(bytes, count), "Y\0\0Z"sv);
}

TEST(MemoryStream, RefusesPlacesThatCannotExist) {
    constexpr LONGLONG kFar = std::numeric_limits<LONGLONG>::max();
    const auto stream = make<MemoryStream<>>("abc");
    EXPECT_HR(stream->Seek(-4, STREAM_SEEK_END, nullptr), E_INVALIDARG);
    EXPECT_HR(stream->Seek(kFar, STREAM_SEEK_END, nullptr), E_INVALIDARG);
    ASSERT_OK(stream->Seek(kFar, STREAM_SEEK_SET, nullptr));
    EXPECT_HR(stream->Write("x", 1, nullptr), E_OUTOFMEMORY);
    EXPECT_EQ(stream->bytes(), "abc");
}

}  // namespace
}  // namespace hxlov
