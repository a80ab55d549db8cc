#pragma once
// A computed report on a real server: a client logged in on a business date
// and the query window of the kind without widgets, its conditions starting
// as the condition panel starts them, set by caption; the grid read by
// column caption.

#include "client/query/headless_query_window.h"
#include "client/query/query_operations.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <memory>

namespace kalvo::test {

class ReportWindowFixture : public ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    ReportWindowFixture();

    void SetUp() override;

    // Logs in on `workDate` and opens the window of `kind`.
    void open(const QString &kind, const QString &workDate);
    // The control of the condition captioned `caption`: an edit's text or "true"/"false".
    void set(const QString &caption, const QString &value);
    // "查询(&Q)"; the texts of the boxes it showed, each checked to be captioned "提示".
    QStringList run();
    // The cells of the column captioned `caption` in the rows written.
    QStringList column(const QString &caption) const;
    // The remembered value (`content`) of the condition captioned `caption`.
    QString remembered(const QString &caption);

    client::QueryOperations operations_;
    std::unique_ptr<client::TFmain> main_;
    std::unique_ptr<client::HeadlessQueryWindow> window_;
};

} // namespace kalvo::test
