#pragma once
// Texts that repeat down a column of a result (units, dates, names, flags)
// are converted once and then shared by every cell that holds them: one
// allocation and one conversion instead of one per cell, and less memory for
// a large query. A column whose texts hardly repeat (codes) stops pooling.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace kalvo::db {

class TextPool
{
public:
    QString take(QByteArrayView utf8);

private:
    QHash<QByteArray, QString> texts_;
    qsizetype lookups_ = 0;
    qsizetype hits_ = 0;
    bool pooling_ = true;
};

} // namespace kalvo::db
