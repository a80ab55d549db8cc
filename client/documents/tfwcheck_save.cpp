// Saving the document of the entry window: the header and the lines are
// checked, the header completed (kind, flags, amounts, description,
// operator), both packed and sent to the server's writecheckinfo. Every
// refusal leaves what the user entered as it was.

#include "client/documents/document_description.h"
#include "client/documents/entry_checks.h"
#include "client/documents/line_packer.h"
#include "client/documents/tfwcheck.h"

#include "client/shell/client_context.h"
#include "client/shell/client_log.h"
#include "client/shell/sql_text.h"
#include "client/shell/tdata.h"
#include "common/replies.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {


void Refuse(const QString &text, const QString &caption = ui::kCaptionInfo)
{
    ui::ShowMessage(text, caption);
}

} // namespace

// Stops at the first field that refuses, in layout order, and puts the focus there.
bool TFwcheck::checkHeader()
{
    for (const LayoutRow &row : std::as_const(layout_.header)) {
        QString refusal;
        // For a chosen field the stored reference counts, not the text in the edit. A required
        // date left empty gets this message and skips the date check.
        if (row.require && header_.text(row.keyField()).isEmpty())
            refusal = u"请输入"_s + row.cfname;
        else if (row.isDate())
            refusal = DateRefusal(header_.text(row.efname), row.efname == u"khsr");
        if (!refusal.isEmpty()) {
            Refuse(refusal);
            focusField(row.ord);
            return false;
        }
    }
    return true;
}

// A number field of the header holding no number is named before anything is sent.
bool TFwcheck::checkNumbersTyped()
{
    const auto field = header_.fieldHoldingNoNumber();
    if (!field)
        return true;
    // The message appears even if the field is not in the layout; only the focus depends on that.
    Refuse(u"请输入数字。"_s);
    if (const LayoutRow *row = layout_.headerField(*field))
        focusField(row->ord);
    return false;
}

// A customer typed on a retail bill must not repeat a stored number, and repeats a name only when the user agrees.
bool TFwcheck::checkRetailCustomer()
{
    // A customerid other than 0 means an existing customer was chosen, so there is nothing typed
    // to compare.
    if (documentKind() != kind::kRetail || header_.integer(u"customerid") != 0)
        return true;
    const auto *number = canvas_->findChild<QLineEdit *>(u"khnumber"_s);
    // With automatic numbering the edit holds only a preview, so it is not compared with the
    // stored numbers. A layout without this edit skips the check as well.
    if (!CustomerAutoNumber && number && !number->text().isEmpty()) {
        const db::RowSet found = context_.data().open(
            DataSetProvider1, u"select number from customer where number="_s + SqlText(number->text()));
        if (!found.isEmpty()) {
            Refuse(u"已存在编号为【"_s + found.first().text(u"number") + u"】的客户，请重新输入客户编号。"_s,
                   ui::kCaptionConfirm);
            return false;
        }
    }
    const auto *name = canvas_->findChild<QLineEdit *>(u"khname"_s);
    if (name && !name->text().isEmpty()) {
        const db::RowSet found =
            context_.data().open(DataSetProvider1, u"select name from customer where name="_s + SqlText(name->text()));
        if (!found.isEmpty() &&
            !ui::AskYesNo(u"已存在名叫【"_s + found.first().text(u"name") + u"】的客户。是否继续保存数据。"_s))
            return false;
    }
    return true;
}

// Refuses the first negative cell among the roles that must not be negative. Rows without a key
// are passed over, and a cell that holds no number counts as 0 and passes here.
bool TFwcheck::checkNegativeCells(DetailGrid &grid)
{
    const QList<LineRole> roles = nonNegativeRoles(grid);
    for (int row = 1; row <= grid.lastRow(); ++row) {
        if (grid.key(row).isEmpty())
            continue;
        for (const LineRole role : roles) {
            // Column 0 means that the grid has no column for the role.
            const int column = grid.columns().columnOf(role);
            if (column == 0 || ParseWireNumber(grid.cell(row, column)).value_or(0) >= 0)
                continue;
            Refuse(NegativeMessage(role));
            grid.setCurrentCell(row - 1, column);
            grid.setFocus();
            return false;
        }
    }
    return true;
}

