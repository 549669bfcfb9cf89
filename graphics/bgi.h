// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics library the game draws with: viewports, bars, pie slices and
// two stroked fonts, drawing into the emulated VGA memory (platform/pc.h).
//
// Every operation clips to VGA memory, so no coordinates can write outside it;
// with clipping on, drawing is further confined to the viewport.
//
// Text is drawn in the Hershey fonts, where one unit is a third of a pixel at
// scale 1 (capitals 7 pixels above the baseline). The exact rules for
// textwidth, textheight and the justifications are documented in
// graphics/text.cpp, beside the code that applies them.
#pragma once

// Fonts, directions, justifications, fill patterns and driver numbers.
enum {
    default_font = 0,
    triplex_font = 1,
    small_font = 2,
    horiz_dir = 0,
    user_char_size = 0,
    left_text = 0,
    centre_text = 1,
    right_text = 2,
    bottom_text = 0,
    top_text = 2,
    empty_fill = 0,
    solid_fill = 1,
    detect = 0,
    vga_driver = 9,
    vga_hi_mode = 2,
};

// Error codes of graphresult and registration (negative).
enum {
    gr_ok = 0,
    gr_no_init_graph = -1,
    gr_not_detected = -2,
    gr_invalid_driver = -4,
    gr_no_font_mem = -9,
    gr_invalid_font = -11,
    gr_error = -12,  // a request the library cannot carry out (bad argument)
};

// The driver and fonts linked into the program, for registration.
extern const char egavga_driver[];
extern const char small_font_data[];
extern const char triplex_font_data[];

struct palettetype {
    unsigned char size;
    signed char colors[16];
};

int registerbgidriver(const void* driver);
int registerbgifont(const void* font);
// What registering gives for the driver and the fonts linked into the
// program: registerbgidriver and registerbgifont are these
// (graphics/registration.cpp, or a test's stand-in that can make them fail).
int linked_driver_number(const void* driver);
int linked_font_number(const void* font);
void initgraph(int* driver, int* mode, const char* path);
int graphresult();  // the last result, then gr_ok again
const char* grapherrormsg(int code);
void closegraph();

void cleardevice();
void clearviewport();
void setviewport(int left, int top, int right, int bottom, int clip);
int getmaxx();
int getmaxy();

void moveto(int x, int y);
void moverel(int dx, int dy);
int getx();
int gety();

void setcolor(int colour);
int getcolor();
void setfillstyle(int pattern, int colour);
void bar(int left, int top, int right, int bottom);
void pieslice(int x, int y, int start_angle, int end_angle, int radius);
void getpalette(palettetype* palette);
void setrgbpalette(int colour_register, int red, int green, int blue);

void settextstyle(int font, int direction, int char_size);
void setusercharsize(int mult_x, int div_x, int mult_y, int div_y);
void settextjustify(int horiz, int vert);
void outtext(const char* text);
void outtextxy(int x, int y, const char* text);
int textwidth(const char* text);
int textheight(const char* text);

// The whole drawing state at a glance, for tests and for the tools that lay
// text out exactly as the game does.
struct graphics_state {
    int vp_left, vp_top, vp_right, vp_bottom, clip;
    int cp_x, cp_y;
    int colour, fill_pattern, fill_colour;
    int font, direction, char_size;
    int mult_x, div_x, mult_y, div_y;
    int horiz, vert;
    bool active;
};
graphics_state get_graphics_state();
