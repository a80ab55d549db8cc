#pragma once
// The programs with windows speak Chinese: numbers, dates and calendars in
// the Chinese locale, and Qt's own texts (the standard buttons of its
// dialogs, the context menus of its input fields, the calendar's tips, the
// help window's search) from Qt's Chinese translations, qtbase_zh_CN.qm and
// qt_help_zh_CN.qm in Qt's translations folder (Debian:
// qt6-translations-l10n). Without them a program runs all the same, with
// Qt's English texts, and says so in its log.

class QCoreApplication;

namespace kalvo::widgets {

// Sets the default locale and installs Qt's Chinese translations into
// `app`; answers whether they were all found.
bool UseChineseLocale(QCoreApplication &app);

} // namespace kalvo::widgets
