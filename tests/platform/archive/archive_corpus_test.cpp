// Replays the fuzz corpus (seeds and the inputs fuzzing once found) through the
// fuzz target, so every compiler's build runs them.

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace kalvo::test {
int ReadFuzzedArchive(const std::uint8_t *data, std::size_t size);
} // namespace kalvo::test

namespace archive_corpus_test {

TEST(ArchiveCorpus, EveryInputEndsCleanly)
{
    const QDir corpus(QStringLiteral(KALVO_ARCHIVE_CORPUS));
    const QStringList names = corpus.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(
            kalvo::test::ReadFuzzedArchive(reinterpret_cast<const std::uint8_t *>(bytes.constData()), bytes.size()), 0);
    }
}

} // namespace archive_corpus_test
