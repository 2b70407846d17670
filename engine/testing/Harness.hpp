#pragma once
// A fresh engine for a test: a new director with a headless frame, a private writable
// folder, the fixed-step clock, touches at points or on nodes, and what would be drawn.
#include <string>
#include <vector>

#include "engine/Geometry.hpp"
#include "engine/Renderer.hpp"

namespace engine {
class Node;
}

namespace engine::testing {

class Harness {
public:
    explicit Harness(Size frame = {1136, 640});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void stepFrames(int n);
    // Steps whole frames until at least `seconds` more have passed on the director's clock.
    void stepSeconds(double seconds);

    void touchDown(Vec2 p);
    void touchMove(Vec2 p);
    void touchUp(Vec2 p);
    void tap(Vec2 p);
    // Taps the middle of a node's world rectangle.
    void tapNode(const Node* node);
    static Vec2 centerOf(const Node* node);

    std::vector<DrawCommand> draw() const;
    std::string dumpRunningScene() const;

    // A folder of its own under the system's temporary folder, removed at the end.
    const std::string& writableFolder() const { return m_writable; }
    // Writes a file of the test's own under a resource root that is searched after the
    // source tree (made a root on first use), and returns its full path. Resource look-ups
    // never search the writable folder, so this is where a test puts a picture, a layout or
    // a table the shipped files do not hold.
    std::string plantResource(const std::string& relative, const std::string& bytes);
    // Log lines since the harness began.
    const std::vector<std::string>& logs() const { return m_logs; }
    bool logged(const std::string& part) const;

private:
    std::string m_writable;
    std::string m_resources;  // the root of plantResource, once made
    std::vector<std::string> m_logs;
};

// What a node and its children would draw, on their own, outside any scene.
std::vector<DrawCommand> drawOf(Node* node);

}  // namespace engine::testing
