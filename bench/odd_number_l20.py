#!/usr/bin/env python3
"""The hardest Odd Number screen (level 20) in a 720x1280 window at 60 fps, on its
own Xvfb with SDL's software renderer: CPU per frame, peak resident memory and
the time from launch to the first present.

    bench/odd_number_l20.py [--binary build/release/mindgym] [--rounds 5]
                            [--frames 600] [--warmup 60] [--reference DIR]

CPU per frame is the process's CPU time between two points of the script
divided by the frames run between them (a dump at the end confirms the count). When the reference program (DIR, default ../shared/perf
beside the repository) is there, it is built and run in the same rounds,
alternating which one goes first, and the ratios of the medians are printed.
Not part of CI: it measures the machine as much as the game."""
import argparse, json, os, re, statistics, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def start_xvfb():
    # A display well above the low numbers, which tests and other tools on a shared
    # machine take (and tear down) for themselves.
    for number in range(100 + os.getpid() % 400, 600):
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(w), "-screen", "0",
                                 "1280x1400x24", "-nolisten", "tcp", "-noreset"],
                                pass_fds=(w,), stderr=subprocess.DEVNULL)
        os.close(w)
        shown = os.read(r, 16).decode().strip()
        os.close(r)
        if shown:
            return xvfb, ":" + shown
        xvfb.wait()
    sys.exit("Xvfb did not start")


