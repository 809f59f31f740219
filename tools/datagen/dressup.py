"""Uniforms, dress-up skins, cafe furniture and the capsule series.

Fixed by the game: uniform 1 wears head skins 1001, 1001, 3019, 1001, 1001, 3001 and body skins
2001 x 5, 5001; point uniforms cost 1, 100, 215, 500 ... 7000 happy coins with bonus 0.2; the
first run owns head and body skins 19..21 and furniture 1..8 (the starter piece of each
category, "かけだしカウンター" first); furniture 9 is "緑なカウンター" (main counter, SR, series
1001, talk line 101); the tutorial draw of series 1001 gives head 22 and 27, body 24 and 26,
furniture 24, 22 and 12 (N), 23 and 11 (R) and 9 (SR).

Numbering chosen here: point uniform u gives the main character head u and body u (rank 100,
special), heads and bodies 19..21 are the starter clothes (no rank), and the eight series share
the rest: two pieces of furniture of every category each (ids 9..136 in series order), heads
22..67 and bodies 22..59. Friends' skins (ids from 3000 on) have rows too, so that every skin a
uniform names is described.
"""
from common import check_name, write_table

SERIES = [  # id, name, theme word, type, start, end, priority, description
    (1001, "チュートリアルカプセル", "緑", 1, "2024-07-19 00:00:00", "2099-12-31 23:59:59", 1,
     "森のカフェをイメージした@はじめてのカプセル"),
    (1002, "レトロカフェカプセル", "レトロ", 1, "2024-07-19 00:00:00", "2099-12-31 23:59:59", 2,
     "なつかしい喫茶店の@家具と衣装がそろいます"),
    (2001, "さくらカプセル", "さくら", 2, "2025-03-01 00:00:00", "2025-04-30 23:59:59", 2,
     "春色のさくらで@カフェをお花見気分に"),
    (2002, "マリンカプセル", "マリン", 2, "2025-07-01 00:00:00", "2025-08-31 23:59:59", 1,
     "海辺のカフェで@夏を楽しもう"),
    (2003, "ハロウィンカプセル", "ハロウィン", 2, "2025-10-01 00:00:00", "2025-10-31 23:59:59", 1,
     "かぼちゃとおばけの@ちょっぴりこわいカフェ"),
    (2004, "クリスマスカプセル", "聖夜", 2, "2025-12-01 00:00:00", "2025-12-25 23:59:59", 1,
     "ツリーとプレゼントで@あったかいカフェに"),
    (2005, "スイーツカプセル", "スイーツ", 2, "2026-02-01 00:00:00", "2026-02-28 23:59:59", 1,
     "お菓子の家みたいな@あまーいカフェ"),
    (2006, "ほしぞらカプセル", "星", 2, "2026-06-01 00:00:00", "2026-07-31 23:59:59", 1,
     "夜空に光る@星のカフェ"),
]

