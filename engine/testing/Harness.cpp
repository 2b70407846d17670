/*
 * Runs a test against a fresh director, with its own writable folder and a log sink that keeps
 * each line in memory. Construction replaces the global director, so the other methods reach it
 * through getInstance, and two harnesses cannot be used side by side. A test steps frames or time,
 * sends touches, then looks at recorded draw commands, the scene dump or the log.
 */
#include "engine/testing/Harness.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/Debug.hpp"
#include "engine/Director.hpp"
#include "engine/FileUtils.hpp"
#include "engine/Log.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"
#include "engine/Touch.hpp"

namespace engine::testing {

Harness::Harness(Size frame) {
    Director::destroyInstance();
    Director* d = Director::getInstance();
    d->setWinSize(frame);
    std::random_device rd;
    // A random number and this object's address make the name, so that test programs running at
    // once do not share a folder.
    m_writable = (std::filesystem::temp_directory_path() / ("kq-test-" + std::to_string(rd()) + "-" +
                                                           std::to_string(reinterpret_cast<uintptr_t>(this))))
                     .string();
    d->getFileUtils()->setWritablePath(m_writable);
    d->getFileUtils()->setResourceRoots({KQ_SOURCE_ROOT});
    // The sink holds this, so the destructor has to remove it before m_logs goes away.
    setLogSink([this](const std::string& line) { m_logs.push_back(line); });
}

Harness::~Harness() {
    // The director goes first, while the sink still stands, so lines logged during its teardown
    // have a live list to land in.
    Director::destroyInstance();
    setLogSink(nullptr);
    setLogDebug(false);  // a test that turned it on leaves the next at the default
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do; a
    // folder that was never created is no error.
    std::filesystem::remove_all(m_writable, ec);
    if (!m_resources.empty()) std::filesystem::remove_all(m_resources, ec);
}

std::string Harness::plantResource(const std::string& relative, const std::string& bytes) {
    FileUtils* files = Director::getInstance()->getFileUtils();
    if (m_resources.empty()) {
        m_resources = m_writable + "-resources";  // beside the writable folder, not in it
        // Added on the first call only; later files go under the same root.
        files->addResourceRoot(m_resources);
    }
    const std::filesystem::path path = std::filesystem::path(m_resources) / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path.string();
}

void Harness::stepFrames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->stepFrame();
}

void Harness::stepSeconds(double seconds) {
    Director* d = Director::getInstance();
    // The small allowance absorbs rounding in the summed frame times: a total of 0.9999999999
    // counts as 1 second instead of costing one more frame.
    double end = d->getTotalTime() + seconds - 1e-9;
    while (d->getTotalTime() < end) d->stepFrame();
}

void Harness::touchDown(Vec2 p) { Director::getInstance()->getTouchDispatcher()->touchBegan(p); }
void Harness::touchMove(Vec2 p) { Director::getInstance()->getTouchDispatcher()->touchMoved(p); }
void Harness::touchUp(Vec2 p) { Director::getInstance()->getTouchDispatcher()->touchEnded(p); }
// Both touches are sent with no frame stepped between them.
void Harness::tap(Vec2 p) {
    touchDown(p);
    touchUp(p);
}

Vec2 Harness::centerOf(const Node* node) {
    Rect r = node->getWorldBoundingBox();
    return {r.midX(), r.midY()};
}

void Harness::tapNode(const Node* node) { tap(centerOf(node)); }

std::vector<DrawCommand> Harness::draw() const {
    RecordingRenderer r;
    Director::getInstance()->drawScene(r);
    return r.commands;
}

// Starts from the identity transform, so the transforms of the node's parents play no part, unlike
// in draw(), which goes through the whole scene.
std::vector<DrawCommand> drawOf(Node* node) {
    RecordingRenderer r;
    node->visit(r, AffineTransform::identity());
    return r.commands;
}

std::string Harness::dumpRunningScene() const { return dumpTree(Director::getInstance()->getRunningScene()); }

bool Harness::logged(const std::string& part) const {
    for (auto& l : m_logs)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace engine::testing
