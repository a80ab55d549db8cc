// The column chooser on its own entry layout and query definition: what it
// lists and selects, the order it keeps, what OK writes back and what it
// refuses, what Esc does with a changed choice, and the user-defined fields
// it brings into an entry layout.

#include "client/print/chosen_items_model.h"
#include "client/print/tfset.h"
#include "tests/client/print/layout_fixture.h"
#include "tests/client/screenshot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

namespace tfset_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

const QString kEntry = u"测试录入"_s;
const QString kSetQuery = u"测试查询"_s;

// The constructor seeds one entry layout before each test, and the windows opened by `shownEntry`
// read those same rows. A test drives the window through its own widgets and then checks two
// places: the model behind the grid for the unsaved choice, and the stored `writeset` rows for
// what was saved.
class TFsetTest : public test::LayoutFixture
{
protected:
    TFsetTest()
    {
        // This row ties the layout to the table `goods`. The user-field test depends on it,
        // because its catalogue rows are filed under the same `etname`.
        insert(u"writeset"_s, {{u"wname"_s, kEntry}, {u"setname"_s, u"主表名"_s}, {u"etname"_s, u"goods"_s}});
        // 编号 is required; 名称 and 规格 may be renamed; 单位 is hidden; the last row has no caption.
        field(u"编号"_s, u"number"_s, 1, true, {{u"require"_s, u"true"_s}});
        field(u"名称"_s, u"name"_s, 2, true, {{u"ifcanw"_s, u"true"_s}, {u"width"_s, 120}});
        field(u"规格"_s, u"spec"_s, 3, true,
              {{u"ifcanw"_s, u"true"_s}, {u"beg"_s, u"true"_s}, {u"def"_s, u"当前日期"_s}});
        // Hidden, so it starts unchecked and outside the chosen rows. Its `beg` is set all the
        // same, so that checking it later shows whether the value is converted, and it has no
        // `ifcanw`, so a new caption for it must not be stored.
        field(u"单位"_s, u"unit"_s, 4, false, {{u"beg"_s, u"true"_s}});
        field(QString(), u"id"_s, 5, true, {});
    }

    void field(const QString &caption, const QString &efname, int ord, bool shown, const test::ColumnValues &more)
    {
        test::ColumnValues row{{u"wname"_s, kEntry},
                               {u"setname"_s, u"主表字段"_s},
                               {u"cfname"_s, caption},
                               {u"efname"_s, efname},
                               {u"idstring"_s, efname},
                               {u"ord"_s, ord},
                               {u"ifw"_s, shown ? u"true"_s : u"false"_s}};
        insert(u"writeset"_s, row + more);
    }

    // Set name and part are plain fields filled in after construction, so they must all be in
    // place before `show()`. The caller owns the window and must keep it alive while it uses
    // references from `List` or `Chosen`, which point into it.
    std::unique_ptr<client::TFset> shownEntry()
    {
        auto window = std::make_unique<client::TFset>(*health_);
        window->SetKind = u"录入"_s;
        window->SetName = kEntry;
        window->EntryPart = u"主表"_s;
        window->show();
        return window;
    }

