#include "engine/Backend.hpp"
#include "engine/Director.hpp"

namespace engine {

bool HeadlessBackend::init(Size frame) {
    Director::getInstance()->setWinSize(frame);
    return true;
}

void HeadlessBackend::present() {
    m_last.commands.clear();
    Director::getInstance()->drawScene(m_last);
}

}  // namespace engine
