#!/usr/bin/python3
"""The module as a screen reader meets it: zafi-host in a real X window (Xvfb) against the
reference backend, with a private session bus and the AT-SPI registry, its accessibility tree read
and operated through pyatspi, the way Orca does.

Each page is checked for: no unnamed interactive node, its texts present, press actions that do
what taps do (the page changes as expected), answer, panel and disabled state, and dialogs that
hide the page under them. Run by ctest (tests/a11y/CMakeLists.txt), which passes the programs in ZAFI_HOST,
ZAFI_BACKEND, ZAFI_DEMO_MEDIA and ZAFI_SOURCE_DIR. Needs Debian's /usr/bin/python3 with
python3-pyatspi, xvfb, at-spi2-core and dbus (scripts/packages.txt).

The session, the backend and the host come from a11y_session.py, which the Orca test shares.
"""
import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_session import (API_KEY, WAIT, Failure, Host, check, log, remaining, run,  # noqa: E402
                          start_backend, start_session)

INTERACTIVE_ROLES = {"push button", "toggle button", "check box", "radio button", "slider", "combo box", "link",
                     "spin button", "menu item", "page tab"}

# --- the accessibility tree -------------------------------------------------------------------

class Node:
    def __init__(self, acc, pyatspi):
        self.acc = acc
        self.role = acc.getRoleName()
        self.name = acc.name or ""
        self.description = acc.description or ""
        states = acc.getState()
        self.showing = states.contains(pyatspi.STATE_SHOWING)
        self.checked = states.contains(pyatspi.STATE_CHECKED)
        self.enabled = states.contains(pyatspi.STATE_ENABLED)
        # What a header says about its panel: "expanded", "collapsed", "" (none), or the
        # contradiction it reports.
        expandable = states.contains(pyatspi.STATE_EXPANDABLE)
        expanded = states.contains(pyatspi.STATE_EXPANDED)
        collapsed = states.contains(pyatspi.STATE_COLLAPSED)
        if not (expandable or expanded or collapsed):
            self.opens = ""
        elif expandable and expanded != collapsed:
            self.opens = "expanded" if expanded else "collapsed"
        else:
            self.opens = f"expandable={expandable} expanded={expanded} collapsed={collapsed}"
        self.dialog = None  # the name of the dialog it lies in, if any

    def __repr__(self):
        return (f"{self.role} {self.name!r}" + (f" ({self.description})" if self.description else "")
                + (f" [{self.opens}]" if self.opens else "") + ("" if self.enabled else " [disabled]"))


class Reader:
    """What a screen reader sees of the module's window."""

    def __init__(self, pyatspi):
        self.pyatspi = pyatspi
        self.app = None

    def find_app(self):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            desktop = self.pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == "zafi-host":
                    self.app = app
                    # Read the tree afresh every time, as it is now.
                    from gi.repository import Atspi
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return
            time.sleep(0.3)
        raise Failure("zafi-host never showed up on the accessibility bus")

    def nodes(self):
        """Every node under the application, depth first (a node that vanishes mid-walk ends its branch)."""
        out = []
        self.app.clear_cache()

        def walk(acc, dialog, depth):
            if depth > 60:
                return
            try:
                count = acc.childCount
            except Exception:
                return
            for i in range(count):
                try:
                    child = acc.getChildAtIndex(i)
                    if child is None:
                        continue
                    node = Node(child, self.pyatspi)
                except Exception:
                    continue
                node.dialog = node.name if node.role == "dialog" else dialog
                out.append(node)
                walk(child, node.dialog, depth + 1)

        walk(self.app, None, 0)
        return out

    def wait(self, what, predicate, timeout=WAIT):
        """Polls the tree until predicate(nodes) holds; returns the nodes."""
        deadline = time.monotonic() + min(timeout, max(1.0, remaining()))
        nodes = []
        while True:
            try:
                nodes = self.nodes()
                if predicate(nodes):
                    return nodes
            except Failure:
                raise
            except Exception as e:  # a node went away while it was read: look again
                log(f"tree changed while reading ({e.__class__.__name__})")
            if time.monotonic() > deadline:
                shown = [n for n in nodes if n.showing]
                raise Failure(f"waited {timeout:.0f} s for {what}; the tree shows: {shown}")
            time.sleep(0.3)


def named(nodes, name, role=None):
    return [n for n in nodes if n.name == name and (role is None or n.role == role)]


