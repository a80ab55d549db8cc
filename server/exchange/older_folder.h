#pragma once
// The folder of an older installation's data set: its Paradox tables, the
// file "mima" with one half of each operator's password and the category
// tree files ("Subject", "customer", "goods", "employee"). Names are found
// without regard to letter case (the folder comes from Windows); the side
// files are GB2312 text. The folder is only read.

#include "platform/db/row_set.h"

#include <QDir>
#include <QHash>
#include <QString>

namespace kalvo::server {

class OlderFolder
{
public:
    // Fails (Failure) when `path` is not the absolute path of a folder.
    explicit OlderFolder(const QString &path);

    bool hasTable(const QString &table) const;
    // The rows of a table; a damaged or unreadable table fails naming it.
    db::RowSet table(const QString &table) const;
    // The text of a side file; a missing or oversized file fails naming it.
    QString text(const QString &name) const;

private:
    // The path of the file `name` in any letter case; empty when there is none.
    QString find(const QString &name) const;

    QDir dir_;
};

// The lines of "mima": operator id → the characters of the password at the
// odd places. A line splits at its first "="; lines without one are left out.
QHash<QString, QString> PasswordHalves(const QString &mima);

} // namespace kalvo::server
