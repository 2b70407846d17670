#pragma once
// The kits, one line each: the template id it is made for, and its class (a kqKit of this
// folder whose source says KQ_DEFINE_KIT(class)).
#define KQ_KITS(X) \
    X(1022, kqDaqiaoKit) \
    X(1032, kqZhoutaiKit)
