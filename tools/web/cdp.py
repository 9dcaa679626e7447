"""A small client of Chromium's DevTools protocol: a headless browser started with a private
profile, one page, its console, its dialogs and screenshots. Standard library only, with the
little of the WebSocket protocol (RFC 6455) that DevTools needs: masked text frames out, text
frames in, no extensions."""
import base64
import json
import os
import shutil
import select
import socket
import struct
import subprocess
import tempfile
import time
import urllib.request


class WebSocket:
    def __init__(self, url):
        assert url.startswith("ws://")
        hostport, _, path = url[5:].partition("/")
        host, _, port = hostport.partition(":")
        self.sock = socket.create_connection((host, int(port or 80)), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET /{path} HTTP/1.1\r\nHost: {hostport}\r\nUpgrade: websocket\r\n"
                   f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise ConnectionError("the browser closed the DevTools connection")
            head += chunk
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise ConnectionError("no WebSocket upgrade: " + head.decode(errors="replace"))
        self.buffer = b""

    def send(self, text):
        data = text.encode()
        mask = os.urandom(4)
        n = len(data)
        if n < 126:
            header = struct.pack("!BB", 0x81, 0x80 | n)
        elif n < 65536:
            header = struct.pack("!BBH", 0x81, 0x80 | 126, n)
        else:
            header = struct.pack("!BBQ", 0x81, 0x80 | 127, n)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(data))
        self.sock.sendall(header + mask + masked)

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 16)
            if not chunk:
                raise ConnectionError("the browser closed the DevTools connection")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def recv(self):
        """The next text message (fragments joined); None on a close frame."""
        parts = []
        while True:
            b0, b1 = self._read(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack("!H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack("!Q", self._read(8))[0]
            mask = self._read(4) if b1 & 0x80 else None
            payload = self._read(n)
            if mask:
                payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
            opcode = b0 & 0x0F
            if opcode == 8:
                return None
            if opcode in (0, 1, 2):
                parts.append(payload)
                if b0 & 0x80:
                    return b"".join(parts).decode(errors="replace")


class Browser:
    """Headless Chromium on SwiftShader with one page. `on_event(method, params)` sees every
    event; console lines are kept in `console`."""

    def __init__(self, width=1688, height=780, answers=(), scale=0, profile=None, flags=()):
        """`scale` fixes the device pixel ratio (a phone's 3, say) for the browser's life; a
        given `profile` folder is used and kept (a browser started again on it has the same
        storage), else a new one is made and removed on close. `flags` go to Chromium besides."""
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="tessoria-chromium-")
        os.makedirs(self.profile, exist_ok=True)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        args = ["chromium", "--headless=new", "--use-gl=angle", "--use-angle=swiftshader",
                "--enable-unsafe-swiftshader", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required",
                f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                "--remote-debugging-port=0", "about:blank"]
        if scale:
            args.insert(1, f"--force-device-scale-factor={scale}")
        args[1:1] = list(flags)
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.proc.poll() is not None:
                self.close()
                raise RuntimeError("chromium did not open its DevTools port")
            time.sleep(0.1)
        time.sleep(0.2)
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = WebSocket(page["webSocketDebuggerUrl"])
        self.next_id = 0
        self.console = []
        self.answers = list(answers)  # texts for the page's prompts, in order
        self.later = {}  # command id -> path of a screenshot on its way
        self.workers = {}  # session id -> target type, of the workers attached (watch_network)
        self.network = None  # the conditions every session gets (set_network)
        self.transfers = []  # (session target type, url, bytes) of every response, once watched
        self._urls = {}  # (session id, request id) -> url
        self.trace_events = None  # a trace's events while one is collected (trace)
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable")

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def watch_network(self):
        """Counts what the browser transfers from here on, for the page and for the workers it
        starts (its service worker fetches on its behalf): `transfers`, `transferred()`."""
        self.call("Network.enable")
        self.call("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=False, flatten=True)

    def set_network(self, offline=False, download=-1, latency_ms=0):
        """The network as the page and its workers find it: off, or `download` bytes a second."""
        self.network = {"offline": offline, "latency": latency_ms, "downloadThroughput": download,
                        "uploadThroughput": -1}
        self.call("Network.emulateNetworkConditions", **self.network)
        for session in self.workers:
            self._to_session(session, "Network.emulateNetworkConditions", self.network)

    def transferred(self):
        return sum(t[2] for t in self.transfers)

    def _to_session(self, session, method, params=None):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "sessionId": session, "method": method, "params": params or {}}))

    def _event(self, msg):
        method, params = msg.get("method"), msg.get("params", {})
        session = msg.get("sessionId")
        if method == "Target.attachedToTarget":
            sid, kind = params["sessionId"], params["targetInfo"]["type"]
            self.workers[sid] = kind
            self._to_session(sid, "Network.enable")
            if self.network:
                self._to_session(sid, "Network.emulateNetworkConditions", self.network)
            self._to_session(sid, "Runtime.runIfWaitingForDebugger")
            return
        if method == "Target.detachedFromTarget":
            self.workers.pop(params.get("sessionId"), None)
            return
        if method == "Network.responseReceived":
            self._urls[(session, params["requestId"])] = params["response"]["url"]
            return
        if method == "Network.loadingFinished":
            url = self._urls.pop((session, params["requestId"]), "")
            # What the page makes itself (the threads' workers from blob: URLs) crosses no network.
            if not url.startswith(("blob:", "data:")):
                self.transfers.append((self.workers.get(session, "page"), url, max(0, int(params.get("encodedDataLength", 0)))))
            return
        if method == "Tracing.dataCollected" and self.trace_events is not None:
            self.trace_events.extend(params.get("value", []))
            return
        if method == "Tracing.tracingComplete" and self.trace_events is not None:
            self.trace_complete = True
            return
        if session is not None:
            return  # the workers' own console is not the page's
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append(f"[{params.get('type')}] {text}")
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            self.console.append("[exception] " + d.get("exception", {}).get("description", d.get("text", "")))
        elif method == "Log.entryAdded":
            e = params.get("entry", {})
            self.console.append(f"[log {e.get('level')}] {e.get('text')}")
        elif method == "Page.javascriptDialogOpening":
            kind, message = params.get("type"), params.get("message", "")
            answer = self.answers.pop(0) if kind == "prompt" and self.answers else ""
            self.console.append(f"[dialog {kind}] {message!r} -> {answer!r}")
            self.send("Page.handleJavaScriptDialog", accept=True, promptText=answer)

    def trace(self, categories, during):
        """A Chrome performance trace of the given categories taken while `during()` runs: its
        events (each a dict of the trace event format)."""
        self.trace_events, self.trace_complete = [], False
        try:
            self.call("Tracing.start", transferMode="ReportEvents",
                      traceConfig={"includedCategories": list(categories), "recordMode": "recordAsMuchAsPossible"})
            try:
                during()
            finally:
                self.call("Tracing.end")
            end = time.time() + 120
            while not self.trace_complete and time.time() < end:
                self.pump(0.2)
            return self.trace_events
        finally:
            self.trace_events = None

    def send(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        return self.next_id

    def call(self, method, **params):
        want = self.send(method, **params)
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == want:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            if "id" in msg:
                self._answer(msg)
            else:
                self._event(msg)

    def pump(self, seconds):
        """Handles events (console, dialogs) for a while."""
        end = time.time() + seconds
        while time.time() < end:
            self.ws.sock.settimeout(max(0.05, end - time.time()))
            try:
                raw = self.ws.recv()
            except (socket.timeout, TimeoutError):
                break
            finally:
                self.ws.sock.settimeout(30)
            if raw is None:
                break
            msg = json.loads(raw)
            if "id" in msg:
                self._answer(msg)
            else:
                self._event(msg)

    def drain(self):
        """Handles the events that have come in, without waiting for more."""
        while self.ws.buffer or select.select([self.ws.sock], [], [], 0)[0]:
            msg = json.loads(self.ws.recv())
            if "id" in msg:
                self._answer(msg)
            else:
                self._event(msg)

    def evaluate(self, expression):
        """The expression's value; None where it threw, with what it threw in `last_error`."""
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            d = r["exceptionDetails"]
            self.last_error = d.get("exception", {}).get("description", d.get("text", "an exception"))
            return None
        return r.get("result", {}).get("value")

    def _answer(self, msg):
        """An answer to a command sent without waiting: a screenshot to write."""
        path = self.later.pop(msg["id"], None)
        if path and "result" in msg:
            with open(path, "wb") as f:
                f.write(base64.b64decode(msg["result"]["data"]))
        elif path:
            self.console.append(f"[screenshot failed] {path}: {msg.get('error')}")

    def screenshot_later(self, path):
        """A screenshot written when the browser answers, while the caller goes on."""
        self.later[self.send("Page.captureScreenshot", format="png")] = path

    def wait_for_screenshots(self, seconds):
        end = time.time() + seconds
        while self.later and time.time() < end:
            self.pump(0.1)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def click(self, x, y):
        """A left click of the mouse at (x, y) in CSS pixels."""
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)

    def tap(self, x, y):
        """One finger's touch at (x, y) in CSS pixels."""
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def type_text(self, text):
        """Text as the focused element receives it from an input method."""
        self.call("Input.insertText", text=text)

    def key(self, key, code, keycode):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=keycode)

    def wait_for(self, expression, seconds):
        """Pumps events until the expression is true; its last value."""
        end = time.time() + seconds
        while True:
            value = self.evaluate(expression)
            if value or time.time() > end:
                return value
            self.pump(0.1)
