#!/usr/bin/python3
"""Key-to-pixels latency of coinwise, against a bare Qt line edit.

Runs on the X display in DISPLAY (bench/run_latency.sh starts a private Xvfb
for it). Each action is sent as keys with XTEST; the clock stops at the DAMAGE event
after which the window's image shows what it finally shows: an existing
window must match its final frame except for single-pixel columns (a caret
blinks that way), a new window must match it in almost every pixel. The final
frame is the one the window holds once it has been quiet for a while. Every
action's answer is then read back (through the clipboard for texts) and a
wrong one fails the run.

Open, Save As and Export are timed from the key to the file dialog painted,
and from Return on a name typed into it to the answer: the calculation
opened and painted with its results, or the file written and the window
behind the dialog painted again. What they open, save and export is read
back (the results by Copy Results, the files from the disk).

usage: probe.py COINWISE BASELINE [--runs N] [--check] [--only NAME,...] [--keep FOLDER]
"""

import argparse
import os
import select
import shutil
import subprocess
import sys
import time

import numpy
from Xlib import X, XK, display, error
from Xlib.ext import damage, xtest

QUIET = 0.12  # seconds without damage that end a sample
TIMEOUT = 5.0  # seconds a sample may take before the run fails
NEW_WINDOW_MATCH = 0.995  # share of pixels a new window must show
# The keys of the characters typed that are not their own keys' names.
KEY_NAMES = {".": "period", " ": "space", "/": "slash", "-": "minus", "\n": "Return"}


class ProbeError(Exception):
    pass


