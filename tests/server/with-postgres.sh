#!/usr/bin/env bash
# Runs a command beside a private PostgreSQL cluster: initdb and pg_ctl from Debian's
# postgresql-15 package, a data directory in a fresh temporary directory, a Unix socket in that
# directory and no TCP listener (so nothing collides with another cluster on the machine). The
# command gets VP_TEST_PG_CONNINFO (a libpq keyword string); the cluster is stopped and removed
# afterwards, whatever the command's result. Exits 77 (CTest's skip) when the cluster cannot start.
# VP_PG_BINDIR overrides where the PostgreSQL programs are.
set -u

bindir=${VP_PG_BINDIR:-/usr/lib/postgresql/15/bin}
port=${VP_PG_PORT:-5432}

skip() {
  echo "with-postgres: $1; skipping the PostgreSQL run" >&2
  exit 77
}

[ $# -ge 1 ] || { echo "usage: with-postgres.sh COMMAND [ARGS...]" >&2; exit 2; }
[ -x "$bindir/initdb" ] && [ -x "$bindir/pg_ctl" ] || skip "no PostgreSQL programs in $bindir"

dir=$(mktemp -d "${TMPDIR:-/tmp}/vp-pg.XXXXXX") || skip "cannot create a temporary directory"
# PostgreSQL refuses to run as root: then the cluster belongs to the postgres user.
as=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || skip "running as root and there is no postgres user"
  chown postgres "$dir"
  as=(runuser -u postgres --)
fi

stop() {
  "${as[@]}" "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1
  rm -rf "$dir"
}

if ! "${as[@]}" "$bindir/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 \
    >"$dir/initdb.log" 2>&1; then
  cat "$dir/initdb.log" >&2
  rm -rf "$dir"
  skip "initdb failed"
fi
# fsync off: the cluster is thrown away after the run.
if ! "${as[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -k $dir -p $port -c fsync=off -c max_connections=300 ${VP_PG_OPTIONS:-}" \
    start >/dev/null 2>&1; then
  cat "$dir/server.log" >&2 2>/dev/null
  stop
  skip "the cluster did not start"
fi
trap stop EXIT

export VP_TEST_PG_CONNINFO="host=$dir port=$port user=postgres dbname=postgres"
"$@"
