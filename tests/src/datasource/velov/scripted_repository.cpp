/*
 * Serves COM objects of a make-believe repository out of maps that a test fills by hand. Logging
 * on yields a Session, its Query picks stored objects by CUID, and Property objects walk the flat
 * map of slash-joined paths as if it were a tree. Sessions and objects keep a reference to the
 * ScriptedRepository, and properties keep one to a StoredObject in its map, so those must outlive
 * them. Tokens and queries are recorded as they arrive.
 */
#include "scripted_repository.h"

#include <algorithm>
#include <regex>

namespace hxlov::test {
namespace {

std::string textIn(BSTR text) { return toUtf8(viewOf(text)); }

/// The property at one path of an object, and the properties below it.
class Property final : public ComObject<ISProperty, ISProperties, ISIndexedProperties> {
public:
    Property(const StoredObject& object, std::string path) : m_object(object), m_path(std::move(path)) {}

    HRESULT Value(VARIANT* value) override { return copyOut<VARIANT>(m_object.properties.at(m_path), value); }
    // A leaf has nothing below it and fails instead of giving an empty collection. Otherwise the
    // property serves as its own collection.
    HRESULT Properties(ISProperties** nested) override { return childNames().empty() ? E_FAIL : copyOut(this, nested); }

    HRESULT Item(VARIANT key, ISProperty** property) override {
        return comMethod(property, [&] {
            const auto all = childNames();
            // A number counts from 1, so key 1 reads all[0]; key 0 wraps to a huge index, which
            // at() refuses. A key of another type is read as a name.
            const std::string name = key.vt == VT_I4 ? all.at(key.lVal - 1U) : textIn(key.bstrVal);
            if (!std::ranges::count(all, name)) throwError(DISP_E_BADINDEX, toUtf16("no " + name));
            return make<Property>(m_object, prefix() + name);
        });
    }

    HRESULT Count(LONG* count) override {
        // Only names that begin with a digit count, so a list of "1", "2" and "KP_TOTAL" has the
        // count 2.
        const auto isNumber = [](const std::string& name) { return std::isdigit(name[0]); };
        return copyOut(static_cast<LONG>(std::ranges::count_if(childNames(), isNumber)), count);
    }

private:
    std::string prefix() const { return m_path.empty() ? "" : m_path + "/"; }

    // Cuts the prefix off each path and keeps the text up to the next slash, so "A/1" and "A/2"
    // give the root one child "A". Names come in the text order of the map.
    std::vector<std::string> childNames() const {
        std::vector<std::string> found;
        for (const auto& [path, value] : m_object.properties) {
            if (!path.starts_with(prefix())) continue;
            const std::string rest = path.substr(prefix().size());
            const std::string name = rest.substr(0, rest.find('/'));
            if (!std::ranges::count(found, name)) found.push_back(name);
        }
        return found;
    }

    const StoredObject& m_object;
    std::string m_path;
};

class Object final : public ComObject<ISVaultobj> {
public:
    Object(ScriptedRepository& repository, std::string cuid) : m_repository(repository), m_cuid(std::move(cuid)) {}

    HRESULT Properties(ISProperties** properties) override {
        return copyOut(make<Property>(m_repository.objects.at(m_cuid), ""), properties);
    }
    HRESULT GetCUID(BSTR* cuid) override { return copyOut(bstr(m_cuid), cuid); }
    // The owner is a new session on the same repository, not the one whose query found the object.
    HRESULT GetOwner(ISEnterpriseSession** owner) override { return copyOut(m_repository.session(""), owner); }

private:
    ScriptedRepository& m_repository;
    std::string m_cuid;
};

class Objects final : public ComObject<ISVaultobjs> {
public:
    HRESULT Count(LONG* count) override { return copyOut(static_cast<LONG>(found.size()), count); }
    HRESULT Item(VARIANT index, ISVaultobj** object) override {
        return index.lVal > std::ssize(found) ? DISP_E_BADINDEX : copyOut(found.at(index.lVal - 1U), object);
    }

    std::vector<CComPtr<ISVaultobj>> found;
};

class Session final : public ComObject<ISEnterpriseSession, ISTokenSource, ISVaultum, ISSessionMgr> {
public:
    Session(ScriptedRepository& repository, std::string token) : m_repository(repository), m_token(std::move(token)) {}

