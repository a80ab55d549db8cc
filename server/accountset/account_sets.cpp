/*
 * Creates, enables, removes and checks account sets, keeping two things in step: the list in the
 * settings and the database behind each entry. Creation goes from the refusals through the
 * creation lock to createDatabase, and lists the set last; removal moves the database aside before
 * the entry goes. The methods remove, adopt and moveLeftoverAside take a SetHold before they touch
 * a database, and pass its refusal on to the user. Expected refusals come back as text, while
 * failures travel as exceptions, which create and remove turn into messages.
 */
#include "server/accountset/account_sets.h"

#include "platform/db/connection.h"
#include "platform/db/data_folder.h"
#include "platform/db/database_admin.h"
#include "platform/db/db_error.h"
#include "platform/db/folder_lock.h"
#include "platform/db/schema.h"
#include "platform/secrets/passwords.h"
#include "server/accountset/account_set_template.h"
#include "server/accountset/account_set_usage.h"
#include "server/accountset/set_ownership.h"

#include <QDateTime>
#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcAccountSets, "kalvo.accountsets")

const QString kExists = u"已经存在相同的帐套。"_s;
const QString kCreateFailed = u"帐套创建失败，可能已存在相同名称的数据库，请换个数据库名称再试一次。"_s;
const QString kBadCode = u"数据库名称只能使用英文字母、数字和下划线，最多63个字符。"_s;
const QString kReservedCode =
    u"数据库名称“%1”是PostgreSQL保留的名称（postgres、template0、template1），请换一个名称。"_s;
const QString kEnabledNotDeleted = u"当前启用的帐套不能被删除。"_s;
const QString kInUse = u"此帐套正在被使用，不能被删除。"_s;
const QString kNoSuchSet = u"没有这个帐套。"_s;
const QString kNotMoved = u"帐套的数据库不能移到备份文件夹，帐套没有删除："_s;
constexpr qint64 kSuperUserId = 1;
// How long a creation waits for another one (in the server or its command line) to end.
constexpr auto kCreationWait = std::chrono::seconds(60);
constexpr qsizetype kLongestName = 63; // of a PostgreSQL database

// Writes what the write-ahead log holds into the file and leaves the file alone
// in the folder, so that moving it moves all of the set.
void CloseSqliteFile(const db::ConnectionSettings &database)
{
    if (database.engine != db::Engine::SQLite || !db::DatabaseExists(database))
        return;
    db::Connection c(database);
    // The checkpoint folds the log into the main file, and leaving WAL mode removes the files
    // beside it. The connection closes at the end of this function, before the caller renames the
    // file.
    c.executeDirect(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
    c.executeDirect(u"PRAGMA journal_mode=DELETE"_s);
}

QString Stamp()
{
    // Local time to the second, so two moves within one second get the same stamp and moveAside
    // has to number them.
    return QDateTime::currentDateTime().toString(u"yyyyMMdd_HHmmss"_s);
}

void StorePassword(db::Connection &c, const QString &password)
{
    c.execute(u"UPDATE userinfo SET f_password = ? WHERE id = ?"_s, {secrets::HashPassword(password), kSuperUserId});
}

// The schema, the template rows and the 超级用户's password (none when empty),
// written and closed.
void FillNewSet(const db::ConnectionSettings &building, const QString &superUserPassword)
{
    // Lives only in this function: createDatabase renames the database soon after, and PostgreSQL
    // refuses to rename one that still has connections.
    db::Connection c(building);
    FillNewAccountSet(c);
    if (!superUserPassword.isEmpty())
        StorePassword(c, superUserPassword);
    if (c.engine() == db::Engine::SQLite)
        c.executeDirect(u"PRAGMA journal_mode=DELETE"_s); // one file to rename
}

} // namespace

db::ConnectionSettings BesideSet(const db::ConnectionSettings &set, QLatin1String suffix)
{
    db::ConnectionSettings beside = set;
    // Cuts the code so that the name stays within 63 characters: with ".restore" (8 characters) a
    // 63-character code keeps its first 55.
    beside.database = set.database.left(kLongestName - suffix.size()) + suffix;
    return beside;
}

void DropRestoreLeftovers(const db::ConnectionSettings &set)
{
    if (set.engine != db::Engine::PostgreSQL)
        return;
    for (const QLatin1String suffix : {kRestoring, kReplaced})
        db::DropDatabase(BesideSet(set, suffix));
}

QString DeletedSetText(const QString &name, const QString &movedTo)
{
    return u"帐套【%1】已删除，它的数据库已移到：%2"_s.arg(name, movedTo);
}

