"""The check groups of the window, written once: each drives the program as a
user and a screen reader do, through the driver's Window (window_driver.py),
and holds it to the layout and cases of window_cases.py. A group that only
one platform can make is the driver's (extra_groups).
"""

import os
import time

from check_runner import QUICK, TEXT, CheckGroup, Failure, group, running, wait_until
from window_cases import (
    BLACK, CONTROLS, EDIT_BOXES, FULL_HEIGHT, HOVER_BLUE, LINK_BLUE, NEUTRAL_POINT, QUICK_DAILY, RED, SHORT_HEIGHT,
    TAB_CYCLE, TITLE, VISITED_RED, amount, check_daily, check_long_history_text, check_single_entry)
from x_screen import PRESENT

COUNT = "标签统计字数反馈"
LINKS = ("超级链接框1", "超级链接框2", "超级链接框3")
# Conversions in one session: enough to hold the history to every entry in
# order, whole and stamped. The benchmark converts 10,000.
MANY_CONVERSIONS = 200


def check_start(driver, group):
    with running(driver, group) as window:
        screen_width, screen_height = driver.screen.size()
        left, top, width, height = window.outer_rect()
        size, tolerance = window.expected_outer_size(FULL_HEIGHT)
        group.near("outer size", (width, height), size, tolerance)
        group.equal("centred", (left, top), ((screen_width - width) // 2, (screen_height - height) // 2))
        group.equal("title", window.title(), TITLE)
        group.equal("always on top", window.on_top(), True)
        group.equal("check marks of 窗口置顶 and 显示历史", (window.checked("选择框1"), window.checked("选择框2")),
                    (True, True))
        x0, y0 = window.client_origin()
        for name, (x, y, w, h), caption in CONTROLS:
            group.equal(f"caption of {name}", window.text(name), caption)
            left, top, width, height = window.control_rect(name)
            if driver.scale == 1:
                group.equal(f"client rectangle of {name}", (left - x0, top - y0, width, height), (x, y, w, h))
            else:
                # Edges, each within a pixel of the scaled figure.
                group.near(f"client edges of {name}", (left - x0, top - y0, left + width - x0, top + height - y0),
                           tuple(v * driver.scale for v in (x, y, x + w, y + h)), 1)
        group.equal("read-only boxes", [name for name in EDIT_BOXES if window.read_only(name)], ["编辑框1", "编辑框2"])


def check_typing_and_conversion(driver, group):
    with running(driver, group) as window:
        window.settle_keyboard()
        driver.screen.type("12a-3.b4 x")
        group.equal("typed through the filter", window.wait_text("实收金额", "12-3.4"), "12-3.4")
        pasted = "１２３．４５ｘ"
        window.paste_input(pasted)
        group.equal("pasted text kept", window.wait_text("实收金额", pasted), pasted)
        before = time.time()
        window.mouse_click("转换按钮")
        result = "壹佰贰拾叁元肆角伍分"
        group.equal("result", window.wait_text("编辑框1", result), result)
        group.equal("digit count", window.wait_text(COUNT, "位数:5个"), "位数:5个")
        after = time.time()
        group.equal("input folded to half width", window.text("实收金额"), "123.45x")
        group.equal("focus after the conversion", window.wait_focus("实收金额"), "实收金额")
        check_single_entry(group, window.text("编辑框2"), "123.45x", result, before, after)
        if driver.args.shots:
            os.makedirs(driver.args.shots, exist_ok=True)
            window.move_pointer(NEUTRAL_POINT)
            time.sleep(0.3)  # the button under the pointer a moment ago drawn plain again
            driver.screen.screenshot().save_crop(window.outer_rect(),
                                                 os.path.join(driver.args.shots, driver.shot_name))


def check_daily_conversions(driver, group, names=None):
    with running(driver, group) as window:
        check_daily(window, group, names)


def check_tab_cycle(driver, group):
    with running(driver, group) as window:
        for keys, order in (("Tab", TAB_CYCLE[1:] + TAB_CYCLE[:1]), ("shift+Tab", TAB_CYCLE[::-1])):
            for expected in order:
                driver.screen.key(keys)
                if not group.equal(f"focus after {keys} towards {expected}", window.wait_focus(expected), expected):
                    break


def check_enter_changes_nothing(driver, group):
    with running(driver, group) as window:
        window.settle_keyboard()
        driver.screen.type("12.5")
        window.wait_text("实收金额", "12.5")
        before = window.state()
        # The typed 7 shows that the Enters before it have been handled.
        driver.screen.key("Return", "KP_Enter", "7")
        window.wait_text("实收金额", "12.57")
        after = window.state()
        before["实收金额"] += "7"
        for key, value in before.items():
            group.equal(f"{key} after Enter", after[key], value)


def check_topmost_by_space(driver, group):
    with running(driver, group) as window:
        frame = window.outer_rect()
        driver.screen.key("Tab")
        group.equal("focus", window.wait_focus("选择框1"), "选择框1")
        for checked in (False, True):
            driver.screen.key("space")
            state = wait_until(lambda: (window.checked("选择框1"), window.on_top()),
                               lambda s: s == (checked, checked), 5)
            group.equal("check mark and always on top after the space bar", state, (checked, checked))
            group.equal("frame", window.outer_rect(), frame)


def check_history_toggle(driver, group):
    with running(driver, group) as window:
        left, top, width, _ = window.outer_rect()
        for height in (SHORT_HEIGHT, FULL_HEIGHT):
            window.mouse_click("选择框2")
            (_, outer), tolerance = window.expected_outer_size(height)
            frame = wait_until(window.outer_rect, lambda r: abs(r[3] - outer) <= tolerance, 5)
            group.equal(f"corner and width with height {height}", frame[:3], (left, top, width))
            group.near(f"outer height for {height}", frame[3:], (outer,), tolerance)
            if height == SHORT_HEIGHT:
                group.equal("check mark of 显示历史", window.checked("选择框2"), False)
                driver.screen.key("Tab")
                group.equal("Tab from 显示历史", window.wait_focus("编辑框2"), "编辑框2")
                # The bottom row lies beyond the frame: a click there misses.
                mark = driver.browser.mark()
                window.mouse_click("超级链接框2")
                group.equal("pages opened by a click below the window", driver.browser.pages_since(mark, 1, 2), [])


def check_copy_empty(driver, group):
    with running(driver, group) as window:
        driver.set_clipboard("剪贴板原有内容")
        window.mouse_click("复制按钮")
        hint = "复制失败！需要复制的内容为空！"
        group.equal("hint", window.wait_text("提示", hint), hint)
        group.equal("clipboard", driver.clipboard(), "剪贴板原有内容")


def check_copy_result(driver, group):
    with running(driver, group) as window:
        result = "壹仟贰佰叁拾肆元伍角整"
        window.convert("1234.5")
        window.mouse_click("复制按钮")
        hint = "复制成功！直接粘贴即可！"
        group.equal("hint", window.wait_text("提示", hint), hint)
        group.equal("clipboard", wait_until(driver.clipboard, lambda text: text == result, 5), result)
        group.equal("X clipboard", wait_until(driver.screen.clipboard, lambda text: text == result, 5), result)
        # Pasted back into the input box, as a user would.
        window.mouse_click("实收金额")
        driver.screen.key("ctrl+a", "ctrl+v")
        group.equal("pasted into 实收金额", window.wait_text("实收金额", result), result)


def check_unmappable_paste(driver, group):
    # Each character becomes one character of code page 936: one ? for each,
    # the emoji's two UTF-16 units included.
    with running(driver, group) as window:
        # Neither a Korean syllable nor an emoji has a code page 936 form.
        window.paste_input("12한😀")
        window.wait_text("实收金额", "12한😀")
        window.mouse_click("转换按钮")
        group.equal("input after the conversion", window.wait_text("实收金额", "12??"), "12??")
        group.equal("result", window.text("编辑框1"), "壹拾贰元整")


def check_clear(driver, group):
    with running(driver, group) as window:
        # As they were at start: both ticked, but for 窗口置顶 where the
        # desktop can keep no window on top.
        marks = (window.checked("选择框1"), window.checked("选择框2"))
        window.convert("10.05")
        history = window.text("编辑框2")
        window.mouse_click("清空按钮")
        window.wait_text("提示", "清空成功！")
        group.equal("after 清空", {name: window.text(name) for name in ("实收金额", "编辑框1", COUNT, "提示", "编辑框2")},
                    {"实收金额": "", "编辑框1": "", COUNT: "", "提示": "清空成功！", "编辑框2": history})
        group.equal("check marks", (window.checked("选择框1"), window.checked("选择框2")), marks)


def check_colours(driver, group):
    with running(driver, group) as window:
        window.move_pointer(NEUTRAL_POINT)
        expectations = [("标签统计字数反馈1", RED), ("标签9", BLACK)] + [(name, LINK_BLUE) for name in LINKS]
        window.convert("1")
        window.press("复制按钮")  # a hint to see
        window.wait_text("提示", "复制成功！直接粘贴即可！")
        expectations += [(COUNT, RED), ("提示", RED)]
        for name, colour in expectations:
            count = wait_until(lambda: window.colours(name, colour)[0], lambda n: n >= PRESENT, 5, 0.2)
            group.that(count >= PRESENT, f"{name}: {count} pixels of {colour}")
        group.equal("red pixels in 标签9", window.colours("标签9", RED)[0], 0)


def check_hyperlinks(driver, group):
    maker, forum = driver.args.maker_page, driver.args.forum_page
    with running(driver, group) as window:
        mark = driver.browser.mark()
        opened = []
        for name, address in (("超级链接框2", forum), ("超级链接框1", maker), ("超级链接框3", maker)):
            window.move_pointer(window.centre(name))
            colours = wait_until(lambda: window.colours(name, HOVER_BLUE, LINK_BLUE),
                                 lambda c: c[0] >= PRESENT and c[1] == 0, 5, 0.2)
            group.that(colours[0] >= PRESENT and colours[1] == 0,
                       f"{name} under the pointer: {colours[0]} light blue and {colours[1]} blue pixels")
            # Opens when the button goes down, before it is released.
            driver.screen.button("down")
            opened.append(address)
            group.equal(f"pages opened with the button down on {name}", driver.browser.pages_since(mark, len(opened)),
                        opened)
            driver.screen.button("up")
            window.move_pointer(NEUTRAL_POINT)
            colours = wait_until(lambda: window.colours(name, VISITED_RED, HOVER_BLUE, LINK_BLUE),
                                 lambda c: c[0] >= PRESENT and c[1] == c[2] == 0, 5, 0.2)
            group.that(colours[0] >= PRESENT and colours[1] == colours[2] == 0,
                       f"{name} after the pointer left: {colours[0]} dark red, {colours[1]} light blue and "
                       f"{colours[2]} blue pixels")
        group.equal("focus after the links", window.focus(), "实收金额")


def check_hover_ends_outside(driver, group):
    with running(driver, group) as window:
        name = "超级链接框1"
        window.move_pointer(window.centre(name))
        hover = wait_until(lambda: window.colours(name, HOVER_BLUE)[0], lambda n: n >= PRESENT, 5, 0.2)
        group.that(hover >= PRESENT, f"{name} under the pointer: {hover} light blue pixels")
        # Straight out of the window, as a quick move from the link at its
        # bottom edge does.
        driver.screen.pointer(1, 1)
        if driver.sees_pointer_leave_window:
            colours = wait_until(lambda: window.colours(name, LINK_BLUE, HOVER_BLUE),
                                 lambda c: c[0] >= PRESENT and c[1] == 0, 5, 0.2)
            group.that(colours[0] >= PRESENT and colours[1] == 0,
                       f"{name} after the pointer left the window: {colours[0]} blue and {colours[1]} light blue "
                       "pixels")
        else:
            group.note("the platform tells no window that the pointer left it: the hover is checked to end once "
                       "the pointer is back in the window")
        # Back into the window, over no link.
        window.move_pointer(NEUTRAL_POINT)
        colours = wait_until(lambda: window.colours(name, LINK_BLUE, HOVER_BLUE),
                             lambda c: c[0] >= PRESENT and c[1] == 0, 5, 0.2)
        group.that(colours[0] >= PRESENT and colours[1] == 0,
                   f"{name} with the pointer back over no link: {colours[0]} blue and {colours[1]} light blue pixels")


def check_closing(driver, group, close, focus_on=None):
    with running(driver, group) as window:
        if focus_on:
            window.mouse_click(focus_on)
            group.equal("focus before the close", window.wait_focus(focus_on), focus_on)
        mark = driver.browser.mark()
        closed = time.monotonic()
        close(window)
        # A hang guard: an ordinary close takes a second or two.
        group.that(window.exit_code(60) is not None, "the program still ran 60 s after the close")
        group.note(f"ended {time.monotonic() - closed:.2f} s after the close")
        group.equal("pages opened", driver.browser.pages_since(mark, 1), [driver.args.maker_page])


def check_close_during_walk(driver, group, close):
    with running(driver, group) as window:
        window.convert("1")  # the count label now shows 位数:1个
        window.set_input(driver.long_walk_input, timeout=120)
        window.press("转换按钮")
        # The walk empties the count label before every character and writes
        # the count at its end; the program answers only while it pumps, so
        # an empty label means the walk runs.
        label = wait_until(lambda: window.text(COUNT), lambda text: text == "", 120, 0.01)
        if not group.equal("count label during the walk", label, ""):
            return
        mark = driver.browser.mark()
        closed = time.monotonic()
        close(window)
        # Handled inside the walk, the close ends the program before the walk
        # reaches its end: until the program is gone, every reading of the
        # count label finds it empty. A close that waited for the walk would
        # show the count first.
        counts = set()
        guard = closed + 600  # a hang guard, far beyond any walk here
        while window.running() and time.monotonic() < guard:
            try:
                counts.add(window.text(COUNT, timeout=600))
            except (Failure, RuntimeError):
                pass  # the window is going
            time.sleep(0.005)
        took = time.monotonic() - closed
        group.that(not window.running(), f"the program still ran {took:.0f} s after the close")
        group.equal("count label from the close to the end", counts - {""}, set())
        group.equal("pages opened", driver.browser.pages_since(mark, 1), [driver.args.maker_page])
        group.note(f"ended {took:.2f} s after the close")


def check_long_paste(driver, group):
    with running(driver, group) as window:
        text = "1234.56" + "元" * (32_000 - 7)
        window.paste_input(text)
        group.equal("length of the pasted input", len(window.wait_text("实收金额", text, 120)), len(text))
        window.mouse_click("转换按钮")
        # A hang guard: the conversion takes seconds at most.
        group.equal("digit count", window.wait_text(COUNT, "位数:6个", 600), "位数:6个")
        group.equal("result", window.text("编辑框1"), "壹仟贰佰叁拾肆元伍角陆分")


def check_many_conversions(driver, group):
    with running(driver, group) as window:
        done = window.convert_many([amount(i) for i in range(1, MANY_CONVERSIONS + 1)], group)
        group.equal("conversions done", done, MANY_CONVERSIONS)
        group.that(window.running(), "the program ended")
        check_long_history_text(group, window.text("编辑框2", timeout=120), done, window.text("编辑框1"))


def common_groups(driver):
    """Every group both platforms make, in the order they run."""
    def closing(how, close, focus_on=None):
        return lambda d, g: check_closing(d, g, close, focus_on)

    def closing_during_walk(close):
        return lambda d, g: check_close_during_walk(d, g, close)

    escape = dict(driver.close_ways)["Esc"]
    return [
        group("start: frame, layer, captions, rectangles", check_start, QUICK, TEXT),
        group("typing through the filter, paste, conversion", check_typing_and_conversion, QUICK, TEXT),
        group("daily conversions", check_daily_conversions, TEXT),
        # The quick tier's share of the table; the full tier converts all of it.
        CheckGroup("a few daily conversions", lambda d, g: check_daily_conversions(d, g, QUICK_DAILY),
                   frozenset({QUICK})),
        group("Tab and Shift+Tab cycle", check_tab_cycle),
        group("Enter in 实收金额 changes nothing", check_enter_changes_nothing),
        group("space bar on 窗口置顶", check_topmost_by_space),
        group("显示历史 hides and shows the history", check_history_toggle),
        group("copy with an empty result", check_copy_empty, TEXT),
        group("copy of a result", check_copy_result, TEXT),
        group("清空", check_clear, TEXT),
        group("characters without a code page 936 form", check_unmappable_paste, TEXT),
        # Whether the captions' glyphs are drawn at all follows the fonts of
        # the locale.
        group("colours of labels and hyperlinks", check_colours, TEXT),
        group("hyperlinks: hover, open, visited", check_hyperlinks),
        group("hyperlink hover ends when the pointer leaves the window", check_hover_ends_outside),
        *[group(f"{how} closes and opens the maker's page", closing(how, close)) for how, close in driver.close_ways],
        group("Esc from 编辑框2 closes", closing("Esc", escape, "编辑框2")),
        *[group(f"{how} during the digit walk over {len(driver.long_walk_input):,} characters",
                closing_during_walk(close)) for how, close in driver.walk_close_ways],
        group("32,000-character paste", check_long_paste, TEXT),
        group(f"{MANY_CONVERSIONS} conversions in one session", check_many_conversions),
    ]
