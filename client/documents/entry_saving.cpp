/*
 * Takes the document of the entry window from its checks to the server. save runs the header, line
 * and customer checks first, then completes the header, packs the grid lines into one list and
 * sends header and lines together in a single writecheckinfo call. A check that fails shows its
 * own message or has asked the user, and ends the save. The header record is shared with the
 * window and changed in place, so save keeps a copy and puts it back whenever the document was not
 * stored.
 */
#include "client/documents/entry_saving.h"

#include "client/documents/document_description.h"
#include "client/documents/entry_checks.h"
#include "client/documents/entry_document.h"
#include "client/documents/entry_lines.h"
#include "client/documents/header_fields.h"
#include "client/documents/line_packer.h"
#include "client/documents/month_end.h"
#include "client/shell/client_context.h"
#include "client/core/client_log.h"
#include "client/core/sql_text.h"
#include "common/document_kinds.h"
#include "common/replies.h"
#include "common/right_names.h"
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

EntrySaving::EntrySaving(ClientContext &context, EntryDocument &document, const HeaderFields &fields,
                         const EntryLines &lines)
    : context_(context), document_(document), fields_(fields), lines_(lines)
{}

bool EntrySaving::checkHeader()
{
    // Fields are checked in layout order and the first refusal ends the loop, so the user sees one
    // message at a time. A required field is tested through its keyField; a date is examined when
    // it is filled or not required.
    for (const LayoutRow &row : std::as_const(document_.layout().header)) {
        QString refusal;
        if (row.require && document_.header().text(row.keyField()).isEmpty())
            refusal = u"请输入"_s + row.cfname;
        else if (row.isDate())
            refusal = DateRefusal(document_.header().text(row.efname), row.efname == u"khsr");
        if (!refusal.isEmpty()) {
            Refuse(refusal);
            fields_.focus(row.ord);
            return false;
        }
    }
    return true;
}

// A document saved for its audit is dated in the open month: one dated
// before it would be stored only to have its audit refused.
bool EntrySaving::checkOpenMonth(SaveFor purpose)
{
    if (purpose != SaveFor::Audit || !document_.entryKind().posted())
        return true;
    // Without a known month start there is nothing to compare with and the document passes.
    const std::optional<QString> monthStart = OpenMonthStart(context_.data());
    // The dates are compared as text, which follows the calendar only for zero-padded, year-first
    // dates: "2024-05-31" sorts before "2024-06-01" and is refused, while the start day itself
    // passes. An empty date sorts first and is refused too.
    if (!monthStart || !(document_.header().text(u"rq") < *monthStart))
        return true;
    Refuse(reply::kDocumentBeforeMonthStart + *monthStart);
    if (const LayoutRow *row = document_.layout().headerField(u"rq"))
        fields_.focus(row->ord);
    return false;
}

// A number field of the header holding no number is named before anything is sent.
bool EntrySaving::checkNumbersTyped()
{
    const auto field = document_.header().fieldHoldingNoNumber();
    if (!field)
        return true;
    Refuse(u"请输入数字。"_s);
    // The save is refused even when the layout has no such field; only the focus is left where it
    // was.
    if (const LayoutRow *row = document_.layout().headerField(*field))
        fields_.focus(row->ord);
    return false;
}

// A customer typed on a retail bill must not repeat a stored number, and repeats a name only when the user agrees.
bool EntrySaving::checkRetailCustomer(const QWidget &canvas)
{
    // A customerid other than 0 means that a stored customer was chosen, so there is nothing to
    // compare.
    if (document_.kind() != kind::kRetail || document_.header().integer(u"customerid") != 0)
        return true;
    const auto *number = canvas.findChild<QLineEdit *>(u"khnumber"_s);
    // The typed number is compared only when customers are not numbered automatically. An input
    // missing from the canvas is null and skips its check.
    if (!document_.customerAutoNumber() && number && !number->text().isEmpty()) {
        const db::RowSet found = context_.data().open(DataSetProvider1, u"select number from customer where number="_s +
                                                                            SqlText(number->text()));
        if (!found.isEmpty()) {
            Refuse(u"已存在编号为【"_s + found.first().text(u"number") + u"】的客户，请重新输入客户编号。"_s,
                   ui::kCaptionConfirm);
            return false;
        }
    }
    const auto *name = canvas.findChild<QLineEdit *>(u"khname"_s);
    if (name && !name->text().isEmpty()) {
        const db::RowSet found =
            context_.data().open(DataSetProvider1, u"select name from customer where name="_s + SqlText(name->text()));
        if (!found.isEmpty() &&
            !ui::AskYesNo(u"已存在名叫【"_s + found.first().text(u"name") + u"】的客户。是否继续保存数据。"_s))
            return false;
    }
    return true;
}

