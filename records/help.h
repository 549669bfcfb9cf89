// The help screen: "help.txt" line by line.
#pragma once

void show_help();