def has(name, role=None):
    return lambda nodes: bool(named(nodes, name, role))


def lacks(name, role=None):
    return lambda nodes: not named(nodes, name, role)


def all_of(*predicates):
    return lambda nodes: all(p(nodes) for p in predicates)


def page_problems(nodes, page, texts=(), headings=()):
    """What a screen reader would miss on the page: unnamed controls, texts, headings."""
    problems = []
    unnamed = [n for n in nodes if n.role in INTERACTIVE_ROLES and n.showing and not n.name.strip()]
    if unnamed:
        problems.append(f"{page}: interactive items without a name: {unnamed}")
    names = {n.name for n in nodes}
    missing = [t for t in texts if t not in names]
    if missing:
        problems.append(f"{page}: texts a screen reader does not get: {missing}")
    for h in headings:
        if not named(nodes, h, "heading"):
            problems.append(f"{page}: {h!r} is not a heading; nodes named so: {named(nodes, h)}")
    return problems


def check_page(reader, nodes, page, texts=(), headings=()):
    """No unnamed interactive node; the page's texts and headings are there.

    The tree reaches the reader piece by piece while a page builds, so a page that is not
    complete yet is read again for a while before its problems count."""
    if page_problems(nodes, page, texts, headings):
        try:
            nodes = reader.wait(f"the whole {page}", lambda ns: not page_problems(ns, page, texts, headings),
                                timeout=10.0)
        except Failure:
            pass
    problems = page_problems(nodes, page, texts, headings)
    check(not problems, "; ".join(problems))
    log(f"{page}: {len(nodes)} nodes, every control named")
    return nodes


def press(reader, nodes, name, role="push button"):
    def find(ns):
        matches = [n for n in named(ns, name, role) if n.showing or role != "push button"]
        return matches or named(ns, name, role)
    matches = find(nodes)
    if not matches:
        # The tree may have been read while the page rebuilt a part of it: read it again for a
        # while before calling the control missing.
        log(f"no {role} {name!r} in the tree read before: reading it again")
        matches = find(reader.wait(f"the {role} {name!r} to press", find, timeout=10))
    check(matches, f"no {role} {name!r} to press among {[n for n in nodes if n.role in INTERACTIVE_ROLES]}")
    action = matches[0].acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{role} {name!r} offers no Press action: {names}")
    action.doAction(names.index("Press"))
    log(f"pressed {role} {name!r}")


def check_dialog(nodes, title, covered_texts):
    """A dialog named title is there and nothing of the page under it is."""
    dialogs = named(nodes, title, "dialog")
    check(dialogs, f"no dialog named {title!r}; dialogs: {[n for n in nodes if n.role == 'dialog']}")
    leaked = [n for n in nodes if n.dialog is None and n.name in covered_texts]
    check(not leaked, f"the page under {title!r} is still in the tree: {leaked}")
    outside = outside_dialog(nodes, title)
    check(not outside, f"controls outside the dialog {title!r}: {outside}")
    log(f"dialog {title!r}: the page under it is hidden")


def outside_dialog(nodes, title):
    return [n for n in nodes if n.dialog != title and n.role in INTERACTIVE_ROLES]


def radio_states(nodes, names):
    return {n.name: n.checked for n in nodes if n.role == "radio button" and n.name in names}


def choose(reader, nodes, option, others):
    """Presses one answer option and waits until it alone reports itself checked."""
    options = [option] + list(others)
    states = radio_states(nodes, options)
    check(set(states) == set(options), f"answer options are not radio buttons: {states} of {options}")
    check(not any(states.values()), f"an option is checked before any choice: {states}")
    press(reader, nodes, option, "radio button")
    return reader.wait(f"{option!r} checked", lambda ns: radio_states(ns, options) == {o: o == option for o in options})


def set_slider(reader, nodes, value, expect_description=None):
    sliders = [n for n in nodes if n.role == "slider"]
    check(len(sliders) == 1, f"expected one slider, got {sliders}")
    slider = sliders[0]
    # Named by the question it answers.
    check(slider.name.strip() and slider.name not in ("Answer", "Slider"), f"the slider is called {slider.name!r}")
    v = slider.acc.queryValue()
    log(f"slider {v.minimumValue}..{v.maximumValue} step {v.minimumIncrement}, at {v.currentValue}")
    check(v.maximumValue > v.minimumValue, f"the slider's range is {v.minimumValue}..{v.maximumValue}")
    check(v.minimumIncrement == 1, f"the slider's step is {v.minimumIncrement}")
    v.currentValue = value
    nodes = reader.wait(f"the slider at {value}", lambda ns: [n for n in ns if n.role == "slider"]
                        and [n for n in ns if n.role == "slider"][0].acc.queryValue().currentValue == value)
    if expect_description is not None:
        nodes = reader.wait(f"the slider described as {expect_description!r}",
                            lambda ns: [n for n in ns if n.role == "slider" and n.description == expect_description])
    return nodes


