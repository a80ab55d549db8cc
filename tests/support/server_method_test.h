#pragma once
// A real server for tests of the server's methods, on SQLite and on PostgreSQL: a client
// logged in as 超级用户, operators with chosen rights, and a direct
// connection to the account set for fixtures and checks.

#include "common/wire_lists.h"
#include "platform/db/connection.h"
#include "platform/remote/client.h"
#include "tests/support/test_databases.h"
#include "tests/support/test_server.h"

#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace kalvo::test {

class ServerMethodTest : public testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override;

    // A method call of the super user's client.
    QString Call(const QString &method, const QStringList &args = {}) { return admin_->call(method, args); }

    // A row inserted directly, its id from the table's counter; answers the id.
    qint64 AddRow(const QString &table, const QVariantMap &columns);
    db::RowSet Rows(const QString &sql, const QVariantList &params = {}) { return db_->query(sql, params); }
    // The first column of the first row.
    QString Text(const QString &sql, const QVariantList &params = {});
    double Number(const QString &sql, const QVariantList &params = {});
    qint64 Count(const QString &table, const QString &where = QStringLiteral("1 = 1"), const QVariantList &params = {});
    void Execute(const QString &sql, const QVariantList &params = {}) { db_->execute(sql, params); }
    // Every row of the table as one text, to tell whether a write changed it.
    QString Content(const QString &table);

    // An operator added and given rights through the methods, with the
    // password "pw"; `rights` is the rights window's NameValueList.
    void AddOperator(const QString &name, const QString &rights, const QString &discountLimit = {});
    // As AddOperator, logged in.
    std::unique_ptr<remote::Client> Operator(const QString &name, const QString &rights,
                                             const QString &discountLimit = {});
    qint64 OperatorId(const QString &name);

    // The opening and current amount of a subject.
    std::pair<double, double> Subject(const QString &name);
    // Opening assets less opening liabilities, as the capital must hold it.
    double OpeningAssetsLessLiabilities();

    std::unique_ptr<TestServer> server_;
    std::unique_ptr<remote::Client> admin_;
    std::unique_ptr<db::Connection> db_;
};

// A FieldValueList text from name/value pairs.
QString Fields(std::initializer_list<FieldValue> items);

} // namespace kalvo::test
