#!/usr/bin/env bash
# Loads vp-server with wrk on loopback — jackpot contributions, server-time requests and the
# app-parameter document — on SQLite and on a private PostgreSQL cluster, and nginx serving the
# same app-parameter document as a static file, then prints a Markdown table of requests per
# second and p99 latency. Benchmark only: needs wrk and nginx (apt-get install wrk nginx) and
# curl. vp-server runs with its default settings (request log on, written to a file).
#
#   bench/server/run-wrk.sh [path/to/vp-server]      (default: build/server/vp-server)
#
# Environment: VP_WRK_DURATION (default 10s), VP_WRK_CONNECTIONS (64), VP_WRK_THREADS (4),
# VP_BENCH_BACKENDS ("sqlite postgresql"). Everything listens on 127.0.0.1 only and is stopped
# at the end.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
server=${1:-$repo/build/server/vp-server}
duration=${VP_WRK_DURATION:-10s}
connections=${VP_WRK_CONNECTIONS:-64}
threads=${VP_WRK_THREADS:-4}
backends=${VP_BENCH_BACKENDS:-sqlite postgresql}

# nginx lives in /usr/sbin, which a normal user's PATH may lack.
PATH=$PATH:/usr/sbin
for tool in wrk nginx curl; do
  command -v "$tool" >/dev/null ||
    { echo "run-wrk: $tool is not installed (apt-get install wrk nginx curl)" >&2; exit 2; }
done
[ -x "$server" ] || { echo "run-wrk: no vp-server at $server (build it first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vp-bench.XXXXXX")
chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts vp-server with the given database on a free port; sets $port.
start_server() {
  local log=$work/server-$RANDOM.log
  "$server" --port 0 --database "$1" >"$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    port=$(sed -n 's/.*listening on http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$log")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "run-wrk: vp-server did not start:" >&2; cat "$log" >&2; exit 1
}

# run_wrk URL SCRIPT -> "requests/s p99"
run_wrk() {
  local out
  out=$(wrk -t"$threads" -c"$connections" -d"$duration" --latency ${2:+-s "$2"} "$1" 2>&1)
  local rps p99
  rps=$(awk '/Requests\/sec/ {printf "%d", $2}' <<<"$out")
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  local errors
  errors=$(awk '/Non-2xx|Socket errors/' <<<"$out")
  [ -z "$errors" ] || echo "run-wrk: $1: $errors" >&2
  echo "$rps $p99"
}

bench_backend() {
  local name=$1 database=$2
  start_server "$database"
  local base=http://127.0.0.1:$port
  VP_USER_ID=$(curl -s -d "app_id=${VP_APPLI_ID:-1042}&nickname=bench" \
    "$base/rest/wapi/ranking/@regist_user/" | sed -n 's/.*"userId":"\([0-9]*\)".*/\1/p')
  export VP_USER_ID
  [ -n "$VP_USER_ID" ] || { echo "run-wrk: registration failed" >&2; exit 1; }
  read -r r p < <(run_wrk "$base/wapi_gamedata/updatePJackpot/" "$here/contribute.lua")
  echo "| $name | jackpot contribution (updatePJackpot, add_value) | $r | $p |"
  read -r r p < <(run_wrk "$base/wapi_gamedata/getServerTime/" "$here/servertime.lua")
  echo "| $name | server time (getServerTime) | $r | $p |"
  read -r r p < <(run_wrk "$base/common_contents/videopoker/app_data/videopoker.json" \
    "$here/appparams.lua")
  echo "| $name | app-parameter document (POST) | $r | $p |"
  kill "${pids[-1]}"; wait "${pids[-1]}" 2>/dev/null || true
}

echo "| backend | request | requests/s | p99 |"
echo "|---|---|---|---|"
for b in $backends; do
  case $b in
    sqlite) bench_backend SQLite "sqlite:$work/bench.db" ;;
    postgresql)
      if [ -n "${VP_TEST_PG_CONNINFO:-}" ]; then
        bench_backend PostgreSQL "pg:$VP_TEST_PG_CONNINFO"
      else
        # A private cluster, durable as in production (fsync on), for the PostgreSQL rows.
        VP_PG_OPTIONS="-c fsync=on -c max_connections=300" VP_BENCH_BACKENDS=postgresql \
          VP_BENCH_NO_HEADER=1 "$repo/tests/server/with-postgres.sh" "$0" "$server" |
          grep '^| PostgreSQL' || echo "| PostgreSQL | (cluster did not start) | - | - |"
      fi
      ;;
  esac
done

if [ -z "${VP_BENCH_NO_HEADER:-}" ]; then
  mkdir -p "$work/www" "$work/nginx"
  cp "$repo/server/config/app-params.json" "$work/www/videopoker.json"
  nport=$(( 20000 + RANDOM % 20000 ))
  cat >"$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes auto;
error_log $work/nginx/error.log;
pid $work/nginx/nginx.pid;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  keepalive_requests 100000;
  server {
    listen 127.0.0.1:$nport;
    root $work/www;
  }
}
CONF
  nginx -c "$work/nginx/nginx.conf" -p "$work/nginx" &
  pids+=($!)
  for _ in $(seq 50); do curl -sf "http://127.0.0.1:$nport/videopoker.json" >/dev/null && break; sleep 0.1; done
  read -r r p < <(run_wrk "http://127.0.0.1:$nport/videopoker.json" "")
  echo "| nginx | the same document as a static file (GET) | $r | $p |"
fi
