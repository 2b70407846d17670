#pragma once
// The guide manager (g_Guide): it lives exactly as long as the city state. It knows every guide
// by id, makes a guide the first time it is asked for, keeps two queues of guides waiting to
// start (the sequential run, chained id by id, and the out-of-sequence guides), runs one guide
// at a time and hands game events on to the running guide when its id is on a fixed list.
// Guides never call it; the guides' done marks outlive it in the configuration store.
//
// A role without a name starts the sequential run at the opening: the narration (1001), the
// first battle (1002), role creation with story 1 and the world intro (1003), then the city.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.hpp"

namespace engine {
class Node;
}
class kqGuideBase;

class kqGuide {
public:
    using Creator = std::function<std::unique_ptr<kqGuideBase>()>;

    static kqGuide* create() { return new kqGuide(); }
    // Out of line: the guides and the prologue it holds are complete only there.
    kqGuide();
    virtual ~kqGuide();
    // Everything afresh: no guide made or running, tutorials on, the creators registered, the
    // forwarding list built and the queues filled from the player's name and level.
    virtual void init();
    // Each frame, at most every 0.2 s: the tick (the running guide's update and end, the
    // chain, and the start of the next guide that may run).
    virtual void update(double dt);
    virtual void free() {}

    // --- guides ---------------------------------------------------------------------------
    void registerGuide(int guideId, Creator creator);
    // The ids of every guide the manager can make, in increasing order.
    std::vector<int> registeredIds() const;
    // The sequential queue emptied and the start guide queued by name and level; the
    // out-of-sequence guides offered.
    void checkGuideCondition();
    // Queues a registered guide with the flag (1: its function has opened), overwriting a flag
    // already there; an unregistered id is ignored.
    virtual void performGuideById(int guideId, int flag);
    // Runs the guide at once, past queues, flags, power and start tests (for trying a guide
    // out); a guide running before is dropped without its stop. Unregistered ids are ignored.
    void doGuideTest(int guideId);
    // The guide of the id, made on first ask; nullptr for an id without a creator.
    kqGuideBase* getGuideStep(int guideId);
    void setGuideStepPassed(int guideId);
    // True for an id without a guide (0, no prerequisite, included).
    bool getGuideStepPassed(int guideId);
    virtual bool isGuiding() const { return m_curGuideStep != nullptr; }
    int curGuideId() const { return m_curGuideId; }
    // The queues as they stand: guide id -> flag.
    const std::map<int, int>& stepsPerform() const { return m_stepsPerform; }
    const std::set<int>& stepsNoSeq() const { return m_stepsNoSeq; }
    // Sees every sent game event, after its listeners: the running guide gets it when its id is
    // on the forwarding list and tutorials are on.
    virtual void guideEventNotify(const std::string& name);

    // --- the switch -----------------------------------------------------------------------
    // Tutorials on, unless switched off for good.
    bool isPowerOn() const { return m_powerOn && !m_forcePowerOff; }
    void setPowerOn() { m_powerOn = true; }
    // Whether a tick has looked for a guide to start since the tutorials were last held back
    // (or they are off for good): until then a guide due at once may still start.
    bool hasLookedForStarts() const { return m_lookedForStarts || m_forcePowerOff; }
    // Off for the rest of this manager's life.
    void setPowerOff() {
        m_powerOn = false;
        m_forcePowerOff = true;
    }
    // Off until setPowerOn (the city holds guides back while its first window shows); a
    // running guide still runs to its end.
    void holdPower() {
        m_powerOn = false;
        m_lookedForStarts = false;
    }

    // --- the overlay over a battle ---------------------------------------------------------
    // Each hides the guide overlay when it shows and opens it again, so that it starts afresh;
    // a node's point is its place in its parent, to its middle and 0.85 up, with a tap area 135
    // by 100. The talk: one text at once, more page by page; with a node the tap on it runs
    // onClose and hides (without onClose any tap hides), without one any tap once all is said.
    void showCombatTalk(const std::vector<std::string>& texts, std::function<void()> onClose,
                        engine::Node* node = nullptr, bool fingerFlag = false);
    // A tap target on the node, finger and halo undrawn; the tap runs onTap and hides.
    void showCombatFinger(engine::Node* node, std::function<void()> onTap);
    // The talk over a treasure button, its place brought onto wide screens and shifted up.
    void showCombatGodEquip(const std::vector<std::string>& texts, std::function<void()> onTap, engine::Node* node,
                            bool fingerFlag = false);
    // The finger at a point of the design space and the adviser saying the text; the tap runs
    // onTap and hides the overlay.
    void showCombatPointer(engine::Vec2 point, const std::string& text, std::function<void()> onTap);

private:
    void tick(double dt);
    // Starts the first entry of the queue that may start; with flags, an entry of a guide that
    // waits for its function needs flag 1.
    bool startFrom(const std::map<int, int>& queue, bool testFlag);
    bool mayStart(int guideId, int flag, bool testFlag);

    std::map<int, Creator> m_stepsCreator;
    std::map<int, std::unique_ptr<kqGuideBase>> m_steps;
    std::map<int, int> m_stepsPerform;
    std::set<int> m_stepsNoSeq;
    std::set<int> m_eventNotify;
    kqGuideBase* m_curGuideStep = nullptr;
    int m_curGuideId = 0;
    bool m_powerOn = true;
    bool m_forcePowerOff = false;
    bool m_lookedForStarts = false;
};

inline kqGuide* g_Guide = nullptr;

// The guide of the id as the manager now holds it, when it is a T; nullptr without a manager.
// What a guide leaves behind that may outlive it (a window's end callback, a sequence on the
// overlay, a tap function) reaches its guide through this, never through a pointer it kept.
template <class T>
T* heldGuideOf(int guideId) {
    return g_Guide ? dynamic_cast<T*>(g_Guide->getGuideStep(guideId)) : nullptr;
}

namespace kqWnd {
// Registers what the tutorial answers and shows over a battle when the model asks (kqScreens),
// at start-up: whether it is switched on, and its adviser's talk.
void registerGuideScreens();
}  // namespace kqWnd
