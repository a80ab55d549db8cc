/*
 * Builds a description by copying the kind's pattern and replacing each known braced name with the
 * value the window shows. One pass from left to right does it, so braces inside an inserted value
 * are not expanded again.
 */
#include "client/documents/document_description.h"

#include "common/document_kinds.h"

#include <QRegularExpression>

namespace kalvo::client {
namespace {

using namespace Qt::StringLiterals;

using Value = QString DescriptionValues::*;

// The shown value a braced name in a kind's description stands for; none for
// a name that is not one, which then stays as written.
Value ValueNamed(QStringView name)
{
    // A new placeholder needs a line here and a member in DescriptionValues; "item" shows
    // firstItem.
    static const QList<std::pair<QString, Value>> values{
        {u"customer"_s, &DescriptionValues::customer}, {u"agent"_s, &DescriptionValues::agent},
        {u"outStore"_s, &DescriptionValues::outStore}, {u"inStore"_s, &DescriptionValues::inStore},
        {u"account"_s, &DescriptionValues::account},   {u"item"_s, &DescriptionValues::firstItem},
        {u"total"_s, &DescriptionValues::total},
    };
    for (const auto &[valueName, value] : values)
        if (valueName == name)
            return value;
    return nullptr;
}

} // namespace

QString DescribeDocument(const QString &entryName, const DescriptionValues &values)
{
    static const QRegularExpression braced(u"\\{(\\w+)\\}"_s);
    const QString &pattern = KindOfEntryName(entryName).description;
    QString text;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : braced.globalMatch(pattern)) {
        // Copies the words between two names. With customer "A" and total "5", the pattern
        // "{customer}: {total}" gives "A", then ": ", then "5".
        text += pattern.mid(from, match.capturedStart() - from);
        const Value value = ValueNamed(match.capturedView(1));
        text += value ? values.*value : match.captured(0);
        from = match.capturedEnd();
    }
    // The rest after the last name; an empty pattern gives an empty text.
    return text + pattern.mid(from);
}

} // namespace kalvo::client
