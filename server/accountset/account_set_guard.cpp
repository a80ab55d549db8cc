#include "server/accountset/account_set_guard.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/guard_role.h"
#include "platform/db/record.h"
#include "platform/db/schema.h"

#include <QCryptographicHash>

namespace kalvo::server {
namespace {

using db::Engine;

const QString kTriggerPrefix = QStringLiteral("kalvo_guard_");
const QStringList kLendingQuantities = {QStringLiteral("jcnumber"), QStringLiteral("jjnumber"),
                                        QStringLiteral("qcjcnumber"), QStringLiteral("qcjjnumber")};
const QStringList kLendingMoney = {QStringLiteral("jcmoney"), QStringLiteral("jjmoney"), QStringLiteral("qcjcmoney"),
                                   QStringLiteral("qcjjmoney")};
// What the document lists let a user correct on an audited document.
const QStringList kCorrectableHeader = {QStringLiteral("agentid"), QStringLiteral("number"), QStringLiteral("zy"),
                                        QStringLiteral("description")};

QStringList AllColumnsBut(const QString &table, const QStringList &left)
{
    QStringList columns;
    for (const db::ColumnDef &column : db::AccountSetSchema().table(table)->columns)
        if (!left.contains(column.name.toLower()))
            columns << column.name.toLower();
    return columns;
}

db::GuardPolicy MakePolicy()
{
    db::GuardPolicy policy;
    policy.serverOnlyTables = {QStringLiteral("userinfo"), QStringLiteral("userright"), QStringLiteral("rightinfo"),
                               QStringLiteral("subchange"), QStringLiteral("monthtable"), QStringLiteral("submonth")};
    policy.serverOnlyColumns = {
        {QStringLiteral("storegoods"),
         {QStringLiteral("kcnumber"), QStringLiteral("kcmoney"), QStringLiteral("qckcnumber"), QStringLiteral("qckcmoney")}},
        {QStringLiteral("customer"),
         {QStringLiteral("ysmoney"), QStringLiteral("yfmoney"), QStringLiteral("qcysmoney"), QStringLiteral("qcyfmoney"),
          QStringLiteral("xfmoney"), QStringLiteral("qcxfmoney"), QStringLiteral("jf"), QStringLiteral("qcjf"),
          QStringLiteral("gmcs"), QStringLiteral("pjrq")}},
        {QStringLiteral("subject"), {QStringLiteral("qcmoney"), QStringLiteral("ljmoney"), QStringLiteral("bymoney")}},
        {QStringLiteral("goodsinout"), AllColumnsBut(QStringLiteral("goodsinout"), {QStringLiteral("id")})},
        {QStringLiteral("detailcheck"),
         {QStringLiteral("cknumber"), QStringLiteral("ckmoney"), QStringLiteral("rknumber"), QStringLiteral("rkmoney"),
          QStringLiteral("zjnumber"), QStringLiteral("zjmoney"), QStringLiteral("jsnumber"), QStringLiteral("jsmoney"),
          QStringLiteral("ml")}},
        {QStringLiteral("maincheck"), {QStringLiteral("ifrollback")}},
    };
    policy.hiddenColumns = {{QStringLiteral("userinfo"), {QStringLiteral("f_password")}}};
    return policy;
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
    return QStringLiteral("(%1.ifcheck = 'true' AND COALESCE(%1.djtype, '') NOT LIKE '%订单')").arg(row);
}

QString ParentAudited(Engine engine, const QString &documentId)
{
    const QString table = engine == Engine::PostgreSQL ? QStringLiteral("public.maincheck") : QStringLiteral("maincheck");
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 m WHERE m.id = %2 AND %3)").arg(table, documentId, Audited("m"));
}

QString Changed(Engine engine, const QStringList &columns)
{
    QStringList before, after;
    for (const QString &column : columns) {
        before << QStringLiteral("OLD.") + db::QuoteIdentifier(column);
        after << QStringLiteral("NEW.") + db::QuoteIdentifier(column);
    }
    if (engine == Engine::PostgreSQL)
        return QStringLiteral("ROW(%1) IS DISTINCT FROM ROW(%2)").arg(before.join(u','), after.join(u','));
    return QStringLiteral("(%1) IS NOT (%2)").arg(before.join(u','), after.join(u','));
}

// A lending row still holds a quantity, or money of a cent's half or more
// (smaller money is a residue of divided amounts).
QString LendingLeft()
{
    QStringList tests;
    for (const QString &column : kLendingQuantities)
        tests << QStringLiteral("COALESCE(OLD.%1, 0) <> 0").arg(column);
    for (const QString &column : kLendingMoney)
        tests << QStringLiteral("ABS(COALESCE(OLD.%1, 0)) >= 0.005").arg(column);
    return tests.join(QStringLiteral(" OR "));
}

// The SMS account's rows, which only `smspassword` and the server's command line write.
QString SmsAccountRow(const QString &row)
{
    return QStringLiteral("(%1.mkey = '短信管理' AND %1.name IN ('用户名', '密码'))").arg(row);
}

QList<GuardTrigger> Triggers(db::Connection &db)
{
    const Engine engine = db.engine();
    QStringList header;
    for (const db::Column &column : db.columnsOf(QStringLiteral("maincheck")))
        if (!kCorrectableHeader.contains(column.name.toLower()))
            header << column.name;
    return {
        {QStringLiteral("maincheck_insert"), QStringLiteral("maincheck"), QStringLiteral("INSERT"), Audited("NEW")},
        {QStringLiteral("maincheck_update"), QStringLiteral("maincheck"), QStringLiteral("UPDATE"),
         QStringLiteral("(%1 OR %2) AND %3").arg(Audited("OLD"), Audited("NEW"), Changed(engine, header))},
        {QStringLiteral("maincheck_delete"), QStringLiteral("maincheck"), QStringLiteral("DELETE"), Audited("OLD")},
        {QStringLiteral("detailcheck_insert"), QStringLiteral("detailcheck"), QStringLiteral("INSERT"),
         ParentAudited(engine, QStringLiteral("NEW.checkid"))},
        {QStringLiteral("detailcheck_update"), QStringLiteral("detailcheck"), QStringLiteral("UPDATE"),
         ParentAudited(engine, QStringLiteral("OLD.checkid")) + QStringLiteral(" OR ")
             + ParentAudited(engine, QStringLiteral("NEW.checkid"))},
        {QStringLiteral("detailcheck_delete"), QStringLiteral("detailcheck"), QStringLiteral("DELETE"),
         ParentAudited(engine, QStringLiteral("OLD.checkid"))},
        {QStringLiteral("goodsinout_delete"), QStringLiteral("goodsinout"), QStringLiteral("DELETE"),
         LendingLeft()},
        {QStringLiteral("sms_account_insert"), QStringLiteral("systemset"), QStringLiteral("INSERT"),
         SmsAccountRow("NEW")},
        {QStringLiteral("sms_account_update"), QStringLiteral("systemset"), QStringLiteral("UPDATE"),
         SmsAccountRow("OLD") + QStringLiteral(" OR ") + SmsAccountRow("NEW")},
        {QStringLiteral("sms_account_delete"), QStringLiteral("systemset"), QStringLiteral("DELETE"),
         SmsAccountRow("OLD")},
    };
}

QStringList SqliteStatements(const GuardTrigger &trigger, const QString &triggerName)
{
    return {QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN NOT %4() AND (%5) "
                           "BEGIN SELECT RAISE(ABORT, '%6'); END")
                .arg(triggerName, trigger.event, trigger.table, db::kInMethodFunction, trigger.condition,
                     db::kServerOnlyRefusal)};
}

