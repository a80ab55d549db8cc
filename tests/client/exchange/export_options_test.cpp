// The export windows' plain logic: the arguments of `fdtozb` and
// `dcalldata`, the option rows both ways, the markers each option set
// advances, and the check that the server staged its package.

#include "client/exchange/export_options.h"
#include "tests/support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace export_options_test {

using namespace kalvo;
using client::ExportChecks;

// Builds a window's state by hand. Only the named controls are entered, as true; a control that is
// absent has to read as false. All five date boxes are filled whatever the form, so one helper
// serves both forms, and a test with other needs overwrites single boxes afterwards.
ExportChecks Checks(const QStringList &checked, const QString &from = "2026-12-14", const QString &to = "2026-12-14")
{
    ExportChecks checks;
    for (const QString &control : checked)
        checks.checked.insert(control, true);
    // Edit1 and Edit2 form one period of the branch form and Edit4 and Edit5 the other, so 1 and 4
    // get the start and 2 and 5 the end. Edit3 is no date of that form and does not appear in its
    // argument.
    for (const QString &edit : QStringList{"Edit1", "Edit3", "Edit4"})
        checks.texts.insert(edit, from);
    for (const QString &edit : QStringList{"Edit2", "Edit5"})
        checks.texts.insert(edit, to);
    return checks;
}

using OptionRows = QList<QPair<QString, QString>>;

TEST(ExportArgumentTest, FdtozbBeginsWithAnEmptyItemInItsOrder)
{
    const client::ExportForm &form = client::FdtozbForm();
    // The whole string is compared, which fixes the order of the items, the lower-case edit names
    // and an explicit "false" for each unchecked control. The leading bar is part of the format:
    // split at the bars, the first item is empty.
    EXPECT_EQ(client::ExportArgument(form, Checks({"RadioButton1", "RadioButton4", "RadioButton12"})),
              "|RadioButton1=true|RadioButton2=false|RadioButton3=false|CheckBox1=false|RadioButton4=true"
              "|RadioButton5=false|CheckBox6=false|RadioButton12=true|RadioButton13=false|RadioButton14=false"
              "|edit1=2026-12-14|edit2=2026-12-14|edit4=2026-12-14|edit5=2026-12-14");
    // Two different dates are needed here, since with equal ones a swap of start and end would go
    // unnoticed. The start must come out in edit1 and edit4, the end in edit2 and edit5.
    EXPECT_EQ(client::ExportArgument(form, Checks({"RadioButton3", "CheckBox1", "RadioButton5", "RadioButton14"},
                                                  "2006-03-01", "2006-03-15")),
              "|RadioButton1=false|RadioButton2=false|RadioButton3=true|CheckBox1=true|RadioButton4=false"
              "|RadioButton5=true|CheckBox6=false|RadioButton12=false|RadioButton13=false|RadioButton14=true"
              "|edit1=2006-03-01|edit2=2006-03-15|edit4=2006-03-01|edit5=2006-03-15");
}

TEST(ExportArgumentTest, DcalldataBeginsWithCheckBox1AndCarriesCheckBox5)
{
    const client::ExportForm &form = client::DcalldataForm();
    QStringList all;
    // Checks all of the form's argument controls at once, even radio buttons that would exclude
    // each other in a window. The argument is built from the map alone, so every item reads true
    // and what is left to compare is the names and their order.
    for (const QString &control : form.argumentControls)
        all << control;
    ExportChecks checks = Checks(all, "2006-03-01", "2006-03-15");
    // Here the periods are Edit1 to Edit2 and Edit3 to Edit4, unlike the helper's pairing, which
    // puts the start date into both Edit3 and Edit4. Overwriting them gives the four boxes four
    // distinct dates.
    checks.texts.insert("Edit3", "2006-03-02");
    checks.texts.insert("Edit4", "2006-03-16");
    EXPECT_EQ(client::ExportArgument(form, checks),
              "CheckBox1=true|RadioButton1=true|RadioButton2=true|CheckBox2=true|RadioButton3=true|RadioButton4=true"
              "|CheckBox3=true|RadioButton5=true|RadioButton6=true|CheckBox4=true|RadioButton7=true"
              "|RadioButton8=true|CheckBox5=true|RadioButton9=true|RadioButton10=true|RadioButton11=true"
              "|CheckBox6=true|RadioButton12=true|RadioButton13=true|RadioButton14=true"
              "|edit1=2006-03-01|edit2=2006-03-15|edit3=2006-03-02|edit4=2006-03-16");
}

