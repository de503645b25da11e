#!/usr/bin/env bash
# A throwaway MariaDB server for the integration tests: its own CA, server and client
# certificates, TLS required, the reference schema with the demonstration data, and a user
# "tessaro" that may only read and must show a client certificate.
#
#   mariadb-test-server.sh start <state-dir> <data-dir>   data-dir holds schema-mariadb.sql and the CSV files
#   mariadb-test-server.sh stop  <state-dir>
#
# start leaves in <state-dir>: server.env (HOST, PORT), ca.pem, client-cert.pem, client-key.pem,
# wrong-ca.pem (an unrelated CA) and password (the random password of user tessaro).
# The server's socket lies in a short folder of its own under /tmp (socket paths are limited to
# 107 bytes, and a clone may sit at any depth); <state-dir>/socket-dir names it, stop removes it.
set -euo pipefail

cmd="${1:-}"
state="${2:-}"
[ -n "$cmd" ] && [ -n "$state" ] || { echo "usage: $0 start|stop <state-dir> [data-dir]" >&2; exit 2; }

export PATH="$PATH:/usr/sbin:/sbin"
run_as=()
[ "$(id -u)" -eq 0 ] && run_as=(--user=root)

# The socket of the server started from <state-dir>, empty before start made its folder.
socket() {
  local dir
  dir="$(cat "$state/socket-dir" 2>/dev/null || true)"
  [ -n "$dir" ] && printf '%s/mariadbd.sock' "$dir"
  return 0
}

stop_server() {
  local pidfile="$state/mariadbd.pid" pid i sockdir
  if [ -f "$pidfile" ]; then
    pid="$(cat "$pidfile")"
    if kill -0 "$pid" 2>/dev/null; then
      kill -TERM "$pid" 2>/dev/null || true
      for i in $(seq 1 150); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
      done
      kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null || true
    fi
  fi
  # Only ever folders this script made.
  sockdir="$(cat "$state/socket-dir" 2>/dev/null || true)"
  [ -n "$sockdir" ] && [ -f "$sockdir/.tessaro-test-server" ] && rm -rf "$sockdir"
  [ -f "$state/.tessaro-test-server" ] && rm -rf "$state"
  return 0
}

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

make_certs() {
  local d="$state"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tessaro Test CA" \
    -keyout "$d/ca-key.pem" -out "$d/ca.pem" 2>/dev/null
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Unrelated Test CA" \
    -keyout "$d/wrong-ca-key.pem" -out "$d/wrong-ca.pem" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' > "$d/server.ext"
  openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
    -keyout "$d/server-key.pem" -out "$d/server.csr" 2>/dev/null
  openssl x509 -req -in "$d/server.csr" -CA "$d/ca.pem" -CAkey "$d/ca-key.pem" -CAcreateserial \
    -days 2 -extfile "$d/server.ext" -out "$d/server-cert.pem" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=tessaro" \
    -keyout "$d/client-key.pem" -out "$d/client.csr" 2>/dev/null
  openssl x509 -req -in "$d/client.csr" -CA "$d/ca.pem" -CAkey "$d/ca-key.pem" -CAcreateserial \
    -days 2 -out "$d/client-cert.pem" 2>/dev/null
  chmod 600 "$d"/*-key.pem
}

sql() {
  mariadb --no-defaults --protocol=socket --socket="$(socket)" -uroot --local-infile=1 "$@"
}

start_server() {
  local data="${3:-}"
  [ -d "$data" ] || { echo "data folder missing: $data" >&2; exit 2; }
  stop_server
  [ -e "$state" ] && [ ! -f "$state/.tessaro-test-server" ] && [ -n "$(ls -A "$state")" ] \
    && { echo "refusing to use a folder that is not ours: $state" >&2; exit 2; }
  mkdir -p "$state"
  chmod 700 "$state"
  touch "$state/.tessaro-test-server"
  local sockdir
  sockdir="$(mktemp -d /tmp/tessaro-db.XXXXXX)"
  touch "$sockdir/.tessaro-test-server"
  printf '%s\n' "$sockdir" > "$state/socket-dir"
  make_certs

  mariadb-install-db --no-defaults "${run_as[@]}" --auth-root-authentication-method=normal \
    --skip-test-db --datadir="$state/data" >"$state/install.log" 2>&1 \
    || { cat "$state/install.log" >&2; exit 1; }

  local port
  port="$(free_port)"
  mariadbd --no-defaults "${run_as[@]}" --datadir="$state/data" --socket="$(socket)" \
    --pid-file="$state/mariadbd.pid" --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --ssl-ca="$state/ca.pem" --ssl-cert="$state/server-cert.pem" --ssl-key="$state/server-key.pem" \
    --require-secure-transport=ON --local-infile=ON --innodb-buffer-pool-size=16M \
    --log-error="$state/error.log" >/dev/null 2>&1 &

  local i
  for i in $(seq 1 150); do
    mariadb-admin --no-defaults --protocol=socket --socket="$(socket)" -uroot ping >/dev/null 2>&1 && break
    sleep 0.2
  done
  mariadb-admin --no-defaults --protocol=socket --socket="$(socket)" -uroot ping >/dev/null 2>&1 \
    || { echo "mariadbd did not come up" >&2; cat "$state/error.log" >&2 || true; stop_server; exit 1; }

  local password
  password="$(openssl rand -hex 16)"
  (umask 077; printf '%s' "$password" > "$state/password")

  sql < "$data/schema-mariadb.sql"
  local t
  for t in werkstoffe profile sattel harzfaenger user; do
    sql tessaro -e "LOAD DATA LOCAL INFILE '$data/$t.csv' INTO TABLE $t CHARACTER SET utf8mb4
      FIELDS TERMINATED BY ',' OPTIONALLY ENCLOSED BY '\"' LINES TERMINATED BY '\n' IGNORE 1 LINES;"
  done
  sql -e "CREATE USER 'tessaro'@'%' IDENTIFIED BY '$password' REQUIRE X509;
          GRANT SELECT ON tessaro.* TO 'tessaro'@'%'; FLUSH PRIVILEGES;"

  printf 'HOST=127.0.0.1\nPORT=%s\n' "$port" > "$state/server.env"
}

case "$cmd" in
  start) start_server "$@" ;;
  stop) stop_server ;;
  *) echo "usage: $0 start|stop <state-dir> [data-dir]" >&2; exit 2 ;;
esac
