#!/usr/bin/env python3
"""Start-up of Velnor against a bare Qt WebEngine view, side by side in one run.

Runs `velnor` (in a copy of the bundled course, with no arguments) and
`velnor-bareview` (a frameless screen-sized QWebEngineView on the same home
page) RUNS times each (10 unless told), alternately, so that any drift of the
machine hits both alike, and prints the medians and their ratios against the
targets. Needs an X display of its own with no window manager:

  xvfb-run -a -s '-screen 0 1280x800x24' python3 bench/startup/startup-bench.py build

and, built in BUILD-DIR, the targets velnor, velnor-bareview, velnor_course and
velnor-mapwatch. The watcher needs Debian's libx11-dev (it comes with
libgl-dev, which scripts/setup.sh installs), libxdamage-dev and libxext-dev:
  apt-get install libxdamage-dev libxext-dev
then configure the build again. xvfb-run is in Debian's xvfb.

What is measured, each from the moment the program is started:

- Window mapped: velnor-mapwatch (mapwatch.cpp) selects SubstructureNotify
  on the root window before the program starts, and notes each MapNotify of a
  child of the root, that is of a top-level window (under Xvfb with no window
  manager they map straight onto the root), at the moment it reads it. A window
  is the program's when its _NET_WM_PID is the started process; popups, which
  a program places itself past any window manager (override-redirect), are
  not counted. The
  figure is the first map. The maps column counts them all until the page has
  loaded and the window is painted: Velnor must map its window once, while a
  top-level that Qt re-creates (as it does when the first OpenGL child, the
  web view's render widget, is added to a shown window) maps twice.
- Window painted: from its map on, the X Damage extension reports each drawing
  into the window; after each, the watcher grabs the whole screen in one
  request (MIT-SHM) and compares the window's pixels with the empty screen
  grabbed before the start. Qt maps its windows with no background, so until
  the program draws they show the empty screen. The window is painted when the
  pixels that changed are not all of one colour: a frame with something drawn
  on it. For Velnor that is the banner and the menu (today's first frame
  already holds them); for the bare view it is the page's first content, since
  its frame before that is one blank white. The same rule for both. The time
  is the X server's stamp (to the millisecond) on the drawing after which the
  frame was seen. --frames DIR keeps what each window showed at its map and
  when painted, as PPM pictures, to check the rule by eye.
- Home page loaded: both programs load the home page copied from the course
  with one line added, a load handler that writes a mark to the browser
  console. Qt prints console messages once its "js" logging category is on, so
  the moment the mark reaches standard error is the moment the page finished
  loading, measured the same way for both.
- Peak memory: the peak of the summed resident sets of the program's whole
  process tree (browser, renderer, GPU process), sampled every 10 ms until the
  page has loaded.

The watcher is a small C++ program on Xlib rather than Python (Debian's
python3-xlib, which besides serves only Debian's own python3): it sleeps on the
X connection and is woken by the server's events, away from this script's
threads that read standard error and walk /proc; it reads the server's time
stamps and the extensions' events through their C libraries; and it compares
a screen of pixels in a millisecond or two. Its times are on CLOCK_MONOTONIC,
the clock of Python's time.monotonic().
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

MARK = "velnor-bench-page-loaded"
PAGE_SIZE = os.sysconf("SC_PAGE_SIZE")
# Targets against the bare view (issue 14): the window on screen in half the time the bare
# view needs to map; the page loaded, and the memory at its peak, within a tenth of its own.
PAINTED_TARGET = 0.50
LOADED_TARGET = 1.10
MEMORY_TARGET = 1.10


def tree_rss(root):
    """Summed resident set (bytes) of root and all its descendants."""
    children = {}
    rss = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                fields = f.read().rsplit(b")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
            rss[int(entry)] = int(fields[21]) * PAGE_SIZE
        except (OSError, IndexError, ValueError):
            continue
    total, stack = 0, [root]
    while stack:
        pid = stack.pop()
        total += rss.get(pid, 0)
        stack.extend(children.get(pid, []))
    return total


class Watch:
    """velnor-mapwatch running beside one program: its events, as they come."""

    def __init__(self, argv):
        self.proc = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.proc.stdout.readline().strip() != "ready":
            self.proc.kill()
            raise RuntimeError(f"{argv[0]} did not start (is there a display?)")
        self.events = []  # (kind, time, window, pid, override-redirect)
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            kind, at, window, pid, *rest = line.split()
            with self.lock:
                self.events.append((kind, float(at), window, int(pid), rest == ["1"]))

    def of(self, pid):
        """The events of pid's top-level windows (popups left out)."""
        with self.lock:
            events = list(self.events)
        mine = {e[2] for e in events if e[0] == "map" and e[3] == pid and not e[4]}
        return [e for e in events if e[2] in mine and e[3] == pid]

    def close(self):
        self.proc.stdin.close()  # the watcher ends when its input does
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.reader.join(5)


