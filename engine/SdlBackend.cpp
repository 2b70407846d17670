#include "engine/Backend.hpp"

namespace engine {

// The window backend is not built yet; hosts fall back to headless.
std::unique_ptr<Backend> createWindowBackend() { return nullptr; }

}  // namespace engine
