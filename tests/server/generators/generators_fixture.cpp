/*
 * Write test documents straight into maincheck and detailcheck and read back ids and the counter,
 * for tests of the server's generators.
 */
#include "tests/server/generators/generators_fixture.h"

namespace kalvo::test {

qint64 GeneratorsTest::AddDocument(const QVariantMap &header, const QList<QVariantMap> &lines)
{
    const qint64 id = AddRow("maincheck", header);
    // Each line is a copy, so the checkid added here does not reach the caller's list.
    for (QVariantMap line : lines) {
        line.insert("checkid", id);
        AddRow("detailcheck", line);
    }
    return id;
}

QList<qint64> GeneratorsTest::Documents(const QString &kind)
{
    QList<qint64> ids;
    for (const db::Row &row : Rows("SELECT id FROM maincheck WHERE djtype = ? ORDER BY id", {kind}))
        ids << row.integer(0);
    return ids;
}

qint64 GeneratorsTest::DocumentCounter()
{
    return Text("SELECT f_value FROM systemset WHERE mkey = '自动编号配置' AND name = '单据自动编号当前号码'")
        .toLongLong();
}

} // namespace kalvo::test
