#pragma once
// What the common run looks up on the server while it builds its text: the
// value of a three-item condition (a key typed by the user, the value of
// another column of the same row) and the store and sales kind an operator
// is limited to. Behind an interface so that the text can be built and
// tested without a server.

#include <QString>
#include <QVariant>
#include <optional>

namespace kalvo::client {

class ClientDataSet;

struct OperatorLimits {
    QString store; // the one store the operator may see; empty: every store
    QString sell;  // "零售" or "批发": the one sales kind; empty: both
};

class QueryLookups
{
public:
    virtual ~QueryLookups() = default;
    // Column `valueColumn` of the first row of `table` whose `keyColumn` is
    // `key`; none without such a row.
    virtual std::optional<QVariant> lookUp(const QString &table, const QString &keyColumn, const QString &key,
                                           const QString &valueColumn) = 0;
    virtual OperatorLimits operatorLimits(const QString &operatorName) = 0;
};

// The look-ups read through a spare client dataset (ClientDataSet2).
class DataSetLookups : public QueryLookups
{
public:
    explicit DataSetLookups(ClientDataSet &dataSet) : dataSet_(dataSet) {}

    std::optional<QVariant> lookUp(const QString &table, const QString &keyColumn, const QString &key,
                                   const QString &valueColumn) override;
    // Reads `userinfo` by its named columns only.
    OperatorLimits operatorLimits(const QString &operatorName) override;

private:
    ClientDataSet &dataSet_;
};

} // namespace kalvo::client
