// The record editor opened through its door on a client without a server:
// the layout comes from the local settings database, the record from the
// remote data, and what the operator stored comes back as the door's result.

#include "client/masterdata/masterdata_windows.h"
#include "client/masterdata/tfwbaseinfo.h"
#include "client/core/record_doors.h"
#include "client/shell/window_door.h"
#include "tests/client/fake_client_context.h"
#include "tests/client/modal_driver.h"
#include "tests/support/qstring_printer.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace record_editor_door_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Opens the record editor with client::Open, works it from inside its modal dialog and compares
// the result with what was stored. The fixture supplies both sides: the field layout as writeset
// rows in the settings database, and the remote data as row sets looked up by their exact SQL. A
// save goes out as writeBaseinfo, and the reply planted before it supplies the record's id. The
// second suite opens no window and checks that arguments and result survive being turned into
// named text fields and back. This entry name ties the layout rows to the arguments, so both must
// use it.
const QString kEntry = u"员工录入"_s;

// Looks the control up by its column name in the layout, so a name used here needs a field row in
// layOut().
QLineEdit &Field(client::TFwbaseinfo &editor, const QString &efname)
{
    auto *edit = qobject_cast<QLineEdit *>(editor.fieldControl(efname));
    EXPECT_NE(edit, nullptr) << "no line edit " << efname.toStdString();
    return *edit;
}

void Type(client::TFwbaseinfo &editor, const QString &efname, const QString &text)
{
    QLineEdit &edit = Field(editor, efname);
    edit.setText(text);
    // Qt emits textEdited just for typing, not for setText, so the signal is sent by hand;
    // otherwise the editor would miss the change if it listens for edits.
    Q_EMIT edit.textEdited(text);
}

// Takes the button's object name. SpeedButton1 saves and closes, SpeedButton2 saves and goes on to
// a new record, and SpeedButton4 leaves without saving.
void Press(client::TFwbaseinfo &editor, const QString &button)
{
    editor.findChild<QAbstractButton *>(button)->click();
}

class RecordEditorDoor : public testing::Test
{
protected:
    RecordEditorDoor()
    {
        // The window has to be in the registry before client::Open can find it by name.
        client::RegisterMasterDataWindows(windows_);
        layOut();
        db::RowSet columns({{u"id"_s, db::ColumnType::Integer}, {u"name"_s, db::ColumnType::Text}});
        // The condition 1=0 matches no row, so this set has columns only; it is what a new record
        // starts from. The key must equal the editor's statement character for character.
        context_.remote.rowsBySql.insert(u"select * from employee where 1=0"_s, columns);
        db::RowSet stored = columns;
        // Record 7 is the one stored employee, used by the cases that change and view a record.
        stored.append({7, u"张三"_s});
        context_.remote.rowsBySql.insert(u"select * from employee where id=7"_s, stored);
    }

    // The staff layout: its table and one required name.
    void layOut()
    {
        db::Connection &health = context_.settingsDatabase();
        health.execute(u"CREATE TABLE writeset (id INTEGER PRIMARY KEY, wname TEXT, setname TEXT, etname TEXT, "
                       "efname TEXT, cfname TEXT, ord INTEGER, ifw TEXT, wkind TEXT, wobject TEXT, xzname TEXT, "
                       "xzparam TEXT, slist TEXT, def TEXT, site TEXT, lft INTEGER, tp INTEGER, width INTEGER, "
                       "height INTEGER, readonly TEXT, beg TEXT, require TEXT, ifkey TEXT, ifonly TEXT)"_s);
        // One row names the table to be written, and the next statement adds its single field;
        // setname tells the two sorts of row apart.
        health.execute(u"INSERT INTO writeset (wname, setname, etname) VALUES (?, '主表名', 'employee')"_s, {kEntry});
        health.execute(u"INSERT INTO writeset (wname, setname, efname, cfname, ord, ifw, wkind, wobject, width, "
                       "readonly, beg, require, ifkey, ifonly) VALUES (?, '主表字段', 'name', '姓名', 1, 'true', "
                       "'手填', 'dbedit', 120, 'false', 'true', 'true', 'false', 'false')"_s,
                       {kEntry});
    }

    // Declared before context_, which is constructed from it: members are built in this order and
    // destroyed in reverse, so the registry outlives the context.
    client::WindowRegistry windows_;
    test::FakeClientContext context_{windows_};
};

// act runs while the editor is open and stands for the operator; result is what the door must
// return after the editor has closed.
struct DoorCase {
    const char *what;
    client::RecordEditor::Args args;
    std::function<void(client::TFwbaseinfo &editor, test::FakeRemoteData &remote)> act;
    client::RecordEditor::Result result;
};

