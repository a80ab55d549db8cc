// The custom tab: the item and operator lists, the value editor of the item
// chosen, the joiner buttons and the memo of conditions.

#include "client/query/window/tfquery.h"

#include "client/query/condition_choosers.h"
#include "client/query/query_kinds.h"
#include "client/shell/failure_handler.h"
#include "client/shell/window_registry.h"
#include "platform/widgets/date_picker_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kValueEditor = u"qvalue"_s;
const QString kValueCompanion = u"qvalue_1"_s;
constexpr int kEditorTop = 8;

bool TakesNoValue(const QString &op)
{
    return op == u"为空或为零"_s || op == u"不为空"_s;
}

QLabel *Caption(QWidget *tab, const QString &text, int left)
{
    auto *label = new QLabel(text, tab);
    label->move(left, kEditorTop + 3);
    label->adjustSize();
    return label;
}

} // namespace

QWidget *TFquery::makeCustomTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(u"TabSheet2"_s);
    Caption(tab, u"查询项目："_s, 5);
    ComboBox1 = new QComboBox(tab);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->setGeometry(65, kEditorTop, 120, 22);
    Caption(tab, u"条件："_s, 190);
    ComboBox2 = new QComboBox(tab);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    ComboBox2->addItems({u"小于"_s, u"小于等于"_s, u"等于"_s, u"不等于"_s, u"大于等于"_s, u"大于"_s, u"包含"_s,
                         u"不包含"_s, u"为空或为零"_s, u"不为空"_s});
    ComboBox2->setGeometry(228, kEditorTop, 90, 22);
    CheckBox1 = new QCheckBox(u"("_s, tab);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setGeometry(322, kEditorTop, 32, 22);
    valueLabel_ = Caption(tab, u"值："_s, 356);
    CheckBox2 = new QCheckBox(u")"_s, tab);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setGeometry(480, kEditorTop, 32, 22);
    RadioButton1 = new QRadioButton(u"并且"_s, tab);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton1->setGeometry(5, kEditorTop + 26, 50, 20);
    RadioButton2 = new QRadioButton(u"或者"_s, tab);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton2->setGeometry(60, kEditorTop + 26, 50, 20);
    RadioButton1->setEnabled(false);
    RadioButton2->setEnabled(false);
    button(tab, u"SpeedButton4"_s, u"添加(&I)"_s)->setGeometry(0, kEditorTop, 70, 22);
    Bevel1 = new QFrame(tab);
    Bevel1->setObjectName(u"Bevel1"_s);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(5, kEditorTop + 48, 100, 2);
    Memo1 = new QPlainTextEdit(tab);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setGeometry(5, kEditorTop + 54, 100, 60);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TFquery::Memo1Change);
    const int top = kEditorTop + 54;
    button(tab, u"SpeedButton6"_s, u"查询(&Q)"_s, &TFquery::SpeedButton6Click)->setGeometry(0, top, 90, 22);
    button(tab, u"SpeedButton5"_s, u"重置(&R)"_s, &TFquery::SpeedButton5Click)->setGeometry(0, top + 24, 90, 22);
    button(tab, u"SpeedButton13"_s, u"装入条件(&O)"_s)->setGeometry(0, top + 48, 90, 22);
    button(tab, u"SpeedButton8"_s, u"帮助(&H)"_s)->setGeometry(0, top + 72, 90, 22);
    button(tab, u"SpeedButton12"_s, u"按类查询(&T)"_s, &TFquery::SpeedButton12Click)->setGeometry(0, top, 90, 22);
    button(tab, u"SpeedButton2"_s, u"保存条件(&S)"_s)->setGeometry(0, top + 24, 90, 22);
    buttons_[u"SpeedButton8"_s]->hide();
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { ComboBox1Change(); }); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { Guarded([this] { ComboBox2Change(); }); });
    return tab;
}