    static QListWidget &List(client::TFset &window) { return *window.findChild<QListWidget *>(u"CheckListBox1"_s); }
    static client::ChosenItemsModel &Chosen(client::TFset &window)
    {
        // The cast is unchecked: the grid must hold a `ChosenItemsModel` directly. Putting a proxy
        // model between the two would break every test that goes through this helper.
        return *static_cast<client::ChosenItemsModel *>(window.findChild<QTableView *>(u"DBGrid1"_s)->model());
    }
    // Setting the state on the item emits the list's change signal, just as a click on the box
    // does, so the chosen rows follow without a further call. A failed ASSERT here leaves only
    // this helper; the calling test runs on.
    static void SetChecked(client::TFset &window, const QString &caption, bool checked)
    {
        const QList<QListWidgetItem *> found = List(window).findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        found[0]->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // `row` counts the chosen rows, not the entries of the check list. With 名称 unchecked, row 1 is
    // therefore 规格, although that caption still stands third in the list.
    static void Edit(client::TFset &window, int row, const QString &field, const QString &text)
    {
        client::ChosenItemsModel &chosen = Chosen(window);
        ASSERT_TRUE(chosen.setData(chosen.index(row, chosen.columnOf(field)), text, Qt::EditRole))
            << field.toStdString();
    }
    static QStringList Captions(const client::ChosenItemsModel &chosen)
    {
        QStringList captions;
        // Number and caption are joined, as in "1编号", so that one list comparison checks the
        // sequence of the rows and their numbering together.
        for (const client::ChosenItem &item : chosen.items())
            captions << QString::number(item.ord) + item.cfname;
        return captions;
    }
    QStringList entryColumn(const QString &column)
    {
        // `this->` is needed because the parameter `column` hides the fixture's method of that
        // name. The caption filter drops the `id` row, so results have four entries in the order
        // 编号, 名称, 规格, 单位, and index 3 means 单位.
        return this->column(u"writeset"_s, column, u"wname = ? AND setname = '主表字段' AND cfname <> ''"_s, {kEntry});
    }
};

TEST_F(TFsetTest, ShowsEveryCaptionAndSelectsTheShownRowsInOrder)
{
    auto window = shownEntry();
    EXPECT_EQ(window->windowTitle(), u"设置"_s);
    QListWidget &list = List(*window);
    ASSERT_EQ(list.count(), 4) << "the row without a caption is not listed";
    EXPECT_EQ(list.item(3)->text(), u"单位"_s);
    EXPECT_EQ(list.item(3)->checkState(), Qt::Unchecked);
    client::ChosenItemsModel &chosen = Chosen(*window);
    EXPECT_EQ(Captions(chosen), (QStringList{u"1编号"_s, u"2名称"_s, u"3规格"_s}));
    // The grid shows 是 and 否 where the table stores true and false. 规格 was seeded with true; 名称
    // has no stored `beg` at all, and a missing value reads as 否.
    EXPECT_EQ(chosen.items()[2].beg, u"是"_s);
    EXPECT_EQ(chosen.items()[1].beg, u"否"_s);
    EXPECT_EQ(chosen.items()[1].width, 120);
    EXPECT_EQ(chosen.columnOf(u"beg"_s), 7);
    for (const QString &caption : {u"添加项目(&I)"_s, u"删除项目(&D)"_s})
        EXPECT_TRUE(window->findChild<QPushButton *>(caption)->isHidden()) << caption.toStdString();
    test::SaveScreenshot(*window, u"tfset-entry.png"_s);
}

// The numbers of the chosen rows stay gapless: taking out 名称 moves 规格 from 3 to 2. Rows checked
// afterwards take the next numbers in the order of checking, so 单位 becomes 3 and 名称 becomes 4,
// whatever their places in the list.
TEST_F(TFsetTest, UncheckingClosesUpTheOrderAndCheckingAppendsAfterTheLast)
{
    auto window = shownEntry();
    client::ChosenItemsModel &chosen = Chosen(*window);
    SetChecked(*window, u"名称"_s, false);
    EXPECT_EQ(Captions(chosen), (QStringList{u"1编号"_s, u"2规格"_s}));
    SetChecked(*window, u"单位"_s, true);
    SetChecked(*window, u"名称"_s, true);
    EXPECT_EQ(Captions(chosen), (QStringList{u"1编号"_s, u"2规格"_s, u"3单位"_s, u"4名称"_s}));
    EXPECT_EQ(chosen.items()[2].beg, u"是"_s) << "a row checked later converts `beg` as well";

    window->ClearAll();
    EXPECT_TRUE(chosen.items().isEmpty());
    // Starting from an empty choice, selecting everything follows the check list, so 名称 is back at
    // 2 and the earlier order of checking leaves no trace.
    window->SelectAll();
    EXPECT_EQ(Captions(chosen), (QStringList{u"1编号"_s, u"2名称"_s, u"3规格"_s, u"4单位"_s})) << "in list order";
}

TEST_F(TFsetTest, EscAsksBeforeAChangedChoiceIsLostAndSavesNothing)
{
    const QString question = u"当前数据尚未保存，退出后所做的修改将丢失，是否真的退出？"_s;
    const auto escape = [](client::TFset &window) {
        // `sendEvent` delivers the key at once and does not take ownership, so the event may live
        // on the stack and the window has already reacted when the lambda returns.
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    };
    auto untouched = shownEntry();
    escape(*untouched);
    EXPECT_FALSE(untouched->isVisible()) << "nothing changed: Esc closes at once";
    EXPECT_EQ(prompter_.texts(), QStringList());

    auto window = shownEntry();
    SetChecked(*window, u"单位"_s, true);
    // No answer is queued for this first question, so the prompter falls back to its default,
    // which must mean staying in the window.
    escape(*window);
    EXPECT_TRUE(window->isVisible()) << "the default answer keeps the choice";
    Edit(*window, 0, u"width"_s, u"99"_s);
    prompter_.queueAnswer(ui::Button::Yes);
    // Closing the window takes the same path as Esc and asks the same question, which is why the
    // text is expected exactly twice. `close()` returns true only when the window accepts the
    // close.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(prompter_.texts(), QStringList(2, question));
    // `Changed` tells the caller that something was saved, not that something was edited: it stays
    // false here although a box was checked and a width typed.
    EXPECT_FALSE(window->Changed);
    EXPECT_EQ(entryColumn(u"ifw"_s), (QStringList{u"true"_s, u"true"_s, u"true"_s, u"false"_s})) << "nothing saved";
}

TEST_F(TFsetTest, OkWritesTheChoiceBack)
{
    auto window = shownEntry();
    SetChecked(*window, u"名称"_s, false);
    SetChecked(*window, u"单位"_s, true);
    // After the two checks above, the chosen rows are 编号 at 0, 规格 at 1 and 单位 at 2; the row
    // numbers in the following edits refer to these.
    Edit(*window, 1, u"cfname"_s, u"型号"_s); // 规格 may be renamed
    // The model accepts this edit, so the rule about renaming takes effect only on saving: 计量 is
    // dropped and the stored caption is still 单位.
    Edit(*window, 2, u"cfname"_s, u"计量"_s); // 单位 may not
    Edit(*window, 1, u"beg"_s, u"否"_s);
    Edit(*window, 2, u"width"_s, u"88"_s);
    Edit(*window, 2, u"def"_s, u"上一次的值"_s);
    Edit(*window, 0, u"lft"_s, u"15"_s);
    EXPECT_FALSE(Chosen(*window).setData(Chosen(*window).index(0, 2), u"宽"_s, Qt::EditRole)) << "widths are numbers";

    window->OkClick();
    EXPECT_TRUE(window->Changed);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(prompter_.texts().isEmpty()) << prompter_.texts().join(u'|').toStdString();
    EXPECT_EQ(entryColumn(u"cfname"_s), (QStringList{u"编号"_s, u"名称"_s, u"型号"_s, u"单位"_s}));
    EXPECT_EQ(entryColumn(u"ifw"_s), (QStringList{u"true"_s, u"false"_s, u"true"_s, u"true"_s}));
    // The grid numbers its three rows 1, 2, 3, but the stored numbers stay 1, 3 and 4 for them.
    // Writing the grid's numbers back would give 规格 the number 2, which the unchecked 名称 still
    // holds.
    EXPECT_EQ(entryColumn(u"ord"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s})) << "kept rows keep their order";
    // Saving writes `beg` for the chosen rows, so 编号 goes from no value to false. 名称 is no longer
    // chosen and keeps its empty value; only its `ifw` changes.
    EXPECT_EQ(entryColumn(u"beg"_s), (QStringList{u"false"_s, QString(), u"false"_s, u"true"_s}));
    EXPECT_EQ(entryColumn(u"width"_s)[3], u"88"_s);
    EXPECT_EQ(entryColumn(u"def"_s)[3], u"上一次的值"_s);
    EXPECT_EQ(entryColumn(u"lft"_s)[0], u"15"_s);
}