// A document is stored with one line at least: a goods or subject in some grid.
bool TFwcheck::checkHasLines()
{
    // One key in any grid is enough; otherwise the first field of the first grid gets the focus.
    for (const DetailGrid *lines : std::as_const(grids_))
        for (int row = 1; row <= lines->lastRow(); ++row)
            if (!lines->key(row).isEmpty())
                return true;
    Refuse(reply::kNoLines);
    if (DetailGrid *lines = grid(0)) {
        lines->setFocus();
        lines->setCurrentCell(0, kFirstFieldColumn);
    }
    return false;
}

// Appends the grid's lines to `lines`, skipping rows without a key. The row number passed on is
// the grid's own, so filled rows 1 and 3 go out as 1 and 3. After a refusal `lines` may be partly
// filled and must not be sent.
bool TFwcheck::packLines(DetailGrid &grid, const QString &goodsType, bool sales, const RightParam &discount,
                         DetailLineList &lines)
{
    const int discountColumn = grid.columns().columnOf(LineRole::Discount);
    for (int row = 1; row <= grid.lastRow(); ++row) {
        const QString key = grid.key(row);
        if (key.isEmpty())
            continue;
        if (sales && discountColumn != 0) {
            const QString refusal = DiscountRefusal(grid.cell(row, discountColumn), {discount.held, discount.param});
            if (!refusal.isEmpty()) {
                Refuse(refusal);
                return false;
            }
        }
        LineSaveContext context{EntryName, EntryAction == u"添加", goodsType, std::nullopt};
        // The received quantity goes along only while the row holds the goods it was loaded with:
        // if row 2 had goods 15 and the user put in goods 18, nothing is passed. Finished goods
        // are left out because they sit in the second grid, while these entries were recorded from
        // the first.
        if (const auto kept = OrderReceived.constFind(row); goodsType != u"成品" && kept != OrderReceived.cend() &&
                                                               kept->first == key)
            context.delivered = kept->second;
        lines.append(PackLine(lineRecord_, grid.columns(), grid.rowCells(row), row, context));
    }
    return true;
}

// The sales discount right, asked for only when some line gives a discount.
RightParam TFwcheck::discountRight()
{
    // An empty cell or "1" means no discount, and the scan stops at the first cell with anything
    // else. The comparison is by text, so "1.0" also leads to the query. Without a discount column
    // the loop never starts and an empty right is returned.
    const DetailGrid &lines = *grid(0);
    const int column = lines.columns().columnOf(LineRole::Discount);
    for (int row = 1; column != 0 && row <= lines.lastRow(); ++row)
        if (const QString zk = lines.cell(row, column); !zk.isEmpty() && zk != u"1")
            return UserRightParam(context_.data(), context_.login().OperatorName, u"销售打折权限"_s);
    return {};
}

// Gives an empty text when the field has no control or its control is not a line edit, so describe
// can ask for fields that a layout lacks.
QString TFwcheck::editText(QStringView efname) const
{
    const auto *edit = qobject_cast<const QLineEdit *>(fieldControl(efname));
    return edit ? edit->text() : QString();
}

// Builds the description from the texts on screen, not from the stored references. The item comes
// from the first line: a subject name wins over a goods name wherever its column stands.
QString TFwcheck::describe() const
{
    QString firstItem;
    if (const DetailGrid *lines = grid(0))
        for (int column = kFirstFieldColumn; column < lines->columnCount(); ++column) {
            const QString efname = lines->columns().rowAt(column)->efname;
            if (efname == u"name,subjectid,id" || (efname == u"name,goodsid,id" && firstItem.isEmpty()))
                firstItem = lines->cell(1, column);
        }
    return DescribeDocument(EntryName, {editText(u"name,customerid,id"), editText(u"name,agentid,id"),
                                        editText(u"name,chstoreid,id"), editText(u"name,jhstoreid,id"),
                                        editText(u"name,subjectid,id"), firstItem, totalText(u"hjmoney"_s)});
}