class Session:
    """One X connection watching every top-level window for damage."""

    def __init__(self):
        self.d = display.Display()
        # A window may be gone before its damage is asked for; that is no fault.
        self.d.set_error_handler(lambda *_: None)
        if not self.d.has_extension("DAMAGE") or not self.d.has_extension("XTEST"):
            raise ProbeError("the X server lacks DAMAGE or XTEST")
        self.d.damage_query_version()
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.damages = {}
        self.wm_name = self.d.intern_atom("_NET_WM_NAME")
        self.utf8 = self.d.intern_atom("UTF8_STRING")
        for child in self.root.query_tree().children:
            self.watch(child)
        self.d.sync()

    def watch(self, window):
        if window.id in self.damages:
            return
        try:
            self.damages[window.id] = window.damage_create(damage.DamageReportNonEmpty)
        except error.XError:
            pass

    def title(self, window):
        try:
            prop = window.get_full_property(self.wm_name, self.utf8)
            if prop:
                return prop.value.decode("utf-8", "replace")
            name = window.get_wm_name()
            return name if isinstance(name, str) else ""
        except error.XError:
            return ""

    def find(self, title):
        for child in self.root.query_tree().children:
            try:
                if child.get_attributes().map_state != X.IsViewable:
                    continue
            except error.XError:
                continue
            if self.title(child) == title:
                return child
        return None

    def wait_window(self, title, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.pump(0.02)
            window = self.find(title)
            if window:
                return window
        raise ProbeError(f'no window "{title}" appeared')

    def wait_gone(self, window, timeout=5.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.pump(0.02)
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    return
            except error.XError:
                return
        raise ProbeError("a window did not close")

    def pump(self, timeout):
        """Handles events until damage is reported or `timeout` seconds have
        passed; returns the times at which damage was reported."""
        damaged = []
        end = time.perf_counter() + timeout
        while True:
            while self.d.pending_events():
                event = self.d.next_event()
                now = time.perf_counter()
                if event.type == X.CreateNotify:
                    self.watch(event.window)
                elif event.type == self.d.extension_event.DamageNotify:
                    self.d.damage_subtract(event.damage)
                    damaged.append(now)
            left = end - time.perf_counter()
            if damaged or left <= 0:
                return damaged
            self.d.flush()
            select.select([self.d.fileno()], [], [], left)

    def settle(self, quiet=0.3, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self.pump(quiet):
                return
        raise ProbeError("the screen did not come to rest")

    def image(self, window):
        geometry = window.get_geometry()
        raw = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        pixels = numpy.frombuffer(raw.data, dtype=numpy.uint32)
        return pixels.reshape(geometry.height, -1)[:, : geometry.width].copy()

    def keycode(self, name):
        keysym = XK.string_to_keysym(name)
        if keysym == 0 and len(name) == 1:
            keysym = ord(name)
        code = self.d.keysym_to_keycode(keysym)
        if not code:
            raise ProbeError(f"no key for {name}")
        return code

    def send(self, chord):
        """Presses a key chord such as "Return", "alt+c" or "5" and lets it go."""
        names = chord.split("+")
        modifiers = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L"}
        codes = [self.keycode(modifiers.get(name, name)) for name in names]
        for code in codes:
            xtest.fake_input(self.d, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.flush()

    def keys(self, *chords, text=""):
        for chord in chords:
            self.send(chord)
            self.settle(0.05)
        for character in text:
            self.send(KEY_NAMES.get(character, character))
        self.settle()

    def focus(self, window):
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self.d.sync()


def caret_only(before, after):
    """Whether two frames differ in isolated single-pixel columns at most."""
    columns = numpy.flatnonzero((before != after).any(axis=0))
    return not numpy.any(numpy.diff(columns) == 1)


def measure(session, trigger, target, new_title=None, done=None):
    """Sends `trigger`, then follows the damage until the screen is quiet.
    `target` is the window whose pixels count (None: the new window titled
    `new_title`). With `done`, a check polled until it holds (a file written),
    the answer is also not there before it holds. Returns the latency in
    milliseconds, the target and its final image."""
    session.settle(0.15)
    frames = []  # (time of the damage, image it was read after)
    start = time.perf_counter()
    trigger()
    last = start
    finished = None  # when `done` first held
    end = start + TIMEOUT
    while True:
        waiting = done is not None and finished is None
        damaged = session.pump(0.002 if waiting else (QUIET if frames or finished else 0.5))
        now = time.perf_counter()
        if waiting and done():
            finished = now
            continue
        if now > end:
            titles = [session.title(child) for child in session.root.query_tree().children]
            raise ProbeError(f"the action never came to rest ({new_title or 'a window'}; "
                             f"{len(frames)} frames; windows: {[t for t in titles if t]})")
        if not damaged:
            if waiting or (finished and now - max(last, finished) < QUIET):
                continue
            if frames or finished or (target is None and new_title and session.find(new_title)):
                break
            continue
        if target is None:
            target = session.find(new_title)
            if target is None:
                continue
        try:
            frames.append((damaged[-1], session.image(target)))
        except error.XError:
            continue
        last = damaged[-1]
    if target is None:
        raise ProbeError(f'no window "{new_title}" appeared')
    final = session.image(target)
    matches = []
    for _, image in frames:
        if image.shape != final.shape:
            matches.append(False)
        elif new_title:
            matches.append(numpy.mean(image == final) >= NEW_WINDOW_MATCH)
        else:
            matches.append(caret_only(image, final))
    if os.environ.get("PROBE_DEBUG"):
        for (when, image), match in zip(frames, matches):
            same = image.shape == final.shape
            columns = numpy.flatnonzero((image != final).any(axis=0)) if same else []
            share = numpy.mean(image == final) if same else 0
            print(f"  {(when - start) * 1000:7.1f} ms match={match} share={share:.4f} "
                  f"columns={list(columns[:12])}", file=sys.stderr)
    first = len(matches)
    while first > 0 and matches[first - 1]:
        first -= 1
    painted = frames[first][0] if first < len(frames) else (finished or last)
    if finished:
        painted = max(painted, finished)
    return (painted - start) * 1000.0, target, final


def clipboard(session, chords):
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"", check=True)
    session.keys(*chords)
    for _ in range(50):
        result = subprocess.run(
            ["xclip", "-selection", "clipboard", "-o"], capture_output=True, check=False
        )
        if result.stdout:
            return result.stdout.decode("latin-1")
        time.sleep(0.1)
    return ""


def expect(name, what, shown, expected):
    if shown != expected:
        raise ProbeError(f"{name}: {what} shown as {shown!r}, expected {expected!r}")


def same_frames(name, frames):
    """Every sample of an action must end on the same picture."""
    for index, frame in enumerate(frames[1:], 2):
        if frame.shape != frames[0].shape or not caret_only(frame, frames[0]):
            raise ProbeError(f"{name}: sample {index} ended on another picture than the first")


def start(program, *arguments):
    return subprocess.Popen([program, *arguments], stdout=subprocess.DEVNULL)


def digit_samples(session, window, runs, name):
    """Types 5 into the focused empty field, then takes it back."""
    times, frames = [], []
    for _ in range(runs):
        latency, _, final = measure(session, lambda: session.send("5"), window)
        times.append(latency)
        frames.append(final)
        session.keys("BackSpace")
    same_frames(name, frames)
    return times


def run_baseline(session, baseline, runs):
    process = start(baseline, "--line-edit")
    try:
        window = session.wait_window("Minimal")
        session.focus(window)
        session.settle()
        times = digit_samples(session, window, runs, "line edit")
        shown = clipboard(session, ["5", "ctrl+a", "ctrl+c"])
        expect("line edit", "the digit", shown, "5")
        return {"bare Qt line edit, a digit": times}
    finally:
        process.terminate()
        process.wait()


def open_from_menu(session, main, item, title):
    session.focus(main)
    session.keys("alt+c")
    session.send(item)
    return session.wait_window(title)


# The files the file commands open: a small calculation, and the cash flows
# the box holds at most (13,107 lines of three characters: 65,533 of its
# 65,535 with the line breaks), 9 paid at once and 1 received every month.
SMALL_FILE = (
    "coinwise-calculation=1\ncalculator=compound-interest\nunknown=future-value\n"
    "periods-per-year=4\nperiods=40\nrate=8\npresent-value=1000\nfuture-value=\n"
)
LARGEST_FLOWS = 13107
BIG_FILE = (
    "coinwise-calculation=1\ncalculator=discounted-cash-flow\nflows-per-year=12\n"
    "discount-rate=10\nline=9 0\n" + "line=0 1\n" * (LARGEST_FLOWS - 1)
)
SCHEDULE_ROWS = 766


def file_written(path):
    return lambda: os.path.exists(path)


def copied_results(session, window):
    """The open calculator's results as Copy Results puts them on the clipboard."""
    session.focus(window)
    return clipboard(session, ["ctrl+shift+c"])


def file_dialog(session, owner, chord, title):
    """Opens a file dialog from `owner` by its key; the latency and the dialog."""
    session.focus(owner)
    latency, dialog, final = measure(session, lambda: session.send(chord), None, title)
    return latency, dialog, final


def open_samples(session, main, runs, folder, name, text, title, answers):
    """Ctrl+O to the dialog painted, and Return on the file's name to its
    calculator painted with its results, read back once."""
    path = os.path.join(folder, name)
    with open(path, "w", encoding="ascii") as file:
        file.write(text)
    dialog_times, open_times, frames = [], [], []
    for run in range(runs):
        latency, chooser, _ = file_dialog(session, main, "ctrl+o", "Open")
        dialog_times.append(latency)
        session.keys(text=path)
        latency, calculator, final = measure(session, lambda: session.send("Return"), None, title)
        open_times.append(latency)
        frames.append(final)
        session.wait_gone(chooser)
        if run == runs - 1:
            shown = copied_results(session, calculator)
            for answer in answers:
                expect(f"open {name}", "the results", answer in shown, True)
        session.focus(calculator)
        session.keys("Escape")
        session.wait_gone(calculator)
    same_frames(f"open {name}", frames)
    return dialog_times, open_times


def run_open(session, main, runs, folder, only, results):
    if "open" in only:
        dialog_times, open_times = open_samples(
            session, main, runs, folder, "plan.coinwise", SMALL_FILE, "Compound Interest",
            ["2208.04"])
        results["Ctrl+O to the file dialog"] = dialog_times
        results["Return to a calculation opened"] = open_times
    if "open-big" in only:
        _, open_times = open_samples(
            session, main, runs, folder, "flows.coinwise", BIG_FILE, "Discounted Cash Flow",
            ["111.00", "13.33"])
        results["Return to 13,107 flows opened"] = open_times


def run_save_as(session, main, runs, folder, results):
    """Save As from a calculator opened from a file: the key to the dialog, and
    Return on a new name to the file written and the dialog repainted."""
    plan = os.path.join(folder, "plan.coinwise")
    with open(plan, "w", encoding="ascii") as file:
        file.write(SMALL_FILE)
    session.focus(main)
    session.keys("ctrl+o")
    chooser = session.wait_window("Open")
    session.keys(text=plan)
    session.keys("Return")
    session.wait_gone(chooser)
    calculator = session.wait_window("Compound Interest")
    dialog_times, save_times = [], []
    for run in range(runs):
        latency, chooser, _ = file_dialog(session, calculator, "ctrl+shift+s", "Save As")
        dialog_times.append(latency)
        path = os.path.join(folder, f"saved{run}.coinwise")
        session.keys(text=path[: -len(".coinwise")])  # the program adds the extension
        latency, _, _ = measure(session, lambda: session.send("Return"), calculator,
                                done=file_written(path))
        save_times.append(latency)
        session.wait_gone(chooser)
        with open(path, encoding="utf-8") as file:
            saved = file.read().splitlines()
        # Every text as the dialog shows it, the one calculated among them.
        for line in ("calculator=compound-interest", "future-value=2208.04"):
            expect("save as", f"the line {line} in {saved}", line in saved, True)
    session.focus(calculator)
    session.keys("Escape")
    session.wait_gone(calculator)
    results["Ctrl+Shift+S to the file dialog"] = dialog_times
    results["Return to a calculation saved"] = save_times


def check_export(path):
    """The exported schedule read back: every payment's row of the CSV, or the
    PDF's pages ending with the last payment and the last year's totals."""
    if path.endswith(".csv"):
        with open(path, encoding="utf-8", newline="") as file:
            rows = file.read().split("\r\n")
        expect("export csv", "the heading", rows[0].startswith("Payment Number,Due Date,"), True)
        expect("export csv", "the rows", len(rows), SCHEDULE_ROWS + 2)
        expect("export csv", "the last row", rows[-2].startswith(f"{SCHEDULE_ROWS},"), True)
        expect("export csv", "the last remaining principal", rows[-2].endswith(",0.00"), True)
        return
    text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                          check=True).stdout.decode("latin-1")
    pages = text.count("\f")
    last = text.rfind(f" {SCHEDULE_ROWS} ")
    expect("export pdf", "the pages", pages, 21)
    expect("export pdf", "the last payment", last >= 0 and "Annual Totals:" in text[last:], True)


def export_samples(session, schedule, runs, folder, extension):
    dialog_times, export_times = [], []
    for run in range(runs):
        latency, chooser, _ = file_dialog(session, schedule, "ctrl+e", "Export")
        dialog_times.append(latency)
        path = os.path.join(folder, f"schedule{run}.{extension}")
        session.keys(text=path)
        latency, _, _ = measure(session, lambda: session.send("Return"), schedule,
                                done=file_written(path))
        export_times.append(latency)
        session.wait_gone(chooser)
        if run == runs - 1:
            check_export(path)
    return dialog_times, export_times


def open_loan(session, main, payments):
    dialog = open_from_menu(session, main, "l", "Loan Amortization")
    session.settle()
    session.keys(text="Probe")
    session.keys("Tab", "Tab", "Tab", text=str(payments))
    session.keys("Tab", text="7")
    session.keys("Tab", text="100000")
    return dialog


def run_export(session, main, runs, folder, only, results):
    """Export of the longest schedule from its window, as CSV and as PDF."""
    dialog = open_loan(session, main, SCHEDULE_ROWS)
    session.focus(dialog)
    session.keys("Return", "space")  # Calculate, then Schedule, which has the focus
    schedule = session.wait_window("Loan Amortization Schedule")
    session.settle()
    if "export-csv" in only:
        dialog_times, export_times = export_samples(session, schedule, runs, folder, "csv")
        results["Ctrl+E to the file dialog"] = dialog_times
        results["Return to the schedule as CSV"] = export_times
    if "export-pdf" in only:
        _, export_times = export_samples(session, schedule, runs, folder, "pdf")
        results["Return to the schedule as PDF"] = export_times
    session.focus(schedule)
    session.keys("Escape")
    session.wait_gone(schedule)
    session.focus(dialog)
    session.keys("Escape")
    session.wait_gone(dialog)


def run_chart(session, main, runs, results):
    """Ctrl+G from a calculated loan to its chart painted, and the chart resized."""
    dialog = open_loan(session, main, SCHEDULE_ROWS)
    session.focus(dialog)
    session.keys("Return")
    open_times, resize_times, frames = [], [], []
    sizes = ((900, 640), (640, 480))
    for run in range(runs):
        session.focus(dialog)
        latency, chart, final = measure(session, lambda: session.send("ctrl+g"), None,
                                        "Loan Chart - probe")
        open_times.append(latency)
        frames.append(final)
        for width, height in sizes:
            def resize():
                chart.configure(width=width, height=height)
                session.d.flush()
            latency, _, final = measure(session, resize, chart)
            resize_times.append(latency)
            expect("chart", "the size", final.shape, (height, width))
        session.focus(chart)
        session.keys("Escape")
        session.wait_gone(chart)
    same_frames("chart", frames)
    session.focus(dialog)
    session.keys("Escape")
    session.wait_gone(dialog)
    results["Ctrl+G to the loan's chart"] = open_times
    results["the chart resized"] = resize_times


def run_coinwise(session, coinwise, runs, only, folder):
    process = start(coinwise)
    results = {}
    try:
        main = session.wait_window("Coinwise")
        session.focus(main)
        session.settle()

        if "menu" in only:
            times, frames = [], []
            for _ in range(runs):
                session.keys("alt+c")
                latency, dialog, final = measure(
                    session, lambda: session.send("l"), None, "Loan Amortization"
                )
                times.append(latency)
                frames.append(final)
                session.keys("Escape")
                session.wait_gone(dialog)
            same_frames("menu", frames)
            results["Loan Amortization from the menu"] = times

        if "digit" in only or "calculate" in only:
            dialog = open_from_menu(session, main, "c", "Compound Interest")
            session.settle()
            session.keys("Tab")  # to the number of periods
            if "digit" in only:
                results["a digit in a field"] = digit_samples(session, dialog, runs, "digit")
            if "calculate" in only:
                session.keys(text="40")
                session.keys("Tab", text="8")
                session.keys("Tab", text="1000")
                times, frames = [], []
                for _ in range(runs):
                    latency, _, final = measure(session, lambda: session.send("Return"), dialog)
                    times.append(latency)
                    frames.append(final)
                    # The future value is emptied for the next Calculate.
                    session.keys("Tab", "Tab", "Tab", "Tab", "BackSpace", "shift+Tab")
                session.keys("Return")
                shown = clipboard(session, ["Tab", "Tab", "Tab", "Tab", "ctrl+c"])
                expect("calculate", "the future value", shown, "2208.04")
                same_frames("calculate", frames)
                results["Calculate to the result"] = times
            session.keys("Escape")
            session.wait_gone(dialog)

        for payments, lines in ((10, 31), (766, 911)):
            label = f"schedule, {payments} payments"
            if "schedule" not in only:
                continue
            dialog = open_loan(session, main, payments)
            times, frames = [], []
            for run in range(runs):
                session.focus(dialog)
                session.keys("Return")  # Calculate: Schedule has the focus
                latency, schedule, final = measure(
                    session, lambda: session.send("space"), None, "Loan Amortization Schedule"
                )
                times.append(latency)
                frames.append(final)
                if run == runs - 1:
                    text = clipboard(session, ["ctrl+a", "ctrl+c"])
                    rows = text.split("\r\n") if "\r\n" in text else text.split("\n")
                    expect(label, "the count of payments",
                           " Number of Payments:" in text and f"{payments:4d}" in rows[6], True)
                    expect(label, "the last payment's line",
                           any(row.startswith(f"    {payments:4d}    ") for row in rows), True)
                session.keys("Escape")
                session.wait_gone(schedule)
            same_frames(label, frames)
            results[label] = times
            session.focus(dialog)
            session.keys("Escape")
            session.wait_gone(dialog)

        if "paste" in only:
            # The most the box holds, so that all of it must be read back.
            flows = "\n".join(f"{k % 10} {k * 7 % 10}" for k in range(LARGEST_FLOWS))
            times, frames = [], []
            dialog = open_from_menu(session, main, "f", "Discounted Cash Flow")
            session.settle()
            session.keys("Tab")  # to the cash-flow box
            for run in range(runs):
                copier = subprocess.Popen(
                    ["xclip", "-selection", "clipboard", "-i", "-loops", "1"],
                    stdin=subprocess.PIPE,
                )
                copier.communicate(flows.encode("ascii"))
                time.sleep(0.1)
                latency, _, final = measure(session, lambda: session.send("ctrl+v"), dialog)
                times.append(latency)
                frames.append(final)
                copier.wait(timeout=5)
                if run == runs - 1:
                    shown = clipboard(session, ["ctrl+a", "ctrl+c"]).replace("\r\n", "\n")
                    expect("paste", "the lines read back", shown.count("\n") + 1, LARGEST_FLOWS)
                    expect("paste", "the text read back", shown == flows, True)
                session.keys("ctrl+a", "BackSpace")
            same_frames("paste", frames)
            session.keys("Escape")
            session.wait_gone(dialog)
            results["paste of 13,107 lines"] = times

        run_open(session, main, runs, folder, only, results)
        if "save-as" in only:
            run_save_as(session, main, runs, folder, results)
        if "export-csv" in only or "export-pdf" in only:
            run_export(session, main, runs, folder, only, results)
        if "chart" in only:
            run_chart(session, main, runs, results)
        return results
    finally:
        process.terminate()
        process.wait()


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("coinwise")
    parser.add_argument("baseline")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--check", action="store_true", help="3 samples; checks the answers only")
    parser.add_argument("--keep", metavar="FOLDER", help="writes the files into FOLDER and leaves them")
    parser.add_argument("--only", default="digit,calculate,menu,schedule,paste,baseline,"
                        "open,open-big,save-as,export-csv,export-pdf,chart")
    arguments = parser.parse_args()
    runs = 3 if arguments.check else arguments.runs
    only = set(arguments.only.split(","))
    session = Session()
    try:
        results = {}
        if "baseline" in only:
            results.update(run_baseline(session, arguments.baseline, runs))
        # The files opened, saved and exported, at a path typed as keys.
        folder = arguments.keep or f"/tmp/coinwise-probe-{os.getpid()}"
        os.makedirs(folder, exist_ok=bool(arguments.keep))
        try:
            results.update(run_coinwise(session, arguments.coinwise, runs, only, folder))
        finally:
            if not arguments.keep:
                shutil.rmtree(folder, ignore_errors=True)
    except ProbeError as failure:
        print(f"probe.py: {failure}", file=sys.stderr)
        return 1
    if arguments.check:
        print(f"every answer painted as expected ({runs} samples each)")
        return 0
    print(f"{'action':40} {'median':>8} {'90th':>8} {'worst':>8}  (ms, {runs} samples)")
    for name, times in results.items():
        print(f"{name:40} {percentile(times, 0.5):8.1f} {percentile(times, 0.9):8.1f} {max(times):8.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
