// The two export windows' tables: the branch's export to its head office
// (`fdtozb`) and the head office's export to its branches (`dcalldata`).

#include "client/exchange/export_options.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// A row with one choice, the value "true" tied to the check box. The third field is set just for
// these rows; the radio rows below leave it at its default.
OptionRow CheckRow(const QString &name, const QString &checkBox)
{
    return {name, {{u"true"_s, checkBox}}, true};
}

// "a or b is checked" (and `also`, when named).
std::function<bool(const ExportChecks &)> Either(QString a, QString b, QString also = {})
{
    // The names are captured by value, as the tables holding these conditions outlive the
    // arguments. With RadioButton12, RadioButton13 and CheckBox6, a checked RadioButton13 counts
    // only while CheckBox6 is checked too; RadioButton14 never satisfies it.
    return [a, b, also](const ExportChecks &checks) {
        return (checks.on(a) || checks.on(b)) && (also.isEmpty() || checks.on(also));
    };
}

std::function<bool(const ExportChecks &)> Checked(QString control)
{
    return [control](const ExportChecks &checks) { return checks.on(control); };
}

// Both forms use these row names. They do not collide, because each form's settings are read and
// written under its own mkey.
const QString kLastDocument = u"最后一张业务单据的标识"_s;
const QString kLastPartner = u"最后一个客商的标识"_s;
const QString kLastCaseRecord = u"最后一个客户病历的标识"_s;

// The buttons are parameters because the windows number them differently: 4 and 5 in one, 1 and 2
// in the other.
OptionRow WhichPartners(const QString &all, const QString &fresh)
{
    return {u"导出哪些客商"_s, {{u"全部客商"_s, all}, {u"新增客商"_s, fresh}}};
}

// Needs no parameters, since both windows give these buttons the same names, the ones
// ExportFrame::addCaseRecords creates. The texts are setting values, not captions: the third
// button itself reads "一段时期内的病历".
OptionRow WhichCaseRecords()
{
    return {u"导出哪些客户病历"_s,
            {{u"全部病历"_s, u"RadioButton12"_s},
             {u"新增病历"_s, u"RadioButton13"_s},
             {u"某段时期的病历"_s, u"RadioButton14"_s}}};
}

// Three strings of one type, so the order matters: new, all, period. The callers pass 1, 2, 3 and
// 9, 10, 11.
OptionRow WhichDocuments(const QString &fresh, const QString &all, const QString &period)
{
    return {u"导出哪些业务单据"_s, {{u"新增单据"_s, fresh}, {u"全部单据"_s, all}, {u"一段时期内的单据"_s, period}}};
}

} // namespace

// The control names must match the object names given when the window is built, as the checks are
// looked up by them. A document marker follows the maincheck counter only for new or all
// documents: with the counter at 120, RadioButton1 or RadioButton2 moves it to 120, while
// RadioButton3 leaves it alone, since a period need not reach the last document. The staged files
// stay in the out folder until the next export empties it.
const ExportForm &FdtozbForm()
{
    static const ExportForm form{
        .window = u"TFfdtozb"_s,
        .caption = u"导出数据到总部"_s,
        .size = {610, 454},
        .mkey = u"分店导出数据到总部"_s,
        .method = u"fdtozb"_s,
        .leadingPipe = true,
        .argumentControls = {u"RadioButton1"_s, u"RadioButton2"_s, u"RadioButton3"_s, u"CheckBox1"_s, u"RadioButton4"_s,
                             u"RadioButton5"_s, u"CheckBox6"_s, u"RadioButton12"_s, u"RadioButton13"_s,
                             u"RadioButton14"_s},
        .argumentEdits = {{u"edit1"_s, u"Edit1"_s},
                          {u"edit2"_s, u"Edit2"_s},
                          {u"edit4"_s, u"Edit4"_s},
                          {u"edit5"_s, u"Edit5"_s}},
        .rows = {CheckRow(u"是否导出往来客商"_s, u"CheckBox1"_s), WhichPartners(u"RadioButton4"_s, u"RadioButton5"_s),
                 CheckRow(u"是否导出客户病历"_s, u"CheckBox6"_s), WhichCaseRecords(),
                 WhichDocuments(u"RadioButton1"_s, u"RadioButton2"_s, u"RadioButton3"_s)},
        .markers = {{kLastDocument, u"maincheck"_s, Either(u"RadioButton1"_s, u"RadioButton2"_s)},
                    {kLastPartner, u"customer"_s, Checked(u"CheckBox1"_s)},
                    {kLastCaseRecord, u"customerbl"_s, Either(u"RadioButton12"_s, u"RadioButton13"_s, u"CheckBox6"_s)}},
        .packageFile = u"maincheck.db"_s,
        .packingCaption = u"数据备份"_s,
        .deletesStaged = false,
    };
    return form;
}

