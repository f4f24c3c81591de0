// A small world of countries and towns for the lists that a host reads through a ReportLOVDataSource.

#pragma once

#include <gmock/gmock.h>

#include "databases/database.h"
#include "hxlov/results.h"
#include "lists/lists.h"
#include "support/com.h"

namespace hxlov::test {

inline constexpr const char* kWorld = R"(
    CREATE TABLE country (code VARCHAR(2), name VARCHAR(40), size INTEGER);
    INSERT INTO country VALUES ('FR', 'France', 68), ('ES', 'Spain', 48), ('CI', 'Côte d''Ivoire', 28),
                               ('XX', 'a]/b["c"] 🇽', 5), ('AQ', 'Antarctica', 0);
    CREATE TABLE town (country VARCHAR(2), kind VARCHAR(10), name VARCHAR(40), people INTEGER, founded DATE);
    INSERT INTO town VALUES ('FR', 'city', 'Lyon', 52, '1901-05-04'), ('FR', 'city', 'Paris', 210, '1950-12-31'),
                            ('FR', 'city', 'Paris', 210, '1950-12-31'), ('FR', 'village', 'Èze', 1, NULL),
                            ('ES', 'city', 'Madrid', 330, '2004-03-07'), ('ES', 'port', 'Vigo', 28, '2004-03-07'),
                            ('CI', 'city', 'Bouaké', 48, '1910-01-01'), ('XX', 'port', '100% _real_', 5, NULL),
                            ('ZZ', 'ruin', 'Atlantis', NULL, NULL);
)";

inline constexpr const char* kTownsOfCountries = " FROM country c JOIN town t ON c.code = t.country ";

inline void registerReportComponents() { registerComponents({"hxlov", "hxengine", "hxprompts", "msxml"}); }

/// Country (Code, Size), Kind in descending order, Town (People). The first and the last level share a column name.
inline CComPtr<ILOVField> placesSchema() {
    return schema({{{"Country", "c.name"}, {{"Code", "c.code"}, {"Size", "c.size"}}},
                   {{"Kind", "t.kind"}, {}, LOVDSSortOrderDescending},
                   {{"Town", "t.name"}, {{"People", "t.people"}}, LOVDSSortOrderNoSort}});
}

inline CComPtr<ILOVDataSource> placesList(IOHXConnectionInfo* logon,
                                          const std::vector<CComPtr<IOHXField>>& townParameters = {}) {
    return reportList(queryDefinition({table(logon, "country", "c"), table(logon, "town", "t", townParameters)},
                                      {join("c.code", "t.country")}),
                      placesSchema());
}

/// The result of a GetValues that is expected to give no cursor.
inline HRESULT failureOf(ILOVDataSource* list, ILOVContext* choices, std::initializer_list<std::string_view> wanted) {
    CComPtr<IOHXCursor> cursor;
    const HRESULT hr = list->GetValues(choices, names(wanted), cursor.put());
    EXPECT_FALSE(cursor);
    return hr;
}

/// What the list asks for when it is asked for its first level.
inline CComPtr<IPromptGroups> questionsOf(ILOVDataSource* list) {
    EXPECT_HR(failureOf(list, nullptr, {"Country"}), kMissingInformation);
    return get(list, &ILOVDataSource::GetMissingInfo);
}

}  // namespace hxlov::test
