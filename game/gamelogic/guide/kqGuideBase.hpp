#pragma once
// One guide of the tutorial: the flags through which the guide manager sees it, and its progress
// value kept on the device per account and server.
//
// Lifecycle, driven only by the manager (kqGuide):
//   made      the first time the manager asks for the id: create runs initBase, then initMy;
//   offered   at each tick with no guide running: isOver, isGuiding, isCanExec and the
//             prerequisite's over flag decide whether it may start;
//   started   start: guiding; a guide that keeps progress loads it and, when done already, marks
//             itself over at once;
//   steps     update (every tick) consumes what the overlay's taps and the forwarded events set;
//   saved     save once the lesson must not run again;
//   over      isOver; the manager's next tick calls stop and drops it from its queue.
// Once over, a guide object stays over; a new object (with a fresh load) comes only with a new
// manager, at the next entry into the city.
#include <memory>
#include <optional>
#include <string>

class kqGuideBase {
public:
    virtual ~kqGuideBase() = default;

    // Makes a guide of class T: its base flags, then its own.
    template <class T>
    static std::unique_ptr<kqGuideBase> create() {
        std::unique_ptr<kqGuideBase> guide = std::make_unique<T>();
        guide->initBase();
        guide->initMy();
        return guide;
    }

    // --- what the manager asks and calls --------------------------------------------------
    bool isGuiding() const { return m_guiding; }
    bool isOver() const { return m_guildOver; }
    // Over for good: a start test or a shared level test found the lesson behind the player.
    void markOver() { m_guildOver = true; }
    int preStepId() const { return m_preStepId; }
    // The start test; a guide class refreshes canExec here and may mark itself over (a player
    // past its level range) instead of answering.
    virtual bool isCanExec() { return m_canExec; }
    virtual void start() { m_guiding = true; }
    // Ends the guide; see stopGuide for the common form.
    virtual void stop() { stopGuide(); }
    virtual void update(double) {}
    // A game event, for a guide on the manager's forwarding list.
    virtual void performEventNotify(const std::string&) {}

    // --- progress ------------------------------------------------------------------------
    // account_serverId_guide9_ of the login now: built at each load and save, so another
    // account or server reads and writes its own progress.
    static std::string getPrefixSectionKey();
    const std::string& guideSection() const { return m_guideSection; }
    // The progress value; none once a stored value spelled no number.
    std::optional<double> subStep() const { return m_subStep; }
    // Done: any value but 0, a value that is no number included (that counts as done, so a
    // damaged entry never replays a lesson over the player's game).
    bool isSubStepDone() const { return !m_subStep || *m_subStep != 0; }
    void save() const;
    void load();
    // The start of a guide that keeps progress: guiding, the progress loaded, and over at once
    // when the lesson is done already; true when the guide goes on to its first step.
    bool startKeepingProgress();
    // 1 stored: the lesson must not run again.
    void saveDone() {
        setSubStep(1);
        save();
    }

protected:
    kqGuideBase() = default;
    void initBase();
    virtual void initMy() {}

    void setCanExec(bool on) { m_canExec = on; }
    bool canExec() const { return m_canExec; }
    void setGuiding(bool on) { m_guiding = on; }
    void setPreStepId(int id) { m_preStepId = id; }
    void setGuideSection(std::string section) { m_guideSection = std::move(section); }
    void setSubStep(double value) { m_subStep = value; }
    // The common end: not guiding, over, no start; the overlay's tap function cleared (the
    // overlay keeps it through a hide and a show) and the overlay hidden.
    void stopGuide();
    // As stopGuide, leaving the overlay alone (the opening guides, which never use it).
    void stopQuietly();

private:
    bool m_guiding = false;
    bool m_canExec = false;
    bool m_guildOver = false;
    int m_preStepId = 0;
    std::optional<double> m_subStep = 0;
    std::string m_guideSection;
};
