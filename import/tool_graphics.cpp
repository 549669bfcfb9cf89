// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/tool_graphics.h"

#include "graphics/bgi.h"

// Readies BGI graphics for a tool, with the small font and left-top alignment, and closes them
// again. opened is true only if the call itself started graphics; handed to close_tool_graphics,
// it leaves graphics that were already active open.
bool open_tool_graphics(bool& opened) {
    opened = false;
    if (!get_graphics_state().active) {
        // The same steps as the game's screen, without its fatal reports.
        if (registerbgidriver(egavga_driver) < 0) return false;
        int driver = detect, mode = 0;
        initgraph(&driver, &mode, "");
        if (graphresult() != gr_ok) return false;
        // Graphics are running by now but opened is still false, so they must be closed here.
        if (registerbgifont(small_font_data) < 0) {
            closegraph();
            return false;
        }
        opened = true;
    }
    settextstyle(small_font, horiz_dir, user_char_size);
    settextjustify(left_text, top_text);
    return true;
}

void close_tool_graphics(bool opened) {
    if (opened) closegraph();
}
