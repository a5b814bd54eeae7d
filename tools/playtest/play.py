#!/usr/bin/env python3
"""Play the game in a real window under Xvfb, one burst of input at a time.

Between bursts the game process is stopped (SIGSTOP), so it does not run while you look at the
screenshot and think; the clock below counts only the seconds the game really ran.

  play.py start [--language en|ru] [--won N]
                                     start the virtual screen and the game (fresh player;
                                     --won N opens the level select up to level N+1)
  play.py do "STEPS"                 resume, run the steps, stop, take a screenshot
  play.py look [SECONDS]             resume for SECONDS (default 0.1), stop, screenshot
  play.py clock                      seconds the game has run so far
  play.py relaunch                   quit and start the game again, keeping your progress
  play.py stop                       quit the game and the virtual screen

STEPS, separated by ';':
  press KEY            tap a key (names as xdotool: Left Right space Escape Return r F11 Tab)
  down KEY / up KEY    hold / release a key
  wait S               let the game run S seconds
  click X Y            left click at screen pixel X Y (the screen is 1280x720)
  mdown X Y / mup      press the mouse button at X Y / release it
  move X Y             move the pointer (drags while the button is down)
  shot                 a screenshot at this moment (several per burst are fine)
Example:  play.py do "down Right; wait 1.2; press space; wait 0.6; up Right; shot; wait 1"
"""
# SPDX-License-Identifier: MIT
import os, signal, subprocess, sys, time, json, tempfile

# Where the harness keeps its state, the player's preferences and the game's log; the game to run;
# the virtual screen to use; where screenshots go. A playtester never needs to change these, the
# developer who sets up the session may.
HERE = os.environ.get("PLAY_DIR", os.path.join(tempfile.gettempdir(), "splatform-play"))
STATE = os.path.join(HERE, "state.json")
SHOTS = os.environ.get("PLAY_SHOTS", os.path.join(HERE, "shots"))
DISPLAY = os.environ.get("PLAY_DISPLAY", ":77")
GAME = os.environ.get("PLAY_GAME", os.path.join(HERE, "prefix/bin/splatform"))

def load():
    os.makedirs(HERE, exist_ok=True)
    return json.load(open(STATE)) if os.path.exists(STATE) else {}

def save(s):
    json.dump(s, open(STATE, "w"))

def env():
    e = dict(os.environ); e["DISPLAY"] = DISPLAY
    return e

def xdo(*args):
    subprocess.run(["xdotool", *args], env=env(), check=False)

def shot(s):
    os.makedirs(SHOTS, exist_ok=True)
    s["shot"] = s.get("shot", 0) + 1
    path = os.path.join(SHOTS, "%04d.png" % s["shot"])
    subprocess.run(["import", "-window", "root", path], env=env(), check=False)
    print("screenshot:", path)

def resume(s):
    os.kill(s["pid"], signal.SIGCONT); s["t0"] = time.time()

def pause(s):
    os.kill(s["pid"], signal.SIGSTOP)
    s["clock"] = s.get("clock", 0.0) + time.time() - s.pop("t0")

def alive(s):
    return "pid" in s and os.path.exists("/proc/%d" % s["pid"]) and \
        open("/proc/%d/stat" % s["pid"]).read().split()[2] != "Z"

def start_xvfb():
    return subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True).pid

def relaunch(_):
    s = load()
    if "pid" in s:
        try: os.kill(s["pid"], signal.SIGCONT); os.kill(s["pid"], signal.SIGTERM)
        except ProcessLookupError: pass
    if "xvfb" not in s or not os.path.exists("/proc/%d" % s["xvfb"]):
        s["xvfb"] = start_xvfb()  # the virtual screen died: a new one, progress kept
    time.sleep(1.5)
    launch(s, s.get("language", "en"))

def launch(s, lang):
    user = os.path.join(HERE, "user")
    log = open(os.path.join(HERE, "game.stderr"), "a")
    game = subprocess.Popen([GAME, "--user-dir", user, "--language", lang,
                             "--log", os.path.join(HERE, "game.log")],
                            env=env(), stdout=log, stderr=log, start_new_session=True)
    s["pid"] = game.pid; s["language"] = lang
    time.sleep(3)
    xdo("mousemove", "640", "360")
    s["t0"] = time.time() - 3; pause(s); shot(s); save(s)

def start(args):
    lang = args[args.index("--language") + 1] if "--language" in args else "en"
    won = int(args[args.index("--won") + 1]) if "--won" in args else 0
    stop([])
    xvfb = start_xvfb()
    time.sleep(1.5)
    user = os.path.join(HERE, "user"); subprocess.run(["rm", "-rf", user]); os.makedirs(user)
    open(os.path.join(HERE, "game.stderr"), "w").close()
    if won:
        json.dump({"LAST_OPENED_LEVEL": won}, open(os.path.join(user, "prefs.json"), "w"))
    launch({"xvfb": xvfb, "clock": 0.0, "shot": 0}, lang)

def do(steps):
    s = load()
    if not alive(s): print("the game is not running (play.py relaunch keeps your progress)"); return
    resume(s)
    for step in [x.strip() for x in steps.split(";") if x.strip()]:
        w = step.split(); op = w[0]
        if op == "press": xdo("key", "--delay", "60", w[1])
        elif op == "down": xdo("keydown", w[1])
        elif op == "up": xdo("keyup", w[1])
        elif op == "wait": time.sleep(float(w[1]))
        elif op == "click": xdo("mousemove", w[1], w[2]); time.sleep(0.05); xdo("click", "1")
        elif op == "mdown": xdo("mousemove", w[1], w[2]); time.sleep(0.05); xdo("mousedown", "1")
        elif op == "mup": xdo("mouseup", "1")
        elif op == "move": xdo("mousemove", w[1], w[2])
        elif op == "shot": shot(s)
        else: print("unknown step:", step)
    time.sleep(0.1)
    if alive(s): pause(s); shot(s)
    else: print("the game has ended")
    print("clock: %.1f s" % s["clock"]); save(s)

def stop(_):
    s = load()
    for k in ("pid", "xvfb"):
        if k in s:
            try: os.kill(s[k], signal.SIGCONT); os.kill(s[k], signal.SIGTERM)
            except ProcessLookupError: pass
    if os.path.exists(STATE): os.remove(STATE)
    time.sleep(0.5)

if __name__ == "__main__":
    a = sys.argv[1:]
    if not a: print(__doc__)
    elif a[0] == "start": start(a[1:])
    elif a[0] == "do": do(" ".join(a[1:]))
    elif a[0] == "look": do("wait %s" % (a[1] if len(a) > 1 else "0.1"))
    elif a[0] == "clock": print("clock: %.1f s" % load().get("clock", 0))
    elif a[0] == "relaunch": relaunch(a[1:])
    elif a[0] == "stop": stop(a[1:])
    else: print(__doc__)
