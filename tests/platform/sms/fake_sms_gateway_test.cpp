// The fake gateway of the tests: one JSON line per call, fixed answers, no password.

#include "platform/sms/fake_sms_gateway.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kalvo::sms;

namespace {

TEST(FakeSmsGateway, LogsEachCallWithoutThePassword)
{
    QTemporaryDir folder;
    const QString log = folder.filePath(QStringLiteral("sms.log"));
    SmsGatewaySettings settings;
    settings.sender = QStringLiteral("13900000000");
    const auto gateway = FakeSmsGatewayMaker(log)(settings);
    const SmsAccount account{QStringLiteral("shop"), QStringLiteral("s3cr3t-pw")};
    EXPECT_EQ(gateway->send(account, QStringLiteral("13800000001,13800000002"), QStringLiteral("两行\n\"引号\"")),
              QStringLiteral("0:ok"));
    EXPECT_EQ(gateway->changePassword(account, QStringLiteral("n3w-pw")), kChanged);
    EXPECT_EQ(gateway->codeText(7), QStringLiteral("代码7"));

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_EQ(QString::fromUtf8(written),
              QStringLiteral("[\"send\",\"13900000000\",\"13800000001,13800000002\",\"两行\\n\\\"引号\\\"\"]\n"
                             "[\"password\",\"13900000000\",\"\",\"\"]\n"));
    EXPECT_FALSE(written.contains("pw"));

    const auto refusing = FakeSmsGatewayMaker(log, {QStringLiteral(":OK"), -2})(settings);
    EXPECT_EQ(refusing->send(account, QStringLiteral("1"), QStringLiteral("x")), QStringLiteral(":OK"));
    EXPECT_EQ(refusing->changePassword(account, QStringLiteral("y")), kEmptyAccount);
}

} // namespace
