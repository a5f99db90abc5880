"""The site that both programs load, and what its pages report back."""

import contextlib
import itertools
import threading
import time
from collections import namedtuple
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from string import Template
from urllib.parse import urlsplit

DOWNLOAD_NAME = "large.zip"
DOWNLOAD_SIZE = 1 << 30

PAGE = Template("""<!DOCTYPE html>
<meta charset="utf-8">
<title>Page $number</title>
<a href="/$download" style="display: block; height: 100px">Download</a>
<h1>Page $number</h1>
$text
<script>
// The first callback runs before the first frame is painted, and the second after it.
if ($reports) requestAnimationFrame(() => requestAnimationFrame(() =>
    fetch("/shown?" + innerWidth + "x" + innerHeight)));
if ($pings) setInterval(() => fetch("/ping?$number"), 500);
</script>
""")
TEXT = "<p>" + "The quick brown fox jumps over the lazy dog. " * 12 + "</p>"
LONG_PAGE_LINES = 100_000
LINE = "line of text"

Shown = namedtuple("Shown", "time view_size")


class Site(ThreadingHTTPServer):
    request_queue_size = 128

    def __init__(self):
        super().__init__(("127.0.0.1", 0), _Handler)
        self.origin = f"http://127.0.0.1:{self.server_port}"
        self.home_page = f"{self.origin}/home"
        self.pane_page = f"{self.origin}/pane"
        self.page_numbers = itertools.count(1)
        self.pages_ping = False
        self.long_pages = False
        self.pinged = set()
        self.shown = []
        threading.Thread(target=self.serve_forever, daemon=True).start()

    def running_pages(self):
        # The engine slows the timers of hidden pages to one a second.
        self.pinged.clear()
        time.sleep(3)
        return len(self.pinged)


class _Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def handle(self):
        with contextlib.suppress(ConnectionError):
            super().handle()

    def log_message(self, *_):
        pass

    def do_GET(self):
        site, url = self.server, urlsplit(self.path)
        if url.path in ("/home", "/pane"):
            self._send_page(reports=url.path == "/home")
        elif url.path == f"/{DOWNLOAD_NAME}":
            self._send_download()
        else:
            if url.path == "/shown":
                site.shown.append(Shown(time.monotonic(), url.query))
            elif url.path == "/ping":
                site.pinged.add(url.query)
            self._send_head("text/plain", 0)

    def _send_head(self, content_type, length):
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", length)
        self.send_header("Cache-Control", "no-store")
        self.end_headers()

    def _send_page(self, reports):
        text = f"<p>{LINE}</p>" * LONG_PAGE_LINES if self.server.long_pages else TEXT * 20
        page = PAGE.substitute(number=next(self.server.page_numbers), download=DOWNLOAD_NAME,
                               text=text, reports=int(reports),
                               pings=int(self.server.pages_ping)).encode()
        self._send_head("text/html", len(page))
        self.wfile.write(page)

    def _send_download(self):
        piece = bytes(1 << 20)
        self._send_head("application/zip", DOWNLOAD_SIZE)
        for _ in range(DOWNLOAD_SIZE // len(piece)):
            self.wfile.write(piece)
