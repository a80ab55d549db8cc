#include "server/exchange/exports.h"

#include "common/replies.h"
#include "common/wire_lists.h"
#include "platform/db/connection.h"
#include "platform/db/record.h"
#include "platform/db/settings_row.h"
#include "server/exchange/exchange_folder.h"
#include "server/exchange/package_tables.h"
#include "server/exchange/table_export.h"
#include "server/session/tglasses.h"
#include "server/transaction/write_transaction.h"

#include <QSet>
#include <functional>

namespace kalvo::server {
namespace {

using namespace Qt::StringLiterals;

// From this many selected documents (or case-record partners) on, every line
// and every partner goes, instead of a list of bound ids.
constexpr qsizetype kListedAtMost = 1000;

const QString kCaseRecords = u"customerbl"_s;

const QString kLastPartner = u"最后一个客商的标识"_s;
const QString kLastCaseRecord = u"最后一个客户病历的标识"_s;
const QString kLastGoods = u"最后一个商品的标识"_s;
const QString kLastStockRow = u"最后一个库存商品的标识"_s;
const QString kLastStaff = u"最后一个职员的标识"_s;
const QString kLastSubject = u"最后一个科目的标识"_s;
const QString kLastDocument = u"最后一张业务单据的标识"_s;

// The rows of a table a step takes: a condition and its bound values.
struct Selection {
    QString where;
    QVariantList params;
};

const Selection kAllRows{u"1 = 1"_s, {}};

Selection FromId(qint64 lastId)
{
    return {u"id >= ?"_s, {lastId}};
}

Selection InPeriod(const QString &column, const QString &first, const QString &last)
{
    return {column + u" >= ? AND "_s + column + u" <= ?"_s, {first, last}};
}

// The rows whose `column` is one of `ids`; none for an empty list.
Selection Listed(const QString &column, const QList<qint64> &ids)
{
    if (ids.isEmpty())
        return {u"1 = 0"_s, {}};
    QStringList marks;
    QVariantList params;
    for (const qint64 id : ids) {
        marks << u"?"_s;
        params << id;
    }
    return {column + u" IN ("_s + marks.join(u", "_s) + u')', params};
}

// The export window's choices: control names (in any letter case) with
// "true", and the texts of its period boxes.
class Options
{
public:
    explicit Options(const QString &wire) : list_(NameValueList::fromWire(wire)) {}
    bool on(QStringView key) const { return list_.value(key) == u"true"_s; }
    QString text(QStringView key) const { return list_.valueOr(key); }

private:
    NameValueList list_;
};

// The option keys of a step that takes all rows, the new rows or those of a period.
struct StepKeys {
    QString all;
    QString fresh;
    QString period = {};
    QString first = {};
    QString last = {};
};

// The distinct partners that `rows` name in their column `partner`, in their order.
QList<qint64> PartnersOf(const db::RowSet &rows, qsizetype partner)
{
    QList<qint64> partners;
    QSet<qint64> seen;
    for (const db::Row row : rows) {
        const QVariant value = row.value(partner);
        if (db::TextOf(value).isEmpty())
            continue;
        const qint64 id = db::IntegerOf(value);
        if (!seen.contains(id)) {
            seen.insert(id);
            partners << id;
        }
    }
    return partners;
}

// The chosen documents: whether there are more than kListedAtMost, and while
// there are not, their ids and the partners they name.
struct ChosenDocuments {
    ChosenDocuments(db::Connection &db, const Selection &selection)
    {
        const db::RowSet rows = db.query(u"SELECT id, customerid FROM %1 WHERE %2 ORDER BY id LIMIT %3"_s
                                             .arg(db::SqlTable(kPackageDocuments), selection.where)
                                             .arg(kListedAtMost + 1),
                                         selection.params);
        many = rows.size() > kListedAtMost;
        for (const db::Row row : rows)
            ids << row.integer(0);
        partners = PartnersOf(rows, 1);
    }

