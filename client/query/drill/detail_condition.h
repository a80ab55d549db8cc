#pragma once
// The condition a ledger detail hands the detail window (`DetailWhere`): the
// current query's condition from its first "where" (or its joins from the
// first "left"/"right", a right join made left) with the kind's own rule
// appended, or a condition of the rule's own in its place. The words are
// looked for outside quoted literals only. Ids go in as whole numbers, texts
// as quoted literals.

#include <QString>
#include <optional>

namespace kalvo::client {

struct DetailConditionInput {
    QString queryKind;
    QString currentSql;
    bool byClass = false;
    QString key;         // K
    QString documentKey; // D of 应收单据查询
    QString classPath;   // P of a by-class row
    QString store;       // S, the current query's "分店仓库"
    QString partnerName; // C, the row's last "客商全名"
    QString goodsName;   // G, the row's last "商品全名"
    QString from;        // the period: the date dialog's, or the attendance report's
    QString to;
};

// The detail condition, empty for the ledger kinds (their detail reads
// readtemp); none for a kind without a ledger detail, or when an id the rule
// needs is no whole number.
std::optional<QString> DetailCondition(const DetailConditionInput &input);

} // namespace kalvo::client
