/*
 * Switches the default locale first and then loads Qt's translation, so a failed load still leaves
 * numbers and dates Chinese.
 */
#include "client/shell/chinese_locale.h"

#include "client/shell/client_log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace kalvo::client {

bool UseChineseLocale(QCoreApplication &app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // The parent `app` owns the translator, which must outlive this call once installed.
    auto *translator = new QTranslator(&app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(chinese, u"qtbase"_s, u"_"_s, folder)) {
        qCWarning(lcClient).noquote() << "Qt's Chinese translation (qtbase_zh_CN.qm) is not in" << folder
                                      << "- standard buttons stay in English";
        // Not installed, so it is freed now rather than at exit.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace kalvo::client
