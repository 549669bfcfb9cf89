// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/identity.h"

const char* const title = "Tarnwick";
const char* const program_name = "TARNWICK";
const char* const copyright = "Copyright (c) 1994 Fernhollow Software. ";
const char* const version = "Version 1.1. ";
const char* const bonus_name[6] = {"", "Strawberry", "Plum", "Banana", "Pineapple", ""};
