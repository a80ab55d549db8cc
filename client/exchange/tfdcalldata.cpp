/*
 * Fills the export frame with the head office's choices: four kinds of master data, the operators'
 * rights, the case records and the documents. The controls are made through the frame's builders
 * under fixed object names, by which the frame's check states and the form's tables refer to them.
 * Renaming one here therefore means changing the form as well.
 */
#include "client/exchange/tfdcalldata.h"

#include "platform/help/context_help.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>
#include <array>

namespace kalvo::client {

using namespace Qt::StringLiterals;

TFdcalldata::TFdcalldata(ClientContext &context, std::unique_ptr<dialup::DialUpService> dialUp, QWidget *parent)
    : ExportFrame(context, DcalldataForm(), std::move(dialUp), parent)
{
    auto *options = new QGroupBox(u"请选中需要导出的基本信息"_s);
    options->setObjectName(u"GroupBox1"_s);
    auto *grid = new QGridLayout(options);
    // A check box with its radio buttons "全部…" and "新增…", one line each.
    const QList<std::array<QString, 6>> lines{
        {u"CheckBox1"_s, u"往来客商"_s, u"RadioButton1"_s, u"全部客商"_s, u"RadioButton2"_s, u"新增客商"_s},
        {u"CheckBox2"_s, u"库存商品"_s, u"RadioButton3"_s, u"全部商品"_s, u"RadioButton4"_s, u"新增商品"_s},
        {u"CheckBox3"_s, u"内部职员"_s, u"RadioButton5"_s, u"全部职员"_s, u"RadioButton6"_s, u"新增职员"_s},
        {u"CheckBox4"_s, u"会计科目"_s, u"RadioButton7"_s, u"全部科目"_s, u"RadioButton8"_s, u"新增科目"_s},
    };
    int line = 0;
    for (const auto &[check, caption, all, allCaption, fresh, freshCaption] : lines) {
        grid->addWidget(addCheckBox(check, caption), line, 0);
        grid->addWidget(RadioRow({addRadioButton(all, allCaption, true), addRadioButton(fresh, freshCaption)}), line,
                        1);
        ++line;
    }
    // `line` is 4 here; the increment leaves 5 for the case records.
    grid->addWidget(addCheckBox(u"CheckBox5"_s, u"用户权限及密码"_s), line++, 0);
    addCaseRecords(*grid, line, u"Edit3"_s, u"Edit4"_s);

    // The help button of the design stays hidden.
    auto *helpButton = new QToolButton(this);
    helpButton->setObjectName(u"SpeedButton6"_s);
    helpButton->setText(u"帮助(&H)"_s);
    helpButton->hide();
    help::ShowHelpOnClick(helpButton);
    // RadioButton9 stands for the documents since the last export, RadioButton10 for all and
    // RadioButton11 for a period; the order of the names decides this.
    layOut(options, addDocumentsBox(u"RadioButton9"_s, u"RadioButton10"_s, u"RadioButton11"_s));
}

QString TFdcalldata::proposedName() const
{
    return u"总部导出的数据"_s;
}

} // namespace kalvo::client
