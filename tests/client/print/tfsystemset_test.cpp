// The layout table editor on a fresh "health": its pages and boxes, seeding
// a new layout from the field catalogue, the name box, the grid, clearing,
// copying and pasting, and making the local tables from the catalogue.

#include "client/print/layout_rows_model.h"
#include "client/print/layout_table_page.h"
#include "client/print/pick_list_delegate.h"
#include "client/print/tfsystemset.h"
#include "tests/client/print/layout_fixture.h"
#include "tests/client/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace tfsystemset_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// The values double as tab indexes, since tests compare them with `currentIndex()` and cast loop
// counters back to `Page`. Their order must therefore stay that of the tabs.
enum Page { Catalogue, Entry, Query, Print };

// The window works on two databases: layouts and the field catalogue are in `health_`, while
// tables made from the catalogue go into `scratch_`. It is shown in the constructor, before a test
// body inserts its rows, so tests reach their own rows through a later `open`, `choose` or
// `FormShow`.
class TFsystemsetTest : public test::LayoutFixture
{
protected:
    TFsystemsetTest() : window_(*health_, *scratch_) { window_.show(); }

    client::LayoutTablePage &page(Page index) { return window_.page(index); }
    // Only fills the boxes and opens nothing, which is enough for clearing, copying and pasting.
    // The name is typed rather than picked, so it may be one that is not listed yet. On a page
    // without a set-name box, `setname` is ignored.
    void choose(Page index, const QString &name, const QString &setname = {})
    {
        page(index).nameBox()->setEditText(name);
        if (page(index).setBox())
            page(index).setBox()->setCurrentText(setname);
    }
    void open(Page index, const QString &name, const QString &setname = {})
    {
        choose(index, name, setname);
        page(index).Open();
    }
    // The grid's column of `column`, as shown.
    QStringList shown(Page index, const QString &column)
    {
        client::LayoutRowsModel &rows = page(index).rows();
        int at = 0;
        // The page's column definitions stand in the same order as the model's columns, so the
        // position found here serves as the model index. The search has no end check: `column`
        // must be one the page defines.
        while (page(index).page().columns[at].column != column)
            ++at;
        QStringList texts;
        for (int r = 0; r < rows.rowCount(); ++r)
            texts << rows.index(r, at).data().toString();
        return texts;
    }
    QStringList catalogueNames(const QString &table)
    {
        return column(u"databaseset"_s, u"efname"_s, u"etname = ?"_s, {table});
    }
    // The key goes straight to the given widget, whatever has the focus. For a combo box, pass its
    // line edit, since that is where typed keys arrive.
    static void PressEnter(QWidget &widget)
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    // Being a member of the derived class, the window is destroyed before the databases of the
    // base fixture that it refers to.
    client::TFsystemset window_;
};

TEST_F(TFsystemsetTest, OpensOnTheQueryPageWithEmptyBoxesAndTheNamesListed)
{
    EXPECT_EQ(window_.windowTitle(), u"系统设置"_s);
    EXPECT_EQ(window_.tabs().currentIndex(), int(Query));
    const QStringList titles{u"数据库设置"_s, u"录入设置"_s, u"查询设置"_s, u"打印设置"_s};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(window_.tabs().tabText(i), titles[i]);
        EXPECT_TRUE(page(Page(i)).nameBox()->currentText().isEmpty());
    }
    EXPECT_TRUE(page(Entry).setBox()->currentText().isEmpty());
    EXPECT_TRUE(page(Print).setBox()->currentText().isEmpty());
    EXPECT_TRUE(page(Catalogue).listedNames().contains(u"goods"_s));
    EXPECT_TRUE(page(Query).listedNames().contains(u"销售订单"_s));
    EXPECT_EQ(page(Print).setBox()->count(), 8) << "the print page's set names are fixed";
    EXPECT_FALSE(page(Query).findChild<QWidget *>(u"粘贴"_s)->isEnabled()) << "nothing copied yet";
    for (int i = 0; i < 4; ++i) {
        window_.tabs().setCurrentIndex(i);
        test::SaveScreenshot(window_, u"tfsystemset-%1.png"_s.arg(i + 1));
    }
}

