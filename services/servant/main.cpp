#include "servant/server_process.h"

int main(int argc, char** argv) { return hxlov::servant::runServerProcess({argv + 1, argv + argc}); }
