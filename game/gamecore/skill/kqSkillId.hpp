/*
 * Gives each skill a compile-time int id packed from a template id and a slot, and gathers the ids
 * in one array, kRegisteredSkillIds, for code that has to walk them. Every constant goes through
 * kqSkillIdOf, so the packing is decided in one place. A kit is a run of constants whose slots
 * count up from 0 without gaps, and kits have from 2 to 6 of them. Adding an id takes three edits:
 * the constant, its name in the array at the kit's place, and the array's size, now 370 for 121
 * troop ids and 249 hero ids.
 */
#pragma once
// Skill ids of every skill the registry makes: a skill id is its unit's template id times 10000
// plus the slot (0 the normal attack, 1 the big skill, 2 to 5 the others). Troop template ids
// have one or two digits, hero template ids four. The constants are spelt SKILLID_ + the kit
// word + _ + slot; Guanyu's kit word is GUANGYU.
#include <array>

// Packs both numbers into one int, so id / 10000 gives back the template and id % 10000 the slot:
// 1001 and 5 make 10010005, which splits into 1001 and 5 again. The slot must stay within 0 to
// 9999 or it carries into the template: template 1 with slot 10000 gives 20000, the same as
// template 2 with slot 0. The product fits a 32-bit int up to template 214748; an overflow in a
// constant expression doesn't compile.
inline constexpr int kqSkillIdOf(int templateId, int slot) { return templateId * 10000 + slot; }

