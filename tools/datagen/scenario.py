"""The story script: every tag the game plays, each a tag row, its lines and an end row.

Column rules: nine cells a row, "＋" for every blank; tag and end rows hold "0" in columns 1 and
3; speakers 1..6 (the staff), 101 (narration) or 0 (nobody); a friend speaks only in the scenario
that brings that friend (the story of facility n brings STORY_CHARACTER_VEC[n]); "howToPlayPop"
only in "cooking_start_story" and "gacha_story"; the tutorial pointer only in scenarios the main
screen plays. "$" marks a pink word, "@" a line break.
"""
from common import write_table

P = "＋"
NAMES = {0: P, 1: "フワン", 2: "コベル", 3: "リリネ", 4: "ペプリ", 5: "ガーネル", 6: "ププル",
         101: "ナレーション"}
STORY_FRIENDS = [0, 6, 2, 3, 5, 4, 6, 2, 3, 5, 6, 4, 5, 2, 3, 4, 2, 6, 5]


def say(speaker, face, text, photo=P, effect=P, wait=P, font=P):
    return [P, speaker, NAMES[speaker], face if speaker != 101 else 0, text, wait, photo, font,
            effect]


def effect_only(effect):
    return [P, 0, P, 0, P, P, P, P, effect]


def narration(text, photo=P, effect=P):
    return say(101, 0, text, photo, effect)


F, K, R, PE, G, PU = 1, 2, 3, 4, 5, 6

SCENES = {
    "story_start1": [
        narration("ここは、森のはずれの小さな町。", "open1", "narationStart"),
        narration("今日、この町に@一軒のカフェがオープンします。"),
        say(F, 1, "ついにボクのカフェが開店だよ！", "close", "narationEnd"),
        say(PU, 2, "ぷるぷる〜！"),
        say(F, 4, "わっ、ププル！@お手伝いしてくれるの？"),
        say(PU, 1, "ぷる！"),
        say(F, 1, "よーし、おいしい料理で@町のみんなを笑顔にするぞ！"),
        say(F, 2, "あ、さっそく@お客さんが来たみたい！", effect="se_raiten"),
    ],
    "main_tutorial": [
        say(F, 2, "はじめてのお客さん、@よろこんでくれたね！"),
        say(F, 1, "料理が売れると@$コイン$がたまっていくよ。", effect="openTutorialFinger1"),
        say(F, 1, "ここに出ているのが@いまの$コイン$だよ。"),
        say(F, 5, "料理の$ストック$がふえるほど@コインもたくさんたまるんだ。"),
        say(F, 2, "コインで設備をパワーアップして@お店を大きくしていこう！", effect="closeTutorialFinger1"),
    ],
    "cooking_start_story": [
        say(PE, 1, "ここがキッチンだよ！"),
        say(PE, 2, "ここで料理をつくると@新しい$メニュー$がふえるんだ。"),
        say(F, 4, "どうやって料理するの？"),
        say(PE, 1, "まずは遊び方を見てみよう！"),
        effect_only("howToPlayPop"),
        say(PE, 2, "今回は特別に@$金のチケット$を使ってみよう！"),
        say(F, 2, "よーし、がんばるぞ！"),
    ],
    "cooking_end_story": [
        say(F, 2, "やった！@新しいメニューができたよ！"),
        say(F, 1, "できた料理はお店で売られて@$コイン$になるんだって。"),
        say(F, 5, "たくさんつくって@お店をにぎやかにしよう！"),
        say(F, 1, "お店にもどろう！"),
    ],
    "uniform_story": [
        say(R, 1, "フワン、お店の制服は@もう決めた？"),
        say(F, 4, "制服？@考えてなかったよ〜"),
        say(R, 2, "$ハッピーコイン$で制服を買うと@お店の売り上げがアップするの。"),
        say(R, 1, "経営の「制服」から@買ってみてね！"),
        say(F, 2, "みんなでおそろいにしよう！"),
    ],
    "miniGame_story": [
        say(PU, 2, "ぷるぷる！"),
        say(F, 4, "ププル、そのおかもちは…@もしかしてデリバリー？"),
        say(PU, 1, "ぷる〜！"),
        say(F, 1, "$デリバリー$で雲をあつめると@コインがもらえるんだね！"),
        say(F, 5, "かみなり雲には@気をつけてね！"),
    ],
    "advertize_story": [
        say(G, 2, "おーい、フワン！@チラシを作ってきたぞ！"),
        say(F, 4, "チラシ？"),
        say(G, 1, "$宣伝エリア$を広げると@新しいお客さんが来るんだ。"),
        say(G, 2, "売り上げもドーンと@アップするぞ！"),
        say(F, 2, "まずはカフェのまわりから@宣伝してみよう！"),
    ],
    "gacha_story": [
        say(K, 1, "フワン、@カプセルって知ってる？"),
        say(F, 4, "カプセル？"),
        say(K, 2, "まわすと$きせかえ$や@カフェの家具が出てくるんだ。"),
        say(K, 1, "くわしいことは@こっちを見てね。"),
        effect_only("howToPlayPop"),
        say(K, 2, "今日は特別に@1回まわしてみよう！"),
        say(F, 2, "わくわくするね！"),
    ],
    "ending": [
        say(F, 1, "ついに全部のエリアに@宣伝できたね！"),
        say(F, 2, "カフェは町いちばんの@人気店になったよ。"),
        say(F, 5, "みんな、@本当にありがとう！"),
        effect_only("whiteOut"),
        narration("こうして、フワンのカフェは…", effect="endingChar1"),
        narration("今日もたくさんの笑顔で@あふれています。", effect="endingChar2"),
        say(F, 2, "これからもよろしくね！", effect="endingChar3"),
    ],
}

