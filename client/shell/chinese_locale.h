#pragma once
// The client speaks Chinese: numbers, dates and calendars in the Chinese
// locale, and Qt's own texts (the standard buttons of its dialogs, the
// calendar's tips) from Qt's Chinese translation, qtbase_zh_CN.qm in Qt's
// translations folder (Debian: qt6-translations-l10n). Without that file the
// client runs all the same, with Qt's English texts.

class QCoreApplication;

namespace kalvo::client {

// Sets the default locale and installs Qt's Chinese translation into `app`;
// answers whether the translation was found.
bool UseChineseLocale(QCoreApplication &app);

} // namespace kalvo::client
