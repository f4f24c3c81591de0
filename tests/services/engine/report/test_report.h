// A ReportDocument on a test database, built and read through its public interfaces. Columns are "alias.name".

#pragma once

#include <gmock/gmock.h>

#include "databases/database.h"
#include "hxlov/report.h"
#include "hxlov/results.h"
#include "lists/lists.h"
#include "support/com.h"

namespace hxlov::test {

using Texts = std::vector<std::string>;

class TestReport {
public:
    explicit TestReport(const Database& database) : m_logon(database.connection()) {}

    TestReport& table(std::string_view name, std::string_view alias = {},
                      const std::vector<CComPtr<IOHXField>>& parameters = {});
    TestReport& join(const std::string& source, const std::string& target, HxTableJoinTypeEnum type = hxTableJoinEqual);
    /// Adds a level: its own column, then those of its description fields.
    TestReport& level(const Texts& columns, HxSortDirectionEnum direction = hxSortAscending);

    /// A column without an alias is asked for by name alone.
    CComPtr<IOHXRecordBatch> batch(const Texts& columns, const Texts& segments = {}) const;
    CComPtr<IRowsetReader> open(const Texts& columns, const Texts& segments = {}, LONG limit = 0) const;
    Rows rows(const Texts& columns, const Texts& segments = {}) const;
    HRESULT attempt(const Texts& columns, const Texts& segments = {}) const;

    IReportDocument* operator->() const { return m_document; }
    CComPtr<IReportDocument> document() const { return m_document; }
    CComPtr<IParameterController> parameters() const;

private:
    CComPtr<IOHXConnectionInfo> m_logon;
    CComPtr<IReportDocument> m_document = create<IReportDocument>(CLSID_ReportDocument);
    LONG m_levels = 0;
};

Rows rowsOf(IOHXRecordBatch* batch);

/// One row for each text.
Rows column(const Texts& texts);

class EngineOnOneDatabase : public testing::Test {
protected:
    static void SetUpTestSuite() { registerComponents({"hxengine"}); }
};

class EngineOnEachDatabase : public EngineOnOneDatabase, public testing::WithParamInterface<DatabaseKind> {};

}  // namespace hxlov::test
