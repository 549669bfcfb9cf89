// SPDX-License-Identifier: GPL-3.0-or-later
// The help screen: the text of "help.txt", line by line as the file lays it out.
#include "records/help.h"

#include <cstdio>
#include <string>

#include "base/data_file.h"
#include "base/identity.h"
#include "graphics/bgi.h"
#include "graphics/colours.h"
#include "graphics/title.h"
#include "input/commands.h"
#include "platform/host.h"

namespace {

const int buff_size = 300;  // a screen line holds up to 299 characters

// Reads the next screen line into buff: up to 299 characters, stopping at the
// line feed, which is consumed and not stored; a carriage return just before
// it belongs to the line end. A longer line goes on in the next call. False
// when the file has nothing more.
bool read_help_line(FILE* f, char* buff) {
    int n = 0;
    bool got = false;
    while (n < buff_size - 1) {
        int c = std::getc(f);
        if (c == EOF) break;
        got = true;
        if (c == '\n') break;
        if (c == '\r') {
            int next = std::getc(f);
            if (next == '\n') break;
            if (next != EOF) std::ungetc(next, f);
        }
        buff[n++] = char(c);
    }
    buff[n] = 0;
    return got;
}

}  // namespace

void show_help() {
    cleardevice();
    draw_title_and_heading("Help");

    setusercharsize(200, 100, 200, 100);
    setcolor(w_white);

    const bool there = is_data_file("help.txt");
    FILE* f = there ? std::fopen("help.txt", "rb") : nullptr;
    if (there && !f) check_open_failed();
    std::string words = "Help.";
    if (f) {
        char buff[buff_size];
        for (int line = 1; read_help_line(f, buff); ++line) {
            outtextxy(10, 50 + line * (textheight("Ag") + 5), buff);
            words += std::string(" ") + buff;
        }
        std::fclose(f);
    }
    host::say(words.c_str());

    while (get_command(nullptr) == None) {
    }
}
