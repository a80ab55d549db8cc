// The application-wide failure handler: errors are told apart by their kind,
// never by words in their text; a lost or refused server and faults of the
// program end it, everything else shows its box and goes on.

#include "client/shell/failure_handler.h"
#include "client/shell/program_end.h"
#include "client/core/server_unreachable.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/db/settings_row.h"
#include "platform/remote/remote_error.h"
#include "platform/ui/scripted_prompter.h"

#include <gtest/gtest.h>

namespace failure_handler_test {

using namespace Qt::StringLiterals;

using namespace kalvo;
using client::FailureResponse;

// The error type is deduced from the argument and kept whole, so std::bad_alloc stays itself and
// even the plain int 42 can be packed, as the unknown exception needs.
template <class Error>
std::exception_ptr Failure(Error error)
{
    return std::make_exception_ptr(std::move(error));
}

// One failure with the box text and the ending expected for it; `what` only labels a failed check.
// Rethrowing does not use the pointer up.
struct FailureCase {
    const char *what;
    std::exception_ptr failure;
    QString message;
    bool ends;
};

// Both table tests run these rows, so RespondTo and Guarded are held to the same answers. Where a
// row expects the error's own words wrapped, they stand between 发生 and 错误: "no such table: x"
// gives "发生no such table: x错误".
QList<FailureCase> Cases()
{
    using remote::ErrorKind;
    // Speaks of a socket, a refused connection and Access, but is carried by a ServerError: a
    // handler that searched the text could end the program, while the row expects it to go on.
    const QString socketWords = u"服务器不可用 reading from socket 目标机器积极地拒绝它 Access"_s;
    // The certificate row and the refused request share the kind Refused; the attached change is
    // what makes the first one end the program.
    const remote::CertificateChange change{u"shop:7211"_s, u"c7d83f0d"_s, u"/home/clerk/.config/kalvo/known_servers"_s};
    return {
        {"unreachable server", Failure(client::ServerUnreachable(u"Connection refused"_s)), client::kRunServerFirst,
         true},
        {"changed server certificate", Failure(remote::RemoteError(ErrorKind::Refused, u"证书已改变"_s, change)),
         client::CertificateChangedText(change), true},
        {"lost connection", Failure(remote::RemoteError(ErrorKind::Lost, u"broken pipe"_s)), client::kConnectionLost,
         true},
        {"refused request", Failure(remote::RemoteError(ErrorKind::Refused, u"请先登录。"_s)), u"发生请先登录。错误"_s,
         false},
        {"server failure", Failure(remote::RemoteError(ErrorKind::ServerError, socketWords)),
         u"发生"_s + socketWords + u"错误"_s, false},
        {"busy server database", Failure(remote::RemoteError(ErrorKind::Busy, u"database is locked"_s)),
         client::kRecordLocked, false},
        {"server database failure, in the server's words",
         Failure(remote::RemoteError(ErrorKind::ServerError, db::FailureText(db::ErrorKind::Stopped))),
         db::FailureText(db::ErrorKind::Stopped), false},
        {"busy database", Failure(db::DbError(db::ErrorKind::Busy, u"database is locked"_s)), client::kRecordLocked,
         false},
        {"setting that holds no number", Failure(db::SettingNotANumber(u"客户生日提前提醒天数"_s, u"三天"_s, true)),
         u"系统配置中“客户生日提前提醒天数”的值“三天”不是整数，请在系统配置中改正。"_s, false},
        {"statement error", Failure(db::DbError(db::ErrorKind::Statement, u"no such table: x"_s)),
         u"发生no such table: x错误"_s, false},
        {"other error naming a fault", Failure(std::runtime_error("Access violation at 0x0")),
         u"发生Access violation at 0x0错误"_s, false},
        {"out of memory", Failure(std::bad_alloc()), client::kSystemFault, true},
        {"unknown exception", Failure(42), client::kSystemFault, true},
    };
}

TEST(FailureHandler, RespondsByTheKindOfTheError)
{
    for (const FailureCase &c : Cases()) {
        const FailureResponse response = client::RespondTo(c.failure);
        EXPECT_EQ(response.messages, QStringList{c.message}) << c.what;
        EXPECT_EQ(response.endProgram, c.ends) << c.what;
    }
}

TEST(FailureHandler, ShowsItsBoxThenEndsWhereItMust)
{
    for (const FailureCase &c : Cases()) {
        // Made anew in each round: the prompter starts without boxes, and an end requested by one
        // row must not show in the next.
        client::ProgramEndCapture programEnd;
        ui::ScriptedPrompter prompter;
        ui::ScopedPrompter prompts(prompter);
        client::Guarded([&] { std::rethrow_exception(c.failure); });
        // Stops the test unless exactly one box was shown, because the next two checks read
        // element 0.
        ASSERT_EQ(prompter.shown().size(), 1) << c.what;
        EXPECT_EQ(prompter.shown()[0].text, c.message) << c.what;
        EXPECT_EQ(prompter.shown()[0].caption, u"提示"_s) << c.what;
        EXPECT_EQ(client::ProgramEndRequested(), c.ends) << c.what;
    }
}

TEST(FailureHandler, AHandlerThatSucceedsShowsNothing)
{
    client::ProgramEndCapture programEnd;
    ui::ScriptedPrompter prompter;
    ui::ScopedPrompter prompts(prompter);
    // Without this flag, a Guarded that never called its handler would pass the other two checks.
    bool ran = false;
    client::Guarded([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_FALSE(client::ProgramEndRequested());
}

} // namespace failure_handler_test
