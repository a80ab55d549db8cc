#include "server/writers/document_store.h"

#include "common/document_kinds.h"
#include "common/partner_classes.h"
#include "common/replies.h"
#include "common/system_subjects.h"
#include "common/wire_lists.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/document_rights.h"
#include "server/writers/operator_scope.h"
#include "server/writers/record_primitives.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

struct DocumentCall {
    QString entryName;
    bool isNew = true;
    QString key;
    FieldValueList header;
    DetailLineList lines;
    bool autoNumber = false;
    bool customerAutoNumber = false;
};

// A header column of a retail bill and the customer column it keeps up to date.
const QList<std::pair<QString, QString>> &CardColumns()
{
    static const QList<std::pair<QString, QString>> columns = [] {
        QList<std::pair<QString, QString>> pairs;
        QStringList same;
        for (int n = 72; n <= 85; ++n)
            same << u"ABC%1"_s.arg(n);
        same << u"radd"_s << u"lpjgd"_s << u"rpjgd"_s << u"ztj"_s << u"yt"_s;
        for (int n = 142; n <= 145; ++n)
            same << u"ABC%1"_s.arg(n);
        same << u"fcrq"_s;
        for (const QString &name : same)
            pairs.append({name, name});
        pairs.append({u"khdh"_s, u"lxphone"_s});
        pairs.append({u"khsj"_s, u"bp"_s});
        pairs.append({u"khsr"_s, u"Birthday"_s});
        return pairs;
    }();
    return columns;
}

void CopyCardColumns(const Record &header, Record &customer)
{
    for (const auto &[headerColumn, customerColumn] : CardColumns())
        if (header.has(headerColumn) && !header.isEmpty(headerColumn))
            customer.setText(customerColumn, header.text(headerColumn));
}

// Posting sets the state and the server names who saved: the record never writes them.
// A new document writes empty items as nothing; a changed one clears the columns the
// user emptied (the window sends every column of the record it loaded).
FieldRules DocumentRules(bool isNew)
{
    const EmptyValue empty = isNew ? EmptyValue::Skip : EmptyValue::Clear;
    return {empty, empty, {u"runner"_s, u"ifcheck"_s, u"ifrollback"_s}};
}

// The header to write: a new row, or the stored one unless it is missing or audited.
Record HeaderToWrite(db::Connection &db, const QString &table, const DocumentCall &call, qint64 id)
{
    if (call.isNew)
        return Record::New(db, table);
    auto header = Record::Find(db, table, id);
    if (!header || header->text(u"ifcheck") == reply::kTrue)
        Refuse(reply::kFalse);
    return *header;
}

QList<Record> LinesToWrite(db::Connection &db, const QString &table, const DocumentCall &call)
{
    QList<Record> lines;
    for (const FieldValueList &values : call.lines) {
        Record line = Record::New(db, table);
        ApplyFieldValues(line, values, DocumentRules(call.isNew));
        lines.append(std::move(line));
    }
    return lines;
}

// The entry right of every kind that decides (KindsOf), and the discount right when
// one of them is a sales kind.
void CheckRights(Tglasses &session, const QStringList &kinds, const QList<Record> &lines)
{
    bool discounted = false;
    for (const QString &kind : kinds) {
        if (!MayEnter(session, kind))
            Refuse(reply::kFalse);
        discounted = discounted || KindNamed(kind).discountedSale;
    }
    if (!discounted)
        return;
    if (const QString refusal = DiscountRefusal(session, lines); !refusal.isEmpty())
        Refuse(refusal);
}

// The operator's scope: every kind that decides, the stored document of a change and
// the document as it will be stored.
void CheckScope(Tglasses &session, const QStringList &kinds, const std::optional<Record> &stored, const Record &header)
{
    const OperatorScope scope = OperatorScope::Of(session);
    for (const QString &kind : kinds)
        RefuseOutsideScope(scope.kindRefusal(kind));
    if (stored)
        RefuseOutsideScope(scope.documentRefusal(*stored));
    RefuseOutsideScope(scope.documentRefusal(header));
}

// A document of a kind that settles with customers or with suppliers names a partner of
// that side; a template as the document it makes.
void CheckPartnerClass(db::Connection &db, const DocumentCall &call, const Record &header)
{
    if (header.isEmptyReference(u"customerid"))
        return;
    const db::RowSet partner =
        db.query(u"SELECT name, class FROM customer WHERE id = ?"_s, {header.integer(u"customerid")});
    if (partner.isEmpty())
        return;
    const QString written = header.text(u"djtype");
    const DocumentKind &kind = KindNamed(KindOfTemplate(written.isEmpty() ? KindOfEntry(call.entryName) : written));
    const QString refusal = PartnerClassRefusal(kind, partner.first().text(0), PartnerClassOf(partner.first().text(1)));
    if (!refusal.isEmpty())
        Refuse(refusal);
}

void StoreLines(db::Connection &db, const QString &table, QList<Record> &lines, qint64 documentId)
{
    for (Record &line : lines) {
        line.set(u"id", db::NextTableId(db, table));
        line.set(u"checkid", documentId);
        line.store(db);
    }
}

// Retail and wholesale bills paid without an account are paid in cash.
void ApplyCashDefault(db::Connection &db, const QString &entryName, Record &header)
{
    if (!KindOfEntryName(entryName).salesBill)
        return;
    if (header.integer(u"subjectid") != 0 || header.number(u"sfmoney") == 0)
        return;
    const db::RowSet cash = db.query(u"SELECT id FROM subject WHERE name = ?"_s, {subject::kCash});
    if (!cash.isEmpty())
        header.set(u"subjectid", cash.first().integer(0));
}

