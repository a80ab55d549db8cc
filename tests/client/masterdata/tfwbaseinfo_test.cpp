// The record editor on a real server: adding with the server's number and
// changing what was stored, Enter walking round to the first field, a viewed
// record left inert, a partner's money as every window shows money, a record
// gone meanwhile, Esc and the close button asking before typed input is
// lost, choosers copying back into the record, opening lending totals kept by
// the server, the payroll key check and the record's print.

#include "client/masterdata/masterdata_windows.h"
#include "client/masterdata/record_flow.h"
#include "client/masterdata/record_kinds.h"
#include "client/masterdata/tfwbaseinfo.h"
#include "client/print/print_layout.h"
#include "client/core/record_doors.h"
#include "client/shell/tfdialog.h"
#include "client/shell/window_door.h"
#include "client/core/window_rows.h"
#include "common/document_kinds.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/sms/fake_sms_gateway.h"
#include "server/server_admin.h"
#include "server/settings/server_settings.h"
#include "tests/client/screenshot.h"
#include "tests/client/shell_fixture.h"
#include "tests/client/window_look.h"
#include "tests/platform/report/output_tools.h"
#include "tests/support/test_databases.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace tfwbaseinfo_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// A "主表字段" row; flags: * required, U unique, K key, r read-only, B first focus.
struct EditorField {
    // The order of the members matters, because the layouts below fill them by position. Members
    // left out at the end keep their defaults, so {4, "手机", "bp"} is a complete row for a typed
    // edit.
    int ord;
    QString cfname;
    QString efname;
    // Letters may stand in any order. "*UB" makes a required, unique field that takes the first
    // focus.
    QString flags = {};
    QString wkind = u"手填"_s;
    QString wobject = u"dbedit"_s;
    QString xzname = {};
    QString etname = {};
    // Either a literal start value such as "-/-" or the word 自动编号, which asks for an automatic
    // number.
    QString def = {};
    // The entries of a combo box in one string, separated by the full-width comma.
    QString slist = {};
};

// Short forms for the tables below, where a later column can be given by position only if all
// columns before it are written out.
const QString T = u"手填"_s, C = u"选择"_s, E = u"dbedit"_s;

void PressEnter(QWidget &widget)
{
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The event goes straight to the widget, whether or not it has the focus, and has been handled
    // when this returns.
    QApplication::sendEvent(&widget, &event);
}

void TypeInto(client::TFwbaseinfo &editor, const QString &efname, const QString &text)
{
    QWidget *control = editor.fieldControl(efname);
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // In Qt `setText` emits `textChanged` but not `textEdited`, which is kept for real typing.
        // It is emitted by hand, so the editor takes the text as typed. This also works on a
        // read-only edit, which a test below makes use of.
        edit->setText(text);
        Q_EMIT edit->textEdited(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // If the combo box is not editable, this picks the entry with that text and changes
        // nothing when there is none. So a test must use a text from the field's list.
        combo->setCurrentText(text);
    } else {
        ADD_FAILURE() << "no field " << efname.toStdString();
    }
}

// Reads what the user would see, which for a money field can differ from the value in the record.
// A missing field records a failure and gives an empty text, so the caller's comparison fails as
// well.
QString ShownIn(client::TFwbaseinfo &editor, const QString &efname)
{
    QWidget *control = editor.fieldControl(efname);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    ADD_FAILURE() << "no field " << efname.toStdString();
    return {};
}

// Builds the JSON a chooser hands back: one row with a text column for each pair. {id: 7} and
// {name: B} become a single row with the columns id and name.
QString ChosenRows(const QList<QPair<QString, QString>> &values)
{
    db::RowSet rows;
    QList<db::Column> columns;
    QVariantList row;
    for (const auto &[name, value] : values) {
        columns.append({name, db::ColumnType::Text});
        row.append(value);
    }
    // The row set is made only now, because its columns have to be known before a row can be
    // appended.
    rows = db::RowSet(columns);
    rows.append(row);
    return client::RowsAsJson(rows);
}

// Runs the editor against a real server and the client's own layout database. A test that calls
// one of the `layOut` helpers gets exactly those fields; a test that does not works with the
// layout already in that database.
class RecordEditorTest : public test::ShellFixture, public testing::WithParamInterface<db::Engine>
{
protected:
    RecordEditorTest() : ShellFixture(test::UsableEngine(GetParam())) { client::RegisterMasterDataWindows(windows_); }

    void SetUp() override { KALVO_REQUIRE_ENGINE(GetParam()); }

    // Puts the rows of `entryName` into the client's layout, replacing any there.
    void layOut(const QString &entryName, const QList<EditorField> &fields)
    {
        db::Connection &health = data_.Dbsetdata();
        // The old rows go first, so the number of inputs a test expects is the number of fields it
        // laid out. Other sets of rows under the same name stay.
        health.execute(u"DELETE FROM writeset WHERE wname = ? AND setname = '主表字段'"_s, {entryName});
        for (const EditorField &f : fields) {
            // The layout table keeps its switches as the texts 'true' and 'false'. For "*UB" the
            // columns require, beg and ifonly become 'true', readonly and ifkey 'false'.
            const auto flag = [&f](QChar c) { return f.flags.contains(c) ? u"true"_s : u"false"_s; };
            // `ifw` is fixed at 'true', so each field laid out here is a shown one. The five flags
            // at the end of the values must follow the column order require, readonly, beg, ifkey,
            // ifonly.
            health.execute(u"INSERT INTO writeset (wname, setname, etname, efname, cfname, ord, ifw, wkind, wobject, "
                           "xzname, slist, def, require, readonly, beg, ifkey, ifonly, width, lft, tp, height) "
                           "VALUES (?, '主表字段', ?, ?, ?, ?, 'true', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 120, 0, 0, 0)"_s,
                           {entryName, f.etname, f.efname, f.cfname, f.ord, f.wkind, f.wobject, f.xzname, f.slist,
                            f.def, flag(u'*'), flag(u'r'), flag(u'B'), flag(u'K'), flag(u'U')});
        }
    }

    void layOutRetailCustomer()
    {
        // Covers the different kinds of input in one window: plain edits, chosen edits, a combo
        // box and a memo. The number is automatic and takes the first focus.
        layOut(u"零售客户录入"_s,
               {{1, u"编号"_s, u"number"_s, u"*UB"_s, T, E, {}, {}, u"自动编号"_s},
                {2, u"全名"_s, u"name"_s, u"*"_s},
                {3, u"类别"_s, u"class"_s, {}, C, E, u"零售客户类别"_s},
                {4, u"手机"_s, u"bp"_s},
                {5, u"生日"_s, u"Birthday"_s, {}, C, E, u"日期选择"_s},
                {6, u"会员级别"_s, u"hyjb"_s, {}, T, u"dbcombobox"_s, {}, {}, {}, u"一级会员，二级会员"_s},
                {7, u"职业"_s, u"business"_s, {}, C, E, u"职业选择"_s, u"pvalue"_s},
                {8, u"备注"_s, u"radd"_s, {}, T, u"dbmemo"_s}});
    }

