/*
 * Expands backup items into absolute file paths without duplicates. Each item passes through one
 * shared Selection: addItem splits it into folder and name pattern, addFolder walks the folders,
 * and addFile filters and collects. A file chosen by several items keeps the place of its first
 * match, and relative items start from the current directory.
 */
#include "platform/archive/file_selection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kalvo::archive {
namespace {

bool HasWildcard(QStringView pattern)
{
    return pattern.contains(u'*') || pattern.contains(u'?');
}

// "*" matches any run of characters, "?" any one character.
bool Matches(QStringView pattern, QStringView name)
{
    // On a mismatch the latest "*" takes one more character and matching resumes after it. For
    // "*ab" and "aab", the "b" fails at the second "a", so the star absorbs the first "a" and the
    // rest matches.
    qsizetype p = 0, n = 0, star = -1, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

class Selection
{
public:
    // The canonical path is empty when the archive does not exist yet, and addFile then excludes
    // nothing.
    explicit Selection(const QString &archiveName) : archive_(QFileInfo(archiveName).canonicalFilePath()) {}

    void addItem(const QString &item)
    {
        static const QRegularExpression recursive(u"\\s/[sS]$"_s);
        QString pattern = item.trimmed();
        const bool subfolders = recursive.match(pattern).hasMatch();
        if (subfolders)
            pattern = pattern.chopped(2).trimmed();
        if (pattern.isEmpty())
            return;
        const QFileInfo info(QDir::current().absoluteFilePath(pattern));
        addFolder(QDir::cleanPath(info.absolutePath()), info.fileName(), subfolders);
    }

    const QStringList &names() const { return names_; }

private:
    void addFolder(const QString &folder, const QString &filePattern, bool subfolders)
    {
        const QDir dir(folder);
        if (subfolders) {
            // Following symbolic links could lead back to a parent folder and recurse without end.
            for (const QFileInfo &sub :
                 dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
                addFolder(sub.absoluteFilePath(), filePattern, true);
        }
        if (filePattern.isEmpty())
            return;
        // A plain name needs no listing; addFile drops it in folders that lack it.
        if (!HasWildcard(filePattern)) {
            addFile(QFileInfo(dir.absoluteFilePath(filePattern)));
            return;
        }
        // Matches would demand a dot, so "*.*" is handled apart to take names such as "README"
        // too.
        const bool everyFile = filePattern == u"*.*";
        for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            if (everyFile || Matches(filePattern, file.fileName()))
                addFile(file);
    }

    void addFile(const QFileInfo &file)
    {
        if (!file.isFile())
            return;
        const QString name = QDir::cleanPath(file.absoluteFilePath());
        // Comparing canonical paths also catches the archive when it is reached through a symbolic
        // link.
        if (seen_.contains(name) || (!archive_.isEmpty() && file.canonicalFilePath() == archive_))
            return;
        seen_.insert(name);
        names_.append(name);
    }

    QString archive_;
    QSet<QString> seen_;
    QStringList names_;
};

} // namespace

QStringList SelectFiles(const QStringList &items, const QString &archiveName)
{
    Selection selection(archiveName);
    for (const QString &item : items)
        selection.addItem(item);
    return selection.names();
}

QString StoredName(const QString &path)
{
    return QString(path).replace(u'/', u'\\');
}

} // namespace kalvo::archive