# Two pieces per furniture category and series: (name, rank). Ranks follow one pattern so that
# every series has N, R and SR items; series 1001 has the pieces its tutorial draw names.
CAFE_RANKS = [(3, 1), (2, 1), (1, 2), (1, 1), (2, 1), (1, 1), (3, 1), (2, 1)]
CAFE_NAMES = {
    1001: ["緑なカウンター", "森のカウンター", "観葉植物", "木のメニュー台", "ツタの壁",
           "葉っぱの壁紙", "丸太の窓", "木もれ日の窓", "切り株テーブル", "木のテーブル",
           "切り株チェア", "どんぐりチェア", "芝生の床", "落ち葉の床", "生け垣", "木の柵"],
    1002: ["レトロカウンター", "喫茶カウンター", "ジュークボックス", "サイフォン", "れんがの壁",
           "木目の壁", "ステンドグラス", "格子の窓", "猫脚テーブル", "ゲームテーブル",
           "ソファチェア", "ベルベットいす", "チェックの床", "寄木の床", "鉄の柵", "木格子"],
    2001: ["さくらカウンター", "桜色カウンター", "桜の盆栽", "花見だんご台", "さくらの壁",
           "のれんの壁", "花びらの窓", "障子の窓", "縁台テーブル", "桜のテーブル",
           "縁台チェア", "桜のいす", "花びらの床", "たたみの床", "竹垣", "桜の柵"],
    2002: ["マリンカウンター", "ボートカウンター", "浮き輪", "貝がらランプ", "海の壁",
           "ボーダーの壁", "丸い船窓", "水平線の窓", "パラソル席", "樽のテーブル",
           "デッキチェア", "ヨットチェア", "砂浜の床", "デッキの床", "ロープの柵", "波の柵"],
    2003: ["かぼちゃカウンター", "おばけカウンター", "ジャックランタン", "魔女のほうき",
           "夜の壁", "コウモリの壁", "満月の窓", "クモの巣の窓", "棺のテーブル",
           "魔法のテーブル", "おばけチェア", "かぼちゃチェア", "石畳の床", "魔法陣の床",
           "墓地の柵", "いばらの柵"],
    2004: ["聖夜カウンター", "暖炉カウンター", "ツリー", "プレゼントの山", "雪の壁",
           "リースの壁", "雪景色の窓", "ベルの窓", "ケーキテーブル", "そりのテーブル",
           "サンタチェア", "トナカイチェア", "雪の床", "じゅうたんの床", "キャンディ柵",
           "ひいらぎの柵"],
    2005: ["ケーキカウンター", "チョコカウンター", "キャンディポット", "マカロン台",
           "ビスケットの壁", "ホイップの壁", "キャンディの窓", "ドーナツの窓",
           "マカロンテーブル", "プリンテーブル", "カップケーキ席", "クッキーチェア",
           "チョコの床", "ワッフルの床", "ポッキー柵", "グミの柵"],
    2006: ["星空カウンター", "月のカウンター", "天体望遠鏡", "星のランプ", "星空の壁",
           "銀河の壁", "流れ星の窓", "三日月の窓", "星座テーブル", "雲のテーブル",
           "月のいす", "星のいす", "夜空の床", "雲の床", "星の柵", "オーロラの柵"],
}
STARTERS = ["かけだしカウンター", "かけだしレジ", "かけだしの壁", "かけだしの窓",
            "かけだしテーブル", "かけだしチェア", "かけだしの床", "かけだしの柵"]
CATEGORY_WORDS = ["", "メイン家具", "小物", "壁", "窓", "つくえ", "いす", "床", "柵"]

# Heads and bodies of each series, in index order, with their ranks. Series 1001 keeps heads 22
# and 27 and bodies 24 and 26 at N (its tutorial draw).
HEAD_BLOCKS = [  # series, first index, names, ranks
    (1001, 22, ["葉っぱのぼうし", "花かんむり", "どんぐり帽", "森のリボン", "きのこ帽", "木の実ピン"],
     [1, 3, 2, 1, 2, 1]),
    (1002, 28, ["レトロベレー", "喫茶ハット", "ヘアバンド", "丸めがね", "蝶ネクタイ帽", "古時計ピン"],
     [3, 1, 2, 1, 2, 1]),
    (2001, 34, ["さくらかんざし", "花見のかさ", "桜リボン", "うぐいす帽", "はちまき", "つぼみピン"],
     [3, 1, 2, 1, 2, 1]),
    (2002, 40, ["麦わら帽子", "マリン帽", "サングラス", "貝がらピン", "シュノーケル", "ヒトデピン"],
     [3, 1, 2, 1, 2, 1]),
    (2003, 46, ["魔女の帽子", "かぼちゃ帽", "コウモリ耳", "おばけ頭巾", "ドクロピン", "ネコ耳"],
     [3, 1, 2, 1, 2, 1]),
    (2004, 52, ["サンタ帽", "トナカイ角", "雪だるま帽", "ベルの髪飾り", "ひいらぎピン", "耳あて"],
     [3, 1, 2, 1, 2, 1]),
    (2005, 58, ["ショートケーキ帽", "マカロンピン", "プリン帽", "キャンディ髪飾り", "クッキー帽"],
     [3, 1, 2, 1, 1]),
    (2006, 63, ["星のティアラ", "三日月の帽子", "流れ星ピン", "宇宙ヘルメット", "天使の輪"],
     [3, 1, 2, 1, 1]),
]
BODY_BLOCKS = [
    (1001, 22, ["森のベスト", "葉っぱドレス", "どんぐり服", "リスのエプロン", "木こりシャツ"],
     [2, 3, 1, 2, 1]),
    (1002, 27, ["喫茶ベスト", "レトロワンピ", "ギンガムシャツ", "サスペンダー", "ニットベスト"],
     [3, 1, 2, 1, 1]),
    (2001, 32, ["桜の着物", "はかま", "花柄ワンピ", "春のカーディガン", "桜のはっぴ"],
     [3, 1, 2, 1, 1]),
    (2002, 37, ["セーラー服", "アロハシャツ", "水着", "ライフジャケット", "ボーダーシャツ"],
     [3, 1, 2, 1, 1]),
    (2003, 42, ["魔女のローブ", "かぼちゃ服", "おばけマント", "ドラキュラ服", "ミイラ服"],
     [3, 1, 2, 1, 1]),
    (2004, 47, ["サンタ服", "トナカイ服", "雪のコート", "プレゼント服", "ニットセーター"],
     [3, 1, 2, 1, 1]),
    (2005, 52, ["ケーキドレス", "パティシエ服", "チョコのコート", "キャンディ服"],
     [3, 1, 2, 1]),
    (2006, 56, ["星のドレス", "宇宙服", "夜空のマント", "天使のローブ"],
     [3, 1, 2, 1]),
]
STARTER_HEADS = ["いつものリボン", "はなまるピン", "ちいさなベレー"]
STARTER_BODIES = ["いつものシャツ", "ボーダーTシャツ", "オーバーオール"]