TEST_F(TFsystemsetTest, PickListsOfferValuesTheReadersKnow)
{
    auto pickList = [this](Page index, const QString &column) {
        const QList<client::LayoutGridColumn> &columns = page(index).page().columns;
        // Pick lists are kept by column position, so the name is first turned into its index. An
        // unknown column yields an empty list, which fails the comparison instead of crashing.
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].column == column)
                return static_cast<client::PickListDelegate *>(page(index).grid()->itemDelegate())->pickList(i);
        return QStringList();
    };
    EXPECT_EQ(pickList(Entry, u"def"_s),
              (QStringList{u"上一次的值"_s, u"当前日期"_s, u"自动编号"_s, u"售价3"_s, u"售价4"_s}));
    EXPECT_EQ(pickList(Query, u"def"_s), (QStringList{u"上一次的值"_s, u"当前日期"_s}));
    EXPECT_EQ(pickList(Print, u"ifp"_s), (QStringList{u"true"_s, u"false"_s}));
    EXPECT_EQ(pickList(Entry, u"beg"_s), (QStringList{u"true"_s, u"false"_s}));
}

TEST_F(TFsystemsetTest, ANewLayoutIsSeededFromItsCatalogueTable)
{
    // The 主表名 row tells which catalogue table the layout belongs to. With it in place, opening the
    // still empty 主表字段 creates one row for each field of `goods`, numbered from 1 without gaps.
    insert(u"writeset"_s, {{u"wname"_s, u"X"_s}, {u"setname"_s, u"主表名"_s}, {u"etname"_s, u"goods"_s}});
    open(Entry, u"X"_s, u"主表字段"_s);
    const QStringList goods = catalogueNames(u"goods"_s);
    ASSERT_FALSE(goods.isEmpty());
    EXPECT_EQ(shown(Entry, u"efname"_s), goods);
    EXPECT_EQ(shown(Entry, u"ord"_s).first(), u"1"_s);
    EXPECT_EQ(shown(Entry, u"ord"_s).last(), QString::number(goods.size()));
    EXPECT_EQ(column(u"writeset"_s, u"cfname"_s, u"wname = 'X' AND efname = 'name'"_s),
              column(u"databaseset"_s, u"cfname"_s, u"etname = 'goods' AND efname = 'name'"_s));
    EXPECT_TRUE(page(Entry).listedNames().contains(u"X"_s)) << "a new name is listed";
    window_.tabs().setCurrentIndex(Entry);
    test::SaveScreenshot(window_, u"tfsystemset-seeded.png"_s);

    // A list layout that ships without rows takes its table's columns.
    const QStringList subjects = catalogueNames(u"subject"_s);
    open(Print, u"会计科目打印"_s, u"表格"_s);
    EXPECT_EQ(shown(Print, u"efname"_s), subjects);
    // The filter names only the layout, not a set, so the expected length also proves that seeding
    // made exactly one row for each `subject` field and nothing else under this name.
    EXPECT_EQ(column(u"printset"_s, u"idstring"_s, u"pname = '会计科目打印'"_s),
              QStringList(subjects.size(), QString()))
        << "seeded print rows stay without a key";
}

// Three ways to miss a single table: the query names two, the entry layout names none, and the
// print name leads to none. The grid still opens, only without rows, so being open and being
// filled are separate things.
TEST_F(TFsystemsetTest, NothingIsSeededWithoutOneCatalogueTable)
{
    for (const QString &table : {u"goods"_s, u"customer"_s})
        insert(u"readset"_s, {{u"rname"_s, u"两表查询"_s}, {u"setname"_s, u"查询表名"_s}, {u"etname"_s, table}});
    open(Query, u"两表查询"_s, u"查询结果"_s);
    EXPECT_TRUE(page(Query).rows().isOpen());
    EXPECT_EQ(page(Query).rows().rowCount(), 0);
    open(Entry, u"无表录入"_s, u"主表字段"_s);
    EXPECT_EQ(page(Entry).rows().rowCount(), 0);
    open(Print, u"某单打印"_s, u"表格"_s);
    EXPECT_EQ(page(Print).rows().rowCount(), 0);
}

TEST_F(TFsystemsetTest, EmptyBoxesAreRefused)
{
    struct Case {
        Page page;
        QString name;
        QString message;
    };
    // The query case has a name but no set name, so it gets past the first check and meets the
    // message for the second box.
    const QList<Case> cases{{Catalogue, {}, u"请选择或输入表名。"_s},
                            {Entry, {}, u"请选择或输入录入名称。"_s},
                            {Query, u"销售订单"_s, u"请选择或输入设置名称。"_s},
                            {Print, {}, u"请选择或输入打印名称。"_s}};
    for (const Case &c : cases) {
        prompter_.clear();
        open(c.page, c.name);
        EXPECT_EQ(prompter_.texts(), QStringList{c.message});
        EXPECT_FALSE(page(c.page).rows().isOpen());
    }
    prompter_.clear();
    choose(Print, {});
    page(Print).Clear();
    page(Print).Copy();
    // Clearing and copying ask in a wording of their own, without the 选择 of the messages for
    // opening. Both calls are refused at the empty name, before any confirmation, hence two texts
    // and no more.
    EXPECT_EQ(prompter_.texts(), (QStringList{u"请输入打印名称。"_s, u"请输入打印名称。"_s}));
}

