/*
 * Formats record numbers and draws them until a free one turns up; the counter and the lookup
 * belong to the caller's two functions.
 */
#include "common/auto_numbers.h"

using namespace Qt::StringLiterals;

namespace kalvo {

QString AutoNumberText(const QString &prefix, qint64 counter)
{
    // Six is a minimum width: 42 gives "000042", while 1234567 keeps its seven digits.
    return prefix + u"%1"_s.arg(counter, 6, 10, QChar(u'0'));
}

QString FirstUntakenNumber(const std::function<QString()> &next, const std::function<bool(const QString &)> &taken)
{
    QString number = next();
    // Ends only at a free number, so `next` must advance with each call.
    while (taken(number))
        number = next();
    return number;
}

} // namespace kalvo
