/*
 * Sets the default locale first and then loads two translation catalogues through one helper,
 * which leaves a loaded translator to the application that owns it. A missing catalogue is logged
 * and does not stop the other from loading.
 */
#include "platform/widgets/chinese_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace kalvo::widgets {
namespace {

Q_LOGGING_CATEGORY(lcLocale, "kalvo.locale")

// Installs Qt's translation `catalogue` ("qtbase") for `locale`; false when its file is missing.
bool InstallQtTranslation(QCoreApplication &app, const QLocale &locale, const QString &catalogue)
{
    auto *translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(locale, catalogue, u"_"_s, folder)) {
        qCWarning(lcLocale).noquote() << "Qt's Chinese translation" << catalogue + u"_zh_CN.qm"_s << "is not in"
                                      << folder << "- its texts stay in English";
        // The application is its parent and would otherwise keep the empty translator until exit.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

bool UseChineseLocale(QCoreApplication &app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // Both results are taken before the && below, so a missing qtbase does not keep qt_help from
    // being tried.
    const bool base = InstallQtTranslation(app, chinese, u"qtbase"_s);
    const bool help = InstallQtTranslation(app, chinese, u"qt_help"_s);
    return base && help;
}

} // namespace kalvo::widgets
