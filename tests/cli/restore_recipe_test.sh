#!/bin/bash
# The administrator's restore recipe, run as written: a backup taken with
# kalvo-cli backup is unpacked with kalvo-cli archive unpack and handed to the
# running server with kalvo-cli call restore, which puts the set back as it
# was at the backup. On SQLite always; on PostgreSQL too when KALVO_TEST_PG
# names a test server. Only --port differs from the recipe: the test's server
# listens on a free port.
#   restore_recipe_test.sh BIN_DIR   (the folder of server and kalvo-cli)
set -euo pipefail

export PATH="$1:$PATH"
work=$(mktemp -d)
server_pid=""
pg_set=""

cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  if [ -n "$pg_set" ]; then
    dropdb --if-exists "$pg_set" 2>/dev/null || true
    dropuser --if-exists "${pg_set}_guard" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "restore recipe: $*" >&2
  exit 1
}

source "$(dirname "$0")/headless_server.sh"

# ENGINE SET SUFFIX: a set with a mark, backed up, the mark changed, restored.
run_recipe() {
  local engine=$1 set=$2 suffix=$3
  local data="$work/$engine/data" backup="$work/$engine/books.bck" restore="$work/$engine/restore"
  export KALVO_PASSWORD=secret
  local cli=(kalvo-cli --port "$PORT" --trust-cert "$data/server.crt" --set "$set")
  local mark="select f_value from t_blob where f_name = '职员类别'"

  "${cli[@]}" exec "update t_blob set f_value = 'at the backup' where f_name = '职员类别'" >/dev/null
  "${cli[@]}" backup "$backup" >/dev/null
  "${cli[@]}" exec "update t_blob set f_value = 'after the backup' where f_name = '职员类别'" >/dev/null

  # The recipe.
  kalvo-cli archive unpack "$backup" "$restore"
  kalvo-cli --port "$PORT" --trust-cert "$data/server.crt" \
      --set "$set" --expect true call restore "$restore/$set$suffix" >/dev/null
  [ "$(stat -c %a "$restore" "$restore/$set$suffix")" = $'700\n600' ] || fail "$engine: the unpacked books are not private"
  rm -r "$restore"

  [ "$("${cli[@]}" sql "$mark" | tail -n 1)" = "at the backup" ] || fail "$engine: the set was not put back"
  [ "$(kalvo-cli archive list "$backup" | cut -f 1)" = "$set$suffix" ] || fail "$engine: the archive names more than the set's file"
  echo "restore recipe on $engine: done"
}

mkdir -p "$work/sqlite"
printf 'secret\n' | server --data-dir "$work/sqlite/data" --set-password 超级用户
start_server "$work/sqlite/data"
run_recipe sqlite common .gdb
stop_server

if [ -z "${KALVO_TEST_PG:-}" ]; then
  echo "restore recipe on postgresql: skipped (no KALVO_TEST_PG)"
  exit 0
fi
use_test_postgres
pg_set="kalvo_recipe_$$"
data="$work/postgresql/data"
mkdir -p "$work/postgresql"
printf '%s\n' "$PGPASSWORD" | server --data-dir "$data" --database postgresql --db-host "$PGHOST" --db-port "$PGPORT" --db-user "$PGUSER" >/dev/null
printf 'secret\n' | server --data-dir "$data" --create-set "$pg_set" 恢复演练 >/dev/null
server --data-dir "$data" --enable-set "$pg_set" >/dev/null
start_server "$data"
run_recipe postgresql "$pg_set" .pgdump
