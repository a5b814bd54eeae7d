#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The longest frame around a scene switch, in a real window, measured from outside the game
with frame-probe's LD_PRELOAD frame logger (../shared/tools/frame-probe/framelog.c).

usage: bench/switch.py BIN [software] [--case win|menu|restart|tomenu] [--runs N] [--against OTHER_BIN]

  win      level 3 plays its recorded solution, is won, and level 4 loads 2 s later (default)
  menu     the menu; level 1's button is tapped at 2 s
  restart  level 3; its restart button is tapped at 2 s
  tomenu   level 3; its menu button is tapped at 2 s

Each run starts the game under its own Xvfb at 1280 x 720 and prints the longest gap between
two presents after the first 1.5 s (the start is measured elsewhere); then the median of the
runs. Run it from the project's root. `--against` measures another build (the one before a
change) in the same sitting, its runs taking turns with BIN's, so that the load of a shared
machine falls on both alike.
"""
import argparse, os, statistics, subprocess, sys, tempfile, time

PROBE = os.environ.get("FRAME_PROBE", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                   "..", "..", "shared", "tools", "frame-probe"))
# Screen pixels at 1280 x 720 (the canvas at 2/3 of its 1920 x 1080 reference).
TAPS = {"menu": "2.00 tap 290 217\n", "restart": "2.00 tap 1021 59\n", "tomenu": "2.00 tap 1121 59\n"}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("renderer", nargs="?", choices=["software"])
    ap.add_argument("--case", default="win", choices=["win", "menu", "restart", "tomenu"])
    ap.add_argument("--runs", type=int, default=int(os.environ.get("RUNS", "5")))
    ap.add_argument("--against", help="another build, measured turn about with BIN")
    a = ap.parse_args()
    work = tempfile.mkdtemp(prefix="switch-")
    so = os.path.join(work, "libframelog.so")
    sdl = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2"], capture_output=True, text=True).stdout.split()
    subprocess.run(["gcc", "-O2", "-shared", "-fPIC", "-o", so, os.path.join(PROBE, "framelog.c"), "-ldl", *sdl],
                   check=True)
    src = os.path.dirname(os.path.dirname(os.path.abspath(a.bin)))
    if a.case == "win":
        args = ["--scene", "3", "--replay", os.path.join(src, "content/replays/3.replay"), "--seconds", "8"]
    else:
        replay = os.path.join(work, a.case + ".replay")
        with open(replay, "w") as f:
            f.write(TAPS[a.case])
        args = (["--scene", "3"] if a.case != "menu" else []) + ["--replay", replay, "--seconds", "4"]
    bins = [a.bin] + ([a.against] if a.against else [])
    longest = {b: [] for b in bins}
    for k in range(a.runs):
        for n, binary in enumerate(bins):
            disp = f":{700 + (os.getpid() + 7 * n) % 200 + k}"
            x = subprocess.Popen(["Xvfb", disp, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(0.8)
            log = os.path.join(work, f"f{k}-{n}.txt")
            env = dict(os.environ, DISPLAY=disp, SDL_AUDIODRIVER="dummy", FRAMELOG=log, LD_PRELOAD=so)
            cmd = [binary, "--user-dir", tempfile.mkdtemp(dir=work), *args]
            if a.renderer:
                cmd += ["--renderer", "software"]
                env["SDL_FRAMEBUFFER_ACCELERATION"] = "0"
            try:
                subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            finally:
                x.terminate()
                x.wait()
            frames = [int(line) for line in open(log) if line[:1].isdigit()]
            frames = [f for f in frames if f - frames[0] > 1.5e9]
            gaps = [(b - a) / 1e6 for a, b in zip(frames, frames[1:])]
            longest[binary].append(max(gaps))
            print("%s run %d: longest frame %.1f ms (%d frames)" % (binary, k + 1, max(gaps), len(frames)), flush=True)
    for binary in bins:
        print("%s: median longest frame %.1f ms" % (binary, statistics.median(longest[binary])))


if __name__ == "__main__":
    sys.exit(main())
