#pragma once
// A goods or subject record chosen for a line: its fields as text by name,
// letter case ignored, from a typed lookup's rows or the chooser's chosen
// rows (NULL read as "").

#include <QHash>
#include <QList>
#include <QString>

namespace kalvo::db {
class RowSet;
}

namespace kalvo::client {

class ChosenRecord
{
public:
    static QList<ChosenRecord> FromRows(const db::RowSet &rows);

    // "" for a field the record does not have.
    QString text(QStringView field) const { return fields_.value(field.toString().toLower()); }
    void setText(QStringView field, const QString &text) { fields_.insert(field.toString().toLower(), text); }

private:
    QHash<QString, QString> fields_;
};

// The records of a choice in the order of the ticked ids (an id not among
// them is skipped), or all of them in their order when none was ticked.
QList<ChosenRecord> InTickOrder(const QList<ChosenRecord> &records, const QStringList &checkedIds);

} // namespace kalvo::client
