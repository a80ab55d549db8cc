// The fake gateway of the tests: one JSON line per call, fixed answers, no password.

#include "platform/sms/fake_sms_gateway.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fake_sms_gateway_test {

using namespace Qt::StringLiterals;

using namespace kalvo::sms;

TEST(FakeSmsGateway, LogsEachCallWithoutThePassword)
{
    QTemporaryDir folder;
    const QString log = folder.filePath(u"sms.log"_s);
    SmsGatewaySettings settings;
    settings.sender = u"13900000000"_s;
    // The maker takes the log's path and returns a function that makes a gateway from settings.
    const auto gateway = FakeSmsGatewayMaker(log)(settings);
    const SmsAccount account{u"shop"_s, u"s3cr3t-pw"_s};
    EXPECT_EQ(gateway->send(account, u"13800000001,13800000002"_s, u"两行\n\"引号\""_s), u"0:ok"_s);
    EXPECT_EQ(gateway->changePassword(account, u"n3w-pw"_s), kChanged);
    EXPECT_EQ(gateway->codeText(7), u"代码7"_s);

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The line break inside the message is escaped, so each call stays on one line; a password
    // change leaves numbers and text empty.
    EXPECT_EQ(QString::fromUtf8(written),
              u"[\"send\",\"13900000000\",\"13800000001,13800000002\",\"两行\\n\\\"引号\\\"\"]\n"
              "[\"password\",\"13900000000\",\"\",\"\"]\n"_s);
    // Both passwords contain "pw" and the word "password" does not, so one search covers both.
    EXPECT_FALSE(written.contains("pw"));

    // The second argument replaces the fixed answers: send's reply and changePassword's code.
    const auto refusing = FakeSmsGatewayMaker(log, {u":OK"_s, -2})(settings);
    EXPECT_EQ(refusing->send(account, u"1"_s, u"x"_s), u":OK"_s);
    EXPECT_EQ(refusing->changePassword(account, u"y"_s), kEmptyAccount);
}

} // namespace fake_sms_gateway_test