TEST_F(TFsystemsetTest, EnterInTheNameBoxSelectsTheFirstNameContainingTheText)
{
    QComboBox &box = *page(Query).nameBox();
    const QStringList names = page(Query).listedNames();
    // The expected name is taken from the list itself, so the test holds whatever layouts the
    // database ships with. The assertion after it guards the later uses of `*first`.
    const auto first = std::find_if(names.begin(), names.end(), [](const QString &n) { return n.contains(u"销售"_s); });
    ASSERT_NE(first, names.end());
    box.setEditText(u"销售"_s);
    PressEnter(*box.lineEdit());
    EXPECT_EQ(box.currentText(), *first);
    // Enter in the name box only completes the name; opening is left to the set-name box or to
    // `Open`.
    EXPECT_FALSE(page(Query).rows().isOpen());

    box.setEditText(QString());
    PressEnter(*box.lineEdit());
    EXPECT_TRUE(box.currentText().isEmpty()) << "an empty text selects nothing";

    box.setEditText(*first);
    page(Query).setBox()->setEditText(u"查询结果"_s);
    PressEnter(*page(Query).setBox()->lineEdit());
    EXPECT_TRUE(page(Query).rows().isOpen()) << "Enter in the set-name box opens";
    box.setEditText(u"销售订"_s);
    // Closing on a change keeps the grid from showing, or writing to, rows of a layout other than
    // the one named in the boxes.
    EXPECT_FALSE(page(Query).rows().isOpen()) << "a changed box closes the grid";
}

TEST_F(TFsystemsetTest, TheGridWritesEachCellAndAddsRowsWithTheirKeys)
{
    open(Print, u"新打印"_s, u"上部"_s);
    client::LayoutTablePage &print = page(Print);
    print.Add();
    ASSERT_EQ(print.rows().rowCount(), 1);
    client::LayoutRowsModel &rows = print.rows();
    EXPECT_TRUE(rows.setData(rows.index(0, 1), u"客户"_s, Qt::EditRole));
    EXPECT_TRUE(rows.setData(rows.index(0, 0), u"3"_s, Qt::EditRole));
    EXPECT_FALSE(rows.setData(rows.index(0, 0), u"三"_s, Qt::EditRole)) << "a number column takes numbers";
    // Read from the table with no save in between, so each accepted edit is written at once. In
    // SQL, joining with a NULL gives NULL; the full text 上部客户3 thus proves that all three columns
    // are filled, and that the refused 三 left the 3 alone.
    EXPECT_EQ(column(u"printset"_s, u"setname || cfname || ord"_s, u"pname = '新打印'"_s), QStringList{u"上部客户3"_s});

    // Enter moves along the row, then to the next row, and past the last row adds one.
    print.grid()->setCurrentIndex(rows.index(0, rows.columnCount() - 1));
    PressEnter(*print.grid());
    EXPECT_EQ(rows.rowCount(), 2);
    // The row added by Enter also carries the name and set name from the boxes. Without them it
    // would not belong to the layout on screen.
    EXPECT_EQ(column(u"printset"_s, u"setname"_s, u"pname = '新打印'"_s), (QStringList{u"上部"_s, u"上部"_s}));
    print.grid()->setCurrentIndex(rows.index(0, 2));
    PressEnter(*print.grid());
    EXPECT_EQ(print.grid()->currentIndex(), rows.index(0, 3));

    // The answer must be queued first, because `Delete` asks and acts within the one call. Row 1
    // is the one Enter added, so 客户 is what remains.
    prompter_.queueAnswer(ui::Button::Yes);
    print.grid()->setCurrentIndex(rows.index(1, 0));
    print.Delete();
    EXPECT_EQ(column(u"printset"_s, u"cfname"_s, u"pname = '新打印'"_s), QStringList{u"客户"_s});
    EXPECT_EQ(prompter_.texts(), QStringList{u"数据删除后将不可恢复，是否真的删除？"_s});

    open(Catalogue, u"新表"_s);
    page(Catalogue).Add();
    EXPECT_EQ(page(Catalogue).rows().rowCount(), 0) << "the catalogue page adds only beside shown rows";
}

