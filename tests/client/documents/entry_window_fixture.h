#pragma once
// The entry window on a real server, for its tests: goods, a supplier, an
// employee, a store and two subjects in the account set; the window opened
// through the registry as a caller does; typing into its header and lines.

#include "client/documents/tfwcheck.h"
#include "tests/client/shell_fixture.h"

namespace kalvo::test {

// The grid column captioned `caption`, or 0.
int ColumnOf(const client::DetailGrid &grid, const QString &caption);
// Puts a line into `row`: the key of its goods or subject and cells by caption.
void EnterLine(client::DetailGrid &grid, int row, const QString &key, const QMap<QString, QString> &cells);
// Types into the header control of `efname`, as the user would.
void Type(client::TFwcheck &entry, const QString &efname, const QString &text);
// Chooses a record for a chosen header field: the key and the shown name.
void Choose(client::TFwcheck &entry, const QString &efname, const QString &key, const QString &name);
// Chooses the partner of the kind's side: the customer 乙顾客 on a kind that settles with
// customers, else the supplier 甲供货商.
void ChoosePartner(client::TFwcheck &entry);
// A purchase from ChoosePartner's partner into 总店 of 2 × 商品A at 40 (the fields the kind has).
void FillPurchase(client::TFwcheck &entry);

class EntryWindowFixture : public ShellFixture
{
protected:
    explicit EntryWindowFixture(db::Engine engine);

    // Goods 1 商品A (member discount, points rate 1) and 2 商品B, supplier 1
    // 甲供货商, retail customer 9001 乙顾客, employee 1 张三, store 1 总店,
    // subjects 9001 测试科目 and 9002 对方科目.
    void addRecords();
    // Moves the server's id counter of `table` past the ids a test inserted itself.
    void takeIds(const QString &table, qint64 upTo);
    // Opens the entry window as a caller does; `step` works in it; a window
    // left open is closed without saving.
    client::WindowResult open(client::TFmain &main, const QString &entryName, const QString &action, qint64 id,
                              std::function<void(client::TFwcheck &)> step);
    db::RowSet header(qint64 id);
    db::RowSet lines(qint64 id);
};

} // namespace kalvo::test
