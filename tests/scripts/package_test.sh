#!/usr/bin/env bash
# The Debian package of this build (`cpack -G DEB`), unpacked into a scratch
# root: its files, its declared dependencies, its maintainer scripts (the
# service user and its folder, with the system's commands as stand-ins), the
# service unit (`systemd-analyze verify`), and the packaged programs, which
# answer --help and serve a kalvo-cli login.
# Usage: package_test.sh CPACK BUILD_FOLDER
set -euo pipefail
cpack=$1 build=$2
fail() { echo "FAILED: $*" >&2; exit 1; }
listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kalvo-package.XXXXXX")
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
  || fail "cpack: $(cat "$work/cpack.log")"
packages=("$work"/out/kalvo_*_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "cpack made no kalvo_VERSION_ARCH.deb"
package=${packages[0]}
root=$work/root
dpkg-deb -x "$package" "$root"

# The files.
for program in server Pkalvo kalvo-cli; do
  [ -x "$root/opt/kalvo/bin/$program" ] || fail "no /opt/kalvo/bin/$program"
done
for link in Pkalvo kalvo-cli; do
  [ "$(readlink "$root/usr/bin/$link")" = "/opt/kalvo/bin/$link" ] || fail "/usr/bin/$link does not lead to /opt/kalvo/bin/$link"
done
unit=$root/lib/systemd/system/kalvo-server.service
entry=$root/usr/share/applications/kalvo.desktop
[ -f "$unit" ] || fail "no service unit in /lib/systemd/system"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/kalvo.svg" ] || fail "no icon"
grep -qx 'ExecStart=/opt/kalvo/bin/server --headless' "$unit" || fail "the unit does not start /opt/kalvo/bin/server"
grep -qx 'Exec=/opt/kalvo/bin/Pkalvo' "$entry" || fail "the menu entry does not start /opt/kalvo/bin/Pkalvo"
grep -qx 'Icon=kalvo' "$entry" || fail "the menu entry names another icon"
! grep -n '@' "$unit" "$entry" || fail "a placeholder is left"
[ ! -e "$root/opt/kalvo/lib" ] || fail "the package holds a second unit under /opt/kalvo"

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

# The packaged programs answer.
bin=$root/opt/kalvo/bin
"$bin/server" --help >/dev/null || fail "server --help"
"$bin/kalvo-cli" --help >/dev/null || fail "kalvo-cli --help"
data=$work/data
printf '%s\n' secret | env -u KALVO_DATA_DIR "$bin/server" --data-dir "$data" --set-password 超级用户 \
  || fail "the packaged server did not set the first password"
port=$((20000 + RANDOM % 30000))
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

# The unit, its server being the unpacked one.
if ! command -v systemd-analyze >/dev/null; then
  echo "skipped: systemd-analyze is not installed (Debian's package systemd has it)"
  exit 77
fi
sed "s|/opt/kalvo/|$root/opt/kalvo/|" "$unit" >"$work/kalvo-server.service"
systemd-analyze verify "$work/kalvo-server.service" || fail "systemd-analyze verify refuses the unit"
