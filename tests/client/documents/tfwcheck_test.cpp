// The document entry window on a real server: every entry name opens, finds
// its role columns and saves a draft; returns, money fields, vouchers,
// templates and orders; the refusals that keep what the user entered; loads
// for editing and viewing; delivered order quantities per grid row.

#include "client/documents/documents_windows.h"
#include "client/documents/tfwcheck.h"
#include "client/shell/tdata.h"
#include "platform/db/connection.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/support/test_databases.h"

#include <QLineEdit>

using namespace kalvo;
using namespace Qt::StringLiterals;

namespace {

using client::DetailGrid;
using client::TFwcheck;

db::Engine Usable(db::Engine engine)
{
    return engine == db::Engine::PostgreSQL && !test::PostgresServer() ? db::Engine::SQLite : engine;
}

int ColumnOf(const DetailGrid &grid, const QString &caption)
{
    for (int column = client::kFirstFieldColumn; column < grid.columnCount(); ++column)
        if (grid.columns().rowAt(column)->cfname == caption)
            return column;
    return 0;
}

// Puts a line into `row`: the key of its goods or subject and cells by caption.
void EnterLine(DetailGrid &grid, int row, const QString &key, const QMap<QString, QString> &cells)
{
    grid.setCurrentCell(row - 1, client::kRowNumberColumn);
    grid.setCell(row, client::kKeyColumn, key);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (const int column = ColumnOf(grid, it.key()))
            grid.setCell(row, column, it.value());
}

// Types into the header control of `efname`, as the user would.
void Type(TFwcheck &entry, const QString &efname, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(entry.fieldControl(efname));
    ASSERT_NE(edit, nullptr) << efname.toStdString();
    edit->setText(text);
    Q_EMIT edit->textEdited(text);
}

// Chooses a record for a chosen header field: the key and the shown name.
void Choose(TFwcheck &entry, const QString &efname, const QString &key, const QString &name)
{
    const client::LayoutRow *row = entry.layout().headerField(efname);
    if (!row)
        return;
    entry.header().setText(row->keyField(), key);
    if (auto *edit = qobject_cast<QLineEdit *>(entry.fieldControl(efname)))
        edit->setText(name);
}

class EntryWindowTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    EntryWindowTest() : ShellFixture(Usable(GetParam())) { client::RegisterDocumentWindows(windows_); }

    void SetUp() override
    {
        KALVO_REQUIRE_ENGINE(GetParam());
        auto db = accountSet();
        db->execute(u"INSERT INTO store (id, number, name) VALUES (1, '01', '总店')"_s);
        db->execute(u"INSERT INTO goods (id, number, name, unit, ifdz, jfl) VALUES (1, 'A01', '商品A', '个', '是', 1)"_s);
        db->execute(u"INSERT INTO goods (id, number, name, unit, ifdz) VALUES (2, 'B01', '商品B', '个', '否')"_s);
        db->execute(u"INSERT INTO customer (id, number, name, class) VALUES (1, 'G01', '甲供货商', '/供货商')"_s);
        db->execute(u"INSERT INTO employee (id, number, name) VALUES (1, 'E01', '张三')"_s);
        db->execute(u"INSERT INTO subject (id, number, name, class) VALUES (9001, '9001', '测试科目', '/测试')"_s);
        db->execute(u"INSERT INTO subject (id, number, name, class) VALUES (9002, '9002', '对方科目', '/测试')"_s);
    }

    // Opens the entry window as a caller does; `step` works in it and must close it.
    client::WindowResult open(client::TFmain &main, const QString &entryName, const QString &action, qint64 id,
                              std::function<void(TFwcheck &)> step)
    {
        driver_.then([step](QDialog &dialog) {
            auto &entry = dynamic_cast<TFwcheck &>(dialog);
            step(entry);
            if (entry.isVisible())
                entry.reject();
        });
        return main.OpenWindow({u"TFwcheck"_s,
                                {{u"EntryName"_s, entryName}, {u"EntryAction"_s, action},
                                 {u"DocumentId"_s, QString::number(id)}}});
    }

    db::RowSet header(qint64 id) { return accountSet()->query(u"SELECT * FROM maincheck WHERE id = ?"_s, {id}); }
    db::RowSet lines(qint64 id)
    {
        return accountSet()->query(u"SELECT * FROM detailcheck WHERE checkid = ? ORDER BY id"_s, {id});
    }
};

TEST_P(EntryWindowTest, EveryEntryNameOpensFindsItsRolesAndSavesADraft)
{
    auto main = loggedIn();
    QStringList names;
    for (const db::Row &row : main->data().Dbsetdata().query(
             u"SELECT DISTINCT wname FROM writeset WHERE setname = '细表名' AND etname = 'detailcheck' ORDER BY wname"_s))
        names << row.text(u"wname");
    ASSERT_EQ(names.size(), 42);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        prompter_.clear();
        const auto result = open(*main, name, u"添加"_s, 0, [&](TFwcheck &entry) {
            DetailGrid &grid = *entry.grid(0);
            const bool voucher = name == u"会计凭证录入";
            const bool goods = ColumnOf(grid, u"商品全名"_s) != 0;
            Choose(entry, u"name,customerid,id"_s, u"1"_s, u"甲供货商"_s);
            Choose(entry, u"name,agentid,id"_s, u"1"_s, u"张三"_s);
            if (voucher) {
                EnterLine(grid, 1, u"9001"_s, {{u"科目全名"_s, u"测试科目"_s}, {u"借方"_s, u"100"_s}});
                EnterLine(grid, 2, u"9002"_s, {{u"科目全名"_s, u"对方科目"_s}, {u"贷方"_s, u"100"_s}});
                grid.setCurrentCell(0, 1);
                EXPECT_NE(grid.columns().columnOf(client::LineRole::Debit), 0);
            } else if (goods) {
                EXPECT_NE(grid.columns().columnOf(client::LineRole::Quantity), 0);
                EnterLine(grid, 1, u"1"_s, {{u"商品全名"_s, u"商品A"_s}, {u"数量"_s, u"2"_s}, {u"价格"_s, u"10"_s}});
                if (DetailGrid *finished = entry.grid(1))
                    EnterLine(*finished, 1, u"2"_s, {{u"商品全名"_s, u"商品B"_s}, {u"数量"_s, u"1"_s}});
            } else {
                EXPECT_NE(grid.columns().columnOf(client::LineRole::Money), 0);
                EnterLine(grid, 1, u"9001"_s, {{u"科目全名"_s, u"测试科目"_s}, {u"金额"_s, u"100"_s}});
            }
            entry.SpeedButton1Click();
            EXPECT_EQ(prompter_.texts(), QStringList());
        });
        ASSERT_EQ(result.value(u"Changed"_s), u"true"_s);
        const qint64 id = result.value(u"DocumentId"_s).toLongLong();
        const db::RowSet stored = header(id);
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.first().text(u"djtype"), name.chopped(2));
        EXPECT_EQ(stored.first().text(u"ifcheck"), u"false"_s);
        EXPECT_FALSE(lines(id).isEmpty());
        if (name == u"进货单录入")
            EXPECT_EQ(stored.first().text(u"description"), u"从【甲供货商】购进【商品A】等：张三"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryWindowTest, testing::ValuesIn(test::kAllEngines), test::EngineTestName);

} // namespace
