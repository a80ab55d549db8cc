// The custom tab's condition files: GB18030 on disk, a name such as "王堃"
// in the text and in the file name surviving save and load, ".sql" added by
// the file name alone, and cancelled dialogs changing nothing.

#include "client/query/condition_file.h"
#include "platform/ui/scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace condition_file_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// An unreadable or missing file gives the same empty array as an empty one, so a caller has to
// establish first that the file is there, as the save tests do with an ASSERT.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ConditionFilePath, TheFileNameAloneDecidesOnTheExtension)
{
    // The dot in the folder "/home/a.b" does not count as an extension, so that name still gets
    // ".sql". An extension already on the name is kept, even ".txt".
    const struct {
        QString chosen;
        QString path;
    } cases[] = {
        {u"/home/a/条件"_s, u"/home/a/条件.sql"_s},
        {u"/home/a.b/条件"_s, u"/home/a.b/条件.sql"_s},
        {u"/home/a/条件.txt"_s, u"/home/a/条件.txt"_s},
        {u"/home/a/条件.sql"_s, u"/home/a/条件.sql"_s},
        {u"条件"_s, u"条件.sql"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(client::ConditionFilePath(c.chosen), c.path) << c.chosen.toStdString();
}

class ConditionFile : public testing::Test
{
protected:
    QTemporaryDir folder_;
    ui::ScriptedPrompter prompter_;
    ui::ScopedPrompter prompts_{prompter_};
};

TEST_F(ConditionFile, ANameBeyondGb2312SurvivesSaveAndLoad)
{
    // "堃" lies outside GB2312; in GB18030 it is the pair 88 D2, so an encoder limited to GB2312
    // would lose it. The "\r\n" has to reach the disk as those two bytes.
    const QString text = u"经手人 [等于] '王堃' [并且]\r\n(数量 [大于] 5)"_s;
    const QString chosen = folder_.filePath(u"王堃的条件"_s);
    // Queued without an extension, so the file appears at this name plus ".sql".
    prompter_.queueFileName(chosen);
    ASSERT_TRUE(client::SaveConditionFile(text));
    const QString saved = chosen + u".sql"_s;
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(FileBytes(saved),
              QByteArrayLiteral("\xBE\xAD\xCA\xD6\xC8\xCB [\xB5\xC8\xD3\xDA] '\xCD\xF5\x88\xD2'") +
                  QByteArrayLiteral(" [\xB2\xA2\xC7\xD2]\r\n(\xCA\xFD\xC1\xBF [\xB4\xF3\xD3\xDA] 5)"));
    prompter_.queueFileName(saved);
    EXPECT_EQ(client::LoadConditionFile(), text);
}

TEST_F(ConditionFile, CancelledDialogsAndMissingFilesChangeNothing)
{
    // A null name stands for a dialog closed without a choice.
    prompter_.queueFileName(QString());
    EXPECT_FALSE(client::SaveConditionFile(u"数量 [大于] 5"_s));
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());
    prompter_.queueFileName(QString());
    EXPECT_EQ(client::LoadConditionFile(), std::nullopt);
    EXPECT_EQ(client::ReadConditionFile(folder_.filePath(u"无此文件.sql"_s)), std::nullopt);
    // The folder does not exist, and writing is expected to fail rather than create it.
    EXPECT_FALSE(client::WriteConditionFile(folder_.filePath(u"无此目录/a.sql"_s), u"x"_s));
}

TEST_F(ConditionFile, AnEmptyTextIsAnEmptyFile)
{
    const QString path = folder_.filePath(u"空.sql"_s);
    ASSERT_TRUE(client::WriteConditionFile(path, QString()));
    EXPECT_TRUE(FileBytes(path).isEmpty());
    // An empty file gives a present but empty string; std::nullopt, the answer for a missing file,
    // would not compare equal.
    EXPECT_EQ(client::ReadConditionFile(path), QString());
}

} // namespace condition_file_test
