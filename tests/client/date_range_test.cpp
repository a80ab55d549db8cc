// The date range of the dialog mode "日期录入": answered start first, kept in
// the account set's settings when asked, with ids given by the server.

#include "client/shell/client_dataset.h"
#include "client/shell/date_range_settings.h"
#include "client/shell/session_modes.h"
#include "client/shell/tfdialog.h"
#include "common/replies.h"
#include "tests/client/shell_fixture.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace kalvo;

namespace {

class DateRangeTest : public test::ShellFixture
{
protected:
    DateRangeTest()
    {
        data_.connectToServer(QStringLiteral("127.0.0.1"), server_.port());
        EXPECT_EQ(data_.call(QStringLiteral("login"), {QStringLiteral("超级用户"), test::kTestPassword}), reply::kTrue);
    }

    db::RowSet rangeRows()
    {
        return accountSet()->query(
            QStringLiteral("SELECT id, name, f_value FROM systemset WHERE mkey = '日期录入' ORDER BY id"));
    }

    // Shows the dialog's controls, sets them, and closes it by OK or by Cancel.
    QStringList closeDialog(const QString &start, bool save, bool ok)
    {
        client::TFdialog dialog({data_, QStringLiteral("2026-12-14")});
        dialog.DialogMode = client::kDateRangeMode;
        dialog.BuildDialog();
        built_ = {dialog.control<QLineEdit>(QStringLiteral("edit1"))->text(),
                  dialog.control<QLineEdit>(QStringLiteral("edit2"))->text(),
                  dialog.control<QCheckBox>(QStringLiteral("checkbox1"))->isChecked() ? QStringLiteral("ticked")
                                                                                      : QStringLiteral("clear")};
        dialog.control<QLineEdit>(QStringLiteral("edit1"))->setText(start);
        dialog.control<QCheckBox>(QStringLiteral("checkbox1"))->setChecked(save);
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
    EXPECT_EQ(closeDialog(QStringLiteral("2026-01-01"), false, true),
              QStringList({QStringLiteral("2026-01-01"), QStringLiteral("2026-12-14")}));
    EXPECT_EQ(built_,
              QStringList({QStringLiteral("2026-12-14"), QStringLiteral("2026-12-14"), QStringLiteral("clear")}));
    EXPECT_TRUE(rangeRows().isEmpty());
}

TEST_F(DateRangeTest, ASavedRangeComesBackAndCancelSavesToo)
{
    EXPECT_TRUE(closeDialog(QStringLiteral("2026-03-01"), true, false).isEmpty());
    const db::RowSet rows = rangeRows();
    ASSERT_EQ(rows.size(), 3);
    const qint64 largestTemplateId =
        accountSet()
            ->query(QStringLiteral("SELECT max(id) FROM systemset WHERE mkey <> '日期录入'"))
            .first()
            .integer(0);
    EXPECT_GT(rows[0].integer(u"id"), largestTemplateId);
    EXPECT_EQ(rows[1].integer(u"id"), rows[0].integer(u"id") + 1);
    EXPECT_EQ(rows[2].integer(u"id"), rows[0].integer(u"id") + 2);

    closeDialog(QStringLiteral("2026-04-01"), true, true);
    // The end always starts at the business date; the start where it was saved.
    EXPECT_EQ(built_,
              QStringList({QStringLiteral("2026-03-01"), QStringLiteral("2026-12-14"), QStringLiteral("ticked")}));
    EXPECT_EQ(rangeRows().size(), 3);
}

TEST_F(DateRangeTest, UntickingKeepsTheSavedDates)
{
    closeDialog(QStringLiteral("2026-03-01"), true, true);
    closeDialog(QStringLiteral("2026-05-01"), false, true);
    client::ClientDataSet rows(data_, client::DataSetProvider1);
    rows.open(client::DateRangeSql());
    const client::SavedDateRange saved = client::ReadSavedDateRange(rows.rows());
    EXPECT_FALSE(saved.autoSave);
    EXPECT_EQ(saved.start, QStringLiteral("2026-03-01"));
    closeDialog(QStringLiteral("2026-06-01"), false, true);
    EXPECT_EQ(built_,
              QStringList({QStringLiteral("2026-03-01"), QStringLiteral("2026-12-14"), QStringLiteral("clear")}));
}

} // namespace