// The order of `rows` differs from that of `argumentControls`, where CheckBox5 stands directly
// before the document buttons though it belongs to the user rights. Change one list without
// inferring it from the other. CheckBox2 governs two markers, goods and storegoods, each with its
// own counter. The user rights have a check box but neither a choice of range nor a marker. Here
// the staged files are deleted once they are packed.
const ExportForm &DcalldataForm()
{
    static const ExportForm form{
        .window = u"TFdcalldata"_s,
        .caption = u"导出总部的数据"_s,
        .size = {596, 460},
        .mkey = u"导出公司数据"_s,
        .method = u"dcalldata"_s,
        .leadingPipe = false,
        .argumentControls = {u"CheckBox1"_s,    u"RadioButton1"_s,  u"RadioButton2"_s,  u"CheckBox2"_s,
                             u"RadioButton3"_s, u"RadioButton4"_s,  u"CheckBox3"_s,     u"RadioButton5"_s,
                             u"RadioButton6"_s, u"CheckBox4"_s,     u"RadioButton7"_s,  u"RadioButton8"_s,
                             u"CheckBox5"_s,    u"RadioButton9"_s,  u"RadioButton10"_s, u"RadioButton11"_s,
                             u"CheckBox6"_s,    u"RadioButton12"_s, u"RadioButton13"_s, u"RadioButton14"_s},
        .argumentEdits = {{u"edit1"_s, u"Edit1"_s},
                          {u"edit2"_s, u"Edit2"_s},
                          {u"edit3"_s, u"Edit3"_s},
                          {u"edit4"_s, u"Edit4"_s}},
        .rows = {CheckRow(u"是否导出往来客商"_s, u"CheckBox1"_s),
                 WhichPartners(u"RadioButton1"_s, u"RadioButton2"_s),
                 WhichDocuments(u"RadioButton9"_s, u"RadioButton10"_s, u"RadioButton11"_s),
                 CheckRow(u"是否导出库存商品"_s, u"CheckBox2"_s),
                 {u"导出哪些商品"_s, {{u"全部商品"_s, u"RadioButton3"_s}, {u"新增商品"_s, u"RadioButton4"_s}}},
                 CheckRow(u"是否导出内部职员"_s, u"CheckBox3"_s),
                 {u"导出哪些职员"_s, {{u"全部职员"_s, u"RadioButton5"_s}, {u"新增职员"_s, u"RadioButton6"_s}}},
                 CheckRow(u"是否导出会计科目"_s, u"CheckBox4"_s),
                 {u"导出哪些科目"_s, {{u"全部科目"_s, u"RadioButton7"_s}, {u"新增科目"_s, u"RadioButton8"_s}}},
                 CheckRow(u"是否导出客户病历"_s, u"CheckBox6"_s),
                 WhichCaseRecords(),
                 CheckRow(u"是否导出用户权限及密码"_s, u"CheckBox5"_s)},
        .markers = {{kLastPartner, u"customer"_s, Checked(u"CheckBox1"_s)},
                    {u"最后一个商品的标识"_s, u"goods"_s, Checked(u"CheckBox2"_s)},
                    {u"最后一个库存商品的标识"_s, u"storegoods"_s, Checked(u"CheckBox2"_s)},
                    {u"最后一个职员的标识"_s, u"employee"_s, Checked(u"CheckBox3"_s)},
                    {u"最后一个科目的标识"_s, u"subject"_s, Checked(u"CheckBox4"_s)},
                    {kLastDocument, u"maincheck"_s, Either(u"RadioButton9"_s, u"RadioButton10"_s)},
                    {kLastCaseRecord, u"customerbl"_s, Either(u"RadioButton12"_s, u"RadioButton13"_s, u"CheckBox6"_s)}},
        .packageFile = u"t_blob.db"_s,
        .packingCaption = u"数据导出"_s,
        .deletesStaged = true,
    };
    // Built at the first call and kept for the life of the program, so the reference stays valid.
    return form;
}

} // namespace kalvo::client
