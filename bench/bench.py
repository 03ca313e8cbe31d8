#!/usr/bin/python3
"""Runs the benchmarks inside tests/headless/run.sh and prints one table.

    bench.py --build BUILD_DIR --port PORT [--runs 15] [--windows 20] [--results DIR]

BUILD_DIR holds zvr-browser built with ZVR_START_ADDRESS=http://127.0.0.1:PORT/bench.html and
the programs of bench/ (bench/run.sh prepares both). Every browser loads the same page from the
server started here; the page requests /loaded from its load handler, and the server stamps
that request with the same monotonic clock that stamped the browser's start (the page's own
clock, performance.timeOrigin + now(), is logged beside it as a check).
"""

import argparse
import http.server
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import threading
import time
from urllib.parse import parse_qs, urlparse

MIB = 1024 * 1024
PARK = (1000, 760)  # below the window: nothing hovered
HOTSPOT = (805, 25)  # on Back
LINK = (200, 250)  # in the page's big target=_blank link
CLOSE = (1016, 8)
# Every engine keeps drawing for a few seconds after the load (Xvfb busy, ~150 wakeups/s),
# then goes quiet: idle is measured after this.
SETTLE = 7

PAGE = """<!doctype html>
<html lang=cs><head><meta charset=utf-8><title>%(title)s</title>
<style>
  body { font: 14px sans-serif; margin: 0; }
  #big { display: block; position: absolute; left: 0; top: 0; width: 600px; height: 300px;
         background: #cde; color: #024; font-size: 28px; }
  main { position: absolute; top: 320px; left: 16px; right: 16px; }
</style></head>
<body>
<a id=big target=_blank href="/child.html">%(link)s</a>
<main>%(text)s</main>
<script>
  addEventListener('load', () => {
    const now = performance.timeOrigin + performance.now();
    fetch('/loaded?page=%(name)s&t=' + now, {cache: 'no-store'});
  });
</script>
</body></html>
"""

TEXT = "".join(
    "<h2>Odstavec %d</h2><p>%s</p>" % (i, "Příliš žluťoučký kůň úpěl ďábelské ódy. " * 12)
    for i in range(1, 9))


def log(*args):
    print("bench:", *args, file=sys.stderr, flush=True)


# --- The page server ---


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port):
        super().__init__(("127.0.0.1", port), Handler)
        self.cond = threading.Condition()
        self.loads = []  # (page, monotonic seconds, page's own wall clock ms)


class Handler(http.server.BaseHTTPRequestHandler):

    def do_GET(self):
        now = time.monotonic()
        url = urlparse(self.path)
        if url.path == "/loaded":
            query = parse_qs(url.query)
            with self.server.cond:
                self.server.loads.append(
                    (query.get("page", ["?"])[0], now, float(query.get("t", ["0"])[0])))
                self.server.cond.notify_all()
            self.reply(204, b"", "text/plain")
        elif url.path in ("/bench.html", "/child.html"):
            name = url.path[1:-5]
            body = PAGE % {
                "title": "Bench" if name == "bench" else "Child",
                "name": name,
                "link": "Nové okno" if name == "bench" else "Další okno",
                "text": TEXT,
            }
            self.reply(200, body.encode(), "text/html; charset=utf-8")
        else:
            self.reply(404, b"", "text/plain")

    def reply(self, code, body, kind):
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def wait_load(server, page, after, timeout):
    """The first load report of `page` stamped after `after`, or None."""
    deadline = time.monotonic() + timeout
    with server.cond:
        while True:
            for load in server.loads:
                if load[0] == page and load[1] >= after:
                    return load
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            server.cond.wait(left)


# --- Processes ---


