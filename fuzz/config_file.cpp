// HXConfig.xml, with variables in the environment that refer to each other and to themselves.

#include "fuzz/target.h"
#include "javaserver/config_reader.h"
#include "javaserver/server_settings.h"
#include "javaserver/setting_text.h"
#include "support/world.h"
#include "tavlib/numbers.h"

namespace hxlov::fuzz {
namespace {

// A setting that is no number at all fails here, before its size is compared with anything.
LONG numberOf(std::u16string_view text) {
    LONG number = 0;
    check(Tavlib301::NeutralString::ToNumber(text, number), "a numeric setting is a number");
    return number;
}

}  // namespace

bool tryInput(std::string_view input) {
    // These are set once for all inputs, so asFile has to give the same path each time. SELF and
    // TWICE refer to themselves and OPEN is never closed: expanded without a limit, TWICE would
    // double each round and reach 1024 copies after ten.
    static const test::ScopedVariable variables[] = {
        {toUtf8(kConfigVariable), asFile({})},
        {"ROOT", "/"},
        {"LIB", "${ROOT}my lib;"},
        {"OPEN", "${"},
        {"SELF", "${SELF}"},
        {"TWICE", "${TWICE}${TWICE}"},
    };
    // The input has to be in the file before readConfig runs, because the settings are read from
    // there.
    asFile(input);
    ServerSettings settings;
    settings.readConfig();

    check(settings.javaExecutable.ends_with(u"java"), "the launcher keeps its name");
    check(settings.iorFile.ends_with(u".IOR"), "the reference file keeps its name");
    check(settings.classpath.size() <= kMaxSettingLength, "the class path is bounded");
    check(numberOf(settings.numberOfThreads) > 0, "the server has a thread");
    check(numberOf(settings.javaServerTimeout) >= 60, "the server lives for a minute");
    // Equal sizes pass, as a heap may have a fixed size.
    check(numberOf(settings.jvmMaxHeap) >= numberOf(settings.jvmMinHeap), "the heap's bounds are in order");
    check(settings.startupTimeout >= 1 && settings.startupTimeout <= 600, "the wait for the server is bounded");
    return !settings.orbPort.empty();  // The one setting without a default.
}

}  // namespace hxlov::fuzz
