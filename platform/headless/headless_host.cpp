// The headless host: virtual clock, scripted input, readable output.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>

#include "platform/headless.h"
#include "platform/host.h"
#include "platform/pc.h"

namespace headless {

int64_t poll_step_us = 1000;
uint32_t calendar_epoch = 1000000000u;
std::function<void()> on_poll;
std::vector<tone_change> speaker_log;
bool display_available = true;
std::vector<std::string> said;
bool game_running = false;
int display_opens = 0, display_closes = 0;

namespace {

enum class event_kind { key, press, move, point, choose };
struct event {
    int64_t t_us;
    long order;
    event_kind kind;
    int a, b;
};

int64_t virtual_us = 0;
std::vector<event> script;  // kept sorted by (time, order)
long script_order = 0;
bool graphics_open = false;
std::vector<int> text_keys;  // signal_key for a signal
constexpr int signal_key = -1;
int quit_exit_code = 0;
bool in_poll = false;
std::string program_path_text;
bool program_path_refused = false;
std::map<std::string, std::string> environment_values;

void add(event e) {
    e.order = script_order++;
    auto at = std::upper_bound(script.begin(), script.end(), e, [](const event& x, const event& y) {
        return x.t_us < y.t_us || (x.t_us == y.t_us && x.order < y.order);
    });
    script.insert(at, e);
}

void deliver_due() {
    size_t n = 0;
    while (n < script.size() && script[n].t_us <= virtual_us) {
        const event& e = script[n];
        switch (e.kind) {
            case event_kind::key:
                if (e.a & 0x100)
                    pc::push_extended_key(e.a & 0xFF);
                else
                    pc::push_key(e.a);
                break;
            case event_kind::press:
                pc::mouse_press(e.a);
                break;
            case event_kind::move:
                pc::mouse_motion(e.a, e.b);
                break;
            case event_kind::point:
                pc::point_at(e.a, e.b);
                break;
            case event_kind::choose:
                pc::choose_at(e.a, e.b);
                break;
        }
        ++n;
    }
    script.erase(script.begin(), script.begin() + long(n));
}

}  // namespace

void reset() {
    virtual_us = 0;
    script.clear();
    script_order = 0;
    on_poll = nullptr;
    speaker_log.clear();
    said.clear();
    game_running = false;
    pc::clear_pointing();
    display_available = true;
    display_opens = display_closes = 0;
    text_keys.clear();
    quit_exit_code = 0;
    pc::set_mouse_installed(false);
    pc::clear_keys();
    environment_values.clear();
    program_path_refused = false;
}

int64_t now_us() { return virtual_us; }
void set_now_us(int64_t t) { virtual_us = t; }

int64_t tick_start_us(uint32_t n) {
    // The first microsecond at which clock() reads n.
    int64_t t = int64_t(std::floor(double(n) * 1e6 / pc::ticks_per_second));
    while (uint32_t(double(t) * pc::ticks_per_second / 1e6) < n) ++t;
    while (t > 0 && uint32_t(double(t - 1) * pc::ticks_per_second / 1e6) >= n) --t;
    return t;
}

void key_at(int64_t t, int code) { add({t, 0, event_kind::key, code, 0}); }

int key_named(const std::string& name) {
    return name == "up"       ? key_up
           : name == "down"   ? key_down
           : name == "left"   ? key_left
           : name == "right"  ? key_right
           : name == "return" ? key_return
           : name == "escape" ? key_escape
           : name.size() == 1 ? (unsigned char)name[0]
                              : -1;
}

void text_at(int64_t t, const std::string& text) {
    for (unsigned char c : text) key_at(t, c);
}

void mouse_press_at(int64_t t, int button) { add({t, 0, event_kind::press, button, 0}); }
void mouse_move_at(int64_t t, int dx, int dy) { add({t, 0, event_kind::move, dx, dy}); }
void point_at(int64_t t, int x, int y) { add({t, 0, event_kind::point, x, y}); }
void choose_at(int64_t t, int x, int y) { add({t, 0, event_kind::choose, x, y}); }
bool script_empty() { return script.empty(); }
void set_mouse(bool installed) { pc::set_mouse_installed(installed); }

uint8_t pixel(int x, int y) {
    if (x < 0 || x >= pc::vga_columns || y < 0 || y >= pc::vga_rows) return 0;
    return pc::vga[y][x];
}

int count_colour(int left, int top, int right, int bottom, int c) {
    // Places outside VGA memory read as colour 0, as pixel() has them.
    const long width = long(right) - left + 1, height = long(bottom) - top + 1;
    if (width <= 0 || height <= 0) return 0;
    const int x0 = left < 0 ? 0 : left, x1 = right >= pc::vga_columns ? pc::vga_columns - 1 : right;
    const int y0 = top < 0 ? 0 : top, y1 = bottom >= pc::vga_rows ? pc::vga_rows - 1 : bottom;
    long n = 0, inside = 0;
    if (x0 <= x1 && y0 <= y1) {
        // Scenario players count a few thousand pixels at every poll of a
        // whole game: a plain loop over each row that the compiler can widen.
        const int want = c;
        for (int y = y0; y <= y1; ++y) {
            const uint8_t* row = pc::vga[y];
            int m = 0;
            for (int x = x0; x <= x1; ++x) m += int(row[x]) == want;
            n += m;
        }
        inside = long(x1 - x0 + 1) * (y1 - y0 + 1);
    }
    if (c == 0) n += width * height - inside;
    return int(n);
}

bool write_png(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, pc::vga_columns, pc::vga_shown_rows, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(pc::vga_columns * 3);
    for (int y = 0; y < pc::vga_shown_rows; ++y) {
        for (int x = 0; x < pc::vga_columns; ++x) pc::colour_rgb(pc::vga[y][x], &row[x * 3]);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool display_is_open() { return graphics_open; }

void text_mode_key(int code) { text_keys.push_back(code); }
void text_mode_signal() { text_keys.push_back(signal_key); }
void set_program_path(const std::string& path) {
    program_path_text = path;
    program_path_refused = false;
}
void refuse_program_path() {
    program_path_text.clear();
    program_path_refused = true;
}
void set_environment(const std::string& name, const std::string& value) { environment_values[name] = value; }

}  // namespace headless

namespace host {

void poll() {
    if (headless::in_poll) return;  // a test's hook may poll too
    headless::in_poll = true;
    headless::virtual_us += headless::poll_step_us;
    headless::deliver_due();
    if (headless::on_poll) headless::on_poll();
    headless::in_poll = false;
}

// Virtual time moves only by polls, the same way every run.
void idle_until(int64_t) {}

int64_t now_us() { return headless::virtual_us; }

uint32_t calendar_seconds() { return headless::calendar_epoch + uint32_t(headless::virtual_us / 1000000); }

bool open_display() {
    if (!headless::display_available) return false;
    headless::graphics_open = true;
    ++headless::display_opens;
    return true;
}

void close_display() {
    if (!headless::graphics_open) return;
    headless::graphics_open = false;
    ++headless::display_closes;
}

bool display_open() { return headless::graphics_open; }

void speaker(unsigned frequency) { headless::speaker_log.push_back({headless::virtual_us, frequency}); }

void say(const char* words) { headless::said.push_back(words); }

void game_under_way(bool running) { headless::game_running = running; }

const char* program_path() {
    if (headless::program_path_refused) return "";
    if (headless::program_path_text.empty()) {
        char buff[4096];
        ssize_t n = readlink("/proc/self/exe", buff, sizeof buff - 1);
        headless::program_path_text.assign(buff, n > 0 ? size_t(n) : 0);
    }
    return headless::program_path_text.c_str();
}

const char* environment(const char* name) {
    auto at = headless::environment_values.find(name);
    return at == headless::environment_values.end() ? nullptr : at->second.c_str();
}

int text_mode_getch() {
    if (headless::text_keys.empty()) return 0;
    int c = headless::text_keys.front();
    headless::text_keys.erase(headless::text_keys.begin());
    if (c == headless::signal_key) {
        std::fflush(nullptr);
        std::_Exit(headless::quit_exit_code);
    }
    return c;
}

void fatal_path_begun(int exit_code) { headless::quit_exit_code = exit_code; }

}  // namespace host