# --- the roads --------------------------------------------------------------------------------

def directory_and_list(reader, host):
    nodes = reader.wait("the directory", has("Assessments card", "push button"))
    nodes = check_page(reader, nodes, "directory", texts=["Test your moves", "Improve your moves", "Powered by", "Close"],
                       headings=["Assessments", "Prescriptions"])
    press(reader, nodes, "Assessments card")
    nodes = reader.wait("the assessment list", all_of(has("0/7 complete"), has("Deep Squat", "push button")))
    nodes = check_page(reader, nodes, "assessment list", texts=["0/7 complete", "Movement Screen", "Back", "Lower Body Series"],
                       headings=["Assessments"])
    return nodes


def multiple_choice(reader, nodes):
    press(reader, nodes, "Deep Squat")
    nodes = reader.wait("Deep Squat", has("Above parallel or heels lift", "radio button"))
    nodes = check_page(reader, nodes, "multiple choice", texts=["How deep can you squat with your heels down?"])
    check(any(n.role == "heading" and n.name.startswith("Question") for n in nodes),
          f"the header is not a heading: {[n for n in nodes if n.role in ('label', 'heading')]}")
    check(not named(nodes, "Confirm"), "Confirm before an answer")
    nodes = choose(reader, nodes, "Thighs parallel, heels down",
                   ["Above parallel or heels lift", "Full depth with an upright chest"])
    nodes = reader.wait("Confirm", has("Confirm", "push button"))
    press(reader, nodes, "Confirm")
    nodes = reader.wait("the completion dialog", has("Deep Squat complete", "dialog"))
    check_dialog(nodes, "Deep Squat complete", ["Thighs parallel, heels down", "Back"])
    check(named(nodes, "Complete", "heading"), "the dialog's heading is missing")
    press(reader, nodes, "See All Assessments")
    return reader.wait("the list after Deep Squat", all_of(has("1/7 complete"), lacks("Deep Squat complete", "dialog")))


def close_info_sheet(reader, title):
    nodes = reader.wait(f"the info sheet of {title}", has(f"How to do {title}", "dialog"))
    # A sheet that opens with its page can be in the tree while the page is still building its
    # controls, each of which leaves the tree as it comes: judge the tree once that has settled
    # (or, when it does not within a few seconds, the last tree read).
    sheet = f"How to do {title}"
    try:
        nodes = reader.wait(f"the page under {sheet!r} hidden", lambda ns: not outside_dialog(ns, sheet), 3.0)
    except Failure:
        nodes = reader.nodes()
    check_dialog(nodes, sheet, [title.upper(), "Info", "Back"])
    press(reader, nodes, "Close")
    return reader.wait("the sheet closed", all_of(lacks(f"How to do {title}", "dialog"), has("Back", "push button")))


def drop_down(reader, nodes):
    press(reader, nodes, "Neck Rotation")
    nodes = close_info_sheet(reader, "Neck Rotation")
    nodes = check_page(reader, nodes, "drop-down", headings=["NECK ROTATION"], texts=["Info"])
    options = ["About 60 degrees", "Less than 45 degrees", "Chin in line with the shoulder"]
    check(all(named(nodes, o, "radio button") for o in options), f"drop-down options: {radio_states(nodes, options)}")
    panels = {n.name: n.opens for n in nodes if n.name in options and n.role == "radio button"}
    check(all(o == "collapsed" for o in panels.values()), f"panels before a choice: {panels}")
    check(all(n.enabled for n in nodes if n.name in options), "enabled options reported disabled")
    nodes = choose(reader, nodes, "About 60 degrees", options[1:])
    nodes = reader.wait("the chosen panel open", lambda ns: [n for n in named(ns, "About 60 degrees", "radio button")
                                                             if n.opens == "expanded"])
    press(reader, nodes, "Back")
    return reader.wait("the list after Neck Rotation", has("1/7 complete"))


