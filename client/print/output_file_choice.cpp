/*
 * Settles an output path in three steps: pick a starting folder, ask the user, then complete the
 * suffix and remember the folder.
 */
#include "client/print/output_file_choice.h"

#include "client/shell/client_settings.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kalvo::client {

QString AskOutputFile(ClientSettings &settings, const OutputFileType &type, const QString &name)
{
    QString folder = settings.outputFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString proposed = name;
    // A slash would read as a folder separator; `a/b` is proposed as `a_b.pdf`.
    proposed.replace(u'/', u'_');
    QString path =
        ui::CurrentPrompter().saveFileName(type.caption, QDir(folder).filePath(proposed + type.suffix), type.filter);
    if (path.isEmpty())
        return {};
    if (!path.endsWith(type.suffix, Qt::CaseInsensitive))
        path += type.suffix;
    // Reached after a choice, so cancelling keeps the remembered folder.
    settings.saveOutputFolder(QFileInfo(path).absolutePath());
    return path;
}

} // namespace kalvo::client
