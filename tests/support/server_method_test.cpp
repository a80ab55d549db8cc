#include "tests/support/server_method_test.h"

#include "platform/db/counters.h"
#include "platform/db/dialect.h"

namespace kalvo::test {

void ServerMethodTest::SetUp()
{
    KALVO_REQUIRE_ENGINE(GetParam());
    server_ = std::make_unique<TestServer>(GetParam());
    admin_ = server_->logIn();
    const auto set = server_->app().settings().enabledAccountSet();
    db_ = std::make_unique<db::Connection>(server_->app().settings().accountSetConnection(set->code));
}

qint64 ServerMethodTest::AddRow(const QString &table, const QVariantMap &columns)
{
    const qint64 id = db::NextTableId(*db_, table);
    QStringList names{QStringLiteral("id")};
    QVariantList values{id};
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << db::QuoteIdentifier(it.key().toLower());
        values << it.value();
    }
    const QStringList marks(names.size(), QStringLiteral("?"));
    db_->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')), values);
    return id;
}

QString ServerMethodTest::Text(const QString &sql, const QVariantList &params)
{
    const db::RowSet rows = db_->query(sql, params);
    return rows.isEmpty() ? QString() : rows.first().text(0);
}

double ServerMethodTest::Number(const QString &sql, const QVariantList &params)
{
    const db::RowSet rows = db_->query(sql, params);
    return rows.isEmpty() ? 0.0 : rows.first().number(0);
}

qint64 ServerMethodTest::Count(const QString &table, const QString &where, const QVariantList &params)
{
    return db_->query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).first().integer(0);
}

std::unique_ptr<remote::Client> ServerMethodTest::Operator(const QString &name, const QString &rights,
                                                      const QString &discountLimit)
{
    EXPECT_EQ(Call(QStringLiteral("writeuserinfo"), {QStringLiteral("添加"), WritePipeList({QStringLiteral("9"), name})}),
              QStringLiteral("true"));
    EXPECT_EQ(Call(QStringLiteral("userright"), {QString::number(OperatorId(name)), rights, discountLimit}),
              QStringLiteral("true"));
    EXPECT_EQ(Call(QStringLiteral("setpassword"), {name, QStringLiteral("pw")}), QStringLiteral("true"));
    return server_->logIn(name, QStringLiteral("pw"));
}

qint64 ServerMethodTest::OperatorId(const QString &name)
{
    return Number(QStringLiteral("SELECT id FROM userinfo WHERE name = ?"), {name});
}

std::pair<double, double> ServerMethodTest::Subject(const QString &name)
{
    const db::RowSet rows = db_->query(QStringLiteral("SELECT qcmoney, ljmoney FROM subject WHERE name = ?"), {name});
    return {rows.first().number(0), rows.first().number(1)};
}

double ServerMethodTest::OpeningAssetsLessLiabilities()
{
    return Number(QStringLiteral("SELECT SUM(qcmoney) FROM subject WHERE class LIKE '%资产类%'"))
           - Number(QStringLiteral("SELECT SUM(qcmoney) FROM subject WHERE class LIKE '%负债类%'"));
}

QString Fields(std::initializer_list<FieldValue> items)
{
    return FieldValueList(items).toWire();
}

} // namespace kalvo::test