# The story of facility n (2..18): the friend of the story and its lines.
FACILITY_STORIES = {
    2: [(K, 1, "フワン、新しい$コーヒーマシン$が@届いたよ！"),
        (F, 4, "わぁ、ピカピカだね！"),
        (K, 2, "ボクがとっておきの@ブレンドをいれてあげる。"),
        (F, 5, "いい香り〜！"),
        (K, 1, "コーヒーがあれば@お客さんもゆっくりできるね。")],
    3: [(R, 1, "この$餡ねり機$で@あんこをねるの。"),
        (F, 4, "リリネ、和菓子も@つくれるの？"),
        (R, 2, "おばあちゃんに@教わったんだ。"),
        (F, 2, "大福もどら焼きも@メニューにしよう！")],
    4: [(G, 2, "揚げ物といえば@この$フライヤー$だ！"),
        (F, 4, "油がはねそう…"),
        (G, 1, "まかせとけ！@カラッと揚げてみせるぞ。"),
        (F, 2, "からあげ、楽しみだな〜！")],
    5: [(PE, 1, "本で読んだんだけど@$ピザ窯$は400度にもなるんだって。"),
        (F, 4, "あつそう〜！"),
        (PE, 2, "高い温度で焼くから@もちもちになるんだよ。"),
        (F, 2, "焼きたてピザ、@お客さんにとどけよう！")],
    6: [(PU, 2, "ぷるぷる〜！"),
        (F, 4, "ププル、$パスタマシン$に@小麦粉が…！"),
        (PU, 1, "ぷる…"),
        (F, 5, "まっしろだね。@いっしょに麺をつくろう！")],
    7: [(K, 1, "暑い日には@$かき氷機$が大活躍だね。"),
        (F, 2, "ふわふわの氷、@つくってみたい！"),
        (K, 2, "シロップは@なにがいいかな？"),
        (F, 1, "ぜんぶ！")],
    8: [(R, 2, "$ワッフルメーカー$で@朝ごはんにぴったりの一品を。"),
        (F, 5, "格子もようが@かわいいね！"),
        (R, 1, "アイスをのせても@おいしいよ。")],
    9: [(G, 2, "お祭りといえば@$たこ焼き器$だ！"),
        (F, 4, "くるくるひっくり返すの@むずかしそう…"),
        (G, 1, "コツは手首だ！@見てろよ〜"),
        (F, 2, "じょうず〜！")],
    10: [(PU, 1, "ぷる〜"),
         (F, 4, "ププル、$せいろ$の中に@入っちゃだめだよ！"),
         (PU, 2, "ぷるぷる！"),
         (F, 1, "肉まんが@ふっくら蒸しあがったね。")],
    11: [(PE, 2, "$鉄板グリル$なら@いろんな料理ができるよ。"),
         (F, 1, "ハンバーグに@お好み焼きに…"),
         (PE, 1, "ジュ〜ッていう音も@ごちそうなんだって。"),
         (F, 2, "おなかすいてきた！")],
    12: [(G, 1, "$ソフトクリームマシン$が@届いたぞ！"),
         (F, 2, "くるくるって@しぼるの楽しいね！"),
         (G, 2, "でっかいのを@つくってやるぜ！"),
         (F, 4, "たおれちゃうよ〜！")],
    13: [(K, 2, "$チョコファウンテン$、@とろとろだね。"),
         (F, 5, "いちごをつけたら@おいしそう！"),
         (K, 1, "つまみ食いは@ほどほどにね。")],
    14: [(R, 1, "$石窯$でパンを焼くと@香りがぜんぜんちがうの。"),
         (F, 4, "本当だ、@いいにおい〜！"),
         (R, 2, "焼きたてのクロワッサン、@どうぞ。"),
         (F, 2, "サクサクだ！")],
    15: [(PE, 1, "$土鍋炊飯器$で炊くと@ごはんがつやつやになるよ。"),
         (F, 2, "おにぎり、@いっぱいつくろう！"),
         (PE, 2, "オムライスも@メニューにしようか。")],
    16: [(K, 2, "$中華鍋$は@強い火力がだいじなんだ。"),
         (F, 4, "コベル、@鍋をふるのじょうずだね！"),
         (K, 1, "パラパラチャーハンの@できあがり！"),
         (F, 2, "いただきまーす！")],
    17: [(PU, 2, "ぷるぷる〜！"),
         (F, 1, "$クレープ焼き器$で@うすーく生地をのばして…"),
         (PU, 1, "ぷる！"),
         (F, 2, "ププルのクレープも@巻いてあげるね！")],
    18: [(G, 1, "ついに$パティシエ工房$が@完成したぞ！"),
         (F, 5, "みんなのおかげだね。"),
         (G, 2, "特大のケーキで@町じゅうをお祝いしよう！"),
         (F, 2, "あとは宣伝エリアを@ぜんぶ広げるだけだね！")],
}


