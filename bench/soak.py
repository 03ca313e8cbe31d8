#!/usr/bin/python3
"""Soak: one run of the real program through many pages and windows, and what it kept.

    soak.py --build BUILD_DIR --port PORT [--navigations 1000] [--pages 20] [--windows 200]

Runs inside tests/headless/run.sh (bench/run.sh --soak does both). zvr-browser starts on a page
of the server started here. Every page navigates on to the next of PAGES pages from its load
handler until NAVIGATIONS navigations are done; then the first window opens WINDOWS windows, one
at a time, with a real click (xdotool) on the page's target=_blank link, and closes each with a
real click on its close button.

The UI process's RSS, private dirty memory, open file descriptors and threads are read when the
first page has loaded (start), after a warm-up of 20 navigations and 5 windows (warm) and at the
end, each after the program has been left alone for a few seconds. Growth from warm to end of
more than 10 MiB of RSS or private dirty memory, or of any descriptor or thread, is a defect.
"""

import argparse
import http.server
import os
import sys
import threading
import time
from urllib.parse import parse_qs, urlparse

import bench
from bench import (MIB, PARK, Browser, log, move, read, rollup, rss, visible_windows, wait_for,
                   xdotool)

LINK = (200, 250)  # the page's big target=_blank link
CLOSE = (1016, 8)
WARM_NAVIGATIONS = 20
WARM_WINDOWS = 5
QUIET = 4  # seconds left alone before each reading

PAGE = """<!doctype html>
<html lang=cs><head><meta charset=utf-8><title>Strana %(n)d</title>
<style>
  body { font: 14px sans-serif; margin: 0; background: %(color)s; }
  #big { display: block; position: absolute; left: 0; top: 0; width: 600px; height: 300px; }
  main { position: absolute; top: 320px; left: 16px; right: 16px; }
</style></head>
<body>
<a id=big target=_blank href="/child.html">Nové okno</a>
<main><h1>Strana %(n)d</h1>%(text)s<img src="/picture/%(n)d.svg" width=64 height=64></main>
<script>
  addEventListener('load', () => {
    fetch('/loaded?page=%(n)d', {cache: 'no-store'})
      .then(r => r.text())
      .then(next => { if (next) setTimeout(() => location.href = next, 10); });
  });
</script>
</body></html>
"""

TEXT = "".join("<p>Odstavec %d: %s</p>" % (i, "Příliš žluťoučký kůň úpěl ďábelské ódy. " * 8)
               for i in range(6))


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, pages):
        super().__init__(("127.0.0.1", port), Handler)
        self.pages = pages
        self.cond = threading.Condition()
        self.loads = 0  # page loads reported
        self.budget = 0  # navigations the pages may still make on their own
        self.children = 0


class Handler(bench.Handler):
    """The soak's pages; replies go out as the benchmark's do."""

    def do_GET(self):
        url = urlparse(self.path)
        server = self.server
        if url.path == "/loaded":
            with server.cond:
                server.loads += 1
                n = int(parse_qs(url.query).get("page", ["0"])[0])
                next_page = ""
                if server.budget > 0:
                    server.budget -= 1
                    next_page = "/page/%d.html" % ((n + 1) % server.pages)
                server.cond.notify_all()
            self.reply(200, next_page.encode(), "text/plain")
        elif url.path.startswith("/page/") and url.path.endswith(".html"):
            n = int(url.path[6:-5])
            color = "#%02x%02x%02x" % (200 + n * 2, 220, 240 - n * 3)
            self.reply(200, (PAGE % {"n": n, "color": color, "text": TEXT}).encode(),
                       "text/html; charset=utf-8")
        elif url.path.startswith("/picture/"):
            n = int(url.path[9:-4])
            svg = ("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                   "<circle cx='32' cy='32' r='%d' fill='#246'/></svg>" % (10 + n))
            self.reply(200, svg.encode(), "image/svg+xml")
        elif url.path == "/child.html":
            with server.cond:
                server.children += 1
                server.cond.notify_all()
            body = "<!doctype html><title>Okno</title><h1>Nové okno</h1>" + TEXT
            self.reply(200, body.encode(), "text/html; charset=utf-8")
        else:
            self.reply(404, b"", "text/plain")


def navigate(server, count, timeout):
    """Lets the pages navigate `count` times on their own; False if they stop short."""
    with server.cond:
        target = server.loads + count
        server.budget = count
    # The current page already reported its load: start the chain from the address box.
    xdotool("mousemove", 100, 87, "click", "--repeat", "3", "1")
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "2", "http://127.0.0.1:%d/page/0.html" % server.server_port)
    xdotool("key", "Return")
    deadline = time.monotonic() + timeout
    with server.cond:
        target += 1  # the typed address's own load
        while server.loads < target:
            left = deadline - time.monotonic()
            if left <= 0:
                log("navigations stopped %d loads short of %d" % (target - server.loads, count))
                return False
            server.cond.wait(min(left, 1))
    return True


