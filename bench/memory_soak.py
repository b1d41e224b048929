#!/usr/bin/env python3
"""Memory over a long headless run: opens every game from the home screen many
times, taking a screenshot in each, and samples the process's resident memory.

    bench/memory_soak.py [path/to/mindgym] [rounds]

Prints the resident set after the first round and after the last; a flat
figure means the scene, sprite and text caches stay bounded."""
import json, os, subprocess, sys, tempfile

binary = sys.argv[1] if len(sys.argv) > 1 else "build/release/mindgym"
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
buttons = [f"Button_Game_{i}" for i in list(range(1, 8)) + list(range(9, 21))]

with tempfile.TemporaryDirectory() as data:
    game = subprocess.Popen([binary, "--headless", "--data-dir", data, "--seed", "1",
                             "--script", "-"], stdin=subprocess.PIPE,
                            stdout=subprocess.PIPE, text=True)

    def send(line):
        game.stdin.write(line + "\n")
        game.stdin.flush()

    def sync():
        # A dump answers with one line, so the commands before it are done.
        send("dump")
        json.loads(game.stdout.readline())

    def scene():
        send("dump")
        return json.loads(game.stdout.readline()).get("scene")

    def rss_kib():
        with open(f"/proc/{game.pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    shot = os.path.join(data, "shot.png")
    send("wait 2")
    samples = []
    for r in range(rounds):
        for b in buttons:
            send(f"tap {b}")
            send("wait 0.3")
            send("tap Level_1")
            send("wait 1.5")
            send(f"screenshot {shot}")
            # Some games go home on one back, others through their level select.
            for _ in range(4):
                send("back")
                send("wait 0.5")
                if scene() == "HomeScene":
                    break
            else:
                sys.exit(f"{b}: the back key does not lead home")
        sync()
        samples.append(rss_kib())
    send("quit")
    game.wait()
    print(f"rounds: {rounds} x {len(buttons)} games")
    print(f"resident after round 1: {samples[0] / 1024:.1f} MiB")
    print(f"resident after round {rounds}: {samples[-1] / 1024:.1f} MiB")
    print(f"largest: {max(samples) / 1024:.1f} MiB")
    step = max(1, rounds // 10)
    if rounds >= 5:
        print(f"growth from round 5 to round {rounds}: "
              f"{(samples[-1] - samples[4]) / 1024:.1f} MiB")
    print("by round: " + ", ".join(f"{i + 1}: {samples[i] / 1024:.1f}"
                                   for i in range(0, rounds, step)))
