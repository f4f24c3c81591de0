#include <gmock/gmock.h>

#include "com/activation.h"
#include "support/world.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    hxlov::test::home();  // From here on, no test can reach the real registry.
    const hxlov::Apartment apartment;
    return RUN_ALL_TESTS();
}
