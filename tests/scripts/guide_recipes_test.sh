#!/usr/bin/env bash
# The server guide's recipes, each taken from its page (<pre id="…">) and run
# as printed after the Debian package, in the order an administrator meets
# them: the package installed, the first password kept in /etc/kalvo/password
# and the service started, the administration commands as the service's
# user, backups by hand and from cron, a restore, a month-end, and on
# PostgreSQL (when KALVO_TEST_PG names a test server) a move there and back
# with the databases it leaves behind dropped.
#
# The machine is a scratch root: the package is unpacked into it, and the
# system's commands that act on the machine are stand-ins that act on the
# scratch root instead: apt (unpacks and runs the package's postinst),
# systemctl (starts the unit's command as systemd would: its user, its
# environment), runuser -u kalvo, install -o kalvo, adduser and getent. The
# user kalvo is nobody when the test runs as root, else the test's own user.
# Only paths and ports differ from the pages: /var/lib/kalvo, /etc/kalvo and
# /backup lie in the scratch folder, the service and kalvo-cli use a free
# port, and on PostgreSQL the recipes name the test server and a set of the
# test's own instead of common.
# Usage: guide_recipes_test.sh CPACK BUILD_FOLDER GUIDE_FOLDER
set -euo pipefail
cpack=$1 build=$2 guide=$3
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAILED: $*" >&2; exit 1; }
source "$here/debian_package.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/kalvo-guide.XXXXXX")
chmod 755 "$work"
root=$work/root
pg_set=""
cleanup() {
  if [ -f "$work/service.pid" ]; then
    kill "$(cat "$work/service.pid")" 2>/dev/null || true
  fi
  if [ -n "$pg_set" ]; then
    local name
    for name in $(psql -d postgres -Atc "SELECT datname FROM pg_database WHERE datname LIKE '${pg_set}%'"); do
      dropdb --if-exists "$name" 2>/dev/null || true
    done
    for name in $(psql -d postgres -Atc "SELECT rolname FROM pg_roles WHERE rolname LIKE '${pg_set}%'"); do
      dropuser --if-exists "$name" 2>/dev/null || true
    done
  fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/out"
make_package "$cpack" "$build" "$work/out"

if [ "$(id -u)" -eq 0 ]; then
  service_user=nobody service_group=nogroup
  as_service="setpriv --reuid=nobody --regid=nogroup --clear-groups"
else
  service_user=$(id -un) service_group=$(id -gn)
  as_service=""
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')

# The pages' paths and port, as the scratch machine has them.
cat >"$work/paths.sed" <<SED
s|/var/lib/kalvo|$work/var/lib/kalvo|g
s|/etc/kalvo|$work/etc/kalvo|g
s#\(^\| \)/backup#\1$work/backup#g
s|kalvo-cli --trust-cert|kalvo-cli --port $port --trust-cert|g
SED

# The stand-ins, and the commands that the package puts on PATH, leading
# into the scratch root.
stand_ins=$work/bin
mkdir -p "$stand_ins" "$work/links"
write_stand_in() {
  { printf '#!/bin/bash\nset -euo pipefail\n'; cat; } >"$stand_ins/$1"
  chmod +x "$stand_ins/$1"
}
write_stand_in apt <<EOF
# apt install ./kalvo_*.deb: unpacked into the scratch root, configured by its postinst.
[ "\$1" = install ] || { echo "apt stand-in: \$*" >&2; exit 2; }
shift
for deb in "\$@"; do
  dpkg-deb -x "\$deb" "$root"
  rm -rf "$work/control"
  dpkg-deb -e "\$deb" "$work/control"
  sed -f "$work/paths.sed" "$work/control/postinst" >"$work/postinst"
  sh "$work/postinst" configure
done
EOF
write_stand_in adduser <<EOF
echo "adduser \$*" >>"$work/adduser.log"
EOF
write_stand_in getent <<'EOF'
exit 2
EOF
write_stand_in install <<EOF
# install -o kalvo -g kalvo: the service's user and group (left out unless root).
args=()
while [ \$# -gt 0 ]; do
  case \$1 in
    -o) [ "$as_service" ] && args+=(-o "$service_user"); shift 2 ;;
    -g) [ "$as_service" ] && args+=(-g "$service_group"); shift 2 ;;
    *) args+=("\$1"); shift ;;
  esac
