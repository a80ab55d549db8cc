#include "server/accountset/account_set_guard.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/guard_role.h"
#include "platform/db/record.h"
#include "platform/db/tsv_text.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

using db::Engine;

const QString kTriggerPrefix = u"kalvo_guard_"_s;
const QString kProviderWrites = u":/data/guard/provider_writes.tsv"_s;
const QStringList kLendingQuantities = {u"jcnumber"_s, u"jjnumber"_s, u"qcjcnumber"_s, u"qcjjnumber"_s};
const QStringList kLendingMoney = {u"jcmoney"_s, u"jjmoney"_s, u"qcjcmoney"_s, u"qcjjmoney"_s};
// What the document lists let a user correct on an audited document.
const QStringList kCorrectableHeader = {u"agentid"_s, u"number"_s, u"zy"_s, u"description"_s};

QStringList Words(const QString &cell)
{
    return cell.toLower().split(u' ', Qt::SkipEmptyParts);
}

// The provider writes of data/guard, with the keys of the settings rows they may touch.
struct ProviderWrites {
    db::GuardPolicy policy;
    QHash<QString, QStringList> keys; // table → the `mkey`s of its writable rows
};

ProviderWrites LoadProviderWrites()
{
    ProviderWrites loaded;
    for (const QStringList &row : db::LoadTsvRows(kProviderWrites).rows) {
        const QString table = row.value(0).toLower();
        loaded.policy.writes.insert(table, {row.value(1) == u"yes", row.value(2) == u"yes", Words(row.value(3))});
        if (!row.value(4).isEmpty())
            loaded.keys.insert(table, row.value(4).split(u' ', Qt::SkipEmptyParts));
    }
    loaded.policy.hiddenColumns = {{u"userinfo"_s, {u"f_password"_s}}};
    return loaded;
}

const ProviderWrites &Writes()
{
    static const ProviderWrites writes = LoadProviderWrites();
    return writes;
}

// One row condition: a write of `event` on `table` is refused outside the
// server's methods when `condition` (over OLD and NEW) holds.
struct GuardTrigger {
    QString name;
    QString table;
    QString event;
    QString condition;
};

// The condition of a document that is audited (an order's "true" only says it was executed).
QString Audited(const QString &row)
{
    return u"(%1.ifcheck = 'true' AND COALESCE(%1.djtype, '') NOT LIKE '%订单')"_s.arg(row);
}

QString Changed(Engine engine, const QStringList &columns)
{
    QStringList before, after;
    for (const QString &column : columns) {
        before << u"OLD."_s + db::QuoteIdentifier(column);
        after << u"NEW."_s + db::QuoteIdentifier(column);
    }
    if (engine == Engine::PostgreSQL)
        return u"ROW(%1) IS DISTINCT FROM ROW(%2)"_s.arg(before.join(u','), after.join(u','));
    return u"(%1) IS NOT (%2)"_s.arg(before.join(u','), after.join(u','));
}

// A lending row still holds a quantity, or money of a cent's half or more
// (smaller money is a residue of divided amounts).
QString LendingLeft()
{
    QStringList tests;
    for (const QString &column : kLendingQuantities)
        tests << u"COALESCE(OLD.%1, 0) <> 0"_s.arg(column);
    for (const QString &column : kLendingMoney)
        tests << u"ABS(COALESCE(OLD.%1, 0)) >= 0.005"_s.arg(column);
    return tests.join(u" OR "_s);
}

// The SMS account's rows, which only `smspassword` and the server's command line write.
QString SmsAccountRow(const QString &row)
{
    return u"(%1.mkey = '短信管理' AND %1.name IN ('用户名', '密码'))"_s.arg(row);
}

// A settings row that no statement of a client may write: of a key the
// windows do not write, or the SMS account's.
QString ClosedSettingsRow(const QStringList &keys, const QString &row)
{
    QStringList literals;
    for (const QString &key : keys)
        literals << u'\'' + key + u'\'';
    return u"(COALESCE(%1.mkey, '') NOT IN (%2) OR %3)"_s.arg(row, literals.join(u", "_s), SmsAccountRow(row));
}

QList<GuardTrigger> SettingsRowTriggers(const QString &table, const QStringList &keys)
{
    return {{table + u"_insert"_s, table, u"INSERT"_s, ClosedSettingsRow(keys, "NEW")},
            {table + u"_update"_s, table, u"UPDATE"_s,
             ClosedSettingsRow(keys, "OLD") + u" OR "_s + ClosedSettingsRow(keys, "NEW")}};
}

// SQLite's INSERT OR REPLACE and UPDATE OR REPLACE delete the rows they
// collide with unasked by the authorizer; on a guarded connection (with
// recursive triggers) those deletes meet these triggers. PostgreSQL has no
// such statement.
QList<GuardTrigger> ReplaceGuards(const db::GuardPolicy &policy)
{
    QStringList tables = policy.writes.keys();
    tables.sort();
    QList<GuardTrigger> triggers;
    for (const QString &table : tables)
        if (!policy.mayDelete(table))
            triggers.append({table + u"_replace"_s, table, u"DELETE"_s, u"1"_s});
    return triggers;
}

