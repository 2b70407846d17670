#!/usr/bin/env python3
"""Writes the game-content tables of config/: fighter templates (troops, enemy templates,
heroes), avatars and their sounds, skills, buffs, effects, fates, items, award boxes, shop
goods, tavern pools, the equipment forge tables, the god equipment, the experience curves and
fight values, the hero tags and refinement limits, and the gem composition.

The designers' fixed values are written out below; the long regular tables (experience and
cost curves, fight values, skill level texts) are generated between them. Names and
descriptions are written in Chinese, as the data files keep them, each with its Vietnamese
text; the pairs are added to config/traslation_yn.json (existing entries are kept as they are).

    python3 scripts/gen_config_game_data.py

The output is committed; change the values here and run the script again.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "config")
BOM = "\ufeff"

# Every Chinese text a typed table translates, with its Vietnamese text, in first-use order.
TRANSLATIONS = {}


def tr(cn, vn):
    """Records a translated text and returns the Chinese one for the data cell."""
    if cn in TRANSLATIONS and TRANSLATIONS[cn] != vn:
        raise SystemExit("two translations for %r: %r and %r" % (cn, TRANSLATIONS[cn], vn))
    TRANSLATIONS[cn] = vn
    return cn


def fmt(v):
    if v is None:
        return ""
    if isinstance(v, bool):
        return "1" if v else "0"
    if isinstance(v, float):
        if v == int(v) and abs(v) < 1e15:
            return str(int(v))
        return ("%.6f" % v).rstrip("0").rstrip(".")
    return str(v)


def cell(v):
    s = fmt(v)
    if any(c in s for c in ',"') or s != s.strip():
        return '"' + s.replace('"', '""') + '"'
    return s


def write_csv(name, comments, names, rows, encoding="utf-8"):
    """Row 1 comments, row 2 field names, then the data rows. UTF-8 files carry the
    byte-order mark; GBK files do not."""
    assert len(comments) == len(names), name
    lines = [",".join(comments), ",".join(names)]
    for row in rows:
        assert len(row) == len(names), (name, row)
        lines.append(",".join(cell(c) for c in row))
    text = "\n".join(lines) + "\n"
    if encoding == "utf-8":
        text = BOM + text
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding=encoding, newline="") as f:
        f.write(text)


def write_json(name, value):
    with open(os.path.join(ROOT, name), "w", encoding="utf-8", newline="") as f:
        json.dump(value, f, ensure_ascii=False, indent=2)
        f.write("\n")


def curve(fixed, first, last, round_to=1):
    """Values for every level first..last through the fixed points {level: value}: geometric
    between two points, rounded to round_to; the fixed points are kept exactly."""
    points = sorted(fixed)
    out = {}
    for lv in range(first, last + 1):
        if lv in fixed:
            out[lv] = fixed[lv]
            continue
        lo = max(p for p in points if p < lv)
        hi = min(p for p in points if p > lv)
        a, b = fixed[lo], fixed[hi]
        if a > 0 and b > 0:
            v = a * (b / a) ** ((lv - lo) / (hi - lo))
        else:
            v = a + (b - a) * (lv - lo) / (hi - lo)
        out[lv] = int(round(v / round_to) * round_to)
    return out


def ladder(a, d, top):
    """The value by skill level 1..10: a, a + d, ... at level 9, then top at level 10."""
    return [round(a + d * (n - 1), 6) for n in range(1, 10)] + [top]


# ==== Experience curves and fight values ======================================================

def hero_exp():
    # The row of level N is the experience from level N - 1 to N; level 1 needs none.
    fixed = {1: 0, 2: 10, 10: 40, 20: 130, 25: 330, 50: 2310, 62: 3680, 92: 34210, 93: 34320}
    exp = curve({k: v for k, v in fixed.items() if k >= 2}, 2, 93, 10)
    exp[1] = 0
    for lv in range(94, 102):  # 110 more a level up to 35200 at 101
        exp[lv] = 34320 + 110 * (lv - 93)
    rows = [(lv, exp[lv]) for lv in range(1, 102)]
    write_csv("heroexp.csv", ["level", "exp"], ["level", "exp"], rows)


def hero_star():
    rows = [(1, 10, 0, 10, 0.5), (2, 20, 5000, 30, 0.6), (3, 50, 10000, 80, 0.75), (4, 100, 25000, 180, 1),
            (5, 160, 50000, 340, 1.35)]
    write_csv("herostar.csv", ["星级", "所需碎片", "所需金币", "折算碎片", "成长系数"],
              ["star", "needFrag", "needGold", "exchangeFrag", "growthPercent"], rows, "gbk")


FIGHT_SLOPE = [8, 16, 24, 32, 40, 60]
FIGHT_BASE = [37, 44, 61, 78, 100, 120]


def hero_fight_value(level, quality):
    return 5 * math.ceil((FIGHT_BASE[quality - 1] + FIGHT_SLOPE[quality - 1] * level) / 5)


def fight_values():
    comments = ["等级", "白", "绿", "蓝", "紫", "金", "红"]
    names = ["level", "1", "2", "3", "4", "5", "6"]
    hero = [[lv] + [hero_fight_value(lv, q) for q in range(1, 7)] for lv in range(1, 101)]
    write_csv("heroFightValue.csv", comments, names, hero, "gbk")
    npc = []
    for row in hero:
        values = [row[3], row[4]]
        while len(values) < 6:
            values.append(values[-1] * 3)
        npc.append([row[0]] + values)
    write_csv("npcFightValue.csv", comments, names, npc, "gbk")


def skill_upgrade():
    rows = [(lv, 500 * lv if lv <= 40 else 20000 + 1000 * (lv - 40)) for lv in range(1, 121)]
    write_csv("skill_upgrade.csv", ["当前技能等级", "升到下一级所需银币"], ["curLevel", "needSilver"], rows, "gbk")


def god_equip_upgrade():
    # The row of level N is the experience from N to N + 1.
    fixed = {1: 4, 2: 5, 3: 6, 4: 8, 10: 15, 20: 66, 21: 106, 50: 4983, 80: 21191, 81: 25182, 100: 97138,
             101: 100198}
    exp = curve(fixed, 1, 101)
    write_csv("godEquip_upgrade.csv", ["当前等级", "升到下一级所需经验"], ["curLevel", "exp"],
              [(lv, exp[lv]) for lv in range(1, 102)])


# ==== Equipment forge tables ==================================================================

def fit_sum(values, first, last, total, round_to=10):
    """Scales the values strictly between first and last (the ends stay as they are) so that
    the rows first..last add up to total, each a multiple of round_to and still rising."""
    inner = list(range(first + 1, last))
    want = total - values[first] - values[last]
    have = sum(values[lv] for lv in inner)
    for lv in inner:
        values[lv] = int(round(values[lv] * want / have / round_to) * round_to)
    rest = want - sum(values[lv] for lv in inner)
    step = round_to if rest > 0 else -round_to
    for lv in sorted(inner, key=lambda lv: -values[lv])[:abs(rest) // round_to]:
        values[lv] += step
    assert sum(values[lv] for lv in range(first, last + 1)) == total
    assert all(values[lv] < values[lv + 1] for lv in range(first, last)), values


def equip_upgrade():
    # Gold from level L to L + 1 by quality; white and green cost the same. A step at 30.
    # Ten levels from level 1 cost 1470 on a white or green piece and 3150 on a purple one;
    # a green piece costs 270 + 320 from level 10 to 12.
    fixed = {
        1: (60, 70, 130, 170, 220), 2: (70, 80, 140, 180, 230), 10: (270, 330, 580, 730, 920),
        29: (1520, 1890, 3310, 4140, 5180), 30: (2080, 2600, 4550, 5690, 7120),
        50: (6240, 7800, 13650, 17070, 21340), 98: (160000, 200000, 350000, 437500, 546880),
        100: (183180, 228970, 400700, 500880, 626100)}
    more = {0: {11: 320}}
    ten_from_1 = {0: 1470, 2: 3150}
    columns = []
    for c in range(5):
        points = {lv: v[c] for lv, v in fixed.items()}
        points.update(more.get(c, {}))
        below = curve({lv: v for lv, v in points.items() if lv <= 29}, 1, 29, 10)
        above = curve({lv: v for lv, v in points.items() if lv >= 30}, 30, 100, 10)
        below.update(above)
        if c in ten_from_1:
            fit_sum(below, 2, 10, ten_from_1[c] - below[1])
        columns.append(below)
    rows = []
    for lv in range(1, 101):
        wg = columns[0][lv]
        rows.append((lv, wg, wg, columns[1][lv], columns[2][lv], columns[3][lv], columns[4][lv]))
    write_csv("equip_upgrade.csv", ["当前等级", "白色升级金币", "绿色升级金币", "蓝色升级金币", "紫色升级金币",
                                    "金色升级金币", "红色升级金币"],
              ["curLevel", "writeNextMoney", "greenNextMoney", "blueNextMoney", "purpleNextMoney",
               "goldenNextMoney", "redNextMoney"], rows)


def forge_small_tables():
    write_csv("equip_quality.csv", ["当前品质", "合成所需碎片", "合成所需金币", "分解装备获得", "分解碎片获得"],
              ["curQuality", "composeNeedFragNum", "composeNeedGold", "decomposeEquip", "decomposeEquipFrag"],
              [(1, 5, 1000, 0, 0), (2, 10, 5000, 1, 0), (3, 20, 10000, 2, 0), (4, 30, 20000, 30, 1),
               (5, 50, 50000, 250, 5), (6, 80, 100000, 2000, 25)])
    write_csv("gemRemoveCost.csv", ["宝石品质", "金币消耗", "钻石消耗"], ["quality", "goldCost", "diamondCost"],
              [(1, 1000, 0), (2, 10000, 0), (3, 100000, 0), (4, 0, 50), (5, 0, 100), (6, 0, 150)], "gbk")
    caps = {  # quality: (hp, attacks and defences, hit/violent/dodge, tough, force/intelligence/tili)
        "edge": {3: (330, 132, 24, 18, 14), 4: (438, 176, 32, 24, 18), 5: (548, 218, 40, 30, 22),
                 6: (658, 262, 48, 36, 26)},
        "middle": {3: (248, 98, 18, 14, 10), 4: (330, 132, 24, 18, 14), 5: (412, 164, 30, 24, 16),
                   6: (494, 196, 36, 28, 20)}}
    rows = []
    for pos in range(1, 7):
        group = caps["edge"] if pos in (1, 6) else caps["middle"]
        for q in range(3, 7):
            hp, ad, hvd, tough, fit = group[q]
            rows.append((pos, q, hp, ad, ad, ad, ad, hvd, hvd, hvd, tough, fit, fit, fit))
    write_csv("openExtrAtt.csv", ["装备部位", "装备品质", "生命", "物攻", "法攻", "物防", "法防", "命中", "暴击",
                                  "闪避", "韧性", "武力", "智力", "体力"],
              ["equipPos", "equipQuality", "hp", "physicAttack", "magicAttack", "physicDefend", "magicDefend",
               "hit", "violent", "dodge", "tough", "force", "intelligence", "tili"], rows, "gbk")
    write_csv("openExtrAttCost.csv", ["装备品质", "开启第一条属性", "开启第二条属性", "开启第三条属性",
                                      "开启第四条属性", "开启第五条属性"],
              ["equipQuality", "firstExtrAtt", "secondExtrAtt", "thirdExtrAtt", "fourthExtrAtt", "fifthExtrAtt"],
              [(3, 5, 10, 15, 20, 30), (4, 10, 20, 30, 40, 60), (5, 20, 40, 60, 80, 120),
               (6, 40, 80, 120, 160, 240)], "gbk")
    write_csv("openHoleCost.csv", ["孔位", "蓝色装备消耗", "紫色装备消耗", "金色装备消耗", "红色装备消耗",
                                   "所需装备等级", "重置消耗"],
              ["holeIndex", "equipQuality3", "equipQuality4", "equipQuality5", "equipQuality6", "needEquipLevel",
               "refreshNeed"],
              [(n, c, c, c, c, 10 * n, 5) for n, c in zip(range(1, 6), (10, 20, 40, 80, 160))])


SETS = [  # id, name, Vietnamese name, quality, 2-, 3- and 4-piece effects
    (1001, "黄巾套装", "Bộ Hoàng Cân", 2, "[[1,9,70]]", "[[1,10,70]]", "[[1,20,70]]"),
    (1002, "湛蓝套装", "Bộ Trạm Lam", 3, "[[1,9,110]]", "[[1,10,110]]", "[[1,21,110]]"),
    (1003, "贪狼套装", "Bộ Tham Lang", 4, "[[1,9,350]]", "[[1,11,350]]", "[[1,20,350]]"),
    (1004, "荆棘套装", "Bộ Kinh Cức", 4, "[[1,9,350]]", "[[1,10,350]]", "[[1,21,350]]"),
    (1005, "麒麟套装", "Bộ Kỳ Lân", 5, "[[1,9,460]]", "[[1,11,460]]", "[[1,20,460]]"),
    (1006, "白虎套装", "Bộ Bạch Hổ", 5, "[[1,12,460]]", "[[1,10,460]]", "[[1,21,460]]"),
    (1007, "真龙套装", "Bộ Chân Long", 6, "[[1,9,540]]", "[[1,11,540]]", "[[1,20,540]]"),
    (1008, "朱雀套装", "Bộ Chu Tước", 6, "[[1,12,540]]", "[[1,10,540]]", "[[1,21,540]]"),
]


def emboitement():
    rows = []
    for sid, name, vn, _q, two, three, four in SETS:
        s = sid - 1000
        base = 1100000 + s * 10000
        rows.append((sid, tr(name, vn), base + 1, base + 2, base + 3, base + 4, two, three, four))
    write_csv("Emboitement.csv", ["套装编号", "套装名称", "铠甲", "披风", "护符", "兵书", "两件效果", "三件效果",
                                  "四件效果"],
              ["id", "name", "armor", "cape", "amulet", "book", "twoEffects", "threeEffects", "fourEffects"], rows)


def gem_compose():
    families = (3004, 3005, 3006, 3007, 3008)
    write_json("gemCompose.json", {
        "desc": "宝石合成",
        "composeNeedNum": 3,
        "randCompose": [{"level": lv, "randConfig": [{"random": 20, "templateId": f * 1000 + lv + 1}
                                                       for f in families]} for lv in range(1, 6)],
        "appointCompose": [{"dstTemplateId": f * 1000 + lv + 1, "srcTemplateId": f * 1000 + lv}
                           for f in families for lv in range(1, 6)],
    })


# ==== God equipment ===========================================================================

GOD_EQUIPS = [  # id, name, Vietnamese, type, raised attribute, mapId, part series, picture, legend, Vietnamese
    (1, "太平要术", "Thái Bình Yếu Thuật", 3, "intelligence", 0, 5, "god_taipingyaoshu",
     "南华老仙所传天书，据说读完第一页就会犯困，读完最后一页就能呼风唤雨。",
     "Thiên thư do Nam Hoa lão tiên truyền lại, nghe nói đọc xong trang đầu đã buồn ngủ, đọc hết trang cuối thì hô mưa gọi gió."),
    (2, "黄金虎符", "Hoàng Kim Hổ Phù", 1, "force", 2, 1, "god_huangjinhufu",
     "调兵遣将的信物，千军万马见之即动，唯独主人的马夫从来不听。",
     "Tín vật điều binh khiển tướng, thiên quân vạn mã thấy là động, chỉ riêng người giữ ngựa của chủ nhân chưa bao giờ nghe."),
    (3, "药王金针", "Dược Vương Kim Châm", 5, "tili", 4, 3, "god_yaowangjinzhen",
     "神医的金针，一针下去百病全消，只是扎针前要先把病人吓醒。",
     "Kim châm của thần y, một châm trăm bệnh đều tiêu, chỉ là trước khi châm phải làm bệnh nhân sợ tỉnh đã."),
    (4, "传国玉玺", "Truyền Quốc Ngọc Tỷ", 6, "tili", 6, 4, "god_chuanguoyuxi",
     "受命于天，既寿永昌。盖一个印就能让敌人心神不宁，盖两个印连自己都会紧张。",
     "Thụ mệnh ư thiên, ký thọ vĩnh xương. Đóng một dấu khiến địch nhân bất an, đóng hai dấu thì chính mình cũng hồi hộp."),
    (5, "玄武披风", "Huyền Vũ Phi Phong", 4, "intelligence", 8, 2, "god_xuanwupifeng",
     "以玄武之甲织成的披风，刀枪不入，只是穿上以后走路会慢半拍。",
     "Áo choàng dệt từ mai Huyền Vũ, đao thương bất nhập, chỉ là mặc vào rồi đi đường chậm nửa nhịp."),
    (6, "南蛮藤甲", "Nam Man Đằng Giáp", 2, "force", 11, 6, "god_nanmantengjia",
     "南蛮桐油浸泡的藤甲，水火不侵，据说孟获每天都要给它刷一遍油。",
     "Giáp mây ngâm dầu trẩu của Nam Man, nước lửa không xâm, nghe nói Mạnh Hoạch ngày nào cũng quét dầu cho nó."),
]

GOD_PART_NAMES = ["残页", "碎片", "精魄", "灵核"]
GOD_PART_NAMES_VN = ["Tàn Trang", "Mảnh Vỡ", "Tinh Phách", "Linh Hạch"]
# A part's main attribute by its slot (force, intelligence, stamina, force), its value by the
# grade it leads from, and its sub attributes (HP, then physical and magic attack) by that grade.
GOD_PART_MAIN = [1, 2, 3, 1]
GOD_PART_VALUE = 12
GOD_PART_SUBS = ["[[4,60]]", "[[4,120],[5,20]]", "[[4,200],[5,35],[7,35]]", "[[4,320],[5,55],[7,55]]"]

# Treasure skills: equipment id x 100 + grade x 10 + 1.
GOD_SKILLS = {
    1: [("黄天之怒", "Hoàng Thiên Chi Nộ", "召唤天雷轰击敌方全体，造成*点法术伤害，30%几率使其昏迷",
         "Triệu hồi thiên lôi oanh kích toàn bộ quân địch, gây * sát thương phép, 30% tỷ lệ khiến địch hôn mê"),
        ("太平道法", "Thái Bình Đạo Pháp", "提升己方全体法术攻击*点", "Tăng * điểm công phép cho toàn quân ta"),
        ("天书秘要", "Thiên Thư Bí Yếu", "提升己方全体暴击*点", "Tăng * điểm bạo kích cho toàn quân ta"),
        ("天下大吉", "Thiên Hạ Đại Cát", "每回合提升己方法术攻击型武将法术攻击*点",
         "Mỗi hiệp tăng * điểm công phép cho võ tướng công phép của quân ta")],
    2: [("虎符破军", "Hổ Phù Phá Quân", "调动千军冲击敌方全体，造成*点物理伤害，30%几率使其昏迷",
         "Điều động thiên quân xung kích toàn bộ quân địch, gây * sát thương vật lý, 30% tỷ lệ khiến địch hôn mê"),
        ("号令三军", "Hiệu Lệnh Tam Quân", "提升己方全体物理攻击*点", "Tăng * điểm công cho toàn quân ta"),
        ("虎威", "Hổ Uy", "提升己方全体暴击*点", "Tăng * điểm bạo kích cho toàn quân ta"),
        ("灭神破击", "Diệt Thần Phá Kích", "每回合提升己方物理攻击型武将物理攻击*点",
         "Mỗi hiệp tăng * điểm công cho võ tướng công vật lý của quân ta")],
    3: [("妙手回春", "Diệu Thủ Hồi Xuân", "为己方全体恢复*点生命并回复20点士气",
         "Hồi * HP và 20 nộ cho toàn quân ta"),
        ("固本培元", "Cố Bản Bồi Nguyên", "提升己方全体生命上限*点", "Tăng * điểm HP tối đa cho toàn quân ta"),
        ("金针护体", "Kim Châm Hộ Thể", "提升己方全体韧性*点", "Tăng * điểm kháng bạo cho toàn quân ta"),
        ("悬壶济世", "Huyền Hồ Tế Thế", "每回合为己方全体恢复*点生命", "Mỗi hiệp hồi * HP cho toàn quân ta")],
    4: [("受命于天", "Thụ Mệnh Ư Thiên", "降低敌方全体20点士气并造成*点伤害，无视一切防御",
         "Giảm 20 nộ của toàn quân địch và gây * sát thương, bỏ qua mọi phòng thủ"),
        ("天命所归", "Thiên Mệnh Sở Quy", "降低敌方全体生命上限*点", "Giảm * điểm HP tối đa của toàn quân địch"),
        ("君临天下", "Quân Lâm Thiên Hạ", "每回合降低敌方全体*点士气", "Mỗi hiệp giảm * nộ của toàn quân địch"),
        ("皇威浩荡", "Hoàng Uy Hạo Đãng", "每回合使敌方全体损失*点生命", "Mỗi hiệp khiến toàn quân địch mất * HP")],
    5: [("玄武护盾", "Huyền Vũ Hộ Thuẫn", "为己方全体添加可吸收*点伤害的护盾，并驱散负面状态",
         "Tạo khiên hấp thụ * sát thương cho toàn quân ta và xua tan trạng thái xấu"),
        ("玄甲", "Huyền Giáp", "提升己方全体法术防御*点", "Tăng * điểm thủ phép cho toàn quân ta"),
        ("坚如磐石", "Kiên Như Bàn Thạch", "提升己方全体抵抗*点", "Tăng * điểm kháng cho toàn quân ta"),
        ("龟息", "Quy Tức", "每回合己方武将有30%几率回复*点士气", "Mỗi hiệp võ tướng quân ta có 30% tỷ lệ hồi * nộ")],
    6: [("藤甲护身", "Đằng Giáp Hộ Thân", "为己方全体添加可吸收*点伤害的藤甲，并驱散负面状态",
         "Tạo khiên đằng giáp hấp thụ * sát thương cho toàn quân ta và xua tan trạng thái xấu"),
        ("刀枪不入", "Đao Thương Bất Nhập", "提升己方全体物理防御*点", "Tăng * điểm thủ cho toàn quân ta"),
        ("蛮族韧性", "Man Tộc Dẻo Dai", "提升己方全体抵抗*点", "Tăng * điểm kháng cho toàn quân ta"),
        ("蛮王之怒", "Man Vương Chi Nộ", "每回合己方武将有30%几率回复*点士气",
         "Mỗi hiệp võ tướng quân ta có 30% tỷ lệ hồi * nộ")],
}


def god_equip():
    rows = []
    for gid, name, vn, gtype, main, map_id, series, pic, legend, legend_vn in GOD_EQUIPS:
        stats = {k: (60, 6.48) if k == main else (30, 3.24) for k in ("force", "intelligence", "tili")}
        parts = ["[%s]" % ",".join(str(5000000 + series * 1000 + g * 100 + k) for k in range(1, 5))
                 for g in range(1, 5)]
        rows.append((gid, tr(name, vn), tr(legend, legend_vn), "image/icon/godequip/" + pic, gtype, 1, 4,
                     stats["force"][0], stats["force"][1], stats["intelligence"][0], stats["intelligence"][1],
                     stats["tili"][0], stats["tili"][1], map_id, 0.6, 0.75, 1, 1.35, parts[0], parts[1],
                     parts[2], parts[3], 50000, 100000, 500000,
                     gid * 100 + 11, gid * 100 + 21, gid * 100 + 31, gid * 100 + 41))
    write_csv("godEquip.csv", ["编号", "名称", "描述", "图标", "神器类型", "初始品阶", "最高品阶", "武力初始",
                               "武力成长", "智力初始", "智力成长", "体力初始", "体力成长", "获得章节", "一阶系数",
                               "二阶系数", "三阶系数", "四阶系数", "升二阶部件", "升三阶部件", "升四阶部件",
                               "升五阶部件", "升二阶金币", "升三阶金币", "升四阶金币", "一阶技能", "二阶技能",
                               "三阶技能", "四阶技能"],
              ["id", "name", "description", "icon", "godEquipType", "quality", "qualityMax", "forceBase",
               "forceGrowth", "intelligenceBase", "intelligenceGrowth", "tiliBase", "tiliGrowth", "mapId",
               "attrPercent1", "attrPercent2", "attrPercent3", "attrPercent4", "upQuality2", "upQuality3",
               "upQuality4", "upQuality5", "needGold2", "needGold3", "needGold4", "skillId1", "skillId2",
               "skillId3", "skillId4"], rows)


# ==== Items ===================================================================================
# Kinds (EItemType): 1 equipment, 2 gem, 3 gift, 4 resource, 5 other, 6 god-equipment part.
# Equipment slots (EEquipType): 1 weapon, 2 armour, 3 mount, 4 cloak, 5 book, 6 amulet.
# Attributes (EAttrType): 1 force, 2 intelligence, 3 stamina, 4 HP, 5 physical attack,
# 6 physical defence, 7 magic attack, 8 magic defence, 9 critical, 10 toughness, 11 hit,
# 12 dodge, 13 resist ... 20 pierce damage, 21 block.

ITEM_COLUMNS = ["id", "name", "description", "icon", "color", "type", "subType", "needLevel", "attributeType",
                "initialAttributeValue", "attributeGrowth", "initialAttributePercent", "attributeGrowthPercent",
                "subAttributeList", "extraHidenId", "sellPrice", "maxGemHole", "gemShape", "contains", "maxStacks",
                "preShow", "emboitementId", "costItem", "remark1", "remark2", "remark3"]
ITEM_COMMENTS = ["编号", "名称", "描述", "图标", "品质", "类型", "子类型", "需求等级", "主属性类型", "主属性初始值",
                 "主属性成长", "主属性初始百分比", "主属性成长百分比", "附加属性", "隐藏技能", "出售价格",
                 "最大宝石孔", "宝石形状", "内含物品", "最大堆叠", "图鉴显示", "套装编号", "消耗物品", "备注1",
                 "备注2", "备注3"]

NEED_LEVEL = [1, 10, 20, 30, 45, 60]
SELL_PRICE = [200, 500, 1000, 3000, 8000, 20000]
GEM_HOLES = [0, 0, 2, 3, 4, 5]
QUALITY_CN = ["白色", "绿色", "蓝色", "紫色", "金色", "红色"]

# Flat main attribute at level 0 and growth per level, by quality.
FLAT = {
    5: ([20, 35, 55, 80, 110, 150], [4, 6, 9, 13, 18, 24]),          # weapons, physical attack
    7: ([20, 35, 55, 80, 110, 150], [4, 6, 9, 13, 18, 24]),          # weapons, magic attack
    6: ([15, 25, 40, 60, 85, 115], [3, 5, 7, 10, 14, 19]),           # armour
    8: ([15, 25, 40, 60, 85, 115], [3, 5, 7, 10, 14, 19]),           # cloaks
    4: ([150, 260, 400, 600, 850, 1150], [30, 50, 75, 110, 150, 200]),  # amulets
}
# Share of the wearer's attribute, by quality (mounts and books).
PERCENT_BASE = [0.01, 0.01, 0.015, 0.02, 0.025, 0.03]
PERCENT_GROWTH = [0.0016, 0.0016, 0.002, 0.0024, 0.0028, 0.0032]
SUB_ATTRIBUTES = ["[]", "[]", "[[9,20]]", "[[9,30],[11,20]]", "[[9,45],[11,30]]", "[[9,60],[11,40],[12,30]]"]

WEAPONS = [  # four a quality: two of physical attack, then two of magic attack
    ("铁剑", "Thiết Kiếm", "tieJian"), ("铁刀", "Thiết Đao", "tieDao"),
    ("木杖", "Mộc Trượng", "muZhang"), ("竹扇", "Trúc Phiến", "zhuShan"),
    ("百炼刀", "Bách Luyện Đao", "baiLianDao"), ("精钢枪", "Tinh Cương Thương", "jingGangQiang"),
    ("青铜杖", "Thanh Đồng Trượng", "qingTongZhang"), ("羽扇", "Vũ Phiến", "yuShan"),
    ("斩马刀", "Trảm Mã Đao", "zhanMaDao"), ("点钢枪", "Điểm Cương Thương", "dianGangQiang"),
    ("玄铁杖", "Huyền Thiết Trượng", "xuanTieZhang"), ("鹤羽扇", "Hạc Vũ Phiến", "heYuShan"),
    ("青釭剑", "Thanh Công Kiếm", "qingGangJian"), ("丈八蛇矛", "Trượng Bát Xà Mâu", "zhangBaSheMao"),
    ("太平清领书", "Thái Bình Thanh Lĩnh Thư", "taiPingShu"), ("白羽扇", "Bạch Vũ Phiến", "baiYuShan"),
    ("古锭刀", "Cổ Đĩnh Đao", "guDingDao"), ("龙胆亮银枪", "Long Đảm Lượng Ngân Thương", "longDanQiang"),
    ("七星宝刀", "Thất Tinh Bảo Đao", "qiXingDao"), ("纶巾羽扇", "Luân Cân Vũ Phiến", "lunJinShan"),
    ("方天画戟", "Phương Thiên Họa Kích", "fangTianJi"), ("青龙偃月刀", "Thanh Long Yển Nguyệt Đao", "qingLongDao"),
    ("九天玄杖", "Cửu Thiên Huyền Trượng", "jiuTianZhang"), ("八卦神扇", "Bát Quái Thần Phiến", "baGuaShan"),
]
MOUNTS = [  # two a quality: physical attack, then magic attack
    ("驽马", "Nỗ Mã", "nuMa"), ("驮马", "Đà Mã", "tuoMa"),
    ("青鬃马", "Thanh Tông Mã", "qingZongMa"), ("白马", "Bạch Mã", "baiMa"),
    ("黄骠马", "Hoàng Phiêu Mã", "huangBiaoMa"), ("乌骓马", "Ô Truy Mã", "wuZhuiMa"),
    ("爪黄飞电", "Trảo Hoàng Phi Điện", "zhuaHuangFeiDian"), ("的卢", "Đích Lư", "diLu"),
    ("绝影", "Tuyệt Ảnh", "jueYing"), ("照夜玉狮子", "Chiếu Dạ Ngọc Sư Tử", "zhaoYeShiZi"),
    ("赤兔马", "Xích Thố", "chiTuMa"), ("麒麟兽", "Kỳ Lân Thú", "qiLinShou"),
]
ARMOURS = [("布衣", "Bố Y", "buYi"), ("皮甲", "Bì Giáp", "piJia"), ("锁子甲", "Tỏa Tử Giáp", "suoZiJia"),
           ("明光铠", "Minh Quang Khải", "mingGuangKai"), ("兽面吞头铠", "Thú Diện Thôn Đầu Khải", "shouMianKai"),
           ("龙鳞宝铠", "Long Lân Bảo Khải", "longLinKai")]
CLOAKS = [("粗布披风", "Áo Choàng Vải Thô", "cuBuPiFeng"), ("棉披风", "Áo Choàng Bông", "mianPiFeng"),
          ("锦缎披风", "Áo Choàng Gấm", "jinDuanPiFeng"), ("狐裘", "Hồ Cừu", "huQiu"),
          ("紫貂披风", "Áo Choàng Tử Điêu", "ziDiaoPiFeng"), ("凤羽披风", "Áo Choàng Phượng Vũ", "fengYuPiFeng")]
BOOKS = [("千字文", "Thiên Tự Văn", "qianZiWen"), ("论语", "Luận Ngữ", "lunYu"), ("六韬", "Lục Thao", "liuTao"),
         ("三略", "Tam Lược", "sanLue"), ("孙子兵法", "Tôn Tử Binh Pháp", "sunZiBingFa"),
         ("孟德新书", "Mạnh Đức Tân Thư", "mengDeXinShu")]
AMULETS = [("木符", "Mộc Phù", "muFu"), ("铜符", "Đồng Phù", "tongFu"), ("玉佩", "Ngọc Bội", "yuPei"),
           ("护心镜", "Hộ Tâm Kính", "huXinJing"), ("金印", "Kim Ấn", "jinYin"), ("传国玺符", "Tỷ Phù", "xiFu")]
SET_PIECES = [("铠甲", "Giáp", 2, 6), ("披风", "Áo Choàng", 4, 8), ("护符", "Hộ Phù", 6, 4), ("兵书", "Binh Thư", 5, 3)]

GEM_FAMILIES = [  # family, name, Vietnamese, attribute, shape
    (3004, "红玉", "Hồng Ngọc", 5, 1), (3005, "蓝晶", "Lam Tinh", 7, 2), (3006, "翡翠", "Phỉ Thúy", 4, 3),
    (3007, "玄石", "Huyền Thạch", 6, 4), (3008, "琥珀", "Hổ Phách", 8, 5)]
GEM_ATTR_VN = {5: "công", 7: "công phép", 4: "HP", 6: "thủ", 8: "thủ phép"}
GEM_ATTR_CN = {5: "物理攻击", 7: "法术攻击", 4: "生命", 6: "物理防御", 8: "法术防御"}

ITEMS = []  # rows of config.item
ITEM_NAMES = {}  # template id -> Vietnamese name, for the other tables' notes
ITEM_CN = {}  # template id -> Chinese name


def add_item(tid, name, vn, desc, desc_vn, icon, quality, kind, sub, need, attr=0, value=None, growth=None,
             pct=None, pct_growth=None, subattr="[]", sell=0, holes=0, shape=0, contains=0, stacks=1, preshow=0,
             set_id=0, cost_item=0, remark=""):
    ITEM_NAMES[tid] = vn
    ITEM_CN[tid] = name
    ITEMS.append([tid, tr(name, vn), tr(desc, desc_vn), "image/icon/item/%s.jpg" % icon, quality, kind, sub, need,
                  attr, value, growth, pct, pct_growth, subattr, 0, sell, holes, shape, contains, stacks, preshow,
                  set_id, cost_item, remark, "", ""])


def equipment(tid, name, vn, icon, q, slot, attr, set_id=0, remark="散件"):
    if slot in (3, 5):  # mounts and books: a share of the wearer's attribute
        value = growth = None
        pct, pct_growth = PERCENT_BASE[q - 1], PERCENT_GROWTH[q - 1]
    else:
        value, growth = FLAT[attr][0][q - 1], FLAT[attr][1][q - 1]
        pct = pct_growth = 0
    desc = "%s品质的装备，%s级可穿戴。" % (QUALITY_CN[q - 1], NEED_LEVEL[q - 1])
    desc_vn = "Trang bị phẩm chất %s, đeo được từ cấp %d." % (
        ["trắng", "xanh lục", "xanh lam", "tím", "vàng", "đỏ"][q - 1], NEED_LEVEL[q - 1])
    add_item(tid, name, vn, desc, desc_vn, icon, q, 1, slot, NEED_LEVEL[q - 1], attr, value, growth, pct, pct_growth,
             SUB_ATTRIBUTES[q - 1], SELL_PRICE[q - 1], GEM_HOLES[q - 1], 0, 0, 1, 1, set_id, 0, remark)


def items():
    for n, (name, vn, icon) in enumerate(WEAPONS, 1):
        q = (n + 3) // 4
        equipment(1001000 + n, name, vn, icon, q, 1, 5 if (n - 1) % 4 < 2 else 7)
    for n, (name, vn, icon) in enumerate(ARMOURS, 1):
        equipment(1002000 + n, name, vn, icon, n, 2, 6)
    for n, (name, vn, icon) in enumerate(MOUNTS, 1):
        equipment(1003000 + n, name, vn, icon, (n + 1) // 2, 3, 5 if n % 2 else 7)
    for n, (name, vn, icon) in enumerate(CLOAKS, 1):
        equipment(1004000 + n, name, vn, icon, n, 4, 8)
    for n, (name, vn, icon) in enumerate(BOOKS, 1):
        equipment(1005000 + n, name, vn, icon, n, 5, 3)
    for n, (name, vn, icon) in enumerate(AMULETS, 1):
        equipment(1006000 + n, name, vn, icon, n, 6, 4)
    for sid, set_name, set_vn, q, _two, _three, _four in SETS:
        s = sid - 1000
        for k, (piece, piece_vn, slot, attr) in enumerate(SET_PIECES, 1):
            equipment(1100000 + s * 10000 + k, set_name[:2] + piece, piece_vn + " " + set_vn[4:],
                      "set%d_%d" % (s, k), q, slot, attr, sid, "套装")
    for family, name, vn, attr, shape in GEM_FAMILIES:
        for lv in range(1, 7):
            add_item(family * 1000 + lv, "%d级%s" % (lv, name), "%s cấp %d" % (vn, lv),
                     "镶嵌后提升%s%d%%。" % (GEM_ATTR_CN[attr], lv),
                     "Khảm vào tăng %d%% %s." % (lv, GEM_ATTR_VN[attr]),
                     "gem_%d_%d" % (family, lv), lv, 2, lv, 1, attr, None, None, 0.01 * lv, 0, "[]",
                     100 * 3 ** (lv - 1), 0, shape, 0, 999, 0)
    res = [  # id, name, Vietnamese, description, Vietnamese, icon, quality, resource kind, amount, price
        (4001001, "小经验丹", "Kinh Nghiệm Đan (nhỏ)", "使用后武将获得100点经验。", "Võ tướng nhận 100 kinh nghiệm.",
         "jingYanDan1", 1, 1, 100, 50),
        (4001002, "中经验丹", "Kinh Nghiệm Đan (vừa)", "使用后武将获得500点经验。", "Võ tướng nhận 500 kinh nghiệm.",
         "jingYanDan2", 2, 1, 500, 200),
        (4001003, "大经验丹", "Kinh Nghiệm Đan (lớn)", "使用后武将获得2000点经验。",
         "Võ tướng nhận 2000 kinh nghiệm.", "jingYanDan3", 3, 1, 2000, 800),
        (4001004, "特级经验丹", "Kinh Nghiệm Đan (đặc biệt)", "使用后武将获得10000点经验。",
         "Võ tướng nhận 10000 kinh nghiệm.", "jingYanDan4", 4, 1, 10000, 3000),
        (4002001, "小军令", "Quân Lệnh (nhỏ)", "使用后获得5点军令。", "Nhận 5 quân lệnh.", "junLing1", 2, 2, 5, 100),
        (4002002, "大军令", "Quân Lệnh (lớn)", "使用后获得20点军令。", "Nhận 20 quân lệnh.", "junLing2", 3, 2, 20, 400),
        (4003001, "初级兵书残卷", "Tàn Quyển Binh Thư (sơ cấp)", "使用后获得20点技能点。", "Nhận 20 điểm kỹ năng.",
         "bingShu1", 2, 3, 20, 100),
        (4003002, "高级兵书残卷", "Tàn Quyển Binh Thư (cao cấp)", "使用后获得100点技能点。",
         "Nhận 100 điểm kỹ năng.", "bingShu2", 4, 3, 100, 500),
        (4009001, "战斗心得", "Tâm Đắc Chiến Đấu", "使用后获得10点技能点。", "Nhận 10 điểm kỹ năng.",
         "zhanDouXinDe", 2, 3, 10, 50),
        # The experience items the awards and the hero's experience window give.
        (4004000, "小经验丹", "Kinh Nghiệm Đan (nhỏ)", "使用后武将获得100点经验。", "Võ tướng nhận 100 kinh nghiệm.",
         "jingYanDan1", 1, 1, 100, 50),
        (4004001, "中经验丹", "Kinh Nghiệm Đan (vừa)", "使用后武将获得500点经验。", "Võ tướng nhận 500 kinh nghiệm.",
         "jingYanDan2", 2, 1, 500, 200),
        (4004002, "大经验丹", "Kinh Nghiệm Đan (lớn)", "使用后武将获得2000点经验。",
         "Võ tướng nhận 2000 kinh nghiệm.", "jingYanDan3", 3, 1, 2000, 800),
        (4004003, "特级经验丹", "Kinh Nghiệm Đan (đặc biệt)", "使用后武将获得10000点经验。",
         "Võ tướng nhận 10000 kinh nghiệm.", "jingYanDan4", 4, 1, 10000, 3000),
        (4004004, "极品经验丹", "Kinh Nghiệm Đan (cực phẩm)", "使用后武将获得50000点经验。",
         "Võ tướng nhận 50000 kinh nghiệm.", "jingYanDan5", 5, 1, 50000, 10000),
        (9000007, "初级神兵石", "Thần Binh Thạch (sơ cấp)", "为神器提供10点经验。", "Cung cấp 10 kinh nghiệm cho thần khí.",
         "shenBingShi1", 2, 4, 10, 100),
        (9000008, "中级神兵石", "Thần Binh Thạch (trung cấp)", "为神器提供50点经验。",
         "Cung cấp 50 kinh nghiệm cho thần khí.", "shenBingShi2", 3, 4, 50, 500),
        (9000009, "高级神兵石", "Thần Binh Thạch (cao cấp)", "为神器提供200点经验。",
         "Cung cấp 200 kinh nghiệm cho thần khí.", "shenBingShi3", 4, 4, 200, 2000),
        (9000010, "特级神兵石", "Thần Binh Thạch (đặc cấp)", "为神器提供1000点经验。",
         "Cung cấp 1000 kinh nghiệm cho thần khí.", "shenBingShi4", 5, 4, 1000, 10000),
    ]
    for tid, name, vn, desc, desc_vn, icon, q, kind, amount, price in res:
        add_item(tid, name, vn, desc, desc_vn, icon, q, 4, kind, 1, sell=price, contains=amount, stacks=999)
    gifts = [  # id, name, Vietnamese, description, Vietnamese, icon, quality, sub class, contents, key, price
        # Sub class 1: boxes, opened (some with a key) into one draw of their award box.
        (4005001, "新手礼包", "Quà Tân Thủ", "打开后随机获得经验丹、军令或金币。",
         "Mở ra nhận ngẫu nhiên kinh nghiệm đan, quân lệnh hoặc vàng.", "xinShouLiBao", 2, 1, "[[6,2001,1]]", 0, 50),
        (4005002, "宝石箱", "Rương Bảo Thạch", "打开后随机获得一颗宝石。", "Mở ra nhận ngẫu nhiên một viên bảo thạch.",
         "baoShiXiang", 3, 1, "[[6,2002,1]]", 0, 200),
        (4005003, "名将宝箱", "Rương Danh Tướng", "需要铜钥匙开启，随机获得武将或武将碎片。",
         "Cần chìa khóa đồng để mở, nhận ngẫu nhiên võ tướng hoặc mảnh võ tướng.", "mingJiangBaoXiang", 4, 1,
         "[[6,2003,1]]", 9000011, 500),
        (4005004, "测试随机箱", "Rương Thử Nghiệm", "测试用的随机箱。", "Rương ngẫu nhiên dùng để thử nghiệm.",
         "ceShiXiang", 1, 1, "[[6,1001,1]]", 0, 10),
        # Sub class 2: keepsakes, only sold for gold.
        (4005101, "铜制纪念章", "Huy Chương Đồng", "活动纪念品，只能出售换取金币。",
         "Kỷ vật sự kiện, chỉ có thể bán lấy vàng.", "jiNianZhang", 2, 2, 0, 0, 1000),
        # Any other sub class: a gift used as it is, never sold.
        (4005201, "签到礼包", "Quà Điểm Danh", "使用后获得军令和金币。", "Dùng để nhận quân lệnh và vàng.",
         "qianDaoLiBao", 2, 3, "[[6,2001,1]]", 0, 0),
    ]
    for tid, name, vn, desc, desc_vn, icon, q, sub, contents, key, price in gifts:
        add_item(tid, name, vn, desc, desc_vn, icon, q, 3, sub, 1, sell=price, contains=contents, stacks=999,
                 cost_item=key)
    others = [  # id, name, Vietnamese, description, Vietnamese, icon, quality, other kind, price
        (9000001, "扫荡令", "Lệnh Càn Quét", "扫荡关卡时消耗。", "Tiêu hao khi càn quét ải.", "saoDangLing", 2, 1, 10),
        (9000002, "开光符", "Khai Quang Phù", "开启装备附加属性的材料。", "Nguyên liệu mở thuộc tính phụ của trang bị.",
         "kaiGuangFu", 3, 2, 100),
        (9000003, "洗炼石", "Tẩy Luyện Thạch", "洗炼装备附加属性的材料。", "Nguyên liệu tẩy luyện thuộc tính phụ.",
         "xiLianShi", 3, 3, 100),
        (9000004, "类型锁定符", "Phù Khóa Loại", "洗炼时锁定属性类型。", "Khóa loại thuộc tính khi tẩy luyện.",
         "suoDingFu1", 4, 4, 200),
        (9000005, "数值锁定符", "Phù Khóa Giá Trị", "洗炼时锁定属性数值。", "Khóa giá trị thuộc tính khi tẩy luyện.",
         "suoDingFu2", 4, 5, 200),
        (9000006, "金刚钻", "Kim Cương Toản", "为装备开启宝石孔的材料。", "Nguyên liệu mở lỗ khảm bảo thạch cho trang bị.",
         "jinGangZuan", 3, 6, 100),
        (9000011, "铜钥匙", "Chìa Khóa Đồng", "用于开启名将宝箱。", "Dùng để mở Rương Danh Tướng.", "tongYaoShi", 2, 8, 50),
        (9000013, "重生石", "Trọng Sinh Thạch", "武将重生时消耗。", "Tiêu hao khi võ tướng trọng sinh.",
         "chongShengShi", 4, 7, 500),
    ]
    for tid, name, vn, desc, desc_vn, icon, q, kind, price in others:
        add_item(tid, name, vn, desc, desc_vn, icon, q, 5, kind, 1, sell=price, stacks=999)
    for gid, gname, gvn, _t, _m, _map, series, _pic, _l, _lvn in GOD_EQUIPS:
        for g in range(1, 5):
            for k in range(1, 5):
                tid = 5000000 + series * 1000 + g * 100 + k
                add_item(tid, "%s%s%d" % (gname, GOD_PART_NAMES[g - 1], k),
                         "%s - %s %d" % (gvn, GOD_PART_NAMES_VN[g - 1], k),
                         "%s升阶所需的部件。" % gname, "Bộ phận cần để thăng bậc %s." % gvn,
                         "godpart_%d_%d" % (series, k), g + 1, 6, k, 1, attr=GOD_PART_MAIN[k - 1],
                         value=GOD_PART_VALUE * g, subattr=GOD_PART_SUBS[g - 1], sell=1000 * g, stacks=99)
    ITEMS.sort(key=lambda r: r[0])
    write_csv("item.csv", ITEM_COMMENTS, ITEM_COLUMNS, ITEMS)


# ==== Skills ==================================================================================
# A skill id is the template id x 10000 + slot. Classes (E_SKILL_CLASS): 1 active (big skills
# too), 2 normal attack, 3 automatic, 4 passive. Effects: 1001-1004 hits, 2001-2006 attack
# flashes, 3001-3007 missiles, 5001-5007 skill pictures (rise, buff, heal, blast, thunder,
# fire, poison).

CLASS_OF = {"N": 2, "B": 1, "A": 1, "U": 3, "P": 4, "X": 4}
STYLES = {  # style: (common, rise, riseAttack, fly, hit, target, element)
    "blade": (2001, 0, 0, 0, 1002, 0, 0), "spear": (2002, 0, 0, 0, 1002, 0, 0),
    "smash": (2001, 0, 0, 0, 1001, 0, 0), "arrow": (0, 0, 0, 3001, 1002, 0, 0),
    "javelin": (0, 0, 0, 3002, 1002, 0, 0), "stone": (0, 0, 0, 3003, 1004, 0, 5),
    "bolt": (0, 0, 0, 3004, 1002, 0, 0), "orb": (0, 0, 0, 3005, 1003, 0, 0),
    "fireball": (0, 0, 0, 3006, 1003, 0, 4), "poison": (0, 0, 0, 3007, 1003, 0, 0),
    "thunder": (2004, 0, 0, 0, 1003, 5005, 2), "fire": (2005, 0, 0, 0, 1003, 5006, 4),
    "venom": (2006, 0, 0, 0, 1003, 5007, 0), "heal": (0, 0, 0, 0, 0, 5003, 0),
    "buff": (0, 0, 0, 0, 0, 5002, 0), "blast": (0, 0, 0, 0, 1003, 5004, 0), "none": (0, 0, 0, 0, 0, 0, 0),
}
NORMAL_POINTS = [20, 5, 10, 20, 40, 80, 150, 300, 500, 1000]
OTHER_POINTS = [100, 20, 40, 80, 150, 300, 500, 800, 1200, 2000]

SKILLS = []  # rows of config/skill


def pct(v):
    p = round(v * 100, 4)
    return ("%d" % p if p == int(p) else ("%.1f" % p).rstrip("0").rstrip(".")) + "%"


def values_of(by_level):
    if isinstance(by_level, tuple):
        return ladder(*by_level)
    if isinstance(by_level, list):
        return by_level
    return [by_level] * 10


def level_texts(cn, vn, by_level, unit):
    """The ten level texts of a description template with {v}: the ladder's value at each
    level, as a percentage (unit "%") or as it stands."""
    out = []
    for v in values_of(by_level):
        shown = pct(v) if unit == "%" else fmt(v)
        out.append((cn.replace("{v}", shown), vn.replace("{v}", shown)))
    return out


def S(slot, cls, cn, vn, style, by_level, dcn, dvn, unit="%", fx=None, element=None, damage=None):
    return dict(slot=slot, cls=cls, cn=cn, vn=vn, style=style, by_level=by_level, dcn=dcn, dvn=dvn, unit=unit, fx=fx or {},
                element=element, damage=damage)


def add_skill(sid, s, damage_type, icon):
    slot = s["slot"]
    common, rise, rise_attack, fly, hit, target, element = STYLES[s["style"]]
    if s["cls"] == "B" and rise == 0:
        rise = 5001
    fx = dict(common=common, rise=rise, riseAttack=rise_attack, fly=fly, hit=hit, target=target)
    fx.update(s["fx"])
    if s["element"] is not None:
        element = s["element"]
    texts = level_texts(s["dcn"], s["dvn"], s["by_level"], s["unit"])
    levels = [tr(c, v) for c, v in texts]
    opens = 1 if slot <= 1 else 0
    hero_levels = [1] * 10 if slot <= 1 else [min(100, 10 * (slot - 1) + 5 * n) for n in range(10)]
    points = NORMAL_POINTS if opens else OTHER_POINTS
    SKILLS.append([sid, tr(s["cn"], s["vn"]), s["dcn"].replace("{v}", "X"), levels[0]] + levels +
                  [icon, opens, 10, 1 if slot <= 1 else slot] + hero_levels + points +
                  [s["damage"] or damage_type, fx["common"], fx["rise"], fx["riseAttack"], fx["fly"], fx["hit"],
                   fx["target"], element, CLASS_OF[s["cls"]]])


# ---- Troop kits: template id, kit word, name, Vietnamese, arms type, attack type, height, gender,
# hero type, and the skills of its slots.

D = "对目标造成{v}物理伤害"
DV = "Gây {v} sát thương vật lý lên mục tiêu"
DM = "对目标造成{v}法术伤害"
DMV = "Gây {v} sát thương phép lên mục tiêu"

TROOPS = [
    (1, "daodunbing", "刀盾兵", "Đao Thuẫn Binh", 1, 1, 1, 2, 3, [
        S(0, "N", "盾击", "Thuẫn Kích", "blade", (0.9, 0.01, 1), D, DV),
        S(1, "B", "铁壁", "Thiết Bích", "buff", (0.4, 0.04, 0.8), "举盾防御，受到的物理伤害降低{v}",
          "Giơ khiên phòng ngự, giảm {v} sát thương vật lý phải nhận")]),
    (2, "changqiangbing", "长枪兵", "Trường Thương Binh", 1, 1, 1, 2, 1, [
        S(0, "N", "穿刺", "Xuyên Thích", "spear", (0.5, 0.01, 0.6), "对目标及其身后的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau"),
        S(1, "B", "突刺", "Đột Thích", "spear", (0.6, 0.01, 0.7), "冲锋突刺，对目标及其身后的敌人造成{v}物理伤害",
          "Xung phong đâm mạnh, gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau"),
        S(2, "P", "追击", "Truy Kích", "none", (0.2, 0.01, 0.3), "普通攻击时有{v}几率再攻击一次",
          "Khi đánh thường có {v} tỷ lệ đánh thêm một lần")]),
    (3, "judunzhongjiabing", "巨盾重甲兵", "Cự Thuẫn Trọng Giáp Binh", 1, 1, 1, 2, 3, [
        S(0, "N", "重击", "Trọng Kích", "smash", (0.9, 0.01, 1), D, DV),
        S(1, "B", "铁甲阵", "Thiết Giáp Trận", "buff", (0.4, 0.01, 0.5),
          "为随机最多5个友军披上铁甲，受到的物理伤害降低{v}",
          "Khoác thiết giáp cho tối đa 5 quân ta ngẫu nhiên, giảm {v} sát thương vật lý phải nhận"),
        S(2, "A", "盾撞", "Thuẫn Chàng", "smash", 1, D, DV)]),
    (4, "shuangdaobing", "双刀兵", "Song Đao Binh", 1, 1, 1, 1, 1, [
        S(0, "N", "双刀斩", "Song Đao Trảm", "blade", (0.9, 0.01, 1), D, DV),
        S(1, "B", "刀舞", "Đao Vũ", "blade", (0.9, 0.01, 1), "挥舞双刀，对目标及其身后的敌人造成{v}物理伤害",
          "Múa song đao, gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau"),
        S(2, "A", "飞刀", "Phi Đao", "javelin", (0.8, 0.02, 1), "向生命比例最低的敌人掷出飞刀，造成{v}物理伤害",
          "Ném phi đao vào kẻ địch có tỷ lệ HP thấp nhất, gây {v} sát thương vật lý"),
        S(3, "P", "反击", "Phản Kích", "none", (0.25, 0.02, 0.45), "受到攻击后有{v}几率反击",
          "Khi bị tấn công có {v} tỷ lệ phản kích")]),
    (5, "hubenjun", "虎贲军", "Hổ Bôn Quân", 1, 1, 1, 2, 1, [
        S(0, "N", "横扫", "Hoành Tảo", "blade", (0.7, 0.01, 0.8), "对目标所在一列的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên kẻ địch cùng cột với mục tiêu"),
        S(1, "B", "虎啸", "Hổ Khiếu", "smash", (0.4, 0.01, 0.5),
          "对随机最多5个敌人造成{v}物理伤害并降低其20点士气",
          "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên và giảm 20 nộ của chúng"),
        S(2, "A", "震击", "Chấn Kích", "smash", (1, 0.02, 1.2), "对目标造成{v}物理伤害并使其眩晕",
          "Gây {v} sát thương vật lý lên mục tiêu và khiến mục tiêu choáng"),
        S(3, "P", "攻守自如", "Công Thủ Tự Như", "none", (0.01, 0.01, 0.1), "根据自身状态提升攻击或防御{v}",
          "Tùy trạng thái bản thân tăng {v} công hoặc thủ"),
        S(4, "P", "克步", "Khắc Bộ", "none", (0.03, 0.03, 0.3), "对步兵造成的伤害提升{v}",
          "Tăng {v} sát thương gây lên bộ binh")]),
    (6, "qianqibing", "枪骑兵", "Thương Kỵ Binh", 2, 1, 1, 2, 1, [
        S(0, "N", "骑枪", "Kỵ Thương", "spear", (0.9, 0.01, 1), D, DV),
        S(1, "B", "铁骑冲锋", "Thiết Kỵ Xung Phong", "spear", (0.3, 0.02, 0.5),
          "冲锋造成150%物理伤害，有{v}几率使目标昏迷",
          "Xung phong gây 150% sát thương vật lý, {v} tỷ lệ khiến mục tiêu hôn mê")]),
    (7, "gongqibing", "弓骑兵", "Cung Kỵ Binh", 2, 1, 1, 2, 1, [
        S(0, "N", "骑射", "Kỵ Xạ", "arrow", (0.9, 0.01, 1), D, DV),
        S(1, "B", "箭雨", "Tiễn Vũ", "arrow", (0.4, 0.01, 0.5), "对随机最多5个敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên"),
        S(2, "P", "连射", "Liên Xạ", "none", (0.3, 0.02, 0.5), "普通攻击时有{v}几率再射一轮",
          "Khi đánh thường có {v} tỷ lệ bắn thêm một loạt")]),
    (8, "dunqibing", "盾骑兵", "Thuẫn Kỵ Binh", 2, 1, 1, 2, 3, [
        S(0, "N", "盾骑冲撞", "Thuẫn Kỵ Xung Chàng", "smash", (0.9, 0.01, 1), D, DV),
        S(1, "B", "铁蹄", "Thiết Đề", "smash", (0.6, 0.01, 0.7), "对目标及其身后的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau"),
        S(2, "P", "化伤为愈", "Hóa Thương Vi Dũ", "none", (0.05, 0.01, 0.15), "受到伤害时有10%几率将{v}伤害转为治疗",
          "Khi nhận sát thương có 10% tỷ lệ chuyển {v} sát thương thành hồi máu")]),
    (9, "tiefutu", "铁浮屠", "Thiết Phù Đồ", 2, 1, 1, 2, 3, [
        S(0, "N", "重骑践踏", "Trọng Kỵ Tiễn Đạp", "smash", (0.6, 0.01, 0.7), "对目标所在一列的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên kẻ địch cùng cột với mục tiêu"),
        S(1, "B", "铁甲洪流", "Thiết Giáp Hồng Lưu", "smash", (0.4, 0.01, 0.5),
          "对随机最多5个敌人造成{v}物理伤害并使其眩晕",
          "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên và khiến chúng choáng"),
        S(2, "P", "重甲", "Trọng Giáp", "none", (0.3, 0.02, 0.5), "受到攻击时有{v}几率提升物理防御",
          "Khi bị tấn công có {v} tỷ lệ tăng thủ"),
        S(3, "P", "连环马", "Liên Hoàn Mã", "none", (0.3, 0.02, 0.5), "普通攻击时有{v}几率再攻击一次",
          "Khi đánh thường có {v} tỷ lệ đánh thêm một lần")]),
    (10, "hubaoqi", "虎豹骑", "Hổ Báo Kỵ", 2, 1, 1, 2, 1, [
        S(0, "N", "虎豹突击", "Hổ Báo Đột Kích", "blade", (0.9, 0.01, 1), D, DV),
        S(1, "B", "虎豹奔袭", "Hổ Báo Bôn Tập", "blade", (0.5, 0.01, 0.6), "对随机最多5个敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên"),
        S(2, "A", "鼓舞", "Cổ Vũ", "blade", (0.5, 0.02, 0.7),
          "对目标及其身后的敌人造成100%物理伤害，有{v}几率提升自身攻击",
          "Gây 100% sát thương vật lý lên mục tiêu và kẻ địch phía sau, {v} tỷ lệ tăng công bản thân"),
        S(3, "P", "奔雷", "Bôn Lôi", "blade", (0.1, 0.01, 0.2), "回合结束时有{v}几率对随机敌人发动猛攻",
          "Cuối lượt có {v} tỷ lệ tấn công mạnh vào kẻ địch ngẫu nhiên"),
        S(4, "P", "克步", "Khắc Bộ", "none", (0.03, 0.03, 0.3), "对步兵造成的伤害提升{v}",
          "Tăng {v} sát thương gây lên bộ binh")]),
    (11, "gongjianshou", "弓箭手", "Cung Tiễn Thủ", 3, 1, 1, 2, 1, [
        S(0, "N", "射击", "Xạ Kích", "arrow", (0.9, 0.01, 1), D, DV),
        S(1, "B", "穿云箭", "Xuyên Vân Tiễn", "arrow", (1, 0.01, 1.1), "射出穿云箭，对目标造成{v}物理伤害并使其流血",
          "Bắn Xuyên Vân Tiễn, gây {v} sát thương vật lý và khiến mục tiêu chảy máu")]),
    (12, "nubing", "弩兵", "Nỏ Binh", 3, 1, 1, 2, 1, [
        S(0, "N", "弩射", "Nỏ Xạ", "bolt", (0.9, 0.01, 1), D, DV),
        S(1, "B", "破甲弩", "Phá Giáp Nỏ", "bolt", (0.9, 0.01, 1), "对目标造成{v}物理伤害并使其眩晕",
          "Gây {v} sát thương vật lý lên mục tiêu và khiến mục tiêu choáng"),
        S(2, "U", "击退", "Kích Thoái", "bolt", (0.8, 0.01, 0.9), "对生命比例最低的敌人造成{v}物理伤害并将其击退",
          "Gây {v} sát thương vật lý lên kẻ địch có tỷ lệ HP thấp nhất và đẩy lùi")]),
    (13, "touqiangbing", "投枪兵", "Đầu Thương Binh", 3, 1, 1, 2, 1, [
        S(0, "N", "投枪", "Đầu Thương", "javelin", (0.9, 0.01, 1), D, DV),
        S(1, "B", "枪林", "Thương Lâm", "javelin", (0.5, 0.01, 0.6), "对随机最多5个敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên"),
        S(2, "A", "贯穿", "Quán Xuyên", "javelin", (0.5, 0.01, 0.6), "对目标及其身后的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau")]),
    (14, "zhenfashi", "阵法师", "Trận Pháp Sư", 11, 2, 1, 2, 2, [
        S(0, "N", "阵击", "Trận Kích", "thunder", (0.4, 0.01, 0.5), DM, DMV),
        S(1, "B", "八门金锁", "Bát Môn Kim Tỏa", "blast", (0.5, 0.01, 0.6), "对随机最多5个敌人造成{v}法术伤害",
          "Gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên")]),
    (15, "wudangfeijun", "无当飞军", "Vô Đương Phi Quân", 3, 1, 1, 2, 1, [
        S(0, "N", "飞弩", "Phi Nỏ", "bolt", (0.6, 0.01, 0.7), D, DV),
        S(1, "B", "毒箭", "Độc Tiễn", "poison", (0.4, 0.02, 0.6),
          "对随机最多5个敌人造成60%物理伤害，有{v}几率使其中箭毒",
          "Gây 60% sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên, {v} tỷ lệ trúng tên độc"),
        S(2, "A", "飞袭", "Phi Tập", "blade", (0.6, 0.01, 0.7), "对目标所在一列的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên kẻ địch cùng cột với mục tiêu"),
        S(3, "P", "迷踪", "Mê Tung", "none", (0.15, 0.01, 0.25), "生命低于50%时回合结束有{v}几率免疫一切伤害",
          "Khi HP dưới 50%, cuối lượt có {v} tỷ lệ miễn nhiễm mọi sát thương"),
        S(4, "P", "克骑", "Khắc Kỵ", "none", (0.03, 0.03, 0.3), "对骑兵造成的伤害提升{v}",
          "Tăng {v} sát thương gây lên kỵ binh")]),
    (16, "toushiche", "投石车", "Xe Bắn Đá", 5, 1, 1, 2, 3, [
        S(0, "N", "投石", "Đầu Thạch", "stone", (0.5, 0.01, 0.6), "对目标及其周围的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch xung quanh"),
        S(1, "B", "巨石", "Cự Thạch", "stone", (1.2, 0.01, 1.3),
          "抛出巨石，对随机最多5个敌人造成{v}物理伤害，之后自身需要装填一回合",
          "Ném cự thạch gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên, sau đó phải nạp lại một hiệp")]),
    (17, "nupao", "弩炮", "Nỏ Pháo", 5, 1, 1, 2, 1, [
        S(0, "N", "弩炮", "Nỏ Pháo", "bolt", (0.9, 0.01, 1), "对生命比例最低的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên kẻ địch có tỷ lệ HP thấp nhất"),
        S(1, "B", "连弩齐发", "Liên Nỏ Tề Phát", "bolt", (0.7, 0.01, 0.8), "对目标及其身后的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau"),
        S(2, "A", "散射", "Tán Xạ", "bolt", (0.7, 0.01, 0.8), "对目标所在一列的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên kẻ địch cùng cột với mục tiêu")]),
    (18, "muniuliuma", "木牛流马", "Mộc Ngưu Lưu Mã", 5, 1, 1, 2, 3, [
        S(0, "N", "冲撞", "Xung Chàng", "smash", (0.8, 0.01, 0.9), "对目标及其身后的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau"),
        S(1, "B", "修缮", "Tu Thiện", "heal", (0.1, 0.01, 0.2), "为随机最多5个器械友军恢复{v}最大生命",
          "Hồi {v} HP tối đa cho tối đa 5 quân máy móc ngẫu nhiên"),
        S(2, "P", "机关术", "Cơ Quan Thuật", "none", (0.005, 0.005, 0.05), "提升器械友军{v}伤害",
          "Tăng {v} sát thương cho quân máy móc")]),
    (19, "piliche", "霹雳车", "Phích Lịch Xa", 5, 2, 1, 2, 2, [
        S(0, "N", "雷火", "Lôi Hỏa", "thunder", (0.6, 0.01, 0.7), "对目标及其身后的敌人造成{v}法术伤害",
          "Gây {v} sát thương phép lên mục tiêu và kẻ địch phía sau"),
        S(1, "B", "霹雳", "Phích Lịch", "thunder", (0.3, 0.01, 0.4),
          "对随机最多5个敌人造成法术伤害，有{v}几率使其麻痹",
          "Gây sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên, {v} tỷ lệ gây tê liệt"),
        S(2, "P", "雷电", "Lôi Điện", "none", (0.3, 0.01, 0.4), "普通攻击有{v}几率使目标受到的雷属性伤害提升",
          "Đánh thường có {v} tỷ lệ khiến mục tiêu nhận thêm sát thương hệ lôi"),
        S(3, "P", "自爆", "Tự Bạo", "blast", (0.3, 0.01, 0.4), "阵亡时对随机最多5个敌人造成{v}法术伤害",
          "Khi tử trận gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên")]),
    (20, "kongmingdeng", "孔明灯", "Khổng Minh Đăng", 5, 2, 2, 2, 2, [
        S(0, "N", "灯火", "Đăng Hỏa", "fireball", (0.7, 0.01, 0.8), DM, DMV),
        S(1, "B", "火雨", "Hỏa Vũ", "fireball", (0.2, 0.01, 0.3), "降下火雨，每枚火球造成{v}法术伤害",
          "Trút mưa lửa, mỗi quả cầu lửa gây {v} sát thương phép"),
        S(2, "A", "引火", "Dẫn Hỏa", "fire", (0.8, 0.01, 0.9),
          "对随机1个敌人造成{v}法术伤害，并使随机敌人受到的火属性伤害提升",
          "Gây {v} sát thương phép lên 1 kẻ địch ngẫu nhiên và khiến kẻ địch ngẫu nhiên nhận thêm sát thương hệ hỏa"),
        S(3, "P", "飘浮", "Phiêu Phù", "none", (0.5, 0.02, 0.7), "入场时有{v}几率提升20%闪避",
          "Khi vào trận có {v} tỷ lệ tăng 20% né tránh"),
        S(4, "P", "坚固", "Kiên Cố", "none", (0.01, 0.01, 0.1), "提升自身物理和法术防御{v}",
          "Tăng {v} thủ và thủ phép bản thân")]),
    (21, "yishi", "医师", "Y Sư", 8, 2, 1, 1, 2, [
        S(0, "N", "银针", "Ngân Châm", "orb", (0.6, 0.01, 0.7), DM, DMV),
        S(1, "B", "回春术", "Hồi Xuân Thuật", "heal", (0.3, 0.01, 0.4), "为随机最多5个友军恢复生命，治疗系数{v}",
          "Hồi HP cho tối đa 5 quân ta ngẫu nhiên, hệ số trị liệu {v}"),
        S(2, "U", "急救", "Cấp Cứu", "heal", (0.4, 0.01, 0.5), "为生命比例最低的友军恢复生命，治疗系数{v}",
          "Hồi HP cho quân ta có tỷ lệ HP thấp nhất, hệ số trị liệu {v}")]),
    (22, "leigubing", "擂鼓兵", "Lôi Cổ Binh", 4, 1, 1, 2, 3, [
        S(0, "N", "鼓槌", "Cổ Chùy", "smash", (0.9, 0.01, 1), D, DV),
        S(1, "B", "战鼓", "Chiến Cổ", "buff", (20, 1, 30), "擂响战鼓，为随机最多5个友军回复{v}点士气",
          "Nổi trống trận, hồi {v} nộ cho tối đa 5 quân ta ngẫu nhiên", unit="n"),
        S(2, "P", "哀鼓", "Ai Cổ", "none", (0.8, 0.02, 1), "有单位阵亡时有{v}几率为士气最高的友军回复20点士气",
          "Khi có đơn vị tử trận có {v} tỷ lệ hồi 20 nộ cho quân ta có nộ cao nhất")]),
    (23, "wuji", "舞姬", "Vũ Cơ", 4, 2, 1, 1, 2, [
        S(0, "N", "水袖", "Thủy Tụ", "orb", (0.9, 0.01, 1), DM, DMV, fx={"fly": 230000}),
        S(1, "B", "魅舞", "Mị Vũ", "orb", [0.7, 0.72, 0.74, 0.76, 0.78, 0.8, 0.82, 0.84, 0.86, 0.9],
          "对智力最低的敌人造成90%法术伤害，有{v}几率使其魅惑",
          "Gây 90% sát thương phép lên kẻ địch có trí lực thấp nhất, {v} tỷ lệ mê hoặc"),
        S(2, "U", "惑心", "Hoặc Tâm", "orb", (0.3, 0.01, 0.4), "对随机最多5个敌人造成{v}法术伤害并降低其10点士气",
          "Gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên và giảm 10 nộ của chúng"),
        S(3, "P", "回眸", "Hồi Mâu", "none", (0.1, 0.01, 0.2), "阵亡时有{v}几率复活",
          "Khi tử trận có {v} tỷ lệ hồi sinh")]),
    (24, "moushi", "谋士", "Mưu Sĩ", 11, 2, 1, 2, 2, [
        S(0, "N", "献策", "Hiến Sách", "orb", (0.9, 0.01, 1), DM, DMV),
        S(1, "B", "乱心", "Loạn Tâm", "venom", (0.4, 0.02, 0.6), "降低目标40点士气，有{v}几率使其昏迷",
          "Giảm 40 nộ của mục tiêu, {v} tỷ lệ khiến mục tiêu hôn mê"),
        S(2, "A", "激励", "Khích Lệ", "buff", (20, 1, 30), "为士气最高的友军回复{v}点士气",
          "Hồi {v} nộ cho quân ta có nộ cao nhất", unit="n"),
        S(3, "P", "奇谋", "Kỳ Mưu", "none", (0.5, 0.02, 0.7), "回合结束时有{v}几率使所有友军再行动一次",
          "Cuối lượt có {v} tỷ lệ cho toàn quân ta hành động thêm một lần")]),
    (25, "lianyaoshi", "炼药师", "Luyện Dược Sư", 9, 2, 1, 2, 2, [
        S(0, "N", "药石", "Dược Thạch", "venom", (0.9, 0.01, 1), DM, DMV),
        S(1, "B", "炼魂", "Luyện Hồn", "venom", (0.8, 0.02, 1), "对生命最高的敌人造成{v}法术伤害，有几率获得纳魂",
          "Gây {v} sát thương phép lên kẻ địch có HP cao nhất, có tỷ lệ nhận Nạp Hồn", fx={"target": 2500012}),
        S(2, "U", "灵药", "Linh Dược", "heal", (0.05, 0.01, 0.15), "为生命比例最低的友军恢复{v}最大生命",
          "Hồi {v} HP tối đa cho quân ta có tỷ lệ HP thấp nhất"),
        S(3, "P", "纳魂", "Nạp Hồn", "none", 1, "消耗一点纳魂抵挡一次致命伤害",
          "Tiêu hao một điểm Nạp Hồn để chặn một đòn chí mạng", unit="n"),
        S(4, "P", "毒体", "Độc Thể", "none", [0.4, 0.41, 0.42, 0.43, 0.44, 0.45, 0.45, 0.47, 0.48, 0.5],
          "受到攻击时有{v}几率降低攻击者的法术防御", "Khi bị tấn công có {v} tỷ lệ giảm thủ phép của kẻ tấn công")]),
    (26, "gushi", "蛊师", "Cổ Sư", 9, 2, 1, 2, 2, [
        S(0, "N", "蛊虫", "Cổ Trùng", "poison", (0.9, 0.01, 1), DM, DMV),
        S(1, "B", "万蛊噬心", "Vạn Cổ Phệ Tâm", "poison", (0.5, 0.01, 0.6), "对随机最多5个敌人造成{v}法术伤害并使其中蛊毒",
          "Gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên và khiến chúng trúng cổ độc"),
        S(2, "P", "蛊毒", "Cổ Độc", "none", (0.3, 0.02, 0.5), "攻击时有{v}几率使目标中蛊毒",
          "Khi tấn công có {v} tỷ lệ khiến mục tiêu trúng cổ độc"),
        S(3, "P", "蛊爆", "Cổ Bạo", "blast", (0.1, 0.01, 0.2), "阵亡时对随机最多5个敌人造成自身最大生命{v}的伤害",
          "Khi tử trận gây sát thương bằng {v} HP tối đa bản thân lên tối đa 5 kẻ địch ngẫu nhiên")]),
    (27, "daoshi", "道士", "Đạo Sĩ", 9, 2, 1, 2, 2, [
        S(0, "N", "符咒", "Phù Chú", "orb", (0.6, 0.01, 0.7), "对目标及其身后的敌人造成{v}法术伤害",
          "Gây {v} sát thương phép lên mục tiêu và kẻ địch phía sau"),
        S(1, "B", "五雷正法", "Ngũ Lôi Chính Pháp", "thunder", (0.4, 0.01, 0.5), "召唤五道天雷，每道造成{v}法术伤害",
          "Triệu hồi năm đạo thiên lôi, mỗi đạo gây {v} sát thương phép"),
        S(2, "P", "还魂", "Hoàn Hồn", "none", (0.5, 0.01, 0.6), "阵亡时有{v}几率复活",
          "Khi tử trận có {v} tỷ lệ hồi sinh"),
        S(3, "P", "道心", "Đạo Tâm", "none", (0.15, 0.01, 0.25), "复活后提升自身法术攻击{v}",
          "Sau khi hồi sinh tăng {v} công phép bản thân")]),
    (28, "wushi", "巫师", "Vu Sư", 9, 2, 1, 2, 2, [
        S(0, "N", "巫咒", "Vu Chú", "poison", (0.9, 0.01, 1), DM, DMV),
        S(1, "B", "巫蛊诅咒", "Vu Cổ Trớ Chú", "venom", (1, 0.02, 1.2), "对目标造成{v}法术伤害并施加诅咒",
          "Gây {v} sát thương phép lên mục tiêu và yểm lời nguyền"),
        S(2, "A", "摄魂", "Nhiếp Hồn", "poison", (0.3, 0.01, 0.4), "对目标造成{v}法术伤害，有50%几率使其昏迷",
          "Gây {v} sát thương phép lên mục tiêu, 50% tỷ lệ khiến mục tiêu hôn mê"),
        S(3, "P", "血祭", "Huyết Tế", "none", (0.05, 0.01, 0.15), "有单位阵亡时恢复{v}最大生命并提升法术伤害",
          "Khi có đơn vị tử trận hồi {v} HP tối đa và tăng sát thương phép")]),
    (29, "chanshi", "禅师", "Thiền Sư", 4, 1, 1, 2, 3, [
        S(0, "N", "禅杖", "Thiền Trượng", "smash", (0.6, 0.01, 0.7), "对目标及其身后的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau"),
        S(1, "B", "金钟罩", "Kim Chung Tráo", "buff", (0.6, 0.01, 0.7), "为随机最多5个友军添加护盾，护盾值为攻击的{v}",
          "Tạo khiên cho tối đa 5 quân ta ngẫu nhiên, giá trị khiên bằng {v} công"),
        S(2, "A", "狮子吼", "Sư Tử Hống", "smash", (0.8, 0.02, 1), "对目标所在一列的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên kẻ địch cùng cột với mục tiêu"),
        S(3, "P", "定心", "Định Tâm", "none", (0.2, 0.01, 0.3), "受到攻击后有{v}几率回复10点士气",
          "Sau khi bị tấn công có {v} tỷ lệ hồi 10 nộ")]),
    (30, "tengjiabing", "藤甲兵", "Đằng Giáp Binh", 10, 1, 1, 2, 3, [
        S(0, "N", "藤棍", "Đằng Côn", "smash", (0.9, 0.01, 1), D, DV),
        S(1, "B", "蛮族战吼", "Man Tộc Chiến Hống", "buff", (0.4, 0.04, 0.8),
          "提升随机最多5个友军10%伤害，有{v}几率降低敌人物理防御",
          "Tăng 10% sát thương cho tối đa 5 quân ta ngẫu nhiên, {v} tỷ lệ giảm thủ của địch"),
        S(2, "U", "藤鞭", "Đằng Tiên", "venom", (0.15, 0.01, 0.25), "对目标造成100%法术伤害，有{v}几率使其昏迷",
          "Gây 100% sát thương phép lên mục tiêu, {v} tỷ lệ khiến mục tiêu hôn mê"),
        S(3, "P", "藤甲", "Đằng Giáp", "none", (0.4, 0.02, 0.6), "物理防御提升{v}，但惧怕火焰",
          "Tăng {v} thủ nhưng sợ lửa"),
        S(4, "P", "蛮勇", "Man Dũng", "none", (0.4, 0.01, 0.5), "受到攻击后有{v}几率反击",
          "Khi bị tấn công có {v} tỷ lệ phản kích")]),
    (31, "huangjinlishi", "黄巾力士", "Hoàng Cân Lực Sĩ", 7, 1, 1, 2, 3, [
        S(0, "N", "力士拳", "Lực Sĩ Quyền", "smash", [0.6, 0.61, 0.62, 0.64, 0.64, 0.65, 0.66, 0.67, 0.68, 0.7],
          "对随机最多5个敌人造成{v}物理伤害", "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên"),
        S(1, "B", "黄天复生", "Hoàng Thiên Phục Sinh", "heal", (0.1, 0.02, 0.3), "复活一个阵亡友军并恢复其{v}最大生命",
          "Hồi sinh một quân ta đã tử trận và hồi {v} HP tối đa"),
        S(2, "P", "金刚体", "Kim Cương Thể", "none", (0.4, 0.02, 0.6), "受到的法术技能伤害降低{v}",
          "Giảm {v} sát thương kỹ năng phép phải nhận"),
        S(3, "U", "力士护体", "Lực Sĩ Hộ Thể", "buff", (0.1, 0.01, 0.2), "提升最大生命最高的友军{v}最大生命",
          "Tăng {v} HP tối đa cho quân ta có HP tối đa cao nhất"),
        S(4, "U", "力士怒", "Lực Sĩ Nộ", "buff", (0.01, 0.01, 0.1), "提升物理攻击最高的友军{v}物理技能伤害",
          "Tăng {v} sát thương kỹ năng vật lý cho quân ta có công cao nhất")]),
    (32, "xiangbing", "象兵", "Tượng Binh", 6, 2, 1, 2, 3, [
        S(0, "N", "象鼻", "Tượng Tị", "blast", (0.8, 0.01, 0.9), DM, DMV),
        S(1, "B", "万象奔腾", "Vạn Tượng Bôn Đằng", "blast", (0.3, 0.01, 0.4), "对随机最多5个敌人连续践踏三次，每次造成{v}法术伤害",
          "Giẫm đạp tối đa 5 kẻ địch ngẫu nhiên ba lần, mỗi lần gây {v} sát thương phép"),
        S(2, "A", "象吼", "Tượng Hống", "blast", (0.5, 0.01, 0.6), "对目标造成50%法术伤害，有{v}几率使其昏迷",
          "Gây 50% sát thương phép lên mục tiêu, {v} tỷ lệ khiến mục tiêu hôn mê"),
        S(3, "A", "践踏", "Tiễn Đạp", "smash", (0.5, 0.02, 0.7), "对目标及其身后的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau", damage=1),
        S(4, "P", "象皮", "Tượng Bì", "none", (0.1, 0.01, 0.2), "提升自身防御{v}", "Tăng {v} phòng thủ bản thân")]),
    (33, "zhayaobing", "炸药兵", "Tạc Dược Binh", 4, 1, 1, 2, 1, [
        S(0, "N", "火药包", "Hỏa Dược Bao", "fireball", 1, "对智力最高的敌人及其周围造成100%物理伤害",
          "Gây 100% sát thương vật lý lên kẻ địch có trí lực cao nhất và xung quanh", unit="n"),
        S(1, "B", "连环爆破", "Liên Hoàn Bạo Phá", "fireball", (0.5, 0.02, 0.7), "投掷两轮炸药，每枚造成{v}物理伤害",
          "Ném hai loạt thuốc nổ, mỗi quả gây {v} sát thương vật lý"),
        S(2, "A", "短刃", "Đoản Nhận", "blade", 0.6, "对目标所在一列的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên kẻ địch cùng cột với mục tiêu"),
        S(3, "P", "死士", "Tử Sĩ", "none", 1, "受到致命伤害时引爆身上的炸药", "Khi nhận đòn chí mạng thì kích nổ thuốc nổ trên người",
          unit="n")]),
    (34, "xiangdengsishi", "先登死士", "Tiên Đăng Tử Sĩ", 1, 1, 1, 2, 1, [
        S(0, "N", "死战", "Tử Chiến", "blade", (0.9, 0.01, 1), D, DV),
        S(1, "B", "舍身", "Xả Thân", "blade", (0.2, 0.01, 0.3), "消耗自身生命，提升{v}物理伤害后冲锋攻击目标",
          "Tiêu hao HP bản thân, tăng {v} sát thương vật lý rồi xung phong tấn công mục tiêu"),
        S(2, "A", "先登弩", "Tiên Đăng Nỏ", "bolt", (0.8, 0.02, 1), "对生命比例最低的敌人造成{v}物理伤害并使其流血",
          "Gây {v} sát thương vật lý lên kẻ địch có tỷ lệ HP thấp nhất và khiến nó chảy máu"),
        S(3, "P", "嗜血", "Thị Huyết", "none", (0.1, 0.01, 0.2), "击杀敌人后恢复{v}最大生命",
          "Sau khi hạ gục kẻ địch hồi {v} HP tối đa"),
        S(4, "P", "同归", "Đồng Quy", "none", 1, "阵亡时对击杀者发动最后一击", "Khi tử trận tung đòn cuối vào kẻ đã hạ mình",
          unit="n")]),
    (35, "jinfanzei", "锦帆贼", "Cẩm Phàm Tặc", 1, 1, 1, 2, 1, [
        S(0, "N", "劫掠", "Kiếp Lược", "blade", (0.9, 0.01, 1), D, DV),
        S(1, "B", "锦帆突袭", "Cẩm Phàm Đột Tập", "blade", (1.4, 0.04, 1.8), D, DV),
        S(2, "A", "快刀", "Khoái Đao", "blade", (0.5, 0.01, 0.6), D, DV)]),
    (36, "daobing", "刀兵", "Đao Binh", 1, 1, 1, 2, 1, [
        S(0, "N", "砍击", "Khảm Kích", "blade", [0.9, 0.91, 0.92, 0.93, 0.94, 0.95, 0.96, 0.97, 0.98, 1], D, DV,
          fx={"common": 2001, "hit": 1001}),
        S(1, "B", "旋风斩", "Toàn Phong Trảm", "blade", (1, 0.04, 1.4), "对目标连斩三刀，共造成{v}物理伤害，有50%几率破甲",
          "Chém mục tiêu ba nhát, tổng cộng {v} sát thương vật lý, 50% tỷ lệ phá giáp")]),
]

# ---- Hero kits: template id, kit word, name, Vietnamese, hero type, attack type, country,
# gender, arms type, quality, stars at birth, role line (Chinese, Vietnamese), skills.

HEROES = [
    (1001, "guanyu", "关羽", "Quan Vũ", 1, 1, 2, 2, 2, 5, 3, ("武圣，横扫千军的猛将", "Võ Thánh, mãnh tướng quét sạch thiên quân"), [
        S(0, "N", "青龙斩", "Thanh Long Trảm", "blade", (0.9, 0.01, 1), "对目标及其身后的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau"),
        S(1, "B", "武圣降临", "Võ Thánh Giáng Lâm", "blade", (1.5, 0.03, 1.8),
          "对目标所在一列的敌人共造成{v}物理伤害，只有一个目标时使其昏迷",
          "Gây tổng cộng {v} sát thương vật lý lên kẻ địch cùng cột với mục tiêu, nếu chỉ có một mục tiêu thì khiến nó hôn mê"),
        S(2, "U", "拖刀计", "Đà Đao Kế", "blade", (1, 0.02, 1.2), "对目标造成{v}物理伤害并使其流血",
          "Gây {v} sát thương vật lý lên mục tiêu và khiến mục tiêu chảy máu"),
        S(3, "P", "威震华夏", "Uy Chấn Hoa Hạ", "none", (0.35, 0.02, 0.55), "回合结束时有{v}几率提升自身攻击",
          "Cuối lượt có {v} tỷ lệ tăng công bản thân"),
        S(4, "P", "忠义", "Trung Nghĩa", "none", (0.5, 0.04, 0.9), "入场时有{v}几率提升友军攻击",
          "Khi vào trận có {v} tỷ lệ tăng công cho quân ta"),
        S(5, "X", "单刀赴会", "Đơn Đao Phó Hội", "blade", 1, "对目标造成100%物理伤害", "Gây 100% sát thương vật lý lên mục tiêu",
          unit="n")]),
    (1002, "zhangfei", "张飞", "Trương Phi", 1, 1, 2, 2, 2, 5, 2, ("万夫莫敌的燕人", "Người đất Yên vạn người khó địch"), [
        S(0, "N", "丈八蛇矛", "Trượng Bát Xà Mâu", "spear", (0.9, 0.01, 1), "对目标及其身后的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau"),
        S(1, "B", "据水断桥", "Cứ Thủy Đoạn Kiều", "smash", (1.2, 0.03, 1.5), "怒吼震慑敌阵，对目标所在一行的敌人共造成{v}物理伤害",
          "Gầm thét chấn nhiếp trận địch, gây tổng cộng {v} sát thương vật lý lên kẻ địch cùng hàng với mục tiêu"),
        S(2, "A", "咆哮", "Bào Hao", "smash", (0.8, 0.02, 1), "对目标造成{v}物理伤害，有30%几率使其眩晕",
          "Gây {v} sát thương vật lý lên mục tiêu, 30% tỷ lệ khiến mục tiêu choáng"),
        S(3, "P", "燕人", "Yên Nhân", "none", (0.05, 0.01, 0.15), "生命低于一半时提升自身攻击{v}",
          "Khi HP dưới một nửa tăng {v} công bản thân"),
        S(4, "P", "义释严颜", "Nghĩa Thích Nghiêm Nhan", "none", (0.1, 0.01, 0.2), "受到攻击时有{v}几率反击",
          "Khi bị tấn công có {v} tỷ lệ phản kích"),
        S(5, "X", "长坂怒吼", "Trường Bản Nộ Hống", "none", 1, "张飞的传说", "Truyền thuyết của Trương Phi", unit="n")]),
    (1003, "huatuo", "华佗", "Hoa Đà", 2, 2, 4, 2, 8, 5, 2, ("神医，妙手回春的治疗者", "Thần y, người trị liệu diệu thủ hồi xuân"), [
        S(0, "N", "银针渡穴", "Ngân Châm Độ Huyệt", "heal", (0.3, 0.01, 0.4), "为生命比例最低的友军及其周围恢复生命，治疗系数{v}",
          "Hồi HP cho quân ta có tỷ lệ HP thấp nhất và xung quanh, hệ số trị liệu {v}"),
        S(1, "B", "青囊术", "Thanh Nang Thuật", "heal", (0.7, 0.01, 0.8), "连续为生命最低的友军治疗，治疗系数{v}",
          "Liên tục trị liệu cho quân ta có HP thấp nhất, hệ số trị liệu {v}"),
        S(2, "U", "麻沸散", "Ma Phí Tán", "venom", (0.1, 0.01, 0.2), "对随机敌人及其周围造成50%法术伤害，有{v}几率使其昏迷",
          "Gây 50% sát thương phép lên kẻ địch ngẫu nhiên và xung quanh, {v} tỷ lệ khiến chúng hôn mê"),
        S(3, "P", "五禽戏", "Ngũ Cầm Hí", "none", [0.2, 0.21, 0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.3],
          "受到伤害时有{v}几率将20%伤害转为治疗", "Khi nhận sát thương có {v} tỷ lệ chuyển 20% sát thương thành hồi máu"),
        S(4, "P", "养生", "Dưỡng Sinh", "none", (0.01, 0.01, 0.1), "提升自身防御{v}", "Tăng {v} phòng thủ bản thân"),
        S(5, "X", "刮骨疗毒", "Quát Cốt Liệu Độc", "none", 1, "神医的绝技", "Tuyệt kỹ của thần y", unit="n")]),
    (1005, "diaochan", "貂蝉", "Điêu Thuyền", 2, 2, 4, 1, 4, 5, 2, ("倾国倾城的美人计", "Mỹ nhân kế khuynh quốc khuynh thành"), [
        S(0, "N", "舞袖", "Vũ Tụ", "orb", (0.4, 0.01, 0.5), "对目标所在一列的敌人造成{v}法术伤害",
          "Gây {v} sát thương phép lên kẻ địch cùng cột với mục tiêu"),
        S(1, "B", "离间", "Ly Gián", "orb", (0.2, 0.01, 0.3), "施展离间、闭月或毒舞，离间时造成目标{v}生命的伤害",
          "Thi triển Ly Gián, Bế Nguyệt hoặc Độc Vũ; Ly Gián gây sát thương bằng {v} HP của mục tiêu"),
        S(2, "P", "闭月", "Bế Nguyệt", "heal", (0.01, 0.01, 0.1), "回合开始时为周围的男性友军恢复{v}最大生命",
          "Đầu lượt hồi {v} HP tối đa cho quân ta nam giới xung quanh"),
        S(3, "P", "舞姿", "Vũ Tư", "none", (10, 1, 20), "回合结束时回复{v}点士气", "Cuối lượt hồi {v} nộ", unit="n"),
        S(4, "P", "红颜", "Hồng Nhan", "none", (0.15, 0.01, 0.25), "对男性造成的伤害提升{v}",
          "Tăng {v} sát thương gây lên nam giới"),
        S(5, "A", "倾城", "Khuynh Thành", "orb", 1, "对目标造成100%法术伤害并降低其攻击",
          "Gây 100% sát thương phép lên mục tiêu và giảm công của mục tiêu", unit="n")]),
    (1006, "dongzhuo", "董卓", "Đổng Trác", 3, 1, 4, 2, 1, 4, 2, ("暴虐的魔王", "Ma vương bạo ngược"), [
        S(0, "N", "暴击", "Bạo Kích", "smash", (0.9, 0.01, 1), "对目标造成{v}物理伤害，有50%几率破甲",
          "Gây {v} sát thương vật lý lên mục tiêu, 50% tỷ lệ phá giáp"),
        S(1, "B", "酒池肉林", "Tửu Trì Nhục Lâm", "smash", (0.1, 0.01, 0.2), "对随机最多5个敌人造成伤害，有{v}几率使其沉默",
          "Gây sát thương lên tối đa 5 kẻ địch ngẫu nhiên, {v} tỷ lệ khiến chúng câm lặng"),
        S(2, "U", "暴食", "Bạo Thực", "heal", (0.005, 0.005, 0.05), "战场上每有一个武将存活，恢复自身{v}最大生命",
          "Mỗi võ tướng còn sống trên chiến trường hồi {v} HP tối đa cho bản thân"),
        S(3, "P", "魔王", "Ma Vương", "none", (0.2, 0.01, 0.3), "受到致命伤害时有50%几率恢复{v}最大生命并昏迷",
          "Khi nhận đòn chí mạng có 50% tỷ lệ hồi {v} HP tối đa và hôn mê"),
        S(4, "P", "好色", "Háo Sắc", "none", (50, 50, 500), "战场上每有一个女性，自身最大生命提升{v}点",
          "Mỗi nữ giới trên chiến trường tăng {v} HP tối đa cho bản thân", unit="n"),
        S(5, "X", "挟天子", "Hiệp Thiên Tử", "smash", 1, "对目标造成100%物理伤害", "Gây 100% sát thương vật lý lên mục tiêu",
          unit="n")]),
    (1007, "gongsunzan", "公孙瓒", "Công Tôn Toản", 1, 1, 4, 2, 2, 4, 2, ("威震边塞的白马将军", "Bạch Mã tướng quân uy chấn biên ải"), [
        S(0, "N", "白马骑射", "Bạch Mã Kỵ Xạ", "arrow", (0.3, 0.01, 0.4), "对随机1个敌人造成{v}物理伤害并积累从义",
          "Gây {v} sát thương vật lý lên 1 kẻ địch ngẫu nhiên và tích lũy Tòng Nghĩa"),
        S(1, "B", "白马义从", "Bạch Mã Nghĩa Tòng", "arrow", (0.2, 0.01, 0.3), "对随机最多5个敌人造成{v}物理伤害，每点从义额外提升4%",
          "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên, mỗi điểm Tòng Nghĩa tăng thêm 4%",
          fx={"fly": 100700012}),
        S(2, "P", "趁隙", "Sấn Khích", "none", [0.1, 0.11, 0.12, 0.13, 0.14, 0.15, 0.16, 0.17, 0.18, 1],
          "敌人行动前有{v}几率抢先攻击", "Trước khi kẻ địch hành động có {v} tỷ lệ tấn công trước"),
        S(3, "P", "连珠箭", "Liên Châu Tiễn", "none", (0.2, 0.02, 0.4), "普通攻击时有{v}几率再射一轮",
          "Khi đánh thường có {v} tỷ lệ bắn thêm một loạt"),
        S(4, "P", "从义", "Tòng Nghĩa", "none", (1, 1, 10), "从义累积到一定数量时触发强力效果，技能等级{v}",
          "Tích lũy đủ Tòng Nghĩa sẽ kích hoạt hiệu ứng mạnh, cấp kỹ năng {v}", unit="n")]),
    (1009, "liubiao", "刘表", "Lưu Biểu", 2, 2, 4, 2, 11, 3, 1, ("坐拥荆襄的荆州之主", "Chủ nhân Kinh Châu chiếm giữ Kinh Tương"), [
        S(0, "N", "荆襄之策", "Kinh Tương Chi Sách", "thunder", (0.5, 0.01, 0.6), "对智力最高的敌人及其周围造成{v}法术伤害",
          "Gây {v} sát thương phép lên kẻ địch có trí lực cao nhất và xung quanh"),
        S(1, "B", "坐观成败", "Tọa Quan Thành Bại", "thunder", (0.55, 0.01, 0.65), "对随机最多5个敌人造成{v}法术伤害并为友军驱散负面状态",
          "Gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên và xua tan trạng thái xấu cho quân ta"),
        S(2, "U", "安民", "An Dân", "heal", (0.5, 0.01, 0.6), "为生命比例最低的友军恢复生命，治疗系数{v}",
          "Hồi HP cho quân ta có tỷ lệ HP thấp nhất, hệ số trị liệu {v}"),
        S(3, "P", "反噬", "Phản Phệ", "none", (0.05, 0.01, 0.15), "敌人释放大招后，对其造成刘表最大生命{v}的伤害",
          "Sau khi kẻ địch tung tuyệt kỹ, gây sát thương bằng {v} HP tối đa của Lưu Biểu lên nó"),
        S(4, "P", "据守", "Cứ Thủ", "none", (0.05, 0.01, 0.15), "入场时提升随机友军{v}防御",
          "Khi vào trận tăng {v} phòng thủ cho quân ta ngẫu nhiên")]),
    (1010, "mateng", "马腾", "Mã Đằng", 1, 1, 4, 2, 2, 4, 2, ("西凉豪杰", "Hào kiệt Tây Lương"), [
        S(0, "N", "西凉铁骑", "Tây Lương Thiết Kỵ", "spear", (0.6, 0.01, 0.7), "对目标及其身后的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau"),
        S(1, "B", "雄踞西凉", "Hùng Cứ Tây Lương", "spear", (0.8, 0.01, 0.9), "对目标造成{v}物理伤害，有40%几率使其昏迷",
          "Gây {v} sát thương vật lý lên mục tiêu, 40% tỷ lệ khiến mục tiêu hôn mê"),
        S(2, "P", "不屈", "Bất Khuất", "none", (0.2, 0.01, 0.3), "受到致命伤害时恢复{v}最大生命，仅一次",
          "Khi nhận đòn chí mạng hồi {v} HP tối đa, chỉ một lần"),
        S(3, "P", "骁勇", "Kiêu Dũng", "none", (0.2, 0.02, 0.4), "有{v}几率反击", "Có {v} tỷ lệ phản kích"),
        S(4, "P", "西凉统帅", "Tây Lương Thống Soái", "none", (10, 1, 20), "每有一个骑兵友军，提升{v}点物理攻击",
          "Mỗi quân ta kỵ binh tăng {v} điểm công", unit="n")]),
    (1011, "menghuo", "孟获", "Mạnh Hoạch", 3, 1, 4, 2, 10, 4, 2, ("南蛮王", "Nam Man vương"), [
        S(0, "N", "蛮王拳", "Man Vương Quyền", "smash", (0.9, 0.01, 1), D, DV),
        S(1, "B", "南蛮入侵", "Nam Man Nhập Xâm", "smash", (0.5, 0.01, 0.6), "对随机最多5个敌人造成{v}物理伤害，50%几率眩晕",
          "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên, 50% tỷ lệ gây choáng"),
        S(2, "U", "再起", "Tái Khởi", "heal", (0.1, 0.01, 0.2), "恢复自身{v}最大生命，有60%几率提升防御",
          "Hồi {v} HP tối đa cho bản thân, 60% tỷ lệ tăng thủ"),
        S(3, "P", "七擒七纵", "Thất Cầm Thất Túng", "none", (0.3, 0.02, 0.5), "受到负面状态时有{v}几率将其驱散",
          "Khi bị trạng thái xấu có {v} tỷ lệ xua tan"),
        S(4, "P", "蛮族之力", "Man Tộc Chi Lực", "none", (0.5, 0.04, 0.9), "入场时有{v}几率提升友军最大生命",
          "Khi vào trận có {v} tỷ lệ tăng HP tối đa cho quân ta")]),
    (1013, "lvbu", "吕布", "Lữ Bố", 1, 1, 4, 2, 2, 6, 3, ("人中吕布，马中赤兔", "Người có Lữ Bố, ngựa có Xích Thố"), [
        S(0, "N", "方天画戟", "Phương Thiên Họa Kích", "blade", (0.6, 0.01, 0.7), "对目标所在一列的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên kẻ địch cùng cột với mục tiêu"),
        S(1, "B", "天下无双", "Thiên Hạ Vô Song", "blade", (0.5, 0.01, 0.6), "连续冲杀五次，每次造成{v}物理伤害",
          "Liên tục xung sát năm lần, mỗi lần gây {v} sát thương vật lý"),
        S(2, "A", "飞戟", "Phi Kích", "javelin", (0.5, 0.01, 0.6), "对随机最多5个敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên"),
        S(3, "P", "战神", "Chiến Thần", "none", (0.01, 0.01, 0.1), "回合结束时恢复{v}最大生命并再行动一次",
          "Cuối lượt hồi {v} HP tối đa và hành động thêm một lần"),
        S(4, "P", "鬼神", "Quỷ Thần", "none", (0.05, 0.01, 0.15), "每击杀一个敌人，伤害提升{v}",
          "Mỗi khi hạ một kẻ địch, tăng {v} sát thương"),
        S(5, "X", "辕门射戟", "Viên Môn Xạ Kích", "none", 1, "吕布的传说", "Truyền thuyết của Lữ Bố", unit="n")]),
    (1014, "simayi", "司马懿", "Tư Mã Ý", 2, 2, 1, 2, 11, 5, 2, ("深谋远虑的冢虎", "Trủng Hổ thâm mưu viễn lự"), [
        S(0, "N", "鹰视", "Ưng Thị", "venom", (0.4, 0.01, 0.5), "对随机最多5个敌人造成{v}法术伤害",
          "Gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên"),
        S(1, "B", "狼顾", "Lang Cố", "venom", (1.2, 0.03, 1.5), "对目标造成{v}法术伤害并施加狼顾印记，对有印记的目标造成200%伤害",
          "Gây {v} sát thương phép lên mục tiêu và đánh dấu Lang Cố, mục tiêu có dấu nhận 200% sát thương",
          fx={"target": 101400012}),
        S(2, "A", "空城识破", "Không Thành Thức Phá", "venom", (1, 0.02, 1.2), DM, DMV),
        S(3, "P", "隐忍", "Ẩn Nhẫn", "none", (0.5, 0.01, 0.6), "回合结束时有{v}几率提升自身防御",
          "Cuối lượt có {v} tỷ lệ tăng phòng thủ bản thân"),
        S(4, "P", "反制", "Phản Chế", "none", (0.2, 0.01, 0.3), "受到攻击时有{v}几率反弹50%伤害",
          "Khi bị tấn công có {v} tỷ lệ phản lại 50% sát thương"),
        S(5, "X", "高平陵", "Cao Bình Lăng", "none", 1, "司马懿的谋略", "Mưu lược của Tư Mã Ý", unit="n")]),
    (1015, "liubei", "刘备", "Lưu Bị", 3, 1, 2, 2, 1, 5, 2, ("仁德之君", "Vị quân nhân đức"), [
        S(0, "N", "双股剑", "Song Cổ Kiếm", "blade", (1.2, 0.01, 1.3), D, DV),
        S(1, "B", "结义", "Kết Nghĩa", "heal", (0.25, 0.01, 0.35), "与生命最低的友军结义为其分担伤害，无友军时恢复自身{v}最大生命",
          "Kết nghĩa với quân ta có HP thấp nhất để gánh sát thương, nếu không có quân ta thì hồi {v} HP tối đa cho bản thân",
          fx={"target": 101500012}),
        S(2, "U", "礼贤", "Lễ Hiền", "buff", [0.2, 0.19, 0.18, 0.17, 0.16, 0.15, 0.14, 0.13, 0.12, 0.1],
          "消耗自身{v}当前生命，使一个友军再行动一次", "Tiêu hao {v} HP hiện tại, cho một quân ta hành động thêm một lần"),
        S(3, "P", "雌雄双剑", "Thư Hùng Song Kiếm", "none", (0.01, 0.01, 0.1), "生命高于一半时攻击额外造成自身最大生命{v}的伤害",
          "Khi HP trên một nửa, đòn đánh gây thêm sát thương bằng {v} HP tối đa bản thân"),
        S(4, "P", "仁德", "Nhân Đức", "none", (0.01, 0.01, 0.1), "入场时提升蜀国友军攻击，自身额外提升{v}",
          "Khi vào trận tăng công cho quân ta nước Thục, bản thân tăng thêm {v}"),
        S(5, "X", "三顾茅庐", "Tam Cố Mao Lư", "none", 1, "刘备的仁德", "Nhân đức của Lưu Bị", unit="n")]),
    (1016, "caocao", "曹操", "Tào Tháo", 1, 1, 1, 2, 1, 5, 2, ("乱世之奸雄", "Gian hùng thời loạn"), [
        S(0, "N", "倚天剑", "Ỷ Thiên Kiếm", "blade", (0.9, 0.01, 1), D, DV),
        S(1, "B", "挟令诸侯", "Hiệp Lệnh Chư Hầu", "blade", (0.9, 0.01, 1), "对目标造成{v}物理伤害，每点倚天额外提升10%",
          "Gây {v} sát thương vật lý lên mục tiêu, mỗi điểm Ỷ Thiên tăng thêm 10%", fx={"rise": 101600012}),
        S(2, "A", "奸雄", "Gian Hùng", "blade", (0.9, 0.02, 1.1), "对生命比例最低的敌人造成{v}物理伤害，击杀时获得一点倚天",
          "Gây {v} sát thương vật lý lên kẻ địch có tỷ lệ HP thấp nhất, hạ gục thì nhận một điểm Ỷ Thiên"),
        S(3, "P", "倚天", "Ỷ Thiên", "blade", (0.5, 0.01, 0.6), "倚天满5点时对随机最多5个敌人造成{v}物理伤害",
          "Khi đủ 5 điểm Ỷ Thiên gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên"),
        S(4, "P", "魏武", "Ngụy Vũ", "none", (0.01, 0.01, 0.1), "自身伤害提升{v}，并提升魏国友军攻击",
          "Tăng {v} sát thương bản thân và tăng công cho quân ta nước Ngụy"),
        S(5, "X", "望梅止渴", "Vọng Mai Chỉ Khát", "none", 1, "曹操的计谋", "Kế mưu của Tào Tháo", unit="n")]),
    (1018, "luxun", "陆逊", "Lục Tốn", 2, 2, 3, 2, 11, 5, 2, ("火烧连营的儒将", "Nho tướng hỏa thiêu liên doanh"), [
        S(0, "N", "火计", "Hỏa Kế", "fireball", (0.9, 0.01, 1), "对目标造成{v}法术伤害，有20%几率使其受到的火属性伤害提升",
          "Gây {v} sát thương phép lên mục tiêu, 20% tỷ lệ khiến mục tiêu nhận thêm sát thương hệ hỏa"),
        S(1, "B", "火烧连营", "Hỏa Thiêu Liên Doanh", "fireball", (0.3, 0.01, 0.4), "降下火雨，每枚火球造成{v}法术伤害",
          "Trút mưa lửa, mỗi quả cầu lửa gây {v} sát thương phép"),
        S(2, "A", "燎原", "Liêu Nguyên", "fire", (0.7, 0.01, 0.8), "对随机1个敌人造成{v}法术伤害并使火焰蔓延",
          "Gây {v} sát thương phép lên 1 kẻ địch ngẫu nhiên và khiến lửa lan rộng"),
        S(3, "P", "谦逊", "Khiêm Tốn", "none", (0.5, 0.02, 0.7), "受到攻击时有{v}几率诅咒攻击者",
          "Khi bị tấn công có {v} tỷ lệ nguyền rủa kẻ tấn công"),
        S(4, "P", "御火", "Ngự Hỏa", "none", 1, "免疫火属性伤害", "Miễn nhiễm sát thương hệ hỏa", unit="n")]),
    (1020, "guojia", "郭嘉", "Quách Gia", 2, 2, 1, 2, 11, 5, 2, ("鬼才军师", "Quân sư quỷ tài"), [
        S(0, "N", "鬼谋", "Quỷ Mưu", "orb", (0.8, 0.01, 0.9), DM, DMV),
        S(1, "B", "十胜十败", "Thập Thắng Thập Bại", "venom", (0.4, 0.01, 0.5), "对随机最多5个敌人造成{v}法术伤害，有几率使其沉默",
          "Gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên, có tỷ lệ khiến chúng câm lặng",
          fx={"rise": 10200002, "hit": 1003}),
        S(2, "P", "遗计", "Di Kế", "venom", (0.4, 0.01, 0.5), "敌人复活时有{v}几率对其施加死亡倒计时",
          "Khi kẻ địch hồi sinh có {v} tỷ lệ đặt đếm ngược tử vong lên nó", fx={"rise": 10200002}),
        S(3, "P", "天妒", "Thiên Đố", "none", (0.15, 0.01, 0.25), "提升自身法术防御{v}", "Tăng {v} thủ phép bản thân"),
        S(4, "P", "遗志", "Di Chí", "none", (30, 2, 50), "阵亡时为随机最多5个友军回复{v}点士气",
          "Khi tử trận hồi {v} nộ cho tối đa 5 quân ta ngẫu nhiên", unit="n")]),
    (1021, "zhaoyun", "赵云", "Triệu Vân", 1, 1, 2, 2, 2, 5, 2, ("一身是胆的常胜将军", "Thường thắng tướng quân gan dạ"), [
        S(0, "N", "龙胆枪", "Long Đảm Thương", "spear", (0.9, 0.01, 1), D, DV),
        S(1, "B", "七进七出", "Thất Tiến Thất Xuất", "spear", (0.4, 0.01, 0.5), "在敌阵中往来冲杀，每次造成{v}物理伤害并积累龙胆",
          "Xung sát qua lại trong trận địch, mỗi lần gây {v} sát thương vật lý và tích lũy Long Đảm"),
        S(2, "A", "冲阵", "Xung Trận", "spear", (0.8, 0.02, 1), "对目标及其身后的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mục tiêu và kẻ địch phía sau"),
        S(3, "P", "龙胆", "Long Đảm", "none", (0.1, 0.01, 0.2), "龙胆满3点时获得可吸收伤害的护盾，护盾值为攻击的{v}",
          "Khi đủ 3 điểm Long Đảm nhận khiên hấp thụ sát thương bằng {v} công"),
        S(4, "P", "常胜", "Thường Thắng", "none", (0.05, 0.01, 0.15), "提升自身暴击{v}", "Tăng {v} bạo kích bản thân"),
        S(5, "X", "长坂救主", "Trường Bản Cứu Chủ", "none", 1, "赵云的传说", "Truyền thuyết của Triệu Vân", unit="n")]),
    (1022, "daqiao", "大乔", "Đại Kiều", 2, 2, 3, 1, 11, 3, 1, ("江东二乔之姐", "Chị cả trong Giang Đông nhị Kiều"), [
        S(0, "N", "流水", "Lưu Thủy", "orb", 0.7, "对目标造成{v}法术伤害并为自己回复士气",
          "Gây {v} sát thương phép lên mục tiêu và hồi nộ cho bản thân"),
        S(1, "B", "国色", "Quốc Sắc", "buff", (0.8, 0.01, 0.9), "提升随机友军的攻击，并为自己添加护盾，护盾值为攻击的{v}",
          "Tăng công cho quân ta ngẫu nhiên và tạo khiên cho bản thân bằng {v} công"),
        S(2, "A", "涟漪", "Liên Y", "orb", (0.7, 0.01, 0.8), "对士气最低的敌人造成{v}法术伤害，有10%几率使其昏迷",
          "Gây {v} sát thương phép lên kẻ địch có nộ thấp nhất, 10% tỷ lệ khiến nó hôn mê"),
        S(3, "P", "静心", "Tĩnh Tâm", "none", (0.5, 0.01, 0.6), "提升自身防御，防御系数{v}",
          "Tăng phòng thủ bản thân, hệ số phòng thủ {v}"),
        S(4, "P", "流离", "Lưu Ly", "none", (0.3, 0.01, 0.4), "受到攻击时有{v}几率反弹20%伤害",
          "Khi bị tấn công có {v} tỷ lệ phản lại 20% sát thương")]),
    (1025, "zhenji", "甄姬", "Chân Cơ", 2, 2, 1, 1, 9, 5, 2, ("洛水之神", "Thần nữ sông Lạc"), [
        S(0, "N", "洛神赋", "Lạc Thần Phú", "orb", (0.8, 0.01, 0.9), DM, DMV),
        S(1, "B", "凌波微步", "Lăng Ba Vi Bộ", "orb", (0.4, 0.01, 0.5), "对随机最多5个敌人造成{v}法术伤害并打断其技能",
          "Gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên và ngắt kỹ năng của chúng"),
        S(2, "A", "寒冰", "Hàn Băng", "orb", (0.7, 0.01, 0.8), "对目标及其周围的敌人造成{v}法术伤害",
          "Gây {v} sát thương phép lên mục tiêu và kẻ địch xung quanh"),
        S(3, "P", "倾国", "Khuynh Quốc", "none", (0.1, 0.01, 0.2), "受到攻击时有{v}几率降低攻击者士气",
          "Khi bị tấn công có {v} tỷ lệ giảm nộ của kẻ tấn công"),
        S(4, "P", "洛神", "Lạc Thần", "none", (0.05, 0.01, 0.15), "提升自身法术攻击{v}", "Tăng {v} công phép bản thân")]),
    (1026, "huangyueying", "黄月英", "Hoàng Nguyệt Anh", 2, 2, 2, 1, 5, 5, 2, ("巧夺天工的奇女子", "Kỳ nữ khéo léo tuyệt luân"), [
        S(0, "N", "机关弩", "Cơ Quan Nỏ", "orb", (0.8, 0.01, 0.9), "对目标造成{v}法术伤害，有30%几率使其沉默",
          "Gây {v} sát thương phép lên mục tiêu, 30% tỷ lệ khiến mục tiêu câm lặng"),
        S(1, "B", "五行机关", "Ngũ Hành Cơ Quan", "blast", (0.3, 0.01, 0.4), "对随机最多5个敌人造成{v}法术伤害并轮流施加五行印记",
          "Gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên và lần lượt đặt dấu ngũ hành"),
        S(2, "A", "连弩", "Liên Nỏ", "orb", (0.5, 0.01, 0.6), "对随机1个敌人造成{v}法术伤害并使其破甲",
          "Gây {v} sát thương phép lên 1 kẻ địch ngẫu nhiên và phá giáp"),
        S(3, "P", "奇才", "Kỳ Tài", "none", [0.15, 0.14, 0.13, 0.12, 0.11, 0.1, 0.09, 0.08, 0.07, 0.05],
          "受到负面状态时消耗{v}最大生命将其驱散", "Khi bị trạng thái xấu tiêu hao {v} HP tối đa để xua tan"),
        S(4, "P", "集智", "Tập Trí", "none", (0.01, 0.01, 0.1), "受到致命伤害时有80%几率由友军承受，并恢复{v}最大生命",
          "Khi nhận đòn chí mạng có 80% tỷ lệ để quân ta gánh đỡ và hồi {v} HP tối đa")]),
    (1027, "zhugeliang", "诸葛亮", "Gia Cát Lượng", 2, 2, 2, 2, 11, 6, 3, ("卧龙先生", "Ngọa Long tiên sinh"), [
        S(0, "N", "羽扇", "Vũ Phiến", "orb", (0.8, 0.01, 0.9), DM, DMV, fx={"fly": 102700002}),
        S(1, "B", "借东风", "Tá Đông Phong", "thunder", (0.4, 0.01, 0.5), "借来东风，对随机最多5个敌人造成{v}法术伤害",
          "Mượn gió đông, gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên"),
        S(2, "A", "八阵图", "Bát Trận Đồ", "thunder", (0.6, 0.01, 0.7), "先发制人，对随机最多5个敌人造成{v}法术伤害",
          "Tiên phát chế nhân, gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên"),
        S(3, "P", "雷劫", "Lôi Kiếp", "thunder", (0.5, 0.01, 0.6), "受到攻击时有几率积累雷劫，满5点时召唤天雷造成{v}法术伤害",
          "Khi bị tấn công có tỷ lệ tích lũy Lôi Kiếp, đủ 5 điểm triệu hồi thiên lôi gây {v} sát thương phép"),
        S(4, "P", "空城", "Không Thành", "none", (0.05, 0.01, 0.15), "提升自身闪避{v}", "Tăng {v} né tránh bản thân")]),
    (1029, "sunjian", "孙坚", "Tôn Kiên", 1, 1, 3, 2, 1, 5, 2, ("勇烈的江东猛虎", "Mãnh hổ Giang Đông dũng liệt"), [
        S(0, "N", "古锭刀", "Cổ Đĩnh Đao", "blade", (0.4, 0.01, 0.5), "对随机最多5个敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên"),
        S(1, "B", "猛虎下山", "Mãnh Hổ Hạ Sơn", "blade", (0.8, 0.01, 0.9), "对随机最多5个敌人造成{v}物理伤害，武力低于孙坚者改为降低30点士气",
          "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên, kẻ có vũ lực thấp hơn Tôn Kiên thì bị giảm 30 nộ thay vào đó"),
        S(2, "A", "破虏", "Phá Lỗ", "blade", (1, 1, 10), "对物理攻击最高的敌人造成100%物理伤害并回复{v}点士气",
          "Gây 100% sát thương vật lý lên kẻ địch có công cao nhất và hồi {v} nộ", unit="n"),
        S(3, "P", "英魂", "Anh Hồn", "none", (0.2, 0.01, 0.3), "有{v}几率使受到的攻击无效",
          "Có {v} tỷ lệ vô hiệu hóa đòn tấn công phải nhận"),
        S(4, "P", "遗志", "Di Chí", "none", (0.1, 0.01, 0.2), "阵亡时将{v}属性传给吴国友军",
          "Khi tử trận truyền {v} thuộc tính cho quân ta nước Ngô")]),
    (1030, "sunce", "孙策", "Tôn Sách", 1, 1, 3, 2, 2, 5, 2, ("小霸王", "Tiểu Bá Vương"), [
        S(0, "N", "霸王枪", "Bá Vương Thương", "spear", (0.7, 0.01, 0.8), "对随机1个敌人造成{v}物理伤害并施加暴风印记",
          "Gây {v} sát thương vật lý lên 1 kẻ địch ngẫu nhiên và đặt dấu Bão Tố"),
        S(1, "B", "霸王怒", "Bá Vương Nộ", "javelin", (0.5, 0.01, 0.6), "对生命比例最低的敌人连续投枪，每支造成{v}物理伤害",
          "Liên tục phóng thương vào kẻ địch có tỷ lệ HP thấp nhất, mỗi ngọn gây {v} sát thương vật lý"),
        S(2, "A", "暴风", "Bão Phong", "spear", (0.9, 0.01, 1), "对所有带有暴风印记的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên mọi kẻ địch mang dấu Bão Tố"),
        S(3, "P", "连击", "Liên Kích", "none", (0.3, 0.01, 0.4), "普通攻击时有{v}几率再攻击一次",
          "Khi đánh thường có {v} tỷ lệ đánh thêm một lần"),
        S(4, "P", "遗恨", "Di Hận", "spear", (0.6, 0.01, 0.7), "阵亡时对带有暴风印记的敌人造成{v}物理伤害",
          "Khi tử trận gây {v} sát thương vật lý lên kẻ địch mang dấu Bão Tố")]),
    (1034, "dianwei", "典韦", "Điển Vi", 3, 1, 1, 2, 1, 4, 2, ("忠勇护主的古之恶来", "Ác Lai thời nay trung dũng hộ chủ"), [
        S(0, "N", "双戟", "Song Kích", "smash", (0.6, 0.01, 0.7), "对目标所在一列的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên kẻ địch cùng cột với mục tiêu"),
        S(1, "B", "死战", "Tử Chiến", "smash", (0.35, 0.01, 0.45), "冲入敌阵，对随机最多5个敌人造成{v}物理伤害",
          "Xông vào trận địch, gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên"),
        S(2, "P", "狂血", "Cuồng Huyết", "none", [0.2, 0.19, 0.18, 0.17, 0.16, 0.15, 0.14, 0.13, 0.12, 0.1],
          "回合结束时消耗{v}当前生命，提升物理技能伤害", "Cuối lượt tiêu hao {v} HP hiện tại, tăng sát thương kỹ năng vật lý"),
        S(3, "P", "突围", "Đột Vây", "none", (0.1, 0.01, 0.2), "生命越低伤害越高，最多提升{v}",
          "HP càng thấp sát thương càng cao, tối đa tăng {v}"),
        S(4, "P", "恶来", "Ác Lai", "none", (0.1, 0.01, 0.2), "击杀敌人后恢复{v}最大生命",
          "Sau khi hạ gục kẻ địch hồi {v} HP tối đa")]),
    (1036, "pangde", "庞德", "Bàng Đức", 3, 1, 1, 2, 2, 4, 2, ("抬棺决战的勇将", "Dũng tướng khiêng quan tài quyết chiến"), [
        S(0, "N", "大刀", "Đại Đao", "blade", (1.1, 0.01, 1.2), D, DV),
        S(1, "B", "抬棺", "Đài Quan", "buff", (0.1, 0.01, 0.2), "提升自身最大生命{v}，并使随机友军免疫一切伤害一回合",
          "Tăng {v} HP tối đa bản thân và cho quân ta ngẫu nhiên miễn nhiễm mọi sát thương một hiệp"),
        S(2, "A", "坚毅", "Kiên Nghị", "heal", (0.1, 0.01, 0.2), "恢复自身{v}最大生命", "Hồi {v} HP tối đa cho bản thân"),
        S(3, "P", "骑督", "Kỵ Đốc", "none", (0.1, 0.01, 0.2), "提升骑兵友军{v}最大生命和15%物理伤害",
          "Tăng {v} HP tối đa và 15% sát thương vật lý cho quân ta kỵ binh"),
        S(4, "P", "死志", "Tử Chí", "none", (0.2, 0.01, 0.3), "受到致命伤害时保留{v}最大生命，仅一次",
          "Khi nhận đòn chí mạng giữ lại {v} HP tối đa, chỉ một lần")]),
    (1041, "lusu", "鲁肃", "Lỗ Túc", 2, 2, 3, 2, 11, 4, 1, ("忠厚的东吴谋主", "Mưu chủ Đông Ngô trung hậu"), [
        S(0, "N", "忠言", "Trung Ngôn", "venom", (0.7, 0.01, 0.8), "对士气最高的敌人造成{v}法术伤害并使其沉默",
          "Gây {v} sát thương phép lên kẻ địch có nộ cao nhất và khiến nó câm lặng"),
        S(1, "B", "联盟", "Liên Minh", "venom", (0.9, 0.01, 1), "对士气最高的敌人造成{v}法术伤害，并与士气最低的友军交换士气",
          "Gây {v} sát thương phép lên kẻ địch có nộ cao nhất và đổi nộ với quân ta có nộ thấp nhất"),
        S(2, "A", "慷慨", "Khảng Khái", "buff", (0.01, 0.01, 0.1), "将一名友军{v}的属性分享给随机友军",
          "Chia sẻ {v} thuộc tính của một quân ta cho các quân ta ngẫu nhiên"),
        S(3, "P", "资助", "Tư Trợ", "none", (10, 1, 20), "士气已满时回合开始为一名友军回复{v}点士气",
          "Khi nộ đầy, đầu lượt hồi {v} nộ cho một quân ta", unit="n"),
        S(4, "P", "反馈", "Phản Hồi", "none", (0.5, 0.5, 5), "每损失1%生命回复{v}点士气",
          "Mỗi 1% HP mất đi hồi {v} nộ", unit="n")]),
    (1043, "machao", "马超", "Mã Siêu", 1, 1, 2, 2, 2, 5, 2, ("锦马超", "Cẩm Mã Siêu"), [
        S(0, "N", "虎骑", "Hổ Kỵ", "spear", (0.8, 0.01, 0.9), "冲向随机1个敌人造成{v}物理伤害并破甲",
          "Lao vào 1 kẻ địch ngẫu nhiên gây {v} sát thương vật lý và phá giáp"),
        S(1, "B", "神威", "Thần Uy", "javelin", (0.5, 0.01, 0.6), "投出三支长枪，每支造成{v}物理伤害",
          "Phóng ba ngọn trường thương, mỗi ngọn gây {v} sát thương vật lý", fx={"fly": 104300012}),
        S(2, "A", "铁骑", "Thiết Kỵ", "spear", (0.6, 0.01, 0.7), "冲向生命最高的敌人造成{v}物理伤害并破甲",
          "Lao vào kẻ địch có HP cao nhất gây {v} sát thương vật lý và phá giáp"),
        S(3, "P", "马术", "Mã Thuật", "none", (0.15, 0.01, 0.25), "有{v}几率反击", "Có {v} tỷ lệ phản kích"),
        S(4, "A", "西凉锦", "Tây Lương Cẩm", "none", (0.005, 0.005, 0.05), "反击时额外获得{v}属性",
          "Khi phản kích nhận thêm {v} thuộc tính")]),
    (1044, "huangzhong", "黄忠", "Hoàng Trung", 1, 1, 2, 2, 3, 5, 2, ("老当益壮的神射手", "Thần xạ thủ già mà càng dẻo dai"), [
        S(0, "N", "宝雕弓", "Bảo Điêu Cung", "arrow", (0.6, 0.01, 0.7), "对目标所在一列的敌人造成{v}物理伤害",
          "Gây {v} sát thương vật lý lên kẻ địch cùng cột với mục tiêu"),
        S(1, "B", "百步穿杨", "Bách Bộ Xuyên Dương", "arrow", (0.4, 0.01, 0.5), "对随机最多5个敌人造成{v}物理伤害，对有点燃印记者伤害更高",
          "Gây {v} sát thương vật lý lên tối đa 5 kẻ địch ngẫu nhiên, sát thương cao hơn với kẻ mang dấu Điểm Nhiên",
          fx={"fly": 104400012}),
        S(2, "A", "点燃", "Điểm Nhiên", "arrow", (0.6, 0.01, 0.7), "对法术攻击最高的敌人造成{v}物理伤害并施加点燃印记和箭毒",
          "Gây {v} sát thương vật lý lên kẻ địch có công phép cao nhất và đặt dấu Điểm Nhiên cùng tên độc"),
        S(3, "P", "老当益壮", "Lão Đương Ích Tráng", "none", (0.1, 0.01, 0.2), "提升自身和弓兵友军{v}物理攻击",
          "Tăng {v} công cho bản thân và quân ta cung binh"),
        S(4, "P", "克骑", "Khắc Kỵ", "none", (0.05, 0.01, 0.15), "降低骑兵敌人{v}攻击和防御",
          "Giảm {v} công và thủ của kẻ địch kỵ binh")]),
    (1045, "jiaxu", "贾诩", "Giả Hủ", 2, 2, 4, 2, 11, 5, 2, ("算无遗策的毒士", "Độc sĩ tính không sót kế"), [
        S(0, "N", "毒计", "Độc Kế", "poison", (0.8, 0.01, 0.9), "对随机1个敌人造成{v}法术伤害并使其中毒",
          "Gây {v} sát thương phép lên 1 kẻ địch ngẫu nhiên và khiến nó trúng độc"),
        S(1, "B", "乱武", "Loạn Vũ", "venom", (0.35, 0.01, 0.45), "发动三波攻击，每波对随机最多5个敌人造成{v}法术伤害",
          "Tung ba đợt tấn công, mỗi đợt gây {v} sát thương phép lên tối đa 5 kẻ địch ngẫu nhiên",
          fx={"target": 104500012}),
        S(2, "A", "完杀", "Hoàn Sát", "poison", (0.8, 0.01, 0.9), "对生命比例最低的敌人造成{v}法术伤害，濒死者将被处决",
          "Gây {v} sát thương phép lên kẻ địch có tỷ lệ HP thấp nhất, kẻ hấp hối sẽ bị xử quyết"),
        S(3, "P", "汲取", "Cấp Thủ", "none", (0.005, 0.005, 0.05), "回合开始时吸取敌人{v}最大生命分给友军",
          "Đầu lượt hút {v} HP tối đa của kẻ địch chia cho quân ta"),
        S(4, "P", "帷幕", "Duy Mạc", "none", (0.2, 0.01, 0.3), "有{v}几率免疫受到的攻击", "Có {v} tỷ lệ miễn nhiễm đòn tấn công")]),
    (1047, "pangtong", "庞统", "Bàng Thống", 2, 2, 2, 2, 8, 5, 2, ("凤雏先生", "Phượng Sồ tiên sinh"), [
        S(0, "N", "凤羽", "Phượng Vũ", "heal", (0.4, 0.01, 0.5), "为生命比例最低的友军恢复生命，治疗系数{v}",
          "Hồi HP cho quân ta có tỷ lệ HP thấp nhất, hệ số trị liệu {v}"),
        S(1, "B", "涅槃", "Niết Bàn", "heal", [0.3, 0.29, 0.28, 0.27, 0.26, 0.25, 0.24, 0.23, 0.22, 0.2],
          "消耗{v}当前生命复活一个阵亡友军，无阵亡友军时为友军治疗",
          "Tiêu hao {v} HP hiện tại để hồi sinh một quân ta đã tử trận, nếu không có thì trị liệu cho quân ta",
          fx={"target": 104700012}),
        S(2, "A", "连环计", "Liên Hoàn Kế", "venom", (1, 0.01, 1.1), "对生命比例最低的敌人造成{v}法术伤害，击杀时治疗友军",
          "Gây {v} sát thương phép lên kẻ địch có tỷ lệ HP thấp nhất, hạ gục thì trị liệu quân ta"),
        S(3, "P", "凤鸣", "Phượng Minh", "none", (0.01, 0.01, 0.1), "入场时提升随机友军{v}攻击",
          "Khi vào trận tăng {v} công cho quân ta ngẫu nhiên"),
        S(4, "P", "浴火", "Dục Hỏa", "none", (0.03, 0.03, 0.3), "阵亡后复活并为其他友军恢复{v}最大生命",
          "Sau khi tử trận hồi sinh và hồi {v} HP tối đa cho quân ta khác")]),
]

# Templates that fight with the kits above: enemy troops of the campaign lineups and the
# tutorial's named fighters. (id, name, Vietnamese, figure avatar, kit template, arms type, attack
# type, height, gender, hero type, quality, role line)
BORROWED = [
    (100, "黄巾刀兵", "Hoàng Cân Đao Binh", 1, 1, 1, 1, 1, 2, 3, 1, ("黄巾军的步卒", "Bộ tốt của quân Hoàng Cân")),
    (101, "黄巾枪兵", "Hoàng Cân Thương Binh", 2, 2, 1, 1, 1, 2, 1, 1, ("黄巾军的枪兵", "Thương binh của quân Hoàng Cân")),
    (102, "黄巾弓手", "Hoàng Cân Cung Thủ", 11, 11, 3, 1, 1, 2, 1, 1, ("黄巾军的弓手", "Cung thủ của quân Hoàng Cân")),
    (103, "黄巾骑兵", "Hoàng Cân Kỵ Binh", 6, 6, 2, 1, 1, 2, 1, 2, ("黄巾军的骑兵", "Kỵ binh của quân Hoàng Cân")),
    (104, "黄巾道士", "Hoàng Cân Đạo Sĩ", 27, 27, 9, 2, 1, 2, 2, 2, ("能起死回生的妖道", "Yêu đạo có thể cải tử hồi sinh")),
    (105, "黄巾渠帅", "Hoàng Cân Cừ Soái", 5, 5, 1, 1, 1, 2, 1, 3, ("黄巾军的头目", "Thủ lĩnh quân Hoàng Cân")),
    (2007, "白马骑尉", "Bạch Mã Kỵ Úy", 7, 7, 2, 1, 1, 2, 1, 3, ("擅长骑射的校尉", "Giáo úy giỏi kỵ xạ")),
    (2017, "随军医官", "Tùy Quân Y Quan", 21, 21, 8, 2, 1, 1, 2, 3, ("战场上的医官", "Y quan trên chiến trường")),
]

# ==== Fighter templates, avatars and sounds ====================================================

HERO_COLUMNS = (["id", "name", "description0", "description", "description2", "avatarId", "heroType", "attackType",
                 "country", "gender", "floorHeight", "armsType", "ability", "starNum", "starMax", "quality"] +
                ["upStarFrag%d" % k for k in range(1, 6)] + ["attrStar%d" % k for k in range(1, 6)] +
                ["qualityMax"] + ["skillId%d" % k for k in range(6)] + ["skillSequence"] +
                ["forceBase"] + ["force%sGrowth" % c for c in ("White", "Green", "Blue", "Purple", "Golden", "Red")] +
                ["intelligenceBase"] +
                ["intelligence%sGrowth" % c for c in ("White", "Green", "Blue", "Purple", "Golden", "Red")] +
                ["tiliBase"] + ["tili%sGrowth" % c for c in ("White", "Green", "Blue", "Purple", "Golden", "Red")] +
                ["hpBase", "physicAttackBase", "magicAttackBase", "physicDefendBase", "magicDefendBase", "violentBase",
                 "toughBase", "hitBase", "dodgeBase", "resistBase", "resistPercentBase", "magicResistBase",
                 "magicResistPercentBase", "exceptResistBase", "rebackBase", "rebackHurtBase", "energyBackBase",
                 "pierceDamageBase", "blockBase", "violentPercentBase", "courageBase", "knowledgeBase", "preShow",
                 "quality2", "tips"])
HERO_COMMENTS = (["编号", "名称", "定位", "描述", "描述2", "形象", "武将类型", "攻击类型", "国家", "性别", "高度",
                  "兵种", "特殊能力", "初始星级", "最高星级", "品质"] + ["%d星所需碎片" % k for k in range(1, 6)] +
                 ["%d星成长系数" % k for k in range(1, 6)] + ["最高品质"] + ["技能%d" % k for k in range(6)] +
                 ["技能顺序", "武力初始"] + ["武力成长%d" % q for q in range(1, 7)] + ["智力初始"] +
                 ["智力成长%d" % q for q in range(1, 7)] + ["体力初始"] + ["体力成长%d" % q for q in range(1, 7)] +
                 ["生命", "物攻", "法攻", "物防", "法防", "暴击", "韧性", "命中", "闪避", "格挡", "格挡效果", "抵抗",
                  "抵抗效果", "异常抵抗", "反击率", "反击伤害", "士气回复", "穿透", "减伤", "暴击伤害", "勇气", "学识",
                  "碎片预览", "资质", "备注"])
assert len(HERO_COLUMNS) == 80 and len(HERO_COMMENTS) == 80

MAIN_GROWTH = [1.2, 1.6, 2.1, 2.7, 3.4, 4.2]
STAR_FRAGS = [10, 20, 50, 100, 160]
STAR_RATES = [0.5, 0.6, 0.75, 1, 1.35]
HERO_TYPE_TEXT = {
    1: ("武力型武将，擅长正面冲杀", "Võ tướng thiên về vũ lực, giỏi xung sát chính diện"),
    2: ("智力型武将，擅长谋略与法术", "Võ tướng thiên về trí lực, giỏi mưu lược và pháp thuật"),
    3: ("体力型武将，擅长坚守与承伤", "Võ tướng thiên về thể lực, giỏi trấn thủ và gánh đòn"),
}
SLOT_OF_CLASS_IN_TURNS = ("A", "U")  # slots a fighter uses on its turns besides its normal attack


def skill_sequence(skills):
    """The order of a fighter's turns: normal attacks with its active skills between them."""
    turns = [s["slot"] for s in skills if s["cls"] in SLOT_OF_CLASS_IN_TURNS]
    if not turns:
        return "{0}"
    order = [0, 0, turns[0]] if len(turns) == 1 else [slot for t in turns for slot in (0, t)]
    return "{" + ",".join(str(slot) for slot in order) + "}"


