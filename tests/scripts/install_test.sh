#!/usr/bin/env bash
# `cmake --install` to a temporary prefix: the programs land in PREFIX/bin
# with their guides, each collection naming its help file beside it,
# the installed server keeps its books in PREFIX/data, and the service unit
# names the installed server, whose command serves, and passes
# `systemd-analyze verify`.
# Usage: install_test.sh CMAKE BUILD_FOLDER
set -euo pipefail
cmake=$1 build=$2
fail() { echo "FAILED: $*" >&2; exit 1; }
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

prefix=$(mktemp -d "${TMPDIR:-/tmp}/kalvo-install.XXXXXX")
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for program in server Pkalvo kalvo-cli; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not installed in $prefix/bin"
done

for guide in kalvo-client kalvo-server; do
  [ -f "$prefix/bin/$guide.qch" ] && [ -f "$prefix/bin/$guide.qhc" ] || fail "the guide $guide is not installed in $prefix/bin"
  named=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT FilePath FROM NamespaceTable").fetchone()[0])' "$prefix/bin/$guide.qhc")
  [ "$named" = "$guide.qch" ] || fail "the collection $guide.qhc names \"$named\", not the help file beside it"
done

printf '%s\n' 'first password' | env -u KALVO_DATA_DIR "$prefix/bin/server" --set-password 超级用户 \
  || fail "the installed server did not set the first password"
[ -f "$prefix/data/health.db" ] || fail "the installed server's settings are not in $prefix/data"
[ "$(stat -c %a "$prefix/data")" = 700 ] || fail "$prefix/data is not 0700"

unit=$prefix/lib/systemd/system/kalvo-server.service
grep -qx "ExecStart=$prefix/bin/server --headless" "$unit" || fail "the unit does not start $prefix/bin/server"
! grep -n '@' "$unit" || fail "the unit keeps a placeholder"

# The unit's command serves headless, here on a free port.
read -r -a command <<<"$(sed -n 's/^ExecStart=//p' "$unit")"
# below the kernel's ephemeral ports (32768 on), where the servers and connections
# of tests running alongside are given theirs, so that none takes it meanwhile
port=$((20000 + RANDOM % 12768))
while listening "$port"; do port=$((port + 1)); done
env -u DISPLAY -u WAYLAND_DISPLAY -u KALVO_DATA_DIR "${command[@]}" --port "$port" 2>"$prefix/server.log" &
server=$!
for _ in $(seq 120); do
  listening "$port" || ! kill -0 "$server" 2>/dev/null && break
  sleep 1
done
listening "$port" || fail "the unit's command does not serve: $(cat "$prefix/server.log")"
if ! command -v systemd-analyze >/dev/null; then
  echo "skipped: systemd-analyze is not installed (Debian's package systemd has it)"
  exit 77
fi
systemd-analyze verify "$unit" || fail "systemd-analyze verify refuses the unit"
