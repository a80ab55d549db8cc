# Sourced by the recipe tests: a headless server started and stopped as an
# administrator would. They define `work` (the scratch folder) and `fail`.
# A command that fails names its line and shows the end of the server's log.
set -o errtrace
trap 'echo "failed at line $LINENO: $BASH_COMMAND" >&2; tail -n 30 "$work/server.log" >&2 2>/dev/null || true' ERR

# Starts the headless server on DATA at a free port, run through RUNNER when
# given (another user's: as_service); sets PORT and server_pid.
#   start_server DATA [RUNNER…]
start_server() {
  local data=$1 attempt
  shift
  for attempt in 1 2 3 4 5; do
    PORT=$((20000 + RANDOM % 40000))
    "$@" server --data-dir "$data" --headless --port "$PORT" >"$work/server.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 600); do
      grep -q "server: serving" "$work/server.log" && return 0
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
    grep -q "不能监听端口" "$work/server.log" || break
  done
  cat "$work/server.log" >&2
  fail "the server did not start"
}

stop_server() {
  kill "$server_pid"
  wait "$server_pid" || true
  server_pid=""
}

# The libpq variables of the tests' PostgreSQL cluster (KALVO_TEST_PG), for
# the programs that the recipes run as an administrator does.
use_test_postgres() {
  local pair
  for pair in $KALVO_TEST_PG; do
    case $pair in
      host=*) export PGHOST=${pair#host=} ;;
      port=*) export PGPORT=${pair#port=} ;;
      user=*) export PGUSER=${pair#user=} ;;
      password=*) export PGPASSWORD=${pair#password=} ;;
    esac
  done
}
