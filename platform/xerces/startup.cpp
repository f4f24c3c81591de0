#include "xerces/startup.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <new>

namespace hxlov {

void startXerces() {
    // A failure is final: Xerces counts it as a start, and a second attempt would leave it half built.
    static const bool started = [] {
        try {
            xercesc::XMLPlatformUtils::Initialize();
            return true;
        } catch (...) {
            return false;
        }
    }();
    if (!started) throw std::bad_alloc();
}

}  // namespace hxlov
