// A small value of each thread, kept in a key of the threads library.

#pragma once

#include <pthread.h>

#include <cstring>
#include <system_error>
#include <type_traits>

namespace hxlov {

/// What a component keeps for each thread. A component is loaded and unloaded at run time, so its own
/// `thread_local` would be dynamic TLS, which glibc allocates on the heap at first use and whose bounds the
/// sanitizers' leak check now and then guesses wrongly; the threads library keeps a key's values itself, and the key
/// is given back when the component unloads. Each thread starts with a value of zero bits.
template <typename T>
    requires std::is_trivially_copyable_v<T> && (sizeof(T) <= sizeof(void*))
class ThreadSlot {
public:
    ThreadSlot() {
        if (const int error = pthread_key_create(&m_key, nullptr); error != 0) {
            throw std::system_error(error, std::generic_category(), "pthread_key_create");
        }
    }
    ThreadSlot(const ThreadSlot&) = delete;
    ThreadSlot& operator=(const ThreadSlot&) = delete;
    ~ThreadSlot() { pthread_key_delete(m_key); }

    T get() const noexcept {
        void* const stored = pthread_getspecific(m_key);
        if constexpr (std::is_pointer_v<T>) {
            return static_cast<T>(stored);
        } else {
            T value{};
            std::memcpy(static_cast<void*>(&value), &stored, sizeof(T));
            return value;
        }
    }

    /// False when the thread had no room for the key yet and none could be allocated, or when the key is gone. Once
    /// a thread has set a value other than zero bits, every later set on it succeeds while the key lasts.
    [[nodiscard]] bool set(T value) const noexcept {
        void* stored = nullptr;
        if constexpr (std::is_pointer_v<T>) {
            stored = const_cast<void*>(static_cast<const void*>(value));
        } else {
            std::memcpy(&stored, &value, sizeof(T));
        }
        return pthread_setspecific(m_key, stored) == 0;
    }

private:
    pthread_key_t m_key{};
};

}  // namespace hxlov