def growths(hero_type, which):
    factor = 1 if hero_type == which else 0.6
    return [round(g * factor, 2) for g in MAIN_GROWTH]


# The world tasks' special abilities (EAbilityType) of a few heroes: 1 halves a task's time, 2 adds
# 10 to its success rate, 3 and 4 add 10 on a task longer than 7 hours or shorter than 4, 5 and 6
# on a task for one hero or for several.
HERO_ABILITIES = {1001: "[2]", 1005: "[1]", 1006: "[2,6]", 1014: "[3,6]", 1015: "[5]", 1022: "[4]"}


def hero_row(tid, name, role, avatar, hero_type, attack, country, gender, height, arms, quality, star, skill_ids,
             sequence, preshow, troop):
    cn, vn = name
    desc = tr("%s，%s。" % (cn, role[0]), "%s, %s." % (vn, role[1]))
    desc2 = tr(HERO_TYPE_TEXT[hero_type][0] + "。", HERO_TYPE_TEXT[hero_type][1] + ".")
    bases = {w: 50 if w == hero_type else 30 for w in (1, 2, 3)}
    hp = (600 if troop else 800) + (400 if hero_type == 3 else 0)
    return ([tid, tr(cn, vn), tr(role[0], role[1]), desc, desc2, avatar, hero_type, attack, country, gender, height,
             arms, HERO_ABILITIES.get(tid, ""), star, 5, quality] + STAR_FRAGS + STAR_RATES + [6] + skill_ids + [sequence] +
            [bases[1]] + growths(hero_type, 1) + [bases[2]] + growths(hero_type, 2) + [bases[3]] +
            growths(hero_type, 3) +
            [hp, 60, 60, 40, 40, 50, 50, 50, 50, 50, 0.3, 50, 0.3, 0, 0, 0, 0, 0, 0, 1.5, 0, 0, preshow,
             {3: 12, 4: 14, 5: 16, 6: 18}.get(quality, 10), ""])