TEST_F(RecordEditorDoor, GivesBackWhatTheOperatorStored)
{
    const DoorCase cases[] = {
        {"two added, the second with 存盘退出",
         {.entryName = kEntry, .action = u"添加"_s},
         [](client::TFwbaseinfo &editor, test::FakeRemoteData &remote) {
             Type(editor, u"name"_s, u"李四"_s);
             // The reply is planted before each save because it becomes the new record's id: first
             // 41, then 42. In the result recordId is the last one saved, while savedIds holds
             // both in the order of saving.
             remote.replies.insert(u"writeBaseinfo"_s, u"41"_s);
             Press(editor, u"SpeedButton2"_s);
             EXPECT_EQ(Field(editor, u"name"_s).text(), QString()) << "cleared for the next record";
             Type(editor, u"name"_s, u"王五"_s);
             remote.replies.insert(u"writeBaseinfo"_s, u"42"_s);
             Press(editor, u"SpeedButton1"_s);
         },
         {.saved = true, .recordId = 42, .savedIds = {41, 42}}},
        {"one added with 存盘继续, then 放弃退出 on the next, new one",
         {.entryName = kEntry, .action = u"添加"_s},
         [](client::TFwbaseinfo &editor, test::FakeRemoteData &remote) {
             // Leaving the second, unsaved record gives saved = false and recordId 0, yet savedIds
             // still holds 41. A caller that checks saved alone would miss the record that was
             // stored.
             Type(editor, u"name"_s, u"李四"_s);
             remote.replies.insert(u"writeBaseinfo"_s, u"41"_s);
             Press(editor, u"SpeedButton2"_s);
             Press(editor, u"SpeedButton4"_s);
         },
         {.saved = false, .recordId = 0, .savedIds = {41}}},
        {"record 7 changed",
         {.entryName = kEntry, .action = u"修改"_s, .recordId = 7},
         [](client::TFwbaseinfo &editor, test::FakeRemoteData &remote) {
             // The stored name must be there before the change, which shows that the editor loaded
             // record 7 and didn't start an empty one.
             EXPECT_EQ(Field(editor, u"name"_s).text(), u"张三"_s);
             Type(editor, u"name"_s, u"张三丰"_s);
             remote.replies.insert(u"writeBaseinfo"_s, u"7"_s);
             Press(editor, u"SpeedButton1"_s);
         },
         {.saved = true, .recordId = 7, .savedIds = {7}}},
        {"record 7 viewed",
         {.entryName = kEntry, .action = u"查看"_s, .recordId = 7},
         [](client::TFwbaseinfo &editor, test::FakeRemoteData &) {
             // When viewing, the field is filled but disabled. The result keeps the id 7 it was
             // opened with, though nothing was saved.
             EXPECT_EQ(Field(editor, u"name"_s).text(), u"张三"_s);
             EXPECT_FALSE(Field(editor, u"name"_s).isEnabled());
             Press(editor, u"SpeedButton4"_s);
         },
         {.saved = false, .recordId = 7, .savedIds = {}}},
    };
    for (const DoorCase &c : cases) {
        // Each case gets its own driver, so done() and unexpected() speak for that case alone. The
        // context is shared, however, and a planted reply stays until the next case replaces it.
        test::ModalDriver driver;
        // Queued before the editor is opened, because client::Open returns only once the dialog
        // has closed. The cast to a reference throws if some other dialog appears.
        driver.then(
            [this, &c](QDialog &dialog) { c.act(dynamic_cast<client::TFwbaseinfo &>(dialog), context_.remote); });
        const client::RecordEditor::Result result = client::Open<client::RecordEditor>(context_, c.args);
        EXPECT_TRUE(driver.done()) << c.what;
        EXPECT_TRUE(driver.unexpected().isEmpty()) << c.what << ": " << driver.unexpected().join(u", "_s).toStdString();
        EXPECT_EQ(result.saved, c.result.saved) << c.what;
        EXPECT_EQ(result.recordId, c.result.recordId) << c.what;
        EXPECT_EQ(result.savedIds, c.result.savedIds) << c.what;
    }
}

// The fields the menu and the queued operations open the editor with reach
// it as the door's arguments, and its result reads back unchanged.
TEST(RecordEditorFields, ArgsAndResultSurviveTheirFields)
{
    // recordId is not set here, so the call below must leave its field out rather than send a
    // number for it.
    const client::RecordEditor::Args args{.entryName = u"工资录入"_s,
                                          .action = u"添加"_s,
                                          .customerInfo = u"3:LS0003:王小明"_s,
                                          .payYear = u"2026"_s,
                                          .payMonth = u"12"_s};
    const client::WindowCall call = client::RecordEditor::callOf(args);
    EXPECT_EQ(call.window, u"TFwbaseinfo"_s);
    EXPECT_EQ(call.field(u"RecordId"), QString()) << "no record: the field is left out";
    // Reading the fields back must give equal arguments, including the colons in the customer text
    // and the month as text.
    EXPECT_TRUE(client::RecordEditor::argsOf(call) == args);
    const client::RecordEditor::Result result{.saved = true, .recordId = 42, .savedIds = {41, 42}};
    // The list of ids travels as one comma-separated text, so {41, 42} becomes "41,42" and has to
    // be split again on the way back.
    EXPECT_EQ(client::RecordEditor::fieldsOf(result).value(u"SavedIds"_s), u"41,42"_s);
    EXPECT_TRUE(client::RecordEditor::resultOf(client::RecordEditor::fieldsOf(result)) == result);
    EXPECT_FALSE(client::RecordEditor::resultOf({{u"Saved"_s, u"yes"_s}}).saved) << "only \"true\" is saved";
}

} // namespace record_editor_door_test