// Fills in what the user does not enter. The id, the kind and the two flags are set for a new
// document only, so a changed one keeps its stored values.
void TFwcheck::completeHeader()
{
    if (EntryAction == u"添加") {
        header_.setText(u"id", QString::number(DocumentId));
        // Drops the last two characters of the entry name; a name that ends in 录入 is stored
        // without that ending.
        header_.setText(u"djtype", EntryName.chopped(2));
        header_.setText(u"ifcheck", reply::kFalse);
        header_.setText(u"ifrollback", reply::kFalse);
    }
    // The total is taken when the amount is empty or the layout offers no field to type it in; an
    // amount the user typed stays.
    if (hasTotal(u"hjmoney"_s) && (header_.text(u"cjmoney").isEmpty() || !layout_.headerField(u"cjmoney")))
        header_.setText(u"cjmoney", totalText(u"hjmoney"_s));
    // The sum kept is what was received less the change given: 100 received and 15 returned gives
    // 85. With nothing received sfmoney is left alone.
    if (const double received = header_.number(u"skmoney"); received != 0)
        header_.setText(u"sfmoney", FormatWireNumber(received - header_.number(u"zbmoney")));
}

// Prepares the header, packs it and sends it with the lines. Empty numbers are zeroed before
// packing, and the description is generated only if the user left it empty.
bool TFwcheck::sendDocument(const DetailLineList &lines)
{
    header_.zeroEmptyNumbers();
    if (header_.text(u"description").isEmpty())
        header_.setText(u"description", describe());
    header_.setText(u"runner", context_.login().OperatorName);
    FieldValueList values = header_.pack();
    // These two are typed outside the header record, so they are added to the packed values
    // straight from their edits.
    for (const QString &name : {u"khnumber"_s, u"khname"_s})
        if (const auto *edit = canvas_->findChild<QLineEdit *>(name))
            values.append(name, edit->text());
    const QString reply = context_.data().call(
        u"writecheckinfo"_s, {EntryName, EntryAction, QString::number(DocumentId), values.toWire(),
                              WriteDetailLineList(lines), AutoNumber ? reply::kTrue : reply::kFalse,
                              CustomerAutoNumber ? reply::kTrue : reply::kFalse});
    // The server answers with the document's id or with a refusal. A plain false gets the general
    // failure message; any other text that is no integer is shown as it came.
    const auto id = ParseWireInteger(reply);
    if (reply == reply::kFalse || !id) {
        Refuse(reply == reply::kFalse ? reply::kFailed : reply);
        return false;
    }
    // Reached only after success, so a refused save leaves the id and the Changed mark untouched.
    DocumentId = *id;
    Changed = true;
    savedState_ = entryState();
    return true;
}

// Runs the whole save: finish editing, check, complete the header, pack the lines, send. From
// completeHeader on, every failure must put back the copied header.
bool TFwcheck::saveDocument()
{
    if (EntryAction != u"添加" && EntryAction != u"修改")
        return false;
    for (DetailGrid *lines : std::as_const(grids_))
        if (!leaveGrid(*lines))
            return false;
    // Taking the focus away makes the edit being typed in finish, so its value is in the header
    // before the checks read it.
    panel_->setFocus();
    // Local checks come first; the customer check may query the server and ask the user, so it
    // runs only when the others have passed.
    if (!checkHeader() || !checkNumbersTyped() || !checkHasLines() || !checkRetailCustomer())
        return false;
    const bool assembly = documentKind() == kind::kAssembly, sales = entryKind().discountedSale;
    const RightParam discount = sales ? discountRight() : RightParam();
    const TypedRecord before = header_;
    completeHeader();
    // Debit and credit totals are compared as texts, so both have to be formatted the same way.
    if (entryKind().family == KindFamily::Voucher && totalText(u"jfhj"_s) != totalText(u"dfhj"_s)) {
        header_ = before;
        Refuse(u"借方合计与贷方合计不等，请检查。"_s);
        return false;
    }
    DetailLineList lines;
    // An assembly is checked in its finished goods grid, other kinds in the first. The result is
    // kept rather than returned at once, so that a refusal also reaches the restoring of the
    // header below.
    const bool checked = checkNegativeCells(*grid(assembly ? 1 : 0));
    bool saved = false;
    try {
        // The chain stops at the first refusal, so nothing is sent unless every line was packed.
        // The finished goods are packed with `sales` false and get no discount check.
        saved = checked && packLines(*grid(0), assembly ? u"原材料"_s : QString(), sales, discount, lines) &&
                (!assembly || packLines(*grid(1), u"成品"_s, false, discount, lines)) && sendDocument(lines);
    } catch (const std::exception &e) {
        qCWarning(lcClient).noquote() << "saving a" << EntryName << "failed:" << e.what();
        Refuse(reply::kFailed);
    }
    if (!saved)
        header_ = before;
    return saved;
}

} // namespace kalvo::client