def skill_ids_of(tid, skills):
    ids = [0] * 6
    for s in skills:
        ids[s["slot"]] = tid * 10000 + s["slot"]
    return ids


def icon_of(kit, slot, sid):
    if sid == 360000:
        return "image/icon/skill/ddb_kanji.jpg"
    return "image/icon/skill/%s_%d.jpg" % (kit, slot)


def fighters():
    rows = []
    kits = {}
    for tid, kit, cn, vn, arms, attack, height, gender, hero_type, skills in TROOPS:
        kits[tid] = skills
        for s in skills:
            add_skill(tid * 10000 + s["slot"], s, attack, icon_of(kit, s["slot"], tid * 10000 + s["slot"]))
        rows.append(hero_row(tid, (cn, vn), ("兵种", "Binh chủng"), tid, hero_type, attack, 4, gender, height, arms, 2,
                             1, skill_ids_of(tid, skills), skill_sequence(skills), 0, True))
    for tid, kit, cn, vn, hero_type, attack, country, gender, arms, quality, star, role, skills in HEROES:
        for s in skills:
            add_skill(tid * 10000 + s["slot"], s, attack, icon_of(kit, s["slot"], 0))
        rows.append(hero_row(tid, (cn, vn), role, tid, hero_type, attack, country, gender, 1, arms, quality, star,
                             skill_ids_of(tid, skills), skill_sequence(skills), 1, False))
    for tid, cn, vn, avatar, kit_tid, arms, attack, height, gender, hero_type, quality, role in BORROWED:
        skills = kits[kit_tid]
        rows.append(hero_row(tid, (cn, vn), role, avatar, hero_type, attack, 4, gender, height, arms, quality, 1,
                             skill_ids_of(kit_tid, skills), skill_sequence(skills), 1 if tid >= 2000 else 0,
                             tid < 2000))
    rows.sort(key=lambda r: r[0])
    write_csv("hero.csv", HERO_COMMENTS, HERO_COLUMNS, rows)