    void layOutLens()
    {
        // The full name in row 6 is composed from rows 3 to 5. The order number 11 of the supplier
        // matters too: a test finds that field's chooser button and its layout row by it.
        layOut(u"镜片录入"_s,
               {{1, u"商品编号"_s, u"number"_s, u"*UB"_s, T, E, {}, {}, u"自动编号"_s},
                {2, u"品名"_s, u"pm"_s},
                {3, u"镜片类型"_s, u"jplx"_s, {}, T, u"dbcombobox"_s, {}, {}, u"-/-"_s, u"-/-，-/+，+/-，+/+"_s},
                {4, u"屈光度"_s, u"qgd"_s, u"*"_s},
                {5, u"散光度"_s, u"sgd"_s, u"*"_s},
                {6, u"商品全名"_s, u"name"_s, u"*"_s},
                {7, u"商品简拼"_s, u"spelling"_s},
                {8, u"类别"_s, u"class"_s, {}, C, E, u"商品类别"_s},
                {9, u"零售价"_s, u"lsprice"_s},
                {10, u"最近进价"_s, u"jhprice"_s, u"r"_s},
                {11, u"供货厂商"_s, u"ghs"_s, {}, C, E, u"供货商选择"_s, u"name"_s}});
    }

    void layOutPay()
    {
        // Year, month and employee together are the key. The employee field names three things at
        // once: it shows the name, while the key goes into `employeeid` of the record.
        layOut(u"工资录入"_s,
               {{1, u"年份"_s, u"nf"_s, u"rK"_s},
                {2, u"月份"_s, u"yf"_s, u"rK"_s},
                {3, u"职员"_s, u"name,employeeid,id"_s, u"*KB"_s, C, u"edit"_s, u"员工选择"_s, u"employee"_s},
                {4, u"基本工资"_s, u"ABCYF1"_s},
                {5, u"扣款"_s, u"ABCYK1"_s},
                {6, u"实发工资"_s, u"sfmoney"_s, u"r"_s}});
    }

    // Opens the editor as a caller does; `step` works in it; a window left open is closed without saving.
    client::RecordEditor::Result open(client::TFmain &main, const client::RecordEditor::Args &args,
                                      std::function<void(client::TFwbaseinfo &)> step)
    {
        // The handler is queued before the editor opens, because the call below returns only after
        // the window is closed. A cast to a reference throws if some other dialog comes up
        // instead.
        driver_.then([step](QDialog &dialog) {
            auto &editor = dynamic_cast<client::TFwbaseinfo &>(dialog);
            step(editor);
            if (editor.isVisible())
                editor.reject();
        });
        return client::Open<client::RecordEditor>(main, args);
    }

    // Sets a numbering row of "自动编号配置", adding it when missing.
    void numbering(const QString &name, const QString &value)
    {
        auto db = accountSet();
        // Deleting first makes the call work for a missing row as well as for one the account set
        // already has. Otherwise two rows with the same name could stand side by side.
        db->execute(u"DELETE FROM systemset WHERE mkey = '自动编号配置' AND name = ?"_s, {name});
        db->execute(u"INSERT INTO systemset (id, mkey, name, f_value) VALUES (?, '自动编号配置', ?, ?)"_s,
                    {db::NextTableId(*db, u"systemset"_s), name, value});
    }

    // The stored record; a test fails at once when it is missing.
    db::RowSet stored(const QString &table, qint64 id)
    {
        // The table name is joined into the text because SQL cannot bind a name as a parameter;
        // the id is bound.
        const db::RowSet rows = accountSet()->query(u"SELECT * FROM "_s + table + u" WHERE id = ?"_s, {id});
        // googletest allows ASSERT only in functions that return void. So this helper records the
        // failure and returns the rows, and callers stop at their own check for an empty set
        // before they take the first row.
        EXPECT_EQ(rows.size(), 1) << table.toStdString() << " " << id;
        return rows;
    }
};

TEST_P(RecordEditorTest, ANewRetailCustomerGetsTheServersNumberAndComesBackForChange)
{
    // The counter holds the last number given. 41 with the prefix LS makes the next one LS000042:
    // 41 plus one, filled up to six digits.
    numbering(u"零售客户自动编号当前号码"_s, u"41"_s);
    numbering(u"零售客户自动编号前缀"_s, u"LS"_s);
    auto main = loggedIn();
    layOutRetailCustomer();
    const auto added =
        open(*main, {.entryName = u"零售客户录入"_s, .action = u"添加"_s}, [](client::TFwbaseinfo &editor) {
            EXPECT_EQ(editor.fieldInputs().size(), 8);
            EXPECT_EQ(ShownIn(editor, u"number"_s), u"LS000042"_s);
            EXPECT_TRUE(editor.entry().autoNumbered);
            const auto *preview = qobject_cast<QLineEdit *>(editor.fieldControl(u"number"_s));
            EXPECT_TRUE(preview->isReadOnly()) << "the server numbers it on the save";
            EXPECT_EQ(preview->toolTip(), u"保存时自动编号，无须填写。"_s);
            EXPECT_EQ(editor.focusWidget(), editor.fieldControl(u"number"_s)) << "the row marked beg";
            EXPECT_TRUE(editor.windowTitle().startsWith(u"零售客户添加       【提示："_s));
            // `isVisibleTo` asks about the button's own state within the window, not about what is
            // on the screen at the moment.
            EXPECT_FALSE(editor.button(u"SpeedButton5"_s)->isVisibleTo(&editor)) << "only for a customer being changed";
            TypeInto(editor, u"number"_s, u"X1"_s); // set over the preview all the same
            TypeInto(editor, u"name"_s, u"王小明"_s);
            TypeInto(editor, u"bp"_s, u"13800138000"_s);
            // A leap day, which exists only in some years, has to come back from the server
            // unchanged.
            TypeInto(editor, u"Birthday"_s, u"2000-02-29"_s);
            TypeInto(editor, u"hyjb"_s, u"二级会员"_s);
            // A successful save closes the window. If it were refused, the editor would stay open,
            // and the texts printed by the ASSERT below would say why.
            editor.SpeedButton1Click();
            EXPECT_FALSE(editor.isVisible());
        });
    ASSERT_TRUE(added.saved) << prompter_.texts().join(u" / "_s).toStdString();
    const qint64 id = added.recordId;
    const db::RowSet customers = stored(u"customer"_s, id);
    ASSERT_FALSE(customers.isEmpty());
    const db::Row customer = customers.first();
    EXPECT_EQ(customer.text(u"number"), u"LS000042"_s) << "the server's number, not the one typed";
    // No category was typed, so this one was filled in by default.
    EXPECT_EQ(customer.text(u"class"), u"/零售客户"_s);
    EXPECT_EQ(customer.text(u"Birthday"), u"2000-02-29"_s);

    open(*main, {.entryName = u"零售客户录入"_s, .action = u"修改"_s, .recordId = id}, [](client::TFwbaseinfo &editor) {
        EXPECT_FALSE(editor.entry().autoNumbered);
        // A stored number may be edited again: it is a preview, locked in the window, only while a
        // record is being added.
        EXPECT_FALSE(qobject_cast<QLineEdit *>(editor.fieldControl(u"number"_s))->isReadOnly());
        EXPECT_EQ(ShownIn(editor, u"number"_s), u"LS000042"_s);
        EXPECT_EQ(ShownIn(editor, u"name"_s), u"王小明"_s);
        EXPECT_EQ(ShownIn(editor, u"bp"_s), u"13800138000"_s);
        EXPECT_EQ(ShownIn(editor, u"hyjb"_s), u"二级会员"_s);
        EXPECT_FALSE(editor.button(u"SpeedButton2"_s)->isEnabled()) << "存盘继续 only adds";
        EXPECT_TRUE(editor.button(u"SpeedButton9"_s)->isVisibleTo(&editor));
        EXPECT_FALSE(editor.button(u"SpeedButton5"_s)->isEnabled()) << "no query window registered";
        EXPECT_TRUE(editor.button(u"SpeedButton3"_s)->isEnabled()) << "a retail customer prints its record";
        // One field is changed and saved under the same id, and `stored` checks that there is
        // still one row for it.
        TypeInto(editor, u"name"_s, u"王明"_s);
        editor.SpeedButton1Click();
    });
    const db::RowSet changed = stored(u"customer"_s, id);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.first().text(u"name"), u"王明"_s);
}

