/*
 * Takes an exchange package from the in folder into the account set, in one direction for a branch
 * and in the other for its head office. Both entry points read the package first and answer at
 * once when it cannot be read or lacks what they need. They then do all their writing inside a
 * single RunWrite call, with the import objects built ahead of the first write and partners going
 * in before the records that refer to them.
 */
#include "server/exchange/imports.h"

#include "common/replies.h"
#include "platform/db/table_file.h"
#include "server/exchange/exchange_folder.h"
#include "server/exchange/import_documents.h"
#include "server/exchange/import_master_data.h"
#include "server/exchange/import_package.h"
#include "server/exchange/import_partners.h"
#include "server/session/tglasses.h"
#include "server/transaction/write_transaction.h"

#include <QLoggingCategory>
#include <optional>

using namespace Qt::StringLiterals;

namespace kalvo::server {
namespace {

Q_LOGGING_CATEGORY(lcImports, "kalvo.exchange.imports")

const QString kNotBranchPackage = u"此数据包不是分店导出的数据。"_s;

const QStringList kHeadOfficeSections = {u"customer"_s,  u"customerbl"_s, u"goods"_s,      u"storegoods"_s,
                                         u"store"_s,     u"employee"_s,   u"subject"_s,    u"userinfo"_s,
                                         u"userright"_s, u"maincheck"_s,  u"detailcheck"_s};
const QStringList kBranchTables = {u"customer"_s, u"customerbl"_s, u"maincheck"_s, u"detailcheck"_s};

// The package in the in folder, or nullopt (the reason logged) when one of its files cannot be read.
std::optional<ImportPackage> ReadPackage(const ExchangeFolder &folder, const QStringList &tables)
{
    // The exception ends here, so each caller can give its own reply for a package it cannot read.
    try {
        return ImportPackage(folder, tables);
    } catch (const db::TableFileError &e) {
        qCWarning(lcImports).noquote() << "package file refused:" << e.file() << e.reason();
        return std::nullopt;
    }
}

} // namespace

// A branch takes its head office's package: everything is checked before the
// first write, and the whole import is one transaction.
QString Dralldata(Tglasses &session, const QStringList &)
{
    const ExchangeFolder folder = ExchangeFolder::In(session);
    const std::optional<ImportPackage> package = ReadPackage(folder, kHeadOfficeSections + QStringList{u"t_blob"_s});
    // `t_blob` is read along but is not among the sections tested here, so a package holding
    // nothing else is answered as failed.
    if (!package || !package->hasAny(kHeadOfficeSections))
        return reply::kFailed;
    // Decided before the transaction opens: a package that carries operators needs the super user,
    // even if its other tables would not.
    if (CarriesOperators(*package) && !session.isSuperUser())
        return reply::kNoRight;
    return RunWrite(session.db(), db::TransactionMode::Write, reply::kFailed, [&]() -> WriteReply {
        MasterDataImport masterData(session.db(), *package);
        DocumentImport documents(session.db(), *package, reply::kFailed);
        // Partners must precede the case records, which are appended only under a partner number
        // already known locally. In the other order, the records of partners new in this package
        // would be dropped.
        ImportPartners(session.db(), package->rows(u"customer"_s), PartnerBalances::FromHeadOffice);
        ImportCaseRecords(session.db(), package->rows(u"customerbl"_s));
        masterData.run();
        documents.run();
        return reply::kTrue;
    });
}

// The head office takes a branch's partners, case records and documents.
QString Drfddata(Tglasses &session, const QStringList &)
{
    const ExchangeFolder folder = ExchangeFolder::In(session);
    const std::optional<ImportPackage> package = ReadPackage(folder, kBranchTables);
    // Documents are what marks a branch's package; partners or case records alone do not pass.
    if (!package || !package->has(u"maincheck"_s))
        return kNotBranchPackage;
    return RunWrite(session.db(), db::TransactionMode::Write, reply::kFalse, [&]() -> WriteReply {
        DocumentImport documents(session.db(), *package, kNotBranchPackage);
        ImportPartners(session.db(), package->rows(u"customer"_s), PartnerBalances::Cleared);
        ImportCaseRecords(session.db(), package->rows(u"customerbl"_s));
        documents.run();
        return reply::kTrue;
    });
}

} // namespace kalvo::server