QUOTED_AVATARS = {  # id: figure folder, enter speed, hud offset, attack frame, skill frames
    1: ("character_daodunbing", 0.9, "{0, 130}", 6, (0, 0, 0, 0, 0)),
    2: ("character_changqiangbing", 0.95, "{0, 130}", 12, (23, 0, 0, 0, 0)),
    3: ("character_judunbing", 1.1, "{0, 130}", 12, (0, 0, 0, 0, 0)),
    4: ("character_shuangdaobing", 1, "{0, 130}", 0, (0, 0, 0, 0, 0)),
    5: ("character_hubenjun", 1, "{0, 130}", 6, (13, 0, 0, 0, 0)),
    6: ("character_qiangqibing", 1.1, "{0, 150}", 10, (0, 0, 0, 0, 0)),
}
LORDS = [(112211, "女主公", "character_zhugong_nv"), (112212, "男主公", "character_zhugong_nan")]
FEMALE_DIE = ("sound/voice/vioce_female_death03.mp3", "")
MALE_DIE = ("sound/voice/vioce_male_death01.mp3", "sound/voice/vioce_male_death02.mp3")
ATTACK_SOUND = {"blade": "sound/action/attack_daobing.mp3", "smash": "sound/action/attack_daobing.mp3",
                "spear": "sound/action/attack_qiangbing.mp3", "arrow": "sound/action/attack_gongbing.mp3",
                "bolt": "sound/action/attack_gongbing.mp3", "javelin": "sound/action/attack_gongbing.mp3",
                "stone": "sound/action/attack_qixie.mp3"}


