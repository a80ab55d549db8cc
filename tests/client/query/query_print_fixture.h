#pragma once
// A logged-in client for the tests of the query window's and the detail
// window's prints: the layouts they write in "health", read back.

#include "client/print/print_layout.h"
#include "tests/client/shell_fixture.h"

#include <gtest/gtest.h>

namespace kalvo::test {

class QueryPrintFixture : public ShellFixture
{
protected:
    void SetUp() override { main_ = loggedIn(); }

    db::Connection &health() { return data_.Dbsetdata(); }

    // Deletes every row of the layout, as before its first print.
    void forget(const QString &layout)
    {
        health().execute(QStringLiteral("DELETE FROM printset WHERE pname = ?"), {layout});
    }

    QList<client::PrintRow> rows(const QString &layout) { return client::PrintLayoutStore(health(), layout).rows(); }

    // The item of `group` and caption; a missing one fails the test.
    static client::PrintRow item(const QList<client::PrintRow> &rows, const QString &group, const QString &caption)
    {
        const client::PrintRow *row = client::FindItem(rows, group, caption);
        EXPECT_TRUE(row) << group.toStdString() << " " << caption.toStdString();
        return row ? *row : client::PrintRow();
    }

    std::unique_ptr<client::TFmain> main_;
};

} // namespace kalvo::test
