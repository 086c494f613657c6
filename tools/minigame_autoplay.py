#!/usr/bin/env python3
"""Writes the winning input scripts of the remedy run and the fruit collector.

The scripted wins in content/demo/ are long: a player who watches the track or the
tree and reacts. This plays that player headless: it runs the game up to a frame
with --dump, looks where the remedies, obstacles or fruit are, decides the next swipe
or button press, adds it to the script and runs again from the start, until the
minigame is won. Everything is deterministic (fixed frame time, seeded random
numbers), so the script it writes wins the same way on every run. Run it again after
changing either scene:

    tools/minigame_autoplay.py remedy-run build/release/src/app/cidadela content/demo/remedy-run-win.input
    tools/minigame_autoplay.py fruit build/release/src/app/cidadela content/demo/fruit-collector-win.input

Both scripts start in the Minigames scene: the first play through its door, back to
the menu, then a replay from the menu, back again. A fifth argument, a script this
tool was writing, carries on from its last line instead of starting over.
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

HUB = "Minigames"


class Player:
    def __init__(self, app, content):
        self.app, self.content = app, content
        self.lines = []
        self.work = Path(tempfile.mkdtemp(prefix="cid-autoplay-"))

    def add(self, frame, command):
        self.lines.append(f"{frame} {command}")

    def state(self, frames):
        script, dump = self.work / "play.input", self.work / "play.json"
        script.write_text("\n".join(self.lines) + "\n", encoding="utf-8")
        subprocess.run([self.app, "--headless", "--scene", HUB, "--content", self.content, "--frames", str(frames),
                        "--input", str(script), "--dump", str(dump)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return json.loads(dump.read_text(encoding="utf-8"))


def shown(objects, name):
    return any(o["name"] == name and o.get("active") for o in objects)


RUNNER_LANES = [-4.5, 0.0, 4.5]


def lane_of(x, lanes):
    return min(range(len(lanes)), key=lambda i: abs(lanes[i] - x))


def play_run(p, frame):
    """Swipes through one remedy run from `frame` until it is won; returns the frame."""
    busy_until = jump_until = 0
    last, speed = None, 10.0
    while True:
        d = p.state(frame)
        objects = d["objects"]
        if shown(objects, "Vitória"):
            return frame
        if shown(objects, "Derrota"):
            raise SystemExit(f"the run was lost at frame {frame}")
        runner = next(o for o in objects if o["name"] == "Corredor")["position"]
        stretch = next(o for o in objects if o["name"] == "Trecho 1")["position"][2]
        if last and 0 < last[0] - stretch < 100:
            speed = (last[0] - stretch) / ((frame - last[1]) / 60)
        last = (stretch, frame)
        remedies, obstacles = [], []
        for o in objects:
            if not o.get("active"):
                continue
            x, _, z = o["position"]
            if o["name"] in ("Remedio(Clone)", "Coração"):
                remedies.append((lane_of(x, RUNNER_LANES), z))
            elif o["name"] in ("Cones(Clone)", "Caixotes(Clone)"):
                obstacles.append((lane_of(x, RUNNER_LANES), z, o["name"].startswith("Cones")))
        lane = lane_of(runner[0], RUNNER_LANES)
        reach = speed * 0.65 + 3

        def blocked(l):
            return any(ol == l and -1.5 < z < reach for ol, z, _ in obstacles)

        if frame >= busy_until:
            scores = []
            for l in range(3):
                if abs(l - lane) > 1 and blocked(1):
                    continue
                score = -1000 if blocked(l) else 0
                score += sum(10 / (1 + z / 10) for rl, z in remedies if rl == l and 0.5 < z < 45)
                scores.append((score - (0.5 if l != lane else 0), l))
            target = max(scores)[1]
            if target != lane:
                dx = 40 if target > lane else -40
                p.add(frame + 1, "touch 0 began 640 300")
                p.add(frame + 2, f"touch 0 moved {640 + dx} 300")
                p.add(frame + 3, f"touch 0 ended {640 + dx} 300")
                busy_until = frame + 33
                frame += 2
                continue
        cones = [z for ol, z, low in obstacles if ol == lane and low and 0 < z < speed * 0.45 + 1.5]
        if cones and frame >= jump_until and runner[1] < 0.05:
            p.add(frame + 1, "touch 1 began 640 300")
            p.add(frame + 2, "touch 1 moved 640 340")
            p.add(frame + 3, "touch 1 ended 640 340")
            jump_until = frame + 60
            frame += 3
            continue
        frame += 4


BASKET_LANES = [-2.0, 0.0, 2.0]
FRUITS = ("Maçã(Clone)", "Pera(Clone)", "Banana(Clone)")


def play_fruit(p, frame):
    """Moves the basket under the next fruit to land until the game is won."""
    while True:
        d = p.state(frame)
        objects = d["objects"]
        if shown(objects, "Vitória"):
            return frame
        if shown(objects, "Derrota"):
            raise SystemExit(f"the fruit game was lost at frame {frame}")
        basket = next(o for o in objects if o["name"] == "Cesta")["position"][0]
        lane = lane_of(basket, BASKET_LANES)
        falling = sorted((o["position"][1], o["position"][0]) for o in objects
                         if o["name"] in FRUITS and o.get("active") and o["position"][1] > 2.0)
        settled = abs(basket - BASKET_LANES[lane]) < 0.15
        if falling and settled:
            target = lane_of(falling[0][1], BASKET_LANES)
            if target != lane:
                p.add(frame + 1, f'click {"Direita" if target > lane else "Esquerda"}')
                frame += 6
                continue
        frame += 8 if settled else 3


def main():
    game, app, out = sys.argv[1], sys.argv[2], sys.argv[3]
    content = sys.argv[4] if len(sys.argv) > 4 else "content"
    p = Player(app, content)
    resume = Path(sys.argv[5]).read_text(encoding="utf-8").splitlines() if len(sys.argv) > 5 else []
    door, replay, play = {"remedy-run": ("Porta RemedyRun", "Jogo 2", play_run),
                          "fruit": ("Porta FruitCollector", "Jogo 4", play_fruit)}[game]
    p.lines.append(f"# Wins the first play through the door of the {HUB} scene, goes back,")
    p.lines.append("# then wins a replay from the menu and goes back again. Written by")
    p.lines.append("# tools/minigame_autoplay.py.")
    frame = 10
    done = 0
    if resume:
        p.lines = resume
        done = sum("click Voltar" in line for line in resume)
        frame = int(resume[-1].split()[0]) + 3
    for i, start in enumerate((door, replay)):
        if i < done:
            continue
        if not (resume and any(f'click "{start}"' in line for line in resume)):
            p.add(frame, f'click "{start}"')
            p.add(frame + 10, 'click "Começar"')
            frame += 14
        frame = play(p, frame)
        p.add(frame + 30, "click Voltar")
        frame += 50
    Path(out).write_text("\n".join(p.lines) + "\n", encoding="utf-8")
    print(f"{out}: won both plays; the menu is back at frame {frame}")


if __name__ == "__main__":
    main()
