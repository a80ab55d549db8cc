#include "client/documents/header_field_choosing.h"

#include "client/documents/customer_profile.h"
#include "client/documents/entry_checks.h"
#include "client/documents/entry_document.h"
#include "client/documents/header_choosing.h"
#include "client/documents/header_fields.h"
#include "client/core/chooser_doors.h"
#include "client/shell/client_context.h"
#include "client/core/document_doors.h"
#include "client/core/partner_entry.h"
#include "client/core/record_doors.h"
#include "client/shell/shown_text.h"
#include "client/core/sql_text.h"
#include "client/shell/window_door.h"
#include "common/partner_classes.h"
#include "common/wire_number.h"
#include "platform/ui/prompter.h"
#include "platform/widgets/date_picker_button.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

QString FieldText(const db::Row &record, const QString &field)
{
    return record.has(field) ? record.text(field) : QString();
}

// The chosen records of a chooser's result; none when nothing was chosen.
db::RowSet ChosenRecords(const RecordChooser::Result &result)
{
    return result.selected ? result.rows : db::RowSet();
}

} // namespace

HeaderChoosing::HeaderChoosing(ClientContext &context, const WindowRegistry &windows, EntryDocument &document,
                               HeaderFields &fields, std::function<void(QWidget *from)> moveOn)
    : context_(context), windows_(windows), document_(document), fields_(fields), moveOn_(std::move(moveOn))
{}

void HeaderChoosing::chooseFieldValue(int ord, QWidget *asking)
{
    const LayoutRow *found = document_.layout().headerRow(ord);
    if (!found)
        return;
    const LayoutRow row = *found; // a choice may store a new filter into the layout
    QWidget *field = fields_.input(ord);
    // Moving on starts from the edit that asked, or from the field of a choose button.
    QWidget *origin = asking && !fields_.isChooseButton(asking) ? asking : field;
    if (row.readonly && !row.isDate())
        moveOn_(origin);
    else if (row.xzname.contains(u"类别"))
        chooseCategory(row, field, asking, origin);
    else if (row.isDate())
        takeDate(field, asking);
    else if (row.wobject != u"edit")
        chooseListValue(row, field, asking, origin);
    else
        chooseRecord(row, field, asking, origin);
}

// Enter in a filled category field moves on like any chosen field; its choose
// button opens the category chooser anyway. The focus stays on the field.
void HeaderChoosing::chooseCategory(const LayoutRow &row, QWidget *field, QWidget *asking, QWidget *origin)
{
    if (!field)
        return;
    if (!ShownText(field).isEmpty() && !fields_.isChooseButton(asking))
        return moveOn_(origin);
    const ClassChooser::Result chosen = Open<ClassChooser>(context_, {row.xzname});
    field->setFocus();
    if (chosen.selected)
        fields_.show(field, chosen.path);
}

// The date picked in the field's picker.
void HeaderChoosing::takeDate(QWidget *field, const QWidget *picker)
{
    const auto *calendar = qobject_cast<const widgets::DatePickerButton *>(picker);
    const QDate date = calendar ? calendar->date() : QDate();
    if (!field || !date.isValid())
        return;
    field->setFocus();
    fields_.show(field, date.toString(u"yyyy-MM-dd"_s));
}

// A typed field moves on; a pick-list field takes the column `etname` of the chosen record.
void HeaderChoosing::chooseListValue(const LayoutRow &row, QWidget *field, QWidget *asking, QWidget *origin)
{
    if (row.wkind == u"手填")
        return moveOn_(origin);
    if (!row.chosen() || row.wobject != u"dbedit")
        return;
    if (field && (ShownText(field).isEmpty() || fields_.isChooseButton(asking))) {
        const db::RowSet records =
            ChosenRecords(Open<RecordChooser>(context_, {.chooseMode = row.xzname, .filter = row.xzparam}));
        if (!records.isEmpty() && !row.hasTriple()) {
            fields_.show(field, FieldText(records.first(), row.etname));
            field->setFocus();
        }
    }
    moveOn_(origin);
}