done
exec /usr/bin/install "\${args[@]}"
EOF
write_stand_in runuser <<EOF
# runuser -u kalvo -- COMMAND…: the command as the service's user, in its home.
[ "\$1" = -u ] && [ "\$2" = kalvo ] && [ "\$3" = -- ] || { echo "runuser stand-in: \$*" >&2; exit 2; }
shift 3
HOME="$work/var/lib/kalvo" exec $as_service "\$@"
EOF
write_stand_in systemctl <<EOF
# systemctl for kalvo-server: its unit's command started as systemd starts
# it (the unit's user and environment), on the test's port, and stopped.
unit="$root/lib/systemd/system/kalvo-server.service"
log="$work/service.log"
start() {
  local environment command
  environment=\$(sed -n 's/^Environment=//p' "\$unit" | sed -f "$work/paths.sed")
  command=\$(sed -n 's/^ExecStart=//p' "\$unit" | sed "s|^/usr/bin/|$work/links/|")
  : >"\$log"
  env \$environment HOME="$work/var/lib/kalvo" $as_service \$command --port $port >"\$log" 2>&1 &
  echo \$! >"$work/service.pid"
  for _ in \$(seq 600); do
    grep -q ": serving" "\$log" && return 0
    kill -0 "\$(cat "$work/service.pid")" 2>/dev/null || break
    sleep 0.1
  done
  cat "\$log" >&2
  echo "the service did not start" >&2
  exit 1
}
stop() {
  local pid
  pid=\$(cat "$work/service.pid")
  kill "\$pid"
  while kill -0 "\$pid" 2>/dev/null; do sleep 0.1; done
  rm "$work/service.pid"
}
case "\$*" in
  "enable --now kalvo-server" | "start kalvo-server") start ;;
  "stop kalvo-server") stop ;;
  daemon-reload | "try-restart kalvo-server.service") ;;
  *) echo "systemctl stand-in: \$*" >&2; exit 2 ;;
esac
EOF

# A recipe of the guide: PAGE ID, with `extra` sed expressions after the
# paths', run by bash from the package's folder on standard input.
extra=()
recipe() {
  python3 "$here/guide_recipe.py" "$guide/$1" "$2" | sed -f "$work/paths.sed" "${extra[@]/#/-e}"
}
run_recipe() {
  local text
  text=$(recipe "$1" "$2")
  (cd "$work/out" && PATH="$stand_ins:$work/links:$PATH" bash -euo pipefail -c "$text") \
    || fail "the recipe $1#$2 failed:"$'\n'"$text"$'\n'"$(tail -n 5 "$work/service.log" 2>/dev/null)"
}
cli() {
  KALVO_PASSWORD=$(cat "$work/etc/kalvo/password") "$work/links/kalvo-cli" --port "$port" \
    --trust-cert "$work/var/lib/kalvo/data/server.crt" "$@"
}
mark() { cli --set "${1:-common}" sql "select f_value from t_blob where f_name = '职员类别'" | tail -n 1; }
set_mark() { cli --set "${2:-common}" exec "update t_blob set f_value = '$1' where f_name = '职员类别'" >/dev/null; }

# Installed, the first password kept, the service started.
run_recipe first-start.html install-package
for name in kalvo-server kalvo-cli Pkalvo; do
  target=$(readlink "$root/usr/bin/$name") || fail "the package puts no $name on PATH"
  ln -s "$root$target" "$work/links/$name"
done
[ "$(stat -c '%U %a' "$work/var/lib/kalvo")" = "$service_user 700" ] || fail "postinst did not make the service's folder"
run_recipe service.html service-first-password
[ "$(stat -c '%a' "$work/etc/kalvo/password")" = 600 ] || fail "/etc/kalvo/password can be read by others"
cli sql "select count(*) from t_blob" >/dev/null || fail "超级用户 cannot log in with the password of /etc/kalvo/password"