def avatars_and_sounds():
    figures = []  # (id, editor's name, folder, height offset, gender, attack style, mounted)
    for tid, kit, cn, vn, arms, _a, height, gender, _t, skills in TROOPS:
        figures.append((tid, cn, "character_" + kit, arms, height, gender, skills[0]["style"]))
    for tid, kit, cn, vn, _t, _a, _c, gender, arms, _q, _s, _r, skills in HEROES:
        figures.append((tid, cn, "character_" + kit, arms, 1, gender, skills[0]["style"]))
    for tid, name, folder in LORDS:
        figures.append((tid, name, folder, 1, 1, 1 if tid == 112211 else 2, "blade"))
    rows, sounds = [], []
    for tid, name, folder, arms, height, gender, style in figures:
        if tid in QUOTED_AVATARS:
            folder, speed, hud, attack_frame, skill_frames = QUOTED_AVATARS[tid]
        else:
            speed = 1
            hud = "{0, 150}" if arms == 2 else ("{0, 180}" if arms == 6 else ("{0, 160}" if height == 2 else "{0, 130}"))
            attack_frame, skill_frames = 8, (15, 0, 0, 0, 0)
        rows.append([tid, name, "image/icon/hero/hero_%d.jpg" % tid, "image/icon/headicon/head_%d.jpg" % tid,
                     "image/icon/headicon/head_%d_mask.jpg" % tid, 3,
                     "animation/hero/%s/%s.json" % (folder, folder), "animation/hero/%s/%s.atlas" % (folder, folder),
                     speed, hud, attack_frame] + list(skill_frames))
        female = gender == 1
        run = "sound/action/ani_horse.mp3" if arms == 2 else "sound/action/ani_footsteps.mp3"
        sounds.append((tid, "run", run, ""))
        sounds.append((tid, "phyattack", ATTACK_SOUND.get(style, "sound/action/attack_fashi.mp3"), ""))
        sounds.append((tid, "skill1", "sound/action/vo_female.mp3" if female else "sound/action/vo_male.mp3", ""))
        sounds.append((tid, "die") + (FEMALE_DIE if female else MALE_DIE))
        sounds.append((tid, "behit", "sound/voice/vioce_female_hurt01.mp3" if female else
                       "sound/voice/vioce_male_hurt01.mp3", ""))
        if tid == 36:
            sounds.append((36, "skill2", "", ""))
    write_csv("avatar.csv", ["形象编号", "名称", "头像", "主公头像", "主公头像遮罩", "头像类型", "骨骼", "纹理",
                             "入场速度", "血条偏移", "普攻帧", "技能1帧", "技能2帧", "技能3帧", "技能4帧", "技能5帧"],
              ["templateId", "name", "headIcon", "lordhead", "lordheadmask", "lordheadType", "bone", "texture",
               "enterSpeed", "hudOffset", "phyAttackFrame", "skill1Frame", "skill2Frame", "skill3Frame",
               "skill4Frame", "skill5Frame"], rows)
    write_csv("avatarsound.csv", ["形象编号", "动作", "音效1", "音效2"], ["avatarId", "sequenceId", "sound1", "sound2"],
              sounds)


