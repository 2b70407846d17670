#pragma once
// Text dumps of the tree for tests and for the headless host's --dump option.
#include <string>

namespace engine {

class Node;

// One line a node, indented by depth: kind, tag, name, world rectangle, visibility.
std::string dumpTree(const Node* root);

}  // namespace engine
