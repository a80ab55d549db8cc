#include "client/query/drill/detail_condition.h"

#include "client/query/drill/row_values.h"
#include "client/query/sql_words.h"
#include "client/shell/sql_text.h"
#include "common/document_kinds.h"

#include <QStringList>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

enum class Rule {
    Goods,
    Partner,
    Staff,
    Store,
    Document,
    StaffCollections,
    CustomerCollections,
    BorrowedIn,
    LentOut,
    Stocktake,
    ReceivableDocument,
    SignIn,
    Ledger,
};

struct KindRule {
    Rule rule;
    QStringList kinds;
};

const QList<KindRule> &KindRules()
{
    static const QList<KindRule> rules{
        {Rule::Goods,
         {u"进货查询"_s, u"商品销售查询"_s, u"同价调拨查询"_s, u"变价调拨查询"_s, u"报损查询"_s, u"报溢查询"_s,
          u"赠送查询"_s, u"获赠查询"_s, u"借转商品销售查询"_s, u"商品调价查询"_s, u"拆装/生产查询"_s}},
        {Rule::Partner, {u"客户销售查询"_s}},
        {Rule::Staff, {u"职员销售查询"_s, u"职员验光次数查询"_s, u"职员制镜数量查询"_s}},
        {Rule::Store, {u"仓库销售查询"_s}},
        {Rule::Document, {u"销售成本查询"_s}},
        {Rule::StaffCollections, {u"职员回款统计"_s}},
        {Rule::CustomerCollections, {u"客户回款统计"_s}},
        {Rule::BorrowedIn, {u"借进商品查询"_s}},
        {Rule::LentOut, {u"借出商品查询"_s}},
        {Rule::Stocktake, {u"库存盘点"_s}},
        {Rule::ReceivableDocument, {u"应收单据查询"_s}},
        {Rule::SignIn, {u"迟到早退查询"_s}},
        {Rule::Ledger,
         {u"库存查询"_s, u"进销存变动表"_s, u"现金银行查询"_s, u"经营情况查询"_s, u"费用支出查询"_s, u"其它收入查询"_s,
          u"固定资产查询"_s, u"资产负债表(树形表)查询"_s, u"应收应付查询"_s}},
    };
    return rules;
}

std::optional<Rule> RuleOf(const QString &queryKind)
{
    for (const KindRule &rule : KindRules())
        if (rule.kinds.contains(queryKind))
            return rule.rule;
    return std::nullopt;
}

// The current query's condition: from its first "where", or its joins from
// the first "left" or "right" on, the first "right" then made "left".
QString ConditionFromFirstJoin(const QString &sql)
{
    const qsizetype where = IndexOutsideLiterals(sql, u"where");
    QString text = where < 0 ? QString() : sql.mid(where);
    const qsizetype left = IndexOutsideLiterals(sql, u"left");
    const qsizetype right = IndexOutsideLiterals(sql, u"right");
    const qsizetype join = left < 0 ? right : right < 0 ? left : std::min(left, right);
    if (join >= 0)
        text = sql.mid(join);
    const qsizetype rightJoin = IndexOutsideLiterals(text, u"right");
    if (rightJoin >= 0)
        text.replace(rightJoin, 5, u"left"_s);
    return text;
}

QString Appended(const QString &text, const QString &condition)
{
    return text + (ContainsOutsideLiterals(text, u"where") ? u" and "_s : u" where "_s) + condition;
}

QString ClassCondition(const QString &column, const QString &path)
{
    return u"(%1=%2 or %1 like %3)"_s.arg(column, SqlText(path), SqlText(path + u"/%"_s));
}

// The lines of the borrowed goods of one partner and goods over the period.
QString BorrowedLines(const DetailConditionInput &input, Loan side)
{
    QStringList kindTests;
    for (const DocumentKind &kind : DocumentKinds())
        if (kind.loan == side)
            kindTests << u"maincheck.djtype="_s + SqlText(kind.name);
    return u"where maincheck.id=detailcheck.checkid and detailcheck.goodsid=goods.id and "
           u"maincheck.customerid=customer.id and customer.name=%1 and goods.name=%2 and (%3) and "
           u"maincheck.rq>=%4 and maincheck.rq<=%5 and maincheck.ifcheck='true' and maincheck.ifrollback='false'"_s.arg(
               SqlText(input.partnerName), SqlText(input.goodsName), kindTests.join(u" or "), SqlText(input.from),
               SqlText(input.to));
}

// "column=K" appended on a row per item; nothing on a row per class.
std::optional<QString> ItemAppended(const DetailConditionInput &input, const QString &text, const QString &column)
{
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
    return Appended(text, u"maincheck.sfmoney>0 and "_s + joins + u" and "_s + keyColumn + u'=' + QString::number(*id));
}

} // namespace

std::optional<QString> DetailCondition(const DetailConditionInput &input)
{
    const std::optional<Rule> rule = RuleOf(input.queryKind);
    if (!rule)
        return std::nullopt;
    const QString text = ConditionFromFirstJoin(input.currentSql);
    switch (*rule) {
    case Rule::Goods: return ItemOrClassAppended(input, text, u"goods"_s);
    case Rule::Partner: return ItemOrClassAppended(input, text, u"customer"_s);
    case Rule::Staff: return ItemAppended(input, text, u"employee.id"_s);
    case Rule::Store: return ItemAppended(input, text, u"store.id"_s);
    case Rule::Document: return ItemAppended(input, text, u"maincheck.id"_s);
    case Rule::StaffCollections:
        return CollectionsAppended(input, text, u"maincheck.customerid=customer.id"_s, u"employee.id"_s);
    case Rule::CustomerCollections:
        return CollectionsAppended(input, text, u"maincheck.agentid=employee.id"_s, u"customer.id"_s);
    case Rule::BorrowedIn: return BorrowedLines(input, Loan::Borrowed);
    case Rule::LentOut: return BorrowedLines(input, Loan::Lent);
    case Rule::Stocktake:
        return u"where storegoods.storeid=store.id and storegoods.goodsid=goods.id and storegoods.ifcheck='√' and "
               u"storegoods.reallynumber<>storegoods.kcnumber and store.name="_s +
               SqlText(input.store);
    case Rule::ReceivableDocument: {
        const std::optional<qint64> document = WholeKey(input.documentKey);
        if (!document)
            return std::nullopt;
        const QString d = QString::number(*document);
        return u"where maincheck.ifcheck='true' and maincheck.ifrollback='false' and "
               u"(maincheck.djtype='批发单' or maincheck.djtype='收款单') and "
               u"(maincheck.ysdjid=%1 or maincheck.id=%1)"_s.arg(d);
    }
    case Rule::SignIn: {
        const std::optional<qint64> staff = WholeKey(input.key);
        if (!staff)
            return std::nullopt;
        return u"where userid=%1 and rq>=%2 and rq<=%3"_s.arg(QString::number(*staff), SqlText(input.from),
                                                              SqlText(input.to));
    }
    case Rule::Ledger: return QString();
    }
    return std::nullopt;
}

} // namespace kalvo::client
