/*
 * Copies documents to templates and back, both kept in `maincheck` and told apart by the kind in
 * `djtype`. Each direction reads the source header inside its write transaction, checks the
 * operator's scope on that record, overrides some fields of the copy and stores it under a new id,
 * followed by the lines. Making a document also needs a number, which is taken in an earlier
 * transaction once the first checks have passed.
 */
#include "server/generators/templates.h"

#include "common/document_kinds.h"
#include "common/replies.h"
#include "common/wire_number.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/db/settings_row.h"
#include "server/generators/document_copy.h"
#include "server/generators/draft_documents.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"
#include "server/transaction/write_transaction.h"
#include "server/writers/document_rights.h"
#include "server/writers/operator_scope.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

// Runs in the caller's transaction, so header and lines are written together or not at all.
void CopyLines(db::Connection &db, qint64 sourceId, qint64 targetId)
{
    for (const db::Row &line : LinesOf(db, sourceId))
        LineCopy(db, line, targetId).store(db);
}

// The kind a template makes, or empty when `templateKind` names no template.
QString KindMadeBy(const QString &templateKind)
{
    return IsTemplateKind(templateKind) ? kalvo::KindOfTemplate(templateKind) : QString();
}

// A missing row and a document that is no template both give an empty string, so the caller needs
// one test for the two.
QString StoredKindOfTemplate(db::Connection &db, qint64 id)
{
    const db::RowSet rows = db.query(u"SELECT djtype FROM maincheck WHERE id = ?"_s, {id});
    return rows.isEmpty() ? QString() : KindMadeBy(rows.first().text(0));
}

// The setting's key is the kDocumentNumbering prefix followed by `name`; nullopt means there is no
// such setting, which TemplateDocumentNumber treats differently from an empty value.
std::optional<QString> NumberingValue(db::Connection &db, const QString &name)
{
    return db::SettingValue(db, db::kNumberingKey, kDocumentNumbering + name);
}

// The next document number by the templates' rule, in a transaction of its own.
QString TemplateDocumentNumber(db::Connection &db)
{
    // Without the counter setting the number is the prefix and six zeros: prefix "AB" gives
    // "AB000000", and gives it again on the next call, since nothing is moved on.
    QString number;
    InTransaction(db, db::TransactionMode::Write, [&] {
        if (NumberingValue(db, u"自动编号当前号码"_s))
            number = db::NextAutoNumber(db, kDocumentNumbering, false);
        else
            number = NumberingValue(db, u"自动编号前缀"_s).value_or(QString()) + u"000000"_s;
    });
    return number;
}

} // namespace

QString MakembQuery(Tglasses &session, const QStringList &args)
{
    const auto sourceId = ParseWireInteger(args[0]);
    if (!sourceId)
        return reply::kFalse;
    db::Connection &db = session.db();
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        const auto source = Record::Find(db, u"maincheck"_s, *sourceId);
        if (!source)
            Refuse(reply::kFalse);
        RefuseOutsideScope(OperatorScope::Of(session).documentRefusal(*source));
        const qint64 id = db::NextTableId(db, u"maincheck"_s);
        // Fields not set below keep the source's values, among them its number and date.
        Record header = CopyOf(db, u"maincheck"_s, *source);
        header.set(u"id", id);
        // KindMadeBy undoes this suffix later: "进货单" is stored as "进货单模板" and leads back to "进货单".
        header.set(u"djtype", source->text(u"djtype") + kTemplateSuffix);
        header.set(u"ifcheck", reply::kFalse);
        // QString("") is empty but not null, unlike QString().
        header.set(u"ifrollback", QString(""));
        header.set(u"description", QString(""));
        header.store(db);
        CopyLines(db, *sourceId, id);
        return u"当前单据的业务模板已经生成，您可以到业务模板里查看。"_s;
    });
}

QString MakeywdjCheckinfo(Tglasses &session, const QStringList &args)
{
    const auto templateId = ParseWireInteger(args[0]);
    if (!templateId)
        return reply::kFalse;
    db::Connection &db = session.db();
    // The kind comes first because the entry right to check is that of the document to be made,
    // not of the template.
    const QString kind = StoredKindOfTemplate(db, *templateId);
    if (kind.isEmpty())
        return reply::kFalse;
    if (!MayEnter(session, kind))
        return reply::kNoRight;
    // Checked before the number is taken, and again on the template the copy reads.
    if (const QString refusal = OperatorScope::Of(session).documentRefusal(*templateId); !refusal.isEmpty())
        return refusal;
    // Taken in its own transaction, so a counter moved on here stays moved even if the copy below
    // is refused.
    const QString number = TemplateDocumentNumber(db);
    return RunWrite(db, db::TransactionMode::Write, reply::kFalse, [&] {
        const auto source = Record::Find(db, u"maincheck"_s, *templateId);
        // The template may have changed since the first read. The entry right was checked for
        // `kind` alone, so a template that now makes another kind is refused.
        if (!source || KindMadeBy(source->text(u"djtype")) != kind)
            Refuse(reply::kFalse);
        RefuseOutsideScope(OperatorScope::Of(session).documentRefusal(*source));
        const qint64 id = db::NextTableId(db, u"maincheck"_s);
        Record header = CopyOf(db, u"maincheck"_s, *source);
        header.set(u"id", id);
        header.set(u"djtype", kind);
        header.set(u"number", number);
        // The new document is dated with the session's business date, not the template's date.
        header.set(u"rq", session.workDate());
        header.set(u"ifcheck", reply::kFalse);
        header.set(u"ifrollback", reply::kFalse);
        header.store(db);
        CopyLines(db, *templateId, id);
        return reply::Id(id);
    });
}

} // namespace kalvo::server