def discrete_slider(reader, nodes):
    press(reader, nodes, "Overhead Reach")
    nodes = close_info_sheet(reader, "Overhead Reach")
    nodes = check_page(reader, nodes, "discrete slider", headings=["OVERHEAD REACH"], texts=["Hands stop well in front of the head"])
    check(not named(nodes, "Confirm"), "Confirm before an answer")
    nodes = set_slider(reader, nodes, 3, "Thumbs a hand's width from the wall")
    nodes = reader.wait("Confirm after the slider", all_of(has("Confirm", "push button"),
                                                           has("Thumbs a hand's width from the wall", "label")))
    press(reader, nodes, "Back")
    return reader.wait("the list after Overhead Reach", has("1/7 complete"))


def video_slider(reader, nodes):
    press(reader, nodes, "Single-Leg Balance")
    nodes = close_info_sheet(reader, "Single-Leg Balance")
    nodes = reader.wait("the video slider", lambda ns: [n for n in ns if n.role == "slider"])
    nodes = check_page(reader, nodes, "video slider", headings=["SINGLE-LEG BALANCE"])
    check(not named(nodes, "Confirm"), "Confirm before an answer")
    nodes = set_slider(reader, nodes, 2, "2 seconds")
    nodes = reader.wait("Confirm after the slider", has("Confirm", "push button"))
    press(reader, nodes, "Back")
    return reader.wait("the list after Single-Leg Balance", has("1/7 complete"))


def series(reader, nodes):
    press(reader, nodes, "Lower Body Series")
    nodes = reader.wait("question 1", has("Less than 5 cm", "radio button"))
    nodes = check_page(reader, nodes, "series question 1", texts=["Back", "Close"])
    nodes = choose(reader, nodes, "5 to 10 cm", ["Less than 5 cm"] +
                   [n.name for n in nodes if n.role == "radio button" and n.name not in ("5 to 10 cm", "Less than 5 cm")])
    press(reader, nodes, "Close")
    nodes = reader.wait("the leave dialog", has("Leave without finishing?", "dialog"))
    check_dialog(nodes, "Leave without finishing?", ["5 to 10 cm", "Back"])
    press(reader, nodes, "Stay and Finish")
    nodes = reader.wait("question 1 again", all_of(lacks("Leave without finishing?", "dialog"),
                                                   has("Continue", "push button")))
    press(reader, nodes, "Continue")
    nodes = reader.wait("question 2", lambda ns: [n for n in ns if n.role == "slider"])
    nodes = set_slider(reader, nodes, 3)
    nodes = reader.wait("Continue on question 2", has("Continue", "push button"))
    press(reader, nodes, "Continue")
    nodes = reader.wait("question 3", has("Stays over the toes", "radio button"))
    nodes = choose(reader, nodes, "Wobbles a little",
                   [n.name for n in nodes if n.role == "radio button" and n.name != "Wobbles a little"])
    nodes = reader.wait("Complete", has("Complete", "push button"))
    press(reader, nodes, "Complete")
    nodes = reader.wait("the series completion dialog", has("Lower Body Series complete", "dialog"))
    check_dialog(nodes, "Lower Body Series complete", ["Wobbles a little", "Back", "Close"])
    press(reader, nodes, "See All Assessments")
    nodes = reader.wait("the list after the series", has("2/7 complete"))
    press(reader, nodes, "Back")
    return reader.wait("the directory again", has("Assessments card", "push button"))


def buttons(nodes, exclude=()):
    return [n for n in nodes if n.role == "push button" and n.showing and n.name not in exclude]


def said_once(nodes, name):
    """A control's label is read by the control, not again as a text beside it."""
    copies = [n for n in nodes if n.name == name and n.dialog is None]
    check(len(copies) == 1, f"{name!r} is read {len(copies)} times: {copies}")


