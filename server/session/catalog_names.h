#pragma once
// What a provider statement on PostgreSQL may not name: what tells of the
// database server beyond the set's own tables. The catalogs and statistics
// (pg_…, information_schema) list every database and role of the cluster,
// and PostgreSQL lets every role read them; only their owner, a superuser,
// could take that away, and the server's administrator role is none. So the
// server refuses, before the engine sees it, a statement that names them,
// the name types and look-ups (regrole, to_regrole, has_…_privilege), the
// functions that run a statement given as text (query_to_xml, ts_stat) or
// change how statements are read (set_config), and large objects (lo_…),
// which would outlive the session that made them.

#include <QString>

namespace kalvo::server {

// The first such name in `sql`, read as PostgreSQL reads it (string
// constants, dollar quotes and comments passed over, quoted names unquoted);
// empty when there is none. A name written with Unicode escapes (U&"…") is
// one too: it cannot be told apart.
QString ServerObjectNamed(const QString &sql);

} // namespace kalvo::server
