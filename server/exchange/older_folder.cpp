/*
 * Gives read access to the folder of an older data set and turns its files into row sets and text.
 * Tables and side files are both located through find(), whose empty result means that there is no
 * such file. Whatever cannot be used ends in Fail with the table, file or folder named.
 */
#include "server/exchange/older_folder.h"

#include "platform/db/paradox_reader.h"
#include "platform/text/gb2312.h"
#include "server/transaction/refusal.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kalvo::server {

using namespace Qt::StringLiterals;

namespace {

// The side files are a few lines each; anything larger is not one of them.
constexpr qint64 kSideFileLimit = qint64(16) << 20;

} // namespace

OlderFolder::OlderFolder(const QString &path) : dir_(path)
{
    if (!QFileInfo(path).isAbsolute() || !QFileInfo(path).isDir())
        Fail(u"the older data set's folder \"%1\" is not a folder's absolute path"_s.arg(path));
}

bool OlderFolder::hasTable(const QString &table) const
{
    return !find(table + u".db"_s).isEmpty();
}

db::RowSet OlderFolder::table(const QString &table) const
{
    try {
        return db::ReadParadoxTable(find(table + u".db"_s));
    } catch (const db::ParadoxError &e) {
        Fail(u"the older table %1 cannot be read: %2"_s.arg(table, e.reason()));
    }
}

QString OlderFolder::text(const QString &name) const
{
    QFile file(find(name));
    // The empty name from find() is tested before the file is opened, so a missing file and an
    // unreadable one fail with the same message.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        Fail(u"the older data set has no file %1"_s.arg(name));
    if (file.size() > kSideFileLimit)
        Fail(u"the older file %1 exceeds %2 bytes"_s.arg(name).arg(kSideFileLimit));
    return text::DecodeGb2312(file.readAll());
}

QString OlderFolder::find(const QString &name) const
{
    // QDir name filters ignore case unless told otherwise. If names differ only in case, the first
    // in the sorted list is taken.
    const QStringList found = dir_.entryList({name}, QDir::Files);
    return found.isEmpty() ? QString() : dir_.filePath(found.first());
}

QHash<QString, QString> PasswordHalves(const QString &mima)
{
    QHash<QString, QString> halves;
    for (const QString &line : mima.split(QRegularExpression(u"\r\n|\r|\n"_s), Qt::SkipEmptyParts)) {
        const qsizetype at = line.indexOf(u'=');
        // A line starting with "=" has no id and is dropped, and the first line of a repeated id
        // counts. "7=a=c" gives id 7 the text "a=c".
        if (at > 0 && !halves.contains(line.left(at)))
            halves.insert(line.left(at), line.mid(at + 1));
    }
    return halves;
}

} // namespace kalvo::server
