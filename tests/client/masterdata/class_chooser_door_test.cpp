// The category chooser opened through its door on a client without a
// server: the tree comes from the account set's row as the remote data
// answers it, and what the operator does comes back as the door's result.

#include "client/masterdata/masterdata_windows.h"
#include "client/masterdata/tfcchoose.h"
#include "client/core/chooser_doors.h"
#include "client/core/class_tree.h"
#include "client/shell/window_door.h"
#include "tests/client/fake_client_context.h"
#include "tests/client/modal_driver.h"
#include "tests/support/qstring_printer.h"

#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace class_chooser_door_test {

using namespace kalvo;
using namespace Qt::StringLiterals;


// Runs the category chooser as a modal dialog against a stored tree, with a scripted step playing
// the operator. The step is queued first, then the blocking Open call shows the dialog, the step
// works its buttons and tree, and the result Open returns is compared with the case. Widgets are
// found by object name, so the steps depend on the names the dialog gives them. One context serves
// all the cases, so the closing checks on writes cover every one of them.
void Press(QDialog &chooser, const QString &caption)
{
    chooser.findChild<QPushButton *>(caption)->click();
}

// The recursive flag is needed because 现金 lies below 资产类 and a search of the top level would miss
// it. A failed assertion leaves only this helper, so the calling step goes on to press its buttons
// and the dialog can still close.
void Select(QDialog &chooser, const QString &name)
{
    auto *tree = chooser.findChild<QTreeWidget *>(u"TreeView1"_s);
    const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    tree->setCurrentItem(found.first());
}

struct DoorCase {
    const char *what;
    std::function<void(QDialog &chooser)> act;
    bool selected;
    QString path;
};

TEST(ClassChooserDoor, GivesBackWhatTheOperatorChoseInTheTreeTheRemoteDataHolds)
{
    client::WindowRegistry windows;
    client::RegisterMasterDataWindows(windows);
    test::FakeClientContext context(windows);
    db::RowSet stored({{u"f_value"_s, db::ColumnType::Text}});
    stored.append({client::WriteClassTree({{0, u"资产类"_s}, {1, u"现金"_s}, {0, u"负债类"_s}})});
    context.remote.rowsBySql.insert(u"select f_value from t_blob where f_name='科目类别'"_s, stored);

    const DoorCase cases[] = {
        {"a node chosen, then OK",
         [](QDialog &chooser) {
             Select(chooser, u"现金"_s);
             Press(chooser, u"选中(&Z)"_s);
             Press(chooser, u"确定(&O)"_s);
         },
         true, u"/资产类/现金"_s},
        {"OK on a cleared path", [](QDialog &chooser) { Press(chooser, u"确定(&O)"_s); }, true, QString()},
        {"a node chosen, then cancelled",
         [](QDialog &chooser) {
             Select(chooser, u"负债类"_s);
             Press(chooser, u"选中(&Z)"_s);
             Press(chooser, u"取消(&C)"_s);
         },
         false, QString()},
    };
    for (const DoorCase &c : cases) {
        // Each case needs its own driver with the step queued before Open, which returns only once
        // the dialog is closed. Checking done() matters most for the cancelled case, whose false
        // and empty path would prove little if the step had not run.
        test::ModalDriver driver;
        driver.then(c.act);
        const client::ClassChooser::Result chosen = client::Open<client::ClassChooser>(context, {u"科目类别"_s});
        EXPECT_TRUE(driver.done()) << c.what;
        EXPECT_EQ(chosen.selected, c.selected) << c.what;
        EXPECT_EQ(chosen.path, c.path) << c.what;
    }
    EXPECT_TRUE(context.remote.writes.isEmpty());
    EXPECT_TRUE(context.remote.applied.isEmpty()) << "choosing saves no tree";
}


} // namespace class_chooser_door_test
