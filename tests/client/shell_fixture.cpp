#include "tests/client/shell_fixture.h"

#include "server/server_admin.h"
#include "server/settings/server_settings.h"

using namespace Qt::StringLiterals;

namespace kalvo::test {

ShellFixture::ShellFixture(db::Engine engine)
    : server_(engine),
      store_(clientFolder_.filePath(u"client.ini"_s), QSettings::IniFormat),
      data_(clientFolder_.filePath(u"data"_s),
            remote::TrustStore::OnFirstUse(clientFolder_.filePath(u"known_servers"_s)))
{
    // Points the client at the port this server really uses; a test that needs an unreachable
    // server overwrites it.
    store_.setValue(u"port"_s, QString::number(server_.port()));
    // The operation guide opens at start-up only in the tests of the guide.
    setAccountSetting(u"启动显示"_s, u"操作流程"_s, u"false"_s);
}

// Opens a new connection on each call, owned by the caller. An account set must be enabled, since
// the result of enabledAccountSet is dereferenced unchecked.
std::unique_ptr<db::Connection> ShellFixture::accountSet()
{
    server::ServerSettings &settings = server_.app().settings();
    return std::make_unique<db::Connection>(settings.accountSetConnection(settings.enabledAccountSet()->code));
}

void ShellFixture::addOperator(qint64 id, const QString &name, const QString &password, const QString &sell,
                               const QMap<QString, QString> &rights)
{
    auto db = accountSet();
    // The number is the id padded to four digits, so id 2 is stored as 0002.
    db->execute(u"INSERT INTO userinfo (id, number, name, sell) VALUES (?, ?, ?, ?)"_s,
                {id, u"%1"_s.arg(id, 4, 10, QLatin1Char('0')), name, sell});
    // An empty text means success; otherwise the helper returns here and no rights are added.
    ASSERT_TRUE(server::SetOperatorPassword(server_.app().settings(), {}, name, password).isEmpty());
    // One counter serves both tables and starts from the operator's id: for operator 2, a new
    // right takes 2001 and its userright row 2002. Operators with different ids thus stay apart as
    // long as each uses fewer than 1000 numbers.
    qint64 next = id * 1000;
    for (auto it = rights.cbegin(); it != rights.cend(); ++it) {
        const db::RowSet found = db->query(u"SELECT id FROM rightinfo WHERE name = ?"_s, {it.key()});
        qint64 rightId = found.isEmpty() ? ++next : found.first().integer(0);
        if (found.isEmpty())
            db->execute(u"INSERT INTO rightinfo (id, name) VALUES (?, ?)"_s, {rightId, it.key()});
        db->execute(u"INSERT INTO userright (id, userid, rightid, ifhave) VALUES (?, ?, ?, ?)"_s,
                    {++next, id, rightId, it.value()});
    }
}

void ShellFixture::setAccountSetting(const QString &mkey, const QString &name, const QString &value)
{
    // This only updates, so a setting without a row stays missing and no error is raised here.
    accountSet()->execute(u"UPDATE systemset SET f_value = ? WHERE mkey = ? AND name = ?"_s, {value, mkey, name});
}

void ShellFixture::fakeWindow(const QString &window, const client::WindowResult &result)
{
    // The result is captured by copy because the window opens later, when the argument may be
    // gone. The captured this means that the fixture must outlive the registration.
    windows_.addWindow(window, [this, result](client::ClientContext &, const client::WindowCall &call) {
        opened_.append(call);
        return result;
    });
}

void ShellFixture::fakeComputedQueries()
{
    for (const char *kind : {"商品销售分布查询", "平均可销天数查询", "商品库存分布查询", "进销存变动表", "回访客户查询",
                             "客户销售统计", "职员销售统计", "职员应收应付款统计", "迟到早退查询", "经营情况查询",
                             "资产负债表(树形表)查询", "资产负债表(平衡表)查询"})
        windows_.addFeature(u"TFquery:"_s + QString::fromUtf8(kind));
}

std::unique_ptr<client::TFmain> ShellFixture::makeMain()
{
    return std::make_unique<client::TFmain>(data_, settings_, windows_);
}

bool ShellFixture::startUp(client::TFmain &main)
{
    main.show();
    // A start can also finish by asking the program to end, so true does not prove that somebody
    // logged in.
    return WaitFor([&] { return !main.FirstActivation || client::ProgramEndRequested(); });
}

std::unique_ptr<client::TFmain> ShellFixture::loggedIn(const QString &user, const QString &password,
                                                       const QString &workDate)
{
    // These steps follow any that the test has queued already, such as one for the address dialog,
    // which opens before the login.
    driver_.then(LogInAs(user, password)).then(ConfirmWorkDate(workDate));
    auto main = makeMain();
    EXPECT_TRUE(startUp(*main));
    // startUp also accepts a program that is ending, so the operator's name is what confirms the
    // login.
    EXPECT_EQ(main->login().OperatorName, user);
    return main;
}

} // namespace kalvo::test
