/*
 * Takes master data over from a package under the ids it carries. Goods, stores, staff and
 * subjects are matched by id: a known id is updated in place, an unknown one appended. Stock rows
 * are added above largestStockId_ and otherwise left alone, while operators and rights are
 * replaced outright. The constructor makes the checks and notes largestStockId_, which
 * importStock() later uses as its boundary, so no stock rows may be added between construction and
 * run().
 */
#include "server/exchange/import_master_data.h"

#include "common/replies.h"
#include "common/system_subjects.h"
#include "platform/db/connection.h"
#include "platform/db/counters.h"
#include "platform/secrets/passwords.h"
#include "server/exchange/import_package.h"
#include "server/exchange/import_rows.h"
#include "server/exchange/package_tables.h"
#include "server/session/tglasses.h"
#include "server/transaction/refusal.h"
#include "server/writers/balance_columns.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

const QString kGoods = u"goods"_s;
const QString kStock = u"storegoods"_s;
const QString kStores = u"store"_s;
const QString kStaff = u"employee"_s;
const QString kSubjects = u"subject"_s;
const QString kTrees = u"t_blob"_s;
const QString kRights = u"userright"_s;
const QString kId = u"id"_s;

const QString kStockGap = u"总部导出的商品信息不连续，请让总部导出全部商品后再进行此项操作。"_s;

QString ForeignIdConflict(const QString &noun, qint64 id)
{
    return u"总部导出的%1信息与本店的%1信息冲突（标识%2），请与总部核对后再进行此项操作。"_s.arg(noun).arg(id);
}

// The incoming row and the local row of one id are two things: both numbered
// differently, or, for subjects numbered on neither side, named differently.
bool OtherThing(const QString &table, const db::Row &incoming, const db::Row &local)
{
    // A number on one side alone is no conflict, so a local row without a number can be given one
    // by the head office.
    const QString theirs = IncomingText(incoming, u"number");
    const QString ours = local.text(u"number");
    if (!theirs.isEmpty() && !ours.isEmpty())
        return MatchKey(theirs) != MatchKey(ours);
    return table == kSubjects && theirs.isEmpty() && ours.isEmpty() &&
           IncomingText(incoming, u"name") != local.text(u"name");
}

// The local rows of `table` by id.
QHash<qint64, db::Record> LocalRowsById(db::Connection &db, const QString &table)
{
    QHash<qint64, db::Record> rows;
    for (db::Record &record : db::Record::FromRows(table, db.query(u"SELECT * FROM "_s + db::SqlTable(table))))
        rows.insert(record.id(), record);
    return rows;
}

bool HoldsSuperUser(const db::RowSet &operators)
{
    for (const db::Row &row : operators)
        if (row.integer(u"id") == kSuperUserId)
            return true;
    return false;
}

} // namespace

bool CarriesOperators(const ImportPackage &package)
{
    return package.has(kPackageOperators) && package.has(kRights);
}

MasterDataImport::MasterDataImport(db::Connection &db, const ImportPackage &package) : db_(db), package_(package)
{
    checkForeignIds(kGoods, u"商品"_s);
    checkForeignIds(kStores, u"仓库"_s);
    checkForeignIds(kStaff, u"职员"_s);
    checkForeignIds(kSubjects, u"科目"_s);

    // COALESCE gives 0 for an empty table, and 0 switches the gap check off: a first import may
    // start at any id.
    largestStockId_ = db.query(u"SELECT COALESCE(MAX(id), 0) FROM storegoods"_s).first().integer(0);
    const db::RowSet &stock = package.rows(kStock);
    if (largestStockId_ != 0 && !stock.isEmpty()) {
        qint64 smallest = stock.first().integer(u"id");
        for (const db::Row &row : stock)
            smallest = std::min(smallest, row.integer(u"id"));
        // The package has to reach back to the largest local id or below it. With 120 as the
        // largest, a smallest incoming id of 120 passes and 121 is refused.
        if (largestStockId_ < smallest)
            Refuse(kStockGap);
    }

    // replaceOperators() empties the local table before it copies, so a package without the super
    // user would leave the set with none.
    if (CarriesOperators(package) && !HoldsSuperUser(package.rows(kPackageOperators)))
        Refuse(reply::kFailed);
}

void MasterDataImport::checkForeignIds(const QString &table, const QString &noun)
{
    if (!package_.has(table))
        return;
    QHash<qint64, qsizetype> byId;
    const db::RowSet local = db_.query(u"SELECT * FROM "_s + db::SqlTable(table));
    for (const db::Row &row : local)
        byId.insert(row.integer(u"id"), row.index());
    for (const db::Row &row : package_.rows(table)) {
        const auto known = byId.constFind(row.integer(u"id"));
        if (known != byId.constEnd() && OtherThing(table, row, local[*known]))
            Refuse(ForeignIdConflict(noun, row.integer(u"id")));
    }
}

void MasterDataImport::run()
{
    // A step whose file is missing returns without writing. importStock() moves two subjects
    // before importSubjects() loads its local rows, so the records stored there already hold the
    // moved amounts.
    mergeById(kGoods, u"商品类别"_s);
    importStock();
    mergeById(kStores, {});
    mergeById(kStaff, u"职员类别"_s);
    importSubjects();
    replaceOperators();
}

