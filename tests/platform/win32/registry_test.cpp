/*
 * Writes registry keys and values through RegistryUpdate, and reads them back through
 * readRegistryText, the Win32 calls or the bare text of the file. The fixture points HXLOV_HOME at
 * a new folder, so the tests start with no registry and leave the user's own alone. Changes are
 * gathered in an update and take effect at commit, together or not at all. Reads may come from a
 * cached copy, which the tests challenge with edits made behind its back.
 */
#include "win32/registry.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "support/world.h"
#include "win32/registry_file.h"
#include "win32/system.h"
#include "win32/text.h"

namespace hxlov::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class Registry : public testing::Test {
protected:
    static LSTATUS write(HKEY root, std::u16string_view key, std::u16string_view name, std::u16string_view text) {
        RegistryUpdate update(root);
        update.setText(key, name, text);
        return update.commit();
    }

    /// The text, or the error code in angle brackets.
    static std::u16string read(HKEY root, std::u16string_view key, std::u16string_view name) {
        std::u16string text;
        const LSTATUS status = readRegistryText(root, key, name, text);
        return status == ERROR_SUCCESS ? text : concat(u"<", toText(status), u">");
    }

    // Declared first because m_home and m_machine are built from it.
    const fs::path m_folder = makeFolder();
    const ScopedVariable m_home{"HXLOV_HOME", m_folder};
    const fs::path m_machine = m_folder / "machine.ini";
};

TEST_F(Registry, RootsAreSeparateAndNamesIgnoreCase) {
    // Nothing has made this folder, so the first commit has to.
    const ScopedVariable unmade("HXLOV_HOME", m_folder / "not" / "yet");
    const auto generation = registryGeneration();
    ASSERT_EQ(write(HKEY_CLASSES_ROOT, u"CLSID\\{1}", u"", u"default"), ERROR_SUCCESS);
    ASSERT_EQ(write(HKEY_CURRENT_USER, u"Über", u"Name", u"user"), ERROR_SUCCESS);
    EXPECT_GT(registryGeneration(), generation);

    // HKEY_CLASSES_ROOT is the same place as SOFTWARE\Classes of the machine. Doubled and trailing
    // backslashes in a path do not count.
    EXPECT_EQ(read(HKEY_LOCAL_MACHINE, u"SOFTWARE\\classes\\\\clsid\\{1}\\", u""), u"default");
    EXPECT_EQ(read(HKEY_CURRENT_USER, u"über", u"NAME"), u"user");
    // 2 is ERROR_FILE_NOT_FOUND, given for a missing value as for a missing key.
    EXPECT_EQ(read(HKEY_CURRENT_USER, u"Über", u"Other"), u"<2>");
    EXPECT_EQ(read(HKEY_LOCAL_MACHINE, u"Über", u"Name"), u"<2>");
}

TEST_F(Registry, WithoutAHomeTheFilesLieInTheUsualFolders) {
    const ScopedVariable noHome("HXLOV_HOME", std::nullopt);
    const ScopedVariable user("HOME", "/home/ann");
    // An empty XDG_CONFIG_HOME counts as unset, so the path falls back to .config under HOME.
    const ScopedVariable noConfig("XDG_CONFIG_HOME", "");
    EXPECT_EQ(registryFileOf(HKEY_CLASSES_ROOT), "/etc/hxlov/machine.ini");
    EXPECT_EQ(registryFileOf(HKEY_CURRENT_USER), "/home/ann/.config/hxlov/user.ini");
    const ScopedVariable config("XDG_CONFIG_HOME", "/settings");
    EXPECT_EQ(registryFileOf(HKEY_CURRENT_USER), "/settings/hxlov/user.ini");
}