TEST_F(TFsetTest, OkRefusesAMissingRequiredRowAndATakenCaption)
{
    struct Case {
        const char *name;
        std::function<void(client::TFset &)> change;
        QString message;
    };
    // A caption must be unique among all rows of the layout. The second case takes the name of
    // another chosen row, the third gives 名称 the caption of 单位, which is unchecked and so missing
    // from the grid.
    const QList<Case> cases{
        {"required row left out", [](client::TFset &w) { SetChecked(w, u"编号"_s, false); },
         u"编号为必选项目，请选中。"_s},
        {"caption of another row", [](client::TFset &w) { Edit(w, 2, u"cfname"_s, u"名称"_s); },
         u"项目名称不能相同，请修改。"_s},
        {"caption of a hidden row", [](client::TFset &w) { Edit(w, 1, u"cfname"_s, u"单位"_s); },
         u"项目名称不能相同，请修改。"_s},
    };
    // Read once before the loop, because a refused OK must store nothing. Each case then starts
    // from the same rows, and a case that did save would fail against these values.
    const QStringList shownBefore = entryColumn(u"ifw"_s);
    const QStringList captionsBefore = entryColumn(u"cfname"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prompter_.clear();
        auto window = shownEntry();
        c.change(*window);
        window->OkClick();
        EXPECT_EQ(prompter_.texts(), QStringList{c.message});
        EXPECT_FALSE(window->Changed);
        EXPECT_TRUE(window->isVisible()) << "the window stays open";
        EXPECT_EQ(entryColumn(u"ifw"_s), shownBefore) << "nothing saved";
        EXPECT_EQ(entryColumn(u"cfname"_s), captionsBefore);
    }
}