# Point uniforms 1..18 (shown from stage u on) and paid uniforms 101..105.
POINT_COSTS = [1, 100, 215, 500, 800, 1100, 1400, 1800, 2200,
               2600, 3000, 3500, 4000, 4500, 5000, 5700, 6300, 7000]
POINT_UNIFORMS = [  # name, head item, body item, description
    ("カフェエプロン", "バンダナ", "カフェエプロン", "お店の基本のエプロン@これでみんなおそろい"),
    ("バリスタ", "バリスタ帽", "バリスタベスト", "コーヒーをいれるなら@この制服で決まり"),
    ("和菓子屋さん", "ねじりはちまき", "作務衣", "あんこをねるときは@きりっと作務衣で"),
    ("ファストフード", "キャップ", "ストライプ服", "元気よく@いらっしゃいませ！"),
    ("ピザ職人", "ピザ職人帽", "ピザ職人服", "窯の前でも@すずしい制服"),
    ("イタリアン", "コック帽", "コックコート", "本場の味を@とどける制服"),
    ("海の家", "タオル鉢巻", "海の家Tシャツ", "夏の海で@かき氷を売ろう"),
    ("ワッフル屋さん", "チェック帽", "チェックエプロン", "あまい香りが@しみこんだエプロン"),
    ("屋台のはっぴ", "祭りはちまき", "祭りはっぴ", "お祭りみたいに@にぎやかに"),
    ("点心師", "点心帽", "チャイナ服", "せいろの湯気に@つつまれて"),
    ("カウボーイ", "テンガロン", "ウエスタン服", "鉄板の前で@カッコよく"),
    ("アイス屋さん", "ストライプ帽", "アイス屋エプロン", "つめたいアイスを@笑顔でどうぞ"),
    ("ショコラティエ", "ショコラ帽", "ショコラコート", "チョコの魔法を@かけちゃおう"),
    ("パン屋さん", "パン屋の帽子", "パン屋エプロン", "焼きたてのパンを@とどけよう"),
    ("板前さん", "板前帽", "板前服", "ごはんものなら@おまかせあれ"),
    ("中華コック", "中華帽", "中華コート", "強火で@いっきに炒めよう"),
    ("クレープ屋さん", "ベレー帽", "クレープエプロン", "くるっと巻いて@できあがり"),
    ("王宮パティシエ", "王宮コック帽", "王宮コート", "王様にもお出しする@最高の制服"),
]
PAID_UNIFORMS = [
    ("メイド服", "クラシカルなメイド服で@おもてなし"),
    ("執事服", "ていねいな執事が@ご案内します"),
    ("魔法使い", "ステッキひとふりで@料理ができあがり"),
    ("アイドル衣装", "ステージみたいに@キラキラのカフェ"),
    ("王子と姫", "おとぎ話の@カフェへようこそ"),
]
FRIENDS = ["", "フワン", "コベル", "リリネ", "ペプリ", "ガーネル", "ププル"]


def point_uniform_skins(u):
    heads = [1000 + u, 1000 + u, 3018 + u, 1000 + u, 1000 + u, 3000 + u]
    bodies = [2000 + u] * 5 + [5000 + u]
    return heads, bodies


def paid_uniform_skins(k):
    heads = [3100 + k, 3100 + k, 3110 + k, 3100 + k, 3100 + k, 3120 + k]
    bodies = [4100 + k] * 5 + [5100 + k]
    return heads, bodies


