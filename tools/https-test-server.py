#!/usr/bin/env python3
"""A throwaway HTTPS server on loopback for the integration tests.

    https-test-server.py start <state-dir> [www-dir]   www-dir defaults to <state-dir>/www
    https-test-server.py stop  <state-dir>

start makes a test CA, a server certificate for 127.0.0.1 and localhost signed by it, a second
certificate for the same names signed by an unrelated CA, a self-signed one for the same names and
one of the test CA for another host name. It then serves www-dir (files as they are on disk at the
time of each request) on free loopback ports and returns once they listen:

    PORT              the server certificate of the test CA
    SLOW_PORT         the same, but files come out at RATE bytes a second, for abort tests
    TRICKLE_PORT      the same, but one byte every TRICKLE_INTERVAL seconds: never a stall, never done
    WRONG_PORT        the certificate of the unrelated CA, which no client may accept
    SELF_SIGNED_PORT  a self-signed certificate
    WRONG_HOST_PORT   a certificate of the test CA for other.example only
    TLS10_PORT        the test CA's certificate, but TLS 1.0 at most
    AUTH_PORT         the test CA's certificate, and HTTP Basic authentication required

<state-dir>/server.env lists them as KEY=VALUE lines, with HOST, CA (the test CA's PEM file), WWW,
RATE, TRICKLE_INTERVAL, AUTH_USER and AUTH_PASSWORD_FILE (a random password, readable by its owner
only).
stop ends the server and removes <state-dir>, but only a folder that start made.
"""

import base64
import http.server
import os
import secrets
import shutil
import signal
import socketserver
import ssl
import subprocess
import sys
import threading
import time

MARKER = ".tessaro-test-server"
RATE = 64 * 1024  # bytes a second on SLOW_PORT
CHUNK = 4096
TRICKLE_INTERVAL = 0.5  # seconds between the bytes on TRICKLE_PORT


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_certs(state):
    def p(name):
        return os.path.join(state, name)

    ext = p("server.ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n")
    other = p("other-host.ext")
    with open(other, "w") as f:
        f.write("subjectAltName=DNS:other.example\n")
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
            "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
            "-keyout", p("self-signed-key.pem"), "-out", p("self-signed-cert.pem"))
    for ca, cn in (("ca", "Tessaro Test CA"), ("wrong-ca", "Unrelated Test CA")):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + cn,
                "-keyout", p(ca + "-key.pem"), "-out", p(ca + ".pem"))
    for server, ca, names in (("server", "ca", ext), ("wrong-server", "wrong-ca", ext),
                              ("other-host", "ca", other)):
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost",
                "-keyout", p(server + "-key.pem"), "-out", p(server + ".csr"))
        openssl("x509", "-req", "-in", p(server + ".csr"), "-CA", p(ca + ".pem"), "-CAkey", p(ca + "-key.pem"),
                "-CAcreateserial", "-days", "2", "-extfile", names, "-out", p(server + "-cert.pem"))
    for name in os.listdir(state):
        if name.endswith("-key.pem"):
            os.chmod(p(name), 0o600)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, handler, context, www, slow=False, password=None):
        self.context = context
        self.www = www
        self.slow = slow
        self.password = password
        super().__init__(("127.0.0.1", 0), handler)

    def finish_request(self, request, client_address):
        # The handshake runs in the connection's own thread: a client that stalls it or refuses
        # the certificate holds up nobody else.
        try:
            tls = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(tls, client_address, self, directory=self.www)
        finally:
            try:
                tls.close()
            except OSError:
                pass

    def handle_error(self, request, client_address):
        pass  # clients that go away mid-transfer (abort tests) are expected


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.server.server_address[1], format % args))

    def authorised(self):
        if self.server.password is None:
            return True
        expected = base64.b64encode(b"tessaro:" + self.server.password.encode()).decode()
        if self.headers.get("Authorization", "") == "Basic " + expected:
            return True
        self.send_response(401)
        self.send_header("WWW-Authenticate", 'Basic realm="tessaro"')
        self.send_header("Content-Length", "0")
        self.end_headers()
        return False

    def do_GET(self):
        if self.authorised():
            super().do_GET()

    def do_HEAD(self):
        if self.authorised():
            super().do_HEAD()

    def copyfile(self, source, outputfile):
        if not self.server.slow:
            return shutil.copyfileobj(source, outputfile)
        size, pause = (1, TRICKLE_INTERVAL) if self.server.slow == "trickle" else (CHUNK, CHUNK / RATE)
        try:
            while True:
                chunk = source.read(size)
                if not chunk:
                    return
                outputfile.write(chunk)
                outputfile.flush()
                time.sleep(pause)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            return