TEST_F(TFsetTest, QueryModeSavesTheColumnsOfItsPart)
{
    auto row = [this](const QString &part, const QString &caption, int ord, const test::ColumnValues &more) {
        insert(u"readset"_s, test::ColumnValues{{u"rname"_s, kSetQuery},
                                                {u"setname"_s, part},
                                                {u"cfname"_s, caption},
                                                {u"idstring"_s, caption},
                                                {u"ord"_s, ord},
                                                {u"ifr"_s, u"true"_s}} +
                                 more);
    };
    row(u"查询结果"_s, u"日期"_s, 1, {{u"width"_s, 80}, {u"lft"_s, 5}});
    row(u"查询结果"_s, u"金额"_s, 2, {{u"ifcanw"_s, u"true"_s}});
    row(u"查询条件"_s, u"客户"_s, 1, {{u"ifcanw"_s, u"true"_s}});

    for (const QString &part : {u"查询结果"_s, u"查询条件"_s}) {
        SCOPED_TRACE(part.toStdString());
        client::TFset window(*health_);
        window.SetKind = u"查询"_s;
        window.SetName = kSetQuery;
        window.QueryPart = part;
        window.show();
        client::ChosenItemsModel &chosen = Chosen(window);
        EXPECT_EQ(chosen.columnOf(u"height"_s), -1);
        EXPECT_EQ(chosen.columnOf(u"beg"_s), -1);
        // Only the results part has two rows. Leaving out 日期 makes 金额 row 0, so the same edits fit
        // both parts, each with a single chosen row.
        if (part == u"查询结果"_s)
            SetChecked(window, u"日期"_s, false);
        ASSERT_EQ(chosen.items().size(), 1);
        Edit(window, 0, u"cfname"_s, u"改名"_s);
        Edit(window, 0, u"width"_s, u"99"_s);
        Edit(window, 0, u"lft"_s, u"33"_s);
        Edit(window, 0, u"def"_s, u"当前日期"_s);
        window.OkClick();
        EXPECT_TRUE(window.Changed);
        if (part == u"查询结果"_s)
            test::SaveScreenshot(window, u"tfset-query.png"_s);
    }
    const QString results = u"rname = ? AND setname = '查询结果'"_s;
    EXPECT_EQ(column(u"readset"_s, u"ifr"_s, results, {kSetQuery}), (QStringList{u"false"_s, u"true"_s}));
    EXPECT_EQ(column(u"readset"_s, u"cfname"_s, results, {kSetQuery}), (QStringList{u"日期"_s, u"改名"_s}));
    // 金额 was the only chosen row when OK was clicked, yet its stored number is still 2, as in the
    // entry layout.
    EXPECT_EQ(column(u"readset"_s, u"ord"_s, results, {kSetQuery}), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(column(u"readset"_s, u"width"_s, results, {kSetQuery})[1], u"99"_s);
    // The grid took 33 for `lft` and a default value in both parts, but for the results neither is
    // stored. The conditions below keep both, so the part decides on saving which columns count.
    EXPECT_EQ(column(u"readset"_s, u"lft"_s, results, {kSetQuery})[1], QString()) << "results keep no position";
    EXPECT_EQ(column(u"readset"_s, u"def"_s, results, {kSetQuery})[1], QString());
    const QString conditions = u"rname = ? AND setname = '查询条件'"_s;
    EXPECT_EQ(column(u"readset"_s, u"cfname"_s, conditions, {kSetQuery}), QStringList{u"改名"_s});
    EXPECT_EQ(column(u"readset"_s, u"lft"_s, conditions, {kSetQuery}), QStringList{u"33"_s});
    EXPECT_EQ(column(u"readset"_s, u"def"_s, conditions, {kSetQuery}), QStringList{u"当前日期"_s});
}

TEST_F(TFsetTest, UserFieldsOfTheEntryTableComeIntoTheLayoutOnce)
{
    auto catalogue = [this](const QString &efname, const QString &caption, const QString &wkind) {
        insert(u"databaseset"_s, {{u"etname"_s, u"goods"_s},
                                  {u"efname"_s, efname},
                                  {u"cfname"_s, caption},
                                  {u"ftype"_s, u"字符型"_s},
                                  {u"fsize"_s, 70},
                                  {u"wkind"_s, wkind}});
    };
    catalogue(u"ABC1"_s, u"产地"_s, u"手填"_s);
    catalogue(u"ABC2"_s, u"品牌's"_s, u"选择"_s);
    catalogue(u"ABC3"_s, u"等级"_s, u"手填"_s);
    // The layout already holds this field in lower case, while the catalogue spells it ABC3.
    // Matching must ignore case, or the field would come in a second time.
    field(u"等级"_s, u"abc3"_s, 6, false, {});

    // Showing the window is what brings the fields in; each returned window is destroyed at once.
    // The second round must find them present and add nothing.
    for (int showing = 0; showing < 2; ++showing)
        shownEntry();
    const QString added = u"wname = ? AND setname = '主表字段' AND upper(efname) LIKE 'ABC%'"_s;
    EXPECT_EQ(column(u"writeset"_s, u"idstring"_s, added, {kEntry}), (QStringList{u"abc3"_s, u"ABC1"_s, u"ABC2"_s}))
        << "abc3 is the layout row of ABC3";
    EXPECT_EQ(column(u"writeset"_s, u"ord"_s, added, {kEntry}), (QStringList{u"6"_s, u"100"_s, u"1000"_s}));
    EXPECT_EQ(column(u"writeset"_s, u"ifw"_s, added, {kEntry}), (QStringList{u"false"_s, u"false"_s, u"false"_s}));
    // The caption becomes part of a condition text here, so its apostrophe is doubled: 品牌's turns
    // into 品牌''s. The layout names checked below are plain values and keep the single one.
    EXPECT_EQ(column(u"writeset"_s, u"xzparam"_s, added, {kEntry})[2], u"mkey='数据字典' and pname='品牌''s'"_s);
    // ABC2, the field of the kind 选择, also gets an entry layout and a query definition of its own,
    // named after its caption. The first row of each has no `efname`; the field rows follow it.
    EXPECT_EQ(column(u"writeset"_s, u"efname"_s, u"wname = ?"_s, {u"品牌's录入"_s}),
              (QStringList{QString(), u"pvalue"_s}));
    EXPECT_EQ(column(u"readset"_s, u"efname"_s, u"rname = ?"_s, {u"品牌's选择"_s}),
              (QStringList{QString(), u"id"_s, u"pvalue"_s}));

    auto window = shownEntry();
    // Four seeded captions, 等级 and the two fields brought in make seven.
    EXPECT_EQ(List(*window).count(), 7) << "the new fields are listed, unchecked";
    EXPECT_EQ(List(*window).item(6)->checkState(), Qt::Unchecked);
}

} // namespace tfset_test
