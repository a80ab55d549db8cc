#pragma once
// The tables that exchange packages carry and that both the exports and the
// imports name.

#include <QString>

namespace kalvo::server {

inline const QString kPackagePartners = QStringLiteral("customer");
inline const QString kPackageDocuments = QStringLiteral("maincheck");
inline const QString kPackageLines = QStringLiteral("detailcheck");
inline const QString kPackageOperators = QStringLiteral("userinfo");

} // namespace kalvo::server