// Daobing (troop 36)
inline constexpr int SKILLID_DAOBING_0 = kqSkillIdOf(36, 0);
// 36 * 10000 + 1 = 360001, the highest troop id although this kit comes first, so a place in the
// list says nothing about the size of the id.
inline constexpr int SKILLID_DAOBING_1 = kqSkillIdOf(36, 1);
// Changqiangbing (troop 2)
inline constexpr int SKILLID_CHANGQIANGBING_0 = kqSkillIdOf(2, 0);
inline constexpr int SKILLID_CHANGQIANGBING_1 = kqSkillIdOf(2, 1);
// The kit covers 20000 to 20002. A one-digit template gives a five-digit id, so ids differ in
// length and must be ordered as numbers, not as text.
inline constexpr int SKILLID_CHANGQIANGBING_2 = kqSkillIdOf(2, 2);
// Shuangdaobing (troop 4)
inline constexpr int SKILLID_SHUANGDAOBING_0 = kqSkillIdOf(4, 0);
inline constexpr int SKILLID_SHUANGDAOBING_1 = kqSkillIdOf(4, 1);
inline constexpr int SKILLID_SHUANGDAOBING_2 = kqSkillIdOf(4, 2);
// 4 * 10000 + 3 = 40003. Nothing in the value tells that the kit ends here; a loop that steps on
// to 40004 has a number that belongs to no constant.
inline constexpr int SKILLID_SHUANGDAOBING_3 = kqSkillIdOf(4, 3);
// Hubenjun (troop 5)
inline constexpr int SKILLID_HUBENJUN_0 = kqSkillIdOf(5, 0);
inline constexpr int SKILLID_HUBENJUN_1 = kqSkillIdOf(5, 1);
inline constexpr int SKILLID_HUBENJUN_2 = kqSkillIdOf(5, 2);
inline constexpr int SKILLID_HUBENJUN_3 = kqSkillIdOf(5, 3);
// 50004 is the fifth slot, as far as a troop kit goes; slot 5 appears only among the heroes.
inline constexpr int SKILLID_HUBENJUN_4 = kqSkillIdOf(5, 4);
// Daodunbing (troop 1)
inline constexpr int SKILLID_DAODUNBING_0 = kqSkillIdOf(1, 0);
// 10001, next to 10000, the smallest id of all. Values below 10000 would need template 0, which no
// kit has, so 0 can't be mistaken for one of these skills.
inline constexpr int SKILLID_DAODUNBING_1 = kqSkillIdOf(1, 1);
// Judunzhongjiabing (troop 3)
inline constexpr int SKILLID_JUDUNZHONGJIABING_0 = kqSkillIdOf(3, 0);
inline constexpr int SKILLID_JUDUNZHONGJIABING_1 = kqSkillIdOf(3, 1);
// Templates 1 and 3 come after 5 in this list, so 30002 stands behind 50004 in the array. A binary
// search over the array would miss ids; search it linearly or sort a copy first.
inline constexpr int SKILLID_JUDUNZHONGJIABING_2 = kqSkillIdOf(3, 2);
// Qianqibing (troop 6)
inline constexpr int SKILLID_QIANQIBING_0 = kqSkillIdOf(6, 0);
// 60001 closes a kit of two. From here the troop templates only rise, up to 34.
inline constexpr int SKILLID_QIANQIBING_1 = kqSkillIdOf(6, 1);
// Gongqibing (troop 7)
inline constexpr int SKILLID_GONGQIBING_0 = kqSkillIdOf(7, 0);
inline constexpr int SKILLID_GONGQIBING_1 = kqSkillIdOf(7, 1);
// 70002 / 10000 is 7 and the remainder is 2. This works because both operands are int; a
// floating-point division would give 7.0002.
inline constexpr int SKILLID_GONGQIBING_2 = kqSkillIdOf(7, 2);
// Dunqibing (troop 8)
inline constexpr int SKILLID_DUNQIBING_0 = kqSkillIdOf(8, 0);
inline constexpr int SKILLID_DUNQIBING_1 = kqSkillIdOf(8, 1);
inline constexpr int SKILLID_DUNQIBING_2 = kqSkillIdOf(8, 2);
// Tiefutu (troop 9)
inline constexpr int SKILLID_TIEFUTU_0 = kqSkillIdOf(9, 0);
inline constexpr int SKILLID_TIEFUTU_1 = kqSkillIdOf(9, 1);
inline constexpr int SKILLID_TIEFUTU_2 = kqSkillIdOf(9, 2);
// 90003 is the largest five-digit id; the next kit's template has two digits and its ids six.
inline constexpr int SKILLID_TIEFUTU_3 = kqSkillIdOf(9, 3);
// Hubaoqi (troop 10)
inline constexpr int SKILLID_HUBAOQI_0 = kqSkillIdOf(10, 0);
inline constexpr int SKILLID_HUBAOQI_1 = kqSkillIdOf(10, 1);
inline constexpr int SKILLID_HUBAOQI_2 = kqSkillIdOf(10, 2);
inline constexpr int SKILLID_HUBAOQI_3 = kqSkillIdOf(10, 3);
// 10 * 10000 + 4 = 100004. The zeros before the 4 belong to the slot part, so the template has to
// be divided out: the first digit alone would suggest template 1.
inline constexpr int SKILLID_HUBAOQI_4 = kqSkillIdOf(10, 4);
// Gongjianshou (troop 11)
inline constexpr int SKILLID_GONGJIANSHOU_0 = kqSkillIdOf(11, 0);
// 110001 ends a two-slot kit, so 110002 names nothing. Check a computed id against
// kRegisteredSkillIds instead of assuming that the slot exists.
inline constexpr int SKILLID_GONGJIANSHOU_1 = kqSkillIdOf(11, 1);
// Nubing (troop 12)
inline constexpr int SKILLID_NUBING_0 = kqSkillIdOf(12, 0);
inline constexpr int SKILLID_NUBING_1 = kqSkillIdOf(12, 1);
// 120002 reads as 12 and 0002, not as 1 and 20002: the slot is the last four digits.
inline constexpr int SKILLID_NUBING_2 = kqSkillIdOf(12, 2);
// Touqiangbing (troop 13)
inline constexpr int SKILLID_TOUQIANGBING_0 = kqSkillIdOf(13, 0);
inline constexpr int SKILLID_TOUQIANGBING_1 = kqSkillIdOf(13, 1);
// 130002 is the last id before a break in the template ids, which go on with 15. Code that counts
// templates up one by one must cope with 140000 matching nothing.
inline constexpr int SKILLID_TOUQIANGBING_2 = kqSkillIdOf(13, 2);
// Wudangfeijun (troop 15)
inline constexpr int SKILLID_WUDANGFEIJUN_0 = kqSkillIdOf(15, 0);
inline constexpr int SKILLID_WUDANGFEIJUN_1 = kqSkillIdOf(15, 1);
inline constexpr int SKILLID_WUDANGFEIJUN_2 = kqSkillIdOf(15, 2);
inline constexpr int SKILLID_WUDANGFEIJUN_3 = kqSkillIdOf(15, 3);
// 150004. This is also the fifteenth kit of the list, and the two numbers agree from here up to
// template 32, but kits before and after break the match, so it is no way to find a kit.
inline constexpr int SKILLID_WUDANGFEIJUN_4 = kqSkillIdOf(15, 4);
// Toushiche (troop 16)
inline constexpr int SKILLID_TOUSHICHE_0 = kqSkillIdOf(16, 0);
inline constexpr int SKILLID_TOUSHICHE_1 = kqSkillIdOf(16, 1);
// Nupao (troop 17)
inline constexpr int SKILLID_NUPAO_0 = kqSkillIdOf(17, 0);
inline constexpr int SKILLID_NUPAO_1 = kqSkillIdOf(17, 1);
// 170002 % 10000 = 2 gives the slot. Taking the last digit gives the same only while slots stay
// below 10.
inline constexpr int SKILLID_NUPAO_2 = kqSkillIdOf(17, 2);
// Muniuliuma (troop 18)
inline constexpr int SKILLID_MUNIULIUMA_0 = kqSkillIdOf(18, 0);
inline constexpr int SKILLID_MUNIULIUMA_1 = kqSkillIdOf(18, 1);
// 180002 is at index 56 of the array. Dropping an entry shifts the index of every id behind it, so
// an index is no substitute for the id.
inline constexpr int SKILLID_MUNIULIUMA_2 = kqSkillIdOf(18, 2);
// Piliche (troop 19)
inline constexpr int SKILLID_PILICHE_0 = kqSkillIdOf(19, 0);
inline constexpr int SKILLID_PILICHE_1 = kqSkillIdOf(19, 1);
inline constexpr int SKILLID_PILICHE_2 = kqSkillIdOf(19, 2);
// 190003. The slot is part of the value, so renumbering it makes a different id, and whatever is
// keyed by the old number no longer matches.
inline constexpr int SKILLID_PILICHE_3 = kqSkillIdOf(19, 3);
// Kongmingdeng (troop 20)
inline constexpr int SKILLID_KONGMINGDENG_0 = kqSkillIdOf(20, 0);
inline constexpr int SKILLID_KONGMINGDENG_1 = kqSkillIdOf(20, 1);
inline constexpr int SKILLID_KONGMINGDENG_2 = kqSkillIdOf(20, 2);
inline constexpr int SKILLID_KONGMINGDENG_3 = kqSkillIdOf(20, 3);
// 20 * 10000 + 4 = 200004. Template 2 with slot 4 would be 20004, one digit shorter, so the two
// can't collide.
inline constexpr int SKILLID_KONGMINGDENG_4 = kqSkillIdOf(20, 4);
// Yishi (troop 21)
inline constexpr int SKILLID_YISHI_0 = kqSkillIdOf(21, 0);
inline constexpr int SKILLID_YISHI_1 = kqSkillIdOf(21, 1);
// 210002 is the last of three. To test for this unit whatever the slot, use 210000 <= id < 220000,
// which stays right when a slot is added.
inline constexpr int SKILLID_YISHI_2 = kqSkillIdOf(21, 2);
// Leigubing (troop 22)
inline constexpr int SKILLID_LEIGUBING_0 = kqSkillIdOf(22, 0);
inline constexpr int SKILLID_LEIGUBING_1 = kqSkillIdOf(22, 1);
// 220002 is worked out at compile time, so the constant can serve as a case label or a template
// argument, and two equal ids in one switch wouldn't compile.
inline constexpr int SKILLID_LEIGUBING_2 = kqSkillIdOf(22, 2);
// Wuji (troop 23)
inline constexpr int SKILLID_WUJI_0 = kqSkillIdOf(23, 0);
inline constexpr int SKILLID_WUJI_1 = kqSkillIdOf(23, 1);
inline constexpr int SKILLID_WUJI_2 = kqSkillIdOf(23, 2);
// 230003 is a fourth slot, where the kit before has three. A table with a fixed number of slots
// per unit would leave holes or cut some off.
inline constexpr int SKILLID_WUJI_3 = kqSkillIdOf(23, 3);
// Moushi (troop 24)
inline constexpr int SKILLID_MOUSHI_0 = kqSkillIdOf(24, 0);
inline constexpr int SKILLID_MOUSHI_1 = kqSkillIdOf(24, 1);
inline constexpr int SKILLID_MOUSHI_2 = kqSkillIdOf(24, 2);
// 240003. Only slots 0 and 1 have a fixed role, so what this slot does has to be read from its
// skill, not from the id.
inline constexpr int SKILLID_MOUSHI_3 = kqSkillIdOf(24, 3);
// Lianyaoshi (troop 25)
inline constexpr int SKILLID_LIANYAOSHI_0 = kqSkillIdOf(25, 0);
inline constexpr int SKILLID_LIANYAOSHI_1 = kqSkillIdOf(25, 1);
inline constexpr int SKILLID_LIANYAOSHI_2 = kqSkillIdOf(25, 2);
inline constexpr int SKILLID_LIANYAOSHI_3 = kqSkillIdOf(25, 3);
// 25 * 10000 + 4 = 250004 is beyond 65535, so a 16-bit field can't hold it. Only the ids of
// templates 1 to 6 would fit in one.
inline constexpr int SKILLID_LIANYAOSHI_4 = kqSkillIdOf(25, 4);
// Gushi (troop 26)
inline constexpr int SKILLID_GUSHI_0 = kqSkillIdOf(26, 0);
inline constexpr int SKILLID_GUSHI_1 = kqSkillIdOf(26, 1);
inline constexpr int SKILLID_GUSHI_2 = kqSkillIdOf(26, 2);
inline constexpr int SKILLID_GUSHI_3 = kqSkillIdOf(26, 3);
// Daoshi (troop 27)
inline constexpr int SKILLID_DAOSHI_0 = kqSkillIdOf(27, 0);
inline constexpr int SKILLID_DAOSHI_1 = kqSkillIdOf(27, 1);
inline constexpr int SKILLID_DAOSHI_2 = kqSkillIdOf(27, 2);
// 270003. A slot 4 would be 270004, and its entry belongs right behind this one in the array too,
// which keeps the kit in one run.
inline constexpr int SKILLID_DAOSHI_3 = kqSkillIdOf(27, 3);
// Wushi (troop 28)
inline constexpr int SKILLID_WUSHI_0 = kqSkillIdOf(28, 0);
inline constexpr int SKILLID_WUSHI_1 = kqSkillIdOf(28, 1);
inline constexpr int SKILLID_WUSHI_2 = kqSkillIdOf(28, 2);
inline constexpr int SKILLID_WUSHI_3 = kqSkillIdOf(28, 3);
// Chanshi (troop 29)
inline constexpr int SKILLID_CHANSHI_0 = kqSkillIdOf(29, 0);
inline constexpr int SKILLID_CHANSHI_1 = kqSkillIdOf(29, 1);
inline constexpr int SKILLID_CHANSHI_2 = kqSkillIdOf(29, 2);
// 290003 is at index 100. The kits up to here have 2 to 5 slots, so the index can't be worked out
// from the id.
inline constexpr int SKILLID_CHANSHI_3 = kqSkillIdOf(29, 3);
// Tengjiabing (troop 30)
inline constexpr int SKILLID_TENGJIABING_0 = kqSkillIdOf(30, 0);
inline constexpr int SKILLID_TENGJIABING_1 = kqSkillIdOf(30, 1);
inline constexpr int SKILLID_TENGJIABING_2 = kqSkillIdOf(30, 2);
inline constexpr int SKILLID_TENGJIABING_3 = kqSkillIdOf(30, 3);
// 30 * 10000 + 4 = 300004. Nothing but the first argument ties the name to its unit, so all five
// lines must carry the same template, or the kit is split between two units.
inline constexpr int SKILLID_TENGJIABING_4 = kqSkillIdOf(30, 4);
// Huangjinlishi (troop 31)
inline constexpr int SKILLID_HUANGJINLISHI_0 = kqSkillIdOf(31, 0);
inline constexpr int SKILLID_HUANGJINLISHI_1 = kqSkillIdOf(31, 1);
inline constexpr int SKILLID_HUANGJINLISHI_2 = kqSkillIdOf(31, 2);
inline constexpr int SKILLID_HUANGJINLISHI_3 = kqSkillIdOf(31, 3);
// The template comes first and the slot second, and both are plain ints. Swapped, 4 and 31 would
// give 40031 instead of 310004, which is template 4 with slot 31, and it would still compile.
inline constexpr int SKILLID_HUANGJINLISHI_4 = kqSkillIdOf(31, 4);
// Xiangbing (troop 32)
inline constexpr int SKILLID_XIANGBING_0 = kqSkillIdOf(32, 0);
inline constexpr int SKILLID_XIANGBING_1 = kqSkillIdOf(32, 1);
inline constexpr int SKILLID_XIANGBING_2 = kqSkillIdOf(32, 2);
inline constexpr int SKILLID_XIANGBING_3 = kqSkillIdOf(32, 3);
// 320004 ends the unbroken run of templates that began at 15; the next kit is 34.
inline constexpr int SKILLID_XIANGBING_4 = kqSkillIdOf(32, 4);
// Xiangdengsishi (troop 34)
inline constexpr int SKILLID_XIANGDENGSISHI_0 = kqSkillIdOf(34, 0);
inline constexpr int SKILLID_XIANGDENGSISHI_1 = kqSkillIdOf(34, 1);
inline constexpr int SKILLID_XIANGDENGSISHI_2 = kqSkillIdOf(34, 2);
inline constexpr int SKILLID_XIANGDENGSISHI_3 = kqSkillIdOf(34, 3);
// 340004 at index 120 is the last troop entry; the heroes start at index 121. By value the troop
// ids end at 360001 and the hero ids start at 10010000, so an id / 10000 below 100 means a troop.
inline constexpr int SKILLID_XIANGDENGSISHI_4 = kqSkillIdOf(34, 4);
// Guanyu (hero 1001)
inline constexpr int SKILLID_GUANGYU_0 = kqSkillIdOf(1001, 0);
inline constexpr int SKILLID_GUANGYU_1 = kqSkillIdOf(1001, 1);
inline constexpr int SKILLID_GUANGYU_2 = kqSkillIdOf(1001, 2);
inline constexpr int SKILLID_GUANGYU_3 = kqSkillIdOf(1001, 3);
inline constexpr int SKILLID_GUANGYU_4 = kqSkillIdOf(1001, 4);
// 1001 * 10000 + 5 = 10010005, eight digits and still far below the 32-bit limit of 2147483647.
// Slot 5 is the highest slot of any kit here.
inline constexpr int SKILLID_GUANGYU_5 = kqSkillIdOf(1001, 5);
// Zhangfei (hero 1002)
inline constexpr int SKILLID_ZHANGFEI_0 = kqSkillIdOf(1002, 0);
inline constexpr int SKILLID_ZHANGFEI_1 = kqSkillIdOf(1002, 1);
inline constexpr int SKILLID_ZHANGFEI_2 = kqSkillIdOf(1002, 2);
inline constexpr int SKILLID_ZHANGFEI_3 = kqSkillIdOf(1002, 3);
inline constexpr int SKILLID_ZHANGFEI_4 = kqSkillIdOf(1002, 4);
// 10020005. Ids of this size stay exact in a double, and even in a float, which holds whole
// numbers exactly up to 16777216.
inline constexpr int SKILLID_ZHANGFEI_5 = kqSkillIdOf(1002, 5);
// Huatuo (hero 1003)
inline constexpr int SKILLID_HUATUO_0 = kqSkillIdOf(1003, 0);
inline constexpr int SKILLID_HUATUO_1 = kqSkillIdOf(1003, 1);
inline constexpr int SKILLID_HUATUO_2 = kqSkillIdOf(1003, 2);
inline constexpr int SKILLID_HUATUO_3 = kqSkillIdOf(1003, 3);
inline constexpr int SKILLID_HUATUO_4 = kqSkillIdOf(1003, 4);
inline constexpr int SKILLID_HUATUO_5 = kqSkillIdOf(1003, 5);
// Zhangjiao (hero 1004)
inline constexpr int SKILLID_ZHANGJIAO_0 = kqSkillIdOf(1004, 0);
inline constexpr int SKILLID_ZHANGJIAO_1 = kqSkillIdOf(1004, 1);
inline constexpr int SKILLID_ZHANGJIAO_2 = kqSkillIdOf(1004, 2);
inline constexpr int SKILLID_ZHANGJIAO_3 = kqSkillIdOf(1004, 3);
// 1004 * 10000 + 4 = 10040004, and 10040005 doesn't exist. Eleven heroes have six slots, one has
// three and the others five, so being a hero doesn't promise a slot 5.
inline constexpr int SKILLID_ZHANGJIAO_4 = kqSkillIdOf(1004, 4);
// Diaochan (hero 1005)
inline constexpr int SKILLID_DIAOCHAN_0 = kqSkillIdOf(1005, 0);
inline constexpr int SKILLID_DIAOCHAN_1 = kqSkillIdOf(1005, 1);
inline constexpr int SKILLID_DIAOCHAN_2 = kqSkillIdOf(1005, 2);
inline constexpr int SKILLID_DIAOCHAN_3 = kqSkillIdOf(1005, 3);
inline constexpr int SKILLID_DIAOCHAN_4 = kqSkillIdOf(1005, 4);
inline constexpr int SKILLID_DIAOCHAN_5 = kqSkillIdOf(1005, 5);
// Dongzhuo (hero 1006)
inline constexpr int SKILLID_DONGZHUO_0 = kqSkillIdOf(1006, 0);
inline constexpr int SKILLID_DONGZHUO_1 = kqSkillIdOf(1006, 1);
inline constexpr int SKILLID_DONGZHUO_2 = kqSkillIdOf(1006, 2);
inline constexpr int SKILLID_DONGZHUO_3 = kqSkillIdOf(1006, 3);
inline constexpr int SKILLID_DONGZHUO_4 = kqSkillIdOf(1006, 4);
// 10060005. A slot's id doesn't depend on its neighbours: were slot 4 taken out, this one would
// keep its value and only move up one place in the array.
inline constexpr int SKILLID_DONGZHUO_5 = kqSkillIdOf(1006, 5);
// GongSunZan (hero 1007)
inline constexpr int SKILLID_GONGSUNZAN_0 = kqSkillIdOf(1007, 0);
inline constexpr int SKILLID_GONGSUNZAN_1 = kqSkillIdOf(1007, 1);
inline constexpr int SKILLID_GONGSUNZAN_2 = kqSkillIdOf(1007, 2);
inline constexpr int SKILLID_GONGSUNZAN_3 = kqSkillIdOf(1007, 3);
inline constexpr int SKILLID_GONGSUNZAN_4 = kqSkillIdOf(1007, 4);
// Yuanshu (hero 1008)
inline constexpr int SKILLID_YUANSHU_0 = kqSkillIdOf(1008, 0);
inline constexpr int SKILLID_YUANSHU_1 = kqSkillIdOf(1008, 1);
inline constexpr int SKILLID_YUANSHU_2 = kqSkillIdOf(1008, 2);
inline constexpr int SKILLID_YUANSHU_3 = kqSkillIdOf(1008, 3);
// Yuanshu is template 1008, so this is 10080004; Yuanshao, one letter away, is 1012 and its slot 4
// is 10120004. Both are ints, so a mix-up compiles.
inline constexpr int SKILLID_YUANSHU_4 = kqSkillIdOf(1008, 4);
// Liubiao (hero 1009)
inline constexpr int SKILLID_LIUBIAO_0 = kqSkillIdOf(1009, 0);
inline constexpr int SKILLID_LIUBIAO_1 = kqSkillIdOf(1009, 1);
inline constexpr int SKILLID_LIUBIAO_2 = kqSkillIdOf(1009, 2);
inline constexpr int SKILLID_LIUBIAO_3 = kqSkillIdOf(1009, 3);
// 10090004. Taking off the first hero id, 10010000, doesn't make a dense index: it leaves 80004,
// since 9995 numbers go unused after a five-slot kit.
inline constexpr int SKILLID_LIUBIAO_4 = kqSkillIdOf(1009, 4);
// Mateng (hero 1010)
inline constexpr int SKILLID_MATENG_0 = kqSkillIdOf(1010, 0);
inline constexpr int SKILLID_MATENG_1 = kqSkillIdOf(1010, 1);
inline constexpr int SKILLID_MATENG_2 = kqSkillIdOf(1010, 2);
inline constexpr int SKILLID_MATENG_3 = kqSkillIdOf(1010, 3);
// 1010 * 10000 + 4 = 10100004. This isn't troop 10 with something in front: that unit's slot 4 is
// 100004.
inline constexpr int SKILLID_MATENG_4 = kqSkillIdOf(1010, 4);
// Menghuo (hero 1011)
inline constexpr int SKILLID_MENGHUO_0 = kqSkillIdOf(1011, 0);
inline constexpr int SKILLID_MENGHUO_1 = kqSkillIdOf(1011, 1);
inline constexpr int SKILLID_MENGHUO_2 = kqSkillIdOf(1011, 2);
inline constexpr int SKILLID_MENGHUO_3 = kqSkillIdOf(1011, 3);
// 10110004. The array repeats the slots in rising order, so inside a kit the id grows by one with
// each entry.
inline constexpr int SKILLID_MENGHUO_4 = kqSkillIdOf(1011, 4);
// Yuanshao (hero 1012)
inline constexpr int SKILLID_YUANSHAO_0 = kqSkillIdOf(1012, 0);
inline constexpr int SKILLID_YUANSHAO_1 = kqSkillIdOf(1012, 1);
inline constexpr int SKILLID_YUANSHAO_2 = kqSkillIdOf(1012, 2);
inline constexpr int SKILLID_YUANSHAO_3 = kqSkillIdOf(1012, 3);
// 10120004 ends six five-slot kits in a row, 1007 to 1012; the next five heroes have six slots
// each.
inline constexpr int SKILLID_YUANSHAO_4 = kqSkillIdOf(1012, 4);
// Lvbu (hero 1013)
inline constexpr int SKILLID_LVBU_0 = kqSkillIdOf(1013, 0);
inline constexpr int SKILLID_LVBU_1 = kqSkillIdOf(1013, 1);
inline constexpr int SKILLID_LVBU_2 = kqSkillIdOf(1013, 2);
inline constexpr int SKILLID_LVBU_3 = kqSkillIdOf(1013, 3);
inline constexpr int SKILLID_LVBU_4 = kqSkillIdOf(1013, 4);
// 1013 * 10000 + 5 = 10130005. A loop that stops at slot 4, which is enough for the kit above,
// would lose this one.
inline constexpr int SKILLID_LVBU_5 = kqSkillIdOf(1013, 5);
// Simayi (hero 1014)
inline constexpr int SKILLID_SIMAYI_0 = kqSkillIdOf(1014, 0);
inline constexpr int SKILLID_SIMAYI_1 = kqSkillIdOf(1014, 1);
inline constexpr int SKILLID_SIMAYI_2 = kqSkillIdOf(1014, 2);
inline constexpr int SKILLID_SIMAYI_3 = kqSkillIdOf(1014, 3);
inline constexpr int SKILLID_SIMAYI_4 = kqSkillIdOf(1014, 4);
// 10140005. Being inline, the constant has one definition shared by all the sources that include
// the header.
inline constexpr int SKILLID_SIMAYI_5 = kqSkillIdOf(1014, 5);
// Liubei (hero 1015)
inline constexpr int SKILLID_LIUBEI_0 = kqSkillIdOf(1015, 0);
inline constexpr int SKILLID_LIUBEI_1 = kqSkillIdOf(1015, 1);
inline constexpr int SKILLID_LIUBEI_2 = kqSkillIdOf(1015, 2);
inline constexpr int SKILLID_LIUBEI_3 = kqSkillIdOf(1015, 3);
inline constexpr int SKILLID_LIUBEI_4 = kqSkillIdOf(1015, 4);
inline constexpr int SKILLID_LIUBEI_5 = kqSkillIdOf(1015, 5);
// Caocao (hero 1016)
inline constexpr int SKILLID_CAOCAO_0 = kqSkillIdOf(1016, 0);
inline constexpr int SKILLID_CAOCAO_1 = kqSkillIdOf(1016, 1);
inline constexpr int SKILLID_CAOCAO_2 = kqSkillIdOf(1016, 2);
inline constexpr int SKILLID_CAOCAO_3 = kqSkillIdOf(1016, 3);
inline constexpr int SKILLID_CAOCAO_4 = kqSkillIdOf(1016, 4);
// 10160005. The id comes from the template, so two fighters of the same template share it; it
// names a skill, not who casts it.
inline constexpr int SKILLID_CAOCAO_5 = kqSkillIdOf(1016, 5);
// Sunquan (hero 1017)
inline constexpr int SKILLID_SUNQUAN_0 = kqSkillIdOf(1017, 0);
inline constexpr int SKILLID_SUNQUAN_1 = kqSkillIdOf(1017, 1);
inline constexpr int SKILLID_SUNQUAN_2 = kqSkillIdOf(1017, 2);
inline constexpr int SKILLID_SUNQUAN_3 = kqSkillIdOf(1017, 3);
inline constexpr int SKILLID_SUNQUAN_4 = kqSkillIdOf(1017, 4);
// 10170005 is at index 215: the heroes up to here fill 95 entries behind the 121 of the troops.
inline constexpr int SKILLID_SUNQUAN_5 = kqSkillIdOf(1017, 5);
// Luxun (hero 1018)
inline constexpr int SKILLID_LUXUN_0 = kqSkillIdOf(1018, 0);
inline constexpr int SKILLID_LUXUN_1 = kqSkillIdOf(1018, 1);
inline constexpr int SKILLID_LUXUN_2 = kqSkillIdOf(1018, 2);
inline constexpr int SKILLID_LUXUN_3 = kqSkillIdOf(1018, 3);
inline constexpr int SKILLID_LUXUN_4 = kqSkillIdOf(1018, 4);
// Sunshangxiang (hero 1019)
inline constexpr int SKILLID_SUNSHANGXIANG_0 = kqSkillIdOf(1019, 0);
inline constexpr int SKILLID_SUNSHANGXIANG_1 = kqSkillIdOf(1019, 1);
inline constexpr int SKILLID_SUNSHANGXIANG_2 = kqSkillIdOf(1019, 2);
inline constexpr int SKILLID_SUNSHANGXIANG_3 = kqSkillIdOf(1019, 3);
// 1019 * 10000 + 4 = 10190004. The four kit words that begin with SUN have templates 1017, 1019,
// 1029 and 1030, so a shared prefix doesn't mean a range of ids.
inline constexpr int SKILLID_SUNSHANGXIANG_4 = kqSkillIdOf(1019, 4);
// Guojia (hero 1020)
inline constexpr int SKILLID_GUOJIA_0 = kqSkillIdOf(1020, 0);
inline constexpr int SKILLID_GUOJIA_1 = kqSkillIdOf(1020, 1);
inline constexpr int SKILLID_GUOJIA_2 = kqSkillIdOf(1020, 2);
inline constexpr int SKILLID_GUOJIA_3 = kqSkillIdOf(1020, 3);
inline constexpr int SKILLID_GUOJIA_4 = kqSkillIdOf(1020, 4);
// Zhaoyun (hero 1021)
inline constexpr int SKILLID_ZHAOYUN_0 = kqSkillIdOf(1021, 0);
inline constexpr int SKILLID_ZHAOYUN_1 = kqSkillIdOf(1021, 1);
inline constexpr int SKILLID_ZHAOYUN_2 = kqSkillIdOf(1021, 2);
inline constexpr int SKILLID_ZHAOYUN_3 = kqSkillIdOf(1021, 3);
inline constexpr int SKILLID_ZHAOYUN_4 = kqSkillIdOf(1021, 4);
// 10210005 ends the last six-slot kit. Each kit after it has five slots, save the closing one,
// which has three.
inline constexpr int SKILLID_ZHAOYUN_5 = kqSkillIdOf(1021, 5);
// Daqiao (hero 1022)
inline constexpr int SKILLID_DAQIAO_0 = kqSkillIdOf(1022, 0);
inline constexpr int SKILLID_DAQIAO_1 = kqSkillIdOf(1022, 1);
inline constexpr int SKILLID_DAQIAO_2 = kqSkillIdOf(1022, 2);
inline constexpr int SKILLID_DAQIAO_3 = kqSkillIdOf(1022, 3);
// 10220004. The array is what puts an id into a walk over all skills: a constant without an entry
// there still compiles and is passed over in silence.
inline constexpr int SKILLID_DAQIAO_4 = kqSkillIdOf(1022, 4);
// Xiaoqiao (hero 1023)
inline constexpr int SKILLID_XIAOQIAO_0 = kqSkillIdOf(1023, 0);
inline constexpr int SKILLID_XIAOQIAO_1 = kqSkillIdOf(1023, 1);
inline constexpr int SKILLID_XIAOQIAO_2 = kqSkillIdOf(1023, 2);
inline constexpr int SKILLID_XIAOQIAO_3 = kqSkillIdOf(1023, 3);
// 10230004. The array's size is written by hand: with more names than the size it doesn't compile,
// but with fewer the tail is filled with zeros without a word.
inline constexpr int SKILLID_XIAOQIAO_4 = kqSkillIdOf(1023, 4);
// Zhangchunhua (hero 1024)
inline constexpr int SKILLID_ZHANGCHUNHUA_0 = kqSkillIdOf(1024, 0);
inline constexpr int SKILLID_ZHANGCHUNHUA_1 = kqSkillIdOf(1024, 1);
inline constexpr int SKILLID_ZHANGCHUNHUA_2 = kqSkillIdOf(1024, 2);
inline constexpr int SKILLID_ZHANGCHUNHUA_3 = kqSkillIdOf(1024, 3);
// 10240004. Such a zero in the tail would read as template 0, slot 0, so when a kit loses an entry
// the size has to go down with it.
inline constexpr int SKILLID_ZHANGCHUNHUA_4 = kqSkillIdOf(1024, 4);
// Zhenji (hero 1025)
inline constexpr int SKILLID_ZHENJI_0 = kqSkillIdOf(1025, 0);
inline constexpr int SKILLID_ZHENJI_1 = kqSkillIdOf(1025, 1);
inline constexpr int SKILLID_ZHENJI_2 = kqSkillIdOf(1025, 2);
inline constexpr int SKILLID_ZHENJI_3 = kqSkillIdOf(1025, 3);
// 1025 * 10000 + 4 = 10250004. Troop 25 has a slot 4 as well, 250004; the two are 10000000 apart
// because the templates are 1000 apart.
inline constexpr int SKILLID_ZHENJI_4 = kqSkillIdOf(1025, 4);
// Huangyueying (hero 1026)
inline constexpr int SKILLID_HUANGYUEYING_0 = kqSkillIdOf(1026, 0);
inline constexpr int SKILLID_HUANGYUEYING_1 = kqSkillIdOf(1026, 1);
inline constexpr int SKILLID_HUANGYUEYING_2 = kqSkillIdOf(1026, 2);
inline constexpr int SKILLID_HUANGYUEYING_3 = kqSkillIdOf(1026, 3);
inline constexpr int SKILLID_HUANGYUEYING_4 = kqSkillIdOf(1026, 4);
// Zhugeliang (hero 1027)
inline constexpr int SKILLID_ZHUGELIANG_0 = kqSkillIdOf(1027, 0);
inline constexpr int SKILLID_ZHUGELIANG_1 = kqSkillIdOf(1027, 1);
inline constexpr int SKILLID_ZHUGELIANG_2 = kqSkillIdOf(1027, 2);
inline constexpr int SKILLID_ZHUGELIANG_3 = kqSkillIdOf(1027, 3);
// 10270004 - 10270004 % 10000 = 10270000 leads from any skill to the same unit's normal attack,
// and adding 1 to that leads to its big skill.
inline constexpr int SKILLID_ZHUGELIANG_4 = kqSkillIdOf(1027, 4);
// Zhurong (hero 1028)
inline constexpr int SKILLID_ZHURONG_0 = kqSkillIdOf(1028, 0);
inline constexpr int SKILLID_ZHURONG_1 = kqSkillIdOf(1028, 1);
inline constexpr int SKILLID_ZHURONG_2 = kqSkillIdOf(1028, 2);
inline constexpr int SKILLID_ZHURONG_3 = kqSkillIdOf(1028, 3);
inline constexpr int SKILLID_ZHURONG_4 = kqSkillIdOf(1028, 4);
// Sunjian (hero 1029)
inline constexpr int SKILLID_SUNJIAN_0 = kqSkillIdOf(1029, 0);
inline constexpr int SKILLID_SUNJIAN_1 = kqSkillIdOf(1029, 1);
inline constexpr int SKILLID_SUNJIAN_2 = kqSkillIdOf(1029, 2);
inline constexpr int SKILLID_SUNJIAN_3 = kqSkillIdOf(1029, 3);
inline constexpr int SKILLID_SUNJIAN_4 = kqSkillIdOf(1029, 4);
// Sunce (hero 1030)
inline constexpr int SKILLID_SUNCE_0 = kqSkillIdOf(1030, 0);
inline constexpr int SKILLID_SUNCE_1 = kqSkillIdOf(1030, 1);
inline constexpr int SKILLID_SUNCE_2 = kqSkillIdOf(1030, 2);
inline constexpr int SKILLID_SUNCE_3 = kqSkillIdOf(1030, 3);
// 10300004. Adding 10000 gives the same slot of the next template, here Taishici's 10310004, but
// only where that template has a kit with the slot.
inline constexpr int SKILLID_SUNCE_4 = kqSkillIdOf(1030, 4);
// Taishici (hero 1031)
inline constexpr int SKILLID_TAISHICI_0 = kqSkillIdOf(1031, 0);
inline constexpr int SKILLID_TAISHICI_1 = kqSkillIdOf(1031, 1);
inline constexpr int SKILLID_TAISHICI_2 = kqSkillIdOf(1031, 2);
inline constexpr int SKILLID_TAISHICI_3 = kqSkillIdOf(1031, 3);
// 10310004 is at index 286. The index changes when a kit is added further up while the id doesn't,
// so the id is the one to store.
inline constexpr int SKILLID_TAISHICI_4 = kqSkillIdOf(1031, 4);
// Zhoutai (hero 1032)
inline constexpr int SKILLID_ZHOUTAI_0 = kqSkillIdOf(1032, 0);
inline constexpr int SKILLID_ZHOUTAI_1 = kqSkillIdOf(1032, 1);
inline constexpr int SKILLID_ZHOUTAI_2 = kqSkillIdOf(1032, 2);
inline constexpr int SKILLID_ZHOUTAI_3 = kqSkillIdOf(1032, 3);
// 10320004. Moving the kit within the array changes when a walk meets it, not its value; the
// entries are meant to keep the order of registration.
inline constexpr int SKILLID_ZHOUTAI_4 = kqSkillIdOf(1032, 4);
// Zhouyu (hero 1033)
inline constexpr int SKILLID_ZHOUYU_0 = kqSkillIdOf(1033, 0);
inline constexpr int SKILLID_ZHOUYU_1 = kqSkillIdOf(1033, 1);
inline constexpr int SKILLID_ZHOUYU_2 = kqSkillIdOf(1033, 2);
inline constexpr int SKILLID_ZHOUYU_3 = kqSkillIdOf(1033, 3);
// 10330004. The array refers to the constants by name, so a template number changed in these five
// lines reaches it without an edit there.
inline constexpr int SKILLID_ZHOUYU_4 = kqSkillIdOf(1033, 4);
// Dianwei (hero 1034)
inline constexpr int SKILLID_DIANWEI_0 = kqSkillIdOf(1034, 0);
inline constexpr int SKILLID_DIANWEI_1 = kqSkillIdOf(1034, 1);
inline constexpr int SKILLID_DIANWEI_2 = kqSkillIdOf(1034, 2);
inline constexpr int SKILLID_DIANWEI_3 = kqSkillIdOf(1034, 3);
// 10340004. Hero 1034 and troop 34 both have five slots, but that isn't a rule: hero 1036 has five
// and troop 36 has two.
inline constexpr int SKILLID_DIANWEI_4 = kqSkillIdOf(1034, 4);
// Xuzhu (hero 1035)
inline constexpr int SKILLID_XUZHU_0 = kqSkillIdOf(1035, 0);
inline constexpr int SKILLID_XUZHU_1 = kqSkillIdOf(1035, 1);
inline constexpr int SKILLID_XUZHU_2 = kqSkillIdOf(1035, 2);
inline constexpr int SKILLID_XUZHU_3 = kqSkillIdOf(1035, 3);
inline constexpr int SKILLID_XUZHU_4 = kqSkillIdOf(1035, 4);
// Pangde (hero 1036)
inline constexpr int SKILLID_PANGDE_0 = kqSkillIdOf(1036, 0);
inline constexpr int SKILLID_PANGDE_1 = kqSkillIdOf(1036, 1);
inline constexpr int SKILLID_PANGDE_2 = kqSkillIdOf(1036, 2);
inline constexpr int SKILLID_PANGDE_3 = kqSkillIdOf(1036, 3);
inline constexpr int SKILLID_PANGDE_4 = kqSkillIdOf(1036, 4);
// Xiahoudun (hero 1037)
inline constexpr int SKILLID_XIAHOUDUN_0 = kqSkillIdOf(1037, 0);
inline constexpr int SKILLID_XIAHOUDUN_1 = kqSkillIdOf(1037, 1);
inline constexpr int SKILLID_XIAHOUDUN_2 = kqSkillIdOf(1037, 2);
inline constexpr int SKILLID_XIAHOUDUN_3 = kqSkillIdOf(1037, 3);
// 10370004. The next kit shares the first six letters of the name, so when copying a line check
// the template as well as the slot: 1037 here, 1038 there.
inline constexpr int SKILLID_XIAHOUDUN_4 = kqSkillIdOf(1037, 4);
// Xiahouyuan (hero 1038)
inline constexpr int SKILLID_XIAHOUYUAN_0 = kqSkillIdOf(1038, 0);
inline constexpr int SKILLID_XIAHOUYUAN_1 = kqSkillIdOf(1038, 1);
inline constexpr int SKILLID_XIAHOUYUAN_2 = kqSkillIdOf(1038, 2);
inline constexpr int SKILLID_XIAHOUYUAN_3 = kqSkillIdOf(1038, 3);
// 10380004. A template number left over from a copied kit would give two constants one value, and
// the array would take the duplicate without complaint.
inline constexpr int SKILLID_XIAHOUYUAN_4 = kqSkillIdOf(1038, 4);
// Zhanghe (hero 1039)
inline constexpr int SKILLID_ZHANGHE_0 = kqSkillIdOf(1039, 0);
inline constexpr int SKILLID_ZHANGHE_1 = kqSkillIdOf(1039, 1);
inline constexpr int SKILLID_ZHANGHE_2 = kqSkillIdOf(1039, 2);
inline constexpr int SKILLID_ZHANGHE_3 = kqSkillIdOf(1039, 3);
// 10390004 at index 326 ends the steady rise of the heroes from 1001; from the next kit on the
// templates jump back and forth.
inline constexpr int SKILLID_ZHANGHE_4 = kqSkillIdOf(1039, 4);
// Machao (hero 1043)
inline constexpr int SKILLID_MACHAO_0 = kqSkillIdOf(1043, 0);
inline constexpr int SKILLID_MACHAO_1 = kqSkillIdOf(1043, 1);
inline constexpr int SKILLID_MACHAO_2 = kqSkillIdOf(1043, 2);
inline constexpr int SKILLID_MACHAO_3 = kqSkillIdOf(1043, 3);
// 1043 * 10000 + 4 = 10430004 follows 10390004 directly; templates 1040 to 1042 do exist but come
// later in the list.
inline constexpr int SKILLID_MACHAO_4 = kqSkillIdOf(1043, 4);
// Huangzhong (hero 1044)
inline constexpr int SKILLID_HUANGZHONG_0 = kqSkillIdOf(1044, 0);
inline constexpr int SKILLID_HUANGZHONG_1 = kqSkillIdOf(1044, 1);
inline constexpr int SKILLID_HUANGZHONG_2 = kqSkillIdOf(1044, 2);
inline constexpr int SKILLID_HUANGZHONG_3 = kqSkillIdOf(1044, 3);
inline constexpr int SKILLID_HUANGZHONG_4 = kqSkillIdOf(1044, 4);
// Weiyan (hero 1040)
inline constexpr int SKILLID_WEIYAN_0 = kqSkillIdOf(1040, 0);
inline constexpr int SKILLID_WEIYAN_1 = kqSkillIdOf(1040, 1);
inline constexpr int SKILLID_WEIYAN_2 = kqSkillIdOf(1040, 2);
inline constexpr int SKILLID_WEIYAN_3 = kqSkillIdOf(1040, 3);
// 10400004 is at index 341, five places behind the larger 10440004. The entry last visited is
// therefore not the highest so far.
inline constexpr int SKILLID_WEIYAN_4 = kqSkillIdOf(1040, 4);
// Pangtong (hero 1047)
inline constexpr int SKILLID_PANGTONG_0 = kqSkillIdOf(1047, 0);
inline constexpr int SKILLID_PANGTONG_1 = kqSkillIdOf(1047, 1);
inline constexpr int SKILLID_PANGTONG_2 = kqSkillIdOf(1047, 2);
inline constexpr int SKILLID_PANGTONG_3 = kqSkillIdOf(1047, 3);
// 10470004 is exceeded only by the closing kit, yet four kits with lower templates still follow
// it.
inline constexpr int SKILLID_PANGTONG_4 = kqSkillIdOf(1047, 4);
// Xunyu (hero 1042)
inline constexpr int SKILLID_XUNYU_0 = kqSkillIdOf(1042, 0);
inline constexpr int SKILLID_XUNYU_1 = kqSkillIdOf(1042, 1);
inline constexpr int SKILLID_XUNYU_2 = kqSkillIdOf(1042, 2);
inline constexpr int SKILLID_XUNYU_3 = kqSkillIdOf(1042, 3);
inline constexpr int SKILLID_XUNYU_4 = kqSkillIdOf(1042, 4);
// Jiaxu (hero 1045)
inline constexpr int SKILLID_JIAXU_0 = kqSkillIdOf(1045, 0);
inline constexpr int SKILLID_JIAXU_1 = kqSkillIdOf(1045, 1);
inline constexpr int SKILLID_JIAXU_2 = kqSkillIdOf(1045, 2);
inline constexpr int SKILLID_JIAXU_3 = kqSkillIdOf(1045, 3);
// 10450004. std::find copes with this order; std::lower_bound needs sorted input and doesn't.
inline constexpr int SKILLID_JIAXU_4 = kqSkillIdOf(1045, 4);
// Lusu (hero 1041)
inline constexpr int SKILLID_LUSU_0 = kqSkillIdOf(1041, 0);
inline constexpr int SKILLID_LUSU_1 = kqSkillIdOf(1041, 1);
inline constexpr int SKILLID_LUSU_2 = kqSkillIdOf(1041, 2);
inline constexpr int SKILLID_LUSU_3 = kqSkillIdOf(1041, 3);
inline constexpr int SKILLID_LUSU_4 = kqSkillIdOf(1041, 4);
// Zuoci (hero 1046)
inline constexpr int SKILLID_ZUOCI_0 = kqSkillIdOf(1046, 0);
inline constexpr int SKILLID_ZUOCI_1 = kqSkillIdOf(1046, 1);
inline constexpr int SKILLID_ZUOCI_2 = kqSkillIdOf(1046, 2);
inline constexpr int SKILLID_ZUOCI_3 = kqSkillIdOf(1046, 3);
// 10460004. With this kit the templates 1001 to 1047 are all present, though out of order at the
// end.
inline constexpr int SKILLID_ZUOCI_4 = kqSkillIdOf(1046, 4);
// Zhangliao (hero 1059)
inline constexpr int SKILLID_ZHANGLIAO_0 = kqSkillIdOf(1059, 0);
inline constexpr int SKILLID_ZHANGLIAO_1 = kqSkillIdOf(1059, 1);
// 1059 * 10000 + 2 = 10590002 is the highest id and the array's last entry, at index 369. A fourth
// slot would be 10590003, would go behind it and would raise the size to 371. The template skips
// ahead from 1047, so the last hero's number doesn't tell how many heroes there are, which is 48.
inline constexpr int SKILLID_ZHANGLIAO_2 = kqSkillIdOf(1059, 2);

