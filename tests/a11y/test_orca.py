#!/usr/bin/python3
"""What Orca says: the module in a real X window (Xvfb) against the reference backend, Orca 43
with speech-dispatcher's dummy output on a private session and accessibility bus, the keyboard
driven with xdotool, and every utterance read from Orca's debug log (its `SPEECH OUTPUT` lines).

The walk goes through the main roads as tables of (key, what Orca must say). A step's speech is
everything Orca said from the key until it fell quiet; the expected text must be part of it.
`tab_to(name)` presses Tab until Orca speaks the name, as a person does who cannot see where an
item is. At the end the walk reports how many presses got no speech or only a container's role.

Run by ctest (tests/a11y/CMakeLists.txt) with ZAFI_HOST, ZAFI_BACKEND, ZAFI_DEMO_MEDIA and
ZAFI_SOURCE_DIR. ZAFI_ORCA_RECORD=1 runs the whole walk without failing and prints what each press
got; ZAFI_ORCA_DEBUG_ALL=1 keeps Orca's whole debug log (every event it got) in ZAFI_ORCA_LOG. Needs
Debian's orca, speech-dispatcher, xdotool, xvfb, dbus and at-spi2-core (scripts/packages.txt); it
skips (ctest's skip code 77) with a message only when one of them is not installed.
"""
import fcntl
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_session  # noqa: E402
from a11y_session import API_KEY, WAIT, Failure, Host, check, log, run, start_backend, start_session  # noqa: E402

SKIP = 77
RECORD = os.environ.get("ZAFI_ORCA_RECORD") == "1"
# How long Orca must stay quiet before a step's speech counts as complete, and how long a step
# waits for speech that has not come (more when a text is expected: a page may be slow to load).
QUIET = 0.8
SILENT = 2.5
EXPECT_WAIT = 12.0
# What Orca says of a container that tells the person nothing.
CONTAINER_ROLES = {"layered pane", "panel", "filler", "frame", "scroll pane", "window", "unknown", "redundant object"}

