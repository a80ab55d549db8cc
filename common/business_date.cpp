#include "common/business_date.h"

#include <QDate>

namespace kalvo {

bool IsBusinessDate(const QString &text)
{
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

} // namespace kalvo
