/*
 * Gives list tests a prepared account set, one per engine under test, and helpers to fill it and
 * read the result. A test adds documents, logs in, and gets a loaded window from list(); it then
 * calls the window's handlers and compares the grid with the stored rows. Documents go in by SQL
 * and bypass the entry windows, so a test can create states such as a reversed bill directly. They
 * must be added before the list is loaded, or the window must be shown again to see them.
 */
#pragma once
// The document lists on a real server: documents put straight into the
// account set (each with one line of 2 × 商品A, which 总店 stocks), the list
// window loaded as when shown, and what its grid shows.

#include "client/documents/tfcheckinfo.h"
#include "client/shell/tfdialog.h"
#include "platform/db/connection.h"
#include "tests/client/documents/entry_window_fixture.h"
#include "tests/support/test_databases.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTableWidget>

namespace kalvo::test {

// The defaults describe a plain draft, neither audited nor reversed. Tests fill the fields by
// position, so their order must not change.
struct Doc {
    qint64 id;
    QString kind;
    QString rq = QStringLiteral("2006-03-10");
    QString ifcheck = QStringLiteral("false");
    QString ifrollback = QStringLiteral("false");
    qint64 customerid = 1;
    qint64 agentid = 1;
    double cjmoney = 20;
};

// The ids listed, in grid order.
inline QStringList ListedIds(const client::TFcheckinfo &list)
{
    QStringList ids;
    for (int r = 0; r < list.grid()->rowCount(); ++r)
        if (const QTableWidgetItem *key = list.grid()->item(r, 0); key && !key->text().isEmpty())
            ids << key->text();
    return ids;
}

// Returns the logical index, which stays the same when the user drags a column, or -1 if no header
// has the title.
inline int ColumnTitled(const QTableWidget &grid, const QString &title)
{
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.horizontalHeaderItem(c)->text() == title)
            return c;
    return -1;
}

// A title that is not found leads to column -1, where the grid has no item, so the result is an
// empty string just as for a blank cell.
inline QString Cell(const client::TFcheckinfo &list, int row, const QString &title)
{
    const QTableWidgetItem *item = list.grid()->item(row, ColumnTitled(*list.grid(), title));
    return item ? item->text() : QString();
}

// Chooses the radio button `choice` of a TFdialog (and ticks `box`) and presses OK.
inline ModalDriver::Step ChooseInDialog(const QString &choice, const QString &box = {})
{
    // The names are captured by value because the step runs later, when the dialog opens, and the
    // arguments may be gone by then.
    return [choice, box](QDialog &dialog) {
        auto &d = dynamic_cast<client::TFdialog &>(dialog);
        d.control<QRadioButton>(choice)->setChecked(true);
        if (!box.isEmpty())
            d.control<QCheckBox>(box)->setChecked(true);
        d.OkClick();
    };
}

class DocumentListsFixture : public EntryWindowFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    DocumentListsFixture() : EntryWindowFixture(GetParam()) {}

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        addRecords();
        auto db = accountSet();
        // The second customer has a receivable limit of 10, low enough for a single bill to exceed
        // it.
        db->execute(QStringLiteral("INSERT INTO customer (id, number, name, class, ysuplimit) "
                                   "VALUES (2, 'K02', '乙客户', '/批发客户', 10)"));
        db->execute(QStringLiteral("INSERT INTO storegoods (id, storeid, goodsid, kcnumber, kcmoney) "
                                   "VALUES (1, 1, 1, 100, 1000)"));
        takeIds(QStringLiteral("customer"), 2);
        takeIds(QStringLiteral("storegoods"), 1);
        // Deleting first leaves exactly one row for this key, whatever the account set held
        // before. The value says that the opening phase is over.
        db->execute(QStringLiteral("DELETE FROM systemset WHERE mkey = '期初建帐'"));
        db->execute(QStringLiteral("INSERT INTO systemset (id, mkey, name, f_value) "
                                   "VALUES (99001, '期初建帐', '是否为期初建帐阶段', 'false')"));
    }

    // Each document gets a number made from its id, such as NO0001 for 1, and a line with the same
    // id. The line is fixed at 2 × 10 = 20 and does not follow cjmoney, so a document given an
    // amount of 100 still has a line of 20.
    void add(const QList<Doc> &docs)
    {
        auto db = accountSet();
        qint64 last = 0;
        for (const Doc &d : docs) {
            db->execute(
                QStringLiteral(
                    "INSERT INTO maincheck (id, number, djtype, rq, ifcheck, ifrollback, customerid, agentid, "
                    "jhstoreid, chstoreid, cjmoney, sfmoney, zy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 1, ?, 0, '')"),
                {d.id, QStringLiteral("NO%1").arg(d.id, 4, 10, QLatin1Char('0')), d.kind, d.rq, d.ifcheck, d.ifrollback,
                 d.customerid, d.agentid, d.cjmoney});
            db->execute(QStringLiteral("INSERT INTO detailcheck (id, checkid, goodsid, number, price, je, sfnumber) "
                                       "VALUES (?, ?, 1, 2, 10, 20, 2)"),
                        {d.id, d.id});
            // The highest id is kept, since the documents need not come in ascending order.
            last = std::max(last, d.id);
        }
        takeIds(QStringLiteral("maincheck"), last);
        takeIds(QStringLiteral("detailcheck"), last);
    }

    // The list of `mode`, loaded as the window loads it when shown.
    std::unique_ptr<client::TFcheckinfo> list(client::TFmain &main, const QString &mode, const QString &docKind = {})
    {
        // Mode, dates and kind are set before FormShow, which loads the list by them.
        auto window = std::make_unique<client::TFcheckinfo>(main, &main);
        window->ListMode = mode;
        window->DateFrom = QStringLiteral("2006-03-01");
        window->DateTo = QStringLiteral("2006-03-31");
        window->DocKind = docKind;
        window->FormShow();
        return window;
    }

    // The word for a missing document keeps a deleted one apart from one whose column is empty.
    QString stored(qint64 id, const QString &column)
    {
        const db::RowSet rows = header(id);
        return rows.isEmpty() ? QStringLiteral("(gone)") : rows.first().text(column);
    }
};

} // namespace kalvo::test