def write():
    uniforms = []
    for u in range(1, 19):
        name, _, _, comment = POINT_UNIFORMS[u - 1]
        heads, bodies = point_uniform_skins(u)
        uniforms.append([u, name, 1, "0.2", POINT_COSTS[u - 1], "ポイント"] + heads + bodies +
                        [u, comment])
    for k in range(1, 6):
        name, comment = PAID_UNIFORMS[k - 1]
        heads, bodies = paid_uniform_skins(k)
        uniforms.append([100 + k, name, 2, "0", 0, "課金"] + heads + bodies + [0, comment])
    write_table("uniformData.txt",
                ["id", "名前", "種別", "ボーナス", "ポイント", "区分"] +
                ["頭" + str(t) for t in range(1, 7)] + ["体" + str(t) for t in range(1, 7)] +
                ["表示ステージ", "説明"], uniforms)

    skins = []
    for u in range(1, 19):
        skins.append([1000 + u, check_name(POINT_UNIFORMS[u - 1][1]), "head", 100, 0])
    for i, name in enumerate(STARTER_HEADS):
        skins.append([1019 + i, check_name(name), "head", 0, 0])
    for series, first, names, ranks in HEAD_BLOCKS:
        for i, (name, rank) in enumerate(zip(names, ranks)):
            skins.append([1000 + first + i, check_name(name), "head", rank, series])
    for u in range(1, 19):
        skins.append([2000 + u, check_name(POINT_UNIFORMS[u - 1][2]), "body", 100, 0])
    for i, name in enumerate(STARTER_BODIES):
        skins.append([2019 + i, check_name(name), "body", 0, 0])
    for series, first, names, ranks in BODY_BLOCKS:
        for i, (name, rank) in enumerate(zip(names, ranks)):
            skins.append([2000 + first + i, check_name(name), "body", rank, series])
    # Friends' skins worn through the uniforms: no dress-up items, so no rank and no series.
    friend_skins = {}
    for u in range(1, 19):
        heads, bodies = point_uniform_skins(u)
        short = POINT_UNIFORMS[u - 1][1]
        friend_skins[heads[2]] = (short[:7] + "リリネ", "head")
        friend_skins[heads[5]] = (short[:7] + "ププル", "head")
        friend_skins[bodies[5]] = (POINT_UNIFORMS[u - 1][2][:7] + "ププル", "body")
    for k in range(1, 6):
        heads, bodies = paid_uniform_skins(k)
        name = PAID_UNIFORMS[k - 1][0]
        friend_skins[heads[0]] = (name[:6] + "の頭", "head")
        friend_skins[heads[2]] = (name[:4] + "リリネ頭", "head")
        friend_skins[heads[5]] = (name[:4] + "ププル頭", "head")
        friend_skins[bodies[0]] = (name[:6] + "の服", "body")
        friend_skins[bodies[5]] = (name[:4] + "ププル服", "body")
    for sid in sorted(friend_skins):
        name, category = friend_skins[sid]
        skins.append([sid, check_name(name), category, 0, 0])
    write_table("kisekaeSkinData.txt",
                ["セーブ番号", "名前（10文字まで）", "カテゴリ(表示タブ）", "ランク", "ガチャコード"],
                skins)

    cafe = []
    for c, name in enumerate(STARTERS, start=1):
        cafe.append([c, check_name(name), c, CATEGORY_WORDS[c], 1, 0, 0])
    next_id = 9
    for talk, (series, *_rest) in enumerate(SERIES, start=101):
        names = CAFE_NAMES[series]
        for category in range(1, 9):
            for j in range(2):
                rank = CAFE_RANKS[category - 1][j]
                talk_no = talk if category == 1 else 0
                cafe.append([next_id, check_name(names[(category - 1) * 2 + j]), category,
                             CATEGORY_WORDS[category], rank, series, talk_no])
                next_id += 1
    write_table("kisekaeCafeData.txt",
                ["id", "名前（10文字まで）", "カテゴリ", "カテゴリ（確認用）", "ランク", "ガチャコード",
                 "特別なセリフ"], cafe)

    series_rows = [[sid, name, kind, start, end, priority, text]
                   for sid, name, _, kind, start, end, priority, text in SERIES]
    write_table("gachaData.txt",
                ["ガチャID", "シリーズ名", "種別", "開始日時", "終了日時", "優先度", "説明"],
                series_rows)
