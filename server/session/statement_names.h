#pragma once
// What a client's provider statement may name, on either engine: the
// account set's tables and their columns, the functions and the type names
// of data/guard/client_functions.tsv (those the shipped windows' SQL uses),
// the aliases it gives itself (of tables, subqueries, columns; its CTE names)
// and the words of SQL. Nothing else: no other function (a name before "(",
// a name that PostgreSQL calls without one, such as session_user), no other
// table (catalogs, views, the engines' own pg_… and sqlite_… names), no
// schema-qualified name, no other type in a cast. PostgreSQL lets every role
// read its catalogs and call most of its functions, some of which run a
// statement given as text (ts_rewrite, query_to_xml) or outlive the statement
// (large objects, advisory locks); the server turns such a statement away
// before the engine sees it.

#include "platform/db/engine.h"

#include <QString>

namespace kalvo::server {

// The first name in `sql` that a client's statement may not name, read as
// `engine` reads it (string constants, dollar quotes and comments passed
// over, quoted names unquoted); empty when there is none. A PostgreSQL name
// written with Unicode escapes (U&"…") is one: it could spell any other.
QString UnallowedName(const QString &sql, db::Engine engine);

} // namespace kalvo::server
