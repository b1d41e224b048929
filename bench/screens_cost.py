#!/usr/bin/env python3
"""What every game costs at its top level, and its result popup, against the reference
program: CPU per frame and peak resident memory per scene, in a 720x1280 window at 60 fps
on its own Xvfb with SDL's software renderer.

    bench/screens_cost.py [--binary build/release/mindgym] [--rounds 1]
                          [--frames 600] [--warmup 60] [--reference DIR] [--only NAME ...]

Each game opens at its top level and plays 11 s (the warm-up and the measured frames) with
no input. Then it is started if it waits for its start button, and tapped at seeded random
points below its top bar until a result popup opens (a wrong answer, a time-out or, in
Focus Skill, the end of its clock), the process's
peak memory is reset, and the popup is measured the same way. The reference program (DIR,
default ../shared/perf beside the repository) runs beside every game, alternating which one
goes first, so both see the same load; pin the whole run to a few cores with taskset on a
busy machine. Not part of CI: it measures the machine as much as the game."""
import argparse, json, os, random, statistics, sys, tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from odd_number_l20 import (add_arguments, build_reference, cpu_ns, peak_rss_kib,  # noqa: E402
                            run_reference, start_xvfb)
import subprocess  # noqa: E402

# (row name, scene, top level, record): the record is set to the top level, as a player
# who has come that far has it.
GAMES = [("Quick Search", "1-QuickSearchSkill", 15, "number_pop_lv_max"),
         ("Left vs Right Brain", "2-LeftVsRightBrainScene", 20, "true_color_lv_max"),
         ("Memory Power", "3-MemoryPower", 15, "master_icon_lv_max"),
         ("Remember Faces", "4-RememberFaces", 20, "memorize_face_lv_max"),
         ("Concentration", "5-Concentration", 20, "concentration_lv_max"),
         ("Multitasking", "8-Multitasking", 20, "multitasking_lv_max"),
         ("Focus Skill", "9-FocusSkill", 20, "number_tap_lv_max"),
         ("Odd Number", "11-OddNumber", 20, "odd_number_lv_max"),
         ("Quick Decision", "13-QuickDecisionSkill", 20, "memory_back_lv_max"),
         ("Grid Challenge", "14-GridChallenge", 20, "memory_grid_lv_max"),
         ("Word Memory", "16-WordMemoryChallenge", 15, "word_memory_lv_max"),
         ("Go Ascending", "19-GoAscending", 20, "go_ascending_lv_max"),
         ("Odd One Out", "20-OddOneOut", 15, "odd_one_out_lv_max"),
         ("Speed Moving", "21-Speedmoving", 15, "speed_moving_lv_max"),
         ("Anagram", "22-Anagram", 15, "anagram_lv_max")]


def write_record(data, key, level):
    """A settings file in the data folder `data` with the game's record at `level`."""
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump({"format": 1, "ints": {key: level}, "strings": {}}, f)


# Longest wait for a result popup, in seconds of play (Focus Skill's top level runs 115 s).
POPUP_LIMIT = 140


def popup_open(dump, scene):
    if dump["scene"] != scene:
        sys.exit(f"{scene}: the taps left the scene for {dump['scene']}")
    for o in dump["objects"]:
        manager = o["components"].get("GameMessageManager")
        if manager and manager["popupStack"]:
            return manager["popupStack"][-1]
    return None


def tap_until_popup(ask, scene, limit=POPUP_LIMIT):
    """Taps seeded random points below the top bar of a running game (`ask` sends lines
    and returns the answer line) until a result popup opens; its name, or None."""
    dump = json.loads(ask("dump\n"))
    # A level that ended on its own clock already shows its popup: a tap now would press
    # one of its buttons and leave it (Replay, Home).
    shown = popup_open(dump, scene)
    if shown:
        return shown
    # A game that waits for its start button (Focus Skill) is started first.
    if any(o["name"] == "StartButton" and o["visible"] for o in dump["objects"]):
        ask("tap StartButton\nsettings\n")
    taps = random.Random(1)
    waited = 0.0
    while waited < limit:
        x, y = taps.randint(30, 690), taps.randint(180, 1150)
        shown = popup_open(json.loads(ask(f"tap {x} {y}\nwait 0.2\ndump\n")), scene)
        waited += 0.25
        if shown:
            return shown
    return None


