#include "client/documents/member_discount.h"

#include "common/wire_number.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kalvo::client {
namespace {

const QString kAutomatic = u"自动打折"_s;
const QString kBasis = u"打折依据"_s;
const QString kPurchasePoints = u"购买次数积分率"_s;
const QString kByLevel = u"按会员级别打折"_s;

std::optional<QString> ValueOf(const QList<SettingRow> &rows, const QString &name)
{
    for (const SettingRow &row : rows) {
        if (row.name == name)
            return row.value;
    }
    return std::nullopt;
}

bool IsThreshold(const SettingRow &row)
{
    return row.name != kAutomatic && row.name != kBasis && row.name != kPurchasePoints;
}

// 1 for "一级会员" up to 7 for "七级会员", 0 for no level.
int LevelNumber(const QString &level)
{
    static const QStringList levels{u"一级会员"_s, u"二级会员"_s, u"三级会员"_s, u"四级会员"_s,
                                    u"五级会员"_s, u"六级会员"_s, u"七级会员"_s};
    return int(levels.indexOf(level)) + 1;
}

// The rate of the level-th threshold row, or of the last one when there are
// fewer rows than the level.
double RateByLevel(const QList<SettingRow> &rows, const QString &level)
{
    double rate = 1;
    int remaining = LevelNumber(level);
    for (const SettingRow &row : rows) {
        if (remaining == 0)
            break;
        const std::optional<double> value = ParseWireNumber(row.value);
        if (!IsThreshold(row) || !value)
            continue;
        rate = *value;
        --remaining;
    }
    return rate;
}

// The rate of the highest threshold not above `points` (the first of equal ones).
double RateByPoints(const QList<SettingRow> &rows, double points)
{
    double rate = 1;
    std::optional<double> reached;
    for (const SettingRow &row : rows) {
        const std::optional<double> threshold = ParseWireNumber(row.name);
        const std::optional<double> value = ParseWireNumber(row.value);
        if (!IsThreshold(row) || !threshold || !value || *threshold > points)
            continue;
        if (!reached || *threshold > *reached) {
            reached = threshold;
            rate = *value;
        }
    }
    return rate;
}

} // namespace

std::optional<double> MemberDiscountRate(const QList<SettingRow> &discountRows, const QString &level, double points)
{
    const std::optional<QString> basis = ValueOf(discountRows, kBasis);
    if (ValueOf(discountRows, kAutomatic) != u"true" || !basis)
        return std::nullopt;
    return *basis == kByLevel ? RateByLevel(discountRows, level) : RateByPoints(discountRows, points);
}

} // namespace kalvo::client
