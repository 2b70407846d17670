#pragma once
// Random role names and the sensitive-word check (g_NameUtil).
class kqNameUtil {
public:
    static kqNameUtil* create() { return new kqNameUtil(); }
    virtual ~kqNameUtil() = default;
    virtual void init() {}
    virtual void free() {}
};

inline kqNameUtil* g_NameUtil = nullptr;
