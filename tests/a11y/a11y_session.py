#!/usr/bin/python3
"""What both accessibility tests share: a private desktop session (Xvfb, a session bus, the
AT-SPI bus), the reference backend, zafi-host --stdio in a real X window, and the processes'
clean-up.

Every wait is bounded and polls (a busy machine only makes it slower), and every process started
here dies with the test: each runs in its own session, is killed by group at the end, and gets
SIGKILL from the kernel should the test die first.
"""
import ctypes
import json
import os
import queue
import select
import signal
import subprocess
import tempfile
import threading
import time
import traceback

START = time.monotonic()
# Below ctest's own timeout, so that this script always cleans up itself.
TOTAL_BUDGET = float(os.environ.get("ZAFI_A11Y_BUDGET", "540"))
# One page change, under load.
WAIT = 60.0
API_KEY = "screen-reader-key-0123"


def log(message):
    print(f"[{time.monotonic() - START:7.1f}s] {message}", flush=True)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def remaining():
    return TOTAL_BUDGET - (time.monotonic() - START)


# --- processes ------------------------------------------------------------------------------

_libc = ctypes.CDLL("libc.so.6", use_errno=True)
PR_SET_PDEATHSIG = 1


def _child_setup():
    # Dies with this script, whatever ends it.
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


class Processes:
    def __init__(self):
        self._started = []

    def start(self, name, argv, env, **kwargs):
        process = subprocess.Popen(argv, env=env, start_new_session=True, preexec_fn=_child_setup, **kwargs)
        self._started.append((name, process))
        return process

    def stop_all(self):
        for name, process in reversed(self._started):
            for sig, grace in ((signal.SIGTERM, 3.0), (signal.SIGKILL, 3.0)):
                try:
                    os.killpg(process.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    process.wait(grace)
                    # The group may outlive its leader (the accessibility bus of the launcher).
                    os.killpg(process.pid, signal.SIGKILL)
                except (subprocess.TimeoutExpired, ProcessLookupError):
                    continue
                break
        self._started.clear()


def read_line(stream, timeout, what):
    """One line from a pipe within timeout seconds."""
    deadline = time.monotonic() + timeout
    data = b""
    fd = stream.fileno()
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        check(left > 0, f"no line from {what} within {timeout:.0f} s (got {data!r})")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            chunk = os.read(fd, 1)
            check(chunk != b"", f"{what} closed its output (got {data!r})")
            data += chunk
    return data.decode().strip()


def start_session(procs, tmp):
    """Xvfb, a session bus and the accessibility bus; returns the environment the module runs in."""
    env = dict(os.environ)
    runtime = os.path.join(tmp, "runtime")
    os.makedirs(runtime, mode=0o700)
    env.update(XDG_RUNTIME_DIR=runtime, XDG_CACHE_HOME=os.path.join(tmp, "cache"),
               XDG_CONFIG_HOME=os.path.join(tmp, "config"), HOME=tmp)
    env.pop("QT_QPA_PLATFORM", None)
    env.pop("WAYLAND_DISPLAY", None)

    read_end, write_end = os.pipe()
    procs.start("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x1000x24", "-nolisten", "tcp",
                         "-noreset"], env, pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end, "rb", buffering=0) as display:
        env["DISPLAY"] = ":" + read_line(display, WAIT, "Xvfb")

    bus = procs.start("dbus-daemon", ["dbus-daemon", "--session", "--nofork", "--print-address=1"], env,
                      stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    env["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout, WAIT, "dbus-daemon")

    procs.start("at-spi-bus-launcher", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + WAIT
    while True:
        answer = subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply", "/org/a11y/bus",
                                 "org.a11y.Bus.GetAddress"], env=env, capture_output=True, text=True, timeout=WAIT)
        if answer.returncode == 0 and "unix:" in answer.stdout:
            break
        check(time.monotonic() < deadline, f"the accessibility bus did not come up: {answer.stderr.strip()}")
        time.sleep(0.2)
    log(f"session up on {env['DISPLAY']}")
    return env


class Host:
    """zafi-host --stdio: the host channel and its inspector as JSON lines."""

    def __init__(self, procs, env, size="390x844"):
        host_env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QUICK_BACKEND="software")
        # ZAFI_HOST_LOG=FILE keeps the host's own log (with QT_LOGGING_RULES, its debug lines).
        log_path = os.environ.get("ZAFI_HOST_LOG")
        self._log = open(log_path, "w") if log_path else subprocess.DEVNULL
        self.process = procs.start("zafi-host", [os.environ["ZAFI_HOST"], "--stdio", "--size", size], host_env,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._log)
        self.lines = queue.Queue()
        self.events = []
        threading.Thread(target=self._read, daemon=True).start()
        self._next_id = 1

    def _read(self):
        for raw in self.process.stdout:
            try:
                message = json.loads(raw)
            except ValueError:
                continue
            if "method" in message and "id" in message:  # a call from the module: answer it
                self.events.append(message)
                self._send({"id": message["id"], "result": None})
            elif "event" in message:
                self.events.append(message)
            else:
                self.lines.put(message)

    def _send(self, obj):
        try:
            self.process.stdin.write((json.dumps(obj) + "\n").encode())
            self.process.stdin.flush()
        except (BrokenPipeError, ValueError):
            pass

    def get_result(self, keys):
        call_id = self._next_id
        self._next_id += 1
        self._send({"id": call_id, "method": "getResult", "arguments": json.dumps(keys)})
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            try:
                answer = self.lines.get(timeout=1)
            except queue.Empty:
                continue
            if answer.get("id") == call_id:
                check("error" not in answer, f"getResult failed: {answer}")
                return
        raise Failure("getResult got no answer")

    def wait_event(self, name, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if any(e.get("event") == name or e.get("method") == name for e in self.events):
                return True
            time.sleep(0.2)
        return False


def start_backend(procs, env, tmp):
    source = os.environ["ZAFI_SOURCE_DIR"]
    backend = procs.start("zafi-backend", [os.environ["ZAFI_BACKEND"], "--port", "0", "--db", os.path.join(tmp, "db.sqlite"),
                                           "--media", os.environ["ZAFI_DEMO_MEDIA"], "--fixtures",
                                           os.path.join(source, "zafi_backend", "fixtures"), "--api-key", API_KEY],
                          dict(env, ZAFI_BACKEND_API_KEYS=""), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    url = read_line(backend.stdout, WAIT, "zafi-backend")
    check(url.startswith("http://127.0.0.1:"), f"zafi-backend said {url!r}")
    # Its later lines must not fill the pipe.
    threading.Thread(target=lambda: [None for _ in backend.stdout], daemon=True).start()
    return url


def run(prefix, walk):
    """Runs walk(procs, tmp) with the programs ctest passes, in a temporary folder, and stops
    every process it started; 0 when it passes, 1 when it fails (with the reason logged)."""
    for variable in ("ZAFI_HOST", "ZAFI_BACKEND", "ZAFI_DEMO_MEDIA", "ZAFI_SOURCE_DIR"):
        if not os.environ.get(variable):
            log(f"FAIL: {variable} is not set (ctest sets it)")
            return 1
    procs = Processes()
    signal.signal(signal.SIGTERM, lambda *_: (_ for _ in ()).throw(Failure("terminated")))
    with tempfile.TemporaryDirectory(prefix=prefix) as tmp:
        try:
            walk(procs, tmp)
            log("PASS")
            return 0
        except Failure as e:
            log(f"FAIL: {e} ({remaining():.0f} s of the budget left)")
            return 1
        except Exception:
            log("FAIL with an error:\n" + traceback.format_exc())
            return 1
        finally:
            procs.stop_all()
