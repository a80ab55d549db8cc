/*
 * Builds a server over one data folder and starts it in steps. The order is lockDataFolder,
 * startUp, listen: the lock keeps a second server away, startUp checks and claims the enabled
 * account set, and listen opens the port, where each connection gets its session from
 * sessionFactory. The sessions share the settings and the served sets by reference, so both must
 * outlive the listener. A failed step answers its reason as text.
 */
#include "server/server_app.h"

#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/database_admin.h"
#include "platform/db/db_error.h"
#include "platform/db/failure_text.h"
#include "platform/remote/remote_error.h"
#include "platform/remote/server.h"
#include "platform/remote/tls_identity.h"
#include "platform/ui/prompter.h"
#include "server/iglasses_methods.h"
#include "server/session/database_bounds.h"
#include "server/session/tglasses.h"
#include "server/snapshot/account_set_snapshot.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcServer, "kalvo.server")

// What PostgreSQL takes when its settings are left as they come.
constexpr db::ConnectionCapacity kPostgresDefaultCapacity{97, 0};
// How often the locks of the served sets are seen to: a lock lost with a
// restart of the database server is taken again about this soon.
constexpr auto kServedCheck = std::chrono::seconds(2);

// Says at start that the set's database can be read but not written, which
// every save, audit and reversal would otherwise be the first to find.
void WarnOfReadOnlySet(const db::ConnectionSettings &settings, const QString &name)
{
    // The connection is a temporary that lives just for this test.
    try {
        if (!db::Connection(settings).readOnly())
            return;
    } catch (const db::DbError &) {
        return; // told by the start's own check
    }
    qCWarning(lcServer).noquote() << u"帐套“%1”的数据库 %2 只能读取，不能写入（文件或文件夹的权限、只读属性 chattr +i，"
                                     "或只读的磁盘）：查询照常，每次保存、审核和反冲都会被告知“%3”。"_s.arg(
                                         name, settings.database, db::FailureText(db::ErrorKind::Storage));
}

} // namespace

// Members are built in the order the header declares them, so settings_ exists before the two
// objects that are given a reference to it. The lock merely gets its path here; lockDataFolder()
// takes it.
ServerApp::ServerApp(const QString &dataFolder)
    : dataFolder_(dataFolder),
      lock_(dataFolder + u"/server.lock"_s),
      settings_(std::make_unique<ServerSettings>(dataFolder)),
      accountSets_(std::make_unique<AccountSets>(*settings_)),
      servedSets_(std::make_unique<ServedSets>(*settings_))
{}

// The listener is closed while the settings and served sets that its sessions refer to still
// exist. The destructor is defined here because the header only forward-declares remote::Server,
// and unique_ptr needs the full type to delete it.
ServerApp::~ServerApp()
{
    if (listener_)
        listener_->close();
}

QString ServerApp::lockDataFolder()
{
    if (lock_.take())
        return {};
    // A number above 0 is put into the text, for example 4242 as （进程 4242）; otherwise that part is
    // left out.
    const qint64 holder = lock_.namedProcess();
    return u"另一个服务器%1正在使用数据文件夹 %2"_s.arg(holder > 0 ? u"（进程 %1）"_s.arg(holder) : QString(),
                                                        dataFolder_);
}

// Call it after lockDataFolder(): clearing the snapshots while another server uses the folder
// would take away copies that its sessions still need.
QString ServerApp::startUp()
{
    RemoveSnapshots(db::SnapshotFolder(dataFolder_)); // no session of an earlier run needs its copy
    accountSets_->ensureEnabledSet();
    const auto enabled = settings_->enabledAccountSet();
    if (!enabled)
        return u"没有启用的帐套"_s;
    const QString refusal = accountSets_->accountSetRefusal(enabled->code);
    if (refusal.isEmpty()) {
        WarnOfReadOnlySet(settings_->accountSetConnection(enabled->code), enabled->name);
        return claimEnabledSet(enabled->code);
    }
    // The message shown gives advice that suits the engine; the text answered for the log carries
    // the set's name, its code and the actual refusal.
    const db::Engine engine = settings_->databaseServer().engine;
    ui::ShowMessage(engine == db::Engine::PostgreSQL
                        ? u"请先安装并运行%1,并正确设置系统管理员名称和密码。"_s.arg(db::EngineName(engine))
                        : u"启用的帐套的数据库不能打开，请检查数据文件夹 %1。"_s.arg(dataFolder_),
                    ui::kCaptionConfirm);
    return u"启用的帐套 %1（%2）不能打开：%3"_s.arg(enabled->name, enabled->code, refusal);
}

