// The date range of the dialog mode "日期录入": answered start first, kept in
// the account set's settings when asked, with ids given by the server.

#include "client/core/client_dataset.h"
#include "client/shell/date_range_settings.h"
#include "client/shell/session_modes.h"
#include "client/shell/tfdialog.h"
#include "common/replies.h"
#include "tests/client/shell_fixture.h"

#include <QCheckBox>
#include <QLineEdit>

namespace date_range_test {

using namespace Qt::StringLiterals;

using namespace kalvo;

class DateRangeTest : public test::ShellFixture
{
protected:
    DateRangeTest()
    {
        data_.connectToServer(u"127.0.0.1"_s, server_.port());
        EXPECT_EQ(data_.call(u"login"_s, {u"超级用户"_s, test::kTestPassword}), reply::kTrue);
    }

    db::RowSet rangeRows()
    {
        return accountSet()->query(u"SELECT id, name, f_value FROM systemset WHERE mkey = '日期录入' ORDER BY id"_s);
    }

    // Shows the dialog's controls, sets them, and closes it by OK or by Cancel.
    QStringList closeDialog(const QString &start, bool save, bool ok)
    {
        client::TFdialog dialog({data_, u"2026-12-14"_s});
        dialog.DialogMode = client::kDateRangeMode;
        dialog.BuildDialog();
        built_ = {dialog.control<QLineEdit>(u"edit1"_s)->text(), dialog.control<QLineEdit>(u"edit2"_s)->text(),
                  dialog.control<QCheckBox>(u"checkbox1"_s)->isChecked() ? u"ticked"_s : u"clear"_s};
        dialog.control<QLineEdit>(u"edit1"_s)->setText(start);
        dialog.control<QCheckBox>(u"checkbox1"_s)->setChecked(save);
        if (ok)
            dialog.OkClick();
        else
            dialog.reject();
        return dialog.Answers;
    }

    QStringList built_; // start, end and check box as the dialog showed them
};

TEST_F(DateRangeTest, AnswersTheStartFirstAndStartsFromTheBusinessDate)
{
    EXPECT_EQ(closeDialog(u"2026-01-01"_s, false, true), QStringList({u"2026-01-01"_s, u"2026-12-14"_s}));
    EXPECT_EQ(built_, QStringList({u"2026-12-14"_s, u"2026-12-14"_s, u"clear"_s}));
    EXPECT_TRUE(rangeRows().isEmpty());
}

TEST_F(DateRangeTest, ASavedRangeComesBackAndCancelSavesToo)
{
    EXPECT_TRUE(closeDialog(u"2026-03-01"_s, true, false).isEmpty());
    const db::RowSet rows = rangeRows();
    ASSERT_EQ(rows.size(), 3);
    const qint64 largestTemplateId =
        accountSet()->query(u"SELECT max(id) FROM systemset WHERE mkey <> '日期录入'"_s).first().integer(0);
    EXPECT_GT(rows[0].integer(u"id"), largestTemplateId);
    EXPECT_EQ(rows[1].integer(u"id"), rows[0].integer(u"id") + 1);
    EXPECT_EQ(rows[2].integer(u"id"), rows[0].integer(u"id") + 2);

    closeDialog(u"2026-04-01"_s, true, true);
    // The end always starts at the business date; the start where it was saved.
    EXPECT_EQ(built_, QStringList({u"2026-03-01"_s, u"2026-12-14"_s, u"ticked"_s}));
    EXPECT_EQ(rangeRows().size(), 3);
}

TEST_F(DateRangeTest, UntickingKeepsTheSavedDates)
{
    closeDialog(u"2026-03-01"_s, true, true);
    closeDialog(u"2026-05-01"_s, false, true);
    client::ClientDataSet rows(data_, client::DataSetProvider1);
    rows.open(client::DateRangeSql());
    const client::SavedDateRange saved = client::ReadSavedDateRange(rows.rows());
    EXPECT_FALSE(saved.autoSave);
    EXPECT_EQ(saved.start, u"2026-03-01"_s);
    closeDialog(u"2026-06-01"_s, false, true);
    EXPECT_EQ(built_, QStringList({u"2026-03-01"_s, u"2026-12-14"_s, u"clear"_s}));
}

} // namespace date_range_test
