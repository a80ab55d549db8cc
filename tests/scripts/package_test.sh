#!/usr/bin/env bash
# The Debian package of this build (`cpack -G DEB`), unpacked into a scratch
# root: its files (the programs, their commands on PATH, the mark that keeps
# data away from them, the copyright, changelog and README.Debian), its
# declared dependencies, its maintainer scripts (the service user and its
# folder, with the system's commands as stand-ins), the service unit
# (`systemd-analyze verify`), lintian's verdict where lintian is installed,
# and the packaged programs, which answer --help, name the data folder they
# need, and serve a kalvo-cli login.
# Usage: package_test.sh CPACK BUILD_FOLDER
set -euo pipefail
cpack=$1 build=$2
fail() { echo "FAILED: $*" >&2; exit 1; }
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
source "$(dirname "$0")/debian_package.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/kalvo-package.XXXXXX")
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/out"
make_package "$cpack" "$build" "$work/out"
root=$work/root
dpkg-deb -x "$package" "$root"

# The files.
for program in server Pkalvo kalvo-cli; do
  [ -x "$root/opt/kalvo/bin/$program" ] || fail "no /opt/kalvo/bin/$program"
done
for pair in kalvo-server:server Pkalvo:Pkalvo kalvo-cli:kalvo-cli; do
  link=${pair%%:*} program=${pair#*:}
  [ "$(readlink "$root/usr/bin/$link")" = "/opt/kalvo/bin/$program" ] || fail "/usr/bin/$link does not lead to /opt/kalvo/bin/$program"
done
[ -f "$root/opt/kalvo/share/kalvo/package" ] || fail "the programs lack the package's mark"
unit=$root/lib/systemd/system/kalvo-server.service
entry=$root/usr/share/applications/kalvo.desktop
[ -f "$unit" ] || fail "no service unit in /lib/systemd/system"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/kalvo.svg" ] || fail "no icon"
grep -qx 'ExecStart=/usr/bin/kalvo-server --headless' "$unit" || fail "the unit does not start kalvo-server"
grep -qx 'Exec=/opt/kalvo/bin/Pkalvo' "$entry" || fail "the menu entry does not start /opt/kalvo/bin/Pkalvo"
grep -qx 'Icon=kalvo' "$entry" || fail "the menu entry names another icon"
grep -q '^Comment\[zh_CN\]=' "$entry" || fail "the menu entry has no Chinese comment"
! grep -n '@' "$unit" "$entry" || fail "a placeholder is left"
[ ! -e "$root/opt/kalvo/lib" ] || fail "the package holds a second unit under /opt/kalvo"
docs=$root/usr/share/doc/kalvo
for file in copyright README.Debian changelog.gz; do
  [ -f "$docs/$file" ] || fail "no /usr/share/doc/kalvo/$file"
done
version=$(dpkg-deb -f "$package" Version)
[ "$(gzip -dc "$docs/changelog.gz" | head -n 1)" = "kalvo ($version) unstable; urgency=medium" ] \
  || fail "the changelog's last entry is not version $version"
grep -q '/opt' "$docs/README.Debian" || fail "README.Debian does not say why the programs live in /opt"

# What apt must install beside it.
depends=$(dpkg-deb -f "$package" Depends)
for needed in adduser libqt6core6 libqt6widgets6 libqt6sql6-sqlite libqt6sql6-psql qt6-qpa-plugins libsodium23 fonts-wqy-microhei; do
  [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "Depends lacks $needed: $depends"
done

# The maintainer script makes the user kalvo and his private folder once,
# with the system's commands as stand-ins that log their calls.
control=$work/control
dpkg-deb -e "$package" "$control"
stand_ins=$work/bin
mkdir -p "$stand_ins"
for command in adduser install systemctl; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$command" "$work/calls" >"$stand_ins/$command"
done
for known in yes no; do
  rm -f "$work/calls"
  printf '#!/bin/sh\n[ %s = yes ]\n' "$known" >"$stand_ins/getent"
  chmod +x "$stand_ins"/*
  PATH="$stand_ins:$PATH" sh "$control/postinst" configure || fail "postinst failed"
  grep -qx 'install -d -o kalvo -g kalvo -m 0700 /var/lib/kalvo' "$work/calls" || fail "postinst does not make /var/lib/kalvo"
  if [ $known = no ]; then
    grep -qx 'adduser --system --group --home /var/lib/kalvo --no-create-home --quiet kalvo' "$work/calls" \
      || fail "postinst does not make the user kalvo: $(cat "$work/calls")"
  else
    ! grep -q '^adduser' "$work/calls" || fail "postinst makes the user kalvo again"
  fi
done

# The packaged programs answer, by the names the package gives them on PATH.
bin=$root/opt/kalvo/bin
mkdir "$work/path"
ln -s "$bin/server" "$work/path/kalvo-server"
"$work/path/kalvo-server" --help | grep -q '^用法：kalvo-server ' || fail "kalvo-server --help"
"$bin/kalvo-cli" --help >/dev/null || fail "kalvo-cli --help"
env -u DISPLAY -u WAYLAND_DISPLAY "$bin/Pkalvo" --help | grep -q '^用法：Pkalvo ' || fail "Pkalvo --help"
# Without a data folder named, root's run would make a second set of books
# beside the programs: refused, naming what to run instead.
refusal() {
  if env -u KALVO_DATA_DIR -u DISPLAY -u WAYLAND_DISPLAY "$work/path/kalvo-server" "$@" </dev/null >/dev/null 2>"$work/refused"; then
    fail "the packaged server ran without a data folder: kalvo-server $*"
  fi
  cat "$work/refused"
}
package_server="kalvo-server: 软件包安装的服务器要用 --data-dir 指定数据文件夹，它不在程序旁边放帐。"
help_hint="全部选项见 kalvo-server --help。"
[ "$(refusal --set-password 超级用户)" = "${package_server}管理系统服务的帐（/var/lib/kalvo/data）时以服务的用户执行：runuser -u kalvo -- kalvo-server --data-dir /var/lib/kalvo/data --set-password 超级用户。$help_hint" ] \
  || fail "an administration command is told: $(cat "$work/refused")"
[ "$(refusal)" = "${package_server}系统服务的帐在 /var/lib/kalvo/data，服务用 systemctl enable --now kalvo-server 启动；另建一套帐时用 --data-dir 指定它的文件夹。$help_hint" ] \
  || fail "serving is told: $(cat "$work/refused")"
[ ! -e "$root/opt/kalvo/data" ] || fail "the refused server made /opt/kalvo/data"
data=$work/data
printf '%s\n' secret | env -u KALVO_DATA_DIR "$bin/server" --data-dir "$data" --set-password 超级用户 \
  || fail "the packaged server did not set the first password"
# below the kernel's ephemeral ports (32768 on), where the servers and connections
# of tests running alongside are given theirs, so that none takes it meanwhile
port=$((20000 + RANDOM % 12768))
while listening "$port"; do port=$((port + 1)); done
env -u DISPLAY -u WAYLAND_DISPLAY "$bin/server" --data-dir "$data" --headless --port "$port" 2>"$work/server.log" &
server=$!
for _ in $(seq 120); do
  listening "$port" || ! kill -0 "$server" 2>/dev/null && break
  sleep 0.5
done
listening "$port" || fail "the packaged server does not serve: $(cat "$work/server.log")"
KALVO_PASSWORD=secret "$bin/kalvo-cli" --port "$port" --trust-cert "$data/server.crt" sql "select f_name from t_blob" \
  >"$work/cli.out" 2>&1 || fail "kalvo-cli did not log in: $(cat "$work/cli.out")"

# The unit, its server being the unpacked one, and lintian's verdict, where
# those tools are installed.
skipped=""
if command -v systemd-analyze >/dev/null; then
  sed "s|^ExecStart=/usr/bin/kalvo-server|ExecStart=$bin/server|" "$unit" >"$work/kalvo-server.service"
  systemd-analyze verify "$work/kalvo-server.service" || fail "systemd-analyze verify refuses the unit"
else
  skipped+=" systemd-analyze (Debian's package systemd)"
fi
if command -v lintian >/dev/null; then
  lintian --fail-on error "$package" >"$work/lintian.log" 2>&1 || fail "lintian finds errors: $(cat "$work/lintian.log")"
else
  skipped+=" lintian (Debian's package lintian)"
fi
if [ -n "$skipped" ]; then
  echo "skipped: not installed:$skipped"
  exit 77
fi
