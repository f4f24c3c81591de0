// A repository whose objects a test writes by hand, so that they can be malformed.
//
// While it lives it stands in for the class SessionMgr. It takes any token but "wrong".

#pragma once

#include <map>
#include <string>
#include <vector>

#include "hxlov/repository.h"
#include "lists/lists.h"
#include "support/com.h"

namespace hxlov::test {

/// The properties of one object. A path is the names of nested properties, joined by "/".
struct StoredObject {
    std::map<std::string, Value> properties;

    void set(const std::string& path, const Value& value) { properties.insert_or_assign(path, value); }
    /// The items "1", "2", ... and "KP_TOTAL".
    void setList(const std::string& path, const std::vector<std::string>& texts);
    /// With everything below it.
    void remove(const std::string& path);
};

class ScriptedRepository {
public:
    struct StoredLevel {
        std::string field;
        std::vector<std::string> descriptions{};
        LOVDSSortOrderEnum order = LOVDSSortOrderAscending;
    };

    ScriptedRepository();

    /// A well-formed list. Each field becomes an object whose CUID is its name, in the table with the alias "t".
    void addList(const std::string& cuid, const std::vector<StoredLevel>& levels);

    CComPtr<ISEnterpriseSession> session(const std::string& token);

    std::map<std::string, StoredObject> objects;
    std::vector<std::string> logons;
    std::vector<std::string> queries;

private:
    void addField(const std::string& name);

    ScriptedClass m_sessionManager;
};

}  // namespace hxlov::test