def first(events, kind):
    return next((e for e in events if e[0] == kind), None)


def measure(argv, cwd, watch_argv):
    """One start of argv: a dict of its times (seconds from the start), maps and peak memory."""
    watch = Watch(watch_argv)
    try:
        env = dict(os.environ, QT_LOGGING_RULES="js=true")
        start = time.monotonic()
        proc = subprocess.Popen(argv, cwd=cwd, env=env, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL)
        loaded = threading.Event()
        loaded_at = [None]

        def read_stderr():
            for line in proc.stderr:
                if MARK.encode() in line and not loaded.is_set():
                    loaded_at[0] = time.monotonic()
                    loaded.set()

        reader = threading.Thread(target=read_stderr, daemon=True)
        reader.start()
        peak = 0
        deadline = start + 60
        while not loaded.is_set() and time.monotonic() < deadline and proc.poll() is None:
            peak = max(peak, tree_rss(proc.pid))
            loaded.wait(0.01)
        peak = max(peak, tree_rss(proc.pid))
        # A window may be drawn after the page has loaded (the bare view's content is): wait
        # for it a while, still counting maps.
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and proc.poll() is None:
            if first(watch.of(proc.pid), "painted"):
                break
            time.sleep(0.01)
        events = watch.of(proc.pid)
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    finally:
        watch.close()

    name = os.path.basename(argv[0])
    if loaded_at[0] is None:
        raise RuntimeError(f"{name}: the page never reported its load")
    if first(events, "reparent"):
        raise RuntimeError(f"{name}: a window manager took the window; run under xvfb-run, with none")
    maps = [e for e in events if e[0] == "map"]
    painted = first(events, "painted")
    if not maps:
        raise RuntimeError(f"{name}: no window of its own was mapped on the root "
                           "(a window manager frames them: run under xvfb-run, with none)")
    if not painted:
        raise RuntimeError(f"{name}: its window was never painted")
    last_painted = first([e for e in events if e[2] == maps[-1][2]], "painted")
    return {
        "mapped": maps[0][1] - start,
        "painted": painted[1] - start,
        "last painted": last_painted[1] - start if last_painted else float("nan"),
        "loaded": loaded_at[0] - start,
        "maps": len(maps),
        "peak": peak,
    }


def find_velnor(build):
    for path in ("app/velnor", "velnor"):
        if os.access(os.path.join(build, path), os.X_OK):
            return os.path.join(build, path)
    sys.exit(f"no velnor in {build}: build the velnor target")


def counts(samples):
    """How many times the window was mapped, run by run, in words."""
    seen = sorted({s["maps"] for s in samples})
    if len(seen) == 1:
        return f"{seen[0]} time(s) in each of {len(samples)} runs"
    return ", ".join(f"{n} time(s) in {sum(s['maps'] == n for s in samples)} runs" for n in seen)


def verdict(value, target):
    return "met" if value <= target else "NOT met"


