// Copies a page of a guide for Qt's help generator, its Chinese characters
// separated for the full-text search (platform/help/search_words.h):
//     guide_page SOURCE.html TARGET.html

#include "platform/help/search_words.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: guide_page SOURCE.html TARGET.html\n", stderr);
        return 2;
    }
    const QString sourceName = QFile::decodeName(argv[1]);
    const QString targetName = QFile::decodeName(argv[2]);
    QFile source(sourceName);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "guide_page: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString page = kalvo::help::SeparateChineseCharacters(QString::fromUtf8(source.readAll()));
    QDir().mkpath(QFileInfo(targetName).absolutePath());
    QFile target(targetName);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(page.toUtf8()) < 0 ||
        !target.flush()) {
        std::fprintf(stderr, "guide_page: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