// Stops at the first negative cell, selects it and names its column's role. Rows without a key are
// passed over, as packLines does not send them either.
bool EntrySaving::checkNegativeCells(DetailGrid &grid)
{
    const QList<LineRole> roles = lines_.nonNegativeRoles(grid);
    for (int row = 1; row <= grid.lastRow(); ++row) {
        if (grid.key(row).isEmpty())
            continue;
        for (const LineRole role : roles) {
            const int column = grid.columns().columnOf(role);
            // Column 0 means the grid lacks this role. An empty cell or one that holds no number
            // counts as 0 and passes here, so "-2" is refused and "" is not.
            if (column == 0 || ParseWireNumber(grid.cell(row, column)).value_or(0) >= 0)
                continue;
            Refuse(NegativeMessage(role));
            // The grid's rows count from 1 in cell and key but from 0 in setCurrentCell.
            grid.setCurrentCell(row - 1, column);
            grid.setFocus();
            return false;
        }
    }
    return true;
}

// A document is stored with one line at least: a goods or subject in some grid.
bool EntrySaving::checkHasLines()
{
    // One keyed row in any grid is enough, so an assembly document with only one of its two grids
    // filled passes this check.
    for (const DetailGrid *lines : lines_.grids())
        for (int row = 1; row <= lines->lastRow(); ++row)
            if (!lines->key(row).isEmpty())
                return true;
    Refuse(reply::kNoLines);
    if (DetailGrid *lines = lines_.grid(0)) {
        lines->setFocus();
        lines->setCurrentCell(0, kFirstFieldColumn);
    }
    return false;
}

// Appends to `lines` without clearing it, so the two grids of an assembly document end up in one
// list, raw materials first. False means that a discount was refused and its message shown; the
// list may then hold the earlier rows and must not be sent.
bool EntrySaving::packLines(DetailGrid &grid, const QString &goodsType, bool sales, const RightParam &discount,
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
        LineSaveContext context{document_.entryName(), document_.action() == u"添加", goodsType, std::nullopt};
        // For finished goods the delivered value is not looked up and stays nullopt.
        if (goodsType != u"成品")
            context.delivered = document_.delivered(row, key);
        // PackLine is given the grid's row, not a count of packed lines: with row 2 empty, the
        // second packed line is passed as row 3.
        lines.append(PackLine(document_.lineRecord(), grid.columns(), grid.rowCells(row), row, context));
    }
    return true;
}

// The sales discount right, asked for only when some line gives a discount.
RightParam EntrySaving::discountRight()
{
    const DetailGrid &lines = *lines_.grid(0);
    const int column = lines.columns().columnOf(LineRole::Discount);
    // The right is fetched at the first discount found and the loop ends there. Cells are compared
    // as text, so "" and "1" count as no discount while "0.9", and also "1.0", cause the query.
    // Without a discount column the loop does not start.
    for (int row = 1; column != 0 && row <= lines.lastRow(); ++row)
        if (const QString zk = lines.cell(row, column); !zk.isEmpty() && zk != u"1")
            return UserRightParam(context_.data(), context_.login().OperatorName, kDiscountRight);
    return {};
}

QString EntrySaving::editText(QStringView efname) const
{
    // The cast gives null for a missing input and for one that is not a line edit; both yield an
    // empty text.
    const auto *edit = qobject_cast<const QLineEdit *>(fields_.inputOf(efname));
    return edit ? edit->text() : QString();
}

QString EntrySaving::describe() const
{
    QString firstItem;
    if (const DetailGrid *lines = lines_.grid(0))
        for (int column = kFirstFieldColumn; column < lines->columnCount(); ++column) {
            const QString efname = lines->columns().rowAt(column)->efname;
            // Only the first row is looked at. A subject column replaces whatever a goods column
            // gave before it, while a goods column counts only as long as nothing has been found.
            if (efname == u"name,subjectid,id" || (efname == u"name,goodsid,id" && firstItem.isEmpty()))
                firstItem = lines->cell(1, column);
        }
    return DescribeDocument(document_.entryName(),
                            {editText(u"name,customerid,id"), editText(u"name,agentid,id"),
                             editText(u"name,chstoreid,id"), editText(u"name,jhstoreid,id"),
                             editText(u"name,subjectid,id"), firstItem, lines_.totalText(u"hjmoney"_s)});
}

