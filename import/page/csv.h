// SPDX-License-Identifier: GPL-3.0-or-later
// The few calls of the CSV library that the spreadsheet import makes, for
// the page: the library itself is not built for the browser, so
// csv_reader.cpp reads CSV as it does (a quote around a whole field, a
// quote inside one doubled, empty lines passed over; in its strict mode a
// quote inside a field that is not quoted is a fault, else a character).
#pragma once

#include <cstddef>
#include <string>

#define CSV_STRICT 1
#define CSV_STRICT_FINI 4

struct csv_parser {
    unsigned char delimiter = ',';
    int (*is_space)(unsigned char) = nullptr;  // blanks trimmed round a field: none on the page
    std::string field;
    bool in_field = false;    // a field has begun on this row
    bool quoted = false;      // the field began with a quote
    bool quote_seen = false;  // in a quoted field, a quote that may be the closing one
    bool closed = false;      // the quoted field was closed: only a separator or a line end may follow
    bool row_begun = false;
    bool strict = false;  // CSV_STRICT: a quote inside a field that is not quoted is a fault, else a character
};

int csv_init(csv_parser* p, unsigned char options);
void csv_set_delim(csv_parser* p, unsigned char c);
void csv_set_space_func(csv_parser* p, int (*f)(unsigned char));
size_t csv_parse(csv_parser* p, const void* s, size_t len, void (*field)(void*, size_t, void*), void (*row)(int, void*),
                 void* data);
int csv_fini(csv_parser* p, void (*field)(void*, size_t, void*), void (*row)(int, void*), void* data);
void csv_free(csv_parser* p);