    bool many = false;
    QList<qint64> ids;
    QList<qint64> partners;
};

// The distinct partners of the chosen case records, up to one more than kListedAtMost.
QList<qint64> CaseRecordPartners(db::Connection &db, const Selection &selection)
{
    return PartnersOf(db.query(u"SELECT DISTINCT customerid FROM %1 WHERE (%2) AND customerid IS NOT NULL LIMIT %3"_s
                                   .arg(db::SqlTable(kCaseRecords), selection.where)
                                   .arg(kListedAtMost + 1),
                               selection.params),
                      0);
}

// One export's steps, each reading in the export's transaction and writing
// its table files into the out folder.
class Export
{
public:
    Export(OutFiles &files, const QString &lastIdGroup, const Options &options)
        : files_(files), db_(files.db()), lastIdGroup_(lastIdGroup), options_(options)
    {}

    bool on(QStringView key) const { return options_.on(key); }

    void write(const QString &table, const Selection &selection) { exportRows(table, selection, ExportMode::Anew); }
    void writeNew(const QString &table, const QString &lastIdName) { write(table, FromId(lastId(lastIdName))); }

    // Partners, all or those from the last id on.
    void partners(const StepKeys &keys)
    {
        if (on(keys.all))
            write(kPackagePartners, kAllRows);
        else if (on(keys.fresh))
            writeNew(kPackagePartners, kLastPartner);
    }

    // Case records, all (with every partner) or the new ones or those of a
    // period (with their partners merged).
    void caseRecords(const StepKeys &keys)
    {
        if (on(keys.all)) {
            write(kCaseRecords, kAllRows);
            exportRows(kPackagePartners, kAllRows, ExportMode::AnewIfAny);
            return;
        }
        const std::optional<Selection> chosen = chosenRows(keys, kLastCaseRecord, u"jcrq"_s);
        if (!chosen)
            return;
        files_.write(FileOf(kCaseRecords), {kCaseRecords, chosen->where, chosen->params, u"customerid, id"_s},
                     ExportMode::Anew);
        const QList<qint64> partners = CaseRecordPartners(db_, *chosen);
        mergePartners(partners, partners.size() > kListedAtMost);
    }

    // Documents, all (with every line and partner) or the new ones or those
    // of a period (with their lines, and their partners merged).
    void documents(const StepKeys &keys)
    {
        if (on(keys.all)) {
            for (const QString &table : {kPackageDocuments, kPackageLines, kPackagePartners})
                write(table, kAllRows);
            return;
        }
        const std::optional<Selection> chosen = chosenRows(keys, kLastDocument, u"rq"_s);
        if (!chosen)
            return;
        write(kPackageDocuments, *chosen);
        const ChosenDocuments documents(db_, *chosen);
        write(kPackageLines, documents.many ? kAllRows : Listed(u"checkid"_s, documents.ids));
        mergePartners(documents.partners, documents.many);
    }

private:
    static QString FileOf(const QString &table) { return table + u".db"_s; }

    void exportRows(const QString &table, const Selection &selection, ExportMode mode)
    {
        files_.write(FileOf(table), {table, selection.where, selection.params}, mode);
    }

    qint64 lastId(const QString &name) const
    {
        return db::SettingValue(db_, lastIdGroup_, name).value_or(QString()).toLongLong();
    }

    // The new rows or those of the period in `dateColumn`, as the options say.
    std::optional<Selection> chosenRows(const StepKeys &keys, const QString &lastIdName, const QString &dateColumn)
    {
        if (on(keys.fresh))
            return FromId(lastId(lastIdName));
        if (on(keys.period))
            return InPeriod(dateColumn, options_.text(keys.first), options_.text(keys.last));
        return std::nullopt;
    }

    // The listed partners (or all of them) merged into "customer.db"; none
    // selected leaves the file as it is.
    void mergePartners(const QList<qint64> &listed, bool everything)
    {
        exportRows(kPackagePartners, everything ? kAllRows : Listed(u"id"_s, listed), ExportMode::MergeIfAny);
    }