    HRESULT GetService(BSTR, BSTR, IUnknown** service) override { return copyOut(unknown(), service); }
    HRESULT GetTokenSource(ISTokenSource** source) override { return copyOut(this, source); }
    HRESULT GetLogonToken(BSTR* token) override { return copyOut(bstr(m_token), token); }

    HRESULT LogonWithToken(BSTR token, ISEnterpriseSession** session) override {
        m_repository.logons.push_back(textIn(token));
        // Any token that begins with "wrong" is refused, though it has been recorded by then. An
        // accepted one returns this same session, whose GetLogonToken still gives the token of its
        // making.
        return viewOf(token).starts_with(u"wrong") ? E_ACCESSDENIED : copyOut(this, session);
    }

    /// Finds the objects whose CUIDs stand in the query's literals.
    HRESULT Query(BSTR query, ISVaultobjs** objects) override {
        const std::string text = m_repository.queries.emplace_back(textIn(query));
        const auto result = make<Objects>();
        // A doubled quote stays inside its literal: 'a''b' is one match, captured as a''b and
        // turned into a'b below.
        const std::regex literal("'((?:[^']|'')*)'");
        for (std::sregex_iterator match(text.begin(), text.end(), literal), end; match != end; ++match) {
            const std::string cuid = std::regex_replace(match->str(1), std::regex("''"), "'");
            // Unknown CUIDs are skipped, so the result can be empty. A CUID that stands twice in
            // the query is found twice.
            if (m_repository.objects.contains(cuid)) result->found.emplace_back(make<Object>(m_repository, cuid));
        }
        return copyOut(result, objects);
    }

private:
    ScriptedRepository& m_repository;
    std::string m_token;
};

}  // namespace

// An empty list writes only KP_TOTAL, as 0. Items of an earlier, longer list at the path stay
// unless remove is called first.
void StoredObject::setList(const std::string& path, const std::vector<std::string>& texts) {
    LONG total = 0;
    for (const std::string& text : texts) set(path + "/" + std::to_string(++total), text);
    set(path + "/KP_TOTAL", total);
}

void StoredObject::remove(const std::string& path) {
    // The slash added on both sides makes whole names match: removing "A/1" takes "A/1/x" too but
    // leaves "A/10".
    std::erase_if(properties, [&](const auto& item) { return (item.first + "/").starts_with(path + "/"); });
}

ScriptedRepository::ScriptedRepository()
    : m_sessionManager(CLSID_SessionMgr, [this] { return query<IUnknown>(session("")); }) {}

CComPtr<ISEnterpriseSession> ScriptedRepository::session(const std::string& token) {
    return make<Session>(*this, token);
}

void ScriptedRepository::addField(const std::string& name) {
    StoredObject& field = objects[name] = {};
    field.set("KP_NAME", name);
    field.set("KP_METADATA_PROPERTIES/KP_METADATA_TABLEALIAS", "t");
    field.set("KP_METADATA_PROPERTIES/KP_METADATA_SUMOPERATION", 0);
    field.setList("KP_METADATA_CHILDREN", {});
}

void ScriptedRepository::addList(const std::string& cuid, const std::vector<StoredLevel>& levels) {
    StoredObject& list = objects[cuid] = {};
    list.set("KP_NAME", "A list");
    list.set("KP_DESCRIPTION", "");
    list.set("KP_METADATA_PROPERTIES/KP_METADATA_VWCONN_ATTRIBUTES", "");
    list.set("KP_METADATA_PROPERTIES/KP_METADATA_VWCONN_KIND", 3);

    std::vector<std::string> children;
    std::vector<std::string> descendants;
    for (const StoredLevel& level : levels) {
        // Sort orders count from 0 but descriptions from 1, so this line must come before the
        // push_back and the descriptions after it.
        list.set("WP_KP_METADATA_LOV_FIELD_SORTS/" + std::to_string(children.size()), LONG{level.order});
        children.push_back(level.field);
        list.setList("WP_KP_METADATA_LOV_FIELD_DESC/" + std::to_string(children.size()) + "/KP_METADATA_CHILDREN",
                     level.descriptions);
        // Each field is followed by its own descriptions: Country with Code, then City, gives
        // Country, Code, City here but only Country, City in children.
        descendants.push_back(level.field);
        descendants.insert(descendants.end(), level.descriptions.begin(), level.descriptions.end());
    }
    list.setList("KP_METADATA_CHILDREN", children);
    list.setList("KP_METADATA_ALL_DESCENDANTS", descendants);
    for (const std::string& name : descendants) addField(name);
}

}  // namespace hxlov::test
