#pragma once
// The units whose skills are classes of their own, one line each: the kit word of its classes
// (kq + word + _ + slot, in the module kq + word of this folder), whose source says
// KQ_DEFINE_SKILLS(word) { ... registry.registerSkill(id, maker) for each of its ids ... }.
// The registry's constructor runs them after the table's makers, so a class replaces its
// id's row. The classes build on the skill templates; a unit's fighter rules are its kqKit
// (kits/).
#define KQ_SKILL_KITS(X) \
    X(Caocao) \
    X(Daqiao) \
    X(Dianwei) \
    X(Diaochan) \
    X(Dongzhuo) \
    X(GongSunZan) \
    X(Guojia) \
    X(Guanyu) \
    X(Huangyueying) \
    X(Huangzhong) \
    X(Huatuo) \
    X(Jiaxu) \
    X(Liubei) \
    X(Liubiao) \
    X(Lusu) \
    X(Luxun) \
    X(Lvbu) \
    X(Machao) \
    X(Mateng) \
    X(Menghuo) \
    X(Pangde) \
    X(Pangtong) \
    X(Simayi) \
    X(Sunce) \
    X(Sunjian) \
    X(Xiahoudun) \
    X(Yishi) \
    X(Zhangchunhua) \
    X(Zhoutai) \
    X(Leigubing) \
    X(Muniuliuma) \
    X(Qianqibing) \
    X(Touqiangbing) \
    X(Nupao) \
    X(Wuji) \
    X(Moushi) \
    X(Lianyaoshi) \
    X(Chanshi) \
    X(Piliche) \
    X(Daobing) \
    X(Daodunbing) \
    X(Shuangdaobing) \
    X(Tengjiabing) \
    X(Daoshi) \
    X(Dunqibing) \
    X(Gongjianshou) \
    X(Tiefutu) \
    X(Toushiche) \
    X(Wudangfeijun) \
    X(Wushi) \
    X(Xiangbing) \
    X(Xiangdengsishi) \
    X(Gushi) \
    X(Huangjinlishi) \
    X(Hubaoqi) \
    X(Hubenjun) \
    X(Judunzhongjiabing) \
    X(Kongmingdeng)

class kqSkillSystem;
#define KQ_SKILLS_REGISTRAR(Word) kqRegisterSkills_##Word
#define KQ_DEFINE_SKILLS(Word) void KQ_SKILLS_REGISTRAR(Word)(kqSkillSystem & registry)
