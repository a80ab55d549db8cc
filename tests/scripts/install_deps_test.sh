#!/usr/bin/env bash
# scripts/install-deps run by a user who is not root, where there is no sudo:
# one line says it must run as root, naming what it would install, and it
# fails. The user, the missing package and the lack of sudo are stand-ins on
# a PATH of their own.
# Usage: install_deps_test.sh INSTALL_DEPS
set -euo pipefail
install_deps=$1
fail() { echo "FAILED: $*" >&2; exit 1; }

bin=$(mktemp -d "${TMPDIR:-/tmp}/kalvo-install-deps.XXXXXX")
trap 'rm -rf "$bin"' EXIT
printf '#!/bin/sh\necho 1000\n' >"$bin/id"
printf '#!/bin/sh\n[ "$3" = zstd ] || echo "install ok installed"\n' >"$bin/dpkg-query"
chmod +x "$bin/id" "$bin/dpkg-query"
ln -s "$(command -v grep)" "$bin/grep"

status=0
PATH=$bin "$(command -v bash)" "$install_deps" >"$bin/out" 2>"$bin/err" || status=$?
[ "$status" -eq 1 ] || fail "exit $status, not 1"
[ "$(cat "$bin/err")" = "scripts/install-deps 要以 root 身份运行（本机没有 sudo），才能安装：zstd" ] \
  || fail "it says: $(cat "$bin/err")"
[ ! -s "$bin/out" ] || fail "it printed: $(cat "$bin/out")"