// The partner kinds count apart in one table: a number a supplier took is
// passed over by the wholesale customers' preview as by the server's save.
TEST_P(RecordEditorTest, TheNumberPreviewPassesOverANumberAnotherPartnerKindTook)
{
    accountSet()->execute(
        u"INSERT INTO customer (id, number, name, class) VALUES (1, '000001', '甲供货商', '/供货商')"_s);
    // The supplier was inserted by SQL with a fixed id, past the table's counter. The counter is
    // brought up to date so that the record saved below does not get the same id.
    db::RaiseTableCounter(*accountSet(), u"customer"_s);
    // At 0 the next number would be 000001. The supplier has that one, so both the preview and the
    // save must go on to 000002.
    numbering(u"批发客户自动编号当前号码"_s, u"0"_s);
    auto main = loggedIn();
    layOut(u"批发客户录入"_s, {{1, u"编号"_s, u"number"_s, u"*UB"_s, T, E, {}, {}, u"自动编号"_s},
                               {2, u"全名"_s, u"name"_s, u"*"_s},
                               {3, u"类别"_s, u"class"_s, {}, C, E, u"批发客户类别"_s}});
    QString preview;
    const auto added =
        open(*main, {.entryName = u"批发客户录入"_s, .action = u"添加"_s}, [&](client::TFwbaseinfo &editor) {
            // Kept outside the handler, so it can be compared after the save with the number the
            // server stored.
            preview = ShownIn(editor, u"number"_s);
            TypeInto(editor, u"name"_s, u"丙批发"_s);
            TypeInto(editor, u"class"_s, u"/批发客户"_s);
            test::SaveScreenshot(editor, u"record-editor-number-preview.png"_s);
            editor.SpeedButton1Click();
        });
    EXPECT_EQ(preview, u"000002"_s);
    ASSERT_TRUE(added.saved) << prompter_.texts().join(u" / "_s).toStdString();
    const db::RowSet customers = stored(u"customer"_s, added.recordId);
    ASSERT_FALSE(customers.isEmpty());
    EXPECT_EQ(customers.first().text(u"number"), preview) << "the number stored is the one previewed";
}

TEST_P(RecordEditorTest, EnterWalksTheFieldsAndSavesWhenItWrapsToTheFirst)
{
    auto main = loggedIn();
    layOut(u"员工录入"_s, {{1, u"编号"_s, u"number"_s, u"*UB"_s, T, E, {}, {}, u"自动编号"_s},
                           {2, u"姓名"_s, u"name"_s, u"*"_s},
                           {3, u"类别"_s, u"class"_s, {}, C, E, u"员工类别"_s}});
    const auto result = open(*main, {.entryName = u"员工录入"_s, .action = u"添加"_s}, [](client::TFwbaseinfo &editor) {
        // The automatic number is already filled in, so Enter on this field has nothing to ask for
        // and just moves on.
        EXPECT_EQ(ShownIn(editor, u"number"_s), u"000001"_s);
        TypeInto(editor, u"name"_s, u"李四"_s);
        TypeInto(editor, u"class"_s, u"/员工"_s);
        PressEnter(*editor.fieldControl(u"number"_s));
        EXPECT_EQ(editor.focusWidget(), editor.fieldControl(u"name"_s));
        PressEnter(*editor.fieldControl(u"name"_s));
        EXPECT_EQ(editor.focusWidget(), editor.fieldControl(u"class"_s));
        // Enter on an empty chosen field would open its chooser. This one has a text, so the focus
        // passes the last field, wraps to the first, and that saves. No save button is clicked in
        // this test, so a saved result proves it.
        PressEnter(*editor.fieldControl(u"class"_s)); // filled: moves on, round to ord 1
    });
    ASSERT_TRUE(result.saved) << prompter_.texts().join(u" / "_s).toStdString();
    const db::RowSet employeeRows = stored(u"employee"_s, result.recordId);
    ASSERT_FALSE(employeeRows.isEmpty());
    const db::Row employee = employeeRows.first();
    EXPECT_EQ(employee.text(u"name"), u"李四"_s);
    EXPECT_EQ(employee.text(u"class"), u"/员工"_s);
}