TEST(OptionRowsTest, EachStoredValueChecksItsControl)
{
    struct Case {
        const client::ExportForm &form;
        QString row;
        QString value;
        QString control;
    };
    const client::ExportForm &branch = client::FdtozbForm();
    const client::ExportForm &office = client::DcalldataForm();
    // The same row and value can belong to different controls on the two forms: "新增客商" is
    // RadioButton5 on the branch form but RadioButton2 on the head office's. A lookup by value
    // without the form would fail these cases.
    const QList<Case> cases{
        {branch, "是否导出往来客商", "true", "CheckBox1"},
        {branch, "导出哪些客商", "全部客商", "RadioButton4"},
        {branch, "导出哪些客商", "新增客商", "RadioButton5"},
        {branch, "是否导出客户病历", "true", "CheckBox6"},
        {branch, "导出哪些客户病历", "全部病历", "RadioButton12"},
        {branch, "导出哪些客户病历", "新增病历", "RadioButton13"},
        {branch, "导出哪些客户病历", "某段时期的病历", "RadioButton14"},
        {branch, "导出哪些业务单据", "新增单据", "RadioButton1"},
        {branch, "导出哪些业务单据", "全部单据", "RadioButton2"},
        {branch, "导出哪些业务单据", "一段时期内的单据", "RadioButton3"},
        {office, "导出哪些客商", "新增客商", "RadioButton2"},
        {office, "是否导出库存商品", "true", "CheckBox2"},
        {office, "导出哪些商品", "新增商品", "RadioButton4"},
        {office, "导出哪些职员", "全部职员", "RadioButton5"},
        {office, "导出哪些科目", "新增科目", "RadioButton8"},
        {office, "是否导出用户权限及密码", "true", "CheckBox5"},
        {office, "导出哪些业务单据", "全部单据", "RadioButton10"},
        {office, "导出哪些客户病历", "某段时期的病历", "RadioButton14"},
    };
    for (const Case &c : cases) {
        // Answers for the case's row alone and reports all other rows as missing, so the result
        // must be exactly the one control. Any further control in the list would mean that a
        // missing row had checked something.
        const auto stored = [&](const QString &name) -> std::optional<QString> {
            return name == c.row ? std::optional(c.value) : std::nullopt;
        };
        EXPECT_EQ(client::RestoredControls(c.form.rows, stored), QStringList{c.control})
            << (c.row + " " + c.value).toStdString();
    }
}

TEST(OptionRowsTest, AnUnknownValueOrAMissingRowChecksNothing)
{
    // "True " differs from the stored "true" by its capital and its trailing space, so the match
    // has to be exact, without trimming or folding case. The other value is a text none of the
    // document buttons stands for.
    const auto stored = [](const QString &name) -> std::optional<QString> {
        if (name == "导出哪些业务单据")
            return "上次的单据";
        if (name == "是否导出往来客商")
            return "True ";
        return std::nullopt;
    };
    EXPECT_TRUE(client::RestoredControls(client::FdtozbForm().rows, stored).isEmpty());
}

