/*
 * Moves condition text between the custom tab and GB18030 files: the two dialog functions ask for
 * a name, then hand over to the path functions, which work without a dialog.
 */
#include "client/query/condition_file.h"

#include "platform/text/gb18030.h"
#include "platform/ui/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kalvo::client {

using namespace Qt::StringLiterals;

namespace {

const QString kFilter = u"(*.sql)"_s;

QString StartFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/.."_s);
}

} // namespace

bool SaveConditionFile(const QString &text)
{
    const QString chosen = ui::CurrentPrompter().saveFileName(u"保存条件"_s, StartFolder(), kFilter);
    return !chosen.isEmpty() && WriteConditionFile(ConditionFilePath(chosen), text);
}

std::optional<QString> LoadConditionFile()
{
    const QString chosen = ui::CurrentPrompter().openFileName(u"装入条件"_s, StartFolder(), kFilter);
    if (chosen.isEmpty())
        return std::nullopt;
    return ReadConditionFile(chosen);
}

QString ConditionFilePath(const QString &chosenPath)
{
    // Only the last path part is tested: "a.b/list" becomes "a.b/list.sql", while "list.txt"
    // stays.
    if (QFileInfo(chosenPath).fileName().contains(u'.'))
        return chosenPath;
    return chosenPath + u".sql"_s;
}

bool WriteConditionFile(const QString &path, const QString &text)
{
    // Encoding comes before the file is opened, so text that cannot be encoded leaves an existing
    // file untouched.
    const std::optional<QByteArray> bytes = text::EncodeGb18030(text);
    if (!bytes)
        return false;
    // QSaveFile replaces the target only in commit(), so a failed write keeps the old contents.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.commit();
}

std::optional<QString> ReadConditionFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return text::DecodeGb18030(file.readAll());
}

} // namespace kalvo::client
