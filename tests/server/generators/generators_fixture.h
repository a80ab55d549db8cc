#pragma once
// The generator and closing tests: the writers' test server (a client of
// 超级用户, operators with chosen rights, a direct connection to the set),
// with documents written straight into the set and read back.

#include "tests/support/server_method_test.h"

#include <QList>
#include <QVariantMap>

namespace kalvo::test {

class GeneratorsTest : public ServerMethodTest
{
protected:
    // A document header and its lines, written directly; answers the header's id.
    qint64 AddDocument(const QVariantMap &header, const QList<QVariantMap> &lines = {});
    // The documents of a kind, in id order.
    QList<qint64> Documents(const QString &kind);
    db::RowSet Header(qint64 id) { return Rows("SELECT * FROM maincheck WHERE id = ?", {id}); }
    db::RowSet Lines(qint64 id) { return Rows("SELECT * FROM detailcheck WHERE checkid = ? ORDER BY id", {id}); }
    // The document counter ("单据自动编号当前号码"); 0 while its row is missing.
    qint64 DocumentCounter();
};

// The business date of the fixture's client.
inline const QString kWorkDate = QStringLiteral("2026-12-14");

} // namespace kalvo::test
