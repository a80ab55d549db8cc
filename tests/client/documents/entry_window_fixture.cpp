/*
 * Opens the entry window through the main window against a test account set, works in it as a user
 * would and reads back what was stored. A test first calls addRecords, because the helpers choose
 * records by the fixed ids inserted there. It then passes open a step, which runs on the dialog
 * and fills header and grid through the free functions. Afterwards header and lines query the
 * account set directly, so a test compares stored rows and not what the window shows.
 */
#include "tests/client/documents/entry_window_fixture.h"

#include "client/documents/documents_windows.h"
#include "common/document_kinds.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "tests/support/test_databases.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace kalvo::test {

// Columns before kFirstFieldColumn have no layout row to read a caption from, so the search starts
// there, and 0 is free to mean "not found". The first of two equal captions wins.
int ColumnOf(const client::DetailGrid &grid, const QString &caption)
{
    for (int column = client::kFirstFieldColumn; column < grid.columnCount(); ++column)
        if (grid.columns().rowAt(column)->cfname == caption)
            return column;
    return 0;
}

void EnterLine(client::DetailGrid &grid, int row, const QString &key, const QMap<QString, QString> &cells)
{
    grid.setCurrentCell(row - 1, client::kRowNumberColumn);
    grid.setCell(row, client::kKeyColumn, key);
    // The map yields captions in sorted order, not in the order a test lists them. A caption the
    // grid lacks is skipped without a failure.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (const int column = ColumnOf(grid, it.key()))
            grid.setCell(row, column, it.value());
}

// The ASSERT leaves only this function on failure; the calling step goes on.
void Type(client::TFwcheck &entry, const QString &efname, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(entry.fieldControl(efname));
    ASSERT_NE(edit, nullptr) << efname.toStdString();
    edit->setText(text);
    // Qt emits textEdited for keystrokes but not for setText, so it is raised by hand.
    Q_EMIT edit->textEdited(text);
}

// Sets the key and the shown name together but emits no textEdited, so the name does not count as
// typed. A kind whose layout lacks the field is left alone, which lets FillPurchase set both store
// fields on any kind.
void Choose(client::TFwcheck &entry, const QString &efname, const QString &key, const QString &name)
{
    const client::LayoutRow *row = entry.layout().headerField(efname);
    if (!row)
        return;
    entry.header().setText(row->keyField(), key);
    if (auto *edit = qobject_cast<QLineEdit *>(entry.fieldControl(efname)))
        edit->setText(name);
}

void ChoosePartner(client::TFwcheck &entry)
{
    if (KindOfEntryName(entry.entryName()).partner == PartnerSide::Customer)
        Choose(entry, u"name,customerid,id"_s, u"9001"_s, u"乙顾客"_s);
    else
        Choose(entry, u"name,customerid,id"_s, u"1"_s, u"甲供货商"_s);
}

void FillPurchase(client::TFwcheck &entry)
{
    ChoosePartner(entry);
    Choose(entry, u"name,jhstoreid,id"_s, u"1"_s, u"总店"_s);
    Choose(entry, u"name,chstoreid,id"_s, u"1"_s, u"总店"_s);
    Choose(entry, u"name,agentid,id"_s, u"1"_s, u"张三"_s);
    EnterLine(*entry.grid(0), 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"2"_s}, {u"价格"_s, u"40"_s}});
}

EntryWindowFixture::EntryWindowFixture(db::Engine engine) : ShellFixture(UsableEngine(engine))
{
    // Has to come before open, which asks for the window by its registered name.
    client::RegisterDocumentWindows(windows_);
}

void EntryWindowFixture::addRecords()
{
    auto db = accountSet();
    db->execute(u"INSERT INTO store (id, number, name) VALUES (1, '01', '总店')"_s);
    db->execute(u"INSERT INTO goods (id, number, name, unit, ifdz, jfl) VALUES (1, 'A01', '商品A', '个', '是', 1)"_s);
    db->execute(u"INSERT INTO goods (id, number, name, unit, ifdz) VALUES (2, 'B01', '商品B', '个', '否')"_s);
    db->execute(u"INSERT INTO customer (id, number, name, class) VALUES (1, 'G01', '甲供货商', '/供货商')"_s);
    db->execute(u"INSERT INTO customer (id, number, name, class) VALUES (9001, 'K01', '乙顾客', '/零售客户')"_s);
    db->execute(u"INSERT INTO employee (id, number, name) VALUES (1, 'E01', '张三')"_s);
    db->execute(u"INSERT INTO subject (id, number, name, class) VALUES (9001, '9001', '测试科目', '/测试')"_s);
    db->execute(u"INSERT INTO subject (id, number, name, class) VALUES (9002, '9002', '对方科目', '/测试')"_s);
    // The customer counter moves past 1 only; 乙顾客 and the subjects sit at 9001 and above, out of
    // the way of the first ids drawn.
    for (const auto &[table, id] : {std::pair{u"store"_s, 1}, {u"goods"_s, 2}, {u"customer"_s, 1}, {u"employee"_s, 1}})
        takeIds(table, id);
}

void EntryWindowFixture::takeIds(const QString &table, qint64 upTo)
{
    auto db = accountSet();
    // Each call draws an id, so the condition does all the work. With upTo 2 the loop stops once 2
    // is drawn, and the next id handed out is higher.
    while (db::NextTableId(*db, table) < upTo) {
    }
}

client::WindowResult EntryWindowFixture::open(client::TFmain &main, const QString &entryName, const QString &action,
                                              qint64 id, std::function<void(client::TFwcheck &)> step)
{
    // Queued before OpenWindow, since the step needs the dialog which that call brings up. A
    // dialog of another type makes the cast throw. A step that saved may have closed the window
    // already, hence the test before reject.
    driver_.then([step](QDialog &dialog) {
        auto &entry = dynamic_cast<client::TFwcheck &>(dialog);
        step(entry);
        if (entry.isVisible())
            entry.reject();
    });
    return main.OpenWindow(
        {u"TFwcheck"_s,
         {{u"EntryName"_s, entryName}, {u"EntryAction"_s, action}, {u"DocumentId"_s, QString::number(id)}}});
}

db::RowSet EntryWindowFixture::header(qint64 id)
{
    return accountSet()->query(u"SELECT * FROM maincheck WHERE id = ?"_s, {id});
}

db::RowSet EntryWindowFixture::lines(qint64 id)
{
    return accountSet()->query(u"SELECT * FROM detailcheck WHERE checkid = ? ORDER BY id"_s, {id});
}

} // namespace kalvo::test
