#pragma once
// The scope of the logged-in operator, set by the super user with
// writeuserinfo "权限范围": one store (`userinfo.store`, a store's name) and
// one kind of sale (`userinfo.sell`, "零售" or "批发"). The server's writing
// methods refuse what lies outside it: a document or a stock row of another
// store, a bill or an order of the other kind of sale. The super user, and an
// operator without a store or with another sales word, are not limited there.

#include "platform/db/record.h"

#include <QList>
#include <QString>
#include <optional>

namespace kalvo::db {
class Connection;
}

namespace kalvo::server {

class Tglasses;

class OperatorScope
{
public:
    // The logged-in operator's scope, read on the session's connection (in the
    // caller's transaction, when there is one).
    static OperatorScope Of(Tglasses &session);

    // Why the operator may not write a document of that kind, or empty: "零售"
    // keeps him from 批发单 and 销售订单, "批发" from 零售单 and 零售订单; a
    // template counts as the kind it makes.
    QString kindRefusal(const QString &kind) const;
    // Why he may not write what belongs to that store, or empty; 0 (no store) never is.
    QString storeRefusal(qint64 storeId) const;
    // Why he may not write the row: a store it names (`storeid`, `chstoreid`,
    // `jhstoreid`, those it has) is not his.
    QString storesRefusal(const db::Record &row) const;
    // Why he may not write the document `header` (a `maincheck` row): its kind,
    // its stores, and the kind and stores of the document it settles (`ysdjid`).
    QString documentRefusal(const db::Record &header) const;
    // The same for the stored document `id`; empty when there is none.
    QString documentRefusal(qint64 id) const;

private:
    explicit OperatorScope(db::Connection &db) : db_(&db) {}

    bool limited() const { return !store_.isEmpty() || !sell_.isEmpty(); }
    // The kind and the stores of the header alone.
    QString ownRefusal(const db::Record &header) const;
    std::optional<db::Record> storedHeader(qint64 id) const;

    db::Connection *db_;
    QString store_;          // empty: every store
    QList<qint64> storeIds_; // the stores of that name
    QString sell_;           // "零售", "批发", or empty: both
};

// Refuses the write (Refuse, see server/transaction) with the scope's refusal, when there is one.
void RefuseOutsideScope(const QString &refusal);

} // namespace kalvo::server
