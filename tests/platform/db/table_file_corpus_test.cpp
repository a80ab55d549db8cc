// Replays the table-file corpus (a sound file and damaged copies: truncated,
// bytes flipped, pointers and page counts past the end, more than one table)
// through the fuzz target and the reader, so every compiler's build runs them.

#include "platform/db/table_file.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kalvo::test {
int ReadFuzzedTableFile(const std::uint8_t *data, std::size_t size);
} // namespace kalvo::test

namespace kalvo::db {
namespace table_file_corpus_test {

TEST(TableFileCorpus, OnlyTheSoundFileReadsAndNoInputCrashes)
{
    const QDir corpus(QStringLiteral(KALVO_TABLE_FILE_CORPUS));
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_EQ(names.size(), 13);
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(test::ReadFuzzedTableFile(reinterpret_cast<const std::uint8_t *>(bytes.constData()), bytes.size()),
                  0);
        if (name == u"sound.db")
            EXPECT_EQ(ReadTableFile(corpus.filePath(name)).rows.size(), 300);
        else
            EXPECT_THROW(ReadTableFile(corpus.filePath(name)), TableFileError);
    }
}

} // namespace table_file_corpus_test
} // namespace kalvo::db