SKILL_COLUMNS = (["id", "name", "descriptionEx", "descBase"] + ["descLevel%d" % n for n in range(1, 11)] +
                 ["icon", "defaultOpen", "maxLevel", "needHeroStar"] + ["up%dNeedHeroLvl" % n for n in range(1, 11)] +
                 ["up%dNeedSkillPoint" % n for n in range(1, 11)] +
                 ["damageType", "commonEffectId", "riseEffectId", "riseEffectAttackId", "flyEffectId", "hitEffectId",
                  "targetEffectId", "skillType", "skillClass"])
SKILL_COMMENTS = (["", "技能名称", "策划说明", "基础描述"] + ["%d级描述" % n for n in range(1, 11)] +
                  ["图标", "默认开启", "最高等级", "所需星级"] + ["%d级所需武将等级" % n for n in range(1, 11)] +
                  ["%d级所需技能点" % n for n in range(1, 11)] +
                  ["伤害类型", "普通特效", "起手特效", "起手攻击特效", "飞行特效", "受击特效", "目标特效", "元素",
                   "技能分类"])
assert len(SKILL_COLUMNS) == 47


def god_skills():
    """Treasure skills: equipment id x 100 + grade x 10 + 1. The "*" of a description is the
    value the god-equipment handler computes from the treasure's attributes."""
    for gid, skills in GOD_SKILLS.items():
        for grade, (name, vn, desc, desc_vn) in enumerate(skills, 1):
            text = tr(desc, desc_vn)
            damage = 2 if gid == 1 and grade == 1 else 1
            SKILLS.append([gid * 100 + grade * 10 + 1, tr(name, vn), desc, text] + [text] * 10 +
                          ["image/icon/skill/legend_%d_%d.jpg" % (gid, grade), 1, 10, 1] + [1] * 10 +
                          NORMAL_POINTS + [damage, 0, 0, 0, 0, 1003 if grade == 1 else 0, 0, 0,
                                           1 if grade == 1 else 4])


# ==== Buffs ===================================================================================
# Kinds: 1000-1004 controls, 2001-2018 properties, 3001-3004 immunities, 4001 undying count-down,
# 4002-4005 shields, 5001-5005 element marks, 6001-6002 timed HP and MP, 7001-7007 hero states;
# -1 for rows the skill itself serves. Positive buffs are not dispellable (subType 0): cleansing
# removes every dispellable buff of a fighter.

BUFFS = [  # id, name, Vietnamese, description, Vietnamese, kind, param1, param2, replaceadd, round, subType,
    # ownerDiedDisappear, bossImmune
    (1, "昏迷", "Hôn Mê", "无法行动", "Không thể hành động", 1000, 0, 0, 1, 1, 1, 0, 1),
    (2, "眩晕", "Choáng", "技能被打断", "Kỹ năng bị ngắt", 1001, 0, 0, 1, 0, 0, 0, 1),
    (3, "麻痹", "Tê Liệt", "可能失去行动机会", "Có thể mất lượt hành động", 1002, 0, 0, 1, 1, 1, 0, 1),
    (4, "魅惑", "Mê Hoặc", "攻击自己的友军", "Tấn công chính quân mình", 1003, 0, 0, 1, 1, 1, 0, 1),
    (5, "沉默", "Câm Lặng", "无法释放技能", "Không thể dùng kỹ năng", 1004, 0, 0, 1, 2, 1, 0, 1),
    (6, "破防", "Phá Giáp", "物理防御降低10%", "Giảm 10% thủ", 2002, -0.1, 0, 1, 3, 1, 0, 0),
    (7, "恻隐", "Trắc Ẩn", "物理和法术攻击各降低10%", "Giảm 10% công và công phép", 2007, -0.1, -0.1, 1, 3, 1, 0, 0),
    (8, "药毒", "Dược Độc", "法术防御降低10%", "Giảm 10% thủ phép", 2004, -0.1, 0, 1, 3, 1, 0, 0),
    (9, "诅咒", "Nguyền Rủa", "物理和法术防御各降低5%", "Giảm 5% thủ và thủ phép", 2008, -0.05, -0.05, 1, 5, 1, 0, 0),
    (10, "铁甲", "Thiết Giáp", "免疫物理伤害", "Miễn nhiễm sát thương vật lý", 3001, 0, 0, 1, 1, 0, 0, 0),
    (11, "迷踪步", "Mê Tung Bộ", "免疫一切伤害", "Miễn nhiễm mọi sát thương", 3003, 0, 0, 1, 1, 0, 0, 0),
    (12, "推进", "Đẩy Lùi", "被击退", "Bị đẩy lùi", -1, 0, 0, 1, 30, 0, 0, 0),
    (13, "侧移", "Né Sang", "向侧面移动", "Di chuyển sang bên", -1, 0, 0, 1, 30, 0, 0, 0),
    (17, "雷电", "Lôi Điện", "受到的雷属性伤害提升20%", "Nhận thêm 20% sát thương hệ lôi", 5002, 0.2, 0, 1, 2, 1, 0, 0),
    (18, "引火", "Dẫn Hỏa", "受到的火属性伤害提升20%", "Nhận thêm 20% sát thương hệ hỏa", 5004, 0.2, 0, 1, 2, 1, 0, 0),
    (20, "坚壁", "Kiên Bích", "物理防御提升20%", "Tăng 20% thủ", 2002, 0.2, 0, 1, 2, 0, 0, 0),
    (21, "武圣", "Võ Thánh", "物理攻击提升20%", "Tăng 20% công", 2001, 0.2, 0, 1, 2, 0, 0, 0),
    (22, "鹰视狼顾", "Ưng Thị Lang Cố", "物理和法术防御各提升15%", "Tăng 15% thủ và thủ phép", 2009, 0.15, 0.15, 1, 2,
     0, 0, 0),
    (23, "蛮王之力", "Sức Mạnh Man Vương", "生命上限提升10%", "Tăng 10% HP tối đa", 2017, 0.1, 0, 1, 3, 0, 0, 0),
    (26, "忠义之气", "Khí Trung Nghĩa", "物理攻击提升10%", "Tăng 10% công", 2001, 0.1, 0, 1, 3, 0, 0, 0),
    (28, "流血", "Chảy Máu", "每回合损失3%最大生命", "Mỗi hiệp mất 3% HP tối đa", 2016, -0.03, 0, 1, 3, 1, 0, 0),
    (29, "箭毒", "Tên Độc", "每秒损失2%最大生命", "Mỗi giây mất 2% HP tối đa", 6001, -0.02, 5, 1, 1, 1, 0, 0),
    (30, "骨毒", "Cốt Độc", "每回合损失3%最大生命", "Mỗi hiệp mất 3% HP tối đa", 2016, -0.03, 0, 1, 3, 1, 0, 0),
    (31, "蚀骨毒", "Thực Cốt Độc", "每秒损失3%最大生命", "Mỗi giây mất 3% HP tối đa", 6001, -0.03, 4, 1, 1, 1, 0, 0),
    (32, "重创", "Trọng Thương", "物理防御降低15%", "Giảm 15% thủ", 2002, -0.15, 0, 1, 2, 1, 0, 0),
    (33, "道法", "Đạo Pháp", "法术攻击提升", "Tăng công phép", 2003, 0.2, 0, 1, 3, 0, 0, 0),
    (34, "死亡倒计时", "Đếm Ngược Tử Vong", "倒计时结束后死亡", "Tử vong khi đếm ngược kết thúc", 4001, 0, 0, 1, 1, 0, 0,
     1),
    (36, "回春", "Hồi Xuân", "每回合恢复5%最大生命", "Mỗi hiệp hồi 5% HP tối đa", 2016, 0.05, 0, 1, 2, 0, 0, 0),
    (37, "护盾", "Hộ Thuẫn", "吸收伤害", "Hấp thụ sát thương", 4002, 100, 0, 1, 3, 0, 0, 0),
    (40, "西凉铁骑", "Tây Lương Thiết Kỵ", "物理攻击提升10%", "Tăng 10% công", 2001, 0.1, 0, 1, 3, 0, 0, 0),
    (43, "倾城", "Khuynh Thành", "物理和法术攻击各降低15%", "Giảm 15% công và công phép", 2007, -0.15, -0.15, 1, 2, 1,
     0, 0),
    (45, "狼顾印记", "Dấu Lang Cố", "法术防御降低10%", "Giảm 10% thủ phép", 2004, -0.1, 0, 1, 2, 1, 0, 0),
    (46, "凤鸣", "Phượng Minh", "物理攻击提升", "Tăng công", 2001, 0.05, 0, 1, 30, 0, 0, 0),
    (47, "魏武之风", "Phong Thái Ngụy Vũ", "物理攻击提升5%", "Tăng 5% công", 2001, 0.05, 0, 1, 30, 0, 0, 0),
    (49, "护体", "Hộ Thể", "生命上限大幅提升", "Tăng mạnh HP tối đa", 2017, 2, 0, 1, 99, 0, 0, 0),
    (50, "坚守", "Kiên Thủ", "物理和法术防御各提升50%", "Tăng 50% thủ và thủ phép", 2009, 0.5, 0.5, 1, 99, 0, 0, 0),
    (51, "首领光环", "Hào Quang Thủ Lĩnh", "物理攻击和防御各提升20%", "Tăng 20% công và thủ", 2005, 0.2, 0.2, 1, 99, 0, 0,
     0),
    (52, "魔王", "Ma Vương", "生命上限提升100%", "Tăng 100% HP tối đa", 2017, 1, 0, 1, 99, 0, 0, 0),
    (54, "铁壁", "Thiết Bích", "受到的物理伤害降低", "Giảm sát thương vật lý phải nhận", 3004, 0, 0, 1, 2, 0, 0, 0),
    (55, "集火", "Tập Hỏa", "受到的伤害提升20%", "Nhận thêm 20% sát thương", 7002, 0.2, 0, 1, 2, 0, 0, 0),
    (58, "蓄力", "Súc Lực", "正在蓄力", "Đang tích lực", 7001, 0, 0, 1, 99, 0, 0, 0),
    (59, "暴风印记", "Dấu Bão Tố", "被孙策标记", "Bị Tôn Sách đánh dấu", 7003, 0, 0, 2, 99, 0, 0, 0),
    (60, "风蚀", "Phong Thực", "受到的风属性伤害提升20%", "Nhận thêm 20% sát thương hệ phong", 5001, 0.2, 0, 1, 2, 1, 0,
     0),
    (61, "水浸", "Thủy Tẩm", "受到的水属性伤害提升20%", "Nhận thêm 20% sát thương hệ thủy", 5003, 0.2, 0, 1, 2, 1, 0, 0),
    (62, "碎裂", "Toái Liệt", "受到的土属性伤害提升20%", "Nhận thêm 20% sát thương hệ thổ", 5005, 0.2, 0, 1, 2, 1, 0, 0),
    (63, "点燃印记", "Dấu Điểm Nhiên", "被黄忠标记", "Bị Hoàng Trung đánh dấu", 7007, 0, 0, 1, 99, 0, 0, 0),
    (64, "穿骨箭毒", "Tên Độc Xuyên Cốt", "每回合损失3%最大生命", "Mỗi hiệp mất 3% HP tối đa", 2016, -0.03, 0, 1, 2, 1,
     0, 0),
    (103, "试炼铁甲", "Thiết Giáp Thí Luyện", "免疫物理伤害", "Miễn nhiễm sát thương vật lý", 3001, 0, 0, 1, 99, 0, 0, 0),
    (104, "试炼法盾", "Pháp Thuẫn Thí Luyện", "免疫法术伤害", "Miễn nhiễm sát thương phép", 3002, 0, 0, 1, 99, 0, 0, 0),
    (201, "藤甲之盾", "Khiên Đằng Giáp", "吸收伤害", "Hấp thụ sát thương", 4002, 100, 0, 1, 3, 0, 0, 0),
    (202, "玄武之盾", "Khiên Huyền Vũ", "吸收伤害", "Hấp thụ sát thương", 4002, 100, 0, 1, 3, 0, 0, 0),
    (203, "无畏", "Vô Úy", "由周泰承受伤害", "Chu Thái gánh sát thương thay", 7004, 0, 0, 1, 99, 0, 0, 0),
    (204, "不屈", "Bất Khuất", "濒死不倒", "Hấp hối không ngã", 7005, 0, 0, 1, 2, 0, 0, 0),
    (205, "暗袭", "Ám Tập", "隐身", "Ẩn thân", 7006, 0, 0, 1, 99, 0, 0, 0),
]


def buffs():
    rows = []
    for bid, name, vn, desc, desc_vn, kind, p1, p2, ra, rounds, sub, owner, boss in BUFFS:
        rows.append((bid, tr(name, vn), tr(desc, desc_vn), "", kind, p1, p2, ra, rounds, sub, owner, boss))
    write_csv("buff.csv", ["编号", "名称", "描述", "图标", "类型", "参数1", "参数2", "叠加方式", "持续回合", "可驱散",
                           "施放者死亡消失", "首领免疫"],
              ["id", "name", "description", "icon", "buffType", "param1", "param2", "replaceadd", "round", "subType",
               "ownerDiedDisappear", "bossImmune"], rows)


# ==== Effects =================================================================================

def spine(name):
    return "effect/spine/%s/%s" % (name, name)