def read(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


def parent_and_state(pid):
    stat = read("/proc/%d/stat" % pid)
    if not stat:
        return None, None
    fields = stat[stat.rfind(")") + 2:].split()
    return int(fields[1]), fields[0]


def alive(pid):
    state = parent_and_state(pid)[1]
    return state is not None and state not in ("Z", "X")


def tree(root):
    """root and all its descendants that are alive."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            parent, state = parent_and_state(int(entry))
            if parent is not None and state not in ("Z", "X"):
                parents[int(entry)] = parent
    found = [root] if root in parents else []
    grew = True
    while grew:
        grew = False
        for pid, parent in parents.items():
            if parent in found and pid not in found:
                found.append(pid)
                grew = True
    return found


def name(pid):
    return read("/proc/%d/comm" % pid).strip()


def status_field(pid, field):
    match = re.search(r"^%s:\s+(\d+)" % field, read("/proc/%d/status" % pid), re.M)
    return int(match.group(1)) if match else 0


def rss(pid):
    return status_field(pid, "VmRSS") * 1024


def rollup(pid, field):
    match = re.search(r"^%s:\s+(\d+) kB" % field, read("/proc/%d/smaps_rollup" % pid), re.M)
    return int(match.group(1)) * 1024 if match else 0


def pss(pid):
    return rollup(pid, "Pss")


def main_thread_switches(pid):
    return (status_field(pid, "voluntary_ctxt_switches") +
            status_field(pid, "nonvoluntary_ctxt_switches"))


def cpu_ns(pid):
    """CPU time of all the process's threads, from the scheduler's own accounting."""
    total = 0
    try:
        tasks = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return 0
    for task in tasks:
        text = read("/proc/%d/task/%s/schedstat" % (pid, task))
        if text:
            total += int(text.split()[0])
    return total


def xvfb_pid():
    auth = os.environ.get("XAUTHORITY", "")
    for entry in os.listdir("/proc"):
        if entry.isdigit() and name(int(entry)) == "Xvfb":
            if auth and auth in read("/proc/%s/cmdline" % entry).replace("\0", " "):
                return int(entry)
    return None


def sample_load(pid, seconds, others=()):
    """Main-thread wakeups per second and CPU % of one core, of pid and of others."""
    pids = [pid, *others]
    switches0 = main_thread_switches(pid)
    cpu0 = [cpu_ns(p) for p in pids]
    start = time.monotonic()
    time.sleep(seconds)
    spent = time.monotonic() - start
    switches1 = main_thread_switches(pid)
    cpu1 = [cpu_ns(p) for p in pids]
    return ((switches1 - switches0) / spent,
            [100.0 * (b - a) / 1e9 / spent for a, b in zip(cpu0, cpu1)])


class Browser:

    def __init__(self, key, label, argv, logfile):
        self.key, self.label, self.argv, self.logfile = key, label, argv, logfile
        self.process = None

    def start(self):
        self.process = subprocess.Popen(self.argv, start_new_session=True, stdin=subprocess.DEVNULL,
                                        stdout=self.logfile, stderr=self.logfile)
        return self.process.pid

    def stop(self):
        if not self.process:
            return
        pids = tree(self.process.pid)
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.process.pid, sig)
            except OSError:
                pass
            for pid in pids:
                try:
                    os.kill(pid, sig)
                except OSError:
                    pass
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline and any(alive(p) for p in pids):
                time.sleep(0.05)
            if not any(alive(p) for p in pids):
                break
        self.process.wait()
        self.process = None


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True).stdout


def move(point):
    xdotool("mousemove", *point)


def visible_windows():
    return len(xdotool("search", "--onlyvisible", "--class", "zvr-browser").split())


def wait_for(condition, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.02)
    return condition()


# --- The benchmarks ---


def launch_runs(server, browsers, runs, results):
    """Launch to load, and memory one second after it, interleaved."""
    data = {b.key: {"launch": [], "page_clock": [], "ui_rss": [], "ui_pss": [], "ui_dirty": [], "all_pss": [],
                    "all_rss": [], "procs": [], "names": set(), "ui_cpu": [], "all_cpu": []} for b in browsers}
    for run in range(runs + 1):  # the first round warms the file cache and is not counted
        order = browsers[run % len(browsers):] + browsers[:run % len(browsers)]
        for browser in order:
            move(PARK)
            wall = time.time() * 1000
            start = time.monotonic()
            pid = browser.start()
            load = wait_load(server, "bench", start, 30)
            if load is None:
                log("%s: no load within 30 s (see %s)" % (browser.label, results))
                browser.stop()
                continue
            # CPU spent up to the load event: steadier than the wall clock on a busy machine.
            ui_cpu, all_cpu = cpu_ns(pid), sum(cpu_ns(p) for p in tree(pid))
            time.sleep(1.0)
            pids = tree(pid)
            d = data[browser.key]
            if run > 0:
                d["launch"].append((load[1] - start) * 1000)
                d["ui_cpu"].append(ui_cpu / 1e6)
                d["all_cpu"].append(all_cpu / 1e6)
                d["page_clock"].append(load[2] - wall)
                d["ui_rss"].append(rss(pid) / MIB)
                d["ui_pss"].append(pss(pid) / MIB)
                d["ui_dirty"].append(rollup(pid, "Private_Dirty") / MIB)
                d["all_pss"].append(sum(pss(p) for p in pids) / MIB)
                d["all_rss"].append(sum(rss(p) for p in pids) / MIB)
                d["procs"].append(len(pids))
                d["names"].update(name(p) for p in pids)
                log("%-12s run %d: load %.0f ms (page clock %.0f ms), UI RSS %.1f MiB, all PSS "
                    "%.1f MiB in %d processes" %
                    (browser.label, run, d["launch"][-1], d["page_clock"][-1], d["ui_rss"][-1],
                     d["all_pss"][-1], len(pids)))
            browser.stop()
    return data


def idle_runs(server, browsers):
    """Main-thread wakeups and CPU with the page loaded and the pointer parked."""
    data = {}
    for browser in browsers:
        if browser.key == "zvr":
            continue  # measured with the hover benchmark, on the same process
        move(PARK)
        start = time.monotonic()
        pid = browser.start()
        if wait_load(server, "bench", start, 30):
            time.sleep(SETTLE)
            wakeups, (cpu,) = sample_load(pid, 5)
            data[browser.key] = (wakeups, cpu)
            log("%-12s idle: %.1f wakeups/s, %.2f %% CPU" % (browser.label, wakeups, cpu))
        browser.stop()
    return data


def zvr_session(server, zvr, windows):
    """Idle, hover and new windows, on one zvr-browser process."""
    out = {}
    move(PARK)
    start = time.monotonic()
    pid = zvr.start()
    if not wait_load(server, "bench", start, 30):
        log("zvr-browser did not load the page")
        zvr.stop()
        return out
    xvfb = xvfb_pid()
    others = [xvfb] if xvfb else []
    time.sleep(SETTLE)
    out["idle"] = sample_load(pid, 5, others)
    # Moving onto the hotspot plays the panel sound; let it end first.
    move((HOTSPOT[0] - 1, HOTSPOT[1]))
    move(HOTSPOT)
    time.sleep(1)
    out["hover"] = sample_load(pid, 5, others)
    move(PARK)
    time.sleep(1)
    out["after_hover"] = sample_load(pid, 3, others)
    log("zvr-browser idle %s, hover %s, parked again %s" %
        (out["idle"], out["hover"], out["after_hover"]))

    # New windows: open one with the page's link, close it with the close button.
    time.sleep(1)
    out["rss_before"] = rss(pid) / MIB
    out["rss_steps"] = []
    for i in range(windows):
        opened = time.monotonic()
        move(LINK)
        xdotool("click", "1")
        if not wait_load(server, "child", opened, 15) or not wait_for(
                lambda: visible_windows() == 2, 5):
            log("window %d did not open" % (i + 1))
            break
        time.sleep(0.2)
        move((CLOSE[0] - 1, CLOSE[1]))
        move(CLOSE)
        time.sleep(0.1)
        xdotool("click", "1")
        if not wait_for(lambda: visible_windows() == 1, 5):
            log("window %d did not close" % (i + 1))
            break
        out["rss_steps"].append(rss(pid) / MIB)
    move(PARK)
    time.sleep(2)
    out["windows_done"] = len(out["rss_steps"])
    out["rss_after"] = rss(pid) / MIB
    log("zvr-browser UI RSS %.1f MiB before, %.1f MiB after %d windows; steps %s" %
        (out["rss_before"], out["rss_after"], out["windows_done"],
         " ".join("%.1f" % r for r in out["rss_steps"])))
    zvr.stop()
    return out


def run_tool(argv, timeout=120):
    done = subprocess.run(argv, capture_output=True, text=True, timeout=timeout)
    if done.returncode != 0:
        log("%s failed (%d): %s" % (argv[0], done.returncode, done.stderr.strip()[-500:]))
    return done.stdout


def numbers(text, key):
    return [float(v) for v in re.findall(r"^%s (\S+)" % re.escape(key), text, re.M)
            if v != "none"]


def micro(build, results):
    out = {}
    tick = os.path.join(build, "bench", "bench_hover_tick")
    text = run_tool([tick, "1000000"])
    out["tick_ns"] = (numbers(text, "ns_per_tick") or [None])[0]
    if shutil.which("valgrind"):
        profile = os.path.join(results, "callgrind.out")
        ticks = 100000
        done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + profile,
                               "--toggle-collect=zvr::HoverTracker::Tick*", tick, str(ticks)],
                              capture_output=True, text=True, timeout=300)
        match = re.search(r"Collected : (\d+)", done.stderr)
        if match:
            out["tick_instructions"] = int(match.group(1)) / (5 * ticks)  # five rounds
    text = run_tool([os.path.join(build, "bench", "bench_cursor_position"), "2000"])
    for key in ("get_position_us", "get_origin_us", "CursorPosition_us", "timer_empty_cpu_pct",
                "timer_empty_hz", "timer_cursor_cpu_pct", "timer_query_cpu_pct", "timer1_cpu_pct"):
        out[key] = (numbers(text, key) or [None])[0]
    text = run_tool([os.path.join(build, "bench", "bench_sound_latency"),
                     os.path.join(build, "sound"), "20"])
    out["sound_ms"] = numbers(text, "latency_ms")
    out["sound_read_ms"] = [float(v) for v in re.findall(r"read_ms (\S+)", text)]
    out["sound_failed"] = text.count("latency_ms none")
    out.update(sound_start(build))
    log("micro: %s" % out)
    return out


def sound_start(build, runs=7):
    """The interface thread's hold by the sound player's start, a fresh process each run;
    "none" makes no player: the machine's own jitter and the heartbeat's CPU."""
    out = {}
    program = os.path.join(build, "bench", "bench_sound_start")
    for _ in range(runs):
        for mode in ("none", "cold", "switch_on"):
            text = run_tool([program, mode, os.path.join(build, "sound")])
            for key in ("call_ms", "stall_ms", "ui_cpu_ms"):
                out.setdefault("start_%s_%s" % (mode, key), []).extend(
                    float(v) for v in re.findall(r"%s (\S+)" % key, text))
        # The first gate sound of a fresh program, submitted as its start page's title shows and
        # 3 s later, when the player has long been made.
        latency = os.path.join(build, "bench", "bench_sound_latency")
        for wait, key in (("0", "first_gate_ms"), ("3000", "first_gate_later_ms")):
            text = run_tool([latency, "--first-gate", os.path.join(build, "sound"), wait])
            out.setdefault(key, []).extend(numbers(text, "first_gate_ms"))
            out.setdefault("warm_gate_ms", []).extend(numbers(text, "warm_gate_ms"))
            out["first_gate_failed"] = out.get("first_gate_failed", 0) + text.count(" none")
    return out


def sound_start_rows(m):
    """(measure, value, target, ok) rows of sound_start()."""
    rows = [("6 first gate sound, submitted as the start page shows, ms",
             spread(m.get("first_gate_ms"), 0), "", None),
            ("  the same 3 s after the start", spread(m.get("first_gate_later_ms"), 0), "", None),
            ("  gate sounds after the first", spread(m.get("warm_gate_ms"), 0), "", None)]
    if m.get("first_gate_failed"):
        rows.append(("  gate sound never heard", str(m["first_gate_failed"]), "0", False))
    for mode, label in (("cold", "made after the first page"),
                        ("switch_on", "first sound after switching on")):
        calls = m.get("start_%s_call_ms" % mode) or []
        rows.append(("6 sound player %s: UI thread held in the call, ms" % label,
                     spread(calls, 2), "longest < 16 ms", None if not calls else max(calls) < 16))
        rows.append(("  longest main-loop gap within 2 s, ms (none: %s)" %
                     spread(m.get("start_none_stall_ms"), 1),
                     spread(m.get("start_%s_stall_ms" % mode), 1), "", None))
        rows.append(("  UI thread CPU within 2 s, ms (none: %s)" %
                     spread(m.get("start_none_ui_cpu_ms"), 1),
                     spread(m.get("start_%s_ui_cpu_ms" % mode), 1), "", None))
    return rows


# --- The table ---


def med(values):
    return statistics.median(values) if values else None


def fmt(value, digits=0):
    return "-" if value is None else "%.*f" % (digits, value)


def spread(values, digits=0):
    if not values:
        return "-"
    return "%s [%s-%s]" % (fmt(med(values), digits), fmt(min(values), digits),
                           fmt(max(values), digits))


def ratio(ours, theirs):
    if ours is None or not theirs:
        return ""
    return " x%.2f" % (ours / theirs)


def verdict(ok):
    return "-" if ok is None else ("pass" if ok else "MISS")


def table(browsers, launch, idle, zvr, micro_out, runs):
    keys = [b.key for b in browsers]
    labels = {b.key: b.label for b in browsers}
    rows = []

    def row(measure, values, target="", ok=None, digits=0, with_ratio=True):
        cells = []
        ours = values.get("zvr")
        for key in keys:
            v = values.get(key)
            if isinstance(v, str):
                cells.append(v)
            else:
                text = fmt(v, digits)
                if key != "zvr" and with_ratio and v is not None:
                    text += ratio(ours, v)
                cells.append(text)
        rows.append([measure, *cells, target, verdict(ok)])

    lm = {k: med(launch[k]["launch"]) for k in keys}
    launch_cells = {k: spread(launch[k]["launch"]) for k in keys}
    for k in keys:
        if k != "zvr" and lm["zvr"] and lm[k]:
            launch_cells[k] += ratio(lm["zvr"], lm[k])
    ok = None
    if all(lm[k] for k in keys):
        ok = lm["zvr"] <= 1.05 * lm["bare"] and all(lm["zvr"] < lm[k] for k in ("surf", "mini")
                                                     if k in lm)
    row("1 launch to load event, ms: median [min-max] of %d" % runs, launch_cells,
        "<=1.05x bare, < surf, < Mini", ok)

    row("  UI process CPU until load, ms", {k: med(launch[k]["ui_cpu"]) for k in keys})
    row("  all processes CPU until load, ms", {k: med(launch[k]["all_cpu"]) for k in keys})

    ui_rss = {k: med(launch[k]["ui_rss"]) for k in keys}
    ok = None if ui_rss["zvr"] is None or ui_rss["bare"] is None else \
        ui_rss["zvr"] - ui_rss["bare"] <= 15
    row("2 UI process RSS 1 s after load, MiB", ui_rss, "<= bare + 15 MiB", ok, 1)
    dirty = {k: med(launch[k]["ui_dirty"]) for k in keys}
    ok = None if dirty["zvr"] is None or dirty["bare"] is None else \
        dirty["zvr"] - dirty["bare"] <= 5
    row("  UI process private dirty, MiB", dirty, "<= bare + 5 MiB", ok, 1)
    row("  UI process PSS, MiB", {k: med(launch[k]["ui_pss"]) for k in keys}, "", None, 1)
    all_pss = {k: med(launch[k]["all_pss"]) for k in keys}
    ok = None if all_pss["zvr"] is None or all_pss["bare"] is None else \
        all_pss["zvr"] <= 1.05 * all_pss["bare"]
    row("  all processes PSS, MiB", all_pss, "<= 1.05x bare", ok, 1)
    row("  all processes RSS, MiB", {k: med(launch[k]["all_rss"]) for k in keys}, "", None, 1)
    row("  processes (bwrap: sandbox on)", {
        k: "%s%s" % (fmt(med(launch[k]["procs"])),
                     " bwrap" if "bwrap" in launch[k]["names"] else " no bwrap") for k in keys
    }, "")
    if zvr is None:
        return render(rows, keys, labels)
    if "rss_after" in zvr:
        growth = zvr["rss_after"] - zvr["rss_before"]
        done = zvr["windows_done"]
        row("  UI RSS growth after %d windows opened+closed, MiB" % done,
            {"zvr": "%+.1f (%.1f->%.1f)" % (growth, zvr["rss_before"], zvr["rss_after"])},
            "<= 5 MiB (20 windows)", growth <= 5 and done == 20)

    idle_cells = {k: idle[k][0] for k in idle}
    idle_cpu = {k: idle[k][1] for k in idle}
    if "idle" in zvr:
        idle_cells["zvr"] = zvr["idle"][0]
        idle_cpu["zvr"] = zvr["idle"][1][0]
    ok = None
    if "zvr" in idle_cells and "bare" in idle_cells:
        ok = idle_cells["zvr"] <= idle_cells["bare"] + 1
    row("3 idle, parked: UI main-thread wakeups/s", idle_cells, "<= bare + 1/s (no timer of ours)",
        ok, 1, with_ratio=False)
    row("  idle, parked: UI CPU, % of a core", idle_cpu, "", None, 2, with_ratio=False)
    if "hover" in zvr:
        row("  pointer on Back: UI main-thread wakeups/s", {"zvr": zvr["hover"][0]}, "", None, 0)
        row("  pointer on Back: UI CPU, % of a core", {"zvr": zvr["hover"][1][0]}, "< 3 %",
            zvr["hover"][1][0] < 3, 2)
        if len(zvr["hover"][1]) > 1:
            row("  pointer on Back: Xvfb CPU, %% (idle: %.2f)" % zvr["idle"][1][1],
                {"zvr": zvr["hover"][1][1]}, "", None, 2)
        row("  parked again: UI main-thread wakeups/s", {"zvr": zvr["after_hover"][0]},
            "timer stopped", zvr["after_hover"][0] <= idle_cells.get("bare", 0) + 1, 1)
    m = micro_out
    if m.get("timer_empty_cpu_pct") is not None:
        row("  banner alone: 1 ms timer, empty (%s Hz), CPU %%" % fmt(m.get("timer_empty_hz")),
            {"zvr": m["timer_empty_cpu_pct"]}, "", None, 2)
        row("  banner alone: 1 ms timer + CursorPosition, CPU %", {"zvr": m["timer_cursor_cpu_pct"]},
            "", None, 2)
        row("  banner alone: 1 ms timer + X server query, CPU %",
            {"zvr": m.get("timer_query_cpu_pct")}, "", None, 2)
        timer1 = m.get("timer1_cpu_pct")
        row("  banner alone: Timer1 resting on Back (real tick), CPU %", {"zvr": timer1},
            "<= empty timer + 0.5", None if timer1 is None else
            timer1 <= m["timer_empty_cpu_pct"] + 0.5, 2)

    tick_ns = m.get("tick_ns")
    row("4 hover tick, tracker alone, ns", {"zvr": tick_ns}, "< 2000 ns",
        None if tick_ns is None else tick_ns < 2000, 0)
    row("  hover tick, tracker alone, instructions", {"zvr": m.get("tick_instructions")}, "",
        None, 0)
    row("  pointer read: get_position, us", {"zvr": m.get("get_position_us")}, "", None, 1)
    row("  Form1::CursorPosition, pointer on Back, us", {"zvr": m.get("CursorPosition_us")}, "",
        None, 2)
    real = None
    if tick_ns is not None and m.get("CursorPosition_us") is not None:
        real = tick_ns / 1000 + m["CursorPosition_us"]
    row("  real tick = tracker + CursorPosition, us", {"zvr": real}, "< 2 us",
        None if real is None else real < 2, 2)

    sound = m.get("sound_ms") or []
    ok = None if not sound else med(sound) < 30 and not m.get("sound_failed")
    row("5 panel sound latency, ms: median [min-max] of %d" % len(sound),
        {"zvr": spread(sound, 1)}, "median < 30 ms", ok)
    if m.get("sound_failed"):
        row("  panel sound never heard", {"zvr": str(m["sound_failed"])}, "0", False)

    for measure, value, target, ok in sound_start_rows(m):
        row(measure, {"zvr": value}, target, ok)

    return render(rows, keys, labels)


def render(rows, keys, labels):
    header = ["measure", *[labels[k] for k in keys], "target", "result"]
    widths = [max(len(str(r[i])) for r in [header, *rows]) for i in range(len(header))]
    lines = ["  ".join(str(c).ljust(w) for c, w in zip(header, widths)).rstrip()]
    lines.append("  ".join("-" * w for w in widths))
    for r in rows:
        lines.append("  ".join(str(c).ljust(w) for c, w in zip(r, widths)).rstrip())
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--windows", type=int, default=20)
    parser.add_argument("--results", default=None)
    parser.add_argument("--sound-start", action="store_true", help="only the sound player's start")
    parser.add_argument("--launch", action="store_true",
                        help="only launch and memory, the browser against the bare engine and the "
                        "bare gtkmm application")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if args.sound_start:
        for measure, value, target, ok in sound_start_rows(sound_start(build)):
            print("%-80s %-22s %-16s %s" % (measure, value, target, verdict(ok)))
        return
    results = args.results or os.path.join(build, "bench-results")
    os.makedirs(results, exist_ok=True)

    server = Server(args.port)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = "http://127.0.0.1:%d/bench.html" % args.port

    # The browser enables the sandbox when bubblewrap works; the others are run alike.
    sandbox = subprocess.run(["bwrap", "--ro-bind", "/", "/", "--unshare-all",
                              "--die-with-parent", "--", "/bin/true"],
                             capture_output=True).returncode == 0
    logfile = open(os.path.join(results, "browsers.log"), "w")
    minibrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
    browsers = [
        Browser("zvr", "zvr-browser", [os.path.join(build, "zvr-browser")], logfile),
        Browser("bare", "bare WebKit", [os.path.join(build, "bench", "bench_bare_webkit")] +
                (["--sandbox"] if sandbox else []) + [url], logfile),
        Browser("floor", "bare gtkmm app", [os.path.join(build, "bench", "bench_bare_gtkmm")] +
                (["--sandbox"] if sandbox else []) + [url], logfile),
        Browser("surf", "surf", ["surf", url], logfile),
        Browser("mini", "MiniBrowser", [minibrowser] + (["--enable-sandbox"] if sandbox else []) +
                [url], logfile),
    ]
    if args.launch:
        browsers = [b for b in browsers if b.key in ("zvr", "bare", "floor")]
    started = time.monotonic()
    launch = launch_runs(server, browsers, args.runs, results)
    if args.launch:
        print(table(browsers, launch, None, None, None, args.runs))
        server.shutdown()
        return
    idle = idle_runs(server, browsers)
    zvr = zvr_session(server, browsers[0], args.windows)
    micro_out = micro(build, results)
    log("done in %.0f s; browser output in %s" % (time.monotonic() - started, results))
    print(table(browsers, launch, idle, zvr, micro_out, args.runs))
    server.shutdown()


if __name__ == "__main__":
    main()