QString SetCodeRefusal(const QString &code)
{
    static const QRegularExpression allowed(u"^[a-z0-9_]{1,63}$"_s);
    // Folded before the match, so "ABC" passes as "abc"; a caller has to store the folded form, as
    // create does.
    const QString folded = code.toLower();
    if (!allowed.match(folded).hasMatch())
        return kBadCode;
    if (folded == u"postgres" || folded == u"template0" || folded == u"template1")
        return kReservedCode.arg(folded);
    return {};
}

QString AccountSets::create(const QString &name, const QString &code, const QString &superUserPassword)
{
    if (const QString refusal = SetCodeRefusal(code); !refusal.isEmpty())
        return refusal;
    const QString normalized = code.toLower(); // as it is stored
    if (const QString refusal = secrets::NewPasswordRefusal(superUserPassword); !refusal.isEmpty())
        return refusal;
    // Held until the function returns, so that the search for duplicates, the build and the new
    // entry are one step to other creations.
    db::FolderLock creation(creationLockFile());
    if (!creation.take(kCreationWait))
        return kCreateFailed;
    // A name counts as taken only when it matches exactly, a code in any letter case.
    for (const AccountSetRow &row : settings_.accountSets())
        if (row.name == name || row.code.compare(normalized, Qt::CaseInsensitive) == 0)
            return kExists;
    try {
        if (const QString refusal = createDatabase(normalized, superUserPassword); !refusal.isEmpty())
            return refusal;
        settings_.addAccountSet({name, normalized, false});
    } catch (const std::exception &e) {
        // The cause goes to the log only; the user gets the general message.
        qCWarning(lcAccountSets).noquote() << "the account set" << normalized << "was not created:" << e.what();
        return kCreateFailed;
    }
    return {};
}

QString AccountSets::enable(const QString &nameOrCode)
{
    const auto row = settings_.findAccountSet(nameOrCode);
    if (!row)
        return kNoSuchSet;
    settings_.enableAccountSet(row->name);
    return {};
}

QString AccountSets::remove(const QString &nameOrCode, QString *movedTo)
{
    const auto row = settings_.findAccountSet(nameOrCode);
    if (!row)
        return kNoSuchSet;
    if (row->enabled)
        return kEnabledNotDeleted;
    // Counts the sessions of this process; other processes are covered by the SetHold below.
    if (AccountSetUsage::Users(row->code) > 0)
        return kInUse;
    const db::ConnectionSettings database = settings_.accountSetConnection(row->code);
    QString target;
    try {
        // Lives until the end of the try block, so the hold lasts through the move.
        const SetHold hold(settings_, database, row->code, SetChange::Database);
        if (!hold.refusal().isEmpty())
            return hold.refusal();
        DropRestoreLeftovers(database);
        target = setAside(database, row->code);
    } catch (const std::exception &e) {
        return kNotMoved + QString::fromUtf8(e.what());
    }
    // Reached only after the move succeeded: an exception above leaves the set listed.
    settings_.removeAccountSet(row->name);
    if (movedTo)
        *movedTo = target;
    return {};
}

QString AccountSets::setAside(const db::ConnectionSettings &database, const QString &code)
{
    CloseSqliteFile(database);
    return moveAside(database, code);
}

QString AccountSets::adopt(const QString &nameOrCode)
{
    const auto row = settings_.findAccountSet(nameOrCode);
    if (!row)
        return kNoSuchSet;
    const db::ConnectionSettings database = settings_.accountSetConnection(row->code);
    // Adoption skips the check of the database's mark, which is what is about to change. The hold
    // lasts until the new mark is written.
    const SetHold hold(settings_, database, row->code, SetChange::Adoption);
    if (!hold.refusal().isEmpty())
        return hold.refusal();
    MarkAsOurs(settings_, database);
    return {};
}

QString AccountSets::moveAside(const db::ConnectionSettings &database, const QString &code)
{
    for (int taken = 1;; ++taken) {
        // The first suffix is 16 characters long, so a PostgreSQL code keeps at most 47; a second
        // try adds "_2" and leaves 45. The stamp is taken anew on each pass.
        const QString suffix = u'_' + Stamp() + (taken > 1 ? u'_' + QString::number(taken) : QString());
        db::ConnectionSettings aside = database;
        aside.database = database.engine == db::Engine::PostgreSQL
                             ? code.left(kLongestName - suffix.size()) + suffix
                             : QDir(db::AutoBackupFolder(settings_.dataFolder())).filePath(code + suffix + ".gdb");
        if (db::DatabaseOrItsFilesExist(aside))
            continue;
        db::RenameDatabase(database, aside.database);
        return aside.database;
    }
}

