// The private world of a test process: its own home, and the way to what the build made.

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hxlov::test {

/// This process's HXLOV_HOME: an empty temporary folder, removed when the process ends.
const std::filesystem::path& home();

/// A new, empty folder inside the home.
std::filesystem::path makeFolder();

/// Where the build put the components (hxlov.so, ...), the server (java) and the programs (hxregsvr, ...).
std::filesystem::path componentFolder();
std::filesystem::path serverFolder();
std::filesystem::path programFolder();

void writeFile(const std::filesystem::path& file, std::string_view content);
std::string readFile(const std::filesystem::path& file);

/// Sets an environment variable, or unsets it, for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value);
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    void set(const std::optional<std::string>& value) const;

    std::string m_name;
    std::optional<std::string> m_previous;
};

}  // namespace hxlov::test