// The print makes an item of every shown field and prints the record's
// values, the memo's lines among them, from the print dialog into a PDF.
TEST_P(RecordEditorTest, TheRecordPrintShowsTheRecordsValuesAndItsMemosLines)
{
    // The printed text can only be read back with this tool, so the test asks for it before doing
    // any work.
    KALVO_REQUIRE_TOOL(u"pdftotext"_s);
    test::OutputDir output;
    auto main = loggedIn();
    layOutRetailCustomer();
    // The memo's text is bound as a parameter and holds a line break, so that the print has two
    // lines to show.
    accountSet()->execute(u"INSERT INTO customer (id, number, name, class, bp, hyjb, radd) VALUES "
                          "(7, 'LS000007', '王小明', '/零售客户', '13800138000', '二级会员', ?)"_s,
                          {u"左眼弱视\n每年复查"_s});
    open(*main, {.entryName = u"零售客户录入"_s, .action = u"修改"_s, .recordId = 7}, [](client::TFwbaseinfo &editor) {
        // The print dialog opens on top of the editor, which is itself a running dialog. Its
        // handler is therefore set up inside the step, before the print button is clicked.
        test::OnNestedDialog(editor, [](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), u"打印设置"_s);
            dialog.findChild<QAbstractButton *>(u"SpeedButton11"_s)->click();
        });
        editor.SpeedButton3Click();
    });
    // Printing has stored the layout in the client's database by now. Eight items in the upper
    // group match the eight fields laid out above.
    const QList<client::PrintRow> items =
        client::GroupRows(client::PrintLayoutStore(data_.Dbsetdata(), u"零售客户资料打印"_s).rows(), u"上部"_s);
    EXPECT_EQ(items.size(), 8);
    const client::PrintRow *memo = client::FindItem(items, u"上部"_s, u"备注"_s);
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->ptype, u"名+多行"_s);
    const QStringList written = output.files();
    // Exactly one file, so the text read below surely comes from this print.
    ASSERT_EQ(written.size(), 1);
    const QString text = test::PdfText(output.filePath(written.first()));
    // The title and a caption are looked for as well as the values, and the two memo lines
    // separately, because a print that cut the memo after its first line would still contain the
    // first.
    for (const QString &shown :
         {u"零售客户资料"_s, u"全名"_s, u"王小明"_s, u"13800138000"_s, u"二级会员"_s, u"左眼弱视"_s, u"每年复查"_s})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " in " << text.toStdString();
    test::SavePdfScreenshot(output.filePath(written.first()), u"printed-record-sheet.png"_s);
}

TEST_P(RecordEditorTest, AViewedRecordIsInertAndAGoneOneBuildsNothing)
{
    accountSet()->execute(
        u"INSERT INTO goods (id, number, name, class, ghs) VALUES (5, 'J01', '镜片甲', '/镜片', 'A')"_s);
    auto main = loggedIn();
    layOutLens();
    open(*main, {.entryName = u"镜片录入"_s, .action = u"查看"_s, .recordId = 5}, [this](client::TFwbaseinfo &editor) {
        EXPECT_EQ(editor.windowTitle(), u"镜片查看"_s);
        EXPECT_EQ(ShownIn(editor, u"name"_s), u"镜片甲"_s);
        EXPECT_FALSE(editor.fieldControl(u"name"_s)->isEnabled());
        EXPECT_FALSE(editor.fieldControl(u"jplx"_s)->isEnabled());
        EXPECT_FALSE(editor.button(u"SpeedButton1"_s)->isEnabled());
        EXPECT_FALSE(editor.button(u"SpeedButton2"_s)->isEnabled());
        // The chooser buttons carry a `Tag` property, which tells them from the window's other
        // buttons. Each is clicked, and none may open anything while the record is only viewed.
        for (QAbstractButton *chooser : editor.findChildren<QAbstractButton *>())
            if (chooser->property("Tag").isValid())
                chooser->click();
        // When editing, Enter moves on and can end in a save. Here the window must simply stay as
        // it is.
        PressEnter(*editor.fieldControl(u"pm"_s));
        EXPECT_TRUE(editor.isVisible());
        EXPECT_TRUE(driver_.unexpected().isEmpty()) << "no chooser opened";
    });
    // No goods have the id 99. The window still opens, but without inputs and with both save
    // buttons off, so leaving is what remains.
    open(*main, {.entryName = u"镜片录入"_s, .action = u"修改"_s, .recordId = 99}, [](client::TFwbaseinfo &editor) {
        EXPECT_TRUE(editor.fieldInputs().isEmpty());
        EXPECT_FALSE(editor.button(u"SpeedButton1"_s)->isEnabled());
        EXPECT_FALSE(editor.button(u"SpeedButton2"_s)->isEnabled());
        EXPECT_TRUE(editor.button(u"SpeedButton4"_s)->isEnabled());
    });
    EXPECT_TRUE(prompter_.texts().contains(u"本条数据已被别的用户删除。"_s));
}

// A partner's money shows as every report shows it (103.3375 as 103.34) wherever its box takes no
// typing; a typed box shows the value, and the record keeps what is stored.
TEST_P(RecordEditorTest, APartnersMoneyShowsAsMoneyWhereItIsNotTyped)
{
    accountSet()->execute(u"INSERT INTO customer (id, number, name, class, ysmoney, yfmoney, ysuplimit) "
                          u"VALUES (6, 'W06', '己商行', '/批发客户', 103.3375, 0, 500.125)"_s);
    auto main = loggedIn();
    open(*main, {.entryName = u"批发客户录入"_s, .action = u"查看"_s, .recordId = 6}, [](client::TFwbaseinfo &editor) {
        // The digit cut off decides: 103.3375 becomes 103.34. The limit 500.125 lies exactly
        // halfway and is rounded up to 500.13.
        EXPECT_EQ(ShownIn(editor, u"ysmoney"_s), u"103.34"_s);
        EXPECT_EQ(ShownIn(editor, u"yfmoney"_s), u"0"_s);
        EXPECT_EQ(ShownIn(editor, u"ysuplimit"_s), u"500.13"_s);
        EXPECT_EQ(ShownIn(editor, u"number"_s), u"W06"_s);
        // Only the display is rounded. The record behind the window keeps all four decimals, so a
        // save cannot write the rounded amount back.
        EXPECT_EQ(editor.entry().record.text(u"ysmoney"), u"103.3375"_s);
    });
    open(*main, {.entryName = u"批发客户录入"_s, .action = u"修改"_s, .recordId = 6}, [](client::TFwbaseinfo &editor) {
        EXPECT_EQ(ShownIn(editor, u"ysmoney"_s), u"103.34"_s) << "read-only: posting keeps it";
        // The limit can be typed in this mode, so it has to show the exact value. If it showed
        // 500.13, a save could store that in its place.
        EXPECT_EQ(ShownIn(editor, u"ysuplimit"_s), u"500.125"_s) << "typed: the value";
        // An unrelated field is changed, so the save really takes place. The checks after it then
        // prove that both amounts went through it unrounded.
        TypeInto(editor, u"lxr"_s, u"王经理"_s);
        editor.SpeedButton1Click();
    });
    const db::RowSet customer = stored(u"customer"_s, 6);
    ASSERT_FALSE(customer.isEmpty());
    EXPECT_EQ(customer.first().text(u"lxr"), u"王经理"_s);
    EXPECT_EQ(customer.first().number(u"ysmoney"), 103.3375);
    EXPECT_EQ(customer.first().number(u"ysuplimit"), 500.125);
}