// The items of the custom definition; the first, then 商品全名, 客商全名 or
// 全名 (the last of them there) chosen, with the operator "包含".
void TFquery::fillCustomItems()
{
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->clear();
    customItems_ = ShownReadsetRows(health(), CustomRowsName(QueryKind), kConditionRows);
    for (const ReadsetRow &row : customItems_)
        if (row.qstring.isEmpty())
            ComboBox1->addItem(row.cfname);
    if (ComboBox1->count() == 0)
        return;
    ComboBox1->setCurrentIndex(0);
    for (const QString &name : {u"商品全名"_s, u"客商全名"_s, u"全名"_s})
        if (const int index = ComboBox1->findText(name); index >= 0)
            ComboBox1->setCurrentIndex(index);
    ComboBox1Change();
    ComboBox2->setCurrentText(u"包含"_s);
}

void TFquery::ComboBox1Change()
{
    dropValueEditor();
    const QString caption = ComboBox1->currentText();
    customItem_ = -1;
    for (qsizetype i = 0; i < customItems_.size(); ++i)
        if (customItems_[i].cfname.compare(caption, Qt::CaseInsensitive) == 0) {
            customItem_ = i;
            break;
        }
    buildValueEditor();
}

void TFquery::ComboBox2Change()
{
    dropValueEditor();
    if (!TakesNoValue(ComboBox2->currentText()))
        buildValueEditor();
}

void TFquery::dropValueEditor()
{
    for (const QString &name : {kValueEditor, kValueCompanion})
        delete TabSheet2->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

// "qvalue" at the label "值：", and its chooser button or date picker "qvalue_1".
void TFquery::buildValueEditor()
{
    if (customItem_ < 0)
        return;
    const ReadsetRow &item = customItems_[customItem_];
    QWidget *editor = nullptr;
    if (item.wobject == u"combobox"_s) {
        auto *box = new QComboBox(TabSheet2);
        box->setEditable(true);
        box->addItems(item.xzparam.split(u"，"_s, Qt::SkipEmptyParts));
        editor = box;
    } else if (item.wobject == u"edit"_s) {
        editor = new QLineEdit(TabSheet2);
    } else {
        return;
    }
    editor->setObjectName(kValueEditor);
    editor->setProperty("tag", item.ord);
    editor->setGeometry(valueLabel_->x(), ComboBox2->y(), qMax(item.width, 40), ComboBox2->height());
    editor->show();
    QWidget *last = editor;
    if (item.wobject == u"edit"_s && !item.xzname.isEmpty()) {
        QWidget *companion = nullptr;
        if (item.xzname.contains(u"日期"_s)) {
            auto *picker = new widgets::DatePickerButton(TabSheet2);
            connect(picker, &widgets::DatePickerButton::datePicked, this, [editor](QDate date) {
                static_cast<QLineEdit *>(editor)->setText(date.toString(u"yyyy-MM-dd"_s));
            });
            picker->setGeometry(editor->geometry().right() + 1, editor->y(), kDatePickerWidth, kDatePickerHeight);
            companion = picker;
        } else {
            auto *chooser = new QToolButton(TabSheet2);
            chooser->setText(u"…"_s);
            chooser->setAutoRaise(true);
            chooser->setGeometry(editor->geometry().right() + 2, editor->y(), kSelectorButtonWidth,
                                 kSelectorButtonHeight);
            chooser->setEnabled(windows_.hasWindow(ChooserOf(item, {}).window));
            companion = chooser;
        }
        companion->setObjectName(kValueCompanion);
        companion->setProperty("tag", item.ord);
        companion->show();
        last = companion;
    }
    CheckBox2->move(last->geometry().right() + 4, CheckBox2->y());
}

// "重置(&R)": no conditions, the grid empty.
void TFquery::SpeedButton5Click()
{
    Memo1->clear();
    grid_.clearRows(1);
    ShowTotals();
}

} // namespace kalvo::client
