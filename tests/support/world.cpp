/*
 * Gives the process a temporary home on the first call of home(), and points HXLOV_HOME at it.
 * makeFolder() goes through home(), so it sets the variable as well; code that reads the variable
 * earlier finds the old value. Folders made there vanish with the home at normal exit.
 */
#include "support/world.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;

fs::path makeFolderIn(const fs::path& parent) {
    std::string name = parent / "hxlov-XXXXXX";
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), name);
    return name;
}

// A forked child inherits this object and may run its destructor, so only the process that made
// the folder removes it.
struct Home {
    Home() { setenv("HXLOV_HOME", path.c_str(), 1); }
    ~Home() {
        std::error_code ignored;
        if (getpid() == owner) fs::remove_all(path, ignored);
    }

    const fs::path path = makeFolderIn(fs::temp_directory_path());
    const pid_t owner = getpid();
};

}  // namespace

const fs::path& home() {
    static const Home instance;
    return instance.path;
}

fs::path makeFolder() { return makeFolderIn(home()); }

fs::path componentFolder() { return HXLOV_COMPONENT_DIR; }
fs::path serverFolder() { return HXLOV_SERVER_DIR; }
fs::path programFolder() { return HXLOV_PROGRAM_DIR; }

void writeFile(const fs::path& file, std::string_view content) { std::ofstream(file, std::ios::binary) << content; }

std::string readFile(const fs::path& file) {
    std::ostringstream content;
    // A missing file and an empty one both give an empty string.
    content << std::ifstream(file, std::ios::binary).rdbuf();
    return content.str();
}

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value) : m_name(std::move(name)) {
    // Copied, because setting the variable may invalidate the pointer. Without a previous value
    // m_previous stays empty, and the destructor unsets the variable.
    if (const char* previous = std::getenv(m_name.c_str())) m_previous = previous;
    set(value);
}

ScopedVariable::~ScopedVariable() { set(m_previous); }

void ScopedVariable::set(const std::optional<std::string>& value) const {
    if (value) {
        setenv(m_name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(m_name.c_str());
    }
}

}  // namespace hxlov::test
