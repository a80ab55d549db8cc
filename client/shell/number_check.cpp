#include "client/shell/number_check.h"

#include <QRegularExpression>

namespace kalvo::client {

bool IsDecimalNumber(QStringView text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
    return number.match(text.toString()).hasMatch();
}

} // namespace kalvo::client
