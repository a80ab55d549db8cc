/*
 * Spells flags, ids and id lists as registry fields and reads them back. Zero ids and empty values
 * are dropped on the way in and come back as defaults.
 */
#include "client/core/door_fields.h"

#include "common/replies.h"

#include <QStringList>

namespace kalvo::client {

WindowFields SetFields(std::initializer_list<QPair<QString, QString>> fields)
{
    WindowFields set;
    for (const auto &field : fields)
        if (!field.second.isEmpty())
            set.append(field);
    return set;
}

QString FlagField(bool on)
{
    return on ? reply::kTrue : reply::kFalse;
}

bool FlagOf(const WindowResult &fields, const QString &name)
{
    return fields.value(name) == reply::kTrue;
}

QString IdField(qint64 id)
{
    return id == 0 ? QString() : QString::number(id);
}

QString IdsField(const QList<qint64> &ids)
{
    QStringList texts;
    for (const qint64 id : ids)
        texts << QString::number(id);
    return texts.join(u',');
}

// Empty items are skipped, while an unreadable one becomes 0: "3,,7" gives 3 and 7, "3,x" gives 3
// and 0.
QList<qint64> IdsOf(const QString &field)
{
    QList<qint64> ids;
    for (const QString &text : field.split(u',', Qt::SkipEmptyParts))
        ids << text.toLongLong();
    return ids;
}

} // namespace kalvo::client
