#!/usr/bin/env python3
"""Start-up of Velnor against a bare Qt WebEngine view, side by side in one run.

Both programs load the same home page, copied from the bundled course with one
line added: a load handler that writes a mark to the browser console. Qt prints
console messages once its "js" logging category is on, so the moment the mark
reaches standard error is the moment the page finished loading, measured the
same way for both. Memory is the peak of the summed resident sets of the
program's whole process tree (browser, renderer, GPU process), sampled every
10 ms until the page has loaded.

usage: startup-bench.py BUILD-DIR [RUNS]   (needs a display: run under xvfb-run)
"""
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


def measure(argv, cwd):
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
    proc.terminate()
    try:
        proc.wait(5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    if loaded_at[0] is None:
        raise RuntimeError(f"{argv[0]}: the page never reported its load")
    return loaded_at[0] - start, peak


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    course = tempfile.mkdtemp(prefix="velnor-bench-course-")
    try:
        shutil.copytree(os.path.join(build, "course"), course, dirs_exist_ok=True)
        home = os.path.join(course, "info", "txHome.htm")
        with open(home, "a", encoding="ascii") as f:
            f.write(f'<script>addEventListener("load", () => console.log("{MARK}"));</script>\n')
        programs = {
            "velnor": [os.path.join(build, "velnor")],
            "bare view": [os.path.join(build, "bench", "startup", "velnor-bareview"), "file://" + home],
        }
        results = {name: [] for name in programs}
        measure(programs["velnor"], course)  # warm the file cache for both
        for _ in range(runs):
            for name, argv in programs.items():  # alternate, so drift hits both alike
                results[name].append(measure(argv, course))
    finally:
        shutil.rmtree(course, ignore_errors=True)

    print(f"start-up until the home page has loaded, median of {runs} runs")
    print(f"{'program':<12}{'time (ms)':>12}{'peak memory (MiB)':>20}")
    med = {}
    for name, samples in results.items():
        t = statistics.median(s[0] for s in samples) * 1000
        m = statistics.median(s[1] for s in samples) / 2**20
        med[name] = (t, m)
        print(f"{name:<12}{t:>12.0f}{m:>20.1f}")
    time_ratio = med["velnor"][0] / med["bare view"][0]
    mem_ratio = med["velnor"][1] / med["bare view"][1]
    print(f"velnor / bare view: time {time_ratio:.3f}x (target <= 1.15x), "
          f"peak memory {mem_ratio:.3f}x (target <= 1.10x)")


if __name__ == "__main__":
    main()