    OutFiles &files_;
    db::Connection &db_;
    QString lastIdGroup_;
    const Options &options_;
};

// The last-id rows an export finds new rows by.
struct LastIdRows {
    QString group;
    QStringList names;
};

// Creates the missing last-id rows with "0", in a transaction of their own.
void CreateLastIdRows(db::Connection &db, const LastIdRows &rows)
{
    InTransaction(db, db::TransactionMode::Write, [&] {
        for (const QString &name : rows.names) {
            if (!db::SettingValue(db, rows.group, name))
                db::PutSettingsRow(db, rows.group, name, u"0"_s);
        }
    });
}

// Runs an export: the last-id rows first, then every step reading in one
// consistent read transaction.
QString RunExport(Tglasses &session, const LastIdRows &lastIds, const std::function<void(Export &)> &steps,
                  const Options &options)
{
    return WriteIntoOutFolder(session, [&](db::Connection &db, const ExchangeFolder &folder) {
        if (!lastIds.names.isEmpty())
            CreateLastIdRows(db, lastIds);
        WriteInOneRead(db, folder, [&](OutFiles &files) {
            Export exporting(files, lastIds.group, options);
            steps(exporting);
        });
    });
}

} // namespace

QString Dcalldata(Tglasses &session, const QStringList &args)
{
    const LastIdRows lastIds{
        u"导出公司数据"_s,
        {kLastPartner, kLastCaseRecord, kLastGoods, kLastStockRow, kLastStaff, kLastSubject, kLastDocument}};
    return RunExport(
        session, lastIds,
        [](Export &step) {
            if (step.on(u"checkbox1"))
                step.partners({u"RadioButton1"_s, u"RadioButton2"_s});
            if (step.on(u"checkbox2")) {
                step.write(u"store"_s, kAllRows);
                if (step.on(u"RadioButton3")) {
                    step.write(u"goods"_s, kAllRows);
                    step.write(u"storegoods"_s, kAllRows);
                } else if (step.on(u"RadioButton4")) {
                    step.writeNew(u"goods"_s, kLastGoods);
                    step.writeNew(u"storegoods"_s, kLastStockRow);
                }
            }
            if (step.on(u"checkbox3")) {
                if (step.on(u"RadioButton5"))
                    step.write(u"employee"_s, kAllRows);
                else if (step.on(u"RadioButton6"))
                    step.writeNew(u"employee"_s, kLastStaff);
            }
            if (step.on(u"checkbox4")) {
                if (step.on(u"RadioButton7"))
                    step.write(u"subject"_s, kAllRows);
                else if (step.on(u"RadioButton8"))
                    step.writeNew(u"subject"_s, kLastSubject);
            }
            if (step.on(u"checkbox5")) {
                step.write(u"userinfo"_s, kAllRows);
                step.write(u"userright"_s, kAllRows);
            }
            if (step.on(u"checkbox6"))
                step.caseRecords({u"RadioButton12"_s, u"RadioButton13"_s, u"RadioButton14"_s, u"edit3"_s, u"edit4"_s});
            step.documents({u"RadioButton10"_s, u"RadioButton9"_s, u"RadioButton11"_s, u"edit1"_s, u"edit2"_s});
            step.write(u"t_blob"_s, kAllRows);
        },
        Options(args.value(0)));
}

QString Fdtozb(Tglasses &session, const QStringList &args)
{
    const LastIdRows lastIds{u"分店导出数据到总部"_s, {kLastPartner, kLastCaseRecord, kLastDocument}};
    return RunExport(
        session, lastIds,
        [](Export &step) {
            if (step.on(u"checkbox1"))
                step.partners({u"RadioButton4"_s, u"RadioButton5"_s});
            if (step.on(u"checkbox6"))
                step.caseRecords({u"RadioButton12"_s, u"RadioButton13"_s, u"RadioButton14"_s, u"edit4"_s, u"edit5"_s});
            step.documents({u"RadioButton2"_s, u"RadioButton1"_s, u"RadioButton3"_s, u"edit1"_s, u"edit2"_s});
        },
        Options(args.value(0)));
}

QString Dckqdata(Tglasses &session, const QStringList &args)
{
    const QStringList items = ReadPipeList(args.value(0));
    if (items.size() < 3)
        return reply::kFalse;
    return RunExport(
        session, {}, [&items](Export &step) { step.write(u"timebook"_s, InPeriod(u"rq"_s, items[1], items[2])); },
        Options({}));
}

} // namespace kalvo::server
