/*
 * Builds the condition text for a detail, chosen by the `ledger` value of the query kind. Some
 * kinds extend the condition cut from the current query; others drop that text and write a where
 * clause of their own from the names, keys and dates of the input. No value means there is nothing
 * to drill on, because the kind has no drill or a needed key is not a whole number, whereas an
 * empty string is a result in its own right.
 */
#include "client/query/drill/detail_condition.h"

#include "client/query/drill/row_values.h"
#include "client/query/query_kinds.h"
#include "client/query/sql_words.h"
#include "client/core/sql_text.h"
#include "common/document_kinds.h"

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

// The current query's condition: from its first "where", or its joins from
// the first "left" or "right" on, the first "right" then made "left".
QString ConditionFromFirstJoin(const QString &sql)
{
    const qsizetype where = IndexOutsideLiterals(sql, u"where");
    QString text = where < 0 ? QString() : sql.mid(where);
    const qsizetype left = IndexOutsideLiterals(sql, u"left");
    const qsizetype right = IndexOutsideLiterals(sql, u"right");
    // The earlier of the two joins, or the one present, or -1 when there is neither. With left at
    // 60 and right at 40 the text starts at 40, so a leading right join is not cut off.
    const qsizetype join = left < 0 ? right : right < 0 ? left : std::min(left, right);
    if (join >= 0)
        text = sql.mid(join);
    // Sought again in the cut text, whose positions differ from those in `sql`.
    const qsizetype rightJoin = IndexOutsideLiterals(text, u"right");
    if (rightJoin >= 0)
        text.replace(rightJoin, 5, u"left"_s);
    return text;
}

QString Appended(const QString &text, const QString &condition)
{
    // The word is looked for outside literals, so a typed value containing it does not make the
    // first condition start with `and`.
    return text + (ContainsOutsideLiterals(text, u"where") ? u" and "_s : u" where "_s) + condition;
}

QString ClassCondition(const QString &column, const QString &path)
{
    // The brackets keep both halves under one `and`; the slash lets path 1/2 match 1/2/5 and not
    // 1/20.
    return u"(%1=%2 or %1 like %3)"_s.arg(column, SqlText(path), SqlText(path + u"/%"_s));
}

// The lines of the borrowed goods of one partner and goods over the period.
QString BorrowedLines(const DetailConditionInput &input, Loan side)
{
    const QString kinds = KindListSql([side](const DocumentKind &kind) { return kind.loan == side; });
    // All five values go in through one arg call, so a name that itself contains %2 is not filled
    // in again. Both ends of the period are included.
    return u"where maincheck.id=detailcheck.checkid and detailcheck.goodsid=goods.id and "
           u"maincheck.customerid=customer.id and customer.name=%1 and goods.name=%2 and maincheck.djtype in (%3) and "
           u"maincheck.rq>=%4 and maincheck.rq<=%5 and maincheck.ifcheck='true' and maincheck.ifrollback='false'"_s.arg(
               SqlText(input.partnerName), SqlText(input.goodsName), kinds, SqlText(input.from), SqlText(input.to));
}

// "column=K" appended on a row per item; nothing on a row per class.
std::optional<QString> ItemAppended(const DetailConditionInput &input, const QString &text, const QString &column)
{
    // A class row has no single id to name, so the current condition goes on without being
    // narrowed.
    if (input.byClass)
        return text;
    const std::optional<qint64> id = WholeKey(input.key);
    if (!id)
        return std::nullopt;
    return Appended(text, column + u'=' + QString::number(*id));
}

std::optional<QString> ItemOrClassAppended(const DetailConditionInput &input, const QString &text, const QString &table)
{
    if (input.byClass)
        return Appended(text, ClassCondition(table + u".class"_s, input.classPath));
    return ItemAppended(input, text, table + u".id"_s);
}

std::optional<QString> CollectionsAppended(const DetailConditionInput &input, const QString &text, const QString &joins,
                                           const QString &keyColumn)
{
    const std::optional<qint64> id = WholeKey(input.key);
    if (!id)
        return std::nullopt;
    // Restricts to documents with a positive paid amount and links maincheck to the other party's
    // table through `joins`; the key goes on the column of the row's own party.
    return Appended(text, u"maincheck.sfmoney>0 and "_s + joins + u" and "_s + keyColumn + u'=' + QString::number(*id));
}

} // namespace

std::optional<QString> DetailCondition(const DetailConditionInput &input)
{
    const QString text = ConditionFromFirstJoin(input.currentSql);
    switch (QueryKindNamed(input.queryKind).ledger) {
    case LedgerDrill::None: return std::nullopt;
    case LedgerDrill::Goods: return ItemOrClassAppended(input, text, u"goods"_s);
    case LedgerDrill::Partner: return ItemOrClassAppended(input, text, u"customer"_s);
    case LedgerDrill::Staff: return ItemAppended(input, text, u"employee.id"_s);
    case LedgerDrill::Store: return ItemAppended(input, text, u"store.id"_s);
    case LedgerDrill::Document: return ItemAppended(input, text, u"maincheck.id"_s);
    case LedgerDrill::StaffCollections:
        return CollectionsAppended(input, text, u"maincheck.customerid=customer.id"_s, u"employee.id"_s);
    case LedgerDrill::CustomerCollections:
        return CollectionsAppended(input, text, u"maincheck.agentid=employee.id"_s, u"customer.id"_s);
    case LedgerDrill::Borrowed: return BorrowedLines(input, Loan::Borrowed);
    case LedgerDrill::Lent: return BorrowedLines(input, Loan::Lent);
    case LedgerDrill::Stocktake:
        return u"where storegoods.storeid=store.id and storegoods.goodsid=goods.id and storegoods.ifcheck='√' and "
               u"storegoods.reallynumber<>storegoods.kcnumber and store.name="_s +
               SqlText(input.store);
    case LedgerDrill::ReceivableDocument: {
        const std::optional<qint64> document = WholeKey(input.documentKey);
        if (!document)
            return std::nullopt;
        const QString d = QString::number(*document);
        // Takes the document itself and those that refer to it through ysdjid, within the two
        // kinds: key 7 gives ysdjid=7 or id=7. The key is the document's, not the row's `key`.
        return u"where maincheck.ifcheck='true' and maincheck.ifrollback='false' and maincheck.djtype in (%1,%2) and "
               u"(maincheck.ysdjid=%3 or maincheck.id=%3)"_s.arg(SqlText(kind::kWholesale), SqlText(kind::kReceipt), d);
    }
    case LedgerDrill::SignIn: {
        const std::optional<qint64> staff = WholeKey(input.key);
        if (!staff)
            return std::nullopt;
        return u"where userid=%1 and rq>=%2 and rq<=%3"_s.arg(QString::number(*staff), SqlText(input.from),
                                                              SqlText(input.to));
    }
    case LedgerDrill::Stock:
    case LedgerDrill::Subject:
    case LedgerDrill::Receivables: return QString();
    }
    return std::nullopt;
}

} // namespace kalvo::client