# SPEECH OUTPUT: 'Close push button.'{'established': False}
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)?(?:\{[^'\n]*(?:'[^'\n]*'[^'\n]*)*\})?\s*$", re.M)


def required_programs():
    wanted = {"orca": "orca", "speech-dispatcher": "speech-dispatcher", "xdotool": "xdotool", "Xvfb": "xvfb",
              "dbus-daemon": "dbus"}
    missing = [package for program, package in wanted.items() if not shutil.which(program)]
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        missing.append("at-spi2-core")
    if not os.path.exists("/usr/lib/speech-dispatcher-modules/sd_dummy"):
        missing.append("speech-dispatcher")
    return missing


# --- Orca and its speech ------------------------------------------------------------------------

def start_speech(procs, env, tmp):
    """speech-dispatcher with its dummy output on a socket of its own; returns its address."""
    conf = os.path.join(tmp, "speechd")
    os.makedirs(os.path.join(conf, "modules"))
    with open(os.path.join(conf, "speechd.conf"), "w") as f:
        f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                # Nothing is played: ALSA's null device takes the sound.
                'AudioOutputMethod "alsa"\nAudioALSADevice "null"\nLogLevel 1\n')
    socket = os.path.join(tmp, "speechd.sock")
    procs.start("speech-dispatcher", ["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", socket,
                                      "-C", conf, "-L", tmp], env, stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + WAIT
    while not os.path.exists(socket):
        check(time.monotonic() < deadline, "speech-dispatcher did not open its socket")
        time.sleep(0.1)
    return "unix_socket:" + socket


class Orca:
    """Orca with its own preferences (no key echo) and its debug log, read as it grows."""

    def __init__(self, procs, env, tmp, speech_address):
        prefs = os.path.join(tmp, "orca")
        os.makedirs(prefs)
        general = {"enableKeyEcho": False, "enableSpeech": True, "speechServerFactory": "speechdispatcherfactory",
                   "enableTutorialMessages": False}
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump({"general": general, "pronunciations": {}, "keybindings": {},
                       "profiles": {"default": dict(general, profile=["Default", "default"], pronunciations={},
                                                    keybindings={})}}, f)
        self.log_path = os.environ.get("ZAFI_ORCA_LOG") or os.path.join(tmp, "orca-debug.out")
        open(self.log_path, "w").close()
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            # Orca's log is block-buffered: line by line, each utterance is there when it is said.
            f.write(f"from orca import debug\ndebug.debugFile = open({self.log_path!r}, 'a', buffering=1)\n")
            if os.environ.get("ZAFI_ORCA_DEBUG_ALL") != "1":
                # The whole log (every event Orca gets) slows Orca down; what it speaks, and its
                # warnings about what it could not, are at the info level.
                f.write("debug.debugLevel = debug.LEVEL_INFO\n")
        self.process = procs.start("orca", ["orca", "--replace", "-u", prefs, "--debug-file", self.log_path],
                                   dict(env, SPEECHD_ADDRESS=speech_address), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self._offset = 0
        self.said = []  # every utterance so far, in order

    def read(self):
        """The utterances since the last read."""
        with open(self.log_path, "rb") as f:
            f.seek(self._offset)
            data = f.read()
        end = data.rfind(b"\n") + 1  # a line still being written waits for the next read
        self._offset += end
        new = [m.group(1) for m in SPEECH_LINE.finditer(data[:end].decode(errors="replace"))]
        self.said.extend(new)
        return new

    def wait_ready(self, timeout=WAIT):
        """Until Orca has started and says so (it speaks its welcome)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            check(self.process.poll() is None, "Orca exited at start")
            if self.read():
                return
            time.sleep(0.2)
        raise Failure("Orca said nothing within its start-up time")

    def listen(self, expected=None, silent=SILENT):
        """What Orca says until it falls quiet; waits longer while `expected` is not said yet."""
        start = time.monotonic()
        last = start
        heard = []
        while True:
            time.sleep(0.1)
            new = self.read()
            now = time.monotonic()
            if new:
                heard.extend(new)
                last = now
            found = expected is None or said_in(expected, heard)
            if heard and found and now - last >= QUIET:
                return heard
            if not heard and now - start >= silent and (expected is None or now - start >= EXPECT_WAIT):
                return heard
            if heard and not found and now - start >= EXPECT_WAIT:
                return heard
            if now - start > 2 * EXPECT_WAIT:
                return heard


def said_in(expected, heard):
    """Whether what was heard says `expected`: a text, all of a list of texts, or a test of the whole."""
    text = " ".join(heard)
    if callable(expected):
        return expected(text)
    return all(part.lower() in text.lower() for part in ([expected] if isinstance(expected, str) else expected))


def a_control_but(*names):
    """A push button other than those named (an exercise's tile, whatever its name)."""
    return lambda text: "push button" in text and not any(text.startswith(n + " push button") for n in names)


def container_only(heard):
    words = [re.sub(r"[^a-z ]", "", h.lower()).strip() for h in heard]
    return all(not w or w in CONTAINER_ROLES for w in words)


# --- the keyboard -------------------------------------------------------------------------------

class Keyboard:
    def __init__(self, env, host):
        self.env = env
        deadline = time.monotonic() + WAIT
        while True:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(host.process.pid)], env=env,
                                   capture_output=True, text=True, timeout=WAIT)
            windows = found.stdout.split()
            if windows:
                self.window = windows[0]
                break
            check(time.monotonic() < deadline, "zafi-host's window never showed")
            time.sleep(0.3)
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], env=env, timeout=WAIT, check=True)

    def press(self, key):
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.env, timeout=WAIT, check=True)


# --- the walk -----------------------------------------------------------------------------------

class Walk:
    """Runs steps and keeps what each press got."""

    def __init__(self, orca, keyboard):
        self.orca = orca
        self.keyboard = keyboard
        self.presses = []  # (road, key, speech)
        self.failures = []
        self.road = ""

    def _fail(self, message):
        log(f"FAIL: {message}")
        if not RECORD:
            raise Failure(message)
        self.failures.append(message)

    def key(self, key, expected=None, not_expected=None):
        self.orca.read()  # what came before belongs to no press
        self.keyboard.press(key)
        heard = self.orca.listen(expected)
        self.presses.append((self.road, key, heard))
        log(f"  {key:<12} -> {heard}")
        if expected is not None and not said_in(expected, heard):
            self._fail(f"{self.road}: {key} should say {expected!r}, said {heard}")
        if not_expected is not None and said_in(not_expected, heard):
            self._fail(f"{self.road}: {key} should not say {not_expected!r}, said {heard}")
        return heard

    def tab_to(self, name, key="Tab", most=30):
        """Tab until Orca speaks `name`."""
        for _ in range(most):
            self.orca.read()
            self.keyboard.press(key)
            heard = self.orca.listen()
            self.presses.append((self.road, key, heard))
            log(f"  {key:<12} -> {heard}")
            if said_in(name, heard):
                return heard
        self._fail(f"{self.road}: {most} presses of {key} never reached {name!r}")
        return []

    def table(self, road, steps):
        self.road = road
        log(road)
        for step in steps:
            if step[0] == "tab to":
                self.tab_to(*step[1:])
            elif step[0] == "hear":
                _, expected, seconds = step
                heard = self.orca.listen(expected, silent=seconds)
                log(f"  (by itself)  -> {heard}")
                if not said_in(expected, heard):
                    self._fail(f"{road}: should say {expected!r} by itself, said {heard}")
            else:
                self.key(*step)

    def summary(self):
        quiet = [p for p in self.presses if not p[2]]
        container = [p for p in self.presses if p[2] and container_only(p[2])]
        acting = [p for p in self.presses if p[1] != "Tab" and p[1] != "shift+Tab"]
        acting_bad = [p for p in acting if container_only(p[2])]
        log(f"presses: {len(self.presses)}; no speech: {len(quiet)}; only a container's role: {len(container)}; "
            f"Return/Escape/Space/arrows and other keys: {len(acting_bad)} of {len(acting)} got nothing useful")
        return len(quiet) + len(container)


def walk_roads(walk, host, keys):
    # Each table: (key, what Orca must say); ("tab to", name) Tabs until Orca says it; ("hear",
    # text, seconds) waits for what the module announces by itself.
    walk.table("the directory and the assessment list", [
        ("tab to", "Assessments card"),
        ("Return", ["Assessments", "0/7 complete"]),
    ])
    walk.table("a multiple-choice answer and its completion dialog", [
        ("tab to", "Deep Squat"),
        ("Return", ["Question", "How deep can you squat"]),
        ("tab to", "Thighs parallel, heels down"),
        ("space", "selected"),
        ("tab to", "Confirm"),
        ("Return", "Deep Squat complete"),
        ("tab to", "See All Assessments"),
        ("Return", "1/7 complete"),
    ])
    walk.table("a drop-down answer after its info sheet", [
        ("tab to", "Neck Rotation"),
        ("Return", "How to do Neck Rotation"),
        ("Escape", "NECK ROTATION"),
        ("tab to", "About 60 degrees"),
        # A choice that opens its panel: Orca 43 says "selected" for it (its "expanded" only on a
        # push button or a list).
        ("space", "selected"),
        ("Escape", "1/7 complete"),
    ])
    walk.table("the discrete slider", [
        ("tab to", "Overhead Reach"),
        ("Return", "How to do Overhead Reach"),
        ("Escape", "OVERHEAD REACH"),
        ("tab to", "slider"),
        ("Up", ["2", "Hands reach above the head"]),
        ("End", "4"),
        ("Down", ["3", "Thumbs a hand's width from the wall"]),
        ("Home", ["1", "Hands stop well in front of the head"]),
        ("Page_Up", "2"),
        ("Escape", "1/7 complete"),
    ])
    host.get_result(dict(keys, startingPage="prescriptions"))
    walk.table("the prescriptions list and the player", [
        ("hear", "Prescriptions", 20),
        ("tab to", a_control_but("Back")),
        ("Return", "heading"),
        ("tab to", "Pause"),
        ("space", "Play"),
        ("space", "Pause"),
        ("tab to", "Audio settings"),
        ("Return", "Audio Settings"),
        ("Escape", "Audio settings"),
        ("tab to", "Next"),
        ("Return", ["Next prescription", "Get ready"]),
        # The preview's count-down ends: the next exercise opens by itself.
        ("hear", "heading", 20),
        # Previous exercise.
        ("shift+Left", "heading"),
    ])
    host.get_result(dict(keys, startingPage="minis"))
    walk.table("a pre-made session", [
        ("hear", "Your Sessions", 20),
        ("tab to", "Morning Mobility"),
        ("Return", "Morning Mobility"),
        ("tab to", "About "),
        ("Return", "dialog"),
        ("Escape", "About "),
        ("tab to", "Get Started"),
        # The docked button is the last stop: Tab goes round to the top.
        ("Tab", "Back"),
        ("shift+Tab", "Get Started"),
        ("Return", "Phase 1"),
        ("tab to", "Next"),
        ("Return", "next exercise"),
        ("tab to", "Next"),
        ("Return", "heading"),
        ("tab to", "Show the instructions"),
        ("space", "Show the count-down"),
        ("tab to", "Back"),
        ("Return", "Leave without finishing?"),
        ("tab to", "Stay and Finish"),
        ("Return", "Back"),
    ])


def walk_everything(procs, tmp):
    env = start_session(procs, tmp)
    speech = start_speech(procs, env, tmp)
    url = start_backend(procs, env, tmp)
    orca = Orca(procs, env, tmp, speech)
    orca.wait_ready()
    log(f"Orca up: {orca.said}")
    host = Host(procs, env)
    keys = {"apiBaseUrl": url, "apiKey": API_KEY, "userId": "orca-user", "startingPage": "directory"}
    host.get_result(keys)
    keyboard = Keyboard(env, host)
    log(f"window {keyboard.window}: {orca.listen()}")
    walk = Walk(orca, keyboard)
    walk_roads(walk, host, keys)
    count = walk.summary()
    log(f"presses that got no speech or only a container's role: {count} of {len(walk.presses)}")
    if walk.failures:
        log(f"{len(walk.failures)} expectations not met (recorded only)")


# `orca --replace` ends every other Orca of this user, so two of these walks at once on one machine
# (the suites of two checkouts) would break each other: one walks at a time, the next waits.
ORCA_LOCK = os.path.join(tempfile.gettempdir(), f"zafi-orca-{os.getuid()}.lock")
LOCK_WAIT = 300.0


def take_orca_lock():
    """The lock file, held, or None when another walk kept it for LOCK_WAIT seconds."""
    lock = open(ORCA_LOCK, "w")
    deadline = time.monotonic() + LOCK_WAIT
    while True:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return lock
        except BlockingIOError:
            if time.monotonic() > deadline:
                lock.close()
                return None
            time.sleep(1)


def main():
    missing = required_programs()
    if missing:
        print(f"SKIP: not installed: {', '.join(sorted(set(missing)))} (scripts/packages.txt lists them)")
        return SKIP
    waited = time.monotonic()
    lock = take_orca_lock()
    if lock is None:
        print(f"FAIL: another Orca walk on this machine held {ORCA_LOCK} for {LOCK_WAIT:.0f} s")
        return 1
    with lock:
        if time.monotonic() - waited > 1:
            log(f"waited {time.monotonic() - waited:.0f} s for another Orca walk on this machine")
        a11y_session.START = time.monotonic()  # the walk's budget starts now
        return run("zafi-orca-", walk_everything)


if __name__ == "__main__":
    sys.exit(main())
