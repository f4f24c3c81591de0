// Keeps the terminal on standard input from echoing, for the life of the object. There is one at a time.
//
// A signal that ends or suspends the program, such as that of Ctrl-C or Ctrl-Z, gives the echo back first.

#pragma once

#include <csignal>

class HiddenInput {
public:
    HiddenInput() noexcept;
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;
    ~HiddenInput();

private:
    sigset_t m_caught{};
};
