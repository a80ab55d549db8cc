#!/usr/bin/env bash
# The tests' PostgreSQL cluster: private (its own folder and port), reached
# through KALVO_TEST_PG by a role that may create databases and roles but is
# no superuser, and gone when the shell that started it ends, normally or by
# a signal. A cluster serving port 5432 before serves through it all.
# Usage: test_postgres_test.sh SCRIPTS/postgres-for-tests
set -euo pipefail
script=$1
fail() { echo "FAILED: $*" >&2; exit 1; }
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

if ! compgen -G '/usr/lib/postgresql/*/bin/initdb' >/dev/null && ! command -v initdb >/dev/null; then
  echo "skipped: PostgreSQL is not installed"
  exit 77
fi
machine_cluster=no
listening 5432 && machine_cluster=yes
seen=$(mktemp)
trap 'rm -f "$seen"' EXIT

for ending in 'exit 0' 'kill -TERM $$'; do
  # shellcheck disable=SC2016
  bash -c 'set -euo pipefail
    source "$1"
    start_test_postgres
    echo "$test_pg_folder"
    echo "$KALVO_TEST_PG"
    psql "$KALVO_TEST_PG dbname=postgres" -Atc \
      "SELECT rolsuper, rolcreatedb, rolcreaterole FROM pg_roles WHERE rolname = current_user"
    eval "$2"' _ "$script" "$ending" >"$seen" || true
  { read -r folder; read -r conninfo; read -r rights; } <"$seen"
  port=$(sed -n 's/.*port=\([0-9]*\).*/\1/p' <<<"$conninfo")

  [[ "$conninfo" =~ ^host=127\.0\.0\.1\ port=[0-9]+\ user=kalvo_test\ password=[A-Za-z0-9]{16,}$ ]] \
    || fail "KALVO_TEST_PG is '$conninfo'"
  [ "$port" != 5432 ] || fail "the test cluster took port 5432"
  [ "$rights" = "f|t|t" ] || fail "the test role's superuser, createdb, createrole are '$rights'"
  [ ! -e "$folder" ] || fail "after '$ending' the cluster's folder $folder remains"
  ! listening "$port" || fail "after '$ending' something still serves port $port"
  if [ "$machine_cluster" = yes ]; then
    listening 5432 || fail "the cluster on port 5432 stopped"
  fi
done
