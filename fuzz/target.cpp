/*
 * Runs one input through the target's tryInput and turns a broken property or an escaped COM error
 * into an abort, which the fuzzer reports. The home, the loaded components and the path of the
 * input file are set up once and then serve all later inputs.
 */
#include "fuzz/target.h"

#include <cstdlib>
#include <iostream>

#include "com/activation.h"
#include "support/com.h"
#include "support/world.h"
#include "win32/library.h"

namespace hxlov::fuzz {

// The handler takes COM errors only; any other exception meets noexcept and ends the process
// through std::terminate.
bool run(std::string_view input) noexcept try {
    // The comma makes the home come first, before COM is entered.
    [[maybe_unused]] static const HRESULT entered = (test::home(), CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    const bool accepted = tryInput(input);
    // Or a finding could depend on the input before it.
    SetErrorInfo(0, nullptr);
    return accepted;
} catch (const _com_error& error) {
    std::cerr << "Unexpected failure 0x" << std::hex << error.Error() << ": " << toUtf8(error.text()) << '\n';
    std::abort();
}

void check(bool holds, const char* property, std::source_location where) {
    if (holds) return;
    std::cerr << where.file_name() << ':' << where.line() << ": it is not true that " << property << '\n';
    std::abort();
}

void useComponents(std::initializer_list<std::string_view> names) {
    static bool done = false;
    // Later calls return here whatever names they give, so the first must name all that the target
    // needs.
    if (std::exchange(done, true)) return;
    for (const std::string_view name : names) {
        const std::u16string file = toUtf16((test::componentFolder() / name).native()) + u".so";
        check(LoadLibraryW(file.c_str()), "the component loads");
    }
    test::registerComponents(names);
}

const std::filesystem::path& asFile(std::string_view content) {
    static const std::filesystem::path file = test::home() / "input";
    // Some file systems write a file out at once when it has been truncated.
    std::filesystem::remove(file);
    test::writeFile(file, content);
    return file;
}

}  // namespace hxlov::fuzz
