// SPDX-License-Identifier: GPL-3.0-or-later
// CSV read for the page's import as the CSV library reads it, in its strict
// mode or its lenient one, through the calls the import makes (csv.h beside
// this file).
#include "csv.h"

namespace {

void end_field(csv_parser* p, void (*field)(void*, size_t, void*), void* data) {
    if (field) field(const_cast<char*>(p->field.data()), p->field.size(), data);
    p->field.clear();
    p->in_field = p->quoted = p->quote_seen = p->closed = false;
}

void end_row(csv_parser* p, int c, void (*field)(void*, size_t, void*), void (*row)(int, void*), void* data) {
    end_field(p, field, data);
    if (row) row(c, data);
    p->row_begun = false;
}

// Back to the start of a row, with the separator kept.
void reset(csv_parser* p) {
    const unsigned char delimiter = p->delimiter;
    int (*is_space)(unsigned char) = p->is_space;
    const bool strict = p->strict;
    *p = csv_parser();
    p->delimiter = delimiter;
    p->is_space = is_space;
    p->strict = strict;
}

}  // namespace

int csv_init(csv_parser* p, unsigned char options) {
    *p = csv_parser();
    p->strict = (options & CSV_STRICT) != 0;
    return 0;
}

void csv_set_delim(csv_parser* p, unsigned char c) { p->delimiter = c; }

void csv_set_space_func(csv_parser* p, int (*f)(unsigned char)) { p->is_space = f; }

size_t csv_parse(csv_parser* p, const void* s, size_t len, void (*field)(void*, size_t, void*), void (*row)(int, void*),
                 void* data) {
    const unsigned char* at = static_cast<const unsigned char*>(s);
    for (size_t i = 0; i < len; ++i) {
        const unsigned char c = at[i];
        const bool line_end = c == '\r' || c == '\n';
        if (p->quoted && !p->closed) {
            if (p->quote_seen) {
                p->quote_seen = false;
                if (c == '"') {
                    p->field += '"';  // a doubled quote
                    continue;
                }
                p->closed = true;  // the closing quote: what follows ends the field
            } else if (c == '"') {
                p->quote_seen = true;
                continue;
            } else {
                p->field += static_cast<char>(c);
                continue;
            }
        }
        if (c == p->delimiter) {
            p->row_begun = true;
            end_field(p, field, data);
        } else if (line_end) {
            // An empty line is no row.
            if (p->row_begun || p->in_field) end_row(p, c, field, row, data);
        } else if (p->closed) {
            return i;  // something after a closing quote
        } else if (c == '"') {
            if (p->in_field && p->strict) return i;  // a quote inside a field that is not quoted
            if (p->in_field)
                p->field += '"';
            else
                p->in_field = p->row_begun = p->quoted = true;
        } else {
            p->in_field = p->row_begun = true;
            p->field += static_cast<char>(c);
        }
    }
    return len;
}

int csv_fini(csv_parser* p, void (*field)(void*, size_t, void*), void (*row)(int, void*), void* data) {
    // A quoted field never closed.
    const bool open_quote = p->quoted && !p->closed && !p->quote_seen;
    if (open_quote && field) {
        reset(p);
        return -1;
    }
    if ((p->row_begun || p->in_field) && (field || row)) end_row(p, -1, field, row, data);
    reset(p);
    return 0;
}

void csv_free(csv_parser*) {}