def prescriptions(reader, host, keys):
    host.get_result(dict(keys, startingPage="prescriptions"))
    nodes = reader.wait("the prescriptions list", has("Prescriptions", "heading"))
    nodes = reader.wait("prescribed exercises", lambda ns: buttons(ns, ("Back",)))
    nodes = check_page(reader, nodes, "prescriptions list", texts=["Back"], headings=["Prescriptions"])
    tiles = [n.name for n in buttons(nodes, ("Back",))]
    for t in tiles:
        said_once(nodes, t)
    check(not named(nodes, "Prescriptions", "label"), "the title is read twice (its shadow too)")
    log(f"prescriptions: {tiles}")
    exercise = tiles[0]
    press(reader, nodes, exercise)
    nodes = reader.wait("the player", all_of(has(exercise, "heading"), has("Audio settings", "push button")))
    nodes = check_page(reader, nodes, "prescription player", texts=["PRESCRIPTION", "Back", "Previous", "Next"],
                       headings=[exercise])
    count_downs = [n.name for n in nodes if re.fullmatch(r"\d+:\d\d", n.name)]
    check(len(count_downs) == 1, f"the count-down is read {len(count_downs)} times: {count_downs}")
    return nodes, exercise


def audio_settings(reader, nodes, exercise):
    press(reader, nodes, "Audio settings")
    nodes = reader.wait("the audio settings", has("Audio Settings", "dialog"))
    check_dialog(nodes, "Audio Settings", [exercise, "PRESCRIPTION", "Previous"])
    nodes = check_page(reader, nodes, "audio settings", headings=["Audio Settings"])
    boxes = {n.name: n.checked for n in nodes if n.role == "check box"}
    check(set(boxes) == {"Exercise Name", "Timing Cues", "Form Tips"}, f"the settings are not check boxes: {boxes}")
    press(reader, nodes, "Form Tips", "check box")
    nodes = reader.wait("Form Tips switched", lambda ns: [n for n in named(ns, "Form Tips", "check box")
                                                           if n.checked != boxes["Form Tips"]])
    press(reader, nodes, "Form Tips", "check box")  # as it was
    nodes = reader.wait("Form Tips back", lambda ns: [n for n in named(ns, "Form Tips", "check box")
                                                       if n.checked == boxes["Form Tips"]])
    press(reader, nodes, "CONFIRM")
    return reader.wait("the player again", all_of(lacks("Audio Settings", "dialog"), has(exercise, "heading")))


def preview(reader, nodes, exercise):
    press(reader, nodes, "Next")
    nodes = reader.wait("the preview of the next prescription", has("Next prescription", "dialog"))
    check_dialog(nodes, "Next prescription", ["PRESCRIPTION", "Audio settings"])
    nodes = check_page(reader, nodes, "preview", texts=["GET READY", "NEXT PRESCRIPTION", "Back", "Next"])
    check(len([n for n in nodes if re.fullmatch(r"\d+", n.name)]) <= 1, "the preview's count-down is read twice")
    press(reader, nodes, "Back")
    nodes = reader.wait("the player after the preview", all_of(lacks("Next prescription", "dialog"),
                                                                has(exercise, "heading")))
    press(reader, nodes, "Back")
    return reader.wait("the list again", has("Prescriptions", "heading"))


def relief(reader, host, keys):
    host.get_result(dict(keys, startingPage="relief", reliefId=1))
    nodes = reader.wait("the relief welcome", has("GET STARTED", "push button"))
    nodes = check_page(reader, nodes, "relief welcome", texts=["Close"], headings=["Welcome message"])
    press(reader, nodes, "GET STARTED")
    # The flow's first page is the Toe Touch assessment, which shows its info sheet first.
    nodes = close_info_sheet(reader, "Toe Touch")
    nodes = reader.wait("the relief assessment", lambda ns: [n for n in ns if n.role in ("radio button", "slider")])
    nodes = check_page(reader, nodes, "relief assessment", texts=["Back"], headings=["TOE TOUCH"])
    options = [n.name for n in nodes if n.role == "radio button"]
    if options:
        nodes = choose(reader, nodes, options[0], options[1:])
    else:
        nodes = set_slider(reader, nodes, 1)
    nodes = reader.wait("Confirm", has("Confirm", "push button"))
    press(reader, nodes, "Confirm")
    nodes = reader.wait("the relief prescription", has("PRESCRIPTION"))
    nodes = check_page(reader, nodes, "relief prescription", texts=["Back", "Audio settings", "Next"])
    check(any(n.role == "heading" for n in nodes), "the exercise's name is not a heading")
    # Next ends the exercise: the flow asks Toe Touch again, and "Shins" ends it.
    press(reader, nodes, "Next")
    nodes = close_info_sheet(reader, "Toe Touch")
    nodes = reader.wait("Toe Touch again", has("Shins", "radio button"))
    options = [n.name for n in nodes if n.role == "radio button"]
    nodes = choose(reader, nodes, "Shins", [o for o in options if o != "Shins"])
    nodes = reader.wait("Confirm", has("Confirm", "push button"))
    press(reader, nodes, "Confirm")
    nodes = reader.wait("the end of the relief flow", has("Confirmation message", "heading"))
    return check_page(reader, nodes, "relief success", texts=["Close", "TRY ANOTHER MOVE", "LEAVE FOR NOW"],
                      headings=["Confirmation message"])


