"""The 66 challenges: nine dailies and 57 achievements, exactly as the game fixes them (kind, id,
target, prize code and value); the titles and the prize words are ours."""
from common import write_table

PRIZE_WORDS = {"jewel": "ダイヤ", "coin": "コイン", "point": "ハッピーコイン",
               "goldTicket": "金のチケット", "rainbowTicket": "虹のチケット",
               "capsuleTicket": "カプセルチケット"}

DAILIES = [  # name, target, prize code, value, category
    ("コンプリート", 5, "jewel", 150, "complete"),
    ("クッキング", 18, "jewel", 100, "cooking"),
    ("デリバリー", 1, "coin", 5, "miniGame"),
    ("ゲットチャンス", 2, "point", 10, "getChance"),
    ("フワポン", 2, "goldTicket", 1, "kuji"),
    ("コンボ", 3, "coin", 3, "combo"),
    ("カメラ", 1, "coin", 3, "camera"),
    ("ハッピーコイン拾い", 1, "coin", 3, "pointTap"),
    ("シェア", 5, "jewel", 10, "social"),
]


def achievements():
    rows = []
    for n in range(2, 19):
        rows.append(("設備%d解放" % n, n, "jewel", 200, "story"))
    cooking_targets = [20, 100, 200, 300, 400, 600, 800, 1000, 1200, 1500]
    cooking_prizes = [("goldTicket", 1), ("goldTicket", 1), ("goldTicket", 2), ("goldTicket", 2),
                      ("goldTicket", 2), ("goldTicket", 3), ("goldTicket", 3),
                      ("rainbowTicket", 1), ("rainbowTicket", 2), ("rainbowTicket", 3)]
    for target, (code, value) in zip(cooking_targets, cooking_prizes):
        rows.append(("料理%d個" % target, target, code, value, "cooking"))
    for i, target in enumerate([5, 10, 20, 30, 40, 50, 60, 70, 85, 100]):
        rows.append(("デリバリー%d回" % target, target, "coin", 10 if i < 6 else 15, "miniGame"))
    points = [15, 15, 15, 20, 20, 20, 20, 25, 25, 25]
    for target, value in zip([5, 10, 20, 30, 40, 50, 65, 80, 100, 150], points):
        rows.append(("ゲットチャンス%d回" % target, target, "point", value, "getChance"))
    for i, target in enumerate([5, 10, 20, 30, 45, 60, 80, 100, 120, 150]):
        code, value = ("coin", 10) if i < 6 else ("capsuleTicket", 1)
        rows.append(("フワポン%d回" % target, target, code, value, "kuji"))
    return rows


def write():
    rows = []
    for kind, code, entries in ((1, "daily", DAILIES), (2, "achievement", achievements())):
        for no, (name, target, prize, value, category) in enumerate(entries, start=1):
            rows.append([no, kind, name, target, PRIZE_WORDS[prize], value, code, category, prize])
    write_table("challengeData.txt",
                ["No", "種別", "内容", "目標値", "報酬種類", "報酬値", "種別コード", "内容コード",
                 "報酬コード"], rows)