QStringList PostgresStatements(const GuardTrigger &trigger, const QString &triggerName)
{
    const QString function = QStringLiteral("public.") + kTriggerPrefix + trigger.name;
    return {QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                           "IF NOT public.%2() AND (%3) THEN RAISE EXCEPTION '%4' USING ERRCODE = '42501'; END IF; "
                           "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$")
                .arg(function, db::kInMethodFunction, trigger.condition, db::kServerOnlyRefusal),
            QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %4()")
                .arg(triggerName, trigger.event, trigger.table, function)};
}

// The statements that put the guard in place, and the prefix of the trigger
// names, which carries a hash of them: a guard of another make is replaced.
struct GuardPlan {
    QString prefix;
    QList<GuardTrigger> triggers;
    QStringList statements;
};

GuardPlan Plan(db::Connection &db)
{
    const db::GuardPolicy &policy = *ProviderPolicy();
    QList<GuardTrigger> triggers = Triggers(db);
    QByteArray fingerprint;
    for (const GuardTrigger &trigger : triggers)
        fingerprint += (trigger.name + trigger.event + trigger.table + trigger.condition).toUtf8();
    fingerprint += (policy.serverOnlyTables.join(u',') + db::kServerOnlyRefusal).toUtf8();
    for (const auto &columns : {policy.serverOnlyColumns, policy.hiddenColumns})
        for (auto it = columns.cbegin(); it != columns.cend(); ++it)
            fingerprint += (it.key() + it.value().join(u',')).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(fingerprint, QCryptographicHash::Sha256).toHex().left(8));
    GuardPlan plan{kTriggerPrefix + hash + u'_', triggers, {}};
    for (const GuardTrigger &trigger : triggers) {
        const QString name = plan.prefix + trigger.name;
        plan.statements += db.engine() == Engine::PostgreSQL ? PostgresStatements(trigger, name)
                                                             : SqliteStatements(trigger, name);
    }
    return plan;
}

