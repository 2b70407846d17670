#pragma once
// A kit: the state and the rules of one hero or troop template that its skills alone do not
// hold. The skill registry makes a fighter's kit with the fighter's skills (a template without
// a kit gets none); the fighter owns it and calls it at the points below, always at the same
// place of its frame and its turn, so that a kit never moves a draw of the battle generator.
//
// The points, in the order a fighter calls them:
//   onFrame              once a frame, where the fighter's stance values are brought up to date
//   adjustFightValues    each time the fighter's fight values are recomputed from its base ones,
//                        after the base recomputation
//   takesHpChange        on a hit taken or a heal, after the protectors and before the HP
//                        changes: true when the kit took the change instead (the HP stays)
// and the questions a fighter asks its kit at any time:
//   holdsStill           the fighter neither acts nor plays its hit
//   idleSequence         the sequence it idles in, before any other (nothing: the usual one)
//
// Adding a kit: its source and header in this folder (a class deriving from kqKit, with
// KQ_DEFINE_KIT(ClassName) in its source), its numbers as rows in config/, and one line in
// kqKitList.hpp naming its template id and class.
#include <memory>

class kqHero;

class kqKit {
public:
    virtual ~kqKit() = default;

    virtual void onFrame(kqHero& hero) {}
    virtual void adjustFightValues(kqHero& hero) {}
    virtual bool takesHpChange(kqHero& hero, double amount, int bubbleKind) { return false; }

    virtual bool holdsStill() const { return false; }
    virtual const char* idleSequence() const { return nullptr; }
};

// The maker of a kit of the list: each kit's source defines its own.
#define KQ_KIT_MAKER(Kit) kqMakeKit_##Kit
#define KQ_DEFINE_KIT(Kit) \
    std::unique_ptr<kqKit> KQ_KIT_MAKER(Kit)() { return std::make_unique<Kit>(); }