QList<GuardTrigger> Triggers(db::Connection &db)
{
    const Engine engine = db.engine();
    QStringList header;
    for (const db::Column &column : db.columnsOf(u"maincheck"_s))
        if (!kCorrectableHeader.contains(column.name.toLower()))
            header << column.name;
    QList<GuardTrigger> triggers = {
        {u"maincheck_update"_s, u"maincheck"_s, u"UPDATE"_s,
         u"(%1 OR %2) AND %3"_s.arg(Audited("OLD"), Audited("NEW"), Changed(engine, header))},
        {u"goodsinout_delete"_s, u"goodsinout"_s, u"DELETE"_s, LendingLeft()},
    };
    QStringList keyed = Writes().keys.keys();
    keyed.sort();
    for (const QString &table : keyed)
        triggers += SettingsRowTriggers(table, Writes().keys.value(table));
    if (engine == Engine::SQLite)
        triggers += ReplaceGuards(Writes().policy);
    return triggers;
}

QStringList SqliteStatements(const GuardTrigger &trigger, const QString &triggerName)
{
    return {u"CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN NOT %4() AND (%5) "
            "BEGIN SELECT RAISE(ABORT, '%6'); END"_s.arg(triggerName, trigger.event, trigger.table,
                                                         db::kInMethodFunction, trigger.condition,
                                                         db::kServerOnlyRefusal)};
}

QStringList PostgresStatements(const GuardTrigger &trigger, const QString &triggerName)
{
    const QString function = u"public."_s + kTriggerPrefix + trigger.name;
    return {u"CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NOT public.%2() AND (%3) THEN RAISE EXCEPTION '%4' USING ERRCODE = '42501'; END IF; "
            "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$"_s.arg(
                function, db::kInMethodFunction, trigger.condition, db::kServerOnlyRefusal),
            u"CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %4()"_s.arg(triggerName, trigger.event,
                                                                                          trigger.table, function)};
}

// The statements that put the guard in place, and the prefix of the trigger
// names, which carries a hash of what the guard is (the same at every start
// of the same make): a guard of another make is replaced.
struct GuardPlan {
    QString prefix;
    qsizetype triggerCount = 0;
    QStringList grants;
    QStringList triggers;
};

GuardPlan Plan(db::Connection &db)
{
    const QList<GuardTrigger> triggers = Triggers(db);
    GuardPlan plan{{}, triggers.size(), db::GuardGrantStatements(db, Writes().policy), {}};
    QByteArray fingerprint = (plan.grants.join(u'\n') + db::kServerOnlyRefusal).toUtf8();
    for (const GuardTrigger &trigger : triggers)
        fingerprint += (trigger.name + trigger.event + trigger.table + trigger.condition).toUtf8();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(fingerprint, QCryptographicHash::Sha256).toHex().left(8));
    plan.prefix = kTriggerPrefix + hash + u'_';
    for (const GuardTrigger &trigger : triggers) {
        const QString name = plan.prefix + trigger.name;
        plan.triggers +=
            db.engine() == Engine::PostgreSQL ? PostgresStatements(trigger, name) : SqliteStatements(trigger, name);
    }
    return plan;
}

// The guard triggers in the database, with their tables.
QList<std::pair<QString, QString>> GuardTriggersIn(db::Connection &db)
{
    const QString sql = db.engine() == Engine::PostgreSQL
                            ? u"SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = "
                              "t.tgrelid WHERE NOT t.tgisinternal AND t.tgname LIKE ?"_s
                            : u"SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger' AND name LIKE ?"_s;
    QList<std::pair<QString, QString>> triggers;
    for (const db::Row &row : db.query(sql, {kTriggerPrefix + u'%'}))
        triggers.append({row.text(0), row.text(1)});
    return triggers;
}

bool InPlace(db::Connection &db, const GuardPlan &plan)
{
    qsizetype current = 0;
    for (const auto &[name, table] : GuardTriggersIn(db))
        current += name.startsWith(plan.prefix) ? 1 : 0;
    return current == plan.triggerCount;
}

void Install(db::Connection &db, const GuardPlan &plan)
{
    db::Transaction transaction(db);
    if (db.engine() == Engine::PostgreSQL) // one installer at a time, whichever server process
        db.query(u"SELECT pg_advisory_xact_lock(hashtext('kalvo_guard'))"_s);
    if (InPlace(db, plan))
        return;
    for (const auto &[name, table] : GuardTriggersIn(db))
        db.executeDirect(db.engine() == Engine::PostgreSQL
                             ? u"DROP TRIGGER %1 ON %2"_s.arg(db::QuoteIdentifier(name), db::SqlTable(table))
                             : u"DROP TRIGGER %1"_s.arg(db::QuoteIdentifier(name)));
    for (const QString &statement : plan.grants + plan.triggers)
        db.executeDirect(statement);
    transaction.commit();
    db.forgetSchema();
}

} // namespace

std::shared_ptr<const db::GuardPolicy> ProviderPolicy()
{
    static const auto policy = std::make_shared<const db::GuardPolicy>(Writes().policy);
    return policy;
}

void EnsureAccountSetGuard(db::Connection &db)
{
    db::EnsureGuardRole(db);
    const GuardPlan plan = Plan(db);
    if (!InPlace(db, plan))
        Install(db, plan);
}

std::unique_ptr<db::GuardedConnection> OpenProviderConnection(db::Connection &db)
{
    return std::make_unique<db::GuardedConnection>(db, ProviderPolicy());
}

} // namespace kalvo::server
