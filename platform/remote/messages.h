#pragma once
// What a provider's "apply" carries: the edited rows of one table, named by
// its key column, and what the server answers.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kalvo::remote {

// One edited row.
struct ApplyChange {
    enum Kind { Update, Insert, Delete };
    Kind kind = Update;
    // The key value of the row (Update, Delete).
    QVariant key;
    // Column and new value (Update, Insert), in order; a NULL value is kept apart from "".
    QList<QPair<QString, QVariant>> values;
    bool operator==(const ApplyChange &) const = default;
};

struct ApplyRequest {
    QString table;
    QString keyColumn;
    QList<ApplyChange> changes;
    bool operator==(const ApplyRequest &) const = default;
};

struct ApplyResult {
    // The ids given to the inserted rows, in the order of the inserts.
    QList<qint64> insertedIds;
    bool operator==(const ApplyResult &) const = default;
};

} // namespace kalvo::remote