void EntrySaving::completeHeader()
{
    TypedRecord &header = document_.header();
    // These fields are set only for a document being added; one being changed keeps the values it
    // has.
    if (document_.action() == u"添加") {
        header.setText(u"id", QString::number(document_.id()));
        header.setText(u"djtype", EntryStem(document_.entryName()));
        header.setText(u"ifcheck", reply::kFalse);
        header.setText(u"ifrollback", reply::kFalse);
    }
    // The computed total fills cjmoney when it is empty or when the layout offers no field for it.
    // An amount present in a field the user can see is kept.
    if (lines_.hasTotal(u"hjmoney"_s) &&
        (header.text(u"cjmoney").isEmpty() || !document_.layout().headerField(u"cjmoney")))
        header.setText(u"cjmoney", lines_.totalText(u"hjmoney"_s));
    // A skmoney of 100 with a zbmoney of 15 gives a sfmoney of 85. When skmoney is 0, sfmoney is
    // left as it was.
    if (const double received = header.number(u"skmoney"); received != 0)
        header.setText(u"sfmoney", FormatWireNumber(received - header.number(u"zbmoney")));
}

bool EntrySaving::sendDocument(const DetailLineList &lines, const QWidget &canvas)
{
    document_.header().zeroEmptyNumbers();
    // Only an empty description is composed; a text already there is sent unchanged.
    if (document_.header().text(u"description").isEmpty())
        document_.header().setText(u"description", describe());
    document_.header().setText(u"runner", context_.login().OperatorName);
    // The header is packed after the last change to it, since later ones would not be sent. The
    // two customer inputs are added from the canvas by their object names.
    FieldValueList values = document_.header().pack();
    for (const QString &name : {u"khnumber"_s, u"khname"_s})
        if (const auto *edit = canvas.findChild<QLineEdit *>(name))
            values.append(name, edit->text());
    const QString reply = context_.data().call(
        u"writecheckinfo"_s,
        {document_.entryName(), document_.action(), QString::number(document_.id()), values.toWire(),
         WriteDetailLineList(lines), document_.autoNumber() ? reply::kTrue : reply::kFalse,
         document_.customerAutoNumber() ? reply::kTrue : reply::kFalse});
    // Success is a reply that parses as an integer, the document's id. The false reply becomes the
    // general failure message, and any other text is shown to the user as it came.
    const auto id = ParseWireInteger(reply);
    if (reply == reply::kFalse || !id) {
        Refuse(reply == reply::kFalse ? reply::kFailed : reply);
        return false;
    }
    document_.setId(*id);
    return true;
}

bool EntrySaving::save(const QWidget &canvas, SaveFor purpose)
{
    // The customer check comes last because it may ask a question, which is thus not put for a
    // document that the other checks refuse.
    if (!checkHeader() || !checkOpenMonth(purpose) || !checkNumbersTyped() || !checkHasLines() ||
        !checkRetailCustomer(canvas))
        return false;
    const bool assembly = document_.kind() == kind::kAssembly, sales = document_.entryKind().discountedSale;
    const RightParam discount = sales ? discountRight() : RightParam();
    // Copied before completeHeader, because a failed save must not leave derived values behind. If
    // cjmoney had been filled with 100 and the lines then came to 120, the next try would find it
    // no longer empty and could keep the 100.
    const TypedRecord before = document_.header();
    completeHeader();
    const bool voucher = document_.entryKind().family == KindFamily::Voucher;
    // The totals are compared as text in their number form, where 0 and absent are both empty. Two
    // empty totals therefore match, while "100" against an empty one is refused.
    if (voucher && lines_.totalText(u"jfhj"_s) != lines_.totalText(u"dfhj"_s)) {
        document_.header() = before;
        Refuse(u"借方合计与贷方合计不等，请检查。"_s);
        return false;
    }
    DetailLineList lines;
    // An assembly document has only its finished goods grid checked for negative numbers, the
    // others their first grid.
    const bool checked = checkNegativeCells(*lines_.grid(assembly ? 1 : 0));
    bool saved = false;
    try {
        // The && chain stops at the first failure, so nothing is sent unless the cells were
        // accepted and every grid was packed. The finished goods are packed with `sales` false,
        // which skips the discount check.
        saved = checked && packLines(*lines_.grid(0), assembly ? u"原材料"_s : QString(), sales, discount, lines) &&
                (!assembly || packLines(*lines_.grid(1), u"成品"_s, false, discount, lines)) &&
                sendDocument(lines, canvas);
    } catch (const std::exception &e) {
        // An exception from packing or sending ends as a failed save: it is logged, the user gets
        // the general message, and the header is restored below.
        qCWarning(lcClient).noquote() << "saving a" << document_.entryName() << "failed:" << e.what();
        Refuse(reply::kFailed);
    }
    if (!saved)
        document_.header() = before;
    return saved;
}

} // namespace kalvo::client