// Every id above, troops first, in the order the kits are registered.
inline constexpr std::array<int, 370> kRegisteredSkillIds = {
    SKILLID_DAOBING_0, SKILLID_DAOBING_1, SKILLID_CHANGQIANGBING_0, SKILLID_CHANGQIANGBING_1,
    SKILLID_CHANGQIANGBING_2, SKILLID_SHUANGDAOBING_0, SKILLID_SHUANGDAOBING_1, SKILLID_SHUANGDAOBING_2,
    SKILLID_SHUANGDAOBING_3, SKILLID_HUBENJUN_0, SKILLID_HUBENJUN_1, SKILLID_HUBENJUN_2, SKILLID_HUBENJUN_3,
    SKILLID_HUBENJUN_4, SKILLID_DAODUNBING_0, SKILLID_DAODUNBING_1, SKILLID_JUDUNZHONGJIABING_0,
    SKILLID_JUDUNZHONGJIABING_1, SKILLID_JUDUNZHONGJIABING_2, SKILLID_QIANQIBING_0, SKILLID_QIANQIBING_1,
    SKILLID_GONGQIBING_0, SKILLID_GONGQIBING_1, SKILLID_GONGQIBING_2, SKILLID_DUNQIBING_0,
    SKILLID_DUNQIBING_1, SKILLID_DUNQIBING_2, SKILLID_TIEFUTU_0, SKILLID_TIEFUTU_1, SKILLID_TIEFUTU_2,
    SKILLID_TIEFUTU_3, SKILLID_HUBAOQI_0, SKILLID_HUBAOQI_1, SKILLID_HUBAOQI_2, SKILLID_HUBAOQI_3,
    SKILLID_HUBAOQI_4, SKILLID_GONGJIANSHOU_0, SKILLID_GONGJIANSHOU_1, SKILLID_NUBING_0, SKILLID_NUBING_1,
    SKILLID_NUBING_2, SKILLID_TOUQIANGBING_0, SKILLID_TOUQIANGBING_1, SKILLID_TOUQIANGBING_2,
    SKILLID_WUDANGFEIJUN_0, SKILLID_WUDANGFEIJUN_1, SKILLID_WUDANGFEIJUN_2, SKILLID_WUDANGFEIJUN_3,
    SKILLID_WUDANGFEIJUN_4, SKILLID_TOUSHICHE_0, SKILLID_TOUSHICHE_1, SKILLID_NUPAO_0, SKILLID_NUPAO_1,
    SKILLID_NUPAO_2, SKILLID_MUNIULIUMA_0, SKILLID_MUNIULIUMA_1, SKILLID_MUNIULIUMA_2, SKILLID_PILICHE_0,
    SKILLID_PILICHE_1, SKILLID_PILICHE_2, SKILLID_PILICHE_3, SKILLID_KONGMINGDENG_0, SKILLID_KONGMINGDENG_1,
    SKILLID_KONGMINGDENG_2, SKILLID_KONGMINGDENG_3, SKILLID_KONGMINGDENG_4, SKILLID_YISHI_0, SKILLID_YISHI_1,
    SKILLID_YISHI_2, SKILLID_LEIGUBING_0, SKILLID_LEIGUBING_1, SKILLID_LEIGUBING_2, SKILLID_WUJI_0,
    SKILLID_WUJI_1, SKILLID_WUJI_2, SKILLID_WUJI_3, SKILLID_MOUSHI_0, SKILLID_MOUSHI_1, SKILLID_MOUSHI_2,
    SKILLID_MOUSHI_3, SKILLID_LIANYAOSHI_0, SKILLID_LIANYAOSHI_1, SKILLID_LIANYAOSHI_2, SKILLID_LIANYAOSHI_3,
    SKILLID_LIANYAOSHI_4, SKILLID_GUSHI_0, SKILLID_GUSHI_1, SKILLID_GUSHI_2, SKILLID_GUSHI_3,
    SKILLID_DAOSHI_0, SKILLID_DAOSHI_1, SKILLID_DAOSHI_2, SKILLID_DAOSHI_3, SKILLID_WUSHI_0, SKILLID_WUSHI_1,
    SKILLID_WUSHI_2, SKILLID_WUSHI_3, SKILLID_CHANSHI_0, SKILLID_CHANSHI_1, SKILLID_CHANSHI_2,
    SKILLID_CHANSHI_3, SKILLID_TENGJIABING_0, SKILLID_TENGJIABING_1, SKILLID_TENGJIABING_2,
    SKILLID_TENGJIABING_3, SKILLID_TENGJIABING_4, SKILLID_HUANGJINLISHI_0, SKILLID_HUANGJINLISHI_1,
    SKILLID_HUANGJINLISHI_2, SKILLID_HUANGJINLISHI_3, SKILLID_HUANGJINLISHI_4, SKILLID_XIANGBING_0,
    SKILLID_XIANGBING_1, SKILLID_XIANGBING_2, SKILLID_XIANGBING_3, SKILLID_XIANGBING_4,
    SKILLID_XIANGDENGSISHI_0, SKILLID_XIANGDENGSISHI_1, SKILLID_XIANGDENGSISHI_2, SKILLID_XIANGDENGSISHI_3,
    SKILLID_XIANGDENGSISHI_4, SKILLID_GUANGYU_0, SKILLID_GUANGYU_1, SKILLID_GUANGYU_2, SKILLID_GUANGYU_3,
    SKILLID_GUANGYU_4, SKILLID_GUANGYU_5, SKILLID_ZHANGFEI_0, SKILLID_ZHANGFEI_1, SKILLID_ZHANGFEI_2,
    SKILLID_ZHANGFEI_3, SKILLID_ZHANGFEI_4, SKILLID_ZHANGFEI_5, SKILLID_HUATUO_0, SKILLID_HUATUO_1,
    SKILLID_HUATUO_2, SKILLID_HUATUO_3, SKILLID_HUATUO_4, SKILLID_HUATUO_5, SKILLID_ZHANGJIAO_0,
    SKILLID_ZHANGJIAO_1, SKILLID_ZHANGJIAO_2, SKILLID_ZHANGJIAO_3, SKILLID_ZHANGJIAO_4, SKILLID_DIAOCHAN_0,
    SKILLID_DIAOCHAN_1, SKILLID_DIAOCHAN_2, SKILLID_DIAOCHAN_3, SKILLID_DIAOCHAN_4, SKILLID_DIAOCHAN_5,
    SKILLID_DONGZHUO_0, SKILLID_DONGZHUO_1, SKILLID_DONGZHUO_2, SKILLID_DONGZHUO_3, SKILLID_DONGZHUO_4,
    SKILLID_DONGZHUO_5, SKILLID_GONGSUNZAN_0, SKILLID_GONGSUNZAN_1, SKILLID_GONGSUNZAN_2,
    SKILLID_GONGSUNZAN_3, SKILLID_GONGSUNZAN_4, SKILLID_YUANSHU_0, SKILLID_YUANSHU_1, SKILLID_YUANSHU_2,
    SKILLID_YUANSHU_3, SKILLID_YUANSHU_4, SKILLID_LIUBIAO_0, SKILLID_LIUBIAO_1, SKILLID_LIUBIAO_2,
    SKILLID_LIUBIAO_3, SKILLID_LIUBIAO_4, SKILLID_MATENG_0, SKILLID_MATENG_1, SKILLID_MATENG_2,
    SKILLID_MATENG_3, SKILLID_MATENG_4, SKILLID_MENGHUO_0, SKILLID_MENGHUO_1, SKILLID_MENGHUO_2,
    SKILLID_MENGHUO_3, SKILLID_MENGHUO_4, SKILLID_YUANSHAO_0, SKILLID_YUANSHAO_1, SKILLID_YUANSHAO_2,
    SKILLID_YUANSHAO_3, SKILLID_YUANSHAO_4, SKILLID_LVBU_0, SKILLID_LVBU_1, SKILLID_LVBU_2, SKILLID_LVBU_3,
    SKILLID_LVBU_4, SKILLID_LVBU_5, SKILLID_SIMAYI_0, SKILLID_SIMAYI_1, SKILLID_SIMAYI_2, SKILLID_SIMAYI_3,
    SKILLID_SIMAYI_4, SKILLID_SIMAYI_5, SKILLID_LIUBEI_0, SKILLID_LIUBEI_1, SKILLID_LIUBEI_2,
    SKILLID_LIUBEI_3, SKILLID_LIUBEI_4, SKILLID_LIUBEI_5, SKILLID_CAOCAO_0, SKILLID_CAOCAO_1,
    SKILLID_CAOCAO_2, SKILLID_CAOCAO_3, SKILLID_CAOCAO_4, SKILLID_CAOCAO_5, SKILLID_SUNQUAN_0,
    SKILLID_SUNQUAN_1, SKILLID_SUNQUAN_2, SKILLID_SUNQUAN_3, SKILLID_SUNQUAN_4, SKILLID_SUNQUAN_5,
    SKILLID_LUXUN_0, SKILLID_LUXUN_1, SKILLID_LUXUN_2, SKILLID_LUXUN_3, SKILLID_LUXUN_4,
    SKILLID_SUNSHANGXIANG_0, SKILLID_SUNSHANGXIANG_1, SKILLID_SUNSHANGXIANG_2, SKILLID_SUNSHANGXIANG_3,
    SKILLID_SUNSHANGXIANG_4, SKILLID_GUOJIA_0, SKILLID_GUOJIA_1, SKILLID_GUOJIA_2, SKILLID_GUOJIA_3,
    SKILLID_GUOJIA_4, SKILLID_ZHAOYUN_0, SKILLID_ZHAOYUN_1, SKILLID_ZHAOYUN_2, SKILLID_ZHAOYUN_3,
    SKILLID_ZHAOYUN_4, SKILLID_ZHAOYUN_5, SKILLID_DAQIAO_0, SKILLID_DAQIAO_1, SKILLID_DAQIAO_2,
    SKILLID_DAQIAO_3, SKILLID_DAQIAO_4, SKILLID_XIAOQIAO_0, SKILLID_XIAOQIAO_1, SKILLID_XIAOQIAO_2,
    SKILLID_XIAOQIAO_3, SKILLID_XIAOQIAO_4, SKILLID_ZHANGCHUNHUA_0, SKILLID_ZHANGCHUNHUA_1,
    SKILLID_ZHANGCHUNHUA_2, SKILLID_ZHANGCHUNHUA_3, SKILLID_ZHANGCHUNHUA_4, SKILLID_ZHENJI_0,
    SKILLID_ZHENJI_1, SKILLID_ZHENJI_2, SKILLID_ZHENJI_3, SKILLID_ZHENJI_4, SKILLID_HUANGYUEYING_0,
    SKILLID_HUANGYUEYING_1, SKILLID_HUANGYUEYING_2, SKILLID_HUANGYUEYING_3, SKILLID_HUANGYUEYING_4,
    SKILLID_ZHUGELIANG_0, SKILLID_ZHUGELIANG_1, SKILLID_ZHUGELIANG_2, SKILLID_ZHUGELIANG_3,
    SKILLID_ZHUGELIANG_4, SKILLID_ZHURONG_0, SKILLID_ZHURONG_1, SKILLID_ZHURONG_2, SKILLID_ZHURONG_3,
    SKILLID_ZHURONG_4, SKILLID_SUNJIAN_0, SKILLID_SUNJIAN_1, SKILLID_SUNJIAN_2, SKILLID_SUNJIAN_3,
    SKILLID_SUNJIAN_4, SKILLID_SUNCE_0, SKILLID_SUNCE_1, SKILLID_SUNCE_2, SKILLID_SUNCE_3, SKILLID_SUNCE_4,
    SKILLID_TAISHICI_0, SKILLID_TAISHICI_1, SKILLID_TAISHICI_2, SKILLID_TAISHICI_3, SKILLID_TAISHICI_4,
    SKILLID_ZHOUTAI_0, SKILLID_ZHOUTAI_1, SKILLID_ZHOUTAI_2, SKILLID_ZHOUTAI_3, SKILLID_ZHOUTAI_4,
    SKILLID_ZHOUYU_0, SKILLID_ZHOUYU_1, SKILLID_ZHOUYU_2, SKILLID_ZHOUYU_3, SKILLID_ZHOUYU_4,
    SKILLID_DIANWEI_0, SKILLID_DIANWEI_1, SKILLID_DIANWEI_2, SKILLID_DIANWEI_3, SKILLID_DIANWEI_4,
    SKILLID_XUZHU_0, SKILLID_XUZHU_1, SKILLID_XUZHU_2, SKILLID_XUZHU_3, SKILLID_XUZHU_4, SKILLID_PANGDE_0,
    SKILLID_PANGDE_1, SKILLID_PANGDE_2, SKILLID_PANGDE_3, SKILLID_PANGDE_4, SKILLID_XIAHOUDUN_0,
    SKILLID_XIAHOUDUN_1, SKILLID_XIAHOUDUN_2, SKILLID_XIAHOUDUN_3, SKILLID_XIAHOUDUN_4, SKILLID_XIAHOUYUAN_0,
    SKILLID_XIAHOUYUAN_1, SKILLID_XIAHOUYUAN_2, SKILLID_XIAHOUYUAN_3, SKILLID_XIAHOUYUAN_4, SKILLID_ZHANGHE_0,
    SKILLID_ZHANGHE_1, SKILLID_ZHANGHE_2, SKILLID_ZHANGHE_3, SKILLID_ZHANGHE_4, SKILLID_MACHAO_0,
    SKILLID_MACHAO_1, SKILLID_MACHAO_2, SKILLID_MACHAO_3, SKILLID_MACHAO_4, SKILLID_HUANGZHONG_0,
    SKILLID_HUANGZHONG_1, SKILLID_HUANGZHONG_2, SKILLID_HUANGZHONG_3, SKILLID_HUANGZHONG_4, SKILLID_WEIYAN_0,
    SKILLID_WEIYAN_1, SKILLID_WEIYAN_2, SKILLID_WEIYAN_3, SKILLID_WEIYAN_4, SKILLID_PANGTONG_0,
    SKILLID_PANGTONG_1, SKILLID_PANGTONG_2, SKILLID_PANGTONG_3, SKILLID_PANGTONG_4, SKILLID_XUNYU_0,
    SKILLID_XUNYU_1, SKILLID_XUNYU_2, SKILLID_XUNYU_3, SKILLID_XUNYU_4, SKILLID_JIAXU_0, SKILLID_JIAXU_1,
    SKILLID_JIAXU_2, SKILLID_JIAXU_3, SKILLID_JIAXU_4, SKILLID_LUSU_0, SKILLID_LUSU_1, SKILLID_LUSU_2,
    SKILLID_LUSU_3, SKILLID_LUSU_4, SKILLID_ZUOCI_0, SKILLID_ZUOCI_1, SKILLID_ZUOCI_2, SKILLID_ZUOCI_3,
    SKILLID_ZUOCI_4, SKILLID_ZHANGLIAO_0, SKILLID_ZHANGLIAO_1, SKILLID_ZHANGLIAO_2,
};
