// Placeholder until start-up lands.
#include "shell/shell.h"
int tarnwick_main(int, char**) { return 0; }
