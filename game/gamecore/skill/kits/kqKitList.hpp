#pragma once
// The kits, one line each: the template id it is made for, and its class (a kqKit of this
// folder whose source says KQ_DEFINE_KIT(class)).
#define KQ_KITS(X) \
    X(5, kqHubenjunKit) \
    X(19, kqPilicheKit) \
    X(34, kqXiandengsishiKit) \
    X(1013, kqLvbuKit) \
    X(1015, kqLiubeiKit) \
    X(1016, kqCaocaoKit) \
    X(1022, kqDaqiaoKit) \
    X(1023, kqXiaoqiaoKit) \
    X(1024, kqZhangchunhuaKit) \
    X(1027, kqZhugeliangKit) \
    X(1031, kqTaishiciKit) \
    X(1032, kqZhoutaiKit) \
    X(1034, kqDianweiKit) \
    X(1037, kqXiahoudunKit) \
    X(1039, kqZhangheKit) \
    X(1040, kqWeiyanKit) \
    X(1041, kqLusuKit) \
    X(1043, kqMachaoKit) \
    X(1044, kqHuangzhongKit) \
    X(1046, kqZuociKit)