TEST_F(Registry, AnyNameAndTextSurviveTheFile) {
    // Each text serves both as the value's name and as its content. The s suffix keeps what
    // follows the NUL. \xD800 is half a surrogate pair, which well-formed UTF-8 cannot express, so
    // it survives only if the file has another way to write it.
    for (const std::u16string& text : {u""s, u"@"s, u"a=b"s, u"[k]"s, u"#"s, u";"s, u" padded\u00A0"s, u"\"q\""s,
                                       u"C:\\dir\\"s, u"two\r\n[lines]\\"s, u"nul\0!"s, u"\U0001F600"s, u"\xD800"s}) {
        RegistryFile file;
        file.root.createKey(u" odd]\\[key")->createValue(text).text = text;
        const std::optional<RegistryFile> reread = RegistryFile::parse(file.format());
        ASSERT_TRUE(reread) << file.format();
        const RegistryNode::Value* value = reread->root.findKey(u" odd]\\[key")->findValue(text);
        EXPECT_TRUE(value && value->text == text) << file.format();
    }
}

TEST_F(Registry, AWriteKeepsAHandEditedFilesCommentsOrderAndPermissions) {
    writeFile(m_machine, "\xEF\xBB\xBF# ours\r\n[Z\\Y]\r\n  ; why\r\nPath=C:\\x; y\r\n[A]\n@ = 1\n# the end\n");
    fs::permissions(m_machine, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(write(HKEY_LOCAL_MACHINE, u"z\\y", u"New", u" x"), ERROR_SUCCESS);
    // The byte order mark, carriage returns and indent go, while the comments stay. The new value
    // joins the section that matches without regard to case, and is quoted because an unquoted
    // text would lose its leading space. The semicolon in Path is part of the text, not a comment.
    EXPECT_EQ(readFile(m_machine), "# ours\n[Z\\Y]\n; why\nPath = C:\\x; y\nNew = \" x\"\n\n[A]\n@ = 1\n# the end\n");
    EXPECT_EQ(fs::status(m_machine).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Registry, ADamagedFileGivesAnErrorAndIsNeverOverwritten) {
    std::string tooDeep = "[";
    for (int level = 0; level < 1000; ++level) tooDeep += "k\\";
    for (const std::string& text :
         {"a = before any key"s, "[open"s, "[k]\nno equals sign"s, "[k]\n= nameless"s, "[k]\na = \"open"s,
          "[k]\na = \"x\" y"s, "[k]\na = \"\\q\""s, "[k]\na = \"\\u12G4\""s, "[k]\na = \xFF"s, tooDeep + "]"}) {
        SCOPED_TRACE(text);
        writeFile(m_machine, text);
        // 1009 is ERROR_BADDB, the same code that the write gives.
        EXPECT_EQ(read(HKEY_LOCAL_MACHINE, u"k", u"a"), u"<1009>");
        EXPECT_EQ(write(HKEY_LOCAL_MACHINE, u"k", u"a", u"1"), ERROR_BADDB);
        EXPECT_EQ(readFile(m_machine), text);
    }
}

TEST_F(Registry, DeletesKeysAndValuesInOrder) {
    writeFile(m_machine, "[Tree\\Leaf]\na = 1\n[Full]\na = 1\n[Emptied]\na = 1\n[Parent\\Child]\n");
    RegistryUpdate update(HKEY_LOCAL_MACHINE);
    // Tree goes together with its subkey Leaf, and a key that is absent is no error. Emptied loses
    // its only value first, so it is empty when its turn comes; Full still has a value and Parent
    // a subkey, so both stay.
    update.deleteKey(u"tree\\");
    update.deleteKey(u"Absent\\Key");
    update.deleteValue(u"Emptied", u"A");
    for (const auto* key : {u"Full", u"Emptied", u"Parent"}) update.deleteKeyIfEmpty(key);
    update.createKey(u"Made");
    ASSERT_EQ(update.commit(), ERROR_SUCCESS);
    EXPECT_EQ(readFile(m_machine), "[Full]\na = 1\n\n[Parent\\Child]\n\n[Made]\n");
}

TEST_F(Registry, OneBadChangeCancelsTheWholeUpdate) {
    RegistryUpdate injecting(HKEY_LOCAL_MACHINE);
    injecting.setText(u"Good", u"a", u"1");
    // Put into the file as it is, this name would end its own header and begin a second key.
    injecting.createKey(u"Bad]\n[Other");
    EXPECT_EQ(injecting.commit(), ERROR_INVALID_PARAMETER);

    RegistryUpdate wiping(HKEY_CLASSES_ROOT);
    wiping.createKey(u"Good");
    // The empty path means the root itself, which may not be deleted.
    wiping.deleteKey(u"");
    EXPECT_EQ(wiping.commit(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(fs::exists(m_machine));
}

TEST_F(Registry, ReadsSeeEditsOfTheSameSizeHoweverQuickOrLate) {
    // Each edit has the size of the one before and follows at once, so neither the size nor a
    // coarse time stamp would reveal it.
    for (char digit = '0'; digit <= '9'; ++digit) {
        writeFile(m_machine, "[k]\na = "s + digit);
        ASSERT_EQ(read(HKEY_LOCAL_MACHINE, u"k", u"a"), std::u16string(1, digit));
    }
    Sleep(3100);  // Long enough for the cached copy to be trusted.
    EXPECT_EQ(read(HKEY_LOCAL_MACHINE, u"k", u"a"), u"9");
    writeFile(m_machine, "[k]\na = x");
    EXPECT_EQ(read(HKEY_LOCAL_MACHINE, u"k", u"a"), u"x");
}

TEST_F(Registry, ProcessesAndThreadsThatWriteAtOnceLoseNothing) {
    constexpr int kEach = 15;
    const auto writeMany = [](std::u16string_view writer) {
        for (int i = 0; i < kEach; ++i) write(HKEY_LOCAL_MACHINE, u"k", concat(writer, toText(i)), u"1");
    };
    // Forked before the thread starts, since a child gets only the calling thread, and a lock held
    // by another would stay locked in it. The child leaves by _exit so that it does not run the
    // test program's own clean-up.
    const pid_t child = fork();
    if (child == 0) {
        writeMany(u"process");
        _exit(0);
    }
    std::thread other(writeMany, u"thread");
    writeMany(u"main");
    other.join();
    waitpid(child, nullptr, 0);

    std::vector<RegistryValue> values;
    ASSERT_EQ(readRegistryValues(HKEY_LOCAL_MACHINE, u"k", values), ERROR_SUCCESS);
    // 3 writers with 15 names each make 45 values. A writer that saved over another's change would
    // leave fewer.
    EXPECT_EQ(std::ssize(values), 3 * kEach);
}

TEST_F(Registry, AQueryGivesTheSizeAndNeverOverrunsTheBuffer) {
    ASSERT_EQ(write(HKEY_LOCAL_MACHINE, u"a\\b", u"v", u"abc"), ERROR_SUCCESS);
    HKEY outer = nullptr;
    HKEY inner = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"b", 0, KEY_READ, &outer), ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"a", 0, KEY_READ, &outer), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyExW(outer, u"b", 0, KEY_READ, &inner), ERROR_SUCCESS);
    // The inner key must stay usable after the key it was opened from is closed.
    RegCloseKey(outer);

    std::u16string buffer = u"....";
    auto* const data = reinterpret_cast<BYTE*>(buffer.data());
    DWORD size = 7;
    // The text and its NUL take 4 units of 2 bytes, so 7 bytes are one too few. The call stores 8
    // in size and leaves the dots alone; the second call then succeeds with that size.
    EXPECT_EQ(RegQueryValueExW(inner, u"v", nullptr, nullptr, data, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(buffer, u"....");
    EXPECT_EQ(RegQueryValueExW(inner, u"v", nullptr, nullptr, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(buffer, u"abc\0"s);
    RegCloseKey(inner);
}

}  // namespace
}  // namespace hxlov::test