TEST_P(RecordEditorTest, EscAndTheCloseButtonAskBeforeATypedRecordIsLost)
{
    auto main = loggedIn();
    layOutRetailCustomer();
    const client::RecordEditor::Args newCustomer = {.entryName = u"零售客户录入"_s, .action = u"添加"_s};
    // The key goes to the window itself and not to a field, and the same helper is used with and
    // without typed input.
    const auto escape = [](client::TFwbaseinfo &editor) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&editor, &event);
    };
    bool closed = false;
    // The automatic number is already shown in the new record, but it was not typed, so it must
    // not count as unsaved input.
    open(*main, newCustomer, [&](client::TFwbaseinfo &editor) {
        escape(editor);
        closed = !editor.isVisible();
    });
    EXPECT_TRUE(closed) << "nothing typed: Esc closes at once";
    EXPECT_EQ(prompter_.texts(), QStringList());

    open(*main, newCustomer, [&](client::TFwbaseinfo &editor) {
        TypeInto(editor, u"name"_s, u"新顾客"_s);
        escape(editor);
        // No answer is queued for the first question, so the prompter gives its default, and that
        // keeps the window open.
        EXPECT_TRUE(editor.isVisible()) << "the default answer keeps the record";
        // `close` gives false when the window refuses to close. With Yes queued, the next call
        // gives true.
        EXPECT_FALSE(editor.close());
        prompter_.queueAnswer(ui::Button::Yes);
        EXPECT_TRUE(editor.close());
    });
    // Three questions: one for Esc, one for the first close and one for the close that was
    // answered with Yes.
    EXPECT_EQ(prompter_.texts(), QStringList(3, u"当前数据尚未保存，退出后所做的修改将丢失，是否真的退出？"_s));
    prompter_.clear();

    open(*main, newCustomer, [&](client::TFwbaseinfo &editor) {
        TypeInto(editor, u"name"_s, u"新顾客"_s);
        // The button for giving up is itself the decision, so it drops the typed name without
        // asking.
        editor.SpeedButton4Click();
        closed = !editor.isVisible();
    });
    EXPECT_TRUE(closed) << "放弃退出 leaves without a question";
    EXPECT_EQ(prompter_.texts(), QStringList());
    // None of the three ways out may have stored a customer.
    EXPECT_TRUE(accountSet()->query(u"SELECT id FROM customer"_s).isEmpty());
}

TEST_P(RecordEditorTest, ALensComposesItsFullNameAndASupplierIsAppended)
{
    // Stands in for the chooser: it reports a choice of supplier B at once and also returns a
    // filter, which the editor is expected to remember for this field.
    fakeWindow(u"TFchoose"_s, {{u"Selected"_s, u"true"_s},
                               {u"ChosenRows"_s, ChosenRows({{u"id"_s, u"7"_s}, {u"name"_s, u"B"_s}})},
                               {u"Filter"_s, u"itemindex=2"_s}});
    auto main = loggedIn();
    layOutLens();
    const auto result =
        open(*main, {.entryName = u"镜片录入"_s, .action = u"添加"_s}, [this](client::TFwbaseinfo &editor) {
            EXPECT_EQ(editor.fieldInputs().size(), 11);
            EXPECT_EQ(ShownIn(editor, u"jplx"_s), u"-/-"_s) << "the literal default";
            TypeInto(editor, u"jplx"_s, u"-/+"_s);
            TypeInto(editor, u"qgd"_s, u"1.25"_s);
            TypeInto(editor, u"sgd"_s, u"0.50"_s);
            // Moving the focus only sends focus events while the window is active, and the name is
            // composed when its field gets the focus. So the test waits for the activation first.
            editor.activateWindow();
            EXPECT_TRUE(test::WaitFor([&editor] { return editor.isActiveWindow(); }));
            editor.fieldControl(u"name"_s)->setFocus();
            // The type "-/+" gives the signs: minus for 1.25 and plus for 0.50, joined by the
            // slash to "-1.25/+0.50".
            EXPECT_EQ(ShownIn(editor, u"name"_s), u"-1.25/+0.50"_s);
            // The composed name is replaced by hand, and the save below must accept that. Enter on
            // the name then fills the short spelling, here the first letters of the four
            // syllables: myjp.
            TypeInto(editor, u"name"_s, u"明月镜片"_s);
            PressEnter(*editor.fieldControl(u"name"_s));
            EXPECT_EQ(ShownIn(editor, u"spelling"_s), u"myjp"_s);
            TypeInto(editor, u"class"_s, u"/镜片/明月"_s);
            TypeInto(editor, u"ghs"_s, u"A"_s);
            PressEnter(*editor.fieldControl(u"ghs"_s)); // filled: only moves on
            EXPECT_TRUE(opened_.isEmpty());
            // The button's tag is the order number of its field, so 11 is the supplier's chooser.
            // Clicking it opens the chooser even though the field is filled, unlike Enter.
            for (QAbstractButton *chooser : editor.findChildren<QAbstractButton *>())
                if (chooser->property("Tag").toInt() == 11)
                    chooser->click();
            // The chosen name is added behind the one already there, with a comma between them,
            // and does not replace it.
            EXPECT_EQ(ShownIn(editor, u"ghs"_s), u"A,B"_s);
            EXPECT_TRUE(qobject_cast<QLineEdit *>(editor.fieldControl(u"jhprice"_s))->isReadOnly());
            editor.SpeedButton1Click();
        });
    // One opening in the whole test: Enter on the filled field must not have added a second.
    ASSERT_EQ(opened_.size(), 1);
    EXPECT_EQ(opened_[0].field(u"ChooseMode"), u"供货商选择"_s);
    EXPECT_EQ(opened_[0].field(u"SelectorUse"), u"查询选择"_s);
    // The filter the chooser returned is written into the layout row of this field, not into the
    // record, so it is found in the client's database.
    const db::RowSet filter = data_.Dbsetdata().query(
        u"SELECT xzparam FROM writeset WHERE wname = '镜片录入' AND setname = '主表字段' AND ord = 11"_s);
    EXPECT_EQ(filter.first().text(u"xzparam"), u"itemindex=2"_s);
    ASSERT_TRUE(result.saved) << prompter_.texts().join(u" / "_s).toStdString();
    const db::RowSet lensRows = stored(u"goods"_s, result.recordId);
    ASSERT_FALSE(lensRows.isEmpty());
    const db::Row lens = lensRows.first();
    EXPECT_EQ(lens.text(u"ghs"), u"A,B"_s);
    EXPECT_EQ(lens.text(u"spelling"), u"myjp"_s);
}

