#!/usr/bin/env python3
"""Writes the big regular tables of config/: the lord's experience curve, the palace and farm
income and upgrade costs, the science costs, and the campaign's stages, enemy lineups and
award lists with the forces' opening stories. The designers' fixed points are listed
below; the levels between them follow smooth curves. Run from anywhere:

    python3 scripts/gen_config_curves.py

The output is committed; change the fixed points here and run the script again.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_config_game_data import TRANSLATIONS, merge_translations, tr  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "config")
BOM = "\ufeff"


def write_csv(name, comments, names, rows, encoding="utf-8"):
    """Row 1 comments, row 2 field names, then the data rows. UTF-8 files carry the
    byte-order mark; GBK files do not."""
    lines = [",".join(comments), ",".join(names)]
    for row in rows:
        lines.append(",".join(fmt(c) for c in row))
    text = "\n".join(lines) + "\n"
    if encoding == "utf-8":
        text = BOM + text
    with open(os.path.join(ROOT, name), "w", encoding=encoding, newline="") as f:
        f.write(text)


def fmt(v):
    if isinstance(v, float):
        return ("%.2f" % v).rstrip("0").rstrip(".")
    return str(v)


def geometric(a, b, steps, i, round_to=1):
    """Value i of steps between a (i=0) and b (i=steps) on a geometric curve."""
    v = a * (b / a) ** (i / steps)
    return int(round(v / round_to) * round_to)


def linear(a, b, steps, i, round_to=1):
    v = a + (b - a) * i / steps
    return int(round(v / round_to) * round_to)


# ---- config/roleLevel: experience from each level to the next --------------------------
def role_level():
    exp = {}
    for lv, v in zip(range(1, 11), [10, 10, 20, 20, 20, 20, 30, 30, 40, 40]):
        exp[lv] = v
    for lv in range(11, 32):  # 40 at level 10 up to 1000 at level 31
        exp[lv] = geometric(40, 1000, 21, lv - 10, 10)
    for lv in range(32, 61):  # 1000 at 31 up to 3200 at 60
        exp[lv] = linear(1000, 3200, 29, lv - 31, 10)
    for lv in range(61, 91):  # 3200 at 60 up to 29450 at 90
        exp[lv] = geometric(3200, 29450, 30, lv - 60, 10)
    for lv in range(91, 102):  # 31100 at 91, then 100 more a level: 32100 at 101
        exp[lv] = 31100 + 100 * (lv - 91)
    rows = [(lv, exp[lv], 10 if lv <= 10 else lv) for lv in range(1, 102)]
    write_csv("roleLevel.csv", ["主公等级", "升到下一级所需经验", "升级获得军令"],
              ["level", "exp", "junling"], rows)


# ---- config/building_income: the palace's gold and the farm's food ---------------------
def building_income():
    caps = {1: 1000, 2: 34425, 24: 49275, 25: 58050, 36: 81000, 40: 139050, 100: 301050}
    points = sorted(caps)
    rows = []
    for lv in range(1, 101):
        if lv in caps:
            cap = caps[lv]
        else:
            lo = max(p for p in points if p < lv)
            hi = min(p for p in points if p > lv)
            cap = linear(caps[lo], caps[hi], hi - lo, lv - lo, 25)
        rate = lv + 19
        rows.append((lv, rate, cap, rate, cap))
    write_csv("building_income.csv",
              ["建筑等级", "宫殿每分钟产出金币", "宫殿金币存储上限", "农田每分钟产出粮食", "农田粮食存储上限"],
              ["curLevel", "mainCityIncome", "maxIncome", "foodIncome", "maxFood"], rows)


# ---- config/building_upgrade (GBK): gold and minutes to the next level -----------------
def building_upgrade():
    palace = {1: (45, 1), 2: (60, 1.5), 3: (90, 1.5), 11: (2365, 3)}
    farm = {1: (30, 1), 2: (40, 1), 3: (60, 1), 11: (1580, 7)}
    palace_cd = {4: 2, 5: 2, 6: 2, 7: 2.5, 8: 2.5, 9: 2.5, 10: 3}
    farm_cd = {4: 1.5, 5: 2, 6: 2.5, 7: 3, 8: 4, 9: 5, 10: 6}
    rows = []
    for lv in range(1, 99):
        if lv in palace:
            pm, pcd = palace[lv]
            fm, fcd = farm[lv]
        elif lv < 11:
            pm, pcd = geometric(90, 2365, 8, lv - 3, 5), palace_cd[lv]
            fm, fcd = geometric(60, 1580, 8, lv - 3, 5), farm_cd[lv]
        else:
            pm = int(round(2365 * 1.07 ** (lv - 11) / 5) * 5)
            fm = int(round(1580 * 1.07 ** (lv - 11) / 5) * 5)
            pcd = 3 + 2 * (lv - 11)
            fcd = 7 + 2 * (lv - 11)
        next_rate = lv + 1 + 19
        rows.append((lv, pm, pcd, "征收速度提升至每分钟%d金币" % next_rate,
                     fm, fcd, "粮食产量提升至每分钟%d粮食" % next_rate))
    write_csv("building_upgrade.csv",
              ["当前等级", "宫殿升级金币", "宫殿升级时间(分钟)", "宫殿下一级说明",
               "农田升级金币", "农田升级时间(分钟)", "农田下一级说明"],
              ["curLevel", "mainCityNextMoney", "mainCityNextCD", "mainCityNextDesc",
               "farmNextMoney", "farmNextCD", "farmNextDesc"], rows, encoding="gbk")


# ---- config/tech_upgrade: food to raise a science from each level -----------------------
def through(points, lv):
    """The value at lv on geometric curves through the fixed points {level: value}."""
    if lv in points:
        return points[lv]
    lo = max(p for p in points if p < lv)
    hi = min(p for p in points if p > lv)
    return geometric(points[lo], points[hi], hi - lo, lv - lo)


def tech_upgrade():
    first = [10, 15, 20, 25, 30, 35, 40, 45, 50, 63]
    scouting = [10000, 50000, 100000, 250000, 500000, 750000, 1000000, 1250000, 2000000, 3000000]
    # The designers' rows: the hero and economy column, and the formation and support columns,
    # which part from it at level 20.
    column1 = {10: 63, 19: 180, 20: 217, 50: 12004, 99: 1660678, 100: 1784357}
    column2 = {20: 400, 50: 24000, 99: 3321400, 100: 3568700}
    rows = []
    for lv in range(1, 101):
        c1 = first[lv - 1] if lv <= 10 else through(column1, lv)
        c2 = c1 if lv < 20 else through(column2, lv)
        c4 = scouting[lv - 1] if lv <= 10 else 0
        rows.append((lv, c1, c2, c2, c4))
    write_csv("tech_upgrade.csv",
              ["科技等级", "消耗类型1(武将/经济)", "消耗类型2(阵法)", "消耗类型3(援护)", "消耗类型4(侦查)"],
              ["level", "moneyValueType1", "moneyValueType2", "moneyValueType3", "moneyValueType4"], rows)


# ---- config/force: the campaign's stages, enemy lineups and award lists ----------------
# Every force of config/force/force.csv has fifteen places. The first three forces were laid
# out by the designers; every later force follows the same curves: enemies five levels up a
# force and one a place (three more on elite, five more again on nightmare), experience and
# gold by force and place, the same lineups and drops by place. No enemy is above level 100,
# the top of the hero tables.
FORCE_DIR = os.path.join(ROOT, "force")
TOP_ENEMY_LEVEL = 100
GENERAL_PLACES = (3, 6, 9, 12, 15)
NIGHTMARE_PLACES = (9, 15)
# The normal lineup of each place: (template, battle cell, boss). Template 24, the strategist,
# stands where the formation master would, whom no skill makes.
NORMAL_LINEUPS = {
    1: [(1, 1, 0), (4, 2, 0)], 2: [(2, 1, 0), (5, 2, 0)], 3: [(3, 1, 0), (6, 2, 0)],
    4: [(4, 1, 0), (7, 2, 0), (10, 3, 0)], 5: [(5, 1, 1), (8, 2, 0), (11, 3, 0)],
    6: [(6, 1, 0), (9, 2, 0), (12, 3, 0)], 7: [(7, 1, 0), (10, 2, 0), (13, 3, 0)],
    8: [(8, 1, 0), (11, 2, 0), (24, 3, 0), (17, 5, 0)], 9: [(9, 1, 0), (12, 2, 0), (15, 3, 0), (18, 5, 0)],
    10: [(10, 1, 1), (13, 2, 0), (16, 3, 0), (19, 5, 0)], 11: [(11, 1, 0), (24, 2, 0), (17, 3, 0), (20, 5, 0)],
    12: [(12, 1, 0), (15, 2, 0), (18, 3, 0), (21, 5, 0), (24, 8, 0)],
    13: [(13, 1, 0), (16, 2, 0), (19, 3, 0), (22, 5, 0), (25, 8, 0)],
    14: [(24, 1, 0), (17, 2, 0), (20, 3, 0), (23, 5, 0), (26, 8, 0)],
    15: [(15, 1, 1), (18, 2, 0), (21, 3, 0), (24, 5, 0), (27, 8, 0)],
}
# The elite lineup of each general place; the nightmare one of places 9 and 15 is the same.
ELITE_LINEUPS = {
    3: [(4, 1, 1), (6, 2, 0), (8, 3, 0), (10, 5, 0), (12, 8, 0)],
    6: [(7, 1, 1), (9, 2, 0), (11, 3, 0), (13, 5, 0), (15, 8, 0)],
    9: [(10, 1, 1), (12, 2, 0), (24, 3, 0), (16, 5, 0), (18, 8, 0)],
    12: [(13, 1, 1), (15, 2, 0), (17, 3, 0), (19, 5, 0), (21, 8, 0)],
    15: [(16, 1, 1), (18, 2, 0), (20, 3, 0), (22, 5, 0), (24, 8, 0)],
}
CN_NUMBERS = ["一", "二", "三", "四", "五", "六", "七", "八", "九", "十",
              "十一", "十二", "十三", "十四", "十五"]
# The story shown on the first entry into force f is plot f + 1; the designers wrote those of
# forces 2 and 3. Each later one: the narrator, the force's adversary or ally (an avatar), the lord.
FORCE_STORIES = {
    4: (1013, "Lữ Bố", "Lữ Bố chiếm Từ Châu, binh mã Tịnh Châu tung hoành khắp vùng Hạ Bì.",
        "Xích Thố dưới chân, Phương Thiên Họa Kích trong tay, kẻ nào dám cản ta?",
        "Hạ Bì dù kiên cố, ta cũng quyết phá thành bắt Lữ Bố!"),
    5: (1012, "Viên Thiệu", "Bên bờ Quan Độ, mười vạn quân Viên Thiệu dàn trận đối đầu quân Tào.",
        "Bốn đời tam công, binh hùng tướng mạnh, thiên hạ này phải là của họ Viên!",
        "Quân ít thì dùng mưu. Đốt kho lương Ô Sào, thế trận sẽ đổi chiều!"),
    6: (1039, "Trương Cáp", "Viên Thiệu mất, các con tranh nhau, Hà Bắc rối ren như tơ vò.",
        "Chủ cũ đã không còn, chỉ kẻ mạnh mới đáng để Trương Cáp này theo.",
        "Bình định Hà Bắc, thu phục lòng người, phương bắc sẽ yên!"),
    7: (1027, "Gia Cát Lượng", "Tuyết phủ Long Trung, con đường đến lều cỏ đã đi qua ba lần.",
        "Thiên hạ chia ba, đó là thế của thời cuộc. Chúa công có nguyện nghe chăng?",
        "Được tiên sinh phò tá như cá gặp nước. Xin tiên sinh xuống núi!"),
    8: (1021, "Triệu Vân", "Quân Tào đuổi gấp, dân chúng chạy loạn khắp dốc Trường Bản.",
        "Bảy lần xông vào, bảy lần phá vây, Triệu Tử Long này quyết cứu ấu chúa!",
        "Giữ vững cầu Trường Bản, đợi viện quân kéo đến!"),
    9: (1016, "Tào Tháo", "Tám mươi vạn quân Tào xếp thuyền nối liền trên sông Trường Giang.",
        "Thuyền liền một dải, đi trên sông như đi trên đất bằng. Giang Đông sớm muộn là của ta!",
        "Gió đông đã nổi, hỏa công sẽ thiêu rụi chiến thuyền quân Tào!"),
    10: (1041, "Lỗ Túc", "Sau trận Xích Bích, Kinh Châu trở thành nơi các bên tranh đoạt.",
         "Kinh Châu là đất mượn, xin chúa công sớm định ngày trả lại.",
         "Kinh Châu là cửa ngõ thiên hạ, ta không thể để mất!"),
    11: (1047, "Bàng Thống", "Đường vào Tây Xuyên hiểm trở, núi cao vực sâu chắn lối.",
         "Phượng Sồ xin đi trước dò đường, Thành Đô ắt sẽ về tay chúa công.",
         "Đất Thục giàu có, lấy được Tây Xuyên thì nghiệp lớn mới thành!"),
    12: (1038, "Hạ Hầu Uyên", "Hán Trung là yết hầu của đất Thục, quân Tào trấn giữ Định Quân Sơn.",
         "Định Quân Sơn còn Hạ Hầu Uyên, quân Thục đừng mong đặt chân lên!",
         "Chiếm lấy Định Quân Sơn, Hán Trung sẽ là của ta!"),
    13: (1036, "Bàng Đức", "Mưa thu dầm dề, nước sông Hán dâng cao quanh thành Phàn.",
         "Bàng Đức mang quan tài ra trận, thề chết không lui!",
         "Khơi đê tháo nước, bảy cánh quân địch sẽ chìm trong sóng dữ!"),
    14: (1018, "Lục Tốn", "Liên doanh bảy trăm dặm trải dài bên bờ sông Di Lăng.",
         "Doanh trại liền nhau trong rừng rậm, một mồi lửa là đủ.",
         "Quân ta khí thế đang lên, lần này nhất định báo thù!"),
    15: (1011, "Mạnh Hoạch", "Phương nam chướng khí mịt mù, Mạnh Hoạch dấy binh chống lại triều đình.",
         "Bắt được ta một lần thì sao? Lần sau ta vẫn đánh tiếp!",
         "Đánh vào lòng người mới là thượng sách. Bảy lần bắt, bảy lần tha!"),
    16: (1014, "Tư Mã Ý", "Nam Man đã yên, đại quân lên đường bắc phạt, tiến ra Kỳ Sơn.",
         "Ta chỉ cần giữ vững thành trì, quân Thục lương cạn ắt phải rút.",
         "Lần này ra Kỳ Sơn, nhất định phải khôi phục Trung Nguyên!"),
    17: (1040, "Ngụy Diên", "Gió thu thổi qua Ngũ Trượng Nguyên, sao tướng trên trời lay động.",
         "Ngụy Diên xin dẫn năm nghìn quân đi đường Tý Ngọ, đánh thẳng Trường An!",
         "Dù gió thu lạnh lẽo, chí lớn vẫn chưa nguội!"),
    18: (1014, "Tư Mã Ý", "Ba nước tranh hùng đã lâu, nhà Tư Mã dần nắm trọn quyền bính.",
         "Thiên hạ lâu ngày chia ắt hợp. Họ Tư Mã sẽ thống nhất giang sơn!",
         "Trận cuối cùng đã đến. Thiên hạ này, ta quyết tranh đến cùng!"),
}


def read_csv(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        return [line.rstrip("\n").split(",") for line in f]


def campaign():
    with open(os.path.join(ROOT, "traslation_yn.json"), encoding="utf-8") as f:
        existing = {e["ch"]: e["yn"] for e in json.load(f)}
    forces = read_csv(os.path.join(FORCE_DIR, "force.csv"))
    names = {int(r[0]): r[1] for r in forces[2:] if r and r[0]}
    stage_rows, hero_rows, award_rows = [], [], []
    nightmare_heroes, nightmare_awards = [], []
    win_text = tr("胜利可获得丰厚奖励。", "Chiến thắng nhận được phần thưởng hậu hĩnh.")
    # A stage talks in its battle when the battle talk table holds a talk of its own id.
    with open(os.path.join(ROOT, "combattalk.json"), encoding="utf-8") as f:
        talks = {t["id"] for t in json.load(f)}
    for force in sorted(names):
        cn = names[force]
        vn = existing[cn]  # every force's name is translated with the force table
        desc1 = tr(cn + "：击败敌军，攻占关隘。", vn + ": Đánh bại quân địch, chiếm lấy cửa ải.")
        for place in range(1, 16):
            level = 5 * force + place
            name = tr(cn + "·第" + CN_NUMBERS[place - 1] + "关", vn + " - Ải %d" % place)
            mode = 3 if place in NIGHTMARE_PLACES else 2 if place in GENERAL_PLACES else 1
            key = "%02d%02d" % (force, place)
            stage = force * 10000 + place
            row = [stage, force, name, stage if stage in talks else "", desc1, win_text, 1, mode,
                   "1%s1" % key, 20 * force + place, 100 * force + 10 * place, "1" + key]
            hero_rows.append(lineup("1%s1" % key, NORMAL_LINEUPS[place], level, 0.5 + 0.02 * place))
            award_rows.append(["1" + key, 1, -1, 50 * force, 1, 6, 1001000 + place, 1, 0.4, "", "", "", "",
                               8, -1, 5 * force, 1, "", "", "", "", "", ""])
            if mode >= 2:
                row += ["2%s1" % key, 40 * force + place, 200 * force + 10 * place, "2" + key]
                hero_rows.append(lineup("2%s1" % key, ELITE_LINEUPS[place], level + 3, 0.8 + 0.02 * place))
                award_rows.append(general_awards("2" + key, 100 * force, place, 1))
            else:
                row += ["", "", "", ""]
            if mode == 3:
                row += ["3%s1" % key, 40 * force + 20 + place, 200 * force + 200 + 10 * place, "3" + key]
                nightmare_heroes.append(lineup("3%s1" % key, ELITE_LINEUPS[place], level + 8, 0.9 + 0.02 * place))
                nightmare_awards.append(general_awards("3" + key, 200 * force, place, 2))
            else:
                row += ["", "", "", ""]
            stage_rows.append(row + [""])
    # The designers' forces keep their texts as they were translated.
    for cn, vn in TRANSLATIONS.items():
        if existing.get(cn, vn) != vn:
            raise SystemExit("the campaign text %r is translated %r, not %r" % (cn, existing[cn], vn))
    write_force_csv("force_set.csv", STAGE_COLUMNS, stage_rows)
    write_force_csv("force_hero.csv", HERO_COLUMNS, hero_rows + nightmare_heroes)
    write_force_csv("force_award.csv", AWARD_COLUMNS, award_rows + nightmare_awards)
    force_stories()


def lineup(npc, fighters, level, difficulty):
    cells = [npc]
    for k in range(5):
        if k < len(fighters):
            template, formation, boss = fighters[k]
            cells += [template, min(level, TOP_ENEMY_LEVEL), formation, round(difficulty, 2), boss]
        else:
            cells += [0, 0, 0, 0, 0]
    return cells + [""]


def general_awards(award_id, gold, place, count):
    """A general place's elite (count 1) or nightmare (count 2) drops: gold, the place's
    equipment piece and fragments of the next place's."""
    return [award_id, 1, -1, gold, 1, 6, 1002000 + place // 3, count, 0.3, 5, 1001001 + place, 2 * count, 0.5,
            "", "", "", "", "", "", "", "", "", ""]


