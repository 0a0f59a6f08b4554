#!/usr/bin/env python3
"""Soak: the game plays every mode in turn, and the menus between them, for a given time.

One headless run with the autoplayer, from the main menu: a whole Timer round, a Relax
round, the first Battle level, the lane runner's two levels, the skin shop and the records
screen, then again, as many cycles as fit in the time asked. Meanwhile the game's resident
memory is sampled. The run fails on:

  - a leak or any other sanitizer report (the sanitize build's LeakSanitizer runs at exit);
  - growth: the largest sample of the last cycle above the largest of the first by more
    than the noise allowed (--noise-mb, and --noise-percent of the first cycle's);
  - a warning storm: any warning or error line logged more than --storm times a cycle (a
    line each round, such as an unlock, is no storm), or more distinct lines than
    --distinct;
  - a mode not reached (a scene of the cycle missing from the run's scene loads).

  scripts/soak.py --seconds 600           # ten minutes on build/sanitize
  scripts/soak.py --cycles 1              # the test command's short run

It prints one line per memory sample and a closing summary; --report FILE writes that
summary as JSON too.
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

FPS = 60  # the frame rate of play in a window

# One cycle, in seconds of game time from its start, from the main menu back to it.
CYCLE_SECONDS = [
    (0.0, "click TimerButton"),  # a whole Timer round; the autoplayer answers the ad offer
    (75.0, "click MenuButton"),
    (75.7, "click RelaxButton"),
    (120.7, "click pausebutton"),
    (120.9, "click QuitToMenuButton"),
    (121.7, "click BattleButton"),  # the first level, and the next if the autoplayer wins it
    (151.7, "click pausebutton"),
    (151.9, "click MainMenuButton"),
    (152.7, "click SkinsButton"),
    (153.0, "click NextButton"),
    (153.4, "click NextButton"),
    (153.8, "click PreviousButton"),
    (154.2, "click BackButton"),
    (154.5, "click RecordsButton"),
    (154.9, "click BackButton"),
    (155.2, "click ExtrasButton"),  # the lane runner's menu
    (155.6, "click StartButton"),
    # The loading screen lets STARLANE start, and then CANYON RUN; each Space twice, in case
    # the first comes before the prompt. (At 30 frames a second the second loading screen
    # does not take Space: the soak plays at 60.)
    (156.3, "key down Space"),
    (156.35, "key up Space"),
    (157.0, "key down Space"),
    (157.05, "key up Space"),
    (202.0, "key down Space"),
    (202.05, "key up Space"),
    (206.0, "key down Space"),
    (206.05, "key up Space"),
    (259.0, "key down Space"),  # CANYON RUN leads through the loading screen to the runner's menu
    (259.05, "key up Space"),
    (262.0, "key down Space"),
    (262.05, "key up Space"),
    (265.0, "click OrbivoreButton"),  # back to the main menu
]
CYCLE = [(round(at * FPS), event) for at, event in CYCLE_SECONDS]
CYCLE_FRAMES = round(266 * FPS)
SCENES = ["timer2", "relax", "Level1", "shop", "settings", "MainMenu", "LoadExample", "RunnerCanyon", "Loading"]


def cycle_script(cycles):
    lines = ["# The soak: every mode in turn, then again."]
    for cycle in range(cycles):
        start = 1 + cycle * CYCLE_FRAMES
        lines += ["@{} {}".format(start + at, event) for at, event in CYCLE]
    return "\n".join(lines) + "\n"


def resident_mb(pid):
    try:
        with open("/proc/{}/status".format(pid)) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return None


def run_game(binary, folder, cycles, interval, seed):
    script = os.path.join(folder, "soak.txt")
    with open(script, "w") as out:
        out.write(cycle_script(cycles))
    frames = cycles * CYCLE_FRAMES
    command = [binary, "--headless", "--autoplay", "--seed", str(seed), "--fps", str(FPS), "--frames", str(frames),
               "--input", script, "--data-dir", os.path.join(folder, "data"), "--summary"]
    environment = dict(os.environ)
    # A small quarantine, so that freed memory held by AddressSanitizer levels off soon
    # and growth of the game's own shows above it.
    # Later options win: these hold whatever the caller's ASAN_OPTIONS (CTest's) say.
    environment["ASAN_OPTIONS"] = ":".join(
        part for part in (environment.get("ASAN_OPTIONS", ""), "detect_leaks=1:quarantine_size_mb=16:malloc_context_size=8") if part)
    started = time.monotonic()
    with open(os.path.join(folder, "stdout.txt"), "w") as stdout, open(os.path.join(folder, "stderr.txt"), "w") as stderr:
        game = subprocess.Popen(command, stdout=stdout, stderr=stderr, env=environment)
        samples = []  # (seconds, megabytes)
        while game.poll() is None:
            megabytes = resident_mb(game.pid)
            if megabytes and megabytes >= 1:  # none before the program is mapped
                samples.append((time.monotonic() - started, megabytes))
                print("{:8.1f} s {:8.1f} MB".format(samples[-1][0], megabytes), flush=True)
            time.sleep(interval)
    with open(os.path.join(folder, "stdout.txt")) as stdout, open(os.path.join(folder, "stderr.txt")) as stderr:
        return game.returncode, time.monotonic() - started, samples, stdout.read(), stderr.read()


def calibrate(binary, seed):
    """Seconds one cycle takes on this machine and build."""
    with tempfile.TemporaryDirectory(prefix="orbivore-soak-") as folder:
        code, seconds, _, _, stderr = run_game(binary, folder, 1, 1.0, seed)
        if code != 0:
            sys.exit("soak: the calibration cycle failed (exit {}):\n{}".format(code, stderr[-4000:]))
        return seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--binary", default=os.path.join(root, "build", "sanitize", "orbivore"))
    length = parser.add_mutually_exclusive_group()
    length.add_argument("--seconds", type=float, help="play about this long (one cycle is timed first)")
    length.add_argument("--cycles", type=int, help="play this many cycles")
    parser.add_argument("--interval", type=float, default=1.0, help="seconds between memory samples")
    parser.add_argument("--noise-mb", type=float, default=24.0)
    parser.add_argument("--noise-percent", type=float, default=10.0)
    parser.add_argument("--storm", type=int, default=5, help="most times a cycle one warning line may be logged")
    parser.add_argument("--distinct", type=int, default=40, help="most distinct warning lines")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--report", help="write the summary as JSON here")
    options = parser.parse_args()
    if not os.access(options.binary, os.X_OK):
        sys.exit("soak: no game at {}; build the sanitize preset first (cmake --preset sanitize && "
                 "cmake --build --preset sanitize).".format(options.binary))

    cycles = options.cycles or 2
    if options.seconds:
        cycles = max(2, round(options.seconds / calibrate(options.binary, options.seed)))
    with tempfile.TemporaryDirectory(prefix="orbivore-soak-") as folder:
        code, seconds, samples, stdout, stderr = run_game(options.binary, folder, cycles, options.interval,
                                                          options.seed)
    problems = []
    if code != 0:
        problems.append("the game exited with {}".format(code))
    if "Sanitizer" in stderr:
        problems.append("a sanitizer report:\n" + stderr[stderr.find("=="):][:4000])

    # Memory: the first cycle warms up (caches, pools, the quarantine); the last must not
    # sit above it by more than the noise.
    per_cycle = seconds / cycles
    first = [mb for at, mb in samples if at <= per_cycle]
    last = [mb for at, mb in samples if at >= seconds - per_cycle]
    first_peak = max(first, default=0.0)
    last_peak = max(last, default=0.0)
    allowed = max(options.noise_mb, first_peak * options.noise_percent / 100)
    if cycles > 1 and last_peak - first_peak > allowed:
        problems.append("memory grew from a peak of {:.1f} MB in the first cycle to {:.1f} MB in the last "
                        "(allowed: {:.1f} MB more)".format(first_peak, last_peak, allowed))

    summary = {}
    start = stdout.rfind("\n{\n")
    try:
        summary = json.loads(stdout if start < 0 else stdout[start + 1:])
    except ValueError:
        problems.append("no run summary on standard output")
    warnings = summary.get("warnings", [])
    counts = []
    for line in warnings:
        times = re.search(r" \(logged (\d+) times\)$", line)
        counts.append((int(times.group(1)) if times else 1, line))
    storms = [(times, line) for times, line in counts if times > options.storm * cycles]
    if storms or len(warnings) > options.distinct:
        problems.append("a warning storm: {} distinct lines; the most logged:\n  {}".format(
            len(warnings), "\n  ".join("{} x {}".format(t, l) for t, l in sorted(counts, reverse=True)[:5])))
    loads = summary.get("sceneLoads", [])
    missing = [scene for scene in SCENES if loads.count(scene) < cycles]
    if summary and missing:
        problems.append("modes not reached in every cycle: {} (scene loads: {})".format(", ".join(missing), loads))

    report = {
        "cycles": cycles,
        "seconds": round(seconds, 1),
        "frames": summary.get("frames"),
        "samples": len(samples),
        "firstCyclePeakMB": round(first_peak, 1),
        "lastCyclePeakMB": round(last_peak, 1),
        "lowestMB": round(min((mb for _, mb in samples), default=0.0), 1),
        "highestMB": round(max((mb for _, mb in samples), default=0.0), 1),
        "warningLines": len(warnings),
        "warningsLogged": sum(times for times, _ in counts),
        "sceneLoads": len(loads),
        "problems": problems,
    }
    print(json.dumps(report, indent=2))
    if options.report:
        with open(options.report, "w") as out:
            json.dump(report, out, indent=2)
    if warnings:
        print("warnings:\n  " + "\n  ".join(warnings))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
