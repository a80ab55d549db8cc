#include "server/accountset/account_set_guard.h"

#include "common/document_kinds.h"
#include "common/right_names.h"
#include "common/scope_rules.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/guard_role.h"
#include "platform/db/record.h"
#include "platform/db/tsv_text.h"
#include "server/accountset/text_lengths.h"

#include <QCryptographicHash>
#include <QMap>
#include <QRegularExpression>
#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

using db::Engine;

const QString kProviderWrites = u":/data/guard/provider_writes.tsv"_s;
const QStringList kLendingQuantities = {u"jcnumber"_s, u"jjnumber"_s, u"qcjcnumber"_s, u"qcjjnumber"_s};
const QStringList kLendingMoney = {u"jcmoney"_s, u"jjmoney"_s, u"qcjcmoney"_s, u"qcjjmoney"_s};
// What the document lists let a user correct on an audited document.
const QStringList kCorrectableHeader = {u"agentid"_s, u"number"_s, u"zy"_s, u"description"_s};

QStringList Words(const QString &cell)
{
    return cell.split(u' ', Qt::SkipEmptyParts);
}

// One line of data/guard/provider_writes.tsv: a write that a window makes,
// whom it is allowed and on which rows.
struct WriteRule {
    QString table;
    QString write; // insert, delete or update
    QStringList columns;
    QStringList rights; // rights and classes of rights, any of which allows it
    QString kindColumn; // the column naming the document kind whose entry rights allow it too
    QString rows;       // over `$`; empty: any row
    QStringList scope;  // "store", "sell"

    // Whether the rule asks the row written, not only the statement.
    bool asksRow() const { return !rows.isEmpty() || !kindColumn.isEmpty() || !scope.isEmpty(); }
    // What the rule allows beside the columns it names: rules alike share a trigger.
    QString allowance() const { return rights.join(u' ') + u'|' + kindColumn + u'|' + rows + u'|' + scope.join(u' '); }
};

// A word of the right column that stands for the entry rights of the kind
// of document that a column of the row names: "entry($.djtype)".
const QRegularExpression kKindEntryRights(u"^entry\\(\\$\\.(\\w+)\\)$"_s);

WriteRule ReadRule(const QStringList &row)
{
    WriteRule rule{row.value(0).toLower(), row.value(1),       Words(row.value(2).toLower()), {}, {},
                   row.value(4),           Words(row.value(5))};
    for (const QString &word : Words(row.value(3))) {
        if (const QRegularExpressionMatch kind = kKindEntryRights.match(word); kind.hasMatch())
            rule.kindColumn = kind.captured(1).toLower();
        else
            rule.rights << word;
    }
    return rule;
}

// The provider writes of data/guard: the policy of the engines' statement
// guards, and the rules the guard triggers hold the rows to.
struct ProviderWrites {
    db::GuardPolicy policy;
    QList<WriteRule> rules;
};

// The SMS account's rows, which only `smspassword` and the server's command line write.
QString SmsAccountRow(const QString &row)
{
    return u"(%1.mkey = '短信管理' AND %1.name IN ('用户名', '密码'))"_s.arg(row);
}

// Who reads the tables kept for a right: the payroll only the pay window's
// holders; of the rights rows every operator his own, the super user all;
// the settings all but the SMS account, which only its holders see.
const QHash<QString, db::ReadGuard> kReadGuards = {
    {u"pay"_s, {kPayrollRight, {}, {}}},
    {u"userright"_s, {u"超级用户"_s, u"userid"_s, {}}},
    {u"systemset"_s, {kSmsRight, {}, u"NOT "_s + SmsAccountRow(u"systemset"_s)}},
};

ProviderWrites LoadProviderWrites()
{
    ProviderWrites loaded;
    for (const QStringList &row : db::LoadTsvRows(kProviderWrites).rows) {
        const WriteRule rule = ReadRule(row);
        db::TableWrites &writes = loaded.policy.writes[rule.table];
        writes.insert = writes.insert || rule.write == u"insert";
        writes.remove = writes.remove || rule.write == u"delete";
        for (const QString &column : rule.columns)
            if (!writes.updatable.contains(column))
                writes.updatable << column;
        loaded.rules << rule;
    }
    loaded.policy.hiddenColumns = {{u"userinfo"_s, {u"f_password"_s}}};
    loaded.policy.readGuards = kReadGuards;
    return loaded;
}

const ProviderWrites &Writes()
{
    static const ProviderWrites writes = LoadProviderWrites();
    return writes;
}

