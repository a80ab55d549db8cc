#pragma once
// The rows of the financial statements, made in memory from the subjects and
// their movement in the period. A class of the subject tree sums the subjects
// filed in it or below it; its row comes first, then the subjects filed
// directly in it (in the order given), then its subclasses: pre-order. A
// class row is keyed "类别" + its path, a subject row by the subject's id.

#include "client/core/class_tree.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kalvo::client {

struct LedgerSubject {
    qint64 id = 0;
    QString number;
    QString name;
    QString classPath;
    double qcmoney = 0; // opening amount
    double ljmoney = 0; // cumulative amount
};

// Per subject id, its increase less its decrease in the period.
using LedgerMovements = QHash<qint64, double>;

// A row of 经营情况查询 and 资产负债表(树形表)查询.
struct LedgerRow {
    QString id;
    QString number;
    QString name; // indented; "【…】" a top class, "『…』" a deeper one
    double bqmoney = 0;
    double ljmoney = 0;
    double qcmoney = 0;
};

// The rows of every node of `tree` named in `tops`, each walked as a top
// class, in tree order.
QList<LedgerRow> LedgerTreeRows(const QList<ClassNode> &tree, const QStringList &tops,
                                const QList<LedgerSubject> &subjects, const LedgerMovements &movements);

// "【利润】": the first row naming "收入成果类" less the first naming "费用成本类".
LedgerRow ProfitRow(const QList<LedgerRow> &rows);

// A row of 资产负债表(平衡表)查询: assets on the left, liabilities and equity on
// the right, filled from the top beside the left column.
struct BalanceRow {
    std::optional<qint64> id; // the subject of the side written last
    QString name1;
    QString name2;
    std::optional<double> ljmoney1;
    std::optional<double> ljmoney2;
};

// Both columns, the equity rows set to assets less liabilities, the subject
// "利润" to income less expense, and the total row.
QList<BalanceRow> BalanceSheetRows(const QList<ClassNode> &tree, const QList<LedgerSubject> &subjects);

} // namespace kalvo::client