void HeaderChoosing::chooseRecord(const LayoutRow &row, QWidget *field, QWidget *asking, QWidget *origin)
{
    if (row.cfname == u"客户编号" && fillCustomerByNumber(ShownText(asking)))
        return moveOn_(origin);
    const QString shown = ShownText(field);
    if (!shown.isEmpty() && !document_.header().text(row.keyField()).isEmpty() && !fields_.isChooseButton(asking))
        return moveOn_(origin);
    QString param = document_.kind() == kind::kRetail && document_.presetApplied() == u"ok" ? u"notedit"_s : QString();
    if (const QString refusal = PartnerFirstRefusal(row.xzname); !refusal.isEmpty()) {
        const qint64 partner = document_.header().integer(u"customerid");
        if (partner == 0) {
            ui::ShowMessage(refusal);
            return;
        }
        param = QString::number(partner);
    }
    const QStringList partners =
        IsPartnerChooser(row.xzname) ? PartnerClassTops(document_.entryKind().partner) : QStringList();
    const RecordChooser::Result chosen = Open<RecordChooser>(context_, {.chooseMode = row.xzname,
                                                                        .filter = ChooserFilter(row, shown),
                                                                        .chooseParam = param,
                                                                        .partnerClasses = partners});
    const db::RowSet records = ChosenRecords(chosen);
    if (records.isEmpty())
        return;
    takeChosenRecord(row, records.first(), chosen.filter);
    moveOn_(origin);
}

// A customer number that exactly one of the partners the kind may name has
// fills the customer without a chooser (and without the member discount,
// which only a choice applies).
bool HeaderChoosing::fillCustomerByNumber(const QString &number)
{
    if (number.isEmpty())
        return false;
    const db::RowSet found =
        context_.data().open(DataSetProvider3, PartnerRowsSql(document_.entryKind(), u"number="_s + SqlText(number)));
    if (found.size() != 1)
        return false;
    const db::Row customer = found.first();
    document_.header().setText(u"customerid", customer.text(u"id"));
    if (document_.entryKind().retail)
        copyCustomerProfile(customer);
    for (const HeaderFields::Control &control : fields_.controls())
        if (const QString column = CustomerColumnShownBy(control.row.cfname); !column.isEmpty())
            fields_.show(control.input, FieldText(customer, column));
    return true;
}

// The copy ends, silently, at the first field that either side lacks.
void HeaderChoosing::copyCustomerProfile(const db::Row &customer)
{
    for (const ProfileField &field : CustomerProfileFields()) {
        if (!document_.header().has(field.header) || !customer.has(field.customer))
            return;
        document_.header().setText(field.header, customer.text(field.customer));
        fields_.showField(field.header);
    }
}

// The chosen record fills the key field and every field shown from the same
// table (a customer chosen by name shows its number too); a document may
// name two stores or two employees, so those fill only their own field. A
// filter handed back (the category node chosen in) opens the chooser next time.
void HeaderChoosing::takeChosenRecord(const LayoutRow &row, const db::Row &record, const QString &filterBack)
{
    if (document_.entryKind().discountedSale && IsPartnerChooser(row.xzname))
        document_.takeMemberDiscount(record);
    if (document_.entryKind().retail)
        copyCustomerProfile(record);
    if (!filterBack.isEmpty())
        document_.storeChooserFilter(row.ord, filterBack);
    document_.header().setText(row.keyField(), FieldText(record, row.idField()));
    const bool ownFieldOnly = row.etname == u"store" || row.etname == u"employee";
    for (const HeaderFields::Control &control : fields_.controls()) {
        const bool shows = ownFieldOnly ? control.row.ord == row.ord
                                        : control.row.etname == row.etname && control.row.wobject == u"edit";
        if (auto *edit = qobject_cast<QLineEdit *>(control.input); edit && shows)
            edit->setText(FieldText(record, control.row.displayField()));
    }
}

// A viewed document's choose button shows what the field refers to.
void HeaderChoosing::viewChosenRecord(int ord)
{
    const LayoutRow *row = document_.layout().headerRow(ord);
    if (!row || ShownText(fields_.input(ord)).isEmpty())
        return;
    const auto key = ParseWireInteger(document_.header().text(row->keyField()));
    if (!key)
        return;
    if (IsPartnerChooser(row->xzname)) {
        const db::RowSet customer =
            context_.data().open(DataSetProvider3, u"select * from customer where id="_s + QString::number(*key));
        openRecordWindow(customer.isEmpty() ? QString() : PartnerEntryName(FieldText(customer.first(), u"class"_s)),
                         *key);
    } else if (row->xzname == u"员工选择") {
        openRecordWindow(u"员工录入"_s, *key);
    } else if (row->xzname == u"应收单据选择") {
        Open<DocumentEditor>(context_,
                             {.entryName = EntryNameOf(kind::kWholesale), .action = u"查看"_s, .documentId = *key});
    }
}

// A partner whose class names no kind of partner has no record window to show it in.
void HeaderChoosing::openRecordWindow(const QString &entryName, qint64 id)
{
    if (entryName.isEmpty() || !windows_.hasWindow(RecordEditor::kWindow))
        return;
    Open<RecordEditor>(context_, {.entryName = entryName, .action = u"查看"_s, .recordId = id});
}

} // namespace kalvo::client