// One row condition: a write of `event` on `table` is refused outside the
// server's methods, with `refusal`, when `condition` (over OLD and NEW)
// holds. A condition that asks nothing of the rows is asked once per
// statement where the engine can (PostgreSQL), so a write of many rows pays
// for it once.
struct GuardTrigger {
    QString name;
    QString table;
    QString event;
    QString condition;
    bool ofRows = true;
    QString refusal = db::kServerOnlyRefusal;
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

// A table or function of the set as the guard's functions name it: qualified
// on PostgreSQL, where they look up names in the catalog alone (guard.h).
QString OfSet(Engine engine, const QString &name)
{
    return (engine == Engine::PostgreSQL ? u"public."_s : QString()) + name;
}

// A call of one of the guard's SQL functions (guard.h).
QString Call(Engine engine, const QString &function, const QString &argument)
{
    return OfSet(engine, function) + u'(' + argument + u')';
}

// The rows a write touches: the new one of an insert, the old one of a
// delete, both of an update.
QStringList RowsOf(const QString &write)
{
    if (write == u"insert")
        return {u"NEW"_s};
    if (write == u"delete")
        return {u"OLD"_s};
    return {u"OLD"_s, u"NEW"_s};
}

// The session's operator and whether he is the super user (who holds every
// right and has no scope): what the guard's functions know of him from his login on.
QString SessionOperator(Engine engine)
{
    return Call(engine, db::kOperatorFunction, {});
}

QString SuperUser(Engine engine)
{
    return Call(engine, db::kHoldsFunction, db::QuoteLiteral(kSuperUser));
}

// Whether the session's operator holds one of the rights `names` (SQL
// values) as his rights rows say at the write: a right named, or one of a
// class named.
QString HoldsNow(Engine engine, const QStringList &names)
{
    return u"(%1 OR EXISTS (SELECT 1 FROM %2 u JOIN %3 r ON r.id = u.rightid WHERE u.userid = %4 "
           "AND u.ifhave = 'true' AND (r.name IN (%5) OR r.class IN (%5))))"_s.arg(
               SuperUser(engine), OfSet(engine, u"userright"_s), OfSet(engine, u"rightinfo"_s), SessionOperator(engine),
               names.join(u", "_s));
}

// An SQL CASE over the stored kind `kind` answering each value for the
// kinds listed under it, and `otherwise` for any other kind.
QString KindCase(const QString &kind, const QMap<QString, QStringList> &kindsByValue, const QString &otherwise)
{
    QString sql = u"CASE"_s;
    for (auto it = kindsByValue.cbegin(); it != kindsByValue.cend(); ++it) {
        QStringList kinds;
        for (const QString &name : it.value())
            kinds << db::QuoteLiteral(name);
        sql += u" WHEN %1 IN (%2) THEN %3"_s.arg(kind, kinds.join(u", "_s), db::QuoteLiteral(it.key()));
    }
    return sql + u" ELSE "_s + otherwise + u" END"_s;
}

// The entry rights of the kind that `kind` names, as SQL values: the first
// right of each stored kind, its second, … (NULL where a kind has fewer).
QStringList KindEntryRights(const QString &kind)
{
    QList<QMap<QString, QStringList>> kindsByRight; // per place: right → kinds
    for (const QString &stored : StoredKinds()) {
        const QStringList rights = EntryRightsOf(stored);
        for (qsizetype i = 0; i < rights.size(); ++i) {
            if (kindsByRight.size() <= i)
                kindsByRight.append(QMap<QString, QStringList>());
            kindsByRight[i][rights[i]] << stored;
        }
    }
    QStringList values;
    for (const QMap<QString, QStringList> &place : kindsByRight)
        values << KindCase(kind, place, u"NULL"_s);
    return values;
}

// The kind of sale ("零售", "批发" or '') of the kind that `kind` names.
QString SaleOfKind(const QString &kind)
{
    QMap<QString, QStringList> kindsBySale;
    for (const QString &stored : StoredKinds())
        if (const QString sale = SaleOf(stored); !sale.isEmpty())
            kindsBySale[sale] << stored;
    return KindCase(kind, kindsBySale, u"''"_s);
}

// Whether `row` lies within the session's operator's scope, as his
// `userinfo` row says at the write: "store", every store that its
// `storeColumns` name is his (an empty column or 0 names none); "sell", its document kind is
// of the sale he makes; as the server's methods hold him
// (common/scope_rules.h). Empty when the scope asks nothing of the row.
QString InScopeNow(Engine engine, const QStringList &scope, const QString &row, const QStringList &storeColumns)
{
    QStringList outside;
    if (scope.contains(u"store"_s) && !storeColumns.isEmpty()) {
        QStringList otherStores;
        for (const QString &column : storeColumns)
            otherStores << u"(COALESCE(%1.%2, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM %3 s WHERE s.id = %1.%2 "
                           "AND s.name = o.store))"_s.arg(row, column, OfSet(engine, u"store"_s));
        outside << u"(COALESCE(o.store, '') <> '' AND (%1))"_s.arg(otherStores.join(u" OR "_s));
    }
    if (scope.contains(u"sell"_s))
        outside << u"(o.sell IN (%1, %2) AND %3 NOT IN ('', o.sell))"_s.arg(
            db::QuoteLiteral(kRetailSale), db::QuoteLiteral(kWholesaleSale), SaleOfKind(row + u".djtype"_s));
    if (outside.isEmpty())
        return {};
    return u"(%1 OR NOT EXISTS (SELECT 1 FROM %2 o WHERE o.id = %3 AND (%4)))"_s.arg(
        SuperUser(engine), OfSet(engine, u"userinfo"_s), SessionOperator(engine), outside.join(u" OR "_s));
}

// Whether `rule` allows its write to the session's operator, on a table
// whose stores are in `storeColumns`; empty when it allows it to everyone.
// The row whose rights and scope count is the new one of an insert, the old
// one of an update or delete (no provider write may change a row's kind or
// store).
QString Allows(Engine engine, const WriteRule &rule, const QStringList &storeColumns)
{
    QStringList tests;
    if (!rule.rows.isEmpty())
        for (const QString &row : RowsOf(rule.write))
            tests << u'(' + QString(rule.rows).replace(u"$."_s, row + u'.') + u')';
    const QString row = RowsOf(rule.write).first();
    QStringList rights;
    for (const QString &right : rule.rights)
        rights << db::QuoteLiteral(right);
    if (!rule.kindColumn.isEmpty())
        rights << KindEntryRights(row + u'.' + rule.kindColumn);
    if (!rights.isEmpty())
        tests << HoldsNow(engine, rights);
    if (const QString inScope = InScopeNow(engine, rule.scope, row, storeColumns); !inScope.isEmpty())
        tests << inScope;
    return tests.join(u" AND "_s);
}

// The trigger refusing a write unless one of `rules` allows it; none when one allows it to everyone.
std::optional<GuardTrigger> RuleTrigger(Engine engine, const QString &name, const QString &table, const QString &event,
                                        const QList<WriteRule> &rules, const QStringList &storeColumns)
{
    QStringList allowed;
    bool ofRows = false;
    for (const WriteRule &rule : rules) {
        const QString allows = Allows(engine, rule, storeColumns);
        if (allows.isEmpty())
            return std::nullopt;
        allowed << u'(' + allows + u')';
        ofRows = ofRows || rule.asksRow();
    }
    return GuardTrigger{name, table, event, u"NOT ("_s + allowed.join(u" OR "_s) + u')', ofRows};
}

// The columns of `table` that name its stores.
QStringList StoreColumnsOf(db::Connection &db, const QString &table)
{
    QStringList columns;
    for (const db::Column &column : db.columnsOf(table))
        if (kStoreColumns.contains(column.name.toLower()))
            columns << column.name.toLower();
    return columns;
}

// The triggers that hold each allowed write to the rights, rows and scope of
// its rules: an insert or delete to those of its table, an update to those
// naming its columns (columns named by rules alike share a trigger).
QList<GuardTrigger> RuleTriggers(db::Connection &db)
{
    const Engine engine = db.engine();
    QMap<QString, QMap<QString, QList<WriteRule>>> byWrite; // table → write/columns → rules
    for (const WriteRule &rule : Writes().rules) {
        if (rule.write != u"update") {
            byWrite[rule.table][rule.write.toUpper()] << rule;
            continue;
        }
        for (const QString &column : rule.columns)
            byWrite[rule.table][column] << rule;
    }
    QList<GuardTrigger> triggers;
    for (auto table = byWrite.cbegin(); table != byWrite.cend(); ++table) {
        const QStringList stores = StoreColumnsOf(db, table.key());
        QMap<QString, QStringList> columnsByRules; // the rules' allowances → the columns they name
        QHash<QString, QList<WriteRule>> rulesByKey;
        for (auto write = table->cbegin(); write != table->cend(); ++write) {
            if (write.key() == u"INSERT" || write.key() == u"DELETE") {
                if (auto trigger = RuleTrigger(engine, table.key() + u'_' + write.key().toLower() + u"_right"_s,
                                               table.key(), write.key(), write.value(), stores))
                    triggers << *trigger;
                continue;
            }
            QString key;
            for (const WriteRule &rule : write.value())
                key += rule.allowance() + u'\n';
            columnsByRules[key] << write.key();
            rulesByKey.insert(key, write.value());
        }
        int group = 0;
        for (auto columns = columnsByRules.cbegin(); columns != columnsByRules.cend(); ++columns)
            if (auto trigger =
                    RuleTrigger(engine, u"%1_update_right%2"_s.arg(table.key()).arg(++group), table.key(),
                                u"UPDATE OF "_s + columns->join(u", "_s), rulesByKey.value(columns.key()), stores))
                triggers << *trigger;
    }
    return triggers;
}

// The most rows a settings key takes from the clients' inserts: far over
// what the windows keep under one key, far under a flood.
constexpr int kRowsPerSettingsKey = 1000;

// The SMS account stays the server's; no key takes rows without end.
QList<GuardTrigger> SettingsTriggers(Engine engine)
{
    return {
        {u"systemset_insert"_s, u"systemset"_s, u"INSERT"_s,
         SmsAccountRow("NEW") +
             u" OR (SELECT COUNT(*) FROM %1 WHERE mkey = NEW.mkey) >= %2"_s.arg(OfSet(engine, u"systemset"_s))
                 .arg(kRowsPerSettingsKey)},
        {u"systemset_update"_s, u"systemset"_s, u"UPDATE"_s, SmsAccountRow("OLD") + u" OR "_s + SmsAccountRow("NEW")}};
}

// A client's text longer than its column takes (text_lengths.h), in each
// write a provider may make of the column; an update that leaves a longer
// value as it was passes.
QList<GuardTrigger> LengthTriggers(Engine engine)
{
    const db::GuardPolicy &policy = Writes().policy;
    QList<GuardTrigger> triggers;
    for (const TextLength &length : ClientTextLengths()) {
        const QString name = length.table + u'_' + length.column + u"_length"_s;
        const QString longer = u"length(NEW.%1) > %2"_s.arg(db::QuoteIdentifier(length.column)).arg(length.most);
        if (policy.mayInsert(length.table))
            triggers.append({name + u"_insert"_s, length.table, u"INSERT"_s, longer, true, TooLongRefusal(length)});
        if (policy.mayUpdate(length.table, length.column))
            triggers.append({name, length.table, u"UPDATE OF "_s + length.column,
                             longer + u" AND "_s + Changed(engine, {length.column}), true, TooLongRefusal(length)});
    }
    return triggers;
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
    triggers += RuleTriggers(db) + SettingsTriggers(engine) + LengthTriggers(engine);
    if (engine == Engine::SQLite)
        triggers += ReplaceGuards(Writes().policy);
    return triggers;
}

QStringList SqliteStatements(const GuardTrigger &trigger, const QString &triggerName)
{
    return {u"CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW WHEN NOT %4() AND (%5) "
            "BEGIN SELECT RAISE(ABORT, '%6'); END"_s.arg(triggerName, trigger.event, trigger.table,
                                                         db::kInMethodFunction, trigger.condition, trigger.refusal)};
}

QStringList PostgresStatements(const GuardTrigger &trigger, const QString &triggerName)
{
    const QString function = u"public."_s + db::kGuardTriggerPrefix + trigger.name;
    return {u"CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql %2 AS $$ BEGIN "
            "IF NOT public.%3() AND (%4) THEN RAISE EXCEPTION '%5' USING ERRCODE = '42501'; END IF; "
            "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$"_s.arg(
                function, db::kGuardSearchPath, db::kInMethodFunction, trigger.condition, trigger.refusal),
            u"CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH %4 EXECUTE FUNCTION %5()"_s.arg(
                triggerName, trigger.event, trigger.table, trigger.ofRows ? u"ROW"_s : u"STATEMENT"_s, function)};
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
        fingerprint += (trigger.name + trigger.event + trigger.table + trigger.condition +
                        (trigger.ofRows ? u"row"_s : u"statement"_s) + trigger.refusal)
                           .toUtf8();
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(fingerprint, QCryptographicHash::Sha256).toHex().left(8));
    plan.prefix = db::kGuardTriggerPrefix + hash + u'_';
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
    for (const db::Row &row : db.query(sql, {db::kGuardTriggerPrefix + u'%'}))
        triggers.append({row.text(0), row.text(1)});
    return triggers;
}

// Whether the triggers of this make are there and (PostgreSQL) the guard
// role holds its grants, which a dump restored without privileges lacks
// while its triggers are there.
bool InPlace(db::Connection &db, const GuardPlan &plan)
{
    qsizetype current = 0;
    for (const auto &[name, table] : GuardTriggersIn(db))
        current += name.startsWith(plan.prefix) ? 1 : 0;
    return current == plan.triggerCount && db::GuardedAccessInPlace(db, Writes().policy);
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

std::unique_ptr<db::GuardedConnection> OpenProviderConnection(db::Connection &db,
                                                              std::shared_ptr<const db::GuardOperator> guardOperator)
{
    return std::make_unique<db::GuardedConnection>(db, ProviderPolicy(), std::move(guardOperator));
}

} // namespace kalvo::server