// A retail bill keeps its customer's card data, or makes the customer typed on it.
void KeepRetailCustomer(db::Connection &db, Record &header, const DocumentCall &call, const QString &allocatedNumber)
{
    const qint64 customerId = header.integer(u"customerid");
    if (customerId > 0) {
        if (auto customer = Record::Find(db, u"customer"_s, customerId)) {
            CopyCardColumns(header, *customer);
            customer->store(db);
        }
        return;
    }
    const QString number = call.header.valueOr(u"khnumber"), name = call.header.valueOr(u"khname");
    if (customerId < 0 || number.isEmpty() || name.isEmpty())
        return;
    Record customer = Record::New(db, u"customer"_s);
    customer.set(u"id", db::NextTableId(db, u"customer"_s));
    customer.set(u"number", call.customerAutoNumber ? allocatedNumber : number);
    customer.set(u"name", name);
    customer.set(u"class", u"/零售客户"_s);
    customer.set(u"iffc", u"是"_s);
    customer.set(u"ifhf", u"是"_s);
    CopyCardColumns(header, customer);
    customer.zeroEmptyNumbers(); // posting adds to the balances
    customer.store(db);
    header.set(u"customerid", customer.integer(u"id"));
}

// The kinds whose rights decide: the stored document type of a change, and the
// type written, or the entry's kind when the header names none. A template and
// an order are entered under a document's entry name, so that name does not decide.
QStringList KindsOf(const DocumentCall &call, const QString &storedKind, const Record &header)
{
    const QString written = header.text(u"djtype");
    QStringList kinds;
    for (const QString &kind : {storedKind, written.isEmpty() ? KindOfEntry(call.entryName) : written})
        if (!kind.isEmpty() && !kinds.contains(kind))
            kinds << kind;
    return kinds;
}

QString StoreDocument(Tglasses &session, const DocumentCall &call)
{
    const QString mainTable = EntryTables(session.settings(), call.entryName, kMainTable);
    const QString lineTable = EntryTables(session.settings(), call.entryName, kLineTable);
    const auto key = call.isNew ? std::optional<qint64>(0) : ParseWireInteger(call.key);
    if (mainTable.isEmpty() || lineTable.isEmpty() || !key)
        return reply::kFalse;
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        Record header = HeaderToWrite(db, mainTable, call, *key);
        const std::optional<Record> stored = call.isNew ? std::nullopt : std::optional<Record>(header);
        ApplyFieldValues(header, call.header, DocumentRules(call.isNew));
        QList<Record> lines = LinesToWrite(db, lineTable, call);
        const QStringList kinds = KindsOf(call, stored ? stored->text(u"djtype") : QString(), header);
        CheckRights(session, kinds, lines);
        CheckScope(session, kinds, stored, header);
        CheckPartnerClass(db, call, header);

        if (!call.isNew)
            db.execute(u"DELETE FROM %1 WHERE checkid = ?"_s.arg(SqlTable(lineTable)), {*key});
        const bool numbered = call.isNew && call.autoNumber;
        const QString number = numbered ? db::NextAutoNumber(db, u"单据"_s, true) : QString();
        const QString customerNumber =
            call.customerAutoNumber ? db::NextUnusedAutoNumber(db, u"零售客户"_s, u"customer"_s) : QString();
        const qint64 id = call.isNew ? db::NextTableId(db, mainTable) : *key;

        if (numbered)
            header.set(u"number", number);
        header.set(u"id", id);
        header.set(u"runner", session.operatorName());
        if (call.isNew) {
            header.set(u"ifcheck", reply::kFalse);
            header.set(u"ifrollback", reply::kFalse);
            ApplyCashDefault(db, call.entryName, header);
        }
        StoreLines(db, lineTable, lines, id);
        if (KindOfEntryName(call.entryName).name == kind::kRetail)
            KeepRetailCustomer(db, header, call, customerNumber);
        header.store(db);
        return call.isNew ? reply::Id(id) : call.key;
    });
}

// Drafts, orders and templates may be deleted; a posted document may not. An
// order's ifcheck says it was executed, not audited.
bool IsPosted(const Record &header)
{
    const QString kind = header.text(u"djtype");
    if (KindNamed(kind).order || IsTemplateKind(kind))
        return false;
    return header.text(u"ifcheck") == reply::kTrue || header.text(u"ifrollback") == reply::kTrue;
}

QString DeleteDocument(Tglasses &session, const QString &key)
{
    const auto id = ParseWireInteger(key);
    if (!id)
        return reply::kFalse;
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        const auto header = Record::Find(db, u"maincheck"_s, *id);
        if (!header)
            return reply::kTrue; // nothing left to delete
        if (IsPosted(*header) || !MayEnter(session, header->text(u"djtype")))
            Refuse(reply::kFalse);
        RefuseOutsideScope(OperatorScope::Of(session).documentRefusal(*header));
        db.execute(u"DELETE FROM detailcheck WHERE checkid = ?"_s, {*id});
        db.execute(u"DELETE FROM maincheck WHERE id = ?"_s, {*id});
        return reply::kTrue;
    });
}

} // namespace

QString Writecheckinfo(Tglasses &session, const QStringList &args)
{
    const QString &dotype = args[1];
    if (dotype == kDelete)
        return DeleteDocument(session, args[2]);
    if (dotype != kAdd && dotype != kChange)
        return reply::kFalse;
    const DocumentCall call{args[0],
                            dotype == kAdd,
                            args[2],
                            FieldValueList::fromWire(args[3]),
                            ReadDetailLineList(args[4]),
                            args[5] == reply::kTrue,
                            args[6] == reply::kTrue};
    return StoreDocument(session, call);
}

} // namespace kalvo::server