def run_game(binary, env, scene, level, record, frames, warmup):
    """{"game": {...}, "popup": {...}} with cpu_ms and rss_mb of each part."""
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryFile("w+") as err:
        write_record(data, record, level)
        cmd = [binary, "--window", "720x1280", "--start-scene", scene, "--level", str(level),
               "--seed", "1", "--offline", "--data-dir", data, "--script", "-"]
        game = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err,
                                text=True, env=dict(env, MINDGYM_RENDERER="software"))

        def ask(lines):
            try:
                game.stdin.write(lines)
                game.stdin.flush()
            except BrokenPipeError:
                pass
            line = game.stdout.readline()
            if not line.startswith("{"):
                game.kill()
                err.seek(0)
                sys.exit(f"{scene}: the game stopped answering (exit {game.wait()}): {line!r}\n"
                         + "".join(err.readlines()[-10:]))
            return line

        def measure():
            # `settings` answers with one short line: the frames before it are done.
            ask(f"frames {warmup}\nsettings\n")
            c1 = cpu_ns(game.pid)
            ask(f"frames {frames}\nsettings\n")
            c2 = cpu_ns(game.pid)
            return {"cpu_ms": (c2 - c1) / 1e6 / frames, "rss_mb": peak_rss_kib(game.pid) / 1024}

        out = {"game": measure()}
        shown = tap_until_popup(ask, scene)
        if shown:
            # The popup's own peak: what the process holds now, and what drawing it adds.
            with open(f"/proc/{game.pid}/clear_refs", "w") as f:
                f.write("5")
            out["popup"] = dict(measure(), name=shown)
        game.stdin.write("quit\n")
        game.stdin.close()
        game.wait(timeout=60)
        return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    add_arguments(ap, rounds=1)
    ap.add_argument("--only", nargs="*", help="scene names or row names to run")
    args = ap.parse_args()
    games = [g for g in GAMES if not args.only or g[0] in args.only or g[1] in args.only]
    reference = build_reference(args.reference)
    if not reference:
        sys.exit(f"no reference program in {args.reference}")

    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    rows = {}  # row name -> list of measurements
    refs = []
    try:
        for r in range(args.rounds):
            for i, (name, scene, level, record) in enumerate(games):
                order = ["game", "reference"] if (r + i) % 2 == 0 else ["reference", "game"]
                for who in order:
                    if who == "reference":
                        refs.append(run_reference(reference, env, args.frames, args.warmup))
                        continue
                    res = run_game(args.binary, env, scene, level, record, args.frames,
                                   args.warmup)
                    rows.setdefault(name, []).append(res["game"])
                    g = res["game"]
                    line = f"round {r + 1} {name:20} {g['cpu_ms']:6.2f} ms {g['rss_mb']:6.1f} MiB"
                    if "popup" in res:
                        p = res["popup"]
                        rows.setdefault(name + " + popup", []).append(p)
                        line += f"   {p['name']}: {p['cpu_ms']:6.2f} ms {p['rss_mb']:6.1f} MiB"
                    else:
                        line += "   no result popup within the limit"
                    print(line, flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()

    ref_cpu = statistics.median(x["cpu_ms"] for x in refs)
    ref_rss = statistics.median(x["rss_mb"] for x in refs)
    print(f"\nmedian of {args.rounds} round(s), {args.frames} frames after {args.warmup}; "
          f"reference: median of {len(refs)} runs")
    print(f"{'scene':30}{'CPU ms/frame':>13}{'ratio':>7}{'peak MiB':>10}{'ratio':>7}")
    print(f"{'reference (sdl_raw)':30}{ref_cpu:13.2f}{'':7}{ref_rss:10.1f}")
    worst_cpu = worst_rss = 0
    for name, results in rows.items():
        cpu = statistics.median(x["cpu_ms"] for x in results)
        rss = statistics.median(x["rss_mb"] for x in results)
        worst_cpu, worst_rss = max(worst_cpu, cpu / ref_cpu), max(worst_rss, rss / ref_rss)
        print(f"{name:30}{cpu:13.2f}{cpu / ref_cpu:6.2f}x{rss:10.1f}{rss / ref_rss:6.2f}x")
    print(f"largest ratios: CPU {worst_cpu:.2f}x, memory {worst_rss:.2f}x")
    load = os.getloadavg()
    print(f"load average while measuring: {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} "
          f"on {os.cpu_count()} CPUs, this run on {len(os.sched_getaffinity(0))}")


if __name__ == "__main__":
    main()