def cpu_ns(pid):
    """CPU time of every thread of the process, from the scheduler's nanosecond counters."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def run_game(binary, env, frames, warmup):
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryFile("w+") as err:
        cmd = [binary, "--window", "720x1280", "--start-scene", "11-OddNumber", "--level", "20",
               "--seed", "1", "--offline", "--data-dir", data, "--script", "-"]
        t0 = time.monotonic_ns()
        game = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=err,
                                text=True, env=dict(env, MINDGYM_RENDERER="software",
                                                    MINDGYM_LOG_STDERR="1"))

        def stopped(line):
            game.kill()
            err.seek(0)
            sys.exit(f"the game stopped answering (exit {game.wait()}): {line!r}\n"
                     + "".join(err.readlines()[-10:]))

        def ask(lines):
            try:
                game.stdin.write(lines)
                game.stdin.flush()
            except BrokenPipeError:
                stopped("")
            line = game.stdout.readline()
            if not line.startswith("{"):
                stopped(line)
            return line

        def sync(line):
            # `settings` answers with one short line: the commands before it are done. A dump
            # would do as well, but building it raises the peak memory being measured.
            ask(line + "\nsettings\n")
            return cpu_ns(game.pid), time.monotonic_ns()

        c1, w1 = sync(f"frames {warmup}")
        c2, w2 = sync(f"frames {frames}")
        rss = peak_rss_kib(game.pid)
        line = ask("dump\n")
        shown_frames = json.loads(line)["frame"]
        if shown_frames < warmup + frames:
            sys.exit(f"the game ran {shown_frames} frames, fewer than the {warmup + frames} asked for")
        game.stdin.write("quit\n")
        game.stdin.close()
        game.wait(timeout=60)
        err.seek(0)
        shown = re.search(r"first frame shown, monotonic (\d+) ns", err.read())
        first_ms = (int(shown.group(1)) - t0) / 1e6 if shown else float("nan")
        n = frames
        return {"cpu_ms": (c2 - c1) / 1e6 / n, "fps": n / ((w2 - w1) / 1e9),
                "rss_mb": rss / 1024, "first_ms": first_ms}


def run_reference(program, env, frames, warmup):
    def once(n):
        t0 = time.monotonic_ns()
        # The program reports its own peak from getrusage. Python starts a child with
        # vfork, and Linux carries the parent's high-water mark into the child's across
        # exec, so started directly it would report this script's peak whenever that is
        # higher (after parsing a few large scene dumps it is). A shell that forks it
        # first hands it a fresh count.
        args = [program, "--software", "--fps", "60", "--frames", str(n),
                "--warmup", str(min(warmup, n - 1))]
        out = subprocess.run(["sh", "-c", '"$0" "$@"; exit $?'] + args,
                             capture_output=True, text=True, env=env, timeout=120)
        if out.returncode != 0:
            sys.exit(f"reference failed: {out.stderr}")
        first = int(re.search(r"FIRST_FRAME mono_ns=(\d+)", out.stderr).group(1))
        usage = re.search(r"user_ms=([\d.]+) sys_ms=([\d.]+) maxrss_kb=(\d+)", out.stderr)
        stats = re.search(r"mean_ms=([\d.]+)", out.stderr)
        return (float(usage.group(1)) + float(usage.group(2)), int(usage.group(3)),
                (first - t0) / 1e6, float(stats.group(1)) if stats else 0)

    short_cpu, _, _, _ = once(warmup)
    long_cpu, rss, first_ms, mean_ms = once(warmup + frames)
    return {"cpu_ms": (long_cpu - short_cpu) / frames, "fps": 1000 / mean_ms if mean_ms else 0,
            "rss_mb": rss / 1024, "first_ms": first_ms}


def add_arguments(ap, rounds):
    """The options this benchmark shares with screens_cost.py."""
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "release", "mindgym"))
    ap.add_argument("--rounds", type=int, default=rounds)
    ap.add_argument("--frames", type=int, default=600)
    ap.add_argument("--warmup", type=int, default=60)
    # ../shared/perf beside the repository, or beside the folder of its worktrees.
    default_ref = next((p for p in (os.path.join(ROOT, "..", "shared", "perf"),
                                    os.path.join(ROOT, "..", "..", "shared", "perf"))
                        if os.path.isdir(p)), os.path.join(ROOT, "..", "shared", "perf"))
    ap.add_argument("--reference", default=default_ref)


def build_reference(folder):
    """The reference program built from `folder`, or None when it is not there."""
    if not os.path.isfile(os.path.join(folder, "build.sh")):
        return None
    out = tempfile.mkdtemp(prefix="mindgym-perf-ref-")
    return subprocess.run([os.path.join(folder, "build.sh"), out], check=True,
                          capture_output=True, text=True).stdout.strip().splitlines()[-1]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    add_arguments(ap, rounds=5)
    args = ap.parse_args()
    reference = build_reference(args.reference)

    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    results = {"mindgym": [], "reference": []}
    try:
        for r in range(args.rounds):
            order = ["mindgym", "reference"] if r % 2 == 0 else ["reference", "mindgym"]
            for who in order:
                if who == "mindgym":
                    res = run_game(args.binary, env, args.frames, args.warmup)
                elif reference:
                    res = run_reference(reference, env, args.frames, args.warmup)
                else:
                    continue
                results[who].append(res)
                print(f"round {r + 1} {who:9}: {res['cpu_ms']:.3f} ms CPU/frame at "
                      f"{res['fps']:.1f} fps, peak RSS {res['rss_mb']:.1f} MiB, "
                      f"first present {res['first_ms']:.1f} ms", flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()

    def median(who, key):
        return statistics.median(x[key] for x in results[who])

    print(f"\nmedian of {args.rounds} rounds, {args.frames} frames after {args.warmup}:")
    print(f"{'':20}{'mindgym':>10}{'reference':>11}{'ratio':>8}")
    for key, label in [("cpu_ms", "CPU per frame (ms)"), ("rss_mb", "peak RSS (MiB)"),
                       ("first_ms", "first present (ms)"), ("fps", "frames per second")]:
        mine = median("mindgym", key)
        if results["reference"]:
            ref = median("reference", key)
            print(f"{label:20}{mine:10.2f}{ref:11.2f}{mine / ref:7.2f}x")
        else:
            print(f"{label:20}{mine:10.2f}")
    load = os.getloadavg()
    print(f"load average while measuring: {load[0]:.1f} {load[1]:.1f} {load[2]:.1f} "
          f"on {os.cpu_count()} CPUs")


if __name__ == "__main__":
    main()
