#pragma once
// The query window's custom tab "自定义查询" (`TabSheet2`): the item and
// operator lists, the value editor of the item chosen, the clause composer,
// the condition text `Memo1` and its files. Its run, reset and by-class
// buttons the window answers.

#include "client/query/readset_rows.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace kalvo::client {

class QueryContext;
class WindowRegistry;
enum class ValueEditorKind;

class CustomQueryTab : public QWidget
{
    Q_OBJECT

public:
    CustomQueryTab(QueryContext &context, const WindowRegistry &windows);

    // The items of the custom definition of `kind`; the first, then 商品全名,
    // 客商全名 or 全名 (the last of them there) chosen, with the operator "包含".
    void showItems(const QString &kind);
    QString conditionText() const;
    void setConditionText(const QString &text);
    void enableByClass(bool enabled);
    // The buttons and the memo against the right edge.
    void layOut();

Q_SIGNALS:
    void runClicked();
    void byClassClicked();
    void resetClicked();

private:
    void addClause();      // "添加(&I)"
    void saveConditions(); // "保存条件(&S)"
    void loadConditions(); // "装入条件(&O)"
    void enableJoiners();
    void itemChosen();
    void operatorChosen();
    void buildValueEditor();
    QWidget *makeValueCompanion(ValueEditorKind kind, QWidget *editor);
    void dropValueEditor();
    QString valueText() const;
    ReadsetRow *itemOfTag(int tag);
    void valueEntered(QWidget *edit);
    void chooseValue(int tag);

    QueryContext &context_;
    const WindowRegistry &windows_;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QLabel *valueLabel_;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QFrame *Bevel1;
    QPlainTextEdit *Memo1;
    QToolButton *add_;
    QToolButton *run_;
    QToolButton *reset_;
    QToolButton *load_;
    QToolButton *help_;
    QToolButton *byClass_;
    QToolButton *save_;
    QList<ReadsetRow> items_;          // the custom definition's items (Qgetset3)
    const ReadsetRow *item_ = nullptr; // the item last chosen
};

} // namespace kalvo::client
