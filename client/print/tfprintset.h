#pragma once
// "打印设置": the print dialog every print passes through. It loads the
// layout the caller names into its six tabs (page, the four item groups,
// switches and spacings), lets the operator pick and order the items of each
// group, add and delete items of his own, and previews, prints, writes a PDF
// file or exports through PrintJob, which first saves the dialog into the layout. Callers
// that print at once run FormShow and SpeedButton11Click without showing it.
// Esc and the close button ask first when the settings changed since they
// were loaded or last saved.

#include "client/print/print_job.h"
#include "client/shell/form_dialog.h"

#include <QHash>
#include <QMap>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace kalvo::client {

class PickedItemsModel;

// The spin boxes of the spacing rows: row name and the number of its "SpinEdit".
extern const QList<QPair<QString, int>> kSpacingSpinNumbers;

// Asks for the name of a new item (TFdialog's mode "打印项目名称"); "" when cancelled.
using ItemNameAsker = std::function<QString()>;

class TFprintset : public FormDialog
{
    Q_OBJECT

public:
    TFprintset(const PrintContext &context, const PrintCall &call, ItemNameAsker askName, QWidget *parent = nullptr);

    bool Printed() const { return job_.printed(); }

    void FormShow() override;
    void ComboBox1Change();
    // An entry of a group's check list ticked or unticked.
    void CheckListClickCheck(const QString &group, QListWidgetItem *entry);
    void SpeedButton3Click();  // "添加项目(&I)"
    void SpeedButton4Click();  // "删除项目(&D)"
    void SpeedButton10Click(); // "预览(&V)"
    void SpeedButton11Click(); // "打印(&P)"
    void SpeedButton5Click();  // "电子表格(&E)"
    void SpeedButton13Click(); // "PDF文件(&F)"

protected:
    bool holdsUnsavedChanges() override;

private:
    QWidget *buildPageTab();
    QWidget *buildTitleGroup();
    QWidget *buildPaperGroup();
    QWidget *buildMarginGroup();
    QWidget *buildDirectionGroup();
    QWidget *buildGroupTab(int number, const QString &group);
    QWidget *buildOtherTab();
    QWidget *buildButtons();
    QSpinBox *spin(int number);
    // A button that edits the font of `row` ("大标题", "表格字体" …).
    QToolButton *fontButton(const QString &name, const QString &caption, const QString &row);

    void loadCheckLists(const QList<PrintRow> &rows);
    PrintSettings settings() const;
    void showSettings(const PrintSettings &settings);
    // Runs an output over the dialog's settings and shows what the save made of them.
    void output(void (PrintJob::*run)(PrintSettings &));
    // The group of the current tab, or "" on the page and other tabs.
    QString currentGroup() const;

    PrintCall call_;
    PrintLayoutStore store_;
    PrintJob job_;
    ItemNameAsker askName_;
    QMap<QString, report::FontSpec> fonts_; // the five fonts the font buttons edit, by row
    PrintSettings saved_;                   // as loaded or last saved, to tell a change

    QTabWidget *tabs_;
    QLineEdit *title_;
    QLineEdit *subtitle_;
    QComboBox *paper_;
    QRadioButton *portrait_;
    QRadioButton *landscape_;
    QHash<int, QSpinBox *> spins_; // "SpinEdit" + number
    QList<QCheckBox *> switches_;  // in the order of kSwitches
    QHash<QString, QListWidget *> checkLists_;
    QHash<QString, PickedItemsModel *> picked_;
    bool filling_ = false; // the check lists are being filled, not ticked
};

} // namespace kalvo::client
