#pragma once
// The field catalogue (`databaseset` rows) of the account-set tables, made
// from the schema, so that the catalogue, the account-set tables and the
// client's local copies always list the same columns in the same order.

#include "platform/db/tsv_text.h"

namespace kalvo::db {

struct SchemaDef;

// One row per column: etname, efname, cfname, ftype ("字符型", "整型", "实型"),
// fsize, wkind ("手填"), ifkey ("true"/"false").
TsvRows FieldCatalogueRows(const SchemaDef &schema);

} // namespace kalvo::db
