/*
 * Turns off the terminal's echo while an object lives and brings it back when the object goes or a
 * signal arrives. The constructor saves the settings in g_shown, which show() restores and hide()
 * copies without ECHO. The handler restores the echo, raises the signal again and, after a
 * suspension, arms itself and hides again.
 */
#include "hidden_input.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGTSTP};

termios g_shown;

void show() { tcsetattr(STDIN_FILENO, TCSANOW, &g_shown); }

void hide() {
    termios hidden = g_shown;
    hidden.c_lflag &= ~ECHO;
    tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
}

void catchOnce(int signal);

void showAndPassOn(int signal) {
    const int error = errno;
    show();
    std::raise(signal);
    // Still here, so the program was suspended and now goes on reading.
    catchOnce(signal);
    hide();
    errno = error;
}

void catchOnce(int signal) {
    struct sigaction action {};
    action.sa_handler = showAndPassOn;
    // SA_RESETHAND puts the default action back on entry and SA_NODEFER leaves the signal
    // unblocked, so the raise inside the handler takes effect at once.
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER | SA_RESTART);
    sigaction(signal, &action, nullptr);
}

}  // namespace

HiddenInput::HiddenInput() noexcept {
    tcgetattr(STDIN_FILENO, &g_shown);
    sigemptyset(&m_caught);
    for (const int signal : kSignals) {
        struct sigaction present {};
        // A signal that is ignored or already has a handler stays as it is, and the destructor
        // leaves it alone too.
        if (sigaction(signal, nullptr, &present) != 0 || present.sa_handler != SIG_DFL) continue;
        sigaddset(&m_caught, signal);
        catchOnce(signal);
    }
    hide();
}

HiddenInput::~HiddenInput() {
    show();
    for (const int signal : kSignals) {
        if (sigismember(&m_caught, signal)) std::signal(signal, SIG_DFL);
    }
}
