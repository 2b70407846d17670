#pragma once
// The charges a fighter's skills build up in a battle and spend later, five counters in all:
// CongYi (GongSunZan), YiTian (Caocao), NaHun (Lianyaoshi), LeiJie (Zhugeliang) and LongDan
// (Zhaoyun). Two rules act by themselves: every LeiJie point, up to 5, adds 0.1 to the hero's
// magic-attack bonus (taken back when the points are cleared), and armed CongYi thresholds hurt
// the hero at the first and buff it at the second. A display flag per counter tells the battle
// screen to draw it on the hero's portrait.
class kqHero;

class kqHeroEnergy {
public:
    static constexpr int kLeiJieMax = 5;
    static constexpr double kLeiJieMagicAttack = 0.1;
    // The buff the second CongYi threshold gives.
    static constexpr int kCongYiBuff = 34;

    explicit kqHeroEnergy(kqHero* hero) : hero(hero) {}
    // Every counter and flag back to its start.
    void init(kqHero* owner);

    void addCongYi();
    void addYiTian() { ++yiTian; }
    void addNaHun() { ++naHun; }
    void decNaHun() {
        if (naHun > 0) --naHun;
    }
    // Nothing at 5 already; else one point, its magic-attack share and a bubble.
    void addLeiJie();
    void addLongDan() { ++longDan; }
    void clearCongYi() { congYi = 0; }
    void clearYiTian() { yiTian = 0; }
    void clearNaHun() { naHun = 0; }
    void clearLongDan() { longDan = 0; }
    // Takes back the points' magic-attack share.
    void clearLeiJie();
    // All five counters to 0 (the LeiJie share taken back); flags and thresholds stay.
    void clearAll();

    int getCongYi() const { return congYi; }
    int getYiTian() const { return yiTian; }
    int getNaHun() const { return naHun; }
    int getLeiJie() const { return leiJie; }
    int getLongDan() const { return longDan; }

    kqHero* hero = nullptr;
    int congYi = 0, yiTian = 0, naHun = 0, leiJie = 0, longDan = 0;
    bool visCongYi = false, visYiTian = false, visNaHun = false, visLeiJie = false, visLongDan = false;
    // The CongYi thresholds, armed by the owning kit's entrance passive.
    bool congYiManJin = false;
    int congyi10 = 10, congyi20 = 20;
};
