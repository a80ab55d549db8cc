#!/bin/bash
# Backups and restores made by the users an administrator works as, with
# the server running as a service user of its own (here nobody): an archive
# that root packs goes to the service user, who unpacks and restores it; a
# copy that root unpacked, and the snapshot folder to a user who cannot
# enter it, are refused naming the file or folder, its owner and mode, and
# the user refused. Needs root and setpriv (to be other users); skipped
# otherwise, where tests/client/backup/snapshot_reply_test.cpp shows the
# refusal with a folder of mode 0000.
#   backup_users_test.sh BIN_DIR   (the folder of server and kalvo-cli)
set -euo pipefail

if [ "$(id -u)" -ne 0 ] || ! command -v setpriv >/dev/null; then
  echo "backup users: skipped (needs root and setpriv to act as other users)"
  exit 0
fi
export PATH="$1:$PATH"
work=$(mktemp -d)
chmod 755 "$work"
srv="$work/srv" # the service user's folder: data, snapshot, autobackup
server_pid=""

cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "backup users: $*" >&2
  exit 1
}
source "$(dirname "$0")/headless_server.sh"

as_service() { HOME="$srv" setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
as_stranger() { HOME="$work/stranger" setpriv --reuid=54321 --regid=54321 --clear-groups "$@"; }

mkdir -p "$srv" "$work/stranger" "$work/backup"
chown nobody:nogroup "$srv"
chown 54321:54321 "$work/stranger"
printf 'secret\n' | as_service server --data-dir "$srv/data" --set-password 超级用户
start_server "$srv/data" as_service
install -m 644 "$srv/data/server.crt" "$work/server.crt"
export KALVO_PASSWORD=secret
cli=(kalvo-cli --port "$PORT" --trust-cert "$work/server.crt")

# Root's backup goes to the service user, who unpacks and restores it.
"${cli[@]}" backup "$work/backup/books.bck" >/dev/null
[ "$(stat -c '%U %a' "$work/backup/books.bck")" = "nobody 600" ] || fail "root's archive is $(stat -c '%U %a' "$work/backup/books.bck")"
as_service kalvo-cli archive unpack "$work/backup/books.bck" "$srv/restore"
"${cli[@]}" --expect true call restore "$srv/restore/common.gdb" >/dev/null || fail "the service user's unpacked copy was not restored"

# Unpacked by root, the copy is refused for the real reason.
kalvo-cli archive unpack "$work/backup/books.bck" "$work/root-restore"
if "${cli[@]}" --expect true call restore "$work/root-restore/common.gdb" >/dev/null 2>&1; then
  fail "a copy the server cannot read was restored"
fi
expected="无法读取 $work/root-restore/common.gdb：没有权限（文件夹 $work/root-restore 属于用户 root，权限 0700；本程序以用户 nobody 运行）。"
grep -qF "$expected" "$work/server.log" || { tail -n 5 "$work/server.log" >&2; fail "the server's log does not say: $expected"; }

# A user who cannot enter the snapshot folder is told which folder, whose, and why.
if as_stranger "${cli[@]}" backup "$work/stranger/books.bck" >/dev/null 2>"$work/stranger.err"; then
  fail "a user who cannot read the server's copy made a backup"
fi
grep -qE "^kalvo-cli: 无法读取 $srv/snapshot/[0-9]+/common.gdb：没有权限（文件夹 $srv/snapshot 属于用户 nobody，权限 0700；本程序以用户 54321 运行）。" \
    "$work/stranger.err" || fail "the stranger is told: $(cat "$work/stranger.err")"
echo "backup users: done"
