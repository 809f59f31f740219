#!/usr/bin/env python3
"""A rough play model over the shipped data files: how long a steady player takes to reach each
stage. It is a check on the numbers' shape, not the game's balance simulator.

    python3 tools/datagen/balance.py

Model: 16 waking hours a day; five normal cooking turns an hour on the highest stage (80 % a meal
of the current range, else a coin cell paying a minute of income); the get chances, the idle
bonus and the delivery add 30 % to the income; happy coins from combos and pickups buy the next
point uniform once its stage is reached; coins buy, in this order while affordable, the next
facility, the next advertising area and the cheapest facility level-up (the order of the game's
own unlock test).
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTFILE = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "textfile"))


def rows(name):
    with open(os.path.join(TEXTFILE, name), encoding="utf-8", newline="") as f:
        text = f.read().strip(" \r\n")
    out = []
    for line in text.split("\r"):
        if line == "":
            break
        cells = []
        for cell in line.strip(" \r\n").split("\t"):
            if cell == "":
                break
            cells.append(cell)
        out.append(cells)
    return out[1:]


def main():
    random.seed(1)
    meals = {int(r[0]): (float(r[2]), int(r[3])) for r in rows("mealData.txt")}
    fac = {int(r[0]): (float(r[2]), float(r[3]), float(r[4]), float(r[5]), float(r[7]))
           for r in rows("facilityData.txt")}
    areas = {int(r[0]): (float(r[3]), float(r[4])) for r in rows("advertizeData.txt")}
    uniforms = {int(r[0]): (float(r[3]), int(r[4]), int(r[18]))
                for r in rows("uniformData.txt") if int(r[2]) == 1}
    eff, cost = {}, {}
    for f, (base, rate, cbase, crate, _) in fac.items():
        e, c = base, cbase
        eff[f, 0] = cost[f, 0] = 0
        eff[f, 1], cost[f, 1] = e, c
        for j in range(2, 101):
            e, c = (e * 5, c * 5) if j % 10 == 0 else (e * rate, c * crate)
            eff[f, j], cost[f, j] = e, c
    level = {f: 1 for f in fac}
    stock = {m: 0 for m in meals}
    unlocked = {m: False for m in meals}
    unlocked[1], stock[1] = True, 1
    opened = {n: False for n in areas}
    bought = {u: False for u in uniforms}
    top, money, point = 1, 0.0, 0

    def income():
        rate = 1.0
        for u, (bonus, _, _) in uniforms.items():
            if bought[u]:
                rate *= 1 + bonus
        for n in sorted(areas):
            if not opened[n]:
                break
            rate *= 1 + areas[n][0]
        total = sum(b * stock[m] * eff[s, level[s]] for m, (b, s) in meals.items() if unlocked[m])
        return total * rate

    reached, t, step, day = {}, 0, 60, 86400
    spec = income()
    while (top < 18 or not opened[18]) and t < 400 * day:
        t += step
        money += spec * step * 1.3
        changed = False
        if (t % day) < 16 * 3600 and t % 720 == 0:
            lo = (top - 1) * 6 + 1
            n = sum(unlocked[m] for m in range(lo, lo + 6))
            hi = lo + 2 if n <= 2 else (lo + 4 if n <= 4 else lo + 5)
            if random.random() < 0.8:
                m = random.randint(lo, hi)
                stock[m] = min(100, stock[m] + 1)
                unlocked[m] = True
            else:
                money += spec * 60
            point += (top if random.random() < 0.3 else 0) + (top * 4 if random.random() < 0.3 else 0)
            changed = True
        for u in sorted(uniforms):
            _, price, stage = uniforms[u]
            if not bought[u] and stage <= top and point >= price:
                point -= price
                bought[u] = changed = True
        while top < 18 and money >= fac[top + 1][4]:
            money -= fac[top + 1][4]
            top += 1
            reached[top] = t
            changed = True
        for n in sorted(areas):
            if opened[n]:
                continue
            if n <= top and money >= areas[n][1]:
                money -= areas[n][1]
                opened[n] = changed = True
                reached["area%d" % n] = t
            break
        if changed:
            spec = income()
        while True:
            ups = [(cost[f, level[f]], f) for f in range(1, top + 1)
                   if level[f] < 100 and sum(stock[m] for m in range((f - 1) * 6 + 1, f * 6 + 1))]
            if not ups or money < min(ups)[0]:
                break
            price, f = min(ups)
            money -= price
            level[f] += 1
            spec = income()
    last = 0
    for s in range(2, 19):
        if s in reached:
            print("stage %2d after %8.1f h (%6.1f h after the stage before)" %
                  (s, reached[s] / 3600, (reached[s] - last) / 3600))
            last = reached[s]
        else:
            print("stage %2d not reached in 400 days" % s)
    if "area18" in reached:
        print("advertising area 18 (the ending) after %.1f days" % (reached["area18"] / day))


if __name__ == "__main__":
    main()