STAGE_COLUMNS = ["id", "forceID", "name", "talkId", "desc1", "desc2", "sceneId", "levelMode",
                 "heroListNormal", "awardExpNormal", "awardGoldNormal", "awardItemListNormal",
                 "heroListElite", "awardExpElite", "awardGoldElite", "awardItemListElite",
                 "heroListNightmare", "awardExpNightmare", "awardGoldNightmare", "awardItemListNightmare", "rem"]
HERO_COLUMNS = ["npcID"] + ["%s%d" % (c, k) for k in range(1, 6)
                            for c in ("templateId", "level", "formationIndex", "difficult", "boss")] + ["rem"]
AWARD_COLUMNS = ["awardID"] + ["%s%d" % (c, k) for k in range(1, 6)
                               for c in ("awardType", "awardId", "awardCount", "dropRate")] + ["rem", "rem2"]


def write_force_csv(name, columns, rows):
    # The force tables' first row repeats the field names.
    write_csv(os.path.join("force", name), columns, columns, rows)


def force_stories():
    """Plots 5 to 19, the opening stories of forces 4 to 18, after the designers' plots."""
    path = os.path.join(ROOT, "plottitle.json")
    with open(path, encoding="utf-8") as f:
        plots = [p for p in json.load(f) if p["id"] - 1 not in FORCE_STORIES]
    for force, (avatar, who, scene, says, answer) in sorted(FORCE_STORIES.items()):
        plots.append({"id": force + 1, "heroright": [{"FormationIndex": 5, "avatarId": avatar}], "talk": [
            {"dir": 3, "avatarId": 100001, "name": "Người kể chuyện", "desc": scene},
            {"dir": 2, "avatarId": avatar, "name": who, "desc": says},
            {"dir": 1, "name": "Chúa Công", "desc": answer, "actionleft": "show" if force % 2 else "win", "loop": 0},
        ]})
    plots.sort(key=lambda p: p["id"])
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(json.dumps(plots, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    role_level()
    building_income()
    building_upgrade()
    tech_upgrade()
    campaign()
    merge_translations()