def cycle_windows(server, count):
    """Opens and closes `count` windows with real clicks; the number done."""
    for i in range(count):
        with server.cond:
            children = server.children
        move(LINK)
        xdotool("click", "1")
        opened = wait_for(lambda: server.children > children, 15) and wait_for(
            lambda: visible_windows() == 2, 5)
        if not opened:
            log("window %d did not open" % (i + 1))
            return i
        time.sleep(0.15)
        move((CLOSE[0] - 1, CLOSE[1]))
        move(CLOSE)
        xdotool("click", "1")
        if not wait_for(lambda: visible_windows() == 1, 5):
            log("window %d did not close" % (i + 1))
            return i
        if (i + 1) % 25 == 0:
            log("%d windows" % (i + 1))
    return count


def reading(pid):
    move(PARK)
    time.sleep(QUIET)
    return {
        "rss": rss(pid) / MIB,
        "dirty": rollup(pid, "Private_Dirty") / MIB,
        "fds": len(os.listdir("/proc/%d/fd" % pid)),
        "threads": len(os.listdir("/proc/%d/task" % pid)),
    }


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--navigations", type=int, default=1000)
    parser.add_argument("--pages", type=int, default=20)
    parser.add_argument("--windows", type=int, default=200)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    results = os.path.join(build, "bench-results")
    os.makedirs(results, exist_ok=True)

    server = Server(args.port, args.pages)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    first = "http://127.0.0.1:%d/page/0.html" % args.port
    logfile = open(os.path.join(results, "soak.log"), "w")
    zvr = Browser("zvr", "zvr-browser", [os.path.join(build, "zvr-browser"), first], logfile)
    move(PARK)
    started = time.monotonic()
    pid = zvr.start()
    ok = wait_for(lambda: server.loads >= 1, 30)
    readings = {}
    done = {"navigations": 0, "windows": 0}
    if ok:
        readings["start"] = reading(pid)
        ok = navigate(server, WARM_NAVIGATIONS, 120)
        ok = ok and cycle_windows(server, WARM_WINDOWS) == WARM_WINDOWS
    if ok:
        readings["warm"] = reading(pid)
        log("warm: %s" % readings["warm"])
        ok = navigate(server, args.navigations, 30 * 60)
        done["navigations"] = args.navigations if ok else 0
        log("%d navigations in %.0f s" % (done["navigations"], time.monotonic() - started))
    if ok:
        done["windows"] = cycle_windows(server, args.windows)
        readings["end"] = reading(pid)
    alive = read("/proc/%d/stat" % pid) != ""
    zvr.stop()
    server.shutdown()

    print("soak: %d navigations over %d pages, %d windows opened and closed, %.0f s%s" %
          (done["navigations"], args.pages, done["windows"], time.monotonic() - started,
           "" if alive else "; the program ENDED"))
    print("%-22s %10s %10s %10s %10s" % ("UI process", "start", "warm", "end", "warm->end"))
    failed = not ok or done["windows"] != args.windows or "end" not in readings
    for key, label, unit, limit in (("rss", "RSS", "MiB", 10), ("dirty", "private dirty", "MiB", 10),
                                    ("fds", "file descriptors", "", 0),
                                    ("threads", "threads", "", 0)):
        values = [readings.get(k, {}).get(key) for k in ("start", "warm", "end")]
        cells = ["-" if v is None else ("%.1f" % v if unit else "%d" % v) for v in values]
        growth = None if values[1] is None or values[2] is None else values[2] - values[1]
        bad = growth is not None and growth > limit
        failed = failed or bad
        print("%-22s %10s %10s %10s %10s%s" %
              (label + (", " + unit if unit else ""), *cells,
               "-" if growth is None else ("%+.1f" % growth if unit else "%+d" % growth),
               "  DEFECT (limit %s)" % ("+%d %s" % (limit, unit) if unit else "none") if bad
               else ""))
    print("result: %s" % ("FAIL" if failed else "pass"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