TEST_P(RecordEditorTest, APayRowStoresTheEmployeesKeyAndRefusesASecondForTheMonth)
{
    auto db = accountSet();
    db->execute(u"INSERT INTO employee (id, number, name) VALUES (1, 'E01', '张三')"_s);
    // The employee was inserted with the fixed id 1. Ids are drawn from the counter until it has
    // reached 1, so the counter no longer stands behind that row.
    while (db::NextTableId(*db, u"employee"_s) < 1) {
    }
    fakeWindow(u"TFchoose"_s, {{u"Selected"_s, u"true"_s},
                               {u"ChosenRows"_s, ChosenRows({{u"id"_s, u"1"_s}, {u"name"_s, u"张三"_s}})}});
    auto main = loggedIn();
    layOutPay();
    // Used for both additions, so the second has the same year and month as the first and differs
    // from it in nothing that belongs to the key.
    const client::RecordEditor::Args fields{
        .entryName = u"工资录入"_s, .action = u"添加"_s, .payYear = u"2026"_s, .payMonth = u"3"_s};
    const auto first = open(*main, fields, [](client::TFwbaseinfo &editor) {
        EXPECT_EQ(ShownIn(editor, u"nf"_s), u"2026"_s);
        QWidget *employee = editor.fieldControl(u"name,employeeid,id"_s);
        PressEnter(*employee); // empty: opens the chooser
        EXPECT_EQ(ShownIn(editor, u"name,employeeid,id"_s), u"张三"_s);
        // The field shows the name while the record holds the key. Both come from the one chosen
        // row.
        EXPECT_EQ(editor.entry().record.text(u"employeeid"), u"1"_s);
        // Only the pay and the deduction are typed. The net pay is read-only and has to be worked
        // out from them: 1000 less 50 gives the 950 checked below.
        TypeInto(editor, u"ABCYF1"_s, u"1000"_s);
        TypeInto(editor, u"ABCYK1"_s, u"50"_s);
        editor.SpeedButton1Click();
    });
    ASSERT_TRUE(first.saved) << prompter_.texts().join(u" / "_s).toStdString();
    const db::RowSet payRows = stored(u"pay"_s, first.recordId);
    ASSERT_FALSE(payRows.isEmpty());
    const db::Row pay = payRows.first();
    EXPECT_EQ(pay.integer(u"employeeid"), 1);
    EXPECT_EQ(pay.number(u"sfmoney"), 950);

    open(*main, {.entryName = u"工资录入"_s, .action = u"修改"_s, .recordId = first.recordId},
         [](client::TFwbaseinfo &editor) {
             // The name has to be looked up from the stored key when the pay row is opened again,
             // since nobody chooses an employee here.
             EXPECT_EQ(ShownIn(editor, u"name,employeeid,id"_s), u"张三"_s) << "the name by the key";
         });

    prompter_.clear();
    const auto second = open(*main, fields, [](client::TFwbaseinfo &editor) {
        editor.fieldControl(u"name,employeeid,id"_s)->setFocus();
        // The chooser gives the same employee again, so year, month and employee now match the
        // stored row and the save is refused.
        PressEnter(*editor.fieldControl(u"name,employeeid,id"_s));
        editor.SpeedButton1Click();
        EXPECT_TRUE(editor.isVisible()) << "refused, the input stays";
        // The refusal must leave the input in place, so the user can pick somebody else without
        // starting over.
        EXPECT_EQ(ShownIn(editor, u"name,employeeid,id"_s), u"张三"_s);
    });
    EXPECT_FALSE(second.saved);
    EXPECT_TRUE(prompter_.texts().contains(u"此工资已经录入。"_s)) << prompter_.texts().join(u" / "_s).toStdString();
}

TEST_P(RecordEditorTest, AnOpeningBorrowingKeepsItsCostAndTheServerItsTotals)
{
    auto db = accountSet();
    db->execute(u"INSERT INTO customer (id, number, name, class) VALUES (1, 'G01', '甲供货商', '/供货商')"_s);
    db->execute(u"INSERT INTO goods (id, number, name) VALUES (1, 'A01', '商品A')"_s);
    auto main = loggedIn();
    const QString entry = u"期初借进商品录入"_s;
    const auto added = open(*main, {.entryName = entry, .action = u"添加"_s}, [](client::TFwbaseinfo &editor) {
        // An ASSERT inside the step ends only the step. The helper then closes the window, and the
        // check on `added.saved` stops the test itself.
        ASSERT_NE(editor.costBox(), nullptr);
        EXPECT_EQ(editor.costBox()->text(), QString());
        // Partner and goods are set straight in the record by their keys, which spares the test
        // two choosers.
        editor.entry().record.setText(u"customerid", u"1"_s);
        editor.entry().record.setText(u"goodsid", u"1"_s);
        TypeInto(editor, u"qcjjnumber"_s, u"4"_s);
        editor.costBox()->setText(u"2.5"_s);
        editor.SpeedButton1Click();
    });
    ASSERT_TRUE(added.saved) << prompter_.texts().join(u" / "_s).toStdString();
    const qint64 id = added.recordId;
    const db::RowSet opened = stored(u"goodsinout"_s, id);
    ASSERT_FALSE(opened.isEmpty());
    // Only quantity and unit cost were entered: 4 at 2.5 makes the stored amount of 10.
    EXPECT_EQ(opened.first().number(u"qcjjmoney"), 10);

    const auto changed =
        open(*main, {.entryName = entry, .action = u"修改"_s, .recordId = id}, [](client::TFwbaseinfo &editor) {
            EXPECT_EQ(editor.costBox()->text(), u"2.5"_s);
            // The record holds just the key of the goods, so the name has to be found again when
            // the entry is reopened.
            EXPECT_EQ(ShownIn(editor, u"name,goodsid,id"_s), u"商品A"_s);
            // Only the quantity is changed. The cost shown stays 2.5, so the amount must follow to
            // 6 times 2.5, which is 15.
            TypeInto(editor, u"qcjjnumber"_s, u"6"_s);
            editor.SpeedButton1Click();
        });
    ASSERT_TRUE(changed.saved) << prompter_.texts().join(u" / "_s).toStdString();
    const db::RowSet lineRows = stored(u"goodsinout"_s, id);
    ASSERT_FALSE(lineRows.isEmpty());
    const db::Row line = lineRows.first();
    EXPECT_EQ(line.number(u"qcjjmoney"), 15);
    // The running quantity and amount have to move with the changed opening entry: 6 and 15, not
    // the earlier 4 and 10 and not the sum of both.
    EXPECT_EQ(line.number(u"jjnumber"), 6);
    EXPECT_EQ(line.number(u"jjmoney"), 15);
}

