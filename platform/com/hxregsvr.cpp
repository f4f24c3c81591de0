// hxregsvr: registers a component, or unregisters it.

#include <filesystem>
#include <iostream>
#include <vector>

#include "com/error.h"
#include "com/registration.h"
#include "win32/text.h"

using namespace hxlov;

constexpr std::string_view kUsage = R"(Usage: hxregsvr [-u] FILE...
Registers each component FILE; with -u, unregisters it.
The registry lies in the folder that HXLOV_HOME names, or else in /etc/hxlov.
)";

int main(int argc, char** argv) {
    std::vector<std::string> files(argv + 1, argv + argc);
    if (files.size() == 1 && files.front() == "--help") {
        std::cout << kUsage;
        return 0;
    }
    const bool unregister = !files.empty() && files.front() == "-u";
    if (unregister) files.erase(files.begin());
    if (files.empty() || files.front().starts_with('-')) {
        std::cerr << kUsage;
        return 2;
    }

    int status = 0;
    for (const std::string& file : files) {
        try {
            // A bare name means the file here, not one along the search path.
            std::error_code ignored;
            (unregister ? unregisterServer
                        : registerServer)(toUtf16(std::filesystem::absolute(file, ignored).native()));
        } catch (const _com_error& error) {
            std::cerr << "hxregsvr: " << file << ": " << toUtf8(error.text()) << '\n';
            status = 1;
        }
    }
    return status;
}
