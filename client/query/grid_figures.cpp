#include "client/query/grid_figures.h"

#include "common/decimal_text.h"
#include "common/wire_number.h"
#include "platform/db/db_error.h"

#include <cmath>

namespace kalvo::client {

namespace {
constexpr double kSmallest = 0.00001;
}

QString FigureText(double value)
{
    return std::abs(value) < kSmallest ? QStringLiteral("0") : PlainDecimalText(value);
}

QString CellFigureText(double value)
{
    return std::abs(value) < kSmallest ? QStringLiteral("0") : CutDecimalText(PlainDecimalText(value), 2);
}

QString PriceMarginText(double retail, double purchase)
{
    return retail != 0 && purchase != 0 ? CellFigureText(retail - purchase) : QStringLiteral("0");
}

double CellNumber(const QString &text)
{
    if (const auto number = ParseWireNumber(text))
        return *number;
    throw db::DbError(db::ErrorKind::Conversion, QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

} // namespace kalvo::client