// The amount is no field of its own: it follows the quantity and the one cost box.
TEST_P(RecordEditorTest, AnOpeningBorrowingsAmountIsItsQuantityAtTheCost)
{
    auto db = accountSet();
    db->execute(u"INSERT INTO customer (id, number, name, class) VALUES (1, 'G01', '甲供货商', '/供货商')"_s);
    db->execute(u"INSERT INTO goods (id, number, name) VALUES (1, 'A01', '商品A')"_s);
    auto main = loggedIn();
    const auto added =
        open(*main, {.entryName = u"期初借进商品录入"_s, .action = u"添加"_s}, [](client::TFwbaseinfo &editor) {
            auto *amount = qobject_cast<QLineEdit *>(editor.fieldControl(u"qcjjmoney"_s));
            ASSERT_NE(amount, nullptr);
            EXPECT_TRUE(amount->isReadOnly());
            int costLabels = 0;
            // Each label adds 1 if its text matches and 0 if not. Exactly one caption means there
            // is one cost box and no second field for the cost.
            for (const QLabel *label : editor.findChildren<QLabel *>())
                costLabels += label->text() == u"成本单价";
            EXPECT_EQ(costLabels, 1);
            editor.entry().record.setText(u"customerid", u"1"_s);
            editor.entry().record.setText(u"goodsid", u"1"_s);
            TypeInto(editor, u"qcjjnumber"_s, u"6"_s);
            editor.costBox()->setText(u"2.5"_s);
            // The amount follows a change on either side. First the cost is set last, 6 at 2.5
            // giving 15, then the quantity is changed and 4 at 2.5 gives 10.
            EXPECT_EQ(amount->text(), u"15"_s);
            TypeInto(editor, u"qcjjnumber"_s, u"4"_s);
            EXPECT_EQ(amount->text(), u"10"_s);
            editor.costBox()->setText(u"2.x"_s);
            // With a cost that cannot be read the amount goes blank. Keeping the old 10 would show
            // a figure that does not belong to the entry.
            EXPECT_EQ(amount->text(), QString()) << "no amount at a cost that is no number";
            // The cost is put right again, because the screenshot and the save below need a
            // complete entry.
            editor.costBox()->setText(u"2.5"_s);
            EXPECT_EQ(test::LookFaults(editor), QStringList());
            test::SaveScreenshot(editor, u"record-opening-borrowing.png"_s);
            editor.SpeedButton1Click();
        });
    ASSERT_TRUE(added.saved) << prompter_.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(stored(u"goodsinout"_s, added.recordId).first().number(u"qcjjmoney"), 10);
}

TEST_P(RecordEditorTest, AMessageGoesToAnElevenDigitMobileAndKeepsItsText)
{
    const QString gatewayLog = clientFolder_.filePath(u"sms.log"_s);
    // The gateway is replaced by a fake that writes to a file, so no message leaves the machine
    // and the file shows whether one was sent.
    server_.app().settings().setSmsGatewayMaker(sms::FakeSmsGatewayMaker(gatewayLog));
    // An empty text means the account was accepted; any other text would be the reason for a
    // refusal.
    ASSERT_EQ(server::SetSmsAccount(server_.app().settings(), {}, u"shop"_s, u"gateway-secret"_s), QString());
    auto db = accountSet();
    const qint64 customer = db::NextTableId(*db, u"customer"_s);
    // The number "-1234567890" has a minus sign and ten digits. It is eleven characters long, so a
    // check of the length alone would let it through.
    db->execute(u"INSERT INTO customer (id, number, name, class, bp) VALUES (?, 'C1', '甲', '/零售客户', ?)"_s,
                {customer, u"-1234567890"_s});
    auto main = loggedIn();
    // The editor is opened anew for each message, so the second one works with the number
    // corrected in between.
    const auto send = [&](const QString &text) {
        open(*main, {.entryName = u"零售客户录入"_s, .action = u"修改"_s, .recordId = customer},
             [&](client::TFwbaseinfo &editor) {
                 test::OnNestedDialog(editor, [&](QDialog &dialog) {
                     auto *memo = dialog.findChild<QPlainTextEdit *>(u"memo2"_s);
                     // If the memo is missing, this leaves only the inner handler.
                     ASSERT_NE(memo, nullptr);
                     memo->setPlainText(text);
                     dynamic_cast<client::TFdialog &>(dialog).OkClick();
                 });
                 editor.SpeedButton9Click();
             });
    };
    send(u"复查提醒"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{u"客户的手机号码不正确。"_s}) << "eleven characters, not eleven digits";
    // The fake makes its file when it sends something. No file means the number was refused before
    // the gateway was reached.
    EXPECT_FALSE(QFile::exists(gatewayLog));

    db->execute(u"UPDATE customer SET bp = '13800138000' WHERE id = ?"_s, {customer});
    prompter_.clear();
    send(u"复查提醒"_s);
    EXPECT_EQ(prompter_.texts(), QStringList{u"短信发送成功。"_s});
    // The text is kept among the settings of the account set after the message has gone out, under
    // the name for general messages.
    EXPECT_EQ(
        db->query(u"SELECT f_value FROM systemset WHERE mkey = '短信管理' AND name = '一般短信'"_s).first().text(0),
        u"复查提醒"_s);
}

// A kind's shown rows that make an input: typed edits, memos, pictures and
// lists, and chosen edits and reference boxes.
int ShownInputRows(db::Connection &health, const QString &entryName)
{
    // Counts from the layout itself, so the test holds for layouts of any size. Rows that are
    // hidden, have no caption or use another kind of control are left out, because they make no
    // input.
    return int(health
                   .query(u"SELECT count(*) FROM writeset WHERE wname = ? AND setname = '主表字段' AND ifw = 'true' "
                          "AND cfname <> '' AND ((wkind = '手填' AND wobject IN ('dbedit', 'dbmemo', 'dbimage', "
                          "'dbcombobox')) OR (wkind = '选择' AND wobject IN ('dbedit', 'edit')))"_s,
                          {entryName})
                   .first()
                   .integer(0));
}

