#include "platform/secrets/passwords.h"
#include "platform/secrets/secret_box.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace secrets_test {

using namespace kalvo::secrets;

TEST(Passwords, HashAndVerify)
{
    const QString stored = HashPassword("s3cret 密码");
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_NE(stored, HashPassword("s3cret 密码")); // a fresh salt each time
    EXPECT_TRUE(VerifyPassword(stored, "s3cret 密码"));
    EXPECT_FALSE(VerifyPassword(stored, "S3cret 密码"));
    EXPECT_FALSE(VerifyPassword(stored, ""));
    EXPECT_FALSE(VerifyPassword("", ""));           // an empty stored value never matches
    EXPECT_FALSE(VerifyPassword("plain", "plain")); // older readable values are not hashes
}

// The stored hash names its cost, and a hash of either cost checks the same way.
TEST(Passwords, HashesAtTheCostSet)
{
    const struct {
        HashCost cost;
        const char *named;
    } costs[] = {
        {kInteractiveHashCost, "$m=65536,t=2,p=1$"}, // 64 MiB, two passes
        {kLeastHashCost, "$m=8,t=1,p=1$"},
    };
    for (const auto &c : costs) {
        SetHashCost(c.cost);
        const QString stored = HashPassword("密码");
        EXPECT_TRUE(stored.contains(c.named)) << stored.toStdString();
        EXPECT_TRUE(VerifyPassword(stored, "密码"));
    }
    SetHashCost(kLeastHashCost); // as the test programs' main left it
}

TEST(SecretBox, SealsWithAPrivateKeyFile)
{
    QTemporaryDir folder;
    const QString keyFile = folder.filePath("server.secret");
    const SecretBox box(keyFile);
    EXPECT_EQ(QFile::permissions(keyFile) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    const QString sealed = box.seal("admin password");
    EXPECT_TRUE(SecretBox::IsSealed(sealed));
    EXPECT_FALSE(sealed.contains("admin"));
    EXPECT_EQ(SecretBox(keyFile).open(sealed), "admin password"); // the same key file again
    EXPECT_EQ(box.open("older readable"), "older readable");

    QTemporaryDir other;
    EXPECT_FALSE(SecretBox(other.filePath("k")).open(sealed)); // another key cannot open it
    EXPECT_FALSE(box.open("enc1:AAAA"));
}

} // namespace secrets_test
