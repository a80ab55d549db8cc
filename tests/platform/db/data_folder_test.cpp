// The client's data folder: the one named, else "../data" beside the program
// where the user may keep it, else the user's own folder, as for programs a
// package puts under /opt, which keep the user's own folder whoever runs them
// (root too, who may write there).

#include "platform/db/data_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace data_folder_test {

using namespace kalvo;
using namespace Qt::StringLiterals;

// Sets an environment variable for the test's time, then puts it back.
class ScopedVariable
{
public:
    // A null `value` unsets it.
    ScopedVariable(const char *name, const QByteArray &value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        Put(name_, value);
    }
    ~ScopedVariable() { Put(name_, had_ ? old_ : QByteArray()); }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
    static void Put(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    const char *name_;
    QByteArray old_;
    bool had_;
};

TEST(ClientDataFolderTest, IsTheNamedOneElseBesideTheProgramWhereWritableElseTheUsersOwn)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString root = work.path();
    ASSERT_TRUE(QDir(root).mkpath(u"build/bin"_s));
    ASSERT_TRUE(QDir(root).mkpath(u"opt/kalvo/bin"_s));
    ASSERT_TRUE(QDir(root).mkpath(u"opt/kalvo/share/kalvo"_s));
    QFile mark(root + u"/opt/kalvo/share/kalvo/package"_s);
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    QFile file(root + u"/file"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const ScopedVariable home("XDG_DATA_HOME", (root + u"/home"_s).toLocal8Bit());

    struct Case {
        const char *what;
        QString chosen;
        QByteArray environment;
        QString programFolder;
        QString expected;
    };
    // A folder under a plain file can be made by nobody, root included.
    const QString unwritable = root + u"/file/bin"_s;
    const Case cases[] = {
        {"beside a program the user may write", {}, {}, root + u"/build/bin"_s, root + u"/build/data"_s},
        {"the user's own where he cannot", {}, {}, unwritable, root + u"/home/kalvo/client/data"_s},
        {"the named folder, writable or not", root + u"/file/data"_s, {}, unwritable, root + u"/file/data"_s},
        {"KALVO_DATA_DIR", {}, (root + u"/env"_s).toLocal8Bit(), unwritable, root + u"/env"_s},
        {"an empty KALVO_DATA_DIR is none", {}, "", unwritable, root + u"/home/kalvo/client/data"_s},
        {"the user's own beside a package's programs, writable or not",
         {},
         {},
         root + u"/opt/kalvo/bin"_s,
         root + u"/home/kalvo/client/data"_s},
        {"the named folder beside a package's programs",
         {},
         (root + u"/env"_s).toLocal8Bit(),
         root + u"/opt/kalvo/bin"_s,
         root + u"/env"_s},
    };
    for (const Case &c : cases) {
        const ScopedVariable environment("KALVO_DATA_DIR", c.environment);
        EXPECT_EQ(db::ResolveClientDataFolder(c.chosen, c.programFolder), c.expected) << c.what;
    }
}

} // namespace data_folder_test