// The guard triggers in the database, with their tables.
QList<std::pair<QString, QString>> GuardTriggersIn(db::Connection &db)
{
    const QString sql = db.engine() == Engine::PostgreSQL
                            ? QStringLiteral("SELECT t.tgname, c.relname FROM pg_trigger t JOIN pg_class c ON c.oid = "
                                             "t.tgrelid WHERE NOT t.tgisinternal AND t.tgname LIKE ?")
                            : QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'trigger' AND name LIKE ?");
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
    return current == plan.triggers.size();
}

void Install(db::Connection &db, const GuardPlan &plan)
{
    db::Transaction transaction(db);
    if (db.engine() == Engine::PostgreSQL) // one installer at a time, whichever server process
        db.query(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('kalvo_guard'))"));
    if (InPlace(db, plan))
        return;
    for (const auto &[name, table] : GuardTriggersIn(db))
        db.executeDirect(db.engine() == Engine::PostgreSQL
                             ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(db::QuoteIdentifier(name), db::SqlTable(table))
                             : QStringLiteral("DROP TRIGGER %1").arg(db::QuoteIdentifier(name)));
    db::GrantGuardedAccess(db, *ProviderPolicy());
    for (const QString &statement : plan.statements)
        db.executeDirect(statement);
    transaction.commit();
    db.forgetSchema();
}

} // namespace

std::shared_ptr<const db::GuardPolicy> ProviderPolicy()
{
    static const auto policy = std::make_shared<const db::GuardPolicy>(MakePolicy());
    return policy;
}

void EnsureAccountSetGuard(db::Connection &db)
{
    db::EnsureGuardRoleLogin(db);
    const GuardPlan plan = Plan(db);
    if (!InPlace(db, plan))
        Install(db, plan);
}

std::unique_ptr<db::Connection> OpenProviderConnection(db::Connection &db)
{
    try {
        return std::make_unique<db::Connection>(db::GuardedSettings(db.settings(), ProviderPolicy()));
    } catch (const db::DbError &e) {
        if (db.engine() != Engine::PostgreSQL || e.kind() != db::ErrorKind::Connection)
            throw;
    }
    db::EnsureGuardRoleLogin(db, true);
    return std::make_unique<db::Connection>(db::GuardedSettings(db.settings(), ProviderPolicy()));
}

} // namespace kalvo::server