def run_all(build, runs, frames_dir):
    """RUNS starts of each program, alternated: their measures by program."""
    watcher = os.path.join(build, "bench", "startup", "velnor-mapwatch")
    if not os.access(watcher, os.X_OK):
        sys.exit(f"no {watcher}: build the velnor-mapwatch target "
                 "(apt-get install libx11-dev libxdamage-dev libxext-dev, then configure again)")
    course = tempfile.mkdtemp(prefix="velnor-bench-course-")
    # The student's place and the engine's profile in folders of the bench's own (kept from one
    # start to the next, as a student's are), never the user's.
    student = tempfile.mkdtemp(prefix="velnor-bench-student-")
    os.environ["XDG_STATE_HOME"] = os.path.join(student, "state")
    os.environ["XDG_DATA_HOME"] = os.path.join(student, "data")
    try:
        shutil.copytree(os.path.join(build, "course"), course, dirs_exist_ok=True)
        home = os.path.join(course, "info", "txHome.htm")
        with open(home, "a", encoding="ascii") as f:
            f.write(f'<script>addEventListener("load", () => console.log("{MARK}"));</script>\n')
        programs = {
            "velnor": [find_velnor(build)],
            "bare view": [os.path.join(build, "bench", "startup", "velnor-bareview"), "file://" + home],
        }
        results = {name: [] for name in programs}

        def watch_argv(name, run):
            if not frames_dir:
                return [watcher]
            frames = os.path.join(frames_dir, f"{run + 1:02d}-{name.replace(' ', '')}")
            os.makedirs(frames, exist_ok=True)
            return [watcher, "-d", frames]

        measure(programs["velnor"], course, [watcher])  # warm the file cache for both
        for run in range(runs):
            for name, argv in programs.items():  # alternate, so drift hits both alike
                r = measure(argv, course, watch_argv(name, run))
                results[name].append(r)
                print(f"run {run + 1}/{runs} {name}: mapped {r['mapped'] * 1000:.0f} ms, painted "
                      f"{r['painted'] * 1000:.0f} ms, loaded {r['loaded'] * 1000:.0f} ms, maps {r['maps']}",
                      file=sys.stderr)
        return results
    finally:
        shutil.rmtree(course, ignore_errors=True)
        shutil.rmtree(student, ignore_errors=True)


def median(samples, key):
    """The median of one measure; a run that lacks it (nan) is left out."""
    values = [s[key] for s in samples if s[key] == s[key]]
    return statistics.median(values) if values else float("nan")


def report(results, runs):
    med = {name: {key: median(samples, key) for key in ("mapped", "painted", "last painted", "loaded", "peak")}
           for name, samples in results.items()}
    print(f"start-up, median of {runs} interleaved runs, ms from the program's start")
    print(f"{'program':<11}{'window mapped':>15}{'window painted':>16}{'page loaded':>13}"
          f"{'peak memory (MiB)':>19}{'maps':>7}")
    for name, m in med.items():
        maps = sorted({s["maps"] for s in results[name]})
        maps = str(maps[0]) if len(maps) == 1 else f"{maps[0]}-{maps[-1]}"
        print(f"{name:<11}{m['mapped'] * 1000:>15.0f}{m['painted'] * 1000:>16.0f}{m['loaded'] * 1000:>13.0f}"
              f"{m['peak'] / 2**20:>19.1f}{maps:>7}")

    v, b = med["velnor"], med["bare view"]
    painted = v["painted"] / b["mapped"]
    loaded = v["loaded"] / b["loaded"]
    memory = v["peak"] / b["peak"]
    print("velnor against the bare view")
    print(f"  window mapped and painted  {painted:.3f}x the bare view's mapping "
          f"(target <= {PAINTED_TARGET:.2f}x)  {verdict(painted, PAINTED_TARGET)}")
    print(f"  window mapped              {v['mapped'] / b['mapped']:.3f}x the bare view's mapping")
    print(f"  home page loaded           {loaded:.3f}x (target <= {LOADED_TARGET:.2f}x)  "
          f"{verdict(loaded, LOADED_TARGET)}")
    print(f"  peak memory                {memory:.3f}x (target <= {MEMORY_TARGET:.2f}x)  "
          f"{verdict(memory, MEMORY_TARGET)}")
    once = all(s["maps"] == 1 for s in results["velnor"])
    print(f"  top-level window mapped    {counts(results['velnor'])} "
          f"(target: exactly once)  {'met' if once else 'NOT met'}")
    if not once:
        print(f"  its last window painted at {v['last painted'] * 1000:.0f} ms (median)")


def main():
    parser = argparse.ArgumentParser(usage="%(prog)s BUILD-DIR [RUNS] [--frames DIR]   (-h tells more)",
                                     epilog=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("build", metavar="BUILD-DIR")
    parser.add_argument("runs", metavar="RUNS", nargs="?", type=int, default=10)
    parser.add_argument("--frames", metavar="DIR", help="keep each window's picture at its map and when painted")
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        sys.exit("startup-bench.py: no display; run it under "
                 "xvfb-run -a -s '-screen 0 1280x800x24' (Debian's xvfb), see -h")
    report(run_all(os.path.abspath(args.build), args.runs, args.frames), args.runs)


if __name__ == "__main__":
    main()
