/*
 * Maps a stored font name to a family on this machine and builds fonts from it. ReportFont() takes
 * its family from InstalledFamily(), which tries the substitutes of a listed name in order, takes
 * an unlisted name as it is when installed, and otherwise ends at the fallback family without
 * checking for it.
 */
#include "platform/report/report_fonts.h"

#include <QFontDatabase>
#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::report {
namespace {

const QString kFallbackFamily = u"WenQuanYi Micro Hei"_s;

const QStringList kSerif = {u"AR PL UMing CN"_s, u"Noto Serif CJK SC"_s, u"Source Han Serif SC"_s};
const QStringList kKai = {u"AR PL UKai CN"_s, u"AR PL KaitiM GB"_s, u"Noto Serif CJK SC"_s};
const QStringList kSans = {u"Noto Sans CJK SC"_s, u"Source Han Sans SC"_s, u"WenQuanYi Zen Hei"_s};

// Stored names and the installed families that stand in for them, best first.
const QHash<QString, QStringList> &Substitutes()
{
    static const QHash<QString, QStringList> table = {
        {u"宋体"_s, kSerif}, {u"新宋体"_s, kSerif},    {u"仿宋"_s, kSerif},    {u"仿宋_GB2312"_s, kSerif},
        {u"楷体"_s, kKai},   {u"楷体_GB2312"_s, kKai}, {u"隶书"_s, kKai},      {u"华文行楷"_s, kKai},
        {u"黑体"_s, kSans},  {u"幼圆"_s, kSans},       {u"微软雅黑"_s, kSans},
    };
    return table;
}

bool Installed(const QString &family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

QString InstalledFamily(const QString &storedName)
{
    // The installed families are listed anew for each candidate, so the choice is kept per name;
    // fonts installed later do not change it until the program restarts.
    static QHash<QString, QString> chosen;
    if (const auto found = chosen.constFind(storedName); found != chosen.constEnd())
        return *found;
    QString family = kFallbackFamily;
    // A listed name goes to its substitutes even when a font of that very name is installed.
    if (!Substitutes().contains(storedName) && Installed(storedName)) {
        family = storedName;
    } else {
        for (const QString &candidate : Substitutes().value(storedName))
            if (Installed(candidate)) {
                family = candidate;
                break;
            }
    }
    chosen.insert(storedName, family);
    return family;
}

QFont ReportFont(const FontSpec &spec)
{
    QFont font(InstalledFamily(spec.family));
    // QFont does not accept a size of zero or less, so such a size becomes 9 points.
    font.setPointSizeF(spec.pointSize > 0 ? spec.pointSize : 9);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace kalvo::report
