#!/usr/bin/env python3
"""Screenshots of every screen, to check that renderer work leaves the pixels alone.

    bench/screens.py take BINARY DIR [--window]   # one PNG per screen into DIR
    bench/screens.py popups BINARY DIR            # every game's result popup, headless
    bench/screens.py compare DIR_A DIR_B [LIMIT [PERCENT]]  # per-channel differences per screen

Headless runs are repeatable (virtual clock, fixed seed), so two builds give the
same frames. With --window the game runs in a window on its own Xvfb at real
time; moving things (time bars, tweens) then differ a little between runs.
`compare` exits with 1 when more than PERCENT (default 1) of a screen's pixels
differ by more than LIMIT (0..255, default 8) in some channel: art rasterised at a
new size differs along its anti-aliased edges. A game's result popup is reached by tapping it at seeded random points until one opens
(screens_cost.py does the same), and shot a second later, once its panel has scaled in.
Needs ImageMagick."""
import json, os, subprocess, sys, tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens_cost import GAMES as TOP_LEVELS, tap_until_popup, write_record  # noqa: E402

GAMES = [i for i in range(1, 21) if i != 8]


def screens():
    """(name, settings, extra args, script lines) for every screen."""
    unlocked = {"odd_number_lv_max": 20}
    out = [("loading", None, [], ["frames 1"]),
           ("home", None, [], ["wait 2.5"]),
           ("demo", None, ["--start-scene", "DemoScene"], ["wait 1"]),
           ("level_select_odd_number", unlocked, [], ["wait 2", "tap Button_Game_10", "wait 1"]),
           ("odd_number_l20", unlocked, [],
            ["wait 2", "tap Button_Game_10", "wait 1", "tap Level_20", "wait 1.5"]),
           ("odd_number_fail", None, [],
            ["wait 2", "tap Button_Game_10", "wait 1", "tap Level_1", "wait 90"])]
    for g in GAMES:
        out.append((f"game_{g}", None, [],
                    ["wait 2", f"tap Button_Game_{g}", "wait 0.5", "tap Level_1", "wait 1.5"]))
    return out


def take(binary, folder, window):
    os.makedirs(folder, exist_ok=True)
    xvfb = None
    env = dict(os.environ)
    if window:
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1400x24",
                                 "-nolisten", "tcp"], pass_fds=(w,))
        os.close(w)
        env["DISPLAY"] = ":" + os.read(r, 16).decode().strip()
        os.close(r)
    try:
        for name, settings, args, lines in screens():
            with tempfile.TemporaryDirectory() as data:
                if settings:
                    with open(os.path.join(data, "settings.json"), "w") as f:
                        json.dump({"format": 1, "ints": settings, "strings": {}}, f)
                shot = os.path.abspath(os.path.join(folder, name + ".png"))
                script = "\n".join(lines + [f"screenshot {shot}", "quit"]) + "\n"
                cmd = [binary, "--seed", "7", "--data-dir", data, "--offline", "--script", "-"]
                if not window:
                    cmd.append("--headless")
                run = subprocess.run(cmd + args, input=script, text=True, env=env,
                                     capture_output=True, timeout=300)
                if run.returncode != 0 or not os.path.exists(shot):
                    sys.exit(f"{name}: exit {run.returncode}: {run.stderr.strip()}")
                print(name, flush=True)
    finally:
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


def take_popups(binary, folder):
    """popup_GAME.png for every game at its top level, headless and so repeatable."""
    os.makedirs(folder, exist_ok=True)
    for _, scene, level, record in TOP_LEVELS:
        with tempfile.TemporaryDirectory() as data:
            write_record(data, record, level)
            game = subprocess.Popen([binary, "--headless", "--start-scene", scene, "--level",
                                     str(level), "--seed", "7", "--data-dir", data, "--offline",
                                     "--script", "-"], stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, text=True)

            def ask(lines):
                game.stdin.write(lines)
                game.stdin.flush()
                return game.stdout.readline()

            shown = tap_until_popup(ask, scene)
            if not shown:
                game.kill()
                sys.exit(f"{scene}: no result popup")
            shot = os.path.abspath(os.path.join(folder, f"popup_{scene}.png"))
            ask(f"wait 1\nscreenshot {shot}\nsettings\n")
            game.stdin.write("quit\n")
            game.stdin.close()
            if game.wait(timeout=60) != 0 or not os.path.exists(shot):
                sys.exit(f"{scene}: no screenshot")
            print(f"{scene}: {shown}", flush=True)


def pixels(path):
    """(width, height, RGBA bytes) of a picture."""
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                          check=True).stdout.split()
    raw = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True,
                         check=True).stdout
    return int(size[0]), int(size[1]), raw


def differences(a, b, limit):
    """Largest difference of one channel of one pixel (0..255), the share of pixels that
    differ at all and the share that differ by more than `limit` in some channel."""
    wa, ha, pa = pixels(a)
    wb, hb, pb = pixels(b)
    if (wa, ha) != (wb, hb):
        return 255, 1.0, 1.0
    if pa == pb:
        return 0, 0.0, 0.0
    largest = changed = over = 0
    for i in range(0, len(pa), 4):
        if pa[i:i + 4] == pb[i:i + 4]:
            continue
        d = max(abs(x - y) for x, y in zip(pa[i:i + 4], pb[i:i + 4]))
        changed += 1
        over += d > limit
        largest = max(largest, d)
    n = wa * ha
    return largest, changed / n, over / n


def compare(dir_a, dir_b, limit, share):
    """Fails when more than `share` of a screen's pixels differ by more than `limit`."""
    worst = 0
    failed = False
    for name in sorted(os.listdir(dir_a)):
        if not name.endswith(".png"):
            continue
        other = os.path.join(dir_b, name)
        if not os.path.exists(other):
            print(f"{name}: missing in {dir_b}")
            failed = True
            continue
        d, changed, over = differences(os.path.join(dir_a, name), other, limit)
        worst = max(worst, d)
        mark = "" if over <= share else "  <-- too many pixels over the limit"
        print(f"{name}: largest channel difference {d}; pixels differing {changed * 100:.2f}%, "
              f"by more than {limit}: {over * 100:.3f}%{mark}")
        failed |= over > share
    print(f"largest difference: {worst}; limit {limit} for all but {share * 100:.2f}% of a screen")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) >= 4 and sys.argv[1] == "take":
        take(sys.argv[2], sys.argv[3], "--window" in sys.argv[4:])
    elif len(sys.argv) >= 4 and sys.argv[1] == "popups":
        take_popups(sys.argv[2], sys.argv[3])
    elif len(sys.argv) >= 4 and sys.argv[1] == "compare":
        sys.exit(compare(sys.argv[2], sys.argv[3], int(sys.argv[4]) if len(sys.argv) > 4 else 8,
                         float(sys.argv[5]) / 100 if len(sys.argv) > 5 else 0.01))
    else:
        sys.exit(__doc__)
