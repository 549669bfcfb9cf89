// SPDX-License-Identifier: GPL-3.0-or-later
// The game's graphics library for tools: opened on the headless host (no
// window is needed), with the small font at user size selected, so that a
// tool measures and draws text exactly as the game does.
#pragma once

// Opens graphics unless it is open already; opened says whether this call did
// (and so whether close_tool_graphics should close it). False when graphics
// cannot be started.
bool open_tool_graphics(bool& opened);
void close_tool_graphics(bool opened);