TEST_F(TFsystemsetTest, ClearingKeepsThePrintBoxesAndEmptiesTheOthers)
{
    for (const QString &set : {u"上部"_s, u"表尾"_s})
        insert(u"printset"_s, {{u"pname"_s, u"甲打印"_s}, {u"setname"_s, set}, {u"cfname"_s, u"项"_s}});
    prompter_.queueAnswer(ui::Button::Yes);
    open(Print, u"甲打印"_s, u"上部"_s);
    page(Print).Clear();
    // With a set name chosen, only that set is emptied and 表尾 survives. The entry page further
    // down has an empty set box, so there the whole layout goes.
    EXPECT_EQ(column(u"printset"_s, u"setname"_s, u"pname = '甲打印'"_s), QStringList{u"表尾"_s});
    EXPECT_EQ(page(Print).nameBox()->currentText(), u"甲打印"_s);
    EXPECT_EQ(page(Print).setBox()->currentText(), u"上部"_s);
    EXPECT_FALSE(page(Print).rows().isOpen());

    insert(u"writeset"_s, {{u"wname"_s, u"乙录入"_s}, {u"setname"_s, u"主表字段"_s}});
    prompter_.queueAnswer(ui::Button::Yes);
    // `choose` is enough here: clearing goes by the boxes and does not need an open grid.
    choose(Entry, u"乙录入"_s);
    page(Entry).Clear();
    EXPECT_TRUE(column(u"writeset"_s, u"id"_s, u"wname = '乙录入'"_s).isEmpty());
    EXPECT_TRUE(page(Entry).nameBox()->currentText().isEmpty());
    EXPECT_EQ(prompter_.texts().last(), u"清空操作将清空本录入的设置，是否真的清空？"_s);
}

class PasteTest : public TFsystemsetTest
{
protected:
    // Source and target share no set name, so a paste that merged the two, or replaced only
    // matching sets, would leave 旧 rows behind. The source holds 主表字段 twice to show that equal
    // rows are each copied.
    PasteTest()
    {
        for (const QString &set : {u"主表名"_s, u"主表字段"_s, u"主表字段"_s})
            insert(u"writeset"_s, {{u"wname"_s, u"源录入"_s}, {u"setname"_s, set}, {u"cfname"_s, u"源"_s + set}});
        for (const QString &set : {u"细表名"_s, u"细表字段"_s})
            insert(u"writeset"_s, {{u"wname"_s, u"目标录入"_s}, {u"setname"_s, set}, {u"cfname"_s, u"旧"_s}});
        choose(Entry, u"源录入"_s);
        page(Entry).Copy();
    }
    QStringList target() { return column(u"writeset"_s, u"setname || cfname"_s, u"wname = '目标录入'"_s); }
};

TEST_F(PasteTest, WithAnEmptySetNameEveryRowOfTheTargetIsReplaced)
{
    EXPECT_TRUE(page(Entry).findChild<QWidget *>(u"粘贴"_s)->isEnabled());
    prompter_.queueAnswer(ui::Button::Yes);
    open(Entry, u"目标录入"_s, u"细表字段"_s);
    // The set box is emptied only after opening, so the paste must go by what the boxes say now.
    // Otherwise it would replace just the 细表字段 rows that were opened.
    page(Entry).setBox()->setEditText(QString());
    page(Entry).Paste();
    EXPECT_EQ(target(), (QStringList{u"主表名源主表名"_s, u"主表字段源主表字段"_s, u"主表字段源主表字段"_s}));
    EXPECT_EQ(column(u"writeset"_s, u"count(*)"_s, u"wname = '源录入'"_s), QStringList{u"3"_s}) << "the source stays";
    EXPECT_FALSE(page(Entry).rows().isOpen());
    EXPECT_EQ(prompter_.texts(), QStringList{u"粘贴后将覆盖以前的设置，是否真的粘贴？"_s});
}

