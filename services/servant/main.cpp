/*
 * Tunes the process first, then serves with the arguments after the program name.
 */
#include "servant/process_tuning.h"
#include "servant/server_process.h"

int main(int argc, char** argv) {
    hxlov::servant::tuneProcess();
    return hxlov::servant::runServerProcess({argv + 1, argv + argc});
}
