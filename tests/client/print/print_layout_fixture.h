#pragma once
// A fresh "health" with its default rows and the scratch database beside it,
// for the tests of what callers write into print layouts.

#include "client/print/print_layout.h"
#include "platform/db/connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace kalvo::test {

class PrintLayoutFixture : public testing::Test
{
protected:
    PrintLayoutFixture();

    // The layout's rows, ordered by `setname` and `ord`, after removing none.
    QList<client::PrintRow> rowsOf(const QString &layoutName);
    // The rows of `group` and caption; fails the test when there is not exactly one.
    client::PrintRow only(const QList<client::PrintRow> &rows, const QString &group, const QString &caption);
    // Deletes every row of the layout, as before a layout's first print.
    void forget(const QString &layoutName);

    QTemporaryDir folder_;
    std::unique_ptr<db::Connection> health_;
    std::unique_ptr<db::Connection> scratch_;
};

} // namespace kalvo::test