# The administration commands as the service's user, beside the running service.
run_recipe service.html service-command <"$work/etc/kalvo/password"
run_recipe first-start.html first-password-terminal </dev/null

# Backups by hand and from cron, then a restore of the one by hand.
set_mark "at the backup"
run_recipe backup.html backup-command
today=$work/backup/books-$(date +%F).bck
[ "$(stat -c '%U %a' "$today")" = "$service_user 600" ] || fail "the backup is $(stat -c '%U %a' "$today")"
mv "$today" "$work/backup/books-2026-03-31.bck"
crontab_line=$(recipe backup.html backup-cron)
read -r _ _ _ _ _ command <<<"$crontab_line"
(cd / && PATH="$stand_ins:$work/links:$PATH" sh -c "${command//\\%/%}") || fail "the crontab line failed: $crontab_line"
[ -f "$today" ] || fail "the crontab line made no $today"
set_mark "after the backup"
run_recipe backup.html restore-commands
[ "$(mark)" = "at the backup" ] || fail "the restore did not put the set back"
! grep -q "left during its request" "$work/service.log" || fail "the log says a client left: $(cat "$work/service.log")"

# The month-end, in a month that is open (as the first audited document opens it).
systemctl_stand_in() { PATH="$stand_ins:$PATH" systemctl "$@"; }
systemctl_stand_in stop kalvo-server
# Debian's own python3: a user's (pyenv's shims under root's home) may be
# out of the service user's reach.
$as_service /usr/bin/python3 - "$work/var/lib/kalvo/data/common.gdb" <<'EOF'
import sqlite3, sys
with sqlite3.connect(sys.argv[1]) as books:
    books.execute("INSERT INTO monthtable (id, yf, qsdate) VALUES (900001, '本月', '2026-03-01')")
EOF
systemctl_stand_in start kalvo-server
run_recipe backup.html month-end-command
echo "the guide's recipes on SQLite: done"

if [ -z "${KALVO_TEST_PG:-}" ]; then
  echo "the guide's recipes on PostgreSQL: skipped (no KALVO_TEST_PG)"
  exit 0
fi
source "$(dirname "$here")/cli/headless_server.sh"
use_test_postgres
# A set of the test's own stands for common on the shared test server; the
# folder holds it alone, so that the server follows it to PostgreSQL.
pg_set="kalvo_guide_$$"
admin() { PATH="$stand_ins:$work/links:$PATH" runuser -u kalvo -- kalvo-server --data-dir "$work/var/lib/kalvo/data" "$@"; }
admin --create-set "$pg_set" 搬家演练 <"$work/etc/kalvo/password" >/dev/null
admin --enable-set "$pg_set" >/dev/null
systemctl_stand_in stop kalvo-server
admin --delete-set common >/dev/null
systemctl_stand_in start kalvo-server
set_mark "before the move" "$pg_set"
extra=("s|common|$pg_set|g" "s|--db-host 127.0.0.1 --db-user kalvo|--db-host $PGHOST --db-port $PGPORT --db-user $PGUSER|"
       "s|-h 127.0.0.1 -U kalvo|-h $PGHOST -p $PGPORT -U $PGUSER|g")
run_recipe postgresql.html move-to-postgresql <<<"$PGPASSWORD"
[ "$(mark "$pg_set")" = "before the move" ] || fail "on PostgreSQL the set is not as it was"
run_recipe postgresql.html move-to-sqlite
[ "$(mark "$pg_set")" = "before the move" ] || fail "back on SQLite the set is not as it was"

# The database the move back left on PostgreSQL: listed, then dropped by its name.
listing=$(recipe postgresql.html drop-left-behind | head -n 1)
left=$(PATH="$stand_ins:$PATH" bash -c "$listing" | grep -o "${pg_set}_[0-9_]*" | head -n 1)
[ -n "$left" ] || fail "the listing names no database left behind: $listing"
extra+=("s|${pg_set}_20260331_120000|$left|")
run_recipe postgresql.html drop-left-behind
[ -z "$(psql -d postgres -Atc "SELECT datname FROM pg_database WHERE datname = '$left'")" ] || fail "$left is still there"
echo "the guide's recipes on PostgreSQL: done"