// Rows of `table` replaced or appended by id, with the tree of their classes.
void MasterDataImport::mergeById(const QString &table, const QString &tree)
{
    if (!package_.has(table))
        return;
    if (!tree.isEmpty())
        replaceTree(tree);
    const db::RowSet &incoming = package_.rows(table);
    QHash<qint64, db::Record> local = LocalRowsById(db_, table);
    // The rows were matched by id, so replace leaves it alone; append leaves nothing out, and a
    // new row keeps the head office's id.
    const ColumnCopy replace(db_, table, incoming, {kId});
    const ColumnCopy append(db_, table, incoming);
    for (const db::Row &row : incoming) {
        const auto known = local.find(row.integer(u"id"));
        if (known == local.end()) {
            append.newRecord(row).store(db_);
            continue;
        }
        replace.apply(row, *known);
        known->store(db_);
    }
    // The appended rows brought ids that the local counter did not hand out. Unless it is raised,
    // a later local row could be given one of them.
    db::RaiseTableCounter(db_, table);
}

// Known subjects keep their amounts; new ones start at their opening amount.
void MasterDataImport::importSubjects()
{
    if (!package_.has(kSubjects))
        return;
    replaceTree(u"科目类别"_s);
    const db::RowSet &incoming = package_.rows(kSubjects);
    QHash<qint64, db::Record> local = LocalRowsById(db_, kSubjects);
    // The three amount columns stay local on an update, the opening amount qcmoney among them.
    const ColumnCopy update(db_, kSubjects, incoming, {kId, u"qcmoney"_s, u"ljmoney"_s, u"bymoney"_s});
    const ColumnCopy append(db_, kSubjects, incoming);
    for (const db::Row &row : incoming) {
        const auto known = local.find(row.integer(u"id"));
        if (known != local.end()) {
            update.apply(row, *known);
            known->store(db_);
            continue;
        }
        db::Record subject = append.newRecord(row);
        // The amounts copied from the file are overwritten, as they reflect the head office's own
        // movements. With an opening of 500 the new subject starts at ljmoney 500 and bymoney 0.
        subject.set(u"ljmoney", subject.number(u"qcmoney"));
        subject.set(u"bymoney", 0.0);
        subject.store(db_);
    }
    db::RaiseTableCounter(db_, kSubjects);
}

// The stock rows above the local largest id come over and start at their
// openings, which join the books.
void MasterDataImport::importStock()
{
    if (!package_.has(kStock))
        return;
    const db::RowSet &incoming = package_.rows(kStock);
    const ColumnCopy append(db_, kStock, incoming);
    // Rows at or below the boundary are skipped, so the quantities and amounts of stock held here
    // stay as they are.
    for (const db::Row &row : incoming)
        if (row.integer(u"id") > largestStockId_)
            append.newRecord(row).store(db_);
    // Replaces the copied current quantity and amount with the openings; the condition keeps the
    // older local rows out of it.
    db_.execute(u"UPDATE storegoods SET kcnumber = qckcnumber, kcmoney = qckcmoney WHERE id > ?"_s, {largestStockId_});
    const double value =
        db_.query(u"SELECT COALESCE(SUM(kcmoney), 0) FROM storegoods WHERE id > ?"_s, {largestStockId_})
            .first()
            .number(0);
    // Both subjects move by the same value, so the added stock is matched by capital: new rows
    // worth 300 and 200 move each subject by 500. The sum is 0 when no row came over, and then
    // nothing moves.
    if (value != 0) {
        MoveSubject(db_, subject::kStock, value);
        MoveSubject(db_, subject::kOpeningCapital, value);
    }
    db::RaiseTableCounter(db_, kStock);
}

// The local tree row takes the incoming one; without an incoming row the local tree stays.
void MasterDataImport::replaceTree(const QString &tree)
{
    // This is an update alone: where the local table has no row of that name, the incoming tree is
    // not added.
    for (const db::Row &row : package_.rows(kTrees))
        if (IncomingText(row, u"f_name") == tree)
            db_.execute(u"UPDATE t_blob SET f_value = ? WHERE f_name = ?"_s, {IncomingText(row, u"f_value"), tree});
}

// The operators and their rights become the head office's. Only a stored hash
// is taken as a password: a readable one is left empty, which never logs in.
void MasterDataImport::replaceOperators()
{
    // With either file missing both local tables stay, so the rights in the set keep belonging to
    // the operators beside them.
    if (!CarriesOperators(package_))
        return;
    db_.execute(u"DELETE FROM userright"_s);
    db_.execute(u"DELETE FROM userinfo"_s);
    const db::RowSet &operators = package_.rows(kPackageOperators);
    const ColumnCopy copyOperator(db_, kPackageOperators, operators);
    for (const db::Row &row : operators) {
        db::Record record = copyOperator.newRecord(row);
        // The operator still comes over when his password is dropped; his id and other columns are
        // stored as copied.
        if (!secrets::IsPasswordHash(record.text(u"f_password")))
            record.set(u"f_password", QString());
        record.store(db_);
    }
    const db::RowSet &rights = package_.rows(kRights);
    const ColumnCopy copyRight(db_, kRights, rights);
    for (const db::Row &row : rights)
        copyRight.newRecord(row).store(db_);
    db::RaiseTableCounter(db_, kPackageOperators);
    db::RaiseTableCounter(db_, kRights);
}

} // namespace kalvo::server
