// The look check on small hand-made windows: it names overlapping buttons,
// captions wider than their controls and read-only editors drawn like
// editable ones, and passes a window without them. The application draws a
// read-only or disabled editor on the window's ground by itself.

#include "tests/client/window_look.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace window_look_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

struct LookCase {
    const char *what;
    // Adds to a window that already holds the 确定 button at x 10 to 89, y 10 to 35; the positions
    // in the cases are chosen against it.
    std::function<void(QWidget &window)> build;
    QString fault; // a word of the one fault expected; empty for none
};

QLineEdit *LineEditOf(QWidget &window, const QString &text)
{
    // The window owns the editor. The place is fixed, x 10 to 129, so a second editor has to be
    // moved away by its case.
    auto *edit = new QLineEdit(text, &window);
    edit->setGeometry(10, 80, 120, 22);
    return edit;
}

class WindowLookTest : public testing::TestWithParam<LookCase>
{};

TEST_P(WindowLookTest, NamesWhatAPersonSeesWrong)
{
    QDialog window;
    window.setWindowTitle(u"样例"_s);
    window.resize(400, 200);
    (new QPushButton(u"确定(&O)"_s, &window))->setGeometry(10, 10, 80, 26);
    // Widgets are added before show(), because a child added to a window already visible would
    // stay hidden and be skipped by the check.
    GetParam().build(window);
    window.show();
    const QStringList faults = test::LookFaults(window);
    if (GetParam().fault.isEmpty()) {
        EXPECT_EQ(faults, QStringList());
    } else {
        // Exactly one fault is wanted, which also proves that the other checks keep quiet. ASSERT
        // stops here, so first() is not reached with an empty list.
        ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
        EXPECT_TRUE(faults.first().contains(GetParam().fault)) << faults.first().toStdString();
    }
}

// The button positions are traced against 确定, whose last column is 89: a neighbour starting at 92
// is clear of it, one starting at 88 shares two columns and overlaps. Tests are named by index
// because gtest accepts no spaces or punctuation in names.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowLookTest,
    testing::Values(
        LookCase{"buttons apart, read-only and disabled editors",
                 [](QWidget &window) {
                     (new QPushButton(u"取消(&C)"_s, &window))->setGeometry(92, 10, 80, 26);
                     LineEditOf(window, u"12.50"_s)->setReadOnly(true);
                     // Starting at 140 keeps it clear of the first editor, which ends at 129.
                     LineEditOf(window, u"停用"_s)->move(140, 80);
                     // Children are found in the order they were added, so last() is the disabled
                     // editor just created.
                     window.findChildren<QLineEdit *>().last()->setEnabled(false);
                     (new QPlainTextEdit(u"说明"_s, &window))->setGeometry(10, 110, 200, 60);
                     // This editor is a scroll area, so the case also covers the picture taken
                     // from a viewport.
                     window.findChild<QPlainTextEdit *>()->setReadOnly(true);
                 },
                 {}},
        LookCase{"overlapping buttons",
                 [](QWidget &window) { (new QPushButton(u"取消(&C)"_s, &window))->setGeometry(88, 10, 80, 26); },
                 u"overlaps"_s},
        LookCase{"a hidden button over another",
                 [](QWidget &window) {
                     auto *hidden = new QPushButton(u"取消"_s, &window);
                     // Exactly the place of 确定, so the case would fail if hidden buttons were
                     // compared.
                     hidden->setGeometry(10, 10, 80, 26);
                     // An explicit hide() outlasts the later show() of the window.
                     hidden->hide();
                 },
                 {}},
        LookCase{"a button caption cut",
                 [](QWidget &window) {
                     (new QPushButton(u"导出到电子表格文件(&E)"_s, &window))->setGeometry(100, 10, 60, 26);
                 },
                 u"needs"_s},
        LookCase{
            "a check box caption cut",
            [](QWidget &window) { (new QCheckBox(u"启动时显示操作向导"_s, &window))->setGeometry(100, 40, 70, 20); },
            u"needs"_s},
        LookCase{"a label cut",
                 [](QWidget &window) { (new QLabel(u"合计金额：12345.67"_s, &window))->setGeometry(10, 40, 40, 20); },
                 u"needs"_s},
        LookCase{"a read-only editor painted white",
                 [](QWidget &window) {
                     QLineEdit *edit = LineEditOf(window, u"12.50"_s);
                     edit->setReadOnly(true);
                     QPalette white = edit->palette();
                     // Base is the colour behind the text. Setting it on the editor overrides the
                     // look that the application gives read-only editors, so its ground equals
                     // that of an editable one.
                     white.setColor(QPalette::Base, Qt::white);
                     edit->setPalette(white);
                 },
                 u"looks editable"_s},
        LookCase{"an editor made editable again",
                 [](QWidget &window) {
                     QLineEdit *edit = LineEditOf(window, u"12.50"_s);
                     edit->setReadOnly(true);
                     // The check goes by the present state, so having been read-only earlier must
                     // leave no fault.
                     edit->setReadOnly(false);
                 },
                 {}}),
    [](const testing::TestParamInfo<LookCase> &info) { return "case" + std::to_string(info.index); });

} // namespace window_look_test