TEST_F(PasteTest, AFailedPasteLeavesTheTargetAndSaysSo)
{
    // The trigger refuses inserts for the target but lets deletes through. The old rows can
    // therefore survive only if their removal is undone together with the failed insert.
    health_->executeDirect(u"CREATE TRIGGER refuse BEFORE INSERT ON writeset WHEN NEW.wname = '目标录入' "
                           u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const QStringList before = target();
    prompter_.queueAnswer(ui::Button::Yes);
    choose(Entry, u"目标录入"_s);
    page(Entry).Paste();
    EXPECT_EQ(target(), before);
    EXPECT_EQ(prompter_.texts().last(), u"操作失败。"_s);
}

class CreateDatabaseTest : public TFsystemsetTest
{
protected:
    void catalogue(const QString &table, const QString &field, const QString &type)
    {
        insert(u"databaseset"_s, {{u"etname"_s, table}, {u"efname"_s, field}, {u"ftype"_s, type}, {u"fsize"_s, 20}});
    }
    QStringList columnsOf(const QString &table)
    {
        // The connection remembers the schema it has read, so that must be dropped first to see
        // tables created since.
        scratch_->forgetSchema();
        QStringList names;
        for (const db::Column &c : scratch_->columnsOf(table))
            names << c.name;
        return names;
    }
    void create()
    {
        // The fixture showed the window before the test inserted its catalogue rows, so the form's
        // show handler runs again ahead of the button. The queued answer is for the question asked
        // before creating.
        window_.FormShow();
        prompter_.queueAnswer(ui::Button::Yes);
        window_.SpeedButton6Click();
    }
};

TEST_F(CreateDatabaseTest, MakesTheCatalogueTablesButNeverTheSettingsOrScratchTables)
{
    // Removes the shipped catalogue so that only the tables listed below are up for creation.
    health_->execute(u"DELETE FROM databaseset"_s);
    scratch_->executeDirect(u"CREATE TABLE printtemp (AB1 TEXT)"_s);
    catalogue(u"demo"_s, u"id"_s, u"自动加一型"_s);
    catalogue(u"demo"_s, u"name"_s, u"字符型"_s);
    catalogue(u"demo"_s, u"made"_s, u"日期型"_s);
    catalogue(u"demo"_s, u"ok"_s, u"逻辑型"_s);
    catalogue(u"demo"_s, u"price"_s, u"实型"_s);
    // The capital in Writeset checks that reserved names are compared without regard to case.
    // `later` is catalogued after these three, so its creation shows that a reserved name is
    // skipped and does not end the run.
    for (const QString &reserved : {u"printtemp"_s, u"systemset"_s, u"Writeset"_s})
        catalogue(reserved, u"x"_s, u"整型"_s);
    catalogue(u"later"_s, u"n"_s, u"整型"_s);
    create();
    EXPECT_EQ(prompter_.texts().last(), u"数据库创建完成。"_s);
    EXPECT_EQ(columnsOf(u"demo"_s), (QStringList{u"id"_s, u"name"_s, u"ok"_s, u"price"_s}))
        << "a type none of the five adds no field";
    EXPECT_EQ(columnsOf(u"printtemp"_s), QStringList{u"AB1"_s}) << "the scratch table stays as it was";
    EXPECT_FALSE(scratch_->hasTable(u"systemset"_s));
    EXPECT_FALSE(scratch_->hasTable(u"writeset"_s));
    EXPECT_TRUE(scratch_->hasTable(u"later"_s));
    EXPECT_TRUE(window_.isEnabled());
}

TEST_F(CreateDatabaseTest, ANameThatIsNotAPlainIdentifierStopsTheCreation)
{
    struct Case {
        QString table;
        QString field;
    };
    // One case has a bad table name, the other a bad field name in a table whose own name is fine.
    // Either must stop the run at that point, between `before` and `after`.
    for (const Case &c : {Case{u"x; DROP TABLE goods"_s, u"n"_s}, Case{u"fine"_s, u"a b"_s}}) {
        SCOPED_TRACE(c.table.toStdString());
        health_->execute(u"DELETE FROM databaseset"_s);
        catalogue(u"before"_s, u"n"_s, u"整型"_s);
        catalogue(c.table, c.field, u"整型"_s);
        catalogue(u"after"_s, u"n"_s, u"整型"_s);
        // The first case leaves this table behind. Unless it is dropped, the second case would
        // find it even if nothing had been created.
        scratch_->executeDirect(u"DROP TABLE IF EXISTS before"_s);
        create();
        EXPECT_EQ(prompter_.texts().last(), u"创建数据库失败，请检查数据库设置，确认正确后，再创建一次."_s);
        scratch_->forgetSchema();
        EXPECT_TRUE(scratch_->hasTable(u"before"_s)) << "tables made before the failure stay";
        EXPECT_FALSE(scratch_->hasTable(u"after"_s));
        // `goods` still being there shows that the text after the semicolon in the first case's
        // table name was not run as a statement.
        EXPECT_TRUE(scratch_->hasTable(u"goods"_s));
    }
}

} // namespace tfsystemset_test