def rows():
    out = []
    order = ["story_start1", "main_tutorial", "cooking_start_story", "cooking_end_story",
             "uniform_story", "miniGame_story", "advertize_story", "gacha_story"]
    scenes = dict(SCENES)
    for n in range(2, 19):
        friend = STORY_FRIENDS[n]
        lines = [say(speaker, face, text, photo="open%d" % n if i == 0 else P)
                 for i, (speaker, face, text) in enumerate(FACILITY_STORIES[n])]
        for speaker, *_ in FACILITY_STORIES[n]:
            assert speaker in (F, friend), (n, speaker)
        lines.append(say(F, 1, "新しい設備で@もっとお店を盛り上げよう！", photo="close",
                         effect="epEnd"))
        scenes["story_start%d" % n] = lines
        order.append("story_start%d" % n)
    order.append("ending")
    for tag in order:
        out.append([tag, 0, P, 0, P, P, P, P, P])
        out.extend(scenes[tag])
        out.append(["end", 0, P, 0, P, P, P, P, P])
    return out


def write():
    body = rows()
    assert len(body) <= 507, len(body)
    write_table("scenarioData.txt",
                ["タグ", "キャラNO", "キャラ名", "キャラ画像", "セリフ", "待ち時間", "写真", "フォント",
                 "演出"], body)
