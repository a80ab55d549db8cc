#pragma once
// The editions that the setup medium carries, one folder each beside the
// launcher, and the installers the launcher starts from there.

#include <QList>
#include <QString>

namespace kalvo::setup {

struct Edition {
    QString name;  // the folder's name and the list's item
    QString trade; // the trade the edition suits; empty while none is known
};

// The editions in the list's order. No trade is known for any of them yet.
const QList<Edition> &Editions();

// The panel's line for the edition numbered `number`: "1、Astrel版", followed
// by "：" and the trade when one is known.
QString EditionLine(int number, const Edition &edition);

// The edition's installer, relative to the launcher's folder.
QString EditionInstaller(const QString &edition);

// The database server's installer, relative to the launcher's folder.
inline const QString kDatabaseInstaller = QStringLiteral("./INTERBASE/Setup");

} // namespace kalvo::setup
