#include "tavlib/files.h"

#include <algorithm>

#include "win32/files.h"

namespace Tavlib301 {
namespace {

constexpr std::size_t kLargestTextFile = std::size_t{64} << 20;
constexpr WCHAR kByteOrderMark = 0xFEFF;

hxlov::FileStatus statusOf(std::u16string_view path) { return hxlov::fileStatus(path).value_or(hxlov::FileStatus{}); }

std::string describe(const char* action, std::u16string_view path, LSTATUS status) {
    return action + hxlov::toUtf8(path) + ": error " + std::to_string(status);
}

std::u16string decode(std::string_view bytes) {
    if (!bytes.starts_with("\xFF\xFE")) return hxlov::toUtf16(bytes);
    std::u16string text;
    for (; bytes.size() >= 2; bytes.remove_prefix(2)) {
        text += static_cast<WCHAR>(static_cast<BYTE>(bytes[0]) | static_cast<BYTE>(bytes[1]) << 8);
    }
    return text;
}

}  // namespace

bool SFileSys::exists(std::u16string_view path) { return hxlov::fileStatus(path).has_value(); }

bool SFileSys::isDir(std::u16string_view path) { return statusOf(path).isDirectory; }

bool SFileSys::isFile(std::u16string_view path) { return statusOf(path).isRegularFile; }

bool SFileSys::HasOwnerExePermission(std::u16string_view path) { return statusOf(path).ownerMayExecute; }

SWCharString SFileSys::getTempDirname() { return hxlov::temporaryDirectory(); }

std::vector<SWCharString> SFileSys::listing(std::u16string_view directory, std::u16string_view pattern) {
    std::vector<std::u16string> names;
    if (const LSTATUS failure = hxlov::listDirectory(directory, pattern, names)) {
        throw SFileSysException(describe("cannot list ", directory, failure));
    }
    return {names.begin(), names.end()};
}

void SFile::open(std::u16string_view path) {
    close();
    std::string bytes;
    if (const LSTATUS failure = hxlov::readFileContent(path, bytes, kLargestTextFile)) {
        throw SFileException(describe("cannot read ", path, failure));
    }
    m_text = decode(bytes);
    if (m_text.starts_with(kByteOrderMark)) m_next = 1;
}

void SFile::close() noexcept { *this = SFile(); }

SWCharString SFile::readLine() {
    if (eof()) throw SFileException("no line left to read");
    const std::size_t end = std::min(m_text.find(u'\n', m_next), m_text.size());
    SWCharString line = m_text.substr(m_next, end - m_next);
    m_next = end + 1;
    if (line.ends_with(u'\r')) line.pop_back();
    return line;
}

}  // namespace Tavlib301