EFFECTS = [  # id, name, sound, picture, loop, seconds, bone, x, y, rotate, behind, on fighter, sequence,
    # time scale, scale
    (1001, "金属受击", "sound/se_fight_attack_blood.mp3", "fxccbi/behit_metal.ccbi", 0, 0.27, "fxdummy_behit", 0, 0,
     1, 0, 0, "animation", 0, 1),
    (1002, "鲜血受击", "sound/se_fight_attack_blood.mp3", "fxccbi/behit_blood.ccbi", 0, 0.4, "fxdummy_behit", 0, 0, 1,
     0, 0, "animation", 0, 1),
    (1003, "法术受击", "sound/skill_fire_hit.mp3", "fxccbi/behit_spell.ccbi", 0, 0.4, "fxdummy_behit", 0, 0, 1, 0, 0,
     "animation", 0, 1),
    (1004, "器械受击", "sound/se_fight_attack_hit2.mp3", "fxccbi/behit_qixie.ccbi", 0, 0.3334, "fxdummy_behit", 0, 0,
     1, 0, 0, "animation", 0, 1),
    (2001, "刀攻击", "sound/se_fight_attack.mp3", "fxccbi/attack_daoguang1.ccbi", 0, 0.17, "fxdummy_behit", 50, 0, 1,
     0, 0, "animation", 0, 1),
    (2002, "枪攻击", "sound/skill_ice_attack.mp3", "fxccbi/attack_lr_qiang.ccbi", 0, 0.17, "fxdummy_behit", 50, 0, 1,
     0, 0, "animation", 0, 1),
    (2003, "箭攻击", "sound/skill_dragon_howl.mp3", "fxccbi/attack_lr_jian.ccbi", 0, 1, "fxdummy_behit", 10, 0, 1, 0,
     0, "animation", 0, 1),
    (2004, "雷属性攻击", "sound/se_fight_attack_hit.mp3", "fxccbi/attack_lr_thunder.ccbi", 0, 1, "fxdummy_behit", 10,
     0, 1, 0, 0, "animation", 0, 1),
    (2005, "火属性攻击", "sound/skill_fire_attack.mp3", "fxccbi/attack_lr_fire.ccbi", 0, 1, "fxdummy_behit", 10, 0, 1,
     0, 0, "animation", 0, 1),
    (2006, "毒属性攻击", "sound/skill_shield_attack.mp3", "fxccbi/attack_lr_poison.ccbi", 0, 1, "fxdummy_behit", 10,
     0, 1, 0, 0, "animation", 0, 1),
    (3001, "箭矢", "", spine("missile_jian"), 0, 0, "fxdummy_attack", 20, 0, 1, 0, 0, "animation", 0, 1),
    (3002, "投枪", "", spine("missile_qiang"), 0, 0, "fxdummy_attack", 20, 0, 1, 0, 0, "animation", 0, 1),
    (3003, "石块", "sound/action/effect_baozha.mp3", spine("missile_shitou"), 0, 0, "fxdummy_attack", 20, 20, 1, 0, 0,
     "animation", 0, 1),
    (3004, "弩箭", "", spine("missile_nu"), 0, 0, "fxdummy_attack", 20, 0, 1, 0, 0, "animation", 0, 1),
    (3005, "法球", "", spine("missile_fashu"), 0, 0, "fxdummy_attack", 20, 0, 1, 0, 0, "animation", 1, 1),
    (3006, "火球", "sound/skill_fire_attack.mp3", spine("missile_huoqiu"), 0, 0, "fxdummy_attack", 20, 0, 1, 0, 0,
     "animation", 1, 1),
    (3007, "毒镖", "", spine("missile_du"), 0, 0, "fxdummy_attack", 20, 0, 1, 0, 0, "animation", 0, 1),
    (4001, "入场烟尘", "", spine("yanchen"), 1, 0, "fxdummy_behit", 0, -60, 1, 1, 1, "animation", 0, 1),
    (5001, "技能蓄力", "sound/action/skill_start.mp3", spine("skill_qi"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1,
     "animation", 1, 1),
    (5002, "增益光环", "", spine("skill_buff"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 1, 1),
    (5003, "治疗", "sound/se_fight_magic_heal.mp3", spine("skill_zhiliao"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1,
     "animation", 1, 1),
    (5004, "爆炸", "sound/action/effect_baozha.mp3", spine("skill_baozha"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 0,
     "animation", 1, 1),
    (5005, "雷击", "sound/se_fight_attack_hit.mp3", spine("skill_leidian"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 0,
     "animation", 1, 1),
    (5006, "火焰", "sound/skill_fire_attack.mp3", spine("skill_huoyan"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 0,
     "animation", 1, 1),
    (5007, "毒雾", "sound/skill_shield_attack.mp3", spine("skill_duwu"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 0,
     "animation", 1, 1),
    # Effects the battle rules and skills name by id.
    (230000, "舞姬水袖", "", spine("missile_fashu"), 0, 0, "fxdummy_attack", 20, 0, 1, 0, 0, "animation", 0, 1),
    (340000, "死士火焰", "sound/skill_fire_attack.mp3", spine("skill_huoyan"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1,
     "animation", 1, 1),
    (1600012, "落石", "", spine("missile_shitou"), 1, 0, "fxdummy_attack", 0, 0, 0, 0, 0, "animation", 0, 1.5),
    (1600013, "落石爆炸", "sound/action/effect_baozha.mp3", spine("skill_baozha"), 0, 0, "fxdummy_behit", 0, 0, 0, 0,
     0, "animation", 1, 1.5),
    (2500012, "炼魂", "", spine("skill_duwu"), 0, 0, "fxdummy_behit", 0, 0, 1, 0, 0, "animation", 1, 1),
    (100300002, "妙手回春", "sound/se_fight_magic_heal.mp3", spine("skill_zhiliao"), 0, 0, "fxdummy_behit", 0, 0, 0,
     0, 1, "animation", 1, 1),
    (100700012, "白马义从", "", spine("missile_jian"), 0, 0, "fxdummy_attack", 20, 0, 1, 0, 0, "animation", 0, 1),
    (101400012, "狼顾", "", spine("skill_duwu"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 0, "animation", 0, 1),
    (101500012, "结义连线", "", spine("liubei_jieyi"), 1, 20000, "fxdummy_behit", 0, 0, 0, 1, 1, "animation", 0, 1),
    (101500021, "礼贤", "", spine("skill_qi"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 1, 1),
    (101500022, "礼贤光环", "", spine("skill_buff"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 1, 1),
    (101500023, "仁德", "", spine("skill_buff"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 1, 1),
    (101500024, "仁德光环", "", spine("skill_zhiliao"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 1, 1),
    (101600012, "挟令诸侯", "sound/action/skill_start.mp3", spine("skill_qi"), 0, 0, "fxdummy_behit", 0, 0, 1, 0, 1,
     "animation", 1, 1),
    (102700002, "羽扇风刃", "", spine("missile_fashu"), 0, 0, "fxdummy_attack", 20, 0, 1, 0, 0, "animation", 0, 1),
    (104300012, "神威", "", spine("missile_qiang"), 0, 0, "fxdummy_attack", 20, 0, 1, 0, 0, "animation", 0, 1),
    (104400012, "百步穿杨", "", spine("missile_jian"), 0, 0, "fxdummy_attack", 0, 0, 1, 0, 0, "animation", 0, 1),
    (104500012, "乱武", "", spine("skill_duwu"), 0, 0, "fxdummy_behit", 0, 0, 1, 0, 0, "animation", 1, 1),
    (104700012, "涅槃", "sound/se_fight_magic_heal.mp3", spine("skill_zhiliao"), 0, 0, "fxdummy_behit", 0, 0, 0, 0,
     1, "animation", 1, 1),
    (10200002, "十胜十败", "sound/skill_dragon_howl.mp3", spine("skill_qi"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1,
     "animation", 1, 1),
    (10200004, "遗志", "", spine("skill_buff"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 1, 1),
    # Treasures.
    (8881111, "太平要术", "", spine("legend_taipingyaoshu"), 0, 0, "fxdummy_behit", 0, 0, 1, 0, 0, "animation", 0, 1),
    (8881112, "太平要术天雷", "", spine("skill_leidian"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 0, "animation", 0, 2),
    (8882111, "黄金虎符", "", spine("legend_huangjinhufu"), 0, 0, "fxdummy_behit", 0, 0, 1, 0, 0, "animation", 0, 1),
    (8883111, "药王金针", "", spine("legend_yaowangjinzhen"), 0, 0, "fxdummy_behit", 0, 0, 1, 0, 0, "animation", 0, 1),
    (8884111, "传国玉玺", "", spine("legend_chuanguoyuxi"), 0, 0, "fxdummy_behit", 0, 0, 1, 0, 0, "animation", 0, 1),
    (8885111, "玄武披风", "", spine("legend_xuanwupifeng"), 0, 0, "fxdummy_behit", 0, 0, 1, 0, 0, "animation", 0, 1),
    (8886111, "南蛮藤甲", "", spine("legend_nanmantengjia"), 0, 0, "fxdummy_behit", 0, 0, 1, 0, 0, "animation", 0, 1),
    (8886112, "藤甲缠绕", "", spine("skill_buff"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 0, 1),
    (123001, "增益", "", spine("skill_buff"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 1, 1),
    (123003, "攻击增益", "", spine("skill_buff"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 1, 1),
    (123004, "生命增益", "", spine("skill_zhiliao"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 1, 1),
    (123005, "士气削减", "", spine("skill_duwu"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 1, 1),
    (123006, "生命削减", "", spine("skill_huoyan"), 0, 0, "fxdummy_behit", 0, 0, 0, 0, 1, "animation", 1, 1),
]


def effects():
    write_csv("effect.csv", ["特效编号", "名称", "音效", "特效文件", "循环", "持续时间", "挂点", "X偏移", "Y偏移",
                             "随朝向翻转", "在武将后面", "挂在武将上", "动画名", "加速播放", "缩放"],
              ["templateId", "name", "sound", "layoutFile", "loop", "durationTime", "dummy", "attackEffectPosX",
               "attackEffectPosY", "rotateY", "heroBehide", "parentNode", "sequenceName", "timeScale", "scale"],
              sorted(EFFECTS))


# ==== Fates ===================================================================================
# Kinds: 1 with heroes, 2 with items. Attributes: 1 attack, 2 defence, 3 HP.

FATES = [  # hero, kind, name, Vietnamese, condition, attribute, share
    (1001, 1, "五虎上将", "Ngũ Hổ Thượng Tướng", "[1002,1021,1043,1044]", 2, 0.32),
    (1001, 2, "血染沙场", "Huyết Nhiễm Sa Trường", "[1001024]", 1, 0.24),
    (1001, 1, "桃园结义", "Kết Nghĩa Vườn Đào", "[1015]", 3, 0.25),
    (1015, 1, "桃园结义", "Kết Nghĩa Vườn Đào", "[1001]", 3, 0.25),
    (1015, 1, "如鱼得水", "Như Cá Gặp Nước", "[1027]", 1, 0.3),
    (1027, 1, "如鱼得水", "Như Cá Gặp Nước", "[1015]", 2, 0.3),
    (1027, 1, "卧龙凤雏", "Ngọa Long Phượng Sồ", "[1047]", 1, 0.28),
    (1027, 2, "羽扇纶巾", "Vũ Phiến Luân Cân", "[1001022]", 1, 0.24),
    (1047, 1, "卧龙凤雏", "Ngọa Long Phượng Sồ", "[1027]", 1, 0.28),
    (1021, 1, "五虎上将", "Ngũ Hổ Thượng Tướng", "[1001,1002,1043,1044]", 2, 0.32),
    (1021, 2, "龙胆", "Long Đảm", "[1001018]", 1, 0.24),
    (1043, 1, "西凉父子", "Cha Con Tây Lương", "[1010]", 1, 0.25),
    (1043, 1, "五虎上将", "Ngũ Hổ Thượng Tướng", "[1001,1002,1021,1044]", 2, 0.32),
    (1044, 1, "五虎上将", "Ngũ Hổ Thượng Tướng", "[1001,1002,1021,1043]", 2, 0.32),
    (1010, 1, "西凉父子", "Cha Con Tây Lương", "[1043]", 3, 0.25),
    (1016, 1, "魏武挥鞭", "Ngụy Vũ Huy Tiên", "[1020,1014]", 1, 0.3),
    (1016, 1, "古之恶来", "Ác Lai Thời Nay", "[1034]", 2, 0.26),
    (1016, 2, "倚天青釭", "Ỷ Thiên Thanh Công", "[1001013]", 1, 0.24),
    (1034, 1, "古之恶来", "Ác Lai Thời Nay", "[1016]", 2, 0.26),
    (1020, 1, "魏武挥鞭", "Ngụy Vũ Huy Tiên", "[1016]", 1, 0.3),
    (1014, 1, "魏武挥鞭", "Ngụy Vũ Huy Tiên", "[1016]", 1, 0.3),
    (1013, 1, "连环计", "Liên Hoàn Kế", "[1005,1006]", 1, 0.32),
    (1013, 2, "人中吕布", "Nhân Trung Lữ Bố", "[1001021,1003011]", 1, 0.3),
    (1005, 1, "连环计", "Liên Hoàn Kế", "[1013,1006]", 3, 0.3),
    (1006, 1, "连环计", "Liên Hoàn Kế", "[1013,1005]", 3, 0.3),
    (1029, 1, "江东猛虎", "Mãnh Hổ Giang Đông", "[1030]", 1, 0.28),
    (1029, 2, "古锭刀", "Cổ Đĩnh Đao", "[1001017]", 1, 0.24),
    (1030, 1, "江东猛虎", "Mãnh Hổ Giang Đông", "[1029]", 1, 0.28),
    (1030, 1, "江东二乔", "Giang Đông Nhị Kiều", "[1022]", 2, 0.26),
    (1022, 1, "江东二乔", "Giang Đông Nhị Kiều", "[1030]", 3, 0.26),
    (1018, 1, "东吴栋梁", "Rường Cột Đông Ngô", "[1041]", 1, 0.28),
    (1041, 1, "东吴栋梁", "Rường Cột Đông Ngô", "[1018]", 2, 0.28),
    (1003, 1, "神医", "Thần Y", "[1016]", 3, 0.25),
    (1045, 1, "毒士", "Độc Sĩ", "[1016,1020]", 1, 0.3),
    (1036, 1, "抬棺决战", "Đài Quan Quyết Chiến", "[1001]", 1, 0.28),
    (1011, 1, "七擒七纵", "Thất Cầm Thất Túng", "[1027]", 3, 0.3),
    (1007, 1, "白马义从", "Bạch Mã Nghĩa Tòng", "[1021]", 1, 0.26),
    (1009, 1, "荆州之主", "Chủ Nhân Kinh Châu", "[1015]", 2, 0.25),
    (1025, 1, "洛神", "Lạc Thần", "[1016]", 1, 0.28),
    (1026, 1, "夫唱妇随", "Phu Xướng Phụ Tùy", "[1027]", 1, 0.3),
]


def fates():
    names = {tid: cn for tid, _k, cn, *_ in HEROES}
    vn_names = {tid: vn for tid, _k, _c, vn, *_ in HEROES}
    rows = []
    for hero, kind, name, vn, cond, attr, share in FATES:
        ids = [int(x) for x in cond.strip("[]").split(",")]
        partners = [names.get(i, ITEM_CN.get(i, str(i))) for i in ids]
        partners_vn = [vn_names.get(i, ITEM_NAMES.get(i, str(i))) for i in ids]
        rows.append((hero, kind, tr(name, vn), cond, attr, share, tr(names[hero], vn_names[hero]),
                     tr("、".join(partners), ", ".join(partners_vn))))
    write_csv("fate.csv", ["武将", "缘分类型", "缘分名称", "缘分条件", "加成属性", "加成比例", "武将名", "条件名"],
              ["templateId", "fateType", "fateName", "fateCondition", "fateAttr", "growthPercent", "desc", "desc2"],
              rows)


# ==== Award boxes, shop goods and tavern pools ===================================================
# Award types (EAwardType): 1 gold, 2 diamonds, 3 food, 4 hero, 5 item fragment, 6 item,
# 7 skill points, 9 hero fragment, 12 stamina.

def award_boxes():
    test_items = [4001001, 4001002, 4001003, 4002001, 4002002, 4003001, 4009001, 9000001, 9000006, 9000007,
                  3004001, 3005001, 3006001, 3007001, 3008001, 1001001, 1002001, 1003001, 1004001, 1005001, 1006001,
                  1001002, 4001004]
    weights = [500, 200, 100]
    rows = [(1001, 6, tid, 1, weights[n % 3], 0, "测试随机箱", ITEM_CN[tid]) for n, tid in enumerate(test_items)]
    rows += [(2001, 6, 4001001, 5, 400, 1, "新手礼包", ITEM_CN[4001001]),
             (2001, 6, 4001002, 2, 300, 1, "新手礼包", ITEM_CN[4001002]),
             (2001, 6, 4002001, 2, 200, 1, "新手礼包", ITEM_CN[4002001]),
             (2001, 1, -1, 20000, 100, 1, "新手礼包", "金币")]
    rows += [(2002, 6, family * 1000 + lv, 1, 300 if lv == 1 else 100, 1, "宝石箱", ITEM_CN[family * 1000 + lv])
             for family in (3004, 3005, 3006, 3007, 3008) for lv in (1, 2)]
    rows += [(2003, 4, 1022, 1, 50, 1, "名将宝箱", "大乔"), (2003, 4, 1009, 1, 50, 1, "名将宝箱", "刘表"),
             (2003, 9, 1001, 10, 300, 1, "名将宝箱", "关羽碎片"), (2003, 9, 1021, 10, 300, 1, "名将宝箱", "赵云碎片"),
             (2003, 9, 1016, 10, 300, 1, "名将宝箱", "曹操碎片")]
    write_csv("item_awardBox.csv", ["随机池", "奖励类型", "模板编号", "数量", "权重", "预览", "备注", "奖励内容"],
              ["randType", "awardType", "templateId", "count", "probability", "bPreview", "rem", "rem"], rows)


def shop():
    goods = [  # shop (1 normal, 2 arena, 3 legion, 4 expedition, 5 mystery), template, kind, levels, VIP
        (1, 4001001, 1, 1, 100, 0), (1, 4001002, 1, 10, 100, 0), (1, 4002001, 1, 1, 100, 0),
        (1, 4003001, 1, 5, 100, 0), (1, 9000001, 1, 1, 100, 0), (1, 9000006, 1, 20, 100, 0),
        (1, 3004001, 1, 15, 100, 0), (1, 3005001, 1, 15, 100, 0), (1, 3006001, 1, 15, 100, 0),
        (2, 1001, 4, 13, 100, 0), (2, 1021, 4, 13, 100, 0), (2, 1043, 4, 20, 100, 0), (2, 1001020, 2, 13, 100, 0),
        (2, 9000002, 1, 13, 100, 0), (3, 9000003, 1, 18, 100, 0), (3, 1044, 4, 18, 100, 0),
        (3, 4001003, 1, 18, 100, 0), (4, 1013, 4, 28, 100, 0), (4, 1047, 4, 28, 100, 0), (4, 9000008, 1, 28, 100, 0),
        (5, 1027, 4, 30, 100, 2), (5, 1014, 4, 30, 100, 2), (5, 1001024, 2, 30, 100, 2), (5, 4001004, 1, 30, 100, 2),
    ]
    rows = []
    for n, (shop_type, tid, kind, level, clear, vip) in enumerate(goods, 1):
        rows.append((n, shop_type, tid, kind, level, clear, vip, 2 if shop_type == 1 else 1, 50 * (kind + 1), 1, 0,
                     0, "00:00:00", 0, "23:59:59", 0, "", 0, "", 1, n, 100, ""))
    write_csv("shop.csv", ["编号", "商店类型", "物品编号", "物品类型", "出现等级", "消失等级", "VIP等级", "货币类型",
                           "价格", "数量", "是否打折", "开始日", "开始时间", "结束日", "结束时间", "打折开始日",
                           "打折开始时间", "打折结束日", "打折结束时间", "折扣", "格子", "权重", "备注"],
              ["index", "shopType", "itemId", "shopItemType", "comeOutLevel", "clearLevel", "viplvl", "moneyType",
               "price", "count", "isSale", "beginday", "begintm", "endday", "endtm", "discountBeginDay",
               "discountbegintm", "discountEndDay", "discountendtm", "discount", "grid", "rand", "desc"], rows)


def bar_rewards():
    rows = []
    common = [1009, 1022, 2007, 2017, 1006, 1007, 1010, 1011, 1034, 1036, 1041]
    advance = [1001, 1003, 1005, 1013, 1014, 1015, 1016, 1018, 1020, 1021, 1025, 1026, 1027, 1029, 1030, 1043, 1044,
               1045, 1047]
    names = {tid: cn for tid, _k, cn, *_ in HEROES}
    names.update({tid: cn for tid, cn, *_ in BORROWED})
    for tid in common:
        rows.append((1, 4, tid, 1, 100, 1, "普通招募", names[tid], ""))
        rows.append((1, 9, tid, 5, 300, 0, "普通招募", names[tid] + "碎片", ""))
    for tid in advance:
        rows.append((2, 4, tid, 1, 20, 1, "高级招募", names[tid], ""))
        rows.append((2, 9, tid, 10, 200, 0, "高级招募", names[tid] + "碎片", ""))
    # The common pool's items: the drill, the large experience pill, the iron sword and the iron
    # blade, beside the feed.
    rows += [(1, 6, 9000006, 1, 500, 0, "普通招募", ITEM_CN[9000006], ""),
             (1, 6, 4004002, 1, 200, 0, "普通招募", ITEM_CN[4004002], ""),
             (1, 6, 1001001, 1, 200, 0, "普通招募", ITEM_CN[1001001], ""),
             (1, 6, 1001002, 1, 100, 0, "普通招募", ITEM_CN[1001002], "")]
    rows += [(1, 6, 4001001, 5, 1000, 0, "普通招募", ITEM_CN[4001001], ""),
             (2, 6, 4001003, 2, 1000, 0, "高级招募", ITEM_CN[4001003], "")]
    write_csv("barRewards.csv", ["奖池", "奖励类型", "模板编号", "数量", "权重", "预览", "备注1", "备注2", "备注3"],
              ["poolType", "awardType", "templateId", "count", "probability", "bPreview", "rem1", "rem2", "rem3"], rows)


# ==== Hero tags and refinement ===================================================================

def hero_tags():
    tag = "image/icon/herotag/"
    write_json("herotag.json", {
        "HeroTagIcon": {
            "EHeroTagType_EHeroType": [tag + "type_li.png", tag + "type_zhi.png", tag + "type_ti.png"],
            "EHeroTagType_ESex": [tag + "sex_woman.png", tag + "sex_man.png"],
            "EHeroTagType_ECountryType": [tag + "country_wei.png", tag + "country_shu.png", tag + "country_wu.png",
                                          tag + "country_qun.png"],
            "EHeroTagType_EFloorHeightType": [tag + "floor_height_floor.png", tag + "floor_height_sky.png"],
            "EHeroTagType_EArmsType": [tag + "army_type_%s.png" % a for a in (
                "bubing", "qibing", "gongbing", "tezhongbing", "qixie", "dongwu", "shenmo", "yishi", "shushi",
                "manyi", "moshi")],
        },
        "HeroTagDesc": {
            "EHeroTagType_EHeroType": ["Võ", "Trí", "Lực"],
            "EHeroTagType_ESex": ["Nữ", "Nam"],
            "EHeroTagType_ECountryType": ["Ngụy", "Thục", "Ngô", "Quần"],
            "EHeroTagType_EFloorHeightType": ["Mặt đất", "Trên trồi"],
            "EHeroTagType_EArmsType": ["Bộ Binh", "Kỵ Binh", "Cung Binh", "Đặc Chủng", "Người Máy", "Động Vật",
                                       "Thần Ma", "Y Sĩ", "Thuật Sĩ", "Man Di", "Mưu Sĩ"],
        },
    })


def hero_refresh_attr():
    stages = {
        1: [12, 19, 27, 34, 42, 49, 55, 63, 70, 78], 2: [15, 25, 34, 43, 54, 63, 72, 82, 91, 100],
        3: [21, 34, 46, 58, 72, 84, 97, 109, 121, 135], 4: [28, 45, 61, 79, 96, 112, 129, 145, 163, 180],
        5: [36, 57, 78, 99, 120, 141, 162, 183, 204, 225]}
    stages[6] = stages[5]
    colours = ["白色", "绿色", "蓝色", "紫色", "金色", "红色"]
    bands = [(0.01, 0.2), (0.21, 0.4), (0.41, 0.6), (0.61, 0.8), (0.81, 0.9), (0.91, 1)]
    write_json("heroRefreshAttr.json", {
        "desc": "武将属性洗炼",
        "refreshNeedDiamond": 50,
        "refreshNeedGold": 10000,
        "replaceBestNeedDiamond": 20,
        "heroQualitys": [{"desc": colours[q - 1], "heroQuality": q,
                          "levels": [{"level": 10 * k + 9, "forceMax": v, "intelligenceMax": v, "tiliMax": v}
                                     for k, v in enumerate(stages[q])]} for q in range(1, 7)],
        "randRange": {
            "glodRange": [{"min": a, "max": b, "percent": p} for (a, b), p in zip(bands, (0, 0.4, 0.5, 0.06, 0.03, 0.01))],
            "diamondRange": [{"min": a, "max": b, "percent": p}
                             for (a, b), p in zip(bands, (0, 0.1, 0.2, 0.5, 0.16, 0.04))],
        },
        "colorRange": [{"color": c, "percent": p} for c, p in zip(range(1, 7), (0.33, 0.42, 0.5, 0.67, 0.83, 1))],
    })


# ==== Translations ============================================================================

# --- the world map -----------------------------------------------------------------------------

# Science level of each area (the scouting science, 3006), and its kind: 1 holds one world node,
# 0 and 2 are open land of two kinds.
WORLD_AREA_LEVELS = {
    0: [15], 1: [16, 33, 34, 36, 39], 2: [14, 28, 31, 32, 59], 3: [5, 17, 24, 35, 38],
    4: [3, 13, 27, 37, 44, 45, 50], 5: [30, 40, 43, 53, 54], 6: [4, 18, 19, 23, 25, 26, 49],
    7: [12, 22, 29, 52, 56], 8: [8, 21, 41, 42, 48, 51, 58], 9: [20, 46, 47, 55, 57],
    10: [1, 2, 6, 7, 9, 10, 11],
}
WORLD_AREA_FOOD = [0, 2000, 5000, 10000, 20000, 40000, 60000, 80000, 100000, 120000, 140000]
WORLD_AREA_TYPE0 = [2, 4, 6, 9, 12, 21, 23, 26, 31, 33, 35, 36, 38, 42, 43, 50, 55, 56]
WORLD_AREA_TYPE2 = [11, 13, 15, 17, 20, 25, 28, 30, 37, 40, 41, 45, 48, 52, 57]
# The areas whose places the designers fixed; the others fill a grid outward from the middle
# area 15 by science level, so the map opens from its centre.
WORLD_AREA_FIXED = {15: ((1123, 542), (0, 0)), 16: ((1003, 313), (0, 0)), 1: ((165, 180), (0, 0)),
                    2: ((338, 172), (-50, 0))}

# Nodes: id, kind, name, text, picture, area, yield, food, output, cap, rob share, box minutes, scene.
WORLD_NODES = [
    (2001, 2, ("陈留粮仓", "Kho lương Trần Lưu"), "node_2001", 59, 3, 3000, 2000, 20000, 0.6, 0, 14),
    (2002, 2, ("汝南粮仓", "Kho lương Nhữ Nam"), "node_2001", 27, 3, 3000, 2000, 20000, 0.6, 0, 14),
    (2003, 2, ("襄阳粮仓", "Kho lương Tương Dương"), "node_2001", 19, 3, 3000, 2000, 20000, 0.6, 0, 14),
    (2004, 2, ("成都粮仓", "Kho lương Thành Đô"), "node_2001", 58, 3, 3000, 2000, 20000, 0.6, 0, 14),
    (2005, 2, ("建业粮仓", "Kho lương Kiến Nghiệp"), "node_2001", 7, 3, 3000, 2000, 20000, 0.6, 0, 14),
    (2011, 2, ("南阳金矿", "Mỏ vàng Nam Dương"), "node_2003", 14, 1, 3000, 4000, 40000, 0.6, 0, 13),
    (2012, 2, ("北海金矿", "Mỏ vàng Bắc Hải"), "node_2003", 44, 1, 3000, 4000, 40000, 0.6, 0, 13),
    (2013, 2, ("江夏金矿", "Mỏ vàng Giang Hạ"), "node_2003", 18, 1, 3000, 4000, 40000, 0.6, 0, 13),
    (2014, 2, ("天水金矿", "Mỏ vàng Thiên Thủy"), "node_2003", 8, 1, 3000, 4000, 40000, 0.6, 0, 13),
    (2015, 2, ("辽东金矿", "Mỏ vàng Liêu Đông"), "node_2003", 1, 1, 3000, 4000, 40000, 0.6, 0, 13),
    (2021, 2, ("蓝田玉矿", "Mỏ ngọc Lam Điền"), "node_2009", 16, 2, 3000, 2, 10, 0.6, 0, 11),
    (2022, 2, ("荆山玉矿", "Mỏ ngọc Kinh Sơn"), "node_2009", 24, 2, 3000, 2, 10, 0.6, 0, 11),
    (2023, 2, ("会稽玉矿", "Mỏ ngọc Cối Kê"), "node_2009", 54, 2, 3000, 2, 10, 0.6, 0, 11),
    (2024, 2, ("武陵玉矿", "Mỏ ngọc Vũ Lăng"), "node_2009", 22, 2, 3000, 2, 10, 0.6, 0, 11),
    (2025, 2, ("交趾玉矿", "Mỏ ngọc Giao Chỉ"), "node_2009", 47, 2, 3000, 2, 10, 0.6, 0, 11),
    # Cities yield prestige (EAwardType_WeiWang).
    (3001, 3, ("陈留城", "Thành Trần Lưu"), "node_3001", 32, 17, 10000, 10, 250, 0, 120, 1),
    (3002, 3, ("许昌城", "Thành Hứa Xương"), "node_3001", 3, 17, 10000, 10, 250, 0, 240, 1),
    (3003, 3, ("邺城", "Thành Nghiệp"), "node_3001", 49, 17, 10000, 10, 250, 0, 360, 1),
    (3004, 3, ("长安城", "Thành Trường An"), "node_3001", 51, 17, 10000, 10, 250, 0, 600, 1),
    (3005, 3, ("洛阳城", "Thành Lạc Dương"), "node_3001", 10, 17, 10000, 10, 250, 0, 1200, 1),
    (4001, 4, ("百战之地", "Bách Chiến Địa"), "node_4001", 34, 1, 0, 0, 0, 0, 0, 7),
    (5001, 5, ("驿站", "Dịch trạm"), "node_5001", 39, 0, 0, 0, 0, 0, 0, 1),
    (5002, 5, ("军营", "Quân doanh"), "node_5002", 5, 0, 0, 0, 0, 0, 0, 5),
    (5003, 5, ("商栈", "Thương sạn"), "node_5004", 53, 0, 0, 0, 0, 0, 0, 2),
    (5004, 5, ("书院", "Thư viện"), "node_5005", 29, 0, 0, 0, 0, 0, 0, 11),
    (5005, 5, ("工坊", "Công phường"), "node_5003", 46, 0, 0, 0, 0, 0, 0, 7),
]
WORLD_NODE_TEXTS = {
    3: ("产出粮草的粮仓，占领后每小时获得粮草。", "Kho lương sản xuất lương thảo; chiếm được sẽ nhận lương thảo mỗi giờ."),
    1: ("产出金币的矿山，占领后每小时获得金币。", "Mỏ sản xuất vàng; chiếm được sẽ nhận vàng mỗi giờ."),
    2: ("产出元宝的玉矿，占领后每小时获得元宝。", "Mỏ ngọc sản xuất nguyên bảo; chiếm được sẽ nhận nguyên bảo mỗi giờ."),
    17: ("天下名城，占领后每小时获得威望，城中宝箱定时开启。", "Danh thành thiên hạ; chiếm được sẽ nhận uy vọng mỗi giờ, rương trong thành mở theo giờ."),
    4: ("各路事件发生之地。", "Nơi các sự kiện xảy ra."),
    5: ("接取世界任务之处。", "Nơi nhận nhiệm vụ thế giới."),
}


def world_area_positions():
    """The area centres before the table's offset: the fixed areas where the designers put
    them, the others on a 10 x 6 grid, nearer the middle the lower their science level."""
    cells = [(70 + 231 * i, 72 + 212 * j) for j in range(6) for i in range(10)]
    positions = {}
    for area, (pos, _) in WORLD_AREA_FIXED.items():
        nearest = min(cells, key=lambda c: (c[0] - pos[0]) ** 2 + (c[1] - pos[1]) ** 2)
        cells.remove(nearest)
        positions[area] = pos
    centre = WORLD_AREA_FIXED[15][0]
    cells.sort(key=lambda c: ((c[0] - centre[0]) ** 2 + ((c[1] - centre[1]) * 1.6) ** 2, c))
    for level in sorted(WORLD_AREA_LEVELS):
        for area in WORLD_AREA_LEVELS[level]:
            if area not in positions:
                positions[area] = cells.pop(0)
    return positions


def world_tables():
    node_of_area = {n[4]: n for n in WORLD_NODES}
    level_of = {a: lv for lv, areas in WORLD_AREA_LEVELS.items() for a in areas}
    positions = world_area_positions()
    rows = []
    offsets = [(-50, 0), (40, 20), (0, 40), (-30, 10), (30, -30), (20, 30), (-40, -20), (40, 0), (-20, 30)]
    shifted = 0
    for area in range(1, 60):
        level = level_of[area]
        food = 0 if area == 16 else WORLD_AREA_FOOD[level]
        if area in node_of_area:
            kind, (ncn, nvn) = 1, node_of_area[area][2]
            name = tr(ncn + "一带", "Vùng " + nvn)
        elif area in WORLD_AREA_TYPE0:
            kind, name = 0, tr("荒野", "Hoang dã")
        else:
            kind, name = 2, tr("山林", "Rừng núi")
        if area in WORLD_AREA_FIXED:
            title = WORLD_AREA_FIXED[area][1]
        elif area % 3 == 0 and shifted < 17:
            # 18 rows move their label off the centre (with area 2's), the other 41 keep it there.
            title = offsets[shifted % len(offsets)]
            shifted += 1
        else:
            title = (0, 0)
        x, y = positions[area]
        rows.append([area, kind, name, tr("-", "-"), "fog_%03d.png" % area, "[%d,%d]" % (x, y), level, 1, food,
                     "[%d,%d]" % title])
    write_csv("world_area.csv", ["\u533a\u57dfID", "\u7c7b\u578b", "\u540d\u79f0", "\u63cf\u8ff0", "\u8ff7\u96fe\u56fe\u7247",
                                 "\u4f4d\u7f6e", "\u4fa6\u5bdf\u79d1\u6280\u7b49\u7ea7", "\u4e3b\u516c\u7b49\u7ea7",
                                 "\u5f00\u542f\u7cae\u8349", "\u6807\u9898\u504f\u79fb"],
              ["areaId", "type", "name", "desc", "texPath", "pos", "needTechLevel", "needRoleLevel", "needFood",
               "titlePos"], rows)

    rows = []
    for (nid, kind, (cn, vn), pic, area, sub, food, out, cap, rob, box, scene) in WORLD_NODES:
        text_key = sub if kind in (2, 3) else kind
        dcn, dvn = WORLD_NODE_TEXTS[text_key]
        rows.append([nid, kind, tr(cn, vn), tr(dcn, dvn), "image/world/node/%s.png" % pic, "[0,0]", area, sub, food,
                     out, cap, rob, box, scene])
    write_csv("world_node.csv", ["\u8282\u70b9ID", "\u8282\u70b9\u7c7b\u578b", "\u540d\u79f0", "\u63cf\u8ff0", "\u56fe\u7247",
                                 "\u4f4d\u7f6e", "\u6240\u5c5e\u533a\u57df", "\u4ea7\u51fa\u7c7b\u578b", "\u6218\u6597\u7cae\u8349",
                                 "\u6bcf\u5c0f\u65f6\u4ea7\u51fa", "\u4ea7\u51fa\u4e0a\u9650", "\u63a0\u593a\u6bd4\u4f8b",
                                 "\u5b9d\u7bb1\u65f6\u95f4", "\u573a\u666f"],
              ["nodeId", "nodeType", "name", "desc", "texPath", "pos", "areaId", "nodeSubType", "needFood", "resOut",
               "maxOut", "robPercent", "cityBoxTime", "sceneId"], rows)

    tasks = [(101, ("护送粮队", "Hộ tống đoàn lương"), ("护送粮队安全抵达驿站。", "Hộ tống đoàn lương đến dịch trạm an toàn."), "cmxl"),
             (102, ("巡查驿道", "Tuần tra quan đạo"), ("巡查驿道，驱逐流寇。", "Tuần tra quan đạo, xua đuổi giặc cỏ."), "xcyd"),
             (103, ("传递军报", "Truyền quân báo"), ("将军报送往前线。", "Đưa quân báo ra tiền tuyến."), "cdjb"),
             (104, ("押运军械", "Áp tải quân giới"), ("押运一批军械到军营。", "Áp tải một lô quân giới đến quân doanh."), "yyjx"),
             (105, ("招募乡勇", "Chiêu mộ hương dũng"), ("在附近村庄招募乡勇。", "Chiêu mộ hương dũng ở các làng lân cận."), "zmxy")]
    rows = [[tid, tr(*name), 2, 0, tr(*desc), 5001, "image/icon/worldtask/%s.jpg" % icon, 20, 10, 500, 2, "[]", "[]", "[]",
             "[]", "[]", "[1,-1,40000]", 4000, 5] for tid, name, desc, icon in tasks]
    # The other posts' tasks, one each: a long guard of 30 hours asking for women and two heroes of
    # Shu, a night watch of 7 hours asking for a fighter on foot, a scouting of 4 hours for one
    # hero, and a message of 20 minutes carried by air. (id, node, name, description, icon, quality,
    # minutes, hero level, fight value, heroes, hero types, sexes, countries, heights, arms, award,
    # food)
    posted = [(201, 5002, ("镇守边关", "Trấn thủ biên ải"), ("率军镇守边关三十个时辰。", "Dẫn quân trấn thủ biên ải suốt ba mươi canh giờ."),
               "zsbg", 4, 1800, 20, 600, 3, "[]", "[1]", "[2,2]", "[]", "[]", "[1,-1,200000]", 20000),
              (202, 5003, ("夜巡商道", "Tuần đêm thương đạo"), ("夜间巡视商道，护卫商旅。", "Tuần tra thương đạo ban đêm, bảo vệ thương nhân."),
               "yxsd", 3, 420, 15, 500, 2, "[1]", "[]", "[]", "[]", "[1]", "[1,-1,80000]", 8000),
              (203, 5004, ("侦察敌情", "Trinh sát địch tình"), ("独自潜入敌后侦察。", "Một mình lẻn ra sau lưng địch trinh sát."),
               "zcdq", 3, 240, 10, 400, 1, "[]", "[]", "[]", "[]", "[]", "[1,-1,60000]", 6000),
              (204, 5005, ("飞鸽传书", "Bồ câu đưa thư"), ("借高空之力速送书信。", "Nhờ sức trên cao đưa thư thật nhanh."),
               "fgcs", 2, 20, 10, 500, 2, "[]", "[]", "[]", "[2]", "[]", "[1,-1,30000]", 3000)]
    rows += [[tid, tr(*name), quality, 0, tr(*desc), node, "image/icon/worldtask/%s.jpg" % icon, minutes, level, fight,
              heroes, types, sexes, countries, heights, arms, award, food, 5]
             for tid, node, name, desc, icon, quality, minutes, level, fight, heroes, types, sexes, countries, heights, arms,
             award, food in posted]
    write_csv("world_task.csv", ["\u4efb\u52a1ID", "\u540d\u79f0", "\u54c1\u8d28", "\u4efb\u52a1\u7c7b\u578b", "\u63cf\u8ff0",
                                 "\u8282\u70b9", "\u56fe\u6807", "\u6240\u9700\u65f6\u95f4(\u5206)", "\u6b66\u5c06\u7b49\u7ea7",
                                 "\u6b66\u5c06\u6218\u529b", "\u6b66\u5c06\u6570\u91cf", "\u6b66\u5c06\u7c7b\u578b", "\u6027\u522b",
                                 "\u56fd\u5bb6", "\u9ad8\u5ea6", "\u5175\u79cd", "\u5956\u52b1", "\u6240\u9700\u7cae\u8349", "\u6982\u7387"],
              ["taskId", "name", "color", "taskType", "desc", "nodeId", "texPath", "needTm", "needLevel", "needFightValue",
               "needHeroNum", "labelHeroType", "labelSex", "labelCountry", "labelFH", "labelArms", "award", "needFood", "rand"],
              rows)

    # The cities' box pools: 3001 gives whole equipment, the others ten of an equipment piece.
    whole = ["1120001", "1120002", "1120003", "1120004", "1130001", "1130002", "1130003", "1130004",
             "1001013", "1001014", "1001015", "1001016", "1001017", "1001018", "1001019", "1001020"]
    pieces = ["5001101", "5001102", "5001103", "5001104", "5001201", "5001202", "5001203", "5001204",
              "5001301", "5001302", "5001303", "5001304", "5001401", "5001402", "5001403", "5001404"]
    pools = {3001: (6, 1, [10] * 14 + [5] * 2), 3002: (8, 10, [75] * 4 + [100] * 16 + [25] * 4),
             3003: (8, 10, [150] * 4 + [50] * 4 + [25] * 8 + [10] * 16),
             3004: (8, 10, [75] * 4 + [100] * 16 + [25] * 4), 3005: (8, 10, [150] * 4 + [50] * 4 + [13] * 15)}
    rows = []
    for node, (kind, count, weights) in pools.items():
        ids = whole if kind == 6 else [str(1130001 + i % 4) if i < 4 else pieces[(i - 4) % len(pieces)]
                                       for i in range(len(weights))]
        for i, w in enumerate(weights):
            rows.append([node, kind, ids[i % len(ids)], count, w, "\u88c5\u5907"])
    assert len(rows) == 119, len(rows)
    write_csv("world_node_city_rewards.csv", ["\u57ce\u6c60ID", "\u5956\u52b1\u7c7b\u578b", "\u6a21\u677fID", "\u6570\u91cf",
                                              "\u6743\u91cd", "\u5907\u6ce8"],
              ["nodeId", "awardType", "templateId", "count", "probability", "rem"], rows)

    growth = [0, 120, 180, 240, 300, 360, 420, 480, 540, 600]
    need = [0, 200, 500, 1000, 5000, 10000, 20000, 30000, 40000, 50000]
    write_csv("world_upgrade.csv", ["\u7b49\u7ea7", "\u6240\u9700\u5a01\u671b", "\u91d1\u5e01\u6210\u957f", "\u7cae\u8349\u6210\u957f",
                                    "\u5143\u5b9d\u6210\u957f"],
              ["level", "needWeiWang", "goldGrowth", "foodGrowth", "diamondGrowth"],
              [[lv + 1, need[lv], growth[lv], growth[lv], 0] for lv in range(10)])

    npc_growth = [(5, 1, 1, 1), (10, 10, 1, 1), (10, 15, 1, 1), (20, 20, 1, 1), (25, 25, 1, 1), (30, 30, 2, 1),
                  (35, 35, 2, 1), (40, 40, 2, 1), (45, 45, 2, 1), (50, 50, 3, 1), (55, 55, 3, 1), (60, 60, 3, 1),
                  (65, 65, 3, 1), (70, 70, 3, 2), (75, 75, 3, 2), (80, 80, 3, 2), (82, 82, 3, 2), (84, 84, 3, 2),
                  (86, 86, 4, 2), (88, 88, 4, 2), (90, 90, 4, 2)]
    lineups = [[(7, 12), (9, 12), (1, 8), (3, 8), (5, 8)], [(1, 1), (2, 1), (3, 1), (4, 2), (6, 2)]]
    others = [3, 7, 8, 9, 11, 12, 13, 16, 21, 22, 23, 24, 26, 27, 32]
    shapes = [(1, 3, 5, 7, 9), (1, 2, 3, 7, 9), (2, 4, 6, 7, 9), (1, 3, 4, 6, 8), (1, 2, 3, 5, 8)]
    for k in range(13):
        front, back = others[k % 15], others[(k + 5) % 15]
        cells = shapes[k % len(shapes)]
        lineups.append([(c, front if c <= 3 else back) for c in cells])
    write_json("world_node_npc.json", {
        "npcGrowth": [{"level": a, "needRoleLevel": b, "quality": c, "star": d} for a, b, c, d in npc_growth],
        "npcList": [[{"formationIndex": c, "templateId": t} for c, t in team] for team in lineups]})

    def bgz(team):
        return [{"formationIndex": c, "quality": 2, "star": 3 if lead else 1, "templateId": t} for c, t, lead in team]

    write_json("world_node_event.json", [
        {"desc": "\u516b\u95e8\u8fdc\u5f81\u7ebf\u7d22", "eventType": 1, "needLevel": 1, "nodeId": -1, "random": 9999,
         "showStartTm": 0, "showEndTm": 24,
         "taskList": [{"taskId": 1, "needFood": 10000, "winRoundNum": 10}, {"taskId": 2, "needFood": 20000, "winRoundNum": 8},
                      {"taskId": 3, "needFood": 30000, "winRoundNum": 6}, {"taskId": 4, "needFood": 40000, "winRoundNum": 4}],
         "npcList": [bgz([(8, 105, 1), (4, 27, 0), (6, 27, 0), (1, 8, 0), (3, 8, 0)]),
                     bgz([(5, 104, 1), (1, 22, 0), (3, 22, 0), (7, 23, 0), (9, 23, 0)]),
                     bgz([(1, 3, 0), (5, 3, 0), (7, 21, 0), (8, 103, 1), (9, 21, 0)]),
                     bgz([(1, 1, 0), (2, 1, 0), (3, 1, 0), (5, 16, 0), (8, 2007, 1)]),
                     bgz([(2, 102, 1), (4, 12, 0), (7, 12, 0), (6, 24, 0), (9, 24, 0)])]},
        {"desc": "\u76d7\u532a\u5165\u4fb5", "eventType": 2, "needLevel": 999, "nodeId": -1, "random": 1,
         "showStartTm": 0, "showEndTm": 24, "loginUseJunLing": 1, "winUseJunLing": 5,
         "npcInfo": {"npcHeroGrowthAttr": [{"level": a, "needRoleLevel": b, "quality": c, "star": d} for a, b, c, d in
                                           [(6, 10, 1, 1), (18, 20, 1, 1), (30, 35, 2, 1), (40, 40, 1, 1), (55, 55, 3, 1),
                                            (60, 60, 3, 2), (75, 75, 3, 3), (80, 80, 4, 2), (95, 90, 4, 3)]],
                     "npcList": [[{"formationIndex": c, "templateId": t, **({"boss": 1} if boss else {})}
                                  for c, t, boss in team] for team in
                                 [[(1, 3, 0), (3, 3, 0), (4, 23, 0), (6, 23, 0), (8, 32, 1)],
                                  [(1, 1, 0), (2, 1, 0), (3, 1, 0), (8, 9, 1)], [(1, 2, 0), (3, 2, 0), (5, 10, 1), (7, 11, 0)],
                                  [(2, 4, 0), (4, 12, 0), (6, 12, 0), (8, 5, 1)], [(1, 6, 0), (3, 6, 0), (5, 24, 0), (8, 30, 1)],
                                  [(2, 31, 0), (4, 13, 0), (6, 13, 0), (8, 29, 1), (9, 21, 0)],
                                  [(1, 34, 0), (3, 34, 0), (5, 27, 0), (7, 22, 0), (8, 36, 1)]]]},
         "awardGrowthAttr": [{"needRoleLevel": (10 * k if k <= 3 else 30 + 5 * (k - 3)), "roleExp": 10,
                              "awardList": [{"awardType": 1, "awardId": -1, "awardCount": 7000 + 500 * k, "randRange": 500 + 100 * k},
                                            {"awardType": 3, "awardId": -1, "awardCount": 2800 + 200 * k, "randRange": 90 + 10 * k}]}
                             for k in range(1, 16)]},
    ])


def merge_translations():
    """Adds the pairs of these tables to the end of the translation list; the entries already
    there stay exactly as they are."""
    path = os.path.join(ROOT, "traslation_yn.json")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    known = {e["ch"] for e in json.loads(text)}
    added = [{"ch": cn, "yn": vn} for cn, vn in TRANSLATIONS.items() if cn not in known]
    if not added:
        return
    body = text.rstrip()
    assert body.endswith("]"), path
    body = body[:-1].rstrip()
    lines = ["  " + json.dumps(e, ensure_ascii=False) for e in added]
    joined = (",\n" if body != "[" else "\n") + ",\n".join(lines) + "\n]\n"
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(body + joined)


# ---- Skill templates: how a registered skill acts until its kit arrives --------------------------
# One row per skill id: the template that plays it, its targeting (side, target, area and sex
# types of the battle's skill enumerations), the hero sequence it plays, the hit time, the
# ratio by level (the kit's ladder above: damage, heal, or the chance of a passive's gate), two
# buffs with their chances, the passive trigger, and the optional cells autoSkill, hpBack,
# roundLimit and addMpValue (empty: the template's default).
TEMPLATE_COLUMNS = ["id", "template", "sideType", "targetType", "subTargetType", "sexType", "sequence", "hitFrame"] + \
    ["damageRatio%d" % n for n in range(1, 11)] + ["buffId1", "buffId1Rate", "buffId2", "buffId2Rate", "passiveTrigger",
                                                   "autoSkill", "hpBack", "roundLimit", "addMpValue"]
TEMPLATE_COMMENTS = ["技能编号", "模板", "阵营", "目标", "范围", "性别", "动作", "命中时间"] + \
    ["%d级伤害系数" % n for n in range(1, 11)] + ["buff1", "buff1几率", "buff2", "buff2几率", "被动触发",
                                               "主动播报", "复活血量", "复活回合限制", "回复士气"]
SELF, ENEMY = 1, 2
DEFAULT, RANDOM_1, RANDOM_5, SELF_TARGET, MIN_HP_PERCENT = 1, 2, 6, 21, 36
MAX_HP, MAX_MP, MIN_INTELLIGENCE = 25, 27, 30
ALL, ROW, COLUMN, TEN = 1, 2, 3, 4
DIED_END, RE_ATTACK_CHECK = 6, 15
H = repr(25 / 30)  # the big skills' hit frame, 25 frames at 30 a second
SKILL_TEMPLATES = [  # template id, slot, template, side, target, area, sequence, hit time, further cells
    # (a "ratio" among them stands at every level in place of the kit's ladder, when the ladder
    # is a chance rather than the skill's damage)
    (1, 0, "DoubleNormalAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(7 / 30), {}),
    (2, 0, "DoubleNormalAttack", ENEMY, DEFAULT, ROW, "phyattack", repr(10 / 30), {}),
    (2, 1, "Super", ENEMY, DEFAULT, ROW, "skill1", H, {}),
    (2, 2, "AddAttack", ENEMY, DEFAULT, ALL, "phyattack", 0, {"passiveTrigger": RE_ATTACK_CHECK}),
    (3, 0, "DoubleNormalAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(8 / 30), {}),
    (3, 2, "NormalAttack", ENEMY, DEFAULT, ALL, "phyattack", 0.25, {}),
    (4, 0, "NormalAttack", ENEMY, DEFAULT, ALL, "phyattack", 0.25, {}),
    (4, 1, "Super", ENEMY, DEFAULT, ROW, "skill1", H, {}),
    (4, 2, "MissileAttack", ENEMY, MIN_HP_PERCENT, ALL, "skill2", repr(13 / 30), {}),
    (5, 0, "NormalAttack", ENEMY, DEFAULT, COLUMN, "phyattack", repr(1 / 30), {}),
    (5, 2, "NormalAttack", ENEMY, DEFAULT, ALL, "skill2", H, {"buffId1": 2, "buffId1Rate": 1}),
    (7, 0, "DoubleMissileAttack", ENEMY, DEFAULT, ALL, "phyattack", 0, {}),
    (7, 1, "MissileSuper", ENEMY, RANDOM_5, ALL, "skill1", H, {}),
    (7, 2, "AddAttack", ENEMY, DEFAULT, ALL, "phyattack", 0, {"passiveTrigger": RE_ATTACK_CHECK}),
    (8, 1, "Super", ENEMY, DEFAULT, ROW, "skill1", H, {}),
    (9, 0, "DoubleNormalAttack", ENEMY, DEFAULT, COLUMN, "phyattack", repr(11 / 30), {}),
    (9, 1, "Super", ENEMY, RANDOM_5, ALL, "skill1", H, {"buffId1": 2, "buffId1Rate": 1}),
    (9, 3, "AddAttack", ENEMY, DEFAULT, ALL, "phyattack", 0, {"passiveTrigger": RE_ATTACK_CHECK}),
    (10, 0, "DoubleNormalAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(13 / 30), {}),
    (10, 1, "Super", ENEMY, RANDOM_5, ALL, "skill1", H, {}),
    (11, 0, "DoubleMissileAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(12 / 30), {}),
    (12, 0, "DoubleMissileAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(15 / 30), {}),
    (12, 1, "MissileSuper", ENEMY, DEFAULT, ALL, "skill1", repr(18 / 30), {"buffId1": 2, "buffId1Rate": 1}),
    (12, 2, "MissileAttack", ENEMY, MIN_HP_PERCENT, ALL, "skill2", 0.18, {"buffId1": 12, "buffId1Rate": 1,
                                                                       "autoSkill": 1}),
    (13, 2, "MissileAttack", ENEMY, DEFAULT, ROW, "phyattack", 0.18, {}),
    (15, 0, "MissileAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(16 / 30), {}),
    (15, 2, "NormalAttack", ENEMY, DEFAULT, COLUMN, "skill2", repr(15 / 30), {}),
    (17, 1, "MissileSuper", ENEMY, DEFAULT, ROW, "skill1", H, {}),
    (18, 0, "NormalAttack", ENEMY, DEFAULT, ROW, "phyattack", 0.25, {}),
    (20, 0, "MissileAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(10 / 30), {}),
    (20, 1, "SuperMissileRain", ENEMY, RANDOM_5, ALL, "skill1", H, {}),
    (20, 2, "NormalAttack", ENEMY, RANDOM_1, ALL, "skill2", repr(10 / 30), {"buffId1": 18, "buffId1Rate": 1}),
    (21, 0, "MissileAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(12 / 30), {}),
    (21, 2, "Cure", SELF, MIN_HP_PERCENT, ALL, "skill2", repr(10 / 30), {"autoSkill": 1}),
    (23, 0, "DoubleMissileAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(12 / 30), {}),
    (24, 0, "MissileAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(6 / 30), {}),
    (25, 0, "MagicAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(9 / 30), {}),
    (26, 0, "MissileAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(9 / 30), {}),
    (26, 1, "MissileSuper", ENEMY, RANDOM_5, ALL, "skill1", repr(12 / 30), {"buffId1": 31, "buffId1Rate": 1}),
    (27, 0, "MissileAttack", ENEMY, DEFAULT, ROW, "phyattack", 0.18, {}),
    (29, 0, "NormalAttack", ENEMY, DEFAULT, ROW, "phyattack", repr(5 / 30), {}),
    (29, 2, "NormalAttack", ENEMY, DEFAULT, COLUMN, "skill2", repr(15 / 30), {}),
    (31, 0, "NormalAttack", ENEMY, RANDOM_5, ALL, "phyattack", 0.25, {}),
    (36, 0, "DoubleNormalAttack", ENEMY, DEFAULT, ALL, "phyattack", 0.25, {}),
    (30, 0, "NormalAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(8 / 30), {}),
    (28, 0, "MissileAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(7 / 30), {}),
    (32, 3, "NormalAttack", ENEMY, DEFAULT, ROW, "skill3", repr(20 / 30), {}),
    (34, 0, "NormalAttack", ENEMY, DEFAULT, ALL, "phyattack", repr(10 / 30), {}),
    (34, 2, "MissileAttack", ENEMY, MIN_HP_PERCENT, ALL, "phyattack", repr(16 / 30), {"buffId1": 28, "buffId1Rate": 1}),
    (1002, 0, "NormalAttack", ENEMY, DEFAULT, ROW, "phyattack", 0.3, {}),
    (1002, 1, "Super", ENEMY, DEFAULT, ROW, "skill1", H, {}),
    (1002, 2, "NormalAttack", ENEMY, DEFAULT, ALL, "phyattack", 0.3, {"buffId1": 2, "buffId1Rate": 0.3}),
    (1021, 0, "NormalAttack", ENEMY, DEFAULT, ALL, "phyattack", 0.3, {}),
    (1021, 1, "Super", ENEMY, DEFAULT, ROW, "skill1", H, {}),
    (1021, 2, "NormalAttack", ENEMY, DEFAULT, ROW, "phyattack", 0.3, {}),
    (1025, 0, "MagicAttack", ENEMY, DEFAULT, ALL, "phyattack", 0.4, {}),
    (1025, 1, "SuperMissileRain", ENEMY, RANDOM_5, ALL, "skill1", H, {"buffId1": 2, "buffId1Rate": 1}),
]


def skill_templates():
    kits = {t[0]: t[9] for t in TROOPS}
    kits.update({h[0]: h[12] for h in HEROES})
    rows = []
    for tid, slot, template, side, target, area, sequence, hit, more in SKILL_TEMPLATES:
        skill = next(s for s in kits[tid] if s["slot"] == slot)
        cells = [more.get(k, 0) for k in ("buffId1", "buffId1Rate", "buffId2", "buffId2Rate", "passiveTrigger")]
        cells += [more.get(k, "") for k in ("autoSkill", "hpBack", "roundLimit", "addMpValue")]
        rows.append([tid * 10000 + slot, template, side, target, area, 0, sequence, fmt(hit)] +
                    [fmt(v) for v in ([more["ratio"]] * 10 if "ratio" in more else values_of(skill["by_level"]))] +
                    [fmt(v) if v != "" else "" for v in cells])
    write_csv("skill_template.csv", TEMPLATE_COMMENTS, TEMPLATE_COLUMNS, rows)


def main():
    hero_exp()
    hero_star()
    fight_values()
    skill_upgrade()
    god_equip_upgrade()
    equip_upgrade()
    forge_small_tables()
    emboitement()
    gem_compose()
    god_equip()
    items()
    fighters()
    god_skills()
    skill_templates()
    write_csv("skill.csv", SKILL_COMMENTS, SKILL_COLUMNS, sorted(SKILLS, key=lambda r: r[0]))
    avatars_and_sounds()
    buffs()
    effects()
    fates()
    award_boxes()
    shop()
    bar_rewards()
    hero_tags()
    hero_refresh_attr()
    world_tables()
    merge_translations()


if __name__ == "__main__":
    main()
