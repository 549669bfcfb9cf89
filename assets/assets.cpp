// SPDX-License-Identifier: GPL-3.0-or-later
// The asset set: every sprite and the two tunes of a lost life, loaded once
// in text mode before the screen opens and freed once at the end.
#include "assets/assets.h"

#include <new>

#include "assets/alloc.h"
#include "graphics/bitmap.h"
#include "sound/noise.h"

bitmap *strawberry = nullptr, *pineapple = nullptr, *plum = nullptr, *banana = nullptr,
       *go = nullptr, *button1 = nullptr, *button2 = nullptr, *button3 = nullptr,
       *button4 = nullptr, *pass = nullptr, *life = nullptr, *face0 = nullptr, *face1 = nullptr,
       *face2 = nullptr, *face3 = nullptr, *face4 = nullptr, *facesad = nullptr, *hand = nullptr,
       *tick = nullptr, *cross = nullptr, *sound0 = nullptr, *sound1 = nullptr,
       *sound2 = nullptr;
noise *loose_life1 = nullptr, *loose_life2 = nullptr;

namespace {

struct sprite_asset {
    bitmap** global;
    const char* base_name;  // the files are <base_name>.bmp, .no1 and .no2
};

// Loading and freeing both go in this order.
const sprite_asset sprites[] = {
    {&strawberry, "strawb"}, {&pineapple, "pineappl"}, {&plum, "plum"},     {&banana, "banana"},
    {&go, "go"},             {&button1, "button1"},    {&button2, "button2"}, {&button3, "button3"},
    {&button4, "button4"},   {&pass, "pass"},          {&life, "life"},       {&face0, "face0"},
    {&face1, "face1"},       {&face2, "face2"},        {&face3, "face3"},     {&face4, "face4"},
    {&facesad, "facesad"},   {&hand, "hand"},          {&tick, "tick"},       {&cross, "cross"},
    {&sound0, "sound0"},     {&sound1, "sound1"},      {&sound2, "sound2"},
};

}  // namespace

void load_assets() {
    for (const sprite_asset& a : sprites) {
        *a.global = new (std::nothrow) bitmap(a.base_name, sprite_size, sprite_size);
        check_alloc(*a.global);
    }
    loose_life1 = new (std::nothrow) noise("looselif.no1");
    check_alloc(loose_life1);
    loose_life2 = new (std::nothrow) noise("looselif.no2");
    check_alloc(loose_life2);
}

// A sprite's tunes were made by its bitmap, which leaves them alone when it
// goes; the set frees them just before the sprite itself, so that the run
// ends with nothing of the set left behind.
void free_assets() {
    for (const sprite_asset& a : sprites) {
        if (bitmap* b = *a.global) {
            del(b->noise1);
            del(b->noise2);
        }
        del(*a.global);
    }
    del(loose_life1);
    del(loose_life2);
}
