// A thread with little stack, as a host may have, on which deep recursion shows at once.

#pragma once

#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>

namespace hxlov::test {

/// Runs `work` there, and waits for it.
inline void onSmallStack(std::function<void()> work) {
    const auto run = [](void* function) -> void* {
        (*static_cast<std::function<void()>*>(function))();
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 192 << 10);
    pthread_t thread;
    const int status = pthread_create(&thread, &attributes, run, &work);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(status, 0);
    pthread_join(thread, nullptr);
}

}  // namespace hxlov::test
