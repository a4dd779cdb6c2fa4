"""The driver of the Windows program under Wine: a Wine prefix and wineserver
of its own on the current X display (tools/with-xvfb gives one), real keys
and clicks through xdotool, and probe.exe, a console program inside Wine that
reads and drives the window with messages, as another Windows program does.
With --dpi the prefix's screen is set to that DPI, and the layout's figures
are expected scaled.
"""

import contextlib
import os
import queue
import re
import shutil
import subprocess
import tempfile
import threading
import time

from check_runner import FakeBrowser, Failure, Process, group, running, shorten, wait_until
from window_cases import CONTROLS, INDEX, NEUTRAL_POINT, VISITED_RED, WINDOW_WIDTH
from window_driver import Window
from x_screen import PRESENT, XScreen

WS_EX_TOPMOST = 0x8
ES_READONLY = 0x800
HTCLOSE = 20


class Probe:
    """probe.exe inside Wine: one command a line, one answer a line. Controls
    are named by their index in the layout; texts travel escaped."""

    def __init__(self, driver, path):
        self.driver, self.path = driver, path
        self.start()

    def start(self):
        self.process = subprocess.Popen(
            ["wine", self.path], env=self.driver.wine_env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        self.answers = queue.Queue()
        threading.Thread(target=self._read, args=(self.process.stdout, self.answers), daemon=True).start()

    @staticmethod
    def _read(stream, answers):
        for line in stream:
            answers.put(line.decode("utf-8", "replace").rstrip("\r\n"))
        answers.put(None)

    def restart(self):
        with contextlib.suppress(OSError):
            self.process.kill()
        self.process.wait(10)
        self.start()

    def stop(self):
        with contextlib.suppress(OSError):
            self.process.kill()
        with contextlib.suppress(subprocess.TimeoutExpired):
            self.process.wait(10)

    def ask_many(self, commands, timeout=30, allow_none=False):
        try:
            self.process.stdin.write("".join(c + "\n" for c in commands).encode("utf-8"))
            self.process.stdin.flush()
        except OSError as error:
            self.restart()
            raise Failure(f"probe gone ({error})")
        answers = []
        deadline = time.monotonic() + timeout
        for command in commands:
            try:
                answer = self.answers.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                self.restart()  # it may hang in a SendMessage to a hung program
                raise Failure(f"probe: no answer to {shorten(command, 60)} within {timeout} s")
            if answer is None:
                self.restart()
                raise Failure(f"probe ended at {shorten(command, 60)}")
            if answer == "none" and allow_none:
                answers.append(None)
            elif answer == "ok" or answer.startswith("ok "):
                answers.append(answer[3:])
            else:
                raise Failure(f"probe: {shorten(command, 60)}: {answer}")
        return answers

    def ask(self, command, timeout=30, allow_none=False):
        return self.ask_many([command], timeout, allow_none)[0]

    def numbers(self, command):
        return tuple(int(v) for v in self.ask(command).split())


def escape(text):
    return text.replace("\\", "\\\\").replace("\r", "\\r").replace("\n", "\\n")


def unescape(text):
    return re.sub(r"\\(.)", lambda m: {"r": "\r", "n": "\n"}.get(m.group(1), m.group(1)), text)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Program(Process):
    """One run of a Windows program under Wine, its exit code seen."""

    def __init__(self, driver, exe):
        self.started = time.monotonic()
        self.process = subprocess.Popen(["wine", exe], env=driver.wine_env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class WineWindow(Window):
    CLOSE_AT_END = "WM_CLOSE"

    def __init__(self, driver, program):
        super().__init__(driver)
        self.program, self.probe = program, driver.probe
        self.probe.ask("find 30", timeout=40)
        self.shown_after = time.monotonic() - program.started
        # With no window manager the X keyboard focus follows the pointer.
        self.move_pointer(NEUTRAL_POINT)

    def text(self, name, timeout=30):
        return unescape(self.probe.ask(f"text {INDEX[name]}", timeout))

    def head(self, name, length):
        return unescape(self.probe.ask(f"head {INDEX[name]} {length}"))

    def focus(self):
        answer = self.probe.ask("focus")
        return CONTROLS[int(answer)][0] if answer.isdigit() and int(answer) < len(CONTROLS) else answer

    def checked(self, name):
        return bool(int(self.probe.ask(f"checked {INDEX[name]}")))

    def read_only(self, name):
        return bool(int(self.probe.ask(f"style {INDEX[name]}")) & ES_READONLY)

    def on_top(self):
        return bool(int(self.probe.ask("exstyle")) & WS_EX_TOPMOST)

    def title(self):
        return unescape(self.probe.ask("title"))

    def outer_rect(self):
        left, top, right, bottom = self.probe.numbers("rect")
        return left, top, right - left, bottom - top

    def client_origin(self):
        return self.probe.numbers("clientorigin")

    def control_rect(self, name):
        left, top, right, bottom = self.probe.numbers(f"rect {INDEX[name]}")
        return left, top, right - left, bottom - top

    def expected_outer_size(self, height):
        dpi = self.driver.args.dpi
        if dpi == 96:
            return (WINDOW_WIDTH, height), 0
        # The client area of the 96-DPI window scaled, in the frame the
        # system draws at the screen's DPI.
        at_96, here = self.probe.numbers("frame 96"), self.probe.numbers(f"frame {dpi}")
        return ((WINDOW_WIDTH - at_96[0] - at_96[2]) * dpi / 96 + here[0] + here[2],
                (height - at_96[1] - at_96[3]) * dpi / 96 + here[1] + here[3]), 1

    def set_input(self, text, timeout=30):
        self.probe.ask(f"settext {INDEX['实收金额']} {escape(text)}", timeout)

    def paste_input(self, text):
        # A paste reaches the box as WM_SETTEXT does, past the filter of
        # typed characters; Chinese typed through xdotool would not arrive.
        self.set_input(text, timeout=120)

    def press(self, name):
        self.probe.ask(f"postclick {INDEX[name]}")

    def settle_keyboard(self):
        """Types a digit until one reaches 实收金额, then empties the box. The
        first key sent to a new Wine window is now and then lost on its way
        through the X server (seen on busy machines only)."""
        for _ in range(5):
            self.driver.screen.type("0")
            # A key that has not arrived in 5 s is lost, not late.
            if wait_until(lambda: self.text("实收金额"), lambda text: text != "", 5) != "":
                self.set_input("")
                return
        raise Failure("no typed key reached 实收金额")

    def convert_many(self, amounts, group):
        # Commands sent ahead in batches, so that the pipe's round trips
        # overlap; each click returns once the conversion is done. A batch's
        # timeout catches a program that stopped answering.
        batch, done = 50, 0
        while done < len(amounts):
            chunk = amounts[done:done + batch]
            self.probe.ask_many([c for a in chunk for c in (f"settext {INDEX['实收金额']} {a}",
                                                            f"click {INDEX['转换按钮']}")], timeout=300)
            done += len(chunk)
            if self.head("编辑框2", 80).find(f"\r\n{chunk[-1]}→") < 0:
                group.failures.append(f"after {chunk[-1]} the history begins {self.head('编辑框2', 80)!r}")
                break
        return done

    def close_at_end(self):
        self.probe.ask("close")

    def running(self):
        return self.program.process.poll() is None

    def exit_code(self, timeout):
        return self.program.exit_code(timeout)

    def kill(self):
        self.program.kill()

    def memory(self):
        peak, private = (int(v) for v in self.probe.ask("memory").split())
        return {"peak working set": peak, "private bytes": private}


def close_by_key(window):
    window.driver.screen.key("Escape")


def close_by_message(window):
    window.probe.ask("close")


def close_by_close_box(window):
    probe = window.probe
    left, top, width, _ = window.outer_rect()
    y = (top + window.client_origin()[1]) // 2  # the middle of the caption
    right = left + width
    hits = [x for x in range(right - 2, right - 80, -1) if int(probe.ask(f"hit {x} {y}")) == HTCLOSE]
    if not hits:
        raise Failure("no close box found in the caption")
    window.driver.screen.pointer((hits[0] + hits[-1]) // 2, y)
    window.driver.screen.button("click")


class WineDriver:
    name = "the Windows program under Wine"
    leaves_out = frozenset()
    shot_name = "daxie-gui.png"
    close_ways = (("Esc", close_by_key), ("the close box", close_by_close_box), ("WM_CLOSE", close_by_message))
    walk_close_ways = (("Esc", close_by_key), ("WM_CLOSE", close_by_message))
    # Long, but not a long run of digits: Wine's edit control takes minutes
    # to lay those out.
    long_walk_input = "8" + "x" * 999_999
    # A whole conversion ends with the input in the history, which Wine's
    # edit control takes minutes to lay out at a million characters.
    whole_walk_input = "8" + "x" * 99_999
    # The hyperlink follows the pointer by mouse capture, and a capture with
    # no button held sees no move over other programs' windows (Windows
    # documents this too; Wine does not grab the X pointer for it): a jump
    # straight off the window reaches the program only when the pointer
    # comes back. A leave notice and a timer reading the pointer do not see
    # the jump under Wine either.
    sees_pointer_leave_window = False

    @staticmethod
    def add_arguments(parser):
        parser.add_argument("--exe", required=True, help="daxie-gui.exe")
        parser.add_argument("--probe", required=True, help="probe.exe")
        parser.add_argument("--bare", help="bare_window.exe, the yardstick of start-up times")
        parser.add_argument("--locale", default="zh_CN.UTF-8", help="LC_ALL of the Wine commands")
        parser.add_argument("--dpi", type=int, default=96, help="the DPI of the screen (default 96)")
        parser.add_argument("--prefix", help="the Wine prefix, kept (default: a new one, removed at the end)")

    def __init__(self, args):
        self.args = args
        for name in ("exe", "probe", "bare"):
            if getattr(args, name):
                setattr(args, name, os.path.abspath(getattr(args, name)))
        self.scale = args.dpi / 96
        self.scratch = tempfile.mkdtemp(prefix="daxie-wine-window-check.")
        self.prefix = os.path.abspath(args.prefix) if args.prefix else os.path.join(self.scratch, "prefix")
        self.server_started = False
        self.probe = None

    def start(self):
        if not os.environ.get("DISPLAY"):
            raise Failure("no DISPLAY; run inside tools/with-xvfb")
        self.screen = XScreen(dict(os.environ))
        self.browser = FakeBrowser(self.scratch)
        self.wine_env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                             LC_ALL=self.args.locale, PATH=self.browser.path_first(os.environ.get("PATH", "")))
        os.makedirs(self.prefix, exist_ok=True)
        # A persistent server, then a boot that creates the prefix under the
        # locale: without the server each Wine command waits for Wine's
        # services, which inherit the caller's pipes.
        self.wine(["wineserver", "-p"], timeout=60)
        self.server_started = True
        self.wine(["wine", "wineboot"], timeout=300)
        # Without a window manager Wine draws the frame only when told to,
        # and waits 2 s for one to withdraw each window it hides, a closing
        # one included, unless told that none manages its windows.
        for value in ("Decorated", "Managed"):
            self.reg("add", r"HKCU\Software\Wine\X11 Driver", "/v", value, "/t", "REG_SZ", "/d", "N", "/f")
        # Chinese captions readable in screenshots under a prefix made under
        # another locale.
        for face in ("Tahoma", "MS Shell Dlg", "System"):
            self.reg("add", r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink", "/v", face,
                     "/t", "REG_MULTI_SZ", "/d", "wqy-microhei.ttc,WenQuanYi Micro Hei", "/f")
        # Each program that starts from now on reads it.
        if self.args.dpi != 96:
            self.reg("add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                     str(self.args.dpi), "/f")
        else:
            self.reg("delete", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/f", check=False)
        self.probe = Probe(self, self.args.probe)

    def stop(self):
        if self.probe is not None:
            self.probe.stop()
        if self.server_started:
            # Ends every Wine process of the prefix, then waits for the server.
            for command in (["wineserver", "-k"], ["wineserver", "-w"]):
                with contextlib.suppress(Exception):
                    self.wine(command, timeout=60, check=False)
        shutil.rmtree(self.scratch, ignore_errors=True)

    def wine(self, command, timeout, check=True):
        result = subprocess.run(command, env=self.wine_env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=timeout)
        if check and result.returncode != 0:
            raise Failure(f"{' '.join(command)} failed with {result.returncode}")
        return result.returncode

    def reg(self, *arguments, check=True):
        return self.wine(["wine", "reg", *arguments], timeout=60, check=check)

    def launch(self, env=None):
        program = Program(self, self.args.exe)
        try:
            return WineWindow(self, program)
        except Failure:
            if program.exit_code(0) is None:
                program.kill()
            raise

    def launch_bare(self):
        program = Program(self, self.args.bare)
        try:
            self.probe.ask("find 30 bare", timeout=40)
            return time.monotonic() - program.started
        finally:
            with contextlib.suppress(Failure):
                self.probe.ask("close")
            if program.exit_code(15) is None:
                program.kill()

    def set_clipboard(self, text):
        self.probe.ask(f"setclipboard {escape(text)}")

    def clipboard(self):
        """The clipboard's CF_UNICODETEXT, None when there is none."""
        answer = self.probe.ask("clipboard-unicode", allow_none=True)
        return None if answer is None else unescape(answer)

    def extra_groups(self):
        groups = [
            group("copy while another program holds the clipboard", check_copy_while_held),
            group("log-off query", check_log_off_query),
            group("hyperlink falls back to the .htm command", check_htm_fallback),
            group("executable and its DLLs", check_executable),
        ]
        if self.args.locale.startswith("zh_CN"):
            groups.insert(0, group("copy of a result as code page 936 text", check_copy_code_page))
        return groups


# --- The groups only the Windows program has. ------------------------------

def check_copy_code_page(driver, group):
    with running(driver, group) as window:
        result = "壹仟贰佰叁拾肆元伍角整"
        window.convert("1234.5")
        driver.probe.ask(f"click {INDEX['复制按钮']}")
        if group.equal("ANSI code page", int(driver.probe.ask("acp")), 936):
            answer = driver.probe.ask("clipboard-ansi", allow_none=True)
            group.equal("CF_TEXT bytes", answer, result.encode("gbk").hex())


def check_copy_while_held(driver, group):
    with running(driver, group) as window:
        probe = driver.probe
        window.convert("8")
        driver.set_clipboard("剪贴板原有内容")
        probe.ask("hold-clipboard")
        try:
            probe.ask(f"click {INDEX['复制按钮']}")
        finally:
            probe.ask("release-clipboard")
        group.equal("hint", window.text("提示"), "复制失败！无法写入剪贴板！")
        group.equal("clipboard", driver.clipboard(), "剪贴板原有内容")


def check_log_off_query(driver, group):
    with running(driver, group) as window:
        mark = driver.browser.mark()
        answer = int(driver.probe.ask("queryendsession"))
        group.that(answer != 0, "WM_QUERYENDSESSION answered FALSE")
        group.equal("pages opened", driver.browser.pages_since(mark, 1), [driver.args.maker_page])
        # The log-off may still be cancelled by another program.
        group.that(window.running(), "the program ended on the query alone")


def check_htm_fallback(driver, group):
    saved = os.path.join(driver.scratch, "https.reg")
    batch = os.path.join(driver.scratch, "fallback.bat")
    fallback_log = os.path.join(driver.scratch, "fallback.log")
    with open(batch, "w", newline="\r\n") as script:
        script.write(f"@echo %*>>\"{windows_path(fallback_log)}\"\n")
    driver.reg("export", r"HKCR\https", windows_path(saved), "/y")
    try:
        # An unknown association makes the shell's open fail.
        driver.reg("delete", r"HKCR\https", "/f")
        driver.reg("add", r"HKCR\.htm", "/ve", "/d", "DaxieCheckPage", "/f")
        driver.reg("add", r"HKCR\DaxieCheckPage\shell\open\command", "/ve", "/d",
                   f"\"{windows_path(batch)}\" \"%1\"", "/f")
        # The shell's open fails for the close's page too: the .htm command
        # takes it.
        with running(driver, group, logs_close=False) as window:
            mark = driver.browser.mark()
            name = "超级链接框2"
            window.mouse_click(name)
            group.equal("addresses given to the .htm command",
                        driver.browser.pages_since(0, 1, path=fallback_log), [driver.args.forum_page])
            window.move_pointer(NEUTRAL_POINT)
            count = wait_until(lambda: window.colours(name, VISITED_RED)[0], lambda n: n >= PRESENT, 5, 0.2)
            group.that(count >= PRESENT, f"{name} after the fallback: {count} dark red pixels")
            group.equal("pages opened by the shell", driver.browser.lines(driver.browser.log)[mark:], [])
    finally:
        driver.reg("delete", r"HKCR\.htm", "/f", check=False)
        driver.reg("delete", r"HKCR\DaxieCheckPage", "/f", check=False)
        driver.reg("import", windows_path(saved))


def check_executable(driver, group):
    exe = driver.args.exe
    objdump = shutil.which("x86_64-w64-mingw32-objdump")
    if not group.that(objdump is not None, "x86_64-w64-mingw32-objdump not found: cannot list the imported DLLs"):
        return
    listing = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, timeout=60, check=True).stdout
    dlls = re.findall(r"DLL Name:\s*(\S+)", listing)
    group.that(dlls, "no imported DLL listed")
    # The compiler's runtime DLLs are absent from Windows: with them Wine
    # ends the program with code 53 and no message.
    runtime = [dll for dll in dlls if re.match(r"(libstdc\+\+|libgcc|libwinpthread)", dll, re.I)]
    group.equal("compiler runtime DLLs imported", runtime, [])
    group.note(f"{os.path.getsize(exe) / 1e6:.2f} MB, imports {', '.join(dlls)}")
