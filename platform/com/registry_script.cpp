#include "com/registry_script.h"

#include <algorithm>

#include "com/error.h"
#include "win32/text.h"

namespace hxlov {
namespace {

class ScriptRunner {
public:
    ScriptRunner(std::u16string_view script, const Replacements& replacements, bool registering,
                 RegistryUpdate& classes)
        : m_rest(script), m_replacements(replacements), m_registering(registering), m_classes(classes) {}

    void run() {
        expect(u"HKCR");
        expect(u"{");
        entries({});
        if (!peek().empty()) fail(u"text after the end");
    }

private:
    /// What stands between braces, up to and with the closing one.
    void entries(const std::u16string& parent) {
        while (!take(u"}")) {
            if (take(u"val")) {
                namedValue(parent);
            } else {
                key(parent);
            }
        }
    }

    void namedValue(const std::u16string& key) {
        const std::u16string name = text();
        expect(u"=");
        value(key, name);
    }

    void key(const std::u16string& parent) {
        const bool noRemove = take(u"NoRemove");
        const bool forceRemove = take(u"ForceRemove");
        const std::u16string name = text();
        if (name.empty()) fail(u"a key without a name");
        const std::u16string path = parent.empty() ? name : parent + u'\\' + name;

        if (m_registering ? forceRemove : !noRemove) m_classes.deleteKey(path);
        if (m_registering) m_classes.createKey(path);
        if (take(u"=")) value(path, {});
        if (take(u"{")) entries(path);
    }

    void value(std::u16string_view key, std::u16string_view name) {
        expect(u"s");
        const std::u16string data = text();
        if (m_registering) {
            m_classes.setText(key, name, data);
        } else {
            m_classes.deleteValue(key, name);
        }
    }

    /// The next word, without its quotes and with the replacements made.
    std::u16string text() {
        std::u16string_view word = peek();
        if (word.empty() || word == u"{" || word == u"}" || word == u"=") fail(u"a name or a text is missing");
        m_rest.remove_prefix(word.size());
        if (word.starts_with(u'\'')) word = word.substr(1, word.size() - 2);

        std::u16string result;
        for (std::size_t open = 0; (open = word.find(u'%')) != std::u16string_view::npos;) {
            const std::size_t close = word.find(u'%', open + 1);
            const auto replacement = m_replacements.find(word.substr(open + 1, close - open - 1));
            if (close == std::u16string_view::npos || replacement == m_replacements.end()) fail(word);
            result.append(word.substr(0, open)).append(replacement->second);
            word.remove_prefix(close + 1);
        }
        return result.append(word);
    }

    std::u16string_view peek() {
        m_rest = trimmed(m_rest);
        if (!m_rest.starts_with(u'\'')) return {m_rest.begin(), std::ranges::find_if(m_rest, isSpace)};
        const std::size_t close = m_rest.find(u'\'', 1);
        if (close == std::u16string_view::npos) fail(u"a quote is not closed");
        return m_rest.substr(0, close + 1);
    }

    bool take(std::u16string_view word) {
        const bool found = peek() == word;
        if (found) m_rest.remove_prefix(word.size());
        return found;
    }

    void expect(std::u16string_view word) {
        if (!take(word)) fail(concat(word, u" is missing"));
    }

    [[noreturn]] static void fail(std::u16string_view what) {
        throwError(E_INVALIDARG, concat(u"Faulty registry script: ", what));
    }

    std::u16string_view m_rest;
    const Replacements& m_replacements;
    bool m_registering;
    RegistryUpdate& m_classes;
};

}  // namespace

void runRegistryScript(std::u16string_view script, const Replacements& replacements, bool registering,
                       RegistryUpdate& classes) {
    ScriptRunner(script, replacements, registering, classes).run();
}

}  // namespace hxlov