// Takes each kind through adding, saving and reopening with the layout the client ships, where the
// other tests mostly lay out their own fields. The kinds share one account set, so the totals at
// the end can be counted over all of them.
TEST_P(RecordEditorTest, EveryShippedKindBuildsItsInputsSavesAndComesBackTheSame)
{
    auto db = accountSet();
    // These ids are drawn from the counters, so records saved later by the server get other ones.
    const qint64 employee = db::NextTableId(*db, u"employee"_s);
    const qint64 customer = db::NextTableId(*db, u"customer"_s);
    db->execute(u"INSERT INTO employee (id, number, name) VALUES (?, 'E1', '张三')"_s, {employee});
    db->execute(u"INSERT INTO customer (id, number, name, class) VALUES (?, 'C1', '甲', '/零售客户')"_s, {customer});
    auto main = loggedIn();
    // The typed values of each kind, beside its automatic number and default category.
    const QList<QPair<QString, QMap<QString, QString>>> kinds = {
        {u"零售客户录入"_s, {{u"name"_s, u"王一"_s}, {u"bp"_s, u"13800138000"_s}, {u"birthday"_s, u"02-29"_s}}},
        {u"批发客户录入"_s, {{u"name"_s, u"王二"_s}, {u"txrq"_s, u"2026-12-01"_s}}},
        {u"供货商录入"_s, {{u"name"_s, u"王四"_s}, {u"lxr"_s, u"赵"_s}}},
        {u"商品录入"_s, {{u"name"_s, u"商品一"_s}, {u"lsprice"_s, u"12.5"_s}}},
        {u"其它商品录入"_s, {{u"name"_s, u"护理液"_s}, {u"unit"_s, u"瓶"_s}}},
        {u"设备录入"_s, {{u"name"_s, u"验光仪"_s}}},
        {u"镜架录入"_s, {{u"name"_s, u"镜架一"_s}, {u"color"_s, u"黑"_s}}},
        {u"镜片录入"_s, {{u"name"_s, u"镜片一"_s}, {u"qgd"_s, u"1.25"_s}, {u"sgd"_s, u"0.50"_s}}},
        {u"隐形眼镜录入"_s, {{u"name"_s, u"隐形一"_s}, {u"qgd"_s, u"2.00"_s}, {u"sgd"_s, u"0.00"_s}}},
        {u"服务项目录入"_s, {{u"name"_s, u"验光"_s}}},
        {u"分店仓库录入"_s, {{u"number"_s, u"S9"_s}, {u"name"_s, u"分店九"_s}}},
        {u"员工录入"_s, {{u"number"_s, u"E9"_s}, {u"name"_s, u"李九"_s}}},
        {u"科目录入"_s, {{u"number"_s, u"K9"_s}, {u"name"_s, u"科目九"_s}, {u"class"_s, u"/资产类"_s}}},
        {u"银行帐户录入"_s, {{u"number"_s, u"B9"_s}, {u"name"_s, u"工行九"_s}}},
        {u"费用类型录入"_s, {{u"number"_s, u"F9"_s}, {u"name"_s, u"房租九"_s}}},
        {u"其它收入录入"_s, {{u"number"_s, u"Q9"_s}, {u"name"_s, u"收入九"_s}}},
        {u"固定资产录入"_s, {{u"number"_s, u"G9"_s}, {u"name"_s, u"设备九"_s}, {u"qcmoney"_s, u"100"_s}}},
        {u"客户病历录入"_s, {}},
        {u"工资录入"_s, {{u"department"_s, u"门店"_s}, {u"ABCYF1"_s, u"1000"_s}}},
        {u"民族录入"_s, {{u"pvalue"_s, u"汉族"_s}}},
        {u"职业录入"_s, {{u"pvalue"_s, u"教师"_s}}},
    };
    for (const auto &[kind, values] : kinds) {
        // Puts the kind's name into each failure message, since all kinds pass through the same
        // lines.
        SCOPED_TRACE(kind.toStdString());
        const int inputs = ShownInputRows(data_.Dbsetdata(), kind);
        // An entry name without layout rows would give zero inputs on both sides, and the
        // comparison below would pass without testing anything.
        ASSERT_GT(inputs, 0);
        // Customer and pay month are handed over for each kind alike, which keeps the loop free of
        // special cases.
        const auto added = open(*main,
                                {.entryName = kind,
                                 .action = u"添加"_s,
                                 .customerInfo = QString::number(customer) + u":C1:甲"_s,
                                 .payYear = u"2026"_s,
                                 .payMonth = u"3"_s},
                                [&](client::TFwbaseinfo &editor) {
                                    EXPECT_EQ(editor.fieldInputs().size(), inputs);
                                    for (auto it = values.cbegin(); it != values.cend(); ++it)
                                        TypeInto(editor, it.key(), it.value());
                                    // The employee is part of the pay row's key and normally comes
                                    // from a chooser, so the key is put straight into the record.
                                    if (kind == u"工资录入")
                                        editor.entry().record.setText(u"employeeid", QString::number(employee));
                                    if (kind == u"零售客户录入" || kind == u"镜片录入")
                                        test::SaveScreenshot(editor, u"record-editor-"_s + EntryStem(kind) + u".png"_s);
                                    editor.SpeedButton1Click();
                                });
        ASSERT_TRUE(added.saved) << prompter_.texts().join(u" / "_s).toStdString();
        open(*main, {.entryName = kind, .action = u"修改"_s, .recordId = added.recordId},
             [&](client::TFwbaseinfo &editor) {
                 EXPECT_EQ(editor.fieldInputs().size(), inputs);
                 // Compares what the reopened window shows with what was typed, so the text has to
                 // survive the way to the server and back. "0.50" must not return as "0.5".
                 for (auto it = values.cbegin(); it != values.cend(); ++it)
                     EXPECT_EQ(ShownIn(editor, it.key()), it.value()) << it.key().toStdString();
             });
    }
    // Seven of the kinds are stored as goods: goods, other goods, equipment, frames, lenses,
    // contact lenses and services.
    EXPECT_EQ(db->query(u"SELECT count(*) FROM goods"_s).first().integer(0), 7);
    // Five kinds share the subject table: subjects, bank accounts, expense types, other income and
    // fixed assets. They are counted by their numbers, so subjects that were there before do not
    // matter.
    EXPECT_EQ(
        db->query(u"SELECT count(*) FROM subject WHERE number IN ('K9', 'B9', 'F9', 'Q9', 'G9')"_s).first().integer(0),
        5);
}

// Runs each test once on either engine. No name function is given, so googletest numbers the runs
// 0 for SQLite and 1 for PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, RecordEditorTest, testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL));

} // namespace tfwbaseinfo_test
