#!/usr/bin/env python3
"""Writes the big regular tables of config/: the lord's experience curve, the palace and farm
income and upgrade costs, and the science costs. The designers' fixed points are listed
below; the levels between them follow smooth curves. Run from anywhere:

    python3 scripts/gen_config_curves.py

The output is committed; change the fixed points here and run the script again.
"""
import math
import os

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


if __name__ == "__main__":
    role_level()
    building_income()
    building_upgrade()
    tech_upgrade()