def workout_sessions(reader, host, keys):
    host.get_result(dict(keys, startingPage="minis"))
    nodes = reader.wait("the sessions", has("Your Sessions", "heading"))
    nodes = reader.wait("the sessions' tiles", has("Morning Mobility", "push button"))
    nodes = check_page(reader, nodes, "sessions", texts=["Back"], headings=["Your Sessions"])
    press(reader, nodes, "Morning Mobility")
    nodes = reader.wait("the session details", all_of(has("Morning Mobility", "heading"), has("Get Started", "push button")))
    nodes = check_page(reader, nodes, "session details", texts=["Back", "Full Body"], headings=["Morning Mobility", "Warm Up"])
    about = [n.name for n in nodes if n.role == "push button" and n.name.startswith("About ")]
    check(about, "the exercises have no info buttons")
    exercise = about[0][len("About "):]
    press(reader, nodes, about[0])
    nodes = reader.wait("the exercise's video", has(exercise, "dialog"))
    check_dialog(nodes, exercise, ["Morning Mobility", "Get Started"])
    press(reader, nodes, "Close")
    nodes = reader.wait("the details again", all_of(lacks(exercise, "dialog"), has("Get Started", "push button")))
    press(reader, nodes, "Get Started")
    nodes = reader.wait("the session's first phase", has("STARTING IN"))
    nodes = check_page(reader, nodes, "session phase", texts=["STARTING IN", "Warm Up", "Back", "Next"])
    check([n for n in nodes if n.role == "heading" and n.name.startswith("Phase 1")], "the phase is not a heading")
    press(reader, nodes, "Next")
    nodes = reader.wait("the first exercise coming up", has("Next Exercise", "heading"))
    nodes = check_page(reader, nodes, "session coming up", texts=["GET READY", "Back", "Next"],
                       headings=["Next Exercise"])
    press(reader, nodes, "Next")
    nodes = reader.wait("the session's exercise", has("Audio settings", "push button"))
    nodes = check_page(reader, nodes, "session exercise", texts=["WARM UP", "Back", "Previous", "Next"])
    check(any(n.role == "heading" for n in nodes), "the exercise's name is not a heading")
    count_downs = [n.name for n in nodes if re.fullmatch(r"\d+:\d\d", n.name)]
    check(len(count_downs) == 1, f"the count-down is read {len(count_downs)} times: {count_downs}")
    # Back asks before leaving a session whose exercises play.
    press(reader, nodes, "Back")
    nodes = reader.wait("the leave dialog", has("Leave without finishing?", "dialog"))
    check_dialog(nodes, "Leave without finishing?", ["WARM UP", "Audio settings"])
    press(reader, nodes, "Stay and Finish")
    nodes = reader.wait("the exercise again", all_of(lacks("Leave without finishing?", "dialog"),
                                                     has("Audio settings", "push button")))
    # Next through the rest of the session, each screen as it comes.
    screens = {"exercise": has("Audio settings", "push button"), "coming up": has("Next Exercise", "heading"),
               "phase": has("STARTING IN"), "complete": has("Complete", "heading")}
    for _ in range(40):
        screen = next((name for name, shown in screens.items() if shown(nodes)), None)
        if screen == "complete":
            break
        check(screen, f"not a screen of the session: {[n for n in nodes if n.showing]}")
        press(reader, nodes, "Next")
        nodes = reader.wait(f"the screen after the {screen}", all_of(
            lambda ns, left=screens[screen]: not left(ns), lambda ns: any(shown(ns) for shown in screens.values())))
    nodes = check_page(reader, nodes, "session complete", texts=["Morning Mobility", "Close"], headings=["Complete"])
    press(reader, nodes, "Close")
    nodes = reader.wait("out of the session", lambda ns: named(ns, "Get Started", "push button")
                        or named(ns, "Your Sessions", "heading"))
    log(f"session closed on {'the details' if named(nodes, 'Get Started') else 'the sessions'}")