QString ServerApp::claimEnabledSet(const QString &code)
{
    QString refusal;
    // A database error becomes the answer without a message being shown; a refusal by claim() is
    // both shown and answered.
    try {
        refusal = servedSets_->claim(code);
    } catch (const db::DbError &e) {
        return u"the enabled account set %1 cannot be claimed: %2"_s.arg(code, e.message());
    }
    if (!refusal.isEmpty())
        ui::ShowMessage(refusal, ui::kCaptionConfirm);
    return refusal;
}

// The factory holds references, not copies, so it must not be called once this ServerApp is gone.
remote::SessionFactory ServerApp::sessionFactory()
{
    ServerSettings &settings = *settings_;
    ServedSets &served = *servedSets_;
    return [&settings, &served](const remote::PeerInfo &peer) -> std::unique_ptr<remote::SessionHandler> {
        auto session = std::make_unique<Tglasses>(settings, served, IglassesMethods(), peer);
        // The throw also destroys the new session, so no handler without an open account set is
        // handed out.
        if (!session->openEnabledAccountSet())
            throw remote::RemoteError(remote::ErrorKind::Lost, kCannotOpenSet);
        qCInfo(lcServer).noquote() << "connection" << peer.connectionId << "uses the account set"
                                   << session->accountSetCode();
        return session;
    };
}

QString ServerApp::listen(quint16 port)
{
    const remote::TlsIdentity identity = remote::LoadOrCreateTlsIdentity(dataFolder_);
    // Administrators compare this with what a client shows before trusting the server.
    qCInfo(lcServer).noquote() << "certificate fingerprint (SHA-256):"
                               << remote::CertificateFingerprint(identity.certificate);
    listener_ = std::make_unique<remote::Server>(identity, sessionFactory());
    // Set before listen(), so that the first client already meets the limits.
    listener_->setLimits(connectionLimits());
    if (!listener_->listen(QHostAddress::Any, port))
        return u"不能监听端口 %1：%2"_s.arg(port).arg(listener_->errorString());
    // The connection ends with servedCheck_, a member, so the lambda does not outlive `this`. A
    // second call of listen() would connect the check twice.
    QObject::connect(&servedCheck_, &QTimer::timeout, [this] { servedSets_->checkHeld(); });
    servedCheck_.start(kServedCheck);
    return {};
}

remote::ConnectionLimits ServerApp::connectionLimits() const
{
    // With SQLite, or without an enabled set, there is no database server to stay within, and the
    // default ConnectionLimits apply.
    const auto enabled = settings_->enabledAccountSet();
    if (!enabled || settings_->databaseServer().engine != db::Engine::PostgreSQL)
        return {};
    db::ConnectionCapacity capacity = kPostgresDefaultCapacity;
    // A failed read does not stop the start: `capacity` keeps the assumed values and the limits
    // are worked out from them.
    try {
        capacity = db::ReadConnectionCapacity(settings_->accountSetConnection(enabled->code));
    } catch (const db::DbError &e) {
        qCWarning(lcServer).noquote() << "cannot read how many connections the database server takes, so its "
                                         "defaults are assumed:"
                                      << e.message();
    }
    const remote::ConnectionLimits limits = LimitsWithin(capacity);
    qCInfo(lcServer).noquote() << DescribeLimits(capacity, limits);
    return limits;
}

// 0 until listen() has created the listener.
quint16 ServerApp::port() const
{
    return listener_ ? listener_->port() : 0;
}

int ServerApp::connectionCount() const
{
    return listener_ ? listener_->connectionCount() : 0;
}

} // namespace kalvo::server
