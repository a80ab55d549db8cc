#!/bin/bash
# The administrator's recipe for moving an account set between the engines,
# run as written: the server is stopped, `server --move-set` moves the set to
# PostgreSQL and back to SQLite, and after each move the started server
# serves the set as it was (read through a login with kalvo-cli), its ids
# going on where they stopped. A move onto a database that is there already
# is refused and changes nothing. Only --port differs from the recipe, and
# the set has a code of its own on the shared test server.
#   move_recipe_test.sh BIN_DIR   (the folder of server and kalvo-cli)
set -euo pipefail

export PATH="$1:$PATH"
source "$(dirname "$0")/headless_server.sh"
if [ -z "${KALVO_TEST_PG:-}" ]; then
  echo "move recipe: skipped (no KALVO_TEST_PG)"
  exit 0
fi
use_test_postgres

work=$(mktemp -d)
data="$work/data"
set_code="kalvo_move_$$"
server_pid=""

cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  local name
  for name in $(psql -d postgres -Atc "SELECT datname FROM pg_database WHERE datname LIKE '${set_code}%'"); do
    dropdb --if-exists "$name" 2>/dev/null || true
  done
  for name in $(psql -d postgres -Atc "SELECT rolname FROM pg_roles WHERE rolname LIKE '${set_code}%'"); do
    dropuser --if-exists "$name" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "move recipe: $*" >&2
  exit 1
}


export KALVO_PASSWORD=secret
cli() {
  kalvo-cli --port "$PORT" --trust-cert "$data/server.crt" --set "$set_code" "$@"
}
mark="SELECT f_value FROM t_blob WHERE f_name = '职员类别'"
counter="SELECT f_value FROM systemset WHERE mkey = '标识' AND name = 'systemset'"

# What the set holds through a login: the mark, the "标识" counter, the rows of subject.
books() {
  start_server "$data"
  printf '%s|%s|%s\n' "$(cli sql "$mark" | tail -n 1)" "$(cli sql "$counter" | tail -n 1)" \
      "$(cli sql "SELECT COUNT(*) FROM subject" | tail -n 1)"
  stop_server
}

printf 'secret\n' | server --data-dir "$data" --create-set "$set_code" 搬家演练 >/dev/null
server --data-dir "$data" --enable-set "$set_code" >/dev/null
start_server "$data"
cli exec "update t_blob set f_value = 'before the move' where f_name = '职员类别'" >/dev/null
stop_server
before=$(books)
[[ $before == "before the move|"[0-9]*"|"[0-9]* ]] || fail "the set cannot be read before the move: $before"

# SQLite → PostgreSQL, the server stopped.
printf '%s\n' "$PGPASSWORD" | server --data-dir "$data" --move-set "$set_code" --to postgresql \
    --db-host "$PGHOST" --db-port "$PGPORT" --db-user "$PGUSER" >"$work/moved" 2>&1 || { cat "$work/moved" >&2; fail "the move to PostgreSQL failed"; }
grep -q "服务器从现在起用PostgreSQL。" "$work/moved" || fail "the server was not switched: $(cat "$work/moved")"
[ ! -e "$data/$set_code.gdb" ] || fail "the SQLite file was left in the data folder"
ls "$work/autobackup/${set_code}_"*.gdb >/dev/null || fail "the SQLite file was not kept in ../autobackup"
[ "$(books)" = "$before" ] || fail "on PostgreSQL the set holds $(books), not $before"

# A target that is there already is never overwritten.
cp "$work/autobackup/${set_code}_"*.gdb "$data/$set_code.gdb"
if server --data-dir "$data" --move-set "$set_code" --to sqlite >"$work/refused" 2>&1; then
  fail "a move onto an existing file went ahead"
fi
grep -q "已经存在，搬帐套不覆盖已有的数据" "$work/refused" || fail "the refusal says: $(cat "$work/refused")"
rm "$data/$set_code.gdb"

# PostgreSQL → SQLite.
server --data-dir "$data" --move-set "$set_code" --to sqlite >"$work/moved" 2>&1 || { cat "$work/moved" >&2; fail "the move to SQLite failed"; }
grep -q "服务器从现在起用SQLite。" "$work/moved" || fail "the server was not switched back: $(cat "$work/moved")"
[ "$(books)" = "$before" ] || fail "back on SQLite the set holds $(books), not $before"
echo "move recipe: done"
