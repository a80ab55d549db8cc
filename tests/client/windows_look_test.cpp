// Every window of the client, and every mode of the run-time dialog, opened
// offscreen as a caller opens it: at its own size and at
// 1024 × 768 no two visible buttons overlap, every caption fits its control,
// every read-only or disabled editor is drawn as one, and no item view warns.

#include "client/client_windows.h"
#include "client/query/query_operations.h"
#include "client/shell/commands.h"
#include "client/shell/dialog_modes.h"
#include "platform/dialup/fake_dial_up.h"
#include "tests/client/shell_fixture.h"
#include "tests/client/window_look.h"

#include <QApplication>
#include <typeinfo>

namespace windows_look_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

using Fields = QList<QPair<QString, QString>>;

// How each window is opened here: by a caller's fields, in the modes that lay
// it out differently.
const QMultiHash<QString, Fields> &WindowCalls()
{
    static const QMultiHash<QString, Fields> calls = {
        {u"TFworkinfo"_s, {{u"WorkMode"_s, u"业务录入"_s}}},
        {u"TFflow"_s, {}},
        {u"TFchoose"_s, {{u"ChooseMode"_s, u"商品选择"_s}}},
        {u"TFchoose"_s, {{u"ChooseMode"_s, u"批发客户选择"_s}}},
        {u"TFcchoose"_s, {{u"ClassKind"_s, u"商品类别"_s}}},
        {u"TFcchoose:编辑"_s, {{u"ClassKind"_s, u"商品类别"_s}}},
        {u"TFbaseinfo"_s, {{u"BaseKind"_s, u"商品录入"_s}}},
        {u"TFwbaseinfo"_s, {{u"EntryName"_s, u"商品录入"_s}, {u"EntryAction"_s, u"添加"_s}}},
        {u"TFwbaseinfo"_s, {{u"EntryName"_s, u"批发客户录入"_s}, {u"EntryAction"_s, u"添加"_s}}},
        {u"TFkhclear"_s, {}},
        {u"TFsystemconfig"_s, {}},
        {u"TFuserinfo"_s, {}},
        {u"TFset"_s, {{u"SetKind"_s, u"录入"_s}, {u"SetName"_s, u"进货单录入"_s}, {u"EntryPart"_s, u"主表"_s}}},
        {u"TFsystemset"_s, {}},
        {u"TFwcheck"_s, {{u"EntryName"_s, u"进货单录入"_s}, {u"EntryAction"_s, u"添加"_s}}},
        {u"TFwcheck"_s, {{u"EntryName"_s, u"零售订单录入"_s}, {u"EntryAction"_s, u"添加"_s}}},
        {u"TFwcheck"_s, {{u"EntryName"_s, u"拆装/生产单录入"_s}, {u"EntryAction"_s, u"添加"_s}}},
        {u"TFwcheck"_s, {{u"EntryName"_s, u"会计凭证录入"_s}, {u"EntryAction"_s, u"添加"_s}}},
        {u"TFyjc"_s, {}},
        {u"TFcheckinfo"_s, {{u"ListMode"_s, u"业务草稿"_s}}},
        {u"TFbegininfo"_s, {{u"OpeningKind"_s, u"期初库存商品录入"_s}}},
        {u"TFquery"_s, {{u"QueryKind"_s, u"库存查询"_s}}},
        {u"TFqdetail"_s, {{u"DetailKind"_s, u"商品分布查询"_s}, {u"PriceBasis"_s, u"成本均价"_s}}},
        {u"TFfdtozb"_s, {}},
        {u"TFdcalldata"_s, {}},
        {u"TFgetfddata"_s, {}},
        {u"TFdralldata"_s, {}},
    };
    return calls;
}

class WindowsLookTest : public test::ShellFixture
{
protected:
    WindowsLookTest()
    {
        client::RegisterClientWindows(windows_, operations_, [] { return std::make_unique<dialup::FakeDialUp>(); });
    }

    // Looks at the next dialog that comes up, at its own size and at 1024 × 768.
    void lookAtNext(const QString &name)
    {
        driver_.then([this, name](QDialog &dialog) {
            faults_ << test::LookFaults(dialog);
            dialog.resize(1024, 768);
            QApplication::processEvents();
            faults_ << test::LookFaults(dialog);
            seen_ << name;
            dialog.reject();
        });
    }

    client::QueryOperations operations_;
    QStringList faults_;
    QStringList seen_;
};

// Every window a command of the main window opens is called here.
TEST_F(WindowsLookTest, EveryWindowOfTheCommandsIsLookedAt)
{
    for (const client::Command &command : client::ShellCommands()) {
        for (const QString &need : command.needs) {
            if (windows_.hasWindow(need)) {
                EXPECT_TRUE(WindowCalls().contains(need)) << "no call for " << need.toStdString();
            }
        }
    }
}

TEST_F(WindowsLookTest, EveryWindowShowsItsButtonsCaptionsAndEditorsWhole)
{
    auto main = loggedIn();
    const test::ItemViewWarnings warnings;
    QStringList names = WindowCalls().uniqueKeys();
    names.sort();
    for (const QString &name : std::as_const(names)) {
        EXPECT_TRUE(windows_.hasWindow(name)) << name.toStdString();
        for (const Fields &fields : WindowCalls().values(name)) {
            lookAtNext(name);
            main->OpenWindow({name, fields});
        }
    }
    EXPECT_EQ(seen_.size(), WindowCalls().size()) << seen_.join(u' ').toStdString();
    EXPECT_TRUE(faults_.isEmpty()) << faults_.join(u'\n').toStdString();
    EXPECT_EQ(test::ItemViewWarnings::seen(), QStringList());
}

TEST_F(WindowsLookTest, EveryDialogModeShowsItsButtonsCaptionsAndEditorsWhole)
{
    auto main = loggedIn();
    const test::ItemViewWarnings warnings;
    QStringList modes = client::DialogModeNames();
    modes.sort();
    for (const QString &mode : std::as_const(modes)) {
        lookAtNext(mode);
        main->ShowDialog(mode);
    }
    EXPECT_EQ(seen_, modes);
    EXPECT_TRUE(faults_.isEmpty()) << faults_.join(u'\n').toStdString();
    EXPECT_EQ(test::ItemViewWarnings::seen(), QStringList());
}

} // namespace windows_look_test