TEST(OptionRowsTest, TheCloseWritesTheRowsInTheirOrder)
{
    // The controls are named out of order on purpose, because the result must follow the form's
    // rows. A check box gives "true" or "false"; a group of radio buttons gives one row with the
    // checked button's text.
    EXPECT_EQ(client::OptionRowValues(client::FdtozbForm().rows,
                                      Checks({"CheckBox6", "RadioButton14", "RadioButton2", "RadioButton5"})),
              (OptionRows{{"是否导出往来客商", "false"},
                          {"导出哪些客商", "新增客商"},
                          {"是否导出客户病历", "true"},
                          {"导出哪些客户病历", "某段时期的病历"},
                          {"导出哪些业务单据", "全部单据"}}));
    // CheckBox2 is not checked, yet its row is written as "false" and the choice below it,
    // RadioButton4, is still stored as "新增商品". A choice thus outlasts the switching off of its
    // check box.
    EXPECT_EQ(client::OptionRowValues(client::DcalldataForm().rows,
                                      Checks({"CheckBox1", "RadioButton1", "RadioButton11", "RadioButton4", "CheckBox3",
                                              "RadioButton6", "RadioButton7", "RadioButton13", "CheckBox5"})),
              (OptionRows{{"是否导出往来客商", "true"},
                          {"导出哪些客商", "全部客商"},
                          {"导出哪些业务单据", "一段时期内的单据"},
                          {"是否导出库存商品", "false"},
                          {"导出哪些商品", "新增商品"},
                          {"是否导出内部职员", "true"},
                          {"导出哪些职员", "新增职员"},
                          {"是否导出会计科目", "false"},
                          {"导出哪些科目", "全部科目"},
                          {"是否导出客户病历", "false"},
                          {"导出哪些客户病历", "新增病历"},
                          {"是否导出用户权限及密码", "true"}}));
}

TEST(ExportMarkersTest, EachOptionSetAdvancesItsMarkers)
{
    // Each value carries its table's name, so an expected "goods#" also proves which counter the
    // marker was read from.
    const auto counter = [](const QString &table) -> std::optional<QString> {
        if (table == "subject")
            return std::nullopt; // no counter row: its marker stays
        return table + "#";
    };
    struct Case {
        const client::ExportForm &form;
        QStringList checked;
        OptionRows markers;
    };
    const client::ExportForm &branch = client::FdtozbForm();
    const client::ExportForm &office = client::DcalldataForm();
    // A marker moves when its kind is exported as new or as all. A period moves none: RadioButton3
    // leaves the document marker and RadioButton14 the case record marker. A radio button without
    // its check box counts for nothing, as RadioButton12 without CheckBox6 shows, and the head
    // office's CheckBox2 moves two markers at once.
    const QList<Case> cases{
        {branch, {"RadioButton1", "RadioButton4", "RadioButton12"}, {{"最后一张业务单据的标识", "maincheck#"}}},
        {branch, {"RadioButton3", "CheckBox1", "RadioButton5"}, {{"最后一个客商的标识", "customer#"}}},
        {branch,
         {"RadioButton2", "CheckBox6", "RadioButton13"},
         {{"最后一张业务单据的标识", "maincheck#"}, {"最后一个客户病历的标识", "customerbl#"}}},
        {branch, {"RadioButton3", "CheckBox6", "RadioButton14"}, {}},
        {branch, {"RadioButton3", "RadioButton12"}, {}},
        {office,
         {"CheckBox2", "CheckBox4", "CheckBox5", "RadioButton11"},
         {{"最后一个商品的标识", "goods#"}, {"最后一个库存商品的标识", "storegoods#"}}},
        {office,
         {"CheckBox1", "CheckBox3", "RadioButton10", "CheckBox6", "RadioButton12"},
         {{"最后一个客商的标识", "customer#"},
          {"最后一个职员的标识", "employee#"},
          {"最后一张业务单据的标识", "maincheck#"},
          {"最后一个客户病历的标识", "customerbl#"}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(client::MarkerValues(c.form.markers, Checks(c.checked), counter), c.markers)
            << c.checked.join(",").toStdString();
}

TEST(PackageCheckTest, OnlyAFileWrittenSinceTheCallCounts)
{
    QTemporaryDir folder;
    const QDateTime called = QDateTime::currentDateTime();
    EXPECT_FALSE(client::PackageWritten(folder.path(), "maincheck.db", called)) << "missing";
    QFile file(folder.filePath("maincheck.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    EXPECT_TRUE(client::PackageWritten(folder.path(), "maincheck.db", called));
    // The check goes by file name: a fresh maincheck.db does not vouch for t_blob.db in the same
    // folder.
    EXPECT_FALSE(client::PackageWritten(folder.path(), "t_blob.db", called));
    // QFile sets a file's time only while it is open, and ReadWrite keeps the content. The file
    // then exists under the right name but is 60 seconds older than the call, so its age alone
    // must fail it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(called.addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_FALSE(client::PackageWritten(folder.path(), "maincheck.db", called)) << "left by an earlier export";
}

} // namespace export_options_test