def session_builder(reader, host, keys):
    host.get_result(dict(keys, startingPage="session-builder"))
    nodes = reader.wait("the session builder", has("BUILD SESSION", "push button"))
    nodes = check_page(reader, nodes, "session builder", texts=["Back"], headings=["Session Builder"])
    build = named(nodes, "BUILD SESSION", "push button")[0]
    check(not build.enabled, "BUILD SESSION is not reported disabled before any answer")
    questions = {n.name: n.opens for n in nodes if n.opens}
    check(questions and all(o == "collapsed" for o in questions.values()), f"the questions: {questions}")
    order = [n for n in nodes if n.opens]
    first = order[0].name
    check(order[0].enabled and not any(n.enabled for n in order[1:]),
          f"only the first question opens before an answer, and says so: {order}")
    press(reader, nodes, first)
    nodes = reader.wait(f"{first!r} open", lambda ns: [n for n in named(ns, first) if n.opens == "expanded"])
    nodes = reader.wait("its answers", lambda ns: [n for n in ns if n.role in ("radio button", "check box")])
    answers = [n for n in nodes if n.role in ("radio button", "check box")]
    check(not any(a.checked for a in answers), f"an answer is checked before any choice: {answers}")
    press(reader, nodes, answers[0].name, answers[0].role)
    nodes = reader.wait(f"{answers[0].name!r} checked", lambda ns: [n for n in named(ns, answers[0].name, answers[0].role)
                                                                   if n.checked])
    second = order[1].name
    reader.wait(f"{second!r} enabled by the answer", lambda ns: [n for n in named(ns, second) if n.opens and n.enabled])
    log(f"session builder: {first!r} answered with {answers[0]!r}")


def dashboard_and_health_score(reader, host, keys):
    host.get_result(dict(keys, startingPage="movement-health-dashboard"))
    nodes = reader.wait("the dashboard", has("zafi Health Score", "push button"))
    nodes = check_page(reader, nodes, "dashboard", texts=["Close"], headings=["Movement\nHealth Dashboard"])
    press(reader, nodes, "zafi Health Score")
    nodes = reader.wait("the health score", lambda ns: [n for n in ns if re.fullmatch(r"Health score \d+ out of 100", n.name)])
    nodes = check_page(reader, nodes, "health score", texts=["Back"], headings=["Health Score", "Body Segments"])
    check(not named(nodes, "/100"), "the score is read twice")
    flags = [n.name for n in nodes if ", status " in n.name]
    check(flags and all(re.search(r", status (red|yellow|green|neutral)$", f) for f in flags),
          f"body flags without their status in words: {flags}")
    log(f"health score: {[n.name for n in nodes if n.name.startswith('Health score')]}, flags {flags}")
    press(reader, nodes, "Back")
    return reader.wait("the dashboard again", has("zafi Health Score", "push button"))


def leave_module(reader, host, nodes):
    try:
        press(reader, nodes, "Close")
    except Exception as e:  # the module may be gone before it answers the press
        check("disconnected" in str(e) or "NoReply" in str(e), f"pressing Close failed: {e}")
    check(host.wait_event("closeView"), "the dashboard's Close did not leave the module")
    check(host.wait_event("receiveResult"), "leaving sent no report")
    log("Close left the module with its report")


def walk(procs, tmp):
    env = start_session(procs, tmp)
    for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "HOME"):
        os.environ[key] = env[key]
    import pyatspi  # after the bus is known: it connects on first use
    url = start_backend(procs, env, tmp)
    host = Host(procs, env)
    reader = Reader(pyatspi)
    reader.find_app()
    keys = {"apiBaseUrl": url, "apiKey": API_KEY, "userId": "screen-reader-user", "startingPage": "directory"}
    host.get_result(keys)
    nodes = directory_and_list(reader, host)
    nodes = multiple_choice(reader, nodes)
    nodes = drop_down(reader, nodes)
    nodes = discrete_slider(reader, nodes)
    nodes = video_slider(reader, nodes)
    series(reader, nodes)
    nodes, exercise = prescriptions(reader, host, keys)
    nodes = audio_settings(reader, nodes, exercise)
    preview(reader, nodes, exercise)
    relief(reader, host, keys)
    workout_sessions(reader, host, keys)
    session_builder(reader, host, keys)
    nodes = dashboard_and_health_score(reader, host, keys)
    leave_module(reader, host, nodes)


if __name__ == "__main__":
    sys.exit(run("zafi-a11y-", walk))
