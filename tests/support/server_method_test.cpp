/*
 * Gives a server test two ways to the same data: calls through a logged-in client, and SQL on a
 * direct connection to the enabled account set. SetUp builds the server, then the client, then the
 * connection, and the helpers rely on them. Table names and conditions go into the SQL text as
 * written, while a test's values are bound as parameters.
 */
#include "tests/support/server_method_test.h"

#include "platform/db/counters.h"
#include "platform/db/dialect.h"

using namespace Qt::StringLiterals;

namespace kalvo::test {

void ServerMethodTest::SetUp()
{
    // Comes first because it returns from SetUp when no PostgreSQL server is named, before
    // TestServer would need one.
    KALVO_REQUIRE_ENGINE(GetParam());
    server_ = std::make_unique<TestServer>(GetParam());
    admin_ = server_->logIn();
    const auto set = server_->app().settings().enabledAccountSet();
    db_ = std::make_unique<db::Connection>(server_->app().settings().accountSetConnection(set->code));
}

qint64 ServerMethodTest::AddRow(const QString &table, const QVariantMap &columns)
{
    const qint64 id = db::NextTableId(*db_, table);
    QStringList names{u"id"_s};
    QVariantList values{id};
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        // Lower case because a quoted name is case-sensitive on PostgreSQL, where unquoted names
        // fold to lower case. The id is already in the list, so the columns must not name it.
        names << db::QuoteIdentifier(it.key().toLower());
        values << it.value();
    }
    const QStringList marks(names.size(), u"?"_s);
    db_->execute(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(table, names.join(u','), marks.join(u',')), values);
    return id;
}

QString ServerMethodTest::Text(const QString &sql, const QVariantList &params)
{
    const db::RowSet rows = db_->query(sql, params);
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

// No row also reads as 0; Count tells the two apart.
double ServerMethodTest::Number(const QString &sql, const QVariantList &params)
{
    const db::RowSet rows = db_->query(sql, params);
    return rows.isEmpty() ? 0.0 : rows.first().number(0);
}

QString ServerMethodTest::Content(const QString &table)
{
    QStringList parts;
    // Ordering by the first column keeps two readings comparable, and ∅ sets NULL apart from an
    // empty text: rows (1, NULL) and (2, a) give 1|∅|2|a.
    for (const db::RowSet rows = Rows(u"SELECT * FROM %1 ORDER BY 1"_s.arg(table)); const db::Row &row : rows)
        for (qsizetype i = 0; i < rows.columnCount(); ++i)
            parts << (row.value(i).isNull() ? u"∅"_s : row.text(i));
    return parts.join(u'|');
}

qint64 ServerMethodTest::Count(const QString &table, const QString &where, const QVariantList &params)
{
    return db_->query(u"SELECT COUNT(*) FROM %1 WHERE %2"_s.arg(table, where), params).first().integer(0);
}

void ServerMethodTest::AddOperator(const QString &name, const QString &rights, const QString &discountLimit)
{
    // The operator must exist before OperatorId can find the id that userright takes. EXPECT_EQ
    // lets the later calls run even after a refusal.
    EXPECT_EQ(Call(u"writeuserinfo"_s, {u"添加"_s, WritePipeList({u"9"_s, name})}), u"true"_s);
    EXPECT_EQ(Call(u"userright"_s, {QString::number(OperatorId(name)), rights, discountLimit}), u"true"_s);
    EXPECT_EQ(Call(u"setpassword"_s, {name, u"pw"_s}), u"true"_s);
}

std::unique_ptr<remote::Client> ServerMethodTest::Operator(const QString &name, const QString &rights,
                                                           const QString &discountLimit)
{
    AddOperator(name, rights, discountLimit);
    return server_->logIn(name, u"pw"_s);
}

qint64 ServerMethodTest::OperatorId(const QString &name)
{
    return Number(u"SELECT id FROM userinfo WHERE name = ?"_s, {name});
}

std::pair<double, double> ServerMethodTest::Subject(const QString &name)
{
    const db::RowSet rows = db_->query(u"SELECT qcmoney, ljmoney FROM subject WHERE name = ?"_s, {name});
    // The subject must exist, as its row is read directly.
    return {rows.first().number(0), rows.first().number(1)};
}

double ServerMethodTest::OpeningAssetsLessLiabilities()
{
    // Assets of 500 and liabilities of 200 give 300.
    return Number(u"SELECT SUM(qcmoney) FROM subject WHERE class LIKE '%资产类%'"_s) -
           Number(u"SELECT SUM(qcmoney) FROM subject WHERE class LIKE '%负债类%'"_s);
}

QString Fields(std::initializer_list<FieldValue> items)
{
    return FieldValueList(items).toWire();
}

} // namespace kalvo::test
