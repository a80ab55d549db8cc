/*
 * Reserves output files by creating them, so that two runs started in the same second get
 * different paths.
 */
#include "platform/report/output_files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace kalvo::report {

QString OutputDir()
{
    return qEnvironmentVariable("KALVO_OUTPUT_DIR");
}

QString ReserveOutputFile(const QString &dir, const QString &name, const QString &suffix)
{
    QString base = name;
    base.replace(u'/', u'_');
    base += u'-' + QDateTime::currentDateTime().toString(u"yyyyMMdd-hhmmss"_s);
    QDir().mkpath(dir);
    for (int n = 1; n < 10000; ++n) {
        const QString file = n == 1 ? base + suffix : base + u'-' + QString::number(n) + suffix;
        const QString path = QDir(dir).filePath(file);
        QFile reserved(path);
        // NewOnly fails when the file exists, which makes the test and the creation one step.
        if (reserved.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // Neither created nor already there: the name was not the obstacle, so another number
        // would not help.
        if (!reserved.exists())
            return {};
    }
    return {};
}

} // namespace kalvo::report