// Callers must know that no listed set has this code, since whatever stands under it is moved.
// Finding nothing there counts as success.
QString AccountSets::moveLeftoverAside(const QString &code)
{
    const db::ConnectionSettings database = settings_.accountSetConnection(code);
    if (!db::DatabaseOrItsFilesExist(database))
        return {};
    // A leftover without a mark is accepted; one with another installation's mark is refused.
    const SetHold hold(settings_, database, code, SetChange::Leftover);
    if (!hold.refusal().isEmpty())
        return hold.refusal();
    const QString target = moveAside(database, code);
    qCWarning(lcAccountSets).noquote() << "the database" << database.database << "belonged to no account set;"
                                       << "it is now" << target;
    return {};
}

void AccountSets::ensureEnabledSet()
{
    // Made at the first start, before a set is listed: only a folder from
    // before installation ids makes it with PostgreSQL sets listed, which become its own.
    InstallationId(settings_);
    if (settings_.enabledAccountSet())
        return;
    db::FolderLock creation(creationLockFile());
    if (!creation.take(kCreationWait))
        throw db::DbError(db::ErrorKind::Busy, u"another process is creating an account set"_s);
    // Asked again under the lock, because another process may have enabled a set during the wait.
    if (settings_.enabledAccountSet())
        return;
    if (!db::DatabaseExists(settings_.accountSetConnection(kDefaultSetCode))) {
        // Built without a password, which enabledSetWithoutPassword can then report. A refusal
        // becomes an exception, as this method returns nothing.
        if (const QString refusal = createDatabase(kDefaultSetCode, {}); !refusal.isEmpty())
            throw db::DbError(db::ErrorKind::Statement, refusal);
    }
    settings_.addAccountSet({kDefaultSetName, kDefaultSetCode, true});
}

bool AccountSets::superUserHasPassword(const QString &code) const
{
    db::Connection c(settings_.accountSetConnection(code));
    const db::RowSet rows = c.query(u"SELECT f_password FROM userinfo WHERE id = ?"_s, {kSuperUserId});
    // A missing row, or a stored text that is not a hash, counts as no password.
    return !rows.isEmpty() && secrets::IsPasswordHash(rows.first().text(0));
}

QString AccountSets::setSuperUserPassword(const QString &code, const QString &password)
{
    // A Rows change is allowed while this folder's own server serves the set, so a password can be
    // changed without stopping it. The empty text is the success answer that ChangeSetRows passes
    // on.
    return ChangeSetRows(settings_, code, [&](db::Connection &c) {
        StorePassword(c, password);
        return QString();
    });
}

std::optional<AccountSetRow> AccountSets::enabledSetWithoutPassword() const
{
    const auto enabled = settings_.enabledAccountSet();
    try {
        // No enabled set and an enabled set with a password give the same empty answer.
        if (!enabled || superUserHasPassword(enabled->code))
            return std::nullopt;
    } catch (const db::DbError &) {
        return std::nullopt; // a set that cannot be opened is reported where it is opened
    }
    return enabled;
}

QString AccountSets::accountSetRefusal(const QString &code) const
{
    try {
        db::Connection c(settings_.accountSetConnection(code));
        const QStringList missing = db::MissingSchemaParts(c, db::AccountSetSchema());
        return missing.isEmpty() ? QString() : u"缺少 "_s + missing.join(u"、"_s);
    } catch (const db::DbError &e) {
        return e.message();
    }
}

QString AccountSets::creationLockFile() const
{
    return QDir(settings_.dataFolder()).filePath(u"create-set.lock"_s);
}

QString AccountSets::createDatabase(const QString &code, const QString &superUserPassword)
{
    // What a killed creation left after its rename, or a set whose row is gone.
    if (const QString refusal = moveLeftoverAside(code); !refusal.isEmpty())
        return refusal;
    const db::ConnectionSettings database = settings_.accountSetConnection(code);
    // Built as the set "<code>.new", which no code can name, so that a set
    // stands under its code only once it is whole.
    const QLatin1String aside(".new");
    // A 63-character code keeps its first 59 characters before ".new".
    const db::ConnectionSettings building =
        settings_.accountSetConnection(code.left(kLongestName - aside.size()) + aside);
    // Both callers of this method hold the creation lock, so no running creation of this data
    // folder can be using the name.
    db::DropDatabase(building); // what a killed creation left before its rename
    db::CreateEmptyDatabase(building);
    try {
        FillNewSet(building, superUserPassword);
        // Marked before the rename, so that on PostgreSQL the new set does not stand under its
        // code without this installation's mark.
        MarkAsOurs(settings_, building);
        db::RenameDatabase(building, database.database);
    } catch (...) {
        // Covers a failed fill, mark or rename alike; the half-built database goes, and the
        // exception travels on to the caller.
        db::DropDatabase(building);
        throw;
    }
    return {};
}

} // namespace kalvo::server