def context_for(state, name, old_tls=False):
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    if old_tls:
        # What an outdated server offers; the system's OpenSSL may not even speak it any more, and
        # either way no client of ours may accept it.
        try:
            ctx.set_ciphers("DEFAULT:@SECLEVEL=0")
            ctx.minimum_version = ssl.TLSVersion.TLSv1
        except (ssl.SSLError, ValueError):
            pass
        ctx.maximum_version = ssl.TLSVersion.TLSv1
    else:
        ctx.minimum_version = ssl.TLSVersion.TLSv1_2
    ctx.load_cert_chain(os.path.join(state, name + "-cert.pem"), os.path.join(state, name + "-key.pem"))
    return ctx


def serve(state, www):
    with open(os.path.join(state, "auth-password")) as f:
        password = f.read().strip()
    good = context_for(state, "server")
    servers = {
        "PORT": Server(Handler, good, www),
        "SLOW_PORT": Server(Handler, good, www, slow=True),
        "TRICKLE_PORT": Server(Handler, good, www, slow="trickle"),
        "WRONG_PORT": Server(Handler, context_for(state, "wrong-server"), www),
        "SELF_SIGNED_PORT": Server(Handler, context_for(state, "self-signed"), www),
        "WRONG_HOST_PORT": Server(Handler, context_for(state, "other-host"), www),
        "TLS10_PORT": Server(Handler, context_for(state, "server", old_tls=True), www),
        "AUTH_PORT": Server(Handler, good, www, password=password),
    }
    for s in servers.values():
        threading.Thread(target=s.serve_forever, daemon=True).start()
    lines = ["HOST=127.0.0.1"]
    lines += ["%s=%d" % (k, s.server_address[1]) for k, s in servers.items()]
    lines += ["CA=" + os.path.join(state, "ca.pem"), "WWW=" + www, "RATE=%d" % RATE,
              "TRICKLE_INTERVAL=%g" % TRICKLE_INTERVAL, "AUTH_USER=tessaro",
              "AUTH_PASSWORD_FILE=" + os.path.join(state, "auth-password")]
    # Written whole and renamed, so start never reads half of it.
    tmp = os.path.join(state, "server.env.tmp")
    with open(tmp, "w") as f:
        f.write("\n".join(lines) + "\n")
    os.rename(tmp, os.path.join(state, "server.env"))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        time.sleep(3600)


def stop(state):
    pidfile = os.path.join(state, "server.pid")
    if os.path.isfile(pidfile):
        with open(pidfile) as f:
            pid = int(f.read().strip() or 0)
        if pid > 0:
            try:
                os.kill(pid, signal.SIGTERM)
                for _ in range(50):
                    os.kill(pid, 0)
                    time.sleep(0.1)
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
    # Only ever a folder this script made.
    if os.path.isfile(os.path.join(state, MARKER)):
        shutil.rmtree(state, ignore_errors=True)


def start(state, www):
    stop(state)
    if os.path.exists(state) and os.listdir(state):
        sys.exit("refusing to use a folder that is not ours: " + state)
    os.makedirs(state, mode=0o700, exist_ok=True)
    open(os.path.join(state, MARKER), "w").close()
    os.makedirs(www, exist_ok=True)
    make_certs(state)
    fd = os.open(os.path.join(state, "auth-password"), os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w") as f:
        f.write(secrets.token_hex(16))
    log = open(os.path.join(state, "server.log"), "w")
    child = subprocess.Popen([sys.executable, os.path.abspath(__file__), "serve", state, www],
                             stdin=subprocess.DEVNULL, stdout=log, stderr=log, start_new_session=True)
    with open(os.path.join(state, "server.pid"), "w") as f:
        f.write(str(child.pid))
    env = os.path.join(state, "server.env")
    for _ in range(100):
        if os.path.isfile(env):
            return
        if child.poll() is not None:
            break
        time.sleep(0.1)
    with open(os.path.join(state, "server.log")) as f:
        sys.stderr.write(f.read())
    stop(state)
    sys.exit("the HTTPS test server did not come up")


def main(argv):
    if len(argv) < 3 or argv[1] not in ("start", "stop", "serve"):
        sys.exit(__doc__)
    state = os.path.abspath(argv[2])
    www = os.path.abspath(argv[3]) if len(argv) > 3 else os.path.join(state, "www")
    {"start": lambda: start(state, www), "stop": lambda: stop(state), "serve": lambda: serve(state, www)}[argv[1]]()


if __name__ == "__main__":
    main(sys.argv)
