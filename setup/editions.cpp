/*
 * Keeps the fixed table of editions and makes from it the panel's lines and the installers' paths.
 */
#include "setup/editions.h"

namespace kalvo::setup {

using namespace Qt::StringLiterals;

const QList<Edition> &Editions()
{
    // Built on the first call and kept until the program ends, so the reference stays valid.
    static const QList<Edition> editions = {
        {u"Astrel版"_s, {}}, {u"Bovrin版"_s, {}}, {u"Cendra版"_s, {}},
        {u"Dulvik版"_s, {}}, {u"Esmond版"_s, {}}, {u"Faldor软件"_s, {}},
    };
    return editions;
}

QString EditionLine(int number, const Edition &edition)
{
    const QString line = QString::number(number) + u'、' + edition.name;
    return edition.trade.isEmpty() ? line : line + u'：' + edition.trade;
}

QString EditionInstaller(const QString &edition)
{
    // The name doubles as the folder: "Astrel版" gives "./Astrel版/setup".
    return u"./"_s + edition + u"/setup"_s;
}

} // namespace kalvo::setup
